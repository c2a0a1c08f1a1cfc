// VideoLivePage.h: CVideoLivePage, the full-video page of a playing file (page 22): a layered
// time slider over the video and, in the multi-device view, the main view with small views
// the user chooses, swaps, moves and sizes, their places kept in "VideoPos.dat".
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/BlankPage.h"

class CTimeSlider;
class CVideoWnd;

namespace zanti::pages {

// The slider's range end and thumb of a file: whole seconds, rounded up from a tenth below;
// false when the duration is not above 0.
struct SliderValues {
  int range = 0;
  int position = 0;
};
bool SliderValuesOf(double duration, double position, SliderValues* values);

}  // namespace zanti::pages

// Owned by the page linker; UI thread only. The slider exists only while the page is current,
// the current device plays a file and every other device is blank.
class CVideoLivePage : public CBlankPage {
 public:
  static constexpr int kPageId = kVideoLivePage;
  static constexpr UINT kSliderId = 3887;
  static constexpr UINT kSliderTimer = 1;
  static constexpr UINT kSliderPeriod = 920;
  static constexpr int kMoveTextId = 307, kSizeTextId = 308, kStopMarkImage = 2473;
  enum AdjustMode { kNoAdjust = 0, kMoveAdjust = 1, kSizeAdjust = 2 };

  explicit CVideoLivePage(CPageLinker* linker);
  ~CVideoLivePage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  void HideOverlays() override;
  void RestoreOverlays() override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  int OnPopupMenuCommand(UINT id) override;

  void CreateVideoSlider();
  void DestroyVideoSlider();
  void ShowVideoSlider(BOOL show);
  void UpdateVideoSlider();
  void OnSliderScroll(int code, int position);
  void LoadViewPositions();
  void SaveViewPositions();
  void ArrangeViewsInGrid();
  void PlaceSmallViews();
  void SwapWithMainView();

  // --- state, for the tests ---
  CTimeSlider* GetSlider() const { return m_pSlider.get(); }
  int GetAdjustMode() const { return m_nAdjustMode; }
  BOOL IsSmallViewLayout() const { return m_bSmallViewLayout; }
  std::vector<CRect>& ViewRects() { return m_DeviceVideoRects; }
  const CRect& GetMainRect() const { return m_rcMainView; }
  const CRect& GetSliderRect() const { return m_rcSlider; }
  const CString& GetPosFile() const { return m_strPosFile; }

 private:
  int CurrentIndex() const;
  bool CurrentIsSmall() const;
  // A view is draggable while it is small and its device runs.
  bool IsDraggable(int index) const;
  // Every view's window is draggable by mouse as IsDraggable says (none with clear).
  void SyncDraggable(bool clear = false);
  void MoveCurrentView(const CRect& rect);
  void ToggleAdjustMode(int mode);
  void OnMultiDeviceButton();
  void OnDeviceChanged(WPARAM kind, LPARAM index);
  void OnViewDropped(HWND window);
  // The view holding the whole page goes beneath the small ones.
  void LowerMainView();
  CRect ScaledSliderScreenRect() const;

  int m_nAdjustMode = kNoAdjust;
  BOOL m_bSmallViewLayout = 0;
  CString m_strPosFile;
  std::unique_ptr<CTimeSlider> m_pSlider;
  UINT_PTR m_nSliderTimer = 0;
  CFont m_fontSlider;
  CRect m_rcSlider{280, 484, 999, 573};
  CRect m_rcMainView{0, 0, kPageDesignWidth, 720};
};
