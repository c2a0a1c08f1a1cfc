// AtvCountryData_test.cpp: the country data laid beside the program, as the analog scan reads it:
// every country's first TV output names a video standard that the standard names give a flag for
// (the scan sets the tuner to it and the channel plan check compares it with the card's).
#include <gtest/gtest.h>

#include "app/config/MorlConfigure.h"
#include "engine/program/NativeSelector.h"

namespace {

TEST(AtvCountryData, EachCountrysFirstTvOutputNamesAKnownStandard) {
  ZANTITV::PROGRAM::NativeSelector selector(CString(ZANTI_BIN_DIR "/Native/"));
  ASSERT_EQ(selector.LoadNativeIndex(), 1);
  int withOutputs = 0;
  for (const ZANTITV::PROGRAM::NativeCountry* country : selector.GetCountries()) {
    const std::vector<CString> outputs = selector.GetCountryTvOuts(country->id);
    if (outputs.empty()) continue;
    ++withOutputs;
    SCOPED_TRACE(country->id);
    EXPECT_NE(VideoStandardFromName(outputs.front()), 0u) << outputs.front().GetString();
    EXPECT_GE(ZANTITV::PROGRAM::TvOutStandardFromText(outputs.front()), 0) << "still a standard family";
  }
  EXPECT_GT(withOutputs, 0);
}

}  // namespace
