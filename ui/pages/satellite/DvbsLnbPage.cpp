// DvbsLnbPage.cpp: the LNB settings page over the configuration's "LnbInfo" values.
#include "ui/pages/satellite/DvbsLnbPage.h"

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/ControlMessages.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/WizardKeys.h"
#include "ui/pages/satellite/LnbTables.h"

using namespace zanti::satellite;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 378;
constexpr UINT kSelectionChanged = 1;
}  // namespace

CSettingDvbsLNBPage::CSettingDvbsLNBPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

CBitmapComboBox* CSettingDvbsLNBPage::Combo(UINT id) const { return dynamic_cast<CBitmapComboBox*>(GetCtrl(id)); }

void CSettingDvbsLNBPage::SetText(UINT id, const CString& text) {
  if (CBitmapComboBox* combo = Combo(id)) {
    // A list without an edit field takes a value it lacks as an item of its own.
    const int found = combo->GetEdit() == nullptr ? combo->FindStringExact(-1, text) : -1;
    if (found >= 0) {
      combo->SetCurSel(found);
    } else {
      combo->SetWindowText(text);
    }
  } else if (CWnd* wnd = GetCtrl(id)) {
    wnd->SetWindowText(text);
  }
}

CString CSettingDvbsLNBPage::GetText(UINT id) const {
  CString text;
  if (CBitmapComboBox* combo = Combo(id)) {
    combo->GetWindowText(text);
  } else if (CWnd* wnd = GetCtrl(id)) {
    wnd->GetWindowText(text);
  }
  return text;
}

void CSettingDvbsLNBPage::FillList(UINT id, const std::vector<int>& values) {
  CBitmapComboBox* combo = Combo(id);
  if (combo == nullptr) return;
  combo->ResetContent();
  for (int v : values) combo->AddString(MhzText(v));
}

void CSettingDvbsLNBPage::ApplyBandDefaults() {
  CBitmapComboBox* band = Combo(kBand);
  const LnbBandRow& row = BandRowOfItem(band != nullptr ? band->GetCurSel() : -1);
  SetText(kLower, MhzText(row.lowerMhz));
  SetText(kUpper, MhzText(row.upperMhz));
  FillList(kLowLo, row.lowLoList);
  SetText(kLowLo, MhzText(row.lowLoMhz));
  const bool ku = !row.highLoList.empty();
  EnableCtrl(kHighLo, ku ? TRUE : FALSE);
  EnableCtrl(kSwitch, ku ? TRUE : FALSE);
  if (ku) {
    const CString high = GetText(kHighLo), sw = GetText(kSwitch);
    FillList(kHighLo, row.highLoList);
    FillList(kSwitch, row.switchList);
    SetText(kHighLo, high.IsEmpty() ? MhzText(LnbInfo().highLoMhz) : high);
    SetText(kSwitch, sw.IsEmpty() ? MhzText(row.switchList.front()) : sw);
  }
}

void CSettingDvbsLNBPage::Show(const LnbInfo& lnb) {
  CResHolder* res = GetResHolder();
  if (CBitmapComboBox* band = Combo(kBand)) {
    band->ResetContent();
    for (int text : kBandTexts) {
      CString item;
      if (res != nullptr) res->LoadStrById(text, &item);
      band->AddString(item);
    }
    band->SetCurSel(BandItemOfRecord(lnb.band));
  }
  const LnbBandRow& row = BandRowOfItem(BandItemOfRecord(lnb.band));
  FillList(kLowLo, row.lowLoList);
  FillList(kHighLo, BandRowOfItem(kBandItemKu).highLoList);
  FillList(kSwitch, BandRowOfItem(kBandItemKu).switchList);
  SetText(kLower, MhzText(lnb.lowerMhz));
  SetText(kUpper, MhzText(lnb.upperMhz));
  SetText(kLowLo, MhzText(lnb.lowLoMhz));
  SetText(kHighLo, MhzText(lnb.highLoMhz));
  SetText(kSwitch, MhzText(lnb.switchMhz));
  const BOOL ku = lnb.band != 0 ? TRUE : FALSE;
  EnableCtrl(kHighLo, ku);
  EnableCtrl(kSwitch, ku);
  if (CBitmapComboBox* polarisation = Combo(kPolarisation)) {
    polarisation->ResetContent();
    for (int text : kPolarisationTexts) {
      CString item;
      if (res != nullptr) res->LoadStrById(text, &item);
      polarisation->AddString(item);
    }
    polarisation->SetCurSel(PolarisationItemOfFilter(lnb.polarisation));
  }
}

void CSettingDvbsLNBPage::Collect(LnbInfo* lnb) {
  CBitmapComboBox* band = Combo(kBand);
  lnb->band = band != nullptr && band->GetCurSel() == kBandItemC ? 0 : 1;
  CBitmapComboBox* polarisation = Combo(kPolarisation);
  lnb->polarisation = FilterOfPolarisationItem(polarisation != nullptr ? polarisation->GetCurSel() : -1);
  lnb->highLoMhz = MhzOfText(GetText(kHighLo));
  lnb->lowLoMhz = MhzOfText(GetText(kLowLo));
  lnb->switchMhz = MhzOfText(GetText(kSwitch));
  lnb->upperMhz = MhzOfText(GetText(kUpper));
  lnb->lowerMhz = MhzOfText(GetText(kLower));
}

BOOL CSettingDvbsLNBPage::CollectLnbInfo() {
  m_Lnb.stored = 1;
  Collect(&m_Lnb);
  m_Restore.polarisation = m_Lnb.polarisation;
  return TRUE;
}

void CSettingDvbsLNBPage::LoadLnbInfo() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr || !IsUsableConnectType(m_nConnectType)) return;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return;
  LnbInfo::Bytes bytes = m_Lnb.ToBytes();
  if (config->GetLnbInfo(key, m_nNumber, bytes.data(), m_nConnectType == kConnectMotor ? 1 : 0) == ERROR_SUCCESS)
    m_Lnb = LnbInfo::FromBytes(bytes.data());
  key.reset();
  Show(m_Lnb);
}

BOOL CSettingDvbsLNBPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  SetText(kSeparator, L" ~ ");
  // A return shows what was left unsaved; only a first showing takes the band's defaults.
  if (m_bActivatedBefore) {
    Show(m_Restore);
  } else {
    ApplyBandDefaults();
  }
  m_bActivatedBefore = true;
  return TRUE;
}

void CSettingDvbsLNBPage::Deactivated() {
  m_Restore.stored = m_Lnb.stored;
  m_Restore.dualLo = m_Lnb.dualLo;
  Collect(&m_Restore);
  zanti::pages::HideBackdrop(*this);
  CMorlPage::Deactivated();
}

BOOL CSettingDvbsLNBPage::OnBtnClicked(UINT id) {
  if (id == kOk) {
    CollectLnbInfo();
    CMorlConfigure* config = GetConfigure();
    const PageHost* host = Host();
    if (config != nullptr && host != nullptr && IsUsableConnectType(m_nConnectType)) {
      if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()))
        WriteLnbInfo(*config, key, m_nNumber, m_nConnectType == kConnectMotor, m_Lnb);
    }
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
    return TRUE;
  }
  if (id == kCancel) {
    if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

BOOL CSettingDvbsLNBPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == kSelectionChanged && LOWORD(wParam) == kBand) {
    ApplyBandDefaults();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

bool CSettingDvbsLNBPage::IsVideoShown() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentDeviceState() != 1 && !host->views.IsRadioMode();
}

BOOL CSettingDvbsLNBPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!IsArrowKey(key)) return CMorlPage::OnKeyDown(key, repeat, flags);
  const ArrowFocus at(*this, [this] { return IsVideoShown(); });
  if (!at.HasFocus()) return TRUE;
  const bool onVideo = at.OnVideo();
  switch (key) {
    case VK_UP:
      if (onVideo) at.FocusOn(kCancel);
      else if (at.Is(kOk)) at.VideoOr(kCancel);
      else if (at.Is(kBand)) at.FocusOn(kPolarisation);
      else return CMorlPage::OnKeyDown(key, repeat, flags);
      return TRUE;
    case VK_DOWN:
      if (onVideo) at.FocusOn(kOk);
      else if (at.Is(kCancel)) at.VideoOr(kOk);
      else if (at.Is(kPolarisation)) at.FocusOn(kBand);
      else FocusNextControl(FALSE);
      return TRUE;
    default:
      at.FocusOn(onVideo || at.Is(kOk) || at.Is(kCancel) ? kBand : kOk);
      return TRUE;
  }
}
