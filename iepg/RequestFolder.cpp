// RequestFolder.cpp: the private request folder and exclusive request files.
#include "iepg/RequestFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/sys/Environment.h"

namespace zanti::iepg {
namespace {

constexpr int kMaxTries = 100000;  // more files than any folder of requests holds

std::string Narrow(const std::wstring& s) { return zplatform::base::WideToUtf8(s); }

// lstat looks at the name itself, so a link to a folder is refused as no folder. An existing
// folder with wrong rights is refused too, not repaired.
bool IsPrivateFolder(const std::string& path, std::string* why) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    *why = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    *why = path + " is not a folder";
    return false;
  }
  // Any right for group or others fails: 0755 & 077 leaves 055, while 0700 leaves 0.
  if (st.st_uid != geteuid() || (st.st_mode & 077) != 0) {
    *why = path + " is not a private folder of this user";
    return false;
  }
  return true;
}

}  // namespace

std::string ExpandDataPath(const CString& value) {
  // The first call only measures, with the final NUL counted; the resize below drops that NUL
  // again. A failed measurement gives "", which PrepareRequestFolder refuses.
  const DWORD needed = ExpandEnvironmentStringsW(value.GetString(), nullptr, 0);
  std::wstring expanded(needed, L'\0');
  ExpandEnvironmentStringsW(value.GetString(), expanded.data(), needed);
  expanded.resize(needed ? needed - 1 : 0);
  for (wchar_t& c : expanded)
    if (c == L'\\') c = L'/';
  return Narrow(expanded);
}

bool PrepareRequestFolder(const std::string& prefix, std::string* why) {
  const size_t slash = prefix.rfind('/');
  if (prefix.empty() || prefix[0] != '/' || slash == std::string::npos) {
    *why = "the request folder \"" + prefix + "\" is not an absolute path";
    return false;
  }
  const std::string folder = slash == 0 ? "/" : prefix.substr(0, slash);
  // Visits each parent before its child: "/a/b" makes "/a" and then "/a/b". Starting at 1 passes
  // over the root's slash.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    // EEXIST also covers a folder that another handler has just made. A plain file of that name is
    // caught by the next mkdir or by the final check.
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *why = part + ": " + std::strerror(errno);
      return false;
    }
  }
  return IsPrivateFolder(folder, why);
}

std::string RequestFilePath(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".iepg"; }

bool ClaimRequestFile(const std::string& prefix, int* n, std::string* path, std::string* why) {
  int candidate = *n;
  // The number after INT_MAX is 1, which avoids signed overflow.
  for (int tries = 0; tries < kMaxTries; ++tries, candidate = candidate == INT_MAX ? 1 : candidate + 1) {
    const std::string name = RequestFilePath(prefix, candidate);
    // Testing and creating are one step, so no other process can take the name in between. A link
    // at this name, even a dangling one, gives EEXIST and is passed over.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // The empty file stays behind as the claim, and ConvertFile later replaces its contents.
      close(fd);
      *n = candidate;
      *path = name;
      return true;
    }
    // Other errors, such as a missing right or a full disk, would most likely return for the next
    // number too, so the search ends.
    if (errno != EEXIST) {
      *why = name + ": " + std::strerror(errno);
      return false;
    }
  }
  *why = "no free request number in " + prefix;
  return false;
}

}  // namespace zanti::iepg
