// PeerProcess.cpp: the second process of the cross-process window tests.
#include "platform/win/testing/PeerProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

// Merges environ with extraEnv, spawns this same program with the result and blocks until it ends.
// The env and argv arrays hold bare pointers into local strings, which must live unchanged until
// posix_spawn returns.
extern char** environ;

namespace zplatform::win::testing {

int RunPeerForTesting(const std::string& filter, const std::vector<std::string>& extraEnv) {
  std::vector<std::string> strings;
  for (char** e = environ; *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    // The length includes the '=': "FOO=1" gives 4, so "FOO=2" replaces it and "FOOBAR=2" does
    // not.
    const size_t nameLength = eq ? static_cast<size_t>(eq - *e) + 1 : std::strlen(*e);
    bool replaced = false;
    for (const std::string& x : extraEnv) replaced = replaced || x.compare(0, nameLength, *e, nameLength) == 0;
    if (!replaced) strings.emplace_back(*e);
  }
  strings.insert(strings.end(), extraEnv.begin(), extraEnv.end());
  // Pointers are taken only now that strings has its final size; growing it could move them.
  std::vector<char*> env;
  for (std::string& s : strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::string filterArg = "--gtest_filter=" + filter;
  char self[] = "/proc/self/exe";
  char* argv[] = {self, filterArg.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, env.data()) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace zplatform::win::testing
