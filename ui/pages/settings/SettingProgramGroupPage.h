// SettingProgramGroupPage.h: CSettingProgramGroupPage, which channels of one source's list
// belong to which channel group: a channel-by-group grid, reset, grouping by satellite or
// provider, and a search by channel name.
#pragma once

#include <memory>
#include <vector>

#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/SourceListPage.h"
#include "ui/pages/settings/GroupMembership.h"

class CCheckItemList;
class CProgramGroup;
namespace ZANTITV::PROGRAM {
class ProgramInfos;
}

// Page 83, opened by the scan pages, which name the source and have it load. Every change is
// written to the group file when the page is left, whichever way; each activation reads it
// again, so the names page's edits show as columns. Members stay in ascending uid (sorted on
// load). UI thread only.
class CSettingProgramGroupPage : public CMorlPage, public CSourceListPage {
 public:
  static constexpr int kPageId = 83;
  static constexpr UINT kList = 3344;
  static constexpr UINT kNamesButton = 3693, kResetButton = 3694, kSearchButton = 3695, kProviderButton = 3696,
                        kRowUpButton = 3697, kRowDownButton = 3698, kColumnLeftButton = 3699,
                        kColumnRightButton = 3700, kSatelliteButton = 4158;
  static constexpr int kNamesPage = 85, kTextEntryPage = 9, kChannelPlanPage = 50;
  static constexpr int kSatelliteScanPages[2] = {68, 79};
  static constexpr int kFirstHeaderRows = 1, kFixedColumns = 2;

  CSettingProgramGroupPage(int pageId, CPageLinker* linker);
  ~CSettingProgramGroupPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;

  void SetListSourceKind(int kind) override { m_nSourceKind = kind; }
  // A kept page has loaded this source on its activation already: loading again would only ask
  // the missing-list question a second time.
  void LoadSourceLists() override {
    if (m_nLoadedKind != m_nSourceKind) LoadGroupList();
  }

  // Reads the group file (the four default groups when there is none) and the source's
  // channel list, and builds the grid.
  void LoadGroupList();
  // Writes the group set; nothing without a source kind, device key or set.
  void SaveGroups();
  // The membership of the selected row in the group of the current column flips.
  virtual void ToggleMembership();
  void ResetGroups();
  void GroupBySatellite();
  void GroupByProvider();
  void FindNextChannel();

  CCheckItemList* GetList() const { return m_pList.get(); }
  const CProgramGroup* GetGroups() const { return m_pGroups.get(); }
  const CRect& GetFrameRect() const { return m_rcFrame; }
  const CRect& GetListRect() const { return m_rcList; }

 private:
  bool AskReset();
  // The default set written to path and read back; false when either fails.
  bool WriteDefaults(const CString& path);
  // The grid from the group set and the channel list; enabled channels join group 0 when the
  // set was just made by default.
  void BuildList(bool newDefault);
  void DestroyList();
  void ApplyGrouping(bool bySatellite);
  std::vector<CString> ChannelNames() const;
  int ShowBox(int text, int caption, UINT type);

  int m_nSourceKind = 0;
  int m_nLoadedKind = 0;  // the source this activation has loaded, 0 for none
  ZANTITV::PROGRAM::ProgramInfos* m_pPrograms = nullptr;  // the collection's, not owned
  std::unique_ptr<CProgramGroup> m_pGroups;
  std::unique_ptr<CCheckItemList> m_pList;
  CFont m_ListFont;
  std::unique_ptr<CBitmap> m_pFrameImage;
  CString m_strSearch;
  int m_nSearchPending = 0;  // bound to the text-entry page, which clears it on cancel
  zanti::settings::ChannelSearch m_Search;
  CRect m_rcFrame{432, 300, 1248, 807};
  CRect m_rcList{444, 313, 1236, 763};
};
