// MockPageHost.cpp: the mocks' constructors and destructors, the one place their vtables and
// mocked methods are compiled.
#include "ui/pages/framework/testing/MockPageHost.h"

namespace zanti::pages::testing {

MockViews::MockViews() = default;
MockViews::~MockViews() = default;
MockTuning::MockTuning() = default;
MockTuning::~MockTuning() = default;
MockBoxes::MockBoxes() = default;
MockBoxes::~MockBoxes() = default;
MockBars::MockBars() = default;
MockBars::~MockBars() = default;
MockOsd::MockOsd() = default;
MockOsd::~MockOsd() = default;
MockAccess::MockAccess() = default;
MockAccess::~MockAccess() = default;
MockConfig::MockConfig() = default;
MockConfig::~MockConfig() = default;
MockSession::MockSession() = default;
MockSession::~MockSession() = default;

MockPageHost::MockPageHost() : host_{window, views, tuning, boxes, bars, osd, access, config, session} {
  ON_CALL(tuning, GetRecProgList()).WillByDefault(::testing::ReturnRef(recordings));
  // Devices have started, so a page waiting for them goes on.
  ON_CALL(session, IsDeviceInitDone()).WillByDefault(::testing::Return(TRUE));
}

MockPageHost::~MockPageHost() = default;

}  // namespace zanti::pages::testing
