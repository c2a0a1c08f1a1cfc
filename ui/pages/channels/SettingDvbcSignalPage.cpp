// SettingDvbcSignalPage.cpp: the DVB-C signal source page.
#include "ui/pages/channels/SettingDvbcSignalPage.h"

#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Environment.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageHost.h"

namespace {
// Offers the region and provider pairs of the country's digital channel plan as a list and stores
// the chosen pair for the device. Activated loads the saved pair and fetches the plan, then hands
// over to the base class. ShowSourceRow turns the plan into distinct pairs and list rows, and
// SaveSettings turns the selected row back into a pair. A row number in the list is an index into
// m_RegionProviders, so the two have to keep the same order.
constexpr int kNoPlanText = 192, kDigitalPlan = 5;

// "region - provider"; a plan without regions (or providers) shows the other part alone.
CString PairText(const CString& region, const CString& provider) {
  if (region.IsEmpty()) return provider;
  if (provider.IsEmpty()) return region;
  CString text;
  text.Format(L"%s - %s", region.GetString(), provider.GetString());
  return text;
}
}  // namespace

CSettingDvbcSignalPage::CSettingDvbcSignalPage(int pageId, CPageLinker* linker) : CSettingDtvSignalPage(pageId, linker) {
  m_nSubtitleText = 121;  // DVB-C
}

// An early return leaves region, provider and source type as they were. The type also keeps its
// earlier value, 7 on a new page, when reading it does not succeed, and SaveSettings writes that
// value back.
void CSettingDvbcSignalPage::LoadSettings() {
  CSettingDtvSignalPage::LoadSettings();
  CMorlConfigure* config = GetConfigure();
  if (config == nullptr) return;
  auto key = config->OpenDeviceKey(m_strDevice);
  if (key == nullptr) return;
  config->GetDvbcRegion(key, m_strRegion);
  config->GetDvbcProvider(key, m_strProvider);
  DWORD type = 0;
  if (config->GetDigitalSourceType(key, &type) == ERROR_SUCCESS) m_nSourceType = static_cast<int>(type);
}

std::vector<std::pair<CString, CString>> CSettingDvbcSignalPage::RegionProviders(
    const std::vector<ZANTITV::PROGRAM::ChannelPlanEntryEx>& plan) {
  std::vector<std::pair<CString, CString>> pairs;
  for (const auto& entry : plan) {
    bool known = false;
    // Compares the text shown, not the two parts: region "X" without provider and provider "X"
    // without region both read "X", so the later one is dropped and no two rows look alike.
    for (const auto& [region, provider] : pairs) known = known || PairText(region, provider) == PairText(entry.region, entry.provider);
    if (!known) pairs.emplace_back(entry.region, entry.provider);
  }
  return pairs;
}

BOOL CSettingDvbcSignalPage::Activated() {
  LoadSettings();
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (config == nullptr || collector == nullptr) return FALSE;
  DWORD country = 0;
  // The country stays 0 when the device key cannot be opened, and the plan is then asked for with
  // 0.
  if (auto key = config->OpenDeviceKey(m_strDevice)) config->GetCountryCode(key, &country);
  try {
    m_Plan = collector->GetCountryChannelsEx(static_cast<int>(country), kDigitalPlan, SOURCE_DVBC, -1, -1, L"", L"");
  } catch (const std::invalid_argument&) {
    return FALSE;  // a country the country data does not know: no page
  }
  CString trace;
  trace.Format(L"[Debug][CSettingDvbcSignalPage::Activated] Country %d SrcType %d", static_cast<int>(country), SOURCE_DVBC);
  OutputDebugStringW(trace.GetString());
  return CSettingDtvSignalPage::Activated();
}

void CSettingDvbcSignalPage::ShowSourceRow() {
  // Built before the list control is looked up, so SaveSettings has the pairs even when there is
  // no such control.
  m_RegionProviders = RegionProviders(m_Plan);
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceCombo));
  if (combo == nullptr) return;
  combo->ResetContent();
  // With no pairs the list holds one explanatory row that stands for no pair, and SaveSettings
  // then stores an empty region and provider.
  if (m_RegionProviders.empty()) {
    OutputDebugStringW(L"[Debug][CSettingDvbcSignalPage::Activated] Can't find right region and provider\n");
    CString text;
    if (CResHolder* res = GetResHolder()) res->LoadStrById(kNoPlanText, &text);
    combo->AddString(text);
    combo->SetCurSel(0);
    EnableCtrl(kSourceCombo, FALSE);
    return;
  }
  for (const auto& [region, provider] : m_RegionProviders) combo->AddString(PairText(region, provider));
  int row = 0;
  if (!m_strRegion.IsEmpty() && !m_strProvider.IsEmpty()) {
    // A saved pair that is not in the current plan is not found, and the first row is selected
    // instead.
    row = combo->FindStringExact(-1, PairText(m_strRegion, m_strProvider));
    if (row < 0) row = 0;
  }
  combo->SetCurSel(row);
}

void CSettingDvbcSignalPage::SaveSettings(CRegKey* key) {
  CSettingDtvSignalPage::SaveSettings(key);
  CMorlConfigure* config = GetConfigure();
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceCombo));
  const int row = combo != nullptr ? combo->GetCurSel() : -1;
  CString region, provider;
  if (!m_RegionProviders.empty()) {
    // A row outside the pairs counts as the first one: with three pairs, rows -1 and 3 both give
    // index 0.
    const auto& pair = m_RegionProviders[static_cast<size_t>(row >= 0 && row < static_cast<int>(m_RegionProviders.size()) ? row : 0)];
    region = pair.first;
    provider = pair.second;
  }
  config->SetDigitalSourceType(key, static_cast<DWORD>(m_nSourceType));
  config->SetDvbcRegion(key, region);
  config->SetDvbcProvider(key, provider);
}
