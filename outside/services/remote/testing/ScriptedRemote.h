// ScriptedRemote.h: a stand-in for the remote-control service, for the tests of the program's
// remote-key client: registered under the service's class id, it records the key-map path, can
// be told to fail at creation, advise or initialise, and raises keys when the test says so, on
// the test's thread or on a thread of its own.
#pragma once

#include <string>
#include <vector>

#include "outside/services/remote/EarlyBound.h"
#include "outside/services/remote/RemoteEventSource.h"
#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/com/ComPtr.h"

namespace zoutside::remote::testing {

struct RemoteScript {
  HRESULT createResult = S_OK;      // a failure makes CoCreateInstance answer it
  HRESULT adviseResult = S_OK;      // a failure makes FindConnectionPoint answer it
  HRESULT initializeResult = S_OK;
};

class CScriptedRemote : public zplatform::com::CUnknownImpl<CEarlyBound<IZantiRemote>, IConnectionPointContainer> {
 public:
  explicit CScriptedRemote(const RemoteScript& script);

  HRESULT SetKeyMapPath(BSTR path) override;
  HRESULT Initialize() override;
  HRESULT Uninitialize() override;
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  // Raises down then up of code on the calling thread; answers the number of sinks called.
  int Press(int code);
  // The same on a thread of its own, joined before returning (the service's threading).
  int PressOnOwnThread(int code);
  // Raises one event with any message number, as a misbehaving service would.
  int Raise(int code, LONG message);

  std::vector<std::wstring> keyMapPaths;  // every path given, in order
  int initializeCalls = 0;
  int uninitializeCalls = 0;
  int Connections() const;

 private:
  ~CScriptedRemote() override;
  void* QueryExtraInterface(REFIID riid) override;

  RemoteScript script_;
  CRemoteEventSource events_;
};

// Registers the stand-in under the service's class id while it lives (the real service must
// not be registered meanwhile); Last() is the most recently created object, or null.
class ScopedScriptedRemote {
 public:
  explicit ScopedScriptedRemote(RemoteScript script = {});
  ~ScopedScriptedRemote();
  ScopedScriptedRemote(const ScopedScriptedRemote&) = delete;
  ScopedScriptedRemote& operator=(const ScopedScriptedRemote&) = delete;
  HRESULT registered() const { return registered_; }
  CScriptedRemote* Last() const;

 private:
  DWORD cookie_ = 0;
  HRESULT registered_ = E_FAIL;
};

}  // namespace zoutside::remote::testing
