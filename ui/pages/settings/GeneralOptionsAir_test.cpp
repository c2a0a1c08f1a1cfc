// GeneralOptionsAir_test.cpp: the general options page on the whole frame over the simulated
// engine: saving puts the status marks on the video windows or takes them off at once.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/skin/ResHolder.h"
#include "platform/com/CoInit.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/SettingGenMorePage.h"

namespace {

using zanti::shell::testing::ShellHarness;

// The test saves the general options on a started frame and looks at the mark of the current video
// window. Time-shift has to run first, since a window in another state may have no mark to show.
// SaveStatusMarks then goes through the page as a user would, and Pixels turns the shown and the
// expected bitmap into bytes, so they are compared by content and not by handle.
std::vector<BYTE> Pixels(HBITMAP bitmap) {
  BITMAP info{};
  // A null or unreadable bitmap gives an empty vector, which cannot equal the pixels of a loaded
  // image.
  if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0) return {};
  // bmWidthBytes is the length of a stored row including its padding, so the buffer fits any
  // colour depth.
  std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(info.bmHeight));
  ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  return bits;
}

class GeneralOptionsOnAir : public ::testing::Test {
 protected:
  GeneralOptionsOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  ~GeneralOptionsOnAir() override { CoUninitialize(); }
  void SetUp() override {
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
  }
  // Opens the page, sets the status-marks box and saves with OK.
  void SaveStatusMarks(bool on) {
    ASSERT_TRUE(frame_->GetPageLinker()->ActivatePage(CSettingGenMorePage::kPageId, 0));
    // Page and box are looked up after each activation; no pointer is kept from one save to the
    // next.
    CMorlPage* page = frame_->GetPageLinker()->GetActivePage();
    ASSERT_NE(page, nullptr);
    auto* box = dynamic_cast<CCheckBox*>(page->GetCtrl(CSettingGenMorePage::kStatusMarks));
    ASSERT_NE(box, nullptr);
    box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    // Pumping after OK lets queued messages run before the caller inspects the video windows.
    harness_.DriveClockWhile([&] { page->OnBtnClicked(CSettingGenMorePage::kOk); });
    harness_.PumpUntilIdle();
  }
  // Gives null when the window carries no mark. The cast relies on the mark window's item being a
  // CMarkOsd.
  HBITMAP MarkOf(CVideoWnd* view) {
    return view->m_pMarkWnd != nullptr ? static_cast<CMarkOsd*>(view->m_pMarkWnd->GetItem())->GetBitmap() : nullptr;
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(GeneralOptionsOnAir, SavingTheStatusMarksShowsOrRemovesThemOnTheVideoWindows) {
  CRect video(0, 0, 640, 360);
  int started = 0;
  // The lambda's result is passed out through the captured variable, which starts at 0 so that a
  // start that did not happen fails the check.
  harness_.DriveClockWhile([&] { started = frame_->StartTimeShift(&video); });
  ASSERT_EQ(started, 1);
  CVideoWnd* view = frame_->GetVideoWindowAt(frame_->GetCurrentIndex());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_nState, video_state::kTimeShift);

  // Saving "off" first removes any mark already there, so the mark seen after the second save must
  // come from that save.
  SaveStatusMarks(false);
  EXPECT_EQ(view->m_pMarkWnd, nullptr);
  SaveStatusMarks(true);
  ASSERT_NE(view->m_pMarkWnd, nullptr);
  // The test owns this bitmap and deletes it after the comparison.
  HBITMAP expected = frame_->GetResHolder()->LoadImageById(2440);  // time-shift, running
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(Pixels(MarkOf(view)), Pixels(expected));
  ::DeleteObject(expected);
  // Ends the time-shift started above before the fixture is torn down.
  harness_.DriveClockWhile([&] { frame_->StopDevice(); });
}

}  // namespace
