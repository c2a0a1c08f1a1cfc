// PrivateRuntimeFolder.cpp: gives every test program a runtime folder of its own before any test
// runs, so test processes running side by side never meet in the user's one: named objects,
// process locks and window sockets stay private. A peer process started by a test inherits the
// folder (or the one the test chose for it).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/base/testing/TempDir.h"

namespace {

constexpr const char* kMarker = "ZANTI_TEST_RUNTIME_DIR";

std::string& Created() {
  static auto* dir = new std::string();
  return *dir;
}

void RemoveCreated() {
  std::error_code ignored;
  std::filesystem::remove_all(Created(), ignored);
}

[[maybe_unused]] const bool kPrivateFolder = [] {
  if (std::getenv(kMarker)) return true;  // a peer: keep what the starting test set
  std::string tmpl = (zplatform::base::testing::TempRoot() / "zanti-runtime-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("ztesting: no private runtime folder");
    return false;
  }
  Created() = tmpl;
  setenv("XDG_RUNTIME_DIR", tmpl.c_str(), 1);
  setenv(kMarker, tmpl.c_str(), 1);
  std::atexit(RemoveCreated);
  return true;
}();

}  // namespace
