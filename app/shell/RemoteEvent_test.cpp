// RemoteEvent_test.cpp: the remote-control sink posts key down and key up to the frame, and
// nothing else, through the dispatch call the service makes.
#include "app/shell/RemoteEvent.h"

#include <gtest/gtest.h>

#include <vector>

#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/win/testing/WinFixture.h"

namespace {

using zplatform::win::testing::MakeWindow;
using zplatform::win::testing::Pump;

// Raises events on the sink through IDispatch::Invoke and compares what a real window receives
// with what was expected. The window's callback stores messages as Got records in got_, Raise
// makes the service's call, and Pump delivers what was posted. Since the sink posts and does not
// send, got_ says nothing until Pump has run. The last test swaps the window for another to see
// that a stale handle reaches nobody.
struct Got {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Got&) const = default;
};

class RemoteEventTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    frameHwnd_ = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, RECT{0, 0, 200, 100}, 0, 0,
                            [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT*) {
                              // Messages below WM_USER are left out, so the window system's own
                              // traffic, such as activation or painting, does not disturb the
                              // exact comparison.
                              if (m >= WM_USER) got_.push_back({m, w, l});
                              return false;
                            });
    ASSERT_NE(frameHwnd_, nullptr);
    frame_.Attach(frameHwnd_);
    // The sink reads the window handle in its constructor, so frame_ must be attached before this
    // line.
    sink_ = new CRemoteEvent(&frame_);
  }
  void TearDown() override {
    // CRemoteEvent's destructor is private, so the fixture gives up its reference through Release
    // and cannot delete the object.
    sink_->Release();
    frame_.Detach();
    WinTest::TearDown();
  }
  // The call as the service's connection point makes it: arguments last first.
  HRESULT Raise(LONG key, LONG message, LONG third) {
    // Raise(5, 1225, 7) fills args[2] with 5, args[1] with 1225 and args[0] with 7; the sink must
    // still see 5 as the key.
    VARIANT args[3];
    for (VARIANT& v : args) v.vt = VT_I4;
    args[2].lVal = key;
    args[1].lVal = message;
    args[0].lVal = third;
    DISPPARAMS params{args, nullptr, 3, 0};
    return sink_->Invoke(zoutside::remote::DISPID_OnRemoteData, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                         nullptr, nullptr);
  }

  HWND frameHwnd_ = nullptr;
  CWnd frame_;
  CRemoteEvent* sink_ = nullptr;
  std::vector<Got> got_;
};

TEST_F(RemoteEventTest, KeyDownAndKeyUpArePostedWithTheKeyAndNothingElseIs) {
  const struct {
    const char* what;
    LONG key, message, third;
    std::vector<Got> posted;
  } rows[] = {
      {"key down", 5, 1225, 7, {{1225, 5, 0}}},
      {"key up", 117, 1226, 0, {{1226, 117, 0}}},
      {"a timer recording notice, whose lParam the frame reads as a pointer", 5, 1565, 0, {}},
      {"a play-list notice, whose wParam the frame reads as a view", 9, 1568, 0, {}},
      {"the end of a modal loop", 1, 2024, 0, {}},
      {"a message of the window layer", 0, WM_CLOSE, 0, {}},
      {"a message number out of range", 3, -1, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    got_.clear();
    // A dropped message also returns S_OK: the service is not told that its event was ignored.
    EXPECT_EQ(Raise(row.key, row.message, row.third), S_OK);
    Pump();
    EXPECT_EQ(got_, row.posted);
    // WM_CLOSE lies below WM_USER and would not show up in got_, so a forwarded close is caught by
    // the window having been destroyed.
    EXPECT_TRUE(IsWindow(frameHwnd_));
  }
}

TEST_F(RemoteEventTest, TheSinkAnswersTheEventInterfaceWithItsDispatchInterface) {
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(sink_->QueryInterface(zoutside::remote::DIID_IZantiRemoteEvents, reinterpret_cast<void**>(&dispatch)), S_OK);
  ASSERT_NE(dispatch, nullptr);
  // GetIDsOfNames takes pointers to non-const text, hence the cast.
  LPOLESTR name = const_cast<LPOLESTR>(L"OnRemoteData");
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  // Gives back the reference that QueryInterface added; the fixture's own is released in TearDown.
  dispatch->Release();
}

TEST_F(RemoteEventTest, AKeyAfterTheFrameWindowIsGoneIsDroppedQuietly) {
  // The sink copied the handle when it was made, so detaching frame_ does not change where it
  // posts.
  frame_.Detach();
  DestroyWindow(frameHwnd_);
  // A new window may take the old handle's slot; the stale handle must not reach it.
  HWND other = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, RECT{0, 0, 50, 50}, 0, 0,
                          [this](HWND, UINT m, WPARAM w, LPARAM l, LRESULT*) {
                            if (m >= WM_USER) got_.push_back({m, w, l});
                            return false;
                          });
  ASSERT_NE(other, nullptr);
  // OnRemoteData ignores the result of the post, so the call succeeds even with the window gone.
  EXPECT_EQ(Raise(5, 1225, 0), S_OK);
  Pump();
  EXPECT_TRUE(got_.empty());
}

}  // namespace
