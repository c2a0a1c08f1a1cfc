// GroupMembership_test.cpp: member order, toggles, automatic groupings and the channel search.
#include "ui/pages/settings/GroupMembership.h"

#include <gtest/gtest.h>

#include <string>

namespace zanti::settings {
namespace {

// Joins the uids in stored order with a comma after each, so one string comparison checks
// membership, order and duplicates together. An empty group gives an empty string.
std::wstring Uids(const CChannelGroup& group) {
  std::wstring out;
  for (const auto& member : group.m_Channels) out += std::to_wstring(member->m_nUid) + L",";
  return out;
}

// Keeps the uids in the order given, without sorting, so a test can start from an unsorted group.
// Only uid 20 carries a last-channel mark, which shows later whether a member was moved or built
// anew.
CChannelGroup Group(std::initializer_list<int> uids) {
  CChannelGroup group;
  for (int uid : uids) {
    auto member = std::make_unique<CGChannelEx>();
    member->m_nUid = uid;
    member->m_nLastChannel = uid == 20 ? 1 : 0;
    group.m_Channels.push_back(std::move(member));
  }
  return group;
}

TEST(GroupMembership, UnsortedMembersAreFoundOnlyAfterSorting) {
  CProgramGroup set;
  set.m_Groups.push_back(std::make_unique<CChannelGroup>(Group({40, 20, 10})));
  // With 40 stored first, the search for 20 ends at once, although 20 is the very next member.
  EXPECT_FALSE(IsMember(*set.m_Groups[0], 20)) << "the test stops at the first larger uid";
  SortMembers(set);
  EXPECT_EQ(Uids(*set.m_Groups[0]), L"10,20,40,");
  EXPECT_TRUE(IsMember(*set.m_Groups[0], 20));
  EXPECT_EQ(set.m_Groups[0]->m_Channels[1]->m_nLastChannel, 1) << "a kept member keeps its mark";
}

TEST(GroupMembership, TogglesKeepAscendingOrder) {
  struct Case {
    int uid;
    bool member;
    const wchar_t* uids;
  };
  // The rows add in the middle, at the front and at the end, then remove from the same three
  // places.
  const Case cases[] = {
      {15, true, L"10,15,20,40,"}, {5, true, L"5,10,20,40,"}, {50, true, L"10,20,40,50,"},
      {20, false, L"10,40,"},      {10, false, L"20,40,"},    {40, false, L"10,20,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    CChannelGroup group = Group({10, 20, 40});
    // The return value is the membership after the toggle: true for a uid just added, false for
    // one just removed.
    EXPECT_EQ(ToggleMember(group, c.uid), c.member);
    EXPECT_EQ(Uids(group), c.uids);
    ToggleMember(group, c.uid);
    EXPECT_EQ(Uids(group), L"10,20,40,") << "twice is no change";
  }
  CChannelGroup empty;
  EXPECT_TRUE(ToggleMember(empty, 7));
  // The toggle above has already put uid 7 in, so this call meets an existing member.
  AddMember(empty, 7);
  EXPECT_EQ(Uids(empty), L"7,") << "a member is added once";
}

TEST(GroupMembership, GroupingByKey) {
  const std::vector<KeyedProgram> programs = {{30, L"Astra"}, {10, L""}, {20, L"Hot"}, {5, L"Astra"}, {8, L"All"}};
  struct Case {
    bool allInFirst;
    const wchar_t* groups;
  };
  const Case cases[] = {
      {true, L"All:5,8,10,20,30,|Astra:5,30,|Other:10,|Hot:20,|"},
      {false, L"All:8,|Astra:5,30,|Other:10,|Hot:20,|"},  // a key named like group 0 joins it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allInFirst);
    // Groups after the first follow the order in which their keys first appear: Astra from uid 30,
    // Other from the empty key of uid 10, Hot from uid 20. Within a group the uids ascend although
    // the input does not, and uid 8 is listed once in All even when every programme goes there.
    auto set = GroupByKey(programs, L"All", L"Other", c.allInFirst);
    std::wstring out;
    for (const auto& group : set->m_Groups) out += std::wstring(group->m_strName.GetString()) + L":" + Uids(*group) + L"|";
    EXPECT_EQ(out, c.groups);
  }
}

TEST(ChannelSearch, ContinuesBelowEachHitAndWrapsAfterTheEnd) {
  const std::vector<CString> names = {L"BBC One", L"Sports", L"bbc two", L"News", L"BBC Four"};
  using O = ChannelSearch::Outcome;
  struct Step {
    const wchar_t* text;
    int selection;  // the grid's selection before the step
    O outcome;
    int row;
  };
  const Step steps[] = {
      {L"", -1, O::kEmptyText, -1},
      {L"bbc", -1, O::kFound, 0},
      {L"bbc", 0, O::kFound, 2},     // row 0 selected: the resume row goes on
      {L"bbc", 2, O::kFound, 4},
      {L"bbc", 4, O::kNoMore, 4},    // after the last hit
      {L"bbc", 4, O::kFound, 0},     // and again from the top
      {L"sPORT", 0, O::kFound, 1},   // any case
      {L"xyz", 1, O::kNoMore, 4},    // a hit since the search started
      {L"xyz", 4, O::kNoMatch, 4},
      {L"NEWS", 1, O::kFound, 3},    // the user's selection overrides the resume row
  };
  // One object runs through all the steps, so their order matters: "bbc" from row 4 gives kNoMore
  // the first time and row 0 the second, and "xyz" gives kNoMore while an earlier hit still
  // counts, then kNoMatch.
  ChannelSearch search;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << std::wstring(s.text) << " from " << s.selection);
    const ChannelSearch::Result result = search.Next(s.text, names, s.selection);
    EXPECT_EQ(result.outcome, s.outcome);
    EXPECT_EQ(result.row, s.row);
  }
  EXPECT_EQ(search.Next(L"bbc", {}, -1).outcome, O::kNoProgrammes);
  search.Restart();
  // The text may match inside a name: "four" is found in "BBC Four", the last row.
  EXPECT_EQ(search.Next(L"four", names, -1).row, 4);
}

}  // namespace
}  // namespace zanti::settings
