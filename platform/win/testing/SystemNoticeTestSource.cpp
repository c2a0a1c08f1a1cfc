// SystemNoticeTestSource.cpp: the tests' desktop notice source, installed before any test runs.
#include "platform/win/testing/SystemNoticeTestSource.h"

#include <gtest/gtest.h>

namespace zplatform::win::testing {

// Records what is asked of the notice source, and lets tests send notices straight to the sink
// that GetSystemNoticeSink returns at each call; the sink given to Watch is not kept.
void TestNoticeSource::Watch(SystemNoticeSink*) { ++watches; }

bool TestNoticeSource::InhibitScreenSaver(uint32_t* cookie) {
  if (refuseInhibit) return false;
  ++inhibits;
  // The first inhibition gets 101, the second 102, so a cookie is never the 0 that means none
  // held.
  heldCookie = static_cast<uint32_t>(100 + inhibits);
  *cookie = heldCookie;
  return true;
}

void TestNoticeSource::ReleaseScreenSaver(uint32_t cookie) {
  ++releases;
  // Releasing an older cookie counts but leaves the newer one held.
  if (cookie == heldCookie) heldCookie = 0;
}

TestNoticeSource* InstallTestNoticeSource() {
  auto source = std::make_unique<TestNoticeSource>();
  // Taken before the move, which leaves source null.
  TestNoticeSource* raw = source.get();
  SetSystemNoticeSource(std::move(source));
  return raw;
}

void RaiseSleep(bool sleeping) { GetSystemNoticeSink()->OnPrepareForSleep(sleeping); }
void RaiseSessionLock(bool locked) { GetSystemNoticeSink()->OnSessionLock(locked); }
void RaiseDisplayChange(int width, int height) { GetSystemNoticeSink()->OnDisplayChange(width, height, 32); }

namespace {

// Tests never reach the desktop's bus.
class NoticeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InstallTestNoticeSource(); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new NoticeEnvironment);

}  // namespace

}  // namespace zplatform::win::testing
