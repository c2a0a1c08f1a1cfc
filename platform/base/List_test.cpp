// List_test.cpp: POSITION walks, inserts and removals of the list family, and their archives.
#include "platform/base/List.h"

#include <gtest/gtest.h>

#include "platform/base/Archive.h"
#include "platform/base/testing/HexBytes.h"

namespace {

std::vector<int> Items(const CList<int, int>& list) {
  std::vector<int> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

}  // namespace

TEST(CList, AddWalkFindAndRemoveByPosition) {
  CList<int, int> list;
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(2);
  POSITION three = list.AddTail(3);
  list.AddHead(1);
  list.InsertAfter(three, 5);
  list.InsertBefore(list.Find(5), 4);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetAt(list.FindIndex(2)), 3);
  EXPECT_EQ(list.FindIndex(5), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.Find(9), nullptr);
  EXPECT_EQ(list.Find(3, three), nullptr);  // search starts after the given position

  // Removing the element just walked over keeps the walk going.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (list.GetNext(pos) % 2 == 0) list.RemoveAt(at);
  }
  EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 5}));
  POSITION back = list.GetTailPosition();
  EXPECT_EQ(list.GetPrev(back), 5);
  EXPECT_EQ(list.GetPrev(back), 3);
  EXPECT_EQ(list.GetPrev(back), 1);
  EXPECT_EQ(back, nullptr);
  EXPECT_EQ(list.RemoveHead(), 1);
  EXPECT_EQ(list.RemoveTail(), 5);
  EXPECT_EQ(list.GetHead(), 3);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CList, EmptyListAndNullPositionThrowInvalidArg) {
  CList<int, int> list;
  auto expectThrow = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  };
  expectThrow([&] { list.GetHead(); });
  expectThrow([&] { list.RemoveTail(); });
  POSITION none = nullptr;
  expectThrow([&] { list.GetNext(none); });
  expectThrow([&] { list.RemoveAt(nullptr); });
  // A null position for the inserts means head or tail.
  list.InsertAfter(nullptr, 2);
  list.InsertBefore(nullptr, 1);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2}));
}

TEST(CPtrList, HoldsPointersAndAppendsWholeLists) {
  int a = 0, b = 0;
  CPtrList one, two;
  one.AddTail(&a);
  two.AddTail(&b);
  one.AddTail(&two);
  one.AddHead(&two);
  EXPECT_EQ(one.GetCount(), 3);
  EXPECT_EQ(one.GetHead(), &b);
  EXPECT_EQ(one.GetTail(), &b);
  EXPECT_NE(one.Find(&a), nullptr);
  EXPECT_TRUE(one.IsKindOf(RUNTIME_CLASS(CPtrList)));
}

TEST(CStringList, ArchivesAsCountThenStrings) {
  CStringList list;
  list.AddTail(CString(L"a"));
  list.AddTail(CString(L""));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
  }
  file.SeekToBegin();
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  EXPECT_EQ(zplatform::base::testing::ToHex(bytes), "02 00 FF FE FF 01 61 00 FF FE FF 00");
  file.SeekToBegin();
  CStringList back;
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetHead(), L"a");
}

TEST(CObList, ACountBeyondTheDataIsRefusedBeforeReading) {
  auto bytes = zplatform::base::testing::FromHex("FF FF FF FF FF 0F 00 00");  // 0x0FFFFFFF objects
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CObList list;
  try {
    list.Serialize(ar);
    FAIL();
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    e->Delete();
  }
  EXPECT_TRUE(list.IsEmpty());
}
