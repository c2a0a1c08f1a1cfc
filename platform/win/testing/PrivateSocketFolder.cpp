// PrivateSocketFolder.cpp: gives this test program a socket folder of its own, so test
// processes running side by side never find each other's windows through FindWindow.
// A peer process started by a test inherits the folder (or the one the test chose for it).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kMarker = "ZANTI_WIN_TEST_FOLDER";

std::string& Created() {
  static auto* dir = new std::string();
  return *dir;
}

void RemoveCreated() {
  const std::string& dir = Created();
  if (dir.empty()) return;
  // The window layer has removed its socket by now (its exit handler was registered later).
  rmdir((dir + "/zanti").c_str());
  rmdir(dir.c_str());
}

[[maybe_unused]] const bool kPrivateFolder = [] {
  if (std::getenv(kMarker)) return true;  // a peer: keep what the starting test set
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zwintestXXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("zwintest: no private socket folder");
    return false;
  }
  Created() = tmpl;
  setenv("XDG_RUNTIME_DIR", tmpl.c_str(), 1);
  setenv(kMarker, tmpl.c_str(), 1);
  std::atexit(RemoveCreated);
  return true;
}();

}  // namespace
