// PeerProcess.h: runs this test program again as a second process of the same user, limited to
// one test, for the cross-process window tests.
#pragma once

#include <string>
#include <vector>

namespace zplatform::win::testing {

// Starts /proc/self/exe with --gtest_filter=filter and this environment, where each "NAME=value"
// of extraEnv replaces or adds that variable, and waits for it. Its exit status, or -1 when it
// could not start or did not exit normally.
int RunPeerForTesting(const std::string& filter, const std::vector<std::string>& extraEnv = {});

}  // namespace zplatform::win::testing
