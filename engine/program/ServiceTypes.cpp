// ServiceTypes.cpp: the service-type code maps.
#include "engine/program/ServiceTypes.h"

namespace ZANTITV::PROGRAM {

// Four switch tables translate service types between the programme's numbering and the broadcast
// one. Each FromEngine map is its ToEngine partner with the sides swapped, so a new code belongs
// in both: programme 5 becomes DVB 240, and 240 comes back as 5.
int DvbServiceTypeToEngine(int type) {
  switch (type) {
    case 2: return 1;
    case 4: return 2;
    case 5: return 240;
    case 6: return 12;
    case 7: return 22;
    default: return 0;
  }
}

int DvbServiceTypeFromEngine(int type) {
  switch (type) {
    case 1: return 2;
    case 2: return 4;
    case 12: return 6;
    case 22: return 7;
    case 240: return 5;
    default: return 0;
  }
}

int AtscServiceTypeToEngine(int type) {
  switch (type) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 6: return 4;
    default: return 0;
  }
}

// Codes 1 and 2 keep their number, while ATSC 3 is programme 4 and ATSC 4 is programme 6.
int AtscServiceTypeFromEngine(int type) {
  switch (type) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 6;
    default: return 0;
  }
}

}  // namespace ZANTITV::PROGRAM
