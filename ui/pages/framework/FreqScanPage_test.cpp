// FreqScanPage_test.cpp: the channel-scan page base on the headless screen: a scan runs on
// its worker to the end (progress messages, result rows, the group file), a scan is stopped
// from the page, the frame's close is refused meanwhile, and the result rows are edited.
#include "ui/pages/framework/FreqScanPage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/Clock.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/EffectProgress.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/SourceListPage.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/PageProbe.h"
#include "ui/pages/framework/testing/TestPage.h"

namespace {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using zanti::pages::testing::PageHarness;
using zplatform::base::testing::TempDir;

// Runs a CFreqScanPage subclass through its own handlers, with a scripted OnScan standing in for
// real reception. The scan button starts the worker, which adds programmes to the found list under
// m_FoundLock and posts messages to the frame window. Those messages reach the page when a test
// pumps them, so rows, percentage and group file are checked after RunToEnd, which waits for the
// worker first and pumps second. The fixture's temporary folder serves as the user path. The last
// test builds its own harness and page for each case, to follow the step from the scan page to the
// groups page.
constexpr int kScanPage = 41;

struct Found {
  const wchar_t* name;
  int scrambled;
};

// A DVB-T kind page whose scan "finds" the programmes it is given, one per step; with endless
// set it keeps stepping until the page asks it to stop.
class CTestScanPage : public CFreqScanPage {
 public:
  CTestScanPage(CPageLinker* linker, const CString& listFile)
      : CFreqScanPage(kScanPage, linker, SOURCE_DVBT, false), list_(std::make_unique<ProgramInfos>(listFile)) {
    // The base class works on a plain pointer while list_ keeps ownership. list_ is destroyed
    // before the base part of the object, so no scan may still be running when the page is
    // deleted.
    m_pFoundList = list_.get();
  }
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): opened without the scan page's own start
  BOOL Open() { return CMorlPage::Activated() && CreateScanControls(); }
  BOOL HasChannelPlan() override { return TRUE; }
  void OnScan() override {
    // The number of programmes is the upper end of the range: with three found, each kScanStep is
    // worth a third of the bar.
    PostMessage(m_hFrameWnd, zanti::msg::kScanRange, 0, static_cast<LPARAM>(found.size()));
    for (size_t i = 0; i < found.size() || endless; ++i) {
      // Asked once per step, so a stop takes effect between two programmes and never leaves one
      // half filled in.
      if (IsStopRequested()) return;
      if (i < found.size()) {
        auto* program = new BaseProgramInfo;
        // UIDs and channel numbers both start at 1: index 0 becomes UID 1 on channel "1" and is
        // shown as "1  One".
        program->SetUid(static_cast<int>(i) + 1);
        program->ch.Format(L"%d", static_cast<int>(i) + 1);
        program->SetProgramName(found[i].name);
        program->SetScramble(found[i].scrambled);
        // A scrambled programme starts out disabled, which is what later keeps it out of the group
        // file.
        program->SetEnable(found[i].scrambled ? 0 : 1);
        {
          // The inner braces release the lock before the messages are posted, so it is held just
          // for the change to the list.
          CSingleLock lock(&m_FoundLock, TRUE);
          m_pFoundList->AddProgram(program);
        }
        // Posted rather than sent, so the worker does not wait for the page's thread to handle
        // them. The programme is already in the list when the message is queued.
        PostMessage(m_hFrameWnd, zanti::msg::kScanFound, 0, 0);
        PostMessage(m_hFrameWnd, zanti::msg::kScanStep, 0, 0);
      } else {
        Sleep(10);  // virtual time under the test clock
      }
    }
  }
  void OnAllFreqScan() override { OnScan(); }
  void PlayFoundProgram(int) override {}
  void OnFoundProgramIndex(int) override {}
  void ToggleFoundProgram(int) override {}
  BOOL CreateProgramInfos(const CString&) override { return TRUE; }
  void OnScanFinished() override { ++finished; }

  // Reads the first column from top to bottom; a row's text is the channel, two spaces and the
  // name.
  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> rows;
    for (int i = 0; i < GetResultList()->GetItemCount(); ++i) rows.emplace_back(GetResultList()->GetItemText(i, 0).GetString());
    return rows;
  }
  // Read by the worker without a lock, so a test fills it before pressing the scan button and
  // leaves it alone until the scan has ended.
  std::vector<Found> found;
  // Atomic because TearDown clears it on the test's thread while the worker may be reading it in
  // its loop condition.
  std::atomic<bool> endless{false};
  int finished = 0;

 private:
  std::unique_ptr<ProgramInfos> list_;
};

class FreqScanPageTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    harness_->Config().SetUserPath(dir_.Wide().GetString());
    page_ = std::make_unique<CTestScanPage>(&harness_->Linker(), dir_.Wide("PI_test.xml"));
    ASSERT_TRUE(page_->Open());
  }
  void TearDown() override {
    // Clearing the flag lets an endless OnScan run out even if the test failed before stopping it.
    // The page goes before the harness because it was built with a pointer to the harness's
    // linker.
    page_->endless = false;
    page_->Deactivated();
    page_.reset();
    harness_.reset();
    WinTest::TearDown();
  }
  // The frame's messages offered to the page as the frame does for its active page.
  void Pump() { zanti::pages::testing::PumpToPage(*page_, zanti::msg::kScanRange, zanti::msg::kScanFinished); }
  void RunToEnd() {
    // A failed ASSERT leaves this helper only, not the calling test; the messages then stay
    // unpumped and the checks that follow run on the unfinished page.
    ASSERT_TRUE(page_->WaitForScanEnd(10000));
    Pump();
  }
  // A missing control gives an empty text, so the comparison fails instead of the test crashing on
  // a null window.
  CString Text(UINT id) {
    CString text;
    if (CWnd* wnd = page_->GetCtrl(id)) wnd->GetWindowText(text);
    return text;
  }
  std::filesystem::path GroupFile() { return dir_.path() / "PG_0_5_0.xml"; }
  // Declared first so that it is destroyed last, after the page and the harness that use files in
  // it.
  TempDir dir_{"scanpage"};
  std::unique_ptr<PageHarness> harness_;
  std::unique_ptr<CTestScanPage> page_;
};

TEST_F(FreqScanPageTest, AScanRunsToItsEndAndWritesTheGroupFile) {
  page_->found = {{L"One", 0}, {L"Two", 1}, {L"Three", 0}};
  EXPECT_TRUE(page_->OnBtnClicked(CFreqScanPage::kProgramScanButton));
  RunToEnd();
  EXPECT_FALSE(page_->IsScanning());
  EXPECT_FALSE(page_->IsStopRequested());
  EXPECT_EQ(page_->finished, 1);
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"1  One", L"2  Two", L"3  Three"}));
  EXPECT_EQ(Text(CFreqScanPage::kPercentLabel), CString(L"100 %"));
  // Three steps in a range of 0 to 3 put the bar at 3, which the label shows as 100 %.
  EXPECT_EQ(page_->GetProgressBar()->GetPos(), 3);
  EXPECT_TRUE(page_->GetResultList()->IsWindowEnabled());
  auto groups = LoadProgramGroups(CString(GroupFile().string().c_str()));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->m_Groups.size(), 4u);
  std::vector<int> uids;
  for (const auto& c : groups->m_Groups[0]->m_Channels) uids.push_back(c->m_nUid);
  // "Two" has UID 2 but was found scrambled and therefore disabled, so the first group goes from 1
  // straight to 3.
  EXPECT_EQ(uids, (std::vector<int>{1, 3}));  // the enabled programmes, in list order
}

TEST_F(FreqScanPageTest, TheStopButtonEndsAScanAndCloseIsRefusedMeanwhile) {
  page_->endless = true;
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);
  EXPECT_TRUE(page_->IsScanning());
  // Preset to a value the page does not answer with, so that the 0 checked below proves the
  // handler wrote it.
  LRESULT result = -1;
  EXPECT_TRUE(page_->PreWindowProc(WM_CLOSE, 0, 0, &result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(page_->OnBtnClicked(3199)) << "other buttons are swallowed while scanning";
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);  // stop
  EXPECT_TRUE(page_->IsStopRequested());
  // A third press must neither withdraw the stop nor start another scan; the request stays set
  // until the end of the scan has been handled.
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);  // a pending stop: nothing
  EXPECT_TRUE(page_->IsStopRequested());
  RunToEnd();
  EXPECT_FALSE(page_->IsScanning());
  EXPECT_FALSE(page_->IsStopRequested());
  // Once the scan is over the page no longer takes WM_CLOSE, so the frame can handle it.
  EXPECT_FALSE(page_->PreWindowProc(WM_CLOSE, 0, 0, &result));
}

TEST_F(FreqScanPageTest, TheResultListHasItsRowAndButtonImages) {
  const CProgList& list = *page_->GetResultList();
  ASSERT_EQ(list.GetImageCount(), 27);
  for (int slot = 0; slot < list.GetImageCount(); ++slot) EXPECT_NE(list.GetImage(slot), nullptr) << slot;
}

TEST_F(FreqScanPageTest, ADamagedGroupFileIsLeftAsItIs) {
  // The file has to be there before the scan ends, since that is when the page would write its
  // groups.
  ASSERT_TRUE(dir_.Write("PG_0_5_0.xml", "not a group file"));
  page_->found = {{L"One", 0}};
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);
  RunToEnd();
  EXPECT_EQ(dir_.Read("PG_0_5_0.xml"), "not a group file");
}

TEST_F(FreqScanPageTest, ARangeWithoutStepsStartsLikeTheStartMessage) {
  LRESULT result = -1;
  // Called directly, without a worker. Equal bounds leave no steps to count, yet the message is
  // still taken and answered with 0.
  EXPECT_TRUE(page_->PreWindowProc(zanti::msg::kScanRange, 5, 5, &result));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(page_->PreWindowProc(zanti::msg::kScanRange, 0, 4, &result));
  EXPECT_EQ(Text(CFreqScanPage::kPercentLabel), CString(L"0 %"));
  // One step in a range of 0 to 4 is a quarter, hence 25 %.
  EXPECT_TRUE(page_->PreWindowProc(zanti::msg::kScanStep, 0, 0, &result));
  EXPECT_EQ(Text(CFreqScanPage::kPercentLabel), CString(L"25 %"));
}

TEST_F(FreqScanPageTest, RowsMoveWithTheirUidsAndChannelsKeptInPlace) {
  page_->found = {{L"One", 0}, {L"Two", 0}, {L"Three", 0}};
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);
  RunToEnd();
  page_->MoveFoundProgramUp(0);  // nothing above the first row
  page_->MoveFoundProgramDown(2);  // nothing below the last
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"1  One", L"2  Two", L"3  Three"}));
  page_->MoveFoundProgramDown(0);
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"1  Two", L"2  One", L"3  Three"}));
  // The programmes change places but UID and channel belong to the row: "Two" was found with UID 2
  // and carries UID 1 after moving to the top.
  EXPECT_EQ(page_->GetFoundList()->GetAt(0)->GetUid(), 1);
  // The focus follows the moved programme, "One", from row 0 to row 1.
  EXPECT_EQ(page_->GetResultList()->GetFocusItem(), 1);
  page_->MoveFoundProgramUp(2);
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"1  Two", L"2  Three", L"3  One"}));
  page_->DeleteFoundProgram(0);
  // Deleting does not renumber: the remaining rows keep channels 2 and 3.
  EXPECT_EQ(page_->Rows(), (std::vector<std::wstring>{L"2  Three", L"3  One"}));
  EXPECT_EQ(page_->GetFoundList()->GetCount(), 2);
}

TEST_F(FreqScanPageTest, HidingEncryptedProgrammesUnchecksTheScrambledOnes) {
  page_->found = {{L"Free", 0}, {L"Pay", 1}};
  page_->OnBtnClicked(CFreqScanPage::kProgramScanButton);
  RunToEnd();
  EXPECT_EQ(page_->GetResultList()->GetItemIcon(0), nullptr);
  EXPECT_NE(page_->GetResultList()->GetItemIcon(1), nullptr) << "a scrambled programme shows the icon";
  page_->ShowEncryptedPrograms(true);
  // The scan left "Pay" disabled, so the 1 here comes from showing the encrypted programmes.
  // Hiding them again clears just that one, and both rows stay in the list.
  EXPECT_EQ(page_->GetFoundList()->GetAt(1)->GetEnable(), 1);
  page_->ShowEncryptedPrograms(false);
  EXPECT_EQ(page_->GetFoundList()->GetAt(0)->GetEnable(), 1);
  EXPECT_EQ(page_->GetFoundList()->GetAt(1)->GetEnable(), 0);
  EXPECT_EQ(page_->Rows().size(), 2u);
}

TEST_F(FreqScanPageTest, ArrowsStepPastTheResultListAndLeftOrRightEnterIt) {
  using zanti::pages::testing::FocusedId;
  CWnd* start = page_->GetCtrl(CFreqScanPage::kProgramScanButton);
  ASSERT_NE(start, nullptr);
  // 40 is the Down key and 38 the Up key; from the scan button each must move the focus, but not
  // into the list.
  for (UINT key : {40u, 38u}) {
    start->SetFocus();
    EXPECT_TRUE(page_->OnKeyDown(key, 1, 0));
    EXPECT_NE(FocusedId(nullptr), CFreqScanPage::kResultList) << key;
    EXPECT_NE(FocusedId(nullptr), CFreqScanPage::kProgramScanButton) << key;
  }
  // Entering the list from the right lands on its last part, from the left on its first.
  for (auto [key, part] : {std::pair{39u, 0}, std::pair{37u, 4}}) {
    // 39 is Right and 37 is Left. The order of the pairs matters: the loop ends with the focus on
    // part 4, from where the Right key further down leaves the list.
    start->SetFocus();
    EXPECT_TRUE(page_->OnKeyDown(key, 1, 0));
    EXPECT_EQ(FocusedId(nullptr), CFreqScanPage::kResultList) << key;
    EXPECT_EQ(page_->GetResultList()->GetFocusPart(), part) << key;
  }
  EXPECT_FALSE(page_->OnKeyDown(40, 1, 0)) << "the list moves its own rows";
  EXPECT_TRUE(page_->OnKeyDown(39, 1, 0));
  EXPECT_NE(FocusedId(nullptr), CFreqScanPage::kResultList);
}

// The groups page as the scan page meets it: it notes the source it is given and each load.
class CGroupsTestPage : public zanti::pages::testing::CTestPage, public CSourceListPage {
 public:
  using CTestPage::CTestPage;
  void SetListSourceKind(int kind) override { kind_ = kind; }
  // Notes the kind held at this moment, so a load made before the source was set would show up as
  // the initial 0.
  void LoadSourceLists() override { loads.push_back(kind_); }
  std::vector<int> loads;  // the source kind at each load

 private:
  int kind_ = 0;
};

TEST_F(FreqScanPageTest, TheGroupsButtonOpensTheGroupsPageWithTheSourceKind) {
  using zanti::pages::testing::CTestPage;
  struct Case {
    const char* name;
    bool groupsPage;  // page 83 takes a source; otherwise a page that does not
    bool refused;
    int active;  // the active page after
  };
  const Case cases[] = {
      {"the groups page loads the scan's source", true, false, 83},
      {"a page that takes no source is only opened", false, false, 83},
      {"a page that refuses to open gets nothing", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness local(2);
    CGroupsTestPage* groups = nullptr;
    // Page 83 becomes a CSourceListPage only when the case asks for it; otherwise a plain
    // CTestPage is made, which has no source to set. The groups pointer merely observes the page,
    // whose ownership passes to the caller.
    CPageLinkerTestPeer::SetPageMaker(local.Linker(),
        [&](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
          if (spec.nPageId != 83 || !c.groupsPage) return std::make_unique<CTestPage>(spec, linker, &local.Journal(), false);
          auto page = std::make_unique<CGroupsTestPage>(spec, linker, &local.Journal(), false);
          groups = page.get();
          return page;
        });
    // Has to be noted before the click, since the click is what tries to open the page.
    if (c.refused) local.Journal().refuse.push_back(83);
    CTestScanPage scan(&local.Linker(), dir_.Wide("PI_groups.xml"));
    EXPECT_TRUE(scan.OnBtnClicked(CFreqScanPage::kGroupsButton));
    EXPECT_EQ(local.Linker().GetActivePageId(), c.active);
    if (c.groupsPage && !c.refused) {
      ASSERT_NE(groups, nullptr);
      // Comparing the whole vector also proves that the lists were loaded exactly once.
      EXPECT_EQ(groups->loads, std::vector<int>{SOURCE_DVBT});
    }
  }
}

}  // namespace
