// CardDeviceZonview_test.cpp: the multi-programme view through the device classes against the
// simulated engine: the digital graph whatever input is current, exact S_OK only, records handed
// back byte for byte, the service list checked, languages cut and terminated, and the per-window
// windows and snapshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CardDevice.h"
#include "engine/device/DeviceClasses.h"
#include "engine/device/testing/CardAir.h"
#include "engine/device/testing/CardDevicePeer.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/ZonviewInterfaces.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/OwnerWindow.h"
#include "platform/com/TaskMem.h"
#include "platform/win/WinUser.h"

namespace ZANTITV::DEVICE {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using zoutside::engine::ZonviewServiceInfo;
using zoutside::engine::ZonviewServiceInfoBytes;
using zoutside::engine::testing::AnyObject;
using zoutside::engine::testing::Harness;
using zanti::device::testing::Make;
using zanti::device::testing::CardOf;
using zanti::device::testing::GraphsOf;
using zanti::device::testing::Ready;

// One card whose terrestrial multiplex carries two services; the first has a language longer
// than three letters.
constexpr const char* kAir = R"({"cards": [{"id": "c", "reception": "r", "boardtag": {"card_id": 7, "model": 0},
  "entries": [{"names": ["Card A", "Card", "Card TV"], "caps": ["analog", "composite", "dvbt", "atsc", "dvbs"]}]}],
  "receptions": {"r": {"dvbt": [{"freq": 474000, "tsid": 7, "services": [
    {"sid": 101, "name": "One", "vpid": 256, "audio": [{"pid": 257, "lang": "eng"}, {"pid": 258, "lang": "portugues"}]},
    {"sid": 102, "name": "Two", "vpid": 512, "audio": [{"pid": 513, "lang": "de"}]}]}]}}})";

// Tunes the multiplex on the device's digital graph (the programme operations are not under test).
void Tune(CardDevice& device) {
  // The setting is fetched straight from the digital graph, so the device must already be
  // initialised. A failed ASSERT leaves only this helper; the calling test carries on.
  CComPtr<IDvbtSetting> dvbt;
  ASSERT_EQ(device.GetDigitalGraph()->GetGraphInterface(IID_IDvbtSetting, reinterpret_cast<void**>(&dvbt)), S_OK);
  zoutside::engine::DvbtProgram p;
  p.frequency = 474000;
  p.serviceId = 101;
  zoutside::engine::DvbtProgramRecordBytes b;
  p.Write(&b);
  ASSERT_EQ(dvbt->SetProgram(b), S_OK);
  LONG done = 0;
  dvbt->IsParsingDone(&done);
}

std::vector<ZonviewServiceInfoBytes> Services(CardDevice& device) {
  // A failed call leaves both outputs alone, so count stays -1, the clamp below turns it into an
  // empty vector, and freeing the null list does nothing.
  LONG count = -1;
  BYTE* list = nullptr;
  EXPECT_EQ(device.GetZonviewServiceInfo(&count, &list), 1);
  std::vector<ZonviewServiceInfoBytes> out(std::max<LONG>(count, 0));
  // The list is one flat block of bytes in which record i starts at i * kSize; the records are
  // copied out before the block is freed.
  for (size_t i = 0; i < out.size(); ++i)
    std::memcpy(out[i].bytes, list + i * ZonviewServiceInfo::kSize, ZonviewServiceInfo::kSize);
  // On success the list belongs to the caller and came from the COM task allocator, so it has to
  // go back there.
  CoTaskMemFree(list);
  return out;
}

TEST(CardDeviceZonview, AnalogTvHasNoViewAndAsksNothing) {
  Harness h(kAir);
  auto device = Ready(Make<AnalogTV>());
  // Taken after Ready, so the engine calls made during initialisation are not counted against the
  // view operations.
  const size_t calls = h.Journal().size();
  LONG value = 0x5A;
  RECT rect{1, 2, 3, 4};
  EXPECT_EQ(device->IsSupportZonview(), 0);
  EXPECT_EQ(device->InitZonview(2), 0);
  EXPECT_EQ(device->GetZonviewMute(0, &value), 0);
  // The rectangle is a real one, so the 0 comes from the class having no digital view and not from
  // the null check.
  EXPECT_EQ(device->SetZonviewVideoDestPos(0, &rect), 0);
  EXPECT_EQ(value, 0x5A);
  EXPECT_EQ(h.Journal().size(), calls);
}

// The mode is forced on the device after initialisation. OnZonview looks at the class's graph
// choice and the digital graph, not at this mode, so rows with 0 and with 1 expect the same
// answers.
struct ClassRow {
  std::function<std::unique_ptr<CardDevice>()> make;
  BYTE analogMode;
};

TEST(CardDeviceZonview, DigitalClassesUseTheirDigitalGraphWhateverInputIsCurrent) {
  const ClassRow rows[] = {
      {[] { return Ready(Make<DigitalTV>()); }, 0},     {[] { return Ready(Make<HybridTV>()); }, 1},
      {[] { return Ready(Make<M31B>()); }, 1},          {[] { return Ready(Make<CATSCTV>()); }, 1},
      {[] { return Ready(Make<CATSCHybridTV>()); }, 1}, {[] { return Ready(Make<CDVBSTV>()); }, 1},
      {[] { return Ready(Make<CDVBSHybridTV>()); }, 0},
  };
  for (const ClassRow& row : rows) {
    Harness h(kAir);
    auto device = row.make();
    CardDeviceTestPeer::SetAnalogMode(*device, row.analogMode);
    EXPECT_EQ(device->IsSupportZonview(), 1) << device->Traits().className;
    Tune(*device);
    EXPECT_EQ(device->InitZonview(2), 1) << device->Traits().className;
    EXPECT_EQ(device->FreeZonview(), 1);
    // One letter per journalled call: "D" for the start and "D" for the end give "DD". A call on
    // another graph or a repeated call would change the string.
    EXPECT_EQ(GraphsOf(h, "StartZonview") + GraphsOf(h, "EndZonview"), "DD") << device->Traits().className;
    // The device holds engine objects until it is destroyed, so it has to go before the leak
    // check.
    device.reset();
    h.ExpectNoLeaks();
  }
}

TEST(CardDeviceZonview, OnlyAnExactSOkCounts) {
  Harness h(kAir);
  auto device = Ready(Make<DigitalTV>());
  Tune(*device);
  // S_FALSE is a success code, yet OnZonview compares the operation's answer with S_OK itself, so
  // InitZonview reports 0.
  h.Script(AnyObject(), IID_IZonviewSetting, 3).Override(S_FALSE).Once();
  EXPECT_EQ(device->InitZonview(2), 0);
  // Position 10 is the graph's interface lookup. IsSupportZonview passes a call that answers S_OK
  // by itself, so its result depends on the lookup alone.
  h.Script(AnyObject(), IID_IDigitalGraph, 10).Override(S_FALSE).Once();
  EXPECT_EQ(device->IsSupportZonview(), 1) << "a lookup counts unless below 0";
  h.Script(AnyObject(), IID_IDigitalGraph, 10).Fail(E_NOINTERFACE).Once();
  EXPECT_EQ(device->IsSupportZonview(), 0);
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDeviceZonview, RecordsGoBackByteForByte) {
  Harness h(kAir);
  auto device = Ready(Make<HybridTV>());
  Tune(*device);
  ASSERT_EQ(device->InitZonview(2), 1);
  LONG number = 0;
  ASSERT_EQ(device->GetZonviewNumber(&number), 1);
  EXPECT_EQ(number, 2);
  const auto services = Services(*device);
  ASSERT_EQ(services.size(), 2u);
  EXPECT_EQ(ZonviewServiceInfo::Parse(services[1]).videoPid, 512);
  EXPECT_EQ(ZonviewServiceInfo::Parse(services[1]).serviceId, 102);
  EXPECT_EQ(device->SetZonviewService(1, services[1]), 1);
  ZonviewServiceInfoBytes changed = services[1];
  // Flipping the lowest bit makes the byte differ whatever its value was. The engine then refuses
  // the record, which shows that the byte reached it unchanged by the device.
  changed.bytes[12] ^= 1;  // a byte the system does not interpret, which the engine reads
  EXPECT_EQ(device->SetZonviewService(0, changed), 0);
  // InitZonview(2) made windows 0 and 1, so index 2 is the first one out of range.
  EXPECT_EQ(device->SetZonviewService(2, services[0]), 0) << "two windows";
  device.reset();
  h.ExpectNoLeaks();
}

TEST(CardDeviceZonview, ListWithoutEntriesIsEmptyAndOutputsWaitForSuccess) {
  Harness h(kAir);
  auto device = Ready(Make<DigitalTV>());
  LONG count = 0x5A;
  // Any non-null pointer will do here, as it is never followed. It makes the later nullptr proof
  // that the call wrote the output.
  BYTE* list = reinterpret_cast<BYTE*>(&count);
  EXPECT_EQ(device->GetZonviewServiceInfo(&count, &list), 1) << "nothing tuned: an empty list";
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  // The engine still builds its list and only the answer is changed to a failure, so the device is
  // left holding memory that it must free itself.
  h.Script(AnyObject(), IID_IZonviewSetting, 6).Override(E_FAIL).Once();
  Tune(*device);
  count = 0x5A;
  EXPECT_EQ(device->GetZonviewServiceInfo(&count, &list), 0);
  // The outputs are written after all checks have passed, so the marker survives a failed call.
  EXPECT_EQ(count, 0x5A);
  EXPECT_EQ(device->GetZonviewServiceInfo(nullptr, &list), 0);
  device.reset();
  h.ExpectNoLeaks();  // the list the engine made before failing is not lost
}

// When buffer is false the call gets a null language pointer, and the local array must keep its
// "###".
struct TrackRow {
  LONG window, track;
  bool buffer;
  BOOL result;
  const wchar_t* language;  // what the caller's buffer holds afterwards
  LONG pid;
};

TEST(CardDeviceZonview, TrackLanguagesAreCutToThreeLettersAndTerminated) {
  Harness h(kAir);
  auto device = Ready(Make<DigitalTV>());
  Tune(*device);
  ASSERT_EQ(device->InitZonview(2), 1);
  const auto services = Services(*device);
  ASSERT_EQ(device->SetZonviewService(0, services[0]), 1);
  ASSERT_EQ(device->SetZonviewService(1, services[1]), 1);
  // "portugues" has nine letters and fits the engine's ten bytes; the copy is clamped to three,
  // giving "por". "de" keeps its two letters and the terminator lands at position 2. Track 5 fails
  // before the buffer is touched.
  const TrackRow rows[] = {
      {0, 0, true, 1, L"eng", 257}, {0, 1, true, 1, L"por", 258}, {1, 0, true, 1, L"de", 513},
      {0, 1, false, 1, L"###", 258}, {0, 5, true, 0, L"###", -1},  // no such track: buffer untouched
  };
  for (const TrackRow& row : rows) {
    // The filler ends in a zero, so the string comparison is valid even when the call writes
    // nothing.
    WCHAR language[4] = {L'#', L'#', L'#', 0};
    LONG pid = -1, second = -1;
    EXPECT_EQ(device->GetZonviewAudioPID(row.window, row.track, &pid, &second, row.buffer ? language : nullptr),
              row.result) << row.window << "/" << row.track;
    EXPECT_STREQ(language, row.language) << row.window << "/" << row.track;
    EXPECT_EQ(pid, row.pid);
  }
  LONG count = 0, track = -1;
  ASSERT_EQ(device->GetZonviewAudioCount(0, &count), 1);
  EXPECT_EQ(count, 2);
  // Window 0 shows service 101, which has two tracks; one step leads to index 1.
  ASSERT_EQ(device->SetZonviewNextAudio(0), 1);
  ASSERT_EQ(device->GetZonviewAudioCurrentIndex(0, &track), 1);
  EXPECT_EQ(track, 1);
}

TEST(CardDeviceZonview, WindowsRectanglesMutesAndSnapshotsPerViewWindow) {
  Harness h(kAir);
  zoutside::engine::testing::OwnerWindow parent(L"CardDeviceZonviewParent", 640, 360);
  ASSERT_NE(parent.get(), nullptr);
  auto device = Ready(Make<DigitalTV>());
  Tune(*device);
  ASSERT_EQ(device->InitZonview(2), 1);
  ASSERT_EQ(device->SetZonviewVideoRect(0, RECT{0, 0, 320, 180}), 1);
  ASSERT_EQ(device->SetZonviewParentWindow(0, parent.get(), 1, 0x42000000), 1);
  HWND child = nullptr;
  ASSERT_EQ(device->GetZonviewChildWindow(0, &child), 1);
  EXPECT_EQ(GetParent(child), parent.get());
  // Only the requested bits are compared, since the window may carry others. GetWindowLongW
  // returns a signed value, hence the cast before masking.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & 0x42000000u, 0x42000000u);
  RECT rect{};
  ASSERT_EQ(device->GetZonviewVideoRect(0, &rect), 1);
  EXPECT_EQ(rect.right, 320);
  const RECT destination{4, 3, 316, 177};
  ASSERT_EQ(device->SetZonviewVideoDestPos(0, &destination), 1);
  // The destination is checked through the journal, which shows the four numbers as the engine
  // received them; GetZonviewVideoRect reads a different rectangle.
  EXPECT_THAT(h.Texts(), Contains(HasSubstr("SetVideoDestination(0, {4, 3, 316, 177}) = S_OK")));
  EXPECT_EQ(device->SetZonviewVideoDestPos(0, nullptr), 0);

  ASSERT_EQ(device->SetZonviewMute(1, 1), 1);
  LONG mute = 0;
  ASSERT_EQ(device->GetZonviewMute(1, &mute), 1);
  EXPECT_EQ(mute, 1);
  ASSERT_EQ(device->SetZonviewAudioMix(1, 3), 1);
  // The variable still holds 1 from the mute check, so reading 3 shows that the call wrote it.
  ASSERT_EQ(device->GetZonviewAudioMix(1, &mute), 1);
  EXPECT_EQ(mute, 3);

  LONG supported = -1;
  // The return value says that the question was answered; the answer itself is in supported. It is
  // 0 while the window shows no service and 1 once SetZonviewService has given it one.
  ASSERT_EQ(device->IsZonviewCaptureImageSupported(0, &supported), 1);
  EXPECT_EQ(supported, 0);
  ASSERT_EQ(device->SetZonviewService(0, Services(*device)[0]), 1);
  ASSERT_EQ(device->IsZonviewCaptureImageSupported(0, &supported), 1);
  EXPECT_EQ(supported, 1);
  BYTE* image = nullptr;
  ASSERT_EQ(device->CaptureZonviewImage(0, &image), 1);
  ASSERT_NE(image, nullptr);
  // A bitmap file starts with the letters BM, so the image is a whole file with its header and not
  // bare pixels.
  EXPECT_EQ(image[0], 'B');
  EXPECT_EQ(image[1], 'M');
  CoTaskMemFree(image);
  EXPECT_EQ(device->FreeZonview(), 1);
  // The device keeps no flag for a started view. The second call is passed on like the first, and
  // the 0 reflects the engine side having nothing to end.
  EXPECT_EQ(device->FreeZonview(), 0);
  device.reset();
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
