// Cpu_test.cpp: processor count, affinity and topology, on this machine and on made-up ones.
#include "platform/sys/Cpu.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Entry = SYSTEM_LOGICAL_PROCESSOR_INFORMATION;

// Asks for the topology the way callers must: a first call without a buffer has to fail and give
// the size in bytes, a second call fills a vector of that size. The checks are EXPECT and not
// ASSERT because ASSERT returns without a value and so compiles only in void functions.
std::vector<Entry> ReadTopology() {
  DWORD len = 0;
  EXPECT_FALSE(GetLogicalProcessorInformation(nullptr, &len));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(len % sizeof(Entry), 0u);
  std::vector<Entry> entries(len / sizeof(Entry));
  EXPECT_TRUE(GetLogicalProcessorInformation(entries.data(), &len));
  // The length is rewritten on success too, as the bytes written, so both calls must have seen the
  // same number of entries.
  EXPECT_EQ(len, entries.size() * sizeof(Entry));
  return entries;
}

// ORs the masks of one kind of entry and reports through disjoint whether any processor turned up
// twice. Masks 0x03 and 0x0C give 0x0F and true; 0x03 and 0x06 give 0x07 and false.
DWORD_PTR UnionOf(const std::vector<Entry>& entries, LOGICAL_PROCESSOR_RELATIONSHIP relation, bool* disjoint) {
  DWORD_PTR all = 0;
  *disjoint = true;
  for (const Entry& e : entries) {
    if (e.Relationship != relation) continue;
    // Must come before the OR below, or every non-empty mask would overlap itself.
    if (all & e.ProcessorMask) *disjoint = false;
    all |= e.ProcessorMask;
  }
  return all;
}

// A made-up /sys/devices/system and /proc/cpuinfo, removed at the end of the test.
class FakeMachine : public ::testing::Test {
 protected:
  // The path is kept in a member, so the pointer handed to SetCpuRoot stays valid until the test
  // is over.
  void SetUp() override {
    tmp_ = std::make_unique<zplatform::base::testing::TempDir>("cpu");
    root_ = tmp_->Narrow();
    zplatform::sys::SetCpuRoot(root_.c_str());
  }
  void TearDown() override {
    // The root is reset before the folder is removed, so it never names a folder that is gone.
    zplatform::sys::SetCpuRoot(nullptr);
    tmp_.reset();
  }
  // Creates the missing parent folders and replaces an earlier file of the same name, which the
  // damaged-list test relies on. An empty text still yields a file holding one newline.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next call reads it.
    std::ofstream(path) << text << "\n";
  }
  // Describes one cache as seen from one processor. A shared cache is therefore written once for
  // each processor that shares it, and the topology is expected to merge these into a single
  // entry. Line size and associativity are the same for all of them.
  void Cache(int cpu, int index, int level, const char* type, const char* size, const std::string& shared) {
    const std::string dir = "cpu/cpu" + std::to_string(cpu) + "/cache/index" + std::to_string(index) + "/";
    Write(dir + "level", std::to_string(level));
    Write(dir + "type", type);
    Write(dir + "size", size);
    Write(dir + "coherency_line_size", "64");
    Write(dir + "ways_of_associativity", "8");
    Write(dir + "shared_cpu_list", shared);
  }
  std::unique_ptr<zplatform::base::testing::TempDir> tmp_;
  std::string root_;
};

TEST(GetSystemInfo, CountsTheOnlineProcessors) {
  SYSTEM_INFO si;
  // Filled with a pattern, so that a field the call leaves unset holds 0xAB bytes and not a
  // plausible zero.
  std::memset(&si, 0xAB, sizeof si);
  GetSystemInfo(&si);
  EXPECT_GE(si.dwNumberOfProcessors, 1u);
  EXPECT_EQ(si.dwNumberOfProcessors, static_cast<DWORD>(std::popcount(si.dwActiveProcessorMask)));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  // The mask has 64 bits, so the count stops there: 96 processors online are reported as 64.
  EXPECT_EQ(si.dwNumberOfProcessors, static_cast<DWORD>(online > 64 ? 64 : online));
  EXPECT_EQ(si.dwPageSize, static_cast<DWORD>(sysconf(_SC_PAGESIZE)));
  EXPECT_EQ(si.dwAllocationGranularity % si.dwPageSize, 0u);
#if defined(__x86_64__)
  EXPECT_EQ(si.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
#endif
  SYSTEM_INFO native;
  GetNativeSystemInfo(&native);
  EXPECT_EQ(native.dwNumberOfProcessors, si.dwNumberOfProcessors);
  GetSystemInfo(nullptr);  // ignored
}

TEST(GetProcessAffinityMask, TheProcessRunsOnSomeOfTheSystemsProcessors) {
  DWORD_PTR process = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(system, si.dwActiveProcessorMask);
  EXPECT_NE(process, 0u);
  // No bit may lie outside the system's mask: 0x3 within 0xF leaves 0, while 0x13 would leave
  // 0x10.
  EXPECT_EQ(process & ~system, 0u);
}

TEST(GetProcessAffinityMask, FailuresLeaveTheOutputsAlone) {
  // One failing call. Without outputs only the process pointer is null; the system pointer is
  // still passed, so its value can be checked in every row.
  struct Row { HANDLE process; bool withOutputs; DWORD error; };
  const Row rows[] = {
      {reinterpret_cast<HANDLE>(0x44), true, ERROR_INVALID_HANDLE},
      {nullptr, true, ERROR_INVALID_HANDLE},
      {GetCurrentProcess(), false, ERROR_INVALID_PARAMETER},
  };
  for (const Row& r : rows) {
    // 7 is a marker that shows whether a failing call wrote to either output.
    DWORD_PTR process = 7, system = 7;
    EXPECT_FALSE(GetProcessAffinityMask(r.process, r.withOutputs ? &process : nullptr, &system));
    EXPECT_EQ(GetLastError(), r.error);
    EXPECT_EQ(process, 7u);
    EXPECT_EQ(system, 7u);
  }
}

TEST(GetLogicalProcessorInformation, ThisMachinesTopologyIsConsistent) {
  const std::vector<Entry> entries = ReadTopology();
  DWORD_PTR process = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
  bool disjoint = false;
  // Equal to the system's mask and disjoint together mean that each processor belongs to exactly
  // one core; the same holds for packages below.
  EXPECT_EQ(UnionOf(entries, RelationProcessorCore, &disjoint), system);
  EXPECT_TRUE(disjoint);
  EXPECT_EQ(UnionOf(entries, RelationProcessorPackage, &disjoint), system);
  EXPECT_TRUE(disjoint);
  // Nodes are held to less: they must cover the processors this process may use, and may name
  // others.
  EXPECT_EQ(UnionOf(entries, RelationNumaNode, &disjoint) & process, process);
  EXPECT_TRUE(disjoint);
  int cores = 0;
  for (const Entry& e : entries) {
    if (e.Relationship == RelationProcessorCore) {
      ++cores;
      // The flag must be set exactly when the core has more than one processor, so both directions
      // are checked at once.
      EXPECT_EQ(e.ProcessorCore.Flags == LTP_PC_SMT, std::popcount(e.ProcessorMask) > 1);
      for (const Entry& p : entries)  // a core lies wholly inside one package or outside it
        if (p.Relationship == RelationProcessorPackage && (p.ProcessorMask & e.ProcessorMask)) {
          // Core 0x0C in package 0x0F overlaps in 0x0C, the whole core. Package 0x07 would overlap
          // in 0x04 and fail.
          EXPECT_EQ(p.ProcessorMask & e.ProcessorMask, e.ProcessorMask);
        }
    }
    if (e.Relationship == RelationCache) {
      EXPECT_GE(e.Cache.Level, 1);
      EXPECT_GT(e.Cache.Size, 0u);
    }
  }
  EXPECT_GE(cores, 1);
  // Each core holds at least one processor and none is shared, so there can't be more cores than
  // processors.
  EXPECT_LE(cores, std::popcount(system));
  const std::vector<int> ids = zplatform::sys::InitialApicIds();
  // The list is indexed by processor number, so its length follows the highest processor and not
  // the count: mask 0xB has three processors but needs four places.
  EXPECT_EQ(ids.size(), static_cast<size_t>(std::bit_width(system)));
  for (size_t i = 0; i < ids.size(); ++i) {
    // Only the gaps are checked. A processor that is present may also have -1, when its id is not
    // given.
    if (!(system & (DWORD_PTR{1} << i))) { EXPECT_EQ(ids[i], -1) << i; }
  }
}

TEST(GetLogicalProcessorInformation, ShortBufferGivesTheSizeAndKeepsTheBuffer) {
  DWORD needed = 0;
  ASSERT_FALSE(GetLogicalProcessorInformation(nullptr, &needed));
  // An ASSERT, because the lengths tried below are derived from this size.
  ASSERT_GE(needed, 3 * sizeof(Entry));  // at least a core, a package and a node
  // Every byte starts as 0xCD; the count in the loop drops as soon as a call writes another value.
  std::vector<unsigned char> buffer(needed, 0xCD);
  // Nothing, room for one entry, and one byte too few. Even where a whole entry would fit, no
  // partial result may be written.
  for (DWORD given : {DWORD{0}, static_cast<DWORD>(sizeof(Entry)), needed - 1}) {
    DWORD len = given;
    EXPECT_FALSE(GetLogicalProcessorInformation(reinterpret_cast<Entry*>(buffer.data()), &len)) << given;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(len, needed);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xCD), static_cast<long>(needed)) << given;
  }
  // Without a length there is nowhere to put the needed size, so the error is a different one.
  EXPECT_FALSE(GetLogicalProcessorInformation(reinterpret_cast<Entry*>(buffer.data()), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  DWORD len = needed + 100;  // a larger buffer: the bytes written come back
  // The spare entries put real memory behind the larger length claimed above.
  std::vector<Entry> entries(needed / sizeof(Entry) + 4);
  EXPECT_TRUE(GetLogicalProcessorInformation(entries.data(), &len));
  EXPECT_EQ(len, needed);
}

TEST_F(FakeMachine, TwoPackagesOfHyperThreadedCoresWithCachesAndNodes) {
  // Packages {0-3} and {4-7}; cores {0,1} {2,3} {4,5} {6,7}; processor 8 offline.
  Write("cpu/online", "0-7");
  for (int cpu = 0; cpu < 8; ++cpu) {
    const std::string dir = "cpu/cpu" + std::to_string(cpu) + "/topology/";
    // Rounds down to the even processor of the pair: 5 gives 4, so processors 4 and 5 both list
    // "4-5".
    const int core = cpu / 2 * 2;
    Write(dir + "core_cpus_list", std::to_string(core) + "-" + std::to_string(core + 1));
    Write(dir + "package_cpus_list", cpu < 4 ? "0-3" : "4-7");
    Cache(cpu, 0, 1, "Data", "32K", std::to_string(core) + "-" + std::to_string(core + 1));
    Cache(cpu, 1, 1, "Instruction", "32K", std::to_string(core) + "-" + std::to_string(core + 1));
    // Index 2 holds level 3, so the level has to come from the file and can't be taken from the
    // folder's number.
    Cache(cpu, 2, 3, "Unified", "8M", cpu < 4 ? "0-3" : "4-7");
  }
  Write("node/node0/cpulist", "0-3");
  // Processor 8 is not online, so node 1 must come out as 0xF0 without it.
  Write("node/node1/cpulist", "4-7,8");
  Write("node/node2/cpulist", "");  // memory only
  Write("node/possible", "0-2");

  struct Expected { LOGICAL_PROCESSOR_RELATIONSHIP relation; DWORD_PTR mask; int detail; };  // flags, level, node
  // The order matters as well: cores, caches, packages, nodes. Caches follow the first processor
  // that has them, so the level 3 cache 0x0F stands after processor 0's two and before those of
  // processor 2. The 24 caches written above shrink to 10 entries, which makes 18 in all.
  const Expected expected[] = {
      {RelationProcessorCore, 0x03, LTP_PC_SMT}, {RelationProcessorCore, 0x0C, LTP_PC_SMT},
      {RelationProcessorCore, 0x30, LTP_PC_SMT}, {RelationProcessorCore, 0xC0, LTP_PC_SMT},
      {RelationCache, 0x03, 1}, {RelationCache, 0x03, 1}, {RelationCache, 0x0F, 3},
      {RelationCache, 0x0C, 1}, {RelationCache, 0x0C, 1},
      {RelationCache, 0x30, 1}, {RelationCache, 0x30, 1}, {RelationCache, 0xF0, 3},
      {RelationCache, 0xC0, 1}, {RelationCache, 0xC0, 1},
      {RelationProcessorPackage, 0x0F, 0}, {RelationProcessorPackage, 0xF0, 0},
      {RelationNumaNode, 0x0F, 0}, {RelationNumaNode, 0xF0, 1},
  };
  const std::vector<Entry> entries = ReadTopology();
  // An ASSERT, since the loop indexes expected by the position in entries.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    EXPECT_EQ(e.Relationship, expected[i].relation) << i;
    EXPECT_EQ(e.ProcessorMask, expected[i].mask) << i;
    // What detail means depends on the relation; for packages it is not compared.
    if (e.Relationship == RelationProcessorCore) { EXPECT_EQ(e.ProcessorCore.Flags, expected[i].detail) << i; }
    if (e.Relationship == RelationCache) { EXPECT_EQ(e.Cache.Level, expected[i].detail) << i; }
    if (e.Relationship == RelationNumaNode) { EXPECT_EQ(e.NumaNode.NodeNumber, static_cast<DWORD>(expected[i].detail)) << i; }
  }
  // Entries 0 to 3 are the cores, 4 and 5 the first core's level 1 caches, 6 the first package's
  // level 3 cache. The suffix M counts in 1024 * 1024.
  EXPECT_EQ(entries[6].Cache.Size, 8u * 1024 * 1024);
  EXPECT_EQ(entries[6].Cache.Type, CacheUnified);
  EXPECT_EQ(entries[4].Cache.Type, CacheData);
  EXPECT_EQ(entries[5].Cache.Type, CacheInstruction);
  EXPECT_EQ(entries[4].Cache.LineSize, 64);
  EXPECT_EQ(entries[4].Cache.Associativity, 8);
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwNumberOfProcessors, 8u);
  EXPECT_EQ(si.dwActiveProcessorMask, 0xFFu);
}

TEST_F(FakeMachine, MissingTopologyFilesMakeEachProcessorItsOwnCoreOfOnePackage) {
  Write("cpu/online", "0-1,3");  // processor 2 offline: a gap in the masks
  const std::vector<Entry> entries = ReadTopology();
  struct Expected { LOGICAL_PROCESSOR_RELATIONSHIP relation; DWORD_PTR mask; };
  // Processors 0, 1 and 3 give 0x1 + 0x2 + 0x8 = 0xB for the one package and the one node. Without
  // cache files no cache entry is expected.
  const Expected expected[] = {
      {RelationProcessorCore, 0x1}, {RelationProcessorCore, 0x2}, {RelationProcessorCore, 0x8},
      {RelationProcessorPackage, 0xB}, {RelationNumaNode, 0xB},
  };
  ASSERT_EQ(entries.size(), std::size(expected));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].Relationship, expected[i].relation) << i;
    EXPECT_EQ(entries[i].ProcessorMask, expected[i].mask) << i;
    if (entries[i].Relationship == RelationProcessorCore) { EXPECT_EQ(entries[i].ProcessorCore.Flags, 0) << i; }
  }
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwNumberOfProcessors, 3u);
}

TEST_F(FakeMachine, WithoutTheProcessorFilesTheCountComesFromTheCLibrary) {
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(si.dwNumberOfProcessors, static_cast<DWORD>(online > 64 ? 64 : online));
  bool disjoint = false;
  // With no topology files either, the cores must still cover exactly the processors that
  // GetSystemInfo reports.
  EXPECT_EQ(UnionOf(ReadTopology(), RelationProcessorCore, &disjoint), si.dwActiveProcessorMask);
  EXPECT_TRUE(disjoint);
  // Round brackets make a vector of that many elements, all -1; braces would make one of two
  // elements.
  EXPECT_TRUE(zplatform::sys::InitialApicIds() == std::vector<int>(si.dwNumberOfProcessors, -1));
}

TEST_F(FakeMachine, ApicIdsAndProcessorLevelComeFromTheProcessorList) {
  Write("cpu/online", "0-2,4");
  Write("cpuinfo",
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 15\nmodel\t\t: 4\nstepping\t: 3\n"
        "apicid\t\t: 0\ninitial apicid\t: 0\n\n"
        "processor\t: 1\ncpu family\t: 15\nmodel\t\t: 4\nstepping\t: 3\ninitial apicid\t: 1\n\n"
        "processor\t: 2\ncpu family\t: 15\nmodel\t\t: 4\nstepping\t: 3\n\n"  // no id given
        "processor\t: 4\ncpu family\t: 15\nmodel\t\t: 4\nstepping\t: 3\ninitial apicid\t: 6\n\n"
        "processor\t: 9\ninitial apicid\t: 9\n");  // not online
  // The position is the processor's number: 2 has no id in its block and 3 is offline, so both are
  // -1, and 9 does not lengthen the list. The extra brackets keep the macro from splitting the
  // braces at their commas.
  EXPECT_TRUE(zplatform::sys::InitialApicIds() == (std::vector<int>{0, 1, -1, -1, 6}));
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  EXPECT_EQ(si.wProcessorLevel, 15);
  // The model goes in the high byte and the stepping in the low one: 4 and 3 give 0x0403. The
  // level is the cpu family.
  EXPECT_EQ(si.wProcessorRevision, 0x0403);
  EXPECT_EQ(si.dwNumberOfProcessors, 4u);
}

TEST_F(FakeMachine, DamagedListsEndAtTheirFirstBadPiece) {
  struct Row { const char* online; DWORD count; };
  // "0-3,x,6" stops at x, so 6 is not counted. "1,2-" keeps 1 and drops the half range. "0-200" is
  // cut to the mask's 64 processors. "5,1" shows that the order may fall.
  const Row rows[] = {{"0-3,x,6", 4}, {"1,2-", 1}, {"0-200", 64}, {"5,1", 2}};
  for (const Row& r : rows) {
    Write("cpu/online", r.online);
    SYSTEM_INFO si;
    // Each row expects its own count, so the list must be read again on every call and not
    // remembered from the first.
    GetSystemInfo(&si);
    EXPECT_EQ(si.dwNumberOfProcessors, r.count) << r.online;
  }
}

}  // namespace
