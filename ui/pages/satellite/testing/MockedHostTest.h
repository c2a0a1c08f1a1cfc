// MockedHostTest.h: the fixture of the satellite pages' unit tests: the frame's roles mocked
// over a real configuration and skin (a page harness's), the device "Sat card" with its key,
// a 1280 x 720 host window and a linker over the mocked roles.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/config/MorlConfigure.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/MockPageHost.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace zanti::satellite::testing {

class MockedHostTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    using ::testing::Return;
    WinTest::SetUp();
    ASSERT_TRUE(host_.window.CreateEx(0, nullptr, L"frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 720), nullptr, 0));
    ON_CALL(host_.config, GetConfigure()).WillByDefault(Return(&harness_.Config()));
    ON_CALL(host_.config, GetResHolder()).WillByDefault(Return(&harness_.Res()));
    ON_CALL(host_.views, GetAspectRatioType()).WillByDefault(Return(2));
    ON_CALL(host_.views, GetCurrentDeviceName()).WillByDefault(Return(CString(L"Sat card")));
    ON_CALL(host_.views, GetCurrentDeviceState()).WillByDefault(Return(1));
    key_ = harness_.Config().CreateDeviceKey(L"Sat card");
    ASSERT_TRUE(key_);
    linker_ = std::make_unique<CPageLinker>(host_.Host());
  }
  // A derived fixture drops its page first: the page uses the linker.
  void TearDown() override {
    linker_.reset();
    WinTest::TearDown();
  }

  zanti::pages::testing::PageHarness harness_{2};
  zanti::pages::testing::MockPageHost host_;
  zanti::config::DeviceKey key_;
  std::unique_ptr<CPageLinker> linker_;
};

}  // namespace zanti::satellite::testing
