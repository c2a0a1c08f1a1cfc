// ServiceTypes.h: a programme's own service-type codes against the broadcast codes the DVB and
// ATSC records carry. Codes without a counterpart become 0, so the maps do not round-trip
// every code (programme codes 1 and 3 have no DVB code; 3, 5 and 7 no ATSC one).
#pragma once

namespace ZANTITV::PROGRAM {

int DvbServiceTypeToEngine(int programType);
int DvbServiceTypeFromEngine(int engineType);
int AtscServiceTypeToEngine(int programType);
int AtscServiceTypeFromEngine(int engineType);

}  // namespace ZANTITV::PROGRAM
