// SettingChangeDevicePage_test.cpp: the device choice over three simulated cards (a single
// one, a pair and a merged hybrid): what is listed and ticked, what OK stores and rebuilds,
// the move of the main device, and device removal.
#include "ui/pages/settings/SettingChangeDevicePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/config/RegistryPaths.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "platform/registry/RegKey.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckList.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace {

// Five entries on three cards give five devices. In each entry the second name is the one the
// tests use for the device key and in Index, such as "Twin #1", and the third is the text the page
// shows. Both hybrid entries share the third name "Hybrid", so the page has to tell them apart by
// itself.
constexpr char kThreeCards[] = R"({"cards": [
  {"id": "s", "entries": [{"names": ["Solo", "Solo #1", "Solo Tuner"], "caps": ["dvbt"]}]},
  {"id": "p", "entries": [
    {"names": ["Twin", "Twin #1", "Twin Tuner A1"], "caps": ["dvbt", "paired", "pair_hand_on"]},
    {"names": ["Twin", "Twin #2", "Twin Tuner A2"], "caps": ["dvbt", "paired"]}]},
  {"id": "m", "entries": [
    {"names": ["Hyb", "Hyb #1", "Hybrid"], "caps": ["analog", "composite", "multi_entry"]},
    {"names": ["Hyb", "Hyb #2", "Hybrid"], "caps": ["atsc", "multi_entry"]}]}]})";

// Runs each test with the real page 36 in the harness's linker and the harness's own pages for the
// rest. Page 33 is active before the test opens page 36, so it is the page that OK returns to.
class DeviceChoiceTest : public zanti::pages::testing::PageEngineTest {
 protected:
  DeviceChoiceTest() : PageEngineTest(kThreeCards) {}
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before the harness's frame is used.
    if (HasFatalFailure()) return;
    control_ = harness.Frame().GetMorlControl();
    // Each device gets its key under its display name first, since Store and Pip open these keys
    // by name.
    for (int d = 0; d < control_->GetDeviceCount(); ++d) harness.Config().CreateDeviceKey(control_->GetDeviceDisplayName(d));
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [this](const PageClassSpec& spec, CPageLinker* linker) -> std::unique_ptr<CMorlPage> {
      if (spec.nPageId == CSettingChangeDevicePage::kPageId) return std::make_unique<CSettingChangeDevicePage>(spec.nPageId, linker);
      return harness.MakePage(spec.nPageId);
    });
    frame().m_pPageLinker = &harness.Linker();  // the frame paints the active page
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(33, 0));
  }
  void TearDown() override {
    // The hook goes first: a test's hook may hold references to locals of the test body, which
    // have already ended here.
    zplatform::win::SetModalLoopHook(nullptr);
    // Page 36 is left while the frame still has its linker; the pointer is cleared before the base
    // takes the harness down.
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  // Turns a key name into the device index that the page and the frame report. An unknown name
  // fails the test without stopping it and gives -1.
  int Index(const wchar_t* display) {
    for (int d = 0; d < control_->GetDeviceCount(); ++d)
      if (control_->GetDeviceDisplayName(d) == display) return d;
    ADD_FAILURE() << "no device";
    return -1;
  }
  // Writes the stored choice as the page will find it, so it has to run before Open. It only sets
  // marks and clears none, and a pair counts as two devices: both "Twin #1" and "Twin #2" must be
  // named.
  void Store(const wchar_t* active, std::initializer_list<const wchar_t*> pip) {
    harness.Config().SetActiveDevicePnpID(active);
    for (const wchar_t* name : pip) {
      const zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(name);
      harness.Config().SetIsPipDevice(key, 1);
    }
  }
  DWORD Pip(const wchar_t* display) {
    // 99 is neither mark, so a read that leaves the value alone fails an expected 0 as well as an
    // expected 1.
    DWORD value = 99;
    const zanti::config::DeviceKey key = harness.Config().OpenDeviceKey(display);
    harness.Config().GetIsPipDevice(key, &value);
    return value;
  }
  // The reference is to the page active at this moment. A test that leaves the page and comes back
  // calls Open again and uses the new reference.
  CSettingChangeDevicePage& Open() {
    EXPECT_TRUE(harness.Linker().ActivatePage(CSettingChangeDevicePage::kPageId, 0));
    return *dynamic_cast<CSettingChangeDevicePage*>(harness.Linker().GetActivePage());
  }
  static CBitmapComboBox& Combo(CSettingChangeDevicePage& page) {
    return *page.Ctrl<CBitmapComboBox>(CSettingChangeDevicePage::kMainCombo);
  }
  static std::vector<std::wstring> ComboTexts(CSettingChangeDevicePage& page) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < Combo(page).GetCount(); ++i) {
      CString text;
      Combo(page).GetLBText(i, text);
      texts.emplace_back(text.GetString());
    }
    return texts;
  }
  // The list's rows as "text" or "text+" when ticked.
  static std::vector<std::wstring> Rows(CSettingChangeDevicePage& page) {
    std::vector<std::wstring> rows;
    CCheckList* list = page.GetList();
    // Without a list the result is empty, so a missing list shows up as a failed comparison and
    // not as a crash.
    for (int row = 0; list != nullptr && row < list->GetItemCount(); ++row) {
      rows.push_back(std::wstring(list->GetItemText(row, 0).GetString()) + (list->GetCheck(row) ? L"+" : L""));
    }
    return rows;
  }
  static int Row(CSettingChangeDevicePage& page, const wchar_t* text) {
    for (int row = 0; row < page.GetList()->GetItemCount(); ++row)
      if (page.GetList()->GetItemText(row, 0) == text) return row;
    return -1;
  }
  // Windows sends no CBN_SELCHANGE for a selection made by code, so the notice a user's choice
  // would cause is handed to the page directly.
  void Select(CSettingChangeDevicePage& page, const wchar_t* text) {
    Combo(page).SelectString(-1, text);
    LRESULT result = 1;
    EXPECT_TRUE(page.PreWindowProc(WM_COMMAND, MAKEWPARAM(CSettingChangeDevicePage::kMainCombo, CBN_SELCHANGE), 0, &result));
  }
  CString Description(CSettingChangeDevicePage& page) {
    CString text;
    page.GetCtrl(CSettingChangeDevicePage::kDescription)->GetWindowText(text);
    return text;
  }

  // Borrowed from the frame in SetUp, not owned; it stays null when the base SetUp failed.
  CMorlControl* control_ = nullptr;
};

// The pair once, its shown name two plus two characters shorter; each entry of the multi-entry
// hybrid; the stored main device selected in the combo and left out of the list.
TEST_F(DeviceChoiceTest, ListsEachCardOnceWithTheStoredChoice) {
  ASSERT_EQ(control_->GetDeviceCount(), 5);
  Store(L"Solo #1", {L"Hyb #1"});
  CSettingChangeDevicePage& page = Open();
  EXPECT_EQ(page.GetMainDevice(), Index(L"Solo #1"));
  // "Twin Tuner A1" has 13 characters and loses four, which leaves "Twin Tune". The second hybrid
  // entry gets " #2" because its shown name is already taken.
  EXPECT_EQ(ComboTexts(page), (std::vector<std::wstring>{L"Solo Tuner", L"Twin Tune", L"Hybrid", L"Hybrid #2"}));
  CString selected;
  Combo(page).GetLBText(Combo(page).GetCurSel(), selected);
  EXPECT_EQ(selected, CString(L"Solo Tuner"));
  // Four combo entries less the main device leave three rows. Only "Hyb #1" was stored as used, so
  // the other entry of the same card stays unticked.
  EXPECT_EQ(Rows(page), (std::vector<std::wstring>{L"Twin Tune", L"Hybrid+", L"Hybrid #2"}));
  // The list starts as 433, 445, 1184, 780; here top and bottom are both 89 less, so the height
  // stays 335.
  EXPECT_EQ(page.GetListRect(), CRect(433, 356, 1184, 691));  // 16:9
  // The description of the main device names its capabilities line by line.
  EXPECT_NE(Description(page).Find(L"\n"), -1);
}

TEST_F(DeviceChoiceTest, OkStoresBothHalvesOfATickedPairAndRebuildsTheViews) {
  Store(L"Solo #1", {});
  CSettingChangeDevicePage& page = Open();
  // One ticked row stands for two devices, and the marks below must reach both keys.
  page.GetList()->SetCheck(Row(page, L"Twin Tune"), 1);
  EXPECT_TRUE(page.OnBtnClicked(CSettingChangeDevicePage::kOk));
  // The main device is marked as used too, although it has no row that could be ticked.
  EXPECT_EQ(Pip(L"Solo #1"), 1u);
  EXPECT_EQ(Pip(L"Twin #1"), 1u);
  EXPECT_EQ(Pip(L"Twin #2"), 1u);
  EXPECT_EQ(Pip(L"Hyb #1"), 0u);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 33);
  // Main device first, then the used ones in device order.
  ASSERT_EQ(harness.Frame().GetVideoWindowCount(), 3);
  // Two chosen entries make three views, since the pair brings one for each half. The count is
  // asserted first so that the indexes used here exist.
  EXPECT_EQ(harness.Frame().GetDeviceIdAt(0), Index(L"Solo #1"));
  EXPECT_EQ(harness.Frame().GetDeviceIdAt(1), Index(L"Twin #1"));
  CRegKey product;
  // Read straight from the product key, so the check does not depend on the configuration class
  // that the other helpers use.
  ASSERT_EQ(product.Open(HKEY_CURRENT_USER, zanti::config::keys::kProduct, KEY_READ), ERROR_SUCCESS);
  CString last;
  ASSERT_EQ(product.QueryStringValue(L"LastUsedDevice", last), ERROR_SUCCESS);
  EXPECT_EQ(last, harness.Frame().GetCurrentDeviceName());
}

TEST_F(DeviceChoiceTest, AnotherMainDeviceMovesTheFormerOneToTheEndUnticked) {
  // Both halves of the pair are marked, as OK would have stored them.
  Store(L"Solo #1", {L"Hyb #1", L"Twin #1", L"Twin #2"});
  CSettingChangeDevicePage& page = Open();
  EXPECT_EQ(Rows(page), (std::vector<std::wstring>{L"Twin Tune+", L"Hybrid+", L"Hybrid #2"}));
  Select(page, L"Hybrid");
  EXPECT_EQ(page.GetMainDevice(), Index(L"Hyb #1"));
  // The "Hybrid" row leaves together with its tick, "Twin Tune" keeps its own, and "Solo Tuner" is
  // appended after "Hybrid #2" instead of returning to its device order.
  EXPECT_EQ(Rows(page), (std::vector<std::wstring>{L"Twin Tune+", L"Hybrid #2", L"Solo Tuner"}));
  // Cancel stores nothing: the page opened again shows the stored choice.
  EXPECT_TRUE(page.OnBtnClicked(CSettingChangeDevicePage::kCancel));
  CSettingChangeDevicePage& again = Open();
  EXPECT_EQ(again.GetMainDevice(), Index(L"Solo #1"));
  EXPECT_EQ(Rows(again), (std::vector<std::wstring>{L"Twin Tune+", L"Hybrid+", L"Hybrid #2"}));
}

// Home asks only after a change; every answer but Cancel stores it.
TEST_F(DeviceChoiceTest, HomeAsksOnlyAfterAChange) {
  Store(L"Solo #1", {});
  int boxes = 0;
  // Stands in for the user while the message box waits. The answer is posted, not sent, so the box
  // takes it from its own loop; without it the call would wait for a click.
  zplatform::win::SetModalLoopHook([&](HWND) {
    ++boxes;
    if (CMessageBox* box = harness.Frame().GetMessageBox()) ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  });
  CSettingChangeDevicePage& page = Open();
  // The ticks and the main device are still those found on activation, so no box may appear.
  page.ConfirmSaveSettings();
  EXPECT_EQ(boxes, 0);
  // A tick alone counts as a change, even with the same main device.
  page.GetList()->SetCheck(Row(page, L"Hybrid"), 1);
  page.ConfirmSaveSettings();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(Pip(L"Hyb #1"), 1u);
}

// Without a stored main device nothing is selected; OK keeps "ActiveDevicePnpID" and, with
// nothing ticked either, keeps the frame's views instead of removing them all.
TEST_F(DeviceChoiceTest, NoChoiceKeepsTheStoredDeviceAndTheViews) {
  // No card has this name, so the page finds no device to select.
  Store(L"Gone #1", {});
  // One view exists beforehand, which lets the last check tell keeping the views from rebuilding
  // none.
  harness.AddView(1);
  CSettingChangeDevicePage& page = Open();
  EXPECT_EQ(Combo(page).GetCurSel(), -1);
  EXPECT_TRUE(page.OnBtnClicked(CSettingChangeDevicePage::kOk));
  CString active;
  harness.Config().GetActiveDevicePnpID(active);
  EXPECT_EQ(active, CString(L"Gone #1"));
  EXPECT_EQ(harness.Frame().GetVideoWindowCount(), 1);
}

TEST_F(DeviceChoiceTest, TheDescriptionFollowsTheListWhileItHasTheFocus) {
  Store(L"Solo #1", {});
  CSettingChangeDevicePage& page = Open();
  const CString main = Description(page);
  // Selecting the row only prepares the test; the description is compared after the focus notice.
  page.GetList()->SetCurSel(Row(page, L"Hybrid"));
  NMHDR header{page.GetList()->GetSafeHwnd(), CSettingChangeDevicePage::kList, static_cast<UINT>(NM_SETFOCUS)};
  LRESULT result = 1;
  EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, CSettingChangeDevicePage::kList, reinterpret_cast<LPARAM>(&header), &result));
  EXPECT_NE(Description(page), main);
  // When the focus leaves, the text returns to the main device although the list's row is still
  // selected.
  header.code = static_cast<UINT>(NM_KILLFOCUS);
  EXPECT_TRUE(page.PreWindowProc(WM_NOTIFY, CSettingChangeDevicePage::kList, reinterpret_cast<LPARAM>(&header), &result));
  EXPECT_EQ(Description(page), main);
  // A notice from another window is not the list's.
  header.hwndFrom = harness.Frame().GetSafeHwnd();
  EXPECT_FALSE(page.PreWindowProc(WM_NOTIFY, CSettingChangeDevicePage::kList, reinterpret_cast<LPARAM>(&header), &result));
}

TEST_F(DeviceChoiceTest, TheLastViewGoingSendsTheUserHome) {
  Store(L"Solo #1", {});
  CSettingChangeDevicePage& page = Open();
  LRESULT result = 1;
  // This test adds no view, so the frame has none when the message arrives. The stored main device
  // is still present, and the page must go to page 1 all the same.
  EXPECT_TRUE(page.PreWindowProc(zanti::msg::kDeviceChanged, 0, 0, &result));
  EXPECT_EQ(harness.Linker().GetActivePageId(), 1);
}

// Arrow keys outside the wizard with no picture shown: the buttons, the combo and the list.
TEST_F(DeviceChoiceTest, ArrowKeysMoveTheFocusByTheTable) {
  Store(L"Solo #1", {});
  CSettingChangeDevicePage& page = Open();
  struct Case { UINT from; UINT key; UINT to; };
  const Case cases[] = {
      {CSettingChangeDevicePage::kOk, VK_UP, CSettingChangeDevicePage::kCancel},
      {CSettingChangeDevicePage::kCancel, VK_DOWN, CSettingChangeDevicePage::kOk},
      {CSettingChangeDevicePage::kOk, VK_RIGHT, CSettingChangeDevicePage::kMainCombo},
      {CSettingChangeDevicePage::kMainCombo, VK_LEFT, CSettingChangeDevicePage::kOk},
      {CSettingChangeDevicePage::kMainCombo, VK_DOWN, CSettingChangeDevicePage::kList},
      {CSettingChangeDevicePage::kList, VK_DOWN, CSettingChangeDevicePage::kMainCombo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    // The page creates the list itself, so it is taken from GetList and the other controls by
    // their ids.
    CWnd* from = c.from == CSettingChangeDevicePage::kList ? page.GetList() : page.GetCtrl(c.from);
    from->SetFocus();
    EXPECT_TRUE(page.OnKeyDown(c.key, 1, 0));
    CWnd* to = c.to == CSettingChangeDevicePage::kList ? page.GetList() : page.GetCtrl(c.to);
    // The real keyboard focus is compared, so a move that only changed the page's own state would
    // fail.
    EXPECT_EQ(::GetFocus(), to->GetSafeHwnd());
  }
  // The selection was made by the fifth case; the sixth moves the focus back to the combo and
  // leaves it in place.
  EXPECT_EQ(page.GetList()->GetCurSel(), 0) << "Down from the combo selects the first visible row";
}

// The page as the user sees it; the screen goes to ZANTI_SCREENSHOT_DIR when it is set.
TEST_F(DeviceChoiceTest, Screen) {
  // The main device is one half of the pair, so the pair's single row is missing from the list and
  // three of the four entries remain.
  Store(L"Twin #1", {L"Hyb #1"});
  CSettingChangeDevicePage& page = Open();
  harness.Frame().Invalidate();
  harness.Frame().UpdateWindow();
  harness.Pump();
  for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
  // Painted on its own after the controls of the page's table, because the list is created apart
  // from them.
  page.GetList()->UpdateWindow();
  harness.Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(L"device-choice");
  EXPECT_EQ(Rows(page).size(), 3u);
}

}  // namespace
