// MainFrameCicaThread_test.cpp: the CI/CA thread lives from its start until the module is ready,
// CA handling stops, a timer recording's input change finds no module, or the frame goes; the
// engine-thread status callback keeps the status text and leaves the rest to the frame's thread.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/shell/MainFrame.h"
#include "app/shell/testing/FrameFixture.h"
#include "engine/program/ProgramInfos.h"

namespace {

namespace fr = zanti::shell::frame;
using zanti::shell::testing::FrameTest;
using zanti::shell::testing::TestFrame;

// The callback as the engine calls it: from a thread of its own.
void StatusFromEngine(CMainFrame* frame, BYTE status) {
  BYTE block[64] = {status};
  const char name[] = "ABC";
  for (size_t i = 0; name[i] && status == 2; ++i) block[2 + i] = static_cast<BYTE>(name[i]);
  std::thread engine([&] { CMainFrame::CicaStatusProc(block, frame); });
  engine.join();
}

void WaitUntilEnded(const CMainFrame& frame) {
  while (frame.IsCicaThreadRunning()) std::this_thread::yield();
}

class CicaThreadTest : public FrameTest {
 protected:
  void SetUp() override {
    Create();
    AddView(video_state::kPreview);
  }
  // Dispatches the frame's posted status messages; the status values they carried.
  std::vector<WPARAM> DispatchStatuses() {
    std::vector<WPARAM> seen;
    MSG msg;
    while (
        PeekMessageW(&msg, frame->GetSafeHwnd(), zanti::msg::kCaStatusPosted, zanti::msg::kCaStatusPosted, PM_REMOVE)) {
      seen.push_back(msg.wParam);
      DispatchMessageW(&msg);
    }
    return seen;
  }
};

TEST_F(CicaThreadTest, TheThreadEndsOnEachOfItsReasonsAndIsJoined) {
  const struct {
    const char* what;
    void (*end)(TestFrame*);
  } rows[] = {
      {"the module is ready", [](TestFrame* f) { StatusFromEngine(f, 3); }},
      {"CA handling stops",
       [](TestFrame* f) {
         f->m_bCicaActive = TRUE;
         f->StopCica();
       }},
      {"no module after a timer recording changed the input",
       [](TestFrame* f) {
         f->m_bCicaActive = TRUE;
         f->SetCicaRestartBySchedule(true);
         StatusFromEngine(f, 0);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    frame->StartCicaThread();
    ASSERT_TRUE(frame->HasCicaThread());
    EXPECT_TRUE(frame->IsCicaThreadRunning());
    StatusFromEngine(frame.get(), 2);  // a module that is not ready yet keeps it waiting
    EXPECT_TRUE(frame->IsCicaThreadRunning());
    row.end(frame.get());
    WaitUntilEnded(*frame);
    DispatchStatuses();
    EXPECT_FALSE(frame->HasCicaThread()) << "the ended thread is joined and its handle closed";
    frame->m_bCicaActive = TRUE;
    frame->StopCica();  // ready for the next row
  }
}

TEST_F(CicaThreadTest, ANoModuleStatusWithoutTheTimerRecordingsChangeKeepsTheThread) {
  frame->StartCicaThread();
  StatusFromEngine(frame.get(), 0);
  DispatchStatuses();
  EXPECT_TRUE(frame->IsCicaThreadRunning());
  frame->StopCicaThread();
  EXPECT_FALSE(frame->HasCicaThread());
}

TEST_F(CicaThreadTest, TheEngineThreadKeepsTheTextAndPostsTheRestToTheFramesThread) {
  auto res = std::make_unique<CResHolder>(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(res->Init());
  frame->m_pResHolder = std::move(res);
  frame->StartCicaThread();
  const struct {
    BYTE status;
    int text;
  } rows[] = {{0, 598}, {2, 600}, {3, 601}};
  for (const auto& row : rows) {
    SCOPED_TRACE(int(row.status));
    StatusFromEngine(frame.get(), row.status);
    BYTE block[64] = {row.status, 0, 'A', 'B', 'C'};
    EXPECT_EQ(frame->CaStatus(), fr::CaStatusText(frame->GetResHolder(), block));
    EXPECT_FALSE(frame->CaStatus().IsEmpty());
    EXPECT_EQ(DispatchStatuses(), std::vector<WPARAM>{row.status});
  }
  EXPECT_TRUE(frame->m_bCaReady);
  WaitUntilEnded(*frame);
  EXPECT_FALSE(frame->HasCicaThread());
}

TEST_F(CicaThreadTest, AReadyModuleWhoseProgrammeLeftTheListTunesNothing) {
  ZANTITV::PROGRAM::ProgramInfos list(CString(L"unsaved.xml"));
  CVideoWnd* view = frame->GetCurrentVideoWindow();
  view->m_pProgramList = &list;
  view->m_nProgramUid = 5;  // not in the list
  StatusFromEngine(frame.get(), 3);
  EXPECT_EQ(DispatchStatuses(), std::vector<WPARAM>{3});
  view->m_pProgramList = nullptr;
}

TEST(CicaThread, AFrameThatGoesWhileTheThreadWaitsEndsIt) {
  auto frame = std::make_unique<TestFrame>();
  frame->StartCicaThread();
  ASSERT_TRUE(frame->IsCicaThreadRunning());
  frame.reset();  // joins the thread: nothing is left to call the frame
}

}  // namespace
