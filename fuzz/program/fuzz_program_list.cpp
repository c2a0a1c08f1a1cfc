// fuzz_program_list.cpp: the programme-list loader on deciphered text, and the cipher's round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramInfos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ZANTITV::PROGRAM::ProgramInfos list(CString(L"/nonexistent/fuzz/PI.xml"));
  if (list.ReadDocument(bytes)) {
    for (int i = 0; i < list.GetCount(); ++i) (void)list.GetAt(i)->GetDisplayName();
    std::string rebuilt;
    list.BuildDocument(&rebuilt);
  }
  list.ClearModified();
  std::string enciphered, plain;
  if (ZANTITV::PROGRAM::ScrambleBytes(bytes, &enciphered, L"RiverBlaze") != 1 ||
      ZANTITV::PROGRAM::UnscrambleBytes(enciphered, &plain, L"RiverBlaze") != 1 || plain != bytes)
    std::abort();
  return 0;
}
