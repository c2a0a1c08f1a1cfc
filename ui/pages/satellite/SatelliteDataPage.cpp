// SatelliteDataPage.cpp: the satellite data page over one file of the satellite folder.
#include "ui/pages/satellite/SatelliteDataPage.h"

#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/sys/FileApi.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "platform/win/CommCtrl.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/SatelliteFiles.h"
#include "ui/pages/satellite/SatelliteFrequencyPage.h"
#include "ui/pages/satellite/TransponderTexts.h"

using zanti::satellite::CSatelliteListFrame;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 377;
constexpr CSatelliteListFrame::Rows kRows[4] = {{450, 912, 41}, {431, 893, 41}, {361, 672, 32}, {384, 746, 35}};

bool FileExists(const CString& path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// The whole text as a number; false for text that is not one.
bool ReadNumber(const CString& text, double* value) {
  const wchar_t* begin = text;
  wchar_t* end = nullptr;
  *value = std::wcstod(begin, &end);
  if (end == begin) return false;
  while (*end == L' ') ++end;
  return *end == 0;
}
}  // namespace

CSettingDvbsSatelliteDataPage::CSettingDvbsSatelliteDataPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker), m_Frame(*this, kRows) {}

CSettingDvbsSatelliteDataPage::~CSettingDvbsSatelliteDataPage() = default;

bool CSettingDvbsSatelliteDataPage::ReadFolder(CString* folder) {
  CMorlConfigure* config = GetConfigure();
  return config != nullptr && config->GetSatelliteNativePath(*folder) == ERROR_SUCCESS && !folder->IsEmpty();
}

void CSettingDvbsSatelliteDataPage::SetCheck(UINT id, bool checked) {
  if (auto* box = dynamic_cast<CCheckBox*>(GetCtrl(id))) box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

bool CSettingDvbsSatelliteDataPage::IsChecked(UINT id) const {
  auto* box = dynamic_cast<CCheckBox*>(GetCtrl(id));
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

CString CSettingDvbsSatelliteDataPage::CtrlText(UINT id) const {
  CString text;
  if (CWnd* wnd = GetCtrl(id)) wnd->GetWindowText(text);
  return text;
}

void CSettingDvbsSatelliteDataPage::ShowInvalid(int what) {
  CResHolder* res = GetResHolder();
  CString format, name, text;
  if (res != nullptr) {
    res->LoadStrById(kInvalidText, &format);
    res->LoadStrById(what, &name);
  }
  text.Format(format, static_cast<LPCWSTR>(name));
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, name, MB_OK, nullptr, FALSE);
}

void CSettingDvbsSatelliteDataPage::InitLayout() {
  m_Frame.InitLayout();
  CMorlPage::InitLayout();
}

BOOL CSettingDvbsSatelliteDataPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  CString folder;
  if (!ReadFolder(&folder) ||
      !m_Frame.Create({{L"Frequency", 200}, {L"Symbo Rate", 200}, {L"Polarisation", 200}, {L"FEC", 200}})) {
    m_Frame.Destroy();
    CMorlPage::Deactivated();
    return FALSE;
  }
  m_pSatellites = LoadSatelliteFolder(folder);
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  LoadSatellite();
  return TRUE;
}

void CSettingDvbsSatelliteDataPage::Deactivated() {
  m_pSatellites.reset();
  m_Frame.Destroy();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingDvbsSatelliteDataPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  m_Frame.Draw(dc, rect);
}

void CSettingDvbsSatelliteDataPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  m_Frame.Move();
}

void CSettingDvbsSatelliteDataPage::LoadSatellite() {
  CFadeList* list = m_Frame.List();
  if (list != nullptr) list->DeleteAllItems();
  if (m_strSatName.IsEmpty()) {
    EnableCtrl(kAddTransponder, FALSE);
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kNewSatelliteText, &m_strSatName);
    if (CWnd* name = GetCtrl(kName)) name->SetWindowText(m_strSatName);
    if (CWnd* longitude = GetCtrl(kLongitude)) longitude->SetWindowText(L"0");
    SetCheck(kEast, true);
    SetCheck(kWest, false);
    m_strFilePath.Empty();
    m_bExisting = false;
    UpdateRowLabel();
    return;
  }
  const PageHost* host = Host();
  if (host != nullptr) host->session.ShowLoading(true);
  EnableCtrl(kAddTransponder, TRUE);
  int count = 0;
  static const CSatelliteList kNone;
  for (const auto& sat : m_pSatellites ? *m_pSatellites : kNone) {
    ++count;
    if (sat->m_strName != m_strSatName) continue;
    if (CWnd* name = GetCtrl(kName)) name->SetWindowText(sat->m_strName);
    m_strFilePath = sat->m_strFilePath;
    bool west = false;
    const double degrees = zanti::satellite::PositionToLongitude(sat->m_nPosition, &west);
    CString longitude;
    longitude.Format(L"%03.1f", degrees);
    if (CWnd* wnd = GetCtrl(kLongitude)) wnd->SetWindowText(longitude);
    SetCheck(kEast, !west);
    SetCheck(kWest, west);
    CResHolder* res = GetResHolder();
    for (const auto& tp : sat->m_Programs) {
      if (list == nullptr) break;
      const int row = list->InsertItem(list->GetItemCount(), L"");
      CString number;
      number.Format(L"%d", tp->m_nFrequency);
      list->SetItemText(row, 0, number);
      number.Format(L"%d", tp->m_nSymbolRate);
      list->SetItemText(row, 1, number);
      list->SetItemText(row, 2, zanti::satellite::PolarisationText(tp->m_nPolarization, res));
      list->SetItemText(row, 3, zanti::satellite::FecText(tp->m_nFEC, res));
    }
    m_nSatIndex = count - 1;
    break;
  }
  UpdateRowLabel();
  m_bExisting = true;
  if (host != nullptr) host->session.ShowLoading(false);
}

void CSettingDvbsSatelliteDataPage::UpdateRowLabel() { m_Frame.UpdateRowLabel(); }

void CSettingDvbsSatelliteDataPage::OpenTransponderPage(int transponder) {
  if (m_pLinker == nullptr || !m_pLinker->ActivatePage(CSettingDvbsSatelliteFrequencyPage::kPageId, 0)) return;
  if (auto* page = dynamic_cast<CSettingDvbsSatelliteFrequencyPage*>(m_pLinker->GetActivePage())) {
    page->SetFilePath(m_strFilePath);
    page->LoadTransponder(transponder);
  }
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
}

void CSettingDvbsSatelliteDataPage::EditSelectedTransponder() {
  CFadeList* list = m_Frame.List();
  const int row = list != nullptr ? list->GetCurSel() : -1;
  if (row < 0 || row >= list->GetItemCount()) return;
  OpenTransponderPage(row);
}

bool CSettingDvbsSatelliteDataPage::StoreNew(const CString& folder, const CString& name, int position) {
  const CString path = zanti::satellite::SatelliteFilePath(folder, SafeSatelliteFileName(name));
  if (FileExists(path)) {
    // Another satellite's file, transponders and all, would be replaced.
    CString format, text;
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kNameTakenText, &format);
    text.Format(format, static_cast<LPCWSTR>(name));
    if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK | MB_ICONEXCLAMATION, nullptr, FALSE);
    return false;
  }
  CSatelliteInfo sat;
  sat.m_bModified = 1;
  sat.m_nPosition = position;
  sat.m_strName = name;
  return SUCCEEDED(SaveSatelliteFile(path, sat));
}

bool CSettingDvbsSatelliteDataPage::StoreExisting(const CString& folder, const CString& name, int position) {
  if (!m_pSatellites || m_nSatIndex < 0 || m_nSatIndex >= static_cast<int>(m_pSatellites->size())) return false;
  CSatelliteInfo& sat = *(*m_pSatellites)[static_cast<size_t>(m_nSatIndex)];
  const CString oldPath = sat.m_strFilePath;
  const CString newPath = zanti::satellite::SatelliteFilePath(folder, SafeSatelliteFileName(name));
  const bool renamed = name != sat.m_strName && newPath != oldPath;
  if (renamed && FileExists(newPath)) {
    CString format, text;
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kNameTakenText, &format);
    text.Format(format, static_cast<LPCWSTR>(name));
    if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK | MB_ICONEXCLAMATION, nullptr, FALSE);
    return false;
  }
  sat.m_strName = name;
  sat.m_nPosition = position;
  sat.m_bModified = 1;
  // A renamed satellite moves to the file of its new name, so lookups by name still find it.
  if (renamed) sat.m_strFilePath = newPath;
  const std::vector<CString> failed = SaveSatelliteFolder(folder, *m_pSatellites);
  const bool written = std::find(failed.begin(), failed.end(), sat.m_strFilePath) == failed.end();
  if (renamed && written) {
    DeleteFileW(oldPath);
    CMorlConfigure* config = GetConfigure();
    const PageHost* host = Host();
    if (config != nullptr && host != nullptr) {
      if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
        zanti::satellite::RenameSatelliteReferences(*config, key, oldPath, newPath);
    }
    m_strFilePath = newPath;
  }
  m_strSatName = name;
  return written;
}

void CSettingDvbsSatelliteDataPage::SaveSatellite() {
  CString name = CtrlText(kName);
  double longitude = 0;
  int position = 0;
  if (!ReadNumber(CtrlText(kLongitude), &longitude) ||
      !zanti::satellite::LongitudeToPosition(longitude, IsChecked(kWest), &position)) {
    ShowInvalid(kLongitudeText);
    return;
  }
  name.Trim();
  if (name.IsEmpty()) {
    ShowInvalid(kNameText);
    return;
  }
  if (CWnd* wnd = GetCtrl(kName)) wnd->SetWindowText(name);
  CString folder;
  if (!ReadFolder(&folder)) return;
  if (!m_bExisting) {
    if (!StoreNew(folder, name, position)) return;
    const BOOL addEnabled = GetCtrl(kAddTransponder) != nullptr && GetCtrl(kAddTransponder)->IsWindowEnabled();
    if (addEnabled) {
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return;
    }
    // Stays to take transponders: from now on the page edits the satellite just made.
    m_strSatName = name;
    m_pSatellites = LoadSatelliteFolder(folder);
    LoadSatellite();
    return;
  }
  if (StoreExisting(folder, name, position) && m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
}

BOOL CSettingDvbsSatelliteDataPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kAddTransponder: {
      m_strSatName = CtrlText(kName);
      if (m_strSatName.IsEmpty()) {
        ShowInvalid(kNameText);
        return TRUE;
      }
      CString folder;
      if (m_strFilePath.IsEmpty() && ReadFolder(&folder))
        m_strFilePath = zanti::satellite::SatelliteFilePath(folder, SafeSatelliteFileName(m_strSatName));
      OpenTransponderPage(-1);
      return TRUE;
    }
    case kStore:
      SaveSatellite();
      return TRUE;
    case kBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    default:
      if (m_Frame.Scroll(id)) return TRUE;
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingDvbsSatelliteDataPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const UINT code = m_Frame.NotifyCode(message, lParam);
  if (code == NM_CLICK) {
    EditSelectedTransponder();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (code == LVN_ITEMCHANGED) UpdateRowLabel();
  if (message == WM_NOTIFY) return FALSE;
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsSatelliteDataPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = Host();
  CWnd* video = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool shown = host != nullptr && host->views.GetCurrentDeviceState() != 1 && !host->views.IsRadioMode();
  const HWND f = focus != nullptr ? focus->GetSafeHwnd() : nullptr;
  CFadeList* list = m_Frame.List();
  auto is = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return f != nullptr && c != nullptr && c->GetSafeHwnd() == f;
  };
  const bool onVideo = f != nullptr && video != nullptr && video->GetSafeHwnd() == f;
  const bool onList = f != nullptr && list != nullptr && list->GetSafeHwnd() == f;
  auto focusOn = [&](UINT id) {
    if (CWnd* c = GetCtrl(id)) c->SetFocus();
  };
  auto toList = [&] {
    if (list != nullptr) list->SetFocus();
  };
  auto toVideoOr = [&](UINT id) {
    if (shown && video != nullptr) video->SetFocus();
    else focusOn(id);
  };
  CWnd* add = GetCtrl(kAddTransponder);
  const bool addEnabled = add != nullptr && add->IsWindowEnabled();
  const UINT firstEnabled = addEnabled ? kAddTransponder : kStore;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      if (f == nullptr) return TRUE;
      const bool left = key == VK_LEFT;
      if (onVideo || is(kAddTransponder) || is(kStore) || is(kBack)) focusOn(kName);
      else if (onList) focusOn(firstEnabled);
      else if (left && is(kEast)) focusOn(kLongitude);
      else if (left && is(kWest)) focusOn(kEast);
      else if (!left && is(kLongitude)) focusOn(kEast);
      else if (!left && is(kEast)) focusOn(kWest);
      else focusOn(kAddTransponder);
      return TRUE;
    }
    case VK_UP:
      if (f == nullptr || onVideo) focusOn(kBack);
      else if (onList) focusOn(kLongitude);
      else if (is(kAddTransponder)) toVideoOr(kBack);
      else if (is(kStore) && addEnabled) return CMorlPage::OnKeyDown(key, repeat, flags);
      else if (is(kStore)) toVideoOr(kBack);
      else if (is(kName)) toList();
      else if (is(kEast) || is(kWest) || is(kLongitude)) focusOn(kName);
      else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
    default:  // VK_DOWN
      if (f == nullptr) focusOn(kBack);
      else if (onVideo) focusOn(firstEnabled);
      else if (onList) focusOn(kName);
      else if (is(kBack)) {
        if (shown && video != nullptr) video->SetFocus();
        else focusOn(kAddTransponder);
      } else if (is(kEast) || is(kWest) || is(kLongitude)) toList();
      else FocusNextControl(FALSE);
      return TRUE;
  }
}
