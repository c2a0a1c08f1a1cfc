// MockPageHost.h: the page host roles as gMock objects, so a page's unit test can run without
// the main frame. Every role is a NiceMock: calls the test does not expect answer 0, null or
// nothing; the window is a plain CWnd the test may create.
// The constructors and destructors live in MockPageHost.cpp: there the mocks' vtables, and with
// them every mocked method, are compiled once rather than in each test file that includes this.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <vector>

#include "engine/core/CardInfo.h"
#include "engine/program/RecProgInfo.h"
#include "platform/gdi/Geometry.h"
#include "platform/win/Wnd.h"
#include "ui/pages/framework/PageHost.h"

namespace zanti::pages::testing {

// Lets a test script what a page sees of its host and check what the page asks of it. Each host
// interface has one mock class; MockPageHost owns one of each plus a window and gathers them into
// the PageHost that a page linker takes. The page's calls go through that aggregate to the mocks,
// where ON_CALL sets answers and EXPECT_CALL checks calls. The mocks keep no state: calling a
// setter does not change what the matching getter answers, so a test scripts both. Expectations
// must be set before the page code that should meet them runs.
class MockViews : public IPageViews {
 public:
  MockViews();
  ~MockViews() override;

  MOCK_METHOD(int, GetVideoWindowCount, (), (const, override));
  // Answers null even for an index below a scripted GetVideoWindowCount, so a test with several
  // views scripts the count and the windows together.
  MOCK_METHOD(CVideoWnd*, GetVideoWindowAt, (int), (const, override));
  MOCK_METHOD(CVideoWnd*, GetCurrentVideoWindow, (), (const, override));
  MOCK_METHOD(int, GetCurrentIndex, (), (const, override));
  MOCK_METHOD(int, GetDeviceIdAt, (int), (const, override));
  MOCK_METHOD(int, GetDeviceStateAt, (int), (const, override));
  MOCK_METHOD(BOOL, IsMultiView, (), (const, override));
  MOCK_METHOD(BOOL, IsKeepMultiView, (), (const, override));
  MOCK_METHOD(BOOL, IsZonviewMode, (), (const, override));
  MOCK_METHOD(void, MoveVideoWindow, (const RECT&), (override));
  MOCK_METHOD(void, MoveVideoWindowAt, (int, const RECT&), (override));
  MOCK_METHOD(void, SelectVideoWindow, (CVideoWnd*), (override));
  MOCK_METHOD(void, SelectActiveDevice, (), (override));
  MOCK_METHOD(bool, IsCurrentDeviceInterface, (LPARAM), (override));
  MOCK_METHOD(bool, LeavePip, (), (override));
  MOCK_METHOD(BOOL, GetMultiActiveFlag, (), (const, override));
  MOCK_METHOD(void, ClearMultiActiveFlag, (), (override));
  MOCK_METHOD(void, SetVideoSuppressed, (BOOL), (override));
  MOCK_METHOD(BOOL, IsVideoSuppressed, (), (const, override));
  MOCK_METHOD(void, SetPageModeFlag, (int, BOOL), (override));
  MOCK_METHOD(BOOL, GetPageModeFlag, (int), (const, override));
  MOCK_METHOD(int, GetDeviceCount, (), (override));
  MOCK_METHOD(int, GetCurrentDeviceId, (), (override));
  MOCK_METHOD(CString, GetCurrentDeviceName, (), (override));
  MOCK_METHOD(int, GetCurrentDeviceState, (), (override));
  MOCK_METHOD(int, GetCurrentSourceKind, (), (const, override));
  MOCK_METHOD(BOOL, IsCurrentDeviceModel, (int), (override));
  // The CardInfo is left unwritten by default. A test that answers TRUE also needs an action that
  // fills it, such as a lambda writing through the pointer.
  MOCK_METHOD(BOOL, GetCardInfo, (int, CardInfo*, BOOL), (override));
  MOCK_METHOD(BOOL, IsRadioMode, (), (const, override));
  MOCK_METHOD(BOOL, HasMultiplePrograms, (), (const, override));
  MOCK_METHOD(BOOL, IsOnlyCaptureDevice, (), (const, override));
  MOCK_METHOD(int, GetVideoRender, (), (const, override));
  MOCK_METHOD(int, HasNativeCountryName, (int*), (override));
  // ElementsAre matches the list in order; UnorderedElementsAre matches it when the order does not
  // matter.
  MOCK_METHOD(void, ReinitializeDevices, (const std::vector<int>&), (override));
  MOCK_METHOD(int, GetAspectRatioMode, (), (const, override));
  MOCK_METHOD(int, SetAspectRatioMode, (int), (override));
  MOCK_METHOD(int, GetAspectRatioType, (), (const, override));
  MOCK_METHOD(void, ChangeDevice, (int), (override));
  MOCK_METHOD(void, SetVideoRender, (int), (override));
};

// The start and stop calls only return a number and change nothing else, so a test that needs the
// state after a start scripts the matching queries itself.
class MockTuning : public IPageTuning {
 public:
  MockTuning();
  ~MockTuning() override;

  MOCK_METHOD(ZANTITV::PROGRAM::ProgramCollector*, GetProgramCollector, (), (const, override));
  MOCK_METHOD(ZANTITV::PROGRAM::ProgramInfos*, GetCurrentProgramList, (), (const, override));
  MOCK_METHOD(int, GetCurrentProgramId, (), (const, override));
  MOCK_METHOD(void, SetCurrentProgramId, (int), (override));
  // Neither string is written by default. Answering true without an action that fills them leaves
  // the page reading whatever it passed in.
  MOCK_METHOD(bool, GetCurrentProgramName, (CString*, CString*), (override));
  MOCK_METHOD(int, GetProgramLookupMode, (), (const, override));
  MOCK_METHOD(bool, HasCableChannelPlans, (int), (const, override));
  MOCK_METHOD(int, SwitchProgramList, (const CString&, int, BOOL), (override));
  MOCK_METHOD(int, SendProgramDiseqc, (ZANTITV::PROGRAM::BaseProgramInfo*), (override));
  MOCK_METHOD(int, RecallProgram, (), (override));
  MOCK_METHOD(ZANTITV::CONTROL::DiSEqCCommandTable*, GetDiseqcSender, (int), (override));
  MOCK_METHOD(int, ChangeSource, (const RECT*, int, int, BOOL, BOOL), (override));
  MOCK_METHOD(int, ChannelUp, (), (override));
  MOCK_METHOD(int, ChannelDown, (), (override));
  // Null by default. For code that locks it, return the address of one CMutex owned by the test,
  // the same on each call, so that callers really share it.
  MOCK_METHOD(CMutex*, GetChannelChangeMutex, (), (override));
  // The function is received but not run, so nothing the page put inside it happens by default. To
  // run it at once on the calling thread, give an action that calls the second argument.
  MOCK_METHOD(void, PostChannelStep, (bool, std::function<int()>), (override));
  MOCK_METHOD(void, AddChannelDigit, (wchar_t), (override));
  MOCK_METHOD(int, ApplyChannelNumber, (), (override));
  MOCK_METHOD(int, StartPreview, (const RECT*), (override));
  // Match the text arguments with StrEq; a bare literal in an expectation compares addresses, not
  // characters.
  MOCK_METHOD(int, StartRecord, (const RECT*, LPCWSTR, LPCWSTR, int), (override));
  MOCK_METHOD(int, StartTimeShift, (const RECT*), (override));
  MOCK_METHOD(int, StartSnapshot, (), (override));
  MOCK_METHOD(int, StopDevice, (), (override));
  MOCK_METHOD(int, FastForward, (), (override));
  MOCK_METHOD(int, FastRewind, (), (override));
  MOCK_METHOD(void, PlayNext, (), (override));
  MOCK_METHOD(void, PlayPrevious, (), (override));
  // The lists come by pointer: wrap the matcher in Pointee to check their contents, and check them
  // during the call, as the pointer need not stay valid afterwards.
  MOCK_METHOD(void, ToggleMultiView, (const std::vector<CRect>*, const std::vector<CRect>*), (override));
  // This name has two overloads. Expectations tell them apart by argument count, so one on the
  // empty form does not cover calls with a mode and a list.
  MOCK_METHOD(void, ToggleZonview, (), (override));
  MOCK_METHOD(void, ToggleZonview, (int, const std::vector<CRect>*), (override));
  MOCK_METHOD(void, WaitForDeviceInit, (), (override));
  MOCK_METHOD(int, GetTimeshiftEngineKind, (), (const, override));
  MOCK_METHOD(int, VolumeUp, (), (override));
  MOCK_METHOD(int, VolumeDown, (), (override));
  // The BOOL behind the pointer stays as the caller left it unless an action such as
  // SetArgPointee<0> writes it; the same holds for GetMute.
  MOCK_METHOD(int, GetMainMute, (BOOL*), (override));
  MOCK_METHOD(BOOL, GetMute, (BOOL*), (const, override));
  MOCK_METHOD(void, SetMainMute, (int, BOOL), (override));
  MOCK_METHOD(void, NextAudioTrack, (), (override));
  MOCK_METHOD(int, GetAudioChannel, (LONG*), (override));
  // An expectation lists nine matchers, or just the method's name when the arguments do not
  // matter. Counted from 0, the final int pointer is argument 8, the index to use with
  // SetArgPointee.
  MOCK_METHOD(int, StartPlayback,
              (const RECT*, const std::vector<CString>&, const std::vector<CString>*, int, const CRecProgInfo*,
               const CString&, BOOL, BOOL, int*),
              (override));
  // The default is an empty list while GetPlaybackIndex answers 0, which is no valid index into
  // it; script both for a page that looks up the current item.
  MOCK_METHOD(std::vector<CString>, GetPlaybackList, (), (const, override));
  MOCK_METHOD(int, GetPlaybackIndex, (), (const, override));
  MOCK_METHOD(BOOL, GetShuffle, (), (const, override));
  MOCK_METHOD(BOOL, GetRepeat, (), (const, override));
  // Returns a reference, for which gMock has no built-in default. MockPageHost's constructor
  // supplies its recordings list; a MockTuning used alone needs its own ReturnRef before this is
  // called.
  MOCK_METHOD(const std::vector<std::unique_ptr<CRecProgInfo>>&, GetRecProgList, (), (const, override));
  // Does not walk the recordings list. To script a neighbour, match the argument with
  // Ref(*recordings[0]) and return recordings[1].get().
  MOCK_METHOD(const CRecProgInfo*, GetNextRecProg, (const CRecProgInfo&), (const, override));
  MOCK_METHOD(const CRecProgInfo*, GetPrevRecProg, (const CRecProgInfo&), (const, override));
  // Leaves MockPageHost's recordings as they are, so GetRecProgList goes on answering the old
  // list. The unique_ptr items cannot be copied, so an action should inspect them during the call.
  MOCK_METHOD(void, SetRecProgList, (const std::vector<std::unique_ptr<CRecProgInfo>>*), (override));
  MOCK_METHOD(void, SetPlaybackList, (const std::vector<CString>*), (override));
  MOCK_METHOD(void, RemovePlaybackItem, (int), (override));
  MOCK_METHOD(void, SetShuffle, (BOOL), (override));
  MOCK_METHOD(void, SetRepeat, (BOOL), (override));
  MOCK_METHOD(int, StartDvdPlayback, (const RECT*, const CString&), (override));
  MOCK_METHOD(Stereo3DSettings*, Get3DSettings, (), (override));
  MOCK_METHOD(void, Remember3DPlayback, (int), (override));
  MOCK_METHOD(void, RestartAfter3D, (CVideoWnd*, const CRect&, BOOL, BOOL), (override));
  MOCK_METHOD(CString, Get3DSingleFile, (), (const, override));
  MOCK_METHOD(void, FallBackTo2D, (), (override));
  MOCK_METHOD(int, ClosePip, (int), (override));
  MOCK_METHOD(int, ReturnFromPip, (), (override));
};

class MockBoxes : public IPageBoxes {
 public:
  MockBoxes();
  ~MockBoxes() override;

  // The default 0 is none of the Win32 button ids (IDOK is 1, IDCANCEL is 2), so a test of a page
  // that branches on the button must return one.
  MOCK_METHOD(int, ShowMessageBox, (LPCWSTR, LPCWSTR, UINT, int*, BOOL), (override));
  MOCK_METHOD(int, Show3DConfigBox, (LPCWSTR, UINT), (override));
  MOCK_METHOD(BOOL, IsBoxShown, (), (const, override));
  MOCK_METHOD(CMessageBox*, GetMessageBox, (), (const, override));
  MOCK_METHOD(CCICABox*, GetCicaBox, (), (const, override));
};

// Creating a bar answers FALSE and its getter stays null even after the call; a test of a page
// that goes on to use the bar scripts both.
class MockBars : public IPageBars {
 public:
  MockBars();
  ~MockBars() override;

  MOCK_METHOD(CWnd*, GetTitleBar, (), (const, override));
  MOCK_METHOD(CWnd*, GetFunctionBar, (), (const, override));
  MOCK_METHOD(BOOL, CreateTitleBar, (const CRect&, const CRect&), (override));
  MOCK_METHOD(BOOL, CreateFunctionBar, (const CRect&, const CRect&), (override));
  MOCK_METHOD(int, GetToolButtonState, (UINT), (override));
  MOCK_METHOD(BOOL, SetToolButtonState, (int, int), (override));
  MOCK_METHOD(BOOL, GetFadeBars, (), (const, override));
  MOCK_METHOD(void, SetFadeBars, (BOOL), (override));
  MOCK_METHOD(void, ApplyInterfaceLanguage, (int), (override));
  MOCK_METHOD(BOOL, IsMaximized, (), (const, override));
  MOCK_METHOD(BOOL, Is3DFullScreen, (), (const, override));
  MOCK_METHOD(void, Set3DFullScreen, (BOOL), (override));
  MOCK_METHOD(BOOL, IsMaximizedBefore3D, (), (const, override));
  MOCK_METHOD(void, SetMaximizedBefore3D, (BOOL), (override));
};

class MockOsd : public IPageOsd {
 public:
  MockOsd();
  ~MockOsd() override;

  // The question is put in the negative, so the default FALSE leads a page down the path where the
  // OSD can be used.
  MOCK_METHOD(BOOL, IsOsdUnavailable, (int), (override));
  MOCK_METHOD(void, StartAudioModeTimer, (), (override));
  MOCK_METHOD(void, StopAudioModeTimer, (), (override));
};

class MockAccess : public IPageAccess {
 public:
  MockAccess();
  ~MockAccess() override;

  // Both this and AskParentalPassword answer FALSE by default; a test of the unlocked path has to
  // say so.
  MOCK_METHOD(BOOL, IsParentalUnlocked, (), (const, override));
  MOCK_METHOD(BOOL, AskParentalPassword, (), (override));
  MOCK_METHOD(void, CheckParentalControl, (int), (override));
  // The extra parentheses keep the comma in pair<int, int> from splitting the type into two macro
  // arguments; without them MOCK_METHOD does not compile.
  MOCK_METHOD(CString, GetRatingText, (int, (const std::vector<std::pair<int, int>>&)), (const, override));
  MOCK_METHOD(BOOL, UnlockParental, (LPCWSTR), (override));
  MOCK_METHOD(int, GetDownloadedDimensionCount, (), (const, override));
  MOCK_METHOD(RatingRegionTable, GetRatingRegionTable, (int), (const, override));
  MOCK_METHOD(void, CheckParentalControlAll, (), (override));
  MOCK_METHOD(BOOL, IsCaReady, (), (const, override));
  MOCK_METHOD(int, IsCiSlot1Ready, (), (const, override));
  MOCK_METHOD(int, IsCiSlot2Ready, (), (const, override));
  MOCK_METHOD(int, GetCiSlot1Id, (), (const, override));
  MOCK_METHOD(int, GetCiSlot2Id, (), (const, override));
  MOCK_METHOD(void, SetDualCamMode, (BOOL), (override));
  MOCK_METHOD(void, StopCica, (), (override));
  MOCK_METHOD(BOOL, IsDualCamMode, (), (const, override));
};

class MockConfig : public IPageConfig {
 public:
  MockConfig();
  ~MockConfig() override;

  // Null by default, as are the other pointer getters here. An object given through Return stays
  // the test's own and must live as long as the page may use it.
  MOCK_METHOD(CMorlConfigure*, GetConfigure, (), (const, override));
  MOCK_METHOD(CResHolder*, GetResHolder, (), (const, override));
  MOCK_METHOD(CMorlControl*, GetMorlControl, (), (override));
  MOCK_METHOD(ZANTITV::PROGRAM::ScheduleMonitor*, GetScheduleMonitor, (), (const, override));
  MOCK_METHOD(BOOL, IsCCDumpEnabled, (), (const, override));
  MOCK_METHOD(ZANTITV::PROGRAM::CWmfProfileManager*, GetWmfProfileManager, (), (override));
  MOCK_METHOD(void, IrSendKey, (LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR), (override));
  MOCK_METHOD(void, IrSendNumber, (LPCWSTR, LPCWSTR, LONG), (override));
  MOCK_METHOD(int, GetIrDisplayMode, (LPCWSTR, LPCWSTR), (override));
  MOCK_METHOD(void, OpenProgramGuide, (), (override));
  MOCK_METHOD(int, GetStbInputSource, (const CString&), (override));
  MOCK_METHOD(int, GetSkinLanguage, (), (const, override));
};

class MockSession : public IPageSession {
 public:
  MockSession();
  ~MockSession() override;

  MOCK_METHOD(BOOL, IsSuspended, (), (const, override));
  MOCK_METHOD(BOOL, IsWizardRunning, (), (const, override));
  MOCK_METHOD(void, SetWizardRunning, (BOOL, UINT), (override));
  MOCK_METHOD(UINT, GetDeferredMessage, (), (const, override));
  MOCK_METHOD(void, SetDeferredMessage, (UINT), (override));
  MOCK_METHOD(int, GetInstanceState, (), (const, override));
  // Stays null even when a linker has been made from Host(). The linker needs the host first, so a
  // test scripts this answer after building it.
  MOCK_METHOD(CPageLinker*, GetPageLinker, (), (const, override));
  MOCK_METHOD(void, SetLivePageShown, (BOOL), (override));
  MOCK_METHOD(BOOL, IsLivePageShown, (), (const, override));
  // TRUE inside MockPageHost, unlike the other BOOL queries here; a test of a page that waits for
  // devices must answer FALSE.
  MOCK_METHOD(BOOL, IsDeviceInitDone, (), (const, override));
  MOCK_METHOD(BOOL, IsFirstRunPending, (), (const, override));
  MOCK_METHOD(void, ShowLoading, (bool), (override));
  MOCK_METHOD(BOOL, IsLoadingShown, (), (const, override));
  MOCK_METHOD(void, StartFirstRunWizard, (BOOL), (override));
  MOCK_METHOD(void, PromptSetupWizard, (BOOL), (override));
  // Answers 0 on each call, so a loop that ends on another value needs a chain of WillOnce answers
  // finishing with that value.
  MOCK_METHOD(int, TakeNextSetupDevice, (), (override));
  MOCK_METHOD(std::vector<int>, GetPendingSetupViews, (), (const, override));
  MOCK_METHOD(int, CycleSleepTime, (), (override));
  MOCK_METHOD(int, AppendSleepDigit, (wchar_t), (override));
  MOCK_METHOD(int, ApplySleepTime, (), (override));
  MOCK_METHOD(int, SetSleepMinutes, (int), (override));
  MOCK_METHOD(void, SetRestartFlag, (BOOL), (override));
};

// MockPageHost: one mock per role and the PageHost aggregate over them, for a CPageLinker made
// with Host(). Outlives the linker it is handed to.
class MockPageHost {
 public:
  // Binds host_ to the members and sets the two defaults. A later ON_CALL in the test overrides
  // them, and an EXPECT_CALL without an action still uses them.
  MockPageHost();
  ~MockPageHost();
  // host_ and the GetRecProgList default refer to this object's own members, so a copy would still
  // reach into the original. Deleting the copy also leaves no move.
  MockPageHost(const MockPageHost&) = delete;
  MockPageHost& operator=(const MockPageHost&) = delete;

  // Points into this object, so it is valid only while the MockPageHost lives.
  const PageHost* Host() const { return &host_; }

  // Has no window handle until the test creates it.
  CWnd window;
  ::testing::NiceMock<MockViews> views;
  ::testing::NiceMock<MockTuning> tuning;
  ::testing::NiceMock<MockBoxes> boxes;
  ::testing::NiceMock<MockBars> bars;
  ::testing::NiceMock<MockOsd> osd;
  ::testing::NiceMock<MockAccess> access;
  ::testing::NiceMock<MockConfig> config;
  ::testing::NiceMock<MockSession> session;
  // Handed out by reference, so items added later are seen by the next reader. Removing one
  // destroys it and leaves earlier raw pointers to it dangling.
  std::vector<std::unique_ptr<CRecProgInfo>> recordings;  // what GetRecProgList answers

 private:
  // Declared last, so the members it refers to are constructed before it and destroyed after it.
  PageHost host_;
};

}  // namespace zanti::pages::testing
