// SettingPicPage_test.cpp: the picture options page on the headless screen with the generated
// skin and the installed transition plug-in: effect names, the seconds' bounds, the folder
// check, the Home question and what Defaults, Cancel and the folder trip write.
#include "ui/pages/settings/SettingPicPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/config/CommandIds.h"
#include "app/shell/testing/FrameFixture.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/ModalHook.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

using Page = CSettingPicPage;
using zanti::pages::testing::PageHarness;

// Drives the real options page inside a harness whose other pages are test pages, and checks what
// reaches the configuration. Start wires the harness's configuration and linker into the frame and
// installs a modal hook that records each box's text and answers it with answer_. Tests usually
// store values, call Open, act on controls or Type into a field, press a button and compare the
// configuration. Stored flattens the six values into one string for that comparison.
// TearDownHarness undoes the wiring in an order that keeps the borrowed pointers valid while they
// are in use.
class PicPageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override { Start(2); }
  // May be called again within a test: an existing harness is torn down first, which gives the new
  // aspect a fresh configuration.
  void Start(int aspect) {
    if (harness_) TearDownHarness();
    harness_ = std::make_unique<PageHarness>(aspect);
    frame().m_pConfigure.reset(&harness_->Config());  // borrowed, released in TearDown
    frame().m_pPageLinker = &harness_->Linker();
    harness_->AddView(1);
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness_->Journal(), true);
    // Only page 57 is built as the real class. The lambda copies others because it is kept by the
    // linker and runs after this local has gone.
    CPageLinkerTestPeer::SetPageMaker(harness_->Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == Page::kPageId) return std::make_unique<Page>(spec.nPageId, linker);
      return others(spec, linker);
    });
    // Begins on page 1, the page the Home test expects to come back to.
    harness_->Linker().ActivatePage(1, 0);
    // Runs in place of a user: it notes the text, then posts the answer as a button command so
    // that the modal box can end. It captures this, so it must be removed before the fixture goes.
    zplatform::win::SetModalLoopHook([this](HWND) {
      CMessageBox* box = frame().GetMessageBox();
      if (box == nullptr) return;
      std::wstring text;
      for (const CString& line : box->GetLines()) text += std::wstring(line.GetString()) + L" ";
      boxes_.push_back(text);
      ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(answer_, 0), 0);
    });
  }
  // The hook goes first, then page 1 is activated while the frame still has its linker and
  // configuration, which the page being left may need. The frame's pointers are cleared before the
  // harness that owns their targets is destroyed.
  void TearDownHarness() {
    zplatform::win::SetModalLoopHook(nullptr);
    harness_->Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    (void)frame().m_pConfigure.release();  // the harness owns the configuration
    harness_.reset();
  }
  void TearDown() override {
    TearDownHarness();
    WinTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame()); }
  CMorlConfigure& Config() { return harness_->Config(); }
  Page& Open() {
    EXPECT_TRUE(harness_->Linker().ActivatePage(Page::kPageId, 0));
    return *dynamic_cast<Page*>(harness_->Linker().GetActivePage());
  }
  static CBitmapComboBox& Combo(Page& page, UINT id) { return *page.Ctrl<CBitmapComboBox>(id); }
  static CString FieldText(Page& page, UINT id) {
    CString text;
    page.GetCtrl(id)->GetWindowText(text);
    return text;
  }
  // Types into a field and leaves it, as the edit control reports it.
  static void Type(Page& page, UINT id, const wchar_t* text) {
    page.GetCtrl(id)->SetWindowText(text);
    // Starts at 1 so that the later check for 0 proves the page wrote the result.
    LRESULT result = 1;
    // The high word carries the notice code that the page compares with its kEditDone.
    EXPECT_TRUE(page.PreWindowProc(WM_COMMAND, MAKEWPARAM(id, 0x200), 0, &result));
    EXPECT_EQ(result, 0);
  }
  // Apart from hide-video, which is 0 either way, these values differ from the defaults, so a
  // reset shows up in the stored string. Flattened they read "1,9000,Fade,dir,1,0".
  void StoreAll() {
    Config().SetPicDisplayMode(1);
    Config().SetPicDisplayTime(9000);
    Config().SetPicEffect(L"Fade");
    Config().SetPicPath(Wide(dir_.path()));
    Config().SetPicSubFolder(1);
    Config().SetPicHideVideo(0);
  }
  // The 7s and dashes are markers that stay visible if a getter leaves its argument alone. The
  // temporary folder's path changes between runs, so it is replaced by the word dir.
  std::wstring Stored() {
    DWORD mode = 7, time = 7, sub = 7, hide = 7;
    CString effect = L"-", folder = L"-";
    Config().GetPicDisplayMode(&mode);
    Config().GetPicDisplayTime(&time);
    Config().GetPicEffect(effect);
    Config().GetPicPath(folder);
    Config().GetPicSubFolder(&sub);
    Config().GetPicHideVideo(&hide);
    return std::to_wstring(mode) + L"," + std::to_wstring(time) + L"," + effect.GetString() + L"," +
           (folder == Wide(dir_.path()) ? L"dir" : folder.GetString()) + L"," + std::to_wstring(sub) + L"," +
           std::to_wstring(hide);
  }
  static CString Wide(const std::filesystem::path& path) { return CString(path.wstring().c_str()); }

  std::unique_ptr<PageHarness> harness_;
  zplatform::base::testing::TempDir dir_{"pic-options"};
  int answer_ = IDOK;
  // One entry per box shown, its lines joined by spaces; tests clear it when they count per case.
  std::vector<std::wstring> boxes_;
};

TEST_F(PicPageTest, EffectsAreThePluginsNamesAndTheStoredOneIsSelectedByExactName) {
  struct Case {
    const wchar_t* stored;
    int selected;
  };
  // The installed plug-in offers Left-Right, Top-Down, Fade and Louvred after None and Random.
  const Case cases[] = {{L"None", 0}, {L"Random", 1}, {L"Fade", 4}, {L"fade", -1}, {L"Gone", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.stored));
    Config().SetPicEffect(c.stored);
    Page& page = Open();
    CBitmapComboBox& effects = Combo(page, Page::kEffectCombo);
    // Two fixed items plus the plug-in's four effects. Item 3 is therefore the second plug-in
    // effect, and Fade sits at 4.
    ASSERT_EQ(effects.GetCount(), 6);
    CString name;
    effects.GetLBText(3, name);
    EXPECT_EQ(name, CString(L"Top-Down"));
    EXPECT_EQ(effects.GetCurSel(), c.selected);
    // Pressing OK with nothing selected, as for "fade" and "Gone", must write the old name back
    // unchanged.
    page.OnBtnClicked(Page::kOk);
    CString stored;
    Config().GetPicEffect(stored);
    EXPECT_EQ(stored, CString(c.stored)) << "an effect not picked again stays stored";
  }
  Page& page = Open();
  Combo(page, Page::kEffectCombo).SetCurSel(2);
  page.OnBtnClicked(Page::kOk);
  CString stored;
  Config().GetPicEffect(stored);
  EXPECT_EQ(stored, CString(L"Left-Right")) << "the name, not the position";
}

TEST_F(PicPageTest, SecondsOutsideOneTo120AreRefusedWithTheBounds) {
  struct Case {
    const wchar_t* typed;
    DWORD time;  // 0: refused
  };
  const Case cases[] = {{L"0", 0},   {L"121", 0}, {L"-5", 0},  {L"abc", 0},       {L"", 0},
                        {L"7x", 0},  {L"120", 120000}, {L"1", 1000}, {L" 45 ", 45000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.typed));
    boxes_.clear();
    Page& page = Open();
    // No time has been stored, so the default 3000 ms shows as 3.
    EXPECT_EQ(FieldText(page, Page::kTimeField), CString(L"3"));
    Type(page, Page::kTimeField, c.typed);
    EXPECT_EQ(page.GetValues().displayTime, c.time != 0 ? c.time : 3000);
    if (c.time == 0) {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_NE(boxes_[0].find(L"1"), std::wstring::npos);
      EXPECT_NE(boxes_[0].find(L"120"), std::wstring::npos);
      EXPECT_EQ(FieldText(page, Page::kTimeField), CString(L"3")) << "the previous seconds again";
    } else {
      EXPECT_TRUE(boxes_.empty());
    }
    // Cancel writes nothing, so the next case starts from 3 seconds again.
    page.OnBtnClicked(Page::kCancel);
  }
}

TEST_F(PicPageTest, TypedFolderMustExist) {
  StoreAll();
  Page& page = Open();
  const std::filesystem::path file = dir_.path() / "photo.jpg";
  // The temporary stream closes at the end of this statement, so the file exists when its path is
  // typed. The refusal is thus about being a file, not about being absent.
  std::ofstream(file) << "x";
  Type(page, Page::kPathField, Wide(file));
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(FieldText(page, Page::kPathField), Wide(dir_.path())) << "the folder stays";
  std::filesystem::create_directories(dir_.path() / "holiday");
  Type(page, Page::kPathField, Wide(dir_.path() / "holiday"));
  // The count is still 1 from the refused file, so the valid folder raised no box.
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(page.GetValues().folder, Wide(dir_.path() / "holiday"));
}

TEST_F(PicPageTest, HomeAsksAfterAnyChangeAndOnlyOkOrTheAnswerWrites) {
  struct Case {
    int answer;
    const wchar_t* stored;
  };
  const Case cases[] = {{IDCANCEL, L"1,9000,Fade,dir,1,0"}, {IDOK, L"1,9000,Fade,dir,1,1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // Restores the starting values, because the previous case may have written its change.
    StoreAll();
    answer_ = c.answer;
    boxes_.clear();
    Page& page = Open();
    page.OnBtnClicked(zanti::ids::kBtnHome);
    EXPECT_TRUE(boxes_.empty()) << "nothing changed, nothing asked";
    Page& again = Open();
    // Changes only the control, so Home can notice it only if the page reads its controls before
    // comparing.
    again.Ctrl<CCheckBox>(Page::kHideVideoCheck)->SetCheck(BST_CHECKED);
    again.OnBtnClicked(zanti::ids::kBtnHome);
    EXPECT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(harness_->Linker().GetActivePageId(), 1) << "the home page opens either way";
    // The two expected strings differ in the last digit alone: IDCANCEL leaves hide-video at 0,
    // IDOK writes 1.
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(PicPageTest, DefaultsThenCancelWritesNothingAndDefaultsThenOkWritesTheDefaults) {
  StoreAll();
  Page& page = Open();
  EXPECT_EQ(Combo(page, Page::kModeCombo).GetCurSel(), 1);
  EXPECT_EQ(FieldText(page, Page::kTimeField), CString(L"9"));
  page.OnBtnClicked(Page::kDefaults);
  EXPECT_EQ(Combo(page, Page::kModeCombo).GetCurSel(), 0);
  EXPECT_EQ(Combo(page, Page::kEffectCombo).GetCurSel(), 0);
  EXPECT_EQ(FieldText(page, Page::kTimeField), CString(L"3"));
  EXPECT_EQ(page.Ctrl<CCheckBox>(Page::kSubFolderCheck)->GetCheck(), BST_UNCHECKED);
  page.OnBtnClicked(Page::kCancel);
  EXPECT_EQ(Stored(), L"1,9000,Fade,dir,1,0");
  Page& again = Open();
  again.OnBtnClicked(Page::kDefaults);
  // Taken as a copy before OK leaves the page. The folder depends on the user's machine, so the
  // expected string is built from what the page chose.
  const CString pictures = again.GetValues().folder;
  EXPECT_NE(pictures, Wide(dir_.path())) << "the user's pictures folder";
  again.OnBtnClicked(Page::kOk);
  EXPECT_EQ(Stored(), L"0,3000,None," + std::wstring(pictures.GetString()) + L",0,0");
}

TEST_F(PicPageTest, ATripToTheFolderPageKeepsTheEdits) {
  StoreAll();
  Page& page = Open();
  Combo(page, Page::kModeCombo).SetCurSel(0);
  Type(page, Page::kTimeField, L"12");
  page.Ctrl<CCheckBox>(Page::kSubFolderCheck)->SetCheck(BST_UNCHECKED);
  page.OnBtnClicked(Page::kChoose);
  // 59 is the folder page's id. Leaving for it must carry the unsaved combo and check box states
  // into the page's values, because activation repaints the controls from those.
  ASSERT_EQ(harness_->Linker().GetActivePageId(), 59);
  harness_->Linker().ActivatePreviousPage();
  ASSERT_EQ(harness_->Linker().GetActivePage(), &page);
  EXPECT_EQ(Combo(page, Page::kModeCombo).GetCurSel(), 0);
  EXPECT_EQ(FieldText(page, Page::kTimeField), CString(L"12"));
  EXPECT_EQ(page.Ctrl<CCheckBox>(Page::kSubFolderCheck)->GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(Stored(), L"1,9000,Fade,dir,1,0") << "nothing written yet";
  page.OnBtnClicked(Page::kOk);
  // The three edits arrive together, 12 typed seconds as 12000 ms, while effect and folder keep
  // their stored values.
  EXPECT_EQ(Stored(), L"0,12000,Fade,dir,0,0");
}

TEST_F(PicPageTest, Screens) {
  for (int aspect : {2, 1}) {
    SCOPED_TRACE(aspect);
    Start(aspect);
    // Must follow Start, since each harness brings its own configuration.
    StoreAll();
    Page& page = Open();
    harness_->Screenshot(page, aspect == 2 ? L"picture-options-wide" : L"picture-options-4x3");
  }
}

}  // namespace
