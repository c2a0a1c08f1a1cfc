// CpuTopology.cpp: the Hyper-Threading probe over CPUID and the system's processor list.
#include "engine/core/CpuTopology.h"

#include <cpuid.h>

#include <cstring>

#include "platform/sys/Cpu.h"

namespace {

// Works out whether the processors are Hyper-Threading siblings, from CPUID values and the
// system's affinity masks and APIC ids. The probe without facts gathers both kinds and hands them
// to the overload that decides, which touches no hardware and so gives the same verdict for the
// same facts. The other argument-free functions read CPUID again on each call. A capability result
// of 0 ends the probe early.
constexpr DWORD kHyperThreadingFlag = 0x10000000;

CpuTopologyFacts ReadProcessorFacts() {
  CpuTopologyFacts facts;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
    // The vendor text comes in the order EBX, EDX, ECX. Its 12 characters leave the zeroed 13th
    // byte as the terminator that strcmp needs.
    std::memcpy(facts.vendor + 0, &ebx, 4);
    std::memcpy(facts.vendor + 4, &edx, 4);
    std::memcpy(facts.vendor + 8, &ecx, 4);
  }
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
    facts.leaf1Eax = eax;
    facts.leaf1Ebx = ebx;
    facts.leaf1Edx = edx;
  }
  return facts;
}

void ReadSystemFacts(CpuTopologyFacts& facts) {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  facts.processorCount = info.dwNumberOfProcessors;
  DWORD_PTR processMask = 0;
  DWORD_PTR systemMask = 0;
  facts.affinityKnown = GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask) != FALSE;
  facts.processMask = processMask;
  facts.systemMask = systemMask;
  facts.initialApicIds = zplatform::sys::InitialApicIds();
}

}  // namespace

DWORD IsHyperThreadingCapable(const CpuTopologyFacts& facts) {
  if (std::strcmp(facts.vendor, "GenuineIntel") != 0) return 0;
  const DWORD eax = facts.leaf1Eax;
  const bool netBurst = (eax & 0xF00) == 0xF00 && (eax & 0xF0) == 0x40 && (eax & 0xF) == 0x3;
  // A value of 0x100F00 passes on bits 20-23 alone, while 0x6A7 has them clear and fails both
  // tests.
  const bool extendedFamily = (eax & 0x00F00000) != 0;
  if (!netBurst && !extendedFamily) return 0;
  return facts.leaf1Edx & kHyperThreadingFlag;
}

int GetLogicalPerPackage(const CpuTopologyFacts& facts) {
  return IsHyperThreadingCapable(facts) ? static_cast<int>((facts.leaf1Ebx >> 16) & 0xFF) : 1;
}

DWORD IsHyperThreadingCapable() { return IsHyperThreadingCapable(ReadProcessorFacts()); }
int GetLogicalPerPackage() { return GetLogicalPerPackage(ReadProcessorFacts()); }
int GetInitialApicId() {
  const CpuTopologyFacts facts = ReadProcessorFacts();
  return IsHyperThreadingCapable(facts) ? static_cast<int>((facts.leaf1Ebx >> 24) & 0xFF) : -1;
}

int ProbeCpuTopology(const CpuTopologyFacts& facts, int* logicalPerPackage, int* processorCount) {
  int logical = 1;
  int count = static_cast<int>(facts.processorCount);
  // Captured by reference, so each exit reports logical and count as they stand at that moment.
  auto answer = [&](int status) {
    if (logicalPerPackage) *logicalPerPackage = logical;
    if (processorCount) *processorCount = count;
    return status;
  };
  if (!IsHyperThreadingCapable(facts)) return answer(1);
  logical = GetLogicalPerPackage(facts);
  // Leaving here on 0 also keeps the division by logical further down from dividing by zero.
  if (logical < 1) return answer(1);

  // Rounds logical up to a power of two and clears that many low id bits: 2 gives mask 0x1FE,
  // while 3 and 4 both give 0x3FC.
  int width = 1;
  DWORD idMask = 0xFF;
  while (width < logical) {
    width *= 2;
    idMask <<= 1;
  }
  if (!facts.affinityKnown || facts.processMask != facts.systemMask) {
    count = 1;
    return answer(0);
  }
  bool hyperThreading = false;
  // The limit of 64 is tested first because shifting a 64-bit value by 64 is undefined.
  for (int i = 0; i < 64 && (1ULL << i) <= facts.processMask; ++i) {
    if (!(facts.processMask & (1ULL << i)) || static_cast<size_t>(i) >= facts.initialApicIds.size()) continue;
    const int id = facts.initialApicIds[static_cast<size_t>(i)];
    // An id with a bit below the mask is a second or later sibling: with two per package, id 1
    // qualifies and id 2 does not.
    if (id >= 0 && (static_cast<DWORD>(id) & ~idMask) != 0) hyperThreading = true;
  }
  if (logical == 1) return answer(3);
  if (hyperThreading) {
    count /= logical;
    return answer(2);
  }
  return answer(4);
}

int ProbeCpuTopology(int* logicalPerPackage, int* processorCount) {
  CpuTopologyFacts facts = ReadProcessorFacts();
  ReadSystemFacts(facts);
  return ProbeCpuTopology(facts, logicalPerPackage, processorCount);
}
