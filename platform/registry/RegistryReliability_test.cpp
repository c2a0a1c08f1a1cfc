// RegistryReliability_test.cpp: a writer killed in the middle of a burst leaves a store that
// opens with every flushed write intact; two processes writing one hive at once lose nothing;
// a flush leaves the hive shared with processes that open and close it meanwhile, and succeeds
// while another process keeps the hive busy.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"

namespace {

constexpr const wchar_t* kBurst = L"Software\\Reliability\\Burst";
constexpr const wchar_t* kShared = L"Software\\Reliability\\Shared";
constexpr const wchar_t* kFlushed = L"Software\\Reliability\\Flushed";
constexpr const wchar_t* kBusy = L"Software\\Reliability\\Busy";

std::wstring Name(const wchar_t* prefix, int i) { return prefix + std::to_wstring(i); }

// Child: writes without end, flushing every tenth write and then telling the parent its index.
[[noreturn]] void WriteBurst(int reportFd) {
  CRegKey key;
  if (key.Create(HKEY_CURRENT_USER, kBurst) != ERROR_SUCCESS) _exit(3);
  for (int i = 0;; ++i) {
    if (key.SetDWORDValue(Name(L"v", i).c_str(), static_cast<DWORD>(i) * 7) != ERROR_SUCCESS) _exit(4);
    if (i % 10 == 9) {
      if (key.Flush() != ERROR_SUCCESS) _exit(5);
      if (::write(reportFd, &i, sizeof i) != sizeof i) _exit(6);
    }
  }
}

TEST(RegistryReliability, KilledWriterLeavesEveryFlushedWrite) {
  zplatform::registry::ResetHives();  // the child opens its own connection
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    WriteBurst(fds[1]);
  }
  ::close(fds[1]);
  int lastFlushed = -1, reports = 0, got = 0;
  while (reports < 40 && ::read(fds[0], &got, sizeof got) == sizeof got) {
    lastFlushed = got;
    ++reports;
  }
  ::kill(child, SIGKILL);  // in the middle of the burst
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
  ASSERT_GE(lastFlushed, 0);

  CRegKey key;
  ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kBurst, KEY_READ | KEY_WRITE), ERROR_SUCCESS);
  for (int i = 0; i <= lastFlushed; ++i) {
    DWORD v = 0;
    ASSERT_EQ(key.QueryDWORDValue(Name(L"v", i).c_str(), v), ERROR_SUCCESS) << i;
    ASSERT_EQ(v, static_cast<DWORD>(i) * 7);
  }
  EXPECT_EQ(key.SetDWORDValue(L"after", 1), ERROR_SUCCESS);  // the store still takes writes
}

TEST(RegistryReliability, TwoProcessesWritingOneHiveLoseNothing) {
  zplatform::registry::ResetHives();
  constexpr int kWrites = 300;
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = ::fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      CRegKey shared;
      if (shared.Create(HKEY_CURRENT_USER, kShared) != ERROR_SUCCESS) _exit(3);
      const wchar_t* prefix = p == 0 ? L"a" : L"b";
      for (int i = 0; i < kWrites; ++i) {
        if (shared.SetDWORDValue(Name(prefix, i).c_str(), static_cast<DWORD>(i)) != ERROR_SUCCESS) _exit(4);
        CRegKey sub;  // both also create keys below the same parent
        if (sub.Create(shared, (Name(prefix, i % 20) + L"\\leaf").c_str()) != ERROR_SUCCESS) _exit(5);
      }
      _exit(0);
    }
  }
  for (pid_t c : children) {
    int status = 0;
    ::waitpid(c, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  CRegKey shared;
  ASSERT_EQ(shared.Open(HKEY_CURRENT_USER, kShared, KEY_READ), ERROR_SUCCESS);
  DWORD values = 0, subKeys = 0;
  ASSERT_EQ(RegQueryInfoKeyW(shared, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 2u * kWrites);
  EXPECT_EQ(subKeys, 40u);
  for (const wchar_t* prefix : {L"a", L"b"}) {
    for (int i = 0; i < kWrites; ++i) {
      DWORD v = 0xFFFF;
      ASSERT_EQ(shared.QueryDWORDValue(Name(prefix, i).c_str(), v), ERROR_SUCCESS);
      EXPECT_EQ(v, static_cast<DWORD>(i));
    }
  }
}

// A process that runs registry steps on request: one command in, its Win32 result out.
class StepProcess {
 public:
  enum Op : int32_t { kWrite, kRead, kFlush, kCloseHives, kQuit };

  StepProcess() {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild[1]);
      ::close(fromChild[0]);
      Serve(toChild[0], fromChild[1]);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    in_ = fromChild[0];
    out_ = toChild[1];
  }
  ~StepProcess() {
    if (pid_ > 0) {
      Run(kQuit, 0);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    ::close(in_);
    ::close(out_);
  }
  bool started() const { return pid_ > 0; }

  // The step's result; -1 when the process is gone.
  int32_t Run(Op op, int32_t arg) {
    const int32_t command[2] = {op, arg};
    int32_t result = -1;
    if (::write(out_, command, sizeof command) != sizeof command) return -1;
    if (::read(in_, &result, sizeof result) != sizeof result) return -1;
    return result;
  }

 private:
  // Writes "v<i>" = i * 7 and reads it back expecting that; the key stays open between steps
  // like a program's settings key.
  [[noreturn]] static void Serve(int in, int out) {
    CRegKey key;
    int32_t command[2];
    while (::read(in, command, sizeof command) == sizeof command) {
      LONG rc = ERROR_SUCCESS;
      if (command[0] != kCloseHives && !key.IsOpen()) rc = key.Create(HKEY_CURRENT_USER, kFlushed);
      const std::wstring name = Name(L"v", command[1]);
      if (rc == ERROR_SUCCESS) {
        switch (command[0]) {
          case kWrite: {
            // Enough beside the value that both writers allocate pages of their own.
            CRegKey sub;
            rc = sub.Create(key, Name(L"k", command[1]).c_str());
            const std::wstring filler(200, L'x');
            for (int i = 0; rc == ERROR_SUCCESS && i < 40; ++i) rc = sub.SetStringValue(Name(L"s", i).c_str(), filler.c_str());
            if (rc == ERROR_SUCCESS) rc = key.SetDWORDValue(name.c_str(), static_cast<DWORD>(command[1]) * 7);
            break;
          }
          case kRead: {
            DWORD v = 0;
            rc = key.QueryDWORDValue(name.c_str(), v);
            if (rc == ERROR_SUCCESS && v != static_cast<DWORD>(command[1]) * 7) rc = ERROR_INVALID_DATA;
            break;
          }
          case kFlush:
            rc = key.Flush();
            break;
          case kCloseHives:
            key.Close();
            zplatform::registry::CloseHives();
            break;
          default:
            key.Close();
            zplatform::registry::CloseHives();
            const int32_t done = 0;
            (void)!::write(out, &done, sizeof done);
            _exit(0);
        }
      }
      const int32_t result = rc;
      if (::write(out, &result, sizeof result) != sizeof result) _exit(3);
    }
    _exit(0);
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
};

// One process writes and flushes; another opens the hive, reads and closes it; the first writes
// again. Every later write must reach every process, and two writers must keep the hive sound.
TEST(RegistryReliability, FlushKeepsTheHiveSharedWithProcessesThatComeAndGo) {
  struct Step {
    int process;
    StepProcess::Op op;
    int32_t value;
  };
  const std::vector<Step> steps = {
      {0, StepProcess::kWrite, 1}, {0, StepProcess::kFlush, 0},      {1, StepProcess::kRead, 1},
      {1, StepProcess::kCloseHives, 0}, {0, StepProcess::kWrite, 2}, {2, StepProcess::kRead, 2},
      {2, StepProcess::kWrite, 3}, {0, StepProcess::kRead, 3},       {0, StepProcess::kWrite, 4},
      {0, StepProcess::kFlush, 0}, {2, StepProcess::kRead, 4},       {2, StepProcess::kWrite, 5},
      {0, StepProcess::kWrite, 6}, {2, StepProcess::kRead, 6},       {0, StepProcess::kRead, 5},
  };
  // Three processes, and two: there the reader that closed the hive comes back as the second writer.
  for (int processes : {3, 2}) {
    SCOPED_TRACE(processes);
    zplatform::registry::ResetHives();
    {
      CRegKey clean;
      ASSERT_EQ(clean.Create(HKEY_CURRENT_USER, L"Software\\Reliability"), ERROR_SUCCESS);
      clean.RecurseDeleteKey(L"Flushed");
    }
    zplatform::registry::ResetHives();  // the children open their own connections
    std::vector<std::unique_ptr<StepProcess>> children;
    for (int p = 0; p < processes; ++p) {
      children.push_back(std::make_unique<StepProcess>());
      ASSERT_TRUE(children.back()->started());
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      StepProcess& child = *children[std::min(s.process, processes - 1)];
      EXPECT_EQ(child.Run(s.op, s.value), ERROR_SUCCESS) << "step " << i;
    }
    while (!children.empty()) children.pop_back();  // the first writer closes its hive last

    CRegKey key;  // a new process's view
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kFlushed, KEY_READ), ERROR_SUCCESS);
    for (int i = 1; i <= 6; ++i) {
      DWORD v = 0;
      EXPECT_EQ(key.QueryDWORDValue(Name(L"v", i).c_str(), v), ERROR_SUCCESS) << i;
      EXPECT_EQ(v, static_cast<DWORD>(i) * 7) << i;
    }
    key.Close();
    zplatform::registry::ResetHives();
    EXPECT_EQ(zplatform::registry::CheckHiveIntegrity(zplatform::registry::UserHivePath()), "ok");
  }
}

// Another process writes, or flushes, or both, without pause: each flush of this one still
// succeeds, and what it flushed is there for a new connection once the neighbour is gone.
TEST(RegistryReliability, FlushSucceedsWhileAnotherProcessKeepsTheHiveBusy) {
  struct Neighbour {
    const char* name;
    bool writes;
    bool flushes;
  } const neighbours[] = {
      {"writer", true, false},
      {"flusher", false, true},
      {"writer that flushes each write", true, true},
  };
  constexpr int kFlushes = 150;
  for (const Neighbour& n : neighbours) {
    SCOPED_TRACE(n.name);
    zplatform::registry::ResetHives();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      CRegKey key;
      if (key.Create(HKEY_CURRENT_USER, kBusy) != ERROR_SUCCESS) _exit(3);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) _exit(4);
      for (DWORD i = 0;; ++i) {
        if (n.writes && key.SetDWORDValue(L"neighbour", i) != ERROR_SUCCESS) _exit(5);
        if (n.flushes) key.Flush();
      }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    int failed = 0;
    LONG firstFailure = ERROR_SUCCESS;
    {
      CRegKey key;
      ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kBusy), ERROR_SUCCESS);
      for (int i = 0; i < kFlushes; ++i) {
        ASSERT_EQ(key.SetDWORDValue(Name(L"v", i).c_str(), static_cast<DWORD>(i) * 7), ERROR_SUCCESS) << i;
        const LONG rc = key.Flush();
        if (rc != ERROR_SUCCESS && failed++ == 0) firstFailure = rc;
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the neighbour stopped by itself: " << WEXITSTATUS(status);
    EXPECT_EQ(failed, 0) << "first failure " << firstFailure;

    zplatform::registry::ResetHives();
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kBusy, KEY_READ), ERROR_SUCCESS);
    for (int i = 0; i < kFlushes; ++i) {
      DWORD v = 0;
      ASSERT_EQ(key.QueryDWORDValue(Name(L"v", i).c_str(), v), ERROR_SUCCESS) << i;
      EXPECT_EQ(v, static_cast<DWORD>(i) * 7);
    }
  }
}

}  // namespace
