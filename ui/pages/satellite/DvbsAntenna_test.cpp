// DvbsAntenna_test.cpp: connect types to inputs and switch commands, the LNB record's bytes and
// its default through the configuration, the one polarisation mapping, satellite names and
// longitudes.
#include "ui/pages/satellite/DvbsAntenna.h"

#include <gtest/gtest.h>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using namespace zanti::satellite;

// Each row holds a connect type, its number of inputs, and the command ids of its first and last
// port. Types outside 3 to 10 have no inputs, so each port asked of them must give -1.
TEST(DvbsAntenna, ConnectTypeInputsAndPortCommands) {
  struct Row {
    int type, inputs, firstCommand, lastCommand;
  } rows[] = {
      {0, 0, -1, -1},  {1, 0, -1, -1},  {2, 0, -1, -1},    {3, 2, 300, 301}, {4, 2, 0, 2},     {5, 4, 300, 301},
      {6, 2, 30, 31},  {7, 4, 40, 43},  {8, 8, 60, 67},    {9, 16, 100, 115}, {10, 16, 150, 165}, {11, 0, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(SwitchInputCount(r.type), r.inputs);
    EXPECT_EQ(IsSwitchConnectType(r.type), r.inputs > 0);
    EXPECT_EQ(IsUsableConnectType(r.type), r.type >= 1 && r.type <= 10);
    EXPECT_EQ(SwitchPortCommandId(r.type, 1), r.firstCommand);
    // For a type without inputs this asks for port 0, hence the -1. For type 9 it asks for port
    // 16, which gives 99 + 16 = 115.
    EXPECT_EQ(SwitchPortCommandId(r.type, r.inputs), r.inputs ? r.lastCommand : -1);
    EXPECT_EQ(SwitchPortCommandId(r.type, r.inputs + 1), -1);
    EXPECT_EQ(SwitchPortCommandId(r.type, 0), -1);
  }
  // The table checks only the end ports. These two lines pin the middle of type 5, whose four
  // inputs share two commands: ports 1 and 2 take 300, ports 3 and 4 take 301.
  EXPECT_EQ(SwitchPortCommandId(5, 2), 300);
  EXPECT_EQ(SwitchPortCommandId(5, 3), 301);
}

TEST(DvbsAntenna, PositionsOneToFiftyNineOnly) {
  EXPECT_FALSE(IsStorablePosition(0));
  EXPECT_TRUE(IsStorablePosition(1));
  EXPECT_TRUE(IsStorablePosition(59));
  EXPECT_FALSE(IsStorablePosition(60));
}

TEST(DvbsAntenna, LnbRecordGoldenBytes) {
  // The bytes are written out by hand instead of being built with ToBytes, so a changed field
  // order, width or default fails here rather than quietly misreading records already stored.
  const LnbInfo::Bytes golden = {0x00, 0x01, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,  0xB4, 0x2D, 0x00, 0x00,
                                 0x68, 0x29, 0x00, 0x00,  0x16, 0x26, 0x00, 0x00,  0xCE, 0x31, 0x00, 0x00,
                                 0xCC, 0x29, 0x00, 0x00,  0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(LnbInfo().ToBytes(), golden);
  // A C-band record, with the oscillator at 5150 above the band of 3400 to 4200. Each changed
  // value differs from its default, so a field lost on the way through the bytes shows up in the
  // comparison.
  LnbInfo c;
  c.stored = 1;
  c.polarisation = 4;
  c.band = 0;
  c.lowLoMhz = c.highLoMhz = 5150;
  c.lowerMhz = 3400;
  c.upperMhz = 4200;
  const LnbInfo::Bytes bytes = c.ToBytes();
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[4], 4);
  EXPECT_EQ(LnbInfo::FromBytes(bytes.data()), c);
  // The padding is ignored.
  LnbInfo::Bytes padded = bytes;
  padded[2] = padded[3] = 0xEE;
  EXPECT_EQ(LnbInfo::FromBytes(padded.data()), c);
}

// Filters and transponder codes number the first two polarisations the other way round: filter 1
// keeps code 2, and filter 2 keeps code 1. The tables would catch one being passed where the other
// is meant.
TEST(DvbsAntenna, OnePolarisationMappingForFiltersAndTransponders) {
  struct Row {
    int code, engine;
  } transponders[] = {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {0, -1}, {5, -1}};
  for (const Row& r : transponders) EXPECT_EQ(EnginePolarisation(r.code), r.engine) << r.code;
  struct FilterRow {
    int filter, keeps, engine;
  } filters[] = {{1, 2, 2}, {2, 1, 1}, {3, 3, 1}, {4, 4, 2}};
  for (const FilterRow& r : filters) {
    SCOPED_TRACE(r.filter);
    for (int code = 1; code <= 4; ++code) EXPECT_EQ(FilterKeeps(r.filter, code), code == r.keeps);
    EXPECT_EQ(EnginePolarisationOfFilter(r.filter), r.engine);
    // Ties the two lookups together: scanning by filter must tune as the transponders that the
    // filter keeps.
    EXPECT_EQ(EnginePolarisationOfFilter(r.filter), EnginePolarisation(r.keeps));
  }
  for (int code = 1; code <= 4; ++code) EXPECT_TRUE(FilterKeeps(0, code));
}

TEST(DvbsAntenna, SatelliteNamesAndListNames) {
  EXPECT_EQ(SatelliteFilePath(L"/u/Satellite/", L"Nordsat"), CString(L"/u/Satellite/Nordsat.xml"));
  EXPECT_EQ(SatelliteNameOfPath(L"/u/Satellite/Nordsat.xml"), CString(L"Nordsat"));
  // Backslash folders and an upper-case extension must be stripped as well.
  EXPECT_EQ(SatelliteNameOfPath(L"C:\\Sat\\Sud 2.XML"), CString(L"Sud 2"));
  EXPECT_EQ(SatelliteNameOfPath(L"Plain"), CString(L"Plain"));
  EXPECT_EQ(SatelliteFileOfPath(L"/u/Satellite/Nordsat.xml"), CString(L"Nordsat.xml"));
  EXPECT_EQ(PerSatelliteListPath(L"/u", 1, L"Nordsat.xml"), CString(L"/u/PI_1_Nordsat.xml"));
  EXPECT_EQ(SatelliteLine(192, L"Nordsat"), CString(L"[19.2E] Nordsat"));
  // The line counts eastward all the way round, so 5 degrees west reads as 355.0E.
  EXPECT_EQ(SatelliteLine(3550, L"West"), CString(L"[355.0E] West"));
  LnbInfo lnb;
  EXPECT_EQ(LnbLine(lnb, L"Ku", L"C"), CString(L"Ku - 9750"));
  lnb.band = 0;
  EXPECT_EQ(LnbLine(lnb, L"Ku", L"C"), CString(L"C - 9750"));
}

// West longitudes count back from 360: 5.0 west is 355.0, position 3550. Zero west must wrap to 0,
// not 3600, and 19.25 rounds up to 193.
TEST(DvbsAntenna, LongitudesRoundTripEastAndWest) {
  struct Row {
    double degrees;
    bool west;
    int position;
  } rows[] = {{19.2, false, 192}, {13.0, false, 130}, {0.0, false, 0}, {179.9, false, 1799}, {5.0, true, 3550},
              {30.0, true, 3300}, {0.0, true, 0},     {0.04, false, 0}, {19.25, false, 193}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.degrees);
    int position = -1;
    ASSERT_TRUE(LongitudeToPosition(r.degrees, r.west, &position));
    EXPECT_EQ(position, r.position);
    bool west = false;
    const double back = PositionToLongitude(position, &west);
    // Position 0 is both 0 east and 0 west, so the side given cannot be recovered from it.
    if (position != 0) {
      EXPECT_EQ(west, r.west);
      // Rounding to a tenth loses up to 0.05 degrees, as 19.25 comes back as 19.3; the extra 0.001
      // absorbs floating-point error.
      EXPECT_NEAR(back, r.degrees, 0.051);
    }
  }
  int east = 0, west = 0;
  ASSERT_TRUE(LongitudeToPosition(359.9, false, &east));
  ASSERT_TRUE(LongitudeToPosition(0.1, true, &west));
  EXPECT_EQ(east, 3599);
  EXPECT_EQ(west, 3599);
  // The 7 is a marker: a refused longitude must leave the output untouched.
  int position = 7;
  EXPECT_FALSE(LongitudeToPosition(360.0, false, &position));
  EXPECT_FALSE(LongitudeToPosition(-0.1, true, &position));
  EXPECT_EQ(position, 7);
}

class DvbsAntennaConfigTest : public zplatform::win::testing::WinTest {};

TEST_F(DvbsAntennaConfigTest, MissingRecordReadsAsTheUniversalDefault) {
  zanti::pages::testing::PageHarness harness(2);
  CMorlConfigure& config = harness.Config();
  auto key = config.CreateDeviceKey(L"Sat card");
  ASSERT_TRUE(key);
  EXPECT_EQ(ReadLnbInfo(config, key, 3, false), LnbInfo());
  EXPECT_EQ(ReadLnbInfo(config, nullptr, 3, false), LnbInfo());
  LnbInfo stored;
  stored.stored = 1;
  stored.polarisation = 2;
  ASSERT_EQ(WriteLnbInfo(config, key, 3, false, stored), ERROR_SUCCESS);
  EXPECT_EQ(ReadLnbInfo(config, key, 3, false), stored);
  EXPECT_EQ(ReadLnbInfo(config, key, 3, true), LnbInfo());  // the position of the same number is apart
  // Reading with a null key falls back to the default, but writing with one must report an error,
  // or the caller would believe the record was stored.
  EXPECT_NE(WriteLnbInfo(config, nullptr, 3, false, stored), ERROR_SUCCESS);
}

}  // namespace
