// DvdNavigator_test.cpp: the DVD graph's navigator through the engine's boundary, on the DVD
// fixture: its titles and chapters, chapter steps, streams and refusals.
#include "outside/engine/media/DvdNavigator.h"

#include <gtest/gtest.h>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/testing/TempFolder.h"
#include "platform/com/ComPtr.h"

namespace zoutside::engine {
namespace {

TEST(DvdNavigator, TheFixtureOpensWithItsTitlesAndChapters) {
  testing::Harness h(R"({"cards": []})");
  CComPtr<IDvdGraph> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph->Initialize(), S_OK);
  ASSERT_EQ(graph->Start(), S_OK);
  CComPtr<IDvdControl2> control;
  CComPtr<IDvdInfo2> info;
  ASSERT_EQ(graph->GetGraphInterface(IID_IDvdControl2, reinterpret_cast<void**>(&control)), S_OK);
  ASSERT_EQ(graph->GetGraphInterface(IID_IDvdInfo2, reinterpret_cast<void**>(&info)), S_OK);

  ULONG chapters = 99;
  EXPECT_EQ(info->GetNumberOfChapters(1, &chapters), E_UNEXPECTED) << "no disc yet";
  EXPECT_EQ(chapters, 99u);
  zoutside::testing::TempFolder empty;
  const std::wstring emptyPath(empty.path().wstring());
  EXPECT_EQ(control->SetDVDDirectory(emptyPath.c_str()), E_FAIL);
  const std::string fixture = ZOUTSIDE_MEDIA_DIR "/dvd";
  ASSERT_EQ(control->SetDVDDirectory(std::wstring(fixture.begin(), fixture.end()).c_str()), S_OK);

  ASSERT_EQ(info->GetNumberOfChapters(1, &chapters), S_OK);
  EXPECT_EQ(chapters, 2u);
  ASSERT_EQ(info->GetNumberOfChapters(2, &chapters), S_OK);
  EXPECT_EQ(chapters, 1u);
  EXPECT_EQ(info->GetNumberOfChapters(3, &chapters), E_INVALIDARG) << "two titles";
  DVD_DOMAIN domain{};
  ASSERT_EQ(info->GetCurrentDomain(&domain), S_OK);
  EXPECT_EQ(domain, DVD_DOMAIN_Title);
  DVD_HMSF_TIMECODE total{};
  ASSERT_EQ(info->GetTotalTitleTime(&total, nullptr), S_OK);
  EXPECT_EQ(total.bSeconds, 4);

  IDvdCmd* cmd = reinterpret_cast<IDvdCmd*>(1);
  ASSERT_EQ(control->PlayNextChapter(0, &cmd), S_OK);
  EXPECT_EQ(cmd, nullptr) << "no command object is handed out";
  DVD_PLAYBACK_LOCATION2 at{};
  ASSERT_EQ(info->GetCurrentLocation(&at), S_OK);
  EXPECT_EQ(at.TitleNum, 1u);
  EXPECT_EQ(at.ChapterNum, 2u);
  EXPECT_EQ(control->PlayNextChapter(0, nullptr), E_INVALIDARG) << "the last chapter";
  ASSERT_EQ(control->PlayPrevChapter(0, nullptr), S_OK);
  ASSERT_EQ(control->PlayChapter(2, 0, nullptr), S_OK);
  EXPECT_EQ(control->PlayChapter(3, 0, nullptr), E_INVALIDARG);

  ULONG available = 0, current = 9;
  ASSERT_EQ(info->GetCurrentAudio(&available, &current), S_OK);
  EXPECT_EQ(available, 1u);
  EXPECT_EQ(current, 0u);
  EXPECT_EQ(control->SelectAudioStream(1, 0, nullptr), E_INVALIDARG);
  ASSERT_EQ(info->GetCurrentAngle(&available, &current), S_OK);
  EXPECT_EQ(available, 1u);
  EXPECT_EQ(control->SelectAngle(2, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(control->ShowMenu(DVD_MENU_Title, 0, nullptr), E_UNEXPECTED) << "the fixture has no menus";
  ASSERT_EQ(control->PlayForwards(2.0, 0, nullptr), S_OK);
  EXPECT_EQ(control->PlayBackwards(0.0, 0, nullptr), E_INVALIDARG);
  control.Release();
  info.Release();
  EXPECT_EQ(graph->BeforeClose(), S_OK);
  EXPECT_EQ(graph->Close(), S_OK);
  graph.Release();
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace zoutside::engine
