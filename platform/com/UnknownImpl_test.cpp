// UnknownImpl_test.cpp: QueryInterface answers, reference counts and CComPtr ownership.
#include "platform/com/UnknownImpl.h"

#include <gtest/gtest.h>

#include "platform/com/ComPtr.h"
#include "platform/com/testing/TestThing.h"

using zplatform::com::testing::CTestThing;

namespace {
constexpr IID kUnknownIid = zplatform::base::GuidFromText("{00000000-1111-2222-3333-444444444444}");
}  // namespace

TEST(QueryInterface, AnswersEachOfferedInterfaceAndRefusesOthers) {
  auto* thing = new CTestThing;
  void* p = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(thing->QueryInterface(kUnknownIid, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);  // out-parameter nulled on failure
  EXPECT_EQ(thing->QueryInterface(IID_ITestThing, nullptr), E_POINTER);
  ITestOther* other = nullptr;
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): only a failed test leaves it, counted by hand here
  ASSERT_EQ(thing->QueryInterface(IID_PPV_ARGS(&other)), S_OK);
  EXPECT_EQ(other->Twice(), 14);
  IUnknown *u1 = nullptr, *u2 = nullptr;
  thing->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u1));
  other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&u2));
  EXPECT_EQ(u1, u2);  // one identity whatever interface is asked
  EXPECT_EQ(u1->Release(), 3u);
  EXPECT_EQ(u2->Release(), 2u);
  EXPECT_EQ(other->Release(), 1u);
  EXPECT_EQ(thing->Release(), 0u);
  EXPECT_EQ(CTestThing::s_live, 0);
}

TEST(CComPtr, HoldsOneReferenceAndReleasesOnEveryPath) {
  {
    CComPtr<ITestThing> a;
    a.Attach(new CTestThing(3));
    CComPtr<ITestThing> b = a;  // copy adds one
    CComPtr<ITestThing> c = std::move(b);
    EXPECT_EQ(b.p, nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    CComPtr<ITestOther> other;
    EXPECT_EQ(a.QueryInterface(&other), S_OK);
    EXPECT_EQ(other->Twice(), 6);
    EXPECT_TRUE(other.IsEqualObject(a));
    ITestThing* out = nullptr;
    EXPECT_EQ(c.CopyTo(&out), S_OK);
    out->Release();
    ITestThing** slot = &c;  // an out-parameter slot releases what was held
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(CTestThing::s_live, 1);
  }
  EXPECT_EQ(CTestThing::s_live, 0);
  CComPtr<ITestOther> empty;
  ITestThing* none = reinterpret_cast<ITestThing*>(0x1);
  EXPECT_EQ(empty.QueryInterface(&none), E_POINTER);
  EXPECT_EQ(none, nullptr);
}
