// MorlPageMenus_test.cpp: the page-area, video-window and 3D button menus built per kind of view
// with their check marks, which window gets which menu, and the menu commands the base carries
// out (a table of ids and their effects).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "app/config/testing/FakeConfigHost.h"
#include "app/shell/BarWnd.h"
#include "engine/control/MorlControl.h"
#include "platform/base/testing/TempDir.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/registry/RegKey.h"
#include "platform/win/Menu.h"
#include "platform/win/testing/WinFixture.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/controls/MessageBox.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/OsdItems.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/ProgramLists.h"

namespace {

using zanti::pages::testing::PageHarness;
using zanti::shell::testing::TestFrame;

constexpr UINT kSeparator = CMorlPopupMenu::kSeparatorId;
// Every submenu gives this same value, so the id lists below show where a submenu stands but not
// which one it is. Tests that need to know look inside it with GetSubMenu.
constexpr UINT kSubmenu = 0xFFFFFFFF;  // GetMenuItemID of a submenu item

// Opens the page's protected menu and state to the tests. The builders can then be called one at a
// time on a menu from NewMenu, without a menu being shown on the screen.
class MenuPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  // A fresh, empty popup menu, as the context menu makes before it builds.
  void NewMenu() {
    DestroyPopupMenu();
    m_pPopupMenu = std::make_unique<CMorlPopupMenu>(nullptr);
    m_pPopupMenu->CreatePopupMenu();
  }
  // Reads the top level from top to bottom, so comparing the result checks the order as well as
  // the contents. It needs an existing menu, from NewMenu or from a context menu that was built.
  std::vector<UINT> Ids() const {
    std::vector<UINT> ids;
    for (int i = 0; i < m_pPopupMenu->GetMenuItemCount(); ++i) ids.push_back(m_pPopupMenu->GetMenuItemID(i));
    return ids;
  }
  bool Checked(UINT id) const { return (m_pPopupMenu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  int ThreeD() const { return m_b3DMode; }
  int VideoFrameShown() const { return m_bShowVideoFrame; }
  CString FirstOsdText() const { return m_OsdInfos.empty() ? CString() : m_OsdInfos.front()->GetText(); }
};

class MenuTest : public zplatform::win::testing::WinTest {
 protected:
  // Has to be declared before the page, which takes the linker from it: members are constructed in
  // this order and destroyed in reverse, so the linker outlives the page.
  PageHarness harness{2};
  MenuPage page{3, &harness.Linker()};
};

TEST_F(MenuTest, PageAreaMenuPerView) {
  struct Case {
    const char* name;
    // In the rows, 1 is a blank view, 2 a preview and 5 a playback.
    int state;  // 0: no view
    BYTE audioOnly;
    bool wizard;
    std::vector<UINT> ids;
  };
  // With a single view there is no windows submenu, so in the last two rows the first submenu
  // holds the inputs. Those two rows differ by 6061, the recall item, which needs a preview.
  const Case cases[] = {
      {"no view", 0, 0, false, {}},
      {"wizard step", 2, 0, true, {}},
      {"television", 2, 0, false, {6000, 6001}},
      {"radio playback", 5, 1, false, {kSeparator, kSubmenu, kSeparator, 6000, 6001}},
      {"radio preview", 2, 1, false,
       {kSubmenu, kSeparator, 6060, 6061, 6062, kSeparator, kSubmenu, kSeparator, 6000, 6001}},
      {"radio stopped", 1, 1, false, {kSubmenu, kSeparator, 6060, 6062, kSeparator, kSubmenu, kSeparator, 6000, 6001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own harness, so a view added for one row cannot become the current view of
    // the next.
    PageHarness local(2);
    MenuPage p(3, &local.Linker());
    if (c.state != 0) local.AddView(c.state)->m_bNoVideo = c.audioOnly;
    if (c.wizard) p.SetWizardStep();
    p.NewMenu();
    p.BuildPageMenu();
    EXPECT_EQ(p.Ids(), c.ids);
    p.DestroyPopupMenu();
  }
}

// The mark is worked out while the menu is being built, so the second half needs a new menu to see
// the changed setting.
TEST_F(MenuTest, AlwaysOnTopCarriesTheCheckMark) {
  harness.AddView(2);
  page.NewMenu();
  page.BuildPageMenu();
  EXPECT_FALSE(page.Checked(6000)) << "missing value";
  harness.Config().SetAlwaysOnTop(1);
  page.NewMenu();
  page.BuildPageMenu();
  EXPECT_TRUE(page.Checked(6000));
}

// Both menus have the same shape, so the four separate ids are what shows that each button got its
// own.
TEST_F(MenuTest, ThreeDButtonMenus) {
  page.NewMenu();
  page.Build3DMenu();
  EXPECT_EQ(page.Ids(), (std::vector<UINT>{6272, kSeparator, 6273}));
  page.NewMenu();
  page.Build2DTo3DMenu();
  EXPECT_EQ(page.Ids(), (std::vector<UINT>{6274, kSeparator, 6275}));
}

TEST_F(MenuTest, SleepAndAspectSubmenus) {
  page.NewMenu();
  page.AddSleepSubmenu(nullptr);
  // The mode is set before the submenu is built, as the mark is chosen at that moment.
  harness.Frame().SetAspectRatioMode(2);
  page.AddAspectSubmenu(nullptr);
  // The submenu positions follow the order of the two calls above: sleep first, aspect second.
  CMenu* sleep = page.GetPopupMenu()->GetSubMenu(0);
  CMenu* aspect = page.GetPopupMenu()->GetSubMenu(1);
  ASSERT_NE(sleep, nullptr);
  ASSERT_NE(aspect, nullptr);
  std::vector<UINT> sleepIds, aspectIds;
  for (int i = 0; i < sleep->GetMenuItemCount(); ++i) sleepIds.push_back(sleep->GetMenuItemID(i));
  for (int i = 0; i < aspect->GetMenuItemCount(); ++i) aspectIds.push_back(aspect->GetMenuItemID(i));
  EXPECT_EQ(sleepIds, (std::vector<UINT>{6041, 6042, 6043, 6044, 6045}));
  EXPECT_EQ(aspectIds, (std::vector<UINT>{6031, 6032, 6033, 6034}));
  EXPECT_TRUE(aspect->GetMenuState(6032, MF_BYCOMMAND) & MF_CHECKED) << "mode 2 is 16:9";
  EXPECT_FALSE(aspect->GetMenuState(6031, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MenuTest, AspectCommandsSetTheFrameMode) {
  harness.AddView(2);
  // The modes follow the item's offset from 6031. Id 6034 has offset 3 and gives mode 0, which is
  // why the last pair does not go on to 4.
  const std::pair<UINT, int> cases[] = {{6031, 1}, {6032, 2}, {6033, 3}, {6034, 0}};
  for (const auto& [id, mode] : cases) {
    page.OnPopupMenuCommand(id);
    EXPECT_EQ(harness.Frame().GetAspectRatioMode(), mode) << id;
  }
}

TEST_F(MenuTest, AlwaysOnTopCommandFlipsTheStoredValueAndTheWindow) {
  // 7 is neither of the values the command stores, so reading 1 below shows that the getter really
  // wrote.
  DWORD value = 7;
  harness.Config().SetAlwaysOnTop(0);
  page.OnPopupMenuCommand(6000);
  ASSERT_EQ(harness.Config().GetAlwaysOnTop(&value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
  // The window style is checked next to the stored value, because the command changes the two in
  // separate steps.
  EXPECT_TRUE(::GetWindowLongW(harness.Frame().GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  page.OnPopupMenuCommand(6000);
  harness.Config().GetAlwaysOnTop(&value);
  EXPECT_EQ(value, 0u);
  EXPECT_FALSE(::GetWindowLongW(harness.Frame().GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MenuTest, PageCommandsOpenTheirPages) {
  struct Case {
    UINT id;
    BYTE audioOnly;
    int page;
  };
  // The rows share one page and one linker. No row expects the same page as the row before it, so
  // each command has to change the active page in order to pass.
  const Case cases[] = {{6001, 0, 58}, {6062, 0, 7}, {6062, 1, 18}, {6065, 0, 10}};
  CVideoWnd* view = harness.AddView(2);
  for (const Case& c : cases) {
    view->m_bNoVideo = c.audioOnly;
    page.OnPopupMenuCommand(c.id);
    EXPECT_EQ(harness.Linker().GetActivePageId(), c.page) << c.id;
  }
}


// --- DVD playback ---

// A navigator that notes the calls made and answers a title of 12 chapters, playing chapter 3.
struct FakeDvd : IDvdControl2, IDvdInfo2 {
  std::vector<std::string> calls;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The object is a member of the fixture and is not counted; the fixed result lets callers pair
  // their calls without deleting it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // Records the call as text and reports success, so a test can compare what was called, in which
  // order and with which number.
  HRESULT Note(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }
  HRESULT SetDVDDirectory(LPCWSTR) override { return S_OK; }
  // The menu offers whole speeds from 1 to 3, so the cast to int loses nothing and keeps the noted
  // text short.
  HRESULT PlayForwards(double speed, DWORD, IDvdCmd**) override { return Note("forwards " + std::to_string(int(speed))); }
  HRESULT PlayBackwards(double speed, DWORD, IDvdCmd**) override { return Note("backwards " + std::to_string(int(speed))); }
  HRESULT PlayChapter(ULONG n, DWORD, IDvdCmd**) override { return Note("chapter " + std::to_string(n)); }
  HRESULT PlayNextChapter(DWORD, IDvdCmd**) override { return S_OK; }
  HRESULT PlayPrevChapter(DWORD, IDvdCmd**) override { return S_OK; }
  HRESULT PlayAtTime(DVD_HMSF_TIMECODE*, DWORD, IDvdCmd**) override { return S_OK; }
  HRESULT ShowMenu(DVD_MENU_ID menu, DWORD, IDvdCmd**) override { return Note("menu " + std::to_string(int(menu))); }
  HRESULT SelectRelativeButton(DVD_RELATIVE_BUTTON) override { return S_OK; }
  HRESULT ActivateButton() override { return S_OK; }
  HRESULT SelectAudioStream(ULONG n, DWORD, IDvdCmd**) override { return Note("audio " + std::to_string(n)); }
  HRESULT SelectSubpictureStream(ULONG n, DWORD, IDvdCmd**) override { return Note("subpicture " + std::to_string(n)); }
  HRESULT SelectAngle(ULONG n, DWORD, IDvdCmd**) override { return Note("angle " + std::to_string(n)); }
  HRESULT SelectAtPosition(POINT) override { return E_NOTIMPL; }
  HRESULT ActivateAtPosition(POINT) override { return E_NOTIMPL; }
  HRESULT GetButtonAtPosition(POINT, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetCurrentPictureSize(ULONG*, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetCurrentLocation(DVD_PLAYBACK_LOCATION2* l) override {
    l->TitleNum = 1;
    l->ChapterNum = 3;
    return S_OK;
  }
  HRESULT GetTotalTitleTime(DVD_HMSF_TIMECODE*, ULONG*) override { return E_NOTIMPL; }
  HRESULT GetCurrentDomain(DVD_DOMAIN*) override { return E_NOTIMPL; }
  HRESULT GetNumberOfChapters(ULONG, ULONG* n) override {
    *n = 12;
    return S_OK;
  }
  // Two streams numbered from 0, so a current stream of 1 is the second and last one.
  HRESULT GetCurrentAudio(ULONG* n, ULONG* current) override {
    *n = 2;
    *current = 1;
    return S_OK;
  }
  // Language 0 makes NativeLanguageName return an empty text, so the tests go by the ids of the
  // stream items and not by their labels.
  HRESULT GetAudioLanguage(ULONG, LCID* l) override {
    *l = 0;
    return S_OK;
  }
  HRESULT GetCurrentSubpicture(ULONG* n, ULONG* current, BOOL* off) override {
    *n = 1;
    *current = 0;
    *off = FALSE;
    return S_OK;
  }
  HRESULT GetSubpictureLanguage(ULONG, LCID* l) override {
    *l = 0;
    return S_OK;
  }
  // Angles are numbered from 1, so here 1 is the first of the two.
  HRESULT GetCurrentAngle(ULONG* n, ULONG* current) override {
    *n = 2;
    *current = 1;
    return S_OK;
  }
};

// A null menu gives an empty list, so a missing submenu shows up as a failed comparison and not as
// a crash.
std::vector<UINT> IdsOf(CMenu* menu) {
  std::vector<UINT> ids;
  for (int i = 0; menu != nullptr && i < menu->GetMenuItemCount(); ++i) ids.push_back(menu->GetMenuItemID(i));
  return ids;
}

class DvdMenuTest : public MenuTest {
 protected:
  FakeDvd dvd;
  CVideoWnd* view = nullptr;
  void SetUp() override {
    // State 8 is the disc state, which sends BuildVideoMenu into its DVD items.
    view = harness.AddView(8);
    view->m_pDvdControl = &dvd;
    view->m_pDvdInfo = &dvd;
  }
  void TearDown() override {
    // The view holds plain pointers to the fake, which is a member of this class and is destroyed
    // before the harness in the base. They are cleared so that the view is not left pointing at a
    // destroyed object.
    view->m_pDvdControl = nullptr;
    view->m_pDvdInfo = nullptr;
    // Drops the buttons that the command test adds to the frame.
    static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates.clear();
    MenuTest::TearDown();
  }
};

TEST_F(DvdMenuTest, TheVideoMenuOffersTheDiscsChaptersStreamsAndAngles) {
  page.NewMenu();
  page.BuildVideoMenu(view);
  // Position by position: 0 is aspect, 2 the title menu, 3 chapters, 4 audio, 5 captions, 6
  // subpictures, 7 angles, 8 and 9 the two speeds, 11 sleep. One submenu before the first
  // separator means that neither a windows nor an audio-channel submenu was added.
  const std::vector<UINT> expected = {kSubmenu, kSeparator, 6110,     kSubmenu, kSubmenu,   6066, kSubmenu, kSubmenu,
                                      kSubmenu, kSubmenu,   kSeparator, kSubmenu, kSeparator, 6000, 6001};
  EXPECT_EQ(page.Ids(), expected);
  CMenu* chapters = page.GetPopupMenu()->GetSubMenu(3);
  std::vector<UINT> chapterIds;
  // The block begins at 6120 and chapters count from 1, so the twelve ids run from 6121 to 6132.
  for (UINT n = 1; n <= 12; ++n) chapterIds.push_back(6120 + n);
  EXPECT_EQ(IdsOf(chapters), chapterIds);
  EXPECT_TRUE(chapters->GetMenuState(6123, MF_BYCOMMAND) & MF_CHECKED) << "the current chapter";
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(4)), (std::vector<UINT>{6221, 6222}));
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(7)), (std::vector<UINT>{6241, 6242}));
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(8)), (std::vector<UINT>{6251, 6252, 6253}));
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(9)), (std::vector<UINT>{6261, 6262, 6263}));
}

TEST_F(DvdMenuTest, CommandsDriveTheNavigatorAndTheSpeedButtons) {
  auto& states = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates;
  // 3009 is the play button and 3010 the pause button. Both start at 0, so a 3 found later was put
  // there by a command.
  states.push_back(std::make_unique<ButtonState>(3009, 0));
  states.push_back(std::make_unique<ButtonState>(3010, 0));
  struct Case {
    UINT id;
    std::vector<std::string> calls;
    int play, pause;  // the two buttons' states after; -1 unchanged
  };
  // The numbers show the two ways of counting: 6231 is subpicture 0, the first of its block, while
  // 6242 is angle 2, counted from a base of 6240. Id 6110 makes two calls, since the title menu
  // goes on into normal forward play.
  const Case cases[] = {
      {6121, {"chapter 1"}, -1, -1},          {6132, {"chapter 12"}, -1, -1},
      {6222, {"audio 1"}, -1, -1},            {6231, {"subpicture 0"}, -1, -1},
      {6242, {"angle 2"}, -1, -1},            {6252, {"forwards 2"}, 3, 0},
      {6251, {"forwards 1"}, 0, 3},           {6263, {"backwards 3"}, 3, 0},
      {6110, {"menu 2", "forwards 1"}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id));
    // Emptied for each row, so the comparison sees the calls of one command only.
    dvd.calls.clear();
    page.OnPopupMenuCommand(c.id);
    EXPECT_EQ(dvd.calls, c.calls);
    if (c.play >= 0) {
      EXPECT_EQ(harness.Frame().GetToolButtonState(3009), c.play);
      EXPECT_EQ(harness.Frame().GetToolButtonState(3010), c.pause);
    }
  }
  // The last row was the title menu, so the view is left at forward speed 1 after the backwards
  // row before it.
  EXPECT_EQ(view->m_bDvdForward, 1);
  EXPECT_DOUBLE_EQ(view->m_dDvdRate, 1.0);
}

// --- the caption, subtitle, CA and parental items of the video menu ---

class EngineMenuTest : public zanti::pages::testing::PageEngineTest {
 protected:
  MenuPage page{3, &harness.Linker()};
  zanti::config::DeviceKey key;

  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it has to be asked for here
    // before the harness is used.
    if (HasFatalFailure()) return;
    harness.AddView(2);
    // The device key is created up front because the cases store their format and country settings
    // under it.
    key = harness.Config().CreateDeviceKey(harness.Frame().GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
  }
  void TearDown() override {
    // The key and the menu are let go while the base's environment still stands; its TearDown
    // comes last.
    key.reset();
    page.DestroyPopupMenu();
    PageEngineTest::TearDown();
  }
  // The items after 6062 or 6065 up to the separator before the sleep submenu.
  std::vector<UINT> CaptionItems() {
    page.NewMenu();
    page.BuildVideoMenu(harness.Frame().GetCurrentVideoWindow());
    std::vector<UINT> got;
    bool in = false;
    // Collects what follows the last of 6062 and 6065. In 6062, 6065, 6063, submenu, separator,
    // the list is restarted at 6065 and ends as 6063 and the submenu. The separators in front of
    // 6062 are passed over because collecting has not begun.
    for (UINT id : page.Ids()) {
      if (id == 6062 || id == 6065) {
        in = true;
        got.clear();
      } else if (in && id == kSeparator) {
        break;
      } else if (in) {
        got.push_back(id);
      }
    }
    return got;
  }
};

TEST_F(EngineMenuTest, CaptionItemsBySourceAndDeviceSettings) {
  using Setter = LONG (CMorlConfigure::*)(CRegKey*, DWORD);
  struct Case {
    const char* name;
    int kind, state;
    Setter setter;  // set to its value, then back to 0
    DWORD value;
    std::vector<UINT> items;
  };
  // The rows come in near pairs that differ in one thing. The two composite rows differ in the
  // stored format and swap 6066 for 6063; the two DVB-T rows without a setter differ in the state,
  // and the recording loses the subtitle submenu.
  const Case cases[] = {
      {"ATSC preview: captions", 8, 2, nullptr, 0, {6066}},
      {"analog TV: teletext", 1, 2, nullptr, 0, {6063}},
      {"analog NTSC: captions", 1, 2, &CMorlConfigure::SetIsNTSC, 1, {6066}},
      {"composite with a 525-line standard: captions", 2, 2, &CMorlConfigure::SetCompositeFormat, 2, {6066}},
      {"composite with another standard: teletext", 2, 2, &CMorlConfigure::SetCompositeFormat, 0x10, {6063}},
      {"HDMI with a 525-line standard: captions", 12, 2, &CMorlConfigure::SetHdmiFormat, 1, {6066}},
      {"DVB-T preview: teletext and the subtitle pages", 5, 2, nullptr, 0, {6063, kSubmenu}},
      {"DVB-T recording: teletext, no subtitle pages", 5, 3, nullptr, 0, {6063}},
      {"ATSC in the US: captions and the parental unlock", 8, 2, &CMorlConfigure::SetCountryCode, 1, {6066, 6068}},
      {"DVB-T in country 61: the parental unlock", 5, 2, &CMorlConfigure::SetCountryCode, 61, {6063, kSubmenu, 6068}},
  };
  CVideoWnd* view = harness.Frame().GetCurrentVideoWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->m_nSourceKind = c.kind;
    view->m_nState = c.state;
    // The setting is written just before the menu is built and put back to 0 afterwards, so the
    // rows do not depend on their order.
    if (c.setter != nullptr) (harness.Config().*c.setter)(key, c.value);
    EXPECT_EQ(CaptionItems(), c.items);
    if (c.setter != nullptr) (harness.Config().*c.setter)(key, 0);
  }
  // The states above were only written into the view, with no device running behind them, so it is
  // made blank again before the teardown.
  view->m_nState = video_state::kBlank;
}

TEST_F(MenuTest, CaptionItemsAreGreyedWhenTheDeviceLacksThem) {
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 8;
  page.NewMenu();
  page.BuildVideoMenu(view);
  // GetMenuState answers -1 for an item that is missing, which would pass this test but fail the
  // next one. The two together therefore also show that the item is in the menu.
  EXPECT_TRUE(page.GetPopupMenu()->GetMenuState(6066, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(page.Checked(6066));
}

TEST_F(MenuTest, SubtitleSubmenuWithoutPagesOffersOnAndOff) {
  // The view has no program list here, so there are no page items and the submenu is down to 6078
  // for on and 6079 for off.
  harness.AddView(2)->m_nSourceKind = 5;
  page.NewMenu();
  page.AddSubtitleSubmenu(nullptr);
  CMenu* sub = page.GetPopupMenu()->GetSubMenu(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(IdsOf(sub), (std::vector<UINT>{6078, 6079}));
  EXPECT_TRUE(sub->GetMenuState(6079, MF_BYCOMMAND) & MF_CHECKED) << "subtitles off";
}

TEST_F(MenuTest, CaItemOnlyWhenTheModuleIsReady) {
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 6;
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  // Both values run on the same view, so the menu has to be built anew for each; the item is left
  // out, not greyed, when the module is not ready.
  for (BOOL ready : {FALSE, TRUE}) {
    frame.m_bCaReady = ready;
    page.NewMenu();
    page.BuildVideoMenu(view);
    const std::vector<UINT> ids = page.Ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 6067u), ready ? 1 : 0) << ready;
  }
}

TEST_F(EngineMenuTest, ParentalUnlockIsOfferedOnlyForABlockedView) {
  CVideoWnd* view = harness.Frame().GetCurrentVideoWindow();
  view->m_nSourceKind = 8;
  // For kind 8 the parental item depends on the country, so without this setting there would be no
  // item to look at.
  harness.Config().SetCountryCode(key, 1);
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  // The item can be used only for a view that is blocked and not yet unlocked. In the other two
  // rows it stays in the menu, greyed.
  const struct {
    int blocked;
    BOOL unlocked;
    bool greyed;
  } cases[] = {{0, FALSE, true}, {1, FALSE, false}, {1, TRUE, true}};
  for (const auto& c : cases) {
    view->m_bStatusText = c.blocked;
    frame.m_bParentalUnlocked = c.unlocked;
    page.NewMenu();
    page.BuildVideoMenu(view);
    const UINT state = page.GetPopupMenu()->GetMenuState(6068, MF_BYCOMMAND);
    // -1 stands for a missing item and has every bit set, so without this check it would count as
    // greyed.
    ASSERT_NE(state, static_cast<UINT>(-1)) << "offered";
    EXPECT_EQ((state & MF_GRAYED) != 0, c.greyed) << c.blocked << c.unlocked;
  }
  view->m_bStatusText = 0;
  view->m_nState = video_state::kBlank;
}

// --- more menu commands ---

TEST_F(MenuTest, CommandsOnTheViewAndTheTeletextPage) {
  struct Case {
    const char* name;
    UINT id;
    int kind;
    int activeBefore;  // 0: none
    int activeAfter;
    int uid;      // the view's programme after
    int caption;  // the view's caption switch after
  };
  // The view starts on programme 7 with 3 as the one before it, so the recall row ends on 3 and
  // the others stay on 7. The pairs with and without page 12 show that captions and subtitle pages
  // also leave teletext, while the caption switch turns on in both.
  const Case cases[] = {
      {"recall", 6061, 5, 0, 0, 3, 0},
      {"teletext opens its page", 6063, 5, 0, 12, 7, 0},
      {"teletext again gives way to live TV", 6063, 5, 12, 3, 7, 0},
      {"captions flip the switch", 6066, 1, 0, 0, 7, 1},
      {"captions from the teletext page go back to live TV", 6066, 1, 12, 3, 7, 1},
      {"a subtitle page", 6072, 8, 0, 0, 7, 1},
      {"a subtitle page from the teletext page", 6077, 8, 12, 3, 7, 1},
      {"an unknown id", 6069, 5, 0, 0, 7, 0},
  };
  ZANTITV::PROGRAM::ProgramInfos list{CString(L"unused.xml")};
  zanti::pages::testing::AddPrograms(list, 1, 9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate harness for each row keeps the active page and the caption switch from carrying
    // over.
    PageHarness local(2);
    MenuPage p(3, &local.Linker());
    CVideoWnd* view = local.AddView(2);
    view->m_nSourceKind = c.kind;
    view->m_pProgramList = &list;
    view->m_nProgramUid = 7;
    view->m_nPrevProgramUid = 3;
    if (c.activeBefore != 0) {
      // Page 1 is activated first, so the page of the row is not the first one the linker has
      // seen.
      ASSERT_TRUE(local.Linker().ActivatePage(1, 0));
      ASSERT_TRUE(local.Linker().ActivatePage(c.activeBefore, 0));
    }
    p.OnPopupMenuCommand(c.id);
    EXPECT_EQ(local.Linker().GetActivePageId(), c.activeAfter);
    EXPECT_EQ(view->m_nProgramUid, c.uid);
    EXPECT_EQ(view->m_bCaption, c.caption);
    // The view only borrows the list, which all rows share, so it is detached before the view goes
    // away with its harness.
    view->m_pProgramList = nullptr;
  }
}

TEST_F(MenuTest, TwoDTo3DWhosePreviewFailsGoesBackTo2D) {
  harness.AddView(2);
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  MSG stale;
  // Empties the queue of messages with this number from earlier steps, so that the one found below
  // must come from the command.
  while (PeekMessageW(&stale, frame.GetSafeHwnd(), 1596, 1596, PM_REMOVE)) {
  }
  page.OnPopupMenuCommand(6274);
  // The frame must not be left in 3D full screen when the preview could not start; the posted
  // message and the page's own mode are checked as well.
  EXPECT_EQ(frame.m_b3DFullScreen, 0);
  MSG back;
  EXPECT_TRUE(PeekMessageW(&back, frame.GetSafeHwnd(), 1596, 1596, PM_REMOVE)) << "back to 2D posted";
  EXPECT_EQ(page.ThreeD(), 0);
}

// --- the context menu ---

TEST_F(MenuTest, ContextMenuIsBuiltForTheWindowClicked) {
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 5;
  struct Case {
    const char* name;
    CWnd* wnd;
    size_t minimum;  // items at least; 0: none
  };
  // A null window matches none of the branches and still leaves a menu object behind, which is why
  // the second row expects an empty menu and not a missing one.
  const Case cases[] = {
      {"the page area", &harness.Frame(), 2},
      {"no window", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu closes on the Escape waiting in the queue.
    zplatform::win::testing::Key(VK_ESCAPE, true);
    zplatform::win::testing::Key(VK_ESCAPE, false);
    // Showing a menu runs its own message loop and does not return until the menu is closed, so
    // the key that closes it has to be in the queue beforehand.
    page.OnContextMenu(c.wnd, 10, 10);
    ASSERT_NE(page.GetPopupMenu(), nullptr);
    if (c.minimum == 0) {
      EXPECT_EQ(page.GetPopupMenu()->GetMenuItemCount(), 0);
    } else {
      EXPECT_GE(static_cast<size_t>(page.GetPopupMenu()->GetMenuItemCount()), c.minimum);
    }
    harness.Pump();
  }
}

// --- the video window's menu ---

// The menu closes on the Escape waiting in the queue.
void QueueEscape() {
  zplatform::win::testing::Key(VK_ESCAPE, true);
  zplatform::win::testing::Key(VK_ESCAPE, false);
}

class VideoMenuTest : public MenuTest {
 protected:
  // The harness hands out the frame as its base class; the cast reaches the fields that the tests
  // set directly.
  TestFrame& Frame() { return static_cast<TestFrame&>(harness.Frame()); }
};

TEST_F(VideoMenuTest, ItemsBySourceAndState) {
  struct Case {
    const char* name;
    int kind, state;
    BYTE audioOnly;
    std::vector<UINT> ids;
  };
  const std::vector<UINT> tail = {kSeparator, kSubmenu, kSeparator, 6000, 6001};  // sleep, then the frame's items
  // Takes the head by value and returns it with the common tail added, so each row lists just what
  // is special to it.
  auto with = [&tail](std::vector<UINT> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // The recording rows lose the input submenu and 6061, since both need a preview. State 4 is
  // neither preview nor recording and so has no caption item either. Kind 4 with a picture fits no
  // branch and keeps the two closing items alone.
  const Case cases[] = {
      // sources, aspect; channel, recall, schedule; teletext
      {"analog TV preview", 1, 2, 0, with({kSubmenu, kSubmenu, kSeparator, 6060, 6061, 6062, 6063})},
      {"analog TV recording keeps its source", 1, 3, 0, with({kSubmenu, kSeparator, 6060, 6062, 6063})},
      {"analog TV time-shift has no caption item", 1, 4, 0, with({kSubmenu, kSeparator, 6060, 6062})},
      {"composite preview recalls nothing", 2, 2, 0, with({kSubmenu, kSubmenu, kSeparator, 6060, 6062, 6063})},
      // the guide and the subtitle pages for a digital preview
      {"DVB-T preview", 5, 2, 0, with({kSubmenu, kSubmenu, kSeparator, 6060, 6061, 6062, 6065, 6063, kSubmenu})},
      {"DVB-T recording: no subtitle pages", 5, 3, 0, with({kSubmenu, kSeparator, 6060, 6062, 6063})},
      {"a multi-programme sub-view: no schedule, the guide stays", 5, 7, 0, with({kSubmenu, kSeparator, 6060, 6065})},
      {"ATSC preview: captions, no subtitle pages", 8, 2, 0,
       with({kSubmenu, kSubmenu, kSeparator, 6060, 6061, 6062, 6065, 6066})},
      {"digital radio", 5, 2, 1, with({kSubmenu, kSeparator, 6060, 6061, 6062})},
      {"FM radio", 4, 2, 1, with({kSubmenu, kSeparator, 6060, 6061, 6062})},
      {"FM radio stopped", 4, 1, 1, with({kSeparator, 6060, 6062})},
      {"FM radio as a picture source offers nothing of its own", 4, 2, 0, {6000, 6001}},
      {"file playback", 0, 5, 0, with({kSubmenu})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness local(2);
    MenuPage p(3, &local.Linker());
    CVideoWnd* view = local.AddView(c.state);
    view->m_nSourceKind = c.kind;
    view->m_bNoVideo = c.audioOnly;
    p.NewMenu();
    p.BuildVideoMenu(view);
    EXPECT_EQ(p.Ids(), c.ids);
    p.DestroyPopupMenu();
  }
}

TEST_F(VideoMenuTest, NoViewNoMenu) {
  page.NewMenu();
  // The builder returns before it adds anything, so even the always-on-top and about items are
  // missing.
  page.BuildVideoMenu(nullptr);
  EXPECT_TRUE(page.Ids().empty());
}

TEST_F(VideoMenuTest, TheTeletextItemIsMarkedOnTheTeletextPage) {
  harness.AddView(2)->m_nSourceKind = 5;
  ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
  // The mark depends on the linker's active page, so page 12 has to be active before the menu is
  // built.
  ASSERT_TRUE(harness.Linker().ActivatePage(12, 0));
  page.NewMenu();
  page.BuildVideoMenu(harness.Frame().GetCurrentVideoWindow());
  EXPECT_TRUE(page.GetPopupMenu()->GetMenuState(6063, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(VideoMenuTest, TheStopItemOnlyForAViewInTheSmallVideoPlace) {
  // The small-video place of 16:9 screens, in design units.
  const CRect small(62, 552, 203, 658);
  struct Case {
    const char* name;
    CRect design;
    bool stop;
  };
  // The tolerance is two units for each edge. The second row is off by one on all four edges and
  // passes; the third moves the left edge alone, from 62 to 66, and that is enough to fail.
  const Case cases[] = {
      {"in the place", small, true},
      {"a unit off on each edge", CRect(61, 553, 204, 657), true},
      {"four units off", CRect(66, 552, 203, 658), false},
      {"full size", CRect(0, 0, 1280, 720), false},
  };
  CVideoWnd* view = harness.AddView(2);
  // Kind 1 leads to a branch that offers the stop item; with a kind that fits no branch it would
  // be missing for another reason.
  view->m_nSourceKind = 1;
  // The place is measured on the real window, and a view without a window handle is not offered
  // the item, so the view needs an actual child window.
  ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &harness.Frame(), 5000));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRect window;
    // Goes from design units to pixels for the move. The menu builder takes the opposite way when
    // it measures the window.
    page.ScaleRect(c.design, window);
    view->MoveWindow(&window, FALSE);
    page.NewMenu();
    page.BuildVideoMenu(view);
    const std::vector<UINT> ids = page.Ids();
    const auto stop = std::find(ids.begin(), ids.end(), 6064u);
    ASSERT_EQ(stop != ids.end(), c.stop);
    // When the item was found, its neighbours are known to exist: a separator before it and the
    // always-on-top item after it.
    if (c.stop) {
      EXPECT_EQ(*(stop - 1), kSeparator) << "after the sleep submenu's separator";
      EXPECT_EQ(*(stop + 1), 6000u);
    }
  }
}

TEST_F(VideoMenuTest, TheWindowsSubmenuListsTheRunningViewsInTheMultiDeviceView) {
  CVideoWnd* first = harness.AddView(2);
  harness.AddView(1);  // blank: not listed
  CVideoWnd* third = harness.AddView(3);
  // Both running views need a kind that has a menu branch of its own, so that the windows and
  // aspect submenus are added at all.
  first->m_nSourceKind = third->m_nSourceKind = 1;
  page.NewMenu();
  page.BuildVideoMenu(third);
  // The third view is recording and so has no input submenu. The first submenu is then either the
  // windows or, when that one is left out, the aspect choices.
  const std::vector<UINT> aspect = {6031, 6032, 6033, 6034};
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(0)), aspect) << "one device view: no windows to choose";

  Frame().m_bMultiView = 1;
  page.NewMenu();
  page.BuildVideoMenu(third);
  CMenu* windows = page.GetPopupMenu()->GetSubMenu(0);
  // The blank second view is left out but keeps its number: the ids are 6011 + 0 and 6011 + 2.
  EXPECT_EQ(IdsOf(windows), (std::vector<UINT>{6011, 6013}));
  EXPECT_TRUE(windows->GetMenuState(6013, MF_BYCOMMAND) & MF_CHECKED) << "the current view";
  EXPECT_FALSE(windows->GetMenuState(6011, MF_BYCOMMAND) & MF_CHECKED);

  Frame().m_bZonviewMode = 1;  // the multi-programme view has no windows to choose
  page.NewMenu();
  page.BuildVideoMenu(third);
  EXPECT_EQ(IdsOf(page.GetPopupMenu()->GetSubMenu(0)), aspect);
  Frame().m_bZonviewMode = 0;

  // The command picks the window by its index and does not look at the multi-view flag or at the
  // menu built last.
  page.OnPopupMenuCommand(6011);
  EXPECT_EQ(harness.Frame().GetCurrentVideoWindow(), first);
  page.OnPopupMenuCommand(6018);  // no eighth view: nothing
  EXPECT_EQ(harness.Frame().GetCurrentVideoWindow(), first);
  Frame().m_bMultiView = 0;
}

// --- which window gets which menu ---

TEST_F(VideoMenuTest, ARightClickBuildsTheMenuOfTheWindowClicked) {
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 5;
  ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &harness.Frame(), 5000));
  // The skin folder is set before the bar is created, because the bar's buttons, looked up below,
  // have to exist for the test.
  Frame().m_strSkinPath = zanti::pages::testing::DefaultSkinFolder();
  const CRect window(0, 0, 1280, 720);
  ASSERT_TRUE(Frame().CreateFunctionBar(window, window));
  CWnd* bar = Frame().GetFunctionBar();
  ASSERT_NE(bar->GetDlgItem(3032), nullptr);
  ASSERT_NE(bar->GetDlgItem(3033), nullptr);
  // The expected list is built directly by the video builder, so this test checks which builder a
  // click reaches and does not repeat the items.
  page.NewMenu();
  page.BuildVideoMenu(view);
  const std::vector<UINT> videoMenu = page.Ids();
  CWnd other;
  // A child of the frame that is neither the video window nor a 3D button. A click on it has to
  // end with an empty menu.
  ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &harness.Frame(), 4999));
  struct Case {
    const char* name;
    CWnd* wnd;
    std::vector<UINT> ids;
  };
  const Case cases[] = {
      {"the video window", view, videoMenu},
      {"the 3D button", bar->GetDlgItem(3032), {6272, kSeparator, 6273}},
      {"the 2D-to-3D button", bar->GetDlgItem(3033), {6274, kSeparator, 6275}},
      {"another window", &other, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueueEscape();
    page.OnContextMenu(c.wnd, 10, 10);
    // The items can still be read after the menu has closed, since the page keeps the object.
    EXPECT_EQ(page.Ids(), c.ids);
    harness.Pump();
  }
  other.DestroyWindow();
  page.DestroyPopupMenu();
}

TEST_F(VideoMenuTest, NoMenuWhileABoxIsOpen) {
  CVideoWnd* view = harness.AddView(2);
  ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &harness.Frame(), 5000));
  CMessageBox open(nullptr);
  // Setting the pointer is enough to make the frame count as having a box open; no box is shown.
  Frame().m_pMessageBox = &open;
  page.OnContextMenu(view, 10, 10);
  // Taken back before the check, because the box is a local object and the frame must not keep a
  // pointer to it.
  Frame().m_pMessageBox = nullptr;
  EXPECT_EQ(page.GetPopupMenu(), nullptr);
}

// --- over the simulated engine ---

// A card with an analog tuner and a composite input.
constexpr const char* kTwoInputAir = R"({"cards": [{"id": "a", "boardtag": {"card_id": 7, "model": 3}, "entries": [
    {"names": ["Hybrid A", "Hybrid One #1", "Hybrid TV"], "caps": ["analog", "composite"], "inputs": {"2": 1}}]}]})";

class EngineVideoMenuTest : public zanti::pages::testing::PageEngineTest {
 protected:
  EngineVideoMenuTest() : PageEngineTest(kTwoInputAir) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    // The view begins blank, so the tests start its preview by choosing an input from the menu.
    view = harness.AddView(1);
    key = harness.Config().CreateDeviceKey(harness.Frame().GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
  }
  void TearDown() override {
    page.DestroyPopupMenu();
    key.reset();
    PageEngineTest::TearDown();
  }
  // The input-source submenu's entry of a kind; 0 when none.
  UINT SourceItem(int kind) {
    // Repeats the id calculation of the menu: 6020 plus the index in the engine's list. The list
    // is asked with the same pairing flag as in OnInputSourceCommand, so both see the same
    // positions.
    std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
    harness.Frame().GetMorlControl()->GetInSources(view->m_nDeviceId, &sources, view->m_bPaired);
    for (size_t i = 0; i < sources.size(); ++i)
      if (sources[i].m_SourceKind == kind) return 6020 + static_cast<UINT>(i);
    // No input item has the id 0, so the callers can test for it.
    return 0;
  }

  MenuPage page{3, &harness.Linker()};
  CVideoWnd* view = nullptr;
  zanti::config::DeviceKey key;
};

TEST_F(EngineVideoMenuTest, TheSourceItemsChangeTheInputAndStartItsPreview) {
  const UINT composite = SourceItem(2);
  ASSERT_NE(composite, 0u);
  page.OnPopupMenuCommand(composite);
  EXPECT_EQ(view->m_nSourceKind, 2);
  EXPECT_EQ(view->m_nState, video_state::kPreview);
  CString compositeName;
  ASSERT_TRUE(harness.Res().LoadStrById(116, &compositeName));
  // A successful change ends in ShowSourceOsd, so the text proves that the change was accepted.
  EXPECT_EQ(page.FirstOsdText(), compositeName) << "the new input's name is shown";
  // Cleared so that the text found next can only come from the channel-info command.
  page.ClearOsd();
  page.OnPopupMenuCommand(6060);
  EXPECT_EQ(page.FirstOsdText(), compositeName) << "an external input shows its name, not a channel";
  // Offset 9 lies past the inputs of this card, and the handler checks it against the list before
  // using it.
  page.OnPopupMenuCommand(6029);  // past the device's inputs: nothing changes
  EXPECT_EQ(view->m_nSourceKind, 2);
  EXPECT_EQ(view->m_nState, video_state::kPreview);

  // The video menu now marks the input shown.
  page.NewMenu();
  page.BuildVideoMenu(view);
  // With one view there is no windows submenu, so the inputs come first.
  CMenu* sources = page.GetPopupMenu()->GetSubMenu(0);
  ASSERT_NE(sources, nullptr);
  EXPECT_TRUE(sources->GetMenuState(composite, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(sources->GetMenuState(SourceItem(1), MF_BYCOMMAND) & MF_CHECKED);

  // The handler goes by the id alone, so the stop command works here although the view is not in
  // the small-video place and its menu did not offer the item.
  page.OnPopupMenuCommand(6064);
  EXPECT_EQ(view->m_nState, video_state::kBlank) << "the stop item stops the device";
  EXPECT_EQ(page.VideoFrameShown(), 0);
}

TEST_F(EngineVideoMenuTest, TheAudioChannelItemsSetTheDevicesChannelAndMarkIt) {
  const UINT composite = SourceItem(2);
  ASSERT_NE(composite, 0u);
  // An input is chosen first so that a device is running whose channel can be set and read back.
  page.OnPopupMenuCommand(composite);
  ASSERT_EQ(view->m_nState, video_state::kPreview);
  const struct {
    UINT id;
    LONG channel;
  } cases[] = {{6052, -1}, {6053, 1}, {6051, 0}};
  // The row for channel 0 comes last, so each of the three commands has to change the value left
  // by the one before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    page.OnPopupMenuCommand(c.id);
    // 99 is none of the three channel values, so it would show if the call wrote nothing.
    LONG channel = 99;
    ASSERT_TRUE(harness.Frame().GetAudioChannel(&channel));
    EXPECT_EQ(channel, c.channel);
    page.NewMenu();
    page.AddAudioChannelSubmenu(view, nullptr);
    CMenu* menu = page.GetPopupMenu()->GetSubMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(IdsOf(menu), (std::vector<UINT>{6051, 6052, 6053}));
    EXPECT_TRUE(menu->GetMenuState(c.id, MF_BYCOMMAND) & MF_CHECKED);
  }
  // The flag is stored under the device's key, where the submenu builder looks it up each time.
  harness.Config().SetIsLoopbackDevice(key, 1);
  page.NewMenu();
  page.AddAudioChannelSubmenu(view, nullptr);
  EXPECT_TRUE(page.Ids().empty()) << "a loopback device has no channel choice";
  harness.Frame().StopDevice();
}

// --- the 3D button's menu ---

TEST_F(EngineVideoMenuTest, TheThreeDButtonsOfferTheirMenusOnlyInPreview) {
  auto& frame = static_cast<TestFrame&>(harness.Frame());
  frame.m_strSkinPath = zanti::pages::testing::DefaultSkinFolder();
  const CRect window(0, 0, 1280, 720);
  ASSERT_TRUE(frame.CreateFunctionBar(window, window));
  ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 5000));
  harness.Config().SetIsQuil3DFirstRun(key, 0);  // the first-run question was answered
  const UINT composite = SourceItem(2);
  ASSERT_NE(composite, 0u);
  // The last two rows expect no menu: in one the view is shown as recording, in the other the
  // device is stopped.
  const struct {
    const char* name;
    UINT button;
    bool preview;           // a running preview; otherwise the device stopped
    int state;              // the view's state shown to the button (0: the device's own)
    std::vector<UINT> ids;  // empty: no menu
  } cases[] = {
      {"3D in preview", 3032, true, 0, {6272, kSeparator, 6273}},
      {"2D to 3D in preview", 3033, true, 0, {6274, kSeparator, 6275}},
      {"3D while recording", 3032, true, video_state::kRecord, {}},
      {"2D to 3D on a stopped device", 3033, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A preview left running by the row before is used again; otherwise the input command starts
    // one.
    if (c.preview && view->m_nState != video_state::kPreview) page.OnPopupMenuCommand(composite);
    if (!c.preview) harness.Frame().StopDevice();
    ASSERT_EQ(view->m_nState, c.preview ? video_state::kPreview : video_state::kBlank);
    const int state = view->m_nState;
    // The recording state is only written into the view for the length of the click and then taken
    // back. The device itself goes on previewing.
    if (c.state != 0) view->m_nState = c.state;
    // The menu of the row before is dropped, so a null pointer after the click means that none was
    // built.
    page.DestroyPopupMenu();
    harness.Pump();
    QueueEscape();  // closes a menu
    // The button counts as handled in each row, including those where no menu opens.
    EXPECT_TRUE(page.OnBtnClicked(c.button));
    view->m_nState = state;
    if (c.ids.empty()) {
      EXPECT_EQ(page.GetPopupMenu(), nullptr);
    } else {
      ASSERT_NE(page.GetPopupMenu(), nullptr);
      EXPECT_EQ(page.Ids(), c.ids);
    }
    harness.Pump();
  }
}

TEST_F(EngineVideoMenuTest, TheThreeDViewsTakeTheDeviceToFullScreenAndEscapeBringsItBack) {
  auto& frame = static_cast<TestFrame&>(harness.Frame());
  CMorlControl* control = frame.GetMorlControl();
  const UINT composite = SourceItem(2);
  ASSERT_NE(composite, 0u);
  const struct {
    UINT id;
    int aspect;  // the frame's aspect mode after
    BOOL converted;
  } cases[] = {{6272, 3, FALSE}, {6274, 1, TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    page.OnPopupMenuCommand(composite);
    ASSERT_EQ(view->m_nState, video_state::kPreview);
    // Set again for each row, since the 3D item changes the mode.
    frame.SetAspectRatioMode(1);
    // Empties the queue, so that the message looked for below must come from this command.
    harness.Pump();
    // The chosen item reaches the page as the frame's menu command.
    LRESULT result = 0;
    page.PreWindowProc(WM_COMMAND, c.id, 0, &result);
    EXPECT_EQ(page.ThreeD(), 1);
    EXPECT_EQ(frame.m_b3DFullScreen, 1);
    EXPECT_EQ(frame.GetAspectRatioMode(), c.aspect);
    EXPECT_EQ(control->Is2dTo3dEnabled(view->m_nDeviceId) != FALSE, c.converted != FALSE);
    EXPECT_EQ(view->m_nState, video_state::kPreview);
    EXPECT_FALSE(frame.IsWindowVisible());
    MSG starts;
    EXPECT_TRUE(PeekMessageW(&starts, frame.GetSafeHwnd(), 1595, 1595, PM_REMOVE)) << "the pages hide their overlays";
    // Escape has to be taken by the page itself, which the true result shows, and it undoes both
    // the full screen and the conversion.
    EXPECT_TRUE(page.PreWindowProc(WM_KEYDOWN, VK_ESCAPE, 0, &result));
    EXPECT_EQ(page.ThreeD(), 0);
    EXPECT_EQ(frame.m_b3DFullScreen, 0);
    EXPECT_FALSE(control->Is2dTo3dEnabled(view->m_nDeviceId));
    EXPECT_TRUE(frame.IsWindowVisible());
    // Stops the device so that the next row starts its preview afresh.
    frame.StopDevice();
    harness.Pump();
  }
}

// Answers the frame's boxes from inside their loops, one answer per box in order: the text
// typed into the box's field and OK, or Cancel for an empty entry. A box past the answers is
// cancelled, so that a caller asking once too often ends.
class BoxTyper : public CWnd {
 public:
  static constexpr UINT kAnswerNext = WM_APP + 71;
  BoxTyper(CMainFrame& frame, std::vector<std::wstring> answers) : frame_(frame), answers_(std::move(answers)) {
    CreateEx(0, nullptr, L"BoxTyper", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0);
    // The first message is posted before any box is open. It waits in the queue and is then
    // delivered by whichever message loop runs next, that of a box included.
    PostMessage(kAnswerNext);
  }
  ~BoxTyper() override { DestroyWindow(); }
  size_t Boxes() const { return boxes_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kAnswerNext) return CWnd::WindowProc(message, wParam, lParam);
    CMessageBox* box = frame_.GetMessageBox();
    // Until a box shows that was not answered yet (one that was may still be closing).
    if (box == nullptr || box->GetSafeHwnd() == nullptr || box->GetSafeHwnd() == answered_) {
      // Posts itself again and returns, so the loop of the box can go on working while the typer
      // waits for it to appear or to close.
      PostMessage(kAnswerNext);
      return 0;
    }
    // Noted before the answer is sent, as the box may start closing during that call and must not
    // be answered a second time.
    answered_ = box->GetSafeHwnd();
    // Past the last answer the text is empty, which is the same as an entry that asks for Cancel.
    const std::wstring answer = boxes_ < answers_.size() ? answers_[boxes_] : std::wstring();
    ++boxes_;
    if (answer.empty()) {
      box->SendMessage(WM_COMMAND, IDCANCEL, 0);
    } else {
      box->GetInput()->SetWindowText(answer.c_str());
      box->SendMessage(WM_COMMAND, IDOK, 0);
    }
    // Sets up the answer to the next box, in case the caller asks again.
    PostMessage(kAnswerNext);
    return 0;
  }

 private:
  CMainFrame& frame_;
  std::vector<std::wstring> answers_;
  size_t boxes_ = 0;
  HWND answered_ = nullptr;
};

TEST_F(EngineVideoMenuTest, TheParentalItemAsksUntilThePasswordMatchesAndForgetsWhatWasTyped) {
  auto& frame = static_cast<TestFrame&>(harness.Frame());
  ASSERT_TRUE(view->CreateEx(0, nullptr, L"VideoWindow", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &frame, 5000));
  // This writes to the configuration that the harness uses; the frame gets an object of its own
  // below.
  ASSERT_EQ(harness.Config().SetVChipPW(L"4711"), ERROR_SUCCESS);
  // The frame compares the password with its own configuration, over the same hives.
  zplatform::base::testing::TempDir host{"parental-host"};
  frame.m_pConfigure = std::make_unique<CMorlConfigure>(std::make_unique<zanti::config::testing::FakeConfigHost>(host.path().string()));
  ASSERT_TRUE(frame.m_pConfigure->Init());
  // Resets the frame's configuration on each way out of the test, including a failed assertion. It
  // is declared after the temporary folder and so runs before the folder is removed.
  struct Forget {
    TestFrame& frame;
    ~Forget() { frame.m_pConfigure.reset(); }
  } forget{frame};
  const struct {
    const char* name;
    std::vector<std::wstring> answers;  // empty: cancel
    BOOL unlocked;
  } cases[] = {
      {"the right password", {L"4711"}, TRUE},
      {"a wrong one asks again", {L"1234", L"4711"}, TRUE},
      {"cancelled after a wrong one", {L"1234", L""}, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Locked again for each row, so an unlock from the row before cannot pass for a new one.
    frame.SetParentalUnlocked(FALSE);
    {
      // Has its own block, so the typer's window and its pending messages are gone before the
      // checks and the pump below.
      BoxTyper typer(frame, c.answers);
      // The command returns only when the last box has closed. The typer has to exist before it,
      // since it answers from inside the loops of the boxes.
      page.OnPopupMenuCommand(6068);
      EXPECT_EQ(typer.Boxes(), c.answers.size()) << "one box per answer";
    }
    EXPECT_EQ(frame.IsParentalUnlocked(), c.unlocked);
    EXPECT_EQ(frame.GetMessageBox(), nullptr);
    // The text is checked after a cancelled box as well as after an accepted one.
    EXPECT_TRUE(frame.GetMessageBoxText().IsEmpty()) << "the typed password is not kept";
    harness.Pump();
  }
}

}  // namespace
