// MainFrameZonview_test.cpp: the multi-programme view over the simulated engine: entering gives
// the programmes after the current one to the sub-views (each marked scrambled by its own
// programme), an untuned device shows the no-programme picture, and leaving removes the
// sub-views and their table; the view as the headless screen shows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/ViewHarness.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "platform/gdi/testing/GoldenImage.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

using zplatform::win::testing::Pump;

// One multiplex of three services; the third is scrambled.
constexpr const char* kAir = R"({"cards": [{"id": "d", "reception": "r", "boardtag": {"card_id": 7, "model": 3},
  "entries": [{"names": ["DA A", "DA", "DA TV"], "caps": ["dvbt"]}]}],
  "receptions": {"r": {"dvbt": [{"freq": 474000, "tsid": 1, "services": [
    {"sid": 101, "name": "One", "vpid": 256}, {"sid": 102, "name": "Two", "vpid": 272},
    {"sid": 103, "name": "Three", "vpid": 288}]}]}}})";

struct Service {
  int sid, vpid;
  bool scrambled;
};
constexpr Service kServices[] = {{101, 256, false}, {102, 272, false}, {103, 288, true}};

class ZonviewTest : public zanti::shell::testing::ViewTest {
 protected:
  ZonviewTest() : ViewTest(kAir) {}

  void SetUp() override {
    ViewTest::SetUp();
    list_ = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(CString((folder_.path() / "list.xml").wstring().c_str()));
    int uid = 1;
    for (const Service& s : kServices) {
      auto* p = new ZANTITV::PROGRAM::BaseProgramInfo;
      p->SetEnable(1);
      p->SetUid(uid++);
      p->SetFrequency(474000);
      p->SetServiceId(s.sid);
      p->SetSelectVideo(s.vpid);
      p->SetScramble(s.scrambled ? 1 : 0);
      list_->AddProgram(p);
    }
    main_ = frame_.AddView(0);
    frame_.SetCurrentIndex(0);
    main_->m_nState = video_state::kPreview;
    main_->m_nSourceKind = 5;
    main_->m_pProgramList = list_.get();
    InSourceBlock block;
    block.params.m_DeviceAudio = 1;
    ASSERT_EQ(control_->SetInSource(0, 5, &block, 1), 1);
    frame_.CreateVideoWindow(&kMain);
  }
  void TearDown() override {
    if (frame_.IsZonviewMode()) frame_.ToggleZonview();
    ViewTest::TearDown();
  }
  // The device previews service `entry` of the multiplex.
  void Watch(int entry) {
    main_->m_nProgramUid = entry + 1;
    ASSERT_EQ(control_->SetProgram(0, *list_->GetAt(entry), TRUE, video_state::kPreview), 1);
    ASSERT_EQ(control_->StartPreview(0, &kMain, TRUE), 1);
  }
  CVideoWnd* Sub(int i) const { return frame_.GetVideoWindowAt(1 + i); }

  static constexpr RECT kMain{20, 20, 660, 380};
  const std::vector<CRect> subRects_{CRect(680, 20, 980, 190), CRect(680, 210, 980, 380)};
  std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> list_;
  CVideoWnd* main_ = nullptr;
};

TEST_F(ZonviewTest, SubViewsTakeTheProgrammesAfterTheCurrentOneEachWithItsOwnScrambledMark) {
  const struct {
    int current;
    int firstSub, secondSub;
    bool firstScrambled, secondScrambled;
  } rows[] = {
      {2, 0, 1, false, false},  // the current programme is the table's last: the subs wrap to its start
      {0, 1, 2, false, true},   // only the sub-view showing the scrambled programme is marked
      {1, 2, 0, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.current);
    Watch(row.current);
    frame_.ToggleZonview(2, &subRects_);
    ASSERT_TRUE(frame_.IsZonviewMode());
    EXPECT_TRUE(frame_.IsMultiView());
    ASSERT_EQ(frame_.GetVideoWindowCount(), 3);
    EXPECT_EQ(frame_.GetCurrentIndex(), 0);
    EXPECT_EQ(main_->m_nZonviewIndex, row.current);
    const int subs[] = {row.firstSub, row.secondSub};
    const bool scrambled[] = {row.firstScrambled, row.secondScrambled};
    for (int j = 0; j < 2; ++j) {
      CVideoWnd* sub = Sub(j);
      EXPECT_EQ(sub->m_nState, video_state::kZonviewSub);
      EXPECT_TRUE(sub->TestStateFlag(7));
      EXPECT_EQ(sub->m_nPartner, j);
      EXPECT_EQ(sub->m_nZonviewIndex, subs[j]);
      EXPECT_EQ(sub->m_bScrambled != 0, scrambled[j]) << "sub-view " << j;
      EXPECT_EQ(sub->m_bNoProgram, 0);
      EXPECT_EQ(sub->GetZonviewTable().Begin(), main_->GetZonviewTable().Begin()) << "one table for all";
      EXPECT_NE(sub->GetSafeHwnd(), nullptr);
    }
    frame_.ToggleZonview();
    EXPECT_FALSE(frame_.IsZonviewMode());
    EXPECT_FALSE(frame_.IsMultiView());
    EXPECT_EQ(frame_.GetVideoWindowCount(), 1);
    EXPECT_TRUE(main_->GetZonviewTable().IsEmpty());
    EXPECT_EQ(frame_.GetCurrentVideoWindow(), main_);
  }
}

TEST_F(ZonviewTest, AnUntunedDeviceGivesAnEmptyTableAndEverySubViewShowsNoProgramme) {
  ASSERT_EQ(control_->StartPreview(0, &kMain, TRUE), 1);
  frame_.ToggleZonview(2, &subRects_);
  ASSERT_EQ(frame_.GetVideoWindowCount(), 3);
  EXPECT_TRUE(main_->GetZonviewTable().IsEmpty());
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(Sub(j)->m_bNoProgram, 1);
    EXPECT_EQ(Sub(j)->m_bScrambled, 0);
  }
}

TEST_F(ZonviewTest, ARefreshThatGetsNoTableLeavesNoSubViewHoldingTheFreedOne) {
  Watch(0);
  frame_.ToggleZonview(2, &subRects_);
  ASSERT_FALSE(Sub(0)->GetZonviewTable().IsEmpty());
  control_->ReleaseDevice(0, TRUE);  // the engine has no view to give a table of
  EXPECT_FALSE(frame_.RefreshZonviewPrograms());
  EXPECT_TRUE(main_->GetZonviewTable().IsEmpty());
  for (int j = 0; j < 2; ++j) {
    EXPECT_EQ(Sub(j)->GetZonviewTable().Begin(), main_->GetZonviewTable().Begin());
    EXPECT_EQ(Sub(j)->GetZonviewTable().GetCount(), main_->GetZonviewTable().GetCount());
  }
}

TEST_F(ZonviewTest, TheViewOnTheScreen) {
  Watch(0);
  frame_.ToggleZonview(2, &subRects_);
  Pump();
  HBITMAP shown = zanti::shell::testing::CaptureWindow(frame_.m_hWnd);
  EXPECT_EQ(zplatform::gdi::testing::CompareWithGolden(shown, zanti::shell::testing::Golden("zonview.png"), 8), "");
  ::DeleteObject(shown);
}

}  // namespace

namespace {

// The frame's display-change restart, which only the window procedure calls.
struct DisplayChange : CMainFrame {
  static void Restart(CMainFrame& frame) { (frame.*(&DisplayChange::RestartDevicesAfterDisplayChange))(); }
};

TEST_F(ZonviewTest, ADisplayChangeRebuildsTheEnginesSubViewsAndKeepsTheirProgrammes) {
  Watch(0);
  frame_.ToggleZonview(2, &subRects_);
  const size_t from = h_.Texts().size();
  DisplayChange::Restart(frame_);
  EXPECT_EQ(CallsSince(from, "Zonview("), (std::vector<std::string>{"EndZonview()", "StartZonview(2)"}));
  std::vector<std::string> shown;
  for (const std::string& call : CallsSince(from, "ShowService(")) shown.push_back(call.substr(0, 14));
  EXPECT_EQ(shown, (std::vector<std::string>{"ShowService(0,", "ShowService(1,"}));
  ASSERT_EQ(frame_.GetVideoWindowCount(), 3);
  EXPECT_EQ(frame_.GetCurrentVideoWindow(), main_);
  EXPECT_EQ(Sub(0)->m_nZonviewIndex, 1);
  EXPECT_EQ(Sub(1)->m_nZonviewIndex, 2);
  EXPECT_EQ(Sub(1)->m_bScrambled, 1);
}

}  // namespace
