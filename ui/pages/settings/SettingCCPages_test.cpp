// SettingCCPages_test.cpp: the caption pages over a simulated ATSC card: what is selected for
// the stored values, what is stored, and when Home asks.
#include "ui/pages/settings/SettingCCPages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

// Runs the two caption pages in a real page linker over a simulated card whose capability is given
// to the constructor. A test writes values into the harness configuration, opens a page through
// Open, changes combo rows, calls the page's handlers directly and reads the configuration back.
// SetUp makes the linker build the real caption pages and walks to page 38 first, so a page opened
// afterwards has somewhere to return to. TearDown removes what SetUp and the tests hooked in
// before the harness itself goes.
class CaptionPagesTest : public zanti::pages::testing::PageEngineTest {
 protected:
  explicit CaptionPagesTest(const char* caps = "atsc")
      : PageEngineTest(std::string(R"({"cards": [{"id": "a", "entries": [{"names": ["Air", "Air #1", "Air Tuner"], "caps": [")") +
                       caps + R"("]}]}]})") {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so this check keeps the
    // lines below off a half-built harness.
    if (HasFatalFailure()) return;
    frame().m_pPageLinker = &harness.Linker();
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == CSettingCCPage::kPageId) return std::make_unique<CSettingCCPage>(spec.nPageId, linker);
      if (spec.nPageId == CSettingCCAdvPage::kPageId) return std::make_unique<CSettingCCAdvPage>(spec.nPageId, linker);
      return harness.MakePage(spec.nPageId);
    });
    harness.AddView(1);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(38, 0));
  }
  void TearDown() override {
    // The hook of a test refers to that test's locals, which are gone by now, so it goes before
    // the page change below.
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  template <class Page>
  Page& Open() {
    EXPECT_TRUE(harness.Linker().ActivatePage(Page::kPageId, 0));
    // The cast result is dereferenced unchecked: Page has to be the class the page maker builds
    // for Page::kPageId.
    return *dynamic_cast<Page*>(harness.Linker().GetActivePage());
  }
  static CBitmapComboBox& Combo(CMorlPage& page, UINT id) { return *dynamic_cast<CBitmapComboBox*>(page.GetCtrl(id)); }
  void Screen(CMorlPage& page, const wchar_t* name) {
    harness.Frame().Invalidate();
    harness.Frame().UpdateWindow();
    harness.Pump();
    for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
    harness.Pump();
    // The painting above always runs; a file is written only when the variable is set and not
    // empty.
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
  }
};

TEST_F(CaptionPagesTest, StoredServicesSelectTheirEntries) {
  struct Case { DWORD analog, service, mode; int analogRow, digitalRow; bool advanced; };
  // With mode 0 the digital row is the service plus one: service 4 gives row 5, and service 0
  // counts as 1 and gives row 2. With mode 1 row 1 is selected and the advanced button is off,
  // although service 2 is stored.
  const Case cases[] = {
      {5, 2, 1, 0, 1, false},  // an unknown analog mode shows CC1
      {2, 4, 0, 1, 5, true},
      {1, 0, 0, 0, 2, true},   // no service: the first service entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.service);
    harness.Config().SetClosedCaptionMode(c.analog);
    harness.Config().SetServiceType(c.service);
    harness.Config().SetCCMode(c.mode);
    auto& page = Open<CSettingCCPage>();
    EXPECT_EQ(Combo(page, CSettingCCPage::kAnalogCombo).GetCurSel(), c.analogRow);
    EXPECT_EQ(Combo(page, CSettingCCPage::kDigitalCombo).GetCurSel(), c.digitalRow);
    EXPECT_EQ(page.GetCtrl(CSettingCCPage::kAdvanced)->IsWindowEnabled() != FALSE, c.advanced);
    page.OnBtnClicked(CSettingCCPage::kCancel);
  }
}

TEST_F(CaptionPagesTest, ChoosingAServiceEnablesAdvancedAndOkStoresTheMode) {
  harness.Config().SetServiceType(2);
  harness.Config().SetCCMode(1);
  auto& page = Open<CSettingCCPage>();
  // Row 3 stands for service 2, which is stored already, so only the mode has to change. Selecting
  // a row by code sends no CBN_SELCHANGE, hence the message passed in by hand below.
  Combo(page, CSettingCCPage::kDigitalCombo).SetCurSel(3);
  LRESULT result = 1;
  EXPECT_TRUE(page.PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingCCPage::kDigitalCombo, CBN_SELCHANGE), 0, &result));
  EXPECT_TRUE(page.GetCtrl(CSettingCCPage::kAdvanced)->IsWindowEnabled());
  EXPECT_TRUE(page.OnBtnClicked(CSettingCCPage::kOk));
  // Both start values differ from the expected 2 and 0, so a read that fills in nothing fails the
  // test.
  DWORD service = 0, mode = 9;
  harness.Config().GetServiceType(&service);
  harness.Config().GetCCMode(&mode);
  EXPECT_EQ(service, 2u);
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 38);
}

// Home asks after a change of the analog service only.
TEST_F(CaptionPagesTest, HomeAsksForTheAnalogServiceOnly) {
  harness.Config().SetClosedCaptionMode(1);
  int boxes = 0;
  // ConfirmSaveSettings waits in the box's modal loop; the posted IDCANCEL ends that loop, and the
  // count tells whether a box came up at all.
  zplatform::win::SetModalLoopHook([&](HWND) {
    ++boxes;
    if (CMessageBox* box = harness.Frame().GetMessageBox()) ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  });
  auto& page = Open<CSettingCCPage>();
  Combo(page, CSettingCCPage::kDigitalCombo).SetCurSel(4);
  page.ConfirmSaveSettings();
  EXPECT_EQ(boxes, 0);
  Combo(page, CSettingCCPage::kAnalogCombo).SetCurSel(1);
  page.ConfirmSaveSettings();
  EXPECT_EQ(boxes, 1);
  DWORD stored = 0;
  harness.Config().GetClosedCaptionMode(&stored);
  EXPECT_EQ(stored, 1u) << "Cancel stores nothing";
  Screen(page, L"captions");
}

class AnalogCaptionPagesTest : public CaptionPagesTest {
 protected:
  AnalogCaptionPagesTest() : CaptionPagesTest("analog") {}
};

TEST_F(AnalogCaptionPagesTest, ACardWithoutAtscShowsOnlyTheAnalogService) {
  auto& page = Open<CSettingCCPage>();
  EXPECT_TRUE(page.GetCtrl(CSettingCCPage::kAnalogCombo)->IsWindowVisible());
  for (UINT id : {CSettingCCPage::kDigitalLabel, CSettingCCPage::kDigitalCombo, CSettingCCPage::kAdvanced}) {
    EXPECT_FALSE(page.GetCtrl(id)->IsWindowVisible()) << id;
  }
}

// A stored value no entry has leaves its list without selection and is stored again as it was.
TEST_F(CaptionPagesTest, AnUnknownLookValueSurvivesOk) {
  harness.Config().SetFontStyle(12);
  harness.Config().SetEdgeType(3);
  auto& page = Open<CSettingCCAdvPage>();
  EXPECT_EQ(Combo(page, 3935).GetCurSel(), -1);
  EXPECT_EQ(Combo(page, 3935).GetCount(), 9);
  EXPECT_EQ(Combo(page, 3947).GetCurSel(), 3);
  EXPECT_EQ(Combo(page, 3937).GetCount(), 9);
  // Font size is changed while font style has no selection, so one OK has to store the new 2 and
  // keep the old 12.
  Combo(page, 3933).SetCurSel(2);
  Screen(page, L"captions-look");
  EXPECT_TRUE(page.OnBtnClicked(CSettingCCAdvPage::kOk));
  DWORD style = 0, size = 0;
  harness.Config().GetFontStyle(&style);
  harness.Config().GetFontSize(&size);
  EXPECT_EQ(style, 12u);
  EXPECT_EQ(size, 2u);
}

}  // namespace
