// Remote.cpp: FindWindow and PostMessage between processes of one user.
// Each process with windows listens on <folder>/<pid>.win, a Unix seqpacket socket in the
// per-user runtime folder (platform/sys/RuntimeFolder.h); without that folder nothing crosses.
// Every request's sender is checked by its user id (SO_PEERCRED); only numeric messages are
// posted, one whose parameters carry a pointer is refused, and so is one the window did not
// allow (MessageFilter.h).
#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/Utf.h"
#include "platform/sys/RuntimeFolder.h"
#include "platform/win/MessageFilter_private.h"
#include "platform/win/ScreenBackend.h"
#include "platform/win/WinTrace_private.h"
#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;
using zplatform::base::Utf8ToWide;
using zplatform::base::WideToUtf8;

namespace {

constexpr uint32_t kMagic = 0x4E49575A;  // "ZWIN"
enum Op : uint32_t { kFind = 1, kPost = 2, kIsWindow = 3, kShow = 4, kForeground = 5 };
constexpr uint32_t kHasClass = 1;
constexpr uint32_t kHasTitle = 2;
constexpr size_t kMaxName = 1024;

struct Request {
  uint32_t magic;
  uint32_t op;
  uint32_t hwnd;
  uint32_t msg;
  uint64_t wParam;
  int64_t lParam;
  uint32_t flags;
  uint32_t classLen;  // UTF-8 bytes that follow
  uint32_t titleLen;  // UTF-8 bytes after the class
};

struct Reply {
  uint32_t magic;
  uint32_t ok;
  uint32_t hwnd;
  uint32_t threadId;
  uint32_t error;
};

// The per-user runtime folder; empty when it is missing or not safely ours.
const std::string& Folder() {
  static const std::string folder = [] {
    DWORD error = 0;
    std::string dir = zplatform::sys::RuntimeFolder(&error);
    if (dir.empty()) std::fprintf(stderr, "zanti win: no private runtime folder (error %u); windows stay local\n", error);
    return dir;
  }();
  return folder;
}

std::string SocketPath(pid_t pid) { return Folder() + "/" + std::to_string(pid) + ".win"; }

bool PeerIsUs(int fd) {
  struct ucred cred {};
  socklen_t len = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
}

Reply Failed(DWORD error) { return Reply{kMagic, 0, 0, 0, error}; }
Reply Succeeded() { return Reply{kMagic, 1, 0, 0, 0}; }

Reply HandleFind(const Request& q, const char* names) {
  std::wstring cls = Utf8ToWide(std::string_view(names, q.classLen));
  std::wstring title = Utf8ToWide(std::string_view(names + q.classLen, q.titleLen));
  HWND h = FindLocalWindow((q.flags & kHasClass) ? cls.c_str() : nullptr, (q.flags & kHasTitle) ? title.c_str() : nullptr);
  if (!h) return Failed(ERROR_NOT_FOUND);
  Reply r = Succeeded();
  r.hwnd = FromHwnd(h);
  r.threadId = GetWindowThreadProcessId(h, nullptr);
  return r;
}

Reply HandleIsWindow(const Request& q) {
  std::lock_guard lk(S().mu);
  return FindLocked(ToHwnd(q.hwnd)) ? Succeeded() : Failed(ERROR_INVALID_WINDOW_HANDLE);
}

// The window's own thread shows it, so a busy program never holds up this server.
Reply HandleShow(const Request& q) {
  HWND h = ToHwnd(q.hwnd);
  {
    std::lock_guard lk(S().mu);
    WindowRec* w = FindLocked(h);
    if (!w || w->parent) return Failed(ERROR_INVALID_WINDOW_HANDLE);
  }
  const bool foreground = q.op == kForeground;
  const int cmd = static_cast<int>(q.wParam);
  RunOnWindowThread(h, [h, foreground, cmd] {
    if (foreground) SetForegroundWindow(h);
    else ShowWindow(h, cmd);
    if (foreground || cmd != SW_HIDE) RequestScreenRaise();
  });
  return Succeeded();
}

// The answer goes out before the lock that guards the queue is let go: a window that ends its
// process on the message could otherwise end it before the answer, and the sender would count a
// delivered message as refused (and send it again).
Reply AnswerPost(const Request& q, int fd) {
  WIN_TRACE("remote post to %#x: %#x", q.hwnd, q.msg);
  if (MessageCarriesPointer(q.msg)) {
    WIN_TRACE("refused: message %#x carries a pointer", q.msg);
    return Failed(ERROR_ACCESS_DENIED);
  }
  if (!AcceptsRemotePost(ToHwnd(q.hwnd), q.msg)) {
    WIN_TRACE("refused: message %#x is not on the window's list", q.msg);
    return Failed(ERROR_ACCESS_DENIED);
  }
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(ToHwnd(q.hwnd));
  if (!w || !PostLocked(w, q.msg, static_cast<WPARAM>(q.wParam), static_cast<LPARAM>(q.lParam), false))
    return Failed(ERROR_INVALID_WINDOW_HANDLE);
  const Reply r = Succeeded();
  send(fd, &r, sizeof r, MSG_NOSIGNAL | MSG_DONTWAIT);  // the sender waits for it: its buffer is empty
  return r;
}

// One request from a peer already checked to be this user; its sizes are checked here. A post
// answers on fd itself (*answered).
Reply Handle(const std::vector<char>& buf, int fd, bool* answered) {
  if (buf.size() < sizeof(Request)) return Failed(ERROR_INVALID_PARAMETER);
  Request q;
  std::memcpy(&q, buf.data(), sizeof q);
  if (q.magic != kMagic || q.classLen > kMaxName || q.titleLen > kMaxName ||
      buf.size() != sizeof q + q.classLen + q.titleLen)
    return Failed(ERROR_INVALID_PARAMETER);
  switch (q.op) {
    case kFind: return HandleFind(q, buf.data() + sizeof q);
    case kIsWindow: return HandleIsWindow(q);
    case kShow:
    case kForeground: return HandleShow(q);
    case kPost: {
      const Reply r = AnswerPost(q, fd);
      *answered = r.ok != 0;
      return r;
    }
  }
  return Failed(ERROR_INVALID_PARAMETER);
}

void Serve(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    timeval tv{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (!PeerIsUs(fd)) {
      WIN_TRACE("refused a peer of another user");
    } else {
      std::vector<char> buf(sizeof(Request) + 2 * kMaxName + 1);
      ssize_t n = recv(fd, buf.data(), buf.size(), 0);
      if (n > 0) {
        buf.resize(static_cast<size_t>(n));
        bool answered = false;
        const Reply r = Handle(buf, fd, &answered);
        if (!answered) send(fd, &r, sizeof r, MSG_NOSIGNAL);
      }
    }
    close(fd);
  }
}

void RemoveSocket() { unlink(SocketPath(getpid()).c_str()); }

bool Call(pid_t pid, const Request& q, const std::string& cls, const std::string& title, Reply* out) {
  int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string path = SocketPath(pid);
  if (path.size() >= sizeof addr.sun_path) {
    close(fd);
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  timeval tv{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // A socket whose process is gone is left over from a crash.
    if ((errno == ECONNREFUSED || errno == ENOENT) && kill(pid, 0) != 0 && errno == ESRCH) unlink(path.c_str());
    close(fd);
    return false;
  }
  // The listener must be our user too: its folder is ours, and the peer is checked again.
  if (!PeerIsUs(fd)) {
    close(fd);
    return false;
  }
  std::string buf(reinterpret_cast<const char*>(&q), sizeof q);
  buf += cls;
  buf += title;
  bool ok = send(fd, buf.data(), buf.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(buf.size()) &&
            recv(fd, out, sizeof *out, 0) == static_cast<ssize_t>(sizeof *out) && out->magic == kMagic;
  close(fd);
  return ok;
}

Request MakeRequest(uint32_t op) {
  Request q{};
  q.magic = kMagic;
  q.op = op;
  return q;
}

// A request about one window: a process that cannot be reached counts as a gone window, and
// the peer's own error code is the last error otherwise.
bool CallReportingError(DWORD pid, const Request& q) {
  Reply r{};
  if (!Call(static_cast<pid_t>(pid), q, {}, {}, &r)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (!r.ok) SetLastError(r.error);
  return r.ok != 0;
}

}  // namespace

namespace zplatform::win::detail {

void StartRemoteServer() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (Folder().empty()) return;
    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = SocketPath(getpid());
    if (path.size() >= sizeof addr.sun_path) {
      close(fd);
      return;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || chmod(path.c_str(), 0600) != 0 ||
        listen(fd, 16) != 0) {
      close(fd);
      return;
    }
    std::atexit(RemoveSocket);
    std::thread(Serve, fd).detach();
  });
}

HWND FindRemoteWindow(LPCWSTR className, LPCWSTR windowName) {
  if (Folder().empty()) return nullptr;
  std::string cls = className ? WideToUtf8(className) : std::string();
  std::string title = windowName ? WideToUtf8(windowName) : std::string();
  if (cls.size() > kMaxName || title.size() > kMaxName) return nullptr;
  Request q = MakeRequest(kFind);
  q.flags = (className ? kHasClass : 0) | (windowName ? kHasTitle : 0);
  q.classLen = static_cast<uint32_t>(cls.size());
  q.titleLen = static_cast<uint32_t>(title.size());
  std::vector<pid_t> pids;
  if (DIR* d = opendir(Folder().c_str())) {
    while (dirent* e = readdir(d)) {
      int pid = 0;
      char tail[8] = {};
      if (std::sscanf(e->d_name, "%d.%7s", &pid, tail) == 2 && std::strcmp(tail, "win") == 0 && pid > 0 && pid != getpid())
        pids.push_back(pid);
    }
    closedir(d);
  }
  for (pid_t pid : pids) {
    Reply r{};
    if (!Call(pid, q, cls, title, &r) || !r.ok) continue;
    auto& s = S();
    std::lock_guard lk(s.mu);
    for (auto& [h, e] : s.windows.Entries())
      if (!e->local && e->remote.pid == static_cast<DWORD>(pid) && e->remote.hwnd == r.hwnd) return ToHwnd(h);
    auto entry = std::make_shared<WindowHandleEntry>();
    entry->remote = RemoteWindow{static_cast<DWORD>(pid), r.hwnd, r.threadId};
    const uint32_t h = s.windows.Insert(std::move(entry));
    if (!h) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return ToHwnd(h);
  }
  return nullptr;
}

bool RemoteOf(HWND hwnd, DWORD* pid, DWORD* remote) {
  std::lock_guard lk(S().mu);
  const RemoteWindow* r = FindRemoteLocked(hwnd);
  if (!r) return false;
  *pid = r->pid;
  *remote = r->hwnd;
  return true;
}

bool PostRemote(DWORD pid, DWORD remoteHwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Request q = MakeRequest(kPost);
  q.hwnd = remoteHwnd;
  q.msg = msg;
  q.wParam = wp;
  q.lParam = lp;
  return CallReportingError(pid, q);
}

bool ShowRemote(DWORD pid, DWORD remoteHwnd, int cmdShow, bool foreground) {
  Request q = MakeRequest(foreground ? kForeground : kShow);
  q.hwnd = remoteHwnd;
  q.wParam = static_cast<uint64_t>(cmdShow);
  return CallReportingError(pid, q);
}

bool IsRemoteAlive(DWORD pid, DWORD remoteHwnd) {
  Request q = MakeRequest(kIsWindow);
  q.hwnd = remoteHwnd;
  Reply r{};
  return Call(static_cast<pid_t>(pid), q, {}, {}, &r) && r.ok;
}

}  // namespace zplatform::win::detail
