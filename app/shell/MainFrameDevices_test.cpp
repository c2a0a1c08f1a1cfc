// MainFrameDevices_test.cpp: device start-up on the default air: every device's first-run
// defaults, written once and never over stored values, and the frame's minimum width.
#include "app/shell/MainFrame.h"

#include <gtest/gtest.h>

#include "app/shell/testing/ShellHarness.h"
#include "engine/core/CardInfo.h"

namespace {

using zanti::shell::testing::ShellHarness;

// One device value, or -1 when it is missing.
using Getter = LONG (CMorlConfigure::*)(CRegKey*, DWORD*);
long Value(CMorlConfigure* configure, const CString& device, Getter get) {
  auto key = configure->OpenDeviceKey(device);
  if (!key) return -2;
  DWORD value = 0;
  const long result = (configure->*get)(key, &value) == ERROR_SUCCESS ? static_cast<long>(value) : -1;
  return result;
}

class DeviceStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetMorlControl()->GetDeviceCount(), 0);
  }
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(DeviceStartup, EveryDeviceGetsItsFirstRunDefaults) {
  CMorlConfigure* cfg = frame_->GetConfigure();
  for (int i = 0; i < frame_->GetMorlControl()->GetDeviceCount(); ++i) {
    // Both halves of a combo card share one key: what either half has counts.
    CardInfo card;
    ASSERT_TRUE(frame_->GetMorlControl()->GetCardInfo(i, &card, TRUE));
    const CString name = frame_->GetMorlControl()->GetDeviceDisplayName(i);
    SCOPED_TRACE(name.GetString());
    struct Row {
      const char* value;
      Getter get;
      long expected;  // -3: any stored value
    };
    const Row rows[] = {
        {"IsPipDevice", &CMorlConfigure::GetIsPipDevice, 1},
        {"CountryCode", &CMorlConfigure::GetCountryCode, -3},
        {"IsNTSC", &CMorlConfigure::GetIsNTSC, -3},
        {"IsFmRadio", &CMorlConfigure::GetIsFmRadio, -3},
        {"InputSourceIdx", &CMorlConfigure::GetInputSourceIdx, 1},
        {"GlobalAnalogColor", &CMorlConfigure::GetGlobalAnalogColor, card.HasAnalogVideoSource() ? 1 : -1},
        {"GlobalDigitalColor", &CMorlConfigure::GetGlobalDigitalColor,
         (card.HasDVBT() || card.HasDVBS() || card.HasDVBC() || card.HasATSC() || card.HasDMBTH()) ? 1 : -1},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.value);
      const long got = Value(cfg, name, row.get);
      if (row.expected == -3)
        EXPECT_GE(got, 0);
      else
        EXPECT_EQ(row.expected, got);
    }
  }
}

TEST_F(DeviceStartup, StoredValuesAreNeverRewritten) {
  CMorlConfigure* cfg = frame_->GetConfigure();
  CardInfo card;
  ASSERT_TRUE(frame_->GetMorlControl()->GetCardInfo(0, &card, FALSE));
  auto key = cfg->OpenDeviceKey(card.GetDisplayName());
  ASSERT_NE(nullptr, key);
  cfg->SetInputSourceIdx(key, 3);
  cfg->SetCountryCode(key, 49);
  key.reset();
  int pos = 0;
  int country = 0;
  EXPECT_TRUE(frame_->InitDeviceDefaults(0, &pos, &country, FALSE));
  EXPECT_EQ(49, country);  // the stored country comes back to the caller
  EXPECT_EQ(3, Value(cfg, card.GetDisplayName(), &CMorlConfigure::GetInputSourceIdx));
  EXPECT_EQ(49, Value(cfg, card.GetDisplayName(), &CMorlConfigure::GetCountryCode));
}

TEST_F(DeviceStartup, TheActiveDeviceIsStoredAndItsViewIsCurrent) {
  ASSERT_GE(frame_->GetCurrentIndex(), 0);
  CString active;
  frame_->GetConfigure()->GetActiveDevicePnpID(active);
  const int device = frame_->GetCurrentVideoWindow()->m_nDeviceId;
  EXPECT_EQ(frame_->GetMorlControl()->GetDeviceDisplayName(device), active);
  EXPECT_EQ(1, Value(frame_->GetConfigure(), active, &CMorlConfigure::GetIsPipDevice));
}

TEST_F(DeviceStartup, AFrameNarrowerThanAThirdOfTheScreenIsWidened) {
  frame_->MoveWindow(0, 0, 100, 100, TRUE);
  frame_->EnsureMinimumWidth();
  const int w = ::GetSystemMetrics(SM_CXSCREEN);
  const int h = ::GetSystemMetrics(SM_CYSCREEN);
  const int minimum = static_cast<int>(w * 0.35);
  EXPECT_EQ(minimum, frame_->m_nMinFrameWidth);
  CRect rect;
  frame_->GetWindowRect(&rect);
  EXPECT_EQ((w - minimum) / 2, rect.left);
  EXPECT_EQ(0, rect.top);
  EXPECT_EQ(minimum, rect.Width());
  EXPECT_EQ(minimum * h / w, rect.Height());
}

}  // namespace
