// ClassTable_test.cpp: registering classes, creating them by class id, and the failures.
#include "platform/com/ClassTable.h"

#include <thread>

#include <gtest/gtest.h>

#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"
#include "platform/com/testing/TestThing.h"

using zplatform::com::testing::CreateTestThing;
using zplatform::com::testing::CTestThing;

namespace {

constexpr CLSID kThingClass = zplatform::base::GuidFromText("{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}");
constexpr CLSID kServiceClass = zplatform::base::GuidFromText("{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F6}");
constexpr CLSID kMissingClass = zplatform::base::GuidFromText("{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F7}");

class ClassTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    static const zplatform::com::ClassEntry kClasses[] = {
        {&kThingClass, CLSCTX_INPROC_SERVER, &CreateTestThing},
        {&kServiceClass, CLSCTX_LOCAL_SERVER, &CreateTestThing},
    };
    ASSERT_EQ(zplatform::com::RegisterClassTable(kClasses, 2, cookies_), S_OK);
  }
  void TearDown() override {
    zplatform::com::RevokeClassTable(cookies_, 2);
    CoUninitialize();
    EXPECT_EQ(CTestThing::s_live, 0);
  }
  DWORD cookies_[2] = {};
};

}  // namespace

TEST_F(ClassTableTest, CreatesRegisteredClassesInTheirContext) {
  CComPtr<ITestThing> thing;
  ASSERT_EQ(CoCreateInstance(kThingClass, nullptr, CLSCTX_INPROC_SERVER, IID_ITestThing, reinterpret_cast<void**>(&thing)), S_OK);
  EXPECT_EQ(thing->GetValue(), 7);
  CComPtr<ITestOther> service;
  EXPECT_EQ(service.CoCreateInstance(kServiceClass, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
  EXPECT_EQ(service->Twice(), 14);
  CComPtr<ITestOther> any;
  EXPECT_EQ(any.CoCreateInstance(kServiceClass), S_OK);  // CLSCTX_ALL
}

TEST_F(ClassTableTest, FailuresAnswerTheWindowsCodesAndNullTheOutput) {
  struct Row {
    const char* what;
    CLSID clsid;
    DWORD context;
    IID iid;
    HRESULT expected;
  } rows[] = {
      {"unknown class", kMissingClass, CLSCTX_ALL, IID_ITestThing, REGDB_E_CLASSNOTREG},
      {"wrong context", kServiceClass, CLSCTX_INPROC_SERVER, IID_ITestThing, REGDB_E_CLASSNOTREG},
      {"interface not offered", kThingClass, CLSCTX_ALL, IID_IClassFactory, E_NOINTERFACE},
  };
  for (const Row& row : rows) {
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CoCreateInstance(row.clsid, nullptr, row.context, row.iid, &p), row.expected) << row.what;
    EXPECT_EQ(p, nullptr) << row.what;
  }
  EXPECT_EQ(CoCreateInstance(kThingClass, nullptr, CLSCTX_ALL, IID_ITestThing, nullptr), E_POINTER);
  CComPtr<ITestThing> outer;
  outer.Attach(new CTestThing);
  void* p = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(CoCreateInstance(kThingClass, outer, CLSCTX_ALL, IID_ITestThing, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);
}

TEST_F(ClassTableTest, AThreadWithoutComGetsNotInitialized) {
  HRESULT hr = S_OK;
  void* p = reinterpret_cast<void*>(0x1);
  std::thread([&] { hr = CoCreateInstance(kThingClass, nullptr, CLSCTX_ALL, IID_ITestThing, &p); }).join();
  EXPECT_EQ(hr, CO_E_NOTINITIALIZED);
  EXPECT_EQ(p, nullptr);
}

TEST_F(ClassTableTest, RegisteringTwiceAndRevokingUnknownCookiesFail) {
  auto* factoryOwner = new CTestThing;  // any object will do for the duplicate check
  DWORD cookie = 0;
  EXPECT_EQ(CoRegisterClassObject(kThingClass, static_cast<ITestThing*>(factoryOwner), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            CO_E_OBJISREG);
  EXPECT_EQ(CoRegisterClassObject(kThingClass, nullptr, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), E_INVALIDARG);
  factoryOwner->Release();
  EXPECT_EQ(CoRevokeClassObject(0xFFFFFF), E_INVALIDARG);
}

TEST_F(ClassTableTest, ARevokedClassIsNoLongerCreated) {
  zplatform::com::RevokeClassTable(cookies_, 1);
  void* p = nullptr;
  EXPECT_EQ(CoCreateInstance(kThingClass, nullptr, CLSCTX_ALL, IID_ITestThing, &p), REGDB_E_CLASSNOTREG);
  cookies_[0] = 0;
}

TEST(CoInitializeEx, CountsPerThreadAndRefusesAModelChange) {
  std::thread([] {
    EXPECT_FALSE(zplatform::com::IsComInitializedOnThisThread());
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    int dummy = 0;
    EXPECT_EQ(CoInitializeEx(&dummy, COINIT_APARTMENTTHREADED), E_INVALIDARG);
    CoUninitialize();
    EXPECT_TRUE(zplatform::com::IsComInitializedOnThisThread());  // one left
    CoUninitialize();
    EXPECT_FALSE(zplatform::com::IsComInitializedOnThisThread());
    CoUninitialize();  // an extra call does nothing
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);  // a new model once ended
    CoUninitialize();
  }).join();
}
