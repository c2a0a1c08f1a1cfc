// Controllayer_test.cpp: loading and unloading over the engine harness (the built-in air and
// small airs of its own), hot plug, the index test, the device mutex and the guide cache path.
#include "engine/control/Controllayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/device/testing/LogCapture.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/control/testing/SmallAirs.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Sync.h"

namespace ZANTITV::CONTROL {
namespace {

using zoutside::engine::testing::Harness;

// A terrestrial card of one entry: its display name and the model's device name.
std::string Card(const std::string& id, const std::string& display, const std::string& model) {
  // The three names are the display name with " A", the display name alone and the model.
  // Card("a", "Alpha", "M") gives "Alpha A", "Alpha" and "M"; the layer answers the second as
  // display name and the third as device name. The board tag is the same for every card, so cards
  // differ only by id and names.
  return R"({"id": ")" + id + R"(", "boardtag": {"card_id": 7, "model": 3}, "entries": [{"names": [")" + display +
         R"( A", ")" + display + R"(", ")" + model + R"("], "caps": ["dvbt"]}]})";
}

using zanti::control::testing::AirOf;
using zanti::control::testing::Parsed;

// Reads the names by index, so comparing two results checks the order of the devices as well as
// which ones are loaded.
std::vector<std::wstring> Names(const Controllayer& layer) {
  std::vector<std::wstring> names;
  for (int i = 0; i < layer.GetDeviceNum(); ++i) names.emplace_back(static_cast<LPCWSTR>(layer.GetDeviceName(i)));
  return names;
}

// Holds what the tests share, a log capture and a temporary folder. The harness and the layer are
// made in the tests, because each needs its own air; the harness comes first so that it outlives
// the layer.
class LayerLoading : public ::testing::Test {
 protected:
  CString Folder() const { return CString(folder_.path().wstring().c_str()); }
  zanti::device::testing::LogCapture log_;
  zplatform::base::testing::TempDir folder_{"layer"};
};

TEST_F(LayerLoading, MachineWithoutTheMakersCardsLoadsNothingAndAnswersOne) {
  Harness h(R"({"cards": []})");
  {
    // The inner block destroys the layer before the leak check, which would otherwise count what
    // the layer still holds.
    Controllayer layer(Folder());
    EXPECT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
    EXPECT_EQ(layer.GetDeviceNum(), 0);
    // Asking for a device that does not exist gives an empty name.
    EXPECT_EQ(layer.GetDeviceName(0), CString());
    EXPECT_EQ(layer.GetDeviceDisplayName(0), CString());
    EXPECT_FALSE(layer.CheckDeviceIndex(0));
  }
  h.ExpectNoLeaks();
}

TEST_F(LayerLoading, BuiltInAirLoadsEachCardOnceInitialisedAndALoadAgainAddsNothing) {
  Harness h(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR));
  {
    Controllayer layer(Folder());
    ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
    const int count = layer.GetDeviceNum();
    ASSERT_GT(count, 0);
    EXPECT_EQ(log_.Containing(L"LoadDevices : Alloc device factory ok!!").size(), 1u);
    // A full load leaves each device in the blank state, ready for use, unlike the cards added
    // later by a filtered load.
    for (int i = 0; i < count; ++i) EXPECT_EQ(layer.GetCurrentStateID(i), ZANTITV::DEVICE::STATE_BLANK) << i;
    const std::vector<std::wstring> names = Names(layer);

    EXPECT_EQ(layer.LoadDevices(nullptr, L"ignored"), 1);
    // Same names in the same order: the second load neither added a card again nor moved one.
    EXPECT_EQ(Names(layer), names);
  }
  h.ExpectNoLeaks();
}

TEST_F(LayerLoading, ArrivingCardsAreAppendedOnceUninitialisedWithTheNamesOfAFullLoad) {
  // One card with two entries. They share the id, the display name and the model, so both halves
  // are expected to get the same number.
  const std::string twoHalves =
      R"({"id": "b", "boardtag": {"card_id": 7, "model": 3}, "entries": [)"
      R"({"names": ["Beta Analog", "Beta", "Model"], "caps": ["analog", "svideo", "multi_entry"]},)"
      R"({"names": ["Beta DVB-T", "Beta", "Model"], "caps": ["dvbt", "multi_entry"]}]})";
  const std::vector<std::string> alpha = {Card("a", "Alpha", "Model")};
  const std::vector<std::string> alphaAndAlef = {Card("a", "Alpha", "Model"), Card("e", "Alef", "Model")};
  const struct {
    std::vector<std::string> present;  // loaded in one pass first
    bool removeFirst;                  // then the first of them is unplugged
    std::string arriving;
    const wchar_t* filter;
    std::vector<std::wstring> names;
  } rows[] = {
      {alpha, false, Card("b", "Beta", "Other"), L"BETA", {L"Model", L"Other"}},
      {alpha, false, Card("b", "Beta", "Model"), L"Beta", {L"Model", L"Model #2"}},  // a second card of the model
      {alpha, false, twoHalves, L"Beta", {L"Model", L"Model #2", L"Model #2"}},     // both halves of one card
      // "Model" left, "Model #2" stays: the newcomer takes the smallest number still free
      {alphaAndAlef, true, Card("b", "Beta", "Model"), L"Beta", {L"Model #2", L"Model #3"}},
  };
  // Each row goes through the same course: a full load, perhaps one card unplugged, a new card
  // plugged in, then a load with a filter. The first row's filter "BETA" against a card named
  // "Beta" shows that case does not matter.
  for (const auto& r : rows) {
    Harness h(AirOf(r.present));
    Controllayer layer(Folder());
    ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
    std::vector<std::string> air = r.present;
    if (r.removeFirst) {
      // The remaining card moves down to index 0, so in every row the newcomers begin at index 1.
      layer.UnloadDevices(0);
      // The simulated machine has to lose the card as well, or the next load could find it again.
      air.erase(air.begin());
    }
    air.push_back(r.arriving);
    // Replaces the whole air, which is why the list still contains the cards that were there
    // before.
    h.SetAir(Parsed(AirOf(air)));
    ASSERT_EQ(layer.LoadDevices(r.filter, nullptr), 1);
    EXPECT_EQ(Names(layer), r.names) << r.arriving;
    // Index 0 comes from the full load and is already initialised; the checks below concern only
    // the cards that arrived.
    for (int i = 1; i < layer.GetDeviceNum(); ++i) {
      EXPECT_EQ(layer.GetDeviceDisplayName(i), CString(L"Beta"));
      EXPECT_EQ(layer.GetCurrentStateID(i), 0);  // no state until the control object brings it up
      EXPECT_EQ(layer.CreateDevice(i), 1);
      EXPECT_EQ(layer.GetCurrentStateID(i), ZANTITV::DEVICE::STATE_BLANK);
      // Undoes CreateDevice but keeps the device in the list, so its index and name stay valid.
      layer.ReleaseDevice(i);
      EXPECT_EQ(layer.GetCurrentStateID(i), 0);
    }
    ASSERT_EQ(layer.LoadDevices(r.filter, nullptr), 1);  // the same card again is recognised
    EXPECT_EQ(Names(layer), r.names) << r.arriving;
  }
}

// Indexes are positions in the list, not fixed handles: once B at 1 is gone, C answers at 1
// instead of 2. A caller that keeps an index across an unload has to allow for this.
TEST_F(LayerLoading, UnloadingMovesLaterDevicesDownAndIgnoresIndexesOutsideTheList) {
  Harness h(AirOf({Card("a", "Alpha", "A"), Card("b", "Beta", "B"), Card("c", "Gamma", "C")}));
  {
    Controllayer layer(Folder());
    ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
    ASSERT_EQ(Names(layer), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // 3 is the first index past the end; none of the three may remove a device.
    for (int index : {-1, 3, INT_MIN}) layer.UnloadDevices(index);
    EXPECT_EQ(layer.GetDeviceNum(), 3);
    layer.UnloadDevices(1);
    EXPECT_EQ(Names(layer), (std::vector<std::wstring>{L"A", L"C"}));
    layer.UnloadDevices();
    EXPECT_EQ(layer.GetDeviceNum(), 0);
    // With the list empty, index 0 is refused like any other.
    EXPECT_EQ(layer.CreateDevice(0), 0);
    layer.ReleaseDevice(0);
  }
  h.ExpectNoLeaks();
}

// Taken as unsigned, -1 is 4294967295 and INT_MIN is 2147483648. Both are far above the count of
// 2, so one comparison with the count refuses negative indexes as well.
TEST_F(LayerLoading, IndexTestComparesUnsigned) {
  Harness h(AirOf({Card("a", "Alpha", "A"), Card("b", "Beta", "B")}));
  Controllayer layer(Folder());
  ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
  const struct {
    int index;
    bool loaded;
  } rows[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {INT_MIN, false}, {INT_MAX, false}};
  for (const auto& r : rows) {
    EXPECT_EQ(layer.CheckDeviceIndex(r.index), r.loaded) << r.index;
    // The pointer and the yes-or-no answer have to agree, since callers use either as their index
    // test.
    EXPECT_EQ(layer.CheckedDevice(r.index) != nullptr, r.loaded) << r.index;
  }
}

// Notes, from another thread, whether the device mutex was free while the guide collection of
// a device being unloaded was stopped.
class MutexWatchingLayer : public Controllayer {
 public:
  using Controllayer::Controllayer;
  // One wait result for each time a guide collection is stopped.
  std::vector<DWORD> waits;

 protected:
  void StopGuideCollection(int) override {
    // A Windows mutex can be taken again by the thread that owns it, so asking on the unloading
    // thread would succeed even while it is held. A thread of its own gets the true answer, and
    // join makes sure it is stored before the unload goes on.
    std::thread([this] {
      HANDLE mutex = CreateMutexW(nullptr, FALSE, L"ZantiInitDevice");
      // A timeout of 0 asks without waiting: WAIT_TIMEOUT means another thread has the mutex.
      const DWORD wait = WaitForSingleObject(mutex, 0);
      // Both results make this thread the owner, and only an owner may release.
      if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) ReleaseMutex(mutex);
      waits.push_back(wait);
      CloseHandle(mutex);
    }).join();
  }
};

// Covers both ways to unload, by index and all at once. Each removes one of the two devices, so
// two timeouts are expected.
TEST_F(LayerLoading, UnloadHoldsTheNamedDeviceMutexAndReleasesIt) {
  Harness h(AirOf({Card("a", "Alpha", "A"), Card("b", "Beta", "B")}));
  MutexWatchingLayer layer(Folder());
  ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
  layer.UnloadDevices(0);
  layer.UnloadDevices();
  EXPECT_EQ(layer.waits, (std::vector<DWORD>{WAIT_TIMEOUT, WAIT_TIMEOUT}));

  // Free again once the unload returned (another process of the user may hold it briefly).
  std::thread([] {
    HANDLE mutex = CreateMutexW(nullptr, FALSE, L"ZantiInitDevice");
    const DWORD wait = WaitForSingleObject(mutex, 10000);
    EXPECT_TRUE(wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) << wait;
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }).join();
}

TEST_F(LayerLoading, EntryLinesOfLoadingCountTheDetectedCards) {
  Harness h(AirOf({Card("a", "Alpha", "A"), Card("b", "Beta", "B")}));
  Controllayer layer(Folder());
  // Drops the lines written while the layer was made, so the counts below belong to the load.
  log_.Clear();
  ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
  EXPECT_EQ(log_.Containing(L"[ENTRY]LoadDevices").size(), 1u);
  EXPECT_EQ(log_.Containing(L"LoadDevices : Detected Zantivo tv tuner cards : 2").size(), 1u);
  log_.Clear();
  layer.UnloadDevices(0);
  EXPECT_EQ(log_.Containing(L"[ENTRY]UnloadDevices").size(), 1u);
}

TEST_F(LayerLoading, InputAndChannelChangesOnTheBuiltInAirReachTheCard) {
  Harness h(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR));
  {
    Controllayer layer(Folder());
    ASSERT_EQ(layer.LoadDevices(nullptr, nullptr), 1);
    // -1 stands for not found. The first device with each input is kept, so the test does not
    // depend on the order of cards in the built-in air.
    int tuner = -1, terrestrial = -1;  // the devices with an analog TV and a DVB-T input
    for (int i = 0; i < layer.GetDeviceNum(); ++i)
      for (const auto& entry : layer.GetInSources(i)) {
        if (entry.m_SourceKind == 1 && tuner < 0) tuner = i;
        if (entry.m_SourceKind == 5 && terrestrial < 0) terrestrial = i;
      }
    ASSERT_GE(tuner, 0);
    ASSERT_GE(terrestrial, 0);

    EXPECT_NE(layer.SetInSource(tuner, 1, 1), 0);
    EXPECT_EQ(layer.GetCurrentInSource(tuner).m_SourceKind, 1);
    ZANTITV::PROGRAM::BaseProgramInfo analog;
    analog.SetFrequency(471000);
    // The offset is added to the frequency: 471000 and 250 must come back as 471250.
    analog.SetFrequencyOffset(250);
    EXPECT_EQ(layer.SetInChannel(tuner, analog, FALSE), 1);
    LONG khz = 0;
    EXPECT_NE(layer.GetCurrentFrequency(tuner, &khz), 0);
    EXPECT_EQ(khz, 471250);

    EXPECT_NE(layer.SetInSource(terrestrial, 5, 1), 0);
    EXPECT_EQ(layer.GetCurrentInSource(terrestrial).m_Name, CString(L"DVB-T"));
    ZANTITV::PROGRAM::BaseProgramInfo digital;
    digital.SetFrequency(474000);
    digital.serviceid = 101;
    digital.Modulation = -1;
    digital.SetServiceType(1);
    EXPECT_EQ(layer.SetInChannel(terrestrial, digital, FALSE), 1);
  }
  h.ExpectNoLeaks();
}

// The layer's folder is passed in, so tests with a temporary folder do not touch the guide of a
// real user.
TEST_F(LayerLoading, GuideCacheLivesInTheGivenFolder) {
  Controllayer layer(Folder());
  EXPECT_EQ(layer.GuideCachePath(), folder_.path() / "epg.dat");
  EXPECT_EQ(layer.GetClassName(), CString(L"Controllayer"));
  EXPECT_EQ(layer.GetWinName(), CString(L"ControllayerWin"));
}

}  // namespace
}  // namespace ZANTITV::CONTROL

namespace ZANTITV::CONTROL {
namespace {

// The layer keeps its guide across runs: written at destruction, read at construction.
TEST_F(LayerLoading, TheGuideOfOneRunIsThereInTheNext) {
  Harness h(R"({"cards": []})");
  // The event is placed around the current time, from a minute ago to an hour ahead, so it is
  // still running when the second layer reads it.
  const int64_t now = static_cast<int64_t>(time(nullptr));
  {
    Controllayer layer(Folder());
    // The list is found by frequency and service id together and is made here, as the new folder
    // holds no guide yet.
    CEpgList* list = layer.GetEpgList()->FindOrAppend(474000, 101);
    CEpgEntry event;
    event.m_strTitle = L"Evening news";
    event.m_tStart = now - 60;
    event.m_tEnd = now + 3600;
    list->AddEntry(event);
  }
  // The first layer has been destroyed by now, and that is what writes the file.
  ASSERT_TRUE(std::filesystem::exists(folder_.path() / "epg.dat"));
  {
    Controllayer layer(Folder());
    // A fresh layer on the same folder: everything it knows must have come from the file. The
    // count is asserted because GetAt(0) needs a list to return.
    ASSERT_EQ(layer.GetEpgList()->GetCount(), 1);
    const CEpgList* list = layer.GetEpgList()->GetAt(0);
    EXPECT_EQ(list->m_nFrequency, 474000);
    EXPECT_EQ(list->m_nServiceId, 101);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetEntry(0)->m_strTitle, CString(L"Evening news"));
  }
}

}  // namespace
}  // namespace ZANTITV::CONTROL
