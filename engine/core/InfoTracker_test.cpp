// InfoTracker_test.cpp: loggers by name, levels, the line format, the error file and the lock.
#include "engine/core/InfoTracker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DebuggerOutput.h"
#include "engine/core/testing/TempFolder.h"

namespace {

using ZANTITV::LOG::InfoTracker;
using ZANTITV::LOG::Logger;
using zanti::core::testing::ReadFileBytes;
using zanti::core::testing::TempFolder;
using zanti::core::testing::WriteFileBytes;

// Capture may run on whichever thread logs, hence the lock. The tests read g_seen without it,
// which works because those that do so log from their own thread.
std::mutex g_seenLock;
std::vector<std::wstring> g_seen;
void Capture(LPCWSTR text) {
  std::lock_guard<std::mutex> lock(g_seenLock);
  g_seen.emplace_back(text);
}

// Each test starts without an instance, captures the debugger output and runs in its own folder
// (SetLogLevel writes "msg.ini" into the current folder).
class InfoTrackerTest : public ::testing::Test {
 protected:
  // Releasing first drops any instance left by an earlier test, together with its level, sink and
  // loggers.
  void SetUp() override {
    InfoTracker::ReleaseInstance();
    g_seen.clear();
    ZANTITV::BASE::SetDebuggerOutputCapture(&Capture);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
  }
  // The instance goes first, while the folder still exists, and the working folder is restored
  // before folder_ is destroyed.
  void TearDown() override {
    InfoTracker::ReleaseInstance();
    ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
    std::filesystem::current_path(previous_);
  }
  // Installs the console sink on the shared instance, creating it if needed. The singleton keeps
  // ownership, so tests must not delete the result.
  InfoTracker* Console(int level, const CString& errorFile = CString()) {
    InfoTracker* t = InfoTracker::GetInstance();
    t->InstallConsoleTracker(level, errorFile);
    return t;
  }
  TempFolder folder_;
  std::filesystem::path previous_;
};

TEST(FormatLogLine, MatchesTheDocumentedLayout) {
  SYSTEMTIME t{};
  t.wYear = 2024;
  t.wMonth = 12;
  t.wDay = 20;
  t.wHour = 14;
  t.wMinute = 5;
  t.wSecond = 9;
  t.wMilliseconds = 42;
  // "Controllayer" has 12 letters and gets 8 spaces to reach 20, and 42 milliseconds take one
  // leading space.
  EXPECT_EQ(CString(L"12/20/24 14:05:09  42 [Controllayer        ][DEBUG] :[ENTRY]GetDeviceNum\n"),
            ZANTITV::LOG::FormatLogLine(t, L"Controllayer", L"DEBUG", L"[ENTRY]GetDeviceNum"));
  t.wYear = 2007;
  t.wMonth = 1;
  t.wDay = 2;
  t.wHour = 0;
  t.wMilliseconds = 7;
  EXPECT_EQ(CString(L"01/02/07 00:05:09   7 [ROOT                ][WARN] :x\n"),
            ZANTITV::LOG::FormatLogLine(t, L"ROOT", L"WARN", L"x"));
  t.wMilliseconds = 999;
  // A name of 25 characters is neither padded nor cut, and an empty message leaves just the colon
  // and the line feed.
  EXPECT_EQ(CString(L"01/02/07 00:05:09 999 [TVDevicePreviewStateLong1][INFO] :\n"),
            ZANTITV::LOG::FormatLogLine(t, L"TVDevicePreviewStateLong1", L"INFO", L""));
}

TEST_F(InfoTrackerTest, NoSinkMeansNoLoggerAndNothingWritten) {
  InfoTracker* t = InfoTracker::GetInstance();
  EXPECT_FALSE(t->IsReady());
  EXPECT_EQ(nullptr, t->GetLogger(L"A"));
  EXPECT_EQ(nullptr, ZANTITV::LOG::GetLogger(L"A"));
  t->ReleaseLogger(nullptr);
  // The static form must accept null, since GetLogger returns null until a sink is installed.
  Logger::Error(nullptr, L"dropped");
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(InfoTrackerTest, LoggersByNameWithCounts) {
  InfoTracker* t = Console(2);
  Logger* a1 = t->GetLogger(L"A");
  Logger* a2 = t->GetLogger(L"A");
  // Names are compared with case, so "a" is a second logger beside "A".
  Logger* lower = t->GetLogger(L"a");
  ASSERT_NE(nullptr, a1);
  EXPECT_EQ(a1, a2);
  EXPECT_EQ(2, a1->GetRefCount());
  EXPECT_NE(a1, lower);
  // This counts distinct names, not handed-out pointers: "A" was taken twice but is registered
  // once.
  EXPECT_EQ(2, t->GetLoggerCount());

  t->ReleaseLogger(a1);
  EXPECT_EQ(1, a1->GetRefCount());
  // The count was 1, so this deletes the logger and a1 must not be used again.
  t->ReleaseLogger(a1);
  EXPECT_EQ(1, t->GetLoggerCount());
  // Taking the name again makes a new logger that starts at 1 and does not inherit the old count.
  Logger* again = t->GetLogger(L"A");
  EXPECT_EQ(1, again->GetRefCount());

  // The root logger is not registered, so releasing it changes nothing; "a" and the new "A"
  // remain.
  t->ReleaseLogger(t->GetRootLogger());
  EXPECT_EQ(2, t->GetLoggerCount());
  EXPECT_STREQ(L"ROOT", t->GetRootLogger()->GetName());
}

TEST_F(InfoTrackerTest, ReinstallKeepsTheLoggersHandedOut) {
  InfoTracker* t = Console(2);
  Logger* a = t->GetLogger(L"A");
  // The second install replaces the sink and raises the level from 2 to 4. The logger taken before
  // it must write to the new sink, and Debug needs that level.
  t->InstallConsoleTracker(4, L"");
  EXPECT_EQ(a, t->GetLogger(L"A"));
  a->Debug(L"after");
  ASSERT_EQ(1u, g_seen.size());
}

TEST_F(InfoTrackerTest, LevelThresholds) {
  // Error, Info, Warn, Debug written at each level 0..4: information ranks below warnings.
  const char* expected[] = {"....", "E...", "EI..", "EIW.", "EIWD"};
  for (int level = 0; level <= 4; ++level) {
    InfoTracker* t = Console(level);
    Logger* log = t->GetLogger(L"Levels");
    // Cleared in each round, or lines from a lower level would count for the next one.
    g_seen.clear();
    log->Error(L"e");
    log->Info(L"i");
    log->Warn(L"w");
    log->Debug(L"d");
    std::string got;
    for (const wchar_t* tag : {L"[ERROR] :e", L"[INFO] :i", L"[WARN] :w", L"[DEBUG] :d"}) {
      bool found = false;
      for (const auto& line : g_seen) found = found || line.find(tag) != std::wstring::npos;
      // Character 1 of the tag is the letter after the bracket, so level 2 builds "EI..".
      got += found ? std::string(1, static_cast<char>(CStringA(tag)[1])) : ".";
    }
    EXPECT_EQ(std::string(expected[level]), got) << "level " << level;
    t->ReleaseLogger(log);
  }
}

TEST_F(InfoTrackerTest, StaticFormsSkipANullLogger) {
  InfoTracker* t = Console(4);
  Logger* log = t->GetLogger(L"S");
  Logger::Debug(log, L"%s=%d", L"n", 5);
  Logger::Warn(nullptr, L"never");
  ASSERT_EQ(1u, g_seen.size());
  EXPECT_NE(std::wstring::npos, g_seen[0].find(L"[S                   ][DEBUG] :n=5\n"));
}

TEST_F(InfoTrackerTest, LineMatchesTheFormatAndEndsWithOneLineFeed) {
  InfoTracker* t = Console(4);
  t->GetLogger(L"Fmt")->Info(L"value %d", 12);
  ASSERT_EQ(1u, g_seen.size());
  // The milliseconds are two places of space or digit and then a digit, as in "  7" or "999".
  // "Fmt" and 17 spaces fill the 20 columns. regex_match must cover the whole text, so a second
  // line feed would fail.
  const std::wregex shape(LR"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d [ \d]{2}\d \[Fmt {17}\]\[INFO\] :value 12\n)");
  EXPECT_TRUE(std::regex_match(g_seen[0], shape)) << CStringA(g_seen[0].c_str()).GetString();
}

TEST_F(InfoTrackerTest, MessageCutAt1023ButErrorFileKeepsItWhole) {
  // The file has to be created first, since logging an error does not create it.
  WriteFileBytes(folder_.path() / "err.log", "");
  InfoTracker* t = Console(1, folder_.Wide("err.log"));
  const std::wstring longText(1500, L'z');
  t->GetLogger(L"Cut")->Error(L"%s", longText.c_str());
  ASSERT_EQ(1u, g_seen.size());
  const size_t start = g_seen[0].find(L":");
  // The first colon found belongs to the time. The message starts 3 characters after "] :" begins,
  // and the -1 below leaves out the final line feed.
  const size_t colon = g_seen[0].find(L"] :", start) + 3;
  EXPECT_EQ(1023u, g_seen[0].size() - colon - 1);
  EXPECT_EQ("[Cut][ERROR]: " + std::string(1500, 'z') + "\r\n", ReadFileBytes(folder_.path() / "err.log"));
}

TEST_F(InfoTrackerTest, ErrorFileIsOnlyAppendedWhenItExists) {
  const auto errFile = folder_.path() / "MORL_ERROR_LOG.log";
  InfoTracker* t = Console(2, folder_.Wide("MORL_ERROR_LOG.log"));
  Logger* log = t->GetLogger(L"E");
  log->Error(L"first");
  EXPECT_FALSE(std::filesystem::exists(errFile));
  EXPECT_EQ(1u, g_seen.size());

  // The file is opened anew for each entry, so one that appears later is picked up without another
  // install.
  WriteFileBytes(errFile, "head\r\n");
  log->Error(L"second %d", 2);
  log->Info(L"not an error");
  // The Info line reaches the sink but not the error file, which takes errors alone.
  EXPECT_EQ("head\r\n[E][ERROR]: second 2\r\n", ReadFileBytes(errFile));
}

TEST_F(InfoTrackerTest, LevelZeroWritesNothingAnywhere) {
  const auto errFile = folder_.path() / "err.log";
  WriteFileBytes(errFile, "");
  InfoTracker* t = Console(0, folder_.Wide("err.log"));
  // Level 0 does not exceed even the Error threshold of 0, so the call returns before both the
  // sink and the error file.
  t->GetLogger(L"Z")->Error(L"no");
  EXPECT_TRUE(g_seen.empty());
  EXPECT_EQ("", ReadFileBytes(errFile));
}

TEST_F(InfoTrackerTest, MsgIniFollowsTheLevel) {
  InfoTracker* t = InfoTracker::GetInstance();
  t->InstallConsoleTracker(4, L"");
  // The text is written with plain line feeds and arrives on disk with \r\n.
  EXPECT_EQ("[DEBUG]\r\nLOG_LEVEL=1\r\n", ReadFileBytes(folder_.path() / "msg.ini"));
  t->InstallConsoleTracker(3, L"");
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "msg.ini"));
}

TEST_F(InfoTrackerTest, ReleaseInstanceStartsAfresh) {
  // This logger is never released; ending the instance deletes it anyway.
  Console(2)->GetLogger(L"Old");
  InfoTracker::ReleaseInstance();
  InfoTracker* fresh = InfoTracker::GetInstance();
  EXPECT_FALSE(fresh->IsReady());
  EXPECT_EQ(0, fresh->GetLevel());
  EXPECT_EQ(0, fresh->GetLoggerCount());
}

TEST_F(InfoTrackerTest, LinesFromManyThreadsNeverInterleave) {
  InfoTracker* t = InfoTracker::GetInstance();
  const CString base = folder_.Wide("mt");
  // A size limit of 1 << 30 bytes is far above what 1800 short lines need, so everything stays in
  // mt_1.log.
  t->InstallFileTracker(2, base, 1 << 30, 1);
  constexpr int kThreads = 6;
  constexpr int kLines = 300;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // i is captured by value, as the loop variable changes while the threads run. Each thread also
    // takes and releases its own logger, which exercises the registry alongside the writing.
    threads.emplace_back([t, i] {
      CString name;
      name.Format(L"T%d", i);
      Logger* log = t->GetLogger(name);
      for (int n = 0; n < kLines; ++n) log->Info(L"%d-%d %s", i, n, L"payload-payload-payload");
      t->ReleaseLogger(log);
    });
  }
  // The threads must finish before the instance is released, since that deletes the loggers and
  // the sink they use.
  for (auto& th : threads) th.join();
  InfoTracker::ReleaseInstance();
  const std::string text = ReadFileBytes(folder_.path() / "mt_1.log");
  // The digit after T comes from the logger name and the next one from the message. They differ if
  // parts of two lines were mixed.
  const std::regex line(R"([^\r\n]* \[T(\d) {18}\]\[INFO\] :(\d)-(\d+) payload-payload-payload\r\n)");
  int count = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1], (*it)[2]);
    ++count;
  }
  EXPECT_EQ(kThreads * kLines, count);
  // The line feed count must equal the matches, so no broken line can hide between good ones.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), static_cast<size_t>(count));
}

}  // namespace
