// MainFrame.h: CMainFrame, the program's one top-level window and the owner of the interface's
// modules, views and boxes.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/shell/BarWnd.h"
#include "app/shell/FrameLinks.h"
#include "app/shell/Informer.h"
#include "app/shell/LoadingWindow.h"
#include "app/shell/MainFrameStartup.h"
#include "engine/program/RatingRegionTable.h"
#include "app/shell/ScheduleFrameLink.h"
#include "app/shell/TuneWorker.h"
#include "app/skin/ResHolder.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/control/MorlControl.h"
#include "engine/control/ScheduledRecording.h"
#include "engine/core/AppMessages.h"
#include "engine/core/USBDeviceChange.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "engine/program/ChInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/RecProgInfo.h"
#include "engine/program/ScheduleMonitor.h"
#include "engine/program/WmfProfileManager.h"
#include "outside/engine/boundary/Records.h"
#include "platform/sys/SyncObject.h"
#include "ui/controls/CICABox.h"
#include "ui/controls/ConfigBox.h"
#include "ui/controls/DeviceDlg.h"
#include "ui/controls/LoadingWnd.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ZANTITV::LOG {
class Logger;
}
namespace zanti::shell {
struct IepgRecordRequest;
}

class CPageLinker;
class CFramePageHost;
struct PageHost;
class CMorlPage;
class CVideoWnd;
class CCicaModel;
class CSplashWnd;
namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramInfos;
}

// The records the control layer fills for the CI initialisation timer, then the Pavo MMI block
// the CA menu box shows (its last word, at offset 32,792, is the valid flag).
struct FrameCaInfo {
  static constexpr size_t kStatusSize = 16, kControlSize = 16, kDisplaySize = 16540;
  std::array<BYTE, kStatusSize> m_Status{};
  std::array<BYTE, kControlSize> m_Control{};
  std::array<BYTE, kDisplaySize> m_Display{};
  std::array<BYTE, zanti::controls::mmi::kPavoBlockSize> m_PavoMmi{};
};

// The tray icon record: what the icon would show; there is no system tray here, so the frame
// keeps the state and the tip text only.
struct TrayIconRecord {
  CString m_strTip;
  HICON m_hIcon = nullptr;
};

// Timer and box ids of the frame.
namespace zanti::shell::frame {
struct BoxLook;
inline constexpr UINT kCiInitTimer = 77, kRecordTimer = 260, kKeepAwakeTimer = 261, kAudioModeTimer = 264,
                      kHdFormatTimer = 272, kParentalTimer = 273, kIrKeyTimer = 276;
// The timer recordings arm 277 and 278 (ScheduledRecording).
inline constexpr UINT kMessageBoxId = zanti::ids::kMessageBoxWnd, kConfigBoxId = 5001, kDeviceDlgId = 5009,
                      kCicaBoxId = zanti::ids::kCicaBoxWnd, kLoadingWndId = zanti::ids::kLoadingWnd;
// The stored placement record (44 little-endian bytes); false when the size is not that.
bool ParsePlacement(const BYTE* bytes, DWORD size, WINDOWPLACEMENT* placement);
// The record ParsePlacement reads, as the close stores it.
std::array<BYTE, 44> PlacementRecord(const WINDOWPLACEMENT& placement);
// The frame's first rectangle on a w x h screen: the stored normal position (its left, top and
// right), else the middle half when the key opened, else the top-left quarter; at least 400
// wide and as high as the screen's shape (capped at 16:9) gives. *pRatio: the ratio used.
CRect ComputeFrameRect(int w, int h, bool keyOpened, const WINDOWPLACEMENT* stored, float* pRatio);
// Screen aspect class of a width/height ratio: 0 5:4, 1 4:3, 2 16:9, 3 16:10.
int AspectClassOf(float ratio);
// The skin text of a bar button's tooltip; 0 for a button without one.
int TooltipTextId(UINT button);
// Keeps a dragged frame rectangle in the screen's shape (capped at 16:9) and at least minWidth
// wide, by the WMSZ_* edge being dragged; other edges leave it as it is.
void ApplySizingEdge(UINT edge, int screenWidth, int screenHeight, int minWidth, RECT* rect);
// The first free "<base>-<n><ext>" for a file that goes on after a restart. A recording starts
// after the number its name ends with, a time-shift at that number; without one at 1.
CString NextFreeFileName(const CString& path, bool recording);
// Whether a device-interface path names the device: its display name, cut before its last "$",
// occurs in the path (both upper-cased).
bool DeviceMatchesPath(const CString& displayName, const CString& path);
// The device path of a WM_DEVICECHANGE record for an interface of the capture or digital
// receiver classes; empty for any other record.
CString WatchedInterfaceName(DWORD_PTR data);
// The status text of a CA status block: skin texts 598 (no module), 599 (initialising), 600
// (formatted with the module name of bytes 2..51), 601 (ready); empty for another status.
CString CaStatusText(CResHolder* res, const BYTE* block);
struct CamStandardChoice {
  LONG a, b, c;
  bool operator==(const CamStandardChoice&) const = default;
};
// The three values handed to SetCamStandard for the source kind and the slots' standards.
CamStandardChoice ChooseCamStandards(bool dualCam, int sourceKind, LONG slot1, LONG slot2, LONG defaultStandard);
// One device the set-up wizard takes: its card (combo halves merged), whether it is the active
// device, and whether it gets the CAM-module page (a two-CAM combo card with a module in slot 1).
struct SetupDevice {
  CardInfo card;
  bool active = false;
  bool camModuleStep = false;
};
// The wizard's step lists: per device [95] (only with several devices or another than the
// active one), [50], the CAM-module page, one list per source kind, [89]; a closing [95] after
// them when any device had one.
std::vector<std::vector<int>> SetupStepLists(const std::vector<SetupDevice>& devices);
// The text of message 1575 naming the services that failed (skin text 1046 as the format).
CString ServiceFailureText(CResHolder* res, WPARAM remoteFailed, LPARAM scheduleFailed);
// The text of a CI MMI text block: at most its 256 bytes from offset 8, ended or not.
CString MmiTextOf(const BYTE* mmi);
// The set-top-box device name the power key is sent to: without its two-character number tail
// unless it ends with "#".
CString StbPowerDeviceName(const CString& device);
// Fills the Pavo MMI block from a CA display record (FrameCaInfo::kDisplaySize bytes): kind,
// item count and answer flag, the two answer words, and the title, subtitle, bottom text and
// items (at most 125) in the block's 256-byte fields; sets the valid flag.
void FillPavoBlock(const BYTE* display, BYTE* block);
// A name that can be part of a file name without leaving its folder: not empty, "." or "..",
// without separators or control characters.
bool IsPlainName(const CString& name);
// An http or https address without spaces, quotes or control characters.
bool IsGuideAddress(const CString& address);
}  // namespace zanti::shell::frame

// CMainFrame: the top-level window. Owns the configuration, the skin resources, the page linker,
// the control object, the programme lists, the schedule client, the remote input, the CI/CA
// model and one video window per device view; runs the modal loop of the one open box. Lives
// on the user-interface thread; other threads and programs only post messages to it (the
// device-initialisation thread also works on the modules start-up made before starting it).
// Its window procedure handles the frame's own messages and offers every other one to the
// active page before the bars' and the class library's dispatch.
class CMainFrame : public CBarWnd,
                   public CCicaBoxOwner,
                   public CConfigBoxOwner,
                   public CDeviceDlgOwner,
                   public CInformerOwner {
 public:
  CMainFrame();
  ~CMainFrame() override;
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  // --- window ---
  // Creates the window with the stored placement (or a quarter-screen default); may turn
  // *pnCmdShow into SW_SHOWMAXIMIZED. 1 when the window was created; the last argument is unused.
  virtual int CreateFrame(int* pnCmdShow, UINT nId, DWORD dwStyle, CWnd* pParent, int reserved);
  // Stops the active page's background timers, then destroys the window.
  BOOL DestroyWindow() override;
  BOOL GetRestartFlag() const { return m_bRestart; }
  void SetRestartFlag(const BOOL* pbRestart) { m_bRestart = *pbRestart; }
  // The interface language became nLanguage: right to left for Arabic, the Chinese flag for
  // either Chinese; the bars go and are built again with the new texts on the next mouse move.
  void ApplyInterfaceLanguage(int nLanguage);
  void SetChineseLanguage(int nOn) { m_bChineseUi = nOn ? TRUE : FALSE; }
  BOOL IsChineseLanguage() const { return m_bChineseUi; }

  // --- the bars' supplies ---
  HBITMAP LoadSkinImage(const CString& strText) override;
  void GetButtonText(UINT nId, CString* pText) override;

  // --- module start-up and devices ---
  BOOL InitializeModules();
  // While start-up runs a termination signal only answers its boxes (they get their way out as
  // they open); the frame closes once start-up has returned.
  void SetStartingUp(BOOL bStartingUp);
  // Safe to call twice.
  void ReleaseModules();
  // Device-initialisation thread only.
  BOOL InitializeDevices();
  static DWORD WINAPI DeviceInitThreadProc(LPVOID pParam);
  void CheckFirstRunDevices();
  // First-run defaults of one device, each value written only when missing. *pnInsertPos is
  // where its view goes in the view list (advanced for a multi-entry card at start-up);
  // *pnCountry is the country to use when the device has none (0: the user's locale), and
  // receives the device's. false when the card or its key cannot be read.
  bool InitDeviceDefaults(int nDevice, int* pnInsertPos, int* pnCountry, BOOL bCreate);
  void EnsureMinimumWidth();
  void SetVideoRender(int nCode);
  int GetVideoRender() const { return m_nVideoRender; }
  // Waits without limit for the device-initialisation thread (no-op when it is not running).
  void WaitForDeviceInit();
  // The same wait for the code that needs the loaded devices; always 1.
  int EnsureDevicesReady();
  // The current device's stereoscopic settings from its key; a device without a key keeps
  // what it had.
  void Load3DSettings();
  void SetStartupParts(FrameStartupParts parts) { m_StartupParts = std::move(parts); }

  // --- modules ---
  CMorlControl* GetMorlControl() { return &m_MorlControl; }
  CResHolder* GetResHolder() const { return m_pResHolder.get(); }
  CMorlConfigure* GetConfigure() const { return m_pConfigure.get(); }
  CPageLinker* GetPageLinker() const { return m_pPageLinker; }
  // The frame as pages see it (PageHostLinks.h); made with the frame, handed to its page linker.
  const PageHost* GetPageHost() const;
  ZANTITV::PROGRAM::ProgramCollector* GetProgramCollector() const { return m_pProgramCollector.get(); }
  ZANTITV::PROGRAM::ScheduleMonitor* GetScheduleMonitor() const { return m_pScheduleMonitor.get(); }
  CInformer* GetInformer() const { return m_pInformer; }
  CMutex* GetChannelChangeMutex() { return &m_ChannelChangeMutex; }
  // Created on first use; null when it cannot be made.
  ZANTITV::PROGRAM::CWmfProfileManager* GetWmfProfileManager();
  // The active page, null without a page linker or page.
  CMorlPage* GetActivePage() const;

  // --- screen and aspect ---
  // Screen aspect class 0 5:4, 1 4:3, 2 16:9, 3 16:10.
  int GetAspectRatioType() const { return m_nAspectType; }
  void SetAspectRatio(float fRatio);
  int GetAspectRatioMode() const { return m_nAspectRatioMode; }
  // 0..3 is stored, any other value steps the mode on (3 to 0); every running view applies it.
  // Returns the new mode.
  int SetAspectRatioMode(int nMode);
  BOOL IsMaximized() const { return m_bMaximized; }
  BOOL IsSuspended() const { return m_bSuspended; }
  // Device start-up has ended (the device-initialisation thread cleared its handle).
  BOOL IsDeviceInitDone() const { return m_hInitThread == nullptr; }
  // A device runs for the first time and the set-up wizard is still to be offered.
  BOOL IsFirstRunPending() const { return m_bFirstRunPending; }

  // --- views ---
  int GetCurrentIndex() const { return m_nCurrentIndex; }
  // Also discards a pending typed channel number.
  void SetCurrentIndex(int nIndex);
  int GetVideoWindowCount() const { return static_cast<int>(m_VideoWnds.size()); }
  CVideoWnd* GetVideoWindowAt(int nIndex) const;
  CVideoWnd* GetCurrentVideoWindow() const { return GetVideoWindowAt(m_nCurrentIndex); }
  BOOL IsMultiView() const { return m_bMultiView; }
  BOOL IsZonviewMode() const { return m_bZonviewMode; }
  void CreateVideoWindow(const RECT* pRect);
  void PlaceVideoWindow(int nIndex, const RECT* pRect);
  BOOL SaveViewProgram(CVideoWnd* pView);
  void SyncMute(int nIndex);
  int GetProgramLookupMode() const { return m_nLookupMode; }

  // --- device views (MainFrameViews.cpp) ---
  // Out-of-range indexes answer 0; the "current" accessors require a current view.
  int GetDeviceIdAt(int nIndex) const;
  int GetDeviceStateAt(int nIndex) const;
  int GetCurrentSourceKind() const;
  int GetSourceKindAt(int nIndex) const;
  int GetCurrentProgramId() const;
  // The previous uid becomes the current one's, then the current uid becomes nUid.
  void SetCurrentProgramId(int nUid);
  ZANTITV::PROGRAM::ProgramInfos* GetCurrentProgramList() const;
  BOOL HasMultiplePrograms() const;
  BOOL IsRadioMode() const;
  std::vector<CString> GetPlaybackList() const;
  // With a list: the current view's play list becomes a copy; null empties it and resets the index.
  void SetPlaybackList(const std::vector<CString>* pList);
  int GetPlaybackIndex() const;
  // An index past the list does nothing.
  void RemovePlaybackItem(int nIndex);
  BOOL GetShuffle() const { return m_bShuffle; }
  BOOL GetRepeat() const { return m_bRepeat; }
  void SetShuffle(BOOL on) { m_bShuffle = on ? 1 : 0; }
  void SetRepeat(BOOL on) { m_bRepeat = on ? 1 : 0; }
  // Writes the frame's main mute state; returns 1.
  BOOL GetMute(BOOL* pbMute) const;
  // The output's mute through the control object; its result.
  int GetMainMute(BOOL* pbMute);
  // A view in playback answers -2 (no channel choice) with success, without the engine.
  int GetAudioChannel(LONG* pnChannel);
  // Makes the first entry equal to pView current; a view not in the vector changes nothing.
  void SelectVideoWindow(CVideoWnd* pView);
  // Whether the view's on-screen displays must be layered popups above the video.
  BOOL IsOsdUnavailable(int nIndex);
  void MoveVideoWindow(const RECT& rect);
  void MoveVideoWindowAt(int nIndex, const RECT& rect);
  BOOL IsOsdModeOn() const { return m_nVideoRender != 1; }
  BOOL IsMaximizedBefore3D() const { return m_bMaximizedBefore3D; }
  void SetMaximizedBefore3D(BOOL bOn) { m_bMaximizedBefore3D = bOn; }
  UINT GetDeferredMessage() const { return m_nDeferredMessage; }
  void SetDeferredMessage(UINT nMessage) { m_nDeferredMessage = nMessage; }

  // --- current device ---
  CString GetCurrentDeviceName() override;
  int GetCurrentDeviceId() override;
  // State code of the current view; 1 when there is none.
  int GetCurrentDeviceState();
  BOOL IsOnlyCaptureDevice() const { return m_bOnlyCaptureDevice; }
  BOOL IsCurrentDeviceModel(int nModel);
  // The two-slot CAM mode of the two-slot combo models.
  void SetDualCamMode(BOOL bOn) { m_nDualCamMode = bOn ? 1 : 0; }
  BOOL GetDualCamMode() const { return m_nDualCamMode; }
  // More than 300 MB free to the caller on the file system holding the path; false when the
  // query fails.
  bool HasFreeSpace(const CString& strPath);
  int HasNativeCountryName(int* pnDevice);
  int HasNativeCountryData(int* pnDevice);
  // The country kept for the device has cable standard, HRC and IRC plans; false without a
  // programme collector.
  bool HasCableChannelPlans(int nDevice) const;
  int IsMultiDtvSystem(int nDevice);
  // 0 when the country or its standard is not listed.
  int ApplyDeviceCountry(int nDevice);
  Stereo3DSettings* Get3DSettings();

  // --- device actions ---
  int StartPreview(const RECT* pRect);
  int StartRecord(const RECT* pRect, LPCWSTR pszFormat, LPCWSTR pszFolder, int nSplitMb);
  void StopRecord();
  int StartTimeShift(const RECT* pRect);
  // 1 the default time-shift engine, 2 the one the machine setting chooses.
  int GetTimeshiftEngineKind() const { return m_nTimeshiftMode; }
  int StartPlayback(const RECT* pRect, const std::vector<CString>& files, const std::vector<CString>* pPlayList,
                    int nPlayIndex, const CRecProgInfo* pRecord, const CString& strRecordPath, BOOL bShuffle,
                    BOOL bRepeat, int* pnResult);
  int StartDvdPlayback(const RECT* pRect, const CString& strDiscPath);
  int StopDevice();
  int ChangeSource(const RECT* pRect, int nKind, int nIndex, BOOL bRadio, BOOL bOfferScan);
  int SetInputSource(int nKind, int nIndex, BOOL bRadio, BOOL bOfferScan);
  int SwitchProgramList(const CString& strDevice, int nKind, BOOL bOfferScan);
  int ChannelUp();
  int ChannelDown();
  // A page's channel step in preview, interface thread: the view's programme (its uid already
  // moved by the page) is looked up now; step runs on the tune worker and tunes it through
  // ChannelUp or ChannelDown there. The worker is joined before the frame goes, a queued step
  // dropped.
  void PostChannelStep(bool bUp, std::function<int()> step);
  // The web programme guide in the browser, with its own argument list; only a web address.
  void OpenProgramGuide();
  // TRUE: the caller changes the channel on the current device; FALSE: nothing to do (declined,
  // or done on another device of the same country).
  int ConfirmStopForChannelChange(ZANTITV::PROGRAM::BaseProgramInfo* pProgram);
  // TRUE with *pnFound when another view's device can take the change; else *pnFound is nIndex
  // (left as it was for a picture-in-picture view or a device without a country).
  BOOL FindAlternativeDevice(int nIndex, int nSourceKind, int* pnFound);
  // Tunes program on view nIndex (starting its device when it has no window); TRUE when tuned.
  BOOL SwitchChannelToDevice(int nIndex, const CRect& rect, const ZANTITV::PROGRAM::BaseProgramInfo& program,
                             BOOL bKeepCurrent);
  int SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo* pProgram);
  int FastForward();
  int FastRewind();
  int VolumeUp();
  int VolumeDown();
  void SetMainMute(int nDevice, BOOL bMute);
  BOOL GetMainMute() const { return m_bMainMute; }
  int OpenPip(const RECT* pRect);
  int ClosePip(int nIndex);
  int ReturnFromPip();
  // 0 when the engine gives no table.
  BOOL RefreshZonviewPrograms();
  BOOL IsZonviewServiceScrambled();
  void ToggleZonview();
  // Enters or leaves the multi-device view; the rectangles are the calling page's (a missing
  // list or entry counts as empty); the last argument has no effect.
  void ToggleMultiView(const std::vector<CRect>* pDevices, const std::vector<CRect>* pPips, BOOL bUnused);
  void LeaveMultiView();
  // The way out when both halves of a two-slot combo card are shown: recordings get no
  // special handling.
  void LeaveMultiViewCombo();
  BOOL IsKeepMultiView() const { return m_bKeepMultiView; }
  // Copies of the records (null: none); the caller keeps its own.
  void SetRecProgList(const std::vector<std::unique_ptr<CRecProgInfo>>* pList);
  const std::vector<std::unique_ptr<CRecProgInfo>>& GetRecProgList() const { return m_RecProgList; }
  // The entry after (before) the first one equal to rec; null at the end (start) or when none is equal.
  const CRecProgInfo* GetNextRecProg(const CRecProgInfo& rec) const;
  const CRecProgInfo* GetPrevRecProg(const CRecProgInfo& rec) const;

  // --- boxes (one open at a time; each returns 0 at once while another is open) ---
  // The command id chosen; -1 when the box cannot be created.
  int ShowMessageBox(LPCWSTR pszText, LPCWSTR pszCaption, UINT uType, int* pnCheck, BOOL bInput);
  int Show3DConfigBox(LPCWSTR pszCaption, UINT uType);
  int ShowDeviceDlg(LPCWSTR pszCaption, UINT uType, int* pnMode, DeviceChoice* pResult);
  // Any thread that runs the modal loop; 0, 102 or 105.
  int ShowCicaBox(void* pSlotContext, int* pnSlot, const BYTE* pMmiBlock);
  int ShowCicaBoxEx(const BYTE* pMmiData);
  // Both forms: the box laid out and opened with its animation, timer 77 while it is open.
  int RunCicaBox(CCICABox* pBox, const BYTE* pMmiBlock, DWORD dwAnimationMs);
  CCICABox* GetCicaBox() const { return m_pCicaBox; }
  CMessageBox* GetMessageBox() const { return m_pMessageBox; }
  BOOL IsBoxShown() const { return m_pMessageBox != nullptr || m_pCicaBox != nullptr; }
  // The text typed into the last box with an input field.
  const CString& GetMessageBoxText() const { return m_strLastInput; }

  // --- loading window ---
  // Reference-counted: the first show starts the loading thread, the last hide ends it.
  void ShowLoading(const bool& bShow);
  static DWORD WINAPI LoadingThreadProc(LPVOID pFrame);
  BOOL IsLoadingShown() const { return m_pLoading && m_pLoading->GetShowCount() > 0; }

  // --- conditional access ---
  void StartInitCICAEx();
  void StopCica();
  // The CAM standards of a two-slot combo card for the current source (nDefaultStandard where
  // the source names none); 1 when they were set, 0 on any other card or failure.
  int CheckCamStandard(LONG nDefaultStandard);
  // The combo card's model slots; without the model 0 (ready) and -1 (device).
  int IsCiSlot1Ready() const;
  int IsCiSlot2Ready() const;
  int GetCiSlot1Id() const;
  int GetCiSlot2Id() const;
  // The CA module reported itself initialised.
  BOOL IsCaReady() const { return m_bCaReady; }
  // The engine's CA callbacks (its thread); context is the frame, null does nothing.
  static void CicaStatusProc(const BYTE* data, void* context);
  static void CicaMmiProc(const BYTE* data, void* context);
  void OnCicaStatus(const BYTE* data);
  void OnCicaMmiData(const BYTE* data);
  CString CaStatus() const;
  void SetCicaActive(const BOOL* pbActive) { m_bCicaActive = *pbActive; }
  BOOL IsCicaActive() override { return m_bCicaActive; }
  const BYTE* GetPavoMmiBlock() override;
  int ZantiCaCloseMenu(int nDevice, BYTE nSlot) override;
  int ZantiCaSendSelectedChoice(int nDevice, BYTE nSlot, BYTE nChoice) override;
  int ZantiCaSendCurrentAnswerText(int nDevice, BYTE nSlot, const char* pszText, BYTE nLength) override;
  int PavoCaCloseMmi(int nDevice) override;
  int PavoCaSendSelectedChoice(int nDevice, BYTE nChoice) override;
  int PavoCaSendCurrentAnswerText(int nDevice, const char* pszText, BYTE nLength) override;

  // --- what the 3D and device boxes ask of the frame ---
  BOOL Is2dTo3dSupport(int nDevice) override;
  int GetSupport3DMode(int nDevice) override;
  int GetDeviceCount() override;
  BOOL GetCardInfo(int nDevice, CardInfo* pInfo, BOOL bMerge) override;
  BOOL GetInSources(int nDevice, std::vector<ZANTITV::DEVICE::InSourceEntry>* pList, BOOL bMerged) override;
  // 0 when the frame has no remote-control input.
  int GetStbInputSource(const CString& strDisplayName) override;

  // --- what the remote-control input asks of the frame ---
  CWnd* GetFrameWnd() override { return this; }
  void OnPageButton(UINT nId) override;
  int GetToolButtonState(UINT nId) override { return CBarWnd::GetToolButtonState(static_cast<int>(nId)); }

  // --- timers ---
  void StartAudioModeTimer();
  void StopAudioModeTimer();
  void StartHdFormatWatch(UINT nPeriod);
  void StopHdFormatWatch();
  void SetParentalTimer(BOOL bOn);
  void OnRecordTimer();
  void StartPendingRecord();

  // --- parental control and rating tables ---
  void CheckParentalControl(int nIndex);
  void CheckParentalControlAll();
  BOOL IsParentalUnlocked() const { return m_bParentalUnlocked; }
  // The parental password was entered: blocked programmes show until the program ends.
  void SetParentalUnlocked(BOOL bOn) { m_bParentalUnlocked = bOn; }
  void ResetRatingRegionTables();
  void LoadRatingRegionTables();
  // A record of RatingRegionTable::kRecordSize bytes.
  void StoreRatingRegionTable(const BYTE* pRecord);
  // 2: the Canadian table, 5: the downloaded one, any other region the US table.
  RatingRegionTable GetRatingRegionTable(int nRegion) const;
  // The stored "DownloadDim" record of the dimension; all zero when it is missing.
  void GetDownloadedRatingDimension(int nDimension, BYTE record[52]);
  // Mutes or unmutes the view's digital stream and shows or clears its block message; bForce
  // is accepted for the callers that release after a timer recording.
  void SetParentalBlock(int nIndex, BOOL bBlock, BOOL bTextChanged, BOOL bForce);
  // Asks for the parental password in the frame's box until it is right or the box is
  // cancelled; TRUE when the lock was opened. The typed text is wiped after each try.
  BOOL AskParentalPassword();
  // Opens the lock for the rest of this run when the password matches the stored hash, then
  // checks every view again; FALSE (and still locked) for a wrong or missing password.
  BOOL UnlockParental(LPCWSTR pszPassword);

  // --- tray ---
  void InitTrayIcon();
  void ShowTrayIcon(BOOL bShow);
  void UpdateTrayTip();

  // --- power, session and devices ---
  void RegisterSessionNotification(BOOL bOn);
  void OnSessionChange(WPARAM wParam, LPARAM lParam);
  // 0 standby, 1 hibernate, 2 power off, after 5 s; a refusing system leaves everything running.
  void PowerAction(int nMode);
  // The device-choice page's new list of device indexes (the first becomes current).
  void ReinitializeDevices(const std::vector<int>& devices);
  void ApplyDeviceChange();
  void ChangeDevice(int nIndex);

  // --- wizard ---
  void PromptSetupWizard(BOOL bAsk);
  void StartFirstRunWizard(BOOL bStart);
  // Stores both; a non-zero message is posted again 1 s later (wParam 0, lParam 0).
  void SetWizardRunning(BOOL bRunning, UINT nDeferredMessage);
  BOOL IsWizardRunning() const { return m_bWizardRunning; }
  // The next view the wizard sets up, made current with its device; -1 when none is left.
  int TakeNextSetupDevice();
  // Makes the stored active device's view current again and enables Home.
  void SelectActiveDevice();
  const std::vector<int>& GetSetupViews() const { return m_SetupViews; }

  // --- timer recordings and iEPG ---
  // Under m_ScheduleLock; TRUE: *pReplacement (the target view) replaces lParam for the page.
  BOOL OnActiveSchedule(LPARAM lData, LPARAM* pReplacement);
  void AddIepgSchedule(const CString& strFile);
  // The due entry's recording, once the wait after an external-input switch is over; 0.
  int StartScheduledRecord() { return m_ScheduledRecording.StartScheduledRecord(); }
  // EWX_LOGOFF through the session manager; false (nothing done) when it refuses.
  bool LogOffAfterRecording();

  // --- typed channel numbers and play actions ---
  // "0"-"9", or "." in ATSC views.
  void AddChannelDigit(wchar_t chDigit);
  // 1 when a pending entry was applied or dropped; 0 without one or when the change was refused.
  int ApplyChannelNumber();
  int RecallProgram();
  bool GetCurrentProgramName(CString* pChannel, CString* pName);
  void PlayPrevious();
  void PlayNext();
  int StartSnapshot();

  // --- frame utilities (MainFrameUtil.cpp) ---
  // The sleep key while the sleep display shows: a remaining time that is a multiple of 30
  // minutes steps on (0, 30, 60, 90, 120, off), any other is set again as it is. The minutes
  // set; 0 when cancelled or when the remaining time cannot be read.
  int CycleSleepTime();
  // A typed sleep digit; the third one applies them and its result is returned, before that
  // the number typed so far.
  int AppendSleepDigit(wchar_t chDigit);
  // The minutes set (0: cancelled; a negative time sets nothing and gives 0).
  int SetSleepMinutes(int nMinutes);
  // The sleep time left in minutes, a started minute counting whole; false (and 0) when the
  // schedule service cannot tell.
  bool GetSleepMinutesLeft(int* pnMinutes);
  // Applies the typed minutes (0 cancels the sleep time); 0 when nothing was typed.
  int ApplySleepTime();
  const CString& GetSleepDigits() const { return m_strSleepDigits; }
  // DVD: the next audio stream; sub-view of the multi-programme view: its next audio; else
  // the device's next audio mode for the view's programme.
  void NextAudioTrack();
  // Inverts the current view's caption switch.
  void ToggleSubtitle();
  BOOL IsRadioPageShown() const { return m_bRadioPageShown; }
  void SetRadioPageShown(BOOL bShown) { m_bRadioPageShown = bShown; }
  BOOL IsCCDumpEnabled() const { return m_bCCDumpEnabled; }
  void SetCCDumpEnabled(BOOL bEnabled) { m_bCCDumpEnabled = bEnabled; }
  BOOL IsLivePageShown() const { return m_bLivePageShown; }
  void SetLivePageShown(BOOL bShown) { m_bLivePageShown = bShown ? 1 : 0; }
  // Several views run in the multi-device view (the flag the floating views' hiding follows).
  BOOL GetMultiActiveFlag() const { return m_bSeveralRunning; }
  void ClearMultiActiveFlag() { m_bSeveralRunning = 0; }
  BOOL IsVideoSuppressed() const { return m_bVideoSuppressed; }
  void SetVideoSuppressed(BOOL bOn) { m_bVideoSuppressed = bOn ? 1 : 0; }
  BOOL GetPageModeFlag(int nWhich) const { return nWhich == 0 || nWhich == 1 ? m_bPageModes[nWhich] : 0; }
  void SetPageModeFlag(int nWhich, BOOL bOn) {
    if (nWhich == 0 || nWhich == 1) m_bPageModes[nWhich] = bOn ? 1 : 0;
  }
  // The remote-control input's IR blaster; nothing (0) without the input.
  void IrSendNumber(LPCWSTR pszApplication, LPCWSTR pszDevice, LONG nNumber);
  void IrSendKey(LPCWSTR pszApplication, LPCWSTR pszDevice, LPCWSTR pszKey, LPCWSTR pszSecond);
  int GetIrDisplayMode(LPCWSTR pszApplication, LPCWSTR pszDevice);
  // The DiSEqC sender pointed at the device; null for an invalid index or a device without DiSEqC.
  ZANTITV::CONTROL::DiSEqCCommandTable* GetDiseqcSender(int nDevice);
  // The multi-device view's input restore on the two-slot combo card (elsewhere nothing).
  void RestoreViewInputSource(int nKind, int nIndex);
  BOOL IsTrayIconShown() const { return m_bTrayIconShown; }
  const TrayIconRecord& GetTrayIconRecord() const { return m_TrayIcon; }
  // What opens a document with the desktop's opener: a ShellExecute result (above 32 on success).
  using DocumentOpener = std::function<INT_PTR(const CString& strPath)>;
  void SetDocumentOpener(DocumentOpener opener) { m_DocumentOpener = std::move(opener); }
  // The worker the frame's tunes run on.
  zanti::shell::TuneWorker& GetTuneWorker() { return m_TuneWorker; }

 protected:
  // --- dispatch ---
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnCommandRange(UINT nId);
  // Nothing without a current view or an active page.
  void OnPageCommand(UINT nId) override;
  void OnHelp();
  // The active page's PreWindowProc; false without a page or when it does not consume.
  bool OfferToPage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The frame's own application messages; false when the message goes on to the page.
  // 1565 may replace lParam for the page.
  bool OnAppMessage(UINT message, WPARAM wParam, LPARAM& lParam, LRESULT* pResult);
  bool OnRemoteKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Closing: false when the window stays.
  bool OnCloseRequest();
  // The CI menu or the CA session ends before the frame closes.
  void EndCaSessionForClose();
  // A termination signal: an open box gets its way out and the frame closes once its caller is
  // done, without the questions a user's close asks.
  void OnTerminateRequest();
  // The other messages the frame looks at before the page; false when it swallows the message.
  bool OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The skin text, or the default (empty without one) when the skin has none.
  CString SkinText(int nId, LPCWSTR pszDefault) const;
  // --- application message handlers ---
  void RefreshViewMark(WPARAM wParam);
  void ShowRequestedPage(int nPageId, UINT nButton);
  // False when the request ends without reaching the page.
  bool OnWatchRequest(WPARAM wParam, LPARAM lParam);
  void OnRecordRequest(LPARAM lParam);
  void ApplyLogoSetting();
  void UpdateRatingTables();
  void OnCiMmiData(int nKind);
  void RetuneAfterCaStatus(int nSourceKind);
  void ShowCaSlotTexts();
  bool OnSetTopBoxKey(UINT message, WPARAM key);
  void MergeSatelliteLists();
  void AppendSatelliteList(const CString& strPath, ZANTITV::PROGRAM::ProgramInfos* pTarget, int nOffset);
  // --- iEPG requests ---
  bool ChooseIepgDevice(int* pnMode, DeviceChoice* pChoice, bool* pbChosen);
  bool AddIepgEntry(const zanti::shell::IepgRecordRequest& request, const DeviceChoice* pChoice, bool bStb);
  void SetIepgDevice(ZANTITV::SCHEDULE::ScheduleProgram* pEntry, int nKind);
  // --- timer recordings ---
  friend class CScheduleFrameLink;
  void RunAfterRecording(int nAction);
  bool ReadDeviceCountry(int nIndex, DWORD* pnCountry);
  bool TuneOnOtherDevice(CVideoWnd* pView, const ZANTITV::PROGRAM::BaseProgramInfo& program);
  // --- typed channel numbers ---
  bool ApplyTypedNumber(CVideoWnd* pView, bool bShowOsd);
  UINT m_nFocusedChild = 0;  // the child control that had the focus when the program was left
  void SetStbUsed(const CString& device, DWORD value);
  // --- boxes ---
  bool IsRightToLeftUi() const;
  // The frame's window rectangle without a quarter on each side.
  CRect BoxRect() const;
  bool StyleBox(CMessageBox* pBox, int nPointTenths, const CSize& design, const CRect& caption, int nButtonTop);
  int RunBox(CMessageBox* pBox, DWORD dwShow, DWORD dwHide, bool bHideFirst, bool bInput);
  // Styles the box by its look, creates it through `create` over BoxRect and runs it; -1 when
  // the font or the window cannot be made.
  int ShowBox(CMessageBox* pBox, const zanti::shell::frame::BoxLook& look,
              const std::function<BOOL(const CRect&)>& create, bool bHideFirst, bool bInput);
  // --- timer steps; the bool ones answer false when the handler ends there ---
  void OnAudioModeTimer();
  bool OnHdFormatTimer();
  void RestartHdView(int nIndex);
  // Preview restarts at once, or at the next resume when !bRestartNow (a suspend left 3D).
  void LeaveStereoMode(bool bRestartNow = true);
  bool OnCiInitTimer();
  // Polls the CA module for the CI initialisation (status, progress, MMI objects).
  void PollCaModule();
  void OnPavoMmiObject(int nDevice);
  void RetuneCurrentProgram();

  // --- handlers ---
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnClose() override;
  void OnTimer(UINT_PTR nIDEvent) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnSizing(UINT fwSide, LPRECT pRect) override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnDisplayChange(WPARAM wParam, LPARAM lParam);
  void RestartDevicesAfterDisplayChange();
  void RestartViewGraph(CVideoWnd* view, int nIndex);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnSetFocus(CWnd* pOldWnd) override;
  void OnMove(int x, int y) override;
  void OnActivateApp(BOOL bActive, DWORD dwThreadId) override;
  void OnContextMenu(CWnd* pWnd, CPoint point) override;
  void OnEndSession(BOOL bEnding) override;
  void OnSysCommand(UINT nId, LPARAM lParam) override;
  void OnSettingChange(UINT uFlags, LPCTSTR lpszSection) override;
  BOOL OnDeviceChange(UINT nEventType, DWORD_PTR dwData) override;
  UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM lParam) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;

  // --- modules ---
  CMorlControl m_MorlControl;
  std::unique_ptr<CResHolder> m_pResHolder;
  CPageLinker* m_pPageLinker = nullptr;  // owned; ReleaseModules deletes it
  std::unique_ptr<CFramePageHost> m_pPageHost;  // the pages' roles over this frame
  std::unique_ptr<CMorlConfigure> m_pConfigure;
  std::unique_ptr<ZANTITV::PROGRAM::ProgramCollector> m_pProgramCollector;
  std::unique_ptr<ZANTITV::PROGRAM::ScheduleMonitor> m_pScheduleMonitor;
  BOOL m_bSuspended = 0;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;  // taken at construction, released at destruction
  float m_fWidthToHeight = 1.0F;
  float m_fHeightToWidth = 1.0F;

  // --- views ---
  // The current view; aborts when there is none (its accessors' callers require one).
  CVideoWnd* CurrentView() const;
  int m_nCurrentIndex = -1;
  std::vector<CVideoWnd*> m_VideoWnds;  // owned; deleted when the frame closes
  int m_bShuffle = 0;
  BYTE m_bRepeat = 1;
  BYTE m_bMultiView = 0;
  BYTE m_bZonviewMode = 0;
  std::unique_ptr<CChInfo> m_pChannelEntry;  // pending typed channel number
  BOOL m_bSeveralRunning = 0;  // more than one view kept running after the multi-device view

  // --- timers (ids while they run) ---
  UINT_PTR m_nAudioModeTimer = 0;
  UINT_PTR m_nRecordTimer = 0;
  UINT_PTR m_nHdFormatTimer = 0;

  // --- boxes, input and devices ---
  CMessageBox* m_pMessageBox = nullptr;  // the open box, owned by the call that shows it
  BOOL m_bStartingUp = FALSE;
  BOOL m_bTerminateAfterStartUp = FALSE;  // a termination signal came during start-up
  int m_nAspectRatioMode = 0;
  CInformer* m_pInformer = nullptr;  // owned; ReleaseModules deletes it
  CInformerFrameLink m_InformerLink{this};  // the frame as the informer is made with it
  HANDLE m_hInitThread = nullptr;    // the device-initialisation thread while it runs
  std::unique_ptr<CUSBDeviceChange> m_pDeviceChange;
  UINT_PTR m_nKeepAwakeTimer = 0;
  HACCEL m_hAccel = nullptr;
  int m_nAspectType = 0;
  CSplashWnd* m_pSplash = nullptr;  // while module start-up plays it; owned by start-up
  BOOL m_bMainMute = 0;
  int m_nVideoRender = 0;
  int m_nAudioRender = 0;
  int m_nTimeshiftMode = 1;
  int m_nLookupMode = 1;

  // --- conditional access ---
  BOOL m_bStartCicaAfterSource = 0;
  BOOL m_bCaSessionOpen = 0;
  BOOL m_bCaReady = 0;          // the module was marked initialised
  BOOL m_bShowCaProgress = 1;   // show the progress in the message box
  BOOL m_bRetuneAfterCa = 1;    // retune the current programme once the module is ready
  BOOL m_bCaTextShown = 0;
  CString m_strCaText;
  UINT_PTR m_nCiInitTimer = 0;
  CString m_strCiProgress;
  FrameCaInfo m_CaInfo;
  CCICABox* m_pCicaBox = nullptr;     // the open CI box, owned by the call that shows it
  CCicaModel* m_pCicaModel = nullptr;  // owned while CI handling runs; StopCica deletes it
  BOOL m_bCicaStarted = 0;             // every slot that holds a module has its context
  // Timer recordings: the due entries, their set-top-box chains and their ends (after the
  // control object, which it borrows).
  CScheduleFrameLink m_ScheduleLink{this};
  zanti::control::ScheduledRecording m_ScheduledRecording{&m_ScheduleLink, &m_MorlControl};
  CCicaFrameLink m_CicaLink{this};     // the frame as the CI model is made with it

  // --- kept requests, restart and window state ---
  BOOL m_bScreenSavingWasOn = 0;
  BOOL m_bWatchRequestReady = 0;
  WPARAM m_nWatchRequestW = 0;
  LPARAM m_nWatchRequestL = 0;
  BOOL m_bRecordRequestReady = 0;
  WPARAM m_nRecordRequestW = 0;
  LPARAM m_nRecordRequestL = 0;
  BOOL m_bRestart = 0;
  BOOL m_bMaximized = 0;
  BOOL m_bWizardRunning = 0;
  UINT m_nDeferredMessage = 0;
  BOOL m_bChineseUi = 0;
  CCriticalSection m_ScheduleLock;  // held around the arrival of a timer recording

  // --- parental control and tray ---
  UINT_PTR m_nParentalTimer = 0;
  std::array<RatingRegionTable, 3> m_RatingTables;  // US, Canadian, downloaded
  BOOL m_bParentalUnlocked = 0;
  BOOL m_bTrayIconShown = 0;
  TrayIconRecord m_TrayIcon;
  HICON m_hRecordTrayIcon = nullptr;

  // --- CI thread, recordings and set-top box ---
  HANDLE m_hCicaThread = nullptr;
  BOOL m_bCicaActive = 0;
  const BYTE* m_pMmiData = nullptr;  // the current CI MMI block: the frame's copy (TakeMmiBlock)
  std::vector<std::unique_ptr<CRecProgInfo>> m_RecProgList;
  UINT_PTR m_nIrKeyTimer = 0;
  DWORD m_dwIrKeyTick = 0;
  BOOL m_bIrKeyWaiting = 0;
  BOOL m_bDeviceChangeRunning = 0;
  BOOL m_bMaximizedBefore3D = 0;
  std::unique_ptr<ZANTITV::CONTROL::DiSEqCCommandTable> m_pDiseqcSender;  // made on first use
  int m_nDualCamMode = 0;
  CWmfProfileSettingsLink m_WmfSettingsLink{this};  // outlives the manager below
  std::unique_ptr<ZANTITV::PROGRAM::CWmfProfileManager> m_pWmfProfileManager;
  BOOL m_bOnlyCaptureDevice = 0;
  CMutex m_ChannelChangeMutex;  // held by a page's channel step on the tune worker
  BOOL m_bScheduleRecording = 0;

  // --- power, session, device change and wizard (MainFramePower, MainFrameDeviceChange,
  // MainFrameWizard) ---
  // Mutes or unmutes the current view unless the main mute is on.
  void MuteForSession(BOOL bMute);
  // Stops every view with a window and releases the devices the views hold; bByPointer
  // selects by view (the device-choice path) and then releases only paired views.
  void StopAllViews(bool bByPointer);
  void DeleteAllViews();
  void ResetCaForDeviceChange();
  void RebuildViewsFromDevices();
  // The first view whose device still runs for the first time starts the wizard.
  void CheckFirstRunViews(bool bStartWhenPending);
  // Initialises the device and applies its stored country; with bCompare only when it differs
  // from the one the control object keeps.
  void InitDeviceWithCountry(int nDevice, bool bCompare);
  // SetCountry with the country's audio standard and the video standard of its first TV-out.
  void SetDeviceCountry(int nDevice, int nCountry);
  void OnDeviceArrival(const CString& path);
  void OnDeviceRemoval(const CString& path);
  void AdjustSetupViewsForRemoval(const std::vector<int>& removed);
  void ReleaseViewDevice(CVideoWnd* pView);
  // Stops the current device (unless blank), releases its view's device, makes the view
  // current and initialises its device.
  void SwitchToView(int nIndex);
  // The wizard question; true on Yes. No with the check box ticked marks every view's device set up.
  bool AskSetupWizard();
  void MarkViewsSetUp();
  bool m_bWizardCheckTicked = false;  // the last wizard question's check box
  BYTE m_bPowerActionBusy = 0;      // our own standby or hibernation is under way
  BOOL m_bRestartPreview = 0;       // 3D was left at suspend; preview restarts at resume
  BYTE m_bSessionDisconnected = 0;  // an unlock after a console disconnect does not unmute
  BOOL m_bArrivalBusy = 0;
  BOOL m_bRemovalBusy = 0;
  BOOL m_bHdWatchRestart = 0;       // a removal stopped the HD watch; the next arrival restarts it
  BOOL m_bFirstRunPending = 0;
  std::vector<int> m_SetupViews;    // views the running wizard still sets up, in its order

  // --- 3D settings, last input, loading window ---
  std::vector<Stereo3DSettings> m_3DSettings;  // one per device index
  CString m_str3DSingleFile;   // the plain file a 3D playback started with
  int m_n3DPlayPosition = 0;   // or the started file's index in its recorded programme
  CString m_strLastInput;
  std::unique_ptr<CLoadingIndicator> m_pLoading;  // made on the first show

  // --- the CA module's start and status (MainFrameCa.cpp) ---
  bool IsComboCaDevice();
  // The TV or radio main page is active: only they show what the module descrambles.
  bool IsOnMainPage() const;
  // The start on a card other than the two-slot combo one; 1.
  int StartCaModule();
  void SetCaStatus(const CString& text);
  // Tunes the current programme again once the module is ready (after 1 s unless waited).
  void RetuneAfterCa(bool bWaited);
  BOOL m_bCaInitFailed = 0;

  // --- the multi-device view (MainFrameMultiView.cpp) ---
  void EnterMultiView(const std::vector<CRect>* pDevices, const std::vector<CRect>* pPips);
  void StartMultiViewDevice(CVideoWnd* pView, const CRect& rect);
  void AddComboPartnerView(const std::vector<CRect>* pDevices, int nSaved);
  void SetSavedHalfCamStandard(CRegKey* pKey, int nSaved);
  void HandRenderersToDevice(int nDevice);
  void LeaveMultiViewViews(bool bCombo);
  enum class ComboLeave { kNotCombo, kLeft, kKept };
  ComboLeave LeaveComboMultiView();
  BOOL m_bKeepMultiView = 0;  // a leave kept several views running: the next toggle enters again
  mutable std::mutex m_CaTextLock;  // guards m_strCaText: the engine's callback thread writes it

  // --- CI progress ---
  int m_nCaWaitDots = 0;  // dots after the CI progress text while the CI thread runs

  // --- module start-up ---
  // Tool.xml's layout and the frame's minimum width from it; the error line when it does not load.
  void ApplyFunctionBarLayout();
  void LoadSharedPictures();
  void FreeSharedPictures();
  // Device start-up's parts (device-initialisation thread).
  void SelectStartView(const CString& activeDevice);
  void MarkStartDevice(const CString& name);
  void ApplyStartCountry();
  int RatingDataDevice();
  void WriteDigitalDefaults(CRegKey* key, int kind, bool dvbtAndDmbth);
  void WriteAnalogRecordDefault(CRegKey* key, int nDevice, BOOL bNtsc, BOOL bCreate);
  void WriteLoopbackDefaults(CRegKey* key);
  void WriteHdRecordFormats();
  void CopySatelliteData();
  static CString WithRrt(const CString& userPath);
  // Ends the first-run poll and waits for the device thread; the user-interface thread.
  void EndDeviceThread();
  HANDLE m_hDeviceThread = nullptr;        // the device-initialisation thread until it is joined
  std::atomic<bool> m_bStopDevicePoll{false};
  FrameStartupParts m_StartupParts;
  VideoWndPictures m_SharedPictures;  // what every view paints in place of video; start-up fills it
  // --- parental control (MainFrameParental.cpp) ---
  BOOL IsRatingBlocked(std::vector<RatingPair> pairs);
  BOOL CheckTvRating(int nIndex, int32_t nRating);
  BOOL GetEitRating(int nIndex);
  BOOL GetCurrentDvbRating(int nIndex, int32_t* pnRating);
  void BuildRatingText(int nIndex);
  // The view's device country (0 when its key or value is missing).
  DWORD ParentalCountryOf(const CVideoWnd* pView);
  // Step 5.4 of the check: the view without a usable rating.
  void ApplyUnrated(int nIndex, bool bTrace);
  // Fetches the device's tables and stores those of the region; 0 stores every region, first
  // deleting the dimension settings of a downloaded table whose version changed.
  void FetchRatingTables(int nDevice, int nRegion);
  CString RatingTablePath(int nSlot) const;
  int m_nRatingMode = 0;  // the rating system of the last examined programme
  // --- device actions, programme switching and input source: their steps ---
 public:
  // Fills params for the current device's input of kind from its registry settings.
  void BuildInputSourceSettings(int nKind, CommParams* pParams);

 protected:
  void FinishStart(CVideoWnd* pView, int nState, int nStatusPicture);
  void ShowStatusPicture(CVideoWnd* pView, int nPicture);
  bool CheckSignalForStart(CVideoWnd* pView);
  bool CheckFreeSpaceForStart(const CString& strPath);
  void EndRecordingFirst(CVideoWnd* pView);
  void ApplyCaptionsAfterStart(CVideoWnd* pView);
  void RestoreProgramAudioMode(CVideoWnd* pView);
  void TellRemoteInputOfDevice(CVideoWnd* pView);
  bool ChooseRecordProfile(CVideoWnd* pView, LPCWSTR pszFormat, int nServiceType,
                           zanti::config::RecordFormatProfile* pProfile, bool* pbAudioOnly);
  std::unique_ptr<CRecProgInfo> NewRecordedProgramme(CVideoWnd* pView, const ZANTITV::PROGRAM::BaseProgramInfo& program,
                                                     DWORD dwFormatId, const CString& strPath);
  void FreeHeldRecord(int nDevice);
  int PrepareLeavingSource(CVideoWnd* pView, bool bAskBeforeLeaving, int* pnResult);
  void ActivateOwnerOfFirstPip();
  int StepDvdRate(CVideoWnd* pView, bool bForwardKey);
  int StepPosition(CVideoWnd* pView, bool bForward);
  // What a channel step tunes, looked up on the interface thread.
  struct PlannedStep {
    CVideoWnd* view = nullptr;
    int device = -1;
    int state = 0;
    ZANTITV::PROGRAM::BaseProgramInfo program;
    int oldChannel = -1;
    bool applyAspect = false;
  };
  int StepChannel(bool bUp);
  // The lookups of a step (and the question before a recording ends); false: nothing to tune.
  bool PlanStep(bool bUp, PlannedStep* pStep);
  int TunePlannedStep();
  int StepZonview(CVideoWnd* pView, bool bUp);
  void TuneInBackground(CVideoWnd* pView, const ZANTITV::PROGRAM::BaseProgramInfo& program, int nOldChannel,
                        bool bApplyAspect, bool bStepTail);
  // On the tune worker: the DiSEqC command, then the announced tune.
  int TuneOnWorker(CMorlControl::TuneTicket& ticket, ZANTITV::PROGRAM::BaseProgramInfo& program, int nState);
  // Interface thread: what follows a tune that succeeded, while the view is still the frame's.
  void FinishTune(CVideoWnd* pView, const ZANTITV::PROGRAM::BaseProgramInfo& program, int nOldChannel,
                  bool bApplyAspect);
  std::mutex m_PlannedStepLock;
  PlannedStep m_PlannedStep;          // guarded by m_PlannedStepLock: the latest page step
  bool m_bPlannedStepFresh = false;   // guarded by m_PlannedStepLock: not tuned yet
  struct StepOutcome {
    bool ran = false;  // the job tuned a plan
    int result = 0;
    PlannedStep step;
  };
  // The tune worker's only: the announcement of the page step it runs, and where it tells what
  // it tuned; the job's completion reads that on the interface thread after the job.
  struct RunningStep {
    CMorlControl::TuneTicket* ticket;
    StepOutcome* outcome;
  };
  std::optional<RunningStep> m_RunningStep;
  void OfferChannelScan(CVideoWnd* pView);
  void ApplyKindSettings(CVideoWnd* pView, CRegKey* pKey, const CString& strDevice, int nKind, BOOL bOfferScan);
  void FillOverscanAndColour(int nDevice, const CardInfo& card, CRegKey* pKey, int nKind, CommParams* pParams);
  zanti::shell::TuneWorker m_TuneWorker;  // the tunes of programme switching and channel steps

  // --- the multi-programme view (MainFrameZonview.cpp) ---
 public:
  // Enters (nCount sub-views in the rectangles; a missing one counts as empty) or leaves the
  // view on the current device.
  void ToggleZonview(int nCount, const std::vector<CRect>* pRects);
  // Appends sub-view nSub of the main view's device and makes it current; FALSE without memory.
  BOOL CreateZonviewSubView(const CRect& rect, int nMain, int nSub);
  void RemoveZonviewViews();
  // Whether the programme of the view's table entry nEntry is marked scrambled in its list.
  bool IsZonviewEntryScrambled(CVideoWnd* pView, int nEntry);

 protected:
  void EnterZonview(int nCount, const std::vector<CRect>* pRects);
  void LeaveZonview();
  // The view's window rectangle in the frame's client coordinates; empty without a window.
  CRect ViewRectInFrame(CVideoWnd* pView);
  // Every sub-view shares the main view's table (it never frees it).
  void ShareZonviewTable(const ZonviewProgramTable& table);
  void RestartZonviewAfterDisplayChange();

  // --- the CI/CA thread of the maker's CA interface (MainFrameCicaThread.cpp) ---
 public:
  // Joins a previous thread, then starts one that registers the status callback of the current
  // device; returns once it is registered.
  void StartCicaThread();
  // Tells the thread to end and joins it; nothing without one. Not on the thread itself.
  void StopCicaThread();
  bool IsCicaThreadRunning() const;
  bool HasCicaThread() const { return m_hCicaThread != nullptr; }
  // The timer-recording start changed the input: a "no module" status ends the thread.
  void SetCicaRestartBySchedule(bool bOn) { m_bCicaRestartBySchedule = bOn; }

 protected:
  static DWORD WINAPI CicaThreadProc(LPVOID pFrame);
  int RegisterCicaCallback();
  // Sets *pFlag (when given) under the thread's lock and wakes the thread to look at it.
  void WakeCicaThread(BOOL* pFlag);
  void RequestCicaThreadStop();
  // The thread was told to end, or has a reason to: joining it does not wait for long.
  bool IsCicaThreadEnding() const;
  // What the engine's status callback posted: the box's text, its end and the retune.
  void OnCaStatusPosted(WPARAM nStatus, LPARAM bRetune);
  mutable std::mutex m_CicaThreadLock;     // guards the three flags below, m_bCaReady and m_bCaInitFailed for the thread
  std::condition_variable m_CicaThreadWake;
  bool m_bCicaThreadStop = false;          // guarded by m_CicaThreadLock
  bool m_bCicaRegistered = false;          // guarded by m_CicaThreadLock
  bool m_bCicaThreadDone = true;           // guarded by m_CicaThreadLock
  std::atomic<int> m_nCicaDevice{-1};      // the device whose status callback the thread registered
  std::atomic<bool> m_bCicaRestartBySchedule{false};
  // The MMI block the engine's callback copied, taken over by the frame's thread on message 1585.
  void TakeMmiBlock();
  std::mutex m_MmiLock;
  std::array<BYTE, zanti::controls::mmi::kBlockSize> m_MmiIncoming{};  // guarded by m_MmiLock
  std::array<BYTE, zanti::controls::mmi::kBlockSize> m_MmiBlock{};     // the frame's thread's
  bool m_bMmiWaiting = false;                                           // guarded by m_MmiLock

 public:
  // The MMI block the frame works with; null before the first one.
  const BYTE* GetMmiData() const { return m_pMmiData; }

  // --- back from 3D full-screen (MainFrameStereo.cpp) ---
 public:
  // The engine fell back to 2D: the windowed view, its bars and its picture again; only while
  // 3D full-screen runs and no restart waits for the resume.
  void FallBackTo2D();
  // At the start of a 3D playback: what the way back to 2D restarts. A plain file (no recorded
  // programme on the current view) is kept by name; a recorded programme by nFilePosition, the
  // index of the started file in its file list.
  void Remember3DPlayback(int nFilePosition);
  // The plain file a 3D playback restarts with; empty for a recorded programme.
  const CString& Get3DSingleFile() const { return m_str3DSingleFile; }
  int Get3DPlayPosition() const { return m_n3DPlayPosition; }
  // Preview again, or the view's playback from what the 3D start remembered (else its play list
  // at its entry), in rect, with the shuffle and repeat given.
  void RestartAfter3D(CVideoWnd* pView, const CRect& rect, BOOL bShuffle, BOOL bRepeat);

 protected:
  // The device the 3D picture comes from: a combo card's component or HDMI input is the half's
  // before the current one. -1 without a current view.
  int StereoDevice();
  // The current device's 2D-to-3D conversion off; nothing without a current view.
  void Turn2dTo3dOff();
  // In the display modes that show them: the bars again (made anew when none exists), then the frame.
  void ShowBarsAfter3D();
  // The renderer's full-screen popup back into the current view as a clipped child.
  void ReturnRendererFrom3D(int nDevice);
  // --- frame utilities (MainFrameUtil.cpp) ---
  // Sets the sleep time in the schedule client when the sleep mode can be read; logs a failure.
  void SetSleepTimeMinutes(int nMinutes);
  CString m_strSleepDigits;  // sleep minutes typed so far
  BOOL m_bRadioPageShown = 0;
  BOOL m_bCCDumpEnabled = 0;
  BOOL m_bLivePageShown = 0;
  BOOL m_bVideoSuppressed = 0;
  BOOL m_bPageModes[2] = {0, 0};  // the video library's page modes
  // The desktop's opener (ShellExecute), which the frame's help uses unless given another.
  INT_PTR OpenWithDesktop(const CString& strPath);
  DocumentOpener m_DocumentOpener = [this](const CString& strPath) { return OpenWithDesktop(strPath); };
};

