// PageHostBars.h: IPageBars, the frame's title and function bars and window placement flags.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/Geometry.h"

class CWnd;

// IPageBars: the auto-hiding title and function bars the frame owns, the remembered states of
// the function bar's buttons, and the frame window's maximise and 3D full-screen flags.
// Implemented by the frame; UI thread only.
class IPageBars {
 public:
  virtual ~IPageBars() = default;

  // --- bars ---
  // The bar windows; null while the bar does not exist. Owned by the frame.
  virtual CWnd* GetTitleBar() const = 0;
  virtual CWnd* GetFunctionBar() const = 0;
  // Creates the bar over the frame (window and client in screen and client coordinates); FALSE,
  // the bar absent, when its style file does not load.
  virtual BOOL CreateTitleBar(const CRect& window, const CRect& client) = 0;
  virtual BOOL CreateFunctionBar(const CRect& window, const CRect& client) = 0;
  // The remembered flags of a function-bar button (kButtonEnabled ...); 0 for an id not listed.
  virtual int GetToolButtonState(UINT id) = 0;
  // Remembers the flags and applies them to the bar when it exists.
  virtual BOOL SetToolButtonState(int id, int flags) = 0;
  // Whether the bars fade out (1, the default) or vanish at once (0).
  virtual BOOL GetFadeBars() const = 0;
  virtual void SetFadeBars(BOOL fade) = 0;
  // The interface language became language: the right-to-left flag follows 1025 and the Chinese
  // flag 1028 and 2052, and both bars go, to be built again with the new texts.
  virtual void ApplyInterfaceLanguage(int language) = 0;

  // --- window flags ---
  virtual BOOL IsMaximized() const = 0;
  // While set, mouse moves bring no bars: the picture fills the screen in 3D.
  virtual BOOL Is3DFullScreen() const = 0;
  virtual void Set3DFullScreen(BOOL on) = 0;
  // The frame was maximised when 3D full screen started, so leaving it maximises again.
  virtual BOOL IsMaximizedBefore3D() const = 0;
  virtual void SetMaximizedBefore3D(BOOL on) = 0;
};
