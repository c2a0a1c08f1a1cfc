// MessageBox.cpp: images, button sets, wrapping, drawing, scrolling and answering of the message
// box.
#include "ui/controls/MessageBox.h"

#include <cwctype>

#include "app/skin/ResHolder.h"

namespace {
constexpr int kMaxButtons = 3;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatMs = 100;
constexpr int kCheckBoxId = 100;
constexpr int kInputId = 101;
constexpr int kCheckTextId = 1038;
constexpr UINT kRtlTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr int kArrowRight = 630;  // the arrows' right edge in the 640 x 512 layout
constexpr int kArrowsTop = 65;
constexpr int kArrowsBottom = 430;

// Image table indices.
enum : int {
  kButtonNormal = 0,
  kButtonPressed = 1,
  kButtonFocus = 2,
  kButtonDisabled = 3,
  kCheckFirst = 4,
  kCheckLast = 11,
  kBackground = 12,
  kIcon = 13,
  kUpArrow = 14,
  kUpArrowDisabled = 15,
  kDownArrow = 16,
  kDownArrowDisabled = 17,
  kImageCount = 18
};

struct ButtonDef {
  UINT id;
  int textId;
};

// The buttons of a type (the low four bits of the flags), left to right.
std::vector<ButtonDef> ButtonsOf(UINT type) {
  switch (type) {
    case MB_OKCANCEL: return {{IDOK, 253}, {IDCANCEL, 163}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, 256}, {IDRETRY, 254}, {IDIGNORE, 257}};
    case MB_YESNOCANCEL: return {{IDYES, 160}, {IDNO, 161}, {IDCANCEL, 163}};
    case MB_YESNO: return {{IDYES, 160}, {IDNO, 161}};
    case MB_RETRYCANCEL: return {{IDRETRY, 254}, {IDCANCEL, 163}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, 163}, {IDTRYAGAIN, 258}, {IDCONTINUE, 255}};
    case 7: return {{IDMSGBOX_FIRST, 531}, {IDMSGBOX_SECOND, 532}};
    case 8: return {{IDMSGBOX_FIRST, 531}, {IDMSGBOX_THIRD, 201}};
    default: return {{IDOK, 253}};
  }
}

int IconImageId(UINT flags) {
  switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return 2259;
    case MB_ICONQUESTION: return 2260;
    case MB_ICONEXCLAMATION:
    case MB_ICONASTERISK: return 2258;
    default: return 0;
  }
}

CSize SizeOf(CBitmap* bitmap) {
  BITMAP bm{};
  if (bitmap && bitmap->GetSafeHandle()) bitmap->GetBitmap(&bm);
  return CSize(bm.bmWidth, bm.bmHeight);
}

CString TrimRight(CString s) {
  int n = s.GetLength();
  while (n > 0 && std::iswspace(static_cast<wint_t>(s[n - 1]))) --n;
  return s.Left(n);
}

CString TrimLeft(const CString& s) {
  int i = 0;
  while (i < s.GetLength() && std::iswspace(static_cast<wint_t>(s[i]))) ++i;
  return s.Mid(i);
}

}  // namespace

namespace zanti::controls {

// Lines of about 50 characters, counted rather than measured: a capital costs 1.3.
std::vector<CString> WrapBoxText(const CString& source) {
  std::vector<CString> lines;
  CString text = source + L" ";
  CString line;
  int s = 0;
  double capacity = 50.0;
  for (;;) {
    int found = text.Find(L' ', s);
    if (found < 0) break;
    int p = found;
    if (p > static_cast<int>(capacity)) {
      lines.push_back(TrimRight(line));
      text = TrimLeft(text.Mid(s > 0 ? s - 1 : 0));
      line.Empty();
      s = 0;
      capacity = 50.0;
      p = text.Find(L' ', 0);
      if (p < 0) break;
    }
    for (int i = s; i < p; ++i) {
      WCHAR c = text[i];
      line += c;
      if (static_cast<WCHAR>(std::towlower(static_cast<wint_t>(c))) != c) capacity -= 0.3;
    }
    line += L' ';
    s = p + 1;
  }
  lines.push_back(line);
  return lines;
}
}  // namespace zanti::controls

zanti::controls::ControlClass CMessageBox::s_class{L"MorlMessageBox", CS_VREDRAW | CS_HREDRAW, true};

// --- CMessageButtonInfo ---

CMessageButtonInfo::CMessageButtonInfo(CSize size, UINT id, const CRect& rect)
    : m_szButton(size), m_nId(id), m_rcButton(rect) {}

CMessageButtonInfo::~CMessageButtonInfo() {
  if (m_pButton && m_pButton->m_hWnd) m_pButton->DestroyWindow();
}

// --- CMessageBox ---

CMessageBox::CMessageBox(CResHolder* pResHolder) : CCommonControl(WM_CTLCOLORDLG), m_pResHolder(pResHolder) {
  m_nTextFormat = DT_CENTER;
  m_Images.resize(kImageCount, nullptr);
  m_bCacheBackground = false;
  m_bDimWhenModal = false;
  SetFamilyClass(&s_class);
}

CMessageBox::~CMessageBox() {
  if (m_hWnd) DestroyWindow();
}

CSlideButton* CMessageBox::GetButton(int index) const {
  if (index < 0 || index >= kMaxButtons || !m_Buttons[static_cast<size_t>(index)]) return nullptr;
  return m_Buttons[static_cast<size_t>(index)]->m_pButton.get();
}

void CMessageBox::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex == kButtonNormal) m_bmButton = SizeOf(pBitmap);
  if (nIndex == kCheckFirst) m_bmCheck = SizeOf(pBitmap);
}

void CMessageBox::LoadChain(std::initializer_list<std::array<int, 3>> chain) {
  if (!m_pResHolder) return;
  for (const auto& [index, id, alpha] : chain) {
    HBITMAP h = alpha ? m_pResHolder->LoadAlphaImageById(id) : m_pResHolder->LoadImageById(id);
    if (!h) return;  // the rest of this chain stays empty
    auto* bitmap = new CBitmap;
    bitmap->Attach(h);
    delete SetImage(index, bitmap);
  }
}

void CMessageBox::LoadImages(UINT uFlags) {
  LoadChain({{kBackground, 2253, 0},
             {kButtonNormal, 2254, 1},
             {kButtonPressed, 2256, 0},
             {kButtonFocus, 2257, 1},
             {kButtonDisabled, 2255, 0},
             {kUpArrow, 2112, 0},
             {kUpArrowDisabled, 2114, 0},
             {kDownArrow, 2113, 0},
             {kDownArrowDisabled, 2115, 0}});
  if (int icon = IconImageId(uFlags)) LoadChain({{kIcon, icon, 1}});
}

void CMessageBox::LoadButtonTexts(UINT type) {
  std::vector<ButtonDef> defs = ButtonsOf(type);
  for (size_t i = 0; i < defs.size(); ++i) {
    m_ButtonTexts[i].Empty();
    if (m_pResHolder) m_pResHolder->LoadStrById(defs[i].textId, &m_ButtonTexts[i]);
  }
}

void CMessageBox::AddButton(int index, UINT id, const CRect& rect) {
  auto info = std::make_unique<CMessageButtonInfo>(rect.Size(), id, rect);
  info->m_pButton = std::make_unique<CSlideButton>();
  info->m_pButton->m_bDrawByCallback = TRUE;
  info->m_pButton->m_bOwnImages = FALSE;
  info->m_pButton->m_nTextFormat |= DT_CENTER;
  m_Buttons[static_cast<size_t>(index)] = std::move(info);
}

void CMessageBox::SetButtons(UINT type) {
  std::vector<ButtonDef> defs = ButtonsOf(type);
  // A skin without the button picture still gets buttons that can be pressed.
  constexpr SIZE kButtonWithoutPicture{150, 45};
  const int bw = m_bmButton.cx > 0 ? m_bmButton.cx : kButtonWithoutPicture.cx;
  const int bh = m_bmButton.cy > 0 ? m_bmButton.cy : kButtonWithoutPicture.cy;
  const int W = m_szControl.cx;
  if (m_nButtonTop == 0) m_nButtonTop = m_szControl.cy - 20 - bh;
  int left[kMaxButtons] = {};
  if (defs.size() == 1) {
    left[0] = (W - bw) / 2;
  } else if (defs.size() == 2) {
    left[0] = (W / 2 - bw) / 2;
    left[1] = left[0] + W / 2;
  } else {
    left[0] = (W / 3 - bw) / 2;
    left[1] = left[0] + W / 3;
    left[2] = left[1] + W / 3;
  }
  for (size_t i = 0; i < defs.size(); ++i)
    AddButton(static_cast<int>(i), defs[i].id, CRect(left[i], m_nButtonTop, left[i] + bw, m_nButtonTop + bh));
}

void CMessageBox::PrepareCheckBox() {
  if (m_pResHolder) m_pResHolder->LoadStrById(kCheckTextId, &m_strCheckText);
  LoadChain({{4, 2221, 0}, {5, 2225, 0}, {6, 2223, 0}, {7, 2227, 0},
             {8, 2224, 0}, {9, 2228, 0}, {10, 2222, 0}, {11, 2226, 0}});
  m_pCheckBox = std::make_unique<CCheckBox>(FALSE, FALSE);
  m_pCheckBox->m_bOwnImages = FALSE;
  m_rcCheckBox.SetRect(30, m_nButtonTop - 20 - m_bmCheck.cy, m_szControl.cx - 20, m_nButtonTop - 20);
  m_pCheckBox->SetControlSize(m_rcCheckBox.Size());
  if (m_bRightToLeft) {
    m_pCheckBox->m_bRightToLeft = TRUE;
    m_pCheckBox->m_nTextFormat = kRtlTextFormat;
  }
}

void CMessageBox::PrepareInput() {
  m_bInput = true;
  m_pInput = std::make_unique<CEditControl>();
  if (m_bRightToLeft) {
    m_pInput->m_bRightToLeft = TRUE;
    m_pInput->m_nTextFormat = kRtlTextFormat;
  }
  m_rcInput.SetRect(60, m_rcCaption.bottom + 90, m_szControl.cx - 60, m_rcCaption.bottom + 150);
}

void CMessageBox::WrapText() {
  m_Lines = zanti::controls::WrapBoxText(m_strText);
  m_nPageLines = m_Images[kIcon] ? 6 : 10;
  m_nLineCount = static_cast<int>(m_Lines.size());
  if (m_nLineCount <= m_nPageLines) return;
  m_bScroll = true;
  m_bDownEnabled = true;
  CSize arrow = SizeOf(m_Images[kUpArrow]);
  m_rcUpArrow.SetRect(kArrowRight - arrow.cx, kArrowsTop, kArrowRight, kArrowsTop + arrow.cy);
  m_rcDownArrow.SetRect(kArrowRight - arrow.cx, kArrowsBottom - arrow.cy, kArrowRight, kArrowsBottom);
}

BOOL CMessageBox::Create(LPCWSTR pszText, LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect,
                         CWnd* pParent, UINT nId, int* pCheckResult, BOOL bInput) {
  if (!pszCaption || !*pszCaption) {
    m_rcCaption.top = 0;
    m_rcCaption.bottom = 0;
  }
  m_strText = pszText ? pszText : L"";
  m_nBoxId = nId;
  LoadImages(uFlags);
  const UINT type = uFlags & MB_TYPEMASK;
  LoadButtonTexts(type);
  SetButtons(type);
  m_nCurButton = (uFlags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (uFlags & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
  // A default the type does not have (MB_DEFBUTTON3 on two buttons) falls back to the first.
  if (!m_Buttons[static_cast<size_t>(m_nCurButton)]) m_nCurButton = 0;
  if (pCheckResult) {
    m_pCheckResult = pCheckResult;
    PrepareCheckBox();
  }
  if (bInput) PrepareInput();
  WrapText();
  return CreateEx(0, nullptr, pszCaption ? pszCaption : L"", dwStyle, rect, pParent, nId);
}

BOOL CMessageBox::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass) return CCommonControl::PreCreateWindow(cs);
  if (!CCommonControl::PreCreateWindow(cs)) return FALSE;
  cs.hMenu = nullptr;  // a popup's id travels in the menu field; the box reports m_nBoxId instead
  return TRUE;
}

BOOL CMessageBox::GetButtonRect(const int& nId, RECT& rect) const {
  for (const auto& b : m_Buttons) {
    if (b && static_cast<int>(b->m_nId) == nId) {
      rect = b->m_rcButton;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CMessageBox::SetButtonRect(const int& nId, const RECT& rect) {
  for (const auto& b : m_Buttons) {
    if (b && static_cast<int>(b->m_nId) == nId) {
      b->m_rcButton = CRect(&rect);
      b->m_szButton = b->m_rcButton.Size();
      return TRUE;
    }
  }
  return FALSE;
}

// --- children ---

int CMessageBox::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  // The scale of the window being made, until WM_SIZE gives the real one.
  if (m_szControl.cx > 0 && m_szControl.cy > 0) {
    m_fScaleX = static_cast<float>(cs->cx) / static_cast<float>(m_szControl.cx);
    m_fScaleY = static_cast<float>(cs->cy) / static_cast<float>(m_szControl.cy);
  }
  const DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  if (m_pCheckBox) {
    for (int i = kCheckFirst; i <= kCheckLast; ++i) m_pCheckBox->SetImage(i, m_Images[static_cast<size_t>(i)]);
    m_pCheckBox->SetControlFont(m_pFont);
    if (!m_pCheckBox->Create(m_strCheckText, child, ToWindow(m_rcCheckBox), this, kCheckBoxId)) m_pCheckBox.reset();
  }
  if (m_pInput) {
    m_pInput->SetControlSize(m_rcInput.Size());
    m_pInput->SetControlFont(m_pFont);
    if (!m_pInput->Create(child | ES_PASSWORD, ToWindow(m_rcInput), this, kInputId)) m_pInput.reset();
  }
  for (size_t i = 0; i < m_Buttons.size(); ++i) {
    CMessageButtonInfo* info = m_Buttons[i].get();
    if (!info) continue;
    CSlideButton* b = info->m_pButton.get();
    for (int k = kButtonNormal; k <= kButtonDisabled; ++k) b->SetImage(k, m_Images[static_cast<size_t>(k)]);
    b->SetControlSize(info->m_szButton);
    b->SetControlFont(m_pFont);
    if (!b->Create(m_ButtonTexts[i], child, info->m_rcButton, this, info->m_nId)) m_Buttons[i].reset();
  }
  if (m_pInput) m_pInput->SetFocus();
  else FocusButton(m_nCurButton);
  return 0;
}

void CMessageBox::OnSize(UINT type, int cx, int cy) {
  CCommonControl::OnSize(type, cx, cy);
  for (const auto& b : m_Buttons)
    if (b && b->m_pButton->m_hWnd) b->m_pButton->MoveWindow(ToWindow(b->m_rcButton), TRUE);
  if (m_pCheckBox && m_pCheckBox->m_hWnd) m_pCheckBox->MoveWindow(ToWindow(m_rcCheckBox), TRUE);
  if (m_pInput && m_pInput->m_hWnd) m_pInput->MoveWindow(ToWindow(m_rcInput), TRUE);
}

void CMessageBox::OnDestroy() {
  CCommonControl::OnDestroy();
  for (auto& b : m_Buttons) b.reset();
  if (m_pCheckBox) {
    // 0 for a checked box, 1 for an unchecked one, as the callers read it.
    if (m_pCheckResult) *m_pCheckResult = m_pCheckBox->GetCheck() ? 0 : 1;
    m_pCheckBox->DestroyWindow();
    m_pCheckBox.reset();
  }
  if (m_pInput) {
    m_pInput->DestroyWindow();
    m_pInput.reset();
  }
  if (m_nRepeatTimer) KillTimer(m_nRepeatTimer);
  m_nRepeatTimer = 0;
}

void CMessageBox::FocusButton(int index) {
  if (index < 0 || index >= kMaxButtons) return;
  const auto& info = m_Buttons[static_cast<size_t>(index)];
  if (info && info->m_pButton->m_hWnd) info->m_pButton->SetFocus();
}

int CMessageBox::IndexOfChild(HWND child) const {
  for (size_t i = 0; i < m_Buttons.size(); ++i)
    if (m_Buttons[i] && m_Buttons[i]->m_pButton->m_hWnd == child) return static_cast<int>(i);
  return -2;
}

bool CMessageBox::HasChildWithId(int id) const { return ::GetDlgItem(m_hWnd, id) != nullptr; }

// --- answering ---

void CMessageBox::CopyInputText() {
  if (m_pInput && m_pInput->m_hWnd) m_pInput->GetWindowText(m_strInput);
}

void CMessageBox::PostResult(UINT command) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(WM_CONTROL_RESULT, LOWORD(m_nBoxId), static_cast<LPARAM>(LOWORD(command)));
}

LRESULT CMessageBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    const UINT command = LOWORD(wParam);
    if (m_pInput && command == IDOK) CopyInputText();
    PostResult(command);
    return 0;
  }
  // Alt+F4 is answered here and closes the parent once, by the WM_CLOSE posted after the
  // answer: neither the key nor the close command it makes goes on to the parent as well.
  if (message == WM_SYSKEYDOWN && wParam == VK_F4) {
    OnSysKeyDown(VK_F4, LOWORD(lParam), HIWORD(lParam));
    return 0;
  }
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return 0;
  return CCommonControl::WindowProc(message, wParam, lParam);
}

BOOL CMessageBox::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYUP && msg->wParam == VK_RETURN && m_pInput) {
    CopyInputText();
    PostResult(IDOK);
  }
  return CCommonControl::PreTranslateMessage(msg);
}

void CMessageBox::OnSysKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (ch != VK_F4) {
    CCommonControl::OnSysKeyDown(ch, repeat, flags);
    return;
  }
  CWnd* parent = GetParent();
  if (!parent || !::IsWindow(parent->m_hWnd)) return;
  const UINT answer = HasChildWithId(IDNO) ? IDNO : HasChildWithId(IDCANCEL) ? IDCANCEL : 0;
  // Sent, so that the parent's loop has its answer before the WM_CLOSE posted after it.
  parent->SendMessage(WM_CONTROL_RESULT, LOWORD(m_nBoxId), static_cast<LPARAM>(answer));
  parent->PostMessage(WM_CLOSE);
}

// --- keyboard and focus ---

void CMessageBox::StepButton(int step) {
  for (int i = m_nCurButton + step; i >= 0 && i < kMaxButtons; i += step) {
    if (m_Buttons[static_cast<size_t>(i)]) {
      m_nCurButton = i;
      FocusButton(i);
      return;
    }
  }
}

void CMessageBox::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  CWnd* focus = GetFocus();
  const bool checkFocused = m_pCheckBox && focus == m_pCheckBox.get();
  switch (ch) {
    case VK_LEFT:
    case VK_RIGHT:
      if (!checkFocused) StepButton(ch == VK_LEFT ? -1 : 1);
      return;
    case VK_UP:
      if (m_pCheckBox && !checkFocused) {
        m_pCheckBox->SetFocus();
        m_nCurButton = -1;
      }
      return;
    case VK_DOWN:
      if (m_pCheckBox && (checkFocused || focus == this || !focus)) {
        m_nCurButton = 0;
        FocusButton(0);
      }
      return;
    default:
      CCommonControl::OnKeyDown(ch, repeat, flags);
  }
}

BOOL CMessageBox::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (wnd && wnd != this && ::GetParent(wnd->m_hWnd) == m_hWnd) {
    if (CWnd::GetFocus() != wnd) wnd->SetFocus();
    if (m_pCheckBox && wnd->m_hWnd == m_pCheckBox->m_hWnd) m_nCurButton = -1;
    else if (int i = IndexOfChild(wnd->m_hWnd); i >= 0) m_nCurButton = i;
  }
  return CCommonControl::OnSetCursor(wnd, hitTest, message);
}

void CMessageBox::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  if (m_pInput && m_pInput->m_hWnd) m_pInput->SetFocus();
  else if (m_nCurButton == -1 && m_pCheckBox && m_pCheckBox->m_hWnd) m_pCheckBox->SetFocus();
  else FocusButton(m_nCurButton);
}

HBRUSH CMessageBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlType) {
  HBRUSH brush = CCommonControl::OnCtlColor(dc, wnd, ctlType);
  dc->SetBkMode(TRANSPARENT);
  COLORREF colour = m_crChildFocus;
  if (!wnd || !wnd->IsWindowEnabled()) {
    colour = m_crChildDisabled;
  } else if (CWnd::GetFocus() != wnd) {
    colour = m_crChildNormal;
  } else if (CWnd::GetCapture() == wnd || ::GetKeyState(VK_RETURN) < 0 || ::GetKeyState(VK_SPACE) < 0) {
    colour = m_crChildPressed;
  }
  dc->SetTextColor(colour);
  return brush;
}

// --- scrolling ---

void CMessageBox::RepaintScrollBand() {
  CRect client;
  GetClientRect(&client);
  CRect band = ToWindow(CRect(0, m_rcUpArrow.top, 0, m_rcDownArrow.bottom));
  band.left = 0;
  band.right = client.right;
  InvalidateRect(&band, FALSE);
  UpdateWindow();
}

void CMessageBox::ScrollUp() {
  if (--m_nFirstLine <= 0) {
    m_nFirstLine = 0;
    m_bUpEnabled = false;
  }
  m_bDownEnabled = true;
  RepaintScrollBand();
}

void CMessageBox::ScrollDown() {
  ++m_nFirstLine;
  if (m_nFirstLine + m_nPageLines >= m_nLineCount) {
    m_nFirstLine = m_nLineCount - m_nPageLines;
    m_bDownEnabled = false;
  }
  m_bUpEnabled = true;
  RepaintScrollBand();
}

CRect CMessageBox::ThumbRect() const {
  if (m_nLineCount <= 0) return CRect();
  const int L = m_rcDownArrow.top - m_rcUpArrow.bottom;
  const int top = m_rcUpArrow.bottom + L * m_nFirstLine / m_nLineCount;
  return CRect(m_rcUpArrow.left, top, m_rcUpArrow.right, top + L * m_nPageLines / m_nLineCount);
}

void CMessageBox::OnLButtonDown(UINT flags, CPoint pt) {
  if (m_bScroll) {
    const bool inUp = ToWindow(m_rcUpArrow).PtInRect(pt);
    const bool inDown = ToWindow(m_rcDownArrow).PtInRect(pt);
    if (inUp) {
      if (m_bUpEnabled) ScrollUp();
      m_bRepeatUp = true;
    } else if (inDown) {
      if (m_bDownEnabled) ScrollDown();
      m_bRepeatUp = false;
    }
    if (inUp || inDown) {
      m_nRepeatTimer = SetTimer(kRepeatTimer, kRepeatMs, nullptr);
    } else if (ToWindow(ThumbRect()).PtInRect(pt)) {
      m_bDragging = true;
    }
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CMessageBox::OnLButtonUp(UINT flags, CPoint pt) {
  m_bDragging = false;
  if (m_nRepeatTimer) KillTimer(m_nRepeatTimer);
  m_nRepeatTimer = 0;
  CCommonControl::OnLButtonUp(flags, pt);
}

void CMessageBox::OnTimer(UINT_PTR id) {
  if (id != m_nRepeatTimer || id == 0) {
    CCommonControl::OnTimer(id);
    return;
  }
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  if (m_bRepeatUp) {
    if (m_bUpEnabled && ToWindow(m_rcUpArrow).PtInRect(pt)) ScrollUp();
  } else if (m_bDownEnabled && ToWindow(m_rcDownArrow).PtInRect(pt)) {
    ScrollDown();
  }
}

void CMessageBox::OnMouseMove(UINT flags, CPoint pt) {
  if (m_bScroll) {
    m_bThumbHover = ToWindow(ThumbRect()).PtInRect(pt) != FALSE;
    if (m_bDragging) {
      const int U = static_cast<int>(static_cast<float>(m_rcUpArrow.bottom) * m_fScaleY);
      const int D = static_cast<int>(static_cast<float>(m_rcDownArrow.top) * m_fScaleY);
      const int last = m_nLineCount - m_nPageLines;
      if (pt.y > D) m_nFirstLine = last;
      else if (pt.y < U) m_nFirstLine = 0;
      else if (D > U) m_nFirstLine = std::min(last, (pt.y - U) * m_nLineCount / (D - U));
      m_bUpEnabled = m_nFirstLine > 0;
      m_bDownEnabled = m_nFirstLine + m_nPageLines < m_nLineCount;
    }
    RepaintScrollBand();
  }
  CCommonControl::OnMouseMove(flags, pt);
}

// --- drawing ---

void CMessageBox::DrawLines(CDC* pDC, const CRect& area) {
  const int band = m_nPageLines > 0 ? area.Height() / m_nPageLines : 0;
  for (int i = 0; i < m_nPageLines && m_nFirstLine + i < m_nLineCount; ++i) {
    CRect r(area.left, area.top + i * band, area.right, area.top + (i + 1) * band);
    const size_t line = static_cast<size_t>(m_nFirstLine) + static_cast<size_t>(i);
    pDC->DrawText(m_Lines[line], &r, m_nTextFormat | DT_SINGLELINE);
  }
}

void CMessageBox::CaptureChild(CDC* pDC, CCommonControl* child, const CRect& design, const CRect& area) {
  if (!child || !child->m_hWnd) return;
  CRect meet;
  if (!meet.IntersectRect(&design, &area)) return;
  CPoint pos = design.TopLeft();
  child->CaptureBackground(pDC, &pos);
  child->Invalidate(FALSE);
}

void CMessageBox::CaptureChildren(CDC* pDC, const CRect& area) {
  CaptureChild(pDC, m_pCheckBox.get(), m_rcCheckBox, area);
  CaptureChild(pDC, m_pInput.get(), m_rcInput, area);
  for (const auto& b : m_Buttons)
    if (b) CaptureChild(pDC, b->m_pButton.get(), b->m_rcButton, area);
}

void CMessageBox::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const int W = m_szControl.cx;
  const CRect whole(0, 0, W, m_szControl.cy);
  if (CBitmap* bg = m_Images[kBackground]) {
    CSize s = SizeOf(bg);
    pScratchDC->SelectObject(bg);
    pDC->TransparentBlt(0, 0, whole.Width(), whole.Height(), pScratchDC, 0, 0, s.cx, s.cy, m_crColorKey);
  }
  pDC->SetBkMode(TRANSPARENT);
  CRect text(20, 20, W - 20, 0);
  auto mirrored = [&](CRect r) { return m_bRightToLeft ? CRect(W - r.right, r.top, W - r.left, r.bottom) : r; };
  if (!m_rcCaption.IsRectEmpty()) {
    CString caption;
    GetWindowText(caption);
    pDC->SetTextColor(m_crCaption);
    BeginUnmirroredText(pDC);
    CRect r = mirrored(m_rcCaption);
    pDC->DrawText(caption, &r, DT_VCENTER | DT_SINGLELINE | (m_bRightToLeft ? DT_RIGHT : 0));
    EndUnmirroredText(pDC);
    text.top = m_rcCaption.bottom + 20;
  }
  if (CBitmap* icon = m_Images[kIcon]) {
    CSize s = SizeOf(icon);
    pScratchDC->SelectObject(icon);
    pDC->AlphaBlend((W - s.cx) / 2, text.top, s.cx, s.cy, pScratchDC, 0, 0, s.cx, s.cy,
                    BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    text.top += s.cy;
  }
  text.bottom = m_nButtonTop - 20;
  pDC->SetTextColor(m_crText);
  if (m_bScroll) {
    text.right -= 20;
    struct Arrow {
      const CRect& rc;
      int on, off;
      bool enabled;
    };
    for (const Arrow& a : {Arrow{m_rcUpArrow, kUpArrow, kUpArrowDisabled, m_bUpEnabled},
                           Arrow{m_rcDownArrow, kDownArrow, kDownArrowDisabled, m_bDownEnabled}}) {
      CBitmap* image = m_Images[static_cast<size_t>(a.enabled ? a.on : a.off)];
      if (!image) continue;
      CSize s = SizeOf(image);
      pScratchDC->SelectObject(image);
      pDC->TransparentBlt(a.rc.left, a.rc.top, a.rc.Width(), a.rc.Height(), pScratchDC, 0, 0, s.cx, s.cy,
                          m_crColorKey);
    }
    CRect thumb = ThumbRect();
    pDC->FillSolidRect(&thumb, m_bThumbHover ? 0x00CCFF : 0xA7A7A7);
    CBrush frame(m_bThumbHover ? 0x00FFF6 : 0xDFDFDF);
    pDC->FrameRect(&thumb, &frame);
  }
  BeginUnmirroredText(pDC);
  CRect area = mirrored(text);
  if (m_bScroll) {
    DrawLines(pDC, area);
  } else {
    pDC->DrawText(m_strText, &area, m_nTextFormat | DT_WORDBREAK | DT_EDITCONTROL);
  }
  EndUnmirroredText(pDC);
  CaptureChildren(pDC, CRect(pRect));
}
