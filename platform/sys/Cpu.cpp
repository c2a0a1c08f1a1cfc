// Cpu.cpp: processor facts from sysconf, the scheduler, sysfs and /proc/cpuinfo.
#include "platform/sys/Cpu.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

#include "platform/sys/ThreadSafety.h"
#include "platform/sys/Trace_private.h"

namespace {

// Answers the processor queries by reading the system's text files afresh on each call and turning
// them into 64-bit masks, one bit per processor. Each query first copies the paths in use, then
// gets the online mask, which bounds the processors it reports. Topology visits the online
// processors in ascending order, merges the cores, caches and packages they share, and adds the
// NUMA nodes. The root override is the only setting shared between calls; its lock is held just
// while the paths are built, not during file reads.
constexpr int kMaxProcessors = 64;  // the bits of one mask: one processor group

zplatform::sys::Mutex g_rootMutex;
std::string g_root GUARDED_BY(g_rootMutex);  // empty: the running system

struct Paths {
  std::string cpu;      // /sys/devices/system/cpu
  std::string node;     // /sys/devices/system/node
  std::string cpuinfo;  // /proc/cpuinfo
};

Paths CurrentPaths() {
  zplatform::sys::MutexLock lock(g_rootMutex);
  // Returned by value, so a query that builds its paths once keeps the same root to its end, even
  // if SetCpuRoot runs meanwhile.
  if (g_root.empty()) return {"/sys/devices/system/cpu", "/sys/devices/system/node", "/proc/cpuinfo"};
  return {g_root + "/cpu", g_root + "/node", g_root + "/cpuinfo"};
}

std::optional<std::string> ReadLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

// The one must have the mask's width: shifting a plain int by 31 or more would not give the right
// bit. cpu must be below the width of DWORD_PTR.
DWORD_PTR Bit(int cpu) { return DWORD_PTR{1} << cpu; }

// "0-3,6,8-9" as the kernel writes processor lists; processors past the mask are dropped and
// a damaged list ends at its first bad piece.
DWORD_PTR ParseCpuList(const std::string& text) {
  // "0-3,6,8-9" adds 0xF, 0x40 and 0x300, giving 0x34F.
  DWORD_PTR mask = 0;
  const char* p = text.c_str();
  while (*p) {
    while (*p == ' ' || *p == ',') ++p;
    // strtol would also take a sign or leading blanks, so a digit is required first; this also
    // ends the loop after trailing separators.
    if (!std::isdigit(static_cast<unsigned char>(*p))) break;
    char* end = nullptr;
    const long first = std::strtol(p, &end, 10);
    long last = first;
    p = end;
    if (*p == '-') {
      // A range without an end is dropped whole, as bits are set only further down: "0-3,5-" gives
      // 0xF.
      if (!std::isdigit(static_cast<unsigned char>(p[1]))) break;
      last = std::strtol(p + 1, &end, 10);
      p = end;
    }
    // The second bound keeps the shift in range and stops a huge end value from looping on; a
    // reversed range such as "5-3" adds nothing.
    for (long c = first; c <= last && c < kMaxProcessors; ++c) mask |= Bit(static_cast<int>(c));
  }
  return mask;
}

std::optional<DWORD_PTR> ReadCpuList(const std::string& path) {
  const auto line = ReadLine(path);
  if (!line) return std::nullopt;
  const DWORD_PTR mask = ParseCpuList(*line);
  // An empty list counts as no answer, just like a file that can't be read, so callers have a
  // single case for their fallback.
  if (!mask) return std::nullopt;
  return mask;
}

DWORD_PTR OnlineMask(const Paths& paths) {
  static std::once_flag warned;
  if (sysconf(_SC_NPROCESSORS_CONF) > kMaxProcessors)
    std::call_once(warned, [] { ZSYS_TRACE("processors 64 and above are left out of the processor masks"); });
  // The list comes first because it keeps the gaps: "0,2-3" gives 0xD, whereas the count of 3 used
  // below could only give 0x7.
  if (const auto mask = ReadCpuList(paths.cpu + "/online")) return *mask;
  // sysconf returns -1 on failure; the clamp turns that into one processor, so the mask is never
  // empty.
  const long n = std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, static_cast<long>(kMaxProcessors));
  // 64 is handled apart because shifting a 64-bit value by 64 is undefined. For n = 4 this is 0x10
  // - 1 = 0xF.
  return n == kMaxProcessors ? ~DWORD_PTR{0} : Bit(static_cast<int>(n)) - 1;
}

template <typename F>
void ForEachProcessor(DWORD_PTR mask, F f) {
  for (int cpu = 0; cpu < kMaxProcessors; ++cpu)
    if (mask & Bit(cpu)) f(cpu);
}

// One processor's block in the cpuinfo file. The -1 values mean the file didn't say; family, model
// and stepping stay 0 in that case.
struct CpuInfoEntry {
  int processor = -1;
  int initialApicId = -1;
  int family = 0, model = 0, stepping = 0;
};

std::vector<CpuInfoEntry> ReadCpuInfo(const Paths& paths) {
  std::vector<CpuInfoEntry> entries;
  std::ifstream in(paths.cpuinfo);
  for (std::string line; std::getline(in, line);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    // Names are padded with tabs before the colon; without the trim the exact comparisons below
    // would fail. A name of blanks only becomes empty, as npos + 1 is 0.
    key.erase(key.find_last_not_of(" \t") + 1);
    const char* value = line.c_str() + colon + 1;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (end == value) continue;  // not a number, or a field we don't read
    if (key == "processor") {
      // A "processor" line opens a new entry, and the fields after it belong to that entry until
      // the next such line.
      entries.push_back({});
      entries.back().processor = static_cast<int>(number);
    }
    // Fields ahead of the first "processor" line have no entry to go to.
    if (entries.empty()) continue;
    if (key == "initial apicid") entries.back().initialApicId = static_cast<int>(number);
    if (key == "cpu family") entries.back().family = static_cast<int>(number);
    if (key == "model") entries.back().model = static_cast<int>(number);
    if (key == "stepping") entries.back().stepping = static_cast<int>(number);
  }
  return entries;
}

// "32K", "1024K", "8M" as in the cache files.
DWORD ParseSize(const std::string& text) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
  unsigned long long scale = 1;
  if (*end == 'K') scale = 1024;
  if (*end == 'M') scale = 1024 * 1024;
  if (*end == 'G') scale = 1024ull * 1024 * 1024;
  // Dividing the limit avoids overflow in the product. "32K" gives 32768; "4G" exceeds the limit
  // of 3 for that scale and is held at 0xFFFFFFFF.
  if (n > 0xFFFFFFFFull / scale) return 0xFFFFFFFFu;
  return static_cast<DWORD>(n * scale);
}

std::optional<PROCESSOR_CACHE_TYPE> CacheType(const std::string& text) {
  if (text == "Data") return CacheData;
  if (text == "Instruction") return CacheInstruction;
  if (text == "Unified") return CacheUnified;
  if (text == "Trace") return CacheTrace;
  return std::nullopt;
}

using Entry = SYSTEM_LOGICAL_PROCESSOR_INFORMATION;

Entry MakeEntry(LOGICAL_PROCESSOR_RELATIONSHIP relation, DWORD_PTR mask) {
  Entry e{};
  e.ProcessorMask = mask;
  e.Relationship = relation;
  return e;
}

// The mask of a processor list file, within the online processors; fallback when absent.
DWORD_PTR GroupOf(const std::string& dir, std::initializer_list<const char*> names, DWORD_PTR online,
                  DWORD_PTR fallback) {
  // Takes the first file that names an online processor, so callers list the preferred name first
  // and an older kernel's name after it. Offline processors are masked out.
  for (const char* name : names)
    if (const auto mask = ReadCpuList(dir + "/" + name); mask && (*mask & online)) return *mask & online;
  return fallback;
}

void AddCaches(const std::string& cpuDir, int cpu, DWORD_PTR online, std::vector<Entry>& caches) {
  for (int index = 0;; ++index) {
    const std::string dir = cpuDir + "/cache/index" + std::to_string(index);
    const auto level = ReadLine(dir + "/level");
    // Cache directories are numbered from 0 without gaps, so the first one lacking a level ends
    // the search.
    if (!level) return;
    const auto type = CacheType(ReadLine(dir + "/type").value_or(""));
    if (!type) continue;
    // Adding the processor's own bit keeps the mask non-empty: with no shared list, the cache
    // counts as private to this processor.
    Entry e = MakeEntry(RelationCache, GroupOf(dir, {"shared_cpu_list"}, online, 0) | Bit(cpu));
    e.Cache.Level = static_cast<BYTE>(std::atoi(level->c_str()));
    // Clamped to fit a BYTE; a plain cast would turn 256 ways into 0.
    e.Cache.Associativity = static_cast<BYTE>(std::clamp(std::atoi(ReadLine(dir + "/ways_of_associativity").value_or("0").c_str()), 0, 255));
    e.Cache.LineSize = static_cast<WORD>(std::atoi(ReadLine(dir + "/coherency_line_size").value_or("0").c_str()));
    e.Cache.Size = ParseSize(ReadLine(dir + "/size").value_or("0"));
    e.Cache.Type = *type;
    // Each processor sharing a cache lists it again. Type is part of the match because a core's
    // level 1 data and instruction caches have the same mask and level.
    const bool known = std::any_of(caches.begin(), caches.end(), [&](const Entry& c) {
      return c.ProcessorMask == e.ProcessorMask && c.Cache.Level == e.Cache.Level && c.Cache.Type == e.Cache.Type;
    });
    if (!known) caches.push_back(e);
  }
}

std::vector<Entry> NumaNodes(const Paths& paths, DWORD_PTR online) {
  std::vector<Entry> nodes;
  std::error_code ec;
  // With the error code a missing directory gives an empty loop instead of an exception, and the
  // single-node fallback below applies.
  for (const auto& item : std::filesystem::directory_iterator(paths.node, ec)) {
    const std::string name = item.path().filename().string();
    // The directory also holds entries such as "online". The length test demands at least one
    // digit, since all_of is true for an empty range.
    if (name.size() < 5 || name.compare(0, 4, "node") != 0 ||
        !std::all_of(name.begin() + 4, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      continue;
    const DWORD_PTR mask = ReadCpuList(item.path().string() + "/cpulist").value_or(0) & online;
    if (!mask) continue;  // a node of memory only
    Entry e = MakeEntry(RelationNumaNode, mask);
    e.NumaNode.NodeNumber = static_cast<DWORD>(std::atol(name.c_str() + 4));
    nodes.push_back(e);
  }
  // Directory order is unspecified; comparing numbers rather than names puts node2 before node10.
  std::sort(nodes.begin(), nodes.end(), [](const Entry& a, const Entry& b) {
    return a.NumaNode.NodeNumber < b.NumaNode.NodeNumber;
  });
  if (nodes.empty()) nodes.push_back(MakeEntry(RelationNumaNode, online));
  return nodes;
}

std::vector<Entry> Topology() {
  const Paths paths = CurrentPaths();
  const DWORD_PTR online = OnlineMask(paths);
  std::vector<Entry> cores, caches, packages;
  // The mask alone identifies an entry here because each list holds one kind. If processors 0 and
  // 4 share a core, both yield 0x11 and the second is dropped.
  auto addOnce = [](std::vector<Entry>& list, const Entry& e) {
    for (const Entry& known : list)
      if (known.ProcessorMask == e.ProcessorMask) return;
    list.push_back(e);
  };
  ForEachProcessor(online, [&](int cpu) {
    const std::string dir = paths.cpu + "/cpu" + std::to_string(cpu);
    const std::string topology = dir + "/topology";
    // The fallbacks differ on purpose: without topology files a core covers just its own
    // processor, while the package below covers all online ones.
    Entry core = MakeEntry(RelationProcessorCore,
                           GroupOf(topology, {"core_cpus_list", "thread_siblings_list"}, online, 0) | Bit(cpu));
    core.ProcessorCore.Flags = std::popcount(core.ProcessorMask) > 1 ? LTP_PC_SMT : 0;
    addOnce(cores, core);
    addOnce(packages, MakeEntry(RelationProcessorPackage,
                                GroupOf(topology, {"package_cpus_list", "core_siblings_list"}, online, online) | Bit(cpu)));
    AddCaches(dir, cpu, online, caches);
  });
  std::vector<Entry> all = cores;
  all.insert(all.end(), caches.begin(), caches.end());
  all.insert(all.end(), packages.begin(), packages.end());
  const std::vector<Entry> nodes = NumaNodes(paths, online);
  all.insert(all.end(), nodes.begin(), nodes.end());
  return all;
}

WORD Architecture() {
#if defined(__x86_64__)
  return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
  return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
  return PROCESSOR_ARCHITECTURE_INTEL;
#elif defined(__arm__)
  return PROCESSOR_ARCHITECTURE_ARM;
#else
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

// Maps the architecture to the older processor type number; both ARM architectures share one
// value, and an unknown one gives 0.
DWORD ProcessorType(WORD architecture) {
  switch (architecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: return PROCESSOR_AMD_X8664;
    case PROCESSOR_ARCHITECTURE_INTEL: return PROCESSOR_INTEL_PENTIUM;
    case PROCESSOR_ARCHITECTURE_ARM:
    case PROCESSOR_ARCHITECTURE_ARM64: return PROCESSOR_ARM_7TDMI;
    default: return 0;
  }
}

HANDLE PseudoCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO lpSystemInfo) {
  if (!lpSystemInfo) return;
  const Paths paths = CurrentPaths();
  const DWORD_PTR online = OnlineMask(paths);
  const std::vector<CpuInfoEntry> cpuinfo = ReadCpuInfo(paths);
  // Filled in locally and copied out at the end, so the caller's structure gets all fields
  // together, with zeros where nothing is known.
  SYSTEM_INFO si{};
  si.wProcessorArchitecture = Architecture();
  si.dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
  si.lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
  si.lpMaximumApplicationAddress =
      reinterpret_cast<LPVOID>(sizeof(void*) == 8 ? static_cast<uintptr_t>(0x7FFFFFFEFFFFull) : 0x7FFEFFFFu);
  si.dwActiveProcessorMask = online;
  si.dwNumberOfProcessors = static_cast<DWORD>(std::popcount(online));
  si.dwProcessorType = ProcessorType(si.wProcessorArchitecture);
  si.dwAllocationGranularity = 65536;
  // The first processor listed speaks for the whole system.
  if (!cpuinfo.empty()) {
    si.wProcessorLevel = static_cast<WORD>(cpuinfo.front().family);
    // Model goes in the high byte and stepping in the low one: model 158 and stepping 10 give
    // 0x9E0A.
    si.wProcessorRevision = static_cast<WORD>(((cpuinfo.front().model & 0xFF) << 8) | (cpuinfo.front().stepping & 0xFF));
  }
  *lpSystemInfo = si;
  ZSYS_TRACE("GetSystemInfo: %u processors, mask %#zx", si.dwNumberOfProcessors, static_cast<size_t>(online));
}

void GetNativeSystemInfo(LPSYSTEM_INFO lpSystemInfo) { GetSystemInfo(lpSystemInfo); }

HANDLE GetCurrentProcess() { return PseudoCurrentProcess(); }

BOOL GetProcessAffinityMask(HANDLE hProcess, PDWORD_PTR lpProcessAffinityMask, PDWORD_PTR lpSystemAffinityMask) {
  if (hProcess != PseudoCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpProcessAffinityMask || !lpSystemAffinityMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
  }
  const DWORD_PTR system = OnlineMask(CurrentPaths());
  DWORD_PTR process = 0;
  // Going through the online processors alone makes the process mask a subset of the system mask.
  // Both outputs are written after the last failure exit.
  ForEachProcessor(system, [&](int cpu) {
    if (CPU_ISSET(cpu, &set)) process |= Bit(cpu);
  });
  *lpProcessAffinityMask = process;
  *lpSystemAffinityMask = system;
  ZSYS_TRACE("GetProcessAffinityMask: process %#zx, system %#zx", static_cast<size_t>(process),
             static_cast<size_t>(system));
  return TRUE;
}

BOOL GetLogicalProcessorInformation(PSYSTEM_LOGICAL_PROCESSOR_INFORMATION Buffer, PDWORD ReturnedLength) {
  if (!ReturnedLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<Entry> entries = Topology();
  ZSYS_TRACE("GetLogicalProcessorInformation(%u bytes): %zu entries", Buffer ? *ReturnedLength : 0, entries.size());
  const DWORD needed = static_cast<DWORD>(entries.size() * sizeof(Entry));
  // A null buffer is tested first, so the incoming length doesn't matter then. The topology is
  // read anew on each call, so a size from an earlier call can be too small if processors came
  // online in between.
  if (!Buffer || *ReturnedLength < needed) {
    *ReturnedLength = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::copy(entries.begin(), entries.end(), Buffer);
  *ReturnedLength = needed;
  return TRUE;
}

namespace zplatform::sys {

std::vector<int> InitialApicIds() {
  const Paths paths = CurrentPaths();
  const DWORD_PTR online = OnlineMask(paths);
  // Sized by the highest online processor: mask 0xB gives four elements, and index 2, being
  // offline, stays -1.
  std::vector<int> ids(static_cast<size_t>(std::bit_width(online)), -1);
  // The range tests must precede Bit, which can't take a negative or oversized number. A set
  // online bit also guarantees that the index lies within ids.
  for (const CpuInfoEntry& e : ReadCpuInfo(paths))
    if (e.processor >= 0 && e.processor < kMaxProcessors && (online & Bit(e.processor)))
      ids[static_cast<size_t>(e.processor)] = e.initialApicId;
  return ids;
}

void SetCpuRoot(const char* root) {
  zplatform::sys::MutexLock lock(g_rootMutex);
  // A std::string can't be assigned from a null pointer, so null becomes the empty string that
  // selects the running system.
  g_root = root ? root : "";
}

}  // namespace zplatform::sys
