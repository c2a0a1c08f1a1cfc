// AddressSpace.cpp: the address-space limit for huge-claim tests.
#include "platform/gdi/testing/AddressSpace.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace zplatform::gdi::testing {

// Takes the process's present size in pages from the first number in /proc/self/statm and sets the
// soft address-space limit to that many bytes plus headroom, keeping the hard limit getrlimit
// returned.
void LimitAddressSpace(size_t headroom) {
  rlimit lim{};
  getrlimit(RLIMIT_AS, &lim);
  long pages = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm && std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
  if (statm) std::fclose(statm);
  lim.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
  setrlimit(RLIMIT_AS, &lim);
}

}  // namespace zplatform::gdi::testing
