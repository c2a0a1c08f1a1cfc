// XServer.h: a private X server (Xvfb) for the few window tests that only a real X server can
// answer, and the peer process that runs a test against it with the SDL screen.
// The server and the peer end with the test (the server also if the test program dies), so no
// process is left behind; without Xvfb the tests skip.
#pragma once

#include <sys/types.h>

#include <string>

namespace zplatform::win::testing {

class XServer {
 public:
  // Starts Xvfb on a free display; display() is empty when it could not. Without shared
  // memory the server refuses MIT-SHM, as a remote display would.
  explicit XServer(bool sharedMemory = true);
  ~XServer();  // ends and reaps it
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

  // Runs this test program again as a peer with DISPLAY set to the server and the SDL screen,
  // filtered to `test`; its exit code, or -1 when it could not run or did not end in time.
  int RunPeer(const std::string& test) const;

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// True in the peer that XServer::RunPeer started.
bool IsXPeer();

}  // namespace zplatform::win::testing
