// TestEnvironment.cpp: the environment every test program starts with, however it is started
// (CTest, scripts/shuffle, by hand), set before any test runs:
// - a runtime folder of its own, so test processes running side by side never meet in the
//   user's one: named objects, process locks and window sockets stay private. A peer process
//   started by a test inherits the folder (or the one the test chose for it). The user's state
//   folder, where the runtime folder goes without a private runtime folder, lies in it too, so a
//   test that takes the runtime folder away never writes into the real home;
// - the headless screen and the simulated audio endpoints, unless the caller chose otherwise,
//   so no test opens a window on the desktop or reaches the user's sound server.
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

bool MakePrivateRuntimeFolder() {
  if (std::getenv(kMarker)) return true;  // a peer: keep what the starting test set
  std::string tmpl = (zplatform::base::testing::TempRoot() / "zanti-runtime-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::perror("ztesting: no private runtime folder");
    return false;
  }
  Created() = tmpl;
  setenv("XDG_RUNTIME_DIR", tmpl.c_str(), 1);
  setenv("XDG_STATE_HOME", (tmpl + "/state").c_str(), 1);
  setenv(kMarker, tmpl.c_str(), 1);
  std::atexit(RemoveCreated);
  return true;
}

[[maybe_unused]] const bool kTestEnvironment = [] {
  setenv("ZANTI_SCREEN", "headless", 0);
  setenv("ZANTI_TESTING", "1", 0);
  setenv("ZANTI_ENGINE_AUDIO", "fake", 0);  // the engine's sound goes nowhere unless a test asks
  return MakePrivateRuntimeFolder();
}();

}  // namespace
