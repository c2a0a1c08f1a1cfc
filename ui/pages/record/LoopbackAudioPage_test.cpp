// LoopbackAudioPage_test.cpp: the loopback page over the audio library's simulated devices: the
// stored devices and lines shown, a device change refilling its lines, a line's volume read, typed
// and stepped volumes kept on the scale, what OK, Cancel, Home and the wizard's Next store.
#include "ui/pages/record/LoopbackAudioPage.h"

#include "platform/coreaudio/SimulatedBackend.h"
#include "ui/pages/record/testing/RecordSettingsTest.h"

namespace {

using P = CSettingLoopbackAudioPage;

// Two outputs that both mix a "Line In" line, one capture device.
constexpr const char* kMachine = R"(endpoint render spk default Speakers
part 1 Speaker Jack
connector 1 out
part 2 Master Volume
volume 2 -64 0 0.5 0 0
part 3 Sum
part 4 Wave
volume 4 -64 0 0.5 0 0
part 5 Line In
volume 5 -34.5 12 1.5 0 0
link 4 3
link 5 3
link 3 2
link 2 1
master 2
endpoint render hp - Headphones
part 1 Headphone Jack
connector 1 out
part 2 Sum
part 3 CD Audio
volume 3 -34.5 12 1.5 0 0
part 4 Line In
volume 4 -34.5 12 1.5 -34.5 -34.5
link 3 2
link 4 2
link 2 1
endpoint capture mic default Line In
part 1 Line In Jack
connector 1 in
part 2 Capture Volume
volume 2 -34.5 12 1.5 0 0
link 1 2
master 2
)";

// Fixture over the simulated machine above. A test plants settings through key_, opens the page,
// works its controls and reads back through the same key what the page stored.
class LoopbackTest : public zanti::record::testing::RecordSettingsTest<P> {
 protected:
  LoopbackTest() : RecordSettingsTest(zanti::record::testing::AnalogAir("hd-hardware")) {
    // Installed in the constructor, so the simulated devices are in place before SetUp runs and
    // before a test opens the page.
    zplatform::coreaudio::UseBackend(zplatform::coreaudio::SimulatedBackend::FromText(kMachine));
  }
  ~LoopbackTest() override { zplatform::coreaudio::UseBackend(nullptr); }
  void SetUp() override {
    RecordSettingsTest::SetUp();
    // Needs the harness that the base's SetUp prepares, so it comes second. The page finds its
    // settings under the key of this device name.
    key_ = harness.Config().CreateDeviceKey(DeviceName());
  }
  void TearDown() override {
    // The key is let go before the base tears down, the reverse of the order in SetUp.
    key_ = {};
    RecordSettingsTest::TearDown();
  }
  // Writes straight to the configuration, past the page's own checks, so a test can also plant a
  // volume that the page would refuse, such as 250.
  void Store(const P::Line& playback, const P::Line& record) {
    CMorlConfigure& c = harness.Config();
    c.SetLoopbackPlaybackDevice(key_.get(), playback.device);
    c.SetLoopbackPlaybackInput(key_.get(), playback.input);
    c.SetLoopbackPlaybackVolume(key_.get(), static_cast<DWORD>(playback.volume));
    c.SetLoopbackRecordDevice(key_.get(), record.device);
    c.SetLoopbackRecordInput(key_.get(), record.input);
    c.SetLoopbackRecordVolume(key_.get(), static_cast<DWORD>(record.volume));
  }
  P::Line StoredPlayback() {
    P::Line line;
    // 999 lies off the 0 to 100 scale, so a read that finds nothing cannot pass for a stored
    // volume.
    DWORD volume = 999;
    harness.Config().GetLoopbackPlaybackDevice(key_.get(), line.device);
    harness.Config().GetLoopbackPlaybackInput(key_.get(), line.input);
    harness.Config().GetLoopbackPlaybackVolume(key_.get(), &volume);
    line.volume = static_cast<int>(volume);
    return line;
  }
  DWORD StoredRecordVolume() {
    DWORD volume = 999;
    harness.Config().GetLoopbackRecordVolume(key_.get(), &volume);
    return volume;
  }
  // The entries of a combo in list order; a missing control gives an empty list.
  std::vector<CString> Items(UINT id) {
    std::vector<CString> items;
    auto* combo = page_->Ctrl<CBitmapComboBox>(id);
    for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      items.push_back(text);
    }
    return items;
  }
  CString Shown(UINT combo) {
    CString text;
    auto* c = page_->Ctrl<CBitmapComboBox>(combo);
    // Without a selection the text stays empty, which is what the test without a device key
    // expects of the record device.
    if (c->GetCurSel() >= 0) c->GetLBText(c->GetCurSel(), text);
    return text;
  }
  // The capture device's one line is named after its master control.
  void SeedDefaults() { Store({L"Speakers", L"Line In", 40}, {L"Line In", L"Capture Volume", 60}); }

  zanti::config::DeviceKey key_;
};

TEST_F(LoopbackTest, TheStoredDevicesLinesAndVolumesAreShown) {
  SeedDefaults();
  ASSERT_TRUE(Open());
  // The list follows the order of kMachine, so index 1 is Headphones in the tests that choose a
  // device by position.
  EXPECT_EQ(Items(P::kPlaybackDevice), (std::vector<CString>{L"Speakers", L"Headphones"}));
  EXPECT_EQ(Items(P::kRecordDevice), std::vector<CString>{L"Line In"});
  EXPECT_EQ(Shown(P::kPlaybackDevice), L"Speakers");
  EXPECT_EQ(Shown(P::kPlaybackInput), L"Line In");
  EXPECT_EQ(Shown(P::kRecordDevice), L"Line In");
  // These are the stored 40 and 60: opening the page shows the settings and does not replace them
  // with the levels of the lines.
  EXPECT_EQ(Text(P::kPlaybackVolume), L"40");
  EXPECT_EQ(Text(P::kRecordVolume), L"60");
}

TEST_F(LoopbackTest, AnotherDeviceRefillsItsLinesKeepingTheStoredLineAndReadsTheVolume) {
  SeedDefaults();
  ASSERT_TRUE(Open());
  const std::vector<CString> speakerLines = Items(P::kPlaybackInput);
  Choose(P::kPlaybackDevice, 1);
  EXPECT_EQ(page_->Playback().device, L"Headphones");
  // Headphones offers CD Audio where Speakers offers Wave, so the lists must differ although both
  // hold Line In.
  EXPECT_NE(Items(P::kPlaybackInput), speakerLines);
  EXPECT_EQ(Shown(P::kPlaybackInput), L"Line In") << "the new device has a line of the stored name";
  auto* lines = page_->Ctrl<CBitmapComboBox>(P::kPlaybackInput);
  // Choosing the entry that is already selected still reports a selection, and that makes the page
  // read the line's volume. The device change alone keeps the stored 40, as the OK test shows.
  Choose(P::kPlaybackInput, lines->GetCurSel());
  EXPECT_EQ(page_->Playback().volume, 0) << "the headphones' line in is at its lowest";
  EXPECT_EQ(Text(P::kPlaybackVolume), L"0");
}

// Playback starts at the top of the scale and record at the bottom, so one step outward on either
// side meets a limit at once.
TEST_F(LoopbackTest, TypedAndSteppedVolumesStayOnTheScale) {
  Store({L"Speakers", L"Line In", 100}, {L"Line In", L"Capture Volume", 0});
  ASSERT_TRUE(Open());
  Type(P::kRecordVolume, L"150");
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Text(P::kRecordVolume), L"0") << "the previous volume comes back";
  Type(P::kRecordVolume, L"-3");
  EXPECT_EQ(boxes_, 2);
  Type(P::kRecordVolume, L"25");
  // The count is still 2, so 25 was taken without a message.
  EXPECT_EQ(boxes_, 2);
  EXPECT_EQ(page_->Record().volume, 25);
  page_->OnBtnClicked(P::kPlaybackUp);
  EXPECT_EQ(Text(P::kPlaybackVolume), L"100");
  // One step is one unit: 100 becomes 99.
  page_->OnBtnClicked(P::kPlaybackDown);
  EXPECT_EQ(page_->Playback().volume, 99);
  Type(P::kRecordVolume, L"0");
  page_->OnBtnClicked(P::kRecordDown);
  EXPECT_EQ(Text(P::kRecordVolume), L"0");
}

// Each way of leaving the page closes it, so the test opens it again before the next one and
// starts from the stored settings.
TEST_F(LoopbackTest, OkStoresCancelAndAnUnaskedHomeDrop) {
  SeedDefaults();
  ASSERT_TRUE(Open());
  page_->OnBtnClicked(P::kPlaybackUp);
  page_->OnBtnClicked(P::kCancel);
  // Up made the volume 41 in the page; Cancel leaves the stored 40 alone.
  EXPECT_EQ(StoredPlayback().volume, 40);
  ASSERT_TRUE(Open());
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0) << "nothing changed";
  ASSERT_TRUE(Open());
  page_->OnBtnClicked(P::kPlaybackUp);
  HomeWithoutQuestion();
  EXPECT_EQ(StoredPlayback().volume, 40);
  ASSERT_TRUE(Open());
  Choose(P::kPlaybackDevice, 1);
  page_->OnBtnClicked(P::kRecordUp);
  page_->OnBtnClicked(P::kOk);
  // The new device is stored with the line name and the volume kept from before, since no input
  // was chosen after the device change.
  EXPECT_EQ(StoredPlayback(), (P::Line{L"Headphones", L"Line In", 40}));
  // One step up from the stored 60.
  EXPECT_EQ(StoredRecordVolume(), 61u);
}

TEST_F(LoopbackTest, NextOfTheWizardStepStoresAndMovesOn) {
  SeedDefaults();
  // The analog steps of a card with loopback audio: introduction, loopback, then the TV options.
  ASSERT_TRUE(harness.Linker().SetWizardLists({{90, P::kPageId, 40, 41}}));
  ASSERT_TRUE(harness.Linker().StartWizard());
  // The wizard starts on page 90, the first of the list; one step on is the loopback page.
  ASSERT_TRUE(harness.Linker().ActivateNextWizardPage(nullptr));
  // The linker opened this page, not Open(), so page_ is set by hand for the helpers that use it.
  page_ = dynamic_cast<P*>(harness.Linker().GetActivePage());
  ASSERT_NE(page_, nullptr);
  EXPECT_EQ(page_->GetCtrl(P::kOk), nullptr) << "the wizard's own buttons instead";
  Shoot(L"loopback-wizard");
  page_->OnBtnClicked(P::kRecordDown);
  page_->OnBtnClicked(zanti::ids::kWizardNext);
  // Page 40 follows the loopback page in the list given above.
  EXPECT_EQ(harness.Linker().GetActivePageId(), 40);
  EXPECT_EQ(StoredRecordVolume(), 59u);
  harness.Linker().LeaveWizard();
}

TEST_F(LoopbackTest, ArrowKeysBetweenTheRowsAndTheButtons) {
  SeedDefaults();
  ASSERT_TRUE(Open());
  page_->GetCtrl(P::kPlaybackDevice)->SetFocus();
  page_->OnKeyDown(VK_LEFT, 1, 0);
  EXPECT_EQ(CWnd::GetFocus(), page_->GetCtrl(P::kOk)) << "from the rows to OK";
  page_->OnKeyDown(VK_RIGHT, 1, 0);
  EXPECT_NE(CWnd::GetFocus(), page_->GetCtrl(P::kOk)) << "from OK to the tab stop after Cancel";
  EXPECT_NE(CWnd::GetFocus(), page_->GetCtrl(P::kCancel));
}

// A volume outside the scale in the settings (a damaged value) shows and stores as 100.
TEST_F(LoopbackTest, AStoredVolumeAboveTheScaleShowsItsTop) {
  Store({L"Speakers", L"Line In", 250}, {L"Line In", L"Capture Volume", 60});
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text(P::kPlaybackVolume), L"100");
  // A step up from the top stays at 100, and OK then replaces the stored 250 with that 100.
  page_->OnBtnClicked(P::kPlaybackUp);
  page_->OnBtnClicked(P::kOk);
  EXPECT_EQ(StoredPlayback().volume, 100);
}

// The same machine with key_ left empty, because no key is created for the device.
class LoopbackWithoutKey : public LoopbackTest {
 protected:
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): skips LoopbackTest's device key on purpose
  void SetUp() override { RecordSettingsTest::SetUp(); }
};

TEST_F(LoopbackWithoutKey, NothingIsLoadedOrStored) {
  ASSERT_TRUE(Open());
  // With no key to read, the volume keeps the 0 that a Line starts with.
  EXPECT_EQ(Text(P::kPlaybackVolume), L"0");
  EXPECT_EQ(Shown(P::kRecordDevice), L"");
  page_->OnBtnClicked(P::kRecordUp);
  page_->OnBtnClicked(P::kOk);
  // Opening does not create a key, so a null result proves that neither the step nor OK made one.
  EXPECT_EQ(harness.Config().OpenDeviceKey(DeviceName()).get(), nullptr) << "no key was made";
}

TEST_F(LoopbackTest, Screen) {
  SeedDefaults();
  ASSERT_TRUE(Open());
  page_->GetCtrl(P::kOk)->SetFocus();
  Shoot(L"loopback");
  EXPECT_TRUE(page_->GetCtrl(P::kRecordVolume)->IsWindowVisible());
  // The button is part of the page but has to stay hidden here.
  EXPECT_FALSE(page_->GetCtrl(P::kMenuButton)->IsWindowVisible());
}

}  // namespace
