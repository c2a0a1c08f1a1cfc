// MorlPageKeys_test.cpp: focus moves by the navigation keys over a page's skinned controls, and
// the shared buttons' effects on the function-bar states.
#include "app/config/RegistryPaths.h"
#include "ui/pages/framework/MorlPage.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/skin/UiCtrlList.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/framework/MorlPageStepping.h"

#include "platform/win/testing/WinFixture.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/framework/testing/PageProbe.h"
#include "ui/pages/framework/testing/ProgramLists.h"
#include "ui/pages/framework/testing/RetuneHost.h"

namespace {

using zanti::pages::testing::PageHarness;

class PageKeysTest : public zplatform::win::testing::WinTest {};

TEST_F(PageKeysTest, NavigationKeysStepTheFocusThroughTheTabItems) {
  PageHarness harness(2);
  auto page = harness.MakePage(2);
  ASSERT_TRUE(page->Activated());
  CWnd& frame = harness.Frame();
  // From the frame itself the focus goes to the first tab item.
  frame.SetFocus();
  CWnd* first = page->FocusNextControl(FALSE);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(CWnd::GetFocus()->GetSafeHwnd(), first->GetSafeHwnd());
  CWnd* second = frame.GetNextDlgTabItem(first, FALSE);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->GetSafeHwnd(), first->GetSafeHwnd());
  struct Step {
    UINT key;
    HWND focusAfter;
    BOOL handled;
  } steps[] = {
      {VK_TAB, second->GetSafeHwnd(), TRUE},   {VK_LEFT, first->GetSafeHwnd(), TRUE},
      {VK_RIGHT, second->GetSafeHwnd(), TRUE}, {VK_UP, first->GetSafeHwnd(), TRUE},
      {VK_DOWN, second->GetSafeHwnd(), TRUE},  {VK_SPACE, second->GetSafeHwnd(), FALSE},
      {VK_HOME, second->GetSafeHwnd(), FALSE},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_EQ(page->OnKeyDown(s.key, 1, 0), s.handled);
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), s.focusAfter);
  }
  page->Deactivated();
}

TEST_F(PageKeysTest, FocusStepWithoutControlsDoesNothing) {
  PageHarness harness(2);
  CMorlPage page(1, &harness.Linker());
  harness.Frame().SetFocus();
  EXPECT_EQ(page.FocusNextControl(FALSE), nullptr);
  EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), harness.Frame().GetSafeHwnd());
}

struct ButtonCase {
  const char* name;
  UINT id;
  BOOL handled;
  std::map<int, int> after;  // function-bar states afterwards (all start at 3)
};

const ButtonCase kButtonCases[] = {
    {"title bar id is ignored", 3022, FALSE, {{3009, 3}, {3015, 3}}},
    {"function bar id is ignored", 3023, FALSE, {{3009, 3}}},
    {"message box id is ignored", 3024, FALSE, {{3009, 3}}},
    {"3030 is ignored", 3030, FALSE, {{3009, 3}}},
    {"3031 is ignored", 3031, FALSE, {{3009, 3}}},
    {"3815 is ignored", 3815, FALSE, {{3009, 3}}},
    {"3838 is ignored", 3838, FALSE, {{3009, 3}}},
    // The volume itself is the sound endpoint's, so only what holds at any volume is checked.
    {"volume down shows mute and hides unmute", 3015, TRUE, {{3014, 3}, {3026, 0}}},
    {"mute hides mute and shows unmute", 3014, TRUE, {{3014, 0}, {3026, 3}}},
    {"unmute shows mute and hides unmute", 3026, TRUE, {{3014, 3}, {3026, 0}}},
    {"a refused pause changes no button", 3010, TRUE, {{3009, 3}, {3010, 3}, {3021, 3}}},
};

TEST_F(PageKeysTest, SharedButtonsSetTheBarStates) {
  for (const ButtonCase& c : kButtonCases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    harness.AddView(2);
    for (int id : {3009, 3010, 3014, 3015, 3016, 3021, 3026}) harness.Frame().SetToolButtonState(id, 3);
    CMorlPage page(1, &harness.Linker());
    EXPECT_EQ(page.OnBtnClicked(c.id), c.handled);
    for (const auto& [id, value] : c.after) EXPECT_EQ(harness.Frame().GetToolButtonState(id), value) << id;
  }
}

// --- Up and Down over scroll rows ---

constexpr UINT kRow = 4000;

// A page whose rows are buttons (one of them a label) 50 high and 60 apart from design y 200,
// in a band that shows the first three.
class RowPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  void Build(int count, int labelRow) {
    m_pCtrlList = std::make_unique<CUiCtrlList>();
    for (int i = 0; i < count; ++i) {
      auto desc = CUiCtrlList::NewCtrlDesc(i == labelRow ? UICTRL_LABEL : UICTRL_BUTTON);
      desc->id = static_cast<int>(kRow) + i;
      desc->x = 100;
      desc->y = 200 + 60 * i;
      desc->width = 300;
      desc->height = 50;
      desc->visible = 1;
      desc->enabled = 1;
      desc->tabStop = 1;
      m_pCtrlList->AddCtrlDesc(std::move(desc));
    }
    ASSERT_TRUE(CreateCtrls(m_pCtrlList.get(), m_CtrlTable));
    for (int i = 0; i < count; ++i) AddScrollRow(kRow + static_cast<UINT>(i), {});
    SetScrollAreaBottom(200 + 60 * 2 + 50);
  }
  void RunScroll() {
    for (int steps = 0; IsScrolling() && steps < 100; ++steps) OnScrollTimer();
  }
};

TEST_F(PageKeysTest, UpAndDownStepThroughTheRowsAndScrollTheHiddenOnesIn) {
  struct Case {
    const char* name;
    int labelRow;  // -1: none
    UINT focus;
    UINT key;
    bool scrolls;
    UINT focusAfter;
  };
  const Case cases[] = {
      {"Up on the first row does nothing", -1, kRow, VK_UP, false, kRow},
      {"Down to a row in the band moves the focus", -1, kRow, VK_DOWN, false, kRow + 1},
      {"Down past the band scrolls the next row in and focuses it", -1, kRow + 2, VK_DOWN, true, kRow + 3},
      {"Down on the last row does nothing", -1, kRow + 4, VK_DOWN, false, kRow + 4},
      {"a label row below the band is skipped", 3, kRow + 2, VK_DOWN, true, kRow + 4},
      {"Up on the row under a label row as the first row does nothing", 0, kRow + 1, VK_UP, false, kRow + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(0);
    RowPage page(70, &harness.Linker());
    page.Build(5, c.labelRow);
    page.GetCtrl(c.focus)->SetFocus();
    EXPECT_TRUE(page.OnKeyDown(c.key, 1, 0));
    EXPECT_EQ(page.IsScrolling() != FALSE, c.scrolls);
    page.RunScroll();
    EXPECT_EQ(zanti::pages::testing::FocusedId(nullptr), c.focusAfter);
    page.Deactivated();
  }
}

// --- buttons over the current view ---

class ViewButtonPage : public CMorlPage {
 public:
  using CMorlPage::CMorlPage;
  using CMorlPage::m_DeviceVideoRects;
  void Set3D(int on) { m_b3DMode = on; }
  void SetIrSource(int kind) { m_nIrInputSource = kind; }
};

TEST_F(PageKeysTest, ViewButtonsStepTheChannelAndToggleTheViews) {
  struct Case {
    const char* name;
    UINT id;
    int kind, irSource, threeD;
    int uid;  // the view's programme after
    size_t addedRects;
    DWORD storedZonviewCount = 0;  // 0: none stored
  };
  const Case cases[] = {
      {"channel up moves to the next programme", 3008, 5, 0, 0, 12, 0},
      {"channel down wraps to the last", 3007, 5, 0, 0, 15, 0},
      {"channel up in 3D does nothing", 3008, 5, 0, 1, 11, 0},
      {"channel up on the set-top-box input goes to the box", 3008, 2, 2, 0, 11, 0},
      {"the multi-programme button adds the default two rectangles", 3028, 5, 0, 0, 11, 2},
      {"the multi-programme button adds the stored count", 3028, 5, 0, 0, 11, 4, 4},
      {"a stored count past what the view shows counts as the default", 3028, 5, 0, 0, 11, 2, 100000},
  };
  ZANTITV::PROGRAM::ProgramInfos list{CString(L"unused.xml")};
  zanti::pages::testing::AddPrograms(list, 11, 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageHarness harness(2);
    zanti::pages::testing::RetuneHost host(harness, [](IPageTuning*, BYTE) { return 1; });
    CVideoWnd* view = harness.AddView(2);
    view->m_nSourceKind = c.kind;
    view->m_pProgramList = &list;
    view->m_nProgramUid = 11;
    ViewButtonPage page(3, &host.Linker());
    page.Set3D(c.threeD);
    page.SetIrSource(c.irSource);
    if (c.storedZonviewCount != 0) {
      CRegKey user;
      ASSERT_EQ(user.Open(HKEY_CURRENT_USER, zanti::config::keys::kProduct), ERROR_SUCCESS);
      ASSERT_EQ(user.SetDWORDValue(L"ZonviewNumber", c.storedZonviewCount), ERROR_SUCCESS);
    }
    const size_t rects = page.m_DeviceVideoRects.size();
    EXPECT_TRUE(page.OnBtnClicked(c.id));
    EXPECT_TRUE(CMorlPage::WaitForChannelStepWorkers(5000));
    EXPECT_EQ(view->m_nProgramUid, c.uid);
    EXPECT_EQ(page.m_DeviceVideoRects.size() - rects, c.addedRects);
    view->m_pProgramList = nullptr;
  }
}

TEST_F(PageKeysTest, MultiDeviceButtonEntersAndLeavesTheView) {
  PageHarness harness(2);
  harness.AddView(2);
  harness.AddView(2);
  ViewButtonPage page(3, &harness.Linker());
  EXPECT_TRUE(page.OnBtnClicked(3027));
  EXPECT_TRUE(harness.Frame().IsMultiView());
  EXPECT_TRUE(page.OnBtnClicked(3027));
  EXPECT_FALSE(harness.Frame().IsMultiView());
}

// --- the set-top box ---

class StbButtonTest : public zanti::pages::testing::PageEngineTest {
 protected:
  ViewButtonPage page{3, &harness.Linker()};

  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    harness.AddView(2)->m_nSourceKind = 2;
    page.SetIrSource(2);
  }
  void SetInterval(DWORD ms) {
    const std::wstring subkey = zoutside::irblaster::DeviceSubkeyName(
        static_cast<LPCWSTR>(harness.Frame().GetMorlControl()->GetDeviceDisplayName(0)));
    ASSERT_FALSE(subkey.empty());
    CRegKey key;
    const std::wstring path =
        std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\" + zoutside::irblaster::kApplication;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(L"IntervalSpeed", ms), ERROR_SUCCESS);
  }
};

TEST_F(StbButtonTest, ChannelKeysWaitTheBoxesPauseAtMostTheBound) {
  const struct {
    DWORD stored;
    DWORD waited;
  } cases[] = {{40, 40}, {60000, zoutside::irblaster::kMaxIrIntervalMs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SetInterval(c.stored);
    const DWORD before = GetTickCount();
    EXPECT_TRUE(page.OnBtnClicked(3007));
    EXPECT_EQ(GetTickCount() - before, c.waited);
  }
}

}  // namespace
