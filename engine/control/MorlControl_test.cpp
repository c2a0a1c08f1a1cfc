// MorlControl_test.cpp: the control object's records over the engine harness: initialisation,
// the time-shift clean-up, combo halves, hot plug and removal keeping the records aligned with
// the layer's devices, and the call sequences of the state changes.
#include "engine/control/MorlControl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SourceKind.h"
#include "engine/device/testing/LogCapture.h"
#include "engine/control/testing/EntryLines.h"
#include "engine/control/testing/SmallAirs.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zoutside::engine::testing::Harness;
using ZANTITV::CONTROL::Controllayer;

// An entry named first, display and model (the card's device name).
std::string Entry(const std::string& display, const std::string& caps, const std::string& first = "",
                  const std::string& model = "", const std::string& extra = "") {
  // Builds one entry's JSON text. Empty first and model names fall back to the display name: DA
  // gives the names DA A, DA and DA TV. Nothing is escaped, so caps must arrive already quoted and
  // separated by commas, and extra must begin with its own comma.
  return R"({"names": [")" + (first.empty() ? display + " A" : first) + R"(", ")" + display + R"(", ")" +
         (model.empty() ? display + " TV" : model) + R"("], "caps": [)" + caps + "]" + extra + "}";
}

std::string Card(const std::string& id, const std::vector<std::string>& entries) {
  std::string text = R"({"id": ")" + id + R"(", "boardtag": {"card_id": 7, "model": 3}, "entries": [)";
  // The comma goes before every entry but the first, so that an empty list and a list of one are
  // valid JSON too.
  for (size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
  return text + "]}";
}

using zanti::control::testing::AirOf;
using zanti::control::testing::Parsed;

// A layer whose loading fails, as when the device factory cannot be made.
class RefusingLayer : public Controllayer {
 public:
  using Controllayer::Controllayer;
  // The answer 0 is what Init has to turn into its own failure.
  int LoadDevices(LPCWSTR, LPCWSTR) override { return 0; }
};

class Control : public CMorlControl {
 public:
  Control() : CMorlControl(1561) {}
  // Must be set before Init, because it is read at the moment the layer is made.
  bool refuse = false;

 protected:
  // The caller owns the returned layer. With refuse unset the real layer is built, so the other
  // tests run the production path.
  std::unique_ptr<Controllayer> MakeLayer(const CString& folder) override {
    if (refuse) return std::make_unique<RefusingLayer>(folder);
    return CMorlControl::MakeLayer(folder);
  }
};

class MorlControlTest : public ::testing::Test {
 protected:
  // The wide string is a temporary that lives until the end of this statement, so its pointer is
  // good for the length of the Init call. Controls within one test share the folder.
  int InitOn(Control& control) {
    return control.Init(nullptr, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L"");
  }
  // The records carry marks (their country codes) so that a test sees which moved where.
  static std::vector<int> Marks(const CMorlControl& control) {
    std::vector<int> marks;
    for (int i = 0; i < control.RecordCount(); ++i) marks.push_back(control.GetStateCountry(i));
    return marks;
  }
  static void Mark(CMorlControl& control) {
    // Marks start at 100 because a fresh record carries country 0, as the hot-plug test expects;
    // an appended record can thus be told from a moved one.
    for (int i = 0; i < control.RecordCount(); ++i) control.SetStateCountry(i, 100 + i);
  }
  zanti::device::testing::LogCapture log_;
  zplatform::base::testing::TempDir folder_{"morl"};
};

TEST_F(MorlControlTest, BuiltInAirGivesOneRecordPerDeviceWithTheHybridHalvesAsPartners) {
  Harness h(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR));
  {
    // The inner scope destroys the control before the leak check below, so whatever the control
    // still held at its end would be counted as a leak.
    Control control;
    ASSERT_EQ(InitOn(control), 1);
    ASSERT_NE(control.Layer(), nullptr);
    ASSERT_EQ(control.RecordCount(), control.Layer()->GetDeviceNum());
    ASSERT_GE(control.RecordCount(), 4);
    for (int i = 0; i < control.RecordCount(); ++i) {
      const CString name = control.Layer()->GetDeviceDisplayName(i);
      const bool hybrid = name == CString(L"Zantivo Hybrid");
      EXPECT_EQ(control.IsComboDevice(i), hybrid ? TRUE : FALSE) << i;
      if (hybrid) {
        // Partners must name each other and never themselves, otherwise a call made on one half
        // could not be led to the other and back.
        const int partner = control.GetComboPartner(i);
        EXPECT_NE(partner, i);
        EXPECT_EQ(control.GetComboPartner(partner), i);
      }
      ASSERT_NE(control.GetProgramInfo(i), nullptr);
    }
    control.Uninit();
    EXPECT_EQ(control.Layer(), nullptr);
    EXPECT_EQ(control.RecordCount(), 0);
    control.Uninit();  // a second call finds nothing
  }
  h.ExpectNoLeaks();
}

TEST_F(MorlControlTest, NoCardsIsSuccessWithoutRecordsAndAFailedLoadLeavesNothingBuilt) {
  Harness h(R"({"cards": []})");
  Control empty;
  EXPECT_EQ(InitOn(empty), 1);
  EXPECT_EQ(empty.RecordCount(), 0);
  // With no records even index 0 lies outside the list, and the answer is a plain no.
  EXPECT_FALSE(empty.IsPairedWithNextDevice(0));

  Control refused;
  refused.refuse = true;
  EXPECT_EQ(InitOn(refused), 0);
  // The layer was already made when loading failed, so a null pointer here shows that Init gave it
  // up again.
  EXPECT_EQ(refused.Layer(), nullptr);
  EXPECT_EQ(refused.RecordCount(), 0);
}

TEST_F(MorlControlTest, LeftoverTimeShiftFilesGoOnlyFromTheTimeShiftFolders) {
  Harness h(R"({"cards": []})");
  namespace fs = std::filesystem;
  // Three cases: shift is on the list of time-shift folders, other is not, and linked is on the
  // list but holds a symbolic link under the leftover's name.
  const fs::path shift = folder_.path() / "shift", other = folder_.path() / "other", linked = folder_.path() / "linked";
  for (const fs::path& f : {shift, other, linked}) fs::create_directories(f);
  // The stream is a temporary, so the file is closed again at the end of the statement and no open
  // handle can hinder its deletion.
  auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
  touch(shift / "ZantiTS.tmp");
  touch(shift / "keep.ts");
  touch(other / "ZantiTS.tmp");
  const fs::path target = other / "target.ts";
  touch(target);
  fs::create_symlink(target, linked / "ZantiTS.tmp");

  Control control;
  // The folders have to be set before Init, which does the clean-up. The last one does not exist,
  // and Init must still succeed.
  control.SetTimeShiftFolders({shift, linked, folder_.path() / "missing"});
  ASSERT_EQ(InitOn(control), 1);
  struct Row {
    fs::path path;
    bool kept;
  } rows[] = {
      {shift / "ZantiTS.tmp", false},  {shift / "keep.ts", true}, {other / "ZantiTS.tmp", true},
      {linked / "ZantiTS.tmp", true},  {target, true},
  };
  // symlink_status looks at the link itself. Testing the path directly would follow the link and
  // so report on the target file.
  for (const Row& row : rows) EXPECT_EQ(fs::exists(fs::symlink_status(row.path)), row.kept) << row.path;
}

TEST_F(MorlControlTest, RemovingADeviceMovesTheLaterRecordsDownWithTheirDevices) {
  Harness h(Parsed(AirOf({Card("a", {Entry("DA", R"("dvbt")")}), Card("b", {Entry("DB", R"("dvbt")")}),
                          Card("c", {Entry("DC", R"("dvbt")")})})));
  // Takes the first, the middle and the last record in turn, each on a freshly initialised
  // control. Removing index 1 from the marks 100, 101, 102 must leave 100, 102.
  for (int removed = 0; removed < 3; ++removed) {
    Control control;
    ASSERT_EQ(InitOn(control), 1);
    ASSERT_EQ(control.RecordCount(), 3);
    Mark(control);
    std::vector<int> expected = Marks(control);
    expected.erase(expected.begin() + removed);
    control.RemoveDevice(removed);
    EXPECT_EQ(Marks(control), expected) << removed;
    // Equal counts matter because the same index is used for the record and for the layer's
    // device.
    EXPECT_EQ(control.RecordCount(), control.Layer()->GetDeviceNum());
    control.RemoveDevice(5);  // outside the list: nothing happens
    EXPECT_EQ(control.RecordCount(), 2);
  }
}

TEST_F(MorlControlTest, RemovingOneHalfOfAComboLeavesTheOtherAPlainRecordWithItsState) {
  Harness h(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR));
  Control control;
  ASSERT_EQ(InitOn(control), 1);
  int first = -1;
  for (int i = 0; i < control.RecordCount() && first < 0; ++i)
    if (control.IsComboDevice(i)) first = i;
  ASSERT_GE(first, 0);
  const int partner = control.GetComboPartner(first);
  Mark(control);
  // Read before the removal, since afterwards the partner may stand at another index.
  const int mark = control.GetStateCountry(partner);
  control.RemoveDevice(first);
  // Records behind the removed one move down by one: with first 2 and partner 3 the partner is
  // found at 2 afterwards, while a partner in front keeps its index.
  const int moved = partner > first ? partner - 1 : partner;
  EXPECT_FALSE(control.IsComboDevice(moved));
  EXPECT_EQ(control.GetStateCountry(moved), mark);
  EXPECT_EQ(control.CreateDevice(moved), 1) << "a plain record asks no partner";
}

// Hot plug: a card arrives while others are loaded; its record is appended where the layer put
// its device, also when it is a second card of a model already loaded, so that no older record
// moves off its device.
TEST_F(MorlControlTest, HotPlugAppendsTheRecordsOfTheNewDevicesAndKeepsTheOthers) {
  struct Row {
    const char* what;
    std::vector<std::string> before;
    std::string arriving;
    // The text handed to AddDevices. The last row gives it in lower case for a device named DB, so
    // the match must ignore case.
    const wchar_t* name;
  } rows[] = {
      {"a new model", {Card("a", {Entry("DA", R"("dvbt")")})}, Card("b", {Entry("DB", R"("dvbt")")}), L"DB"},
      {"a second card of a loaded model", {Card("a", {Entry("DA", R"("dvbt")")}), Card("b", {Entry("DB", R"("dvbt")")})},
       Card("c", {Entry("DB2", R"("dvbt")", "", "DB TV")}), L"DB2"},
      {"a name that holds an older device's", {Card("a", {Entry("DA", R"("dvbt")")}), Card("b", {Entry("DB", R"("dvbt")")})},
       Card("c", {Entry("DAX", R"("dvbt")")}), L"DAX"},
      {"into an empty machine", {}, Card("b", {Entry("DB", R"("dvbt")")}), L"db"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Harness h(Parsed(AirOf(row.before)));
    Control control;
    ASSERT_EQ(InitOn(control), 1);
    Mark(control);
    const std::vector<int> before = Marks(control);
    std::vector<std::string> all = row.before;
    all.push_back(row.arriving);
    // The new card is put into the air after Init; set earlier, it would have been loaded with the
    // others and there would be nothing to add.
    h.SetAir(Parsed(AirOf(all)));
    std::vector<int> added;
    EXPECT_TRUE(control.AddDevices(row.name, &added));
    ASSERT_EQ(control.RecordCount(), control.Layer()->GetDeviceNum());
    // Indices count from 0, so the new record's index equals the old number of records: with two
    // loaded before, added must hold 2.
    ASSERT_EQ(added, std::vector<int>{static_cast<int>(before.size())});
    std::vector<int> expected = before;
    // The old marks stay in place and the new record ends the list with country 0, for example
    // 100, 101, 0.
    expected.push_back(0);
    EXPECT_EQ(Marks(control), expected);
    EXPECT_FALSE(control.IsComboDevice(added[0]));
    EXPECT_EQ(control.CreateDevice(added[0]), 1);

    // Emptied first, so that the check below can tell whether the failed search put an index into
    // the list.
    added.clear();
    EXPECT_FALSE(control.AddDevices(L"NOTHING", &added)) << "nothing new arrived";
    EXPECT_TRUE(added.empty());
  }
}

TEST_F(MorlControlTest, MergedSourceListPutsTheSecondHalfsTunersBeforeTheFirstsExternalInputs) {
  // One card with two entries of the same model, both marked multi_entry, which makes them the
  // halves of a combo: index 0 is the analog one, index 1 the digital one.
  Harness h(Parsed(AirOf({Card("m", {Entry("D", R"("analog", "composite", "svideo", "multi_entry")", "Ana", "X",
                                           R"(, "inputs": {"2": 1, "3": 1})"),
                                     Entry("D", R"("dvbt", "multi_entry")", "Dig", "X",
                                           "")})})));
  Control control;
  ASSERT_EQ(InitOn(control), 1);
  ASSERT_EQ(control.RecordCount(), 2);
  ASSERT_TRUE(control.IsComboDevice(0));
  auto kinds = [](const std::vector<ZANTITV::DEVICE::InSourceEntry>& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e.m_SourceKind);
    return out;
  };
  // Kind 1 comes from the first half, 5 from the second, then 2 and 3 from the first again. Simply
  // joining the two lists would give 1, 2, 3, 5.
  const std::vector<int> merged = {1, 5, 2, 3};
  EXPECT_EQ(kinds(control.GetInSources(0, TRUE)), merged);
  EXPECT_EQ(kinds(control.GetInSources(1, TRUE)), merged) << "either half gives the card's list";
  EXPECT_EQ(kinds(control.GetInSources(1, FALSE)), (std::vector<int>{5}));
  EXPECT_TRUE(control.IsInSourceSupported(1, 1, TRUE));
  // Without the merge flag the half answers for its own sources, and kind 1 belongs to the other
  // half.
  EXPECT_FALSE(control.IsInSourceSupported(1, 1, FALSE));
  // Index 1 is the last device. It has a partner, but that one lies before it, and this question
  // looks forward.
  EXPECT_FALSE(control.IsPairedWithNextDevice(1));
  EXPECT_FALSE(control.IsPairedWithNextDeviceEx(1));
}

using zanti::control::testing::EntryCalls;

TEST_F(MorlControlTest, StartPreviewMakesTheLayerCallsInOrderAndCarriesTheMute) {
  Harness h(Parsed(AirOf({Card("a", {Entry("DA", R"("dvbt")")})})));
  const std::vector<std::wstring> tail = {L"SetEventWindow", L"SetVideoWindow"};
  struct Row {
    const char* what;
    int deviceAudio;
    bool mutedPreviewFirst;
    bool rect;
    // The order is part of the contract. GetMute comes before ChangeState2 because the mute
    // belongs to the state about to be replaced, and SetMute follows once the new state exists. A
    // call that is not needed is absent: ResizeVideoWindow without a rectangle, SetMute when no
    // mute could be read.
    std::vector<std::wstring> calls;
  } rows[] = {
      {"engine sound, muted on a running preview, a rectangle", 1, true, true,
       {L"GetMute", L"ChangeState2", L"SetCommParams", L"CreateStateMode", L"GetMainMute", L"SetEventWindow", L"SetVideoWindow",
        L"ResizeVideoWindow", L"SetMute", L"GetCurrentAction", L"ChangeAction2", L"SetOverScanSize", L"IsOverlay",
        L"GetDeviceDisplayName"}},
      {"engine sound from blank, whose mute cannot be read", 1, false, false,
       {L"GetMute", L"ChangeState2", L"SetCommParams", L"CreateStateMode", L"GetMainMute", L"SetEventWindow", L"SetVideoWindow",
        L"GetCurrentAction", L"ChangeAction2", L"SetOverScanSize", L"IsOverlay", L"GetDeviceDisplayName"}},
      {"loopback sound without wave-in", 0, true, false,
       {L"ChangeState2", L"SetCommParams", L"CreateStateMode", L"GetMainMute", L"SetEventWindow", L"SetVideoWindow",
        L"GetCurrentAction", L"ChangeAction2", L"SetOverScanSize", L"IsOverlay", L"GetDeviceDisplayName"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Control control;
    ASSERT_EQ(InitOn(control), 1);
    CommParams params;
    params.m_DeviceAudio = row.deviceAudio;
    // Stored before any preview starts, because the sound setting decides whether the mute is read
    // at all: with 0 the expected list has no GetMute.
    control.SetCommParams(0, params);
    BOOL muted = FALSE;
    if (row.mutedPreviewFirst) {
      // Brings up a first preview and mutes it, so that the start under test finds a running state
      // with a mute to carry over.
      ASSERT_EQ(control.StartPreview(0, nullptr, TRUE), 1);
      ASSERT_EQ(control.SetMute(0, TRUE), 1);
    }
    // Drops the lines logged by Init and by the first preview, so that the list compared below
    // holds the calls of the one start that follows.
    log_.Take();
    const RECT rect{0, 0, 320, 240};
    EXPECT_EQ(control.StartPreview(0, row.rect ? &rect : nullptr, TRUE), 1);
    EXPECT_EQ(EntryCalls(log_), row.calls);
    EXPECT_EQ(control.Layer()->GetCurrentStateID(0), 2);
    int action = -1;
    EXPECT_EQ(control.GetCurrentAction(0, &action), 1);
    EXPECT_EQ(action, 2);
    // The mute is checked just for the row that can carry it: the second row had no preview
    // before, and the third does not read the mute.
    if (row.mutedPreviewFirst && row.deviceAudio) {
      EXPECT_EQ(control.GetMute(0, &muted), 1);
      EXPECT_TRUE(muted) << "the user's mute is kept on the new state";
    }
  }
}

}  // namespace
