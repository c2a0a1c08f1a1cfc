// MainFrameBoxes.cpp: the frame's modal boxes (message box, 3D settings box, device box, CI menu
// box): one open at a time, centred over the frame, animated, and run in the frame's modal loop.
#include "app/shell/MainFrame.h"
#include "app/shell/CicaModel.h"
#include "platform/win/WinUser.h"

namespace fr = zanti::shell::frame;

// How the frame shows one kind of box.
struct zanti::shell::frame::BoxLook {
  UINT id;
  CSize design;
  int pointTenths;
  CRect caption;
  int buttonTop;
  DWORD showAnimation;
  DWORD hideAnimation;  // 0: destroyed without animation
};

namespace {

using BoxLook = zanti::shell::frame::BoxLook;
constexpr DWORD kAnimationMs = 200;

const BoxLook kMessageLook{fr::kMessageBoxId, CSize(640, 512), 200, CRect(40, 9, 630, 64), 435,
                           AW_ACTIVATE | AW_CENTER, AW_HIDE | AW_CENTER};
const BoxLook kConfigLook{fr::kConfigBoxId, CSize(960, 768), 180, CRect(80, 14, 945, 96), 685,
                          AW_ACTIVATE | AW_BLEND, AW_HIDE | AW_BLEND};
const BoxLook kDeviceLook{fr::kDeviceDlgId, CSize(640, 512), 160, CRect(40, 9, 630, 64), 435,
                          AW_ACTIVATE | AW_CENTER, 0};

void InvalidateChildren(CWnd* frame) {
  for (CWnd* child = frame->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    child->Invalidate(TRUE);
}

}  // namespace

bool CMainFrame::IsRightToLeftUi() const {
  DWORD language = 0;
  if (m_pConfigure && m_pConfigure->GetCurrentLanguage(&language) == ERROR_SUCCESS) return language == 1025;
  return m_bRightToLeft != 0;
}

void CMainFrame::ApplyInterfaceLanguage(int nLanguage) {
  constexpr int kArabic = 1025, kChineseTraditional = 1028, kChineseSimplified = 2052;
  m_bRightToLeft = nLanguage == kArabic ? TRUE : FALSE;
  SetChineseLanguage(nLanguage == kChineseTraditional || nLanguage == kChineseSimplified);
  DestroyBars();
}

CRect CMainFrame::BoxRect() const {
  CRect rc;
  GetWindowRect(&rc);
  rc.DeflateRect(rc.Width() / 4, rc.Height() / 4);
  return rc;
}

// Steps 5 and 6 of every box: design size, owned font, caption, colours, direction.
bool CMainFrame::StyleBox(CMessageBox* pBox, int nPointTenths, const CSize& design, const CRect& caption,
                          int nButtonTop) {
  auto font = std::make_unique<CFont>();
  if (!font->CreatePointFont(nPointTenths, L"MS Shell Dlg")) return false;
  pBox->SetControlSize(design);
  pBox->SetControlFont(font.release());
  pBox->m_bOwnFont = TRUE;
  pBox->m_rcCaption = caption;
  pBox->m_nButtonTop = nButtonTop;
  pBox->m_crCaption = 0xFFFFFF;
  pBox->m_crText = 0xFFFFFF;
  pBox->m_crChildNormal = 0;
  pBox->m_crChildPressed = 0x282828;
  pBox->m_crChildFocus = 0xF36200;
  pBox->m_crChildDisabled = 0x8A8A8A;
  pBox->m_bRightToLeft = IsRightToLeftUi();
  return true;
}

// Steps 9 to 12: the box is open until the frame's modal loop ends with its answer.
int CMainFrame::RunBox(CMessageBox* pBox, DWORD dwShow, DWORD dwHide, bool bHideFirst, bool bInput) {
  m_pMessageBox = pBox;
  if (bHideFirst) pBox->ShowWindow(SW_HIDE);
  AnimateWindow(pBox->GetSafeHwnd(), kAnimationMs, dwShow);
  Invalidate(TRUE);
  UpdateWindow();
  pBox->SetFocus();
  InvalidateChildren(this);
  // A box of a start-up that is to end gets its way out as its loop starts.
  if (m_bStartingUp && m_bTerminateAfterStartUp) PostMessage(zanti::msg::kTerminateRequest, 0, 0);
  int result = RunModalLoop();
  if (bInput) m_strLastInput = pBox->GetInputText();
  if (dwHide) AnimateWindow(pBox->GetSafeHwnd(), kAnimationMs, dwHide);
  pBox->DestroyWindow();
  m_pMessageBox = nullptr;
  InvalidateChildren(this);
  Invalidate(TRUE);
  UpdateWindow();
  return result;
}

int CMainFrame::ShowBox(CMessageBox* pBox, const fr::BoxLook& look, const std::function<BOOL(const CRect&)>& create,
                        bool bHideFirst, bool bInput) {
  if (!StyleBox(pBox, look.pointTenths, look.design, look.caption, look.buttonTop)) return -1;
  if (!create(BoxRect())) return -1;
  return RunBox(pBox, look.showAnimation, look.hideAnimation, bHideFirst, bInput);
}

int CMainFrame::ShowMessageBox(LPCWSTR pszText, LPCWSTR pszCaption, UINT uType, int* pnCheck, BOOL bInput) {
  if (IsBoxShown()) return 0;
  const HWND focusBefore = ::GetFocus();
  CMessageBox box(m_pResHolder.get());
  // The right-to-left box with a check box is shown without first hiding it.
  bool hideFirst = !(IsRightToLeftUi() && pnCheck);
  const int result = ShowBox(&box, kMessageLook, [&](const CRect& rc) {
    return box.Create(pszText, pszCaption, WS_POPUP | WS_VISIBLE, uType, rc, this, kMessageLook.id, pnCheck, bInput);
  }, hideFirst, bInput != FALSE);
  // The box took the focus with it: the keys go back where they went before it.
  if (::GetFocus() == nullptr && GetSafeHwnd()) ::SetFocus(focusBefore && ::IsWindow(focusBefore) ? focusBefore : m_hWnd);
  return result;
}

int CMainFrame::Show3DConfigBox(LPCWSTR pszCaption, UINT uType) {
  if (IsBoxShown()) return 0;
  EnsureDevicesReady();
  Stereo3DSettings* settings = Get3DSettings();
  if (!settings) return -1;
  auto box = std::make_unique<CConfigBox>(m_pResHolder.get(), settings);
  int result = ShowBox(box.get(), kConfigLook, [&](const CRect& rc) {
    return box->Create(pszCaption, WS_POPUP | WS_VISIBLE, uType, rc, this, kConfigLook.id);
  }, true, false);
  SetFocus();
  return result;
}

int CMainFrame::ShowDeviceDlg(LPCWSTR pszCaption, UINT uType, int* pnMode, DeviceChoice* pResult) {
  if (IsBoxShown()) return 0;
  EnsureDevicesReady();
  auto box = std::make_unique<CDeviceDlg>(m_pResHolder.get(), pnMode, pResult);
  int result = ShowBox(box.get(), kDeviceLook, [&](const CRect& rc) {
    return box->Create(pszCaption, WS_POPUP | WS_VISIBLE, uType, rc, this, kDeviceLook.id);
  }, true, false);
  SetFocus();
  return result;
}

// The CI menu box runs in the modal loop on the thread that asks for it.
int CMainFrame::RunCicaBox(CCICABox* pBox, const BYTE* pMmiBlock, DWORD dwAnimationMs) {
  if (m_pCicaBox) return 0;
  pBox->SetControlSize(640, 512);
  pBox->m_bRightToLeft = IsRightToLeftUi();
  const HWND focusBefore = ::GetFocus();
  if (!pBox->Create(pMmiBlock, WS_POPUP | WS_VISIBLE, BoxRect(), this, fr::kCicaBoxId)) return -1;
  m_pCicaBox = pBox;
  pBox->ShowWindow(SW_HIDE);
  AnimateWindow(pBox->GetSafeHwnd(), dwAnimationMs, AW_ACTIVATE | AW_CENTER);
  Invalidate(TRUE);
  UpdateWindow();
  pBox->SetFocus();
  InvalidateChildren(this);
  m_nCiInitTimer = SetTimer(fr::kCiInitTimer, 1000, nullptr);
  const int result = RunModalLoop();
  KillTimer(fr::kCiInitTimer);
  m_nCiInitTimer = 0;
  pBox->DestroyWindow();
  m_pCicaBox = nullptr;
  InvalidateChildren(this);
  Invalidate(TRUE);
  UpdateWindow();
  ::SetFocus(focusBefore && ::IsWindow(focusBefore) ? focusBefore : m_hWnd);
  return result;
}

int CMainFrame::ShowCicaBox(void* pSlotContext, int* pnSlot, const BYTE* pMmiBlock) {
  if (m_pCicaBox || !pSlotContext) return 0;
  const auto* context = static_cast<const CiSlotContext*>(pSlotContext);
  const BYTE slot = static_cast<BYTE>(pnSlot ? *pnSlot : context->m_nSlot);
  CCICABox box(m_pResHolder.get(), context->m_nDeviceIndex, slot, this);
  return RunCicaBox(&box, pMmiBlock, 100);
}

int CMainFrame::ShowCicaBoxEx(const BYTE* pMmiData) {
  if (m_pCicaBox) return 0;
  CCICABox box(m_pResHolder.get());
  return RunCicaBox(&box, pMmiData, 200);
}
