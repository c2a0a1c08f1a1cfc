// MorlPageMenus_test.cpp: the page-area and 3D button menus built per kind of view with their
// check marks, and the menu commands the base carries out (a table of ids and their effects).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/MorlConfigure.h"
#include "app/shell/VideoWnd.h"
#include "platform/win/Menu.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageHarness.h"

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
      {"radio preview", 2, 1, false, {kSeparator, 6060, 6061, 6062, kSeparator, kSubmenu, kSeparator, 6000, 6001}},
      {"radio stopped", 1, 1, false, {kSeparator, 6060, 6062, kSeparator, kSubmenu, kSeparator, 6000, 6001}},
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

}  // namespace
