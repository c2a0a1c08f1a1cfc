// Bstr_test.cpp: BSTR allocation, lengths with embedded terminators, reallocation; task memory.
#include "platform/com/Bstr.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/base/testing/LeakCounts.h"
#include "platform/com/TaskMem.h"

TEST(SysAllocString, CopiesTextAndKeepsItsLength) {
  BSTR b = SysAllocString(L"Zanti");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b, L"Zanti");
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(SysStringByteLen(b), 5u * sizeof(OLECHAR));
  SysFreeString(b);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(SysAllocStringLen, KeepsEmbeddedTerminatorsAndZeroFillsWithoutSource) {
  const OLECHAR text[] = {L'a', 0, L'b'};
  BSTR b = SysAllocStringLen(text, 3);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 3u);
  EXPECT_EQ(b[2], L'b');
  EXPECT_EQ(b[3], 0);  // terminated after the length
  SysFreeString(b);
  BSTR z = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(SysStringLen(z), 4u);
  EXPECT_EQ(z[0], 0);
  SysFreeString(z);
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);  // too long: null, no crash
}

TEST(SysReAllocString, ReplacesEvenFromItsOwnText) {
  BSTR b = SysAllocString(L"hello");
  EXPECT_TRUE(SysReAllocString(&b, b + 1));
  EXPECT_STREQ(b, L"ello");
  EXPECT_TRUE(SysReAllocStringLen(&b, L"xyz", 2));
  EXPECT_EQ(SysStringLen(b), 2u);
  EXPECT_FALSE(SysReAllocString(nullptr, L"x"));
  SysFreeString(b);
}

TEST(CoTaskMemAlloc, ZeroBytesGiveABlockAndReallocGrows) {
  void* p = CoTaskMemAlloc(0);
  EXPECT_NE(p, nullptr);
  p = CoTaskMemRealloc(p, 64);
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, 64);
  EXPECT_EQ(CoTaskMemRealloc(p, 0), nullptr);  // frees
  CoTaskMemFree(nullptr);
}

TEST(CoTaskMemAlloc, LiveBlockCountFollowsEveryAllocationAndFree) {
  const long before = TaskMemLiveBlocksForTesting();
  void* a = CoTaskMemAlloc(8);
  void* b = CoTaskMemRealloc(nullptr, 8);
  EXPECT_EQ(TaskMemLiveBlocksForTesting(), before + 2);
  b = CoTaskMemRealloc(b, 4096);  // a move is still one block
  EXPECT_EQ(TaskMemLiveBlocksForTesting(), before + 2);
  CoTaskMemFree(a);
  EXPECT_EQ(CoTaskMemRealloc(b, 0), nullptr);
  CoTaskMemFree(nullptr);
  EXPECT_EQ(TaskMemLiveBlocksForTesting(), before);
}
