// MotorAnimateWnd.h: CMotorAnimateWnd, the turning dish shown while a DiSEqC positioner moves:
// the skin's numbered frames in a loop every 50 ms (mirrored for right-to-left layouts), the
// still picture otherwise.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/win/Wnd.h"

// CMotorAnimateWnd: made by the scan and positioner pages (LoadFrames, SetAspectClass, then
// created hidden as a child of the frame), shown and started while the positioner travels,
// destroyed when the page is left. UI thread only. Each picture is drawn from its own size, so
// frames and still picture may differ in size and the frames play without a still picture.
class CMotorAnimateWnd : public CWnd {
 public:
  static constexpr UINT_PTR kTimerId = 2;
  static constexpr UINT kPeriodMs = 50;

  explicit CMotorAnimateWnd(const CString& folder);
  ~CMotorAnimateWnd() override;

  // "<folder>/0.png", "1.png" ... up to the first gap, and "ReceiverStop.png" when there.
  bool LoadFrames();
  // The still picture's size; 0 x 0 without one (the first frame's then, so the window shows).
  SIZE GetImageSize() const;
  void SetAspectClass(int aspect) { m_nAspectClass = aspect; }
  void SetMirror(bool mirror) { m_bMirror = mirror; }
  void StartAnimation();
  void StopAnimation();
  void SetFrameRange(int first, int last);

  bool IsRunning() const { return m_nTimer != 0; }
  int GetCurrentFrame() const { return m_nCurrent; }
  int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }
  float GetScale() const { return m_fScale; }
  bool HasStill() const { return m_pStill != nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnDestroy() override;

 private:
  float m_fScale = 1.0f;
  int m_nAspectClass = 0;
  int m_nFirst = 0, m_nLast = 0, m_nCurrent = 0;
  UINT_PTR m_nTimer = 0;
  bool m_bMirror = true;
  CString m_strFolder;
  std::vector<std::unique_ptr<CBitmap>> m_Frames;
  std::unique_ptr<CBitmap> m_pStill;
};
