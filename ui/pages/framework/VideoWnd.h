// VideoWnd.h: the child window of the main frame in which one device view shows its video.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AppMessages.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Geometry.h"
#include "platform/win/Wnd.h"

struct PageHost;
class CMorlControl;
class CRecProgInfo;
class COsdWnd;
struct IDvdControl2;
struct IDvdInfo2;
namespace ZANTITV::PROGRAM {
class ProgramInfos;
}

// ZonviewProgramTable: the device's multi-programme table, a buffer of 276-byte entries that
// the engine allocated. Only the main view's table frees it (CoTaskMemFree); a sub-view's table
// holds the same buffer without owning it.
struct ZonviewProgramTable {
  static constexpr size_t kEntrySize = 276;
  BYTE* m_pEntries = nullptr;
  int m_nCount = 0;

  bool IsEmpty() const { return m_nCount == 0; }
  // Frees the buffer and zeroes both members.
  void Free();
  int GetCount() const { return m_nCount; }
  const BYTE* Begin() const { return m_pEntries; }
  const BYTE* End() const { return m_pEntries + static_cast<size_t>(m_nCount) * kEntrySize; }
  // The first 32-bit field of an entry (its id), and the third (the sub-programme's service id).
  static int32_t EntryId(const BYTE* entry);
  static int32_t EntryServiceId(const BYTE* entry);
  // Index of the first entry whose id is id; -1 when none.
  int FindIndex(int32_t id) const;
  // The entry at index, unchecked.
  const BYTE* GetAt(int index) const { return m_pEntries + static_cast<size_t>(index) * kEntrySize; }
};

// The pictures every view paints in place of video, shared by all views. The frame fills them
// at start-up, keeps them alive while views exist and frees them when it is destroyed.
struct VideoWndPictures {
  std::vector<HBITMAP> animation;  // background animation frames, in order
  HBITMAP scrambled = nullptr;     // the scrambled picture
  HBITMAP noProgram = nullptr;     // the no-programme picture
  HBITMAP hdHidden = nullptr;      // the input gives no usable high-definition picture
};

// View state codes (m_nState).
namespace video_state {
constexpr int kBlank = 1, kPreview = 2, kRecord = 3, kTimeShift = 4, kPlayback = 5, kPip = 6, kZonviewSub = 7, kDvd = 8;
}  // namespace video_state

// CVideoWnd: one device view: a device's main view, its picture-in-picture view or one sub-view
// of the multi-programme view. Made with new and owned by the main frame's view vector; its
// window is created on demand by the frame. Lives on the user-interface thread. The engine draws
// the video in a window of its own, which this view places through the control object; the view
// paints only what stands in place of video, the selection frame, and forwards its input to the
// frame, which it reaches through the page host roles as pages do. Engine events arrive as
// message 1559 posted by the engine's threads.
class CVideoWnd : public CWnd {
 public:
  static constexpr COLORREF kMarkedFrame = 0xF36200;
  static constexpr int kMultiViewInset = 5;

  // device: the view's device index; control and host (the frame's roles) must outlive the
  // view; partner: -1 for device and picture-in-picture views, the sub-view number of a
  // multi-programme sub-view.
  CVideoWnd(int device, CMorlControl* control, const PageHost* host, int partner);
  ~CVideoWnd() override;
  CVideoWnd(const CVideoWnd&) = delete;
  CVideoWnd& operator=(const CVideoWnd&) = delete;

  // The shared stand-in pictures; null paints black. The frame sets them before views paint.
  static void SetSharedPictures(const VideoWndPictures* pictures);
  static const VideoWndPictures* GetSharedPictures();

  // --- window ---
  // Registers the class "VideoWindow" once when cs names none; FALSE when registration fails.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // --- state ---
  // Code 2, 3, 9: that bit; 4: bits 4 and 2; 5..8: that bit and 2; 10: bits 10, 5 and 2; any
  // other code clears every bit whatever on says.
  void SetStateFlag(int code, BOOL on);
  // Whether bit code is set; a code outside 0..10 is a programming error and aborts.
  BOOL TestStateFlag(int code) const;

  // --- selection and activation ---
  // 1 marks the view (frame colour, timers 1 and 2) while the window exists; else clears it.
  void Highlight(int on);
  // Makes this view the current one: moves the mute over when the main mute is off, tells the
  // frame, posts 1560 and marks the view.
  void Activate();

  // --- picture ---
  // Aspect rectangle of m_rcVideo for mode 0..3, handed to the engine call of the view kind.
  void ApplyAspectMode(int mode);
  // The video rectangle to the engine, then the frame's aspect mode; only while the window exists.
  void UpdateVideoPosition();
  // The aspect rectangle of mode within a W x H area and whether the engine keeps the aspect.
  static CRect AspectRect(int width, int height, int mode, LONG* keepAspect);
  // A point of the view in the DVD navigator's picture pixels; false outside the picture or
  // while the navigator shows no menu.
  bool DvdPicturePoint(CPoint pt, POINT* at) const;

  // --- audio ---
  // The mute call of the view kind; its result.
  int SetMute(BOOL on);
  int GetMute(BOOL* on);

  // --- snapshots ---
  // Takes "SnapshotTimes" snapshots, the first at once, the rest every "SnapshotIntervals" ms.
  void StartSnapshots();
  // One snapshot in "SnapshotFormat" (0 BMP .. 4 PNG; other values take none).
  void SaveSnapshot();
  void SetSnapshotCount(int count) { m_nSnapshotCount = count; }

  // --- on-screen-display windows ---
  // Shows (1) or removes (0) the mark with bitmap; returns the bitmap the mark held before (the
  // caller deletes it), or null for a newly made mark.
  HBITMAP ShowMark(BOOL show, HBITMAP bitmap, BOOL flash);
  void ShowLogo(BOOL show);
  void ShowMinimizeButton(BOOL show);
  // The frame moved: layered mark and logo windows follow in screen coordinates, and so does
  // the minimise button (redrawn when layered).
  void FollowFrameMove(bool layered);

  // --- multi-programme table ---
  ZonviewProgramTable& GetZonviewTable() { return m_ZonviewTable; }

  // --- playback side (play list order) ---
  // With the frame's shuffle on: a new shuffle order for the current play list, position 0.
  void RebuildPlayOrder();
  // The next (previous) play-list entry by the frame's shuffle and repeat switches, moving on to
  // the next (previous) recorded programme of the frame's list at the end; starts it and tells
  // the frame (1568 for a later file of a recorded programme, 1569 for a plain file that failed,
  // 1586 after a plain next file). An empty list, and a one-entry list while shuffling, start
  // nothing.
  void PlayNextFile();
  void PlayPreviousFile();
  // Drains the device's engine events (message 1559): the end of a played file steps the play
  // list on, a changed video size re-applies the overscan. Returns 0.
  LRESULT OnGraphEvent();
  // The device's new recording file joins the record of its running recording (message 1561).
  void AddRecordedFile();
  // Writes m_pRecProgInfo over its first equal record in m_strRecStore. False, with the store
  // unchanged, when there is nothing to write, the store is missing or cannot be read whole, or
  // the rewrite fails.
  bool StoreRecProgInfo();

  // --- handlers ---
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMove(int x, int y) override;
  void OnRButtonDown(UINT flags, CPoint pt) override;

  // --- members, read and written by the frame and the pages ---
  COsdWnd* m_pMarkWnd = nullptr;  // owned
  COsdWnd* m_pLogoWnd = nullptr;  // owned
  CRect m_rcVideo;                // client coordinates; empty when no video is shown
  int m_nSnapshotCount = 0;
  int m_nDeviceId;
  int m_nSourceKind = 0;
  int m_nInputIndex = 0;
  int m_nProgramUid = 0;
  int m_nPrevProgramUid = 0;
  int m_nState = video_state::kBlank;
  std::bitset<11> m_StateFlags;
  BYTE m_bNoVideo = 0;  // radio or audio files: the view paints its animation
  ZANTITV::PROGRAM::ProgramInfos* m_pProgramList = nullptr;
  std::vector<CString> m_PlayList;
  int m_nPlayIndex = 0;
  CRecProgInfo* m_pRecProgInfo = nullptr;  // owned: deleted when replaced and with the view
  CString m_strRecStore;
  CVideoWnd* m_pPipWnd = nullptr;
  int m_nPartner;
  int m_bPaired = 1;
  BYTE m_bDeviceReady = 0;
  int m_bHasPrograms = 0;
  int m_bMinimized = 0;
  COsdWnd* m_pMinBtnWnd = nullptr;  // owned
  int m_bStatusText = 0;            // parental block: m_strStatusText is painted instead of video
  int m_bParentalSkip = 0;
  CString m_strStatusText;
  CString m_strRatingText;
  std::vector<std::pair<int32_t, int32_t>> m_RatingPairs;
  int m_nRatingDescription = 0;
  int m_nRatingRegion = 0;
  int m_bRestoreAudioMode = 0;
  int m_nProgramAudioMode = 0;
  IDvdInfo2* m_pDvdInfo = nullptr;  // the frame's DVD playback holds them
  IDvdControl2* m_pDvdControl = nullptr;
  CString m_strDvdPath;  // the disc folder of DVD playback; emptied by every other start
  int m_bDvdForward = 1;
  double m_dDvdRate = 1.0;
  int m_nZonviewIndex = 0;
  int m_bScrambled = 0;
  int m_bNoProgram = 0;
  ZonviewProgramTable m_ZonviewTable;
  int m_bNotCurrent = 0;
  int m_bHdHidden = 0;
  int m_bCaption = 0;
  int m_nTeletextMode = 0;
  int m_nTeletextPage = 100;
  int m_nTeletextSubPage = 0;
  BYTE m_bHasFocus = 0;
  UINT_PTR m_nSnapshotTimer = 0;
  UINT_PTR m_nHighlightTimer = 0;
  UINT_PTR m_nHighlightEndTimer = 0;
  UINT_PTR m_nAnimTimer = 0;
  UINT_PTR m_nMarkTimer = 0;
  BYTE m_nAnimAlpha = 255;
  int m_posAnimCur = -1;  // index into the shared animation frames; -1 none
  int m_posAnimNext = -1;
  COLORREF m_crFrame = 0;
  CMorlControl* m_pControl;
  const PageHost* m_pHost;  // the frame, through the roles pages see
  int m_bDvdButtonHot = 0;
  // A small view over the main one, set by the page that lays it out: the user may drag it and
  // size it at its right or bottom border; a drop posts kViewDropped (lParam the window) to the
  // parent.
  int m_bFloating = 0;
  std::vector<int> m_ShuffleOrder;
  int m_nShufflePos = -1;

  // Timer ids.
  static constexpr UINT_PTR kHighlightTimer = 1, kHighlightEndTimer = 2, kSnapshotTimer = 3, kAnimTimer = 4,
                            kMarkTimer = 5;

 private:
  bool IsPip() const { return m_nState == video_state::kPip; }
  bool IsZonviewSub() const { return m_nState == video_state::kZonviewSub; }
  // The area the stand-in pictures fill: the client rectangle, inset in the multi-device view.
  CRect PaintRect() const;
  void PaintAnimation(CDC& dc, const CRect& rect);
  void PaintStatusText(CDC& dc, const CRect& rect);
  void RepaintThroughRenderer();
  // A left-button drag of a draggable window (parent client units); true when it took the message.
  bool DragMouse(UINT message, WPARAM wParam, LPARAM lParam);
  bool m_bDragging = false;
  bool m_bSizing = false;  // the press was on the border: the drag sizes instead of moving
  POINT m_ptDragFrom{};  // screen point of the press
  CRect m_rcDragFrom;    // the window in the parent's client area at the press
  // Sends the point of a mouse message to the parent in its client coordinates.
  void ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam);
  int CaptureImage(BYTE** dib);
  void StopTimer(UINT_PTR* timer);
  bool MinimizeButtonVisible() const;
  enum class OsdKind { kMark, kLogo, kMinimize };
  // A new OSD window showing bitmap (which its item takes), placed over the video; null when
  // it cannot be made.
  COsdWnd* CreateOsd(OsdKind kind, HBITMAP bitmap);
  static void DeleteOsd(COsdWnd** wnd);
  // A design rectangle scaled to the video rectangle (client coordinates).
  CRect ScaleToVideo(const CRect& design) const;
  bool OsdLayered() const;
  void PlaceOsd(COsdWnd* wnd, bool screenCoordinates, bool layered);
  // After a size: all three; after a move: only those placed in screen coordinates.
  void PlaceOsdWindows(bool moveOnly);
  void FlashMark();
  // A skin image the caller owns; null without the frame's resources.
  HBITMAP SkinImage(int id) const;
  // A random order of every play-list index.
  void BuildShuffleOrder();
  // m_pRecProgInfo becomes a copy of record and the play list its files, from the first.
  void TakeRecord(const CRecProgInfo& record);
  // Starts the entry at m_nPlayIndex and reports it; next: the forward step's 3D and notice.
  void StartPlayListEntry(bool next);
  // False when a step starts nothing: an empty list, or one entry while shuffling (index 0).
  bool CanStepPlayList();
  void OnPlaybackComplete();
  // The end of a 3D full-screen playback: back to 2D, the bars and the windowed renderer.
  void LeaveFullScreen3D();
  void ApplyOverscan();
};
