// SplashWnd.h: the start-up animation: the skin's numbered pictures played in a borderless
// window centred on the screen.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/AfxGdi.h"
#include "platform/win/Wnd.h"

// CSplashWnd: made by the main frame for one step of its module start-up and destroyed at the
// end of it; lives on the user-interface thread. Play runs the window's modal loop until the
// last picture has faded out, a key or click ends it at once, or the frame ends it on a remote
// key (EndModalLoop with 1). The window keeps its last picture on screen until destroyed.
class CSplashWnd : public CWnd {
 public:
  CSplashWnd();
  ~CSplashWnd() override;

  // Loads folder/0001.png, 0002.png, ... up to the first missing number (all but the first on a
  // worker while the window grows), shows the window centred on the screen and plays them, one
  // per tick of timer 1 (10 ms). Returns at once when no picture loads or the window cannot be
  // made. `parent` may be null.
  void Play(LPCTSTR folder, UINT id, CWnd* parent);
  // Draws the current picture at 0, 0.
  void DrawFrame(CDC* dc);
  // Also stops the animation, so a splash the frame ended on a remote key keeps its picture.
  void EndModalLoop(int result) override;

  size_t GetFrameCount() const { return m_Frames.size(); }
  size_t GetCurrentFrame() const { return m_nCurrentFrame; }
  bool IsAnimating() const { return m_nFrameTimer != 0; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnDestroy() override;
  void OnSysKeyUp(UINT ch, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

 private:
  bool LoadFirstFrame(LPCTSTR folder);
  void StopByUser();
  void FreeFrames();

  BITMAP m_FrameSize{};       // the last picture's description; sizes the window and drawing
  UINT_PTR m_nFrameTimer = 0;  // 1 while the animation runs
  size_t m_nCurrentFrame = 0;
  bool m_bDecoding = false;    // while the worker decodes the pictures after the first
  std::vector<std::unique_ptr<CBitmap>> m_Frames;  // in file order
};
