// TempRegistry.cpp: this test program's own registry folder.
#include "platform/registry/testing/TempRegistry.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new zplatform::registry::testing::TempRegistryEnvironment);
}  // namespace
