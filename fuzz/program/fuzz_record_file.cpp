// fuzz_record_file.cpp: the reader of "RecVideo.dat" and "RecAudio.dat".
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/program/RecProgInfo.h"
#include "platform/base/testing/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const zplatform::base::testing::TempDir dir("fuzz-rec");
  static const std::string path = dir.Narrow("RecVideo.dat");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<CRecProgInfo> records;
  ZANTITV::PROGRAM::ReadRecordFile(CString(path.c_str()), &records);
  for (size_t i = 1; i < records.size(); ++i) (void)records[i].IsSame(records[i - 1]);
  (void)ZANTITV::PROGRAM::StoreRecords(records);
  std::remove(path.c_str());
  return 0;
}
