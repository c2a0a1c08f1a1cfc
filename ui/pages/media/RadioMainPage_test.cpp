// RadioMainPage_test.cpp: the radio page on a frame over one simulated card: a card without any
// radio input refuses the page and leaves nothing of it behind; a DVB-T card lists its digital
// radio.
#include "ui/pages/media/RadioMainPage.h"

#include <gtest/gtest.h>

#include "app/skin/ResHolder.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

// Runs the radio page on a simulated card whose capabilities each derived fixture picks, checking
// what is listed and what is cleaned up. SetUp routes the radio page's id to the real
// CRadioMainPage and other ids to test pages, adds a view in preview, loads a skin and activates
// page 1. Both tests start from that page: the analog one expects the switch to fail and page 1 to
// stay, the DVB-T one enters the radio page and then leaves it.
class RadioOnCard : public zanti::pages::testing::PageEngineTest {
 protected:
  // The text of caps goes into the JSON array as it stands, so it must bring its own quotes:
  // "analog" with them gives "caps": ["analog"].
  explicit RadioOnCard(const char* caps)
      : PageEngineTest(std::string(R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
                                   R"({"names": ["Tuner A", "Tuner One #1", "Tuner TV"], "caps": [)") +
                       caps + "]}]}]}") {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // here before the harness is used.
    if (HasFatalFailure()) return;
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    // Captures others by value because the linker keeps calling the maker after SetUp has
    // returned.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (spec.nPageId == CRadioMainPage::kPageId) return std::unique_ptr<CMorlPage>(std::make_unique<CRadioMainPage>(linker));
      return others(spec, linker);
    });
    harness.AddView(video_state::kPreview);
    auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
    frame.m_pResHolder = std::make_unique<CResHolder>(zanti::pages::testing::DefaultSkinFolder(),
                                                      zanti::pages::testing::DefaultSkinIndex(), 1033, 2);
    ASSERT_TRUE(frame.m_pResHolder->Init());
    // Comes last, since activation needs the page maker and the skin set above.
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
};

class RadioOnAnalogCard : public RadioOnCard {
 protected:
  RadioOnAnalogCard() : RadioOnCard(R"("analog")") {}
};

class RadioOnDvbtCard : public RadioOnCard {
 protected:
  RadioOnDvbtCard() : RadioOnCard(R"("dvbt")") {}
};

TEST_F(RadioOnAnalogCard, ACardWithoutRadioRefusesThePageAndLeavesNothingOfIt) {
  EXPECT_FALSE(harness.Linker().ActivatePage(CRadioMainPage::kPageId, 0));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 1) << "the previous page stays";
  EXPECT_EQ(harness.Frame().GetDlgItem(CRadioMainPage::kList), nullptr) << "the station list went with the refusal";
}

TEST_F(RadioOnDvbtCard, TheDigitalTunersRadioIsListedUnderItsName) {
  ASSERT_TRUE(harness.Linker().ActivatePage(CRadioMainPage::kPageId, 0));
  auto* page = dynamic_cast<CRadioMainPage*>(harness.Linker().GetActivePage());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->GetCombo(), nullptr);
  ASSERT_EQ(page->GetCombo()->GetCount(), 1);
  CString text;
  page->GetCombo()->GetLBText(0, text);
  // Fifteen characters reach just past the opening bracket, which leaves the tuner's own name out
  // of the comparison.
  EXPECT_EQ(text.Left(15), CString(L"Digital radio (")) << text.GetString();
  EXPECT_NE(page->GetList(), nullptr);
  EXPECT_FALSE(page->GetCtrl(CRadioMainPage::kAddStation)->IsWindowVisible()) << "stations are added to FM only";
  ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  EXPECT_EQ(harness.Frame().GetDlgItem(CRadioMainPage::kList), nullptr) << "leaving destroys the list";
}

}  // namespace
