// CpuTopology.h: how many processors the machine has and whether they are Hyper-Threading
// logical processors sharing one package.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

// What the probe learns from the processor and the system.
struct CpuTopologyFacts {
  char vendor[13] = {};        // CPUID leaf 0: EBX, EDX, ECX as text
  DWORD leaf1Eax = 0;          // CPUID leaf 1
  DWORD leaf1Ebx = 0;
  DWORD leaf1Edx = 0;
  DWORD processorCount = 1;    // processors the system reports
  bool affinityKnown = false;  // the masks below could be read
  ULONGLONG processMask = 0;   // processors the process may run on (bit i = processor i)
  ULONGLONG systemMask = 0;    // processors the system has
  std::vector<int> initialApicIds;  // per processor i, its initial APIC id; -1 unknown
};

// Status: 0 topology not detectable (count 1), 1 no Hyper-Threading, 2 present and enabled
// (count = processors / logical per package), 3 supported with one logical processor per
// package, 4 supported but not enabled. Both outputs start at 1; a null output is skipped.
// Reads the topology from the system: the process's processor affinity is never changed.
int ProbeCpuTopology(int* logicalPerPackage, int* processorCount);
int ProbeCpuTopology(const CpuTopologyFacts& facts, int* logicalPerPackage, int* processorCount);

// The steps of the probe on the running processor.
DWORD IsHyperThreadingCapable();  // EDX bit 28 (0x10000000) when the processor qualifies, else 0
int GetLogicalPerPackage();       // EBX bits 16-23 when capable, else 1
int GetInitialApicId();           // EBX bits 24-31 when capable, else -1

// The same steps on given facts.
DWORD IsHyperThreadingCapable(const CpuTopologyFacts& facts);
int GetLogicalPerPackage(const CpuTopologyFacts& facts);
