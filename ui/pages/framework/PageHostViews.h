// PageHostViews.h: IPageViews, the frame's device views and current device as pages see them.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CVideoWnd;
class CardInfo;

// IPageViews: the frame's view vector (one view per device, picture-in-picture and multi-
// programme sub-views), which of them is current, and the picture's aspect. Implemented by the
// frame; UI thread only. The views are the frame's: a CVideoWnd* lives until the frame's next
// device change or view rebuild, so pages never keep one past the message they handle.
class IPageViews {
 public:
  virtual ~IPageViews() = default;

  // --- the views ---
  virtual int GetVideoWindowCount() const = 0;
  // Null out of range.
  virtual CVideoWnd* GetVideoWindowAt(int index) const = 0;
  // Null when there is no view.
  virtual CVideoWnd* GetCurrentVideoWindow() const = 0;
  virtual int GetCurrentIndex() const = 0;
  // Out-of-range indexes answer 0.
  virtual int GetDeviceIdAt(int index) const = 0;
  virtual int GetDeviceStateAt(int index) const = 0;
  virtual BOOL IsMultiView() const = 0;
  // A leave of the multi-device view kept several views running: its next toggle enters again.
  virtual BOOL IsKeepMultiView() const = 0;
  // The multi-programme view of the current device runs.
  virtual BOOL IsZonviewMode() const = 0;
  // The current view's (or view index's) window to rect, in frame client coordinates.
  virtual void MoveVideoWindow(const RECT& rect) = 0;
  virtual void MoveVideoWindowAt(int index, const RECT& rect) = 0;
  // Makes the first entry equal to view current; a view not in the vector changes nothing.
  virtual void SelectVideoWindow(CVideoWnd* view) = 0;
  // Makes the stored active device's view current again and enables Home.
  virtual void SelectActiveDevice() = 0;
  // A WM_DEVICECHANGE record (its lParam) names an interface of the current device.
  virtual bool IsCurrentDeviceInterface(LPARAM record) = 0;
  // Leaves picture-in-picture on the current view: state 5 closes its sub-view, state 6 goes
  // back to the main view; true when a view went away (any other state: false, nothing done).
  virtual bool LeavePip() = 0;
  // Several views run in the multi-device view: set when it starts with more than one running
  // view and when a programme is switched into another view; cleared by the grid layout.
  virtual BOOL GetMultiActiveFlag() const = 0;
  virtual void ClearMultiActiveFlag() = 0;
  // The radio menu empties the page video rectangle; the TV menu gives it back.
  virtual void SetVideoSuppressed(BOOL suppressed) = 0;
  virtual BOOL IsVideoSuppressed() const = 0;
  // The video library's two page modes (set to 1 there, cleared by the TV menu); which: 0 or 1,
  // others ignored (read as 0).
  virtual void SetPageModeFlag(int which, BOOL on) = 0;
  virtual BOOL GetPageModeFlag(int which) const = 0;

  // --- the current device (the "current" calls need a current view) ---
  virtual int GetDeviceCount() = 0;
  virtual int GetCurrentDeviceId() = 0;
  // The device's display name; its configuration key is named after it.
  virtual CString GetCurrentDeviceName() = 0;
  // State code of the current view (video_state); 1 when there is none.
  virtual int GetCurrentDeviceState() = 0;
  virtual int GetCurrentSourceKind() const = 0;
  virtual BOOL IsCurrentDeviceModel(int model) = 0;
  // merge: combo halves as one card. FALSE for an unknown device (info untouched).
  virtual BOOL GetCardInfo(int device, CardInfo* info, BOOL merge) = 0;
  // The current view shows radio (FM or digital radio).
  virtual BOOL IsRadioMode() const = 0;
  // The current digital service carries sub-programmes.
  virtual BOOL HasMultiplePrograms() const = 0;
  // Every device is a capture device (no tuner).
  virtual BOOL IsOnlyCaptureDevice() const = 0;
  // The renderer in use: 1 the overlay mixer, else the default renderer.
  virtual int GetVideoRender() const = 0;
  // 1 when the country data names the country kept for *device; 0 without data or device.
  virtual int HasNativeCountryName(int* device) = 0;
  // Rebuilds every view for devices (indexes, main device first); an empty list leaves none.
  virtual void ReinitializeDevices(const std::vector<int>& devices) = 0;
  // View index becomes current with its device made again (the other views stop); an index
  // that names no view leaves none current.
  virtual void ChangeDevice(int index) = 0;

  // --- aspect ---
  // The picture's aspect mode 0..3.
  virtual int GetAspectRatioMode() const = 0;
  // 0..3 is stored, any other value steps the mode on (3 to 0); every running view applies it.
  // Returns the new mode.
  virtual int SetAspectRatioMode(int mode) = 0;
  // The screen's aspect class: 0 5:4, 1 4:3, 2 16:9, 3 16:10.
  virtual int GetAspectRatioType() const = 0;
  // Makes code the renderer in use (0: the installation's, 3 when it names none); others ignored.
  virtual void SetVideoRender(int code) = 0;
};
