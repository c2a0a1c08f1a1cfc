// PageLinker_test.cpp: the page stack's rules, the factory's table and the memento store.
#include "ui/pages/framework/PageLinker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/framework/testing/TestPage.h"

namespace {

using zanti::pages::testing::CTestPage;
using zanti::pages::testing::PageJournal;
using zanti::pages::testing::TestPageMaker;

// Runs the linker's navigations with scripted pages that write their steps into a shared journal,
// then compares the stack, the deletions and the journal text with what is expected. A table of
// navigations checks the stack's rules, and single tests check the order of page calls, the
// factory's answers and the memento store. Journal entries are a letter and a page id: 's'
// settings loaded, '-' deactivated, 'd' data received, '+' activated, 'x' deleted. Pages write
// into the journal even while they are being deleted, so it has to outlive the linker that owns
// them.
class LinkerTest : public ::testing::Test {
 protected:
  // The maker has to be in place before the first activation, so that the pages made are
  // journal-writing ones.
  LinkerTest() { CPageLinkerTestPeer::SetPageMaker(linker_, TestPageMaker(&journal_)); }

  // Reads the id each page answers, not the id it was asked for by, so an entry made with 128
  // shows up as 43.
  std::vector<int> StackIds() const {
    std::vector<int> ids;
    for (int i = 0; i < linker_.GetStackSize(); ++i) ids.push_back(linker_.GetPageAt(i)->GetPageId());
    return ids;
  }
  // Entries can share one page object; the set of pointers counts such an object once, so the
  // stack 1, 2, 2 gives 2.
  int Objects() const {
    std::set<CMorlPage*> pages;
    for (int i = 0; i < linker_.GetStackSize(); ++i) pages.insert(linker_.GetPageAt(i));
    return static_cast<int>(pages.size());
  }
  // The ids of the pages deleted since the journal was last taken, in order.
  std::vector<int> Deleted() {
    std::vector<int> ids;
    // "x32" gives 32. Clearing the journal afterwards also drops the other events, so a second
    // call sees just what happened in between.
    for (const auto& e : journal_.events)
      if (e[0] == 'x') ids.push_back(std::stoi(e.substr(1)));
    journal_.events.clear();
    return ids;
  }

  // Declared before linker_, so it is destroyed after it and the pages deleted by the linker's
  // destructor can still write here.
  PageJournal journal_;
  CPageLinker linker_{nullptr};
};

// One navigation: 'a' ActivatePage(id, 0), 'b' ActivatePreviousPage, 'h' ActivateMainPage,
// 'r' ReplaceActivatedPage(id); and the result it must give.
struct Nav {
  char op;
  // Ignored for 'b' and 'h', which take no page id.
  int id;
  BOOL result;
};

struct StackCase {
  const char* name;
  std::vector<int> refuse;  // page ids whose activation fails
  std::vector<Nav> navs;
  std::vector<int> stack;    // page ids of the entries afterwards, bottom first
  // A page counts here when its object goes, not when an entry goes: dropping one of two shared
  // entries adds nothing.
  std::vector<int> deleted;  // pages deleted on the way, in order
  int objects;               // distinct page objects on the stack
};

// Each step is expected to succeed; a failing step has to be added by hand with operator+.
std::vector<Nav> ActivateAll(std::vector<int> ids) {
  std::vector<Nav> navs;
  for (int id : ids) navs.push_back({'a', id, TRUE});
  return navs;
}

std::vector<Nav> operator+(std::vector<Nav> a, const std::vector<Nav>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first two rows show the limit of twelve entries. Ids 1 to 10, 12 and 13 fill the stack; 14
// then pushes out 2, and 15 pushes out 3, while home stays at the bottom. When 2 itself is the
// thirteenth, its old entry goes but its object is reused on top, so nothing is deleted. In the
// alias row 128 makes a page that answers 43, so asking for 128 again finds no match and makes
// another; asking for 43 then reuses the first, which gives four entries over three objects.
const StackCase kStackCases[] = {
    {"DepthLimitKeepsHomeAndTheElevenMostRecent", {}, ActivateAll({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}),
     {1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}, {2, 3}, 12},
    {"DepthLimitKeepsADroppedPageOfTheNewId", {}, ActivateAll({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 2}),
     {1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 2}, {}, 12},
    {"SameIdAgainIsASecondEntryOfOneObject", {}, ActivateAll({1, 2, 2}), {1, 2, 2}, {}, 2},
    {"BackOverASharedEntryKeepsTheObject", {}, ActivateAll({1, 2, 2}) + std::vector<Nav>{{'b', 0, TRUE}}, {1, 2}, {}, 2},
    {"BackTwiceDeletesOnlyTheUnsharedPage", {},
     ActivateAll({1, 2, 32, 2}) + std::vector<Nav>{{'b', 0, TRUE}, {'b', 0, TRUE}}, {1, 2}, {32}, 2},
    {"AliasIdMakesANewPageEachTimeAndItsTargetReusesTheFirst", {}, ActivateAll({1, 128, 128, 43}), {1, 43, 43, 43}, {}, 3},
    {"ReplaceOnTheHomePageAloneFails", {}, ActivateAll({1}) + std::vector<Nav>{{'r', 2, FALSE}}, {1}, {}, 1},
    {"BackWithTheHomePageAloneFails", {}, ActivateAll({1}) + std::vector<Nav>{{'b', 0, FALSE}}, {1}, {}, 1},
    {"HomeDeletesEveryOtherPageFromTheTop", {}, ActivateAll({1, 32, 58}) + std::vector<Nav>{{'h', 0, TRUE}}, {1},
     {58, 32}, 1},
    {"ReplaceTakesThePlaceOfTheCurrentPage", {}, ActivateAll({1, 2, 32}) + std::vector<Nav>{{'r', 50, TRUE}},
     {1, 2, 50}, {32}, 3},
    {"ReplaceWithAPageOfTheStackSharesIt", {}, ActivateAll({1, 2, 32}) + std::vector<Nav>{{'r', 2, TRUE}}, {1, 2, 2},
     {32}, 2},
    {"IdsWithoutAClassFailAndChangeNothing", {},
     ActivateAll({1}) + std::vector<Nav>{{'a', 11, FALSE}, {'a', 111, FALSE}, {'a', 181, FALSE}, {'a', 0, FALSE}}, {1},
     {}, 1},
    {"RefusedActivationFallsBackToThePreviousPage", {32}, ActivateAll({1, 2}) + std::vector<Nav>{{'a', 32, FALSE}},
     {1, 2}, {32}, 2},
    {"RefusedActivationOverTheHomePageBringsItBack", {32}, ActivateAll({1}) + std::vector<Nav>{{'a', 32, FALSE}}, {1},
     {32}, 1},
    {"RefusedFirstPageLeavesAnEmptyStack", {1}, std::vector<Nav>{{'a', 1, FALSE}}, {}, {1}, 0},
};

// Each row of the table runs on a fixture of its own, so no stack or journal carries over to the
// next row.
class StackRules : public LinkerTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackRules, LeaveTheStackAsExpected) {
  const StackCase& c = GetParam();
  // Set before the first navigation, because one row refuses the very first page.
  journal_.refuse = c.refuse;
  for (size_t i = 0; i < c.navs.size(); ++i) {
    const Nav& n = c.navs[i];
    BOOL got = FALSE;
    switch (n.op) {
      case 'a': got = linker_.ActivatePage(n.id, 0); break;
      case 'b': got = linker_.ActivatePreviousPage(); break;
      // No result is taken from this call, so the step counts as TRUE and the stack comparison
      // below does the checking.
      case 'h': linker_.ActivateMainPage(); got = TRUE; break;
      case 'r': got = linker_.ReplaceActivatedPage(n.id); break;
    }
    EXPECT_EQ(got, n.result) << "step " << i << " (" << n.op << n.id << ")";
  }
  // These checks read the linker after the whole script; a wrong intermediate result is reported
  // above with its step and does not stop the run.
  EXPECT_EQ(StackIds(), c.stack);
  EXPECT_EQ(Deleted(), c.deleted);
  EXPECT_EQ(Objects(), c.objects);
  // The current entry is the top one after every completed operation.
  EXPECT_EQ(linker_.GetCurrentIndex(), linker_.GetStackSize() - 1);
  // This holds for an empty stack too: the index is then -1, and both calls give null.
  EXPECT_EQ(linker_.GetActivePage(), linker_.GetPageAt(linker_.GetStackSize() - 1));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PageLinker, StackRules, ::testing::ValuesIn(kStackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinkerTest, NewPageIsMadeAndLoadedBeforeTheOldOneIsDeactivated) {
  ASSERT_TRUE(linker_.ActivatePage(1, 0));
  EXPECT_EQ(journal_.Take(), "s1 +1");
  ASSERT_TRUE(linker_.ActivatePage(2, 7));
  // The old page is deactivated only once the new one exists and has its settings, so the order is
  // s2, -1, +2.
  EXPECT_EQ(journal_.Take(), "s2 -1 +2");
  EXPECT_EQ(linker_.GetActivePage()->GetActivateParam(), 7);
  // A reused page gets the new parameter and loads its settings again.
  ASSERT_TRUE(linker_.ActivatePage(1, 3));
  EXPECT_EQ(journal_.Take(), "s1 -2 +1");
  EXPECT_EQ(linker_.GetActivePage()->GetActivateParam(), 3);
}

TEST_F(LinkerTest, DataReachesThePageBeforeItsActivationAndTheFallbackToo) {
  // The record's content does not matter here, only the moment at which a page receives it.
  const CPageRecord data(0);
  ASSERT_TRUE(linker_.ActivatePage(1, 0));
  int id = 2;
  ASSERT_TRUE(linker_.ActivatePage(id, &data, 0));
  EXPECT_EQ(journal_.Take(), "s1 +1 s2 -1 d2 +2");
  journal_.refuse = {32};
  id = 32;
  EXPECT_FALSE(linker_.ActivatePage(id, &data, 0));
  // Page 32 is made, 2 is deactivated, and 32 gets the data but refuses and is deleted. Page 2
  // then gets the same data and is activated again, without a second settings load.
  EXPECT_EQ(journal_.Take(), "s32 -2 d32 +32 x32 d2 +2");
}

TEST_F(LinkerTest, ActivePageIdIsTheIdThePageAnswers) {
  EXPECT_EQ(linker_.GetActivePageId(), 0);
  EXPECT_EQ(linker_.GetActivePage(), nullptr);
  ASSERT_TRUE(linker_.ActivatePage(1, 0));
  ASSERT_TRUE(linker_.ActivatePage(128, 0));
  EXPECT_EQ(linker_.GetActivePageId(), 43);
  // Entries are counted by the answered id: the page made for 128 is a 43, so 128 has none.
  EXPECT_EQ(linker_.CountPageEntries(128), 0);
  EXPECT_EQ(linker_.FindPageEntry(43, 0), 1);
  // Entry 1 itself is a 43 and yet is not found, so the second argument is not a start index that
  // includes its own entry.
  EXPECT_EQ(linker_.FindPageEntry(43, 1), -1);
  EXPECT_EQ(linker_.GetPageAt(-1), nullptr);
  EXPECT_EQ(linker_.GetPageAt(2), nullptr);
}

TEST_F(LinkerTest, DestroyingTheLinkerDeletesEveryPageOnce) {
  {
    CPageLinker linker(nullptr);
    CPageLinkerTestPeer::SetPageMaker(linker, TestPageMaker(&journal_));
    for (int id : {1, 2, 32, 2}) ASSERT_TRUE(linker.ActivatePage(id, 0));
    // Drops the events of the four activations, leaving the journal to the destructor.
    journal_.events.clear();
  }
  // The stack 1, 2, 32, 2 is taken down from the top. The upper 2 shares its object with the lower
  // entry, so 32 goes first, then 2 with its last entry, then 1.
  EXPECT_EQ(Deleted(), (std::vector<int>{32, 2, 1}));
}

// --- factory ---

struct FactoryCase {
  // The id asked for and the id answered differ for aliases: 90 gives a page that answers 89.
  int asked;
  int answers;  // 0: no page
  int args;
  int arg1;
  int arg2;
};

// Rows answering the same id differ in their arguments: 90, 91 and 106 all give 89, with (1, 0),
// (4, 1) and (8, 1). Id 111 gives no page when asked for, although 112 and 113 answer 111.
const FactoryCase kFactoryCases[] = {
    {1, 1, 0, 0, 0},    {10, 10, 0, 0, 0},  {43, 43, 1, 0, 0},   {48, 48, 1, 5, 0},   {86, 86, 2, 0, 0},
    {89, 89, 2, 0, 0},  {90, 89, 2, 1, 0},  {91, 89, 2, 4, 1},   {106, 89, 2, 8, 1},  {112, 111, 1, 0, 0},
    {113, 111, 1, 1, 0}, {115, 48, 1, 10, 0}, {119, 86, 2, 1, 0},  {127, 45, 1, 1, 0},  {128, 43, 1, 1, 0},
    {129, 86, 2, 0, 1}, {132, 122, 1, 1, 0}, {154, 122, 1, 23, 0}, {162, 162, 2, 7, 0}, {165, 165, 1, 6, 0},
    {180, 180, 0, 0, 0}, {11, 0, 0, 0, 0},   {20, 0, 0, 0, 0},    {23, 0, 0, 0, 0},    {26, 0, 0, 0, 0},
    {30, 0, 0, 0, 0},   {64, 0, 0, 0, 0},   {111, 0, 0, 0, 0},   {0, 0, 0, 0, 0},     {-1, 0, 0, 0, 0},
    {181, 0, 0, 0, 0},
};

TEST_F(LinkerTest, FactoryMakesEachIdAsItsTableSays) {
  for (const FactoryCase& c : kFactoryCases) {
    SCOPED_TRACE("page id " + std::to_string(c.asked));
    auto page = linker_.CreatePage(c.asked, 4);
    if (c.answers == 0) {
      EXPECT_EQ(page, nullptr);
      continue;
    }
    // Stops the whole test, since the lines below dereference the page.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageId(), c.answers);
    EXPECT_EQ(page->GetActivateParam(), 4);
    // The cast holds because the fixture's maker makes test pages.
    const PageClassSpec& spec = static_cast<CTestPage&>(*page).Spec();
    EXPECT_EQ(spec.nArgCount, c.args);
    EXPECT_EQ(spec.nArg1, c.arg1);
    EXPECT_EQ(spec.nArg2, c.arg2);
  }
}

TEST(PageFactory, EveryIdFromOneTo180HasAClassButTheSevenGaps) {
  const std::set<int> gaps{11, 20, 23, 26, 30, 64, 111};
  // Runs two ids past each end of the range, so the bounds 1 and 180 are checked from both sides.
  for (int id = -2; id <= 182; ++id) {
    const bool expected = id >= 1 && id <= 180 && !gaps.count(id);
    EXPECT_EQ(FindPageClass(id) != nullptr, expected) << id;
  }
}

TEST(PageFactory, AClassNotInThisBuildGivesNoPage) {
  // No test maker is set here, so the linker's own way of making pages is used. Id 180 does have a
  // table entry, as the test above shows; it is the making that yields nothing.
  CPageLinker linker(nullptr);
  // The export page's class has not joined the build.
  EXPECT_EQ(linker.CreatePage(180, 0), nullptr);
  EXPECT_FALSE(linker.ActivatePage(180, 0));
  EXPECT_EQ(linker.GetStackSize(), 0);
}

// --- mementos ---

class Memo : public CObject {
 public:
  // The counter is optional; when given, it must outlive the object, whose destructor increments
  // it.
  explicit Memo(int v, int* deleted = nullptr) : value(v), deleted_(deleted) {}
  ~Memo() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  int value;

 private:
  int* deleted_;
};

TEST(ZantiMemento, TakesTheOlderMementoOfAPageFirstAndHandsItsObjectOver) {
  CPageLinker linker(nullptr);
  ASSERT_TRUE(linker.SetMemento(L"CRadioMainPage", L"RadioPageMemo", std::make_unique<Memo>(1)));
  ASSERT_TRUE(linker.SetMemento(L"CRadioMainPage", L"Second", std::make_unique<Memo>(2)));
  // Filled beforehand so that a call which leaves the name alone would be noticed.
  WCHAR name[CZantiMemento::kNameChars] = L"poison";
  std::unique_ptr<CObject> object;
  ASSERT_TRUE(linker.GetMemento(L"CRadioMainPage", name, object));
  EXPECT_STREQ(name, L"RadioPageMemo");
  EXPECT_EQ(static_cast<Memo&>(*object).value, 1);
  ASSERT_TRUE(linker.GetMemento(L"CRadioMainPage", name, object));
  EXPECT_STREQ(name, L"Second");
  EXPECT_EQ(static_cast<Memo&>(*object).value, 2);
  // Taking a memento removes it, so the third call for the same page finds nothing.
  EXPECT_FALSE(linker.GetMemento(L"CRadioMainPage", name, object));
}

TEST(ZantiMemento, UnknownOrDifferentlyCasedNameLeavesTheOutputsUntouched) {
  CPageLinker linker(nullptr);
  ASSERT_TRUE(linker.SetMemento(L"CRadioMainPage", L"RadioPageMemo", std::make_unique<Memo>(1)));
  WCHAR name[CZantiMemento::kNameChars] = L"poison";
  auto object = std::make_unique<Memo>(9);
  // The output parameter is a pointer to the base class, so the object is moved into one before
  // the calls.
  std::unique_ptr<CObject> out = std::move(object);
  // The second name differs from the stored one in case alone, which shows that names are compared
  // exactly.
  for (LPCWSTR page : {L"CTvMainPage", L"cradiomainpage", L""}) {
    EXPECT_FALSE(linker.GetMemento(page, name, out)) << page;
    EXPECT_STREQ(name, L"poison");
    EXPECT_EQ(static_cast<Memo&>(*out).value, 9);
  }
}

TEST(ZantiMemento, NamesLongerThan259CharactersAreRefused) {
  CZantiMemento store;
  const std::wstring fits(259, L'a');
  const std::wstring tooLong(260, L'a');
  // A memento without an object is accepted. With its terminator, the longest name takes 260
  // characters.
  EXPECT_TRUE(store.Add(fits.c_str(), L"m", nullptr));
  EXPECT_FALSE(store.Add(tooLong.c_str(), L"m", nullptr));
  EXPECT_FALSE(store.Add(L"p", tooLong.c_str(), nullptr));
  // The two refused calls, one for each name, left nothing behind.
  EXPECT_EQ(store.GetCount(), 1);
}

TEST(ZantiMemento, StoreDeletesTheObjectsStillInIt) {
  int deleted = 0;
  {
    CPageLinker linker(nullptr);
    linker.SetMemento(L"A", L"m", std::make_unique<Memo>(1, &deleted));
    linker.SetMemento(L"B", L"m", std::make_unique<Memo>(2, &deleted));
    WCHAR name[CZantiMemento::kNameChars];
    // Declared after the linker, so at the end of the block the object taken out goes first and
    // the store's remaining one follows.
    std::unique_ptr<CObject> taken;
    ASSERT_TRUE(linker.GetMemento(L"A", name, taken));
    // Handing the object over does not delete it; the final count of 2 then shows that each object
    // is deleted exactly once.
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
