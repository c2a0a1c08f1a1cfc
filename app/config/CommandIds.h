// CommandIds.h: the command and window ids the frame, the bars and the pages share, one row per
// id: bar and wizard buttons, the scan pages' controls, the frame's child windows, the page
// commands of the menus, accelerators and remote, and the popup-menu choices.
// The bars send buttons to the frame as WM_COMMAND; the frame passes 3005 to 4999 to the active
// page as a button and 32771 to 32835 as a page command.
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

// --- scan pages' controls ---
inline constexpr int kScanProgramButton = 3164;  // programme scan start / stop
inline constexpr int kScanAllFreqButton = 3165;  // all-frequency scan start / stop
inline constexpr int kScanListUp = 3166;         // scroll the result list up
inline constexpr int kScanListDown = 3167;       // scroll the result list down
inline constexpr int kScanPositionLabel = 3535;  // "row / rows"
inline constexpr int kScanPercentLabel = 3536;
inline constexpr int kScanImportButton = 3681;  // the satellite pages' import
inline constexpr int kScanGroupsButton = 3701;  // the channel-group page
inline constexpr int kScanShowEncryptedCheck = 3888;
inline constexpr int kImportStartButton = 3669;   // the channel import pages: import the file
inline constexpr int kImportBackButton = 3670;
inline constexpr int kImportPathEdit = 3672;
inline constexpr int kImportBrowseButton = 3673;  // the file chooser
inline constexpr int kImportFirstMode = 3675;     // merge mode n (0 to 3) is 3675 + n
inline constexpr int kImportLastMode = 3678;
inline constexpr int kImportInputList = 3680;     // the LNB input or position

// --- the frame's child windows (they share the bars' id space) ---
inline constexpr int kTitleBarWnd = 3022;
inline constexpr int kFunctionBarWnd = 3023;
inline constexpr int kMessageBoxWnd = 3024;
inline constexpr int kLoadingWnd = 3030;
inline constexpr int kCicaBoxWnd = 3031;  // also the wParam that closes the CI box
inline constexpr int kDvdSliderWnd = 3704;  // the live page's DVD position slider
inline constexpr int kDvdPanelWnd = 3723;   // the live page's DVD control panel

// --- page commands: menus, accelerator table 128 and the remote ---
inline constexpr int kFirstPageCommand = 32771;
inline constexpr int kCmdHome = 32771;           // Alt+Home; closes the CI box while it is shown
inline constexpr int kCmdChannelInfo = 32772;    // Ctrl+D: the channel or source OSD
inline constexpr int kCmdGuide = 32773;          // Ctrl+G: the programme guide
inline constexpr int kCmdTv = 32774;             // Ctrl+Shift+T
inline constexpr int kCmdTvMenu = 32775;         // Ctrl+T; teletext red
inline constexpr int kCmdMusic = 32776;          // Ctrl+M; teletext yellow
inline constexpr int kCmdRecordings = 32777;     // Ctrl+O
inline constexpr int kCmdPictures = 32778;       // Ctrl+I; teletext blue
inline constexpr int kCmdVideos = 32779;         // Ctrl+E; teletext green
inline constexpr int kCmdPlay = 32780;           // Ctrl+Shift+P
inline constexpr int kCmdPause = 32781;          // Ctrl+P; time-shift when pause is off
inline constexpr int kCmdStop = 32782;           // Ctrl+S
inline constexpr int kCmdRecord = 32783;         // Ctrl+R
inline constexpr int kCmdForward = 32784;        // Ctrl+Shift+F
inline constexpr int kCmdRewind = 32785;         // Ctrl+Shift+D
inline constexpr int kCmdRadio = 32786;          // Ctrl+F
inline constexpr int kCmdPrevTitle = 32787;      // Ctrl+Shift+R
inline constexpr int kCmdNextTitle = 32788;      // Ctrl+Shift+N
inline constexpr int kCmdSnapshot = 32789;       // Ctrl+N
inline constexpr int kCmdTimeShift = 32790;      // Ctrl+Shift+S
inline constexpr int kCmdRecallProgram = 32791;  // Ctrl+L: the previous programme
inline constexpr int kCmdAspect = 32792;         // Ctrl+Shift+A
inline constexpr int kCmdAudioTrack = 32793;     // Ctrl+A
inline constexpr int kCmdMoveView = 32795;       // Alt+P: move a view of the multi-device layout
inline constexpr int kCmdSizeView = 32796;       // Alt+S: size a view of the multi-device layout
inline constexpr int kCmdMultiDevice = 32797;    // Alt+M
inline constexpr int kCmdSubtitle = 32798;       // Alt+T: the next captions or subtitle page
inline constexpr int kCmdSleep = 32799;          // Alt+Shift+S: step the sleep time
inline constexpr int kCmdBack = 32800;           // Backspace: the previous page
inline constexpr int kCmdDigit0 = 32801;         // "0" to "9" are 32801 to 32810
inline constexpr int kCmdDigit9 = 32810;
inline constexpr int kCmdPageUp = 32811;         // Page Up: channel up
inline constexpr int kCmdPageDown = 32812;       // Page Down: channel down
inline constexpr int kCmdVolumeUp = 32813;       // F10
inline constexpr int kCmdVolumeDown = 32814;     // F9
inline constexpr int kCmdNextSource = 32815;     // Ctrl+Shift+C: the next input source
inline constexpr int kCmdRed = 32816;            // Alt+R
inline constexpr int kCmdGreen = 32817;          // Alt+G
inline constexpr int kCmdYellow = 32818;         // Alt+Y
inline constexpr int kCmdBlue = 32819;           // Alt+B
inline constexpr int kCmdMute = 32820;           // F8: mute or unmute
inline constexpr int kCmdPlusChar = 32821;       // "+": channel up; zoom in
inline constexpr int kCmdMinusChar = 32822;      // "-": channel down; zoom out
inline constexpr int kCmdStarChar = 32823;       // "*": the number separator; fit
inline constexpr int kCmdSlashChar = 32824;      // "/": one to one
inline constexpr int kCmdCtrlShiftM = 32826;     // Ctrl+Shift+M: only pages that override it
inline constexpr int kCmdDotChar = 32827;        // ".": the number separator
inline constexpr int kCmdMaxRestore = 32828;     // remote: maximise or restore the frame
inline constexpr int kCmdMediaCentre = 32829;    // remote: leave for the media centre
inline constexpr int kCmdPlayPause = 32830;      // remote: play / pause toggle
inline constexpr int kCmdRemoteRewind = 32831;   // remote: rewind, else time-shift
inline constexpr int kCmdRemoteForward = 32832;  // remote: fast forward, else time-shift
inline constexpr int kCmdPlusKey = 32833;        // the plus / equals key: channel up
inline constexpr int kCmdMinusKey = 32834;       // the minus key: channel down
inline constexpr int kCmdEscape = 32835;         // Esc: the frame answers it, never a page
inline constexpr int kLastPageCommand = 32835;

// --- popup-menu choices (OnPopupMenuCommand) ---
inline constexpr int kMenuAlwaysOnTop = 6000;
inline constexpr int kMenuAbout = 6001;
inline constexpr int kMenuFirstWindow = 6011;  // the video window of index id - 6011
inline constexpr int kMenuLastWindow = 6018;
inline constexpr int kMenuFirstInputSource = 6020;  // the input source entry id - 6020
inline constexpr int kMenuLastInputSource = 6029;
inline constexpr int kMenuAspect4To3 = 6031;   // aspect mode 1
inline constexpr int kMenuAspect16To9 = 6032;  // aspect mode 2
inline constexpr int kMenuAspectFull = 6033;   // aspect mode 3
inline constexpr int kMenuAspectFit = 6034;    // aspect mode 0
inline constexpr int kMenuFirstSleep = 6041;   // 30, 60, 90, 120 minutes: 6041 to 6044
inline constexpr int kMenuSleepOff = 6045;
inline constexpr int kMenuAudioBoth = 6051;   // audio channel 0
inline constexpr int kMenuAudioLeft = 6052;   // audio channel -1
inline constexpr int kMenuAudioRight = 6053;  // audio channel 1
inline constexpr int kMenuChannelInfo = 6060;
inline constexpr int kMenuPreviousProgram = 6061;
inline constexpr int kMenuSchedule = 6062;
inline constexpr int kMenuTeletext = 6063;
inline constexpr int kMenuStopDevice = 6064;
inline constexpr int kMenuGuide = 6065;
inline constexpr int kMenuCaptions = 6066;  // the next captions or subtitle page
inline constexpr int kMenuCaMenu = 6067;
inline constexpr int kMenuParentalUnlock = 6068;
inline constexpr int kMenuSubtitleBase = 6070;  // DVB subtitle page n (1 to 7) is 6070 + n
inline constexpr int kMenuLastSubtitlePage = 6077;
inline constexpr int kMenuSubtitleOn = 6078;
inline constexpr int kMenuSubtitleOff = 6079;
inline constexpr int kMenuFirstZoomStep = 6081;  // the picture viewer's zoom step id - 6081
inline constexpr int kMenuLastZoomStep = 6099;
inline constexpr int kMenuZoomIn = 6100;
inline constexpr int kMenuZoomOut = 6101;
inline constexpr int kMenuZoomOneToOne = 6102;
inline constexpr int kMenuZoomFit = 6103;
inline constexpr int kMenuDvdTitleMenu = 6110;    // first of the DVD navigator's block
inline constexpr int kMenuDvdChapterBase = 6120;  // chapter n (1 to 99) is 6120 + n
inline constexpr int kMenuDvdLastChapter = 6219;
inline constexpr int kMenuDvdFirstAudio = 6221;  // audio stream i (0 to 8) is 6221 + i
inline constexpr int kMenuDvdLastAudio = 6229;
inline constexpr int kMenuDvdFirstSubpicture = 6231;  // subpicture stream i (0 to 8) is 6231 + i
inline constexpr int kMenuDvdLastSubpicture = 6239;
inline constexpr int kMenuDvdAngleBase = 6240;  // angle n (1 to 9) is 6240 + n
inline constexpr int kMenuDvdLastAngle = 6249;
inline constexpr int kMenuDvdForward1x = 6251;  // forward at 1x, 2x, 3x: 6251 to 6253
inline constexpr int kMenuDvdForward3x = 6253;
inline constexpr int kMenuDvdBackward1x = 6261;  // backward at 1x, 2x, 3x: 6261 to 6263
inline constexpr int kMenuDvdBackward3x = 6263;  // last of the DVD navigator's block
inline constexpr int kMenu3DPreview = 6272;
inline constexpr int kMenu3DRecord = 6273;
inline constexpr int kMenu2DTo3DPreview = 6274;
inline constexpr int kMenu2DTo3DRecord = 6275;
inline constexpr int kMenuCiSlot1 = 6277;
inline constexpr int kMenuCiSlot2 = 6278;

}  // namespace zanti::ids
