// RemoteService.h: CRemoteService, the remote-control service: a local-server object with a
// thread of its own that raises key-down (1225) and key-up (1226) events with remote key codes
// through its connection point. Keys come from the key map's keyboard keys (a low-level
// keyboard hook), from lircd's socket when the map names one, and from the injection socket in
// the per-user runtime folder (README.md).
// Created through the class table (CoCreateInstance, CLSCTX_LOCAL_SERVER) by the program's
// remote-key client, which owns it. Its interface may be called from any thread; events are
// raised on the service thread, never under the service's lock, so a sink may call back in.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "outside/services/remote/EarlyBound.h"
#include "outside/services/remote/RemoteEventSource.h"
#include "outside/services/remote/KeyMap.h"
#include "outside/services/remote/RemoteInput.h"
#include "outside/services/remote/RemoteInterfaces.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"
#include "platform/win/KeyboardHook.h"

namespace zoutside::remote {

class CRemoteService : public zplatform::com::CUnknownImpl<CEarlyBound<IZantiRemote>, IConnectionPointContainer> {
 public:
  struct Options {
    std::string injectionSocket;  // empty: "remote.sock" in the per-user runtime folder
    std::string defaultKeyMap;    // empty: "remote/default.keymap" beside the program
    bool keyboardHook = true;
  };
  explicit CRemoteService(Options options);

  // --- IZantiRemote ---
  HRESULT SetKeyMapPath(BSTR path) override;
  HRESULT Initialize() override;
  HRESULT Uninitialize() override;

  // --- IConnectionPointContainer ---
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  // The injection socket in use, empty when none (another service holds it, or no folder).
  std::string InjectionSocketPath() const;

 private:
  ~CRemoteService() override;
  void* QueryExtraInterface(REFIID riid) override;

  void Run();
  void Raise(const std::vector<KeyEvent>& events);
  void Wake();
  bool OpenInjectionSocket();
  void AcceptClient();
  void ServeClient(size_t index);
  void ConnectLircd(uint64_t nowMs);
  void ReadLircd(uint64_t nowMs, std::vector<KeyEvent>* events);
  void CloseLircd(std::vector<KeyEvent>* events);
  std::shared_ptr<const KeyMap> CurrentMap() const;

  // The keyboard hook: one service at a time owns it.
  static LRESULT HookProc(int code, WPARAM wp, LPARAM lp);
  bool OnHookKey(unsigned vk, bool down);
  void InstallHook();
  void RemoveHook();

  const Options options_;
  CRemoteEventSource events_;

  mutable std::mutex mutex_;
  std::shared_ptr<const KeyMap> map_;   // GUARDED_BY(mutex_); swapped whole
  std::vector<KeyEvent> hookEvents_;    // GUARDED_BY(mutex_); taken by the service thread
  std::vector<unsigned> heldKeys_;      // GUARDED_BY(mutex_); keyboard keys down now
  std::string socketPath_;              // GUARDED_BY(mutex_)

  std::mutex lifeMutex_;  // serialises Initialize and Uninitialize
  std::thread thread_;    // GUARDED_BY(lifeMutex_)
  std::atomic<bool> stop_{false};
  int wakeFd_ = -1;  // GUARDED_BY(mutex_) for writers; an eventfd while the thread runs

  // Service thread only.
  int listenFd_ = -1;
  std::vector<int> clients_;
  int lircdFd_ = -1;
  std::string lircdPath_;
  uint64_t lircdRetryMs_ = 0;
  LircDecoder lirc_;
  HHOOK hook_ = nullptr;  // GUARDED_BY(lifeMutex_)
};

// The class-table entry: a new service per creation, answering riid.
HRESULT CreateRemoteService(REFIID riid, void** ppv);
inline constexpr zplatform::com::ClassEntry kRemoteServiceClass = {&CLSID_ZantiRemote, CLSCTX_LOCAL_SERVER,
                                                                   &CreateRemoteService};

}  // namespace zoutside::remote
