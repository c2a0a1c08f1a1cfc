// PageLinkerWizard_test.cpp: the set-up wizard's step lists: start, next, skip, back, return,
// leave, and inserting and removing steps, lists and device blocks.
#include "ui/pages/framework/PageLinker.h"

#include <gtest/gtest.h>

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/TestPage.h"

namespace {

using zanti::pages::testing::PageJournal;
using zanti::pages::testing::TestPageMaker;

// The wizard over a stack whose current page is page 32.
class WizardTest : public ::testing::Test {
 protected:
  // Page 1 is the home entry and page 32 lies on top of it. The events of this set-up are cleared
  // so that each test sees only its own.
  WizardTest() {
    CPageLinkerTestPeer::SetPageMaker(linker_, TestPageMaker(&journal_));
    EXPECT_TRUE(linker_.ActivatePage(1, 0));
    EXPECT_TRUE(linker_.ActivatePage(32, 0));
    journal_.events.clear();
  }
  // Clears the journal after the start, so expected strings begin with the first move. A failed
  // ASSERT here ends only this helper, not the test that called it.
  void Start(const WizardPageIdLists& lists) {
    ASSERT_TRUE(linker_.SetWizardLists(lists));
    ASSERT_TRUE(linker_.StartWizard());
    journal_.events.clear();
  }
  std::pair<int, int> Position() const { return {linker_.GetWizardListIndex(), linker_.GetWizardStepIndex()}; }
  std::vector<std::vector<int>> Lists() const {
    std::vector<std::vector<int>> lists;
    for (int i = 0; i < linker_.GetWizardListCount(); ++i) lists.push_back(linker_.GetWizardListPageIds(i));
    return lists;
  }

  // Declared before the linker so that it is destroyed after it: the pages still write to the
  // journal when the linker deletes them.
  PageJournal journal_;
  // With a null host there is no frame window, so the end of a wizard posts nothing in these
  // tests.
  CPageLinker linker_{nullptr};
};

// Id 95 starts both the first and the last list, which tests lookups by a repeated id. The third
// list has three steps, to test moves inside a list.
const WizardPageIdLists kExample = {{95}, {50}, {90, 40, 41}, {89}, {95}};

TEST_F(WizardTest, StartDeactivatesTheStackPageAndActivatesTheFirstStep) {
  ASSERT_TRUE(linker_.SetWizardLists(kExample));
  ASSERT_TRUE(linker_.StartWizard());
  // In the journal s stands for a page being made, - for Deactivated, + for Activated, d for data
  // handed over and x for deletion. Page 95 is made before page 32 loses activation.
  EXPECT_EQ(journal_.Take(), "s95 -32 +95");
  EXPECT_TRUE(linker_.IsInWizard());
  EXPECT_EQ(linker_.GetActivePageId(), 95);
  EXPECT_TRUE(linker_.GetActivePage()->IsWizardStep());
  EXPECT_EQ(linker_.GetStackSize(), 2);
}

TEST_F(WizardTest, RefusedFirstStepLeavesTheWizardNotRunningWithItsLists) {
  journal_.refuse = {95};
  ASSERT_TRUE(linker_.SetWizardLists(kExample));
  EXPECT_FALSE(linker_.StartWizard());
  // A refused activation is logged with + as well. The stack page is active again before the
  // refused page is deleted.
  EXPECT_EQ(journal_.Take(), "s95 -32 +95 +32 x95");
  EXPECT_FALSE(linker_.IsInWizard());
  EXPECT_EQ(linker_.GetWizardListCount(), 5);
  EXPECT_EQ(linker_.GetActivePageId(), 32);
}

TEST_F(WizardTest, NextWalksStepsAndListsAndMarksWhatWasLeft) {
  Start(kExample);
  // The first two lists have one step each, so both calls change the list: (0,0) to (1,0) to
  // (2,0).
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  EXPECT_EQ(Position(), std::make_pair(2, 0));
  // Page 90 is made as page 89's class and answers 89; the step still reports 90.
  EXPECT_EQ(linker_.GetActivePageId(), 90);
  EXPECT_EQ(linker_.GetActivePage()->GetPageId(), 89);
  EXPECT_TRUE(linker_.IsWizardListDone(95));
  // The lists are matched by step id, so page 90 answering 89 does not matter, and the list {89}
  // is still ahead.
  EXPECT_FALSE(linker_.IsWizardListDone(89));
  EXPECT_EQ(linker_.GetNextWizardPageId(), 40);
  EXPECT_TRUE(linker_.HasWizardPage(90));
  // Found in the last list; the first {95} is already behind the position. Page 50 appears only in
  // a list that was passed, hence the FALSE below.
  EXPECT_TRUE(linker_.HasWizardPage(95));
  EXPECT_FALSE(linker_.HasWizardPage(50));
  EXPECT_FALSE(linker_.IsFirstWizardPage());
}

TEST_F(WizardTest, NextAtTheLastStepFailsAndKeepsThePageActive) {
  Start({{95}, {40, 41}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  ASSERT_TRUE(linker_.IsLastWizardPage());
  journal_.events.clear();
  EXPECT_FALSE(linker_.ActivateNextWizardPage(nullptr));
  // The end of the lists is noticed before LeaveStep, so the page is not even deactivated for a
  // moment.
  EXPECT_EQ(journal_.Take(), "");
  EXPECT_EQ(linker_.GetActivePageId(), 41);
  EXPECT_EQ(linker_.GetNextWizardPageId(), 0);
}

TEST_F(WizardTest, StepThatRefusesIsSkippedForward) {
  journal_.refuse = {40};
  Start({{95, 40, 41}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  // One call moves two steps: 40 refuses at (0,1) and the walk goes on to 41.
  EXPECT_EQ(Position(), std::make_pair(0, 2));
  EXPECT_EQ(linker_.GetActivePageId(), 41);
}

TEST_F(WizardTest, StepWithoutAPageClassBringsTheLeftStepBack) {
  // Id 11 has no page class, so making the page for the middle step fails.
  Start({{95, 11, 41}});
  EXPECT_FALSE(linker_.ActivateNextWizardPage(nullptr));
  EXPECT_EQ(Position(), std::make_pair(0, 0));
  // Nothing is logged for 11. The left page is deactivated and activated again, and step 41 is not
  // tried: a missing page stops the walk where a refusal would not.
  EXPECT_EQ(journal_.Take(), "-95 +95");
  EXPECT_EQ(linker_.GetActivePageId(), 95);
  EXPECT_NE(linker_.GetActivePage(), nullptr);
}

TEST_F(WizardTest, DataReachesTheNextStepOfTheListButNotTheNextList) {
  Start({{95, 40}, {50}});
  const CPageRecord data(0);
  ASSERT_TRUE(linker_.ActivateNextWizardPage(&data));
  EXPECT_EQ(journal_.Take(), "-95 s40 d40 +40");
  // Step 40 ends its list, so this call changes the list and the data is dropped: no d50 appears.
  ASSERT_TRUE(linker_.ActivateNextWizardPage(&data));
  EXPECT_EQ(journal_.Take(), "-40 s50 +50");
}

TEST_F(WizardTest, SkipMovesToTheNextListStartingWithTheId) {
  Start(kExample);
  // Page 40 is in the third list but does not start it, so it is no target.
  EXPECT_FALSE(linker_.SkipToWizardList(40, nullptr));
  ASSERT_TRUE(linker_.SkipToWizardList(89, nullptr));
  EXPECT_EQ(Position(), std::make_pair(3, 0));
  // The list {50} was jumped over without being entered, so only the step that was left is marked.
  EXPECT_FALSE(linker_.IsWizardStepVisited(1, 0));
  EXPECT_TRUE(linker_.IsWizardStepVisited(0, 0));
}

TEST_F(WizardTest, BackFromTheFirstStepEndsTheWizardAndBringsTheStackPageBack) {
  Start(kExample);
  ASSERT_TRUE(linker_.ActivatePreviousPage());
  // The step page is deleted with the lists before the stack page is activated.
  EXPECT_EQ(journal_.Take(), "-95 x95 +32");
  EXPECT_FALSE(linker_.IsInWizard());
  EXPECT_EQ(linker_.GetWizardListCount(), 0);
  EXPECT_EQ(linker_.GetActivePageId(), 32);
}

TEST_F(WizardTest, BackSkipsStepsThatRefuseAndClearsTheVisitedFlag) {
  Start({{95, 40, 41}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  // Set only after the walk, so that step 40 has a page and is really tried on the way back.
  journal_.refuse = {40};
  journal_.events.clear();
  ASSERT_TRUE(linker_.ActivatePreviousWizardPage());
  EXPECT_EQ(journal_.Take(), "-41 +40 +95");
  EXPECT_EQ(Position(), std::make_pair(0, 0));
  EXPECT_FALSE(linker_.IsWizardStepVisited(0, 0));
}

TEST_F(WizardTest, BackWithoutAnyStepToGoToEndsTheWizard) {
  Start({{95, 40}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  // The only step behind the position refuses, so the walk back runs out and ends the wizard with
  // FALSE, unlike going back from the first step.
  journal_.refuse = {95};
  journal_.events.clear();
  EXPECT_FALSE(linker_.ActivatePreviousWizardPage());
  EXPECT_FALSE(linker_.IsInWizard());
  EXPECT_EQ(linker_.GetActivePageId(), 32);
}

TEST_F(WizardTest, ReturnToListClearsTheListsOnTheWayAndReentersTheKeptPage) {
  Start(kExample);
  CMorlPage* first = linker_.GetActivePage();
  // Five moves pass (1,0), (2,0), (2,1) and (2,2) and end at (3,0), so each earlier step has its
  // visited flag set.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  ASSERT_EQ(Position(), std::make_pair(3, 0));
  ASSERT_TRUE(linker_.IsWizardStepVisited(2, 2));
  journal_.events.clear();
  ASSERT_TRUE(linker_.ReturnToWizardList(95));
  // No s95 and no x95: the page made at the start was kept by its step and is activated again.
  EXPECT_EQ(journal_.Take(), "-89 +95");
  EXPECT_EQ(Position(), std::make_pair(0, 0));
  EXPECT_EQ(linker_.GetActivePage(), first);
  for (auto [list, step] : {std::pair{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}})
    EXPECT_FALSE(linker_.IsWizardStepVisited(list, step)) << list << "," << step;
}

TEST_F(WizardTest, ReturnToListAtTheFirstStepFails) {
  Start(kExample);
  // The position is already the first step, so the call fails although the list does start with
  // 95.
  EXPECT_FALSE(linker_.ReturnToWizardList(95));
}

TEST_F(WizardTest, InsertAndRemoveStepsAndListsAfterThePosition) {
  Start({{90, 40, 41}, {89}});
  ASSERT_TRUE(linker_.InsertWizardPage(87));
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{90, 87, 40, 41}, {89}}));
  ASSERT_TRUE(linker_.InsertWizardList({50, 51}));
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{90, 87, 40, 41}, {50, 51}, {89}}));
  // Takes out the 87 inserted above, the step directly behind the position; the next line does the
  // same for the list {50, 51}.
  ASSERT_TRUE(linker_.RemoveNextWizardPage());
  ASSERT_TRUE(linker_.RemoveNextWizardList());
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{90, 40, 41}, {89}}));
  ASSERT_TRUE(linker_.RemoveNextWizardList());
  EXPECT_FALSE(linker_.RemoveNextWizardList());
  ASSERT_TRUE(linker_.RemoveNextWizardPage());
  ASSERT_TRUE(linker_.RemoveNextWizardPage());
  // Only the current step is left. It cannot be removed this way, so a list never becomes empty.
  EXPECT_FALSE(linker_.RemoveNextWizardPage());
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{90}}));
}

TEST_F(WizardTest, RemovingALaterDeviceBlockKeepsThePosition) {
  Start({{95}, {50}, {89}, {95}, {50}, {89}, {95}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  // From list 1 the current block starts at list 0, so block 1 is lists 3 to 5. It lies behind the
  // position, which needs no change.
  ASSERT_TRUE(linker_.RemoveWizardListBlock(95, 1));
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{95}, {50}, {89}, {95}}));
  EXPECT_EQ(Position(), std::make_pair(1, 0));
  // Two lists starting with 95 are left, so there is no block 5 to find.
  EXPECT_FALSE(linker_.RemoveWizardListBlock(95, 5));
}

TEST_F(WizardTest, RemovingTheCurrentDeviceBlockMovesToTheNextWithANewPage) {
  Start({{95}, {50}, {89}, {95}});
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  journal_.events.clear();
  // The block is lists 0 to 2 and holds the position. The last {95} moves down to index 0 and
  // becomes the current list.
  ASSERT_TRUE(linker_.RemoveWizardListBlock(95, 0));
  EXPECT_EQ(Lists(), (std::vector<std::vector<int>>{{95}}));
  EXPECT_EQ(Position(), std::make_pair(0, 0));
  // Page 50 is deactivated before the pages of the block are deleted, and the following list gets
  // a page of its own.
  EXPECT_EQ(journal_.Take(), "-50 x95 x50 s95 +95");
  EXPECT_TRUE(linker_.IsInWizard());
}

TEST_F(WizardTest, HomeEndsTheWizardAndDeletesEveryStepPage) {
  Start(kExample);
  ASSERT_TRUE(linker_.ActivateNextWizardPage(nullptr));
  journal_.events.clear();
  linker_.ActivateMainPage();
  // The wizard's pages go first, then the home page is activated, and only then is page 32 deleted
  // from the stack.
  EXPECT_EQ(journal_.Take(), "-50 x95 x50 +1 x32");
  EXPECT_FALSE(linker_.IsInWizard());
  EXPECT_EQ(linker_.GetStackSize(), 1);
}

TEST_F(WizardTest, EmptyListsAreNotTakenAndNoListsCannotStart) {
  // Only {95} is stored; the empty lists around it are skipped.
  ASSERT_TRUE(linker_.SetWizardLists({{}, {95}, {}}));
  EXPECT_EQ(linker_.GetWizardListCount(), 1);
  CPageLinker empty(nullptr);
  EXPECT_FALSE(empty.StartWizard());
}

}  // namespace

namespace {

// Runs with a real frame, because the plain fixture above has no window that could show the effect
// on the title bar.
class WizardOnFrame : public zplatform::win::testing::WinTest {};

// Leaving the wizard hands the device choice back to the frame, which gives the title bar's
// home button back.
TEST_F(WizardOnFrame, LeavingTheWizardGivesTheHomeButtonBack) {
  zanti::pages::testing::PageHarness harness(2);
  CPageLinker& linker = harness.Linker();
  ASSERT_TRUE(linker.ActivatePage(1, 0));
  ASSERT_TRUE(linker.SetWizardLists(kExample));
  ASSERT_TRUE(linker.StartWizard());
  // Set to 0 first, so that the 3 read at the end can only come from leaving the wizard.
  harness.Frame().SetTitleButtonState(3005, 0);
  linker.ActivateMainPage();
  EXPECT_FALSE(linker.IsInWizard());
  EXPECT_EQ(harness.Frame().GetTitleButtonState(3005), 3);
}

}  // namespace
