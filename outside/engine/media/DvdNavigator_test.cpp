// DvdNavigator_test.cpp: the DVD graph's navigator through the engine's boundary, on the DVD
// fixture: its titles and chapters, chapter steps, streams and refusals; its title menu's
// buttons and the location's time code.
#include "outside/engine/media/DvdNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/testing/TempFolder.h"
#include "platform/com/ComPtr.h"

namespace zoutside::engine {
namespace {

// Takes the interfaces from a running graph, as a client would, and then follows one sequence in
// which later steps depend on the position that earlier ones left.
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

  // The odd starting value shows that the refusal does not write the output.
  ULONG chapters = 99;
  EXPECT_EQ(info->GetNumberOfChapters(1, &chapters), E_UNEXPECTED) << "no disc yet";
  EXPECT_EQ(chapters, 99u);
  zoutside::testing::TempFolder empty;
  const std::wstring emptyPath(empty.path().wstring());
  // A folder without a DVD fails, and the real one is set afterwards on the same object, so a
  // failed attempt must not spoil the next.
  EXPECT_EQ(control->SetDVDDirectory(emptyPath.c_str()), E_FAIL);
  const std::string fixture = ZOUTSIDE_MEDIA_DIR "/dvd";
  // Copying char by char into a wide string keeps the path intact as long as it is plain ASCII.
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
  // The null second argument checks that the flags output may be left out.
  ASSERT_EQ(info->GetTotalTitleTime(&total, nullptr), S_OK);
  EXPECT_EQ(total.bSeconds, 4);

  // Starts as a non-null pointer that is never followed, so the null found afterwards must have
  // been written by the call.
  IDvdCmd* cmd = reinterpret_cast<IDvdCmd*>(1);
  ASSERT_EQ(control->PlayNextChapter(0, &cmd), S_OK);
  EXPECT_EQ(cmd, nullptr) << "no command object is handed out";
  DVD_PLAYBACK_LOCATION2 at{};
  ASSERT_EQ(info->GetCurrentLocation(&at), S_OK);
  EXPECT_EQ(at.TitleNum, 1u);
  EXPECT_EQ(at.ChapterNum, 2u);
  EXPECT_EQ(control->PlayNextChapter(0, nullptr), E_INVALIDARG) << "the last chapter";
  // The refused step left chapter 2 current, so one step back reaches chapter 1 and succeeds.
  ASSERT_EQ(control->PlayPrevChapter(0, nullptr), S_OK);
  ASSERT_EQ(control->PlayChapter(2, 0, nullptr), S_OK);
  EXPECT_EQ(control->PlayChapter(3, 0, nullptr), E_INVALIDARG);

  ULONG available = 0, current = 9;
  ASSERT_EQ(info->GetCurrentAudio(&available, &current), S_OK);
  EXPECT_EQ(available, 1u);
  EXPECT_EQ(current, 0u);
  // The one stream has number 0, so 1 is already past the end; for angles, which count from 1, the
  // first refused number is 2.
  EXPECT_EQ(control->SelectAudioStream(1, 0, nullptr), E_INVALIDARG);
  ASSERT_EQ(info->GetCurrentAngle(&available, &current), S_OK);
  EXPECT_EQ(available, 1u);
  EXPECT_EQ(control->SelectAngle(2, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(control->ShowMenu(DVD_MENU_Root, 0, nullptr), E_UNEXPECTED) << "the fixture has only a title menu";
  ASSERT_EQ(control->PlayForwards(2.0, 0, nullptr), S_OK);
  // Zero is refused by the same speed check that both directions share.
  EXPECT_EQ(control->PlayBackwards(0.0, 0, nullptr), E_INVALIDARG);
  // The test gives up its own references before the graph is closed and the graph's last, so none
  // of them is still held when the leak check runs.
  control.Release();
  info.Release();
  EXPECT_EQ(graph->BeforeClose(), S_OK);
  EXPECT_EQ(graph->Close(), S_OK);
  graph.Release();
  h.ExpectNoLeaks();
}

// Attach takes over the new object's reference without adding another. The check inside is an
// EXPECT because gtest's ASSERT macros return without a value and cannot be used in a function
// that returns one.
CComPtr<DvdNavigator> FixtureNavigator() {
  CComPtr<DvdNavigator> nav;
  nav.Attach(new DvdNavigator());
  const std::string fixture = ZOUTSIDE_MEDIA_DIR "/dvd";
  EXPECT_EQ(nav->SetDVDDirectory(std::wstring(fixture.begin(), fixture.end()).c_str()), S_OK);
  return nav;
}

// The fixture's menu holds two buttons side by side: the left plays title 1, the right title 2.
TEST(DvdNavigator, TheTitleMenuMovesBetweenItsButtonsAndPlaysTheChosenTitle) {
  CComPtr<DvdNavigator> empty;
  empty.Attach(new DvdNavigator());
  EXPECT_EQ(empty->ShowMenu(DVD_MENU_Title, 0, nullptr), E_UNEXPECTED) << "no disc";

  CComPtr<DvdNavigator> nav = FixtureNavigator();
  std::vector<DvdCommand> told;
  int jumps = 0;
  nav->SetCommandHandler([&](DvdCommand c) { told.push_back(c); });
  nav->SetJumpHandler([&](ULONG, ULONG) { ++jumps; });
  // Outside a menu the keys are not the disc's: the shell goes on with them.
  EXPECT_EQ(nav->SelectRelativeButton(DVD_Relative_Right), E_UNEXPECTED);
  EXPECT_EQ(nav->ActivateButton(), E_UNEXPECTED);

  // The order of the rows matters: the first leaves the right button selected, so the second,
  // which makes no move, proves that showing the menu selects the first button again.
  struct Step {
    const char* what;
    std::vector<DVD_RELATIVE_BUTTON> moves;
    ULONG title;  // played after the activation
  } steps[] = {
      {"right, then against the edges", {DVD_Relative_Right, DVD_Relative_Right, DVD_Relative_Upper}, 2},
      {"the first button is selected when the menu shows", {}, 1},
      {"right and back", {DVD_Relative_Right, DVD_Relative_Left, DVD_Relative_Lower}, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Commands recorded for the previous row are dropped, so the count and the first and last
    // entries below describe this row alone.
    told.clear();
    IDvdCmd* cmd = reinterpret_cast<IDvdCmd*>(1);
    ASSERT_EQ(nav->ShowMenu(DVD_MENU_Title, 0, &cmd), S_OK);
    EXPECT_EQ(cmd, nullptr);
    DVD_DOMAIN domain{};
    ASSERT_EQ(nav->GetCurrentDomain(&domain), S_OK);
    EXPECT_EQ(domain, DVD_DOMAIN_VideoManagerMenu);
    // Moves against an edge are expected to succeed as well; they leave the selection where it is.
    for (DVD_RELATIVE_BUTTON m : step.moves) EXPECT_EQ(nav->SelectRelativeButton(m), S_OK);
    ASSERT_EQ(nav->ActivateButton(), S_OK);
    ASSERT_EQ(nav->GetCurrentDomain(&domain), S_OK);
    EXPECT_EQ(domain, DVD_DOMAIN_Title);
    DVD_PLAYBACK_LOCATION2 at{};
    ASSERT_EQ(nav->GetCurrentLocation(&at), S_OK);
    EXPECT_EQ(at.TitleNum, step.title);
    EXPECT_EQ(at.ChapterNum, 1u);
    // The first row has three moves, two of them against an edge, and still gives 3 + 2 = 5
    // commands.
    EXPECT_EQ(told.size(), step.moves.size() + 2) << "the menu, each move and the activation reach the player";
    EXPECT_EQ(told.front(), DvdCommand::kTitleMenu);
    EXPECT_EQ(told.back(), DvdCommand::kActivate);
    EXPECT_EQ(nav->SelectRelativeButton(DVD_Relative_Left), E_UNEXPECTED) << "the menu is gone";
  }
  EXPECT_EQ(jumps, 0) << "the player carries out the button itself";
  // The handlers refer to local variables that are destroyed before nav, being declared after it,
  // so they are removed while those still exist.
  nav->SetCommandHandler(nullptr);
  nav->SetJumpHandler(nullptr);
}

// The fixture's buttons lie at (100, 200)-(300, 280) and (420, 200)-(620, 280) of its 720 x 576
// menu picture. A pointer over a button selects it and the player follows by the moves that lead
// there; activating at a point plays that button's title.
TEST(DvdNavigator, AButtonUnderAPointIsFoundSelectedAndActivated) {
  CComPtr<DvdNavigator> nav = FixtureNavigator();
  std::vector<DvdCommand> told;
  nav->SetCommandHandler([&](DvdCommand c) { told.push_back(c); });
  // With no menu showing, the four position calls are refused, and 99 must survive the first of
  // them.
  ULONG button = 99, width = 0, height = 0;
  EXPECT_EQ(nav->GetButtonAtPosition(POINT{150, 240}, &button), E_UNEXPECTED) << "no menu shows";
  EXPECT_EQ(nav->SelectAtPosition(POINT{150, 240}), E_UNEXPECTED);
  EXPECT_EQ(nav->ActivateAtPosition(POINT{150, 240}), E_UNEXPECTED);
  EXPECT_EQ(nav->GetCurrentPictureSize(&width, &height), E_UNEXPECTED);
  EXPECT_EQ(button, 99u);

  ASSERT_EQ(nav->ShowMenu(DVD_MENU_Title, 0, nullptr), S_OK);
  ASSERT_EQ(nav->GetCurrentPictureSize(&width, &height), S_OK);
  EXPECT_EQ(width, 720u);
  EXPECT_EQ(height, 576u);
  // The accepted points include corners, which checks that the ends belong to the button. The
  // refused ones lie one pixel past the right, upper and lower edges, in the gap, and at negative
  // coordinates.
  const struct {
    POINT at;
    HRESULT result;
    ULONG button;
  } points[] = {{{100, 200}, S_OK, 1}, {{300, 280}, S_OK, 1}, {{420, 240}, S_OK, 2}, {{620, 280}, S_OK, 2},
                {{301, 240}, E_INVALIDARG, 0}, {{360, 240}, E_INVALIDARG, 0}, {{150, 199}, E_INVALIDARG, 0},
                {{150, 281}, E_INVALIDARG, 0}, {{-5, -5}, E_INVALIDARG, 0}};
  for (const auto& p : points) {
    SCOPED_TRACE(::testing::Message() << p.at.x << "," << p.at.y);
    // Reset for each point so that the button found for the previous one cannot pass for an answer
    // to this one.
    button = 0;
    EXPECT_EQ(nav->GetButtonAtPosition(p.at, &button), p.result);
    EXPECT_EQ(button, p.button);
  }

  told.clear();
  EXPECT_EQ(nav->SelectAtPosition(POINT{360, 240}), E_INVALIDARG) << "between the buttons";
  // Showing the menu selected button 1, which contains this point, so the path is empty and the
  // player is told nothing; the miss before it sends nothing either.
  EXPECT_EQ(nav->SelectAtPosition(POINT{150, 240}), S_OK) << "already selected";
  EXPECT_TRUE(told.empty());
  // The list is not cleared between the next two selections, so the second expectation holds both
  // moves in the order they were sent.
  EXPECT_EQ(nav->SelectAtPosition(POINT{500, 240}), S_OK);
  EXPECT_EQ(told, (std::vector<DvdCommand>{DvdCommand::kRight}));
  EXPECT_EQ(nav->SelectAtPosition(POINT{200, 240}), S_OK);
  EXPECT_EQ(told, (std::vector<DvdCommand>{DvdCommand::kRight, DvdCommand::kLeft}));

  told.clear();
  // The last selection returned to button 1, so reaching the point in button 2 takes one move to
  // the right before the activation.
  ASSERT_EQ(nav->ActivateAtPosition(POINT{600, 210}), S_OK);
  EXPECT_EQ(told, (std::vector<DvdCommand>{DvdCommand::kRight, DvdCommand::kActivate}));
  DVD_PLAYBACK_LOCATION2 at{};
  ASSERT_EQ(nav->GetCurrentLocation(&at), S_OK);
  EXPECT_EQ(at.TitleNum, 2u);
  EXPECT_EQ(nav->GetButtonAtPosition(POINT{150, 240}, &button), E_UNEXPECTED) << "the menu is gone";
  nav->SetCommandHandler(nullptr);
}

// The expected end is taken from the navigator's own total. Both values pass through the same
// conversion, so the last row matches to the frame whatever fraction of a second the fixture's
// length has.
TEST(DvdNavigator, TheLocationsTimeCodeIsThePlayingTitlesTimeWithinIt) {
  CComPtr<DvdNavigator> nav = FixtureNavigator();
  DVD_HMSF_TIMECODE total{};
  ASSERT_EQ(nav->GetTotalTitleTime(&total, nullptr), S_OK);
  // The first row offers 3.0 but answers false, so the time must be 0. In the second, half a
  // second is 12.5 frames and rounds up to 13. The others go past either end of the title and are
  // held to it.
  struct Row {
    bool answers;
    double seconds;
    BYTE s, f;
  } rows[] = {
      {false, 3.0, 0, 0},      // no player yet
      {true, 2.5, 2, 13},      // 25 frames a second
      {true, -1.0, 0, 0},      // before the start
      {true, 99.0, total.bSeconds, total.bFrames},  // past the end: the title's length
  };
  for (const Row& r : rows) {
    // The row is captured by value, so the stored function does not depend on the loop variable;
    // setting a new source replaces the one from the row before.
    nav->SetTitleTimeSource([r](double* s) {
      *s = r.seconds;
      return r.answers;
    });
    DVD_PLAYBACK_LOCATION2 at{};
    ASSERT_EQ(nav->GetCurrentLocation(&at), S_OK);
    EXPECT_EQ(at.TimeCode.bHours, 0);
    EXPECT_EQ(at.TimeCode.bMinutes, 0);
    EXPECT_EQ(at.TimeCode.bSeconds, r.s) << r.seconds;
    EXPECT_EQ(at.TimeCode.bFrames, r.f) << r.seconds;
    EXPECT_EQ(at.TimeCodeFlags, 0x40u) << "25 frames a second";
  }
  nav->SetTitleTimeSource(nullptr);
}

}  // namespace
}  // namespace zoutside::engine
