// TvTeletextPage_test.cpp: the teletext page on a frame over one simulated analog card with
// teletext: the view's last page after the decoder's delay, typed pages, the background and
// Alt+T, and the decoder's notice handled on the interface thread.
#include "ui/pages/tv/TvTeletextPage.h"

#include <gtest/gtest.h>

#include "app/config/CommandIds.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/win/ModalHook.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/tv/TvPages.h"

namespace {

namespace ids = zanti::ids;

constexpr const char* kTeletextAir = R"({"cards": [{"id": "c", "boardtag": {"card_id": 7, "model": 0}, "entries": [
    {"names": ["Card A", "Card One #1", "Card TV"], "caps": ["analog"], "text_services": ["teletext"],
     "teletext_pages": [100], "teletext": [{"page": 100, "subpages": ["INDEX  News 101"]},
                                           {"page": 101, "subpages": ["Weather: sunny"]}]}]}]})";

class TvTeletextPageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  TvTeletextPageTest() : PageEngineTest(kTeletextAir) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    // The empty channel list's scan question: not now.
    zplatform::win::SetModalLoopHook([this](HWND) {
      if (CMessageBox* box = harness.Frame().GetMessageBox())
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDNO, 0), 0);
    });
    view_ = harness.AddView(video_state::kBlank);
    ASSERT_EQ(harness.Frame().ChangeSource(nullptr, 1, 1, FALSE, FALSE), 1);
    view_->m_nTeletextPage = 101;
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeTvPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(CTvTeletextPage::kPageId, 0));
    page_ = dynamic_cast<CTvTeletextPage*>(harness.Linker().GetActivePage());
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  LONG DecoderPage() {
    LONG page = 0, sub = 0;
    harness.Frame().GetMorlControl()->GetTeletextCurrentPage(view_->m_nDeviceId, &page, &sub);
    return page;
  }
  void Type(const char* digits) {
    for (const char* d = digits; *d != 0; ++d) page_->OnCommand(static_cast<UINT>(ids::kCmdDigit0 + (*d - '0')));
  }

  CVideoWnd* view_ = nullptr;
  CTvTeletextPage* page_ = nullptr;
};

TEST_F(TvTeletextPageTest, TheViewsLastPageComesAfterTheDecodersDelayWithoutHoldingTheInterface) {
  EXPECT_EQ(view_->m_nTeletextMode, 1);
  EXPECT_TRUE(page_->IsListening());
  EXPECT_EQ(page_->GetPage(), 101);
  EXPECT_NE(DecoderPage(), 101) << "asked for only once the delay is over";
  harness.RunTimers(*page_, CTvTeletextPage::kShowDelayMs);
  EXPECT_EQ(DecoderPage(), 101);
}

TEST_F(TvTeletextPageTest, TypedNumbersChooseThePageAndTheViewKeepsIt) {
  harness.RunTimers(*page_, CTvTeletextPage::kShowDelayMs);
  Type("100");
  EXPECT_EQ(page_->GetPage(), 100);
  EXPECT_EQ(DecoderPage(), 100);
  EXPECT_EQ(view_->m_nTeletextPage, 100);
  Type("950");
  EXPECT_EQ(page_->GetPage(), 100) << "a number outside the pages is dropped";
  Type("10");
  page_->OnTimer(PAGE_TIMER_OSD_FADE);  // the typed digits faded
  Type("101");
  EXPECT_EQ(page_->GetPage(), 101);
}

TEST_F(TvTeletextPageTest, AltTFirstMixesTheTextOverTheVideoThenLeavesForLiveTv) {
  ASSERT_TRUE(page_->GetBackground());
  page_->OnCommand(ids::kCmdSubtitle);
  EXPECT_FALSE(page_->GetBackground());
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvTeletextPage::kPageId);
  page_->OnCommand(ids::kCmdSubtitle);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 3);
  EXPECT_EQ(view_->m_nTeletextMode, 1) << "the view remembers teletext was on";
}

TEST_F(TvTeletextPageTest, TheIndexNoticeJumpsOnceOnTheInterfaceThreadAndStopsListening) {
  const LONG before = DecoderPage();
  LRESULT result = -1;
  EXPECT_TRUE(page_->PreWindowProc(zanti::msg::kTeletextPageEvent, 1, MAKELPARAM(100, 0), &result));
  EXPECT_FALSE(page_->IsListening());
  EXPECT_NE(DecoderPage(), before) << "the decoder followed the index jump";
  page_->OnBtnClicked(ids::kBtnChannelUp);
  EXPECT_TRUE(page_->IsListening()) << "a channel change listens again";
}

}  // namespace
