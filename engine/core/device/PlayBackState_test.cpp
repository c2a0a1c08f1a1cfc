// PlayBackState_test.cpp: the file list, play-next with its wrap and open forms, the actions,
// the picture-in-picture preview and the DVD state's exact-zero rules.
#include "engine/core/device/PlayBackState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/device/testing/DeviceGraphs.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zoutside::engine::testing::Dvd;
using zoutside::engine::testing::Playback;

// Drives PlayBackState and PlayBackDvdState against the harness's scripted engine objects and
// checks three things: the return value, the current file and the calls the engine recorded. A
// test loads a list with SetPlaybackParams, opens files with PlayNextFile, and reads back one
// interface slot with Calls. h.Script changes the answer of a slot and h.NotOffered withholds an
// interface, which is how the failure and fallback paths are reached. Each test makes its own
// state object, so no file index or action carries over between tests.
class PlayBackStateTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  // Three files that exist, in the harness's folder.
  std::vector<CString> Files() {
    std::vector<CString> out;
    for (const char* name : {"a.mpg", "b.mpg", "c.mpg"}) {
      const auto path = h.Folder() / name;
      // The unnamed stream dies at the end of this statement, so the file is flushed and closed
      // before its path is used.
      std::ofstream(path) << "x";
      out.push_back(CString(path.wstring().c_str()));
    }
    return out;
  }
  IUnknown* filters_[5] = {};
};

TEST_F(PlayBackStateTest, EmptyListAndNoFile) {
  PlayBackState play;
  EXPECT_EQ(play.GetStateID(), 5);
  EXPECT_EQ(play.IsLastFile(), 1);
  EXPECT_EQ(play.GetCurrentFileName(), CString());
  EXPECT_EQ(play.PlayNextFile(filters_, 0), 0);
  // Building the mode succeeds with an empty list; only opening a file reports 0.
  EXPECT_EQ(play.CreateStateMode(nullptr, 0, 0), 1);
  EXPECT_EQ(play.ClosePIPPreview(), 0);
  EXPECT_EQ(play.GetPIPAction(), 0);
}

TEST_F(PlayBackStateTest, StepsWrapBothWays) {
  PlayBackState play;
  const auto files = Files();
  ASSERT_EQ(play.SetPlaybackParams(files), 1);
  EXPECT_EQ(play.GetFileCount(), 3);
  // Traced over three files from index 0: 0+0 stays on 0, 0+2 gives 2, 2+1 passes the end and
  // lands on 0, 0-1 wraps to 2, 2-1 gives 1, and 1+5 passes the end and lands on 0. Every row
  // starts where the one before it stopped, so the rows can't be reordered.
  struct Row {
    int step, index;
  } rows[] = {{0, 0}, {2, 2}, {1, 0}, {-1, 2}, {-1, 1}, {5, 0}};
  for (const Row& r : rows) {
    EXPECT_EQ(play.PlayNextFile(filters_, r.step), 1) << r.step;
    // The file number counts from 1 while the expected index counts from 0.
    EXPECT_EQ(play.GetCurrentFileNumber(), r.index + 1);
    EXPECT_EQ(play.GetCurrentFileName(), files[static_cast<size_t>(r.index)]);
    EXPECT_EQ(play.IsLastFile(), r.index == 2 ? 1 : 0);
  }
  EXPECT_EQ(play.GetAction(), 0);  // opened, not run
}

TEST_F(PlayBackStateTest, OpenFormFollowsTheWideInterfaceAndThe3dFlag) {
  PlayBackState play;
  play.SetPlaybackParams(Files());
  play.SetStereoParam(1);
  play.Set3DVideoMode(64, 2, 2, 0, 0);
  play.Set2dTo3d(7);
  h.Script(Playback(), IID_IStereoPresenter, 4).Override(S_OK);
  play.PlayNextFile(filters_, 0);
  // The closing 7 is the value given to Set2dTo3d, so this checks that it reaches the open call.
  EXPECT_THAT(Calls(IID_IWidePlayback, 9).at(0), HasSubstr("a.mpg\", 3, 7)"));
  // With the stereo flag off the same interface is used, but through slot 7 instead of 9.
  play.SetStereoParam(0);
  EXPECT_EQ(play.PlayNextFile(filters_, 1), 1);
  EXPECT_THAT(Calls(IID_IWidePlayback, 7).at(0), HasSubstr("b.mpg"));
  // Once the wide interface is withheld, the open falls back to slot 4 of IPlaybackGraph. Each
  // open steps one file on, so a, b and c tell the three forms apart.
  h.NotOffered(Playback(), IID_IWidePlayback);
  EXPECT_EQ(play.PlayNextFile(filters_, 1), 1);
  EXPECT_THAT(Calls(IID_IPlaybackGraph, 4).at(0), HasSubstr("c.mpg"));
}

TEST_F(PlayBackStateTest, AFileThatFailsToOpenStillMovesTheIndex) {
  PlayBackState play;
  play.SetPlaybackParams(Files());
  // The failure is used up by the first open, so the second one meets a working engine.
  h.Script(Playback(), IID_IWidePlayback, 7).Fail(E_FAIL).Once();
  EXPECT_EQ(play.PlayNextFile(filters_, 1), 0);
  // Index 0 moved to 1 although the open returned 0. The next step therefore goes on to file 3 and
  // doesn't retry file 2.
  EXPECT_EQ(play.GetCurrentFileNumber(), 2);
  EXPECT_EQ(play.PlayNextFile(filters_, 1), 1);
  EXPECT_EQ(play.GetCurrentFileNumber(), 3);
}

TEST_F(PlayBackStateTest, ActionsAndStopRewinds) {
  PlayBackState play;
  play.SetPlaybackParams(Files());
  ASSERT_EQ(play.PlayNextFile(filters_, 0), 1);
  EXPECT_EQ(play.ChangeAction(2), 1);
  EXPECT_EQ(play.ChangeAction(1), 1);
  EXPECT_EQ(play.ChangeAction(0), 1);
  EXPECT_EQ(play.ChangeAction(3), 0);
  // Only the last position call counts here, the one left behind by the stop; the refused action 3
  // adds none.
  EXPECT_THAT(Calls(IID_IGraphControl, 18).back(), HasSubstr("SetPosition(0)"));
  // The same call is answered first with success and then with E_NOTIMPL, which shows that the
  // result follows the engine's HRESULT and not the argument.
  h.Script(Playback(), IID_IGraphControl, 20).Override(S_OK).Once();
  EXPECT_EQ(play.SetPlaybackValue(4), 1);
  h.Script(Playback(), IID_IGraphControl, 20).Fail(E_NOTIMPL).Once();
  EXPECT_EQ(play.SetPlaybackValue(4), 0);
  EXPECT_EQ(play.SetPlaybackRealValue(1.5), 1);
  EXPECT_THAT(Calls(IID_IGraphControl, 19), ElementsAre("IGraphControl.19 SetRate(1.5) = S_OK"));
  h.NotOffered(Playback(), IID_IAc3Setting);
  EXPECT_EQ(play.EnableAC3Support(1), 0);
}

TEST_F(PlayBackStateTest, PipPreviewIsBuiltMutedAndRunsOnlyWhenAsked) {
  PlayBackState play;
  CommParams p;
  p.m_DeviceAudio = 1;
  play.SetCommParams(p);
  play.CreateStateMode(nullptr, 0, 0);
  ASSERT_EQ(play.SetPIPPreview(Digital(), nullptr, 0), 1);
  // The last argument of SetPIPPreview was 0, so the preview is built but stays stopped until
  // SetPIPAction(2).
  EXPECT_EQ(play.GetPIPAction(), 0);
  BOOL mute = 0;
  EXPECT_EQ(play.GetPIPMute(&mute), 1);
  // Nothing in the test asked for mute, so the 1 comes from building the preview.
  EXPECT_EQ(mute, 1);
  EXPECT_EQ(play.SetPIPAction(2), 1);
  EXPECT_EQ(play.GetPIPAction(), 2);
  // Slot 6 is the digital BuildPreview, so the replacement preview fails while it is being built.
  h.Script(Dev(1).Digital(), IID_IDigitalGraph, 6).Fail(E_FAIL).Once();
  EXPECT_EQ(play.SetPIPPreview(Digital(), nullptr, 1), 0);
  // After the failed replacement no preview is held, not even the one that was running before.
  EXPECT_EQ(play.GetPIPPreviewState(), nullptr);
}

TEST_F(PlayBackStateTest, DvdCountsOnlyAnExactZero) {
  {
    PlayBackDvdState dvd;
    EXPECT_EQ(dvd.ChangeAction(2), 0);
    void* out = nullptr;
    EXPECT_EQ(dvd.GetGraphInterface(IID_IGraphControl, &out), E_FAIL);
    // S_FALSE passes SUCCEEDED, yet the DVD state must treat it as a failure. Slot 3 gives it in
    // the first build and slot 5 in the second.
    h.Script(Dvd(), IID_IDvdGraph, 3).Override(S_FALSE).Once();
    EXPECT_EQ(dvd.CreateStateMode(nullptr, 0, 0), 0);
    h.Script(Dvd(), IID_IDvdGraph, 5).Override(S_FALSE).Once();
    EXPECT_EQ(dvd.CreateStateMode(nullptr, 0, 0), 0);
    // Counted while dvd is still alive, so a call made by its destructor can't enter the list: the
    // two failed builds together close exactly once.
    EXPECT_THAT(Calls(IID_IDvdGraph, 4), ElementsAre(HasSubstr("Close()")));
  }
  EXPECT_STREQ(PlayBackDvdState().GetClassName(), L"TVDevicePlayBackDvdState");
}

}  // namespace
}  // namespace ZANTITV::DEVICE
