// KeyboardCtrl.cpp: layout, captions, drawing, digit selection, pulse, injection and pointer
// and key navigation of the on-screen keyboard.
#include "ui/controls/KeyboardCtrl.h"

#include <algorithm>

#include "platform/sys/Clock.h"

namespace {

constexpr UINT_PTR kPulseTimer = 1;
constexpr UINT_PTR kWaveTimer = 2;
constexpr DWORD kInjectGuardMs = 100;

int WidthOf(CBitmap* b, int fallback) {
  if (!b || !b->GetSafeHandle()) return fallback;
  BITMAP bm{};
  b->GetBitmap(&bm);
  return bm.bmWidth;
}

bool IsShiftOrAlt(UINT vk) {
  return vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
}

}  // namespace

CKeyboardCtrl::CKeyboardCtrl(CWnd* pTarget) : CCommonControl(WM_CTLCOLORDLG), m_pTarget(pTarget) {
  m_Images.resize(20, nullptr);
  m_dwLastInject = ::GetTickCount();
}

CKeyboardCtrl::~CKeyboardCtrl() {
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CKeyboardCtrl::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(nullptr, text, style, rect, parent, id);
}

void CKeyboardCtrl::UpdateLayout() { m_szKey = CSize((m_szControl.cx - 100) / 11, (m_szControl.cy - 40) / 9); }

void CKeyboardCtrl::OnImageSet(int nIndex, CBitmap* pBitmap) {
  if (nIndex == 0 && pBitmap && pBitmap->GetSafeHandle()) {
    BITMAP bm{};
    pBitmap->GetBitmap(&bm);
    m_szImage0 = CSize(bm.bmWidth, bm.bmHeight);
  }
}

bool CKeyboardCtrl::IsSpecial(const KeyboardKey* k) const {
  switch (k->vk) {
    case VK_BACK:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_CAPITAL:
    case VK_SHIFT:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

CKeyboardCtrl::KeyInfo CKeyboardCtrl::GetKeyInfo(UINT vk) const {
  for (const auto& k : m_Keys)
    if (k->vk == vk) return {k->rect, k->vk, k->caption, k->state, k->alpha};
  return {CRect(), 0, CString(), 0, 0};
}

UINT CKeyboardCtrl::GetFocusKey() const { return m_pFocusKey ? m_pFocusKey->vk : 0; }

// --- keys ---

void CKeyboardCtrl::BuildKeys() {
  const int w = m_szKey.cx, h = m_szKey.cy;
  auto add = [this](CRect rect, UINT vk, int state, LPCWSTR caption = L"") {
    auto key = std::make_unique<KeyboardKey>();
    key->rect = rect;
    key->vk = vk;
    key->state = state;
    key->caption = caption;
    m_Keys.push_back(std::move(key));
    return m_Keys.back().get();
  };
  auto cell = [w, h](int row, int col) { return CRect(col * (w + 10), row * (h + 5), col * (w + 10) + w, row * (h + 5) + h); };
  for (UINT i = 0; i < 26; ++i) add(cell(1 + static_cast<int>(i) / 10, 1 + static_cast<int>(i) % 10), 'A' + i, kCharBase);
  const UINT digits[10] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
  for (int i = 0; i < 10; ++i) add(cell(4, 1 + i), digits[i], kCharBase);
  const UINT oem[10] = {VK_OEM_3, VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_5,     VK_OEM_4,
                        VK_OEM_6, VK_OEM_1,     VK_OEM_7,    VK_OEM_COMMA, VK_OEM_PERIOD};
  for (int i = 0; i < 10; ++i) add(cell(5, 1 + i), oem[i], kCharBase);
  add(cell(6, 1), VK_OEM_2, kCharBase);
  // Rows 7 and 8: from column 1's left edge, each key as wide as its normal image.
  auto row = [&](int r, std::initializer_list<std::tuple<UINT, int, LPCWSTR>> keys) {
    int x = w + 10;
    std::vector<KeyboardKey*> made;
    for (auto [vk, base, caption] : keys) {
      const int kw = WidthOf(m_Images[static_cast<size_t>(base)], w);
      made.push_back(add(CRect(x, r * (h + 5), x + kw, r * (h + 5) + h), vk, base, caption));
      x += kw + 10;
    }
    return made;
  };
  row(7, {{VK_BACK, kBackBase, L""}, {VK_LEFT, kLeftBase, L""}, {VK_RIGHT, kRightBase, L""}});
  auto mods = row(8, {{VK_CAPITAL, kModBase, L"Caps"}, {VK_SHIFT, kModBase, L"Shift"}, {VK_RMENU, kModBase, L"Alt"}});
  m_pShiftKey = mods[1];
  m_pAltKey = mods[2];
}

void CKeyboardCtrl::UpdateKeyCaps() {
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  for (auto& k : m_Keys) {
    if (IsSpecial(k.get())) continue;
    k->caption.Empty();
    const UINT scan = ::MapVirtualKeyW(k->vk, MAPVK_VK_TO_VSC);
    if (!scan) continue;
    WCHAR buffer[2] = {};
    const int n = ::ToUnicode(k->vk, scan, state, buffer, 2, 0);
    if (n == 1 || n == -1 || n >= 2) {
      k->caption = CString(n >= 2 ? buffer[1] : buffer[0]);
      k->state = k.get() == m_pFocusKey ? 2 : 0;
    } else {
      k->state = 3;
    }
  }
}

void CKeyboardCtrl::RepaintKey(const KeyboardKey* k) {
  if (!k || !m_hWnd) return;
  CRect r = k->rect;
  r.right += 10;
  r.bottom += 5;
  CRect win(static_cast<int>(static_cast<float>(r.left) * m_fScaleX), static_cast<int>(static_cast<float>(r.top) * m_fScaleY),
            static_cast<int>(static_cast<float>(r.right) * m_fScaleX) + 1,
            static_cast<int>(static_cast<float>(r.bottom) * m_fScaleY) + 1);
  InvalidateRect(&win, FALSE);
}

void CKeyboardCtrl::Highlight(KeyboardKey* k) {
  if (!k) return;
  const int before = k->state;
  if (k->state % 4 == 0)
    k->state += 2;
  else if (IsModifier(k))
    k->state = kModBase + 2;
  if (k->state != before) RepaintKey(k);
}

void CKeyboardCtrl::Unhighlight(KeyboardKey* k) {
  if (!k) return;
  const int before = k->state;
  if (IsModifier(k))
    k->state = (m_nLatchedVk && m_nLatchedVk == k->vk) ? kModBase + 1 : kModBase;
  else if (k->state % 4 == 2)
    k->state -= 2;
  if (k->state != before) RepaintKey(k);
}

// --- drawing ---

namespace {
constexpr COLORREF kNumberPlate = RGB(220, 226, 234);
}  // namespace

void CKeyboardCtrl::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  const CRect area(pRect);
  const int w = m_szKey.cx, h = m_szKey.cy;
  const WCHAR* numbers[10] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"0"};
  pDC->SetTextColor(m_crLabels);
  // The numbers' dark ink needs a light ground whatever the page behind is: each sits on a pale
  // rounded plate, narrower than a key so that it never reads as one.
  CBrush plate(kNumberPlate);
  CPen edge(PS_SOLID, 1, kNumberPlate);
  CBrush* oldBrush = pDC->SelectObject(&plate);
  CPen* oldPen = pDC->SelectObject(&edge);
  auto label = [&](const WCHAR* number, const CRect& r) {
    const int dx = r.Width() / 8, dy = r.Height() / 10, round = r.Height() * 3 / 5;
    pDC->RoundRect(r.left + dx, r.top + dy, r.right - dx, r.bottom - dy, round, round);
    CRect text = r;
    pDC->DrawText(number, -1, &text, m_nTextFormat);
  };
  if (area.top < h + 5)
    for (int k = 1; k <= 10; ++k) label(numbers[k - 1], CRect(k * (w + 10), 0, k * (w + 10) + w, h));
  if (area.left < w + 10)
    for (int row = 1; row <= 10; ++row) label(numbers[row - 1], CRect(0, row * (h + 5), w, row * (h + 5) + h));
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
  for (const auto& key : m_Keys) {
    CRect meet;
    if (!meet.IntersectRect(key->rect, area)) continue;
    CBitmap* image = m_Images[static_cast<size_t>(std::clamp(key->state, 0, 19))];
    if (image && image->GetSafeHandle()) {
      BITMAP bm{};
      image->GetBitmap(&bm);
      pScratchDC->SelectObject(image);
      const CRect& r = key->rect;
      if (key->state == 0)
        pDC->TransparentBlt(r.left, r.top, w, h, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
      else if (key->state % 4 == 2)
        pDC->AlphaBlend(r.left, r.top, r.Width(), r.Height(), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight,
                        BLENDFUNCTION{AC_SRC_OVER, 0, key->alpha, AC_SRC_ALPHA});
      else
        pDC->TransparentBlt(r.left, r.top, r.Width(), r.Height(), pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight,
                            m_crColorKey);
    }
    pDC->SetTextColor(m_crKeyText[key->state % 4]);
    CRect text = key->rect;
    pDC->DrawText(key->caption, &text, m_nTextFormat);
  }
}

// --- digits, pulse, wave ---

void CKeyboardCtrl::SelectByDigit(UINT nDigit) {
  const int w = m_szKey.cx, h = m_szKey.cy;
  if (m_RowKeys.empty()) {
    if (nDigit < 1 || nDigit > 8) return;
    const int y = static_cast<int>(nDigit) * (h + 5) + h / 2;
    for (auto& k : m_Keys) {
      if (k->rect.top < y && y < k->rect.bottom) {
        k->state = k->state - k->state % 4 + 2;
        k->alpha = 0;
        m_RowKeys.push_back(k.get());
      } else {
        k->state -= k->state % 4;
      }
    }
    Invalidate(FALSE);
    m_nWaveTimer = SetTimer(kWaveTimer, 30, nullptr);
    StopPulse();
    m_nWaveCount = 0;
    return;
  }
  const int column = nDigit == 0 ? 10 : static_cast<int>(nDigit);
  const int x = column * (w + 10) + w / 2;
  std::vector<KeyboardKey*> row;
  row.swap(m_RowKeys);
  for (KeyboardKey* k : row) {
    if (k->rect.left < x && x < k->rect.right)
      PressKey(k);
    else
      k->state = std::max(0, k->state - 2);
  }
  Invalidate(FALSE);
  if (m_nWaveTimer) KillTimer(kWaveTimer);
  m_nWaveTimer = 0;
}

void CKeyboardCtrl::WaveTick() {
  if (m_RowKeys.empty()) {
    KillTimer(kWaveTimer);
    m_nWaveTimer = 0;
    return;
  }
  m_nWaveCount = std::min(m_nWaveCount + 1, static_cast<int>(m_RowKeys.size()));
  for (int i = 0; i < m_nWaveCount; ++i) {
    KeyboardKey* k = m_RowKeys[static_cast<size_t>(i)];
    k->alpha = k->alpha + 25 >= 246 ? 255 : static_cast<BYTE>(k->alpha + 25);
  }
  const KeyboardKey* last = m_RowKeys[static_cast<size_t>(m_nWaveCount - 1)];
  CRect strip(0, static_cast<int>(static_cast<float>(last->rect.top) * m_fScaleY),
              static_cast<int>(static_cast<float>(last->rect.right) * m_fScaleX) + 1,
              static_cast<int>(static_cast<float>(last->rect.bottom) * m_fScaleY) + 1);
  InvalidateRect(&strip, FALSE);
  if (last->alpha == 255 && m_nWaveCount == static_cast<int>(m_RowKeys.size())) {
    KillTimer(kWaveTimer);
    m_nWaveTimer = 0;
    StartPulse();
  }
}

void CKeyboardCtrl::StartPulse() {
  if (!m_nPulseTimer) m_nPulseTimer = SetTimer(kPulseTimer, 100, nullptr);
}

void CKeyboardCtrl::StopPulse() {
  if (m_nPulseTimer) KillTimer(kPulseTimer);
  m_nPulseTimer = 0;
}

void CKeyboardCtrl::PulseTick() {
  for (auto& k : m_Keys) {
    if (k->state % 4 != 2) continue;
    int a = k->alpha;
    if (m_bPulseUp) {
      a += 10;
      if (a >= 246) {
        a = 255;
        m_bPulseUp = false;
      }
    } else {
      a -= 10;
      if (a <= 134) {
        a = 125;
        m_bPulseUp = true;
      }
    }
    k->alpha = static_cast<BYTE>(a);
    RepaintKey(k.get());
    return;
  }
}

// --- pressing ---

bool CKeyboardCtrl::InjectionSettled() const { return ::GetTickCount() - m_dwLastInject > kInjectGuardMs; }

void CKeyboardCtrl::Inject(std::initializer_list<std::pair<UINT, bool>> strokes) {
  std::vector<INPUT> inputs;
  for (auto [vk, down] : strokes) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = static_cast<WORD>(vk);
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    in.ki.dwExtraInfo = static_cast<ULONG_PTR>(::GetMessageExtraInfo());
    inputs.push_back(in);
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void CKeyboardCtrl::ReleaseLatch() {
  m_nLatchedVk = 0;
  if (m_pShiftKey) m_pShiftKey->state = kModBase;
  if (m_pAltKey) m_pAltKey->state = kModBase;
  UpdateKeyCaps();
  if (m_hWnd) Invalidate(FALSE);
}

void CKeyboardCtrl::PressKey(KeyboardKey* k) {
  if (!k) return;
  if (k->vk == VK_LEFT || k->vk == VK_RIGHT) {
    if (m_pTarget && m_pTarget->GetSafeHwnd()) m_pTarget->SendMessage(WM_KEYDOWN, k->vk, 0);
    return;
  }
  if (k->vk == VK_BACK) {
    if (m_pTarget && m_pTarget->GetSafeHwnd()) m_pTarget->SendMessage(WM_CHAR, 8, 0);
    return;
  }
  if (!InjectionSettled()) return;
  if (IsModifier(k)) {
    if (m_nLatchedVk == k->vk) {
      ReleaseLatch();
      return;
    }
    m_pShiftKey->state = kModBase;
    m_pAltKey->state = kModBase;
    m_nLatchedVk = k->vk;
    k->state = kModBase + 1;
    m_bSkipModifierUp = true;
    Inject({{k->vk, true}, {k->vk, false}});
    return;
  }
  if (m_nLatchedVk)
    Inject({{m_nLatchedVk, true}, {k->vk, true}, {k->vk, false}, {m_nLatchedVk, false}});
  else
    Inject({{k->vk, true}, {k->vk, false}});
  if (k->vk != VK_CAPITAL) m_dwLastInject = ::GetTickCount();
  if (k->vk >= '0' && k->vk <= '9') m_bOwnDigit = true;
}

// --- messages ---

int CKeyboardCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CCommonControl::OnCreate(cs) == -1) return -1;
  const COLORREF text[4] = {0x282828, 0x282828, 0xF36200, 0x8A8A8A};
  std::copy(text, text + 4, m_crKeyText);
  m_crLabels = 0x282828;
  BuildKeys();
  UpdateKeyCaps();
  return 0;
}

void CKeyboardCtrl::OnDestroy() {
  StopPulse();
  if (m_nWaveTimer) KillTimer(kWaveTimer);
  m_nWaveTimer = 0;
  CCommonControl::OnDestroy();
  m_RowKeys.clear();
  m_pFocusKey = m_pShiftKey = m_pAltKey = nullptr;
  m_Keys.clear();
}

LRESULT CKeyboardCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INPUTLANGCHANGE:
      ReleaseLatch();
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (Navigate(message, wParam, lParam)) return 0;
      break;
    case WM_CHAR:
      if (wParam >= '0' && wParam <= '9') {
        if (m_bOwnDigit) {
          m_bOwnDigit = false;
          return m_pTarget && m_pTarget->GetSafeHwnd() ? m_pTarget->SendMessage(WM_CHAR, wParam, lParam) : 0;
        }
        SelectByDigit(static_cast<UINT>(wParam - '0'));
        break;
      }
      return m_pTarget && m_pTarget->GetSafeHwnd() ? m_pTarget->SendMessage(WM_CHAR, wParam, lParam) : 0;
    default:
      break;
  }
  return CCommonControl::WindowProc(message, wParam, lParam);
}

bool CKeyboardCtrl::Navigate(UINT message, WPARAM key, LPARAM flags) {
  if (m_Keys.empty()) return false;
  if (!m_pFocusKey) {
    m_pFocusKey = m_Keys.front().get();
    RepaintKey(m_pFocusKey);
    return true;
  }
  if (message == WM_KEYUP) {
    if (key != VK_RETURN) return false;
    PressKey(m_pFocusKey);
    return true;
  }
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return false;
  const auto at = static_cast<int>(std::find_if(m_Keys.begin(), m_Keys.end(), [this](const auto& k) { return k.get() == m_pFocusKey; }) -
                                   m_Keys.begin());
  const int count = static_cast<int>(m_Keys.size());
  const CRect& f = m_pFocusKey->rect;
  KeyboardKey* next = nullptr;
  if (key == VK_LEFT && at > 0 && m_Keys[static_cast<size_t>(at - 1)]->rect.right <= f.left)
    next = m_Keys[static_cast<size_t>(at - 1)].get();
  else if (key == VK_RIGHT && at + 1 < count && m_Keys[static_cast<size_t>(at) + 1]->rect.left >= f.right)
    next = m_Keys[static_cast<size_t>(at) + 1].get();
  else if (key == VK_UP || key == VK_DOWN) {
    const int step = key == VK_UP ? -1 : 1;
    for (int i = at + step; i >= 0 && i < count; i += step) {
      const CRect& r = m_Keys[static_cast<size_t>(i)]->rect;
      if (r.left == f.left || r.right == f.right) {
        next = m_Keys[static_cast<size_t>(i)].get();
        break;
      }
    }
  }
  Unhighlight(m_pFocusKey);
  if (!next) {
    m_pFocusKey = nullptr;
    if (CWnd* parent = GetParent()) parent->PostMessage(message, key, flags);
    return true;
  }
  m_pFocusKey = next;
  Highlight(next);
  RepaintKey(next);
  return true;
}

void CKeyboardCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (!InjectionSettled()) return;  // the strokes of our own press
  if (IsShiftOrAlt(ch) || ch == VK_CAPITAL) {
    UpdateKeyCaps();
    Invalidate(FALSE);
  }
  CCommonControl::OnKeyDown(ch, repeat, flags);
}

void CKeyboardCtrl::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  if (!InjectionSettled()) return;
  if (IsShiftOrAlt(ch)) {
    if (m_bSkipModifierUp) {
      m_bSkipModifierUp = false;
    } else if (!m_nLatchedVk) {
      UpdateKeyCaps();
      Invalidate(FALSE);
    }
  }
  CCommonControl::OnKeyUp(ch, repeat, flags);
}

CKeyboardCtrl::KeyboardKey* CKeyboardCtrl::KeyAt(CPoint design) {
  for (auto& k : m_Keys)
    if (k->rect.PtInRect(design)) return k.get();
  return nullptr;
}

void CKeyboardCtrl::OnMouseMove(UINT flags, CPoint pt) {
  if (pt == m_ptLastMouse) return;
  m_ptLastMouse = pt;
  if (GetCapture() == this) {
    CCommonControl::OnMouseMove(flags, pt);
    return;
  }
  m_RowKeys.clear();
  KeyboardKey* under = KeyAt(ToDesign(pt));
  if (under != m_pFocusKey) {
    Unhighlight(m_pFocusKey);
    m_pFocusKey = under;
    Highlight(under);
    RepaintKey(under);
  }
  CCommonControl::OnMouseMove(flags, pt);
}

void CKeyboardCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  if (m_pFocusKey) {
    m_pFocusKey->state = std::max(0, m_pFocusKey->state - 1);
    RepaintKey(m_pFocusKey);
    SetCapture();
  }
  CCommonControl::OnLButtonDown(flags, pt);
}

void CKeyboardCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  if (GetCapture() == this) {
    ReleaseCapture();
    if (m_pFocusKey) {
      RepaintKey(m_pFocusKey);
      if (KeyAt(ToDesign(pt)) == m_pFocusKey) {
        m_pFocusKey->state += 1;  // NOLINT(clang-analyzer-core.NullDereference): set, checked above
        PressKey(m_pFocusKey);
      } else {
        m_pFocusKey->state = std::max(0, m_pFocusKey->state - 1);
        m_pFocusKey = nullptr;
      }
    }
  }
  CCommonControl::OnLButtonUp(flags, pt);
}

void CKeyboardCtrl::OnTimer(UINT_PTR id) {
  if (id == kPulseTimer)
    PulseTick();
  else if (id == kWaveTimer)
    WaveTick();
  else
    CCommonControl::OnTimer(id);
}

void CKeyboardCtrl::OnSetFocus(CWnd* oldWnd) {
  CCommonControl::OnSetFocus(oldWnd);
  StartPulse();
  if (!m_pFocusKey && !m_Keys.empty()) m_pFocusKey = m_Keys.front().get();
  Highlight(m_pFocusKey);
}

void CKeyboardCtrl::OnKillFocus(CWnd* newWnd) {
  CCommonControl::OnKillFocus(newWnd);
  StopPulse();
  Unhighlight(m_pFocusKey);
}
