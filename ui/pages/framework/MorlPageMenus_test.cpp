// MorlPageMenus_test.cpp: the page-area and 3D button menus built per kind of view with their
// check marks, and the menu commands the base carries out (a table of ids and their effects).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "app/shell/VideoWnd.h"
#include "app/shell/BarWnd.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/win/Menu.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/ProgramLists.h"

namespace {

using zanti::pages::testing::PageHarness;

constexpr UINT kSeparator = CMorlPopupMenu::kSeparatorId;
constexpr UINT kSubmenu = 0xFFFFFFFF;  // GetMenuItemID of a submenu item

class MenuPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  // A fresh, empty popup menu, as the context menu makes before it builds.
  void NewMenu() {
    DestroyPopupMenu();
    m_pPopupMenu = std::make_unique<CMorlPopupMenu>(nullptr);
    m_pPopupMenu->CreatePopupMenu();
  }
  std::vector<UINT> Ids() const {
    std::vector<UINT> ids;
    for (int i = 0; i < m_pPopupMenu->GetMenuItemCount(); ++i) ids.push_back(m_pPopupMenu->GetMenuItemID(i));
    return ids;
  }
  bool Checked(UINT id) const { return (m_pPopupMenu->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
  int ThreeD() const { return m_b3DMode; }
};

class MenuTest : public zplatform::win::testing::WinTest {
 protected:
  PageHarness harness{2};
  MenuPage page{3, &harness.Linker()};
};

TEST_F(MenuTest, PageAreaMenuPerView) {
  struct Case {
    const char* name;
    int state;  // 0: no view
    BYTE audioOnly;
    bool wizard;
    std::vector<UINT> ids;
  };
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
  harness.Frame().SetAspectRatioMode(2);
  page.AddAspectSubmenu(nullptr);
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
  const std::pair<UINT, int> cases[] = {{6031, 1}, {6032, 2}, {6033, 3}, {6034, 0}};
  for (const auto& [id, mode] : cases) {
    page.OnPopupMenuCommand(id);
    EXPECT_EQ(harness.Frame().GetAspectRatioMode(), mode) << id;
  }
}

TEST_F(MenuTest, AlwaysOnTopCommandFlipsTheStoredValueAndTheWindow) {
  DWORD value = 7;
  harness.Config().SetAlwaysOnTop(0);
  page.OnPopupMenuCommand(6000);
  ASSERT_EQ(harness.Config().GetAlwaysOnTop(&value), ERROR_SUCCESS);
  EXPECT_EQ(value, 1u);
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
  const Case cases[] = {{6001, 0, 58}, {6062, 0, 7}, {6062, 1, 18}};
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
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Note(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }
  HRESULT SetDVDDirectory(LPCWSTR) override { return S_OK; }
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
  HRESULT GetCurrentAudio(ULONG* n, ULONG* current) override {
    *n = 2;
    *current = 1;
    return S_OK;
  }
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
  HRESULT GetCurrentAngle(ULONG* n, ULONG* current) override {
    *n = 2;
    *current = 1;
    return S_OK;
  }
};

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
    view = harness.AddView(8);
    view->m_pDvdControl = &dvd;
    view->m_pDvdInfo = &dvd;
  }
  void TearDown() override {
    view->m_pDvdControl = nullptr;
    view->m_pDvdInfo = nullptr;
    static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()).m_ToolBtnStates.clear();
    MenuTest::TearDown();
  }
};

TEST_F(DvdMenuTest, TheVideoMenuOffersTheDiscsChaptersStreamsAndAngles) {
  page.NewMenu();
  page.BuildVideoMenu(view);
  const std::vector<UINT> expected = {kSubmenu, kSeparator, 6110,     kSubmenu, kSubmenu,   6066, kSubmenu, kSubmenu,
                                      kSubmenu, kSubmenu,   kSeparator, kSubmenu, kSeparator, 6000, 6001};
  EXPECT_EQ(page.Ids(), expected);
  CMenu* chapters = page.GetPopupMenu()->GetSubMenu(3);
  std::vector<UINT> chapterIds;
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
  states.push_back(std::make_unique<ButtonState>(3009, 0));
  states.push_back(std::make_unique<ButtonState>(3010, 0));
  struct Case {
    UINT id;
    std::vector<std::string> calls;
    int play, pause;  // the two buttons' states after; -1 unchanged
  };
  const Case cases[] = {
      {6121, {"chapter 1"}, -1, -1},          {6132, {"chapter 12"}, -1, -1},
      {6222, {"audio 1"}, -1, -1},            {6231, {"subpicture 0"}, -1, -1},
      {6242, {"angle 2"}, -1, -1},            {6252, {"forwards 2"}, 3, 0},
      {6251, {"forwards 1"}, 0, 3},           {6263, {"backwards 3"}, 3, 0},
      {6110, {"menu 2", "forwards 1"}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id));
    dvd.calls.clear();
    page.OnPopupMenuCommand(c.id);
    EXPECT_EQ(dvd.calls, c.calls);
    if (c.play >= 0) {
      EXPECT_EQ(harness.Frame().GetToolButtonState(3009), c.play);
      EXPECT_EQ(harness.Frame().GetToolButtonState(3010), c.pause);
    }
  }
  EXPECT_EQ(view->m_bDvdForward, 1);
  EXPECT_DOUBLE_EQ(view->m_dDvdRate, 1.0);
}

// --- the caption, subtitle, CA and parental items of the video menu ---

class EngineMenuTest : public zanti::pages::testing::PageEngineTest {
 protected:
  MenuPage page{3, &harness.Linker()};
  CRegKey* key = nullptr;

  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    harness.AddView(2);
    key = harness.Config().CreateDeviceKey(harness.Frame().GetCurrentDeviceName());
    ASSERT_NE(key, nullptr);
  }
  void TearDown() override {
    harness.Config().CloseDeviceKey(key);
    page.DestroyPopupMenu();
    PageEngineTest::TearDown();
  }
  // The items after 6062 or 6065 up to the separator before the sleep submenu.
  std::vector<UINT> CaptionItems() {
    page.NewMenu();
    page.BuildVideoMenu(harness.Frame().GetCurrentVideoWindow());
    std::vector<UINT> got;
    bool in = false;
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
    if (c.setter != nullptr) (harness.Config().*c.setter)(key, c.value);
    EXPECT_EQ(CaptionItems(), c.items);
    if (c.setter != nullptr) (harness.Config().*c.setter)(key, 0);
  }
  view->m_nState = video_state::kBlank;
}

TEST_F(MenuTest, CaptionItemsAreGreyedWhenTheDeviceLacksThem) {
  CVideoWnd* view = harness.AddView(2);
  view->m_nSourceKind = 8;
  page.NewMenu();
  page.BuildVideoMenu(view);
  EXPECT_TRUE(page.GetPopupMenu()->GetMenuState(6066, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(page.Checked(6066));
}

TEST_F(MenuTest, SubtitleSubmenuWithoutPagesOffersOnAndOff) {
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
  harness.Config().SetCountryCode(key, 1);
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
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
    PageHarness local(2);
    MenuPage p(3, &local.Linker());
    CVideoWnd* view = local.AddView(2);
    view->m_nSourceKind = c.kind;
    view->m_pProgramList = &list;
    view->m_nProgramUid = 7;
    view->m_nPrevProgramUid = 3;
    if (c.activeBefore != 0) {
      ASSERT_TRUE(local.Linker().ActivatePage(1, 0));
      ASSERT_TRUE(local.Linker().ActivatePage(c.activeBefore, 0));
    }
    p.OnPopupMenuCommand(c.id);
    EXPECT_EQ(local.Linker().GetActivePageId(), c.activeAfter);
    EXPECT_EQ(view->m_nProgramUid, c.uid);
    EXPECT_EQ(view->m_bCaption, c.caption);
    view->m_pProgramList = nullptr;
  }
}

TEST_F(MenuTest, TwoDTo3DWhosePreviewFailsGoesBackTo2D) {
  harness.AddView(2);
  auto& frame = static_cast<zanti::shell::testing::TestFrame&>(harness.Frame());
  MSG stale;
  while (PeekMessageW(&stale, frame.GetSafeHwnd(), 1596, 1596, PM_REMOVE)) {
  }
  page.OnPopupMenuCommand(6274);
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
  const Case cases[] = {
      {"the page area", &harness.Frame(), 2},
      {"no window", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The menu closes on the Escape waiting in the queue.
    zplatform::win::testing::Key(VK_ESCAPE, true);
    zplatform::win::testing::Key(VK_ESCAPE, false);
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

}  // namespace
