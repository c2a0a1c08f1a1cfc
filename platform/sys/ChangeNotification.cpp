// ChangeNotification.cpp: folder-change notices over inotify.
#include "platform/sys/ChangeNotification.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/sys/KernelObject_private.h"
#include "platform/sys/Path_private.h"
#include "platform/sys/Trace_private.h"

using namespace zplatform::sys::detail;

namespace {

uint32_t InotifyMask(DWORD filter) {
  uint32_t m = 0;
  if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
    m |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
  if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) m |= IN_ATTRIB;
  if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE)) m |= IN_MODIFY | IN_CLOSE_WRITE;
  if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) m |= IN_ACCESS;
  if (filter & FILE_NOTIFY_CHANGE_CREATION) m |= IN_CREATE;
  return m;
}

class ChangeObject : public KernelObject {
 public:
  ChangeObject(int fd, DWORD filter, bool subtree) : fd_(fd), filter_(filter), subtree_(subtree) { WatchDescriptor(fd_); }
  ~ChangeObject() override {
    UnwatchDescriptor(fd_);
    close(fd_);
  }
  bool IsWaitable() const override { return true; }
  bool IsSignalled(DWORD) override {
    Drain();
    return signalled_;
  }
  void Rearm() {
    Drain();  // what already happened counts; only then clear
    signalled_ = pending_;
    pending_ = false;
  }
  bool Watch(const std::string& dir) {
    const int wd = inotify_add_watch(fd_, dir.c_str(), InotifyMask(filter_) | IN_ONLYDIR | (subtree_ ? IN_CREATE : 0));
    if (wd < 0) return false;
    dirs_[wd] = dir;
    if (subtree_) WatchChildren(dir);
    return true;
  }

 private:
  void WatchChildren(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      struct stat st;
      const std::string path = dir + "/" + name;
      if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Watch(path);
    }
    closedir(d);
  }
  bool Matches(const inotify_event& e) const {
    const bool isDir = e.mask & IN_ISDIR;
    const uint32_t nameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (e.mask & nameEvents) {
      if ((filter_ & FILE_NOTIFY_CHANGE_CREATION) && (e.mask & IN_CREATE) && !isDir) return true;
      return isDir ? (filter_ & FILE_NOTIFY_CHANGE_DIR_NAME) : (filter_ & FILE_NOTIFY_CHANGE_FILE_NAME);
    }
    return e.mask & InotifyMask(filter_) & ~nameEvents;
  }
  void Drain() {
    alignas(inotify_event) char buf[8192];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return;
      for (ssize_t i = 0; i < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
        if (subtree_ && (e->mask & IN_CREATE) && (e->mask & IN_ISDIR) && e->len) {
          auto it = dirs_.find(e->wd);
          if (it != dirs_.end()) Watch(it->second + "/" + e->name);
        }
        if (Matches(*e)) {
          if (signalled_) pending_ = true;
          signalled_ = true;
        }
        i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }
  // Guarded by WaitMutex().
  const int fd_;
  const DWORD filter_;
  const bool subtree_;
  bool signalled_ = false;
  bool pending_ = false;  // a change came after the current signal
  std::map<int, std::string> dirs_;
};

}  // namespace

HANDLE FindFirstChangeNotificationW(LPCWSTR lpPathName, BOOL bWatchSubtree, DWORD dwNotifyFilter) {
  ZSYS_TRACE("FindFirstChangeNotification(%ls, subtree %d, filter %#x)", lpPathName ? lpPathName : L"(null)",
             bWatchSubtree, dwNotifyFilter);
  if (!lpPathName || InotifyMask(dwNotifyFilter) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string path = NativePath(lpPathName);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    SetLastError(PathError(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_DIRECTORY);
    return INVALID_HANDLE_VALUE;
  }
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto obj = std::make_shared<ChangeObject>(fd, dwNotifyFilter, bWatchSubtree != FALSE);
  {
    std::lock_guard<std::mutex> lock(WaitMutex());
    if (!obj->Watch(path)) {
      SetLastError(Win32ErrorFromErrno(errno));
      return INVALID_HANDLE_VALUE;
    }
  }
  HANDLE h = InsertHandle(obj);
  return h ? h : INVALID_HANDLE_VALUE;
}

BOOL FindNextChangeNotification(HANDLE hChangeHandle) {
  auto obj = LookupHandleAs<ChangeObject>(hChangeHandle);
  if (!obj) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WaitMutex());
  obj->Rearm();
  return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE hChangeHandle) {
  if (!LookupHandleAs<ChangeObject>(hChangeHandle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(hChangeHandle);
}
