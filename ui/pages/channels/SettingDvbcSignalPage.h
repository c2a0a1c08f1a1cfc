// SettingDvbcSignalPage.h: CSettingDvbcSignalPage, the DVB-C signal source (page 172): the
// region and provider of the country's cable plan the programme scan uses, and the digital
// overscan as on the digital signal page.
#pragma once

#include <utility>
#include <vector>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/channels/SettingDtvSignalPage.h"
#include "engine/program/NativeSelector.h"

// User-interface thread only.
class CSettingDvbcSignalPage : public CSettingDtvSignalPage {
 public:
  static constexpr int kDvbcPageId = 172;

  CSettingDvbcSignalPage(int pageId, CPageLinker* linker);

  void LoadSettings() override;
  // FALSE for a country the country data does not know.
  BOOL Activated() override;

  // The region and provider pairs of a plan, each once, in plan order.
  static std::vector<std::pair<CString, CString>> RegionProviders(
      const std::vector<ZANTITV::PROGRAM::ChannelPlanEntryEx>& plan);
  const std::vector<std::pair<CString, CString>>& GetRegionProviders() const { return m_RegionProviders; }

 protected:
  void ShowSourceRow() override;
  void SaveSettings(CRegKey* key) override;
  // No table of its own: the arrow keys step through the controls as on any page.
  zanti::channels::ArrowMove ArrowMoveFor(UINT, const zanti::channels::ArrowFocus&,
                                          const zanti::channels::ArrowPage&) override {
    return {};
  }

 private:
  CString m_strRegion, m_strProvider;
  int m_nSourceType = 7;
  std::vector<ZANTITV::PROGRAM::ChannelPlanEntryEx> m_Plan;
  std::vector<std::pair<CString, CString>> m_RegionProviders;
};
