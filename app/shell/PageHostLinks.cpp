// PageHostLinks.cpp: the page host roles forwarded to the main frame.
#include "app/shell/PageHostLinks.h"

#include "app/shell/MainFrame.h"
#include "app/shell/ParentalDecision.h"
#include "app/shell/ZantiMorlApp.h"
#include "app/skin/ResHolder.h"

namespace {

// --- views ---
class ViewsLink : public IPageViews {
 public:
  // The adapter only binds the reference and calls nothing on the frame, so it can be built while
  // the frame's own constructor is still running. The other adapters below start the same way.
  explicit ViewsLink(CMainFrame& frame) : f_(frame) {}
  // A const method here may call a frame method that is not const, because constness of the
  // adapter does not pass through its reference member. The role's signature decides what is const
  // for a page, and the frame's signature need not match it.
  int GetVideoWindowCount() const override { return f_.GetVideoWindowCount(); }
  CVideoWnd* GetVideoWindowAt(int index) const override { return f_.GetVideoWindowAt(index); }
  CVideoWnd* GetCurrentVideoWindow() const override { return f_.GetCurrentVideoWindow(); }
  int GetCurrentIndex() const override { return f_.GetCurrentIndex(); }
  int GetDeviceIdAt(int index) const override { return f_.GetDeviceIdAt(index); }
  // Gives the same kind of state numbers that LeavePip compares with 5 and 6, but for a chosen
  // view instead of the current one.
  int GetDeviceStateAt(int index) const override { return f_.GetDeviceStateAt(index); }
  BOOL IsMultiView() const override { return f_.IsMultiView(); }
  BOOL IsKeepMultiView() const override { return f_.IsKeepMultiView(); }
  BOOL IsZonviewMode() const override { return f_.IsZonviewMode(); }
  void MoveVideoWindow(const RECT& rect) override { f_.MoveVideoWindow(rect); }
  void MoveVideoWindowAt(int index, const RECT& rect) override { f_.MoveVideoWindowAt(index, rect); }
  void SelectVideoWindow(CVideoWnd* view) override { f_.SelectVideoWindow(view); }
  void SelectActiveDevice() override { f_.SelectActiveDevice(); }
  // Answers whether a device message concerns the device now in use. The LPARAM carries a
  // pointer-sized value, and the cast to DWORD_PTR keeps all its bits, so the helper can read the
  // interface name from it.
  bool IsCurrentDeviceInterface(LPARAM record) override {
    const CString path = zanti::shell::frame::WatchedInterfaceName(static_cast<DWORD_PTR>(record));
    // The empty check comes first, so a record that yields no name answers false and the device
    // name is never fetched or compared. Without it the result would rest on how DeviceMatchesPath
    // treats an empty path.
    return !path.IsEmpty() && zanti::shell::frame::DeviceMatchesPath(f_.GetCurrentDeviceName(), path);
  }
  // Takes the current view out of its picture-in-picture state by one of two routes and tells the
  // page whether anything was done. In a state other than 5 or 6 it returns false and leaves the
  // frame untouched.
  bool LeavePip() override {
    // The state is read once, before either route runs, because closing or returning may change
    // it. Both comparisons below must judge the same value.
    const int state = f_.GetCurrentDeviceState();
    // Only a result of exactly 1 from ClosePip counts as success. Any other number, including
    // other nonzero codes, becomes false, so the result must not be turned into a bool by a plain
    // conversion.
    if (state == 5) return f_.ClosePip(f_.GetCurrentIndex()) == 1;
    if (state != 6) return false;
    // The result of this call is dropped: in state 6 the page gets true whatever the frame
    // reports. A page that needs the code calls ReturnFromPip of the tuning role instead.
    f_.ReturnFromPip();
    return true;
  }
  BOOL GetMultiActiveFlag() const override { return f_.GetMultiActiveFlag(); }
  void ClearMultiActiveFlag() override { f_.ClearMultiActiveFlag(); }
  void SetVideoSuppressed(BOOL suppressed) override { f_.SetVideoSuppressed(suppressed); }
  BOOL IsVideoSuppressed() const override { return f_.IsVideoSuppressed(); }
  // The flag number goes to the frame unchecked, and GetPageModeFlag must be given the same number
  // to read the value back.
  void SetPageModeFlag(int which, BOOL on) override { f_.SetPageModeFlag(which, on); }
  BOOL GetPageModeFlag(int which) const override { return f_.GetPageModeFlag(which); }
  int GetDeviceCount() override { return f_.GetDeviceCount(); }
  int GetCurrentDeviceId() override { return f_.GetCurrentDeviceId(); }
  CString GetCurrentDeviceName() override { return f_.GetCurrentDeviceName(); }
  int GetCurrentDeviceState() override { return f_.GetCurrentDeviceState(); }
  int GetCurrentSourceKind() const override { return f_.GetCurrentSourceKind(); }
  BOOL IsCurrentDeviceModel(int model) override { return f_.IsCurrentDeviceModel(model); }
  // The answer comes back in two ways, through the caller's info and through the returned BOOL.
  // Both pointer and flags go on unchanged, so the frame alone decides what is filled in.
  BOOL GetCardInfo(int device, CardInfo* info, BOOL merge) override { return f_.GetCardInfo(device, info, merge); }
  BOOL IsRadioMode() const override { return f_.IsRadioMode(); }
  BOOL HasMultiplePrograms() const override { return f_.HasMultiplePrograms(); }
  BOOL IsOnlyCaptureDevice() const override { return f_.IsOnlyCaptureDevice(); }
  int GetVideoRender() const override { return f_.GetVideoRender(); }
  int HasNativeCountryName(int* device) override { return f_.HasNativeCountryName(device); }
  void ReinitializeDevices(const std::vector<int>& devices) override { f_.ReinitializeDevices(devices); }
  int GetAspectRatioMode() const override { return f_.GetAspectRatioMode(); }
  int SetAspectRatioMode(int mode) override { return f_.SetAspectRatioMode(mode); }
  int GetAspectRatioType() const override { return f_.GetAspectRatioType(); }
  void ChangeDevice(int index) override { f_.ChangeDevice(index); }
  void SetVideoRender(int code) override { f_.SetVideoRender(code); }

 private:
  // A reference, not an owner: the adapter cannot be pointed at another frame and must not be used
  // after the frame is gone. It keeps no other state, so each answer is the frame's value at the
  // moment of the call.
  CMainFrame& f_;
};

// --- tuning ---
class TuningLink : public IPageTuning {
 public:
  explicit TuningLink(CMainFrame& frame) : f_(frame) {}
  ZANTITV::PROGRAM::ProgramCollector* GetProgramCollector() const override { return f_.GetProgramCollector(); }
  ZANTITV::PROGRAM::ProgramInfos* GetCurrentProgramList() const override { return f_.GetCurrentProgramList(); }
  int GetCurrentProgramId() const override { return f_.GetCurrentProgramId(); }
  void SetCurrentProgramId(int uid) override { f_.SetCurrentProgramId(uid); }
  // The two texts are output parameters written by the frame; the returned bool is the frame's own
  // word on whether there was a name to give.
  bool GetCurrentProgramName(CString* channel, CString* name) override {
    return f_.GetCurrentProgramName(channel, name);
  }
  int GetProgramLookupMode() const override { return f_.GetProgramLookupMode(); }
  bool HasCableChannelPlans(int device) const override { return f_.HasCableChannelPlans(device); }
  int SwitchProgramList(const CString& device, int kind, BOOL offerScan) override {
    return f_.SwitchProgramList(device, kind, offerScan);
  }
  int SendProgramDiseqc(ZANTITV::PROGRAM::BaseProgramInfo* program) override { return f_.SendProgramDiseqc(program); }
  int RecallProgram() override { return f_.RecallProgram(); }
  ZANTITV::CONTROL::DiSEqCCommandTable* GetDiseqcSender(int device) override { return f_.GetDiseqcSender(device); }
  int ChangeSource(const RECT* rect, int kind, int index, BOOL radio, BOOL offerScan) override {
    return f_.ChangeSource(rect, kind, index, radio, offerScan);
  }
  int ChannelUp() override { return f_.ChannelUp(); }
  int ChannelDown() override { return f_.ChannelDown(); }
  // Hands out a pointer to the frame's mutex and does not lock it. The caller must take and
  // release the lock itself.
  CMutex* GetChannelChangeMutex() override { return f_.GetChannelChangeMutex(); }
  // The callable is moved on, not copied, so whatever it captured goes with it to the frame. The
  // step parameter must not be used after this call. Captures by reference need to stay alive
  // until the frame has run the step.
  void PostChannelStep(bool up, std::function<int()> step) override { f_.PostChannelStep(up, std::move(step)); }
  void AddChannelDigit(wchar_t digit) override { f_.AddChannelDigit(digit); }
  int ApplyChannelNumber() override { return f_.ApplyChannelNumber(); }
  int StartPreview(const RECT* rect) override { return f_.StartPreview(rect); }
  // The two strings are bare pointers handed through without a copy, so they must stay valid at
  // least until the call returns.
  int StartRecord(const RECT* rect, LPCWSTR format, LPCWSTR folder, int splitMb) override {
    return f_.StartRecord(rect, format, folder, splitMb);
  }
  int StartTimeShift(const RECT* rect) override { return f_.StartTimeShift(rect); }
  int StartSnapshot() override { return f_.StartSnapshot(); }
  int StopDevice() override { return f_.StopDevice(); }
  int FastForward() override { return f_.FastForward(); }
  int FastRewind() override { return f_.FastRewind(); }
  void PlayNext() override { f_.PlayNext(); }
  void PlayPrevious() override { f_.PlayPrevious(); }
  void ToggleMultiView(const std::vector<CRect>* devices, const std::vector<CRect>* pips) override {
    // The third argument is fixed to FALSE. The role has no parameter for it, so a page cannot ask
    // for the other form of the switch.
    f_.ToggleMultiView(devices, pips, FALSE);
  }
  void ToggleZonview() override { f_.ToggleZonview(); }
  // The overload with a count and rectangles is a separate frame operation. The argument list
  // picks between the two, so a new default argument on either side could make a plain
  // ToggleZonview() ambiguous.
  void ToggleZonview(int count, const std::vector<CRect>* rects) override { f_.ToggleZonview(count, rects); }
  void WaitForDeviceInit() override { f_.WaitForDeviceInit(); }
  int GetTimeshiftEngineKind() const override { return f_.GetTimeshiftEngineKind(); }
  int VolumeUp() override { return f_.VolumeUp(); }
  int VolumeDown() override { return f_.VolumeDown(); }
  int GetMainMute(BOOL* mute) override { return f_.GetMainMute(mute); }
  BOOL GetMute(BOOL* mute) const override { return f_.GetMute(mute); }
  void SetMainMute(int device, BOOL mute) override { f_.SetMainMute(device, mute); }
  void NextAudioTrack() override { f_.NextAudioTrack(); }
  int GetAudioChannel(LONG* channel) override { return f_.GetAudioChannel(channel); }
  int StartPlayback(const RECT* rect, const std::vector<CString>& files, const std::vector<CString>* playList,
                    int playIndex, const CRecProgInfo* record, const CString& recordPath, BOOL shuffle, BOOL repeat,
                    int* result) override {
    // All nine arguments keep their order. shuffle and repeat are both BOOL and adjacent, so
    // exchanging them would compile without a word and swap the two settings.
    return f_.StartPlayback(rect, files, playList, playIndex, record, recordPath, shuffle, repeat, result);
  }
  // Returned by value, so the page holds its own snapshot: changing it does not touch the frame,
  // and later changes in the frame do not show in it. SetPlaybackList is the way to write a list
  // back.
  std::vector<CString> GetPlaybackList() const override { return f_.GetPlaybackList(); }
  int GetPlaybackIndex() const override { return f_.GetPlaybackIndex(); }
  BOOL GetShuffle() const override { return f_.GetShuffle(); }
  BOOL GetRepeat() const override { return f_.GetRepeat(); }
  // Unlike the playback list this is a reference, because a vector of unique_ptr cannot be copied.
  // The records stay with their owner, and a page must not keep the reference or a record's
  // address across a change of the list.
  const std::vector<std::unique_ptr<CRecProgInfo>>& GetRecProgList() const override { return f_.GetRecProgList(); }
  // The returned pointer carries no ownership and must not be deleted. It may be null by its type,
  // so test it before use.
  const CRecProgInfo* GetNextRecProg(const CRecProgInfo& record) const override { return f_.GetNextRecProg(record); }
  const CRecProgInfo* GetPrevRecProg(const CRecProgInfo& record) const override { return f_.GetPrevRecProg(record); }
  // The vector is reached through a pointer to const, so the records cannot be moved out of it.
  // The caller still owns them after the call.
  void SetRecProgList(const std::vector<std::unique_ptr<CRecProgInfo>>* records) override { f_.SetRecProgList(records); }
  void SetPlaybackList(const std::vector<CString>* list) override { f_.SetPlaybackList(list); }
  void RemovePlaybackItem(int index) override { f_.RemovePlaybackItem(index); }
  void SetShuffle(BOOL on) override { f_.SetShuffle(on); }
  void SetRepeat(BOOL on) override { f_.SetRepeat(on); }
  int StartDvdPlayback(const RECT* rect, const CString& disc) override { return f_.StartDvdPlayback(rect, disc); }
  Stereo3DSettings* Get3DSettings() override { return f_.Get3DSettings(); }
  void Remember3DPlayback(int filePosition) override { f_.Remember3DPlayback(filePosition); }
  void RestartAfter3D(CVideoWnd* view, const CRect& rect, BOOL shuffle, BOOL repeat) override {
    f_.RestartAfter3D(view, rect, shuffle, repeat);
  }
  CString Get3DSingleFile() const override { return f_.Get3DSingleFile(); }
  void FallBackTo2D() override { f_.FallBackTo2D(); }
  int ClosePip(int index) override { return f_.ClosePip(index); }
  // Passes the frame's code on, where LeavePip of the views role calls the same operation and
  // reports plain true.
  int ReturnFromPip() override { return f_.ReturnFromPip(); }

 private:
  CMainFrame& f_;
};

// --- boxes ---
class BoxesLink : public IPageBoxes {
 public:
  explicit BoxesLink(CMainFrame& frame) : f_(frame) {}
  int ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT type, int* check, BOOL input) override {
    return f_.ShowMessageBox(text, caption, type, check, input);
  }
  int Show3DConfigBox(LPCWSTR caption, UINT type) override { return f_.Show3DConfigBox(caption, type); }
  BOOL IsBoxShown() const override { return f_.IsBoxShown(); }
  CMessageBox* GetMessageBox() const override { return f_.GetMessageBox(); }
  CCICABox* GetCicaBox() const override { return f_.GetCicaBox(); }

 private:
  CMainFrame& f_;
};

// --- bars ---
class BarsLink : public IPageBars {
 public:
  explicit BarsLink(CMainFrame& frame) : f_(frame) {}
  CWnd* GetTitleBar() const override { return f_.GetTitleBar(); }
  CWnd* GetFunctionBar() const override { return f_.GetFunctionBar(); }
  BOOL CreateTitleBar(const CRect& window, const CRect& client) override { return f_.CreateTitleBar(window, client); }
  BOOL CreateFunctionBar(const CRect& window, const CRect& client) override {
    return f_.CreateFunctionBar(window, client);
  }
  int GetToolButtonState(UINT id) override { return f_.GetToolButtonState(id); }
  BOOL SetToolButtonState(int id, int flags) override { return f_.SetToolButtonState(id, flags); }
  // This flag is a public member of the frame and is read and written directly. Setting it stores
  // the value and does nothing more, so any redraw has to be started elsewhere.
  BOOL GetFadeBars() const override { return f_.m_bFadeBars; }
  void SetFadeBars(BOOL fade) override { f_.m_bFadeBars = fade; }
  BOOL IsMaximized() const override { return f_.IsMaximized(); }
  BOOL Is3DFullScreen() const override { return f_.m_b3DFullScreen; }
  // Also a plain store into the frame. It does not itself change the window, and the size state
  // from before is kept apart through SetMaximizedBefore3D, so a page has to handle the two
  // separately.
  void Set3DFullScreen(BOOL on) override { f_.m_b3DFullScreen = on; }
  BOOL IsMaximizedBefore3D() const override { return f_.IsMaximizedBefore3D(); }
  void SetMaximizedBefore3D(BOOL on) override { f_.SetMaximizedBefore3D(on); }

 private:
  CMainFrame& f_;
};

// --- on-screen displays ---
class OsdLink : public IPageOsd {
 public:
  explicit OsdLink(CMainFrame& frame) : f_(frame) {}
  BOOL IsOsdUnavailable(int index) override { return f_.IsOsdUnavailable(index); }
  void StartAudioModeTimer() override { f_.StartAudioModeTimer(); }
  void StopAudioModeTimer() override { f_.StopAudioModeTimer(); }

 private:
  CMainFrame& f_;
};

// --- parental control and conditional access ---
class AccessLink : public IPageAccess {
 public:
  explicit AccessLink(CMainFrame& frame) : f_(frame) {}
  BOOL IsParentalUnlocked() const override { return f_.IsParentalUnlocked(); }
  BOOL AskParentalPassword() override { return f_.AskParentalPassword(); }
  void CheckParentalControl(int index) override { f_.CheckParentalControl(index); }
  CString GetRatingText(int region, const std::vector<std::pair<int, int>>& pairs) const override {
    // The braces build a new vector from the iterator range, since BuildRatingText takes
    // RatingPair elements. region is used twice: it selects the table here and decides about the
    // MPAA prefix inside. With region 1 and a last pair of dimension 7, the text gets "MPAA-" in
    // front.
    return zanti::shell::parental::BuildRatingText(f_.GetRatingRegionTable(region), region, {pairs.begin(), pairs.end()});
  }
  BOOL UnlockParental(LPCWSTR password) override { return f_.UnlockParental(password); }
  // Region 5 is the one ModeForRegion maps to kDownloaded, so this counts the dimensions of the
  // downloaded table. The number is copied out, and nothing of the table is kept.
  int GetDownloadedDimensionCount() const override { return f_.GetRatingRegionTable(5).m_nDimensionCount; }
  // The table is returned by value, so the page gets its own object. After a new table arrives the
  // page must ask again to see it.
  RatingRegionTable GetRatingRegionTable(int region) const override { return f_.GetRatingRegionTable(region); }
  void CheckParentalControlAll() override { f_.CheckParentalControlAll(); }
  BOOL IsCaReady() const override { return f_.IsCaReady(); }
  int IsCiSlot1Ready() const override { return f_.IsCiSlot1Ready(); }
  int IsCiSlot2Ready() const override { return f_.IsCiSlot2Ready(); }
  int GetCiSlot1Id() const override { return f_.GetCiSlot1Id(); }
  int GetCiSlot2Id() const override { return f_.GetCiSlot2Id(); }
  void SetDualCamMode(BOOL on) override { f_.SetDualCamMode(on); }
  void StopCica() override { f_.StopCica(); }
  // The role's name differs from the frame's GetDualCamMode, but it is the partner of
  // SetDualCamMode above.
  BOOL IsDualCamMode() const override { return f_.GetDualCamMode(); }

 private:
  CMainFrame& f_;
};

// --- configuration and outside services ---
class ConfigLink : public IPageConfig {
 public:
  explicit ConfigLink(CMainFrame& frame) : f_(frame) {}
  CMorlConfigure* GetConfigure() const override { return f_.GetConfigure(); }
  CResHolder* GetResHolder() const override { return f_.GetResHolder(); }
  CMorlControl* GetMorlControl() override { return f_.GetMorlControl(); }
  ZANTITV::PROGRAM::ScheduleMonitor* GetScheduleMonitor() const override { return f_.GetScheduleMonitor(); }
  BOOL IsCCDumpEnabled() const override { return f_.IsCCDumpEnabled(); }
  ZANTITV::PROGRAM::CWmfProfileManager* GetWmfProfileManager() override { return f_.GetWmfProfileManager(); }
  void IrSendKey(LPCWSTR application, LPCWSTR device, LPCWSTR key, LPCWSTR second) override {
    f_.IrSendKey(application, device, key, second);
  }
  void IrSendNumber(LPCWSTR application, LPCWSTR device, LONG number) override {
    f_.IrSendNumber(application, device, number);
  }
  int GetIrDisplayMode(LPCWSTR application, LPCWSTR device) override {
    return f_.GetIrDisplayMode(application, device);
  }
  void OpenProgramGuide() override { f_.OpenProgramGuide(); }
  int GetStbInputSource(const CString& displayName) override { return f_.GetStbInputSource(displayName); }
  // Without a resource holder the answer is 0 instead of a null dereference, so the test must stay
  // in front of GetLanguage.
  int GetSkinLanguage() const override { return f_.GetResHolder() != nullptr ? f_.GetResHolder()->GetLanguage() : 0; }

 private:
  CMainFrame& f_;
};

// --- session ---
class SessionLink : public IPageSession {
 public:
  explicit SessionLink(CMainFrame& frame) : f_(frame) {}
  BOOL IsSuspended() const override { return f_.IsSuspended(); }
  BOOL IsWizardRunning() const override { return f_.IsWizardRunning(); }
  void SetWizardRunning(BOOL running, UINT deferredMessage) override { f_.SetWizardRunning(running, deferredMessage); }
  UINT GetDeferredMessage() const override { return f_.GetDeferredMessage(); }
  void SetDeferredMessage(UINT message) override { f_.SetDeferredMessage(message); }
  int GetInstanceState() const override {
    // AfxGetApp returns the base type, and the dynamic_cast yields null both when there is no
    // application object and when it is of another class. Either way the answer is 0, which lets
    // the code run under a different application object.
    const auto* app = dynamic_cast<CZantiMorlApp*>(AfxGetApp());
    return app != nullptr ? app->GetInstanceState() : 0;
  }
  CPageLinker* GetPageLinker() const override { return f_.GetPageLinker(); }
  void SetLivePageShown(BOOL shown) override { f_.SetLivePageShown(shown); }
  BOOL IsLivePageShown() const override { return f_.IsLivePageShown(); }
  BOOL IsDeviceInitDone() const override { return f_.IsDeviceInitDone(); }
  BOOL IsFirstRunPending() const override { return f_.IsFirstRunPending(); }
  void ShowLoading(bool show) override { f_.ShowLoading(show); }
  BOOL IsLoadingShown() const override { return f_.IsLoadingShown(); }
  void StartFirstRunWizard(BOOL ask) override { f_.StartFirstRunWizard(ask); }
  void PromptSetupWizard(BOOL ask) override { f_.PromptSetupWizard(ask); }
  int TakeNextSetupDevice() override { return f_.TakeNextSetupDevice(); }
  // Forwards to GetSetupViews under another name. The vector is a copy, so going through it takes
  // nothing off the frame's list.
  std::vector<int> GetPendingSetupViews() const override { return f_.GetSetupViews(); }
  int CycleSleepTime() override { return f_.CycleSleepTime(); }
  int AppendSleepDigit(wchar_t digit) override { return f_.AppendSleepDigit(digit); }
  int ApplySleepTime() override { return f_.ApplySleepTime(); }
  int SetSleepMinutes(int minutes) override { return f_.SetSleepMinutes(minutes); }
  // The frame wants a pointer, so it gets the address of this by-value parameter. That address is
  // valid only until the call returns, and the frame has to read the flag before then.
  void SetRestartFlag(BOOL restart) override { f_.SetRestartFlag(&restart); }

 private:
  CMainFrame& f_;
};

}  // namespace

// Holds the adapters by value in one allocation. Defining it here keeps the adapter classes out of
// the header, where CFramePageHost knows only the name.
struct CFramePageHost::Links {
  explicit Links(CMainFrame& frame)
      : views(frame),
        tuning(frame),
        boxes(frame),
        bars(frame),
        osd(frame),
        access(frame),
        config(frame),
        session(frame) {}
  // The host aggregate is built from these very objects, so they must stay at a fixed address.
  // They do, because Links sits behind a unique_ptr and CFramePageHost cannot be copied.
  ViewsLink views;
  TuningLink tuning;
  BoxesLink boxes;
  BarsLink bars;
  OsdLink osd;
  AccessLink access;
  ConfigLink config;
  SessionLink session;
};

// m_pHost is built from m_pLinks, which works because m_pLinks is declared first in the class and
// members are initialized in declaration order. Swapping the declarations would read a pointer not
// yet constructed. The aggregate is filled by position, so a role added to PageHost must be added
// here at the same place.
CFramePageHost::CFramePageHost(CMainFrame& frame)
    : m_pLinks(std::make_unique<Links>(frame)),
      m_pHost(
          std::make_unique<PageHost>(PageHost{frame, m_pLinks->views, m_pLinks->tuning, m_pLinks->boxes, m_pLinks->bars,
                                              m_pLinks->osd, m_pLinks->access, m_pLinks->config, m_pLinks->session})) {}

// Defaulted here and not in the header because deleting Links needs its full definition. Members
// go in reverse order, so the aggregate is destroyed before the adapters it was built from.
CFramePageHost::~CFramePageHost() = default;
