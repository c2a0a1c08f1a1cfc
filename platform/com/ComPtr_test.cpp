// ComPtr_test.cpp: CComPtr keeps exactly one reference through copies, moves and out-params.
#include "platform/com/ComPtr.h"

#include <utility>

#include <gtest/gtest.h>

#include "platform/com/testing/TestThing.h"

using zplatform::com::testing::CTestThing;

TEST(CComPtr, MovesAndCopiesKeepOneReferenceEach) {
  {
    CComPtr<ITestThing> a;
    a.Attach(new CTestThing(3));
    CComPtr<ITestThing> b;
    b = std::move(a);  // the source is emptied, not released through its out-param operator
    EXPECT_EQ(a.p, nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetValue(), 3);
    CComPtr<ITestThing>& self = b;
    b = std::move(self);
    ASSERT_NE(b, nullptr);
    CComPtr<ITestThing> c(b);
    CComPtr<ITestThing> d;
    d = c;
    EXPECT_EQ(CTestThing::s_live, 1);
  }
  EXPECT_EQ(CTestThing::s_live, 0);
}
