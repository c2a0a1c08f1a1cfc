// TvTimeshiftPage.h: CTvTimeshiftPage, the full-video page while the current device
// time-shifts (page 4), with the layered time slider over the buffer.
#pragma once

#include <memory>

#include "platform/gdi/Geometry.h"
#include "ui/controls/TimeSlider.h"
#include "ui/pages/framework/BlankPage.h"

// CTvTimeshiftPage: the slider's range is the buffered time, its thumb the playback position,
// both in whole seconds from the buffer's start, its captions clock times; releasing the thumb
// seeks there (paused playback stays paused). The slider exists while the device time-shifts
// and the page is current, and shows with the bars. Owned by the page linker; UI thread only.
class CTvTimeshiftPage : public CBlankPage {
 public:
  static constexpr int kPageId = 4;
  static constexpr UINT kSliderId = 3418;
  static constexpr UINT_PTR kSliderTimerId = 1;
  static constexpr UINT kSliderPeriod = 920;

  explicit CTvTimeshiftPage(CPageLinker* linker);
  ~CTvTimeshiftPage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  BOOL Activated() override;
  void Deactivated() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnMove(int x, int y) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  int OnPopupMenuCommand(UINT id) override;

  void ShowTimeSlider();
  void DestroyTimeSlider();
  void RefreshTimeSlider();
  void ShowSliderWithBars(BOOL show);
  // A scroll report of the slider: the position is the slider's own, so buffers past 65,535 s
  // seek where the thumb stands.
  void OnSliderScroll(WPARAM wParam);

  CTimeSlider* GetSlider() const { return m_pSlider.get(); }
  const CRect& GetSliderRect() const { return m_rcSlider; }

 private:
  // Sets range, thumb and captions from a whole-second duration and position.
  void ApplyValues(int duration, int position);
  CRect ScaledSliderScreenRect() const;
  void ReplaceBy(int pageId);

  UINT_PTR m_nSliderTimer = 0;
  std::unique_ptr<CTimeSlider> m_pSlider;
  CFont m_Font;
  CRect m_rcSlider{280, 830, 999, 919};
  CTime m_tmStart;  // the clock time of the buffer's start, as last shown
};
