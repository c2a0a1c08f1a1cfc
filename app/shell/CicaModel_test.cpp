// CicaModel_test.cpp: the two-slot CAM model against the engine's simulated modules: slot start
// and the combo half it chooses, retries, status texts and the frame's messages, and the MMI
// objects reaching a box, the page or nothing; outside data bounded to its fields.
#include "app/shell/CicaModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/config/testing/ConfigFixture.h"
#include "engine/control/MorlControl.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/testing/WinHarness.h"

namespace {

using zoutside::engine::testing::Harness;

// One card of two halves; each entry's caps and slot list are the test's.
std::string ComboAir(const std::string& capsA, const std::string& capsB) {
  const std::string ci = R"(, "ci": [{"module": "Demo", "menu": "m"}, {"module": "Other", "menu": "m"}])";
  return R"({"cards": [{"id": "k", "boardtag": {"card_id": 7, "model": 3}, "entries": [
      {"names": ["K A", "Combo", "Combo TV"], "caps": [)" + capsA + R"(, "multi_entry"])" + ci + R"(},
      {"names": ["K B", "Combo", "Combo TV"], "caps": [)" + capsB + R"(, "multi_entry"])" + ci + R"(}]}],
    "cam_menus": {"m": {"nodes": {"main": {"type": "menu", "title": "Main",
      "choices": [{"text": "Info", "next": "info"}]}, "info": {"type": "text", "title": "Fine"}}}}})";
}
const std::string kDvbtDvbs = ComboAir(R"("dvbt", "ci")", R"("dvbs", "ci")");

// The frame: a window for the posted messages, the skin's four texts, a box that records.
class FakeFrame : public CCicaModelOwner {
 public:
  CMorlControl* GetMorlControl() override { return control; }
  CMorlConfigure* GetMorlConfigure() override { return config; }
  CString GetCurrentDeviceName() override { return L"Combo #1"; }
  BOOL IsCurrentDeviceModel(int model) override { return model == comboModel; }
  void SetCicaActive(BOOL active) override { cicaActive = active; }
  HWND GetSafeHwnd() override { return window; }
  CString LoadStrById(int id) override {
    if (id == 600) return format600;
    CString text;
    text.Format(L"T%d", id);
    return text;
  }
  BOOL ShowMmiInOpenCicaBox(const BYTE* block) override {
    std::lock_guard lock(mutex);
    if (!boxOpen) return FALSE;
    openBoxTypes.push_back(block[0]);
    return TRUE;
  }
  int ShowCicaBox(CiSlotContext* context, int* slot, const BYTE* block) override {
    std::lock_guard lock(mutex);
    boxes.push_back({context->m_nDeviceIndex, *slot, block[0]});
    changed.notify_all();
    return 105;
  }
  void ShowChannelTextOsd(const CString& text) override {
    std::lock_guard lock(mutex);
    osd.push_back(std::wstring(text.GetString()));
  }

  struct Box {
    int device, slot, type;
    bool operator==(const Box&) const = default;
  };
  // The boxes opened so far, after waiting (at most 10 s) for at least n.
  std::vector<Box> WaitForBoxes(size_t n) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return boxes.size() >= n; });
    return boxes;
  }

  CMorlControl* control = nullptr;
  CMorlConfigure* config = nullptr;
  HWND window = nullptr;
  int comboModel = 162;
  BOOL cicaActive = TRUE;
  CString format600 = L"Module %s";
  std::mutex mutex;
  std::condition_variable changed;
  bool boxOpen = false;            // GUARDED_BY(mutex)
  std::vector<int> openBoxTypes;   // GUARDED_BY(mutex)
  std::vector<Box> boxes;          // GUARDED_BY(mutex)
  std::vector<std::wstring> osd;   // GUARDED_BY(mutex)
};

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Posted&) const = default;
};

class CicaModelTest : public zanti::config::testing::ConfigTest {
 protected:
  // The engine with the air, the control object over it with both halves made, the settings
  // with the two slots' CAM standards, and a model over the first half.
  void Start(const std::string& air, DWORD standard1, DWORD standard2) {
    harness_ = std::make_unique<Harness>(air);
    config_ = Started();
    control_ = std::make_unique<CMorlControl>(1561);
    ASSERT_EQ(control_->Init(nullptr, folder_.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
    ASSERT_EQ(control_->RecordCount(), 2);
    ASSERT_EQ(control_->CreateDevice(0), 1);
    frame_.control = control_.get();
    frame_.config = config_.get();
    frame_.window = zplatform::win::testing::MakeWindow(WS_OVERLAPPEDWINDOW, nullptr, {0, 0, 10, 10});
    auto key = config_->CreateDeviceKey(L"Combo #1");
    ASSERT_NE(key, nullptr);
    const DWORD cam1[3] = {1, 0, standard1}, cam2[3] = {1, 1, standard2};
    ASSERT_EQ(config_->SetCAM(key, 0, cam1), ERROR_SUCCESS);
    ASSERT_EQ(config_->SetCAM(key, 1, cam2), ERROR_SUCCESS);
    key.reset();
    model_ = std::make_unique<CCicaModel>(&frame_, 0);
  }
  void TearDown() override {
    if (model_) model_->UninitialZanticica();
    model_.reset();
    if (control_) control_->Uninit();
    control_.reset();
    config_.reset();
    if (frame_.window) DestroyWindow(frame_.window);
    harness_.reset();
    ConfigTest::TearDown();
  }
  std::vector<Posted> TakePosted() {
    std::vector<Posted> got;
    MSG msg;
    while (PeekMessageW(&msg, frame_.window, 0, 0, PM_REMOVE))
      if (msg.message == WM_CICA_SLOT_TEXTS || msg.message == WM_CICA_SLOT_STATUS)
        got.push_back({msg.message, msg.wParam, msg.lParam});
    return got;
  }
  std::pair<std::wstring, std::wstring> Texts() {
    CString one, two;
    model_->CopySlotTexts(&one, &two);
    return {one.GetString(), two.GetString()};
  }

  zplatform::base::testing::TempDir folder_{"cica"};
  std::unique_ptr<Harness> harness_;
  std::unique_ptr<CMorlConfigure> config_;
  std::unique_ptr<CMorlControl> control_;
  FakeFrame frame_;
  std::unique_ptr<CCicaModel> model_;
};

TEST_F(CicaModelTest, BothSlotsStartOnTheHalvesTheirStandardsNeedAndReachCaReady) {
  Start(kDvbtDvbs, 3, 1);  // DVB-S: the partner half; DVB-T: the active half
  EXPECT_EQ(Texts(), (std::pair<std::wstring, std::wstring>{L"T598", L"T598"}));
  ASSERT_EQ(model_->InitialZantiCica(), 1);
  EXPECT_EQ(model_->GetSlot1Device(), 1);
  EXPECT_EQ(model_->GetSlot2Device(), 0);
  int present = -1, contexts = -1;
  model_->GetCamSlotsState(&present, &contexts);
  EXPECT_EQ(present, 2);
  EXPECT_EQ(contexts, 2);
  harness_->RunFor(3000);
  EXPECT_EQ(model_->IsSlot1Ready(), 1);
  EXPECT_EQ(model_->IsSlot2Ready(), 1);
  EXPECT_EQ(Texts(), (std::pair<std::wstring, std::wstring>{L"T601", L"T601"}));
  const auto posted = TakePosted();
  const std::vector<Posted> ready = {
      {WM_CICA_SLOT_STATUS, 3, 0 << 16 | 6}, {WM_CICA_SLOT_STATUS, 3, 1 << 16 | 5}};
  for (const Posted& p : ready) EXPECT_NE(std::find(posted.begin(), posted.end(), p), posted.end()) << p.lParam;
  for (const Posted& p : posted) {
    if (p.message != WM_CICA_SLOT_TEXTS) continue;
    EXPECT_EQ(reinterpret_cast<const CString*>(p.wParam), reinterpret_cast<const CString*>(p.lParam) - 1)
        << "the addresses of the two texts";
  }
  // The first slot's menu opens a box from a worker thread; its text goes to the page.
  ASSERT_EQ(control_->ZantiCaEnterMenu(1, 0), 1);
  harness_->RunUntilIdle();
  EXPECT_EQ(frame_.WaitForBoxes(1), (std::vector<FakeFrame::Box>{{1, 0, 2}}));
  ASSERT_EQ(control_->ZantiCaSendSelectedChoice(1, 0, 1), 1);
  harness_->RunUntilIdle();
  {
    std::lock_guard lock(frame_.mutex);
    EXPECT_EQ(frame_.osd, std::vector<std::wstring>{L"Fine"});
  }
  EXPECT_EQ(model_->UninitialZanticica(), 1);
  model_.reset();
  EXPECT_FALSE(frame_.cicaActive);
}

TEST_F(CicaModelTest, NoReportReachesADeletedModelEvenWithItsModulesOpen) {
  Start(kDvbtDvbs, 1, 3);
  ASSERT_EQ(model_->InitialZantiCica(), 1);
  harness_->RunFor(3000);
  model_.reset();  // without closing the modules first
  TakePosted();
  ASSERT_EQ(control_->ZantiCaClose(0), 1);
  ASSERT_EQ(control_->ZantiCaInit(0), 1);  // the module reports its start again
  harness_->RunFor(3000);
  EXPECT_TRUE(TakePosted().empty());
}

TEST_F(CicaModelTest, AFirstSlotWithoutStandardStopsTheStart) {
  Start(kDvbtDvbs, 0, 1);
  EXPECT_EQ(model_->InitialZantiCica(), 0);
  EXPECT_EQ(model_->GetSlot1Device(), -1);
  EXPECT_EQ(model_->GetSlot2Device(), -1);
  harness_->RunFor(3000);
  EXPECT_TRUE(TakePosted().empty()) << "no callback was registered";
}

TEST_F(CicaModelTest, AFailedSlotLeavesNoContextAndALaterCallRetriesIt) {
  // The DVB-S standard needs the partner, an analog half without conditional access.
  Start(ComboAir(R"("dvbt", "ci")", R"("analog")"), 3, 1);
  EXPECT_EQ(model_->InitialZantiCica(), 1);
  EXPECT_EQ(model_->GetSlot1Device(), -1);
  int present = -1, contexts = -1;
  model_->GetCamSlotsState(&present, &contexts);
  EXPECT_EQ(contexts, 0);
  EXPECT_EQ(model_->InitialZantiCica(), 1);
  EXPECT_EQ(model_->GetSlot1Device(), -1) << "tried again, failed again";
  // Standards outside 1..4 are no slot at all.
  for (int standard : {0, 5, -1}) EXPECT_EQ(model_->InitSlot1(standard), 0) << standard;
}

TEST_F(CicaModelTest, ASecondSlotWithoutStandardIsTriedAgainLater) {
  Start(kDvbtDvbs, 1, 0);
  EXPECT_EQ(model_->InitialZantiCica(), 1);
  EXPECT_EQ(model_->GetSlot1Device(), 0);
  EXPECT_EQ(model_->GetSlot2Device(), -1);
  EXPECT_EQ(model_->IsSlot2Ready(), 0);
  auto key = config_->OpenDeviceKey(L"Combo #1");
  const DWORD cam2[3] = {1, 1, 3};
  ASSERT_EQ(config_->SetCAM(key, 1, cam2), ERROR_SUCCESS);
  key.reset();
  EXPECT_EQ(model_->InitialZantiCica(), 1);
  EXPECT_EQ(model_->GetSlot1Device(), 0) << "the first slot is not started twice";
  EXPECT_EQ(model_->GetSlot2Device(), 1);
}

TEST_F(CicaModelTest, SlotStateIsReportedOnlyOnTheComboModels) {
  Start(kDvbtDvbs, 1, 0);
  ASSERT_EQ(model_->InitialZantiCica(), 1);
  for (int model : {162, 607, 7}) {
    frame_.comboModel = model;
    int present = -1, contexts = -1;
    model_->GetCamSlotsState(&present, &contexts);
    EXPECT_EQ(present, model == 7 ? -1 : 2) << model;
    EXPECT_EQ(contexts, model == 7 ? -1 : 1) << model;
  }
}

// --- status and MMI data as the module sends it ---

class CicaDataTest : public CicaModelTest {
 protected:
  void SetUp() override {
    CicaModelTest::SetUp();
    Start(kDvbtDvbs, 1, 0);
    context_.m_pModel = model_.get();
    context_.m_pMainFrame = &frame_;
    context_.m_nDeviceIndex = 0;
    context_.m_nSourceKind = 6;
  }
  CiSlotContext context_;
};

TEST_F(CicaDataTest, StatusReportsSetTheSlotTextAndPostTheFrameMessages) {
  std::vector<BYTE> longName(60, 'N');
  longName[0] = 2;
  std::memcpy(longName.data() + 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx", 50);  // then "NN..."
  struct Row {
    int slot;
    std::vector<BYTE> data;
    std::pair<std::wstring, std::wstring> texts;
    std::vector<Posted> posted;  // before the texts message
  } rows[] = {
      {0, {1}, {L"T599", L"T598"}, {}},
      {1, {1}, {L"T598", L"T599"}, {}},
      {0, {2, 0, 'C', 'A', 'M', 0, 'x'}, {L"Module CAM", L"T598"}, {}},
      {0, longName, {L"Module ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx", L"T598"}, {}},
      {1, {3}, {L"T598", L"T601"}, {{WM_CICA_SLOT_STATUS, 3, 1 << 16 | 6}}},
      {1, {0}, {L"T598", L"T598"}, {{WM_CICA_SLOT_STATUS, 0, 1 << 16 | 6}}},
      {0, {7}, {L"T598", L"T598"}, {}},
      {2, {1}, {L"T598", L"T598"}, {}},  // no text for another slot number
  };
  for (const Row& row : rows) {
    model_ = std::make_unique<CCicaModel>(&frame_, 0);
    context_.m_pModel = model_.get();
    context_.m_nSlot = row.slot;
    std::vector<BYTE> data = row.data;
    data.resize(64, 0xEE);  // what follows the report is not the model's to read
    TakePosted();
    CCicaModel::StatusCallback(data.data(), &context_);
    EXPECT_EQ(Texts(), row.texts) << int(row.data[0]) << " slot " << row.slot;
    std::vector<Posted> want = row.posted;
    want.push_back({WM_CICA_SLOT_TEXTS, 0, 0});
    auto got = TakePosted();
    for (Posted& p : got)
      if (p.message == WM_CICA_SLOT_TEXTS) p.wParam = 0, p.lParam = 0;
    EXPECT_EQ(got, want) << int(row.data[0]);
  }
  EXPECT_EQ(context_.m_bCaReady, 1) << "set by the ready report";
}

TEST_F(CicaDataTest, TheModuleNameIsNoFormatForTheSkinText) {
  const std::pair<const wchar_t*, const wchar_t*> rows[] = {
      {L"Module %s", L"Module 100%n"},
      {L"%s: 100%%", L"100%n: 100%"},
      {L"%s %s", L"100%n"},  // a text the name cannot fill gives the name alone
      {L"%n %s", L"100%n"},
      {L"No name", L"100%n"},
  };
  for (const auto& [format, want] : rows) {
    frame_.format600 = format;
    const BYTE data[] = {2, 0, '1', '0', '0', '%', 'n', 0};
    CCicaModel::StatusCallback(data, &context_);
    EXPECT_EQ(Texts().first, want) << format;
  }
}

TEST_F(CicaDataTest, NullDataOrContextChangesAndPostsNothing) {
  const BYTE ready[] = {3};
  TakePosted();
  CCicaModel::StatusCallback(ready, nullptr);
  CCicaModel::MmiDataCallback(ready, nullptr);
  model_->HandleCiCaStatusMsg(nullptr, &context_);
  model_->HandleMMIMsg(nullptr, &context_);
  model_->HandleCiCaStatusMsg(ready, nullptr);
  EXPECT_TRUE(TakePosted().empty());
  EXPECT_EQ(context_.m_bCaReady, 0);
  EXPECT_EQ(CCicaModel::ShowCiBoxThreadProc(nullptr), -1);
}

TEST_F(CicaDataTest, MmiObjectsGoToTheOpenBoxANewBoxThePageOrNowhere) {
  std::vector<BYTE> block(kCicaMmiBlockSize, 0);
  auto send = [&](BYTE type) {
    block[0] = type;
    CCicaModel::MmiDataCallback(block.data(), &context_);
  };
  send(2);
  EXPECT_EQ(frame_.WaitForBoxes(1), (std::vector<FakeFrame::Box>{{0, 0, 2}}));
  {
    std::lock_guard lock(frame_.mutex);
    frame_.boxOpen = true;
  }
  send(3);
  send(5);
  for (BYTE type : {0, 1, 9, 6, 255}) send(type);
  {
    std::lock_guard lock(frame_.mutex);
    EXPECT_EQ(frame_.openBoxTypes, (std::vector<int>{3, 5})) << "the open box shows them; no new box";
    EXPECT_EQ(frame_.boxes.size(), 1u);
    EXPECT_TRUE(frame_.osd.empty());
  }
  EXPECT_EQ(context_.m_MmiBlock[0], 255) << "the last object is kept";
  // A text object: the text at 8, at most its 256 bytes, whatever follows.
  std::fill(block.begin() + 8, block.begin() + 8 + 256, 'A');
  std::fill(block.begin() + 8 + 256, block.end(), 'B');
  send(4);
  std::memcpy(block.data() + 8, "Card ok\0junk", 12);
  send(4);
  std::lock_guard lock(frame_.mutex);
  EXPECT_EQ(frame_.osd, (std::vector<std::wstring>{std::wstring(256, L'A'), L"Card ok"}));
}

}  // namespace
