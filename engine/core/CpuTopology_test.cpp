// CpuTopology_test.cpp: the Hyper-Threading verdicts from given processor facts.
#include "engine/core/CpuTopology.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Feeds made-up processor facts to the deciding overload and compares status, logical count and
// processor count. Facts builds a consistent machine with full affinity and APIC ids 0, 1, 2 and
// so on; rows needing something odd change one field afterwards. A last test runs the real probe
// and checks only ranges, as the answer depends on the machine.
CpuTopologyFacts Facts(const char* vendor, DWORD eax, int logical, bool htFlag, DWORD processors) {
  CpuTopologyFacts f;
  // Copying at most 12 characters leaves the zeroed last byte of vendor as terminator.
  std::strncpy(f.vendor, vendor, 12);
  f.leaf1Eax = eax;
  f.leaf1Ebx = static_cast<DWORD>(logical) << 16;
  f.leaf1Edx = htFlag ? 0x10000000 : 0;
  f.processorCount = processors;
  f.affinityKnown = true;
  // Four processors give (1 << 4) - 1 = 0xF.
  f.systemMask = f.processMask = (1ULL << processors) - 1;
  for (DWORD i = 0; i < processors; ++i) f.initialApicIds.push_back(static_cast<int>(i));
  return f;
}

constexpr DWORD kNetBurst = 0xF43;        // family 0xF, model 4, stepping 3
constexpr DWORD kFamily6 = 0x6A7;         // family 6, extended family 0
constexpr DWORD kExtendedFamily = 0x100F00;

TEST(ProbeCpuTopology, Verdicts) {
  struct Row {
    const char* what;
    CpuTopologyFacts facts;
    int status, logical, count;
  };
  CpuTopologyFacts narrowed = Facts("GenuineIntel", kNetBurst, 2, true, 4);
  // The process may use processors 0 and 1 of the four in 0xF; the unequal masks lead to status 0.
  narrowed.processMask = 0x3;
  CpuTopologyFacts unknownAffinity = Facts("GenuineIntel", kNetBurst, 2, true, 4);
  unknownAffinity.affinityKnown = false;
  CpuTopologyFacts evenIds = Facts("GenuineIntel", kNetBurst, 2, true, 2);
  // With two per package only id bit 0 tells siblings apart, and it is clear in both 0 and 2,
  // giving status 4.
  evenIds.initialApicIds = {0, 2};
  // Ids 1, 2 and 3 have bits below mask 0x3FC, so 8 processors / 4 gives 2.
  CpuTopologyFacts fourPerPackage = Facts("GenuineIntel", kExtendedFamily, 4, true, 8);
  const Row rows[] = {
      {"other vendor", Facts("AuthenticAMD", kNetBurst, 2, true, 8), 1, 1, 8},
      {"family 6", Facts("GenuineIntel", kFamily6, 2, true, 8), 1, 1, 8},
      {"no flag", Facts("GenuineIntel", kNetBurst, 2, false, 2), 1, 1, 2},
      {"zero per package", Facts("GenuineIntel", kNetBurst, 0, true, 2), 1, 0, 2},
      {"two per package, ids 0 and 1", Facts("GenuineIntel", kNetBurst, 2, true, 2), 2, 2, 1},
      {"narrowed affinity", narrowed, 0, 2, 1},
      {"affinity unknown", unknownAffinity, 0, 2, 1},
      {"one per package", Facts("GenuineIntel", kNetBurst, 1, true, 2), 3, 1, 2},
      {"ids inside the mask", evenIds, 4, 2, 2},
      {"four per package", fourPerPackage, 2, 4, 2},
  };
  for (const Row& r : rows) {
    // No verdict yields -7, so a path that skipped an output would be noticed.
    int logical = -7, count = -7;
    EXPECT_EQ(r.status, ProbeCpuTopology(r.facts, &logical, &count)) << r.what;
    EXPECT_EQ(r.logical, logical) << r.what;
    EXPECT_EQ(r.count, count) << r.what;
  }
}

TEST(ProbeCpuTopology, ThisMachineAnswersWithoutFailing) {
  int logical = 0, count = 0;
  const int status = ProbeCpuTopology(&logical, &count);
  EXPECT_GE(status, 0);
  EXPECT_LE(status, 4);
  EXPECT_GE(count, 1);
  EXPECT_GE(logical, 1);
}

}  // namespace
