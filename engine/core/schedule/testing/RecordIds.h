// RecordIds.h: a fresh record-id issuer, so a test makes the same id again at the same
// test-clock time.
#pragma once

namespace ZANTITV::SCHEDULE::testing {

// Installs a new issuer that remembers no id issued before.
void ForgetIssuedRecordIdsForTesting();

}  // namespace ZANTITV::SCHEDULE::testing
