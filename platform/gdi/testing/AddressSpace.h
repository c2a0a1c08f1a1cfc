// AddressSpace.h: runs a step with little address space left, for tests proving that a loader
// refuses a huge claimed size before allocating (allocating first ends the step).
#pragma once

#include <cstddef>

// gcc says __SANITIZE_ADDRESS__, clang only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define ZANTI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANTI_ADDRESS_SANITIZER 1
#endif
#endif

namespace zplatform::gdi::testing {

// The sanitizer's shadow memory cannot live under such a limit: tests skip when this is true.
#if defined(ZANTI_ADDRESS_SANITIZER)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Limits this process to the address space it uses now plus `headroom` bytes. Only for the
// child of a death test: the limit stays for the rest of the process.
void LimitAddressSpace(size_t headroom);

}  // namespace zplatform::gdi::testing
