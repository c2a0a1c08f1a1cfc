// RemoteService.cpp: the service object, its thread (one poll loop over the wake-up event, the
// injection socket and its clients, and lircd) and the keyboard hook.
#include "outside/services/remote/RemoteService.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "outside/common/ProgramFolder.h"
#include "outside/common/RuntimeFolder.h"
#include "outside/common/UnixSocket.h"
#include "outside/services/remote/RemoteTrace_private.h"
#include "platform/base/Utf.h"
#include "platform/com/Bstr.h"
#include "platform/sys/Clock.h"
#include "platform/win/WinUser.h"

namespace zoutside::remote {
namespace {

constexpr size_t kMaxClients = 8;
constexpr uint64_t kLircdRetryMs = 2000;

// The hook belongs to one service at a time; HookProc reaches it through this.
// Lock order: g_hookMutex, then a service's mutex_.
std::mutex g_hookMutex;
CRemoteService* g_hookOwner = nullptr;  // GUARDED_BY(g_hookMutex)
HHOOK g_hook = nullptr;                 // GUARDED_BY(g_hookMutex)

bool PeerIsThisUser(int fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

void SendReply(int fd, const char* text) { ::send(fd, text, std::strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT); }

}  // namespace

CRemoteService::CRemoteService(Options options) : options_(std::move(options)), events_(this) {}

CRemoteService::~CRemoteService() { Uninitialize(); }

void* CRemoteService::QueryExtraInterface(REFIID riid) {
  if (IsEqualIID(riid, IID_IDispatch)) return static_cast<IDispatch*>(static_cast<IZantiRemote*>(this));
  return nullptr;
}

HRESULT CRemoteService::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT CRemoteService::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) { return events_.Find(riid, ppCP); }

std::shared_ptr<const KeyMap> CRemoteService::CurrentMap() const {
  std::lock_guard lk(mutex_);
  return map_;
}

std::string CRemoteService::InjectionSocketPath() const {
  std::lock_guard lk(mutex_);
  return socketPath_;
}

HRESULT CRemoteService::SetKeyMapPath(BSTR path) {
  const std::string file = path ? zplatform::base::detail::WideToUtf8(path) : std::string();
  ZREMOTE_TRACE("SetKeyMapPath(\"%s\")", file.c_str());
  auto map = std::make_shared<KeyMap>();
  if (file.empty() || !LoadKeyMap(file, map.get())) {
    ZREMOTE_TRACE("key map \"%s\" does not load; the current map stays", file.c_str());
    return E_INVALIDARG;
  }
  {
    std::lock_guard lk(mutex_);
    map_ = std::move(map);
  }
  Wake();  // lircd may be another socket now
  return S_OK;
}

HRESULT CRemoteService::Initialize() {
  std::lock_guard life(lifeMutex_);
  if (thread_.joinable()) return S_FALSE;
  if (!CurrentMap()) {
    const std::string file = options_.defaultKeyMap.empty() ? zoutside::common::ProgramFolder() + "/remote/default.keymap"
                                                           : options_.defaultKeyMap;
    auto map = std::make_shared<KeyMap>();
    if (!LoadKeyMap(file, map.get())) ZREMOTE_TRACE("default key map \"%s\" does not load", file.c_str());
    std::lock_guard lk(mutex_);
    map_ = std::move(map);
  }
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) return HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY);
  {
    std::lock_guard lk(mutex_);
    wakeFd_ = wake;
  }
  OpenInjectionSocket();
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  if (options_.keyboardHook) InstallHook();
  ZREMOTE_TRACE("Initialize: socket \"%s\"", InjectionSocketPath().c_str());
  return S_OK;
}

HRESULT CRemoteService::Uninitialize() {
  std::lock_guard life(lifeMutex_);
  if (!thread_.joinable()) return S_FALSE;
  RemoveHook();
  stop_ = true;
  Wake();
  thread_.join();
  std::lock_guard lk(mutex_);
  ::close(wakeFd_);
  wakeFd_ = -1;
  ZREMOTE_TRACE("Uninitialize");
  return S_OK;
}

void CRemoteService::Wake() {
  std::lock_guard lk(mutex_);
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void CRemoteService::Raise(const std::vector<KeyEvent>& events) {
  for (const KeyEvent& e : events) {
    ZREMOTE_TRACE("raise %s %d", e.down ? "down" : "up", e.code);
    events_.Fire(e.code, e.down ? kRemoteKeyDown : kRemoteKeyUp);
  }
}

// --- injection socket ---

bool CRemoteService::OpenInjectionSocket() {
  std::string path = options_.injectionSocket;
  if (path.empty()) {
    const std::string folder = zoutside::common::RuntimeFolder();
    if (folder.empty()) return false;
    path = folder + "/remote.sock";
  }
  const int type = SOCK_SEQPACKET | SOCK_NONBLOCK;
  int fd = zoutside::common::ListenUnix(path, type);
  if (fd < 0 && errno == EADDRINUSE) {
    // A socket left by a service that died may be replaced; a live one stays its owner's.
    const int probe = zoutside::common::ConnectUnix(path, SOCK_SEQPACKET);
    if (probe >= 0) {
      ::close(probe);
      ZREMOTE_TRACE("another service listens on \"%s\"", path.c_str());
    } else if (::unlink(path.c_str()) == 0) {
      fd = zoutside::common::ListenUnix(path, type);
    }
  }
  if (fd < 0) return false;
  listenFd_ = fd;
  std::lock_guard lk(mutex_);
  socketPath_ = path;
  return true;
}

void CRemoteService::AcceptClient() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (fd < 0) return;
  if (!PeerIsThisUser(fd) || clients_.size() >= kMaxClients) {
    ZREMOTE_TRACE("injection refused: %s", clients_.size() >= kMaxClients ? "too many clients" : "another user");
    ::close(fd);
    return;
  }
  clients_.push_back(fd);
}

// The keys are raised before the reply, so "ok" means every sink has been called.
void CRemoteService::ServeClient(size_t index) {
  const int fd = clients_[index];
  char buf[kMaxInjectionRequest + 1];
  const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_TRUNC | MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    ::close(fd);
    clients_.erase(clients_.begin() + static_cast<long>(index));
    return;
  }
  // MSG_TRUNC gives the whole request's length: an overlong one is refused, not cut.
  std::vector<KeyEvent> events;
  if (static_cast<size_t>(n) > kMaxInjectionRequest ||
      !ParseInjectionRequest(std::string_view(buf, static_cast<size_t>(n)), &events)) {
    SendReply(fd, "error: expected \"down|up|press <1-117>\"\n");
    return;
  }
  Raise(events);
  SendReply(fd, "ok\n");
}

// --- lircd ---

void CRemoteService::ConnectLircd(uint64_t nowMs) {
  const auto map = CurrentMap();
  const std::string want = map ? map->lircdSocket : std::string();
  if (lircdFd_ >= 0 && want == lircdPath_) return;
  if (lircdFd_ >= 0) {
    std::vector<KeyEvent> released;
    CloseLircd(&released);
    Raise(released);
  }
  lircdPath_ = want;
  if (want.empty() || nowMs < lircdRetryMs_) return;
  lircdFd_ = zoutside::common::ConnectUnix(want, SOCK_STREAM | SOCK_NONBLOCK);
  if (lircdFd_ >= 0) ZREMOTE_TRACE("lircd at \"%s\"", want.c_str());
  else lircdRetryMs_ = nowMs + kLircdRetryMs;
}

void CRemoteService::ReadLircd(uint64_t nowMs, std::vector<KeyEvent>* events) {
  char buf[4096];
  const ssize_t n = ::read(lircdFd_, buf, sizeof buf);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    CloseLircd(events);
    lircdRetryMs_ = nowMs + kLircdRetryMs;
    return;
  }
  const auto map = CurrentMap();
  lirc_.Feed(std::string_view(buf, static_cast<size_t>(n)), *map, nowMs, events);
}

void CRemoteService::CloseLircd(std::vector<KeyEvent>* events) {
  if (lircdFd_ >= 0) ::close(lircdFd_);
  lircdFd_ = -1;
  lirc_.ReleaseHeld(events);
  lirc_ = LircDecoder();
}

// --- the thread ---

void CRemoteService::Run() {
  while (!stop_) {
    const uint64_t now = GetTickCount64();
    ConnectLircd(now);
    std::vector<pollfd> fds = {{wakeFd_, POLLIN, 0}};
    if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
    const size_t lircdAt = fds.size();
    if (lircdFd_ >= 0) fds.push_back({lircdFd_, POLLIN, 0});
    const size_t clientsAt = fds.size();
    for (int c : clients_) fds.push_back({c, POLLIN, 0});
    int64_t timeout = lirc_.MillisecondsToDeadline(now);
    if (lircdFd_ < 0 && !lircdPath_.empty()) {
      const int64_t retry = lircdRetryMs_ > now ? static_cast<int64_t>(lircdRetryMs_ - now) : 0;
      timeout = timeout < 0 ? retry : std::min(timeout, retry);
    }
    if (::poll(fds.data(), fds.size(), timeout < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeout, 60000))) < 0 &&
        errno != EINTR) {
      break;
    }
    std::vector<KeyEvent> events;
    if (fds[0].revents) {
      uint64_t count;
      [[maybe_unused]] ssize_t n = ::read(wakeFd_, &count, sizeof count);
      std::lock_guard lk(mutex_);
      events.swap(hookEvents_);
    }
    const uint64_t at = GetTickCount64();
    if (lircdFd_ >= 0 && fds.size() > lircdAt && fds[lircdAt].revents) ReadLircd(at, &events);
    for (size_t i = fds.size(); i-- > clientsAt;) {
      if (fds[i].revents && !stop_) ServeClient(i - clientsAt);
    }
    if (listenFd_ >= 0 && fds[1].revents) AcceptClient();
    lirc_.Expire(at, &events);
    if (!stop_) Raise(events);
  }
  std::vector<KeyEvent> released;
  CloseLircd(&released);
  for (int c : clients_) ::close(c);
  clients_.clear();
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    std::lock_guard lk(mutex_);
    ::unlink(socketPath_.c_str());
    socketPath_.clear();
  }
}

// --- keyboard hook ---

void CRemoteService::InstallHook() {
  std::lock_guard lk(g_hookMutex);
  if (g_hookOwner) return;  // another service has the keyboard
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &CRemoteService::HookProc, nullptr, 0);
  if (hook_) {
    g_hookOwner = this;
    g_hook = hook_;
  }
}

void CRemoteService::RemoveHook() {
  if (!hook_) return;
  {
    std::lock_guard lk(g_hookMutex);
    g_hookOwner = nullptr;
    g_hook = nullptr;
  }
  UnhookWindowsHookEx(hook_);  // waits for a call into HookProc still running
  hook_ = nullptr;
}

LRESULT CRemoteService::HookProc(int code, WPARAM wp, LPARAM lp) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  HHOOK self = nullptr;
  {
    std::lock_guard lk(g_hookMutex);
    self = g_hook;
    if (code == HC_ACTION && key && !(key->flags & LLKHF_INJECTED) && g_hookOwner &&
        g_hookOwner->OnHookKey(key->vkCode, wp == WM_KEYDOWN)) {
      return 1;
    }
  }
  return CallNextHookEx(self, code, wp, lp);
}

// A key of the map is the remote's: it is swallowed and becomes one down and one up however
// long it is held. Keys the program synthesises (injected) are never taken.
bool CRemoteService::OnHookKey(unsigned vk, bool down) {
  {
    std::lock_guard lk(mutex_);
    if (!map_) return false;
    const auto it = map_->keys.find(vk);
    if (it == map_->keys.end()) return false;
    const auto held = std::find(heldKeys_.begin(), heldKeys_.end(), vk);
    if (down == (held != heldKeys_.end())) return true;  // a repeat, or an up never pressed here
    if (down) heldKeys_.push_back(vk);
    else heldKeys_.erase(held);
    hookEvents_.push_back({it->second, down});
  }
  Wake();
  return true;
}

HRESULT CreateRemoteService(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  CComPtr<IZantiRemote> service;
  service.Attach(new CRemoteService(CRemoteService::Options{}));
  return service->QueryInterface(riid, ppv);
}

}  // namespace zoutside::remote
