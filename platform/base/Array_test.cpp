// Array_test.cpp: growth, inserts, removals and index checks of the array family.
#include "platform/base/Array.h"

#include <gtest/gtest.h>

#include "platform/base/Archive.h"

TEST(CArray, AddInsertRemoveAndGrow) {
  CArray<int, int> a;
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(a.Add(10), 0);
  EXPECT_EQ(a.Add(30), 1);
  a.InsertAt(1, 20);
  // The size is 3 here, so two zeros fill slots 3 and 4 and the two sevens land in 5 and 6, giving
  // size 7.
  a.InsertAt(5, 7, 2);  // past the end: grows with zeros first
  EXPECT_EQ(a.GetSize(), 7);
  EXPECT_EQ(a[1], 20);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[6], 7);
  // Takes out the two filler zeros, so the sevens move down to slots 3 and 4.
  a.RemoveAt(3, 2);
  EXPECT_EQ(a.GetSize(), 5);
  a.SetAtGrow(7, 99);
  EXPECT_EQ(a.GetUpperBound(), 7);
  EXPECT_EQ(a.GetAt(7), 99);
  CArray<int, int> b;
  b.Copy(a);
  // Append returns the index of the first element it added, which is the old size of 8.
  EXPECT_EQ(b.Append(a), 8);
  EXPECT_EQ(b.GetSize(), 16);
  // Inserts all 16 elements of b ahead of the 8 in a, hence 24.
  a.InsertAt(0, &b);
  EXPECT_EQ(a.GetSize(), 24);
  a.SetSize(2);
  EXPECT_EQ(a.GetSize(), 2);
}

TEST(CArray, IndexOutOfRangeThrowsInvalidArgAndKeepsTheArray) {
  CArray<int, int> a;
  a.Add(1);
  auto expectThrow = [](auto call) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (CInvalidArgException* e) {
      // The exception arrives as a pointer, so the handler has to release it itself.
      e->Delete();
    }
  };
  expectThrow([&] { a.GetAt(1); });
  expectThrow([&] { a.SetAt(-1, 5); });
  expectThrow([&] { a.RemoveAt(0, 2); });
  expectThrow([&] { a.SetSize(-1); });
  expectThrow([&] { a.SetAtGrow(-1, 0); });
  EXPECT_EQ(a.GetSize(), 1);
  EXPECT_EQ(a[0], 1);
}

TEST(CStringArray, TakesLiteralsAndArchivesAsCountThenStrings) {
  CStringArray names;
  names.Add(L"one");
  names.Add(CString(L"two"));
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    names.Serialize(ar);
  }
  EXPECT_EQ(file.GetLength(), 2u + 2 * (4 + 6));
  file.SeekToBegin();
  CStringArray back;
  // Loading must replace this entry: the size expected below is 2, not 3.
  back.Add(L"dropped");
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[1], L"two");
}

TEST(CObArray, ArchivesObjectsByReference) {
  CStringArray inner;
  inner.Add(L"x");
  CObArray objects;
  objects.Add(&inner);
  // The same pointer goes in twice to check that loading yields one shared object, not two copies.
  objects.Add(&inner);
  objects.Add(nullptr);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    objects.Serialize(ar);
  }
  file.SeekToBegin();
  CObArray back;
  CArchive ar(&file, CArchive::load);
  back.Serialize(ar);
  ASSERT_EQ(back.GetSize(), 3);
  ASSERT_NE(back[0], nullptr);
  EXPECT_EQ(back[0], back[1]);
  EXPECT_EQ(back[2], nullptr);
  EXPECT_EQ(static_cast<CStringArray*>(back[0])->GetAt(0), L"x");
  // Slots 0 and 1 hold the same loaded object, so it is deleted once.
  delete back[0];
}
