// CoInit.cpp: the thread's initialisation count and model.
#include "platform/com/CoInit.h"

namespace {

constexpr DWORD kModelMask = COINIT_APARTMENTTHREADED;

thread_local int t_initCount = 0;
thread_local DWORD t_model = 0;

}  // namespace

HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit) {
  if (pvReserved) return E_INVALIDARG;
  DWORD model = dwCoInit & kModelMask;
  if (t_initCount > 0) {
    if (model != t_model) return RPC_E_CHANGED_MODE;
    ++t_initCount;
    return S_FALSE;
  }
  t_model = model;
  t_initCount = 1;
  return S_OK;
}

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  if (t_initCount > 0) --t_initCount;
}

namespace zplatform::com {
bool IsComInitializedOnThisThread() { return t_initCount > 0; }
}  // namespace zplatform::com
