// MainPage.h: CMainPage, the home menu: the program's areas as a strip of icons in the title
// band, the focused one shown large below with its picture, title and banner.
#pragma once

#include <array>
#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/AfxGdi.h"
#include "ui/pages/framework/MorlPage.h"

// One area of the strip: the page it opens and what it shows. Owns its bitmaps.
struct MenuEntry {
  int nPageId = 0;
  std::unique_ptr<CBitmap> pIcon;
  std::unique_ptr<CBitmap> pPicture;
  CPoint ptIcon;     // x offset inside the strip cell, y in design units
  CPoint ptPicture;  // left and top of the picture at full size
  CString strTitle;  // empty when the skin has no such text
};

// The fixed entries, in strip order, as AddMenuEntry takes them.
struct MenuEntrySpec {
  int nPageId;
  int nTextId;
  int nIconX, nIconY;
  int nPictureLeft, nPictureTop;
  int nIconImage, nPictureImage;
};

// CMainPage (page 1): created once by the factory and kept at the bottom of the page stack.
// UI thread only. The ring offset, the focused cell and the radio flag survive deactivation.
class CMainPage : public CMorlPage {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kCells = 5;
  static constexpr UINT kAnimationTimer = 1;
  static constexpr int kRestPosition = 350;
  static constexpr UINT kScrollNextButton = 3162;
  static constexpr UINT kScrollPreviousButton = 3163;

  explicit CMainPage(CPageLinker* linker);
  ~CMainPage() override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;

  bool AddMenuEntry(CDC* dc, int slot, const MenuEntrySpec& spec);
  void DeleteMenuEntries();
  void ScrollMenuPrevious();
  void ScrollMenuNext();
  void OpenMenuItem();

  // --- state, for the frame and the tests ---
  int GetEntryCount() const { return m_nEntryCount; }
  const MenuEntry* GetEntry(int slot) const;
  // The entry of the focused cell, or null.
  const MenuEntry* GetFocusedEntry() const;
  int GetRingOffset() const { return m_nRingOffset; }
  int GetFocusedCell() const { return m_nFocusedCell; }
  int GetAnimationPosition() const { return m_nAnimationPos; }
  bool IsAnimating() const { return m_nAnimationTimer != 0; }
  bool HasStripFocus() const { return m_bStripFocus; }
  bool GetRadioFlag() const { return m_bRadio; }
  // The table of the strip as this device set shows it (the television entry's capture form).
  static MenuEntrySpec EntrySpec(int index, bool onlyCapture);

 private:
  struct LayoutValues {
    int nDecorationY, nTitleY, nBannerY, nBannerFont;
  };
  CString PageText(int id) const;
  void StartTitleAnimation();
  void DecideRadioFlag();
  // Strip slide by one cell: +1 to the right (previous), -1 to the left (next).
  void SlideStrip(int direction);
  int FocusedSlot() const;
  bool FocusOnCurrentVideo() const;
  void ToggleStripAndVideo();
  void MoveFocusedCell(int step);
  // Waits for the device-initialisation thread with the loading window shown.
  void WaitForDevices();
  // The radio page needs FM or a digital kind that carries radio services.
  bool CurrentDeviceHasRadio(const PageHost& host);
  void DrawTitleReflection(CDC* dc, const CRect& update, const CString& title, const CSize& extent);
  void DrawMenuStrip(CDC* dc, const CRect& update);
  void DrawFocusedEntry(CDC* dc, const CRect& update);

  std::array<std::unique_ptr<MenuEntry>, kSlots> m_Entries;
  int m_nEntryCount = 6;
  int m_nRingOffset = 0;
  int m_nFocusedCell = 0;
  int m_nStripOffset = 0;
  int m_nAnimationPos = kRestPosition;
  int m_nAnimationStep = 60;
  UINT_PTR m_nAnimationTimer = 0;
  bool m_bStripFocus = true;
  bool m_bRadio = true;
  bool m_bLongText = false;
  std::unique_ptr<CBitmap> m_pDecoration;
  LayoutValues m_Layout{490, 452, 780, 138};
  CFont m_BannerFont;
  CPoint m_ptLastMouse{-1, -1};
};
