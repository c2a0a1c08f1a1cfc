// Classes_test.cpp: loading the engine library registers the services beside the graphs, so the
// program creates them by class id as it would create a local server.
#include <gtest/gtest.h>

#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"

TEST(EngineClasses, TheRemoteServiceIsCreatedByItsClassId) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  {
    CComPtr<IZantiRemote> remote;
    EXPECT_EQ(CoCreateInstance(zoutside::remote::CLSID_ZantiRemote, nullptr, CLSCTX_LOCAL_SERVER,
                               zoutside::remote::IID_IZantiRemote, reinterpret_cast<void**>(&remote)),
              S_OK);
    EXPECT_NE(remote.p, nullptr);
  }
  CoUninitialize();
}
