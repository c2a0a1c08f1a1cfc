// CpuTopology.cpp: the Hyper-Threading probe over CPUID and the system's processor list.
#include "engine/core/CpuTopology.h"

#include <cpuid.h>
#include <sched.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr DWORD kHyperThreadingFlag = 0x10000000;

CpuTopologyFacts ReadProcessorFacts() {
  CpuTopologyFacts facts;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(0, &eax, &ebx, &ecx, &edx)) {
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

// Stand-in for the platform's processor count, affinity masks and per-processor identifiers:
// the online processors, the scheduler's affinity of this process and the "initial apicid" lines.
void ReadSystemFacts(CpuTopologyFacts& facts) {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  facts.processorCount = online > 0 ? static_cast<DWORD>(online) : 1;
  const int bits = facts.processorCount < 64 ? static_cast<int>(facts.processorCount) : 64;
  facts.systemMask = bits == 64 ? ~0ULL : ((1ULL << bits) - 1);
  cpu_set_t set;
  CPU_ZERO(&set);
  facts.affinityKnown = sched_getaffinity(0, sizeof set, &set) == 0;
  for (int i = 0; facts.affinityKnown && i < bits; ++i) {
    if (CPU_ISSET(i, &set)) facts.processMask |= 1ULL << i;
  }
  facts.initialApicIds.assign(static_cast<size_t>(bits), -1);
  std::ifstream cpuinfo("/proc/cpuinfo");
  int processor = -1;
  for (std::string line; std::getline(cpuinfo, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
    const int value = std::atoi(line.c_str() + colon + 1);
    if (key == "processor") processor = value;
    if (key == "initial apicid" && processor >= 0 && processor < bits) {
      facts.initialApicIds[static_cast<size_t>(processor)] = value;
    }
  }
}

}  // namespace

DWORD IsHyperThreadingCapable(const CpuTopologyFacts& facts) {
  if (std::strcmp(facts.vendor, "GenuineIntel") != 0) return 0;
  const DWORD eax = facts.leaf1Eax;
  const bool netBurst = (eax & 0xF00) == 0xF00 && (eax & 0xF0) == 0x40 && (eax & 0xF) == 0x3;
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
  auto answer = [&](int status) {
    if (logicalPerPackage) *logicalPerPackage = logical;
    if (processorCount) *processorCount = count;
    return status;
  };
  if (!IsHyperThreadingCapable(facts)) return answer(1);
  logical = GetLogicalPerPackage(facts);
  if (logical < 1) return answer(1);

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
  for (int i = 0; i < 64 && (1ULL << i) <= facts.processMask; ++i) {
    if (!(facts.processMask & (1ULL << i)) || static_cast<size_t>(i) >= facts.initialApicIds.size()) continue;
    const int id = facts.initialApicIds[static_cast<size_t>(i)];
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
