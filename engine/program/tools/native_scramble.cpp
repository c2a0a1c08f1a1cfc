// native_scramble.cpp: enciphers a readable channel plan into the form the program reads,
// with the default list-file key. Usage: native_scramble <plain plan> <enciphered plan>
#include <cstdio>

#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramSettings.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <plain plan> <enciphered plan>\n", argv[0]);
    return 2;
  }
  int r = ZANTITV::PROGRAM::ScrambleFile(CString(argv[1]), CString(argv[2]), ZANTITV::PROGRAM::kDefaultListFileKey);
  if (r != 1) {
    std::fprintf(stderr, "%s: enciphering %s failed (%d)\n", argv[0], argv[1], r);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
