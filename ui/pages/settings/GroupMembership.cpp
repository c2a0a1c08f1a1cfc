// GroupMembership.cpp: the group page's membership rules.
#include "ui/pages/settings/GroupMembership.h"

#include <algorithm>
#include <utility>

namespace zanti::settings {

// Membership rests on one invariant: a group's members stand in ascending uid. SortMembers sets it
// up for a loaded set and has to run before the other functions, which stop or search by that
// order; AddMember and ToggleMember keep it, and GroupByKey builds its groups through AddMember.
// ChannelSearch is independent and carries only a resume row and a hit flag between calls.
void SortMembers(CProgramGroup& set) {
  for (auto& group : set.m_Groups) {
    std::stable_sort(group->m_Channels.begin(), group->m_Channels.end(),
                     [](const auto& a, const auto& b) { return a->m_nUid < b->m_nUid; });
  }
}

namespace {
// The first member whose uid is not below uid.
auto LowerBound(CChannelGroup& group, int uid) {
  // Returns end() for an empty group or when every uid is smaller, so callers compare with end()
  // before they dereference.
  return std::lower_bound(group.m_Channels.begin(), group.m_Channels.end(), uid,
                          [](const auto& member, int value) { return member->m_nUid < value; });
}
}  // namespace

bool IsMember(const CChannelGroup& group, int uid) {
  for (const auto& member : group.m_Channels) {
    if (member->m_nUid == uid) return true;
    // In 2, 4, 7 the search for 5 ends at 7.
    if (member->m_nUid > uid) return false;
  }
  return false;
}

void AddMember(CChannelGroup& group, int uid) {
  // One position answers both questions: whether uid is already there and where it belongs. Adding
  // 5 to 2, 4, 7 inserts before 7.
  auto at = LowerBound(group, uid);
  if (at != group.m_Channels.end() && (*at)->m_nUid == uid) return;
  auto member = std::make_unique<CGChannel>();
  member->m_nUid = uid;
  group.m_Channels.insert(at, std::move(member));
}

bool ToggleMember(CChannelGroup& group, int uid) {
  auto at = LowerBound(group, uid);
  if (at != group.m_Channels.end() && (*at)->m_nUid == uid) {
    group.m_Channels.erase(at);
    return false;
  }
  AddMember(group, uid);
  return true;
}

std::unique_ptr<CProgramGroup> GroupByKey(const std::vector<KeyedProgram>& programs, const CString& firstName,
                                          const CString& emptyName, bool allInFirst) {
  auto set = std::make_unique<CProgramGroup>();
  auto first = std::make_unique<CChannelGroup>();
  first->m_strName = firstName;
  set->m_Groups.push_back(std::move(first));
  for (const KeyedProgram& program : programs) {
    // The replacement happens before the lookup, so programmes without a key share a group with
    // those whose key is the emptyName text.
    const CString& key = program.key.IsEmpty() ? emptyName : program.key;
    auto named = std::find_if(set->m_Groups.begin(), set->m_Groups.end(),
                              [&](const auto& group) { return group->m_strName == key; });
    if (named == set->m_Groups.end()) {
      auto group = std::make_unique<CChannelGroup>();
      group->m_strName = key;
      set->m_Groups.push_back(std::move(group));
      // push_back may move the vector's storage, so the iterator is taken again.
      named = set->m_Groups.end() - 1;
    }
    AddMember(**named, program.uid);
    // A programme that already joined group 0 through its key is not added twice, because
    // AddMember skips members.
    if (allInFirst) AddMember(*set->m_Groups.front(), program.uid);
  }
  return set;
}

ChannelSearch::Result ChannelSearch::Next(const CString& text, const std::vector<CString>& names, int selection) {
  if (text.IsEmpty()) return {Outcome::kEmptyText, -1};
  const int rows = static_cast<int>(names.size());
  if (rows == 0) return {Outcome::kNoProgrammes, -1};
  CString wanted = text;
  wanted.MakeUpper();
  // With 5 rows, selection 2 starts at row 3; selection 0 or 4 starts at the resume row.
  const int start = selection > 0 && selection < rows - 1 ? selection + 1 : resume_;
  for (int row = start; row < rows; ++row) {
    // MakeUpper changes the string in place, so the search works on a copy.
    CString name = names[static_cast<size_t>(row)];
    if (name.MakeUpper().Find(wanted) < 0) continue;
    matched_ = true;
    // After a hit on the last row this equals the row count, and a search from there finds nothing
    // left to scan.
    resume_ = row + 1;
    return {Outcome::kFound, row};
  }
  // Must be read before the reset below, which sends the next resumed search back to the top.
  const bool before = matched_ || start >= rows;
  resume_ = 0;
  matched_ = false;
  return {before ? Outcome::kNoMore : Outcome::kNoMatch, rows - 1};
}

}  // namespace zanti::settings
