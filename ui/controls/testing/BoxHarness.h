// BoxHarness.h: what the boxes' tests share: a small skin of solid-colour pictures and short
// texts in a per-test folder, and a frame that runs the modal loop a box answers.
#pragma once

#include <memory>
#include <set>

#include "app/skin/ResHolder.h"
#include "app/skin/testing/SkinFixture.h"
#include "platform/win/Wnd.h"
#include "ui/controls/BitmapComboBox.h"

namespace zanti::controls::testing {

// The boxes' pictures (background, buttons, check box, arrows, icons, the CI box's buttons) and
// the texts of the buttons and check box. Ids in `leaveOut` are not in the skin.
class BoxSkin {
 public:
  explicit BoxSkin(std::set<int> leaveOut = {});
  CResHolder* Holder() { return holder_.get(); }

 private:
  zanti::skin::testing::SkinFixture files_;
  std::unique_ptr<CResHolder> holder_;
};

// A popup standing in for the main frame: ends its modal loop with lParam when a box answers
// WM_CONTROL_RESULT (for any box id), and records the answers and its WM_CLOSE.
class BoxFrame : public CWnd {
 public:
  explicit BoxFrame(RECT rect = {0, 0, 1280, 720});
  ~BoxFrame() override;
  struct Answer {
    WPARAM boxId;
    LPARAM result;
  };
  std::vector<Answer> answers;
  int closes = 0;
  UINT resultMessage;  // WM_CONTROL_RESULT unless a test sets another (the CI box's)
  // Runs the modal loop over what the test queued; a loop that no answer ends gives up once the
  // queue has run dry many times over (paints come last) and returns kGaveUp.
  static constexpr int kGaveUp = -1000;
  int RunModalLoopBounded();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int watchdogRounds_ = 0;
  bool watching_ = false;
};

// The item texts of a combo box, in order.
std::vector<CString> ComboItems(const CBitmapComboBox& combo);

}  // namespace zanti::controls::testing
