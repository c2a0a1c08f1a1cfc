// AppMessages.h: the program's own window messages, one row per number: who posts it, its
// parameters and who acts on it. Threads, the audio library, the services, the toolkit controls,
// the pages and the iEPG handler program post these to the main frame (or to a video window);
// the frame handles some itself and offers every other one to the active page.
#pragma once

#include "outside/services/remote/RemoteKeys.h"
#include "platform/base/WinTypes.h"

// --- the toolkit's messages, named as the controls and pages know them ---

// The combo box's drop-down list tells the combo box that a click ended the list.
inline constexpr UINT WM_POPUPLIST_CLOSED = 1124;  // WM_USER + 100
// A skinned control changed: the combo box tells its parent that a click ended its
// drop-down (wParam = its id); pages act on it.
inline constexpr UINT WM_COMBO_CHOSEN = 1125;  // WM_USER + 101
// A settings-panel choice changed (posted to the panel's parent).
inline constexpr UINT WM_PANEL_CHANGED = 1567;  // WM_USER + 543
// Focus changes of skinned buttons (wParam = id, lParam = NMHDR*, code NM_SETFOCUS or
// NM_KILLFOCUS); the frame passes it to the page.
inline constexpr UINT WM_BUTTON_FOCUS = 1584;  // WM_USER + 560
// Sent to the tree control: show and choose the item of a value; compute the content again.
inline constexpr UINT WM_TREE_SHOW_VALUE = 1593;  // WM_USER + 569
inline constexpr UINT WM_TREE_UPDATE = 1594;  // WM_USER + 570
// The tree tells its parent the chosen item's value.
inline constexpr UINT WM_TREE_CHOICE = 1624;  // WM_USER + 600
// A box, the calendar or the loading window reports its result (LOWORD(wParam) = box id,
// lParam = result); the frame ends its modal loop with it. Posted to the loading window's
// indicator, it ends the indicator's thread.
inline constexpr UINT WM_CONTROL_RESULT = 2024;  // WM_USER + 1000
// The CI menu box's answer (LOWORD(wParam) = the box id, lParam = result); the frame ends
// the box's modal loop.
inline constexpr UINT WM_CICA_COMMAND = 3024;  // WM_USER + 2000
// Sent to an open CI menu box from another thread: copy and show the MMI block at lParam.
inline constexpr UINT WM_CICA_MMI_DATA = 3025;  // WM_USER + 2001

// --- messages of the CI/CA model and the iEPG handler, named as they know them ---

// The iEPG handler's watch request: wParam 1 = analog, any other = ATSC; lParam HIWORD =
// channel or major number, LOWORD = minor number. Kept until start-up has finished.
inline constexpr UINT WM_IEPG_WATCH = 1573;
// The iEPG handler's record request: wParam 0, lParam = the number of the request file
// "<n>.iepg". Kept until start-up has finished.
inline constexpr UINT WM_IEPG_RECORD = 1574;
// The CI/CA model after every status report: wParam, lParam = addresses of the texts of
// slot 1 and slot 2, owned by the model (read under its slot-text lock); the frame shows them.
inline constexpr UINT WM_CICA_SLOT_TEXTS = 1590;
// The CI/CA model after status 0 (no module) or 3 (CA ready): wParam = status; lParam
// HIWORD = slot, LOWORD = the slot's source kind; the frame tunes the current programme again.
inline constexpr UINT WM_CICA_SLOT_STATUS = 1592;

namespace zanti::msg {

// 1025 has two meanings, told apart by the page that is active when it arrives:
// the home page of a second copy (instance state 2, the first copy has no window) posts it to
// ask there what to do (deferred while the wizard runs);
inline constexpr UINT kSecondCopy = 1025;
// the file pages' folder watchers post it: wParam 1 = the folder moved, 0 = read it again.
inline constexpr UINT kFolderChanged = 1025;

// The remote-control service's key down and key up, posted by the remote-key sink
// with wParam = key code, lParam = 0; the frame hands them to the remote-control input.
inline constexpr UINT kRemoteKeyDown = static_cast<UINT>(zoutside::remote::kRemoteKeyDown);
inline constexpr UINT kRemoteKeyUp = static_cast<UINT>(zoutside::remote::kRemoteKeyUp);

// 1554 to 1558: the scan workers of the channel set-up pages; the scan page consumes them.
inline constexpr UINT kScanRange = 1554;     // wParam first step, lParam last step
inline constexpr UINT kScanStarted = 1555;
inline constexpr UINT kScanFound = 1556;     // programmes were added to the found list
inline constexpr UINT kScanStep = 1557;
inline constexpr UINT kScanFinished = 1558;
// The control layer to a video window: engine events are queued; the window drains them.
inline constexpr UINT kEngineEvent = 1559;
// Refresh the view of device wParam - 1 (0 = none) and the page's buttons: posted by video
// windows, channel stepping, timer recordings, recall, snapshot, CA status and the HD watch.
inline constexpr UINT kViewRefresh = 1560;
// The control layer to a video window: the recording went on in a new file.
inline constexpr UINT kRecordFileChanged = 1561;
// Open a page: wParam = page id, lParam = a button to press on it (0 = none); the frame.
inline constexpr UINT kShowPage = 1562;
// A small view was dropped after a drag: lParam = its video window; the page.
inline constexpr UINT kViewDropped = 1564;
// The schedule client's sink: a timer recording became active; lParam = its
// ScheduleProgram, which the frame may replace before the page sees it.
inline constexpr UINT kScheduleActive = 1565;
// A video window after a snapshot was saved: wParam = snapshots still to come; the page.
inline constexpr UINT kSnapshotsLeft = 1566;
// A video window opened the next file of a recorded programme, or a plain file of
// its play list failed; the page.
inline constexpr UINT kRecordedFileOpened = 1568;
inline constexpr UINT kPlainFileFailed = 1569;
// Device arrival or removal added or removed a view; the page.
inline constexpr UINT kDeviceChanged = 1570;
// First-run set-up (lParam 0; wParam 0 = ask, else start the wizard) and the end of the
// wizard (lParam 1, posted by the page linker); the frame.
inline constexpr UINT kFirstRunWizard = 1571;
// The audio library's volume notice, registered by the control object: wParam = volume,
// lParam = 1 when muted; the frame shows the volume on the page.
inline constexpr UINT kVolume = 1572;
// A service failed to start: wParam = the remote-control service, lParam = the schedule
// service; the frame asks the user to start them.
inline constexpr UINT kServiceFailed = 1575;
// The logo settings page: the frame shows or hides the current view's logo.
inline constexpr UINT kLogoSetting = 1578;
// A video window at the end of a file played on the video page; the page.
inline constexpr UINT kPlaybackEnded = 1579;
// The snapshot operation: the page lays the video out again.
inline constexpr UINT kRelayoutViews = 1580;
// The bars were shown (the title bar was created; the page shows the view logos)
// and hidden or removed; the page.
inline constexpr UINT kBarsShowing = 1581;
inline constexpr UINT kBarsGone = 1582;
// The control layer: the rating-region tables changed; wParam as for 1560; the frame.
inline constexpr UINT kRatingTables = 1583;
// The CI/CA model: CI MMI data arrived (wParam = MMI kind); the frame opens or feeds the
// CI box, or shows a text on the page.
inline constexpr UINT kCiMmi = 1585;
// Previous or next title and a video window's next file; the page.
inline constexpr UINT kPlayListStep = 1586;
// Device start-up has finished; the frame consumes it.
inline constexpr UINT kDevicesStarted = 1587;
// A satellite scan model while the positioner travels: wParam = (total seconds << 16) |
// remaining seconds, lParam = the position; on arrival wParam 0 and lParam | 0x10000; the page.
inline constexpr UINT kPositionerTravel = 1588;
// The satellite channel check: a message-box countdown step; the page.
inline constexpr UINT kCountdown = 1589;
// The 3D full-screen mode starts (the page hides what it draws over the video) and
// goes back to 2D (the page shows it again); posted by the pages and every place leaving 3D.
inline constexpr UINT kStereoStarts = 1595;
inline constexpr UINT kBackTo2D = 1596;
// The FM tuner's RDS decoder, one RDS group (wParam: block A high, B low; lParam: C high,
// D low), registered by the radio pages; the page.
inline constexpr UINT kRdsGroup = 3031;
// The numbers from kViewRefresh to WM_CICA_SLOT_STATUS that the frame may handle itself.
inline constexpr UINT kFirstFrameMessage = kViewRefresh, kLastFrameMessage = WM_CICA_SLOT_STATUS;

// --- the frame's messages to itself, from WM_APP (0x8000) up ---

// Posted by the engine's CA status callback to the user-interface thread (wParam status,
// lParam retune).
inline constexpr UINT kCaStatusPosted = 0x8208;  // WM_APP + 0x208
// A page's thumbnail worker has thumbnails waiting in the page's queue (no parameters); the page.
inline constexpr UINT kThumbnailsReady = 0x8300;  // WM_APP + 0x300
// Posted by the termination signals (SIGTERM, SIGINT): the program ends with nobody to answer.
inline constexpr UINT kTerminateRequest = 0x8100;  // WM_APP + 0x100
// Posted by the teletext decoder's page-event callback to the frame (wParam the first value,
// lParam the page in the low and the subpage in the high word); the teletext page.
inline constexpr UINT kTeletextPageEvent = 0x8400;  // WM_APP + 0x400

}  // namespace zanti::msg
