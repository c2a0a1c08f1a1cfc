// SettingsPage_test.cpp: the buttons every settings page shares, over a page with one check box
// whose stored value lives in the test.
#include "ui/pages/settings/SettingsPage.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

using zanti::pages::testing::PageHarness;

// Runs the shared page behaviour on a minimal page whose single value is stored in an optional
// owned by the fixture. The fixture builds a harness with its own page linker, loads and activates
// the page, and each test then presses buttons and checks the store, the field, the control or the
// active page. Message boxes are answered through a modal-loop hook, which also counts them.
constexpr int kLayoutPage = 37;  // a layout with a check box and OK, Cancel and Defaults buttons
constexpr UINT kDefaults = 3308, kOk = 3309, kCancel = 3310, kCheck = 3311, kHome = 3005, kBack = 3006;

// A settings page of one ticked-or-not value stored in *store (empty: never stored).
class OneValuePage : public CSettingsPage {
 public:
  OneValuePage(CPageLinker* linker, std::optional<int>* store)
      : CSettingsPage(kLayoutPage, linker, {kOk, kCancel, kDefaults}), store_(store) {}
  void LoadSettings() override {
    // A value never stored leaves the field as it was, as the base class asks of LoadSettings.
    if (*store_) value_ = **store_;
  }
  BOOL Activated() override {
    if (!CSettingsPage::Activated()) return FALSE;
    if (CCheckBox* box = Ctrl<CCheckBox>(kCheck)) box->SetCheck(value_);
    return TRUE;
  }
  void ReadControls() override {
    // Reduces the check state to 0 or 1; without the control the field stays unchanged.
    if (CCheckBox* box = Ctrl<CCheckBox>(kCheck)) value_ = box->GetCheck() == BST_CHECKED ? 1 : 0;
  }
  void SaveSettings() override {
    *store_ = value_;
    ++saves_;
  }
  // A missing value counts as 0, so an unticked page does not differ from a store never written.
  bool StoredDiffers() override { return store_->value_or(0) != value_; }
  void SetDefaults() override {
    value_ = 1;
    if (CCheckBox* box = Ctrl<CCheckBox>(kCheck)) box->SetCheck(1);
  }
  // Needs the control to exist, so the page must be active when a test calls this.
  void Tick(int on) { Ctrl<CCheckBox>(kCheck)->SetCheck(on); }
  int value_ = 0;
  int saves_ = 0;

 private:
  std::optional<int>* store_;
};

class SettingsPageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    // The linker's stack holds test pages 32 and 33, ours standing for the top one: going back
    // shows 32, Home shows 1.
    harness_->Linker().ActivatePage(32, 0);
    harness_->Linker().ActivatePage(33, 0);
    harness_->Journal().Take();
    store_ = 0;
    page_ = std::make_unique<OneValuePage>(&harness_->Linker(), &store_);
    page_->LoadSettings();
    ASSERT_TRUE(page_->Activated());
  }
  void TearDown() override {
    // The hook set by AnswerBoxes captures this fixture, so it must go before the fixture does.
    zplatform::win::SetModalLoopHook(nullptr);
    // A test may already have deactivated the page, which the empty table shows.
    if (page_ && !page_->GetCtrlTable().empty()) page_->Deactivated();
    // The page holds a pointer to the harness's linker, so it is destroyed first.
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  // Every box is answered with command; the number of boxes shown is counted.
  void AnswerBoxes(UINT command) {
    // The command is posted, not sent, so it waits in the message queue until a loop fetches it.
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      ++boxes_;
      if (CMessageBox* box = harness_->Frame().GetMessageBox()) {
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  std::unique_ptr<PageHarness> harness_;
  std::optional<int> store_;
  std::unique_ptr<OneValuePage> page_;
  int boxes_ = 0;
};

TEST_F(SettingsPageTest, OkStoresTheControlsAndGoesBack) {
  page_->Tick(1);
  EXPECT_TRUE(page_->OnBtnClicked(kOk));
  EXPECT_EQ(store_, 1);
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 32);
}

TEST_F(SettingsPageTest, CancelBackAndDefaultsStoreNothing) {
  // Back has no entry in the page's buttons and so goes through to the page base, yet it must
  // store nothing either.
  for (UINT button : {kDefaults, kCancel, kBack}) {
    SCOPED_TRACE(button);
    page_->Tick(1);
    EXPECT_TRUE(page_->OnBtnClicked(button));
    EXPECT_EQ(store_, 0);
    EXPECT_EQ(page_->saves_, 0);
  }
}

TEST_F(SettingsPageTest, DefaultsChangeFieldsAndControls) {
  page_->OnBtnClicked(kDefaults);
  EXPECT_EQ(page_->value_, 1);
  EXPECT_EQ(page_->Ctrl<CCheckBox>(kCheck)->GetCheck(), BST_CHECKED);
}

// A tick of 0 equals the stored 0, so no box appears. A tick of 1 differs: OK stores 1, while
// Cancel leaves 0. Page 1 opens in all three cases.
TEST_F(SettingsPageTest, HomeAsksOnlyWhenAValueChangedAndSavesUnlessCancelled) {
  struct Case { const char* name; int tick; UINT answer; int boxes; std::optional<int> stored; };
  const Case cases[] = {
      {"unchanged: no question", 0, IDOK, 0, 0},
      {"changed, OK: saved", 1, IDOK, 1, 1},
      {"changed, Cancel: not saved", 1, IDCANCEL, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_ = 0;
    boxes_ = 0;
    AnswerBoxes(c.answer);
    // The previous round's Home may have taken the controls away, and Tick needs them.
    if (page_->GetCtrlTable().empty()) {
      ASSERT_TRUE(page_->Activated());
    }
    page_->Tick(c.tick);
    EXPECT_TRUE(page_->OnBtnClicked(kHome));
    EXPECT_EQ(boxes_, c.boxes);
    EXPECT_EQ(store_, c.stored);
    EXPECT_EQ(harness_->Linker().GetActivePageId(), 1);
  }
}

TEST_F(SettingsPageTest, LeavingKeepsUnsavedChoicesForTheReturnAndLoadingDropsThem) {
  page_->Tick(1);
  // Deactivated reads the tick into value_, so the next Activated can show it again although the
  // store still holds 0.
  page_->Deactivated();
  EXPECT_EQ(page_->value_, 1);
  ASSERT_TRUE(page_->Activated());
  EXPECT_EQ(page_->Ctrl<CCheckBox>(kCheck)->GetCheck(), BST_CHECKED);
  page_->Deactivated();
  // Loading overwrites the unsaved 1 with the stored 0, which is what a page opened afresh should
  // show.
  page_->LoadSettings();
  ASSERT_TRUE(page_->Activated());
  EXPECT_EQ(page_->Ctrl<CCheckBox>(kCheck)->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(store_, 0);
}

}  // namespace
