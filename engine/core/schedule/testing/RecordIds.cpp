// RecordIds.cpp: a fresh issuer per call, through the entry's issuer seam.
#include "engine/core/schedule/testing/RecordIds.h"

#include <memory>

#include "engine/core/schedule/ScheduleProgram.h"

namespace ZANTITV::SCHEDULE::testing {

void ForgetIssuedRecordIdsForTesting() {
  // The one replaced goes only once the new one is in place; tests make ids on one thread.
  static std::unique_ptr<SequentialRecordIdIssuer> current;
  auto fresh = std::make_unique<SequentialRecordIdIssuer>();
  SetRecordIdIssuer(fresh.get());
  current = std::move(fresh);
}

}  // namespace ZANTITV::SCHEDULE::testing
