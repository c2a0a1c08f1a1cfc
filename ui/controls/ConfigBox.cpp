// ConfigBox.cpp: controls, values, drawing and storing of the 3D settings box.
#include "ui/controls/ConfigBox.h"

#include "app/config/RegistryPaths.h"
#include "app/skin/ResHolder.h"
#include "platform/registry/Registry.h"

namespace {
constexpr int kDepthField = 5002, kDepthPos = 5003, kDisplayMode = 5004;
constexpr int kInputA = 5005, kInputB = 5006, kOutput128 = 5007, kOutput64 = 5008;
constexpr int kCheck = 2, kCombo = 4;

struct Control {
  int id, kind;
  RECT rect;  // left, top, right, bottom
};
constexpr Control kLayout[] = {
    {kDepthField, kCombo, {370, 400, 790, 455}}, {kDepthPos, kCombo, {370, 480, 790, 535}},
    {kDisplayMode, kCombo, {370, 580, 790, 635}}, {kInputA, kCheck, {370, 128, 512, 170}},
    {kInputB, kCheck, {610, 128, 752, 170}},      {kOutput128, kCheck, {610, 290, 639, 335}},
    {kOutput64, kCheck, {370, 290, 399, 335}},
};
constexpr int kCheckImages[8] = {2229, 2225, 2231, 2227, 2232, 2228, 2230, 2226};  // table entries 4 .. 11
constexpr int kComboImages[17] = {2365, 2366, 2368, 2367, 2112, 2113, 2114, 2114, 2369,
                                  2370, 2371, 2372, 2373, 2374, 2362, 2363, 2364};

// The display modes in list order: mask bit and text id (0: a fixed name).
struct Mode {
  DWORD bit;
  int textId;
};
constexpr Mode kModes[] = {{0x100, 652}, {0x2, 653}, {0x4, 654}, {0x8, 0}, {0x1, 655}};

void SetDword(HKEY key, LPCWSTR name, int32_t value) {
  const DWORD v = static_cast<DWORD>(value);
  ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}
}  // namespace

void zanti::controls::LoadBoxComboImages(CBitmapComboBox& combo, CResHolder* res) {
  for (int i = 0; i < 17; ++i) {
    HBITMAP h = res ? res->LoadImageById(kComboImages[i]) : nullptr;
    CBitmap* b = nullptr;
    if (h) {
      b = new CBitmap;
      b->Attach(h);
    }
    delete combo.SetImage(i, b);
  }
}

zanti::controls::ControlClass CConfigBox::s_configClass{L"ConfigBox", CS_VREDRAW | CS_HREDRAW, true};

CConfigBox::CConfigBox(CResHolder* pResHolder, Stereo3DSettings* pSettings)
    : CMessageBox(pResHolder), m_pResources(pResHolder), m_pSettings(pSettings) {
  m_bCacheBackground = true;
  SetFamilyClass(&s_configClass);
  m_pLabelFont = std::make_unique<CFont>();
  m_pLabelFont->CreatePointFont(180, L"MS Shell Dlg");
}

CConfigBox::~CConfigBox() {
  if (m_hWnd) DestroyWindow();
}

CString CConfigBox::Text(int id) const {
  CString s;
  if (m_pResources) m_pResources->LoadStrById(id, &s);
  return s;
}

BOOL CConfigBox::Create(LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect, CWnd* pParent, UINT nId) {
  m_pFrame = dynamic_cast<CConfigBoxOwner*>(pParent);
  for (const Control& c : kLayout) {
    ConfigCtrlEntry e;
    e.kind = c.kind;
    e.rect = CRect(&c.rect);
    if (c.kind == kCheck) e.control = std::make_unique<CCheckBox>(FALSE, TRUE);
    else e.control = std::make_unique<CBitmapComboBox>();
    m_Controls[c.id] = std::move(e);
  }
  m_bDepthEnabled = m_pFrame ? m_pFrame->Is2dTo3dSupport(m_pFrame->GetCurrentDeviceId()) : FALSE;
  return CMessageBox::Create(L"", pszCaption, dwStyle, uFlags, rect, pParent, nId, nullptr, FALSE);
}

BOOL CConfigBox::IsChecked(const int& nId) const {
  auto it = m_Controls.find(nId);
  return it != m_Controls.end() && it->second.checked;
}

CCommonControl* CConfigBox::GetControl(int id) const {
  auto it = m_Controls.find(id);
  return it == m_Controls.end() ? nullptr : it->second.control.get();
}

CBitmapComboBox* CConfigBox::Combo(int id) const { return static_cast<CBitmapComboBox*>(GetControl(id)); }

int CConfigBox::OnCreate(LPCREATESTRUCT cs) {
  if (CMessageBox::OnCreate(cs) == -1) return -1;
  LoadPictures();
  CreateControls();
  LoadValues();
  return 0;
}

void CConfigBox::LoadPictures() {
  if (!m_pResources) return;
  auto load = [&](std::unique_ptr<CBitmap>& slot, int id) {
    if (slot) return;
    if (HBITMAP h = m_pResources->LoadImageById(id)) {
      slot = std::make_unique<CBitmap>();
      slot->Attach(h);
    }
  };
  load(m_pPictureA, 2523);
  load(m_pPictureB, 2524);
  load(m_pPictureC, 2520);
  load(m_pPictureD, 2521);
  load(m_pSeparator, 2522);
}

void CConfigBox::CreateControls() {
  auto image = [&](int id) -> CBitmap* {
    HBITMAP h = m_pResources ? m_pResources->LoadImageById(id) : nullptr;
    if (!h) return nullptr;
    auto* b = new CBitmap;
    b->Attach(h);
    return b;
  };
  for (auto& [id, e] : m_Controls) {
    CCommonControl* c = e.control.get();
    c->SetControlFont(m_pFont);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (e.kind == kCheck) {
      auto* box = static_cast<CCheckBox*>(c);
      for (int i = 0; i < 8; ++i) delete box->SetImage(4 + i, image(kCheckImages[i]));
      box->SetControlSize(220, 53);
      if (id == kOutput128 || id == kOutput64) {
        const CRect whole(0, 0, 220, 53);
        box->SetImageRect(&whole);
      }
      const CString caption = id == kInputA ? Text(645) : id == kInputB ? Text(646) : CString();
      box->Create(caption, style, e.rect, this, static_cast<UINT>(id));
    } else {
      auto* combo = static_cast<CBitmapComboBox*>(c);
      zanti::controls::LoadBoxComboImages(*combo, m_pResources);
      combo->SetControlSize(e.rect.Size());
      combo->Create(style, e.rect, this, static_cast<UINT>(id));
      if (id == kDepthField || id == kDepthPos) e.enabled = m_bDepthEnabled;
    }
    c->EnableWindow(e.enabled);
    c->ShowWindow(e.visible ? SW_SHOW : SW_HIDE);
  }
}

void CConfigBox::FillLevels(int id, const int suffixes[3], int level) {
  CBitmapComboBox* combo = Combo(id);
  const int withSuffix[3] = {0, 2, 4};  // items "1", "3" and "5"
  for (int i = 0; i < 5; ++i) {
    CString item;
    item.Format(L"%d", i + 1);
    for (int k = 0; k < 3; ++k) {
      CString suffix;
      if (withSuffix[k] == i && m_pResources && m_pResources->LoadStrById(suffixes[k], &suffix)) {
        CString part;
        part.Format(L"(%s)", suffix.GetString());
        item += part;
      }
    }
    combo->AddString(item);
  }
  combo->SetCurSel(level - 1 >= 0 && level - 1 < 5 ? level - 1 : -1);
}

void CConfigBox::Check(int id, BOOL on) {
  ConfigCtrlEntry& e = m_Controls[id];
  e.checked = on;
  static_cast<CCheckBox*>(e.control.get())->SetCheck(on ? 1 : 0);
}

void CConfigBox::LoadValues() {
  const int fieldSuffixes[3] = {656, 178, 657};
  const int posSuffixes[3] = {658, 178, 659};
  FillLevels(kDepthField, fieldSuffixes, m_pSettings->nDepthFieldLevel);
  FillLevels(kDepthPos, posSuffixes, m_pSettings->nDepthPosLevel);
  CBitmapComboBox* modes = Combo(kDisplayMode);
  const int mask = m_pFrame ? m_pFrame->GetSupport3DMode(m_pFrame->GetCurrentDeviceId()) : 0;
  if (mask < 1) {
    modes->SetItemData(modes->AddString(L"no 3d support mode"), static_cast<DWORD>(mask));
    modes->SetCurSel(0);
  } else {
    for (const Mode& m : kModes) {
      if (!(static_cast<DWORD>(mask) & m.bit)) continue;
      CString name = m.textId ? Text(m.textId) : CString(L"IZ3D");
      if (m.bit == 0x1) name.Format(Text(655), L"NVIDIA\u00AE", L"Vision\u2122");
      const int index = modes->AddString(name);
      modes->SetItemData(index, m.bit);
      if (static_cast<DWORD>(m_pSettings->nDisplayMode) == m.bit) modes->SetCurSel(index);
    }
  }
  if (m_pSettings->nOutputMode == 64) Check(kOutput64, TRUE);
  if (m_pSettings->nOutputMode == 128) Check(kOutput128, TRUE);
  if (m_pSettings->nInputMode == 2) Check(kInputA, TRUE);
  if (m_pSettings->nInputMode == 3) Check(kInputB, TRUE);
  // OK moves right and Cancel left, each a little wider and flatter, before the first WM_SIZE.
  struct Move {
    int id, dx;
  };
  for (const Move& mv : {Move{IDOK, 120}, Move{IDCANCEL, -120}}) {
    RECT r;
    if (!GetButtonRect(mv.id, r)) continue;
    CRect moved(&r);
    moved.OffsetRect(mv.dx, 0);
    moved.InflateRect(10, -2);
    SetButtonRect(mv.id, moved);
  }
}

void CConfigBox::SelectPair(int id) {
  const int partner = id == kInputA ? kInputB : id == kInputB ? kInputA : id == kOutput128 ? kOutput64 : kOutput128;
  Check(id, TRUE);  // a click on the checked one keeps it checked
  if (m_Controls[partner].checked) Check(partner, FALSE);
}

void CConfigBox::SaveSettings() {
  if (m_Controls[kInputA].checked) m_pSettings->nInputMode = 2;
  else if (m_Controls[kInputB].checked) m_pSettings->nInputMode = 3;
  if (m_Controls[kOutput128].checked) m_pSettings->nOutputMode = 128;
  else if (m_Controls[kOutput64].checked) m_pSettings->nOutputMode = 64;
  m_pSettings->nDepthFieldLevel = Combo(kDepthField)->GetCurSel() + 1;
  m_pSettings->nDepthPosLevel = Combo(kDepthPos)->GetCurSel() + 1;
  CBitmapComboBox* modes = Combo(kDisplayMode);
  // Without a selection the stored mode stays as it was.
  if (modes->GetCurSel() >= 0) m_pSettings->nDisplayMode = static_cast<int32_t>(modes->GetItemData(modes->GetCurSel()));
  if (!m_pFrame) return;
  const CString device = m_pFrame->GetCurrentDeviceName();
  // The name is one subkey: a separator in it would reach another key.
  if (device.IsEmpty() || device.Find(L'\\') >= 0) return;
  HKEY root = nullptr, key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, zanti::config::keys::kProductDevice, 0, KEY_READ | KEY_WRITE, &root) !=
      ERROR_SUCCESS)
    return;
  if (::RegOpenKeyExW(root, device, 0, KEY_READ | KEY_WRITE, &key) == ERROR_SUCCESS) {
    SetDword(key, L"3DOutputMode", m_pSettings->nOutputMode);
    SetDword(key, L"3DInputMode", m_pSettings->nInputMode);
    SetDword(key, L"3DDisplayMode", m_pSettings->nDisplayMode);
    SetDword(key, L"3DDepthFieldLevel", m_pSettings->nDepthFieldLevel);
    SetDword(key, L"3DDepthPosLevel", m_pSettings->nDepthPosLevel);
    ::RegCloseKey(key);
  }
  ::RegCloseKey(root);
}

LRESULT CConfigBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    const int id = LOWORD(wParam);
    if (id == kInputA || id == kInputB || id == kOutput128 || id == kOutput64) {
      SelectPair(id);
      return 0;  // a choice, not an answer
    }
    if (id == IDOK) SaveSettings();
  }
  return CMessageBox::WindowProc(message, wParam, lParam);
}

void CConfigBox::OnSize(UINT type, int cx, int cy) {
  CMessageBox::OnSize(type, cx, cy);
  for (auto& [id, e] : m_Controls) {
    if (!e.control->m_hWnd) continue;
    const int left = static_cast<int>(static_cast<float>(e.rect.left) * m_fScaleX);
    const int top = static_cast<int>(static_cast<float>(e.rect.top) * m_fScaleY);
    e.control->MoveWindow(left, top, static_cast<int>(static_cast<float>(e.rect.Width()) * m_fScaleX),
                          static_cast<int>(static_cast<float>(e.rect.Height()) * m_fScaleY), TRUE);
  }
}

void CConfigBox::OnDestroy() {
  for (auto& [id, e] : m_Controls)
    if (e.control->m_hWnd) e.control->DestroyWindow();
  m_Controls.clear();
  m_pPictureA.reset();
  m_pPictureB.reset();
  m_pPictureC.reset();
  m_pPictureD.reset();
  m_pSeparator.reset();
  CMessageBox::OnDestroy();
}

void CConfigBox::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  CMessageBox::DrawControl(pDC, pRect, pScratchDC);
  pDC->SetStretchBltMode(COLORONCOLOR);
  auto picture = [&](CBitmap* b, int x, int y, int grow) {
    if (!b) return;
    BITMAP bm{};
    b->GetBitmap(&bm);
    pScratchDC->SelectObject(b);
    pDC->StretchBlt(x, y, bm.bmWidth + grow, bm.bmHeight + grow, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  };
  picture(m_pPictureA.get(), 370, 185, 30);
  picture(m_pPictureB.get(), 610, 185, 30);
  picture(m_pPictureD.get(), 410, 295, 15);
  picture(m_pPictureC.get(), 650, 295, 15);
  if (m_pSeparator) {
    BITMAP bm{};
    m_pSeparator->GetBitmap(&bm);
    pScratchDC->SelectObject(m_pSeparator.get());
    for (int y : {345, 555, 650})
      pDC->TransparentBlt(80, y, bm.bmWidth + 240, bm.bmHeight, pScratchDC, 0, 0, bm.bmWidth, bm.bmHeight, m_crColorKey);
  }
  const int H = m_rcCaption.Height();
  CString format637 = Text(637), line637;
  line637.Format(format637, Text(634).GetString());
  struct Line {
    CString text;
    int left, top;
    UINT format;
    bool label;
  } lines[] = {{Text(636), 80, 20, DT_SINGLELINE, false},         {Text(647), 65, 55, DT_RIGHT | DT_SINGLELINE, true},
               {Text(648), 65, 210, DT_RIGHT | DT_SINGLELINE, true}, {line637, 80, 275, DT_SINGLELINE, false},
               {Text(638), 65, 325, DT_RIGHT | DT_SINGLELINE, true}, {Text(639), 65, 405, DT_RIGHT | DT_SINGLELINE, true},
               {Text(644), 80, 505, DT_SINGLELINE, false}};
  pDC->SetTextColor(m_crText);
  pDC->SetBkMode(TRANSPARENT);
  for (const Line& l : lines) {
    CFont* old = l.label ? pDC->SelectObject(m_pLabelFont.get()) : nullptr;
    CRect r(l.left, H + l.top, l.left + 300, H + l.top + 50);
    pDC->DrawText(l.text, &r, l.format);
    if (old) pDC->SelectObject(old);
  }
  for (auto& [id, e] : m_Controls) CaptureChild(pDC, e.control.get(), e.rect, CRect(pRect));
}
