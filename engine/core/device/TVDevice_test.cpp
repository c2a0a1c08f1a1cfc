// TVDevice_test.cpp: the device base through a minimal card class on the engine harness:
// filters and names, the hardware object's call order, identity, actions, the event window
// with message 1559 drained to code 0, signal and the latency timer.
#include "engine/core/device/TVDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/device/BlankState.h"
#include "engine/core/device/PreviewState.h"
#include "engine/core/device/testing/DeviceGraphs.h"
#include "engine/core/device/testing/TestDevice.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Dev;
using zanti::device::testing::TestDevice;

// The device is driven at increasing depth: merely constructed, created, with its hardware object,
// and with a built state. Out values start as markers, so an untouched value can be told from one
// set to zero. Engine failures are scripted just before the call that has to meet them, and call
// order is read from the journal. The closing test needs no harness, because it checks a plain
// calculation.
CardInfo Card(int index) {
  return CardInfo(index, L"Zantivo Hybrid Analog", L"Zantivo Hybrid", L"Zantivo Hybrid TV", 49, 0);
}

using TVDeviceTest = zanti::device::testing::DeviceGraphsTest;

TEST_F(TVDeviceTest, IdentityWithoutCreation) {
  TestDevice device(Card(0));
  TestDevice twin(Card(0));
  EXPECT_STREQ(device.GetClassName(), L"TVDevice");
  EXPECT_EQ(device.GetDeviceIndex(), 0);
  EXPECT_EQ(device.GetDeviceName(), CString(L"Zantivo Hybrid TV"));
  EXPECT_EQ(device.GetDeviceDisplayName(), CString(L"Zantivo Hybrid"));
  EXPECT_EQ(device.IsDifferentCard(&device), 0);
  // Identity goes by object and not by content: twin holds an equal card record and still counts
  // as another card.
  EXPECT_NE(device.IsDifferentCard(&twin), 0);  // equal records, other objects
  EXPECT_EQ(device.IsSameDevice(&device), 1);
  EXPECT_EQ(device.IsSameDevice(&twin), 0);
  // Without a state the ID is 0, which differs from the 1 that the blank state reports after
  // DeviceInitial.
  EXPECT_EQ(device.GetCurrentStateID(), 0);
  EXPECT_EQ(device.ChangeAction(2), 0);
  CardInfo copy;
  EXPECT_EQ(device.GetCardInfo(&copy), 1);
  EXPECT_TRUE(copy == Card(0));
  LONG code = 7, p1 = 8, p2 = 9;
  EXPECT_EQ(device.GetNotifyEvent(&code, &p1, &p2), 0);
  // Without a state the three event values stay as they were. With a state and an empty queue the
  // code is set to 0 instead.
  EXPECT_EQ(code, 7);
  EXPECT_EQ(p1, 8);
  EXPECT_EQ(p2, 9);
  LONG strength = 5;
  EXPECT_EQ(device.GetSignalStrength(&strength), 0);
  EXPECT_EQ(strength, 5);
  EXPECT_EQ(device.GetAudioInputCount(&strength), 0);
  EXPECT_EQ(device.SetFrequency(1), 0);
}

TEST_F(TVDeviceTest, BaseAnswersZeroAndLeavesOutValues) {
  TestDevice device(Card(0));
  // The readers share one signature, so one loop checks both the answer and the untouched value
  // for each. The lambdas hold the device by reference and must not outlive it.
  const std::function<BOOL(LONG*)> reads[] = {
      [&](LONG* v) { return device.GetAvailableTVAudioModes(v); }, [&](LONG* v) { return device.GetDigitalAudioCount(v); },
      [&](LONG* v) { return device.GetCountry(v); },               [&](LONG* v) { return device.GetTunerTVFormat(v); },
      [&](LONG* v) { return device.GetDtvSignalQuality(v); },      [&](LONG* v) { return device.GetDtvSystem(v); },
      [&](LONG* v) { return device.GetAudioInputCount(v); },       [&](LONG* v) { return device.GetCurrentChannel(v); },
  };
  for (const auto& read : reads) {
    LONG v = 0x5A5A;
    EXPECT_EQ(read(&v), 0);
    EXPECT_EQ(v, 0x5A5A);
  }
  int context = 0;
  // The base hands the context pointer back as the result, even with a null callback.
  EXPECT_EQ(device.SetEPGCallback(nullptr, &context), &context);
}

TEST_F(TVDeviceTest, BaseScansTunerInputsAndDiseqcAnswerZeroAndLeaveOutValues) {
  TestDevice device(Card(0));
  // One variable serves as nearly every pointer argument, so the single check at the end catches a
  // write by any of these calls.
  LONG v = 0x5A;
  void* context = &v;
  EXPECT_EQ(device.SetFMScanRange(&v, &v), 0);
  EXPECT_EQ(device.AutoScan(nullptr, 0, nullptr), 0);
  EXPECT_EQ(device.SatelliteAutoScanW(nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(device.SatelliteAutoScanWEx(nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(device.SatelliteAutoScan(nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(device.DvbcBlindScan(nullptr, &v, &v, &v, &v, &v, &v, &v, &v, &context), 0);
  EXPECT_EQ(device.DvbcBlindScanW(nullptr, &v, &v, &v, &v, &v, &v, &v, &v, &context), 0);
  EXPECT_EQ(device.SetTunerInputType(1, 1), 0);
  EXPECT_EQ(device.GetTunerInputType(1, &v), 0);
  EXPECT_EQ(device.SetDiseqCToneBurst(&v), 0);
  EXPECT_EQ(device.SetDiSEqCRepeats(&v), 0);
  EXPECT_EQ(device.IsSupportDiSEqC(), 0);
  zoutside::engine::DiseqcCommand reply;
  // Sending and receiving share this block; the sequence marker shows that neither filled it in.
  reply.sequence = 0x5A;
  EXPECT_EQ(device.SendDiSEqCCommand(&reply), 0);
  EXPECT_EQ(device.ReceiveDiSEqCCommand(&reply), 0);
  EXPECT_EQ(reply.sequence, 0x5A);
  EXPECT_EQ(v, 0x5A);
}

TEST_F(TVDeviceTest, CreationAndTheHardwareObjectInOrder) {
  {
    // The inner scope ends the device before the journal is read. Its destructor produces the Stop
    // and Close lines expected at the end.
    TestDevice device(Card(0));
    ASSERT_EQ(device.DeviceCreate(), 1);
    ASSERT_EQ(device.DeviceInitial(1), 1);
    CardInfo card;
    device.GetCardInfo(&card);
    EXPECT_EQ(card.GetCapabilityWordA(), 0xC0040Fu);
    EXPECT_EQ(card.GetHardwareValue0(), 1);
    LONG strength = -1;
    EXPECT_EQ(device.GetSignalStrength(&strength), 1);
    EXPECT_EQ(device.RefreshSignalStatus(), 1);
    // DeviceInitial has installed the blank state, whose ID is 1.
    EXPECT_EQ(device.GetCurrentStateID(), 1);
  }
  // Card index 0 is asked for as entry 1, since the enumerator counts from 1. The sub-interface is
  // fetched again before each use, Stop included, and Stop comes before Close. The dot in
  // "IZantiApi." keeps that prefix from matching the IZantiApiStart and IZantiApiSignal lines,
  // which are therefore listed separately.
  EXPECT_THAT(Sequence({"IVideoDeviceEnum.7", "IZantiApi.", "IZantiApiStart.", "IZantiApiSignal."}),
              ElementsAre(StartsWith("IVideoDeviceEnum.7 GetVideoDeviceFilters(1, ->obj, \"Zantivo Hybrid Analog\", 128, "
                                     "\"Zantivo Hybrid\", 128, 0, 0) = S_OK"),
                          StartsWith("IZantiApi.4 HWInitEx(\"Zantivo Hybrid Analog\", \"Zantivo Hybrid\""),
                          StartsWith("IZantiApi.6 GetHardwareInfo("), StartsWith("IZantiApi.7 GetSubInterface(IZantiApiStart"),
                          "IZantiApiStart.3 Start() = S_OK", StartsWith("IZantiApi.7 GetSubInterface(IZantiApiSignal"),
                          StartsWith("IZantiApiSignal.3 GetStrength("), StartsWith("IZantiApi.7 GetSubInterface(IZantiApiSignal"),
                          "IZantiApiSignal.7 Refresh() = S_OK", StartsWith("IZantiApi.7 GetSubInterface(IZantiApiStart"),
                          "IZantiApiStart.4 Stop() = S_OK", "IZantiApi.5 Close() = S_OK"));
}

TEST_F(TVDeviceTest, FailuresOfCreationAndHardwareObject) {
  TestDevice device(Card(0));
  h.CreateFails(CLSID_ZantivoGraphMaster);
  EXPECT_EQ(device.DeviceCreate(), 0);
  EXPECT_EQ(device.GetDeviceName(), CString(L"Zantivo Hybrid TV"));  // still answers from its record
  TestDevice missing(Card(9));
  h.Script(AnyObject(), IID_IVideoDeviceEnum, 7).Fail(E_INVALIDARG).Once();
  EXPECT_EQ(missing.DeviceCreate(), 0);

  h.Script(AnyObject(), IID_IZantiApi, 6).Fail(E_FAIL).Once();  // HWInitEx succeeds, the read fails
  // The object is already open when the read fails. It has to be released along with the null
  // answer, or the leak check in TearDown would report it.
  EXPECT_EQ(device.GetZantiAPI(), nullptr);
  h.CreateFails(CLSID_ZantiAPI);
  EXPECT_EQ(device.GetZantiAPI(), nullptr);
  // Each TestDevice also reaches this call from its destructor, whether or not a hardware object
  // was ever made, so it has to tolerate having nothing to release.
  device.ReleaseZantiAPI();  // nothing stored: nothing happens
}

TEST_F(TVDeviceTest, EventWindowAndDrainingToCodeZero) {
  TestDevice device(Card(0));
  ASSERT_EQ(device.DeviceCreate(), 1);
  auto preview = std::make_unique<PreviewState>(Analog());
  ASSERT_EQ(preview->CreateStateMode(nullptr, 0, 0), 1);
  // The device's own graph plays no part here: the state runs on the fixture's analog graph, so
  // events must be queued on that one.
  device.UseState(std::move(preview));
  // The handle is only a number to recognise in the journal; no window exists behind it.
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x2a));
  EXPECT_EQ(device.SetEventWindow(window), 1);
  EXPECT_THAT(Calls(IID_IGraphControl, 6), ElementsAre("IGraphControl.6 SetNotifyWindow(0x2a, 1559) = S_OK"));
  ASSERT_EQ(h.QueueEvent(Dev(0).Analog(), 1, 2, 3), 1u);
  // The queued event is given time to arrive before it is read.
  h.RunUntilIdle();
  LONG code = -1, p1 = -1, p2 = -1;
  ASSERT_EQ(device.GetNotifyEvent(&code, &p1, &p2), 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(p1, 2);
  EXPECT_EQ(p2, 3);
  EXPECT_EQ(device.GetNotifyEvent(&code, &p1, &p2), 0);  // queue empty: the engine says E_ABORT
  // The code is overwritten with 0 even though the call answers 0, so a loop that drains events
  // can stop on either one.
  EXPECT_EQ(code, 0);
  EXPECT_EQ(device.ChangeAction(2), 1);
  EXPECT_EQ(device.GetCurrentStateID(), 2);
}

TEST_F(TVDeviceTest, LatencyTimerOpensAsksAndCloses) {
  TestDevice device(Card(0));
  LONG value = -1;
  // The result is not checked, only the sequence: open by display name, ask, close. It works
  // without DeviceCreate.
  device.GetLatencyTimer(&value);
  EXPECT_THAT(Sequence({"ILatencyTimer."}),
              ElementsAre(HasSubstr("ILatencyTimer.10 Open(\"Zantivo Hybrid\")"), StartsWith("ILatencyTimer.9 GetLatencyTimer("),
                          StartsWith("ILatencyTimer.11 Close()")));
  h.Script(AnyObject(), IID_ILatencyTimer, 10).Fail(E_FAIL).Once();
  EXPECT_EQ(device.SetLatencyTimer(3), 0);
  // When the open fails, the setter is not called at all.
  EXPECT_TRUE(Calls(IID_ILatencyTimer, 7).empty());
}

}  // namespace
}  // namespace ZANTITV::DEVICE

namespace ZANTITV::DEVICE {
namespace {

TEST(ZoomTo43Destination, FitsSixteenNineIntoFourThree) {
  struct Row {
    LONG w, h;
    // The 16:9 picture takes its width from the height and spills over both sides evenly. For
    // 640x480 the width is 480*16/9 = 853, left is (640-853)/2 = -106 with the fraction cut, and
    // right is -106+853 = 747. For 640x500 the height used is 480, from 640*3/4, which leaves 20
    // rows above the picture.
    RECT want;
  } rows[] = {{640, 480, {-106, 0, 747, 480}}, {800, 600, {-133, 0, 933, 600}}, {640, 500, {-106, 20, 747, 500}}};
  for (const Row& r : rows) {
    const RECT d = ZoomTo43Destination(r.w, r.h);
    EXPECT_EQ(d.left, r.want.left);
    EXPECT_EQ(d.top, r.want.top);
    EXPECT_EQ(d.right, r.want.right);
    EXPECT_EQ(d.bottom, r.want.bottom);
  }
}

}  // namespace
}  // namespace ZANTITV::DEVICE
