// SettingDtvSystemsPage.h: CSettingDtvSystemsPage, the digital TV system choice (page 158 for
// TV, 159 for radio): a button per digital system the current card supports, which stores
// "DigitalSourceType" for the device current at the click and opens that source's settings;
// on the TV page a button to the CAM module page when the first slot holds a module.
#pragma once

#include <vector>

#include "ui/pages/framework/MenuBase.h"

class CardInfo;

namespace zanti::channels {
struct DtvSystemEntry {
  int sourceKind;
  UINT buttonId;
  int textId;
};
// The systems of a card, in the page's order, numbered from the first system button.
std::vector<DtvSystemEntry> DtvSystemsOf(const CardInfo& info);
}  // namespace zanti::channels

// User-interface thread only.
class CSettingDtvSystemsPage : public CMenuBase {
 public:
  static constexpr int kTvPageId = 158, kRadioPageId = 159;
  static constexpr UINT kFirstSystemButton = 4109, kSystemButtons = 5, kCamButton = 4160;

  CSettingDtvSystemsPage(int pageId, CPageLinker* linker, bool radio);

  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;

  const std::vector<zanti::channels::DtvSystemEntry>& GetSystems() const { return m_Systems; }

 private:
  bool HasCamModule();
  void SaveSourceType(int kind);
  void OpenCamPage();
  bool m_bRadio;
  std::vector<zanti::channels::DtvSystemEntry> m_Systems;
};
