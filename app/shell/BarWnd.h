// BarWnd.h: CBarWnd, the frame's base window with the auto-hiding title and function bars.
#pragma once

#include <memory>
#include <vector>

#include "app/config/CommandIds.h"
#include "platform/base/CString.h"
#include "platform/win/Wnd.h"
#include "ui/controls/StyleInfo.h"
#include "ui/controls/StyleWnd.h"

// The remembered state of one bar button: bit 0 shown, bit 1 enabled.
struct ButtonState {
  ButtonState(int nId, int nFlags) : id(nId), flags(nFlags) {}
  void Set(int nId, const int& nFlags) {
    id = nId;
    flags = nFlags;
  }
  int id;
  int flags;
};

// The bars' own timer and window ids (the button ids are in app/config/CommandIds.h).
namespace zanti::shell::bar {
inline constexpr UINT kHideTimer = 1001, kFadeTimer = 1002;
inline constexpr UINT kHideDelay = 5000, kFadeStep = 50;
inline constexpr UINT kTitleBarId = zanti::ids::kTitleBarWnd, kFunctionBarId = zanti::ids::kFunctionBarWnd;
}  // namespace zanti::shell::bar

// CBarWnd: the main frame's base. It owns the title bar ("Title.xml") and the function bar
// ("Tool.xml"), popups over the frame built from the skin's style files each time they appear:
// a mouse move brings them, 5000 ms without activity fades them out (or removes them at once),
// any key removes them. The button states set while the bars are absent are remembered and
// applied when they are next built. User-interface thread only.
// The derived frame supplies the skin images and the tooltips (the two pure virtuals) and
// chains its creation, size, move, key-down, timer, window-procedure and pre-translate
// handlers to this class.
class CBarWnd : public CWnd {
 public:
  CBarWnd();
  ~CBarWnd() override;

  // --- bars ---
  // Build and show one bar over the frame (window rectangle in screen, client rectangle in
  // client coordinates); FALSE, the bar absent, when the style file does not load or the
  // window cannot be created.
  BOOL CreateTitleBar(const CRect& rcWindow, const CRect& rcClient);
  BOOL CreateFunctionBar(const CRect& rcWindow, const CRect& rcClient);
  // Gives every button element with a command id its button and skin bitmaps, and every image
  // element its skin bitmap; an element whose button cannot be made loses its id.
  void ApplyToolLayout(CStyleInfo* pStyle);
  // Starts the fade, or removes the bars at once without m_bFadeBars.
  void BeginHideBars();
  // Stops both bar timers and removes both bars now.
  void DestroyBars();
  CTitleWnd* GetTitleBar() const { return m_pTitleBar.get(); }
  CStyleWnd* GetFunctionBar() const { return m_pFunctionBar.get(); }

  // --- button states ---
  // Remember and apply a state (bit 0 shown, bit 1 enabled); TRUE when the list holds the id
  // afterwards (an unlisted id is kept only when the bar exists and shows that button).
  BOOL SetTitleButtonState(int nId, int nFlags);
  BOOL SetToolButtonState(int nId, int nFlags);
  // The remembered function-bar flags; 0 for an id not listed.
  int GetToolButtonState(int nId) const;
  int GetTitleButtonState(int nId) const;

  // --- window commands (the base page calls the first two directly) ---
  void OnMaximize();
  void OnRestore();
  void OnMinimize();
  void OnCloseButton();

  // --- supplied by the frame ---
  // The skin image whose numeric id is the text: a new bitmap the caller owns, or null.
  virtual HBITMAP LoadSkinImage(const CString& strText) = 0;
  // The tooltip of the button with the command id; leaves the text unchanged for other ids.
  virtual void GetButtonText(UINT nId, CString* pText) = 0;

  // --- members the frame and the pages set ---
  BOOL m_b3DFullScreen = 0;   // while set, mouse moves bring no bars (unless overridden)
  BOOL m_bBarsOverride = 0;   // lifts m_b3DFullScreen while the video window shows a message
  BOOL m_bFadeBars = 1;       // 0: the bars go at once instead of fading
  BOOL m_bRightToLeft = 0;    // right-to-left title bar (interface language 1025)
  CString m_strSkinPath;      // folder of the current skin's style files
  int m_nMinFrameWidth = 0;   // minimum frame width, set and used by the frame

 protected:
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnMove(int x, int y) override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnNcLButtonDown(UINT nHitTest, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Kills the fade timer, makes both bars opaque again (no-op when no fade runs).
  void StopFade();
  // (Re)starts timer 1001 with the 5000 ms delay.
  void RestartHideTimer();
  bool HasBars() const { return m_pTitleBar || m_pFunctionBar; }

  CPoint m_ptLastMouse{0, 0};  // client coordinates; (0, 0): no move seen yet
  int m_nBarAlpha = 0;         // percent: 100 shown, lowered by 20 per fade step
  UINT_PTR m_nHideTimer = 0;   // 1001 while the hide timer runs
  UINT_PTR m_nFadeTimer = 0;   // 1002 while the fade runs
  std::unique_ptr<CStyleWnd> m_pFunctionBar;
  std::unique_ptr<CTitleWnd> m_pTitleBar;
  HCURSOR m_hCursor = nullptr;  // the standard arrow, a shared cursor: nothing to destroy
  std::vector<std::unique_ptr<ButtonState>> m_TitleBtnStates;
  std::vector<std::unique_ptr<ButtonState>> m_ToolBtnStates;

 private:
  BOOL SetButtonState(CWnd* pBar, std::vector<std::unique_ptr<ButtonState>>& states, int nId, int nFlags);
  static int FindState(const std::vector<std::unique_ptr<ButtonState>>& states, int nId);
  // Hides and disables the buttons of a new bar as the remembered states say.
  static void ApplyStates(CWnd* pBar, const std::vector<std::unique_ptr<ButtonState>>& states);
  void SetBarsLayered(bool bLayered);
  void DestroyBarWindows(bool bNotify);
  void FitFunctionBar(int cx, int cy, bool bErase);
};
