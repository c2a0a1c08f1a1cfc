// PrivateRuntimeFolder.cpp: gives this test program a runtime folder of its own below TMPDIR,
// so service sockets of test programs running side by side never meet.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

[[maybe_unused]] const bool kPrivateFolder = [] {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zremotetest-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return false;
  ::setenv("XDG_RUNTIME_DIR", tmpl.c_str(), 1);
  ::setenv("ZANTI_SCREEN", "headless", 0);  // the test windows need no display
  static const std::string folder = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
  return true;
}();

}  // namespace
