// TempRegistry.cpp: registers the temporary registry folder of this test program.
#include "platform/registry/testing/TempRegistry.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new zplatform::registry::testing::TempRegistryEnvironment);
}  // namespace
