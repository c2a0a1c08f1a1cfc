// PageEngine.h: a page test whose frame's control object runs over one simulated DVB-T card,
// so the current device has a display name, a device key and the engine's answers. A test
// that tunes gives an air of its own.
#pragma once

#include <string>

#include "app/shell/testing/FrameFixture.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace zanti::pages::testing {

class PageEngineTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Destroyed after the engine, which leaves the tick count on the real clock.
  struct ClockBack {
    ~ClockBack() { zanti::shell::testing::ResumeTestClock(); }
  } clockBack;
  zoutside::engine::testing::Harness engine;
  zplatform::base::testing::TempDir folder{"page-engine"};
  PageHarness harness{2};

 public:
  PageEngineTest();
  explicit PageEngineTest(const std::string& airJson);
  // The default card on a screen of the aspect class in the interface language.
  PageEngineTest(int aspect, DWORD language);
};

}  // namespace zanti::pages::testing
