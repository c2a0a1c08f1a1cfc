// Engine_test.cpp: the sim engine through its COM boundary, on the three-card air it ships:
// enumeration, identification, hardware records, graphs and their modes, the record file,
// the time-shift clock, scripts, the journal and the pump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>

#include "outside/engine/boundary/BoardtagLibrary.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/air/AirBuilder.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/com/TaskMem.h"
#include "outside/engine/core/Log.h"
#include "outside/engine/testing/Harness.h"
#include "outside/engine/testing/EngineObjects.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/Thread.h"
#include "platform/win/WinUser.h"

namespace zoutside::engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::BuiltOver;
using testing::Dev;
using testing::Device;
using testing::Enumerate;
using testing::Get;
using testing::Make;
using testing::Harness;

// Reads the whole air file whose path the build supplies as a macro. A file that can't be opened
// gives an empty string and no error here, so the failure shows up later, in whatever uses the
// text.
std::string ShippedAir() {
  std::ifstream in(ZOUTSIDE_DEFAULT_AIR);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One harness on the shipped air, the enumeration and the entries a test asks for; at the end
// (after the test's own references went) everything must be released.
class EngineTest : public ::testing::Test {
 protected:
  // The fixture's members are destroyed only after TearDown, so they are released by hand first;
  // otherwise ExpectNoLeaks would still count the enumerator and the filters. References held in a
  // test's own locals are already gone by now.
  void TearDown() override {
    for (Device& d : devices_) d.Release();
    e.Release();
    h.ExpectNoLeaks();
  }
  // Entry number n (from 1), enumerated once.
  Device& Entry(LONG n) {
    // Entry numbers run from 1 to 4. Anything else, 0 included, makes at() throw instead of
    // reading outside the array.
    Device& d = devices_.at(n - 1);
    // A null first filter marks an entry not yet enumerated. Later calls return the same Device,
    // so references from earlier calls stay valid and one set of filters is shared.
    if (!d.filters[0]) Enumerate(e, n, &d);
    return d;
  }

  // Declared before the enumerator because members are initialised in this order, and the
  // enumerator must be created with the harness already in place.
  Harness h{ShippedAir()};
  CComPtr<IVideoDeviceEnum> e = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);

 private:
  // One slot for each entry of the shipped air, which the first test pins at 4.
  std::array<Device, 4> devices_;
};
using EngineThreeCards = EngineTest;
using EngineHardware = EngineTest;
using EngineGraphs = EngineTest;
using EngineScript = EngineTest;
using EngineJournal = EngineTest;
using EnginePump = EngineTest;

// Takes each entry through a client's full sequence: names, probe, enumeration, identification,
// hardware set-up, records, start, stop and close. The check for violations at the end shows that
// this order is accepted without a slip.
TEST_F(EngineThreeCards, EnumeratedProbedIdentifiedAndGivenTheirHardwareRecords) {
  LONG count = 0;
  ASSERT_EQ(e->GetVideoDeviceCount(&count), S_OK);
  ASSERT_EQ(count, 4);

  // What one entry must report. The first of the seven hardware values repeats capA, as in 0x20
  // and 32 for the satellite entry.
  struct Row {
    const char* names[3];
    int cardId;
    DWORD capA, capB, capC;
    int32_t hardware[7];
  };
  // The first two rows share the card id 49 and their last two names but differ in capability
  // masks: two entries of one card.
  const Row rows[] = {
      {{"Zantivo Hybrid Analog", "Zantivo Hybrid", "Zantivo Hybrid TV"}, 49, 0xC0040F, 0, 1,
       {0xC0040F, 1, 0, 10, 20, 30, 40}},
      {{"Zantivo Hybrid DVB-T", "Zantivo Hybrid", "Zantivo Hybrid TV"}, 49, 0xC00050, 0, 0,
       {0xC00050, 1, 0, 10, 20, 30, 40}},
      {{"Zantivo Sat", "Zantivo Sat", "Zantivo Sat S2"}, 82, 0x20, 0, 0, {32, 2, 0, -1, -1, -1, -1}},
      {{"Zantivo ATSC", "Zantivo ATSC", "Zantivo ATSC HD"}, 65, 0x8088, 0, 0, {0x8088, 0, 0, -1, -1, -1, -1}},
  };
  BoardtagLibrary boardtag;
  ASSERT_TRUE(boardtag.Loaded());
  for (LONG n = 1; n <= count; ++n) {
    const Row& row = rows[n - 1];
    char a[128], b[128], c[128];
    ASSERT_EQ(e->GetVideoDeviceNameEx(n, a, 128, b, 128, c, 128), S_OK);
    EXPECT_STREQ(a, row.names[0]);
    EXPECT_STREQ(b, row.names[1]);
    EXPECT_STREQ(c, row.names[2]);
    {
      // The probe gets a Device of its own, whose scope ends before the enumeration below fills
      // another one.
      Device probe;
      char name[128] = {};
      EXPECT_EQ(e->ProbeVideoDeviceFilters(n, probe.filters, name, 128), S_OK);
      EXPECT_STREQ(name, row.names[0]);
    }
    Device d;
    Enumerate(e, n, &d);
    int cardId = -1, model = -1;
    EXPECT_EQ(boardtag.Identify(d.nameA, d.nameB, &cardId, &model), 1);
    EXPECT_EQ(cardId, row.cardId);
    EXPECT_EQ(model, 0);

    auto hw = Make<IZantiApi>(CLSID_ZantiAPI);
    // Kept in a variable because HWInitEx takes a raw pointer to the elements, which must live
    // through the call.
    const auto slots = d.Slots();
    ASSERT_EQ(hw->HWInitEx(d.nameA, d.nameB, slots.data()), S_OK) << n;
    HardwareRecordBytes record;
    ASSERT_EQ(hw->GetHardwareInfo(&record), S_OK);
    // std::to_array turns the row's C array into a std::array, so that all seven values are
    // compared and not two addresses.
    EXPECT_EQ(HardwareRecord::Parse(record).values, std::to_array(row.hardware)) << n;
    CComPtr<IHardwareInfoEx> ex;
    ASSERT_EQ(hw->QueryInterface(IID_PPV_ARGS(&ex)), S_OK);
    // No row expects 7 in either mask, so an output the call left unwritten would fail the checks
    // below.
    DWORD capB = 7, capC = 7;
    ASSERT_EQ(ex->GetHardwareInfoEx(&record, &capB, &capC), S_OK);
    EXPECT_EQ(capB, row.capB);
    EXPECT_EQ(capC, row.capC);
    CComPtr<IZantiApiStart> start;
    ASSERT_EQ(hw->GetSubInterface(IID_IZantiApiStart, reinterpret_cast<void**>(&start)), S_OK);
    EXPECT_EQ(start->Start(), S_OK);
    EXPECT_EQ(start->Stop(), S_OK);
    EXPECT_EQ(hw->Close(), S_OK);
  }
  char a[128] = "poison", b[128], c[128];
  // 5 is one past the last entry. The refusal must leave the caller's buffer alone, and the check
  // that follows shows it is not counted as a violation either.
  EXPECT_EQ(e->GetVideoDeviceNameEx(5, a, 128, b, 128, c, 128), E_INVALIDARG);
  EXPECT_STREQ(a, "poison");
  EXPECT_TRUE(h.Violations().empty());
}

TEST_F(EngineThreeCards, SignalAndLatencyFollowTheAir) {
  Device& d = Entry(2);
  auto hw = Make<IZantiApi>(CLSID_ZantiAPI);
  const auto slots = d.Slots();
  ASSERT_EQ(hw->HWInitEx(d.nameA, d.nameB, slots.data()), S_OK);
  CComPtr<IZantiApiSignal> signal;
  ASSERT_EQ(hw->GetSubInterface(IID_IZantiApiSignal, reinterpret_cast<void**>(&signal)), S_OK);
  LONG strength = 0, quality = 0;
  EXPECT_EQ(signal->GetStrength(&strength), S_OK);
  EXPECT_EQ(signal->GetQuality(&quality), S_OK);
  EXPECT_EQ(strength, 78);
  EXPECT_EQ(quality, 90);
  EXPECT_EQ(hw->Close(), S_OK);
  signal.Release();
  hw.Release();

  // The analog entry has a latency timer; the satellite card has none.
  CComPtr<ILatencyTimer> timer;
  // The timer is requested as a local server, while the hardware object elsewhere in this file is
  // requested in-process.
  ASSERT_EQ(CoCreateInstance(CLSID_LatencyTimer, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&timer)), S_OK);
  LONG value = -1;
  EXPECT_EQ(timer->GetLatencyTimer(&value), E_UNEXPECTED) << "a query without an open";
  ASSERT_EQ(timer->Open(u"Zantivo Hybrid"), S_OK);
  EXPECT_EQ(timer->IsSupportLatencyTimer(), S_OK);
  EXPECT_EQ(timer->GetLatencyTimer(&value), S_OK);
  EXPECT_EQ(value, 32);
  // 256 is refused and 64 accepted. After a close and a second open the timer reads 64 and no
  // longer 32, so the setting outlives the session that made it.
  EXPECT_EQ(timer->SetLatencyTimer(256), E_INVALIDARG);
  EXPECT_EQ(timer->SetLatencyTimer(64), S_OK);
  EXPECT_EQ(timer->Close(), S_OK);
  ASSERT_EQ(timer->Open(u"Zantivo Hybrid"), S_OK);
  EXPECT_EQ(timer->GetLatencyTimer(&value), S_OK);
  EXPECT_EQ(value, 64) << "the value set stays with the card";
  EXPECT_EQ(timer->Close(), S_OK);
  // Open succeeds for a card without a timer, and only IsSupportLatencyTimer tells the two apart.
  // A name that matches no card already fails in Open.
  ASSERT_EQ(timer->Open(u"Zantivo Sat"), S_OK);
  EXPECT_EQ(timer->IsSupportLatencyTimer(), E_FAIL);
  EXPECT_EQ(timer->Close(), S_OK);
  EXPECT_EQ(timer->Open(u"No Such Card"), E_INVALIDARG);
}

TEST_F(EngineHardware, OrderSlipsAreRefusedOrJournalled) {
  Device& d = Entry(1);
  HardwareRecordBytes record;
  // A marker byte: the refused call below must not write to the record.
  record.bytes[0] = 0xAB;
  {
    auto hw = Make<IZantiApi>(CLSID_ZantiAPI);
    EXPECT_EQ(hw->GetHardwareInfo(&record), E_UNEXPECTED);
    EXPECT_EQ(record.bytes[0], 0xAB) << "untouched on failure";
    // Five zero slots stand for a client that skipped the enumeration and so has no filters to
    // hand over.
    const DWORD noSlots[5] = {};
    EXPECT_EQ(hw->HWInitEx(d.nameA, d.nameB, noSlots), E_INVALIDARG);
    const auto slots = d.Slots();
    ASSERT_EQ(hw->HWInitEx(d.nameA, d.nameB, slots.data()), S_OK);
    CComPtr<IZantiApiStart> start;
    ASSERT_EQ(hw->GetSubInterface(IID_IZantiApiStart, reinterpret_cast<void**>(&start)), S_OK);
    // The scope ends here on purpose without Stop or Close. Locals go in reverse order, so start
    // is released before hw, and the last release of the object then produces the final two
    // violations.
    EXPECT_EQ(start->Start(), S_OK);
  }  // released while started and open
  // ElementsAre wants exactly these lines in this order, which is the order of the calls above. An
  // extra violation from any accepted call would fail the test too.
  EXPECT_THAT(h.Violations(), ElementsAre("hardware information before HWInitEx",
                                          "HWInitEx without the entry's filters (enumerate first)",
                                          "last release while started (stop first)", "last release before close"));

  // Reads after a failed HWInitEx are expected: refused, not slips.
  AirBuilder b;
  // The entry's first two names, "A" and "B", are the ones passed to HWInitEx below, so the set-up
  // finds its entry and fails only because the air says so.
  b.Card("c").Entry("A", "B", "C").Caps({"dvbt"}).HwInitFails();
  h.SetAir(b.Build());
  h.RunUntilIdle();
  // The fixture's enumerator was made on the shipped air, so the replaced air gets a fresh one,
  // made after the harness has run until idle.
  auto e2 = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
  Device d2;
  Enumerate(e2, 1, &d2);
  auto hw = Make<IZantiApi>(CLSID_ZantiAPI);
  const auto slots = d2.Slots();
  // The four violations from the first half are still in the list, so the second half compares
  // counts instead of expecting an empty list. GetHardwareInfo gives E_UNEXPECTED in both halves
  // but is a slip only in the first, where HWInitEx had not been tried.
  const size_t slips = h.Violations().size();
  EXPECT_EQ(hw->HWInitEx("A", "B", slots.data()), E_FAIL);
  EXPECT_EQ(hw->GetHardwareInfo(&record), E_UNEXPECTED);
  EXPECT_EQ(h.Violations().size(), slips);
}

TEST_F(EngineGraphs, AnalogAndDigitalPreviewsAreBuiltAndTornDown) {
  Device& analog = Entry(1);
  Device& dvbt = Entry(2);
  Device& sat = Entry(3);

  auto ag = Make<IAnalogGraph>(CLSID_ZantivoGraphMaster);
  // A deliberately wrong non-null value, so the null check proves that the failed lookup cleared
  // the pointer. It must not be released or called through.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(ag->GetGraphInterface(IID_IGraphControl, &out), E_UNEXPECTED) << "before the build";
  EXPECT_EQ(out, nullptr);
  // The blocks sit in named locals because BuildGraph takes their address. The refused satellite
  // block leaves the graph usable: the same object accepts the analog block right after.
  const CaptureBlockBytes satBlock = sat.Block();
  EXPECT_EQ(ag->BuildGraph(&satBlock), E_INVALIDARG) << "a satellite entry has no analog part";
  const CaptureBlockBytes analogBlock = analog.Block();
  ASSERT_EQ(ag->BuildGraph(&analogBlock), S_OK);
  ASSERT_EQ(ag->BuildPreview(1, 0, 0, 1), S_OK);
  auto control = Get<IGraphControl>(ag.p);
  EXPECT_EQ(control->Run(), S_OK);
  // Volumes above 0 are cut to 0 and the call still succeeds. The variable starts at 1, so reading
  // 0 proves that it was written.
  EXPECT_EQ(control->SetVolume(500), S_OK);
  LONG volume = 1;
  EXPECT_EQ(control->GetVolume(&volume), S_OK);
  EXPECT_EQ(volume, 0) << "clamped to 0";
  CComPtr<IRecordFile> file;
  // The record file belongs to a recording mode. With a graph built but the wrong mode up the
  // lookup gives E_NOINTERFACE, whereas before BuildGraph it gave E_UNEXPECTED.
  EXPECT_EQ(ag->GetGraphInterface(IID_IRecordFile, reinterpret_cast<void**>(&file)), E_NOINTERFACE)
      << "no record file in preview";
  EXPECT_EQ(control->Stop(), S_OK);
  EXPECT_EQ(ag->DestroyMode(), S_OK);
  // The control interface remains valid after its mode is destroyed; calls on it are refused and
  // do not crash.
  EXPECT_EQ(control->Run(), E_UNEXPECTED) << "no mode, nothing to run";
  EXPECT_EQ(ag->DestroyGraph(), S_OK);

  auto dg = Make<IDigitalGraph>(CLSID_ZantivoGraphMaster);
  const CaptureBlockBytes dvbtBlock = dvbt.Block();
  EXPECT_EQ(dg->BuildGraph(&analogBlock), E_INVALIDARG) << "the analog entry has no digital part";
  ASSERT_EQ(dg->BuildGraph(&dvbtBlock), S_OK);
  ASSERT_EQ(dg->BuildPreview(), S_OK);
  auto dcontrol = Get<IGraphControl>(dg.p);
  EXPECT_EQ(dcontrol->Run(), S_OK);
  // The digital mode is destroyed while still running, without the Stop used on the analog side,
  // and that must succeed as well.
  EXPECT_EQ(dg->DestroyMode(), S_OK);
  EXPECT_EQ(dg->DestroyGraph(), S_OK);
  // Everything is released before the journal is read, which shows that recorded calls outlive
  // their objects. The enumerator and the devices belong to the fixture, so TearDown releases them
  // a second time and that must do nothing.
  control.Release();
  dcontrol.Release();
  ag.Release();
  dg.Release();
  e.Release();
  analog.Release();
  dvbt.Release();
  sat.Release();
  EXPECT_THAT(h.Calls(IID_IAnalogGraph, 13), Contains(HasSubstr("BuildGraph(->")));
}

// A recording with a 3 MiB split. Taken as kbit/s, the rates 8200 and 224 give 8424 * 125 =
// 1,053,000 bytes a second. Two seconds write 2,106,000 bytes, below the split, and three write
// 3,159,000, just past 3 * 1,048,576 = 3,145,728. The steps below rely on that margin, so a lower
// rate would move the split out of the third second.
TEST_F(EngineGraphs, RecordingGrowsPausesAndSplitsWithTheNotice) {
  Device& analog = Entry(1);
  auto ag = BuiltOver<IAnalogGraph>(analog);
  auto wide = Get<IWideCaptureAnalog>(ag.p);

  const std::string path = (h.Folder() / "rec.mpg").string();
  RecordParams params;
  params.formatId = 1;
  // Widens the path one char at a time, which is right only for an ASCII path.
  params.fileName = std::u16string(path.begin(), path.end());
  params.SetParamAt(540, 8200);  // just over 1 MiB per second with the audio
  params.SetParamAt(568, 224);
  const uint64_t rate = params.BytesPerSecond();
  ASSERT_EQ(wide->BuildRecordW(0, 1, 0, 1, 3, params.Serialize(), 0), S_OK);
  EXPECT_TRUE(std::filesystem::exists(path)) << "the file exists as soon as the mode is built";

  auto file = Get<IRecordFileW>(ag.p);
  auto control = Get<IGraphControl>(ag.p);
  // A made-up handle; the test only checks that the notice carries it back.
  const HWND notify = reinterpret_cast<HWND>(0x2a);
  ASSERT_EQ(file->SetChangeNotify(notify, 1561), S_OK);
  LONGLONG size = -1;
  LONG status = -1;
  EXPECT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 0) << "stopped: nothing to pause";

  ASSERT_EQ(control->Run(), S_OK);
  // The harness moves a virtual clock, so the sizes below can be compared exactly and the test
  // does not wait.
  h.RunFor(2000);
  EXPECT_EQ(file->GetFileSize(&size), S_OK);
  EXPECT_EQ(static_cast<uint64_t>(size), 2 * rate);
  EXPECT_EQ(std::filesystem::file_size(path), 2 * rate);
  double seconds = 0;
  EXPECT_EQ(control->GetPosition(&seconds), S_OK);
  EXPECT_EQ(seconds, 2.0);

  EXPECT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(file->Pause(), S_OK);
  // Five seconds pass while paused, and neither the size nor the list of posts may change.
  h.RunFor(5000);
  EXPECT_EQ(file->GetFileSize(&size), S_OK);
  EXPECT_EQ(static_cast<uint64_t>(size), 2 * rate) << "no growth while paused";
  EXPECT_TRUE(h.TakePosts().empty());
  // Growth continues from the two seconds already written, so one more running second reaches the
  // split. If the pause had counted, the split would have come earlier.
  ASSERT_EQ(file->Resume(), S_OK);
  h.RunFor(1000);  // 3 s written: the 3 MiB split is reached
  const auto posts = h.TakePosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].wnd, notify);
  EXPECT_EQ(posts[0].msg, 1561u);
  char name[260] = {};
  ASSERT_EQ(file->GetFileName(name, 260), S_OK);
  // The notice comes once the new file is current, so GetFileName already returns the second part.
  // Its number goes between the stem and the extension.
  EXPECT_EQ(std::string(name), (h.Folder() / "rec_2.mpg").string());
  // The first part ends at exactly 3 MiB, although three seconds of data come to slightly more.
  EXPECT_EQ(std::filesystem::file_size(path), 3u * 1048576);
  char16_t wideName[260] = {};
  ASSERT_EQ(file->GetFileNameW(wideName, 260), S_OK);
  // Only the first character is checked, enough to see an absolute path arrive in wide form.
  EXPECT_EQ(wideName[0], u'/');
  LONGLONG freeBytes = 0;
  EXPECT_EQ(file->GetFreeBytes(&freeBytes), S_OK);
  EXPECT_GT(freeBytes, 0);

  EXPECT_EQ(control->Stop(), S_OK);
  EXPECT_EQ(ag->DestroyMode(), S_OK);
  // Destroying a recording mode leaves its file, unlike the time-shift buffer in the next test.
  EXPECT_TRUE(std::filesystem::exists(path)) << "a recording is kept";
}

TEST_F(EngineGraphs, TimeShiftDurationAndPositionMoveWithTheVirtualClock) {
  Device& dvbt = Entry(2);
  auto dg = BuiltOver<IDigitalGraph>(dvbt);
  const std::string path = (h.Folder() / "ZantiTS.tmp").string();
  // A default block leaves the keep flag off, which is why DestroyMode removes the file further
  // down.
  ASSERT_EQ(dg->BuildTimeShift(TimeShiftBlock().Serialize(), path.c_str()), S_OK);
  EXPECT_TRUE(std::filesystem::exists(path));
  auto seek = Get<ITimeShiftSeek>(dg.p);
  auto control = Get<IGraphControl>(dg.p);
  double graphSeconds = 0;
  EXPECT_EQ(control->GetDuration(&graphSeconds), E_UNEXPECTED) << "time shift answers through the seek";

  ASSERT_EQ(control->Run(), S_OK);
  // One step of the timeline. advanceMs is added to the clock where the previous step left it, and
  // the expected duration and position are in whole seconds.
  struct Step {
    const char* what;
    DWORD advanceMs;
    DWORD duration, position;
  };
  DWORD duration = 0, position = 0;
  // An ASSERT inside the lambda leaves only the lambda, so after a failed read the test goes on to
  // the next step.
  auto check = [&](const Step& s) {
    h.RunFor(s.advanceMs);
    ASSERT_EQ(seek->GetDuration(&duration), S_OK);
    ASSERT_EQ(seek->GetPosition(&position), S_OK);
    EXPECT_EQ(duration, s.duration) << s.what;
    EXPECT_EQ(position, s.position) << s.what;
  };
  // The duration follows the running time and the position follows the player. Ten seconds give 10
  // and 10, and a pause of five seconds gives 15 and 10. After the resume the gap of 5 stays,
  // hence 17 and 12.
  check({"running", 10000, 10, 10});
  ASSERT_EQ(seek->Pause(), S_OK);
  check({"player paused, buffer grows", 5000, 15, 10});
  ASSERT_EQ(seek->Resume(), S_OK);
  check({"playing behind live", 2000, 17, 12});
  // From position 3 one second of play reaches 4 while the buffer grows from 17 to 18. A target of
  // 1000 is then cut to the live end, 18, with no time passing.
  ASSERT_EQ(seek->SetPosition(3), S_OK);
  check({"after a seek", 1000, 18, 4});
  ASSERT_EQ(seek->SetPosition(1000), S_OK);
  check({"a seek past live is clamped", 0, 18, 18});
  ASSERT_EQ(dg->DestroyMode(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(path)) << "the buffer goes unless it is kept";

  // The same graph takes a second time shift once the first is destroyed. The leading 1 sets the
  // keep flag, and that alone changes what happens to the file.
  ASSERT_EQ(dg->BuildTimeShift(TimeShiftBlock{1, {}}.Serialize(), path.c_str()), S_OK);
  ASSERT_EQ(dg->DestroyMode(), S_OK);
  EXPECT_TRUE(std::filesystem::exists(path)) << "kept with the keep-file flag";
}

TEST_F(EngineScript, FailOverrideOnceSequenceWithholdAndCreationFailure) {
  LONG count = -7;

  // A script is addressed by object, interface and method number. IUnknown takes 0 to 2, so 3 is
  // the interface's first own method, here GetVideoDeviceCount.
  h.Script(testing::AnyObject(), IID_IVideoDeviceEnum, 3).Fail(E_FAIL).Once();
  EXPECT_EQ(e->GetVideoDeviceCount(&count), E_FAIL);
  EXPECT_EQ(count, -7) << "a scripted failure leaves the outputs untouched";
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_OK) << "once only";
  EXPECT_EQ(count, 4);

  count = -7;
  // Unlike Fail, Override lets the method do its work and replaces only the returned code. It
  // applies to two calls, and the third gets the real result again.
  h.Script(testing::AnyObject(), IID_IVideoDeviceEnum, 3).Override(S_FALSE).Times(2);
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_FALSE);
  EXPECT_EQ(count, 4) << "an override runs the method";
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_FALSE);
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_OK);

  // Each call uses up one code. A success code runs the method, as count becomes 4, while a
  // failure code skips it, as count stays -7. After the third call the method answers for itself.
  h.Script(testing::AnyObject(), IID_IVideoDeviceEnum, 3).Sequence({S_FALSE, E_ABORT, S_OK});
  count = -7;
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_FALSE);
  EXPECT_EQ(count, 4);
  count = -7;
  EXPECT_EQ(e->GetVideoDeviceCount(&count), E_ABORT);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_OK);
  EXPECT_EQ(e->GetVideoDeviceCount(&count), S_OK) << "the sequence is over";

  // Withheld: E_NOINTERFACE and a null pointer, through QueryInterface and the graph's lookup.
  Device& dvbt = Entry(2);
  auto dg = BuiltOver<IDigitalGraph>(dvbt);
  // Dev counts entries from 0 and Entry from 1, so Dev(1) is the entry fetched with Entry(2).
  h.NotOffered(Dev(1).Digital(), IID_IWideCaptureDigital);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(dg->GetGraphInterface(IID_IWideCaptureDigital, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // Set to a wrong value again, so that QueryInterface has to clear the pointer itself.
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(dg->QueryInterface(IID_IWideCaptureDigital, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);

  // A scripted S_FALSE on a lookup still hands out a real, counted interface.
  h.Script(Dev(1).Digital(), IID_IDigitalGraph, 10).Override(S_FALSE).Once();
  ASSERT_EQ(dg->BuildPreview(), S_OK);
  IGraphControl* control = nullptr;
  EXPECT_EQ(dg->GetGraphInterface(IID_IGraphControl, reinterpret_cast<void**>(&control)), S_FALSE);
  // S_FALSE is a success code, so the caller owns a reference even though the result isn't S_OK. A
  // raw pointer is used to make that release explicit; leaving it out would trip the leak check in
  // TearDown.
  ASSERT_NE(control, nullptr);
  control->Release();

  // Scripts address one entry's (or one card's) objects only.
  h.Script(Dev(0).Digital(), IID_IDigitalGraph, 6).Fail(E_FAIL);
  // A number in Dev picks one entry and a string picks a whole card by its id. Neither script here
  // matches the graph under test.
  h.Script(Dev("satellite").Digital(), IID_IDigitalGraph, 6).Fail(E_FAIL);
  EXPECT_EQ(dg->DestroyMode(), S_OK);
  EXPECT_EQ(dg->BuildPreview(), S_OK) << "entry 1's graph is neither entry 0's nor the satellite card's";
  // The scripted failure skips the method, so the preview is still built when the graph goes out
  // of scope. The leak check in TearDown therefore also covers a graph released with a mode up.
  h.Script(Dev("hybrid").Digital(), IID_IDigitalGraph, 9).Fail(E_ABORT).Once();
  EXPECT_EQ(dg->DestroyMode(), E_ABORT) << "the hybrid card's entries include entry 1";

  h.CreateFails(CLSID_ZantiAPI, E_OUTOFMEMORY);
  // CoCreateInstance must null its output on failure, which a variable that was already null could
  // not show.
  IZantiApi* hw = reinterpret_cast<IZantiApi*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_ZantiAPI, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&hw)), E_OUTOFMEMORY);
  EXPECT_EQ(hw, nullptr);
}

TEST_F(EngineJournal, EveryCallWithItsArgumentsAfterTheCall) {
  Device& dvbt = Entry(2);
  auto dg = BuiltOver<IDigitalGraph>(dvbt);
  ASSERT_EQ(dg->BuildPreview(), S_OK);
  auto control = Get<IGraphControl>(dg.p);
  EXPECT_EQ(control->SetOwner(reinterpret_cast<HWND>(0x2a), -1, 0x42000000), E_INVALIDARG) << "no such owner";
  LONG volume = 0;
  // The failing call is journalled too, with its output as it stands after the call. The method
  // does not run, so volume is still 0 and the entry reads "->0", while the later successful call
  // shows "->-2500".
  h.Script(Dev(1), IID_IGraphControl, 12).Fail(E_ABORT).Once();
  EXPECT_EQ(control->GetVolume(&volume), E_ABORT);
  EXPECT_EQ(control->SetVolume(-2500), S_OK);
  EXPECT_EQ(control->GetVolume(&volume), S_OK);
  // An entry holds the interface and method number, the method name, the arguments and the result.
  // Output arguments are marked with "->".
  EXPECT_THAT(h.Calls(IID_IGraphControl, 8), ElementsAre("IGraphControl.8 SetOwner(0x2a, -1, 0x42000000) = E_INVALIDARG"));
  EXPECT_THAT(h.Calls(IID_IGraphControl, 12),
              ElementsAre("IGraphControl.12 GetVolume(->0) = E_ABORT", "IGraphControl.12 GetVolume(->-2500) = S_OK"));
  // ElementsAre allows exactly one such call, which holds because Entry enumerates an entry only
  // once and keeps the result.
  EXPECT_THAT(h.Calls(IID_IVideoDeviceEnum, 7),
              ElementsAre("IVideoDeviceEnum.7 GetVideoDeviceFilters(2, ->obj, \"Zantivo Hybrid DVB-T\", 128, "
                          "\"Zantivo Hybrid\", 128, 0, 0) = S_OK"));
  const auto texts = h.Texts();
  EXPECT_THAT(texts, Contains("IUnknown.0 QueryInterface(IGraphControl, ->obj) = S_OK"));
  // Object numbers are taken relative to the first journalled object, so the test doesn't depend
  // on how many came before. The offset 6 changes if enumerating or building creates more or fewer
  // objects ahead of the graph.
  EXPECT_THAT(texts, Contains("life: +DigitalGraph#" + std::to_string(h.Journal()[0].tag.object + 6)))
      << "the filters are born first";
  // at(0) throws if the call was not journalled. The two adjacent literals in the next check join
  // into one search text.
  const std::string captureHex = h.Calls(IID_IDigitalGraph, 4).at(0);
  EXPECT_THAT(captureHex, HasSubstr("01000000" "5a616e7469766f2048796272696420445642"))
      << "records are journalled as bytes";
}

TEST_F(EnginePump, NothingEngineOriginatedHappensUntilTheTestRunsIt) {
  Device& analog = Entry(1);
  auto ag = BuiltOver<IAnalogGraph>(analog);
  ASSERT_EQ(ag->BuildPreview(1, 0, 0, 1), S_OK);
  auto control = Get<IGraphControl>(ag.p);
  const HWND wnd = reinterpret_cast<HWND>(7);
  ASSERT_EQ(control->SetNotifyWindow(wnd, 1559), S_OK);
  // QueueEvent returns how many graphs it reached, here the single analog graph on the first
  // entry. The call only queues work; nothing is posted yet.
  ASSERT_EQ(h.QueueEvent(Dev(0).Analog(), 10, 720, 576), 1u);
  ASSERT_EQ(h.QueueEvent(Dev(0).Analog(), 1, 0, 0), 1u);
  EXPECT_TRUE(h.TakePosts().empty()) << "posted only when the test pumps";
  EXPECT_EQ(h.Pending(), 2u);
  // Runs one of the two pending items, so that exactly one post appears and its window, message
  // and sending thread can be checked alone.
  EXPECT_TRUE(h.RunNext());
  auto posts = h.TakePosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].wnd, wnd);
  EXPECT_EQ(posts[0].msg, 1559u);
  // The notice is posted from another thread than the test's, so a receiver can't assume that it
  // arrives on the caller's thread.
  EXPECT_NE(posts[0].from, std::this_thread::get_id()) << "from the engine thread";
  EXPECT_EQ(h.RunUntilIdle(), 1u);
  LONG code = -1, p1 = -1, p2 = -1;
  // Events come out in the order queued, 10 before 1, however many notices were posted. A further
  // read gives E_ABORT and sets the code to 0.
  ASSERT_EQ(control->GetEvent(&code, &p1, &p2), S_OK);
  EXPECT_EQ(code, 10);
  EXPECT_EQ(p1, 720);
  ASSERT_EQ(control->GetEvent(&code, &p1, &p2), S_OK);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(control->GetEvent(&code, &p1, &p2), E_ABORT) << "the queue is drained";
  EXPECT_EQ(code, 0);
}

// An event's notice goes to the window registered when it is sent: none after a null window,
// the new one after a change; the events themselves stay queued.
TEST_F(EnginePump, AnEventNoticeGoesOnlyToTheWindowRegisteredWhenItIsSent) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  ASSERT_EQ(ag->BuildPreview(1, 0, 0, 1), S_OK);
  auto control = Get<IGraphControl>(ag.p);
  const HWND first = reinterpret_cast<HWND>(7), second = reinterpret_cast<HWND>(8);
  // The registration that replaces the first one, and how many notices must result. With a null
  // window there are 0, and with another window there is 1.
  const struct {
    const char* what;
    HWND then;
    LONG thenMsg;
    size_t posts;
  } rows[] = {{"a null window", nullptr, 0, 0}, {"another window", second, 1600, 1}};
  // Both rounds use the same graph, so each must drain its own event at the end, or the second
  // round would read the first round's.
  for (const auto& r : rows) {
    ASSERT_EQ(control->SetNotifyWindow(first, 1559), S_OK);
    ASSERT_EQ(h.QueueEvent(Dev(0).Analog(), 1, 0, 0), 1u);
    // The window changes after the event is queued and before anything is pumped. The notice must
    // use this registration, not the one in force when the event was queued.
    ASSERT_EQ(control->SetNotifyWindow(r.then, r.thenMsg), S_OK);
    h.RunUntilIdle();
    const auto posts = h.TakePosts();
    ASSERT_EQ(posts.size(), r.posts) << r.what;
    if (!posts.empty()) {
      EXPECT_EQ(posts[0].wnd, second) << r.what;
      EXPECT_EQ(posts[0].msg, 1600u) << r.what;
    }
    // The event itself is still there in both rounds, even when no notice was sent for it.
    LONG code = -1, p1, p2;
    ASSERT_EQ(control->GetEvent(&code, &p1, &p2), S_OK) << r.what;
    EXPECT_EQ(code, 1) << r.what;
  }
}

TEST(BoardtagLibrary, MissingLibraryOrExportIdentifiesNothingWithOneLogLine) {
  Harness h(ShippedAir());
  std::vector<std::string> lines;
  // The sink captures a local vector by reference, so it has to be removed before the test
  // returns. The loop uses only EXPECT, which doesn't leave the test early, so the reset after it
  // is reached.
  SetLogSink([&](const std::string& line) { lines.push_back(line); });
  // The first path names a library that can't be loaded and the second one that lacks the export.
  // Both must end in the same unloaded state.
  for (const wchar_t* path : {L"NoSuchBoardtag.dll", L"BoardtagNoExport.dll"}) {
    lines.clear();
    BoardtagLibrary library(path);
    EXPECT_FALSE(library.Loaded()) << path;
    int id = 5, model = 5;
    // Without the library the answer is 0 and both outputs are cleared from 5 to 0, so a caller
    // does not keep stale ids.
    EXPECT_EQ(library.Identify("Zantivo Sat", "Zantivo Sat", &id, &model), 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(model, 0);
    // Construction and Identify together leave one line, so a failed load is not reported again on
    // each use.
    EXPECT_EQ(lines.size(), 1u) << path;
  }
  SetLogSink(nullptr);
  BoardtagLibrary library;
  int id = 5, model = 5;
  EXPECT_EQ(library.Identify("Zantivo Sat", "Someone else", &id, &model), 0) << "not one of the maker's entries";
  EXPECT_EQ(id, 0);
}


using PlaybackGraphs = EngineTest;

TEST_F(PlaybackGraphs, FilePlaysOnTheClockAndItsEndQueuesEventOne) {
  const std::string path = (h.Folder() / "movie.mpg").string();
  // One byte is enough, since the test takes the length from the air. The temporary stream closes
  // the file at the end of this statement, before it is opened for playback.
  std::ofstream(path) << "x";
  Air air;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseAir(ShippedAir(), &air, &errors));
  // Adds the file to the shipped air with a length of 5 seconds, the duration expected below.
  air.media.push_back({path, 5});
  h.SetAir(air);

  auto pg = Make<IPlaybackGraph>(CLSID_ZantivoGraphMaster);
  EXPECT_EQ(pg->OpenFile(nullptr, (h.Folder() / "missing.mpg").string().c_str()), E_FAIL);
  ASSERT_EQ(pg->OpenFile(nullptr, path.c_str()), S_OK);
  CComPtr<IWidePlayback> wide;
  ASSERT_EQ(pg->GetGraphInterface(IID_IWidePlayback, reinterpret_cast<void**>(&wide)), S_OK);
  // A failed wide open must not disturb the file already open; the duration read next is still 5
  // seconds.
  EXPECT_EQ(wide->OpenFileW(nullptr, u"/elsewhere"), E_FAIL);
  auto control = Get<IGraphControl>(pg.p);
  ASSERT_EQ(control->SetNotifyWindow(reinterpret_cast<HWND>(9), 1559), S_OK);
  double seconds = 0;
  ASSERT_EQ(control->GetDuration(&seconds), S_OK);
  EXPECT_EQ(seconds, 5.0);
  ASSERT_EQ(control->Run(), S_OK);
  h.RunFor(2000);
  ASSERT_EQ(control->GetPosition(&seconds), S_OK);
  EXPECT_EQ(seconds, 2.0);
  // From position 4 of 5 one second is left. After 999 ms nothing may be posted, and the last
  // millisecond brings the notice, which pins the end to the exact tick.
  ASSERT_EQ(control->SetPosition(4), S_OK);
  h.RunFor(999);
  EXPECT_TRUE(h.TakePosts().empty());
  h.RunFor(1);
  const auto posts = h.TakePosts();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].msg, 1559u);
  LONG code = 0, p1 = 0, p2 = 0;
  ASSERT_EQ(control->GetEvent(&code, &p1, &p2), S_OK);
  EXPECT_EQ(code, 1) << "end of file";
  // At the end the position stays at the file's length.
  ASSERT_EQ(control->GetPosition(&seconds), S_OK);
  EXPECT_EQ(seconds, 5.0);
  EXPECT_EQ(pg->CloseFile(), S_OK);
  EXPECT_EQ(control->Run(), E_UNEXPECTED) << "no file";
}

TEST_F(PlaybackGraphs, DvdGraphStepsCountOnlyInOrder) {
  auto dvd = Make<IDvdGraph>(CLSID_ZantivoGraphMaster);
  h.Script(testing::Dvd(), IID_IDvdGraph, 3).Override(S_FALSE).Once();
  EXPECT_EQ(dvd->Initialize(), S_FALSE) << "scripted: a positive code the caller must not take for 0";
  // An overridden call still runs the method, so this graph is already initialised. The order
  // checks below need a fresh one.
  dvd.Release();
  dvd = Make<IDvdGraph>(CLSID_ZantivoGraphMaster);
  // One control interface is used through the whole sequence: refused before Start, accepted until
  // Close and refused again afterwards.
  auto control = Get<IGraphControl>(dvd.p);
  EXPECT_EQ(control->Run(), E_UNEXPECTED) << "not started";
  EXPECT_EQ(dvd->Start(), E_UNEXPECTED) << "not initialised";
  EXPECT_EQ(dvd->Initialize(), S_OK);
  EXPECT_EQ(dvd->Start(), S_OK);
  EXPECT_EQ(control->Run(), S_OK);
  EXPECT_EQ(control->Pause(), S_OK);
  EXPECT_EQ(dvd->BeforeClose(), S_OK);
  EXPECT_EQ(dvd->Close(), S_OK);
  EXPECT_EQ(control->Run(), E_UNEXPECTED);
}


// The window class needs a procedure, and the default handling is enough for these owners.
LRESULT CALLBACK OwnerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

// Two top-level windows to own the renderer, destroyed with the fixture.
class RendererOwners {
 public:
  RendererOwners() {
    // Registration is done once per process, in a static, because registering the same class name
    // again would fail and each fixture object would report it.
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = L"EngineTestOwner";
      return RegisterClassExW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    // The windows are created hidden and without a border at the screen origin, which the hit test
    // further down relies on. A failed creation leaves a null handle for the test to check.
    for (HWND& w : owners)
      w = CreateWindowExW(0, L"EngineTestOwner", L"", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  }
  // A window can be destroyed only by the thread that created it, so the object must live and die
  // on one thread.
  ~RendererOwners() {
    for (HWND w : owners) DestroyWindow(w);
  }
  HWND owners[2] = {};
};

TEST_F(EngineGraphs, RendererWindowIsMadeByTheOwnerThreadAndSurvivesReparentingAndRestyling) {
  // Declared before the graph, so even when an ASSERT ends the test early the graph and its
  // renderer window go before the owners.
  RendererOwners o;
  ASSERT_TRUE(o.owners[0] && o.owners[1]);
  auto dg = BuiltOver<IDigitalGraph>(Entry(2));
  ASSERT_EQ(dg->BuildPreview(), S_OK);
  auto control = Get<IGraphControl>(dg.p);
  HWND child = nullptr;
  EXPECT_EQ(control->GetChildWindow(&child), E_UNEXPECTED) << "no owner yet";
  // The rectangle is set before any window exists. It has to be remembered and applied when
  // SetOwner creates the window, as the width of 320 shows below.
  ASSERT_EQ(control->SetWindowRect(0, 0, 320, 240), S_OK);
  ASSERT_EQ(control->SetOwner(o.owners[0], -1, WS_CHILD | WS_CLIPCHILDREN), S_OK);
  ASSERT_EQ(control->GetChildWindow(&child), S_OK);
  ASSERT_TRUE(IsWindow(child));
  WCHAR cls[32] = {};
  GetClassNameW(child, cls, 32);
  EXPECT_STREQ(cls, L"ZantiRenderer");
  EXPECT_EQ(GetParent(child), o.owners[0]);
  // Windows belong to the thread that creates them, so the renderer must be created within
  // SetOwner on the caller's thread and not on the engine's.
  EXPECT_EQ(GetWindowThreadProcessId(child, nullptr), GetCurrentThreadId());
  RECT r{};
  GetWindowRect(child, &r);
  EXPECT_EQ(r.right - r.left, 320);
  // WindowFromPoint skips hidden windows, so the owner has to be shown first. The point (160, 120)
  // is the middle of the 320 by 240 picture in screen coordinates.
  ShowWindow(o.owners[0], SW_SHOW);
  EXPECT_EQ(WindowFromPoint(POINT{160, 120}), o.owners[0]) << "the pointer over the picture reaches the owner";
  ShowWindow(o.owners[0], SW_HIDE);

  ASSERT_EQ(control->SetOwner(o.owners[1], -1, WS_CHILD | WS_CLIPCHILDREN), S_OK);
  HWND again = nullptr;
  ASSERT_EQ(control->GetChildWindow(&again), S_OK);
  EXPECT_EQ(again, child) << "re-parented, not re-made";
  EXPECT_EQ(GetParent(child), o.owners[1]);
  // The cast is needed because WS_POPUP is the top bit, which does not fit a signed LONG as a
  // positive value. The check below casts back to unsigned before masking.
  ASSERT_EQ(control->SetOwner(nullptr, -1, static_cast<LONG>(WS_POPUP)), S_OK);
  ASSERT_EQ(control->GetChildWindow(&again), S_OK);
  EXPECT_EQ(again, child) << "restyled to a pop-up, still the same window";
  EXPECT_NE(static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & WS_POPUP, 0u);
  // The last references go here and not at the end of the test, so the window's disappearance can
  // be checked while the owners still exist.
  control.Release();
  dg.Release();
  EXPECT_FALSE(IsWindow(child)) << "the window goes with its graph";
}


TEST_F(EngineGraphs, RendererAnswersRangesSnapshotsAndVideoInformation) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  ASSERT_EQ(ag->BuildPreview(1, 0, 0, 1), S_OK);
  auto renderer = Get<IVideoRenderSetting>(ag.p);
  auto control = Get<IGraphControl>(ag.p);
  // There are nine controls, 0 to 8. Number 2 alone starts at -180 with a default of 0; the others
  // start at 0 with a default of 128.
  for (LONG c = 0; c < 9; ++c) {
    LONG lo = 1, hi = 0, step = 0, def = 0, flags = 0;
    ASSERT_EQ(renderer->GetColorRange(c, &lo, &hi, &step, &def, &flags), S_OK) << c;
    EXPECT_EQ(lo, c == 2 ? -180 : 0) << c;
    EXPECT_EQ(def, c == 2 ? 0 : 128) << c;
  }
  LONG lo = 7, hi, step, def, flags;
  EXPECT_EQ(renderer->GetColorRange(9, &lo, &hi, &step, &def, &flags), E_INVALIDARG);
  // A refused index leaves the outputs alone. Only lo was initialised, so only lo may be read.
  EXPECT_EQ(lo, 7);
  EXPECT_EQ(renderer->SetColor(0, 300, 2), E_INVALIDARG);
  EXPECT_EQ(renderer->SetOverscan(21), E_INVALIDARG);

  LONG capable = 1;
  BYTE* dib = nullptr;
  // The capability is 0 and CaptureImage refused until Run, so a caller has to ask again after
  // each change of state.
  ASSERT_EQ(renderer->GetCaptureCapability(&capable), S_OK);
  EXPECT_EQ(capable, 0) << "only while running";
  EXPECT_EQ(renderer->CaptureImage(&dib), E_UNEXPECTED);
  ASSERT_EQ(control->Run(), S_OK);
  ASSERT_EQ(renderer->CaptureImage(&dib), S_OK);
  ASSERT_NE(dib, nullptr);
  // The image is a complete BMP file. After the 14-byte file header the width lies at 14 + 4 = 18
  // and the bits per pixel at 14 + 14 = 28.
  EXPECT_EQ(dib[0], 'B');
  EXPECT_EQ(dib[1], 'M');
  EXPECT_EQ(le::GetI32(dib + 18), 160);
  EXPECT_EQ(dib[28], 24);
  // The image is task memory owned by the caller.
  CoTaskMemFree(dib);

  VideoInfoBlockBytes info;
  ASSERT_EQ(renderer->GetVideoInfo(&info), S_OK);
  const VideoInfoBlock v = VideoInfoBlock::Parse(info);
  EXPECT_EQ(v.width, 720);
  EXPECT_EQ(v.framesPerSecond, 25);

  auto evr = Get<IEvrSetting>(ag.p);
  LONG on = 0;
  EXPECT_EQ(evr->IsPresent(&on), S_OK);
  EXPECT_EQ(on, 1);
  auto process = Get<IVideoProcessSetting>(ag.p);
  // Any non-zero value is not simply echoed: 5 goes in and 1 comes back.
  EXPECT_EQ(process->EnableDeinterlace(5), S_OK);
  EXPECT_EQ(process->IsDeinterlaceEnabled(&on), S_OK);
  EXPECT_EQ(on, 1);
  CComPtr<IAc3Setting> ac3;
  EXPECT_EQ(ag->GetGraphInterface(IID_IAc3Setting, reinterpret_cast<void**>(&ac3)), E_NOINTERFACE)
      << "AC-3 is the digital graph's";

  auto power = Get<IDevicePowerSetting>(ag.p);
  EXPECT_EQ(power->Resume(), E_UNEXPECTED) << "not suspended";
  EXPECT_EQ(power->Suspend(), S_OK);
  EXPECT_EQ(power->Resume(), S_OK);
}


// Suspend stops the recording's growth and the time-shift clock and refuses run-state changes;
// resume carries on from where the suspend left, not counting the time asleep.
TEST_F(EngineGraphs, SuspendStopsTheModesClockAndResumeRestartsIt) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  const std::string path = (h.Folder() / "asleep.mpg").string();
  NarrowRecordParams params;
  params.formatId = 1;
  params.fileName = path;
  const uint64_t rate = params.BytesPerSecond();
  // With a rate of 0 the size checks below would hold without any recording.
  ASSERT_GT(rate, 0u);
  ASSERT_EQ(ag->BuildRecord(0, 1, 0, 1, 0, params.Serialize(), 0), S_OK);
  auto control = Get<IGraphControl>(ag.p);
  auto file = Get<IRecordFile>(ag.p);
  auto renderer = Get<IVideoRenderSetting>(ag.p);
  auto power = Get<IDevicePowerSetting>(ag.p);
  ASSERT_EQ(file->SetChangeNotify(reinterpret_cast<HWND>(0x2a), 1561), S_OK);
  ASSERT_EQ(control->Run(), S_OK);
  h.RunFor(2000);

  ASSERT_EQ(power->Suspend(), S_OK);
  EXPECT_EQ(power->Suspend(), E_UNEXPECTED) << "already suspended";
  LONG status = -1, capable = -1;
  EXPECT_EQ(file->GetStatus(&status), S_OK);
  EXPECT_EQ(status, 0) << "not recording while asleep";
  EXPECT_EQ(renderer->GetCaptureCapability(&capable), S_OK);
  EXPECT_EQ(capable, 0) << "no pictures while asleep";
  // The run-state calls that must be refused while suspended, Stop among them. They capture by
  // reference and run only in the loop below, after the suspend.
  const struct {
    const char* what;
    std::function<HRESULT()> call;
  } refused[] = {
      {"run", [&] { return control->Run(); }},
      {"pause", [&] { return control->Pause(); }},
      {"stop", [&] { return control->Stop(); }},
      {"record pause", [&] { return file->Pause(); }},
  };
  for (const auto& r : refused) EXPECT_EQ(r.call(), E_UNEXPECTED) << r.what;
  h.RunFor(5000);
  LONGLONG size = -1;
  EXPECT_EQ(file->GetFileSize(&size), S_OK);
  EXPECT_EQ(static_cast<uint64_t>(size), 2 * rate) << "no growth while asleep";
  EXPECT_EQ(std::filesystem::file_size(path), 2 * rate);
  EXPECT_TRUE(h.TakePosts().empty());

  ASSERT_EQ(power->Resume(), S_OK);
  EXPECT_EQ(power->Resume(), E_UNEXPECTED) << "already awake";
  EXPECT_EQ(file->GetStatus(&status), S_OK);
  // The caller does not call Run again; the recording carries on by itself after Resume.
  EXPECT_EQ(status, 1) << "the run state survived the suspend";
  EXPECT_EQ(renderer->GetCaptureCapability(&capable), S_OK);
  EXPECT_EQ(capable, 1);
  h.RunFor(1000);
  EXPECT_EQ(file->GetFileSize(&size), S_OK);
  // Eight seconds have passed on the clock, but only the 2 before the suspend and the 1 after the
  // resume count.
  EXPECT_EQ(static_cast<uint64_t>(size), 3 * rate);
  EXPECT_EQ(control->Stop(), S_OK);
  EXPECT_EQ(ag->DestroyMode(), S_OK);

  auto dg = BuiltOver<IDigitalGraph>(Entry(2));
  const std::string shift = (h.Folder() / "asleep.ts").string();
  ASSERT_EQ(dg->BuildTimeShift(TimeShiftBlock().Serialize(), shift.c_str()), S_OK);
  auto dcontrol = Get<IGraphControl>(dg.p);
  auto seek = Get<ITimeShiftSeek>(dg.p);
  auto dpower = Get<IDevicePowerSetting>(dg.p);
  ASSERT_EQ(dcontrol->Run(), S_OK);
  h.RunFor(10000);
  ASSERT_EQ(dpower->Suspend(), S_OK);
  h.RunFor(5000);
  ASSERT_EQ(dpower->Resume(), S_OK);
  h.RunFor(2000);
  // The same rule for time shift: 10 seconds before and 2 after give 12, and the 5 seconds asleep
  // are missing from both values.
  DWORD duration = 0, position = 0;
  ASSERT_EQ(seek->GetDuration(&duration), S_OK);
  ASSERT_EQ(seek->GetPosition(&position), S_OK);
  EXPECT_EQ(duration, 12u) << "the buffer does not fill while asleep";
  EXPECT_EQ(position, 12u);
  EXPECT_EQ(dg->DestroyMode(), S_OK);
}

// Every record and time-shift form each graph takes: the output file exists once it is built.
TEST_F(EngineGraphs, EveryRecordAndTimeShiftFormCreatesItsFile) {
  auto narrow = [&](const std::string& path) {
    NarrowRecordParams p;
    p.formatId = 1;
    p.fileName = path;
    return p.Serialize();
  };
  auto wide = [&](const std::string& path) {
    RecordParams p;
    p.formatId = 1;
    p.fileName = std::u16string(path.begin(), path.end());
    return p.Serialize();
  };
  // With the keep flag set, the time-shift files stay behind when their graphs go.
  const TimeShiftBlockBytes block = TimeShiftBlock{1, {}}.Serialize();
  // One way to build a mode. The digital flag picks the graph the loop creates, and it must match
  // the type that build casts to, because static_cast checks nothing at run time.
  struct Row {
    const char* what;
    bool digital;
    std::function<HRESULT(IUnknown* graph, const std::string& path)> build;
  };
  const Row rows[] = {
      {"analog record, narrow", false,
       [&](IUnknown* g, const std::string& p) {
         return static_cast<IAnalogGraph*>(g)->BuildRecord(0, 1, 0, 1, 0, narrow(p), 0);
       }},
      {"analog record, wide", false,
       [&](IUnknown* g, const std::string& p) {
         CComPtr<IWideCaptureAnalog> w;
         EXPECT_EQ(g->QueryInterface(IID_PPV_ARGS(&w)), S_OK);
         return w->BuildRecordW(0, 1, 0, 1, 0, wide(p), 0);
       }},
      {"analog time shift, narrow", false,
       [&](IUnknown* g, const std::string& p) {
         return static_cast<IAnalogGraph*>(g)->BuildTimeShift(0, 1, 0, 1, narrow(p), block);
       }},
      {"analog time shift, wide", false,
       [&](IUnknown* g, const std::string& p) {
         CComPtr<IWideCaptureAnalog> w;
         EXPECT_EQ(g->QueryInterface(IID_PPV_ARGS(&w)), S_OK);
         return w->BuildTimeShiftW(0, 1, 0, 1, wide(p), block);
       }},
      {"digital record, narrow", true,
       [&](IUnknown* g, const std::string& p) { return static_cast<IDigitalGraph*>(g)->BuildRecord(narrow(p), 0, 0); }},
      {"digital record, wide", true,
       [&](IUnknown* g, const std::string& p) {
         CComPtr<IWideCaptureDigital> w;
         EXPECT_EQ(g->QueryInterface(IID_PPV_ARGS(&w)), S_OK);
         return w->BuildRecordW(wide(p), 0, 0);
       }},
      {"digital time shift, narrow", true,
       [&](IUnknown* g, const std::string& p) {
         return static_cast<IDigitalGraph*>(g)->BuildTimeShift(block, p.c_str());
       }},
      {"digital time shift, wide", true,
       [&](IUnknown* g, const std::string& p) {
         CComPtr<IWideCaptureDigital> w;
         EXPECT_EQ(g->QueryInterface(IID_PPV_ARGS(&w)), S_OK);
         const std::u16string name(p.begin(), p.end());
         return w->BuildTimeShiftW(block, name.c_str());
       }},
  };
  int n = 0;
  for (const Row& row : rows) {
    // Each row gets its own file name, so a file left by an earlier row can't satisfy the
    // existence check of a later one.
    const std::string path = (h.Folder() / ("form" + std::to_string(n++) + ".ts")).string();
    CComPtr<IUnknown> graph;
    if (row.digital)
      graph = BuiltOver<IDigitalGraph>(Entry(2)).p;
    else
      graph = BuiltOver<IAnalogGraph>(Entry(1)).p;
    // The file is checked while the mode is still up and without a Run, so creating it is part of
    // the build.
    EXPECT_EQ(row.build(graph, path), S_OK) << row.what;
    EXPECT_TRUE(std::filesystem::exists(path)) << row.what;
    // The first build still stands, so a second one on the same graph is refused even with
    // identical arguments.
    EXPECT_EQ(row.build(graph, path), E_UNEXPECTED) << row.what << ": one mode at a time";
  }
}

TEST_F(EngineGraphs, ASplitNeverOverwritesAnotherFile) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  const std::string path = (h.Folder() / "show.mpg").string();
  const std::filesystem::path taken = h.Folder() / "show_2.mpg";
  // Puts 14 bytes under the name the first split would normally take. The temporary stream closes
  // at once, so the size can be compared at the end.
  std::ofstream(taken) << "someone else's";
  NarrowRecordParams p;
  p.formatId = 1;
  p.fileName = path;
  // Taken as kbit/s, 9000 gives 9000 * 125 = 1,125,000 bytes a second, past the 1,048,576 of a 1
  // MiB split within the first second.
  le::PutI32(p.params.data() + 16, 9000);  // over 1 MiB a second: the first second splits
  ASSERT_EQ(ag->BuildRecord(0, 1, 0, 1, 1, p.Serialize(), 0), S_OK);
  auto control = Get<IGraphControl>(ag.p);
  auto file = Get<IRecordFile>(ag.p);
  ASSERT_EQ(control->Run(), S_OK);
  h.RunFor(1000);
  char name[260] = {};
  ASSERT_EQ(file->GetFileName(name, 260), S_OK);
  // The number 2 is taken, so the recording moves on to 3 and the existing file keeps its 14
  // bytes.
  EXPECT_EQ(std::string(name), (h.Folder() / "show_3.mpg").string());
  EXPECT_EQ(std::filesystem::file_size(taken), 14u);
}


TEST_F(EngineGraphs, StereoPresenterFormsShareStateAndLeadToTheConverter) {
  auto dg = BuiltOver<IDigitalGraph>(Entry(2));
  ASSERT_EQ(dg->BuildPreview(), S_OK);
  auto presenter = Get<IStereoPresenter>(dg.p);
  auto second = Get<IStereoPresenter2>(dg.p);
  LONG active = 1;
  ASSERT_EQ(second->IsActive(&active), S_OK);
  EXPECT_EQ(active, 0);
  // Enabled through one form and read through the other, so both must work on the same state.
  ASSERT_EQ(presenter->Enable(1), S_OK);
  ASSERT_EQ(second->IsActive(&active), S_OK);
  EXPECT_EQ(active, 1);
  CComPtr<I2dTo3dConverter> converter;
  ASSERT_EQ(presenter->QueryInterface(IID_PPV_ARGS(&converter)), S_OK);
  ASSERT_EQ(converter->SetDepthField(0.25), S_OK);
  double depth = 0;
  // Fetched again through the graph, the converter shows the depth set through the presenter's
  // QueryInterface. The value 0.25 is exact in binary, so comparing for equality is sound.
  ASSERT_EQ(Get<I2dTo3dConverter>(dg.p)->GetDepthField(&depth), S_OK);
  EXPECT_EQ(depth, 0.25);
  CComPtr<IStereoPresenter2> analogSecond;
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  EXPECT_EQ(ag->GetGraphInterface(IID_IStereoPresenter2, reinterpret_cast<void**>(&analogSecond)), E_NOINTERFACE)
      << "the second form is the digital and playback graphs'";
}

TEST_F(EngineGraphs, AnalogTunerTunesTheAirAndIsOfferedOnlyWithATuner) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  auto tuner = Get<IAnalogTVSettingEx>(ag.p);
  LONG mask = 0, count = -1;
  ASSERT_EQ(tuner->GetDecoderFormatMask(&mask), S_OK);
  EXPECT_EQ(mask, 0x11);
  ASSERT_EQ(tuner->GetTunerModeMask(&mask), S_OK);
  EXPECT_EQ(mask, 3) << "TV and FM";
  struct InputRow {
    LONG code, count;
  };
  for (const InputRow& row : {InputRow{3, 1}, InputRow{2, 1}, InputRow{9, 0}, InputRow{11, 0}, InputRow{12, 0}}) {
    ASSERT_EQ(tuner->GetInputCount(row.code, &count), S_OK);
    EXPECT_EQ(count, row.count) << row.code;
  }
  // The mask 0x11 has bits 0 and 4 only, so the single bit 0x2 is refused.
  EXPECT_EQ(tuner->SetDecoderTVFormat(0x2), E_INVALIDARG) << "outside the mask";

  struct TuneRow {
    LONG mode, khz, present, second;
  };
  // Half a megahertz off the carrier, at 471750, the signal is still present but the second value
  // drops from 80 to 40. At 480000 nothing is found.
  const TuneRow tunes[] = {
      {1, 471250, 1, 80}, {1, 471750, 1, 40}, {1, 480000, 0, 0}, {2, 98500, 1, 80}, {2, 99500, 0, 0},
  };
  for (const TuneRow& t : tunes) {
    ASSERT_EQ(tuner->SetTunerMode(t.mode), S_OK);
    // Tuning to an empty frequency succeeds as well; only GetSignalPresent tells whether something
    // is there.
    ASSERT_EQ(tuner->TuneFrequency(t.khz), S_OK) << t.khz;
    LONG present = -1, second = -1;
    ASSERT_EQ(tuner->GetSignalPresent(&present, &second), S_OK);
    EXPECT_EQ(present, t.present) << t.khz;
    EXPECT_EQ(second, t.second) << t.khz;
  }
  // The last row left the tuner in mode 2, so the mode is set back before a TV channel is tuned.
  ASSERT_EQ(tuner->SetTunerMode(1), S_OK);
  ASSERT_EQ(tuner->TuneChannel(24), S_OK);
  LONG khz = 0;
  ASSERT_EQ(tuner->GetFrequency(&khz), S_OK);
  // With channels 8 MHz apart and channel 21 at 471250, channel 24 lies at 471250 + 3 * 8000 =
  // 495250.
  EXPECT_EQ(khz, 495250) << "a channel tunes to its carrier";

  EXPECT_EQ(tuner->SelectInput(3, 1), S_OK);
  EXPECT_EQ(tuner->SelectInput(3, 2), E_INVALIDARG) << "one S-Video input";
  LONG mode = 0;
  // The argument -1 steps to the next mode instead of naming one. Three steps give 2, 4 and then 1
  // again.
  for (LONG expected : {2, 4, 1}) {
    ASSERT_EQ(tuner->SetTVAudioMode(-1), S_OK);
    ASSERT_EQ(tuner->GetTVAudioMode(&mode), S_OK);
    EXPECT_EQ(mode, expected);
  }

  // The ATSC card's composite input builds an analog graph, but it has no analog tuner.
  auto atsc = BuiltOver<IAnalogGraph>(Entry(4));
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(atsc->GetGraphInterface(IID_IAnalogTVSetting, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(EngineGraphs, AudioInputsHdInputAndDigitalSystemsFollowTheEntry) {
  auto ag = BuiltOver<IAnalogGraph>(Entry(1));
  auto audio = Get<IAudioInputSetting>(ag.p);
  LONG count = 0;
  ASSERT_EQ(audio->GetAudioInputCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  char16_t name[128] = {u'?'};
  ASSERT_EQ(audio->GetAudioInputName(1, name), S_OK) << "audio inputs count from 1";
  EXPECT_EQ(std::u16string(name), u"Line In");
  // The two values on either side of the only valid number, 1. The name buffer must stay as it was
  // for both.
  for (LONG outside : {0, 2}) {
    name[0] = u'?';
    EXPECT_EQ(audio->GetAudioInputName(outside, name), E_INVALIDARG) << outside;
    EXPECT_EQ(name[0], u'?');
  }
  void* out = nullptr;
  EXPECT_EQ(ag->GetGraphInterface(IID_IHDInputSetting, &out), E_NOINTERFACE) << "no component or HDMI input";

  auto dg = BuiltOver<IDigitalGraph>(Entry(2));
  auto systems = Get<IDtvSystemSetting>(dg.p);
  LONG bits = 0;
  ASSERT_EQ(systems->GetSupportedSystems(&bits), S_OK);
  // Together 0x50, the same bits that the entry's capability mask 0xC00050 carries in its low
  // byte.
  EXPECT_EQ(bits, 16 | 64) << "DVB-T and DVB-C";
  ASSERT_EQ(systems->GetCurrentSystem(&bits), S_OK);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(systems->SetSystem(32), E_INVALIDARG);
  // One unsupported bit spoils the request, although 16 alone is the system in use.
  EXPECT_EQ(systems->SetSystem(16 | 32), E_INVALIDARG);
}

// Uses its own small air instead of the fixture, so there is no TearDown. The inner scope releases
// everything before the leak check.
TEST(EngineHdInput, AnHdmiEntryAnswersItsSignal) {
  Harness h(R"({"cards": [{"entries": [{"names": ["H", "H", "H"], "caps": ["hdmi"],
      "hd_input": {"scan_type": 0, "rate": 50, "width": 1920, "height": 1080}}]}]})");
  {
    auto e = Make<IVideoDeviceEnum>(CLSID_ZantivoGraphMaster);
    Device d;
    Enumerate(e, 1, &d);
    auto ag = BuiltOver<IAnalogGraph>(d);
    auto hd = Get<IHDInputSetting>(ag.p);
    LONG scan = -1, rate = 0, width = 0, height = 0;
    ASSERT_EQ(hd->GetHDVideoInfo(&scan, &rate, &width, &height), S_OK);
    EXPECT_EQ(scan, 0);
    EXPECT_EQ(rate, 50);
    EXPECT_EQ(height, 1080);
    void* out = nullptr;
    EXPECT_EQ(ag->GetGraphInterface(IID_IAnalogTVSetting, &out), E_NOINTERFACE) << "no tuner";
  }
  h.ExpectNoLeaks();
}

TEST_F(EngineGraphs, TextServicesAreSupportedAsTheAirSays) {
  auto dg = BuiltOver<IDigitalGraph>(Entry(2));
  auto teletext = Get<ITeletextControl>(dg.p);
  auto mheg = Get<IMheg5Setting>(dg.p);
  LONG v = -1;
  ASSERT_EQ(teletext->IsSupported(&v), S_OK);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(teletext->Enable(1), S_OK);
  ASSERT_EQ(teletext->IsEnabled(&v), S_OK);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(mheg->IsSupported(&v), S_OK);
  EXPECT_EQ(v, 0);
  // Enabling an unsupported service fails and leaves it off, as the next read confirms, while the
  // supported teletext above switches on.
  EXPECT_EQ(mheg->Enable(1), E_FAIL) << "not on this service";
  ASSERT_EQ(mheg->IsEnabled(&v), S_OK);
  EXPECT_EQ(v, 0);
  void* out = nullptr;
  auto ag = BuiltOver<IAnalogGraph>(Entry(4));
  EXPECT_EQ(ag->GetGraphInterface(IID_IMheg5Setting, &out), E_NOINTERFACE) << "MHEG-5 is digital";
  auto captions = Get<ICaptionSetting>(ag.p);
  ASSERT_EQ(captions->IsSupported(&v), S_OK);
  EXPECT_EQ(v, 1);
}

}  // namespace
}  // namespace zoutside::engine
