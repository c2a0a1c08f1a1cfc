// IepgRecordRequestFuzz.cpp: any text as the record request the handler leaves for the main
// program: the read answers S_OK only with every value in its range (mode 0: neither kind),
// never a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/IepgRequest.h"
#include "app/shell/MainFrame.h"
#include "platform/com/CoInit.h"

// The request's place in the folder is not fuzzed here; its name check lives with the frame,
// which this target does not link.
bool zanti::shell::frame::IsPlainName(const CString&) { return false; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool com = SUCCEEDED(CoInitialize(nullptr));
  (void)com;
  zanti::shell::IepgRecordRequest request;
  if (zanti::shell::ParseIepgRequestText(std::string(reinterpret_cast<const char*>(data), size), &request) != S_OK)
    return 0;
  if (request.mode > 2 || request.duration <= 0 || request.year < 1970 || request.month < 1 || request.month > 12 ||
      request.day < 1 || request.day > 31 || request.hour > 23 || request.minute > 59)
    std::abort();
  zanti::shell::IepgStartSeconds(request);
  return 0;
}
