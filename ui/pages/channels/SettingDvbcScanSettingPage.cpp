// SettingDvbcScanSettingPage.cpp: the DVB-C scan settings page.
#include "ui/pages/channels/SettingDvbcScanSettingPage.h"

#include "app/skin/ResHolder.h"
#include "engine/core/TextUtil.h"
#include "platform/sys/Environment.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/channels/SettingDvbcFreqScanPage.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace {
constexpr int kLogoImage = 2015, kTitleText = 106, kSubtitleText = 121, kRangeText = 1008;
constexpr int kModulations[] = {1, 2, 3, 7, 11};
constexpr const wchar_t* kQamNames[] = {L"16-QAM", L"32-QAM", L"64-QAM", L"128-QAM", L"256-QAM"};
constexpr int kMaxKhz = 1000000, kMaxRateK = 100000;
}  // namespace

CSettingDVBCFreqScanSettingPage::CSettingDVBCFreqScanSettingPage(int pageId, CPageLinker* linker)
    : CMorlPage(pageId, linker) {}

BOOL CSettingDVBCFreqScanSettingPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kSubtitleText);
  for (UINT separator : {kFrequencySeparator, kRateSeparator})
    if (CWnd* label = GetCtrl(separator)) label->SetWindowText(L" ~ ");
  const std::pair<UINT, const wchar_t*> texts[] = {
      {kStartFrequency, L"0"}, {kEndFrequency, L"100"}, {kStartRate, L"0"}, {kEndRate, L"100"}, {kStep, L"100"}};
  for (const auto& [id, text] : texts)
    if (CWnd* field = GetCtrl(id)) field->SetWindowText(text);
  if (auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kQamCombo))) {
    combo->ResetContent();
    for (const wchar_t* name : kQamNames) combo->AddString(name);
    combo->SetCurSel(0);
  }
  SetTick(kSingleCheck, true);
  SetTick(kRangeCheck, false);
  EnableCtrl(kEndFrequency, FALSE);
  EnableCtrl(kEndRate, FALSE);
  return TRUE;
}

void CSettingDVBCFreqScanSettingPage::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

bool CSettingDVBCFreqScanSettingPage::IsTicked(UINT id) {
  auto* check = dynamic_cast<CCheckBox*>(GetCtrl(id));
  return check != nullptr && check->GetCheck() != 0;
}

void CSettingDVBCFreqScanSettingPage::SetTick(UINT id, bool on) {
  if (auto* check = dynamic_cast<CCheckBox*>(GetCtrl(id))) check->SetCheck(on ? 1 : 0);
}

int CSettingDVBCFreqScanSettingPage::FieldValue(UINT id) {
  CString text;
  if (CWnd* field = GetCtrl(id)) field->GetWindowText(text);
  return StringToInt(text);
}

int CSettingDVBCFreqScanSettingPage::SetDvbcInfo(zanti::channels::DvbcScanInfo* info) {
  m_pDvbcInfo = info;
  return OnDvbcDataChange();
}

int CSettingDVBCFreqScanSettingPage::OnDvbcDataChange() {
  if (m_pDvbcInfo == nullptr) {
    OutputDebugStringW(L"[Error][CSettingDVBCFreqScanSettingPage::OnDvbcDataChange]Get NULL Pointer m_pDvbcInfo\n");
    return 0;
  }
  const zanti::channels::DvbcScanInfo& info = *m_pDvbcInfo;
  if (info.startFrequency < info.endFrequency) {
    EnableCtrl(kEndRate, TRUE);
    EnableCtrl(kEndFrequency, TRUE);
    SetTick(kSingleCheck, false);
    SetTick(kRangeCheck, true);
  }
  const std::pair<UINT, int> values[] = {{kStartFrequency, info.startFrequency}, {kEndFrequency, info.endFrequency},
                                         {kStartRate, info.startSymbolRate},     {kEndRate, info.endSymbolRate},
                                         {kStep, info.frequencyStep}};
  for (const auto& [id, value] : values)
    if (CWnd* field = GetCtrl(id)) field->SetWindowText(IntToString(value));
  int row = -1;
  for (int i = 0; i < 5; ++i)
    if (kModulations[i] == info.modulation) row = i;
  if (auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kQamCombo))) combo->SetCurSel(row < 0 ? 0 : row);
  if (row < 0) {
    CString line;
    line.Format(L"[Error][CSettingDVBCFreqScanSettingPage::OnDvbcDataChange]GetUnknow Modulation type %d\n",
                info.modulation);
    OutputDebugStringW(line.GetString());
    return 0;
  }
  return 1;
}

void CSettingDVBCFreqScanSettingPage::OnScanModeClicked(UINT id) {
  if (id == kSingleCheck && IsTicked(kSingleCheck)) {
    for (UINT field : {kEndFrequency, kEndRate, kStep}) EnableCtrl(field, FALSE);
  } else if (id == kRangeCheck && IsTicked(kRangeCheck)) {
    for (UINT field : {kEndFrequency, kEndRate, kStep}) EnableCtrl(field, TRUE);
  }
  for (UINT field : {kEndFrequency, kEndRate})
    if (CWnd* wnd = GetCtrl(field)) wnd->Invalidate(TRUE);
}

BOOL CSettingDVBCFreqScanSettingPage::ReadDvbcInfo() {
  if (m_pDvbcInfo == nullptr) return FALSE;
  const bool single = IsTicked(kSingleCheck), range = !single && IsTicked(kRangeCheck);
  if (!single && !range) return FALSE;
  zanti::channels::DvbcScanInfo info = *m_pDvbcInfo;
  info.startFrequency = FieldValue(kStartFrequency);
  info.endFrequency = single ? info.startFrequency : FieldValue(kEndFrequency);
  info.startSymbolRate = FieldValue(kStartRate);
  info.endSymbolRate = single ? info.startSymbolRate : FieldValue(kEndRate);
  info.frequencyStep = FieldValue(kStep);
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kQamCombo));
  const int row = combo != nullptr ? combo->GetCurSel() : -1;
  info.modulation = row >= 0 && row < 5 ? kModulations[row] : 0;
  // A step of 0 or ends below their starts would make a scan that never ends or never starts.
  if (const int wrong = zanti::channels::CheckDvbcScanInfo(info); wrong != 0) {
    int low = 1, high = kMaxKhz;
    UINT field = kStep;
    if (wrong == 1) {
      low = info.startFrequency > 0 ? info.startFrequency : 1;
      field = info.startFrequency > 0 ? kEndFrequency : kStartFrequency;
    } else if (wrong == 2) {
      low = info.startSymbolRate > 0 ? info.startSymbolRate : 1;
      high = kMaxRateK;
      field = info.startSymbolRate > 0 ? kEndRate : kStartRate;
    }
    CString format, text;
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kRangeText, &format);
    text.Format(format.GetString(), low, high);
    if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK, nullptr, FALSE);
    if (CWnd* wnd = GetCtrl(field)) wnd->SetFocus();
    return FALSE;
  }
  info.valid = 1;
  *m_pDvbcInfo = info;
  return TRUE;
}

BOOL CSettingDVBCFreqScanSettingPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == 0 && (LOWORD(wParam) == kSingleCheck || LOWORD(wParam) == kRangeCheck)) {
    OnScanModeClicked(LOWORD(wParam));
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDVBCFreqScanSettingPage::OnBtnClicked(UINT id) {
  if (id == kStartButton) id = kOkButton;  // the default skin's "Full scan" is the OK of this page
  if (id != kCancelButton && id != kOkButton) return CMorlPage::OnBtnClicked(id);
  if (m_pLinker == nullptr) return TRUE;
  if (id == kOkButton) {
    if (!ReadDvbcInfo()) return TRUE;  // refused: the page stays
  } else if (m_pDvbcInfo != nullptr) {
    m_pDvbcInfo->valid = 0;
  }
  // Going back may delete this page: only these copies are used after it.
  CPageLinker* const linker = m_pLinker;
  const void* const record = m_pDvbcInfo;
  BOOL back = FALSE;
  if (IsWizardStep()) {
    back = linker->ActivatePreviousWizardPage();
    if (back) linker->RemoveNextWizardPage();
  } else {
    back = linker->ActivatePreviousPage();
  }
  // The scan starts only on the scan page that is now active and owns the record.
  if (back && id == kOkButton) {
    auto* scan = dynamic_cast<CSettingDvbcFreqScanPage*>(linker->GetActivePage());
    if (scan != nullptr && &scan->GetDvbcInfo() == record) scan->OnBtnClicked(CFreqScanPage::kAllFreqScanButton);
  }
  return TRUE;
}
