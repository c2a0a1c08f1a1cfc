// DeviceDlg.cpp: the device and source lists, the choice and the drawing of the device box.
#include "ui/controls/DeviceDlg.h"

#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "platform/registry/Registry.h"
#include "ui/controls/ConfigBox.h"

using ZANTITV::DEVICE::InSourceEntry;

namespace {
// Asks for a device and one of its sources, using two combo boxes on top of the OK/Cancel message
// box. On creation it reads the names of devices with an IR-blaster key, asks the frame for the
// cards that suit the mode, and keeps each listed card with its filtered sources in m_Devices.
// Choosing a device refills the source list from that store. Rows carry the frame's device index
// or the source kind as item data, and OK reads these back into the caller's record. Entry 0 of
// m_Controls is the device list and entry 1 the source list.
constexpr int kDevices = 5010;
constexpr int kAnalog = 1, kAtsc = 2;
// Source kinds, a different numbering from the modes above although both have a 1. They match the
// positions in the name table of SourceKindName.
constexpr int kAnalogTv = 1, kAtscAir = 8, kAtscQam = 9;
}  // namespace

zanti::controls::ControlClass CDeviceDlg::s_deviceClass{L"DeviceDlg", CS_VREDRAW | CS_HREDRAW, true};

CDeviceDlg::CDeviceDlg(CResHolder* pResHolder, int* pMode, DeviceChoice* pResult)
    : CMessageBox(pResHolder), m_pResources(pResHolder), m_pMode(pMode), m_pResult(pResult) {
  m_bCacheBackground = true;
  SetFamilyClass(&s_deviceClass);
}

CDeviceDlg::~CDeviceDlg() {
  // Done here, while the object is still a CDeviceDlg, so that its own OnDestroy runs; from the
  // base destructor the virtual call would no longer reach it.
  if (m_hWnd) DestroyWindow();
}

CString CDeviceDlg::SourceKindName(int kind) {
  // The kind is the index, so the order is fixed: 0 gives "No signal", 12 gives "HDMI", and -1 or
  // 13 gets the fallback text.
  static const wchar_t* const kNames[] = {L"No signal", L"Analog", L"Composite", L"S-Video", L"FM",
                                          L"DVB-T",     L"DVB-S",  L"DVB-C",     L"ATSC",    L"ATSC QAM",
                                          L"DMBTH",     L"Component", L"HDMI"};
  return kind >= 0 && kind < static_cast<int>(std::size(kNames)) ? CString(kNames[kind]) : CString(L"Wrong Type number");
}

CBitmapComboBox* CDeviceDlg::GetList(int id) const {
  const size_t i = id == kDevices ? 0 : 1;
  // Null before Create and after OnDestroy, when there are no entries.
  return i < m_Controls.size() ? m_Controls[i].control.get() : nullptr;
}

BOOL CDeviceDlg::Create(LPCWSTR pszCaption, DWORD dwStyle, UINT uFlags, const RECT& rect, CWnd* pParent, UINT nId) {
  // Null when the parent doesn't implement the owner interface. The box still opens, but both
  // lists stay empty and OK stores nothing.
  m_pFrame = dynamic_cast<CDeviceDlgOwner*>(pParent);
  static constexpr RECT kRects[] = {{215, 320, 515, 360}, {215, 380, 515, 420}};
  // The entries must exist before the base Create, because that call leads to OnCreate, which
  // makes their windows.
  for (const RECT& r : kRects) {
    ListEntry& entry = m_Controls.emplace_back();
    entry.control = std::make_unique<CBitmapComboBox>();
    entry.rect = CRect(&r);
  }
  return CMessageBox::Create(L"", pszCaption, dwStyle, uFlags, rect, pParent, nId, nullptr, FALSE);
}

int CDeviceDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CMessageBox::OnCreate(cs) == -1) return -1;
  int id = kDevices;
  for (ListEntry& e : m_Controls) {
    zanti::controls::LoadBoxComboImages(*e.control, m_pResources);
    e.control->SetControlFont(m_pFont);
    e.control->SetControlSize(400, 55);
    // Ids follow the order of the entries: 5010 for devices, then 5011 for sources. The rectangle
    // is still in design units; OnSize converts it to window units.
    e.control->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, e.rect, this, static_cast<UINT>(id++));
  }
  for (int button : {IDOK, IDCANCEL}) {
    RECT r;
    if (!GetButtonRect(button, r)) continue;
    CRect smaller(&r);
    // Negative amounts shrink the button on all four sides: 120 by 40 becomes 60 by 24 around the
    // same centre.
    smaller.InflateRect(-30, -8);
    SetButtonRect(button, smaller);
  }
  // Must come before FillDevices, which compares the cards with these names.
  ReadIrDevices();
  FillDevices(m_pMode ? *m_pMode : 0);
  CBitmapComboBox* devices = m_Controls[0].control.get();
  if (devices->GetCount() > 0) {
    devices->SetCurSel(0);
    FillSources(static_cast<int>(devices->GetItemData(0)));
  }
  return 0;
}

// Collects the subkey names, which are compared with display names. Without the key the list is
// empty and no card counts as a set-top-box device.
void CDeviceDlg::ReadIrDevices() {
  m_IrDevices.clear();
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, zoutside::irblaster::kDeviceKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    WCHAR name[256] = {};
    // Set again for each name, since the call overwrites it with the length of the name it
    // returned.
    DWORD length = 256;
    if (::RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    m_IrDevices.emplace_back(name);
  }
  ::RegCloseKey(key);
}

void CDeviceDlg::FillDevices(int mode) {
  m_Devices.clear();
  // Any other mode leaves both lists empty, which OK then treats as no choice.
  if (!m_pFrame || (mode != kAnalog && mode != kAtsc)) return;
  CBitmapComboBox* list = m_Controls[0].control.get();
  const int count = m_pFrame->GetDeviceCount();
  for (int i = 0; i < count; ++i) {
    CardInfo card;
    if (!m_pFrame->GetCardInfo(i, &card, TRUE)) continue;
    bool stb = false;
    for (const CString& ir : m_IrDevices) stb = stb || ir == card.GetDisplayName();
    // An IR-blaster entry lets a card in even without the capability for the mode, as its signal
    // comes from the set-top box.
    if (mode == kAnalog && !card.HasAnalogTV() && !stb) continue;
    if (mode == kAtsc && !card.HasATSC() && !stb) continue;
    DeviceSourceList entry{card.GetDisplayName(), i, {}};
    std::vector<InSourceEntry> all;
    m_pFrame->GetInSources(i, &all, card.IsMergedCard());
    for (const InSourceEntry& s : all) {
      const bool wanted = mode == kAnalog ? s.m_SourceKind == kAnalogTv
                                          : s.m_SourceKind == kAtscAir || s.m_SourceKind == kAtscQam;
      if (wanted) entry.sources.push_back(s);
    }
    if (stb) {
      // Added after the card's own sources, so a tuner source, if there is one, is the row
      // selected first. For kind 2 the row reads "Composite".
      const int kind = m_pFrame->GetStbInputSource(card.GetDisplayName());
      entry.sources.emplace_back(SourceKindName(kind), kind, 1);
    }
    m_Devices.push_back(std::move(entry));
    // Stores the frame's index, as it differs from the row once a card is skipped: with cards 0
    // and 3 listed, row 1 holds 3.
    list->SetItemData(list->AddString(card.GetDeviceName()), static_cast<DWORD>(i));
    if (card.IsMergedCard() && i + 1 < count) ++i;  // its partner half is the same card
  }
}

void CDeviceDlg::FillSources(int device) {
  CBitmapComboBox* list = m_Controls[1].control.get();
  list->ResetContent();
  for (const DeviceSourceList& d : m_Devices) {
    if (d.nIndex != device) continue;
    for (const InSourceEntry& s : d.sources) list->SetItemData(list->AddString(s.m_Name), static_cast<DWORD>(s.m_SourceKind));
  }
  // -1 clears the selection for a device without sources, and StoreChoice then writes nothing.
  list->SetCurSel(list->GetCount() > 0 ? 0 : -1);
  list->Invalidate(FALSE);
}

void CDeviceDlg::StoreChoice() {
  CBitmapComboBox* devices = m_Controls[0].control.get();
  CBitmapComboBox* sources = m_Controls[1].control.get();
  // Without a device or a source there is no choice: the record keeps what it held.
  if (!m_pFrame || !m_pResult || devices->GetCurSel() < 0 || sources->GetCurSel() < 0) return;
  const int device = static_cast<int>(devices->GetItemData(devices->GetCurSel()));
  CardInfo card;
  // Checked before the first write, so the record is either filled completely or left as it was.
  if (!m_pFrame->GetCardInfo(device, &card, TRUE)) return;
  m_pResult->strDisplayName = card.GetDisplayName();
  m_pResult->strDeviceName = card.GetDeviceName();
  m_pResult->nDeviceIndex = device;
  m_pResult->nSourceKind = static_cast<int>(sources->GetItemData(sources->GetCurSel()));
}

LRESULT CDeviceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // Stored before the base class handles the command and gives the answer, so the record is
    // complete when the parent hears of OK.
    if (HIWORD(wParam) == 0 && LOWORD(wParam) == IDOK) StoreChoice();
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kDevices) {
      CBitmapComboBox* devices = m_Controls[0].control.get();
      if (devices->GetCurSel() >= 0) FillSources(static_cast<int>(devices->GetItemData(devices->GetCurSel())));
    }
  }
  return CMessageBox::WindowProc(message, wParam, lParam);
}

void CDeviceDlg::OnSize(UINT type, int cx, int cy) {
  CMessageBox::OnSize(type, cx, cy);
  for (ListEntry& e : m_Controls)
    if (e.control->m_hWnd) e.control->MoveWindow(ToWindow(e.rect), TRUE);
}

void CDeviceDlg::OnDestroy() {
  // The windows go first, while their control objects still exist; clearing the vector then frees
  // the objects.
  for (ListEntry& e : m_Controls)
    if (e.control->m_hWnd) e.control->DestroyWindow();
  m_Controls.clear();
  m_Devices.clear();
  m_IrDevices.clear();
  CMessageBox::OnDestroy();
}

void CDeviceDlg::DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) {
  CMessageBox::DrawControl(pDC, pRect, pScratchDC);
  CRect client;
  GetClientRect(&client);
  pDC->SetTextColor(m_crText);
  pDC->SetBkMode(TRANSPARENT);
  // Client pixels are divided by the scale to get design units. For a 640 by 512 client at scale
  // 1, the right edge is 635 and the bottom 170 + 100 = 270, above the first list at 320.
  CRect text(30, 100, static_cast<int>(static_cast<float>(client.Width() - 5) / m_fScaleX),
             // NOLINTNEXTLINE(bugprone-integer-division): a third in whole pixels
             static_cast<int>(static_cast<float>(client.Height() / 3 + 100) / m_fScaleY));
  pDC->DrawText(L"Please select the device and input signal source; which one do you want to use", &text,
                DT_WORDBREAK);
  // Each label shares the top and bottom of its list and ends at 195, 20 units left of the list's
  // edge at 215.
  CRect device(45, 320, 195, 360), source(45, 380, 195, 420);
  pDC->DrawText(L"Device:", &device, DT_RIGHT | DT_SINGLELINE);
  pDC->DrawText(L"Input Source:", &source, DT_RIGHT | DT_SINGLELINE);
  for (ListEntry& e : m_Controls) CaptureChild(pDC, e.control.get(), e.rect, CRect(pRect));
}
