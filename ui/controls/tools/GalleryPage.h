// GalleryPage.h: CGalleryPage, the base of the control gallery's pages: a 1280 x 720 popup in
// the page colour that hands its background to its skinned controls after each paint.
#pragma once

#include <vector>

#include "app/skin/ResHolder.h"
#include "platform/win/Wnd.h"
#include "ui/controls/CommonControl.h"

// CGalleryPage: borrows the resource holder, which must outlive it; user-interface thread only.
// A page registers each skinned control it makes with AddControl and answers the controls'
// colour queries with white captions on a transparent background.
class CGalleryPage : public CWnd {
 public:
  static constexpr COLORREF kPageColor = RGB(24, 40, 64);

  explicit CGalleryPage(CResHolder* res);
  ~CGalleryPage() override;
  // Makes the page and its parts; FALSE when one fails.
  virtual BOOL Build() = 0;
  // Captures the page's background into every control, as a page does after its own paint.
  void CaptureBackgrounds();

 protected:
  // Makes the popup at the screen's top-left; FALSE when it fails.
  BOOL CreatePage(LPCWSTR title, DWORD extraStyle = 0);
  // A skin picture as a new bitmap (owned by the caller), null when the skin has none.
  CBitmap* Image(int id, bool alpha = false);
  // Notes a control for the background capture; `created` joins the page's result in `ok`.
  void AddControl(CCommonControl& control, BOOL created, BOOL& ok);
  static void MakeFont(CFont& font, int height);
  // The page colour with a band at the top; a page draws more over it by overriding.
  virtual void PaintPage(CDC* dc);
  // Called by CaptureBackgrounds with the painted page (client coordinates), for children
  // that are not skinned controls but take the page behind them too. Default does nothing.
  virtual void CaptureOthers(CDC* page);

  void OnPaint() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CResHolder* res_;  // borrowed

 private:
  std::vector<CCommonControl*> controls_;  // not owned: members of the derived page
};
