// SettingProgramGroupNamePage_test.cpp: the group names page over a group file on the headless
// screen: group 0 is not listed, row edits reach the file only by OK, renames and new groups go
// through the text-entry page, and a cancelled or empty entry changes nothing.
#include "ui/pages/settings/SettingProgramGroupNamePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SourceKind.h"
#include "engine/program/ProgramGroup.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/media/ChangeTitlePage.h"

namespace {

using Page = CSettingProgramGroupNamePage;

// Written to the device key in SetUp and built into the name File() returns, so page and test meet
// on the same file, PG_82_5_0.xml. Changing it in one place only would make the tests look at a
// file the page never touches.
constexpr int kCountry = 82;
// One card with a single dvbt entry, matching the SOURCE_DVBT kind that Open() hands to the page.
constexpr char kCard[] = R"({"cards": [{"id": "s", "entries": [{"names": ["Solo", "Solo #1", "Solo Tuner"], "caps": ["dvbt"]}]}]})";

class GroupNamePageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  GroupNamePageTest() : PageEngineTest(kCard) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // checked here before the harness is used.
    if (HasFatalFailure()) return;
    // Group files land in this test's own temporary directory, so each test starts without one
    // until it calls WriteDefaults.
    harness.Config().SetUserPath(dir_.Wide().GetString());
    harness.AddView(video_state::kBlank);
    {
      // The key is confined to this block and released before a page is activated. The country
      // code must be stored before Open(), because it is part of the group file's name.
      auto key = harness.Config().CreateDeviceKey(harness.Frame().GetCurrentDeviceName());
      ASSERT_NE(key, nullptr);
      harness.Config().SetCountryCode(key, kCountry);
    }
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), true);
    // The two pages under test are real and the rest come from the test maker. The lambda holds a
    // copy of others, since it is called long after SetUp's local is gone.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == Page::kPageId) return std::make_unique<Page>(spec.nPageId, linker);
      if (spec.nPageId == CChangeTitlePage::kPageId) return std::make_unique<CChangeTitlePage>(linker);
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    // Going to page 1 makes the linker leave the page under test while the harness still exists;
    // only then is the base torn down.
    harness.Linker().ActivatePage(1, 0);
    PageEngineTest::TearDown();
  }
  std::filesystem::path File() const { return dir_.path() / ("PG_" + std::to_string(kCountry) + "_5_0.xml"); }
  // Stores four groups: All, Group 1, Group 2, Group 3. It replaces whatever an earlier loop pass
  // left in the file, so every case starts from the same set.
  void WriteDefaults() {
    CProgramGroup defaults;
    defaults.m_strDefaultNames[0] = L"All";
    for (int i = 1; i < 4; ++i) defaults.m_strDefaultNames[i].Format(L"Group %d", i);
    ASSERT_EQ(defaults.SaveDefault(CString(File().c_str())), S_OK);
  }
  // Opened as the group page opens it: activated, then the source kind and the load.
  Page& Open() {
    EXPECT_TRUE(harness.Linker().ActivatePage(Page::kPageId, 0));
    auto* page = dynamic_cast<Page*>(harness.Linker().GetActivePage());
    page->SetSourceKind(SOURCE_DVBT);
    page->LoadGroupNames();
    return *page;
  }
  Page* Active() { return dynamic_cast<Page*>(harness.Linker().GetActivePage()); }
  // Joins the first column of the rows shown, with a comma after each name, so order and count are
  // both compared. An empty list gives an empty string.
  static std::wstring Rows(const Page& page) {
    std::wstring out;
    for (int i = 0; i < page.GetList()->GetItemCount(); ++i) out += std::wstring(page.GetList()->GetItemText(i, 0).GetString()) + L",";
    return out;
  }
  // Reads the file, not the page, and includes group 0, which Rows() lacks. A file that can't be
  // loaded gives "(none)", which differs from the empty string of a set without groups.
  std::wstring Stored() const {
    auto set = LoadProgramGroups(CString(File().c_str()));
    if (!set) return L"(none)";
    std::wstring out;
    for (const auto& group : set->m_Groups) out += std::wstring(group->m_strName.GetString()) + L",";
    return out;
  }
  // Row and part are set on the list first, because the notification itself carries only the
  // control id and the click code. Part 0 renames, 1 moves down, 2 moves up, 3 deletes, and 4 does
  // nothing yet still counts as handled.
  static void Click(Page& page, int row, int part) {
    page.GetList()->SetFocusItem(row);
    page.GetList()->SetFocusPart(part);
    NMHDR header{page.GetList()->GetSafeHwnd(), Page::kList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 1;
    EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, Page::kList, reinterpret_cast<LPARAM>(&header), &result));
  }
  // A missing label yields empty text, so a check on its ending fails rather than crashes.
  static CString Label(Page& page) {
    CString text;
    if (CWnd* label = page.GetCtrl(Page::kPositionLabel)) label->GetWindowText(text);
    return text;
  }
  // Types text on the text-entry page now active and leaves it by the button.
  void Enter(const wchar_t* text, UINT button) {
    auto* entry = dynamic_cast<CChangeTitlePage*>(harness.Linker().GetActivePage());
    ASSERT_NE(entry, nullptr);
    // Null text leaves the field as the page filled it. Typing comes before the button, since the
    // button leaves the text-entry page.
    if (text != nullptr) dynamic_cast<CEditControl*>(entry->GetCtrl(CChangeTitlePage::kEditField))->SetText(text);
    entry->OnBtnClicked(button);
  }
  zplatform::base::testing::TempDir dir_{"groupnames"};
};

TEST_F(GroupNamePageTest, ListsEveryGroupButTheFirst) {
  WriteDefaults();
  Page& page = Open();
  EXPECT_EQ(Rows(page), L"Group 1,Group 2,Group 3,");
  // Four groups are stored, but the label counts the three that are listed.
  EXPECT_TRUE(std::wstring(Label(page).GetString()).ends_with(L"/ 3"));
  harness.Screenshot(page, L"group_names");
}

// Each case runs twice on the same file: left by Back, which must keep all four stored names, then
// reopened and left by OK, which must store the rows shown. List row r is stored group r + 1:
// moving row 1 up swaps stored groups 2 and 1, giving All, Group 2, Group 1, Group 3.
TEST_F(GroupNamePageTest, RowEditsReachTheFileOnlyByOk) {
  struct Case {
    int row, part;
    const wchar_t* rows;
  };
  const Case cases[] = {
      {1, 2, L"Group 2,Group 1,Group 3,"},  // up
      {0, 2, L"Group 1,Group 2,Group 3,"},  // the first row never passes group 0
      {0, 1, L"Group 2,Group 1,Group 3,"},  // down
      {2, 1, L"Group 1,Group 2,Group 3,"},  // the last row stays
      {1, 3, L"Group 1,Group 3,"},          // delete
      {1, 4, L"Group 1,Group 2,Group 3,"},  // no operation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " part " << c.part);
    WriteDefaults();
    Page& page = Open();
    Click(page, c.row, c.part);
    EXPECT_EQ(Rows(page), c.rows);
    EXPECT_EQ(page.OnBtnClicked(Page::kBackButton), TRUE);
    EXPECT_EQ(Stored(), L"All,Group 1,Group 2,Group 3,");
    Page& again = Open();
    Click(again, c.row, c.part);
    again.OnBtnClicked(Page::kOkButton);
    EXPECT_EQ(Stored(), L"All," + std::wstring(c.rows));
  }
}

TEST_F(GroupNamePageTest, RenameShowsTheOldNameAndKeepsEarlierEdits) {
  WriteDefaults();
  Page& page = Open();
  Click(page, 2, 3);  // delete "Group 3", written by the rename's save
  // After the deletion, row 1 is still Group 2, so its name is what the text field must show.
  Click(page, 1, 0);
  auto* entry = dynamic_cast<CChangeTitlePage*>(harness.Linker().GetActivePage());
  ASSERT_NE(entry, nullptr);
  CString shown;
  entry->GetCtrl(CChangeTitlePage::kEditField)->GetWindowText(shown);
  EXPECT_EQ(shown, CString(L"Group 2"));
  Enter(L"News", CChangeTitlePage::kOkButton);
  ASSERT_EQ(Active(), &page);
  EXPECT_EQ(Rows(page), L"Group 1,News,");
  // The deletion is already stored, but the typed name is only in the page's set until OK.
  EXPECT_EQ(Stored(), L"All,Group 1,Group 2,");
  page.OnBtnClicked(Page::kOkButton);
  EXPECT_EQ(Stored(), L"All,Group 1,News,");
}

TEST_F(GroupNamePageTest, NewGroupOnlyFromANameTyped) {
  struct Case {
    const wchar_t* typed;
    UINT button;
    const wchar_t* rows;
  };
  const Case cases[] = {
      {L"Film", CChangeTitlePage::kOkButton, L"Group 1,Group 2,Group 3,Film,"},
      {L"Group 1", CChangeTitlePage::kOkButton, L"Group 1,Group 2,Group 3,Group 1,"},  // duplicates accepted
      {L"", CChangeTitlePage::kOkButton, L"Group 1,Group 2,Group 3,"},
      {L"Film", CChangeTitlePage::kCancelButton, L"Group 1,Group 2,Group 3,"},
  };
  // OK follows in every case, so for the empty and the cancelled entry the file must also come out
  // with its original four groups.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    WriteDefaults();
    Page& page = Open();
    page.OnBtnClicked(Page::kNewButton);
    Enter(c.typed, c.button);
    ASSERT_EQ(Active(), &page);
    EXPECT_EQ(Rows(page), c.rows);
    page.OnBtnClicked(Page::kOkButton);
    EXPECT_EQ(Stored(), L"All," + std::wstring(c.rows));
  }
}

TEST_F(GroupNamePageTest, WithoutGroupFileTheListIsEmptyAndNothingIsWritten) {
  Page& page = Open();
  EXPECT_EQ(page.GetList()->GetItemCount(), 0);
  // A row action on an empty list must be harmless, and OK afterwards must not create a group
  // file.
  Click(page, 0, 3);
  page.OnBtnClicked(Page::kOkButton);
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
