// CommandIds.h: the command ids of the bars' buttons and the wizard's buttons, one row per id.
// The bars send them to the frame as WM_COMMAND; the frame passes 3005 to 4999 to the active page.
#pragma once

namespace zanti::ids {

// --- title bar buttons ---
inline constexpr int kBtnMax = 3000;      // maximise the frame
inline constexpr int kBtnClose = 3001;    // close the program
inline constexpr int kBtnHelp = 3002;     // help; also the help button of a box
inline constexpr int kBtnMin = 3003;      // minimise the frame
inline constexpr int kBtnRestore = 3004;  // restore the maximised frame
inline constexpr int kBtnHome = 3005;     // the home page (first id a page handles)
inline constexpr int kBtnBack = 3006;     // the previous page

// --- function bar buttons ---
inline constexpr int kBtnChannelDown = 3007;
inline constexpr int kBtnChannelUp = 3008;
inline constexpr int kBtnPlay = 3009;
inline constexpr int kBtnPause = 3010;
inline constexpr int kBtnRecord = 3011;
inline constexpr int kBtnPrevTitle = 3012;
inline constexpr int kBtnNextTitle = 3013;
inline constexpr int kBtnMute = 3014;  // shown while the sound is on
inline constexpr int kBtnVolumeDown = 3015;
inline constexpr int kBtnVolumeUp = 3016;
inline constexpr int kBtnStop = 3017;
inline constexpr int kBtnTimeShift = 3018;
inline constexpr int kBtnForward = 3019;
inline constexpr int kBtnRewind = 3020;
inline constexpr int kBtnSnapshot = 3021;
inline constexpr int kBtnAudioTrack = 3025;      // audio mode / track
inline constexpr int kBtnUnmute = 3026;          // shown while muted
inline constexpr int kBtnMultiDevice = 3027;     // picture in picture, several devices
inline constexpr int kBtnMultiProgramme = 3028;  // several programmes of one device
inline constexpr int kBtnAspect = 3029;
inline constexpr int kBtn3D = 3032;
inline constexpr int kBtn2DTo3D = 3033;
inline constexpr int kBtn3DSettings = 3034;

// The last id a page's button handler takes.
inline constexpr int kLastPageButton = 4999;

// --- wizard page buttons ---
inline constexpr int kWizardBack = 3811;
inline constexpr int kWizardNext = 3812;
inline constexpr int kWizardSkip = 3813;   // the next wizard list
inline constexpr int kWizardLeave = 3814;  // leave the wizard
inline constexpr int kWizardSlot = 3839;   // the slot's button; also leaves the wizard

// --- popup menu commands a page may also send itself ---
inline constexpr int kPopupStopDevice = 6064;  // stop the current device, hide the video frame

}  // namespace zanti::ids
