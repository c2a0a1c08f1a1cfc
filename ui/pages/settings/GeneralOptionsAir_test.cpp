// GeneralOptionsAir_test.cpp: the general options page on the whole frame over the simulated
// engine: saving puts the status marks on the video windows or takes them off at once, and a
// saved language sets the frame's right-to-left and Chinese flags and takes the bars down.
#include <gtest/gtest.h>

#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ShellHarness.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/com/CoInit.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/settings/SettingGenMorePage.h"

namespace {

using zanti::shell::testing::ShellHarness;

std::vector<BYTE> Pixels(HBITMAP bitmap) {
  BITMAP info{};
  if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0) return {};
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
  CMorlPage* Open() {
    EXPECT_TRUE(frame_->GetPageLinker()->ActivatePage(CSettingGenMorePage::kPageId, 0));
    return frame_->GetPageLinker()->GetActivePage();
  }
  void Ok(CMorlPage* page) {
    harness_.DriveClockWhile([&] { page->OnBtnClicked(CSettingGenMorePage::kOk); });
    harness_.PumpUntilIdle();
  }
  // Opens the page, sets the status-marks box and saves with OK.
  void SaveStatusMarks(bool on) {
    CMorlPage* page = Open();
    ASSERT_NE(page, nullptr);
    auto* box = dynamic_cast<CCheckBox*>(page->GetCtrl(CSettingGenMorePage::kStatusMarks));
    ASSERT_NE(box, nullptr);
    box->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    Ok(page);
  }
  // Opens the page, chooses the language and saves with OK.
  void SaveLanguage(DWORD language) {
    CMorlPage* page = Open();
    ASSERT_NE(page, nullptr);
    auto* combo = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(CSettingGenMorePage::kLanguage));
    ASSERT_NE(combo, nullptr);
    int item = -1;
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemData(i) == language) item = i;
    // The default skin holds English alone: another language stands in as the item it would be.
    if (item < 0) {
      item = combo->AddString(L"other");
      combo->SetItemData(item, language);
    }
    combo->SetCurSel(item);
    Ok(page);
  }
  HBITMAP MarkOf(CVideoWnd* view) {
    return view->m_pMarkWnd != nullptr ? static_cast<CMarkOsd*>(view->m_pMarkWnd->GetItem())->GetBitmap() : nullptr;
  }

  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(GeneralOptionsOnAir, SavingTheStatusMarksShowsOrRemovesThemOnTheVideoWindows) {
  CRect video(0, 0, 640, 360);
  int started = 0;
  harness_.DriveClockWhile([&] { started = frame_->StartTimeShift(&video); });
  ASSERT_EQ(started, 1);
  CVideoWnd* view = frame_->GetVideoWindowAt(frame_->GetCurrentIndex());
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->m_nState, video_state::kTimeShift);

  SaveStatusMarks(false);
  EXPECT_EQ(view->m_pMarkWnd, nullptr);
  SaveStatusMarks(true);
  ASSERT_NE(view->m_pMarkWnd, nullptr);
  HBITMAP expected = frame_->GetResHolder()->LoadImageById(2440);  // time-shift, running
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(Pixels(MarkOf(view)), Pixels(expected));
  ::DeleteObject(expected);
  harness_.DriveClockWhile([&] { frame_->StopDevice(); });
}

TEST_F(GeneralOptionsOnAir, ASavedLanguageSetsTheFramesFlagsAndTakesTheBarsDown) {
  const struct {
    DWORD language;
    bool rightToLeft, chinese;
  } rows[] = {{1025, true, false}, {2052, false, true}, {1033, false, false}, {1033, false, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.language);
    CRect window, client;
    frame_->GetWindowRect(&window);
    frame_->GetClientRect(&client);
    ASSERT_TRUE(frame_->CreateTitleBar(CRect(window.left, window.top, window.right, window.top + 60),
                                       CRect(client.left, client.top, client.right, client.top + 60)));
    SaveLanguage(r.language);
    EXPECT_EQ(frame_->m_bRightToLeft != FALSE, r.rightToLeft);
    EXPECT_EQ(frame_->IsChineseLanguage() != FALSE, r.chinese);
    EXPECT_EQ(frame_->GetTitleBar(), nullptr) << "even an unchanged language rebuilds the bars";
    DWORD stored = 0;
    frame_->GetConfigure()->GetCurrentLanguage(&stored);
    EXPECT_EQ(stored, r.language);
    // The stand-in has no texts in the English skin: English back for the next row.
    frame_->GetConfigure()->SetCurrentLanguage(1033);
    ASSERT_TRUE(frame_->GetResHolder()->SetLanguage(1033));
  }
}

}  // namespace
