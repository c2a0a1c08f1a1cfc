// SettingProgramGroupPage_test.cpp: the channel group page over a group file and a channel
// list on the headless screen: defaults for a new source, members in uid order, toggles, reset,
// the automatic groupings, the search through the text-entry page, a source without a list and
// the trip to the names page.
#include "ui/pages/settings/SettingProgramGroupPage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/AppMessages.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/TempDir.h"
#include "platform/registry/RegKey.h"
#include "platform/win/CommCtrl.h"
#include "platform/win/ModalHook.h"
#include "platform/win/WinUser.h"
#include "ui/controls/CheckItemList.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/media/ChangeTitlePage.h"
#include "ui/pages/settings/SettingProgramGroupNamePage.h"

namespace {

using Page = CSettingProgramGroupPage;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// SetUp stores this code in the device key and File() puts it in the file name, as in
// PG_82_<source kind>_0.xml. If the two differed, Stored() would read a file the page never wrote.
constexpr int kCountry = 82;
constexpr char kCard[] = R"({"cards": [{"id": "s", "entries": [{"names": ["Solo", "Solo #1", "Solo Tuner"], "caps": ["dvbt"]}]}]})";

// The channel list in list order (not uid order): uid, number, name, enabled, satellite, provider.
struct Channel {
  int uid;
  const wchar_t *name, *satellite, *provider;
  bool enabled;
};
// The tests name grid rows by position here: row 0 is uid 30, row 1 is 10, row 2 is 20 and row 3
// is 40. Uid 20 is the one disabled channel and has no provider, and uid 10 has no satellite;
// those gaps feed the "Other channels" groups. Reordering the rows changes the clicks and the
// expected grids.
constexpr Channel kChannels[] = {
    {30, L"News 24", L"Astra", L"Net A", true},
    {10, L"Sport One", L"", L"Net B", true},
    {20, L"Movies", L"Hot Bird", L"", false},
    {40, L"Late News", L"Astra", L"Net A", true},
};

// The group page, its names page and the text-entry page are the real classes, while other page
// ids come from the test page maker. Group files live in a temporary directory, and message boxes
// are answered by a hook, so a test can run a whole visit without input.
class GroupPageTest : public zanti::pages::testing::PageEngineTest {
 protected:
  GroupPageTest() : PageEngineTest(kCard) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the code below would go on with a half-built harness.
    if (HasFatalFailure()) return;
    // File() looks in the same directory, so what the page saves under the user path is what
    // Stored() reads back.
    harness.Config().SetUserPath(dir_.Wide().GetString());
    harness.AddView(video_state::kBlank);
    static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_pProgramCollector =
        std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(CString(ZANTI_BIN_DIR "/Native/"), dir_.Wide() + L"/");
    {
      auto key = harness.Config().CreateDeviceKey(harness.Frame().GetCurrentDeviceName());
      ASSERT_NE(key, nullptr);
      harness.Config().SetCountryCode(key, kCountry);
    }
    // The fallback maker is captured by value because the linker keeps the lambda after SetUp has
    // returned.
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), true);
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == Page::kPageId) return std::make_unique<Page>(spec.nPageId, linker);
      if (spec.nPageId == CSettingProgramGroupNamePage::kPageId)
        return std::make_unique<CSettingProgramGroupNamePage>(spec.nPageId, linker);
      if (spec.nPageId == CChangeTitlePage::kPageId) return std::make_unique<CChangeTitlePage>(linker);
      return others(spec, linker);
    });
    // Runs when a modal loop starts: it records the box text and posts the answer, so the box's
    // own loop picks the command up and ends. answer_ is read at that moment, which lets a test
    // change it between boxes.
    zplatform::win::SetModalLoopHook([this](HWND) {
      CMessageBox* box = harness.Frame().GetMessageBox();
      if (box == nullptr) return;
      std::wstring text;
      for (const CString& line : box->GetLines()) text += line.GetString();
      boxes_.push_back(Squeeze(text));
      ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(answer_, 0), 0);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is. Going to page 1
    // afterwards makes an open group page leave, and possibly save, while the harness still
    // exists.
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    PageEngineTest::TearDown();
  }
  // Puts kChannels into the collector under the file name the configuration gives for this source
  // kind, so the page finds the list by its usual lookup. The channel number equals the uid, which
  // is why the first grid column can be read as uids. Call it before Open(), or the page asks
  // about a missing list.
  void AddChannels(int sourceKind = SOURCE_DVBT) {
    CString path;
    auto key = harness.Config().OpenDeviceKey(harness.Frame().GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
    harness.Config().GetProgramInfoFileName(key, sourceKind, path, 0);
    auto* list = new ProgramInfos(path);
    for (const Channel& c : kChannels) {
      auto* program = new BaseProgramInfo();
      program->SetUid(c.uid);
      program->SetChNo(c.uid);
      program->SetProgramName(c.name);
      program->SetEnable(c.enabled ? 1 : 0);
      program->SetSatelliteName(c.satellite);
      program->provider = c.provider;
      list->AddProgram(program);
    }
    // Filling the list is test setup and not an edit, so the list is handed over as unmodified.
    // The collector gets the raw pointer and nothing here frees it.
    list->ClearModified();
    harness.Frame().GetProgramCollector()->AddProgramInfos(list);
  }
  std::filesystem::path File(int sourceKind = SOURCE_DVBT) const {
    return dir_.path() / ("PG_" + std::to_string(kCountry) + "_" + std::to_string(sourceKind) + "_0.xml");
  }
  // Groups "name:uid,uid,|" with "*" after a uid that carries a last-channel mark.
  static std::wstring Describe(const CProgramGroup* set) {
    // A set that could not be loaded reads as "(none)", while a loaded set without groups reads as
    // an empty string, so the two cannot be mixed up in an expectation.
    if (set == nullptr) return L"(none)";
    std::wstring out;
    for (const auto& group : set->m_Groups) {
      out += std::wstring(group->m_strName.GetString()) + L":";
      for (const auto& member : group->m_Channels) out += std::to_wstring(member->m_nUid) + (member->m_nLastChannel ? L"*," : L",");
      out += L"|";
    }
    return out;
  }
  // Loads the file again instead of asking the page, so the expectations cover what was really
  // saved. The loaded set is a temporary that lives until Describe has built its string.
  std::wstring Stored(int sourceKind = SOURCE_DVBT) const {
    return Describe(LoadProgramGroups(CString(File(sourceKind).c_str())).get());
  }
  // Writes the DVB-T group file directly, without the page. Members are pairs of uid and
  // last-channel mark and keep the order given, so a test can save them unsorted, such as 40, 10,
  // 30.
  void Store(const std::vector<std::pair<const wchar_t*, std::vector<std::pair<int, int>>>>& groups) {
    CProgramGroup set;
    for (const auto& [name, members] : groups) {
      auto group = std::make_unique<CChannelGroup>();
      group->m_strName = name;
      for (auto [uid, mark] : members) {
        auto member = std::make_unique<CGChannel>();
        member->m_nUid = uid;
        member->m_nLastChannel = mark;
        group->m_Channels.push_back(std::move(member));
      }
      set.m_Groups.push_back(std::move(group));
    }
    ASSERT_EQ(SaveProgramGroups(&set, CString(File().c_str())), S_OK);
  }
  // Opened as a scan page opens it: from `below`, then the source kind and the load.
  Page& Open(int below = 41, int sourceKind = SOURCE_DVBT) {
    // The page activated first matters: with 68 or 79 below, the group page offers the satellite
    // grouping, with 41 it does not. The source kind has to be set before LoadSourceLists, which
    // loads for that kind.
    EXPECT_TRUE(harness.Linker().ActivatePage(below, 0));
    EXPECT_TRUE(harness.Linker().ActivatePage(Page::kPageId, 0));
    auto* page = dynamic_cast<Page*>(harness.Linker().GetActivePage());
    page->SetListSourceKind(sourceKind);
    page->LoadSourceLists();
    return *page;
  }
  // Gives null when another kind of page is active, so comparing it with &page also proves that
  // the linker came back to the same object.
  Page* Active() { return dynamic_cast<Page*>(harness.Linker().GetActivePage()); }
  // The grid as "number name marks|" per row, a mark "V" or ".".
  static std::wstring Grid(const Page& page) {
    const CCheckItemList* list = page.GetList();
    if (list == nullptr) return L"(no list)";
    std::wstring out;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      out += std::wstring(list->GetItemText(row, 0).GetString()) + L" ";
      // Columns from 2 on are the groups, so a grid of six columns gives four marks, as in "30
      // V...|". Column c stands for group c - 2.
      for (int column = 2; column < list->GetColumnCount(); ++column)
        out += list->GetItemText(row, column) == CString(L" V") ? L"V" : L".";
      out += L"|";
    }
    return out;
  }
  // Sets row and column first, because the notification carries neither and the page has to take
  // them from the list. The result starts at 1 so that the final 0 shows the handler wrote it.
  static void Click(Page& page, int row, int column) {
    CCheckItemList* list = page.GetList();
    list->SetCurSel(row);
    list->SetCurrentColumn(column);
    NMHDR header{list->GetSafeHwnd(), Page::kList, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 1;
    EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, Page::kList, reinterpret_cast<LPARAM>(&header), &result));
    EXPECT_EQ(result, 0);
  }
  // A box text as the hook records it: its lines joined without the spaces where they wrapped.
  static std::wstring Squeeze(std::wstring text) {
    // Removes ordinary spaces between words too, not just those at line ends, so an expected text
    // must go through the same step before it is compared.
    std::erase(text, L' ');
    return text;
  }
  // The expected text of a box by string id, squeezed like the recorded one, so the comparison
  // doesn't depend on where the box wrapped its lines.
  std::wstring Text(int id) {
    CString text;
    harness.Res().LoadStrById(id, &text);
    return Squeeze(text.GetString());
  }
  zplatform::base::testing::TempDir dir_{"groups"};
  int answer_ = IDOK;
  // One entry for each box shown, in order. Comparing with a vector of one text therefore also
  // checks that no second box came up; tests that loop clear it first.
  std::vector<std::wstring> boxes_;
};

// No group file exists at this point, so the page falls back to four default groups: two fixed
// columns plus four make six. Uid 20 is disabled and stays out of the first group. The list order
// 30, 10, 40 is saved as 10, 30, 40.
TEST_F(GroupPageTest, NewSourceGetsTheDefaultGroupsWithItsEnabledChannelsInTheFirst) {
  AddChannels();
  Page& page = Open();
  EXPECT_EQ(page.GetList()->GetColumnCount(), 6);
  EXPECT_EQ(Grid(page), L"30 V...|10 V...|20 ....|40 V...|");
  harness.Screenshot(page, L"program_groups");
  harness.Linker().ActivatePage(1, 0);  // leaving by Home asks nothing and writes
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Stored(), L"Default:10,30,40,|Group 1:|Group 2:|Group 3:|");
}

// The file has All as 40, 10, 30, which is out of uid order. Each case makes one click and checks
// the whole saved file, so the untouched group and the marks of the remaining members are covered
// as well.
TEST_F(GroupPageTest, MembersAreSortedOnLoadAndTogglesKeepTheOrderAndMarks) {
  AddChannels();
  Store({{L"All", {{40, 0}, {10, 1}, {30, 0}}}, {L"Films", {{40, 0}, {20, 1}}}});
  struct Case {
    int row, column;
    const wchar_t* stored;
  };
  // Row 0, column 3 is uid 30 in Films: 20*,40 becomes 20*,30,40. Row 2, column 3 takes uid 20 out
  // together with its mark. Row 1, column 2 takes uid 10 out of All and leaves the mark on 20 in
  // Films alone.
  const Case cases[] = {
      {0, 3, L"All:10*,30,40,|Films:20*,30,40,|"},  // 30 lands between its neighbours
      {2, 3, L"All:10*,30,40,|Films:40,|"},
      {1, 2, L"All:30,40,|Films:20*,40,|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    Page& page = Open();
    EXPECT_EQ(Grid(page), L"30 V.|10 V.|20 .V|40 VV|") << "every member is found, whatever the file's order";
    Click(page, c.row, c.column);
    harness.Linker().ActivatePage(1, 0);
    EXPECT_EQ(Stored(), c.stored);
    // Puts the unsorted groups back once the page has been left and has saved, so the next case
    // starts from the same file and not from this one's result.
    Store({{L"All", {{40, 0}, {10, 1}, {30, 0}}}, {L"Films", {{40, 0}, {20, 1}}}});
  }
}

TEST_F(GroupPageTest, ResetAsksAndDropsEveryMembershipAndMark) {
  AddChannels();
  struct Case {
    int answer;
    const wchar_t* grid;
    const wchar_t* stored;
  };
  // Cancel keeps the groups, yet leaving still saves them, so All comes back sorted as 10*,30,40.
  // With OK the old names, members and marks go, and the four defaults return with the enabled
  // channels in the first.
  const Case cases[] = {
      {IDCANCEL, L"30 V.|10 V.|20 .V|40 VV|", L"All:10*,30,40,|Films:20*,40,|"},
      {IDOK, L"30 V...|10 V...|20 ....|40 V...|", L"Default:10,30,40,|Group 1:|Group 2:|Group 3:|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Store({{L"All", {{40, 0}, {10, 1}, {30, 0}}}, {L"Films", {{40, 0}, {20, 1}}}});
    Page& page = Open();
    // Must be set before the button is pressed, because the hook reads it while the box is open
    // inside OnBtnClicked.
    answer_ = c.answer;
    boxes_.clear();
    page.OnBtnClicked(Page::kResetButton);
    EXPECT_EQ(boxes_, std::vector<std::wstring>{Text(1032)});
    EXPECT_EQ(Grid(page), c.grid);
    harness.Linker().ActivatePage(1, 0);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(GroupPageTest, GroupingBySatelliteOrProvider) {
  AddChannels();
  struct Case {
    UINT button;
    int below;
    const wchar_t *atOnce, *stored;
  };
  // By satellite group 0 holds every channel; by provider the enabled ones, added on the reload.
  const Case cases[] = {
      {Page::kSatelliteButton, 68, L"Default:10,20,30,40,|Astra:30,40,|Other channels:10,|Hot Bird:20,|",
       L"Default:10,20,30,40,|Astra:30,40,|Other channels:10,|Hot Bird:20,|"},
      {Page::kProviderButton, 41, L"Default:|Net A:30,40,|Net B:10,|Other channels:20,|",
       L"Default:10,30,40,|Net A:30,40,|Net B:10,|Other channels:20,|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Neither these names nor the mark on 40 appear in the expected results: an automatic grouping
    // replaces the saved groups and does not add to them.
    Store({{L"All", {{40, 1}}}, {L"Films", {{20, 0}}}});
    Page& page = Open(c.below);
    page.OnBtnClicked(c.button);
    // Read while the page is still open, so this proves the button itself saved. The later check
    // after leaving can differ, as it does for the provider case, where Default goes from empty to
    // 10,30,40.
    EXPECT_EQ(Stored(), c.atOnce) << "written at once";
    EXPECT_EQ(page.GetList()->GetColumnCount(), 6);
    harness.Linker().ActivatePage(1, 0);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(GroupPageTest, SatelliteGroupingOnlyFromTheSatelliteScansAndProviderOnlyForDigital) {
  AddChannels();
  // The analog source needs a list of its own, otherwise opening it would bring up the question
  // about a missing channel list.
  AddChannels(SOURCE_ANALOG_TV);
  struct Case {
    int below, sourceKind;
    bool satellite, provider;
  };
  const Case cases[] = {
      {68, SOURCE_DVBT, true, true},
      {79, SOURCE_DVBT, true, true},
      {41, SOURCE_DVBT, false, true},
      {41, SOURCE_ANALOG_TV, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.below << "/" << c.sourceKind);
    Page& page = Open(c.below, c.sourceKind);
    CWnd* satellite = page.GetCtrl(Page::kSatelliteButton);
    CWnd* provider = page.GetCtrl(Page::kProviderButton);
    // The buttons exist in all four cases and are merely hidden, so a null control is an error and
    // not a sign that the grouping is unavailable.
    ASSERT_NE(satellite, nullptr);
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(satellite->IsWindowVisible() != FALSE, c.satellite);
    EXPECT_EQ(provider->IsWindowVisible() != FALSE, c.provider);
    harness.Linker().ActivatePage(1, 0);
  }
}

TEST_F(GroupPageTest, SearchFromTheTextEntryThenF3AndAltP) {
  AddChannels();
  Page& page = Open();
  page.OnBtnClicked(Page::kSearchButton);
  auto* entry = dynamic_cast<CChangeTitlePage*>(harness.Linker().GetActivePage());
  ASSERT_NE(entry, nullptr);
  // Lower-case "news" has to find "News 24" in row 0 and "Late News" in row 3, so the match
  // ignores case and may start anywhere in the name.
  dynamic_cast<CEditControl*>(entry->GetCtrl(CChangeTitlePage::kEditField))->SetText(L"news");
  entry->OnBtnClicked(CChangeTitlePage::kOkButton);
  ASSERT_EQ(Active(), &page);
  EXPECT_EQ(page.GetList()->GetCurSel(), 0) << "the pending search runs on coming back";
  page.OnKeyDown(VK_F3, 1, 0);
  EXPECT_EQ(page.GetList()->GetCurSel(), 3);
  EXPECT_TRUE(boxes_.empty());
  // This command searches on like F3. Nothing matches after row 3, so the not-found box appears,
  // and the next F3 starts over and lands on row 0.
  page.OnCommand(zanti::ids::kCmdMoveView);
  EXPECT_EQ(boxes_, std::vector<std::wstring>{Text(461)});
  page.OnKeyDown(VK_F3, 1, 0);
  EXPECT_EQ(page.GetList()->GetCurSel(), 0) << "from the top again";

  // A cancelled entry searches nothing; the text is gone with the trip.
  boxes_.clear();
  page.OnBtnClicked(Page::kSearchButton);
  dynamic_cast<CChangeTitlePage*>(harness.Linker().GetActivePage())->OnBtnClicked(CChangeTitlePage::kCancelButton);
  ASSERT_EQ(Active(), &page);
  EXPECT_TRUE(boxes_.empty());
  // With no search text left, F3 shows a different message from the not-found one, which tells an
  // empty search from a failed one.
  page.OnKeyDown(VK_F3, 1, 0);
  EXPECT_EQ(boxes_, std::vector<std::wstring>{Text(1026)});
}

TEST_F(GroupPageTest, WithoutAChannelListTheUserIsAskedAndNoLeavesThePageWhole) {
  struct Case {
    int answer;
    bool posted;
    const wchar_t* grid;
  };
  // After No there is no grid at all, hence "(no list)". After Yes there is a grid with no rows,
  // hence an empty string, and a request to show the channel plan page is posted.
  const Case cases[] = {{IDNO, false, L"(no list)"}, {IDYES, true, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Store({{L"All", {{40, 1}}}, {L"Films", {}}});
    answer_ = c.answer;
    boxes_.clear();
    Page& page = Open();
    // Asked once, also when the kept page loads on activation before the opener names the source.
    EXPECT_EQ(boxes_, std::vector<std::wstring>{Text(1007)});
    EXPECT_EQ(Active(), &page);
    EXPECT_EQ(Grid(page), c.grid);
    MSG msg{};
    // Filters for this one message and removes it, so the request is neither carried out later nor
    // counted again.
    const bool posted = ::PeekMessageW(&msg, harness.Frame().GetSafeHwnd(), zanti::msg::kShowPage, zanti::msg::kShowPage,
                                       PM_REMOVE) != FALSE;
    EXPECT_EQ(posted, c.posted);
    if (posted) {
      EXPECT_EQ(msg.wParam, static_cast<WPARAM>(Page::kChannelPlanPage));
    }
    // Search and column scrolling are tried on the page without channels: they must cope with a
    // missing or empty grid, and the file check below shows that they and the leaving save
    // nothing.
    page.OnKeyDown(VK_F3, 1, 0);
    page.OnBtnClicked(Page::kColumnRightButton);
    harness.Linker().ActivatePage(1, 0);
    EXPECT_EQ(Stored(), L"All:40*,|Films:|") << "the file stays as it was";
  }
}

TEST_F(GroupPageTest, NamesPageEditsComeBackAsColumns) {
  AddChannels();
  Store({{L"All", {{10, 0}}}, {L"Films", {{20, 0}}}, {L"Kids", {{30, 0}}}});
  Page& page = Open();
  Click(page, 0, 3);  // 30 joins Films, written on the way to the names page
  page.OnBtnClicked(Page::kNamesButton);
  auto* names = dynamic_cast<CSettingProgramGroupNamePage*>(harness.Linker().GetActivePage());
  ASSERT_NE(names, nullptr);
  ASSERT_NE(names->GetList(), nullptr);
  // Three groups are saved but two are listed: the first group, All, is not offered for editing
  // here.
  EXPECT_EQ(names->GetList()->GetItemCount(), 2);
  // The index counts the rows of the names page, where Films is 0 and Kids is 1, so this deletes
  // Kids. The grid then has two fixed and two group columns, and uid 30 keeps its mark in Films
  // from the click.
  names->DeleteGroup(1);
  names->OnBtnClicked(CSettingProgramGroupNamePage::kOkButton);
  ASSERT_EQ(Active(), &page);
  EXPECT_EQ(page.GetList()->GetColumnCount(), 4);
  EXPECT_EQ(Grid(page), L"30 .V|10 V.|20 .V|40 ..|");
}

TEST_F(GroupPageTest, DamagedGroupFileStaysAndTheGridHasNoGroupColumns) {
  AddChannels();
  { std::ofstream(File()) << "<groups"; }
  Page& page = Open();
  EXPECT_EQ(page.GetList()->GetColumnCount(), 2);
  // Having no group set differs from having an empty one: the page must not replace an unreadable
  // file with defaults when it is left.
  EXPECT_EQ(page.GetGroups(), nullptr);
  harness.Linker().ActivatePage(1, 0);
  // Compared as raw text, because a file that cannot be parsed can't be checked through Stored().
  std::ifstream in(File());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<groups");
}

}  // namespace
