// MainFrameUtil_test.cpp: the frame's small services on the simulated engine: the sleep time in
// the schedule service (steps, typed digits, failures, the close at its end), the next audio
// track, the tray record, the help document's opener, accelerators, DiSEqC and the set-top-box
// forwards.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/FrameUtil.h"
#include "app/shell/testing/ActionFrame.h"
#include "app/shell/testing/FakeDvd.h"
#include "engine/core/TextUtil.h"
#include "engine/program/ProgramInfos.h"
#include "app/shell/SkinFormat.h"
#include "platform/base/testing/TempDir.h"
#include "engine/program/ScheduleMonitor.h"
#include "outside/services/schedule/testing/FakeScheduleService.h"
#include "platform/com/CoInit.h"
#include "platform/sys/Shell.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/controls/ControlMessages.h"

namespace {

using zanti::shell::testing::ActionFrameTest;
using zanti::shell::testing::FakeDvd;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace vs = video_state;
namespace zs = zoutside::schedule;

class FrameUtil : public ActionFrameTest {
 protected:
  void SetUp() override {
    ActionFrameTest::SetUp();
    if (HasFatalFailure()) return;
    coInit_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    frame_.m_pScheduleMonitor = std::make_unique<ZANTITV::PROGRAM::ScheduleMonitor>(frame_.m_hWnd);
    ASSERT_TRUE(frame_.m_pScheduleMonitor->InitScheduleServ());
  }
  void TearDown() override {
    frame_.m_pScheduleMonitor.reset();
    if (coInit_) CoUninitialize();
    ActionFrameTest::TearDown();
  }
  // The service's sleep time as a fresh one holds it: seconds left, 0 when none runs.
  void Remaining(int seconds) {
    if (seconds)
      fake_->SetSleepTime(0, seconds);
    else
      fake_->CancelSleepTime();
  }
  CString Skin(int id) const {
    CString text;
    frame_.m_pResHolder->LoadStrById(id, &text);
    return text;
  }
  // Calls of the engine's journal since `from` whose text holds `what`.
  size_t EngineCalls(size_t from, const std::string& what) const {
    const std::vector<std::string> texts = h_.Texts();
    size_t n = 0;
    for (size_t i = from; i < texts.size(); ++i) n += texts[i].find(what) != std::string::npos;
    return n;
  }

  // A programme the list's lookups find; the list takes it.
  static BaseProgramInfo* Programme(int uid) {
    auto* program = new BaseProgramInfo;
    program->SetUid(uid);
    program->SetEnable(1);
    program->servicetype = 1;
    return program;
  }

  zs::testing::ScopedFakeScheduleService fake_;
  bool coInit_ = false;
};

TEST_F(FrameUtil, TheSleepKeyStepsMultiplesOfThirtyAndSetsOtherTimesAgain) {
  const struct {
    const char* what;
    int remaining, minutes, seconds;
  } rows[] = {
      {"none running starts at 30", 0, 30, 1800},
      {"90 goes to 120", 90 * 60, 120, 7200},
      {"120 switches it off", 120 * 60, 0, 0},
      {"a started minute counts whole: 44:10 is 45, set again", 44 * 60 + 10, 45, 2700},
      {"29:01 counts as 30 and steps on", 29 * 60 + 1, 60, 3600},
      {"beyond 120 a multiple still steps", 150 * 60, 180, 10800},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Remaining(row.remaining);
    EXPECT_EQ(frame_.CycleSleepTime(), row.minutes);
    EXPECT_EQ(fake_->SleepSeconds(), row.seconds);
  }
  Remaining(0);
  std::vector<int> presses;
  for (int i = 0; i < 5; ++i) {
    presses.push_back(frame_.CycleSleepTime());
    Remaining(presses.back() * 60);  // the service counts down between presses; none here
  }
  EXPECT_EQ(presses, (std::vector<int>{30, 60, 90, 120, 0}));
}

TEST_F(FrameUtil, TheSleepTimeLeftCountsAStartedMinuteWhole) {
  const struct {
    int remaining, minutes;
  } rows[] = {{0, 0}, {1, 1}, {60, 1}, {61, 2}, {44 * 60 + 10, 45}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.remaining);
    Remaining(row.remaining);
    int minutes = -1;
    EXPECT_TRUE(frame_.GetSleepMinutesLeft(&minutes));
    EXPECT_EQ(minutes, row.minutes);
  }
  fake_->SetResult(zs::kGetSleepTime, E_FAIL);
  int minutes = -1;
  EXPECT_FALSE(frame_.GetSleepMinutesLeft(&minutes));
  EXPECT_EQ(minutes, 0);
}

TEST_F(FrameUtil, TheSleepTimeGoesWithTheStoredSleepMode) {
  ASSERT_EQ(frame_.m_pConfigure->SetSleepMode(3), ERROR_SUCCESS);
  EXPECT_EQ(frame_.CycleSleepTime(), 30);
  EXPECT_EQ(fake_->SleepMode(), 3);
}

TEST_F(FrameUtil, AFailingServiceLeavesTheSleepTimeAsItWas) {
  Remaining(600);
  fake_->SetResult(zs::kSetSleepTime, E_FAIL);
  frame_.SetSleepMinutes(60);
  EXPECT_EQ(fake_->SleepSeconds(), 600);
  fake_->SetResult(zs::kGetSleepTime, E_FAIL);
  EXPECT_EQ(frame_.CycleSleepTime(), 0) << "an unreadable time sets nothing";
  EXPECT_EQ(fake_->SleepSeconds(), 600);
  frame_.m_pScheduleMonitor.reset();
  EXPECT_EQ(frame_.CycleSleepTime(), 0) << "without the service";
  EXPECT_EQ(frame_.AppendSleepDigit(L'5'), 5);
  EXPECT_EQ(frame_.ApplySleepTime(), 5);
}

TEST_F(FrameUtil, TypedSleepDigitsApplyAtTheThirdOrWhenTheDisplayTimesOut) {
  const struct {
    const char* what;
    std::wstring digits;
    std::vector<int> answers;  // one per digit
    bool timeout;
    int applied, seconds;
  } rows[] = {
      {"1, 2, 0 sets 120 at the third digit", L"120", {1, 12, 120}, false, 0, 7200},
      {"0 alone and the timeout cancels", L"0", {0}, true, 0, 0},
      {"two digits wait for the timeout", L"45", {4, 45}, true, 45, 2700},
      {"leading zeros count as digits", L"007", {0, 0, 7}, false, 0, 420},
      {"other characters are not typed", L"4x5", {4, 4, 45}, true, 45, 2700},
      {"nothing typed applies nothing", L"", {}, true, 0, 600},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    Remaining(600);
    std::vector<int> answers;
    for (wchar_t c : row.digits) answers.push_back(frame_.AppendSleepDigit(c));
    EXPECT_EQ(answers, row.answers);
    if (row.timeout) {
      EXPECT_EQ(frame_.ApplySleepTime(), row.applied);
    }
    EXPECT_EQ(fake_->SleepSeconds(), row.seconds);
    EXPECT_TRUE(frame_.GetSleepDigits().IsEmpty());
  }
}

TEST_F(FrameUtil, MenuSleepItemsSetTheirMinutesAndTheSleepKeyDropsTypedDigits) {
  const struct {
    int minutes, answer, seconds;
  } rows[] = {{30, 30, 1800}, {120, 120, 7200}, {0, 0, 0}, {-5, 0, 0}, {1800, 1800, 108000},
               // too long for the seconds: nothing set, the earlier time stays
               {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 108000}};
  Remaining(600);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.minutes);
    EXPECT_EQ(frame_.SetSleepMinutes(row.minutes), row.answer);
    EXPECT_EQ(fake_->SleepSeconds(), row.seconds);
  }
  frame_.AppendSleepDigit(L'9');
  frame_.CycleSleepTime();
  EXPECT_TRUE(frame_.GetSleepDigits().IsEmpty());
  EXPECT_EQ(frame_.ApplySleepTime(), 0);
}

TEST_F(FrameUtil, TheSleepTimesEndClosesTheFrame) {
  frame_.SetSleepMinutes(30);
  ASSERT_EQ(fake_->SleepSeconds(), 1800);
  fake_->Fire(zs::kDispOnInvokeCloseAP, {});
  MSG msg{};
  EXPECT_TRUE(PeekMessageW(&msg, frame_.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(FrameUtil, NextAudioTrackOfADvdWrapsAtTheStreamsAvailable) {
  FakeDvd dvd;
  dvd.audioStreams = 2;
  View()->m_nState = vs::kDvd;
  View()->m_pDvdInfo = &dvd;
  View()->m_pDvdControl = &dvd;
  std::vector<ULONG> streams;
  for (int i = 0; i < 3; ++i) {
    frame_.NextAudioTrack();
    streams.push_back(dvd.audio);
  }
  EXPECT_EQ(streams, (std::vector<ULONG>{1, 0, 1}));
  View()->m_pDvdInfo = nullptr;
  View()->m_pDvdControl = nullptr;
  View()->m_nState = vs::kBlank;
}

TEST_F(FrameUtil, NextAudioTrackGoesToTheDeviceOrTheSubViewAndDropsARestoredMode) {
  ProgramInfos list(folder_.Wide("user/list.xml"));
  list.AddProgram(Programme(1));
  const struct {
    const char* what;
    int state, uid;
    bool withList;
    size_t deviceSteps;  // the analog device's audio-mode steps
    int restore;
  } rows[] = {
      {"the view's programme found: the timer's mode goes", vs::kPreview, 1, true, 1, 0},
      {"a lookup miss keeps it", vs::kPreview, 9, true, 1, 1},
      {"without a list", vs::kPreview, 1, false, 1, 1},
      {"a sub-view of the multi-programme view steps its own", vs::kZonviewSub, 1, true, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    View()->m_nState = row.state;
    View()->m_nProgramUid = row.uid;
    View()->m_pProgramList = row.withList ? &list : nullptr;
    View()->m_bRestoreAudioMode = 1;
    View()->m_nProgramAudioMode = 2;
    const size_t from = h_.Texts().size();
    frame_.NextAudioTrack();
    EXPECT_EQ(EngineCalls(from, "SetTVAudioMode(-1)"), row.deviceSteps);
    EXPECT_EQ(View()->m_bRestoreAudioMode, row.restore);
    EXPECT_EQ(View()->m_nProgramAudioMode, row.restore ? 2 : 0);
  }
  View()->m_pProgramList = nullptr;
  View()->m_nState = vs::kBlank;
}

TEST_F(FrameUtil, TheCaptionSwitchInvertsOnTheCurrentView) {
  View()->m_bCaption = 0;
  frame_.ToggleSubtitle();
  EXPECT_EQ(View()->m_bCaption, 1);
  frame_.ToggleSubtitle();
  EXPECT_EQ(View()->m_bCaption, 0);
}

TEST_F(FrameUtil, TheTrayTipListsTheRecordingViewsAndGoesWithTheLast) {
  ProgramInfos list(folder_.Wide("user/list.xml"));
  BaseProgramInfo* program = Programme(1);
  program->SetChNo(7);
  program->SetProgramName(L"Harbour TV");
  list.AddProgram(program);
  const CString recording = Skin(229);
  auto external = [&](int text) { return recording + L" - " + (text ? Skin(text) : CString()); };
  const CString tuner = Skin(577);
  auto tunerLine = [&](LPCWSTR name, LPCWSTR number) {
    return zanti::shell::FormatSkinText(tuner, {name, number}, L"%s %s");
  };
  const struct {
    const char* what;
    int kind;
    bool withList;
    CString line;
  } rows[] = {
      {"S-Video", 3, false, external(117)},
      {"composite", 2, false, external(116)},
      {"component", 11, false, external(520)},
      {"HDMI", 12, false, external(571)},
      {"D-Sub names no input", 13, false, external(0)},
      {"a tuner with its programme", 5, true, tunerLine(L"Harbour TV", L"7")},
      {"a tuner without a list", 5, false, tunerLine(L"", L"")},
  };
  CVideoWnd* view = View();
  frame_.ShowTrayIcon(TRUE);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    view->m_nState = vs::kRecord;
    view->m_nSourceKind = row.kind;
    view->m_nProgramUid = 1;
    view->m_pProgramList = row.withList ? &list : nullptr;
    frame_.UpdateTrayTip();
    EXPECT_EQ(std::wstring(frame_.GetTrayIconRecord().m_strTip.GetString()), row.line.Left(127).GetString());
  }
  // Two recording views: one line each, the last without its line break.
  CVideoWnd* second = frame_.AddView(1);
  second->m_nState = vs::kRecord;
  second->m_nSourceKind = 3;
  view->m_nSourceKind = 2;
  view->m_pProgramList = nullptr;
  frame_.UpdateTrayTip();
  EXPECT_EQ(std::wstring(frame_.GetTrayIconRecord().m_strTip.GetString()),
            (external(116) + L"\n" + external(117)).Left(127).GetString());
  second->m_nState = vs::kBlank;
  view->m_nState = vs::kPreview;
  frame_.UpdateTrayTip();
  EXPECT_FALSE(frame_.IsTrayIconShown());
  EXPECT_TRUE(frame_.GetTrayIconRecord().m_strTip.IsEmpty());
  view->m_nState = vs::kBlank;
}

TEST_F(FrameUtil, ALongTrayTipIsCutAt127Characters) {
  ProgramInfos list(folder_.Wide("user/list.xml"));
  BaseProgramInfo* program = Programme(1);
  program->SetProgramName(CString(std::wstring(300, L'n').c_str()));
  list.AddProgram(program);
  View()->m_nState = vs::kRecord;
  View()->m_nSourceKind = 5;
  View()->m_nProgramUid = 1;
  View()->m_pProgramList = &list;
  frame_.ShowTrayIcon(TRUE);
  frame_.UpdateTrayTip();
  EXPECT_EQ(frame_.GetTrayIconRecord().m_strTip.GetLength(), 127);
  View()->m_pProgramList = nullptr;
  View()->m_nState = vs::kBlank;
}

TEST_F(FrameUtil, TheTrayShowsOnceAndATipWaitsForTheIcon) {
  EXPECT_FALSE(frame_.IsTrayIconShown());
  View()->m_nState = vs::kRecord;
  View()->m_nSourceKind = 2;
  frame_.UpdateTrayTip();
  EXPECT_TRUE(frame_.GetTrayIconRecord().m_strTip.IsEmpty()) << "no icon, no tip";
  frame_.ShowTrayIcon(TRUE);
  frame_.ShowTrayIcon(TRUE);
  EXPECT_TRUE(frame_.IsTrayIconShown());
  frame_.ShowTrayIcon(FALSE);
  EXPECT_FALSE(frame_.IsTrayIconShown());
  View()->m_nState = vs::kBlank;
}

// A helper window that, once the frame's box is open, reads its text and answers it.
class BoxReader {
 public:
  explicit BoxReader(CMainFrame* frame) : frame_(frame) {
    window_ = zplatform::win::testing::MakeWindow(WS_POPUP, nullptr, {0, 0, 10, 10}, 0, 0,
                                                  [this](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
                                                    if (msg != kRead) return false;
                                                    Read();
                                                    *r = 0;
                                                    return true;
                                                  });
  }
  ~BoxReader() { DestroyWindow(window_); }
  BoxReader(const BoxReader&) = delete;
  BoxReader& operator=(const BoxReader&) = delete;
  // Call before the frame shows its box: the box's loop dispatches the request.
  void Arm() { PostMessageW(window_, kRead, 0, 0); }
  CString text;
  bool shown = false;

 private:
  static constexpr UINT kRead = WM_APP + 77;
  void Read() {
    CMessageBox* box = frame_->GetMessageBox();
    if (!box) return;
    shown = true;
    for (const CString& line : box->GetLines()) text += line;
    frame_->PostMessage(WM_CONTROL_RESULT, 3024, IDOK);
  }
  CMainFrame* frame_;
  HWND window_ = nullptr;
};

TEST_F(FrameUtil, HelpOpensTheGuideAndTellsAMissingFileOrHandler) {
  const struct {
    const char* what;
    INT_PTR result;
    int text;  // 0: no box
  } rows[] = {
      {"opened", 42, 0},
      {"the guide is missing", SE_ERR_FNF, 1025},
      {"nothing opens documents", SE_ERR_NOASSOC, 1024},
      {"another failure is silent", SE_ERR_ACCESSDENIED, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<CString> opened;
    frame_.SetDocumentOpener([&](const CString& path) {
      opened.push_back(path);
      return row.result;
    });
    BoxReader reader(&frame_);
    reader.Arm();
    frame_.OnHelp();
    zplatform::win::testing::Pump();
    EXPECT_EQ(opened, (std::vector<CString>{frame_.m_pConfigure->GetAppPath() + L"/Guide.html"}));
    EXPECT_EQ(reader.shown, row.text != 0);
    if (row.text) {
      CString expected = Skin(row.text);
      expected.Remove(L'\n');
      expected.Remove(L' ');
      reader.text.Remove(L' ');
      EXPECT_EQ(reader.text, expected);
    }
  }
}

TEST(HelpDocument, TheGuideTheHelpButtonOpensLiesBesideTheProgram) {
  const std::string guide = zplatform::base::testing::ReadFileBytes(ZANTI_BIN_DIR "/Guide.html");
  EXPECT_NE(guide.find("<html lang=\"en\">"), std::string::npos) << "a page in the skin's language";
  for (const char* part : {"The first start", "Live TV", "The remote control"})
    EXPECT_NE(guide.find(part), std::string::npos) << part;
}

TEST_F(FrameUtil, AcceleratorsTakeOnlyKeysTypedIntoTheFrame) {
  ACCEL accel{FVIRTKEY, VK_F2, 3002};
  frame_.m_hAccel = CreateAcceleratorTableW(&accel, 1);
  ASSERT_NE(frame_.m_hAccel, nullptr);
  HWND child = zplatform::win::testing::MakeWindow(WS_CHILD, frame_.m_hWnd, {0, 0, 10, 10});
  ASSERT_NE(child, nullptr);
  MSG toFrame{frame_.m_hWnd, WM_KEYDOWN, VK_F2, 0, 0, {}};
  MSG toChild{child, WM_KEYDOWN, VK_F2, 0, 0, {}};
  MSG other{frame_.m_hWnd, WM_KEYDOWN, VK_F3, 0, 0, {}};
  EXPECT_TRUE(frame_.PreTranslateMessage(&toFrame));
  EXPECT_FALSE(frame_.PreTranslateMessage(&other));
  EXPECT_FALSE(frame_.PreTranslateMessage(&toChild));
  DestroyWindow(child);
  DestroyAcceleratorTable(frame_.m_hAccel);
  frame_.m_hAccel = nullptr;
}

TEST_F(FrameUtil, TheDiseqcSenderIsOnlyForDevicesThatSupportIt) {
  const int count = frame_.m_MorlControl.GetDeviceCount();
  EXPECT_EQ(frame_.GetDiseqcSender(-1), nullptr);
  EXPECT_EQ(frame_.GetDiseqcSender(count), nullptr);
  int supporting = -1;
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const bool supports = frame_.m_MorlControl.IsSupportDiSEqC(i) != FALSE;
    EXPECT_EQ(frame_.GetDiseqcSender(i) != nullptr, supports);
    if (supports) supporting = i;
  }
  ASSERT_GE(supporting, 0) << "the air has a satellite card";
  EXPECT_EQ(frame_.GetDiseqcSender(supporting), frame_.GetDiseqcSender(supporting)) << "made once";
}

TEST_F(FrameUtil, AProgrammesSwitchCommandGoesFirstElseItsPositionerCommand) {
  int sat = -1;
  for (int i = 0; i < frame_.m_MorlControl.GetDeviceCount(); ++i)
    if (frame_.m_MorlControl.IsSupportDiSEqC(i)) sat = i;
  ASSERT_GE(sat, 0);
  BaseProgramInfo program;
  EXPECT_FALSE(frame_.SendProgramDiseqc(&program)) << "the current device has no DiSEqC";
  frame_.AddView(sat);
  frame_.SetCurrentIndex(1);
  ZANTITV::PROGRAM::DiseqcCommandRecord toSwitch, toMotor;
  toSwitch.sequence = toMotor.sequence = 1;
  toSwitch.length = toMotor.length = 4;
  toSwitch.message = {0xE0, 0x10, 0x38, 0xF0};
  toMotor.message = {0xE0, 0x31, 0x6B, 0x01};
  const struct {
    const char* what;
    bool withSwitch, withMotor;
    const char* sent;  // the message bytes sent; null: nothing
  } rows[] = {
      {"the switch", true, true, "e01038f0"},
      {"the positioner without a switch", false, true, "e0316b01"},
      {"neither", false, false, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    program.SetSwitchCommand(row.withSwitch ? toSwitch : ZANTITV::PROGRAM::DiseqcCommandRecord{});
    program.SetMotorCommand(row.withMotor ? toMotor : ZANTITV::PROGRAM::DiseqcCommandRecord{});
    const size_t from = h_.Texts().size();
    EXPECT_TRUE(frame_.SendProgramDiseqc(&program));
    EXPECT_EQ(EngineCalls(from, "SendCommand("), row.sent ? 1u : 0u);
    if (row.sent) {
      EXPECT_EQ(EngineCalls(from, row.sent), 1u);
    }
  }
  frame_.SetCurrentIndex(0);
}

TEST_F(FrameUtil, The3DSettingsAreTheCurrentDevicesOwn) {
  EXPECT_EQ(frame_.Get3DSettings(), nullptr) << "none loaded";
  frame_.m_3DSettings.resize(2);
  frame_.m_3DSettings[1].nDisplayMode = 4;
  frame_.AddView(1);
  frame_.SetCurrentIndex(1);
  ASSERT_NE(frame_.Get3DSettings(), nullptr);
  EXPECT_EQ(frame_.Get3DSettings()->nDisplayMode, 4);
  frame_.SetCurrentIndex(0);
  EXPECT_EQ(frame_.Get3DSettings(), &frame_.m_3DSettings[0]);
}

TEST_F(FrameUtil, TheInputRestoreLeavesOtherCardsAlone) {
  View()->m_nSourceKind = 2;
  View()->m_nInputIndex = 1;
  frame_.RestoreViewInputSource(1, 0);
  EXPECT_EQ(View()->m_nSourceKind, 2);
  EXPECT_EQ(View()->m_nInputIndex, 1);
}

TEST_F(FrameUtil, SetTopBoxFormsForwardToTheRemoteInputOrDoNothing) {
  constexpr LPCWSTR kBox = L"Box #";
  EXPECT_EQ(frame_.GetIrDisplayMode(L"ZantiQuorvane", kBox), 0);
  frame_.IrSendKey(L"ZantiQuorvane", kBox, L"12", L"");
  frame_.IrSendNumber(L"ZantiQuorvane", kBox, 0);
  EXPECT_EQ(frame_.GetStbInputSource(kBox), 0);

  CInformer informer(&frame_, &frame_.m_MorlControl);
  frame_.m_pInformer = &informer;
  HKEY key = nullptr;
  const std::wstring path = std::wstring(zoutside::irblaster::kDeviceKey) + L"\\Box #\\ZantiQuorvane";
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD mode = 2;
  RegSetValueExW(key, L"DisplayMode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&mode), sizeof mode);
  RegCloseKey(key);
  EXPECT_EQ(frame_.GetIrDisplayMode(L"ZantiQuorvane", kBox), 2);
  informer.m_strPendingKey = L"7";
  informer.m_nPendingKeyState = 1;
  frame_.IrSendNumber(L"ZantiQuorvane", kBox, 0);
  EXPECT_EQ(informer.m_nPendingKeyState, 0);
  EXPECT_EQ(informer.GetPendingIrText(), L"7");
  frame_.IrSendKey(L"ZantiQuorvane", kBox, L"12", L"");
  EXPECT_TRUE(informer.GetPendingIrText().IsEmpty());
  frame_.m_pInformer = nullptr;
}

TEST_F(FrameUtil, DeletingACustomProfileAlsoDeletesItsSettings) {
  const GUID id = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
  const CString key = GuidToString(id);
  ASSERT_EQ(frame_.m_pConfigure->SetCustomProfileName(key, L"Mine"), ERROR_SUCCESS);
  ZANTITV::PROGRAM::CWmfProfileManager* profiles = frame_.GetWmfProfileManager();
  ASSERT_NE(profiles, nullptr);
  profiles->AddCustomProfile(id, nullptr);
  ASSERT_TRUE(profiles->DeleteCustomProfile(id));
  CString name;
  EXPECT_EQ(frame_.m_pConfigure->GetCustomProfileName(key, name), ERROR_FILE_NOT_FOUND);
}

TEST(FileTimeDiff, MillisecondsOfTheDifferenceInEitherOrderWithoutWrapping) {
  using zanti::shell::frame::FileTimeDiffMs;
  constexpr uint64_t kBase = 133000000000000000ULL;  // a time of this century
  constexpr uint64_t kDay = 10000ULL * 1000 * 86400;
  const struct {
    uint64_t a, b;
    int32_t ms;
  } rows[] = {
      {kBase, kBase, 0},
      {kBase, kBase + 10000, 1},
      {kBase, kBase + 19999, 1},  // truncated
      {kBase + 25000, kBase, -2},
      {kBase, kBase + kDay, 86400000},
      {kBase, kBase + 100 * kDay, 2147483647},  // beyond 32 bits
      {kBase + 100 * kDay, kBase, -2147483647 - 1},
  };
  for (const auto& row : rows) EXPECT_EQ(FileTimeDiffMs(row.a, row.b), row.ms) << row.a << " " << row.b;
}

}  // namespace
