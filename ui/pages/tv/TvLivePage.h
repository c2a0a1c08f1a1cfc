// TvLivePage.h: CTvLivePage, the full-video live page (page 3): the views laid out over the
// whole page, moved, sized and chosen with the arrow keys, their floating positions kept in
// "VideoPos.dat".
#pragma once

#include <vector>

#include "app/config/CommandIds.h"
#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"
#include "ui/pages/framework/MorlPage.h"

class CTvLivePage : public CMorlPage {
 public:
  static constexpr UINT kMoveCommand = zanti::ids::kCmdMoveView;  // Alt+P
  static constexpr UINT kSizeCommand = zanti::ids::kCmdSizeView;  // Alt+S
  static constexpr int kMoveTextId = 307;
  static constexpr int kSizeTextId = 308;
  enum KeyMode { kNoKeyMode = 0, kMoveMode = 1, kSizeMode = 2 };

  explicit CTvLivePage(CPageLinker* linker);
  ~CTvLivePage() override;

  void ShowVideoFrame(BOOL show) override;
  void InitLayout() override;
  void GetVideoRect(int index, CRect& rect) override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  BOOL OnBtnClicked(UINT id) override;
  BOOL OnCommand(UINT id) override;

  // --- layouts of the view rectangles (design units) ---
  void LayoutGrid();
  void LayoutPip();
  BOOL LoadVideoPos(BOOL zonview);
  BOOL SaveVideoPos();
  void MoveViewByKey(UINT key);
  void SizeViewByKey(UINT key);
  // The next view in the arrow key's direction (by left edges for Left and Right, top edges for
  // Up and Down, wrapping round) becomes current; false when no other view is there. Only in the
  // multi-device view.
  bool FocusViewByKey(UINT key);

  // --- state, for the tests ---
  int GetKeyMode() const { return m_nKeyMode; }
  const CRect& GetFullRect() const { return m_rcFull; }
  std::vector<CRect>& ViewRects() { return m_DeviceVideoRects; }
  const CString& GetVideoPosFile() const { return m_strVideoPosFile; }
  void SetVideoPosFile(const CString& path) { m_strVideoPosFile = path; }
  void SetCurrentViewForTesting(int index) { m_nTestCurrent = index; }

 private:
  int CurrentIndex() const;
  // Steps the current device's channel and shows its number and name; the keyboard's and the
  // remote's channel keys.
  bool StepChannel(bool up);
  // The device's stored input chosen for a view that has none yet, its preview started in
  // `window`; false when nothing is stored or the input cannot be set.
  bool StartOnStoredInput(const CRect& window);
  void MoveCurrentView(const CRect& rect);
  void ToggleKeyMode(int mode);
  // The multi-device button: single view, floating views over the main one, all views tiled,
  // single view again.
  BOOL OnMultiDeviceButton();
  // Views holding the whole page go beneath the floating ones (not while tiled).
  void RefreshFloatingFlags();

  int m_nKeyMode = kNoKeyMode;
  bool m_bMultiLayout = false;
  int m_nZonviewMain = 0;
  int m_nZonviewNumber = 2;
  CString m_strVideoPosFile;
  BOOL m_bTiled = 0;
  CRect m_rcFull;
  int m_nTestCurrent = -1;
};
