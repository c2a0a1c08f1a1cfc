// Keyboard.cpp: virtual keys to characters (a US layout, for keys that do not come from the
// desktop), scan codes, TranslateMessage and accelerator tables.
#include "platform/win/WinUser.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win/Window_private.h"

using namespace zplatform::win::detail;

namespace {

// Turns virtual keys into characters and scan codes, queues the character messages for a key press
// and matches key messages against accelerator tables. TranslateMessage asks CharsOf for the text,
// which prefers what the desktop delivered and otherwise goes through ToUnicode to the tables in
// CharOf. Accelerator tables live in a map keyed by handle, and registered resources are templates
// that a load copies into a new table. The accelerator data has its own mutex, apart from the
// window state's, and neither is held while a window is called.
struct KeyChars {
  UINT vk;
  wchar_t plain;
  wchar_t shifted;
};

// Keys whose character cannot be computed from the key code. Letters, digits and keypad digits are
// worked out in CharOf.
constexpr KeyChars kOem[] = {
    {VK_OEM_1, L';', L':'},      {VK_OEM_PLUS, L'=', L'+'}, {VK_OEM_COMMA, L',', L'<'}, {VK_OEM_MINUS, L'-', L'_'},
    {VK_OEM_PERIOD, L'.', L'>'}, {VK_OEM_2, L'/', L'?'},    {VK_OEM_3, L'`', L'~'},     {VK_OEM_4, L'[', L'{'},
    {VK_OEM_5, L'\\', L'|'},     {VK_OEM_6, L']', L'}'},    {VK_OEM_7, L'\'', L'"'},    {VK_SPACE, L' ', L' '},
    {VK_MULTIPLY, L'*', L'*'},   {VK_ADD, L'+', L'+'},      {VK_SUBTRACT, L'-', L'-'},  {VK_DECIMAL, L'.', L'.'},
    {VK_DIVIDE, L'/', L'/'},     {VK_RETURN, L'\r', L'\r'}, {VK_BACK, L'\b', L'\b'},    {VK_TAB, L'\t', L'\t'},
    {VK_ESCAPE, 0x1B, 0x1B},
};

// Set-1 scan codes of the keys the program uses.
constexpr std::pair<UINT, UINT> kScan[] = {
    {VK_ESCAPE, 0x01}, {'1', 0x02}, {'2', 0x03}, {'3', 0x04}, {'4', 0x05}, {'5', 0x06}, {'6', 0x07}, {'7', 0x08},
    {'8', 0x09}, {'9', 0x0A}, {'0', 0x0B}, {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},
    {VK_TAB, 0x0F}, {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15}, {'U', 0x16},
    {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {VK_OEM_4, 0x1A}, {VK_OEM_6, 0x1B}, {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21}, {'G', 0x22}, {'H', 0x23},
    {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {VK_OEM_1, 0x27}, {VK_OEM_7, 0x28}, {VK_OEM_3, 0x29},
    {VK_SHIFT, 0x2A}, {VK_OEM_5, 0x2B}, {'Z', 0x2C}, {'X', 0x2D}, {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30},
    {'N', 0x31}, {'M', 0x32}, {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35}, {VK_MULTIPLY, 0x37},
    {VK_MENU, 0x38}, {VK_SPACE, 0x39}, {VK_CAPITAL, 0x3A}, {VK_F1, 0x3B}, {VK_F2, 0x3C}, {VK_F3, 0x3D},
    {VK_F4, 0x3E}, {VK_F5, 0x3F}, {VK_F6, 0x40}, {VK_F7, 0x41}, {VK_F8, 0x42}, {VK_F9, 0x43}, {VK_F10, 0x44},
    {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46}, {VK_HOME, 0x47}, {VK_UP, 0x48}, {VK_PRIOR, 0x49},
    {VK_SUBTRACT, 0x4A}, {VK_LEFT, 0x4B}, {VK_RIGHT, 0x4D}, {VK_ADD, 0x4E}, {VK_END, 0x4F}, {VK_DOWN, 0x50},
    {VK_NEXT, 0x51}, {VK_INSERT, 0x52}, {VK_DELETE, 0x53}, {VK_F11, 0x57}, {VK_F12, 0x58},
    // Keys that share a scan code with one above (the extended bit tells them apart).
    {VK_LSHIFT, 0x2A}, {VK_RSHIFT, 0x36}, {VK_LCONTROL, 0x1D}, {VK_RCONTROL, 0x1D}, {VK_LMENU, 0x38},
    {VK_RMENU, 0x38}, {VK_LWIN, 0x5B}, {VK_RWIN, 0x5C}, {VK_APPS, 0x5D}, {VK_SNAPSHOT, 0x37}, {VK_PAUSE, 0x45},
    {VK_DIVIDE, 0x35}, {VK_OEM_102, 0x56}, {VK_NUMPAD7, 0x47}, {VK_NUMPAD8, 0x48}, {VK_NUMPAD9, 0x49},
    {VK_NUMPAD4, 0x4B}, {VK_NUMPAD5, 0x4C}, {VK_CLEAR, 0x4C}, {VK_NUMPAD6, 0x4D}, {VK_NUMPAD1, 0x4F},
    {VK_NUMPAD2, 0x50}, {VK_NUMPAD3, 0x51}, {VK_NUMPAD0, 0x52}, {VK_DECIMAL, 0x53},
    {VK_MEDIA_PREV_TRACK, 0x10}, {VK_MEDIA_NEXT_TRACK, 0x19}, {VK_VOLUME_MUTE, 0x20}, {VK_MEDIA_PLAY_PAUSE, 0x22},
    {VK_MEDIA_STOP, 0x24}, {VK_VOLUME_DOWN, 0x2E}, {VK_VOLUME_UP, 0x30}, {VK_BROWSER_HOME, 0x32},
    {VK_BROWSER_SEARCH, 0x65}, {VK_BROWSER_FAVORITES, 0x66}, {VK_BROWSER_REFRESH, 0x67}, {VK_BROWSER_STOP, 0x68},
    {VK_BROWSER_FORWARD, 0x69}, {VK_BROWSER_BACK, 0x6A},
};

// The control characters Ctrl gives with keys other than letters.
constexpr KeyChars kControl[] = {
    {VK_RETURN, 0x0A, 0},   {VK_BACK, 0x7F, 0},  {VK_OEM_4, 0x1B, 0},
    {VK_OEM_5, 0x1C, 0},    {VK_OEM_6, 0x1D, 0}, {'6', 0, 0x1E},
    {VK_OEM_MINUS, 0, 0x1F}, {VK_CANCEL, 0x03, 0x03},
};

// Returns 0 when the key types nothing. Ctrl together with Alt counts as AltGr, so the control
// characters are skipped and the ordinary ones apply.
wchar_t CharOf(UINT vk, bool shift, bool caps, bool ctrl, bool alt) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl+C gives 'C' - 'A' + 1 = 3, whatever Shift and Caps Lock say.
    if (ctrl && !alt) return static_cast<wchar_t>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other: exactly one of them gives the capital. The small
    // letter is 32 above the key code, so 65 becomes 97.
    return static_cast<wchar_t>((shift != caps) ? vk : vk + 32);
  }
  if (ctrl && !alt) {
    // Must come before the digits and punctuation below, so that Ctrl with a key missing from the
    // table types nothing. Ctrl+Shift+6 gives 0x1E, while Ctrl+6 finds its entry but gets 0.
    for (auto& k : kControl)
      if (k.vk == vk) return shift ? k.shifted : k.plain;
    return 0;
  }
  // The string is indexed by the digit, so it starts with the shifted 0: Shift+1 takes index 1,
  // the exclamation mark.
  if (vk >= '0' && vk <= '9') return shift ? L")!@#$%^&*("[vk - '0'] : static_cast<wchar_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<wchar_t>(L'0' + (vk - VK_NUMPAD0));
  for (auto& k : kOem)
    if (k.vk == vk) return shift ? k.shifted : k.plain;
  return 0;
}

// Guards the handle map, the next handle and the registered resources. It is not recursive, so no
// function here may call another that locks it while holding it.
std::mutex g_accelMu;
std::map<DWORD, std::vector<ACCEL>> g_accels;
// Goes up by 2 for each table and is not wound back on a destroy, so an old handle finds nothing
// instead of a newer table.
DWORD g_nextAccel = 0x20010;

}  // namespace

UINT MapVirtualKeyW(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC:
      for (auto [vk, sc] : kScan)
        if (vk == code) return sc;
      return 0;
    case MAPVK_VSC_TO_VK:
      // The first match wins, so the order of kScan matters: 0x2A gives VK_SHIFT and not
      // VK_LSHIFT, and 0x10 gives Q and not the media key listed later.
      for (auto [vk, sc] : kScan)
        if (sc == code) return vk;
      return 0;
    case MAPVK_VK_TO_CHAR:
      // Letters are reported as capitals here, whereas CharOf without Shift would give the small
      // letter.
      if (code >= 'A' && code <= 'Z') return code;
      return CharOf(code, false, false, false, false);
  }
  return 0;
}

int ToUnicode(UINT vk, UINT, const BYTE* keyState, LPWSTR buffer, int bufferSize, UINT) {
  if (!keyState || !buffer || bufferSize < 1) return 0;
  // The high bit of a key's state byte means held down. For Caps Lock the low bit counts instead,
  // which is its toggle.
  wchar_t c = CharOf(vk & 0xFF, (keyState[VK_SHIFT] & 0x80) != 0, (keyState[VK_CAPITAL] & 0x01) != 0,
                     (keyState[VK_CONTROL] & 0x80) != 0, (keyState[VK_MENU] & 0x80) != 0);
  if (!c) return 0;
  buffer[0] = c;
  // The terminator is written only if there is room; the return value counts the character alone.
  if (bufferSize > 1) buffer[1] = 0;
  return 1;
}

namespace {
// The time is compared too, so that a later press of the same key is not taken for the remembered
// one.
bool SameMessage(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.time == b.time;
}

// What a key message types. A key from the desktop types the text its input method gave (our
// table only adds the control characters and Alt's letters, which come without text); others
// (SendInput) go through our table.
std::wstring CharsOf(const MSG& msg) {
  BYTE keys[256];
  GetKeyboardState(keys);
  wchar_t c[2] = {};
  const bool fromTable = ToUnicode(static_cast<UINT>(msg.wParam), 0, keys, c, 2, 0) == 1;
  std::lock_guard lk(S().mu);
  const InputMsg& last = CurrentQueueLocked()->lastKey;
  // The remembered text belongs to one message only. Any other, such as an injected key or a
  // message the program built itself, is translated by the table.
  if (!last.desktopKey || !SameMessage(last.msg, msg)) return fromTable ? std::wstring(1, c[0]) : std::wstring();
  if (!last.text.empty()) return last.text;
  // A desktop key without text types nothing unless it is a control character or an Alt letter. A
  // plain letter that came without text therefore gives no character.
  if (fromTable && (c[0] < 0x20 || c[0] == 0x7F || msg.message == WM_SYSKEYDOWN)) return std::wstring(1, c[0]);
  return std::wstring();
}
}  // namespace

// The characters go to the front of the queue so that they are the next messages taken.
// Each WM_CHAR carries one whole code point (WCHAR is 32-bit here).
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) {
    // Other keyboard messages, such as a key release, report TRUE but queue nothing.
    return (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) ? TRUE : FALSE;
  }
  const std::wstring chars = CharsOf(*msg);
  if (chars.empty()) return TRUE;
  // CharsOf takes and releases the same lock, so it has to be finished before this line.
  std::lock_guard lk(S().mu);
  WindowRec* w = FindLocked(msg->hwnd);
  if (!w) return TRUE;
  // Goes backwards because each character is pushed to the front: for "ab", b goes in first and a
  // then lands ahead of it.
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
    // The copy keeps the window, time and lParam of the key press.
    MSG ch = *msg;
    ch.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    ch.wParam = static_cast<WPARAM>(*it);  // NOLINT(bugprone-signed-char-misuse): a wchar_t, not a char
    w->queue->posted.push_front(ch);
  }
  WakeLocked(*w->queue);
  return TRUE;
}

namespace {
// Made on first use and never freed, so it does not depend on the order in which globals are set
// up or torn down. Callers hold g_accelMu.
std::map<UINT, std::vector<ACCEL>>& AccelResources() {
  static auto* m = new std::map<UINT, std::vector<ACCEL>>();
  return *m;
}
}  // namespace

void zplatform::win::RegisterAcceleratorResource(UINT id, const ACCEL* table, int count) {
  std::lock_guard lk(g_accelMu);
  // Registering an id again replaces its table. A negative count is stored as an empty table,
  // which a load then reports as not found.
  AccelResources()[id] = std::vector<ACCEL>(table, table + std::max(count, 0));
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name) {
  std::vector<ACCEL> table;
  {
    std::lock_guard lk(g_accelMu);
    // Only integer names can match; a string name goes straight to the not-found case.
    auto it = IS_INTRESOURCE(name) ? AccelResources().find(static_cast<UINT>(reinterpret_cast<uintptr_t>(name)))
                                   : AccelResources().end();
    if (it == AccelResources().end() || it->second.empty()) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    // Copied so that the lock is released before CreateAcceleratorTableW takes it again.
    table = it->second;
  }
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

HACCEL CreateAcceleratorTableW(LPACCEL accel, int count) {
  if (!accel || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lk(g_accelMu);
  DWORD h = g_nextAccel;
  g_nextAccel += 2;
  g_accels[h] = std::vector<ACCEL>(accel, accel + count);
  return reinterpret_cast<HACCEL>(static_cast<uintptr_t>(h));
}

BOOL DestroyAcceleratorTable(HACCEL accel) {
  std::lock_guard lk(g_accelMu);
  return g_accels.erase(static_cast<DWORD>(reinterpret_cast<uintptr_t>(accel))) ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND hwnd, HACCEL accel, LPMSG msg) {
  if (!msg) return 0;
  const UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_CHAR && m != WM_SYSCHAR) return 0;
  std::vector<ACCEL> table;
  {
    std::lock_guard lk(g_accelMu);
    auto it = g_accels.find(static_cast<DWORD>(reinterpret_cast<uintptr_t>(accel)));
    if (it == g_accels.end()) {
      SetLastError(ERROR_INVALID_ACCEL_HANDLE);
      return 0;
    }
    // Works on a copy, since the WM_COMMAND handler below may itself create or destroy tables,
    // which needs the lock.
    table = it->second;
  }
  // Uses the state as of the messages taken so far, so a modifier released since the key was
  // queued still counts.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  const bool alt = GetKeyState(VK_MENU) < 0;
  const bool virtMsg = m == WM_KEYDOWN || m == WM_SYSKEYDOWN;
  for (const ACCEL& a : table) {
    const bool virt = (a.fVirt & FVIRTKEY) != 0;
    // Entries for virtual keys match only key presses, and entries for characters match only
    // character messages.
    if (virt != virtMsg || a.key != msg->wParam) continue;
    // The modifiers have to agree both ways: an entry for Ctrl+S does not fire for Ctrl+Shift+S.
    if (virt && (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl)) continue;
    if (virt && ((a.fVirt & FALT) != 0) != alt) continue;
    // An Alt character comes as WM_SYSCHAR; AltGr's characters are ordinary WM_CHARs.
    if (!virt && ((a.fVirt & FALT) != 0) != (m == WM_SYSCHAR)) continue;
    // The 1 in the high word marks the command as coming from an accelerator. The first matching
    // entry ends the search, and the result is 1 whatever the window does with it.
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}
