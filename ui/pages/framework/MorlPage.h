// MorlPage.h: CMorlPage, the root of every screen of the full-screen interface.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/config/CommandIds.h"
#include "engine/core/AppMessages.h"
#include "platform/base/CString.h"
#include "platform/base/List.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Geometry.h"
#include "platform/win/Wnd.h"
#include "ui/pages/framework/PageRecord.h"

class CCommonControl;
class CMorlConfigure;
class CMorlControl;
class CMorlPopupMenu;
class CMorlScrollCtrl;
class CRecProgInfo;
class CResHolder;
class CUiCtrlList;
class CAudioModeOsd;
class COsdInfo;
class COsdWnd;
class CVideoWnd;
class CPageLinker;
struct PageHost;
struct PageLayoutMetrics;
struct PageScrollRow;
struct UiCtrlDesc;
namespace ZANTITV::LOG {
class Logger;
}

// Design units: every page is laid out 1280 wide and as high as the frame's aspect class gives.
constexpr int kPageDesignWidth = 1280;

// Page ids and controls the base itself uses.
constexpr int kLivePage = 3;
constexpr int kTimeShiftPage = 4;
constexpr int kVideoLivePage = 22;
constexpr int kMusicPage = 25;
constexpr int kAboutPage = 58;
constexpr int kResizeGripImage = 2004;

// Timer ids a page runs on the frame window; shared by whichever page is current.
enum PageTimerId : UINT {
  PAGE_TIMER_BACKGROUND = 256,
  PAGE_TIMER_CLOCK = 257,
  PAGE_TIMER_OSD_HIDE = 258,
  PAGE_TIMER_OSD_FADE = 259,
  PAGE_TIMER_OSD_ANIMATION = 263,
  PAGE_TIMER_SCROLL = 265,
  PAGE_TIMER_COUNTDOWN = 279,
};

// One created skinned control of a page: the layout's type code and the control window, owned
// by the page from CreateCtrls to DestroyCtrls.
struct PageCtrlEntry {
  int nType = 0;
  std::unique_ptr<CWnd> pWnd;
};
using PageCtrlTable = std::vector<PageCtrlEntry>;

// CMorlPage: a page is not a window. The main frame owns the one top-level window; the current
// page paints its client area, creates its skinned controls as children of the frame, runs its
// timers on the frame window and receives the frame's messages through the virtuals below.
// Created, stacked and deleted by its CPageLinker (which outlives it); reaches the frame only
// through Host(), the roles of PageHost.h the linker holds, and the configuration, the skin and
// the control object through the linker. UI thread only.
// Every virtual has the base behaviour its comment names; an override calls the base for what
// it does not handle.
class CMorlPage {
 public:
  // pageId may differ from the id the page was created for (the factory's aliases).
  CMorlPage(int pageId, CPageLinker* linker);
  // Releases the logger and the page scroll bars; does not deactivate.
  virtual ~CMorlPage();
  CMorlPage(const CMorlPage&) = delete;
  CMorlPage& operator=(const CMorlPage&) = delete;

  // --- virtual operations, in their fixed order ---
  // Default: "%d" of the configuration's default overscan.
  virtual void GetOverscanText(CString& text);
  virtual void ShowVideoFrame(BOOL show);
  // Default nothing: receives the record handed to the linker, before Activated; a page reads
  // only the record types it knows (CPageRecord::Get) and copies what it keeps.
  virtual void SetActivateData(const CPageRecord& data);
  // Layout metrics for the frame's aspect class (shared ones go to the linker's metrics).
  virtual void InitLayout();
  // The per-device video rectangle at index, scaled to the window; empty when out of range.
  virtual void GetVideoRect(int index, CRect& rect);
  // Nonzero when handled.
  virtual BOOL OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
  // Default nothing: settings pages read their values; called after creation and on reuse.
  virtual void LoadSettings();
  // The page becomes current; FALSE stops the activation (the linker falls back).
  virtual BOOL Activated();
  // The page stops being current: frees bitmaps, controls, fonts and OSDs.
  virtual void Deactivated();
  // Default nothing: settings pages ask whether to save before the home page is shown.
  virtual void ConfirmSaveSettings();
  // Default 0: the page paints everything.
  virtual LRESULT OnEraseBkgnd(CDC* dc);
  // Transparent background and the text colour of the control's description and state; no brush.
  virtual HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlType);
  // Empty hook before the design scale is applied; rect in window units.
  virtual void DrawBackground(CDC* dc, const CRect& rect);
  // Empty hook with the design scale applied; rect in design units. Pages draw content here.
  virtual void Draw(CDC* dc, const CRect& rect);
  virtual void OnSize(UINT type, int cx, int cy);
  virtual void OnMove(int x, int y);
  // Restarts the background timers; returns 0.
  virtual LRESULT OnSizing(UINT edge, LPRECT rect);
  // Ids 6000 and 6001 open the about page; returns 0.
  virtual int OnAboutCommand(UINT id);
  // The frame's message hook: TRUE consumes the message and the frame returns *result.
  virtual BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Kills the background timers; TRUE. The frame calls it when its window is destroyed.
  virtual BOOL StopBackgroundTimers();
  virtual void OnLButtonDblClk(UINT flags, int x, int y);
  virtual void OnLButtonDown(UINT flags, int x, int y);
  virtual void OnLButtonUp(UINT flags, int x, int y);
  virtual void OnRButtonDblClk(UINT flags, int x, int y);
  virtual void OnRButtonDown(UINT flags, int x, int y);
  virtual void OnRButtonUp(UINT flags, int x, int y);
  // A button command (3005 to 4999); nonzero when handled.
  virtual BOOL OnBtnClicked(UINT id);
  // Default nothing (message 1125).
  virtual void OnCtrlChanged(UINT& id);
  // Default nothing (WM_NOTIFY of a child).
  virtual void OnNotify(NMHDR* header);
  // Default nothing: pages hide their panels when 3D full-screen mode starts, show them again.
  virtual void HideOverlays();
  virtual void RestoreOverlays();
  // A menu, accelerator or remote command (32771 to 32835); nonzero when handled.
  virtual BOOL OnCommand(UINT id);
  // Every WM_TIMER of the frame, after the frame's own handling.
  virtual void OnTimer(UINT_PTR id);
  virtual void OnContextMenu(CWnd* wnd, int x, int y);
  // Default 0.
  virtual int GetSpecialState();
  // Default nothing: a page hands its state to the linker's memento store before it is left,
  // and takes it back.
  virtual void SaveMemento();
  virtual void RestoreMemento();
  virtual void BuildPageMenu();
  virtual void BuildVideoMenu(CVideoWnd* video);
  virtual void Build3DMenu();
  virtual void Build2DTo3DMenu();
  virtual void DestroyPopupMenu();
  virtual int OnPopupMenuCommand(UINT id);
  // The function-bar buttons by device state.
  virtual void UpdateButtonStates();
  virtual void OnScrollTimer();

  // --- identity and state ---
  int GetPageId() const { return m_nPageId; }
  CPageLinker* GetLinker() const { return m_pLinker; }
  int GetActivateParam() const { return m_nActivateParam; }
  void SetActivateParam(int param) { m_nActivateParam = param; }
  BYTE GetChannelStepDirection() const { return m_ChannelStepDirection; }
  void SetChannelStepDirection(BYTE direction) { m_ChannelStepDirection = direction; }
  void SetWizardStep() { m_bWizardStep = 1; }
  BOOL IsWizardStep() const { return m_bWizardStep != 0; }
  void RefreshButtonStates() { UpdateButtonStates(); }
  int GetCountryCode() const { return static_cast<int>(m_nCountryCode); }
  int GetIrInputSource() const { return m_nIrInputSource; }

  // --- what the page reaches through its linker (null when there is none) ---
  // The frame's roles (PageHost.h): the only way a page reaches the frame. Null without a
  // linker or when the linker has no host (page tests that give a window only).
  const PageHost* Host() const;
  // The window the page paints and parents its controls to; null before the frame has one.
  CWnd* GetFrameWnd() const;
  CResHolder* GetResHolder() const;
  CMorlConfigure* GetConfigure() const;
  CMorlControl* GetControl() const;

  // --- frame window helpers ---
  // The frame window's DC, or null; give it back with ReleaseFrameDC.
  CDC* GetFrameDC();
  // Releases through the frame and clears the pointer; nothing when null.
  void ReleaseFrameDC(CDC*& dc);
  void GetFrameClientRect(CRect& rect);
  // Timers on the frame window; their WM_TIMER reaches OnTimer. 0 when there is no window.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
  BOOL KillTimer(UINT_PTR id);

  // --- design space ---
  // Scale = client size / design size; a factor that comes out 0 becomes 1.0.
  void UpdateScale(int clientWidth, int clientHeight);
  float GetScaleX() const { return m_fScaleX; }
  float GetScaleY() const { return m_fScaleY; }
  // Design to window: the product, truncated toward zero.
  void ScaleRect(const CRect& design, CRect& window) const;
  void ScaleCoords(int x, int y, int width, int height, int& outX, int& outY, int& outWidth,
                   int& outHeight) const;
  // Window to design: the quotient plus 0.999, truncated toward zero.
  void UnscalePoint(CPoint& point) const;
  void UnscaleRect(CRect& rect) const;
  // Moves every control to its description's design rectangle scaled to the window.
  void LayoutCtrls();
  const CRect& GetDesignVideoRect() const { return m_rcDesignVideo; }
  const CRect& GetTitleBandRect() const { return m_rcTitleBand; }
  const CRect& GetBottomTextRect() const { return m_rcBottomText; }
  const BYTE* GetTitleBandRows() const { return m_TitleBandRows; }

  // --- skin images: a new copy of the skin image; null without a resource holder, for id 0
  // or a missing image. The alpha form is 32-bit premultiplied ---
  std::unique_ptr<CBitmap> LoadBitmapById(CDC* dc, int id);
  std::unique_ptr<CBitmap> LoadAlphaBitmapById(CDC* dc, int id);

  // --- controls ---
  // Builds the control list from the page's layout and creates its controls; FALSE when the
  // layout cannot be read.
  BOOL InitCtrls();
  // One control per description as a child of the frame, recorded in table; FALSE only when a
  // control object cannot be made (those made stay in the table).
  BOOL CreateCtrls(CUiCtrlList* list, PageCtrlTable& table);
  // Destroys and deletes every control of the page's control table and empties it.
  void DestroyCtrls();
  CUiCtrlList* GetCtrlList() const { return m_pCtrlList.get(); }
  const PageCtrlTable& GetCtrlTable() const { return m_CtrlTable; }
  // The frame's child of that id, or null.
  CWnd* GetCtrl(UINT id) const;
  // 0 when there is no such child.
  BOOL ShowCtrl(UINT id, int cmdShow);
  BOOL EnableCtrl(UINT id, BOOL enable);
  // The child's window text becomes the skin text of textId; nothing when the child is missing.
  void SetCtrlText(UINT id, int textId);
  // Removes every visible control's rectangle from the DC's clipping region.
  void ExcludeCtrlsFromClip(CDC* dc);
  CFont* GetTitleFont() { return &m_TitleFont; }
  CFont* GetSubtitleFont() { return &m_SubtitleFont; }
  CFont* GetCtrlFont() { return &m_CtrlFont; }

  // --- painting (the frame's WM_PAINT) ---
  void OnPaint(CDC* dc);
  // The double-buffered paint of the update rectangle (window units), then the controls'
  // background capture.
  void DrawPage(CDC* dc, const CRect& update);
  void LoadBackground(int logoId);
  // On: the background (100 ms) and clock (990 ms) timers run; off: both stop.
  void EnableBackground(BOOL on);
  BOOL IsBackgroundTimerRunning() const { return m_nBackgroundTimer != 0; }
  void ShowTitleBar(BOOL on) { m_bShowTitleBand = on ? 1 : 0; }
  void ShowDate(BOOL on) { m_bShowDate = on ? 1 : 0; }
  void ShowTime(BOOL on) { m_bShowTime = on ? 1 : 0; }
  void SetAlternateBackground(BOOL on) { m_bAlternateBackground = on ? 1 : 0; }
  void ShowBkgTitle(BOOL show, int textId);
  void ShowBkgSubtitle(BOOL show, int textId);

  // --- on-screen displays and video area ---
  void ShowChannelOsd();
  void ShowChannelTextOsd(LPCWSTR text);
  BOOL ShowVideoInfoOsd();
  BOOL ShowAudioModeOsd();
  void ShowSignalQualityOsd();
  // volume 0 to 100.
  void ShowVolumeOsd(int volume, BOOL muted);
  void ShowNumberOsd(int number);
  void ShowSnapshotCountOsd(int count);
  void ShowAspectOsd();
  void ShowTextInfoOsd(LPCWSTR text);
  // One plain line (a CTextOsd, kept when it is the only item) in the design rectangle, at the
  // point size and colour given; hidden after 5 s like every item.
  void ShowTextOsdAt(LPCWSTR text, const CRect& design, COLORREF color, int points);
  void ClearOsd();
  void UpdateVideoArea();
  void LayoutVideoWindows();

  // --- showing a display item in its window (MorlPageOsdShow.cpp) ---
  // Binds item n to its window and places it (layered popup, painted popup or child of the
  // device's video), making the window when there is none; arms the 5 s hide timer and, for a
  // scrolling item, the step timer; stops a running slide-out. Nothing for an n out of range.
  void ShowOsd(int n);
  // The window of item n; FALSE without any video view or when the window cannot be made (the
  // item keeps no window and the page paints it).
  BOOL CreateOsdWindow(int n);
  // The current and next texts of the audio-mode item for the current source; index is the
  // analog mode bits, or the digital track index.
  void FillAudioModeOsd(LONG index, CAudioModeOsd* item);

  // --- keys, buttons and device actions ---
  // The window given the focus, or null.
  CWnd* FocusNextControl(BOOL previous);
  BOOL OnRecordButton();
  BOOL OnTimeShiftButton();
  BOOL OnStopButton();
  BOOL OnMultiViewButton();
  // Re-applies the current device's caption settings (0 analog, 1 digital).
  void ApplyCaptionMode(int mode);
  // Steps the channel by the last direction under the frame's channel-change mutex.
  void StepChannelLocked();
  // Unless the device is blank: stops it, hides the video frame, updates the buttons; TRUE.
  BOOL StopCurrentDevice();

  // --- popup menus and source names (MorlPageMenus.cpp) ---
  // The name of the current view's input source, numbered when the device has more than one of
  // its kind, as a text OSD; nothing for a view without a named source.
  void ShowSourceOsd();
  // Submenus appended to the page popup menu (the frame's DC measures their texts).
  void AddWindowsSubmenu(CDC* dc);
  void AddAspectSubmenu(CDC* dc);
  void AddSleepSubmenu(CDC* dc);
  // The current device's input sources, the current one marked.
  void AddInputSourceSubmenu(CDC* dc);
  // Nothing for a null view, one in playback, or a loopback device.
  void AddAudioChannelSubmenu(CVideoWnd* view, CDC* dc);
  // The DVD submenus of a view with a navigator; nothing without one.
  void AddChapterSubmenu(CVideoWnd* view, CDC* dc);
  void AddDvdAudioSubmenu(CVideoWnd* view, CDC* dc);
  void AddSubpictureSubmenu(CVideoWnd* view, CDC* dc);
  void AddAngleSubmenu(CVideoWnd* view, CDC* dc);
  // "1x", "2x", "3x" as firstId and the two after it, titled by the skin text.
  void AddSpeedSubmenu(CDC* dc, UINT firstId, int titleId);
  CMorlPopupMenu* GetPopupMenu() const { return m_pPopupMenu.get(); }
  // The stored caption settings to the current device: digital ones ("DtvCC") or the analog
  // service ("ClosedCaptionMode", 1 when unset).
  void ApplyCaptionSettings(BOOL digital);
  void ApplyDigitalCaptionSettings();

  // --- captions, subtitles and language names (MorlPageCaptions.cpp) ---
  // index -1: the next captions or subtitle page (on a DVB source the teletext page instead);
  // otherwise that subtitle page. Shows the outcome as a text OSD. The device's answer
  // (0 on, 1 off, -1 none, -2 not for this format, page + 2); -1 without a view.
  int SelectSubtitle(int index);
  // The current device's DVB subtitle pages (at most seven) and "off", the shown one marked.
  void AddSubtitleSubmenu(CDC* dc);
  // The native name of the language of the view's audio stream; FALSE when the device names
  // none or the name comes out empty.
  BOOL LoadLanguageName(CVideoWnd* view, int stream, CString& name);

  // --- channel and source stepping (MorlPageStepping.cpp) ---
  // A channel button (up 3008, down 3007): moves the programme and shows the channel at once;
  // in preview the retune follows on the frame's tune worker, while recording or time-shifting (and in
  // the multi-programme sub-view) the frame retunes first and may refuse. Nothing in 3D mode.
  void StepChannel(BOOL up);
  // Moves the current view's programme uid to the next enabled programme in the last step's
  // direction, wrapping (and sub-views showing the same programme with it); nothing in state 7.
  void FastChChange();
  // The next input source of the current view (radio: FM or digital; TV: anything but FM);
  // the kind now selected, 0 unless the view previews a source.
  int SwitchToNextSource();
  // Waits until every step handed to a frame has run or been dropped (tests); FALSE on the
  // time-out.
  static BOOL WaitForChannelStepWorkers(DWORD timeoutMs);

  // --- page commands (MorlPageCommands.cpp) ---
  // Replays the function-bar button through OnBtnClicked when it is enabled; FALSE otherwise.
  BOOL ReplayButton(UINT id);
  // The linker's ActivatePage unless that page is the active one.
  void OpenPageUnlessActive(int pageId);

  // --- scroll rows and page scroll bars (PageScroll.cpp) ---
  // A main row for the control and its companions (which move, show and hide with it); widens
  // the band's left, top and right unless the row has a negative coordinate.
  void AddScrollRow(UINT id, const std::vector<UINT>& companions);
  // Deletes every row, stops a running scroll and resets the band so the next row sets it.
  void ClearScrollRows();
  // The band's bottom (design y); the first main row becomes the anchor, then UpdateScrollRows.
  void SetScrollAreaBottom(int bottom);
  // Shows the main rows lying fully inside the band, hides the others; the last shown is the anchor.
  void UpdateScrollRows();
  // Start the 45-unit animation bringing the next (previous) row that does not fit to the band's
  // top; with notWhileScrolling a running scroll makes them do nothing.
  void ScrollDown(BOOL notWhileScrolling);
  void ScrollUp(BOOL notWhileScrolling);
  // The row whose control gets the focus when the next animation step ends.
  void SetScrollFocusRow(UINT id);
  BOOL IsScrolling() const { return m_nScrollTimer != 0; }
  // Animates the rows back until the first main row is at the band's top; FALSE when it is
  // already inside the band (nothing moves then).
  BOOL ScrollToFirstRow();
  // "%d / %d": the main row holding the window (a companion counts as its main row), of all.
  BOOL GetScrollPosText(HWND wnd, CString& text) const;
  // Stacks the descriptions of the found controls under the first found one, gap apart; FALSE
  // when none was found. Only descriptions change.
  BOOL StackCtrls(const std::vector<UINT>& ids, int gap, BOOL visibleOnly);
  BOOL CopyCtrlTop(UINT id, UINT sourceId, BOOL move);
  // top in: 0 to place under above (hidden above: at its top), else the top to use; out: the
  // next free top. FALSE when the control has no window.
  BOOL PlaceCtrlBelow(UINT id, UINT above, BOOL show, int& top);
  void PlaceCtrlRelative(UINT id, UINT reference, int dx, int dy);
  // Style 1 (vertical, moves with the window) or 2; FALSE for any other style.
  BOOL EnablePageScrollBar(int style, BOOL show);
  BOOL SetScrollBarRange(const std::vector<UINT>& ids);
  CMorlScrollCtrl* GetPageScrollBar(int style) const;
  const CRect& GetScrollArea() const { return m_rcScrollArea; }
  // Index of the anchor among the main rows; -1 for none.
  int GetScrollAnchor() const { return m_nScrollAnchor; }

  // --- set-top box (MorlPageCommands.cpp) ---
  // The current view's source is the one an IR-blaster set-top box feeds: channel keys and
  // digits go to the box.
  bool IsStbSource() const;
  // The current device's display name as the blaster's settings know it (they drop the
  // instance tail themselves).
  CString StbDeviceName() const;
  // Waits the blaster's "IntervalSpeed" for the device (bounded; none when missing).
  void PauseBeforeStbKey(const CString& device);

  // --- small helpers ---
  // The current device's "CountryCode"; FALSE when the device has no name or no key.
  BOOL GetDeviceCountryCode(DWORD& value);
  static BOOL IsWindows8OrLater();
  // The engine left 3D on its own: the page is out of 3D full screen.
  void Clear3DMode() { m_b3DMode = 0; }

 protected:
  // The program-wide layout values (band height ...), kept by the linker.
  PageLayoutMetrics& Metrics() const;

  // --- state (names as the pages know them) ---
  int m_nActivateParam = 0;
  int m_nIrInputSource = 0;
  int m_b3DMode = 0;
  int m_n3DPlayPosition = 0;
  BYTE m_ChannelStepDirection = 0;
  std::unique_ptr<CMorlPopupMenu> m_pPopupMenu;
  UINT m_nCountryCode = 1;
  UINT m_nScrollTimer = 0;
  UINT m_nOsdHideTimer = 0;
  UINT m_nOsdFadeTimer = 0;
  UINT m_nOsdAnimationTimer = 0;
  CPageLinker* m_pLinker;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;  // set by pages that log; released by ~CMorlPage
  float m_fScaleX = 1.0f;
  float m_fScaleY = 1.0f;
  CRect m_rcTitleBand{1051, 55, 1275, 260};
  CRect m_rcBottomText{433, 854, 1169, 914};
  CRect m_rcVideo;
  CRect m_rcDesignVideo{65, 773, 268, 926};
  std::vector<CRect> m_DeviceVideoRects;
  CFont m_TitleFont;
  // The page owns its display items and their windows. Window n borrows item n (bound again on
  // every ShowOsd) and never owns it; ClearOsd and the page's destruction free the windows before
  // the items, so the items are declared first. A null or missing window entry: that item has
  // no window and the page paints it.
  std::vector<std::unique_ptr<COsdInfo>> m_OsdInfos;
  std::vector<std::unique_ptr<COsdWnd>> m_OsdWnds;
  // Where the page last drew items of its own (design units): redrawn when they move or go.
  CRect m_rcOsdPageDrawn;
  PageCtrlTable m_CtrlTable;
  std::unique_ptr<CUiCtrlList> m_pCtrlList;
  bool m_bLaidOut = false;
  BYTE m_bWizardStep = 0;
  int m_nPageId;
  BYTE m_TitleBandRows[3] = {93, 186, 125};

  // What both background areas depend on: the frame's client, the scale, the flag and the
  // dimming under an open box.
  struct FrameLook {
    CSize client;
    float scaleX = 0.0f, scaleY = 0.0f;
    int background = 0;
    BOOL boxShown = FALSE;
    bool operator==(const FrameLook&) const = default;
  };
  // What the title band shows, from the page's own state: timer 256 repaints the band only when
  // it differs from what the last paint of the band showed (MorlPageRepaint.cpp).
  struct BandLook {
    FrameLook frame;
    int titleBand = 0, title = 0;
    CString titleText;
    const void* logo = nullptr;
    const void* bandImage = nullptr;
    const void* titleIcon = nullptr;
    bool operator==(const BandLook&) const = default;
  };
  // What the area below the band shows from the page's own state, but the clock: timer 257
  // repaints the area when it differs from the last paint's, else only the strip when the
  // clock's text changed (MorlPageRepaint.cpp).
  struct LowerLook {
    FrameLook frame;
    int alternate = 0, subtitle = 0, date = 0, time = 0, videoFrame = 0;
    CString subtitleText;
    size_t osdItems = 0;
    const void* frameImage = nullptr;  // the video frame's picture as drawn (focus or not)
    const void* grip = nullptr;
    BOOL maximized = FALSE;
    bool operator==(const LowerLook&) const = default;
  };

  // --- painting state ---
  std::unique_ptr<CBitmap> m_pBandImage;
  std::unique_ptr<CBitmap> m_pLogo;
  std::unique_ptr<CBitmap> m_pTitleIcon;
  std::unique_ptr<CBitmap> m_pResizeGrip;
  std::unique_ptr<CBitmap> m_pVideoFrame;
  std::unique_ptr<CBitmap> m_pVideoFocusFrame;
  CString m_strTitle;
  CString m_strSubtitle;
  UINT m_nBackgroundTimer = 0;
  UINT m_nClockTimer = 0;
  std::optional<BandLook> m_PaintedBand;  // what the band showed when last painted
  std::optional<LowerLook> m_PaintedLower;  // what the area below it showed when last painted
  CString m_strPaintedClock;
  // The paint's memory canvas, kept from paint to paint while the client size stays.
  std::unique_ptr<CBitmap> m_pCanvas;
  CSize m_CanvasSize;
  int m_nCanvasBits = 0;
  CPoint m_ptLogo{-1, -1};
  COLORREF m_crTransparent = 0xFF00FF;
  CFont m_SubtitleFont;
  CFont m_CtrlFont;
  int m_bBackground = 0;
  int m_bShowTitleBand = 0;
  int m_bShowDate = 0;
  int m_bShowTime = 0;
  int m_bShowTitle = 0;
  int m_bShowSubtitle = 0;
  int m_bShowVideoFrame = 0;
  int m_bAlternateBackground = 0;

  // --- scroll rows and page scroll bars ---
  std::vector<std::unique_ptr<PageScrollRow>> m_ScrollRowStore;  // owns every row object
  std::vector<PageScrollRow*> m_ScrollRows;      // all rows, main rows and companions, as added
  std::vector<PageScrollRow*> m_MainScrollRows;  // main rows, as added
  CRect m_rcScrollArea;
  int m_nScrollAnchor = -1;  // index in m_MainScrollRows; -1 for none
  PageScrollRow* m_pScrollFocusRow = nullptr;
  int m_nScrollStep = 0;
  UINT m_nCountdownTimer = 0;
  int m_nCountdownSeconds = 0;
  std::unique_ptr<CMorlScrollCtrl> m_pPageScroll1;
  std::unique_ptr<CMorlScrollCtrl> m_pPageScroll2;
  CRect m_rcPageScroll{1050, 300, 1075, 800};

 private:
  // --- page commands with their own action (MorlPageCommands.cpp) ---
  void OnGuideCommand();
  void OnTvCommand();
  BOOL IsRadioAvailable();
  void OnRadioCommand();
  void OnSleepCommand();
  void OnMediaCentreCommand();
  void OnPlayPauseCommand();
  // Digits 0 to 9 and the separator key: the set-top box, the sleep minutes or the typed channel.
  void OnDigitCommand(int digit);
  void OnSeparatorCommand();
  // The page's first display is the sleep minutes.
  bool IsSleepOsdShown() const;
  // The DVD navigator's commands (6110 to 6263) on the view.
  void OnDvdMenuCommand(CVideoWnd* view, UINT id);
  // One item per DVD stream, named by its language, firstId + index, the current one marked.
  void AddDvdStreamSubmenu(CDC* dc, UINT firstId, int titleId, ULONG count, ULONG current,
                           const std::function<void(ULONG, LCID*)>& languageOf);

  // --- menu commands and items of their own (MorlPageMenus.cpp, MorlPageCaptions.cpp) ---
  void OnInputSourceCommand(UINT id);
  void AddCaptionItem(CVideoWnd* view, CDC* dc);
  void AddCaItems(CDC* dc);
  void AddParentalItem(CVideoWnd* view, CDC* dc);
  // The two-slot CI/CA device.
  bool IsDualCamDevice() const;
  void OnCaMenuCommand(UINT id);
  // Asks for the parental password until it matches or the box is not confirmed.
  void OnParentalUnlock();
  // The caption service after the switch turned captions on.
  void ApplyCaptionServiceOnSwitch(bool digital);
  // The teletext page gives way to live TV.
  void LeaveTeletextPage();

  // --- 3D full screen (MorlPage3D.cpp) ---
  void On3DButton();
  void On2DTo3DButton();
  // The first-run question of the current device; false when it has no key or the user
  // did not say yes.
  bool AskFirst3DRun();
  void Open3DButtonMenu(UINT button);
  // The played file again in 3D (2D converted with twoDTo3D).
  void Start3DPlayback(bool twoDTo3D);
  void On3DMenuCommand(UINT id);
  void EnterStereoFullScreen(int device, bool twoDTo3D);
  void HideForStereo();

  void ResetScrollRows();
  void ReadIrInputSource();
  void FocusFirstControl();
  COLORREF CtlTextColor(CWnd* control, int index) const;
  DWORD CurrentLanguage() const;
  // The aspect class as an index of the layout tables (others count as class 0).
  int LayoutIndex() const;
  // The frame's video windows (none without a frame).
  bool HasVideoWindows() const;
  bool IsCurrentVideoWindow(CWnd* wnd) const;

 protected:
  // --- painting steps (MorlPagePaint.cpp); dc is the memory DC of DrawPage ---
  void DrawLowerBackground(CDC* dc, int band, int width, int height);
  void DrawTitleBand(CDC* dc);
  void DrawStripTexts(CDC* dc);
  void DrawVideoFrame(CDC* dc, const CRect& design);
  void DrawOsdItems(CDC* dc, const CRect& design);
  void CaptureCtrlBackgrounds(CDC* dc, const CRect& design);
  void DimArea(CDC* dc, const CRect& area);
  // The strip's clock by device state: recording time, time-shift position, or date and time.
  CString ClockText();
  // Vertical placement in the strip of a text of that height (design units).
  CRect StripTextRect(int left, int right, int textHeight) const;
  // The skin text of textId into text; logs the failure as who and leaves text as it was.
  bool LoadBkgText(int textId, CString& text, LPCWSTR who);

 private:
  // --- message hook and timer steps (MorlPageHook.cpp) ---
  // A video-window pointer from a message is used only when it is one of the frame's views.
  bool IsFrameVideoWindow(const CVideoWnd* video) const;
  // Whether the next file plays muted: unmuted only for the current view with 3014 enabled.
  bool MuteArgumentForCurrent(CVideoWnd* video) const;
  void OnRecordedFileMessage(CVideoWnd* video, int index, bool started);
  // False when the view or its record went away while the box was open.
  bool AskAboutFaultyFile(CVideoWnd* video, CRecProgInfo& record, int index);
  void OnPlainFileFailed(CVideoWnd* video);
  void OnDeviceChangeMessage(WPARAM kind, LPARAM index);
  void ShowViewLogos();
  // Esc, double click or remote Enter while the 3D flag is set: back to the windowed 2D view.
  void Leave3DMode();
  void RestoreBarsAfter3D(const PageHost& host);
  void RestartAfter3D(const PageHost& host);
  void OnCountdownTimer();
  void InvalidateBackgroundArea(bool band);
  FrameLook CurrentFrameLook();
  BandLook CurrentBandLook();
  LowerLook CurrentLowerLook();
  // Records what a paint of update (window units; band bottom and client given) showed.
  void NotePainted(const CRect& update, int band, const CRect& client, const CString& clock);
  // The memory canvas of a paint of the client size, made again when the size or depth changes.
  // *kept tells whether it is the last paint's.
  CBitmap* PaintCanvas(CDC* dc, CSize size, bool* kept);
  // Puts area of canvas back to what a new bitmap compatible with dc holds.
  static void BlankArea(CDC* dc, CDC* canvas, const CRect& area);

  // --- display timers and video area (MorlPageOsd.cpp) ---
  // Timer 258: the display's 5 s are over; the fade timer takes over.
  void OnOsdHideTimer();
  // Timer 259: the next display of the chain, or one 100-unit step of the slide-out.
  void OnOsdFadeTimer();
  // The next display of the chain that follows the first item; true when the fade stops there.
  bool ContinueOsdChain();
  // Wizard steps, and the music page on 16:9, show the video 30 design units lower.
  bool IsVideoMovedDown() const;

  // --- display items (MorlPageOsdShow.cpp) ---
  // Keeps the items when they are exactly these kinds, else replaces them with new ones; false
  // (everything cleared) when an item cannot be made. *rebuilt tells which.
  template <class... Kinds>
  bool PrepareOsdItems(bool* rebuilt);
  // Item i takes rects[i] and is shown, in index order; the frame is redrawn once for all.
  void PlaceOsdItems(const CRect* rects, size_t count);
  // ShowOsd without the frame's redraw, and that redraw: of the items the page draws itself,
  // where they are and where they were; the windows of the others are drawn now too.
  void ShowOsdItem(int n);
  void RedrawFrameForOsd();
  // The frame's area of those items, now and when last drawn, made to repaint.
  void InvalidateOsdPageArea(CWnd* frameWnd);
  // Timer 263: one scroll step of every item.
  void OnOsdAnimationTimer();
  // Popup display windows go just behind the function bar (number entry) or the title bar.
  void RestackOsdWindows();
  // Every display window at its item's rectangle again; layered ones are redrawn when redraw.
  void FollowOsdWindows(bool redraw);
  // OnSize's part for the video: the video rectangle and window follow the new scale.
  void MoveVideoWithPage();
  // The current view's display windows are layered popups (its device mixes no OSD).
  bool OsdLayered() const;
  // The device's renderer mixes display items into the picture.
  bool RendererShowsOsd() const;
  CString OsdSkinText(int id) const;

  // --- button states by device state (MorlPageButtons.cpp); one column per state ---
  struct ButtonContext;
  static int ReadAction(ButtonContext& c);
  // A failed capability query counts as no.
  static bool CanCapture(const ButtonContext& c);
  // Mute hidden and unmute shown while the main output is muted; a failed query is unmuted.
  static void SetMutePair(const ButtonContext& c);
  static void SetRadioOrCapture(const ButtonContext& c);
  int RecordMultiDeviceState(const ButtonContext& c) const;
  bool ZonviewAvailable(const ButtonContext& c) const;
  void PreviewButtons(ButtonContext& c);
  void RecordButtons(ButtonContext& c);
  void TimeShiftButtons(ButtonContext& c);
  void PlaybackButtons(ButtonContext& c);
  void PipButtons(ButtonContext& c);
  void SubViewButtons(ButtonContext& c);
  void DvdButtons(ButtonContext& c);
  void DefaultButtons(ButtonContext& c);

  // --- shared buttons (MorlPageKeys.cpp) ---
  // The current view and its device (-1 without a view).
  CVideoWnd* CurrentView(int* device) const;
  // The view's mark from the skin image; hidden when the image is missing.
  void ShowStatusMark(CVideoWnd* video, int imageId, BOOL flash);
  // "ShowStatusOsd", on when missing.
  bool StatusOsdOn() const;
  BOOL OnPlayButton();
  BOOL OnPauseButton();
  BOOL OnMuteButton(BOOL mute);
  BOOL OnVolumeButton(BOOL up);
  // The current view's rectangle in the multi-device view, else the page's video rectangle.
  CRect DeviceTargetRect();
  // Up and Down: the next row that can take the focus, scrolled into the band when outside it.
  void StepRow(BOOL up);
  void OnChannelButton(BOOL up);
  BOOL OnZonviewButton();
  void RaiseCurrentView();
  // Models whose devices share one tuner: they cannot record in the multi-device view.
  bool IsSharedTunerModel() const;
  void LeaveMultiViewAtOnce();
  // Record and time-shift: leaves a multi-device view no other device can hold; the target
  // rectangle of the current view.
  CRect PrepareRecordTarget();
};
