// SatelliteFrequencyPage.cpp: the transponder page over one satellite file.
#include "ui/pages/satellite/SatelliteFrequencyPage.h"

#include <cwchar>

#include "app/skin/ResHolder.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "platform/win/CommCtrl.h"
#include "ui/pages/satellite/TransponderTexts.h"

using namespace zanti::satellite;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 377;
constexpr int kModifyText = 162, kCancelText = 163, kNewText = 398, kCloseText = 201;

// A whole decimal number; 0 for text that is not one.
int ReadInt(const CString& text) {
  const wchar_t* begin = text;
  wchar_t* end = nullptr;
  const long value = std::wcstol(begin, &end, 10);
  if (end == begin || *end != 0 || value > 0x7FFFFFFF || value < 0) return 0;
  return static_cast<int>(value);
}
}  // namespace

CSettingDvbsSatelliteFrequencyPage::CSettingDvbsSatelliteFrequencyPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

CSettingDvbsSatelliteFrequencyPage::~CSettingDvbsSatelliteFrequencyPage() = default;

CBitmapComboBox* CSettingDvbsSatelliteFrequencyPage::Combo(UINT id) const {
  return dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
}

void CSettingDvbsSatelliteFrequencyPage::ResetFields() {
  if (CWnd* w = GetCtrl(kFrequency)) w->SetWindowText(L"0");
  if (CWnd* w = GetCtrl(kSymbolRate)) w->SetWindowText(L"0");
  if (CBitmapComboBox* c = Combo(kFec)) c->SetCurSel(0);
  if (CBitmapComboBox* c = Combo(kPolarisation)) c->SetCurSel(0);
}

void CSettingDvbsSatelliteFrequencyPage::SetButtonTexts() {
  CResHolder* res = GetResHolder();
  if (res == nullptr) return;
  CString store, back;
  res->LoadStrById(m_bEditing ? kModifyText : kNewText, &store);
  res->LoadStrById(m_bEditing ? kCancelText : kCloseText, &back);
  if (CWnd* w = GetCtrl(kStore)) w->SetWindowText(store);
  if (CWnd* w = GetCtrl(kBack)) w->SetWindowText(back);
}

BOOL CSettingDvbsSatelliteFrequencyPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  CResHolder* res = GetResHolder();
  if (CBitmapComboBox* fec = Combo(kFec)) {
    fec->ResetContent();
    for (int code = 0; code < kFecCodes; ++code) fec->AddString(FecText(code, res));
  }
  if (CBitmapComboBox* pol = Combo(kPolarisation)) {
    pol->ResetContent();
    for (int code = 1; code <= kPolarisationCodes; ++code) pol->AddString(PolarisationText(code, res));
  }
  ResetFields();
  SetButtonTexts();
  return TRUE;
}

void CSettingDvbsSatelliteFrequencyPage::Deactivated() {
  m_pSatellite.reset();
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

void CSettingDvbsSatelliteFrequencyPage::LoadTransponder(int n) {
  m_pSatellite = LoadSatelliteFile(m_strFilePath);
  if (!m_pSatellite) return;
  const int count = static_cast<int>(m_pSatellite->m_Programs.size());
  m_bEditing = n >= 0 && n < count;
  m_nIndex = m_bEditing ? n : count;
  if (m_bEditing) {
    const CSatelliteProgram& tp = *m_pSatellite->m_Programs[static_cast<size_t>(n)];
    CString text;
    text.Format(L"%d", tp.m_nFrequency);
    if (CWnd* w = GetCtrl(kFrequency)) w->SetWindowText(text);
    text.Format(L"%d", tp.m_nSymbolRate);
    if (CWnd* w = GetCtrl(kSymbolRate)) w->SetWindowText(text);
    if (CBitmapComboBox* c = Combo(kFec)) c->SetCurSel(tp.m_nFEC);
    if (CBitmapComboBox* c = Combo(kPolarisation)) c->SetCurSel(tp.m_nPolarization - 1);
  }
  SetButtonTexts();
}

void CSettingDvbsSatelliteFrequencyPage::Refuse(int textId, LPCWSTR caption) {
  CResHolder* res = GetResHolder();
  CString text;
  if (res != nullptr) res->LoadStrById(textId, &text);
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
}

void CSettingDvbsSatelliteFrequencyPage::SaveTransponder() {
  if (!m_pSatellite) return;
  CResHolder* res = GetResHolder();
  auto invalid = [&](int what) {
    CString format, name, text;
    if (res != nullptr) {
      res->LoadStrById(kInvalidText, &format);
      res->LoadStrById(what, &name);
    }
    text.Format(format, static_cast<LPCWSTR>(name));
    if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, name, MB_OK, nullptr, FALSE);
  };
  auto text = [&](UINT id) {
    CString t;
    if (CWnd* w = GetCtrl(id)) w->GetWindowText(t);
    t.Trim();
    return t;
  };
  const int frequency = ReadInt(text(kFrequency));
  if (frequency <= 0) return invalid(kFrequencyText);
  const int symbolRate = ReadInt(text(kSymbolRate));
  if (symbolRate <= 0) return invalid(kSymbolRateText);
  CBitmapComboBox* fecList = Combo(kFec);
  CBitmapComboBox* polList = Combo(kPolarisation);
  const int fec = std::max(0, fecList != nullptr ? fecList->GetCurSel() : 0);
  const int polarisation = std::max(0, polList != nullptr ? polList->GetCurSel() : 0) + 1;
  auto& programs = m_pSatellite->m_Programs;
  for (size_t i = 0; i < programs.size(); ++i) {
    if (programs[i]->m_nFrequency != frequency || programs[i]->m_nPolarization != polarisation) continue;
    if (!m_bEditing || static_cast<int>(i) != m_nIndex) return Refuse(kDuplicateText, L"Zantivo Center");
    break;
  }
  m_pSatellite->m_bModified = 1;
  CSatelliteProgram values;
  values.m_nFrequency = frequency;
  values.m_nSymbolRate = symbolRate;
  values.m_nFEC = fec;
  values.m_nPolarization = polarisation;
  if (m_bEditing) {
    const CSatelliteProgram before = *programs[static_cast<size_t>(m_nIndex)];
    *programs[static_cast<size_t>(m_nIndex)] = values;
    if (FAILED(SaveSatelliteFile(m_strFilePath, *m_pSatellite))) {
      *programs[static_cast<size_t>(m_nIndex)] = before;
      return;
    }
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
    return;
  }
  programs.push_back(std::make_unique<CSatelliteProgram>(values));
  // The fields clear only once the transponder is really in the file.
  if (FAILED(SaveSatelliteFile(m_strFilePath, *m_pSatellite))) {
    programs.pop_back();
    return;
  }
  m_nIndex = static_cast<int>(programs.size());
  ResetFields();
}

BOOL CSettingDvbsSatelliteFrequencyPage::OnBtnClicked(UINT id) {
  if (id == kStore) {
    SaveTransponder();
    return TRUE;
  }
  if (id == kBack) {
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

BOOL CSettingDvbsSatelliteFrequencyPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrowKey(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  const ArrowFocus at(*this, [this] { return IsWizardVideoShown(*this); });
  if (!at.HasFocus()) return TRUE;
  const bool onVideo = at.OnVideo();
  switch (key) {
    case VK_UP:
      if (onVideo) at.FocusOn(kBack);
      else if (at.Is(kStore)) at.VideoOr(kBack);
      else if (at.Is(kFrequency)) at.FocusOn(kPolarisation);
      else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
    case VK_DOWN:
      if (onVideo) at.FocusOn(kStore);
      else if (at.Is(kBack)) at.VideoOr(kStore);
      else if (at.Is(kPolarisation)) at.FocusOn(kFrequency);
      else FocusNextControl(FALSE);
      return TRUE;
    default:
      at.FocusOn(onVideo || at.Is(kStore) || at.Is(kBack) ? kFrequency : kStore);
      return TRUE;
  }
}
