// Informer_test.cpp: the remote-key client: every key code with and without set-top-box mode on
// key down and key up, the service connection and its failures, the sink's filter, and the IR
// blaster's settings and sends.
#include "app/config/RegistryPaths.h"
#include "app/shell/Informer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell/RemoteEvent.h"
#include "outside/services/irblaster/IrSettings.h"
#include "outside/services/irblaster/testing/RecordingBlaster.h"
#include "outside/services/remote/testing/ScriptedRemote.h"
#include "platform/com/CoInit.h"
#include "platform/registry/RegKey.h"
#include "platform/win/KeyboardHook.h"
#include "platform/win/Wnd.h"
#include "platform/win/testing/WinFixture.h"

namespace keys = zanti::config::keys;

namespace {

using zoutside::irblaster::testing::CRecordingBlaster;
using zoutside::irblaster::testing::ScopedRecordingBlaster;
using zoutside::remote::testing::RemoteScript;
using zoutside::remote::testing::ScopedScriptedRemote;

// The product's registry key uses this whole name, while the blaster's settings lie under "Card ",
// the name without its "#1" and with the trailing space kept. Tests that write settings by hand
// must use the right form for each side.
constexpr const wchar_t* kDevice = L"Card #1";

// Everything a key did, in order, as short texts: "cmd N", "btn N", "vk XX down|up", "close",
// "stb <text>", "step N", "power".
std::vector<std::string> g_actions;

// Low-level keyboard hook that turns simulated keys into entries of the same list the frame writes
// to, so a key's effects stay in order. Return, for example, is code 0x0D and gives "vk 0D down"
// and then "vk 0D up".
LRESULT RecordKey(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    char text[32];
    snprintf(text, sizeof text, "vk %02X %s", static_cast<unsigned>(key->vkCode), wParam == WM_KEYUP ? "up" : "down");
    g_actions.emplace_back(text);
    return 1;  // the key stops here: no window sees it
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Cuts each character to one byte, which is enough for the plain ASCII key texts and names used
// here.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Stands in for the main frame: page hooks only note their number in g_actions, and button states
// come from a map the test fills in.
class FakeFrame : public CInformerOwner {
 public:
  CWnd* GetFrameWnd() override { return &wnd; }
  void OnPageCommand(UINT command) override { g_actions.push_back("cmd " + std::to_string(command)); }
  void OnPageButton(UINT id) override { g_actions.push_back("btn " + std::to_string(id)); }
  // A button missing from the map reads as 0, neither shown nor enabled, as the interface demands
  // for one never set.
  int GetToolButtonState(UINT id) override { return buttons.count(id) ? buttons[id] : 0; }

  HWND window = nullptr;
  CWnd wnd;
  std::map<UINT, int> buttons;
};

// Creates the key when it is missing and overwrites an earlier value, so a test can call it again
// with new data. A failed assertion here leaves this helper only; the calling test runs on.
void SetText(HKEY root, const std::wstring& path, LPCWSTR name, LPCWSTR value) {
  CRegKey key;
  ASSERT_EQ(key.Create(root, path.c_str()), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue(name, value), ERROR_SUCCESS);
}
void SetDword(const std::wstring& path, LPCWSTR name, DWORD value) {
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS);
  ASSERT_EQ(key.SetDWORDValue(name, value), ERROR_SUCCESS);
}
std::wstring DeviceKey(const std::wstring& device) { return std::wstring(keys::kProduct) + L"\\Device\\" + device; }
// Takes the subkey already cut, "Card " and not "Card #1". The application name at the end has to
// match kApplication, because GetIrInputSource opens that one whatever the test passes elsewhere.
std::wstring IrKey(const std::wstring& subkey) {
  return std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\ZantiQuorvane";
}

// Gives each test an empty registry, a real window for posted messages, a hook for simulated keys
// and a recording blaster in place of the real one. The informer is driven through Press, which
// gathers the effects from all these places into one list.
class InformerTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    RegDeleteTreeW(HKEY_CURRENT_USER, keys::kProduct);
    RegDeleteTreeW(HKEY_CURRENT_USER, zoutside::irblaster::kBlasterKey);
    frame_.window = zplatform::win::testing::MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, {0, 0, 100, 100});
    frame_.wnd.Attach(frame_.window);
    hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &RecordKey, nullptr, 0);
    ASSERT_NE(hook_, nullptr);
    // Cleared last, so that nothing recorded while the window and hook were set up counts as a
    // key's effect.
    g_actions.clear();
  }
  void TearDown() override {
    // The informer goes first because it holds COM pointers, which must be released before
    // CoUninitialize, and borrows the frame.
    informer_.reset();
    // The window wrapper lets go of the handle before the base class tears down, so it keeps no
    // handle to a window that may be gone.
    frame_.wnd.Detach();
    UnhookWindowsHookEx(hook_);
    CoUninitialize();
    WinTest::TearDown();
  }
  // The active device "Card #1" with its own input source 2 and the blaster's given text.
  void ActiveDevice(LPCWSTR irInputSource) {
    SetText(HKEY_CURRENT_USER, keys::kProduct, L"ActiveDevicePnpID", kDevice);
    // The device's own source is fixed at 2, so the blaster's text decides the mode: "2" matches
    // and turns set-top-box mode on, "3" differs and leaves it off.
    SetDword(DeviceKey(kDevice), L"InputSource", 2);
    if (irInputSource) SetText(HKEY_CURRENT_USER, IrKey(L"Card "), L"InputSource", irInputSource);
  }
  // Sends one key and answers what it did, the blaster's calls and a posted WM_CLOSE included.
  std::vector<std::string> Press(int key, DWORD flags) {
    // Entries are in order within each source only: page and keyboard actions come first, then the
    // blaster's calls, then "close". A test cannot tell from this list whether a blaster call came
    // before a page command.
    g_actions.clear();
    auto* blaster = blaster_ ? blaster_->Last() : nullptr;
    // Counts the calls made so far so that only this key's are reported. If the key itself creates
    // the blaster the count is 0, and the Initialize call is passed over below because it matches
    // none of the three operations.
    const size_t before = blaster ? blaster->Calls().size() : 0;
    informer_->TranslateRemoteMessage(static_cast<WPARAM>(key), 0, flags);
    if (blaster_ && blaster_->Last()) {
      const auto calls = blaster_->Last()->Calls();
      for (size_t i = before; i < calls.size(); ++i) {
        const auto& c = calls[i];
        // Keeps the first key text only; the second text handed to SendKey does not show up in the
        // result.
        if (c.operation == "SendKey") g_actions.push_back("stb " + Narrow(c.keyText));
        if (c.operation == "ChannelStep") g_actions.push_back("step " + std::to_string(c.step));
        if (c.operation == "SendPower") g_actions.push_back("power");
      }
    }
    // The close is posted, not sent, so it waits in the queue until it is fetched here. Removing
    // it keeps it from being counted for the next key.
    MSG msg;
    while (PeekMessageW(&msg, frame_.window, WM_CLOSE, WM_CLOSE, PM_REMOVE)) g_actions.push_back("close");
    return g_actions;
  }

  // A fresh informer over an empty registry, for each row of a table.
  void Reset() {
    RegDeleteTreeW(HKEY_CURRENT_USER, keys::kProduct);
    RegDeleteTreeW(HKEY_CURRENT_USER, zoutside::irblaster::kBlasterKey);
    // A new object also forgets the active device, both input sources and the pending state, which
    // clearing the registry alone would leave in the members.
    informer_ = std::make_unique<CInformer>(&frame_, nullptr);
    frame_.buttons.clear();
  }
  // Usable only while blaster_ is alive and after the informer has created an object; before that,
  // Last() can be null.
  CRecordingBlaster* Blaster() { return blaster_->Last(); }

  FakeFrame frame_;
  HHOOK hook_ = nullptr;
  // While this object lives, creating the blaster gives a recording one. Resetting it makes the
  // creation fail, which is how a test gets an informer without a blaster.
  std::unique_ptr<ScopedRecordingBlaster> blaster_ = std::make_unique<ScopedRecordingBlaster>();
  // Declared after frame_, so it is destroyed before the frame it points to.
  std::unique_ptr<CInformer> informer_ = std::make_unique<CInformer>(&frame_, nullptr);
};

// What one key does on down and up, with set-top-box mode off and on.
struct KeyRow {
  int first, last;  // the codes the row covers
  // The lists hold the whole expected effect, so an empty one means that the key must do nothing
  // at all.
  std::vector<std::string> offDown, offUp, onDown, onUp;
};
using A = std::vector<std::string>;
// For keys that act on release, alike in both modes.
KeyRow Up(int first, int last, std::string action) { return {first, last, {}, {action}, {}, {action}}; }
KeyRow Up(int key, std::string action) { return Up(key, key, action); }
// For keys that act on press, such as 6 and 7; their release must do nothing.
KeyRow Down(int key, std::string action) { return {key, key, {action}, {}, {action}, {}}; }
KeyRow None(int first, int last) { return {first, last, {}, {}, {}, {}}; }
KeyRow Vk(int key, std::string vk) { return {key, key, {"vk " + vk + " down"}, {"vk " + vk + " up"}, {"vk " + vk + " down"}, {"vk " + vk + " up"}}; }
// Codes 31 to 40 are the digits 0 to 9. Code 32 gives VK_NUMPAD0 + 1, 0x61, on down and up in
// normal mode; in set-top-box mode the press does nothing and the release sends the text "1".
KeyRow Digit(int key) {
  char vk[3];
  snprintf(vk, sizeof vk, "%02X", VK_NUMPAD0 + key - 31);
  return {key, key, {std::string("vk ") + vk + " down"}, {std::string("vk ") + vk + " up"}, {}, {"stb " + std::to_string(key - 31)}};
}

// Rows written out in braces are the keys whose effect depends on the mode. Key 14 loses its
// command in set-top-box mode, 52 changes from a page command to the text "100", and 29 and 30
// change from page commands to channel steps. Some commands appear twice because two codes share
// them, such as 41 and 49.
const std::vector<KeyRow> kKeyRows = {
    Up(1, "close"), Up(2, "cmd 32799"), None(3, 3), Up(4, "cmd 32783"), Up(5, "cmd 32782"),
    Down(6, "cmd 32785"), Down(7, "cmd 32784"), Up(8, "cmd 32780"), Up(9, "cmd 32787"), Up(10, "cmd 32788"),
    Up(11, "cmd 32781"), Up(12, "cmd 32771"), Up(13, "cmd 32800"), {14, 14, {}, {"cmd 32773"}, {}, {}},
    Vk(15, "26"), Vk(16, "28"), Vk(17, "27"), Vk(18, "25"),
    {19, 19, {"vk 20 down"}, {"vk 20 up"}, {}, {"stb OK"}},
    Up(20, "cmd 32774"), Up(21, "cmd 32789"), Up(22, "cmd 32779"), Up(23, "cmd 32776"), Up(24, "cmd 32775"),
    Up(25, "cmd 32778"), Up(26, "btn 3014"), Down(27, "cmd 32813"), Down(28, "cmd 32814"),
    {29, 29, {"cmd 32811"}, {}, {"step 0"}, {}}, {30, 30, {"cmd 32812"}, {}, {"step 1"}, {}},
    Digit(31), Digit(32), Digit(33), Digit(34), Digit(35), Digit(36), Digit(37), Digit(38), Digit(39), Digit(40),
    Up(41, "cmd 32772"), {42, 42, {"vk 0D down"}, {"vk 0D up"}, {}, {"stb OK"}}, Up(43, "cmd 32793"),
    Up(44, "cmd 32798"), Up(45, "cmd 32816"), Up(46, "cmd 32817"), Up(47, "cmd 32818"), Up(48, "cmd 32819"),
    Up(49, "cmd 32772"), None(50, 51), {52, 52, {}, {"cmd 32791"}, {}, {"stb 100"}}, Up(53, "cmd 32828"),
    None(54, 54), Up(55, "cmd 32815"), None(56, 57), Up(58, "cmd 32790"), Up(59, "btn 3027"),
    Up(60, "cmd 32795"), Up(61, "cmd 32796"), Up(62, "cmd 32792"), Vk(63, "2E"),
    {64, 64, {"vk 6E down"}, {"vk 6E up"}, {}, {"stb "}}, Up(65, "cmd 32777"), Vk(66, "20"), None(67, 92),
    Up(93, "cmd 32786"), Up(94, "cmd 32829"), Up(95, "cmd 32830"), Up(96, "cmd 32831"), Up(97, "cmd 32832"),
    Up(98, "cmd 32787"), Up(99, "cmd 32788"), None(100, 100), Up(101, "cmd 32780"), None(102, 116),
    Up(117, "cmd 32798"),
};

TEST_F(InformerTest, EveryKeyCodeOnKeyDownAndKeyUpWithSetTopBoxModeOffAndOn) {
  ASSERT_EQ(blaster_->registered(), S_OK);
  // State 3 is shown and enabled, so keys with a choice of buttons take their first one: 8 gives
  // command 32780 and 26 gives button 3014.
  frame_.buttons = {{3009, 3}, {3010, 3}, {3014, 3}, {3026, 3}, {3027, 3}};
  informer_->m_bLivePageActive = 1;
  // Keys 52 and 64 send nothing to the box while these two values are 0, so both are set for the
  // table's set-top-box columns.
  SetDword(IrKey(L"Card "), L"HundredKey", 1);
  SetDword(IrKey(L"Card "), L"DisplayMode", 1);
  int covered = 0;
  for (const bool stb : {false, true}) {
    ActiveDevice(stb ? L"2" : L"3");
    // InitIrBlaster keeps both input sources in members. Dropping the blaster lets the second pass
    // start without an object, as the first one did, after the text has changed.
    informer_->ReleaseIrBlaster();
    for (const KeyRow& row : kKeyRows) {
      for (int key = row.first; key <= row.last; ++key) {
        // Counted in the first pass only. A row adds its width, so None(67, 92) adds 26, and the
        // sum must come to the 117 codes from 1 to 117.
        covered += stb ? 0 : 1;
        EXPECT_EQ(Press(key, 0), stb ? row.onDown : row.offDown) << "key " << key << (stb ? " stb" : "") << " down";
        EXPECT_EQ(Press(key, KEYEVENTF_KEYUP), stb ? row.onUp : row.offUp) << "key " << key << (stb ? " stb" : "") << " up";
      }
    }
  }
  EXPECT_EQ(covered, 117) << "the table names each code once";
  // 0 and 118 lie just outside the table, and 0x10000 would turn into 0 if the code were cut to 16
  // bits. They are pressed with set-top-box mode still on from the last pass.
  for (const int key : {0, 118, 255, 0x10000}) {
    EXPECT_EQ(Press(key, 0), A{}) << key;
    EXPECT_EQ(Press(key, KEYEVENTF_KEYUP), A{}) << key;
  }
}

TEST_F(InformerTest, ButtonsAndModesChooseTheAlternatives) {
  ASSERT_EQ(blaster_->registered(), S_OK);
  struct Row {
    const char* what;
    // Only bit 1, enabled, matters for the choice: 1 is shown but disabled and is passed over, 2
    // is enabled though hidden and is taken. Key 8 tries 3009, then 3010, and does nothing when
    // neither is enabled.
    std::map<UINT, int> buttons;
    // Compared with the device's own source, 2. "2" turns set-top-box mode on, "3" does not, and
    // "5" or a missing value reads as 0, which also differs from 2.
    LPCWSTR irInputSource;  // null: the blaster has no settings for the device
    // In set-top-box mode a zero here takes the box key away: without live, keys 19 and 42 fall
    // back to Space and Return, but without hundred or display, keys 52 and 64 do nothing and have
    // no fallback.
    int live, hundred, display;
    int key;
    A up;
  } rows[] = {
      {"only 3010 enabled", {{3009, 1}, {3010, 2}}, L"3", 1, 1, 1, 8, {"cmd 32781"}},
      {"101 as 8", {{3010, 2}}, L"3", 1, 1, 1, 101, {"cmd 32781"}},
      {"neither enabled", {{3009, 1}}, L"3", 1, 1, 1, 8, {}},
      {"only 3026", {{3026, 2}}, L"3", 1, 1, 1, 26, {"btn 3026"}},
      {"3027 shown, not enabled", {{3027, 1}}, L"3", 1, 1, 1, 59, {}},
      {"box, not live: Space", {}, L"2", 0, 1, 1, 19, {"vk 20 up"}},
      {"box, not live: Return", {}, L"2", 0, 1, 1, 42, {"vk 0D up"}},
      {"box without hundred key", {}, L"2", 1, 0, 1, 52, {}},
      {"box without display mode", {}, L"2", 1, 1, 0, 64, {}},
      {"blaster text 5 reads 0", {}, L"5", 1, 1, 1, 32, {"vk 61 up"}},
      {"no blaster settings, device source set", {}, nullptr, 1, 1, 1, 32, {"vk 61 up"}},
  };
  for (const Row& row : rows) {
    // Needed for each row because a kept blaster or input source from the row before would decide
    // the mode of this one.
    Reset();
    frame_.buttons = row.buttons;
    informer_->m_bLivePageActive = row.live;
    ActiveDevice(row.irInputSource);
    // Written for the null row too, so there the blaster's key exists and just its "InputSource"
    // is missing.
    SetDword(IrKey(L"Card "), L"HundredKey", static_cast<DWORD>(row.hundred));
    SetDword(IrKey(L"Card "), L"DisplayMode", static_cast<DWORD>(row.display));
    // The press comes first, as on a real remote; its effects are dropped when the next Press
    // clears the list.
    Press(row.key, 0);
    EXPECT_EQ(Press(row.key, KEYEVENTF_KEYUP), row.up) << row.what;
  }
}

// Both sources read as 0 and so count as equal. The live flag is still 0 here, which shows that
// digits, unlike keys 19 and 42, go to the box without a live page.
TEST_F(InformerTest, BothInputSourcesMissingMeansSetTopBoxMode) {
  ASSERT_EQ(blaster_->registered(), S_OK);
  SetText(HKEY_CURRENT_USER, keys::kProduct, L"ActiveDevicePnpID", kDevice);
  EXPECT_EQ(Press(33, KEYEVENTF_KEYUP), (A{"stb 2"}));
}

TEST_F(InformerTest, WithoutABlasterBoxKeysDoNothingAndOthersActAsUsual) {
  // From here on creating the blaster fails, and InitIrBlaster returns before it reads the active
  // device; that is why the name and the stored name are set by hand below.
  blaster_.reset();
  informer_->m_bLivePageActive = 1;
  informer_->SetActiveDeviceName(L"Card ");
  informer_->SetActivePnpId(kDevice);
  SetText(HKEY_CURRENT_USER, IrKey(L"Card "), L"InputSource", L"2");
  SetDword(DeviceKey(kDevice), L"InputSource", 2);
  // The longest wait allowed, so that a single wait taken by mistake would move the clock by five
  // seconds.
  SetDword(IrKey(L"Card "), L"IntervalSpeed", 5000);
  const ULONGLONG start = GetTickCount64();
  // These are keys the box would get. They must not fall back to their normal actions, such as
  // command 32811 for 29 or Return for 42.
  for (const int key : {29, 30, 31, 42, 52}) {
    EXPECT_EQ(Press(key, 0), A{}) << key;
    EXPECT_EQ(Press(key, KEYEVENTF_KEYUP), A{}) << key;
  }
  EXPECT_EQ(GetTickCount64(), start) << "no wait for a box key that is not sent";
  EXPECT_FALSE(informer_->HasIrBlaster());
  // A key that never goes to the box still reaches the page, so a missing blaster does not stop
  // the rest of the remote.
  EXPECT_EQ(Press(2, KEYEVENTF_KEYUP), (A{"cmd 32799"}));
}

TEST_F(InformerTest, TheWaitBeforeABoxKeyIsTheIntervalClampedToFiveSeconds) {
  ASSERT_EQ(blaster_->registered(), S_OK);
  informer_->m_bLivePageActive = 1;
  ActiveDevice(L"2");
  // 0 means no wait, 300 and 5000 are used as they are, and the last two are cut to 5000.
  // 0xFFFFFFFF would be -1 as a signed number, so it checks that the limit is applied to the
  // unsigned value.
  for (const DWORD stored : {0u, 300u, 5000u, 600000u, 0xFFFFFFFFu}) {
    // The informer is not renewed between rows, so the interval has to be read again for each key.
    SetDword(IrKey(L"Card "), L"IntervalSpeed", stored);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Press(42, KEYEVENTF_KEYUP), (A{"stb OK"}));
    const auto calls = Blaster()->Calls();
    // The blaster notes the tick when it gets the call, so the difference is the wait before the
    // send, not the time the key took in all.
    EXPECT_EQ(calls.back().tick - start, std::min<DWORD>(stored, 5000)) << stored;
    EXPECT_EQ(Press(29, 0), (A{"step 0"}));
    // calls is a copy made before key 29, so its last entry is still the OK send, and the
    // difference covers the wait for the channel step alone.
    EXPECT_EQ(Blaster()->Calls().back().tick - calls.back().tick, std::min<DWORD>(stored, 5000)) << stored;
  }
}

TEST_F(InformerTest, RemoteMessagesMapToKeyDownAndKeyUp) {
  // Key 6 acts on press and key 2 on release, so a swap of the two messages would leave both lists
  // empty.
  EXPECT_EQ(informer_->OnRemoteMessage(1225, 6, 0), 0);
  EXPECT_EQ(g_actions, (A{"cmd 32785"}));
  g_actions.clear();
  informer_->OnRemoteMessage(1226, 2, 0);
  EXPECT_EQ(g_actions, (A{"cmd 32799"}));
  g_actions.clear();
  // Key 2 is used because it acts on release: if 1227 were taken for a key up, command 32799 would
  // appear.
  informer_->OnRemoteMessage(1227, 2, 0);
  informer_->OnRemoteMessage(WM_KEYDOWN, 2, 0);
  EXPECT_EQ(g_actions, A{});
}

// --- the active device and the settings ---

TEST_F(InformerTest, ActiveDeviceDropsTheInstanceTailUnlessTheNameEndsInHash) {
  struct Row {
    // The stored name is kept whole beside the shortened one. An empty value still counts as
    // present and gives 1; only a missing or too long one gives 0.
    LPCWSTR stored, name;
  } rows[] = {{L"Card #1", L"Card "}, {L"Card #", L"Card #"}, {L"X", L""}, {L"", L""}};
  for (const Row& row : rows) {
    SetText(HKEY_CURRENT_USER, keys::kProduct, L"ActiveDevicePnpID", row.stored);
    EXPECT_EQ(informer_->LoadActiveDevice(), 1) << Narrow(row.stored);
    EXPECT_EQ(informer_->GetActivePnpId(), CString(row.stored));
    EXPECT_EQ(informer_->GetActiveDeviceName(), CString(row.name)) << Narrow(row.stored);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, keys::kProduct);
  EXPECT_EQ(informer_->LoadActiveDevice(), 0);
  // A failed read leaves the members alone, so the text expected here is what the last row stored,
  // not the result of a reset.
  EXPECT_EQ(informer_->GetActivePnpId(), CString(L""));
  // A value too long for its 1024-byte buffer is as good as missing.
  SetText(HKEY_CURRENT_USER, keys::kProduct, L"ActiveDevicePnpID", std::wstring(512, L'a').c_str());
  // 512 characters and the terminator take 1026 bytes, two more than the buffer holds.
  EXPECT_EQ(informer_->LoadActiveDevice(), 0);
}

TEST_F(InformerTest, BlasterSettingsReadAsStoredWithTheirRules) {
  struct Row {
    LPCWSTR inputSource;
    // Only 2, 3, 11 and 12 are accepted, and digits before other text count, so "12abc" is 12. The
    // two zero-padded texts have 49 and 50 characters: 100 bytes hold 49 and the terminator, so
    // the longer one reads as 0.
    int source;
  } sources[] = {{L"2", 2}, {L"3", 3}, {L"11", 11}, {L"12", 12}, {L"5", 0}, {L"0", 0}, {L"x", 0}, {L"", 0},
                 {L"12abc", 12}, {L"0000000000000000000000000000000000000000000000002", 2},
                 {L"00000000000000000000000000000000000000000000000002", 0}};
  // The same informer reads all rows, so "5" after "12" also shows that the kept source is cleared
  // before each read.
  for (const Row& row : sources) {
    SetText(HKEY_CURRENT_USER, IrKey(L"Card "), L"InputSource", row.inputSource);
    EXPECT_EQ(informer_->GetIrInputSource(kDevice), row.source) << Narrow(row.inputSource);
  }
  struct Digits {
    // 0 and 1 stand for two and three digits; any other value, such as 7, gives four.
    DWORD stored;
    int digits;
  } digits[] = {{0, 2}, {1, 3}, {2, 4}, {7, 4}};
  for (const Digits& row : digits) {
    SetDword(IrKey(L"Card "), L"Digital", row.stored);
    EXPECT_EQ(informer_->GetIrDigitCount(L"ZantiQuorvane", kDevice), row.digits) << row.stored;
  }
  SetDword(IrKey(L"Card "), L"IntervalSpeed", 250);
  SetDword(IrKey(L"Card "), L"HundredKey", 1);
  SetDword(IrKey(L"Card "), L"DisplayMode", 3);
  EXPECT_EQ(informer_->GetIrIntervalSpeed(L"ZantiQuorvane", kDevice), 250);
  EXPECT_EQ(informer_->GetIrHundredKey(L"ZantiQuorvane", kDevice), 1);
  EXPECT_EQ(informer_->GetIrDisplayMode(L"ZantiQuorvane", kDevice), 3);
  // A name ending in "#" keeps its whole name as the subkey.
  SetDword(IrKey(L"Box #"), L"Digital", 1);
  EXPECT_EQ(informer_->GetIrDigitCount(L"ZantiQuorvane", L"Box #"), 3);
  // Missing keys and names that would reach another key read as missing.
  for (LPCWSTR device : {L"Other #1", L"", L"..\\Card #1", L"Card\\..#1"}) {
    // The first name is well formed but has no key; the others give no usable subkey, so nothing
    // is opened for them.
    EXPECT_EQ(informer_->GetIrDigitCount(L"ZantiQuorvane", device), 0) << Narrow(device);
    EXPECT_EQ(informer_->GetIrInputSource(device), 0) << Narrow(device);
  }
  EXPECT_EQ(informer_->GetIrDigitCount(L"Other", kDevice), 0);
  // A null application is turned down before the registry path is built.
  EXPECT_EQ(informer_->GetIrDigitCount(nullptr, kDevice), 0);
  SetDword(DeviceKey(kDevice), L"InputSource", 11);
  EXPECT_EQ(informer_->GetDeviceInputSource(kDevice), 11);
  // With the dots resolved this path would lead to the key that was just read as 11, so a 0 proves
  // that the name itself is refused.
  EXPECT_EQ(informer_->GetDeviceInputSource(L"Card #1\\..\\Card #1"), 0);
  EXPECT_EQ(informer_->GetDeviceInputSource(L"Missing"), 0);
}

TEST_F(InformerTest, InitIrBlasterReadsTheActiveDeviceWithItsStoredName) {
  ASSERT_EQ(blaster_->registered(), S_OK);
  // The object is created before the active device is read, so the call can fail and still leave a
  // blaster behind.
  EXPECT_EQ(informer_->InitIrBlaster(), 0) << "no active device";
  EXPECT_TRUE(informer_->HasIrBlaster()) << "the object stays";
  ActiveDevice(L"11");
  // The second call finds the object and skips its creation and Initialize, but reads the device
  // and both input sources again.
  EXPECT_EQ(informer_->InitIrBlaster(), 1);
  EXPECT_EQ(informer_->GetActiveDeviceName(), CString(L"Card "));
  EXPECT_EQ(Blaster()->Calls().front().operation, "Initialize");
  informer_->ReleaseIrBlaster();
  EXPECT_FALSE(informer_->HasIrBlaster());
}

TEST_F(InformerTest, SendsClearThePendingStateWithOrWithoutABlaster) {
  for (const bool withBlaster : {false, true}) {
    if (withBlaster) {
      // Gives 0 because no active device is stored, yet creates the object, which is all that the
      // second pass needs.
      ASSERT_EQ(informer_->InitIrBlaster(), 0);
    }
    informer_->m_strPendingKey = L"12";
    informer_->m_nPendingKeyState = 1;
    informer_->IrSendNumber(L"ZantiQuorvane", kDevice, 1);
    EXPECT_EQ(informer_->m_nPendingKeyState, 0);
    EXPECT_EQ(informer_->m_strPendingKey, CString(L"12")) << "a channel step keeps the text";
    informer_->m_nPendingKeyState = 1;
    informer_->IrSendKey(L"ZantiQuorvane", kDevice, L"12", L"");
    EXPECT_EQ(informer_->m_nPendingKeyState, 0);
    EXPECT_TRUE(informer_->m_strPendingKey.IsEmpty());
    informer_->m_strPendingKey = L"3";
    informer_->m_nPendingKeyState = 2;
    informer_->IrSendPower(L"ZantiQuorvane", kDevice);
    EXPECT_EQ(informer_->m_nPendingKeyState, 0);
    EXPECT_TRUE(informer_->m_strPendingKey.IsEmpty());
  }
  const auto calls = Blaster()->Calls();
  // The pass without a blaster adds nothing. The four are Initialize, the channel step, the key
  // and the power, in that order, so the checks below start at index 1.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].operation, "ChannelStep");
  EXPECT_EQ(calls[1].step, 1);
  EXPECT_EQ(calls[2].keyText, L"12");
  EXPECT_EQ(calls[3].operation, "SendPower");
  // The blaster gets the full device name with "#1"; only the settings readers shorten it.
  EXPECT_EQ(calls[3].device, kDevice);
}

// --- the remote-control service ---

class RemoteServiceTest : public InformerTest {};

TEST_F(RemoteServiceTest, ConnectsHandsTheKeyMapPathAndPostsKeysToTheFrame) {
  SetText(HKEY_CURRENT_USER, std::wstring(keys::kProduct) + L"\\Remote", L"Defpath", L"/maps/user.keymap");
  ScopedScriptedRemote remote;
  ASSERT_EQ(remote.registered(), S_OK);
  ASSERT_EQ(informer_->InitRemoteServ(), 1);
  // Holds its own reference, so the counters can still be read after the informer has released the
  // service.
  CComPtr<zoutside::remote::testing::CScriptedRemote> service = remote.Last();  // outlives the release
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->keyMapPaths, std::vector<std::wstring>{L"/maps/user.keymap"});
  EXPECT_EQ(service->initializeCalls, 1);
  EXPECT_EQ(service->Connections(), 1);
  // The keys are raised on a thread of the service. They reach the frame as posted messages, which
  // is why they are fetched from the window's queue below.
  EXPECT_EQ(service->PressOnOwnThread(15), 1);
  std::vector<std::pair<UINT, WPARAM>> got;
  MSG msg;
  while (PeekMessageW(&msg, frame_.window, 1225, 1226, PM_REMOVE)) got.emplace_back(msg.message, msg.wParam);
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{1225, 15}, {1226, 15}}));
  // The service does not choose the frame's messages.
  service->Raise(15, WM_CLOSE);
  // Looks for any message at all, so a raised WM_CLOSE must be dropped entirely and not posted
  // under another number.
  EXPECT_FALSE(PeekMessageW(&msg, frame_.window, 0, 0, PM_REMOVE));

  informer_->UninitRemoteServ();
  EXPECT_EQ(service->Connections(), 0);
  EXPECT_EQ(service->uninitializeCalls, 1);
  informer_->UninitRemoteServ();  // nothing left to undo
}

TEST_F(RemoteServiceTest, EachFailureGivesZeroAndLeavesNothingConnected) {
  struct Row {
    const char* what;
    // The three results are those of creating the service, connecting the sink and initialising,
    // in the order the informer needs them.
    RemoteScript script;
  } rows[] = {
      {"create", {E_OUTOFMEMORY, S_OK, S_OK}},
      {"advise", {S_OK, CONNECT_E_NOCONNECTION, S_OK}},
      {"initialise", {S_OK, S_OK, E_FAIL}},
  };
  // One informer goes through all the failures, so anything a failed try left behind would disturb
  // the next.
  for (const Row& row : rows) {
    ScopedScriptedRemote remote(row.script);
    EXPECT_EQ(informer_->InitRemoteServ(), 0) << row.what;
    // There is no service to look at when its creation failed.
    if (auto* service = remote.Last()) {
      EXPECT_EQ(service->Connections(), 0) << row.what;
      // Holds for the failed initialise too, so the key map path is not handed over before
      // initialising has succeeded.
      EXPECT_TRUE(service->keyMapPaths.empty()) << row.what;
    }
  }
  ScopedScriptedRemote none;
  EXPECT_EQ(informer_->InitRemoteServ(), 1) << "a later try connects";
}

TEST_F(RemoteServiceTest, WithoutAStoredKeyMapPathTheServiceIsGivenAnEmptyOne) {
  ScopedScriptedRemote remote;
  ASSERT_EQ(informer_->InitRemoteServ(), 1);
  // The test registry has no machine value either: the service is given an empty path.
  EXPECT_EQ(remote.Last()->keyMapPaths, std::vector<std::wstring>{L""});
}

}  // namespace
