// CiSlots_test.cpp: the sim's conditional access through the digital graph: module statuses on
// the engine thread and clock, the menu tree through choices and answers for both module
// interfaces, the registration rule, and the two-slot standards.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Entry 1: a ready module of system 2816 with the menu tree and an empty second slot; entry 2:
// one module that never becomes ready; entry 3: no slot.
constexpr const char* kAir = R"({"cards": [
  {"id": "t", "reception": "r", "entries": [
    {"names": ["T", "T1", "T2"], "caps": ["dvbt", "ci"], "ci": [
      {"module": "Demo CAM", "ca_system": 2816, "menu": "m1"}, {"inserted": false}]},
    {"names": ["U", "U1", "U2"], "caps": ["dvbt", "ci"], "ci": [{"module": "Slow", "ready": false, "menu": "m1"}]},
    {"names": ["V", "V1", "V2"], "caps": ["dvbt"]}]}],
 "receptions": {"r": {"dvbt": [{"freq": 474000, "services": [{"sid": 101, "name": "Pay", "scrambled": true,
    "ca_system": 2816}]}]}},
 "cam_menus": {"m1": {"root": "main", "nodes": {
   "main": {"type": "menu", "title": "Main", "subtitle": "Demo CAM", "bottom": "Select",
            "choices": [{"text": "Status", "next": "status"}, {"text": "PIN", "next": "pin"}, {"text": "Leave"}]},
   "status": {"type": "text", "title": "Module ok"},
   "pin": {"type": "enquiry", "title": "Enter PIN", "blind": true, "length": 4, "answer": "1234",
           "next": "granted", "wrong": "denied"},
   "granted": {"type": "text", "title": "Access granted"},
   "denied": {"type": "text", "title": "Wrong PIN"}}}}})";

// What the callbacks received, with the thread each ran on.
struct Received {
  std::mutex mutex;
  std::vector<CaStatusData> statuses;
  std::vector<CaMmiData> mmi;
  std::vector<std::thread::id> threads;
  IZantiCaSetting* registerMmiFrom = nullptr;  // the status callback registers the MMI one on 3
  IZantiCaSetting* unregisterFrom = nullptr;   // the status callback removes itself on its first call

  static void Status(const BYTE* data, void* user) {
    auto* r = static_cast<Received*>(user);
    RecordBytes<CaStatusData::kSize> b;
    std::memcpy(b.bytes, data, sizeof b.bytes);
    const CaStatusData status = CaStatusData::Parse(b);
    {
      std::lock_guard lock(r->mutex);
      r->statuses.push_back(status);
      r->threads.push_back(std::this_thread::get_id());
    }
    if (status.status == 3 && r->registerMmiFrom) r->registerMmiFrom->SetMmiCallback(&Received::Mmi, r);
    if (r->unregisterFrom) r->unregisterFrom->SetStatusCallback(nullptr, nullptr);
  }
  static void Mmi(const BYTE* data, void* user) {
    auto* r = static_cast<Received*>(user);
    RecordBytes<CaMmiData::kSize> b;
    std::memcpy(b.bytes, data, sizeof b.bytes);
    std::lock_guard lock(r->mutex);
    r->mmi.push_back(CaMmiData::Parse(b));
    r->threads.push_back(std::this_thread::get_id());
  }
};

class CiSlotsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    graph_.Release();
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  CComPtr<IDigitalGraph> Graph(LONG n) { return entries_.Built<IDigitalGraph>(n); }
  // The callback module of entry n's graph with r's callbacks registered, initialised.
  CComPtr<IZantiCaSetting> Started(LONG n, Received* r, bool status, bool mmi) {
    graph_ = Graph(n);
    auto ca = Get<IZantiCaSetting>(graph_.p);
    if (status) {
      EXPECT_EQ(ca->SetStatusCallback(&Received::Status, r), S_OK);
    }
    if (mmi) {
      EXPECT_EQ(ca->SetMmiCallback(&Received::Mmi, r), S_OK);
    }
    EXPECT_EQ(ca->Init(), S_OK);
    return ca;
  }
  // Both registrations removed, then the close, as the shell ends a module.
  static void Stop(IZantiCaSetting* ca) {
    EXPECT_EQ(ca->SetStatusCallback(nullptr, nullptr), S_OK);
    EXPECT_EQ(ca->SetMmiCallback(nullptr, nullptr), S_OK);
    EXPECT_EQ(ca->Close(), S_OK);
  }
  CComPtr<IDigitalGraph> graph_;

  Harness h_{kAir};
  testing::Entries entries_;
};

TEST_F(CiSlotsTest, StatusesArriveOnTheEngineThreadAndTheReadyOneRegistersMmi) {
  Received r;
  auto ca = Started(1, &r, true, false);
  r.registerMmiFrom = ca;
  EXPECT_EQ(ca->EnterMenu(0), E_UNEXPECTED) << "not ready yet";
  h_.RunFor(2000);
  ASSERT_EQ(r.statuses.size(), 4u);
  const struct {
    BYTE status, slot;
    const char* name;
  } expected[] = {{1, 0, ""}, {0, 1, ""}, {2, 0, "Demo CAM"}, {3, 0, "Demo CAM"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.statuses[i].status, expected[i].status) << i;
    EXPECT_EQ(r.statuses[i].slot, expected[i].slot) << i;
    EXPECT_EQ(r.statuses[i].name, expected[i].name) << i;
  }
  for (const auto& id : r.threads) EXPECT_NE(id, std::this_thread::get_id());

  ASSERT_EQ(ca->EnterMenu(0), S_OK) << "the MMI callback registered from the status callback";
  EXPECT_EQ(ca->EnterMenu(1), E_UNEXPECTED) << "no module";
  EXPECT_EQ(ca->EnterMenu(2), E_INVALIDARG);
  h_.RunUntilIdle();
  ASSERT_EQ(r.mmi.size(), 1u);
  EXPECT_EQ(r.mmi[0].type, 2);
  EXPECT_EQ(r.mmi[0].headerOrHidden, 3);
  EXPECT_EQ(r.mmi[0].title, "Main");
  EXPECT_EQ(r.mmi[0].bottom, "Select");
  EXPECT_EQ(r.mmi[0].choices, (std::vector<std::string>{"Status", "PIN", "Leave"}));
  Stop(ca);
}

TEST_F(CiSlotsTest, ChoicesAndAnswersMoveThroughTheTreeAndTheAnswerIsNotJournalled) {
  Received r;
  auto ca = Started(1, &r, false, true);
  h_.RunFor(2000);
  const char wrong[] = {'9', '9', '9', '9'};  // not terminated: only the length counts
  const char right[] = "1234";
  struct Step {
    int choice;           // -1: answer `answer`, -2: enter the menu again
    const char* answer;
    HRESULT result;
    BYTE type;            // the object delivered (0: none)
    const char* title;
  };
  const Step steps[] = {
      {1, nullptr, S_OK, 4, "Module ok"},
      {1, nullptr, E_UNEXPECTED, 0, nullptr},  // a text has no choices
      {-2, nullptr, S_OK, 2, "Main"},
      {9, nullptr, E_INVALIDARG, 0, nullptr},
      {2, nullptr, S_OK, 5, "Enter PIN"},
      {-1, wrong, S_OK, 4, "Wrong PIN"},
      {-2, nullptr, S_OK, 2, "Main"},
      {2, nullptr, S_OK, 5, "Enter PIN"},
      {-1, right, S_OK, 4, "Access granted"},
      {-2, nullptr, S_OK, 2, "Main"},
      {3, nullptr, S_OK, 9, ""},               // a choice that leads nowhere closes
      {-2, nullptr, S_OK, 2, "Main"},
      {0, nullptr, S_OK, 9, ""},               // back from the top closes
  };
  ASSERT_EQ(ca->EnterMenu(0), S_OK);
  h_.RunUntilIdle();
  for (const Step& s : steps) {
    const size_t before = r.mmi.size();
    HRESULT hr;
    if (s.choice >= 0) hr = ca->SendSelectedChoice(0, static_cast<BYTE>(s.choice));
    else if (s.choice == -2) hr = ca->EnterMenu(0);
    else hr = ca->SendAnswerText(0, reinterpret_cast<const CaAnswerChar*>(s.answer), 4);
    EXPECT_EQ(hr, s.result) << s.choice;
    h_.RunUntilIdle();
    if (!s.type) {
      EXPECT_EQ(r.mmi.size(), before);
      continue;
    }
    ASSERT_EQ(r.mmi.size(), before + 1) << s.choice;
    EXPECT_EQ(r.mmi.back().type, s.type) << s.choice;
    EXPECT_EQ(r.mmi.back().title, s.title) << s.choice;
    if (s.type == 5) {
      EXPECT_EQ(r.mmi.back().headerOrHidden & 0x80, 0x80) << "a hidden answer";
      EXPECT_EQ(r.mmi.back().countOrExpected, 1);
    }
  }
  for (const std::string& line : h_.Texts()) {
    EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    EXPECT_EQ(line.find("9999"), std::string::npos) << line;
  }
  Stop(ca);
}

TEST_F(CiSlotsTest, NothingArrivesAfterANullRegistrationOrAClose) {
  Received r;
  auto ca = Started(1, &r, true, false);
  h_.RunFor(600);
  const size_t seen = r.statuses.size();
  EXPECT_EQ(seen, 2u);
  ASSERT_EQ(ca->SetStatusCallback(nullptr, nullptr), S_OK);
  h_.RunFor(2000);
  EXPECT_EQ(r.statuses.size(), seen);

  ASSERT_EQ(ca->SetStatusCallback(&Received::Status, &r), S_OK);
  ASSERT_EQ(ca->Close(), S_OK);
  ASSERT_EQ(ca->Init(), S_OK);
  h_.RunFor(100);
  ASSERT_EQ(ca->Close(), S_OK);
  h_.RunFor(3000);
  EXPECT_EQ(r.statuses.size(), seen) << "a close ends what the modules had to tell";

  // From inside its own call a removal takes effect at once, without waiting for itself.
  Received inside;
  inside.unregisterFrom = ca;
  ASSERT_EQ(ca->SetStatusCallback(&Received::Status, &inside), S_OK);
  ASSERT_EQ(ca->Init(), S_OK);
  h_.RunFor(2000);
  EXPECT_EQ(inside.statuses.size(), 1u);
  Stop(ca);
}

TEST_F(CiSlotsTest, AModuleThatIsNotReadyStopsAtItsName) {
  Received r;
  auto ca = Started(2, &r, true, false);
  h_.RunFor(5000);
  ASSERT_EQ(r.statuses.size(), 2u);
  EXPECT_EQ(r.statuses.back().status, 2);
  EXPECT_EQ(r.statuses.back().name, "Slow");
  EXPECT_EQ(ca->EnterMenu(0), E_UNEXPECTED);
  Stop(ca);
}

TEST_F(CiSlotsTest, PolledModuleKeepsItsObjectsForTheBlocks) {
  auto graph = Graph(1);
  auto pavo = Get<IPavoCaSetting>(graph.p);
  CaStatusBlockBytes status;
  EXPECT_EQ(pavo->IoControl(&status), E_UNEXPECTED) << "before init";
  ASSERT_EQ(pavo->Init(), S_OK);
  ASSERT_EQ(pavo->IoControl(&status), S_OK);
  EXPECT_EQ(CaStatusBlock::Parse(status).progress, 0);
  h_.RunFor(2000);
  ASSERT_EQ(pavo->IoControl(&status), S_OK);
  const CaStatusBlock s = CaStatusBlock::Parse(status);
  EXPECT_EQ(s.progress, 100);
  EXPECT_EQ(s.modulePresent, 1);
  EXPECT_EQ(s.systemId, 2816);

  CaMmiControlBlockBytes control;
  ASSERT_EQ(pavo->MmiControl(&control), S_OK);
  EXPECT_EQ(CaMmiControlBlock::Parse(control).pending, 0);
  ASSERT_EQ(pavo->EnterMenu(), S_OK);
  ASSERT_EQ(pavo->MmiControl(&control), S_OK);
  EXPECT_EQ(CaMmiControlBlock::Parse(control).pending, 1);
  EXPECT_EQ(CaMmiControlBlock::Parse(control).type, 2);
  CaDisplayBlockBytes display;
  ASSERT_EQ(pavo->GetDisplay(&display), S_OK);
  CaDisplayBlock d = CaDisplayBlock::Parse(display);
  EXPECT_EQ(d.kind, 2);
  EXPECT_EQ(d.itemCount, 3);
  EXPECT_EQ(d.texts, (std::vector<std::string>{"Main", "Demo CAM", "Select", "Status", "PIN", "Leave"}));
  EXPECT_EQ(pavo->GetDisplayAck(), S_FALSE);
  ASSERT_EQ(pavo->SetDisplayAck(), S_OK);
  EXPECT_EQ(pavo->GetDisplayAck(), S_OK);
  ASSERT_EQ(pavo->MmiControl(&control), S_OK);
  EXPECT_EQ(CaMmiControlBlock::Parse(control).pending, 0);

  ASSERT_EQ(pavo->SendSelectedChoice(2), S_OK);
  ASSERT_EQ(pavo->GetDisplay(&display), S_OK);
  d = CaDisplayBlock::Parse(display);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.answerExpected, 1);
  EXPECT_EQ(d.answerLength, 4);
  EXPECT_EQ(d.blind, 1);
  EXPECT_EQ(d.texts[0], "Enter PIN");
  ASSERT_EQ(pavo->SendAnswerText(reinterpret_cast<const CaAnswerChar*>("1234"), 4), S_OK);
  ASSERT_EQ(pavo->GetDisplay(&display), S_OK);
  d = CaDisplayBlock::Parse(display);
  EXPECT_EQ(d.showText, 1);
  EXPECT_EQ(d.texts[0], "Access granted");
  ASSERT_EQ(pavo->CloseMmi(), S_OK);
  EXPECT_EQ(pavo->GetDisplay(&display), E_FAIL);
  ASSERT_EQ(pavo->Close(), S_OK);
}

TEST_F(CiSlotsTest, OfferedOnlyWithSlotsAndTheStandardsWithTwo) {
  struct Row {
    LONG entry;
    bool ca, dual;
  };
  for (const Row& row : {Row{1, true, true}, Row{2, true, false}, Row{3, false, false}}) {
    auto graph = Graph(row.entry);
    for (const auto& [iid, offered] : {std::pair{&IID_IPavoCaSetting, row.ca}, std::pair{&IID_IZantiCaSetting, row.ca},
                                       std::pair{&IID_IDualCamSetting, row.dual}}) {
      CComPtr<IUnknown> p;
      EXPECT_EQ(graph->GetGraphInterface(*iid, reinterpret_cast<void**>(&p)), offered ? S_OK : E_NOINTERFACE)
          << row.entry;
    }
  }
  auto graph = Graph(1);
  auto dual = Get<IDualCamSetting>(graph.p);
  LONG slot1 = -7, slot2 = -7;
  ASSERT_EQ(dual->GetSlotExistence(&slot1, &slot2), S_OK);
  EXPECT_EQ(slot1, 1);
  EXPECT_EQ(slot2, 0);
  EXPECT_EQ(dual->SetCamStandard(1, 3, 1, 0), S_OK);
  EXPECT_EQ(dual->SetCamStandard(5, 3, 1, 0), E_INVALIDARG);
  EXPECT_EQ(dual->GetSlotExistence(nullptr, &slot2), E_POINTER);
  auto pavo = Get<IPavoCaSetting>(Graph(2).p);
  EXPECT_EQ(pavo->Init(), S_OK);
  EXPECT_EQ(pavo->Close(), S_OK);
}

}  // namespace
}  // namespace zoutside::engine
