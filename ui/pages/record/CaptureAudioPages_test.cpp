// CaptureAudioPages_test.cpp: the capture-audio twins: the wave-in devices of the audio library
// listed without the program's own, the stored choice shown and stored, the shown item what OK
// stores, the question before an affected recording ends, and the restart of a live affected
// source (on mocked roles).
#include "ui/pages/record/CaptureAudioPages.h"

#include "engine/control/MorlControl.h"
#include "platform/coreaudio/SimulatedBackend.h"
#include "ui/pages/record/testing/RecordSettingsTest.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

using ::testing::_;
using ::testing::Return;

// Three capture endpoints, one of them the program's own virtual device.
constexpr const char* kMachine = R"(endpoint render spk default Speakers
part 1 Speaker Jack
connector 1 out
endpoint capture usb - USB Audio
part 1 Mic Jack
connector 1 in
endpoint capture own - Zantivo Virtual Capture
part 1 Virtual
connector 1 in
endpoint capture line default Line In
part 1 Line In Jack
connector 1 in
)";

// Tests the twins at two levels. The templated fixture opens one page over a simulated machine
// with three capture endpoints and checks what the list shows and what OK or Home leaves in the
// device key. CaptureAudioRoles sets source kind and device state on mocks instead, and counts the
// questions, stops and source changes that follow. Both keep their own handle on the device key,
// so they can plant settings before the page opens and read them back after it has saved.
template <class Page>
class CaptureAudioTest : public zanti::record::testing::RecordSettingsTest<Page> {
 protected:
  CaptureAudioTest() : zanti::record::testing::RecordSettingsTest<Page>(zanti::record::testing::AnalogAir("hd-hardware")) {
    // Installed in the constructor, so the simulated machine is in place before SetUp runs; the
    // destructor removes it again so that it does not reach the next test.
    zplatform::coreaudio::UseBackend(zplatform::coreaudio::SimulatedBackend::FromText(kMachine));
  }
  ~CaptureAudioTest() override { zplatform::coreaudio::UseBackend(nullptr); }
  void SetUp() override {
    zanti::record::testing::RecordSettingsTest<Page>::SetUp();
    // The page refuses to open without a device key, so one is created here, after the base has
    // set up the harness.
    key_ = this->harness.Config().CreateDeviceKey(this->DeviceName());
  }
  void TearDown() override {
    // Releases the key before the base teardown, in the reverse order of SetUp.
    key_ = {};
    zanti::record::testing::RecordSettingsTest<Page>::TearDown();
  }
  std::vector<CString> Items() {
    std::vector<CString> items;
    // The base depends on Page, so its members need this-> and the member template needs the
    // template keyword. A missing list yields no items instead of a crash.
    auto* combo = this->page_->template Ctrl<CBitmapComboBox>(Page::kCombo);
    for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      items.push_back(text);
    }
    return items;
  }
  int Selected() { return this->page_->template Ctrl<CBitmapComboBox>(Page::kCombo)->GetCurSel(); }
  struct Stored {
    // The page stores 0 or 1, so a flag left at 9 can't pass for a stored value.
    DWORD useDefault = 9, useWaveIn = 9;
    CString device;
    bool hasDevice = false;
  };
  Stored Read() {
    const CaptureAudioTwin& t = Page::kTwin;
    CMorlConfigure& c = this->harness.Config();
    Stored s;
    (c.*t.getUseDefault)(key_.get(), &s.useDefault);
    (c.*t.getUseWaveIn)(key_.get(), &s.useWaveIn);
    // The return code, not the text, tells a deleted device name from an empty one.
    s.hasDevice = (c.*t.getDevice)(key_.get(), s.device) == ERROR_SUCCESS;
    return s;
  }
  void Store(DWORD useDefault, DWORD useWaveIn, const wchar_t* device) {
    const CaptureAudioTwin& t = Page::kTwin;
    CMorlConfigure& c = this->harness.Config();
    (c.*t.setUseDefault)(key_.get(), useDefault);
    (c.*t.setUseWaveIn)(key_.get(), useWaveIn);
    (c.*t.setDevice)(key_.get(), device);
  }

  zanti::config::DeviceKey key_;
};

using HdAudio = CaptureAudioTest<CSettingHDAudioPage>;
using SdAudio = CaptureAudioTest<CSettingSDAudioPage>;

TEST_F(HdAudio, ListsDefaultThenTheLibrarysDevicesButTheProgramsOwn) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(Items(), (std::vector<CString>{L"Default", L"USB Audio", L"Line In"}));
  // Line In is the machine's default endpoint but is not preselected: with nothing stored, the
  // page's own "Default" at index 0 is shown.
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(page_->UsesDefault());
  EXPECT_FALSE(page_->GetCtrl(4130)->IsWindowVisible());
  EXPECT_FALSE(page_->GetCtrl(4126)->IsWindowVisible()) << "the other twin's list";
  EXPECT_TRUE(page_->GetCtrl(4118)->IsWindowVisible());
}

TEST_F(HdAudio, AStoredListedDeviceIsShownAndDefaultDeletesIt) {
  // Use default 0, wave-in 1 and a name: the same combination the page itself writes for a device.
  // Line In is third in the list, hence index 2 below.
  Store(0, 1, L"Line In");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Selected(), 2);
  EXPECT_FALSE(page_->UsesDefault());
  Choose(CSettingHDAudioPage::kCombo, 0);
  page_->OnBtnClicked(CSettingHDAudioPage::kOk);
  const Stored s = Read();
  EXPECT_EQ(s.useDefault, 1u);
  EXPECT_EQ(s.useWaveIn, 0u);
  EXPECT_FALSE(s.hasDevice);
  // OK goes back to the page that was active before, here page 1.
  EXPECT_EQ(harness.Linker().GetActivePageId(), 1);
}

TEST_F(SdAudio, ADeviceChosenIsStoredWithTheWaveInFlag) {
  ASSERT_TRUE(Open());
  // Index 1 is USB Audio, right after "Default".
  Choose(CSettingSDAudioPage::kCombo, 1);
  EXPECT_FALSE(page_->UsesDefault());
  page_->OnBtnClicked(CSettingSDAudioPage::kOk);
  const Stored s = Read();
  EXPECT_EQ(s.useDefault, 0u);
  EXPECT_EQ(s.useWaveIn, 1u);
  EXPECT_EQ(s.device, L"USB Audio");
}

// A device gone since it was stored shows "Default", and that is what OK stores: never the wave-in
// flag with the name "Default".
TEST_F(SdAudio, ADeviceNoLongerPresentShowsAndStoresDefault) {
  Store(0, 1, L"Unplugged Card");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Selected(), 0);
  EXPECT_TRUE(page_->UsesDefault());
  // No selection was made, yet there is a question: the stored choice names a device while the
  // page shows "Default".
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 1) << "Home asks: the shown choice differs from the stored one";
  const Stored s = Read();
  EXPECT_EQ(s.useDefault, 1u);
  EXPECT_EQ(s.useWaveIn, 0u);
  EXPECT_FALSE(s.hasDevice);
}

TEST_F(HdAudio, HomeWithoutAChangeOrWithoutTheQuestionStoresNothing) {
  Store(0, 1, L"USB Audio");
  ASSERT_TRUE(Open());
  page_->ConfirmSaveSettings();
  EXPECT_EQ(boxes_, 0);
  ASSERT_TRUE(Open());
  Choose(CSettingHDAudioPage::kCombo, 2);
  // Line In was chosen but not confirmed, so the stored USB Audio has to survive.
  HomeWithoutQuestion();
  EXPECT_EQ(Read().device, L"USB Audio");
}

TEST_F(HdAudio, Screen) {
  Store(0, 1, L"USB Audio");
  ASSERT_TRUE(Open());
  page_->GetCtrl(CSettingHDAudioPage::kOk)->SetFocus();
  Shoot(L"capture-audio-hd");
  EXPECT_TRUE(page_->GetCtrl(4117)->IsWindowVisible());
}

// --- the question and the restart, on mocked roles ---

class CaptureAudioRoles : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeRecordPage);
    // Activated gives up without a control object, so the mock has to hand out a real one.
    ON_CALL(host_.config, GetMorlControl()).WillByDefault(Return(&control_));
  }
  // Gives null when the page refuses activation, and also when the active page is of another
  // class.
  CCaptureAudioPage* Open(int pageId) {
    if (!linker_->ActivatePage(pageId, 0)) return nullptr;
    return dynamic_cast<CCaptureAudioPage*>(linker_->GetActivePage());
  }
  // Sets defaults rather than expectations, so the page may ask for kind and state as often as it
  // needs.
  void Source(int kind, int state) {
    ON_CALL(host_.views, GetCurrentSourceKind()).WillByDefault(Return(kind));
    ON_CALL(host_.views, GetCurrentDeviceState()).WillByDefault(Return(state));
  }
  // Reads the SD flag, so it fits tests of page 177.
  DWORD StoredUseWaveIn() {
    DWORD v = 9;
    harness_.Config().GetIsSDUseWaveIn(key_.get(), &v);
    return v;
  }
  CMorlControl control_{1561};
};

TEST_F(CaptureAudioRoles, OkOnALiveAffectedSourceRestartsItWithTheNewInput) {
  // Page 176 with kind 12 in multi view has to leave that view, stop and select the source again.
  // With kind 2 it does none of this, even in multi view, because the kind is not one of its
  // inputs. In the last row state 1 alone prevents the restart.
  struct Case {
    int page, kind, state;
    bool multiView, restarts;
  } const cases[] = {{176, 12, 2, true, true}, {176, 13, 2, false, true}, {176, 2, 2, true, false},
                     {177, 3, 2, false, true}, {177, 12, 2, false, false}, {177, 2, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.page << " kind " << c.kind << " state " << c.state);
    Source(c.kind, c.state);
    ON_CALL(host_.views, IsMultiView()).WillByDefault(Return(c.multiView ? TRUE : FALSE));
    CCaptureAudioPage* page = Open(c.page);
    ASSERT_NE(page, nullptr);
    // Set after Open, so calls made while the page opens are not counted. The mocks are verified
    // and cleared at the end of each pass, which keeps the counts per case.
    EXPECT_CALL(host_.tuning, ToggleMultiView(nullptr, nullptr)).Times(c.multiView && c.restarts ? 1 : 0);
    EXPECT_CALL(host_.tuning, StopDevice()).Times(c.restarts ? 1 : 0);
    EXPECT_CALL(host_.tuning, ChangeSource(nullptr, c.kind, _, FALSE, FALSE)).Times(c.restarts ? 1 : 0);
    EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).Times(0);
    page->OnBtnClicked(page->Twin().ok);
    ::testing::Mock::VerifyAndClearExpectations(&host_.tuning);
    ::testing::Mock::VerifyAndClearExpectations(&host_.boxes);
  }
}

TEST_F(CaptureAudioRoles, OkWhileAnAffectedSourceRecordsAsksFirst) {
  // The stored device "Gone" is not listed, so the page shows "Default" and OK would turn this
  // flag from 1 to 0. That makes the flag show whether anything was saved.
  harness_.Config().SetIsSDUseWaveIn(key_.get(), 1);
  harness_.Config().SetIsSDUseDefault(key_.get(), 0);
  harness_.Config().SetWaveInSDRecordDevice(key_.get(), L"Gone");
  Source(3, 3);
  CCaptureAudioPage* page = Open(177);
  ASSERT_NE(page, nullptr);
  EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, MB_OKCANCEL, _, _)).WillOnce(Return(IDCANCEL));
  EXPECT_CALL(host_.tuning, StopDevice()).Times(0);
  page->OnBtnClicked(CSettingSDAudioPage::kOk);
  EXPECT_EQ(StoredUseWaveIn(), 1u) << "Cancel keeps the old setting";
  // A refused question leaves the page open, so the second OK below works on the same page object.
  EXPECT_EQ(linker_->GetActivePageId(), 177);
  ::testing::Mock::VerifyAndClearExpectations(&host_.tuning);

  EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, MB_OKCANCEL, _, _)).WillOnce(Return(IDOK));
  EXPECT_CALL(host_.tuning, StopDevice()).Times(1);
  EXPECT_CALL(host_.tuning, ChangeSource(nullptr, 3, _, FALSE, FALSE)).Times(1);
  page->OnBtnClicked(CSettingSDAudioPage::kOk);
  EXPECT_EQ(StoredUseWaveIn(), 0u);
}

TEST_F(CaptureAudioRoles, WithoutADeviceKeyThePageDoesNotOpen) {
  // No key exists under this name, so Activated returns FALSE before it touches a control.
  ON_CALL(host_.views, GetCurrentDeviceName()).WillByDefault(Return(CString(L"No such card")));
  EXPECT_EQ(Open(176), nullptr);
}

// Home stores without ending a recording: the new input applies at the source's next start.
TEST_F(CaptureAudioRoles, HomeNeverEndsARecording) {
  harness_.Config().SetIsSDUseWaveIn(key_.get(), 1);
  harness_.Config().SetIsSDUseDefault(key_.get(), 0);
  harness_.Config().SetWaveInSDRecordDevice(key_.get(), L"Gone");
  Source(2, 4);
  CCaptureAudioPage* page = Open(177);
  ASSERT_NE(page, nullptr);
  // The one box is Home's own question about the change; the recording question belongs to OK.
  EXPECT_CALL(host_.boxes, ShowMessageBox(_, _, _, _, _)).WillOnce(Return(IDOK));
  EXPECT_CALL(host_.tuning, StopDevice()).Times(0);
  EXPECT_CALL(host_.tuning, ChangeSource(_, _, _, _, _)).Times(0);
  page->ConfirmSaveSettings();
  // The flag has changed although the source was neither stopped nor selected again.
  EXPECT_EQ(StoredUseWaveIn(), 0u);
}

}  // namespace
