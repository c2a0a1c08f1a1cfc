// TvMainPage.h: CTvMainPage, the TV menu (page 2): the current view in a frame, the input
// sources of every device in one list, the ways to live TV, time shift, recordings, timers,
// the guide and teletext, the channel-group panel and the buttons that choose a view.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/tv/TvMenuRules.h"

class CBitmapComboBox;
class CEffectButton;
class CMorlTreeCtrl;
class CProgramGroup;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

// CTvMainPage: made once by the page factory and kept; the rows, frame pictures, view buttons,
// group tree and groups live from activation to deactivation. UI thread only. It switches
// devices and inputs through the frame's roles and tunes a group's programme through the
// control object.
class CTvMainPage : public CMorlPage {
 public:
  static constexpr int kPageId = 2;
  static constexpr UINT kLiveButton = 3150, kTimeShiftButton = 3151, kRecordedButton = 3152, kTimerButton = 3153,
                        kGuideButton = 3154, kTeletextButton = 3155, kSourceCombo = 3156, kGroupButton = 3715,
                        kGroupTree = 3729, kFirstViewButton = 3446, kLastViewButton = 3466,
                        kSpareButton = 3149;  // in the layout without a role
  static constexpr UINT_PTR kCheckTimerId = 1, kSlideTimerId = 999;
  static constexpr int kLivePageId = 3, kTimeShiftPageId = 4, kRecordedPageId = 5, kTimerPageId = 7,
                       kGuidePageId = 10, kTeletextPageId = 12, kRadioPageId = 13;

  // One row of the source list.
  struct SourceEntry {
    int window = 0;
    ZANTITV::DEVICE::InSourceEntry source;
  };
  // One view button: the window it makes current and its design place.
  struct ViewButton {
    std::unique_ptr<CEffectButton> button;
    int window = 0;
    CRect design;
  };

  explicit CTvMainPage(CPageLinker* linker);
  ~CTvMainPage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  int GetSpecialState() override { return 0; }
  int OnPopupMenuCommand(UINT id) override;
  void UpdateButtonStates() override;

  // --- the source list ---
  // Rebuilds the rows of every device and selects the current source's; refresh: the list only
  // (no input is started again).
  void UpdateSourceContent(BOOL refresh);
  // The combo's chosen row to the frame: device, input, programme list, the last used device
  // and the set-top box's input.
  void SwitchSource();
  void UpdateMenuButtons();

  // --- the channel-group panel ---
  void ShowGroupPanel(BOOL show, BOOL rebuild);
  void TuneGroupProgram(ZANTITV::PROGRAM::BaseProgramInfo* program);

  // --- view buttons ---
  void CreateMultiViewButtons();
  void CreateZonviewButtons();
  void DestroyMultiViewButtons();
  void MarkInactiveWindows();

  // --- state, for the tests ---
  const std::vector<SourceEntry>& Rows() const { return m_Sources; }
  int GetSelectedRow() const { return m_nSelSource; }
  BOOL IsGroupPanelShown() const { return m_bGroupPanelShown; }
  const CRect& GetPanelPosition() const { return m_rcPanelPos; }
  const std::vector<std::unique_ptr<ViewButton>>& ViewButtons() const { return m_ViewButtons; }
  CMorlTreeCtrl* GroupTree() const { return m_pGroupTree.get(); }

 private:
  bool IsRtl() const;
  CBitmapComboBox* SourceCombo() const;
  const SourceEntry* SelectedRow() const;
  // The current source of the current view: the control object's answer, or the device's
  // stored input while the view has chosen none.
  ZANTITV::DEVICE::InSourceEntry CurrentSource() const;
  // The programme list of a device's source kind; null when it is not loaded.
  ZANTITV::PROGRAM::ProgramInfos* SourceProgramList(const CString& device, int kind) const;
  bool CurrentHasPrograms() const;
  // The set-top box's input of the device, by the blaster's settings; 0 for none.
  int StbInputOf(const CString& device) const;
  // The two-slot CAM card's partner view before a switch; false when the user kept the old
  // row. *partner: its view, -1 when the rule did not apply.
  bool PrepareComboPartner(int oldRow, int newRow, int* partner);
  void WriteLastUsedDevice(const CString& device);
  // After a source change: the panel goes for an external input, is rebuilt for a list with
  // programmes, and goes otherwise.
  void RefreshPanelForSource();
  void AfterViewChange();
  void RebuildViewButtons();
  bool AddViewButton(CRect& design, int window, int number, const std::vector<CBitmap*>& images);
  // The four faces of the view buttons (kept until the buttons go) and their size; false when one
  // is missing.
  bool LoadViewImages(std::vector<CBitmap*>* images, BITMAP* size);
  bool CreateGroupTree();
  void DestroyGroupTree();
  void PostTreeValue();
  void OnViewButton(int window);
  void OnSlideTimer();
  void OnCheckTimer();
  void RestartCheckTimer();

  zanti::tv::menu::MenuLayout m_Layout;
  int m_nSelSource = -1;
  CString m_strCurDevice;
  std::vector<SourceEntry> m_Sources;
  std::unique_ptr<CBitmap> m_pFrameImage;
  std::unique_ptr<CBitmap> m_pFocusFrameImage;
  std::vector<std::unique_ptr<CBitmap>> m_ViewImages;
  std::vector<std::unique_ptr<ViewButton>> m_ViewButtons;
  CFont m_ButtonFont;
  UINT_PTR m_nCheckTimer = 0;
  std::unique_ptr<CMorlTreeCtrl> m_pGroupTree;
  BOOL m_bGroupPanelShown = FALSE;
  std::unique_ptr<CProgramGroup> m_pGroups;
  UINT_PTR m_nSlideTimer = 0;
  CRect m_rcPanelPos;
  std::vector<std::unique_ptr<CBitmap>> m_TreeImages;
  std::vector<CBitmap*> m_TreeIcons;
  BOOL m_bButtonsMade = FALSE;
  BOOL m_bGuideShown = FALSE;
  BOOL m_bTeletextShown = FALSE;
};
