// PlayBackPip_test.cpp: picture-in-picture during file playback with the GStreamer back-end:
// the card's live picture in the PIP window while the file plays in the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "outside/engine/testing/WindowPixels.h"

namespace ZANTITV::DEVICE {
namespace {

using zoutside::engine::LookOfCarrier;
using zoutside::engine::MediaKind;
using zoutside::engine::SelectMediaBackend;
using zoutside::engine::testing::CentreBecomes;
using zoutside::engine::testing::CentreFits;
using zoutside::engine::testing::Near;
using zoutside::engine::testing::OwnerWindow;

// Selects the GStreamer back-end for as long as it lives and puts the simulated one back when
// destroyed, so an assertion that leaves the test early cannot leave the selection changed for
// later tests.
struct GstMedia {
  GstMedia() { SelectMediaBackend(MediaKind::kGst); }
  ~GstMedia() { SelectMediaBackend(MediaKind::kSim); }
};

class PlayBackPipTest : public zanti::device::testing::DeviceGraphsTest {
 protected:
  // Declared before the windows, so the back-end is selected before they are made and switched
  // back only after they have been destroyed.
  GstMedia gst_;
  OwnerWindow main_{L"PlayBackPipMain", 640, 480};
  OwnerWindow pip_{L"PlayBackPipSmall", 320, 240};
  // Five null pointers stand in for the device's capture filters that PlayNextFile passes on when
  // it opens the file.
  IUnknown* filters_[5] = {};
};

TEST_F(PlayBackPipTest, ThePipWindowShowsTheCardsLivePictureWhileTheFilePlaysInTheMainOne) {
  ASSERT_TRUE(main_.get());
  ASSERT_TRUE(pip_.get());
  CComPtr<IAnalogTVSetting> tuner;
  ASSERT_EQ(Analog()->GetGraphInterface(IID_IAnalogTVSetting, reinterpret_cast<void**>(&tuner)), S_OK);
  ASSERT_EQ(tuner->TuneChannel(21), S_OK);
  // The colour the PIP window must show once its preview of channel 21 runs; the film in the main
  // window must stay clear of it.
  const uint32_t eins = LookOfCarrier("Eins", 0).colour;
  {
    PlayBackState play;
    CommParams params;  // the renderer's neutral colours, as the settings hold them
    const int neutral[5] = {128, 128, 0, 128, 128};
    std::copy(std::begin(neutral), std::end(neutral), params.m_ColorValues);
    play.SetCommParams(params);
    ASSERT_EQ(play.CreateStateMode(nullptr, 0, 0), 1);
    ASSERT_EQ(play.SetPlaybackParams({CString(ZOUTSIDE_MEDIA_DIR L"/clip-1s.mp4")}), 1);
    // Step 0 keeps index 0, the only file. The graph is left stopped, which gives the test time to
    // set the rectangle and owner before anything runs.
    ASSERT_EQ(play.PlayNextFile(filters_, 0), 1);
    CComPtr<IGraphControl> control;
    ASSERT_EQ(play.GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_OK);
    HWND film = nullptr;
    ASSERT_EQ(control->SetWindowRect(0, 0, 320, 240), S_OK);
    ASSERT_EQ(control->SetOwner(main_.get(), -1, 0x42000000), S_OK);
    ASSERT_EQ(control->GetChildWindow(&film), S_OK);

    // With run 0 the preview is built but not started; the ChangeAction below has to start both
    // pictures.
    ASSERT_EQ(play.SetPIPPreview(Analog(), pip_.get(), 0), 1);
    ASSERT_EQ(play.ChangeAction(2), 1) << "runs the file and the preview with it";
    HWND pip = nullptr;
    ASSERT_EQ(play.GetPIPVideoWindow(&pip), 1);
    ASSERT_TRUE(pip);
    EXPECT_NE(pip, film);
    COLORREF seen = 0;
    EXPECT_TRUE(CentreBecomes(pip, eins, &seen)) << std::hex << seen;
    // The file's exact colour is not fixed here: anything that is neither black nor near the
    // channel's colour proves that the two pictures are not mixed up.
    EXPECT_TRUE(CentreFits(film, [eins](COLORREF c) { return c != 0 && !Near(c, eins); }, &seen))
        << "the file's own picture: " << std::hex << seen;

    // A smaller PIP window goes on showing the channel.
    ASSERT_EQ(play.ResizePIPVideoWindow(RECT{0, 0, 160, 120}), 1);
    RECT client{};
    GetClientRect(pip, &client);
    EXPECT_EQ(client.right, 160);
    EXPECT_EQ(client.bottom, 120);
    EXPECT_TRUE(CentreBecomes(pip, eins, &seen)) << std::hex << seen;
    // Another owner takes the same picture.
    OwnerWindow other(L"PlayBackPipOther", 320, 240);
    ASSERT_EQ(play.SetPIPVideoWindow(other.get()), 1);
    // The child window must be the same one under a new parent, so the handle fetched earlier
    // stays usable.
    EXPECT_EQ(GetParent(pip), other.get());
    EXPECT_TRUE(CentreBecomes(pip, eins, &seen)) << std::hex << seen;

    ASSERT_EQ(play.ClosePIPPreview(), 1);
    control.Release();
  }
  // The inner block has ended, so the playback state and its preview are gone before the tuner is
  // let go.
  tuner.Release();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
