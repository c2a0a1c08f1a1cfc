// ScriptedRemote.cpp: the scripted stand-in and its registration.
#include "outside/services/remote/testing/ScriptedRemote.h"

#include <mutex>
#include <thread>

#include "platform/com/ClassTable.h"

namespace zoutside::remote::testing {
namespace {

std::mutex g_mutex;
RemoteScript g_script;                // GUARDED_BY(g_mutex)
CScriptedRemote* g_last = nullptr;    // GUARDED_BY(g_mutex); cleared when it goes

HRESULT CreateScripted(REFIID riid, void** ppv) {
  *ppv = nullptr;
  RemoteScript script;
  {
    std::lock_guard lk(g_mutex);
    script = g_script;
  }
  if (FAILED(script.createResult)) return script.createResult;
  CComPtr<IZantiRemote> remote;
  auto* object = new CScriptedRemote(script);
  remote.Attach(object);
  {
    std::lock_guard lk(g_mutex);
    g_last = object;
  }
  return remote->QueryInterface(riid, ppv);
}

}  // namespace

CScriptedRemote::CScriptedRemote(const RemoteScript& script) : script_(script), events_(this) {}

// Last() must not hand out a freed object.
CScriptedRemote::~CScriptedRemote() {
  std::lock_guard lk(g_mutex);
  if (g_last == this) g_last = nullptr;
}

void* CScriptedRemote::QueryExtraInterface(REFIID riid) {
  if (IsEqualIID(riid, IID_IDispatch)) return static_cast<IDispatch*>(static_cast<IZantiRemote*>(this));
  return nullptr;
}

HRESULT CScriptedRemote::SetKeyMapPath(BSTR path) {
  keyMapPaths.emplace_back(path ? path : L"");
  return S_OK;
}

HRESULT CScriptedRemote::Initialize() {
  ++initializeCalls;
  return script_.initializeResult;
}

HRESULT CScriptedRemote::Uninitialize() {
  ++uninitializeCalls;
  return S_OK;
}

HRESULT CScriptedRemote::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT CScriptedRemote::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  if (FAILED(script_.adviseResult)) return script_.adviseResult;
  return events_.Find(riid, ppCP);
}

int CScriptedRemote::Raise(int code, LONG message) { return events_.Fire(code, message); }

int CScriptedRemote::Press(int code) {
  const int n = Raise(code, kRemoteKeyDown);
  Raise(code, kRemoteKeyUp);
  return n;
}

int CScriptedRemote::PressOnOwnThread(int code) {
  int n = 0;
  std::thread([&] { n = Press(code); }).join();
  return n;
}

int CScriptedRemote::Connections() const { return events_.Connections(); }

ScopedScriptedRemote::ScopedScriptedRemote(RemoteScript script) {
  {
    std::lock_guard lk(g_mutex);
    g_script = script;
    g_last = nullptr;
  }
  const zplatform::com::ClassEntry entry = {&CLSID_ZantiRemote, CLSCTX_LOCAL_SERVER, &CreateScripted};
  registered_ = zplatform::com::RegisterClassTable(&entry, 1, &cookie_);
}

ScopedScriptedRemote::~ScopedScriptedRemote() {
  if (SUCCEEDED(registered_)) zplatform::com::RevokeClassTable(&cookie_, 1);
  std::lock_guard lk(g_mutex);
  g_last = nullptr;
}

CScriptedRemote* ScopedScriptedRemote::Last() const {
  std::lock_guard lk(g_mutex);
  return g_last;
}

}  // namespace zoutside::remote::testing
