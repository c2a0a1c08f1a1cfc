// MainFrame.cpp: the main frame's construction, window creation with the stored placement, the
// window procedure's dispatch order, command routing and closing.
#include "app/shell/MainFrame.h"

#include <cstring>

#include "app/config/CommandIds.h"
#include "app/config/RegistryPaths.h"
#include "app/shell/Accelerators.h"
#include "app/shell/PageHostLinks.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "outside/engine/boundary/Records.h"
#include "platform/registry/Registry.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Power.h"
#include "platform/sys/Sync.h"
#include "platform/win/MessageFilter.h"
#include "platform/win/SystemNotify.h"
#include "platform/win/WinUser.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace fr = zanti::shell::frame;
namespace bar = zanti::shell::bar;

namespace {

constexpr LPCWSTR kFrameClass = L"ZantiQuorvane";
constexpr UINT kKeepAwakePeriod = 30000;
constexpr int kMinFrameWidth = 400;
constexpr int kSizeGrip = 10;

}  // namespace

namespace zanti::shell::frame {

// The stored value is the 44-byte placement record: eleven little-endian 32-bit fields.
bool ParsePlacement(const BYTE* bytes, DWORD size, WINDOWPLACEMENT* placement) {
  // The exact size check bounds the loop below: eleven fields of four bytes are the 44 bytes read.
  // A refused record leaves the placement untouched.
  if (size != sizeof(WINDOWPLACEMENT)) return false;
  int32_t f[11];
  for (int i = 0; i < 11; ++i) f[i] = zoutside::engine::le::GetI32(bytes + 4 * i);
  placement->length = static_cast<UINT>(f[0]);
  placement->flags = static_cast<UINT>(f[1]);
  placement->showCmd = static_cast<UINT>(f[2]);
  placement->ptMinPosition = POINT{f[3], f[4]};
  placement->ptMaxPosition = POINT{f[5], f[6]};
  placement->rcNormalPosition = RECT{f[7], f[8], f[9], f[10]};
  return true;
}

// Chooses the frame's position and width, then derives the height from the screen's shape. On a
// 1280 x 1024 screen with the key open and nothing stored, the ratio is 1.25, left and top are 320
// and 256, the right edge is 960, and the height is 640 / 1.25 + 1 = 513, which puts the bottom at
// 769.
CRect ComputeFrameRect(int w, int h, bool keyOpened, const WINDOWPLACEMENT* stored, float* pRatio) {
  CRect rc(0, 0, w / 2, h / 2);
  // A screen height of 0 counts as a square screen instead of dividing by zero.
  float r = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0F;
  // Screens of about 16:9 and wider share one ratio: 2560 x 1080, about 2.37, still gives a 16:9
  // frame.
  if (r >= 1.77F) r = 1.7777778F;
  if (stored) {
    rc.left = stored->rcNormalPosition.left;
    rc.top = stored->rcNormalPosition.top;
    rc.right = stored->rcNormalPosition.right;
  } else if (keyOpened) {
    rc.left = w / 4;
    rc.top = h / 4;
    rc.right = w / 2 + w / 4;
  }
  // Widening moves the right edge and keeps the left one: 300 to 500 becomes 300 to 700. It must
  // come before the height, which is computed from the final width.
  if (rc.right - rc.left < kMinFrameWidth) rc.right = rc.left + kMinFrameWidth;
  // The stored bottom is never used: the height follows the screen's shape.
  rc.bottom = rc.top + static_cast<int>(static_cast<float>(rc.right - rc.left) / r) + 1;
  if (pRatio) *pRatio = r;
  return rc;
}

// The limits lie between the nominal ratios 1.25, 1.33, 1.6 and 1.78, so slightly odd screen sizes
// still find their class. The class numbers do not follow the order of the ratios: 1.6 gives 3,
// while 1.78 gives 2.
int AspectClassOf(float ratio) {
  if (ratio < 1.29F) return 0;   // 5:4
  if (ratio < 1.55F) return 1;   // 4:3
  if (ratio < 1.685F) return 3;  // 16:10
  return 2;                      // 16:9
}

}  // namespace zanti::shell::frame

// --- construction ---

CMainFrame::CMainFrame() : m_MorlControl(zanti::msg::kRecordFileChanged), m_pPageHost(std::make_unique<CFramePageHost>(*this)) {
  // Given back by ReleaseLogger as the destructor's last step.
  m_pLogger = ZANTITV::LOG::GetLogger(L"CMainFrame");
}

const PageHost* CMainFrame::GetPageHost() const { return &m_pPageHost->Get(); }

CMainFrame::~CMainFrame() {
  m_TuneWorker.Stop();  // joined first: a running tune or step uses the control object and the views
  StopCicaThread();  // it registered the frame with the engine
  ReleaseModules();
  // Views still held when no close deleted them.
  for (CVideoWnd* view : m_VideoWnds) {
    // The window goes before its object, as its messages are handled by that object until it is
    // destroyed. Entries may be null.
    if (view && view->GetSafeHwnd()) view->DestroyWindow();
    delete view;
  }
  m_VideoWnds.clear();
  // Undoes what OnCreate did, and only when the screen saver was on then. One that the user had
  // switched off stays off.
  if (m_bScreenSavingWasOn) SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
  if (m_pLogger) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// Null until the page linker exists, which includes the messages that arrive during window
// creation. Callers test the result before using it.
CMorlPage* CMainFrame::GetActivePage() const { return m_pPageLinker ? m_pPageLinker->GetActivePage() : nullptr; }

// An index below 0 or past the last view gives null rather than an error, so callers can probe for
// a view.
CVideoWnd* CMainFrame::GetVideoWindowAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_VideoWnds.size())) return nullptr;
  return m_VideoWnds[static_cast<size_t>(nIndex)];
}

void CMainFrame::SetAspectRatio(float fRatio) { m_nAspectType = fr::AspectClassOf(fRatio); }

// --- window creation ---

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class is registered only when the lookup does not find it, because registering the same
  // class name twice fails, and a failure here stops the frame's creation.
  if (!GetClassInfoExW(nullptr, kFrameClass, &wc)) {
    // Cleared again so that nothing left by the failed lookup gets into the registration.
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    // No double clicks: a quick second press on the frame is a press of its own.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcW;
    // No icon: the window layer draws no caption or task-bar icons.
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kFrameClass;
    if (!RegisterClassExW(&wc)) return FALSE;
  }
  cs.lpszClass = kFrameClass;
  return CBarWnd::PreCreateWindow(cs);
}

// Reads the stored placement, computes the rectangle, creates the window and then applies the
// placement without showing it. A missing, mistyped or wrongly sized record is no error: the frame
// then gets its default rectangle. The result is 1 when the window exists, else 0.
int CMainFrame::CreateFrame(int* pnCmdShow, UINT nId, DWORD dwStyle, CWnd* pParent, int /*reserved*/) {
  WINDOWPLACEMENT placement{};
  bool placementRead = false;
  HKEY key = nullptr;
  // This call creates the key when it is missing, so keyOpened is normally true even on a first
  // start, and the default is the rectangle offset by a quarter of the screen. The one at the
  // origin is for a registry that refuses the key.
  bool keyOpened = RegCreateKeyExW(HKEY_CURRENT_USER, zanti::config::keys::kProductUi, 0, nullptr, 0,
                                   KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS;
  if (keyOpened) {
    BYTE bytes[sizeof(WINDOWPLACEMENT)] = {};
    DWORD size = sizeof bytes;
    DWORD type = 0;
    // The size goes in as the buffer's 44 bytes, so a longer value fails with an error instead of
    // overrunning the buffer. A shorter one is read but refused by ParsePlacement.
    placementRead = RegQueryValueExW(key, L"MainFrame", nullptr, &type, bytes, &size) == ERROR_SUCCESS &&
                    type == REG_BINARY && fr::ParsePlacement(bytes, size, &placement);
    RegCloseKey(key);
  }
  float ratio = 1.0F;
  CRect rc = fr::ComputeFrameRect(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), keyOpened,
                                  placementRead ? &placement : nullptr, &ratio);
  // Set before CreateEx, since creation already sends messages to this object.
  SetAspectRatio(ratio);

  BOOL created = CreateEx(0, nullptr, L"ZantiQuorvane", dwStyle, rc, pParent, nId);
  if (placementRead && created == 1) {
    // A stored maximised state replaces only a plain normal show. A start asked to be minimised or
    // hidden keeps its request.
    if (pnCmdShow && *pnCmdShow == SW_SHOWNORMAL && placement.showCmd == SW_SHOWMAXIMIZED) *pnCmdShow = SW_SHOWMAXIMIZED;
    // SetWindowPlacement requires the structure's own size here, whatever number the registry
    // held. SW_HIDE then keeps the call from showing the frame; the wanted show state travels back
    // through pnCmdShow.
    placement.length = sizeof placement;
    placement.showCmd = SW_HIDE;
    // The computed rectangle replaces the stored one, whose bottom was ignored and whose width may
    // have been below the minimum.
    placement.rcNormalPosition = rc;
    SetWindowPlacement(m_hWnd, &placement);
  }
  return created ? 1 : 0;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBarWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  GetWindowRect(&rc);
  // An empty window would divide by zero; both ratios then keep their earlier values.
  if (rc.Width() > 0 && rc.Height() > 0) {
    m_fWidthToHeight = static_cast<float>(rc.Width()) / static_cast<float>(rc.Height());
    m_fHeightToWidth = static_cast<float>(rc.Height()) / static_cast<float>(rc.Width());
  }
  // Without ES_CONTINUOUS this resets the display and system idle timers once and holds nothing,
  // so staying awake needs the request repeated.
  SetThreadExecutionState(ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED);
  ZANTITV::LOG::Logger::Debug(m_pLogger, L"SetThreadExecutionState(ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)");
  m_nKeepAwakeTimer = SetTimer(fr::kKeepAwakeTimer, kKeepAwakePeriod, nullptr);
  // The table has to be registered before the next line can load it by its number.
  zanti::shell::RegisterFrameAccelerators();
  m_hAccel = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(zanti::shell::kFrameAccelerators));
  // Other programs (the iEPG handler) may post only the two request numbers, which carry no
  // pointer; every other number comes from this process.
  ChangeWindowMessageFilterEx(m_hWnd, WM_IEPG_WATCH, MSGFLT_ALLOW, nullptr);
  ChangeWindowMessageFilterEx(m_hWnd, WM_IEPG_RECORD, MSGFLT_ALLOW, nullptr);
  BOOL active = FALSE;
  // When the setting cannot be read, the screen saver is left alone and the destructor has nothing
  // to restore from here.
  if (SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) {
    m_bScreenSavingWasOn = active;
    if (active == 1) SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
  }
  return 0;
}

BOOL CMainFrame::DestroyWindow() {
  // The page's timers stop while the frame's window still exists, so none of them fires into the
  // teardown.
  if (CMorlPage* page = GetActivePage()) page->StopBackgroundTimers();
  return CBarWnd::DestroyWindow();
}

// Needs a live window for both calls. While registered, the session changes arrive as
// WM_WTSSESSION_CHANGE and reach OnSessionChange through OnFrameMessage.
void CMainFrame::RegisterSessionNotification(BOOL bOn) {
  if (bOn)
    WTSRegisterSessionNotification(m_hWnd, NOTIFY_FOR_THIS_SESSION);
  else
    WTSUnRegisterSessionNotification(m_hWnd);
}

// --- dispatch ---

// Key messages go through the accelerator table first; the rest to the bars.
bool CMainFrame::OfferToPage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CMorlPage* page = GetActivePage();
  if (!page) return false;
  LRESULT result = 0;
  // The caller's result is written only when the page took the message, so a refusal leaves it as
  // it was.
  if (!page->PreWindowProc(message, wParam, lParam, &result)) return false;
  *pResult = result;
  return true;
}

// Dispatches in three stages: the frame's own handling, then the active page, then the base class.
// A branch that returns ends the message; one that falls through, such as an application message
// or remote key its handler did not take, still goes to the page and the base.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (message == WM_CONTROL_RESULT) {
    // The low word names the box that finished and lParam carries its answer, which becomes the
    // modal loop's result. Results from other senders go on to the page.
    UINT box = LOWORD(wParam);
    if (box == fr::kMessageBoxId || box == fr::kConfigBoxId || box == fr::kDeviceDlgId) {
      EndModalLoop(static_cast<int>(lParam));
      return 0;
    }
  } else if (message == WM_CICA_COMMAND) {
    if (LOWORD(wParam) == fr::kCicaBoxId) {
      EndModalLoop(static_cast<int>(lParam));
      return 0;
    }
  } else if (message >= zanti::msg::kFirstFrameMessage && message <= zanti::msg::kLastFrameMessage) {
    if (OnAppMessage(message, wParam, lParam, &result)) return result;
  } else if (message == zanti::msg::kCaStatusPosted) {
    OnCaStatusPosted(wParam, lParam);
    return 0;
  } else if (message == zanti::msg::kRemoteKeyDown || message == zanti::msg::kRemoteKeyUp) {
    if (OnRemoteKey(message, wParam, lParam, &result)) return result;
  } else if (message == zanti::msg::kTerminateRequest) {
    OnTerminateRequest();
    return 0;
  } else if (!OnFrameMessage(message, wParam, lParam)) {
    return 0;
  }
  if (OfferToPage(message, wParam, lParam, &result)) return result;
  // The power handler ran above; the base dispatch would run it a second time.
  if (message == WM_POWERBROADCAST) return CWnd::DefWindowProc(message, wParam, lParam);
  return CBarWnd::WindowProc(message, wParam, lParam);
}

// The result says whether the message may go on, not whether it was handled: true passes it to the
// page and the base, false makes WindowProc answer 0 at once.
bool CMainFrame::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_COMMAND: {
      // While a box is open only maximise, minimise and restore get through.
      UINT id = LOWORD(wParam);
      if (IsBoxShown() && id != ids::kBtnMax && id != ids::kBtnMin && id != ids::kBtnRestore) return false;
      return true;
    }
    case WM_CLOSE:
      return OnCloseRequest();
    case WM_DISPLAYCHANGE:
      OnDisplayChange(wParam, lParam);
      return true;
    case WM_MOUSEMOVE: {
      CRect client;
      GetClientRect(&client);
      // The signed macros matter here, because coordinates are negative when the pointer is left
      // of or above the client area.
      int x = GET_X_LPARAM(lParam);
      int y = GET_Y_LPARAM(lParam);
      // Both conditions must hold, so only the bottom right corner counts: in a client area of 640
      // x 480, x above 630 and y above 470.
      if (!m_bMaximized && x > client.right - kSizeGrip && y > client.bottom - kSizeGrip)
        SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
      return true;
    }
    case WM_POWERBROADCAST:
      OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
      return true;
    case WM_WTSSESSION_CHANGE:
      OnSessionChange(wParam, lParam);
      return true;
    default:
      return true;
  }
}

// Decides whether WM_CLOSE goes on. The CA session is ended last, after the checks that can
// refuse, so a refused close leaves it running.
bool CMainFrame::OnCloseRequest() {
  int state = GetCurrentDeviceState();
  if (state == video_state::kRecord || state == video_state::kTimeShift) {
    CString text = SkinText(1031, nullptr);
    CString caption = SkinText(150, nullptr) + L"/" + SkinText(110, nullptr);
    // A question that could not be shown keeps the recording too.
    int answer = ShowMessageBox(text, caption, MB_OKCANCEL, nullptr, FALSE);
    if (answer == IDCANCEL || answer == -1) return false;
  }
  if (IsBoxShown()) return false;
  EndCaSessionForClose();
  return true;
}

// Ends the session in one of two ways: through StopCica when that is active, otherwise by
// cancelling the pending timer and closing the device's session if one is open. The timer id is
// zeroed so that it cannot be killed a second time.
void CMainFrame::EndCaSessionForClose() {
  if (m_bCicaActive) {
    StopCica();
  } else {
    if (m_nCiInitTimer) KillTimer(m_nCiInitTimer);
    m_nCiInitTimer = 0;
    if (m_bCaSessionOpen) m_MorlControl.PavoCaClose(GetCurrentDeviceId());
  }
}

// Falls back from the skin's text to the given default and then to an empty string, so a null
// default is allowed and the result can always be used as a string.
CString CMainFrame::SkinText(int nId, LPCWSTR pszDefault) const {
  CString text;
  if (m_pResHolder && m_pResHolder->LoadStrById(nId, &text, pszDefault)) return text;
  return pszDefault ? CString(pszDefault) : CString();
}

// --- commands ---

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  // Menu and button commands (0) and, for the page commands and help, accelerators (1, from no
  // control); other notification codes are the controls' own.
  const bool accelerator = HIWORD(wParam) == 1 && lParam == 0;
  // This range takes notification code 0 alone. An accelerator with one of these ids goes past it
  // to the base class, unlike the page commands and help below.
  if (HIWORD(wParam) == 0 && id >= ids::kBtnHome && id <= ids::kLastPageButton) {
    OnCommandRange(id);
    return TRUE;
  }
  if (HIWORD(wParam) == 0 || accelerator) {
    if (id >= ids::kFirstPageCommand && id <= ids::kLastPageCommand) {
      OnPageCommand(id);
      return TRUE;
    }
    if (id == ids::kBtnHelp) {
      OnHelp();
      return TRUE;
    }
  }
  return CBarWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnCommandRange(UINT nId) {
  // The button press is dropped while suspended, yet OnCommand still reports it as handled, so the
  // base class does not see it either.
  if (m_bSuspended) return;
  if (CMorlPage* page = GetActivePage()) page->OnBtnClicked(nId);
}

// Passes the button to the page without the suspended check that OnCommandRange makes.
void CMainFrame::OnPageButton(UINT nId) {
  if (CMorlPage* page = GetActivePage()) page->OnBtnClicked(nId);
}

void CMainFrame::OnPageCommand(UINT nId) {
  CMorlPage* page = GetActivePage();
  // The commands need a current view as well as a page; without either, they do nothing.
  if (!GetCurrentVideoWindow() || !page) return;
  if (nId == ids::kCmdEscape) {
    // Into the program's own input queue, as a user's key press.
    keybd_event(VK_DELETE, 0, 0, 0);
    // The pause blocks this thread, so the queued key press is dispatched only after this handler
    // has returned.
    Sleep(50);
    keybd_event(VK_DELETE, 0, KEYEVENTF_KEYUP, 0);
    return;
  }
  page->OnCommand(nId);
}

// --- what the boxes ask of the frame ---

const BYTE* CMainFrame::GetPavoMmiBlock() { return m_CaInfo.m_PavoMmi.data(); }
int CMainFrame::ZantiCaCloseMenu(int nDevice, BYTE nSlot) { return m_MorlControl.ZantiCaCloseMenu(nDevice, nSlot); }
int CMainFrame::ZantiCaSendSelectedChoice(int nDevice, BYTE nSlot, BYTE nChoice) {
  return m_MorlControl.ZantiCaSendSelectedChoice(nDevice, nSlot, nChoice);
}
// The length is a BYTE, so one answer holds at most 255 bytes.
int CMainFrame::ZantiCaSendCurrentAnswerText(int nDevice, BYTE nSlot, const char* pszText, BYTE nLength) {
  return m_MorlControl.ZantiCaSendCurrentAnswerText(nDevice, nSlot, pszText, nLength);
}
int CMainFrame::PavoCaCloseMmi(int nDevice) { return m_MorlControl.PavoCaCloseMmi(nDevice); }
int CMainFrame::PavoCaSendSelectedChoice(int nDevice, BYTE nChoice) {
  return m_MorlControl.PavoCaSendSelectedChoice(nDevice, nChoice);
}
int CMainFrame::PavoCaSendCurrentAnswerText(int nDevice, const char* pszText, BYTE nLength) {
  return m_MorlControl.PavoCaSendCurrentAnswerText(nDevice, pszText, nLength);
}
int CMainFrame::GetDeviceCount() { return m_MorlControl.GetDeviceCount(); }
BOOL CMainFrame::GetCardInfo(int nDevice, CardInfo* pInfo, BOOL bMerge) {
  return m_MorlControl.GetCardInfo(nDevice, pInfo, bMerge);
}
BOOL CMainFrame::GetInSources(int nDevice, std::vector<ZANTITV::DEVICE::InSourceEntry>* pList, BOOL bMerged) {
  // FALSE means only that there was no list to fill. An empty list of inputs still returns TRUE,
  // and the caller's former entries are replaced, not added to.
  if (!pList) return FALSE;
  *pList = m_MorlControl.GetInSources(nDevice, bMerged);
  return TRUE;
}
