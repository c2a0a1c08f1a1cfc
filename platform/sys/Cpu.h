// Cpu.h: the processor count, the process's processor affinity and the processor topology.
// Stands in for GetSystemInfo, GetNativeSystemInfo, GetCurrentProcess, GetProcessAffinityMask
// and GetLogicalProcessorInformation of kernel32 (sysinfoapi.h, processthreadsapi.h).
// Backed by sysconf, sched_getaffinity, the files under /sys/devices/system/cpu and
// /sys/devices/system/node, and /proc/cpuinfo; without /sys each processor counts as one
// core of one package. Nothing here changes the process's affinity.
// Differs from Windows:
// - One processor group: processors 64 and above are not described. Bit i of a mask is the
//   system's processor i, so an offline processor leaves a gap in the masks.
// - GetCurrentProcess's handle is the only process handle GetProcessAffinityMask accepts.
// - wProcessorLevel and wProcessorRevision come from /proc/cpuinfo (family; model and
//   stepping) and are 0 where it has none; the address bounds are the usual user-space ones.
// - Adds InitialApicIds (below): what the identification instruction would answer on each
//   processor, which Windows programs learn by moving their threads from one to the next.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

#define PROCESSOR_ARCHITECTURE_INTEL 0
#define PROCESSOR_ARCHITECTURE_ARM 5
#define PROCESSOR_ARCHITECTURE_AMD64 9
#define PROCESSOR_ARCHITECTURE_ARM64 12
#define PROCESSOR_ARCHITECTURE_UNKNOWN 0xFFFF
#define PROCESSOR_INTEL_PENTIUM 586
#define PROCESSOR_AMD_X8664 8664
#define PROCESSOR_ARM_7TDMI 70001
#define LTP_PC_SMT 0x1
#define CACHE_FULLY_ASSOCIATIVE 0xFF

typedef DWORD_PTR* PDWORD_PTR;

// --- system information ---

struct SYSTEM_INFO {
  union {
    DWORD dwOemId;
    struct {
      WORD wProcessorArchitecture;
      WORD wReserved;
    };
  };
  DWORD dwPageSize;
  LPVOID lpMinimumApplicationAddress;
  LPVOID lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;  // the online processors
  DWORD dwNumberOfProcessors;       // online logical processors, whatever the affinity
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;    // 64 KiB, a multiple of every page size
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};
typedef SYSTEM_INFO* LPSYSTEM_INFO;

// A null pointer is ignored.
void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo);
// The same answers: the program runs natively.
void GetNativeSystemInfo(LPSYSTEM_INFO lpSystemInfo);

// --- process affinity ---

// The pseudo handle (HANDLE)-1 of this process; it needs no closing.
HANDLE GetCurrentProcess();
// The processors this process may run on (the scheduler's affinity within the online ones)
// and the system's online processors. Another handle: FALSE and ERROR_INVALID_HANDLE; a null
// output: FALSE and ERROR_INVALID_PARAMETER; the outputs stay untouched on failure.
BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask);

// --- topology ---

enum LOGICAL_PROCESSOR_RELATIONSHIP {
  RelationProcessorCore = 0,
  RelationNumaNode = 1,
  RelationCache = 2,
  RelationProcessorPackage = 3,
};

enum PROCESSOR_CACHE_TYPE {
  CacheUnified = 0,
  CacheInstruction = 1,
  CacheData = 2,
  CacheTrace = 3,
};

struct CACHE_DESCRIPTOR {
  BYTE Level;          // 1, 2, 3...
  BYTE Associativity;  // ways; CACHE_FULLY_ASSOCIATIVE
  WORD LineSize;       // bytes
  DWORD Size;          // bytes
  PROCESSOR_CACHE_TYPE Type;
};

struct SYSTEM_LOGICAL_PROCESSOR_INFORMATION {
  ULONG_PTR ProcessorMask;
  LOGICAL_PROCESSOR_RELATIONSHIP Relationship;
  union {
    struct {
      BYTE Flags;  // LTP_PC_SMT when the core runs more than one logical processor
    } ProcessorCore;
    struct {
      DWORD NodeNumber;
    } NumaNode;
    CACHE_DESCRIPTOR Cache;
    ULONGLONG Reserved[2];
  };
};
typedef SYSTEM_LOGICAL_PROCESSOR_INFORMATION* PSYSTEM_LOGICAL_PROCESSOR_INFORMATION;
static_assert(sizeof(CACHE_DESCRIPTOR) == 12);
static_assert(sizeof(void*) != 8 || sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION) == 32);
static_assert(sizeof(void*) != 8 || sizeof(SYSTEM_INFO) == 48);

// One entry per core, cache, package and NUMA node, in that order, each over the online
// processors it covers. *ReturnedLength: in, the buffer's size in bytes; out, the bytes
// written, or with FALSE and ERROR_INSUFFICIENT_BUFFER the bytes needed (the buffer untouched;
// a null buffer asks for the size). A null ReturnedLength: FALSE and ERROR_INVALID_PARAMETER.
BOOL GetLogicalProcessorInformation(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION Buffer, PDWORD ReturnedLength);

namespace zplatform::sys {

// The initial APIC id of processor i at index i (leaf 1 of the identification instruction,
// EBX bits 24-31, as that processor answers it), for every processor below 64 up to the
// highest online one; -1 where the system doesn't tell (offline, or not an x86 processor).
std::vector<int> InitialApicIds();

// Reads everything from root instead of the running system: root/cpu and root/node in the
// form of /sys/devices/system, root/cpuinfo in that of /proc/cpuinfo. Null or empty restores.
// Calls already running finish with the old root.
void SetCpuRoot(const char* root);

}  // namespace zplatform::sys
