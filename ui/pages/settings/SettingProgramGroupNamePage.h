// SettingProgramGroupNamePage.h: CSettingProgramGroupNamePage, the names of one source's channel
// groups: add, rename (on the text-entry page), move and delete; group 0 is not listed.
#pragma once

#include <memory>

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/settings/GroupNames.h"

class CProgList;

// Page 85. The group page hands over its source kind and calls LoadGroupNames. Edits live in
// the page's group set until OK (or the write that starts a rename or a new group); Back drops
// them. Activation reloads the group file, so a trip to the text-entry page comes back to what
// was written plus the typed name. UI thread only.
class CSettingProgramGroupNamePage : public CMorlPage {
 public:
  static constexpr int kPageId = 85;
  static constexpr UINT kList = 10001, kPositionLabel = 3722;
  static constexpr UINT kNewButton = 3717, kOkButton = 3718, kBackButton = 3719, kDownButton = 3720,
                        kUpButton = 3721;
  static constexpr int kTextEntryPage = 9;

  CSettingProgramGroupNamePage(int pageId, CPageLinker* linker);
  ~CSettingProgramGroupNamePage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;

  void SetSourceKind(int sourceKind) { m_nSourceKind = sourceKind; }
  // Loads the group file and builds the list, applying a pending rename or new group.
  void LoadGroupNames();
  // Writes the page's group set; nothing without a source kind, device key or set.
  void SaveGroupNames();

  void RenameGroup(int row);
  void MoveGroupDown(int row);
  void MoveGroupUp(int row);
  void DeleteGroup(int row);

  CProgList* GetList() const { return m_pList.get(); }
  const zanti::settings::GroupNames& Groups() const { return m_Groups; }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  // The group file of the current device and source kind; empty without one.
  CString GroupFile();
  void DestroyList();
  bool CreateList();
  void UpdatePositionLabel();
  void OpenTextEntry();

  int m_nSourceKind = 0;
  zanti::settings::GroupNames m_Groups;
  std::unique_ptr<CProgList> m_pList;
  CFont m_ListFont;
  CString m_strEdit;
  bool m_bAddPending = false;
  bool m_bRenamePending = false;
  int m_nRenameIndex = -1;
  CRect m_rcList{433, 300, 1095, 675};
};
