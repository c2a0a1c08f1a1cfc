// PicLivePage.h: CPicLivePage, the picture viewer and slide show (page 29): one picture of a
// folder over the whole page, fitted or zoomed and panned, stepped by keys, wheel, bar and
// commands, and the slide show with the transitions of the installed effect plug-ins.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/program/TransEffectList.h"
#include "platform/base/CString.h"
#include "ui/pages/framework/BlankPage.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/media/PicZoom.h"
#include "ui/pages/media/PictureRows.h"

class CBitmap;

// The folder, the picture and the slide-show state stay with the page object, so a return to
// the page shows them again. Only the current and the previous picture are held. The transition
// timer runs only while an effect item draws. Owned by the page linker; UI thread only (the
// plug-in draws inside painting).
class CPicLivePage : public CBlankPage, public zanti::pages::IPictureViewer {
 public:
  static constexpr int kPageId = zanti::pages::kPictureViewerPage;
  static constexpr UINT kSlideTimer = 1, kTransitionTimer = 2;
  static constexpr COLORREF kFocusFrame = RGB(255, 238, 0);

  explicit CPicLivePage(CPageLinker* linker);
  ~CPicLivePage() override;

  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;
  void OnTimer(UINT_PTR id) override;
  void BuildPageMenu() override;
  int OnPopupMenuCommand(UINT id) override;
  void UpdateButtonStates() override;

  // --- the hand-over from the browsing pages ---
  void SetFolder(const CString& folder) override;
  BOOL ShowPicture(const CString& path) override;
  void SetSlideShow(BOOL on) override;

  // Direction -1 or +1; in random order any other picture.
  void StepPicture(int direction);

  // --- state, for the tests ---
  const CString& GetPicture() const { return m_strPicture; }
  BOOL IsSlideShow() const { return m_bSlideShow; }
  bool IsSlideTimerArmed() const { return m_nSlideTimer != 0; }
  bool IsTransitionRunning() const { return m_pEffectItem != nullptr; }
  bool IsTransitionTimerArmed() const { return m_nTransitionTimer != 0; }
  bool HasPicture() const { return m_Current.bitmap != nullptr; }
  const zanti::pages::PicZoom& GetZoom() const { return m_Current.zoom; }
  const std::vector<UINT>& GetZoomSteps() const { return m_ZoomSteps; }
  int GetEffectCount() const { return m_Effects.GetCount(); }
  int GetPictureCount() const { return static_cast<int>(m_Pictures.size()); }
  BOOL HasVideoFocus() const { return m_bVideoFocus; }

 private:
  struct Shown {
    std::unique_ptr<CBitmap> bitmap;  // the picture over black, as loaded
    zanti::pages::PicZoom zoom;
  };
  bool LoadPicture(const CString& path);
  void StartTransition();
  void EndTransition();
  void ApplyZoom(int index);
  void ShowZoomOsd();
  int PageHeight() const;
  // The device shows something and the frame is not in radio mode outside the multi-device view.
  bool VideoMayHaveFocus() const;
  void ShowVideoWindows(bool show);
  void Repaint();
  void StartSlideTimer();
  void StopTimer(UINT_PTR& timer);

  CString m_strFolder;
  CString m_strPicture;
  FsEntryList m_Pictures;
  size_t m_nPicture = 0;  // index of the current picture in m_Pictures
  Shown m_Current;
  Shown m_Previous;
  std::vector<UINT> m_ZoomSteps;
  ZANTITV::PROGRAM::CTransEffectList m_Effects;
  std::unique_ptr<ZANTITV::PROGRAM::CEffectItem> m_pEffectItem;
  int m_nEffect = -1;
  BOOL m_bRandomEffect = FALSE;
  int m_nDisplayMode = 0;
  BOOL m_bSlideShow = FALSE;
  BOOL m_bSubFolders = FALSE;
  BOOL m_bHideVideo = FALSE;
  BOOL m_bVideoFocus = FALSE;
  UINT_PTR m_nSlideTimer = 0;
  UINT_PTR m_nTransitionTimer = 0;
  std::mt19937 m_Random;
};
