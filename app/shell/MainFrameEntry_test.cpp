// MainFrameEntry_test.cpp: typed channel numbers on the simulated engine (complete at the list's
// width, applied by the page's timeout, ignored for inputs without channels and for numbers not
// in the list), recall there and back, and the frame's own keys (Alt+F4).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/testing/ActionFrame.h"
#include "engine/program/ProgramInfos.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace vs = video_state;

// Puts a small programme list on the first view and reads results back from the device record. A
// test can thus tell what was tuned from what the view holds as current.
class ChannelEntry : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    // A failed ASSERT in the base SetUp leaves just that function, so it has to be checked here
    // before the frame is used.
    if (HasFatalFailure()) return;
    // A stopped digital device only stores the programme it is given; the test reads it back.
    frame_.m_MorlControl.Record(0)->m_nSourceKind = 5;
    View()->m_nSourceKind = 5;
    list_ = std::make_unique<ProgramInfos>(folder_.Wide("user/list.xml"));
    // Uids differ from the channel numbers after the first pair, so mixing them up shows. The last
    // channel, 125, makes entries three digits wide.
    for (const auto& [uid, channel] : {std::pair{1, 1}, {2, 7}, {3, 12}, {4, 125}}) {
      auto* program = new BaseProgramInfo;
      program->SetUid(uid);
      program->SetChNo(channel);
      program->SetEnable(1);
      program->servicetype = 1;
      list_->AddProgram(program);
    }
    list_->ClearModified();
    View()->m_pProgramList = list_.get();
    View()->m_nProgramUid = 1;
    Tune(-1);
  }
  // The view holds a plain pointer to the list owned here, so it is cleared before the base takes
  // the frame down.
  void TearDown() override {
    View()->m_pProgramList = nullptr;
    ActionFrameTest::TearDown();
  }
  // Overwrites the device's stored programme. With -1, a later Tuned() of -1 shows that no tuning
  // took place.
  void Tune(int uid) {
    *frame_.m_MorlControl.Record(0)->m_pProgram = BaseProgramInfo();
    frame_.m_MorlControl.Record(0)->m_pProgram->SetUid(uid);
  }
  int Tuned() const {
    const BaseProgramInfo* program = frame_.m_MorlControl.GetProgramInfo(0);
    return program ? program->GetUid() : -1;
  }
  void Type(const std::string& digits) {
    for (char c : digits) frame_.AddChannelDigit(static_cast<wchar_t>(c));
  }
  std::unique_ptr<ProgramInfos> list_;
};

TEST_F(ChannelEntry, DigitsTuneAtTheListsWidthOrWhenThePageAppliesThem) {
  const struct {
    const char* what;
    int kind;
    std::string digits;
    bool apply;
    int tuned, current;
    CString pending;
  } rows[] = {
      {"three digits complete the entry", 5, "125", false, 4, 4, L""},
      {"one digit waits for the timeout", 5, "7", true, 2, 2, L""},
      {"leading zeros go", 5, "012", true, 3, 3, L""},
      {"a number not in the list changes nothing", 5, "999", false, -1, 1, L""},
      {"not in the list on the timeout either", 5, "8", true, -1, 1, L""},
      {"an HDMI view takes no digits", 12, "7", true, -1, 1, L""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    View()->m_nSourceKind = row.kind;
    View()->m_nProgramUid = 1;
    Tune(-1);
    Type(row.digits);
    if (row.apply) {
      CString channel, name;
      // While digits wait, the frame must have a name to show. The HDMI row has no entry to ask
      // about.
      if (row.kind == 5) {
        EXPECT_TRUE(frame_.GetCurrentProgramName(&channel, &name));
      }
      // "8" is not in the list but still returns 1, since its entry was pending and not refused.
      EXPECT_EQ(frame_.ApplyChannelNumber(), row.kind == 5 ? 1 : 0);
    }
    EXPECT_EQ(frame_.ApplyChannelNumber(), 0) << "no entry is left pending";
    EXPECT_EQ(Tuned(), row.tuned);
    EXPECT_EQ(View()->m_nProgramUid, row.current);
  }
}

TEST_F(ChannelEntry, RecallGoesBackAndASecondRecallReturns) {
  // Two digits of a three-digit width stay pending, so the entry has to be applied by hand.
  Type("12");
  frame_.ApplyChannelNumber();
  ASSERT_EQ(View()->m_nProgramUid, 3);
  EXPECT_NE(frame_.RecallProgram(), 0);
  EXPECT_EQ(View()->m_nProgramUid, 1);
  EXPECT_EQ(Tuned(), 1);
  // RecallProgram itself writes the previous uid just to clear it, so the way back to 3 rests on
  // the calls it makes.
  EXPECT_NE(frame_.RecallProgram(), 0);
  EXPECT_EQ(View()->m_nProgramUid, 3);
  // A previous programme that left the list is forgotten.
  View()->m_nPrevProgramUid = 99;
  EXPECT_EQ(frame_.RecallProgram(), 0);
  EXPECT_EQ(View()->m_nPrevProgramUid, 0);
  EXPECT_EQ(View()->m_nProgramUid, 3);
}

TEST_F(ChannelEntry, TheProgrammeNameIsTheTypedTextWhileAnEntryIsPending) {
  CString channel, name;
  ASSERT_TRUE(frame_.GetCurrentProgramName(&channel, &name));
  EXPECT_EQ(channel, L"1");
  // The leading zero is dropped from the typed text, so "01" reads as "1".
  Type("01");
  ASSERT_TRUE(frame_.GetCurrentProgramName(&channel, &name));
  EXPECT_EQ(channel, L"1");
  frame_.SetCurrentIndex(0);  // a view change drops the entry
  EXPECT_EQ(frame_.ApplyChannelNumber(), 0);
}

TEST_F(ChannelEntry, AltF4AsksTheFrameToClose) {
  frame_.SendMessage(WM_SYSKEYDOWN, VK_F4, 0);
  MSG msg{};
  // Taking WM_CLOSE out of the queue proves it was posted and keeps it from closing the frame
  // before TearDown.
  bool closing = false;
  while (PeekMessageW(&msg, frame_.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE)) closing = true;
  EXPECT_TRUE(closing);
}

}  // namespace
