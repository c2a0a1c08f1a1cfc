// TvLivePage.h: CTvLivePage, the full-video live page (page 3): the views of the multi-device and
// multi-programme views laid out floating over a main view or tiled, moved, sized and chosen with
// the arrow keys, their floating positions kept in "VideoPos.dat".
#pragma once

#include <memory>
#include <vector>

#include "app/config/CommandIds.h"
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/BlankPage.h"

class CPanelCtrl;
class CTimeSlider;
class CVideoWnd;

// CTvLivePage: view rectangles are design rectangles, one per view index (m_DeviceVideoRects);
// the one equal to the full rectangle is the main view, the others float over it. Owned by the
// page linker; UI thread only.
class CTvLivePage : public CBlankPage {
 public:
  static constexpr UINT kMoveCommand = zanti::ids::kCmdMoveView;  // Alt+P
  static constexpr UINT kSizeCommand = zanti::ids::kCmdSizeView;  // Alt+S
  static constexpr int kMoveTextId = 307;
  static constexpr int kSizeTextId = 308;
  static constexpr int kTimeShiftPageId = 4;
  static constexpr int kTeletextPageId = 12;
  enum KeyMode { kNoKeyMode = 0, kMoveMode = 1, kSizeMode = 2 };

  explicit CTvLivePage(CPageLinker* linker);
  ~CTvLivePage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  void GetVideoRect(int index, CRect& rect) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  int OnPopupMenuCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  // --- DVD controls ---
  static constexpr UINT_PTR kDvdSliderTimer = 1, kDvdSliderHideTimer = 2;
  static constexpr UINT kDvdSliderPeriod = 500, kDvdSliderShowTime = 5000;
  // The position slider over a single view's DVD title; nothing when it exists.
  void CreateDvdSlider();
  void DestroyDvdSlider();
  // A scroll report of the slider: the release plays from the thumb's place, read from the
  // slider itself (32 bits), so titles past 65,535 s seek right.
  void SeekDvdSlider(WPARAM wParam);
  // The slider's range, thumb and captions from the navigator.
  void RefreshDvdSlider();
  // The menus, audio, subpicture and angle panel of the multi-device view.
  void CreateDvdPanel();
  void DestroyDvdPanel();
  CTimeSlider* GetDvdSlider() const { return m_pDvdSlider.get(); }
  CPanelCtrl* GetDvdPanel() const { return m_pDvdPanel.get(); }
  const CRect& GetDvdSliderRect() const { return m_rcDvdSlider; }

  // --- layouts of the view rectangles (design units) ---
  void LayoutGrid();
  // The current view fills the page, the others float in thumbnail slots (stored places kept).
  void LayoutPip();
  // The multi-programme view: the main programme's view and the last m_nZonviewNumber views.
  void LayoutZonviewGrid();
  void LayoutZonviewPip();
  // A floating view holding another one moves to a free thumbnail slot (bounded).
  void SeparateNestedViews();
  BOOL LoadVideoPos(BOOL zonview);
  BOOL SaveVideoPos();
  void MoveViewByKey(UINT key);
  void SizeViewByKey(UINT key);
  // The next view in the arrow key's direction (by left edges for Left and Right, top edges for
  // Up and Down, wrapping round) becomes current; false when no other view is there. Only in the
  // multi-device view.
  bool FocusViewByKey(UINT key);
  // The nearest view in the arrow key's direction becomes current; false when there is none.
  bool ActivateNearestView(UINT key);
  // A floating current view changes places with the main view (multi-device view only).
  void SwapWithMainView();
  // Views holding the whole page are marked not floating and go beneath the floating ones; the
  // others float (not while tiled).
  void RefreshFloatingFlags();
  // After a programme was switched into a view: that view becomes the main one again.
  void RestoreMainView();

  // --- state, for the tests ---
  int GetKeyMode() const { return m_nKeyMode; }
  bool IsMultiLayout() const { return m_bMultiLayout; }
  BOOL IsTiled() const { return m_bTiled; }
  int GetZonviewMain() const { return m_nZonviewMain; }
  int GetZonviewNumber() const { return m_nZonviewNumber; }
  void SetZonviewLayout(int main, int number) {
    m_nZonviewMain = main;
    m_nZonviewNumber = number;
  }
  const CRect& GetFullRect() const { return m_rcFull; }
  std::vector<CRect>& ViewRects() { return m_DeviceVideoRects; }
  const CString& GetVideoPosFile() const { return m_strVideoPosFile; }
  void SetVideoPosFile(const CString& path) { m_strVideoPosFile = path; }

 private:
  int CurrentIndex() const;
  int ViewCount() const;
  bool IsRunning(int index) const;
  bool IsFull(int index) const;
  CVideoWnd* ViewAt(int index) const;
  // Steps the current device's channel and shows its number and name; the keyboard's and the
  // remote's channel keys.
  bool StepChannel(bool up);
  // The device's stored input chosen for a view that has none yet, its preview started in
  // `window`; false when nothing is stored or the input cannot be set.
  bool StartOnStoredInput(const CRect& window);
  void MoveCurrentView(const CRect& rect);
  void ToggleKeyMode(int mode);
  void EndKeyMode();
  // The multi-device button: single view, floating views over the main one, all views tiled,
  // single view again; the multi-programme button cycles the same way.
  BOOL OnMultiDeviceButton();
  BOOL OnMultiProgrammeButton();
  BOOL OnTimeShiftButton();
  // The guide search results below this page on the stack lose their way back.
  void ClearSearchResultsBelow();
  // Every running view marked floating (or not) and, when asked, shown.
  void MarkRunningViews(bool floating, bool show);
  // Shows (hides) every floating view with its logo window.
  void ShowFloatingViews(bool show);
  void OnViewDropped(HWND window);
  void OnDeviceChanged(WPARAM kind, LPARAM index);
  void OnBarsShowing();
  // TRUE when the message is consumed.
  BOOL OnBarsGone();
  // The first running view holding the whole page goes to the bottom.
  void LowerMainView();
  // The current view plays a DVD (state 8).
  bool IsDvdPlaying() const;
  // The navigator took a DVD menu key.
  bool OnDvdMenuKey(UINT key);
  // Play-control buttons and mouse moves over a single view's title show the slider.
  void ShowDvdSliderForTitle();
  void StartDvdSliderTimers();
  void StopDvdSliderTimers();
  // Command 32773 in DVD playback.
  void ToggleDvdPanel();
  void OnDvdPanelChoice(int row, int choice);
  // TRUE when the mouse move is consumed.
  BOOL OnDvdMouseMove(LPARAM point);
  void PlaceDvdControls();

  int m_nKeyMode = kNoKeyMode;
  bool m_bMultiLayout = false;
  int m_nZonviewMain = 0;
  int m_nZonviewNumber = 2;
  CString m_strVideoPosFile;
  BOOL m_bTiled = 0;
  CRect m_rcFull;
  UINT_PTR m_nSliderTimer = 0;
  UINT_PTR m_nSliderHideTimer = 0;
  std::unique_ptr<CTimeSlider> m_pDvdSlider;
  std::unique_ptr<CPanelCtrl> m_pDvdPanel;
  CFont m_Font;       // the slider's, while the page is active
  CFont m_PanelFont;  // the panel's, while it exists
  CPoint m_ptLastMouse;
  BOOL m_bDvdPanelShown = 0;
  CRect m_rcDvdSlider;
};
