// SatelliteListPage.cpp: the satellite list page over the satellite folder.
#include "ui/pages/satellite/SatelliteListPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "platform/win/CommCtrl.h"
#include "ui/pages/satellite/DvbsAntenna.h"
#include "ui/pages/satellite/SatelliteDataPage.h"
#include "ui/pages/satellite/SatelliteFiles.h"

using zanti::satellite::ArrowFocus;
using zanti::satellite::CSatelliteListFrame;
using zanti::satellite::IsArrowKey;
using zanti::satellite::IsWizardVideoShown;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 377;
constexpr CSatelliteListFrame::Rows kRows[4] = {{329, 791, 41}, {310, 772, 41}, {222, 582, 35}, {245, 707, 41}};
}  // namespace

CSettingDvbsSatelliteListPage::CSettingDvbsSatelliteListPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker), m_Frame(*this, kRows) {}

CSettingDvbsSatelliteListPage::~CSettingDvbsSatelliteListPage() = default;

bool CSettingDvbsSatelliteListPage::ReadFolder(CString* folder) {
  CMorlConfigure* config = GetConfigure();
  return config != nullptr && config->GetSatelliteNativePath(*folder) == ERROR_SUCCESS && !folder->IsEmpty();
}

void CSettingDvbsSatelliteListPage::Reload() {
  CString folder;
  m_pSatellites = ReadFolder(&folder) ? LoadSatelliteFolder(folder) : nullptr;
  CFadeList* list = m_Frame.List();
  if (list == nullptr) return;
  list->DeleteAllItems();
  if (!m_pSatellites) return;
  for (const auto& sat : *m_pSatellites) {
    const int row = list->InsertItem(list->GetItemCount(), L"");
    CString longitude;
    longitude.Format(L"[%03.1fE]", sat->m_nPosition / 10.0);
    list->SetItemText(row, 0, longitude);
    list->SetItemText(row, 1, sat->m_strName);
    list->SetItem(row, static_cast<DWORD_PTR>(sat->m_nPosition));
  }
}

void CSettingDvbsSatelliteListPage::InitLayout() {
  m_Frame.InitLayout();
  CMorlPage::InitLayout();
}

BOOL CSettingDvbsSatelliteListPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  CString folder;
  if (!ReadFolder(&folder) || !m_Frame.Create({{L"Longitude", 120}, {L"Satellite", 600}})) {
    m_Frame.Destroy();
    CMorlPage::Deactivated();
    return FALSE;
  }
  Reload();
  ShowSatelliteRow();
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  return TRUE;
}

void CSettingDvbsSatelliteListPage::Deactivated() {
  m_pSatellites.reset();
  m_Frame.Destroy();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingDvbsSatelliteListPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  m_Frame.Draw(dc, rect);
}

void CSettingDvbsSatelliteListPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  m_Frame.Move();
}

void CSettingDvbsSatelliteListPage::ShowSatelliteRow() {
  if (CFadeList* list = m_Frame.List(); list != nullptr && list->GetItemCount() > 0)
    list->EnsureVisible(m_nRequestedRow < 0 ? 0 : std::min(m_nRequestedRow, list->GetItemCount() - 1));
  UpdateRowLabel();
}

void CSettingDvbsSatelliteListPage::UpdateRowLabel() { m_Frame.UpdateRowLabel(); }

void CSettingDvbsSatelliteListPage::OpenSelectedSatellite() {
  CFadeList* list = m_Frame.List();
  const int row = list != nullptr ? list->GetCurSel() : -1;
  if (row < 0 || row >= list->GetItemCount() || m_pLinker == nullptr) return;
  const CString name = list->GetItemText(row, 1);
  if (!m_pLinker->ActivatePage(CSettingDvbsSatelliteDataPage::kPageId, 0)) return;
  if (auto* data = dynamic_cast<CSettingDvbsSatelliteDataPage*>(m_pLinker->GetActivePage())) {
    data->SetSatelliteIndex(row);
    data->SetSatelliteName(name);
    data->LoadSatellite();
  }
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
}

void CSettingDvbsSatelliteListPage::DeleteSelectedSatellite() {
  CFadeList* list = m_Frame.List();
  const int row = list != nullptr ? list->GetCurSel() : -1;
  if (!m_pSatellites || row < 0 || row >= static_cast<int>(m_pSatellites->size())) return;
  CSatelliteInfo& sat = *(*m_pSatellites)[static_cast<size_t>(row)];
  // A file is gone for good: the user confirms first.
  const PageHost* host = Host();
  CResHolder* res = GetResHolder();
  CString format, text;
  if (res != nullptr) res->LoadStrById(kDeleteQuestion, &format);
  text.Format(format, static_cast<LPCWSTR>(sat.m_strName));
  if (host == nullptr || host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_YESNO | MB_ICONQUESTION, nullptr, FALSE) != IDYES)
    return;
  const CString filePath = sat.m_strFilePath;
  sat.m_bDeleted = 1;
  CString folder;
  if (ReadFolder(&folder)) SaveSatelliteFolder(folder, *m_pSatellites);
  if (CMorlConfigure* config = GetConfigure()) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
      zanti::satellite::RenameSatelliteReferences(*config, key, filePath, CString());
  }
  Reload();
  if (list->GetItemCount() > 0) list->SetCurSel(std::min(row, list->GetItemCount() - 1));
  UpdateRowLabel();
}

BOOL CSettingDvbsSatelliteListPage::OnBtnClicked(UINT id) {
  switch (id) {
    case kImport:
      if (m_pLinker != nullptr) m_pLinker->ActivatePage(77, 0);
      return TRUE;
    case kNew:
      if (m_pLinker != nullptr && m_pLinker->ActivatePage(CSettingDvbsSatelliteDataPage::kPageId, 0)) {
        if (auto* data = dynamic_cast<CSettingDvbsSatelliteDataPage*>(m_pLinker->GetActivePage())) {
          data->SetSatelliteIndex(-1);
          data->SetSatelliteName(CString());
          data->LoadSatellite();
        }
      }
      return TRUE;
    case kDelete:
      DeleteSelectedSatellite();
      return TRUE;
    default:
      if (m_Frame.Scroll(id)) return TRUE;
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingDvbsSatelliteListPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const UINT code = m_Frame.NotifyCode(message, lParam);
  if (code == NM_CLICK || code == LVN_ITEMCHANGED) {
    if (code == NM_CLICK) OpenSelectedSatellite();
    else UpdateRowLabel();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) return FALSE;
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsSatelliteListPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrowKey(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  const ArrowFocus at(*this, [this] { return IsWizardVideoShown(*this); });
  if (!at.HasFocus()) return TRUE;
  const bool onVideo = at.OnVideo();
  switch (key) {
    case VK_UP:
      if (onVideo) at.FocusOn(kDelete);
      else if (at.Is(kImport)) at.VideoOr(kDelete);
      else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
    case VK_DOWN:
      if (onVideo) at.FocusOn(kImport);
      else if (at.Is(kDelete)) at.VideoOr(kImport);
      else FocusNextControl(FALSE);
      return TRUE;
    default:
      if (onVideo || at.Is(kImport) || at.Is(kNew) || at.Is(kDelete)) {
        if (CFadeList* list = m_Frame.List()) list->SetFocus();
      } else {
        at.FocusOn(kImport);
      }
      return TRUE;
  }
}
