// fuzz_play_list.cpp: the reader of "Playback.dat".
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/program/PlayListInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = "/tmp/fuzz_playlist_" + std::to_string(::getpid());
  ::mkdir(folder.c_str(), 0700);
  std::string path = folder + "/Playback.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  delete LoadPlayList(CString(folder.c_str()));
  std::remove(path.c_str());
  return 0;
}
