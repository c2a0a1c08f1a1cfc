// ServiceTypes_test.cpp: the service-type codes both ways, for DVB and ATSC.
#include "engine/program/ServiceTypes.h"

#include <gtest/gtest.h>

namespace ZANTITV::PROGRAM {
namespace {

// Runs tables of codes through the four maps, first from programme to broadcast and then back,
// including codes outside the mapped ones, such as 8 and -1, which must give 0.
TEST(ServiceTypes, MapBothWaysWithZeroForCodesWithoutACounterpart) {
  struct Row {
    int program, dvb, atsc;
  };
  const Row out[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 0, 0}, {4, 2, 3},
                     {5, 240, 0}, {6, 12, 4}, {7, 22, 0}, {8, 0, 0}, {-1, 0, 0}};
  for (const Row& r : out) {
    EXPECT_EQ(DvbServiceTypeToEngine(r.program), r.dvb) << r.program;
    EXPECT_EQ(AtscServiceTypeToEngine(r.program), r.atsc) << r.program;
  }
  // Here `program` is the expected answer and the column of the other standard is just filled with
  // 0: {0, 3, 0} says that DVB 3 has no programme code.
  const Row back[] = {{2, 1, 0}, {4, 2, 0}, {6, 12, 0}, {7, 22, 0}, {5, 240, 0}, {0, 3, 0}, {0, 0, 0}};
  for (const Row& r : back) EXPECT_EQ(DvbServiceTypeFromEngine(r.dvb), r.program) << r.dvb;
  const Row atscBack[] = {{1, 0, 1}, {2, 0, 2}, {4, 0, 3}, {6, 0, 4}, {0, 0, 5}, {0, 0, 0}};
  for (const Row& r : atscBack) EXPECT_EQ(AtscServiceTypeFromEngine(r.atsc), r.program) << r.atsc;
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
