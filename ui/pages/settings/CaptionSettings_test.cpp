// CaptionSettings_test.cpp: stored services to selected rows, and to the device's calls.
#include "ui/pages/settings/CaptionSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace zanti::settings;

// Table-driven checks of the caption rules: stored values go in, and the selected row or the
// device call is compared. Unknown values matter as much as known ones, since each function has
// its own fallback.
TEST(AnalogServiceRow, Cc2OrElseCc1) {
  const std::pair<DWORD, int> cases[] = {{1, 0}, {2, 1}, {0, 0}, {5, 0}};
  for (const auto& [mode, row] : cases) EXPECT_EQ(AnalogServiceRow(mode), row) << mode;
}

TEST(DigitalServiceRow, ByModeWithTheFirstServiceAsFallback) {
  struct Case { DWORD service, mode; int count, row; };
  // Service 6 falls to -1 in a list of 3 because the row 2 fallback needs more than three rows;
  // service 2 in mode 1 still fits a list of 2.
  const Case cases[] = {
      {2, 1, 8, 1}, {1, 1, 8, 0}, {3, 1, 8, 2},  // CC3 is no caption channel: the first service
      {1, 0, 8, 2}, {6, 0, 8, 7}, {7, 0, 8, 2}, {0, 0, 8, 2},
      {6, 0, 3, -1}, {0, 0, 2, -1}, {2, 1, 2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(DigitalServiceRow(c.service, c.mode, c.count), c.row) << c.service << "/" << c.mode;
}

TEST(CaptionServiceFor, DigitalServicesUseModeTwo) {
  using K = CaptionServiceCall;
  struct Case { bool digital; DWORD ccMode, service, analog; K::Kind kind; LONG value, used; };
  // For an analog source only the analog column counts: service 4 is ignored and value 2 is sent.
  const Case cases[] = {
      {true, 0, 4, 1, K::kDigital, 4, 2}, {true, 0, 0, 1, K::kNone, 0, 2}, {true, 1, 2, 1, K::kAnalog, 2, 1},
      {true, 1, 0, 1, K::kNone, 0, 1},    {false, 0, 4, 2, K::kAnalog, 2, 1}, {false, 1, 1, 0, K::kNone, 0, 1},
  };
  for (const Case& c : cases) {
    const CaptionServiceCall call = CaptionServiceFor(c.digital, c.ccMode, c.service, c.analog);
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.value, c.value);
    EXPECT_EQ(call.usedMode, c.used);
  }
}

}  // namespace
