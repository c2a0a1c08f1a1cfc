// RegistryReliability_test.cpp: a writer killed in the middle of a burst leaves a store that
// opens with every flushed write intact; two processes writing one hive at once lose nothing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"

namespace {

constexpr const wchar_t* kBurst = L"Software\\Reliability\\Burst";
constexpr const wchar_t* kShared = L"Software\\Reliability\\Shared";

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
  zplatform::registry::CloseHivesForTesting();  // the child opens its own connection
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
  zplatform::registry::CloseHivesForTesting();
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

}  // namespace
