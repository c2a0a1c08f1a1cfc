// TempRegistry.cpp: gives the blaster's tests their own registry folder, never the user's.
#include "platform/registry/testing/TempRegistry.h"

namespace {
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new zplatform::registry::testing::TempRegistryEnvironment);
}  // namespace
