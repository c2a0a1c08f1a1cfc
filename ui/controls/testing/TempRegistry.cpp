// TempRegistry.cpp: this test program's own registry folder (the 3D box writes device keys).
#include "platform/registry/testing/TempRegistry.h"

namespace {
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new zplatform::registry::testing::TempRegistryEnvironment);
}  // namespace
