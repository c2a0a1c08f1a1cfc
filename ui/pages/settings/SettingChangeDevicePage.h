// SettingChangeDevicePage.h: the device choice page (36): the main device and the devices used
// beside it, each with a view of its own.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/AfxGdi.h"
#include "ui/pages/settings/DeviceChoice.h"
#include "ui/pages/settings/SettingsPage.h"

class CBitmapComboBox;
class CCheckList;

// CSettingChangeDevicePage: the main device in combo 3470, the other devices in a check list the
// page creates (3472), the capability description of one of them in 3837. The choice is stored
// as "ActiveDevicePnpID" and each device key's "IsPipDevice"; applying it has the frame rebuild
// its views. Follows device arrival and removal (1570) and is also a step of the set-up wizard.
// Owned by the page linker; UI thread only.
class CSettingChangeDevicePage : public CSettingsPage {
 public:
  static constexpr int kPageId = 36;
  static constexpr UINT kOk = 3467, kCancel = 3468, kMainCombo = 3470, kList = 3472, kDescription = 3837;

  CSettingChangeDevicePage(int pageId, CPageLinker* linker);
  ~CSettingChangeDevicePage() override;

  void InitLayout() override;
  void LoadSettings() override;
  BOOL Activated() override;
  void Deactivated() override;
  void ReadControls() override;
  void SaveSettings() override;
  // The names of the combo's device and of the ticked rows differ from the activation's.
  bool StoredDiffers() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;

  // The stored choice into the main index and the used names.
  void LoadDeviceChoice();
  // Fills the combo and the list from the devices present.
  void AddDevicesToList();
  // Stores the choice and has the frame rebuild its views, main device first.
  void ApplyDeviceChoice();
  // The combo's selection became the main device: it leaves the list, the former one joins it.
  void OnMainDeviceChanged();
  // The description of device (-1 empties it).
  void ShowDeviceCapabilities(int device);

  int GetMainDevice() const { return m_nMainDevice; }
  const std::vector<CString>& GetUsedNames() const { return m_UsedNames; }
  CCheckList* GetList() const { return m_pList.get(); }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  CardInfo Card(int device, BOOL merge) const;
  int DeviceCount() const;
  CString DisplayName(int device) const;
  std::vector<CString> ShownNames() const;
  CBitmapComboBox* Combo() const;
  void CreateList();

  int m_nMainDevice = -1;
  std::vector<CString> m_UsedNames;
  std::vector<CString> m_Snapshot;
  std::unique_ptr<CCheckList> m_pList;
  CFont m_ListFont;
  CFont m_DescriptionFont;
  CRect m_rcList{433, 445, 1184, 780};
  zanti::settings::CapabilityTexts m_Texts;
};
