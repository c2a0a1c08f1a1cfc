// Object_test.cpp: run-time class records, kind tests and creation by class name.
#include "platform/base/Object.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CStoredCircle : public CCircle {
  DECLARE_SERIAL(CStoredCircle)
};
IMPLEMENT_SERIAL(CStoredCircle, CCircle, 4)

}  // namespace

namespace zplatform::base::testing::engine {
class CStateBase : public CObject {
  DECLARE_DYNAMIC(CStateBase)
};
IMPLEMENT_DYNAMIC(CStateBase, CObject)
}  // namespace zplatform::base::testing::engine

namespace zplatform::base::testing::ui {
class CPageState : public zplatform::base::testing::engine::CStateBase {
  DECLARE_SERIAL(CPageState)
};
IMPLEMENT_SERIAL(CPageState, zplatform::base::testing::engine::CStateBase, 1)
}  // namespace zplatform::base::testing::ui

TEST(CRuntimeClass, BaseInAnotherNamespaceAndBareClassName) {
  zplatform::base::testing::ui::CPageState state;
  EXPECT_TRUE(state.IsKindOf(RUNTIME_CLASS(zplatform::base::testing::engine::CStateBase)));
  EXPECT_STREQ(state.GetRuntimeClass()->m_lpszClassName, "CPageState");
  EXPECT_EQ(CRuntimeClass::FromName("CPageState"), RUNTIME_CLASS(zplatform::base::testing::ui::CPageState));
}

TEST(CRuntimeClass, RecordsNameSchemaAndBase) {
  const CRuntimeClass* c = RUNTIME_CLASS(CStoredCircle);
  EXPECT_STREQ(c->m_lpszClassName, "CStoredCircle");
  EXPECT_EQ(c->m_wSchema, 4u);
  EXPECT_EQ(c->GetBaseClass(), RUNTIME_CLASS(CCircle));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->m_wSchema, 0xFFFFu);
  EXPECT_EQ(RUNTIME_CLASS(CObject)->GetBaseClass(), nullptr);
}

TEST(CObjectIsKindOf, FollowsTheBaseChainOnly) {
  CCircle circle;
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CStoredCircle)));
  EXPECT_EQ(circle.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_FALSE(circle.IsSerializable());
  EXPECT_TRUE(CStoredCircle().IsSerializable());
}

TEST(CRuntimeClassCreateObject, CreatesOnlyClassesWithDynamicCreation) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
}

TEST(CRuntimeClassFromName, FindsSerialisableClassesByName) {
  EXPECT_EQ(CRuntimeClass::FromName("CStoredCircle"), RUNTIME_CLASS(CStoredCircle));
  EXPECT_EQ(CRuntimeClass::FromName(L"CStoredCircle"), RUNTIME_CLASS(CStoredCircle));
  EXPECT_EQ(CRuntimeClass::FromName("CCircle"), nullptr);  // dynamic, not serialisable
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
  std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CStoredCircle"));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CStoredCircle)));
}
