// CoInit.h: per-thread COM initialisation.
// Stands in for CoInitialize, CoInitializeEx and CoUninitialize of objbase.h. Backed by a
// thread_local count and threading model.
// Differs from Windows: there are no apartments and no marshalling; objects are called on the
// caller's thread whatever model it chose. The model is kept only for the answers: the first
// call S_OK, a later call with the same model S_FALSE, another model RPC_E_CHANGED_MODE.
// Creating objects needs an initialised thread (CO_E_NOTINITIALIZED otherwise); memory and
// BSTR calls do not.
#pragma once

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_DISABLE_OLE1DDE 0x4
#define COINIT_SPEED_OVER_MEMORY 0x8

// pvReserved must be null (E_INVALIDARG otherwise).
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
// The same as CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED).
HRESULT CoInitialize(LPVOID pvReserved);
// Ends one successful initialisation of this thread; extra calls do nothing.
void CoUninitialize();

namespace zplatform::com {
// True when this thread has an initialisation that CoUninitialize has not ended.
bool IsComInitializedOnThisThread();
}  // namespace zplatform::com
