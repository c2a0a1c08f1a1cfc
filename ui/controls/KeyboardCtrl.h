// KeyboardCtrl.h: CKeyboardCtrl, the on-screen keyboard that types into a target window.
#pragma once

#include <memory>
#include <vector>

#include "ui/controls/CommonControl.h"

// CKeyboardCtrl: keys captioned from the current keyboard layout for the current modifiers;
// a press injects the real key strokes (SendInput), so the characters the layout makes (Shift
// and AltGr included) come back as WM_CHAR and are passed on to the target. Shift and right Alt
// latch until pressed again. Driven by the pointer, by the arrow keys and Enter, or by two
// digits (row, then column) as from a remote control. Created by its owner page on the
// user-interface thread; the target (an edit field) is borrowed and must outlive it. Sends the
// target WM_CHAR, WM_CHAR 8 for Backspace and WM_KEYDOWN VK_LEFT / VK_RIGHT; posts the arrow keys
// that lead out of it to its parent.
class CKeyboardCtrl : public CCommonControl {
 public:
  // Image groups (normal, pressed, highlighted, no character; modifiers: normal, latched, ...).
  static constexpr int kCharBase = 0, kBackBase = 4, kLeftBase = 8, kRightBase = 12, kModBase = 16;

  explicit CKeyboardCtrl(CWnd* pTarget);
  ~CKeyboardCtrl() override;

  BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // A first digit (1-8) lights a row; a second (1-9, 0 the tenth) presses the key in it.
  virtual void SelectByDigit(UINT nDigit);

  struct KeyInfo {
    CRect rect;
    UINT vk;
    CString caption;
    int state;
    int alpha;
  };
  // The key of that virtual-key code (the first one), or a key with vk 0.
  KeyInfo GetKeyInfo(UINT vk) const;
  UINT GetFocusKey() const;
  UINT GetLatchedKey() const { return m_nLatchedVk; }
  // Captions again from the keyboard state (the owner calls it when a modifier changes while
  // the keyboard has no focus); the caller repaints.
  void UpdateKeyCaps();

  // Caption colours by key state (state mod 4) and of the row and column numbers; set when
  // the window is created.
  COLORREF m_crKeyText[4] = {0x282828, 0x282828, 0xF36200, 0x8A8A8A};
  COLORREF m_crLabels = 0x282828;

 protected:
  void UpdateLayout() override;
  void DrawControl(CDC* pDC, const RECT* pRect, CDC* pScratchDC) override;
  void OnImageSet(int nIndex, CBitmap* pBitmap) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT ch, UINT repeat, UINT flags) override;
  void OnTimer(UINT_PTR id) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;

 private:
  struct KeyboardKey {
    CRect rect;
    UINT vk;
    CString caption;
    int state;
    BYTE alpha = 255;
  };
  void BuildKeys();
  bool IsModifier(const KeyboardKey* k) const { return k == m_pShiftKey || k == m_pAltKey; }
  bool IsSpecial(const KeyboardKey* k) const;
  void Highlight(KeyboardKey* k);
  void Unhighlight(KeyboardKey* k);
  void RepaintKey(const KeyboardKey* k);
  void PressKey(KeyboardKey* k);
  void Inject(std::initializer_list<std::pair<UINT, bool>> strokes);
  bool InjectionSettled() const;
  bool Navigate(UINT message, WPARAM key, LPARAM flags);
  KeyboardKey* KeyAt(CPoint design);
  void StartPulse();
  void StopPulse();
  void PulseTick();
  void WaveTick();
  void ReleaseLatch();

  KeyboardKey* m_pFocusKey = nullptr;
  std::vector<std::unique_ptr<KeyboardKey>> m_Keys;  // layout order
  std::vector<KeyboardKey*> m_RowKeys;
  CWnd* m_pTarget;  // not owned
  int m_nWaveCount = 0;
  CPoint m_ptLastMouse{-1, -1};
  CSize m_szKey;
  CSize m_szImage0;
  bool m_bPulseUp = true;
  bool m_bOwnDigit = false;
  bool m_bSkipModifierUp = false;
  UINT_PTR m_nPulseTimer = 0;
  UINT_PTR m_nWaveTimer = 0;
  KeyboardKey* m_pShiftKey = nullptr;
  KeyboardKey* m_pAltKey = nullptr;
  UINT m_nLatchedVk = 0;
  // Tick count of the last injection: the guard runs on the tick count, which cannot jump
  // with the wall clock and follows the tests' clock.
  DWORD m_dwLastInject;
};
