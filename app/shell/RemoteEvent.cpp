// RemoteEvent.cpp: the remote-control service's event sink.
#include "app/shell/RemoteEvent.h"

#include "platform/win/WinUser.h"

CRemoteEvent::CRemoteEvent(HWND frame) : CDispatchSink(zoutside::remote::DIID_IZantiRemoteEvents), m_hFrame(frame) {
  AddMethod(zoutside::remote::DISPID_OnRemoteData, L"OnRemoteData", {VT_I4, VT_I4, VT_I4},
            [this](VARIANT* args, VARIANT*) {
              OnRemoteData(args[0].lVal, args[1].lVal, args[2].lVal);
              return S_OK;
            });
}

BOOL CRemoteEvent::OnRemoteData(LONG key, LONG message, LONG) {
  using namespace zoutside::remote;
  if (message != kRemoteKeyDown && message != kRemoteKeyUp) return FALSE;
  if (key < kFirstRemoteKey || key > kLastRemoteKey) return FALSE;
  return PostMessageW(m_hFrame, static_cast<UINT>(message), static_cast<WPARAM>(key), 0);
}
