// Map_test.cpp: lookups, inserts, removal during a walk, and string and GUID keys.
#include "platform/base/Map.h"

#include <gtest/gtest.h>

#include "platform/base/Guid.h"

TEST(CMap, LookupSetAtAndOperatorIndex) {
  CMap<int, int, CString, const CString&> map;
  CString value = L"poison";
  EXPECT_FALSE(map.Lookup(1, value));
  EXPECT_EQ(value, L"poison");  // untouched on a miss
  map.SetAt(1, L"one");
  map[2] = L"two";
  map[1] = L"uno";
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_TRUE(map.Lookup(1, value));
  EXPECT_EQ(value, L"uno");
  EXPECT_TRUE(map[3].IsEmpty());  // operator[] adds
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_TRUE(map.RemoveKey(3));
  EXPECT_FALSE(map.RemoveKey(3));
}

TEST(CMap, WalkSeesEveryPairAndSurvivesRemovingTheCurrentOne) {
  CMap<CString, LPCTSTR, int, int> map;
  map[L"a"] = 1;
  map[L"b"] = 2;
  map[L"c"] = 3;
  int sum = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    CString key;
    int v = 0;
    map.GetNextAssoc(pos, key, v);
    sum += v;
    if (key == L"b") map.RemoveKey(key);
  }
  EXPECT_EQ(sum, 6);
  EXPECT_EQ(map.GetCount(), 2);
  map.RemoveAll();
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMap, GuidKeys) {
  CMap<GUID, const GUID&, int, int> map;
  GUID a{}, b{};
  CoCreateGuid(&a);
  CoCreateGuid(&b);
  map[a] = 1;
  map[b] = 2;
  int v = 0;
  EXPECT_TRUE(map.Lookup(b, v));
  EXPECT_EQ(v, 2);
}
