// WizardSourcePage.h: CSettingWizardSourcePage, the wizard page that opens each source's step
// list (its introduction, with where the wizard stands among the device's sources) and the one
// that closes each device's steps (the summary, which clears the device's first-run mark and
// goes on to the next device or ends the wizard). Thirteen page ids; each answers 89.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"

#include <memory>
#include <vector>

#include "ui/pages/satellite/WizardRules.h"

class CIconCtrl;

// Owned by the page linker; UI thread only. sourceKind 0 is the summary.
class CSettingWizardSourcePage : public CMorlPage {
 public:
  static constexpr int kPageId = 89;
  static constexpr UINT kText = 3825, kFirstIconId = 3820;
  static constexpr UINT kLineLabels[] = {3815, 3816, 3817, 3818, 3819, 5012, 5013, 5014};

  CSettingWizardSourcePage(CPageLinker* linker, int sourceKind, bool completed);
  ~CSettingWizardSourcePage() override;

  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;

  int GetSourceKind() const { return m_nSourceKind; }
  // The lines shown by the last activation, label by label.
  const std::vector<zanti::satellite::SourceLine>& GetLines() const { return m_Lines; }
  struct Icon {
    std::unique_ptr<CIconCtrl> wnd;
    CRect design;
    zanti::satellite::SourceIcon kind;
  };
  const std::vector<Icon>& GetIcons() const { return m_Icons; }

 private:
  void ShowLines(const CardInfo& card);
  void AddIcon(UINT label, zanti::satellite::SourceIcon kind, UINT id);
  // Clears the first-run mark of the current device (and its pair's other half) and moves on to
  // the next device's steps, or leaves the wizard.
  void FinishDevice(const CardInfo& card);

  int m_nSourceKind;
  bool m_bCompleted;
  std::unique_ptr<CBitmap> m_pDone, m_pCurrent, m_pNotDone;
  std::vector<Icon> m_Icons;
  std::vector<zanti::satellite::SourceLine> m_Lines;
};
