// Informer.cpp: CInformer's remote-control side: the service connection, the active device and
// the translation of each remote key. The IR blaster side is in InformerIrBlaster.cpp.
#include "app/shell/Informer.h"

#include <array>

#include "app/config/CommandIds.h"
#include "app/config/RegistryPaths.h"
#include "app/shell/RemoteEvent.h"
#include "engine/core/AppMessages.h"
#include "engine/core/DebuggerOutput.h"
#include "platform/com/Bstr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/win/Wnd.h"

namespace ids = zanti::ids;
namespace keys = zanti::config::keys;

namespace {

constexpr const wchar_t* kApplication = zoutside::irblaster::kApplication;
// "ActiveDevicePnpID" is read into 1024 bytes of UTF-16: a longer value does not fit and is
// treated as missing.
constexpr int kMaxActiveIdLength = 1024 / 2 - 1;

// What one remote key does when no mode or button decides it.
enum class Kind { kNone, kCommandUp, kCommandDown, kKey, kSpecial };
// A default row is kNone, so a key number that the table does not mention does nothing.
struct KeyRow {
  Kind kind = Kind::kNone;
  int value = 0;  // command number or virtual key
};

// Indexed directly by remote key number, hence one element more than the last key. Because the
// table is evaluated at compile time, a key number beyond its end stops the build instead of
// writing out of bounds.
constexpr std::array<KeyRow, zoutside::remote::kLastRemoteKey + 1> MakeKeyTable() {
  std::array<KeyRow, zoutside::remote::kLastRemoteKey + 1> t{};
  // up runs its command when the key is released, down when it is pressed, and vk forwards both
  // edges as a keyboard key.
  auto up = [&](int key, int command) { t[key] = {Kind::kCommandUp, command}; };
  auto down = [&](int key, int command) { t[key] = {Kind::kCommandDown, command}; };
  auto vk = [&](int key, int code) { t[key] = {Kind::kKey, code}; };
  // These keys depend on the mode or on a button's state. Each needs its own handling in ActOnKey;
  // a number added only here would reach the default case and do nothing.
  for (int key : {1, 8, 101, 14, 19, 26, 29, 30, 42, 52, 59, 64}) t[key] = {Kind::kSpecial, 0};
  for (int key = 31; key <= 40; ++key) t[key] = {Kind::kSpecial, 0};
  // Rewind and forward act on the press, so each key-down message runs the command again, while
  // the others run once on release.
  up(2, ids::kCmdSleep), up(4, ids::kCmdRecord), up(5, ids::kCmdStop), down(6, ids::kCmdRewind),
      down(7, ids::kCmdForward);
  up(9, ids::kCmdPrevTitle), up(98, ids::kCmdPrevTitle), up(10, ids::kCmdNextTitle), up(99, ids::kCmdNextTitle),
      up(11, ids::kCmdPause), up(12, ids::kCmdHome), up(13, ids::kCmdBack);
  vk(15, VK_UP), vk(16, VK_DOWN), vk(17, VK_RIGHT), vk(18, VK_LEFT);
  up(20, ids::kCmdTv), up(21, ids::kCmdSnapshot), up(22, ids::kCmdVideos), up(23, ids::kCmdMusic),
      up(24, ids::kCmdTvMenu), up(25, ids::kCmdPictures);
  down(27, ids::kCmdVolumeUp), down(28, ids::kCmdVolumeDown), up(41, ids::kCmdChannelInfo), up(43, ids::kCmdAudioTrack),
      up(44, ids::kCmdSubtitle), up(117, ids::kCmdSubtitle);
  up(45, ids::kCmdRed), up(46, ids::kCmdGreen), up(47, ids::kCmdYellow), up(48, ids::kCmdBlue),
      up(49, ids::kCmdChannelInfo), up(53, ids::kCmdMaxRestore), up(55, ids::kCmdNextSource);
  up(58, ids::kCmdTimeShift), up(60, ids::kCmdMoveView), up(61, ids::kCmdSizeView), up(62, ids::kCmdAspect),
      vk(63, VK_DELETE), up(65, ids::kCmdRecordings), vk(66, VK_SPACE);
  up(93, ids::kCmdRadio), up(94, ids::kCmdMediaCentre), up(95, ids::kCmdPlayPause), up(96, ids::kCmdRemoteRewind),
      up(97, ids::kCmdRemoteForward);
  return t;
}
constexpr auto kKeyTable = MakeKeyTable();

// Tests a single bit: a state of 3 counts as enabled, 1 or 4 does not.
constexpr bool IsEnabled(int toolButtonState) { return (toolButtonState & 2) != 0; }

}  // namespace

// Worked out afresh for each remote message, so a change of active device takes effect with the
// next key. pause stays 0 unless stbMode is set.
struct CInformer::KeyContext {
  bool stbMode = false;
  DWORD pause = 0;  // before each key sent to the box
};

// The frame is used without a null check whenever a key arrives, so it has to be valid and outlive
// this object.
CInformer::CInformer(CInformerOwner* frame, CMorlControl* control) : m_pOwnerFrame(frame), m_pMorlControl(control) {}

// The event connection is undone first, so the service no longer holds a sink for a window that
// may be going away.
CInformer::~CInformer() {
  UninitRemoteServ();
  m_spIrBlaster.Release();
}

// --- CInformer: remote-control service ---

int CInformer::InitRemoteServ() {
  using namespace zoutside::remote;
  // A second call while connected reports success and does not advise again, which would overwrite
  // the cookie needed to disconnect.
  if (m_spRemoteService) return 1;
  IZantiRemote* service = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ZantiRemote, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiRemote,
                              reinterpret_cast<void**>(&service))))
    return 0;
  // Attach takes over the reference that CoCreateInstance returned, without adding another.
  m_spRemoteService.Attach(service);
  m_pRemoteEvent.Attach(new CRemoteEvent(m_pOwnerFrame->GetFrameWnd()));
  // The sink is connected before Initialize, so it is already in place when the service starts.
  if (!AfxConnectionAdvise(m_spRemoteService, DIID_IZantiRemoteEvents, m_pRemoteEvent, FALSE, &m_dwAdviseCookie)) {
    ZANTITV::BASE::WriteDebuggerOutput(L"[InitRemoteServ]AfxConnectionAdvise Fail");
    // Released by hand: there is no connection to undo yet, and UninitRemoteServ would call
    // Uninitialize on a service that was not initialized.
    m_pRemoteEvent.Release();
    m_spRemoteService.Release();
    return 0;
  }
  if (FAILED(m_spRemoteService->Initialize())) {
    ZANTITV::BASE::WriteDebuggerOutput(L"[InitRemoteServ]Initialize Fail");
    // By now the connection exists, so the full teardown is needed to unadvise it before the
    // service is released.
    UninitRemoteServ();
    return 0;
  }
  CRegKey key;
  CString path;
  // The machine-wide key is tried only when the user's key cannot be opened. A user key that lacks
  // the value does not fall back to it.
  if (key.Open(HKEY_CURRENT_USER, keys::kProductRemote, KEY_READ) != ERROR_SUCCESS)
    key.Open(HKEY_LOCAL_MACHINE, keys::kProductRemote, KEY_READ);
  if (key.IsOpen()) key.QueryStringValue(L"Defpath", path);
  // path is empty when no value was found, and the service is still told. The string remains the
  // caller's under COM rules for input parameters, so it is freed after the call.
  BSTR bstr = SysAllocString(path);
  m_spRemoteService->SetKeyMapPath(bstr);
  SysFreeString(bstr);
  return 1;
}

// Can be called repeatedly or after a partial start, since each part is guarded by its own
// pointer. Unadvise comes first because it needs both the live service and the cookie.
void CInformer::UninitRemoteServ() {
  if (m_pRemoteEvent) {
    if (m_spRemoteService)
      AfxConnectionUnadvise(m_spRemoteService, zoutside::remote::DIID_IZantiRemoteEvents, m_pRemoteEvent, FALSE,
                            m_dwAdviseCookie);
    m_pRemoteEvent.Release();
    m_dwAdviseCookie = 0;
  }
  if (m_spRemoteService) {
    m_spRemoteService->Uninitialize();
    m_spRemoteService.Release();
  }
}

// The two messages differ only in the flag passed on: 0 for a press, KEYEVENTF_KEYUP for a
// release. The result is 0 for handled and foreign messages alike, so it does not tell them apart.
int CInformer::OnRemoteMessage(UINT message, WPARAM key, LPARAM data) {
  if (message == zanti::msg::kRemoteKeyDown) return TranslateRemoteMessage(key, data, 0);
  if (message == zanti::msg::kRemoteKeyUp)
    return TranslateRemoteMessage(key, data, KEYEVENTF_KEYUP);
  return 0;
}

// --- CInformer: active device ---

int CInformer::LoadActiveDevice() {
  CRegKey key;
  CString value;
  // Failure returns before either member is assigned, so the previously loaded device stays
  // active.
  if (key.Open(HKEY_CURRENT_USER, keys::kProduct, KEY_READ) != ERROR_SUCCESS) return 0;
  if (key.QueryStringValue(L"ActiveDevicePnpID", value) != ERROR_SUCCESS || value.GetLength() > kMaxActiveIdLength)
    return 0;
  m_strActiveId = value;
  const int length = value.GetLength();
  // An id ending in "#" is the name as it stands; otherwise the last two characters are cut, so
  // "ABC#1" gives "ABC". Ids shorter than two characters give an empty name, which keeps
  // set-top-box mode off.
  m_strActiveName = (length > 0 && value[length - 1] == L'#') ? value : value.Left(length < 2 ? 0 : length - 2);
  return 1;
}

int CInformer::GetDeviceInputSource(LPCWSTR device) {
  // Reset first, so that each failure below yields 0 and not the source of the device asked about
  // before.
  m_nDeviceInputSource = 0;
  CString name(device ? device : L"");
  // A name with a separator would reach another device's key.
  if (name.IsEmpty() || name.Find(L'\\') >= 0) return 0;
  CRegKey key;
  DWORD value = 0;
  if (key.Open(HKEY_CURRENT_USER, CString(keys::kProductDevice) + L"\\" + name, KEY_READ) == ERROR_SUCCESS &&
      key.QueryDWORDValue(L"InputSource", value) == ERROR_SUCCESS)
    m_nDeviceInputSource = static_cast<int>(value);
  return m_nDeviceInputSource;
}

// --- CInformer: remote keys ---

int CInformer::TranslateRemoteMessage(WPARAM key, LPARAM, DWORD flags) {
  // keybd_event delivers to whichever window has the focus, so the frame is brought forward before
  // any key is translated.
  SetForegroundWindow(m_pOwnerFrame->GetFrameWnd()->GetSafeHwnd());
  // Tried again on each remote key until a blaster is there, so one connected later is picked up
  // without a restart.
  if (!m_spIrBlaster) InitIrBlaster();
  KeyContext context;
  if (!m_strActiveName.IsEmpty()) {
    const int irSource = GetIrInputSource(m_strActiveId);
    const int deviceSource = GetDeviceInputSource(m_strActiveId);
    // Keys go to the box only while the active device's source is the one its IR setup names. A
    // device without a stored InputSource counts as 0 here.
    if (irSource == deviceSource) {
      context.stbMode = true;
      context.pause = static_cast<DWORD>(GetIrIntervalSpeed(kApplication, m_strActiveId));
    }
  }
  CString trace;
  trace.Format(L"[Debug][%s] %s 0x%x\n", L"CInformer::TranslateRemoteMessage", L"RemoteKey",
               static_cast<unsigned>(key));
  ZANTITV::BASE::WriteDebuggerOutput(trace);
  // Compared at full WPARAM width before the cast to int, so a large value cannot be truncated
  // into a valid key. ActOnKey relies on this check for its table index.
  if (key >= static_cast<WPARAM>(zoutside::remote::kFirstRemoteKey) &&
      key <= static_cast<WPARAM>(zoutside::remote::kLastRemoteKey))
    ActOnKey(static_cast<int>(key), flags, context);
  return 0;
}

// key must lie within the table. Rows with a fixed meaning are finished in the first switch, and
// only kSpecial goes on to the code below it.
void CInformer::ActOnKey(int key, DWORD flags, const KeyContext& context) {
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  const KeyRow row = kKeyTable[static_cast<size_t>(key)];
  switch (row.kind) {
    case Kind::kNone: return;
    case Kind::kCommandUp:
      if (up) m_pOwnerFrame->OnPageCommand(static_cast<UINT>(row.value));
      return;
    case Kind::kCommandDown:
      if (!up) m_pOwnerFrame->OnPageCommand(static_cast<UINT>(row.value));
      return;
    // Press and release are both forwarded; dropping the release would leave the key held down for
    // the system.
    case Kind::kKey: SendKeyboardKey(static_cast<BYTE>(row.value), flags); return;
    case Kind::kSpecial: break;
  }
  const bool stb = context.stbMode;
  // Key 31 is the digit 0, so key 38 gives 7: VK_NUMPAD7 for the keyboard or the text "7" for the
  // box. The keyboard gets both edges, the box one send on release.
  if (key >= 31 && key <= 40) {  // digits 0 to 9
    if (!stb) SendKeyboardKey(static_cast<BYTE>(VK_NUMPAD0 + key - 31), flags);
    else if (up) {
      const wchar_t digit[2] = {static_cast<wchar_t>(L'0' + key - 31), 0};
      SendStbKey(digit, context.pause);
    }
    return;
  }
  switch (key) {
    case 1:
      // Posted and not sent, so the window closes after this handler has returned and not while it
      // is still running.
      if (up) PostMessageW(m_pOwnerFrame->GetFrameWnd()->GetSafeHwnd(), WM_CLOSE, 0, 0);
      return;
    case 8:
    case 101:
      if (!up) return;
      // One key serves both actions: whichever button is enabled decides, and play wins if both
      // are. With neither enabled nothing happens.
      if (IsEnabled(m_pOwnerFrame->GetToolButtonState(ids::kBtnPlay))) m_pOwnerFrame->OnPageCommand(ids::kCmdPlay);
      else if (IsEnabled(m_pOwnerFrame->GetToolButtonState(ids::kBtnPause)))
        m_pOwnerFrame->OnPageCommand(ids::kCmdPause);
      return;
    case 14:
      // In set-top-box mode this key is ignored.
      if (up && !stb) m_pOwnerFrame->OnPageCommand(ids::kCmdGuide);
      return;
    case 19:
    case 42:
      // Set-top-box mode alone is not enough here: away from the live page the key still acts as
      // space or return, so the program's own pages stay usable.
      if (stb && m_bLivePageActive) {
        if (up) SendStbKey(L"OK", context.pause);
      } else {
        SendKeyboardKey(key == 19 ? VK_SPACE : VK_RETURN, flags);
      }
      return;
    case 26:
      if (!up) return;
      // Works as a toggle by pressing whichever of the two buttons is currently enabled.
      if (IsEnabled(m_pOwnerFrame->GetToolButtonState(ids::kBtnMute))) m_pOwnerFrame->OnPageButton(ids::kBtnMute);
      else if (IsEnabled(m_pOwnerFrame->GetToolButtonState(ids::kBtnUnmute)))
        m_pOwnerFrame->OnPageButton(ids::kBtnUnmute);
      return;
    case 29:
    case 30:
      // Acts on the press, so repeated key-down messages keep stepping; most other keys in this
      // switch act on release.
      if (up) return;
      if (!stb) {
        m_pOwnerFrame->OnPageCommand(key == 29 ? ids::kCmdPageUp : ids::kCmdPageDown);
      } else if (m_spIrBlaster) {
        // This path calls the blaster directly and not through SendStbKey, so it needs its own
        // null check and its own pause.
        Sleep(context.pause);
        m_spIrBlaster->ChannelStep(kApplication, m_strActiveId, key == 29 ? 0 : 1);
      }
      return;
    case 52:
      if (!up) return;
      if (!stb) m_pOwnerFrame->OnPageCommand(ids::kCmdRecallProgram);
      else if (GetIrHundredKey(kApplication, m_strActiveId) != 0) SendStbKey(L"100", context.pause);
      return;
    case 59:
      if (up && IsEnabled(m_pOwnerFrame->GetToolButtonState(ids::kBtnMultiDevice)))
        m_pOwnerFrame->OnPageButton(ids::kBtnMultiDevice);
      return;
    case 64:
      // Outside set-top-box mode both edges go to the keyboard. For the box there is one send, on
      // release, and only with a nonzero display mode.
      if (!stb) SendKeyboardKey(VK_DECIMAL, flags);
      else if (up && GetIrDisplayMode(kApplication, m_strActiveId) != 0) SendStbKey(L"", context.pause);
      return;
    default: return;
  }
}

// Blocks the calling thread for pause milliseconds before sending. Without a blaster it returns at
// once, so callers need no check of their own.
void CInformer::SendStbKey(LPCWSTR text, DWORD pause) {
  if (!m_spIrBlaster) return;
  Sleep(pause);
  m_spIrBlaster->SendKey(kApplication, m_strActiveId, text, L"");
}

// Injects the key as system-wide input, not as a message to the frame, which is why the foreground
// window matters.
void CInformer::SendKeyboardKey(BYTE vk, DWORD flags) { keybd_event(vk, 0, flags, 0); }
