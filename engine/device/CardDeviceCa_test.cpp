// CardDeviceCa_test.cpp: conditional access per class against the simulated engine: every
// operation on the digital graph with its exact lookup, AnalogTV's zeros, the dual-CAM trace
// lines per class, the module callbacks end to end and the answer text kept out of every log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DebuggerOutput.h"
#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::CardOf;
using zanti::device::testing::OneEntryAir;

// Two slots, a ready module in the first with a one-choice menu.
const std::string kCiEntry = R"("ci": [{"module": "Demo", "menu": "m"}, {"inserted": false}])";

// The opening brace that OneEntryAir's text ends on is reopened here, so "cam_menus" becomes a
// further top-level key, and the five braces after "Fine" close the info node, the nodes, the
// menu, cam_menus and the whole text. The menu name "m" has to match the one in kCiEntry, and the
// single choice of "main" leads to the text node "info", which the callback test walks through.
std::string CaAir(const std::string& caps) {
  std::string air = OneEntryAir(caps, kCiEntry);
  air.pop_back();  // the closing brace: the menu tree joins the top level
  return air + R"(, "cam_menus": {"m": {"nodes": {"main": {"type": "menu", "title": "Main",
    "choices": [{"text": "Info", "next": "info"}]}, "info": {"type": "text", "title": "Fine"}}}}})";
}

// The debugger output of one test.
std::mutex g_traceMutex;
// Capture gets the text and no context pointer, so the lines must be collected in a global. It is
// guarded by g_traceMutex while a capture is installed.
std::vector<std::wstring> g_traces;
void Capture(LPCWSTR text) {
  std::lock_guard lock(g_traceMutex);
  g_traces.emplace_back(text);
}
// Installs the capture for one scope. The old lines are cleared before the hook goes in, so
// nothing from an earlier test is counted. The tests declare it after the Harness and before the
// device, so the device is destroyed while lines are still being captured.
struct TraceCapture {
  TraceCapture() {
    g_traces.clear();
    ZANTITV::BASE::SetDebuggerOutputCapture(&Capture);
  }
  ~TraceCapture() { ZANTITV::BASE::SetDebuggerOutputCapture(nullptr); }
  // Hands over the lines gathered so far and leaves the store empty, so each check sees just what
  // was written since the previous Take.
  std::vector<std::wstring> Take() {
    std::lock_guard lock(g_traceMutex);
    return std::exchange(g_traces, {});
  }
};

struct ClassRow {
  const char* caps;
  // A plain function pointer, filled with an instantiation of MakeAs, so that rows for different
  // classes share one type.
  std::unique_ptr<CardDevice> (*make)(const CardInfo&);
  const wchar_t* tag;          // the class in the trace tags
  const wchar_t* missingText;  // the dual-CAM line without a digital graph
  bool standardLine;           // SetCamStandard writes its values first
  bool slotsLine;              // GetCamSlotsExistence writes the slots after the call
};

template <typename C>
std::unique_ptr<CardDevice> MakeAs(const CardInfo& card) {
  return std::make_unique<C>(card);
}

// Tests pick rows 0 (DigitalTV) and 1 (HybridTV) by position, so a new class belongs at the end.
// M31B carries the tag HybridTV because its trace lines are expected under that name.
const ClassRow kDigitalClasses[] = {
    {R"("dvbt")", &MakeAs<DigitalTV>, L"DigitalTV", L"iDigital == NULL", false, false},
    {R"("analog", "dvbt")", &MakeAs<HybridTV>, L"HybridTV", L"iDigital == NULL", true, false},
    {R"("analog", "dvbt")", &MakeAs<M31B>, L"HybridTV", L"iDigital == NULL", true, false},
    {R"("atsc")", &MakeAs<CATSCTV>, L"CATSCTV", L"m_pDigital == NULL", false, false},
    {R"("atsc", "analog")", &MakeAs<CATSCHybridTV>, L"CATSCHybridTV", L"m_pDigital == NULL", false, false},
    {R"("dvbs")", &MakeAs<CDVBSTV>, L"CDVBSTV", L"m_pDigital == NULL", true, true},
    {R"("dvbs", "analog")", &MakeAs<CDVBSHybridTV>, L"CDVBSHybridTV", L"m_pDigital == NULL", false, false},
};

// Creates the device and then initialises it, in that order. The checks are EXPECT because ASSERT
// needs a function that returns void, so a failure here is reported and the test goes on. The
// tests construct their Harness before calling this.
std::unique_ptr<CardDevice> Ready(const ClassRow& row) {
  auto device = row.make(CardOf());
  EXPECT_EQ(device->DeviceCreate(), 1);
  EXPECT_EQ(device->DeviceInitial(0), 1) << row.caps;
  return device;
}

// Gives the registrations a non-null callback without any effect of its own.
void Ignore(const BYTE*, void*) {}

// Every CA operation with harmless arguments, in interface order.
std::vector<std::function<BOOL(CardDevice&)>> AllOperations() {
  // The lambdas run after this function has returned, so what they point to must have static
  // storage; that also lets them name these variables without a capture. The blocks are shared by
  // all runs, so contents written by one class's run are still there in the next.
  static CaStatusBlockBytes status;
  static CaMmiControlBlockBytes control;
  static CaDisplayBlockBytes display;
  static const LONG one = 1, three = 3, zero = 0;
  static LONG slot1, slot2;
  // The order is part of the test: each module family is initialised before it is used and closed
  // after, and the two Zanti callbacks are withdrawn before ZantiCaClose. PavoCaInit must stay at
  // index 0, because the first test waits for the module after that index.
  return {
      [](CardDevice& d) { return d.PavoCaInit(); },
      [](CardDevice& d) { return d.PavoCaIoCtl(&status); },
      [](CardDevice& d) { return d.PavoCaMmiCtl(&control); },
      [](CardDevice& d) { return d.PavoCaSystemId(7); },
      [](CardDevice& d) { return d.PavoCaEnterMenu(); },
      [](CardDevice& d) { return d.PavoCaDisplay(&display); },
      [](CardDevice& d) { return d.PavoCaSendSelectedChoice(1); },
      [](CardDevice& d) { return d.PavoCaSetDisplayAck(); },
      [](CardDevice& d) { return d.PavoCaGetDisplayAck(); },
      [](CardDevice& d) { return d.PavoCaSendMisc(1, 2); },
      [](CardDevice& d) { return d.PavoCaCloseMmi(); },
      [](CardDevice& d) { return d.PavoCaClose(); },
      [](CardDevice& d) { return d.ZantiCaSetStatusCallback(&Ignore, nullptr); },
      [](CardDevice& d) { return d.ZantiCaInit(); },
      [](CardDevice& d) { return d.ZantiCaSetMmiDataCallback(&Ignore, nullptr); },
      [](CardDevice& d) { return d.ZantiCaCloseMenu(0); },
      [](CardDevice& d) { return d.ZantiCaSetStatusCallback(nullptr, nullptr); },
      [](CardDevice& d) { return d.ZantiCaSetMmiDataCallback(nullptr, nullptr); },
      [](CardDevice& d) { return d.ZantiCaClose(); },
      [](CardDevice& d) { return d.IsSupportDualCAM(); },
      [](CardDevice& d) { return d.SetCamStandard(&one, &three, &one, &zero); },
      [](CardDevice& d) { return d.GetCamSlotsExistence(&slot1, &slot2); },
  };
}

// One device per class runs the whole list in sequence, so an operation that fails may be the
// result of an earlier one in the same run.
TEST(CardDeviceCa, EveryDigitalClassReachesBothModulesAndTheSlots) {
  for (const ClassRow& row : kDigitalClasses) {
    Harness h(CaAir(row.caps));
    auto device = Ready(row);
    const auto ops = AllOperations();
    for (size_t i = 0; i < ops.size(); ++i) {
      EXPECT_EQ(ops[i](*device), 1) << row.caps << " operation " << i;
      if (i == 0) h.RunFor(2000);  // the polled module is ready before its menu
    }
    // The start value -7 is neither answer, so the checks also prove that both outputs were
    // written: 1 for the slot with the Demo module, 0 for the one marked as not inserted.
    LONG slot1 = -7, slot2 = -7;
    ASSERT_EQ(device->GetCamSlotsExistence(&slot1, &slot2), 1);
    EXPECT_EQ(slot1, 1);
    EXPECT_EQ(slot2, 0);
    // The device must be gone before the leak check, or the interfaces it still holds would count
    // as leaks.
    device.reset();
    h.ExpectNoLeaks();
  }
}

// S_FALSE passes a SUCCEEDED test, so these operations answer 0 only if the lookup compares with
// S_OK exactly.
TEST(CardDeviceCa, ALookupAnsweringSFalseFailsEveryOperation) {
  for (const ClassRow& row : kDigitalClasses) {
    Harness h(CaAir(row.caps));
    auto device = Ready(row);
    // Scripted after Ready, so that creation and initialisation still run with unaltered lookups.
    h.Script(AnyObject(), IID_IDigitalGraph, 10).Override(S_FALSE);
    const auto ops = AllOperations();
    for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i](*device), 0) << row.caps << " operation " << i;
    device.reset();
    h.ExpectNoLeaks();
  }
}

// AnalogTV has no row in kDigitalClasses. The slot menu calls and the two answer texts are not in
// AllOperations, so they are asked one by one here.
TEST(CardDeviceCa, AnalogTVAnswersZeroForEveryOperationAndTracesNothing) {
  Harness h(CaAir(R"("analog")"));
  TraceCapture traces;
  AnalogTV device(CardOf());
  ASSERT_EQ(device.DeviceCreate(), 1);
  ASSERT_EQ(device.DeviceInitial(0), 1);
  for (const auto& op : AllOperations()) EXPECT_EQ(op(device), 0);
  EXPECT_EQ(device.ZantiCaEnterMenu(0), 0);
  EXPECT_EQ(device.ZantiCaSendSelectedChoice(0, 1), 0);
  EXPECT_EQ(device.ZantiCaSendCurrentAnswerText(0, "1", 1), 0);
  EXPECT_EQ(device.PavoCaSendCurrentAnswerText("1", 1), 0);
  EXPECT_THAT(traces.Take(), IsEmpty());
}

// Contrast with the dual-CAM calls: there a refused interface writes a "Can't Find Interface"
// line, while here the result 0 is the whole report.
TEST(CardDeviceCa, ARefusedModuleInterfaceFailsSilently) {
  Harness h(CaAir(R"("dvbt")"));
  TraceCapture traces;
  auto device = Ready(kDigitalClasses[0]);
  h.NotOffered(AnyObject(), IID_IPavoCaSetting);
  EXPECT_EQ(device->PavoCaInit(), 0);
  EXPECT_THAT(traces.Take(), IsEmpty());
}

// The first loop refuses the interface, the second lets it be found and fails the call behind it.
// Each needs its own Harness, since a refusal still in force would keep the second case from
// reaching the engine call.
TEST(CardDeviceCa, DualCamTraceLinesPerClass) {
  for (const ClassRow& row : kDigitalClasses) {
    Harness h(CaAir(row.caps));
    TraceCapture traces;
    auto device = Ready(row);
    // For the M31B row this gives ZANTITV::DEVICE::HybridTV:: and not its own class name.
    const std::wstring tag = std::wstring(L"ZANTITV::DEVICE::") + row.tag + L"::";
    const LONG one = 1, three = 3, zero = 0;

    // The lookup refused: the values first where the class writes them, then the refusal.
    h.NotOffered(AnyObject(), IID_IDualCamSetting);
    EXPECT_EQ(device->SetCamStandard(&one, &three, &one, &zero), 0);
    std::vector<std::wstring> expected;
    // With the arguments 1, 3, 1, 0 the line shows slot1= 1, slot2= 3 and cur= 1; the fourth value
    // does not appear in it.
    if (row.standardLine) expected.push_back(L"[Debug][" + tag + L"SetCamStandard] slot1= 1 slot2= 3 cur= 1\n");
    expected.push_back(L"[Error][" + tag + L"SetCamStandard] Can't Find Interface [IDualCamSetting] \n");
    // Comparing the whole vector checks the order and also catches any extra line.
    EXPECT_EQ(traces.Take(), expected) << row.caps;
    EXPECT_EQ(device->IsSupportDualCAM(), 0);
    EXPECT_EQ(traces.Take(), (std::vector<std::wstring>{L"[Error][" + tag +
                                                        L"IsSupportDualCAM] Can't Find Interface [IDualCamSetting] \n"}));
  }
  for (const ClassRow& row : kDigitalClasses) {
    Harness h(CaAir(row.caps));
    TraceCapture traces;
    auto device = Ready(row);
    const std::wstring tag = std::wstring(L"ZANTITV::DEVICE::") + row.tag + L"::";
    LONG slot1 = -7, slot2 = -7;
    // The engine call failing: its own line, and CDVBSTV's slot line whatever the result.
    h.Script(AnyObject(), IID_IDualCamSetting, 4).Fail(E_FAIL);
    EXPECT_EQ(device->GetCamSlotsExistence(&slot1, &slot2), 0);
    std::vector<std::wstring> expected = {L"[Error][" + tag + L"GetCamSlotsExistence] GetCamSlotsExistence\n"};
    // The failed call leaves the outputs alone, so the line prints the start values, -7 for both
    // slots.
    if (row.slotsLine) expected.push_back(L"[Debug][" + tag + L"GetCamSlotsExistence] bExistSlot1 :  -7 bExistSlot2 -7\n");
    EXPECT_EQ(traces.Take(), expected) << row.caps;
    // Without a digital graph: the class's own text.
    device->DeviceUninitial();
    const LONG one = 1;
    EXPECT_EQ(device->SetCamStandard(&one, &one, &one, &one), 0);
    EXPECT_EQ(traces.Take(),
              (std::vector<std::wstring>{L"[Error][" + tag + L"SetCamStandard] " + row.missingText + L"\n"}));
    EXPECT_EQ(device->ZantiCaInit(), 0);
    EXPECT_THAT(traces.Take(), IsEmpty()) << "the module operations fail silently";
  }
}

// Here the interface is found and the registration itself fails. All classes answer 0, but one of
// them also writes a line.
TEST(CardDeviceCa, SatelliteStatusRegistrationTracesItsFailure) {
  for (const ClassRow& row : kDigitalClasses) {
    Harness h(CaAir(row.caps));
    TraceCapture traces;
    auto device = Ready(row);
    h.Script(AnyObject(), IID_IZantiCaSetting, 5).Fail(E_FAIL);
    EXPECT_EQ(device->ZantiCaSetStatusCallback(&Ignore, nullptr), 0);
    std::vector<std::wstring> expected;
    // The text is compared character for character, including its lower-case [error] where the
    // dual-CAM lines use [Error].
    if (std::wstring(row.tag) == L"CDVBSTV")
      expected.push_back(L"[error][ZANTITV::DEVICE::CDVBSTV::ZantiCaSetStatusCallback] SetCaStatusCallbakc fail\n");
    EXPECT_EQ(traces.Take(), expected) << row.caps;
  }
}

TEST(CardDeviceCa, NullStandardPointersAreRefusedBeforeTheEngine) {
  Harness h(CaAir(R"("dvbt")"));
  auto device = Ready(kDigitalClasses[0]);
  const LONG one = 1;
  // The number of recorded engine texts is the witness: if it does not grow, the null pointer was
  // turned away before any call was made.
  const size_t calls = h.Texts().size();
  EXPECT_EQ(device->SetCamStandard(&one, nullptr, &one, &one), 0);
  EXPECT_EQ(h.Texts().size(), calls);
}

// The status and MMI callbacks of a slot context, as the shell registers them.
struct SlotContext {
  std::vector<int> statuses;
  std::vector<int> mmiTypes;
  // Must be set before the status callback is registered, because Status uses it without a test.
  CardDevice* device = nullptr;
  // The user pointer is the SlotContext given at registration, and the first byte of the block is
  // the status that gets recorded.
  static void Status(const BYTE* data, void* user) {
    auto* c = static_cast<SlotContext*>(user);
    c->statuses.push_back(data[0]);
    // Registers the second callback from inside the first, so the device has to accept a
    // registration while it is delivering a status.
    if (data[0] == 3) c->device->ZantiCaSetMmiDataCallback(&SlotContext::Mmi, c);
  }
  static void Mmi(const BYTE* data, void* user) { static_cast<SlotContext*>(user)->mmiTypes.push_back(data[0]); }
};

TEST(CardDeviceCa, ModuleCallbacksRunOnTheEngineAndTheAnswerIsLoggedNowhere) {
  Harness h(CaAir(R"("analog", "dvbt")"));
  TraceCapture traces;
  auto device = Ready(kDigitalClasses[1]);
  SlotContext context;
  context.device = device.get();
  ASSERT_EQ(device->ZantiCaSetStatusCallback(&SlotContext::Status, &context), 1);
  ASSERT_EQ(device->ZantiCaInit(), 1);
  h.RunFor(2000);
  // The order matters as well as the values. The closing 3 is what makes Status register the MMI
  // callback, so without it the menu opened next would have no receiver.
  EXPECT_THAT(context.statuses, ElementsAre(1, 0, 2, 3));
  ASSERT_EQ(device->ZantiCaEnterMenu(0), 1);
  h.RunUntilIdle();
  ASSERT_EQ(device->ZantiCaSendSelectedChoice(0, 1), 1);
  h.RunUntilIdle();
  // Opening the menu brings the type 2, and choice 1 leads on to the info text, which brings the
  // type 4.
  EXPECT_THAT(context.mmiTypes, ElementsAre(2, 4));
  // Both answers are refused, yet the digits must still not show up. "4321" is distinctive enough
  // to be searched for in the engine's texts and in the debugger output below.
  EXPECT_EQ(device->ZantiCaSendCurrentAnswerText(0, "4321", 4), 0) << "a text asks for no answer";
  EXPECT_EQ(device->PavoCaSendCurrentAnswerText("4321", 4), 0) << "the polled module is not open";
  for (const std::string& line : h.Texts()) EXPECT_EQ(line.find("4321"), std::string::npos) << line;
  for (const std::wstring& line : traces.Take()) EXPECT_EQ(line.find(L"4321"), std::wstring::npos);
  // The context is declared after the device and so is destroyed first; the callbacks that point
  // to it have to be withdrawn before that.
  ASSERT_EQ(device->ZantiCaSetStatusCallback(nullptr, nullptr), 1);
  ASSERT_EQ(device->ZantiCaSetMmiDataCallback(nullptr, nullptr), 1);
  ASSERT_EQ(device->ZantiCaClose(), 1);
  h.RunFor(2000);
  // Still the four statuses from the start: closing the module and letting time pass brought no
  // further call to the withdrawn callback.
  EXPECT_EQ(context.statuses.size(), 4u);
}

}  // namespace
}  // namespace ZANTITV::DEVICE
