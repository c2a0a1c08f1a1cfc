// TestThing.cpp: the COM tests' counted class.
#include "platform/com/testing/TestThing.h"

namespace zplatform::com::testing {

int CTestThing::s_live = 0;

HRESULT CreateTestThing(REFIID riid, void** ppv) {
  auto* thing = new CTestThing;
  HRESULT hr = thing->QueryInterface(riid, ppv);
  thing->Release();
  return hr;
}

}  // namespace zplatform::com::testing
