// RemoteEvent.cpp: the remote-control service's event sink.
#include "app/shell/RemoteEvent.h"

#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/base/DebugChannel.h"

namespace {
// Takes key events from the remote-control service through dispatch and passes them to the frame
// window as posted messages. The constructor registers a handler for the event's dispatch id, and
// that handler calls OnRemoteData, which posts the two key messages and drops the rest.
constexpr zplatform::base::DebugChannel kShellChannel("shell", "ZANTI_SHELL_TRACE");
}  // namespace

CRemoteEvent::CRemoteEvent(CWnd* frame)
    : CDispatchSink(zoutside::remote::DIID_IZantiRemoteEvents), m_hWnd(frame ? frame->GetSafeHwnd() : nullptr) {
  // The handler reads its arguments in declared order, key first, although the caller's array
  // holds them last first.
  AddMethod(zoutside::remote::DISPID_OnRemoteData, L"OnRemoteData", {VT_I4, VT_I4, VT_I4},
            [this](VARIANT* args, VARIANT*) {
              OnRemoteData(args[0].lVal, args[1].lVal, args[2].lVal);
              return S_OK;
            });
}

void CRemoteEvent::OnRemoteData(LONG key, LONG message, LONG /*unused*/) {
  if (message != static_cast<LONG>(zanti::msg::kRemoteKeyDown) &&
      message != static_cast<LONG>(zanti::msg::kRemoteKeyUp)) {
    kShellChannel.WarnOnce("remote event with a message other than key down or key up dropped");
    ZPLATFORM_TRACE(kShellChannel, "remote event message %d dropped", static_cast<int>(message));
    return;
  }
  ::PostMessageW(m_hWnd, static_cast<UINT>(message), static_cast<WPARAM>(key), 0);
}
