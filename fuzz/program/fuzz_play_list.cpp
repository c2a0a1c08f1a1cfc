// fuzz_play_list.cpp: the reader of "Playback.dat".
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/program/PlayListInfo.h"
#include "platform/base/testing/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const zplatform::base::testing::TempDir dir("fuzz-playlist");
  static const std::string folder = dir.Narrow();
  std::string path = folder + "/Playback.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  delete LoadPlayList(CString(folder.c_str()));
  std::remove(path.c_str());
  return 0;
}
