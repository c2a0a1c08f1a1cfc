// SettingTvMenuPages.h: the analog TV settings menu (39), whose entries follow the current
// device's capabilities, and the digital TV settings menu (46), whose signal and scan entries
// follow its digital source type. Both store nothing. Owned by the page linker; UI thread only.
#pragma once

#include "ui/pages/framework/MenuBase.h"

class CSettingAtvPage : public CMenuBase {
 public:
  static constexpr int kPageId = 39;
  CSettingAtvPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;

 private:
  void ArrangeEntries();
};

class CSettingDtvPage : public CMenuBase {
 public:
  static constexpr int kPageId = 46;
  CSettingDtvPage(int pageId, CPageLinker* linker);
  BOOL Activated() override;
  BOOL OnBtnClicked(UINT id) override;
};
