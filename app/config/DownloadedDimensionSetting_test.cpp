// DownloadedDimensionSetting_test.cpp: the stored record of a downloaded dimension, byte for byte.
#include "app/config/DownloadedDimensionSetting.h"

#include <gtest/gtest.h>

#include <vector>

// Writes a setting to bytes, compares them with a hand-built record and reads them back. Level is
// field 2, at bytes 8 to 11; Blocked[9] is field 12, at bytes 48 to 51.
TEST(DownloadedDimensionSetting, RecordBytesAreThirteenLittleEndianFields) {
  DownloadedDimensionSetting s;
  s.Level = 0x01020304;
  s.Blocked[0] = 1;
  s.Blocked[9] = -1;
  // The nonzero fill reveals fields that ToBytes fails to write as zero.
  std::vector<BYTE> bytes(DownloadedDimensionSetting::kSize, 0xEE);
  s.ToBytes(bytes.data());
  std::vector<BYTE> golden(52, 0);
  golden[8] = 0x04, golden[9] = 0x03, golden[10] = 0x02, golden[11] = 0x01;
  golden[12] = 1;
  for (int i = 48; i < 52; ++i) golden[i] = 0xFF;
  EXPECT_EQ(bytes, golden);
  EXPECT_EQ(DownloadedDimensionSetting::FromBytes(bytes.data()), s);
  EXPECT_EQ(s.Fields()[2], 0x01020304);
  EXPECT_EQ(s.Fields()[12], -1);
}
