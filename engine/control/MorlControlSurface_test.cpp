// MorlControlSurface_test.cpp: the control object's operations that add to the layer's: the
// forced OSD mode, the debugger line, the combo half and source kind of the encoder capability
// queries, the callers' forms, and every operation before Init answering failure.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/control/testing/DefaultAirDevices.h"
#include "engine/control/testing/MorlControlOver.h"
#include "engine/core/DebuggerOutput.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zoutside::engine::testing::Harness;

// One noted layer call. The defaulted comparison covers name, index and values, so comparing whole
// lists also fixes the number and the order of the calls.
struct Asked {
  std::string name;
  int index;
  std::vector<LONG> values;  // the leading values the rule may rewrite
  bool operator==(const Asked&) const = default;
};

// Takes the arguments by reference and drops them, so that the generated overrides, which note two
// leading values at most, leave no parameter unreferenced.
template <typename... A>
void Unused(const A&...) {}

template <typename T>
LONG LeadValue(T value) {
  // The constexpr test discards the cast for a pointer, which static_cast could not turn into a
  // LONG, and notes 0 instead.
  if constexpr (std::is_arithmetic_v<T>) return static_cast<LONG>(value);
  else return 0;
}

// The real layer over the default air, noting the operations the tests look at.
class NotingLayer : public ZANTITV::CONTROL::Controllayer {
 public:
  using Controllayer::Controllayer;
  std::vector<Asked> asked;

// The table's lead number is pasted onto this prefix to choose how many arguments are noted: 0
// gives an empty list, 2 gives a1 and a2. A table row with a lead of 3 would need a ZT_LEAD_3
// here. The bodies rely on ZC_PARAMS naming the parameters a1, a2 and so on.
#define ZT_LEAD_0(types)
#define ZT_LEAD_1(types) LeadValue(a1)
#define ZT_LEAD_2(types) LeadValue(a1), LeadValue(a2)
// Builds the override for one table row. The answer 5 is neither FALSE nor TRUE, so a test sees
// whether the control hands back the layer's own number. Output pointers are not written, so
// callers may pass one array for all of them.
#define ZT_QUERY(Name, Rule, lead, types)                             \
  BOOL Name(ZC_PARAMS types) override {                               \
    Unused(ZC_ARGS types);                                            \
    asked.push_back({#Name, index, {ZC_CAT(ZT_LEAD_, lead)(types)}}); \
    return 5;                                                         \
  }
  // Expanding the control's own table keeps this double in step with it: a new row gets its noting
  // override here, and the override keyword makes the compiler reject a row whose types differ
  // from the layer's virtual method.
  ZANTI_MORL_FORMAT_QUERIES(ZT_QUERY)
#undef ZT_QUERY
#undef ZT_LEAD_0
#undef ZT_LEAD_1
#undef ZT_LEAD_2

  BOOL SetOSDMode(int index, int mode) override {
    asked.push_back({"SetOSDMode", index, {mode}});
    return 1;
  }
  // The count is written even when countAnswer is 0, so a caller's form that returned the count
  // without looking at the answer would give 3 where the test expects 0.
  int GetAudioInputCount(int index, LONG* count) override {
    asked.push_back({"GetAudioInputCount", index, {}});
    *count = 3;
    return countAnswer;
  }
  // Gives 4 where the audio count gives 3, so a mix-up of the two operations shows in the result.
  BOOL GetRRTCount(int index, LONG* count) override {
    asked.push_back({"GetRRTCount", index, {}});
    *count = 4;
    return countAnswer;
  }
  BOOL ResizePIPVideoWindow(int index, LONG l, LONG t, LONG r, LONG b) override {
    asked.push_back({"ResizePIPVideoWindow", index, {l, t, r, b}});
    return 1;
  }
  BOOL SetZonviewVideoRect(int index, LONG view, RECT rect) override {
    asked.push_back({"SetZonviewVideoRect", index, {view, rect.left, rect.top, rect.right, rect.bottom}});
    return 1;
  }
  // Reads through the first three pointers, so they must not be null; the fourth value is not
  // noted. The answer 0 means that a 1 from the control cannot have come from here.
  BOOL SetCamStandard(int index, const LONG* a, const LONG* b, const LONG* c, const LONG*) override {
    asked.push_back({"SetCamStandard", index, {*a, *b, *c}});
    return 0;
  }
  // The two slots get different values, so swapped output pointers would be noticed.
  BOOL GetCamSlotsExistence(int index, LONG* one, LONG* two) override {
    asked.push_back({"GetCamSlotsExistence", index, {}});
    *one = 1, *two = 0;
    return 1;
  }
  // After noting the call this one goes on to the real layer, so the window and the answer are the
  // layer's own.
  BOOL GetVideoWindow(int index, HWND* window) override {
    asked.push_back({"GetVideoWindow", index, {}});
    return Controllayer::GetVideoWindow(index, window);
  }
  int GetCurrentAction(int index) override {
    asked.push_back({"GetCurrentAction", index, {}});
    return -5;  // an error value of the state
  }
  // Shared by the two count operations: 1 says the count was read, 0 plays a failed read.
  int countAnswer = 1;
};

using Control = zanti::control::testing::MorlControlOver<NotingLayer>;

// Capture has no parameter for a destination, so it finds its list here. The pointer must name a
// living vector for as long as the capture is installed.
std::vector<std::wstring>* g_debugger = nullptr;
void Capture(LPCWSTR text) { g_debugger->push_back(text); }

// The base supplies control_ and the device indices: digital_ and analog_ are the two halves of
// one combo card, plain_ is a card without a partner.
class Surface : public zanti::control::testing::DefaultAirTest<Control> {
 protected:
  void SetUp() override {
    DefaultAirTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be checked
    // before the layer is touched. The clearing drops the calls made during initialisation, and
    // the tests start from an empty list.
    if (!HasFatalFailure()) control_.layer->asked.clear();
  }
  NotingLayer& Layer() { return *control_.layer; }
};

TEST_F(Surface, CapabilityQueriesGoToTheHalfThatOwnsTheCapabilityWithTheKindTheLayerExpects) {
  LONG o[14] = {};
  using Call = std::function<BOOL(CMorlControl&, int, LONG, LONG)>;
  // The lambdas give queries with different argument lists one shape, an index and two numbers, so
  // that the loop can call them alike. A number that a query has no use for stays unnamed.
  const Call dvd = [&](CMorlControl& c, int i, LONG, LONG) {
    return c.GetDVDSupportFormat(i, 0, o, o, o, o, o, o, o, o, o, o, o, o);
  };
  const Call card = [&](CMorlControl& c, int i, LONG, LONG) { return c.GetCardSupportFormat(i, o); };
  const Call h264 = [&](CMorlControl& c, int i, LONG analog, LONG) {
    return c.GetH264SupportFormat(i, analog, 0, 0, 0, o, o, o, o, o, o, o, o, o);
  };
  // Here the first number is the analog flag and the second the source kind; the Ex callers below
  // take the kind as their first number.
  const Call h264Ex = [&](CMorlControl& c, int i, LONG analog, LONG kind) {
    return c.GetH264SupportFormatEx(i, analog, kind, 0, 0, 0, o, o, o, o, o, o, o, o, o);
  };
  const Call isMpeg2Ex = [&](CMorlControl& c, int i, LONG kind, LONG) {
    return c.IsMPEG2SupportFormatEx(i, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  };
  const Call mpeg2Ex = [&](CMorlControl& c, int i, LONG kind, LONG) {
    return c.GetMPEG2SupportFormatEx(i, kind, 0, o, o, o, o, o, o, o, o, o, o, o, o);
  };
  const Call timeShiftEx = [&](CMorlControl& c, int i, LONG kind, LONG) {
    return c.IsTimeShiftSupportFormatEx(i, kind, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  };
  const Call pinEx = [&](CMorlControl& c, int i, LONG kind, LONG) {
    return c.GetCapturePinSupportFormatEx(i, kind, 0, o, o);
  };
  CardInfo digitalInfo;
  Layer().GetCardInfo(digital_, &digitalInfo);
  // The expected flag is derived from the digital half's own card info, so the row that uses it
  // holds whether or not that half has an analog source.
  const LONG digitalHasAnalog = digitalInfo.HasAnalogSource() ? 1 : 0;
  // The rows differ by rule as well as by kind. Asked for kind 12, IsMPEG2SupportFormatEx goes to
  // the analog half and GetMPEG2SupportFormatEx to the digital one, both with 11. Kind 11 arrives
  // as 9, while 1 and 5 pass unchanged. The capture pin query turns its 5 into 11.
  const struct {
    const char* what;
    const char* name;
    const Call& call;
    int index;
    LONG a1, a2;
    // What the layer should have noted: the half that was chosen and the leading values after
    // rewriting. The loop fills in the name from the row.
    Asked asked;
  } rows[] = {
      {"DVD of the digital half", "GetDVDSupportFormat", dvd, digital_, 0, 0, {"", analog_, {}}},
      {"DVD of the analog half", "GetDVDSupportFormat", dvd, analog_, 0, 0, {"", analog_, {}}},
      {"a plain card is asked itself", "GetCardSupportFormat", card, plain_, 0, 0, {"", plain_, {}}},
      {"H.264 analog of the digital half", "GetH264SupportFormat", h264, digital_, 1, 0, {"", analog_, {1}}},
      {"H.264 digital of the analog half", "GetH264SupportFormat", h264, analog_, 0, 0, {"", digital_, {0}}},
      {"H.264 digital of the digital half", "GetH264SupportFormat", h264, digital_, 0, 0, {"", digital_, {0}}},
      {"H.264 Ex analog TV", "GetH264SupportFormatEx", h264Ex, digital_, 1, 1, {"", analog_, {1, 1}}},
      {"H.264 Ex HDMI without HD input: partner, its analog flag",
       "GetH264SupportFormatEx",
       h264Ex,
       analog_,
       1,
       12,
       {"", digital_, {digitalHasAnalog, 11}}},
      {"H.264 Ex HDMI of a plain card", "GetH264SupportFormatEx", h264Ex, plain_, 1, 12, {"", plain_, {1, 11}}},
      {"MPEG-2 Ex HDMI", "IsMPEG2SupportFormatEx", isMpeg2Ex, digital_, 12, 0, {"", analog_, {12 - 1}}},
      {"MPEG-2 Ex component", "IsMPEG2SupportFormatEx", isMpeg2Ex, analog_, 11, 0, {"", analog_, {9}}},
      {"MPEG-2 Ex DVB-T unchanged", "IsMPEG2SupportFormatEx", isMpeg2Ex, analog_, 5, 0, {"", analog_, {5}}},
      {"MPEG-2 Ex query HDMI leaves the analog TV half",
       "GetMPEG2SupportFormatEx",
       mpeg2Ex,
       analog_,
       12,
       0,
       {"", digital_, {11}}},
      {"MPEG-2 Ex query analog TV", "GetMPEG2SupportFormatEx", mpeg2Ex, digital_, 1, 0, {"", analog_, {1}}},
      {"time shift Ex component stays without analog TV",
       "IsTimeShiftSupportFormatEx",
       timeShiftEx,
       digital_,
       11,
       0,
       {"", digital_, {9}}},
      {"capture pin Ex always as component", "GetCapturePinSupportFormatEx", pinEx, analog_, 5, 0, {"", analog_, {11}}},
  };
  for (const auto& row : rows) {
    Layer().asked.clear();
    EXPECT_EQ(row.call(control_, row.index, row.a1, row.a2), 5) << row.what;
    Asked expected = row.asked;
    expected.name = row.name;
    // Exactly one call is allowed, so asking both halves fails even when the right one came first.
    // The assertion also has to stop the test before element 0 of an empty list is read.
    ASSERT_EQ(Layer().asked.size(), 1u) << row.what;
    EXPECT_EQ(Layer().asked[0], expected) << row.what;
  }
}

TEST_F(Surface, OsdModeReachesTheLayerAsZeroAndThe3dVideoControlWritesItsDebuggerLine) {
  // Both modes must arrive as 0; with mode 0 alone a control that simply passed the mode on would
  // succeed as well.
  for (int mode : {0, 1}) {
    Layer().asked.clear();
    EXPECT_EQ(control_.SetOSDMode(plain_, mode), 1);
    EXPECT_EQ(Layer().asked, (std::vector<Asked>{{"SetOSDMode", plain_, {0}}})) << mode;
  }
  std::vector<std::wstring> lines;
  g_debugger = &lines;
  ZANTITV::BASE::SetDebuggerOutputCapture(Capture);
  control_.Set3dVideoCtrl(plain_, 1, 2);
  // The capture is taken out before the checks, since an assertion that returns early would
  // otherwise leave Capture pointing at a destroyed vector.
  ZANTITV::BASE::SetDebuggerOutputCapture(nullptr);
  ASSERT_FALSE(lines.empty());
  // The entry line has to be the first one; further lines after it are allowed.
  EXPECT_EQ(lines[0], L"[CMorlControl][Set3dVideoCtrl][ENTRY]");
}

TEST_F(Surface, TheVideoWindowIsAskedOnlyForARecordAndTheActionIsHandedOnAsTheLayerGaveIt) {
  HWND window = nullptr;
  // RecordCount() is the first index past the last record and -1 the one before the first, so both
  // edges of the range are tried.
  EXPECT_EQ(control_.GetVideoWindow(control_.RecordCount(), &window), 0);
  EXPECT_EQ(control_.GetVideoWindow(-1, &window), 0);
  EXPECT_TRUE(Layer().asked.empty()) << "no layer call outside the records";
  control_.GetVideoWindow(plain_, &window);
  EXPECT_EQ(Layer().asked, (std::vector<Asked>{{"GetVideoWindow", plain_, {}}}));

  int action = 0;
  // The answer 1 says that an action was delivered, not that it is a good one: a caller has to
  // look at the sign of the action as well.
  EXPECT_EQ(control_.GetCurrentAction(plain_, &action), 1);
  EXPECT_EQ(action, -5);
}

TEST_F(Surface, TheCallersFormsAnswerTheLayersValuesAndRefuseWhatTheyCannotUse) {
  EXPECT_EQ(control_.GetAudioInputCount(plain_), 3);
  EXPECT_EQ(control_.GetRRTCount(plain_), 4);
  Layer().countAnswer = 0;
  EXPECT_EQ(control_.GetAudioInputCount(plain_), 0) << "a count that could not be read is none";
  EXPECT_EQ(control_.GetRRTCount(plain_), 0);

  Layer().asked.clear();
  // The two calls convert in opposite directions. The rectangle 1, 2, 3, 4 is spread into left,
  // top, right and bottom, and the four numbers 10 to 40 are packed into a RECT behind the view
  // number 2.
  EXPECT_EQ(control_.ResizePIPVideoWindow(plain_, RECT{1, 2, 3, 4}), 1);
  EXPECT_EQ(control_.SetZonviewVideoRect(plain_, 2, 10, 20, 30, 40), 1);
  EXPECT_EQ(Layer().asked, (std::vector<Asked>{{"ResizePIPVideoWindow", plain_, {1, 2, 3, 4}},
                                               {"SetZonviewVideoRect", plain_, {2, 10, 20, 30, 40}}}));

  // The conditional-access model passes the index by pointer; a null one reaches nothing.
  Layer().asked.clear();
  const int index = digital_;
  const LONG a = 1, b = 2, c = 3, zero = 0;
  // Both start at -1, a value the layer double does not write, so the 1 and the 0 checked below
  // must have come through the pointers.
  LONG one = -1, two = -1;
  EXPECT_EQ(control_.GetCamSlotsExistence(&index, &one, &two), 1);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 0);
  EXPECT_EQ(control_.SetCamStandard(&index, &a, &b, &c, &zero), 1) << "both halves asked, their answers ignored";
  EXPECT_EQ(control_.GetCamSlotsExistence(nullptr, &one, &two), 0);
  EXPECT_EQ(control_.SetCamStandard(nullptr, &a, &b, &c, &zero), 0);
  EXPECT_EQ(control_.IsSupportDualCAM(nullptr), 0);
  // Three entries in all: the slots query stays on the half it was given, the standard goes to
  // that half first and then to its partner, and the three calls with a null index add nothing.
  EXPECT_EQ(Layer().asked, (std::vector<Asked>{{"GetCamSlotsExistence", digital_, {}},
                                               {"SetCamStandard", digital_, {1, 2, 3}},
                                               {"SetCamStandard", analog_, {1, 2, 3}}}));

  // Lists and answers for an index outside the records.
  std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  EXPECT_EQ(control_.GetInSources(plain_, &sources, FALSE), 1);
  EXPECT_FALSE(sources.empty());
  EXPECT_EQ(control_.GetInSources(control_.RecordCount(), &sources, FALSE), 0);
  // Starting from -1 shows that the answer is really written. For an index outside the records the
  // output is set to 0 too, so the 1 from the call before does not survive.
  BOOL supported = -1;
  EXPECT_EQ(control_.IsInSourceSupported(analog_, 1, &supported, FALSE), 1);
  EXPECT_EQ(supported, 1);
  EXPECT_EQ(control_.IsInSourceSupported(control_.RecordCount(), 1, &supported, FALSE), 0);
  EXPECT_EQ(supported, 0);
  ZANTITV::DEVICE::InSourceEntry current;
  EXPECT_EQ(control_.GetCurrentInSource(&current, control_.RecordCount()), 0);

  // The capture parameters alone keep the device's wave-in flag.
  control_.Record(analog_)->m_bWaveIn = 1;
  CommParams params;
  // An easily recognised value: finding 9 in the record later shows that the new parameters were
  // stored although the wave-in flag set above was kept.
  params.m_OverscanSize = 9;
  int tuner = -1;
  // Looks up the number of the half's source of kind 1, because SetInSource takes the number
  // together with the kind. Without such a source tuner stays -1.
  for (const auto& source : control_.GetInSources(analog_, FALSE))
    if (source.m_SourceKind == 1) tuner = source.m_Number;
  ASSERT_EQ(control_.SetInSource(analog_, 1, params, tuner), 1);
  EXPECT_EQ(control_.Record(analog_)->m_bWaveIn, 1);
  EXPECT_EQ(control_.Record(analog_)->m_CommParams.m_OverscanSize, 9);
  EXPECT_EQ(control_.GetSourceKind(analog_), 1);
  EXPECT_EQ(control_.GetCurrentInSource(&current, analog_), 1);
  EXPECT_EQ(current.m_SourceKind, 1);
  EXPECT_EQ(control_.GetVideoWindow(control_.RecordCount()), 0);
}

// The failure value depends on the result type: 0 for BOOL and counts, null for the guide list,
// E_FAIL for the interface, empty for lists and strings, and -1 for the subtitle switch and the
// volume.
TEST(SurfaceBeforeInit, OperationsAnswerFailureWithoutALayer) {
  CMorlControl control(1561);
  DWORD key = 7;
  LONG value = 7;
  void* out = nullptr;
  std::vector<CString> names;
  WCHAR buffer[128] = {};
  LONG o[12] = {};
  EXPECT_EQ(control.GetColorKey(0, &key), 0);
  EXPECT_EQ(control.GetCurrentFrequency(0, &value), 0);
  EXPECT_EQ(control.GetCurrentInSource(0).m_SourceKind, 0);
  EXPECT_EQ(control.StartEPGThread(0), 0u);
  EXPECT_EQ(control.GetInterface(0, IID_IUnknown, &out), E_FAIL);
  EXPECT_EQ(control.GetEpgList(), nullptr);
  EXPECT_EQ(control.SetOSDMode(0, 1), 0);
  EXPECT_EQ(control.Set3dVideoCtrl(0, 1, 2), 0);
  EXPECT_EQ(control.GetCardSupportFormat(0, o), 0);
  EXPECT_EQ(control.GetMPEG2SupportFormatEx(0, 12, 0, o, o, o, o, o, o, o, o, o, o, o, o), 0);
  // These return nothing, so an untouched empty list is the visible sign that they did no work.
  control.GetWaveInAudioDeviceNames(&names);
  control.GetWaveOutAudioDeviceNames(&names);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(control.GetAudioDefaultDeviceName(0, buffer), 0);
  EXPECT_EQ(control.GetAudioInputCount(0), 0);
  int action = -1;
  EXPECT_EQ(control.GetCurrentAction(0, &action), 0);
  EXPECT_EQ(control.GetPIPAction(0, &action), 0);
  // Both action queries leave the output alone when they fail, so a caller must test the answer
  // before using the action.
  EXPECT_EQ(action, -1);
  // The form that takes the index and the values directly, not through pointers.
  EXPECT_EQ(control.SetCamStandard(0, 1, 2, 3, 0), 0);
  EXPECT_TRUE(control.GetDeviceDisplayName(0).IsEmpty());
  // A caller has to compare the volume with -1 here; a test for zero would miss this failure.
  EXPECT_EQ(control.GetAudioVolume(), -1);
  EXPECT_EQ(control.AddAudioVolume(5), 0);
  EXPECT_EQ(control.SetInSource(0, 1, CommParams(), 0), 0);
  CardInfo info;
  CString name;
  int further = 0;
  EXPECT_EQ(control.CreateDevice(0), 0);
  EXPECT_EQ(control.ReleaseDevice(0, TRUE), 0);
  EXPECT_EQ(control.GetCardInfo(0, &info, TRUE), 0);
  EXPECT_TRUE(control.GetInSources(0, FALSE).empty());
  EXPECT_EQ(control.StartPreview(0, nullptr, TRUE), 0);
  EXPECT_EQ(control.StartPlayback(0, nullptr, {}, FALSE, TRUE), 0);
  EXPECT_EQ(control.StartDvdPlayback(0, nullptr, TRUE), 0);
  EXPECT_EQ(control.EnterBlankState(0), 0);
  EXPECT_EQ(control.ChangeAction(0, 2), 0);
  EXPECT_EQ(control.GetTimeShiftFileName(0, &further, &name), 0);
  EXPECT_EQ(control.SetProgram(0, ZANTITV::PROGRAM::BaseProgramInfo(), TRUE, 2), 0);
  EXPECT_EQ(control.SetNextAudioMode(0, nullptr), 0);
  EXPECT_EQ(control.RestoreAnalogAudioMode(0), 0);
  EXPECT_EQ(control.SetCountry(0, 44, 3, 0x10), 0);
  EXPECT_EQ(control.SetTunerTVFormat(0, 0x10), 0);
  EXPECT_EQ(control.SetDecoderTVFormat(0, 0x10), 0);
  EXPECT_EQ(control.SetOverScanSize(0, 1), 0);
  EXPECT_EQ(control.SetColorControlValues(0, 1, 1, 2), 0);
  EXPECT_EQ(control.GetCurrentChannel(0, &value), 0);
  EXPECT_EQ(control.SetTunerInputType(0, 1, 1), 0);
  EXPECT_EQ(control.SwitchSubtitle(0, -1), -1);
  EXPECT_EQ(control.SetDtvSystemBySource(0, 5), 0);
  EXPECT_EQ(control.IsMultiDtvSystem(0), 0);
  EXPECT_EQ(control.IsRecordFormatSupported(0, FALSE, zoutside::engine::RecordParamsBytes(), FALSE), 0);
}

}  // namespace
