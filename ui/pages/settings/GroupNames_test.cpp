// GroupNames_test.cpp: the group names page's edits keep group 0 where it is, refuse moves past
// either end, and survive a write and a reload of the group file.
#include "ui/pages/settings/GroupNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

using namespace zanti::settings;

// A set of groups "All", "A", "B", "C"; group "A" holds uid 7.
std::unique_ptr<CProgramGroup> FourGroups() {
  auto set = std::make_unique<CProgramGroup>();
  for (const wchar_t* name : {L"All", L"A", L"B", L"C"}) {
    auto group = std::make_unique<CChannelGroup>();
    group->m_strName = name;
    set->m_Groups.push_back(std::move(group));
  }
  // A single member in one group is enough to show whether members follow their group through
  // moves, saving and loading.
  auto member = std::make_unique<CGChannel>();
  member->m_nUid = 7;
  set->m_Groups[1]->m_Channels.push_back(std::move(member));
  return set;
}

// Lists group 0 as well, unlike the rows, so an edit that displaced it would show in the string.
std::wstring Names(const CProgramGroup& set) {
  std::wstring out;
  for (const auto& group : set.m_Groups) out += std::wstring(group->m_strName.GetString()) + L",";
  return out;
}

TEST(GroupNames, RowsSkipGroupZero) {
  GroupNames names;
  names.Reset(FourGroups());
  // Four groups, three rows: row 0 is "A" at index 1 and row 2 is "C" at index 3.
  ASSERT_EQ(names.RowCount(), 3);
  EXPECT_STREQ(names.RowName(0).GetString(), L"A");
  EXPECT_STREQ(names.RowName(2).GetString(), L"C");
  EXPECT_TRUE(names.RowName(3).IsEmpty());
  EXPECT_TRUE(names.RowName(-1).IsEmpty());
}

// A failing case prints the operation as its number: 0 for up, 1 for down, 2 for delete.
enum class Op { kUp, kDown, kDelete };

// One edit on a fresh set: after holds every group name including group 0, and for a refused edit
// it equals the starting order.
struct EditCase {
  Op op;
  int row;
  bool changed;
  const wchar_t* after;
};

TEST(GroupNames, EditsTable) {
  const EditCase cases[] = {
      {Op::kUp, 0, false, L"All,A,B,C,"},  // the first row never passes group 0
      {Op::kUp, 1, true, L"All,B,A,C,"},
      {Op::kUp, 2, true, L"All,A,C,B,"},
      {Op::kDown, 2, false, L"All,A,B,C,"},  // the last row stays
      {Op::kDown, 0, true, L"All,B,A,C,"},
      {Op::kDown, 1, true, L"All,A,C,B,"},
      {Op::kDelete, 0, true, L"All,B,C,"},
      {Op::kDelete, 2, true, L"All,A,B,"},
      {Op::kDelete, 3, false, L"All,A,B,C,"},
      {Op::kUp, -1, false, L"All,A,B,C,"},
      {Op::kDown, 5, false, L"All,A,B,C,"},
  };
  for (const EditCase& c : cases) {
    GroupNames names;
    // Each case gets its own set, so its row refers to All, A, B, C whatever the earlier cases
    // changed.
    names.Reset(FourGroups());
    // Any operation other than up or down ends in Delete, so a new Op value needs its own branch
    // here.
    bool changed = c.op == Op::kUp ? names.MoveUp(c.row) : c.op == Op::kDown ? names.MoveDown(c.row) : names.Delete(c.row);
    EXPECT_EQ(changed, c.changed) << static_cast<int>(c.op) << " row " << c.row;
    EXPECT_EQ(Names(*names.Set()), c.after) << static_cast<int>(c.op) << " row " << c.row;
  }
}

TEST(GroupNames, MovedGroupKeepsItsMembers) {
  GroupNames names;
  names.Reset(FourGroups());
  // Row 0 is "A" at index 1; after the move it stands at index 2 and "B" at index 1.
  ASSERT_TRUE(names.MoveDown(0));
  ASSERT_EQ(names.Set()->m_Groups[2]->m_Channels.size(), 1u);
  EXPECT_EQ(names.Set()->m_Groups[2]->m_Channels[0]->m_nUid, 7);
  // "B" had no members, so an empty list here shows that uid 7 was not left behind at the old
  // position.
  EXPECT_TRUE(names.Set()->m_Groups[1]->m_Channels.empty());
}

TEST(GroupNames, EmptyNamesAddAndRenameNothing) {
  GroupNames names;
  names.Reset(FourGroups());
  EXPECT_FALSE(names.Add(CString()));
  // Row 1 exists, so the refusal comes from the empty name alone.
  EXPECT_FALSE(names.Rename(1, CString()));
  EXPECT_TRUE(names.Add(CString(L"A")));  // duplicates are accepted
  // Row 1 is index 2, so "B" becomes "News".
  EXPECT_TRUE(names.Rename(1, CString(L"News")));
  // The added group makes four rows, 0 to 3, so row 4 is the first one out of range.
  EXPECT_FALSE(names.Rename(4, CString(L"X")));
  EXPECT_EQ(Names(*names.Set()), L"All,A,News,C,A,");
}

TEST(GroupNames, WithoutSetEverythingIsRefusedAndNothingWritten) {
  zplatform::base::testing::TempDir dir;
  // Reset is not called, so the object holds no set at all, which differs from a set with only
  // group 0.
  GroupNames names;
  const CString path = GroupFilePath(CString(dir.path().c_str()), 1, 5, 0);
  EXPECT_EQ(names.RowCount(), 0);
  EXPECT_FALSE(names.Add(CString(L"A")));
  EXPECT_FALSE(names.MoveUp(0));
  EXPECT_EQ(names.Save(path), S_FALSE);
  // This is the name GroupFilePath builds from 1, 5 and 0, so the check looks at the very file
  // Save was given.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PG_1_5_0.xml"));
}

TEST(GroupNames, EditsSurviveWriteAndReload) {
  zplatform::base::testing::TempDir dir;
  const CString path = GroupFilePath(CString(dir.path().c_str()), 82, 1, 2);
  EXPECT_TRUE(std::wstring(path.GetString()).ends_with(L"/PG_82_1_2.xml"));
  GroupNames names;
  names.Reset(FourGroups());
  // Deleting row 1 removes "B" and leaves All, A, C; moving row 1 up gives All, C, A; "Film" then
  // goes to the end.
  ASSERT_TRUE(names.Delete(1));
  ASSERT_TRUE(names.MoveUp(1));
  ASSERT_TRUE(names.Add(CString(L"Film")));
  ASSERT_EQ(names.Save(path), S_OK);
  auto loaded = LoadProgramGroups(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(*loaded), L"All,C,A,Film,");
  // "A" ended at index 2, and its member must come back from the file under that group.
  ASSERT_EQ(loaded->m_Groups[2]->m_Channels.size(), 1u);
  EXPECT_EQ(loaded->m_Groups[2]->m_Channels[0]->m_nUid, 7);
}

TEST(GroupNames, DeletingEveryRowLeavesGroupZero) {
  zplatform::base::testing::TempDir dir;
  const CString path = GroupFilePath(CString(dir.path().c_str()), 1, 5, 0);
  GroupNames names;
  names.Reset(FourGroups());
  while (names.RowCount() > 0) ASSERT_TRUE(names.Delete(0));
  // Deleting row 0 repeatedly removes A, B and C in turn, since the rest move up each time. The
  // file then holds group 0 alone and must still load as a set.
  ASSERT_EQ(names.Save(path), S_OK);
  auto loaded = LoadProgramGroups(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Names(*loaded), L"All,");
}

}  // namespace
