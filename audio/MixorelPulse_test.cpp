// MixorelPulse_test.cpp: the exports against a real PulseAudio server that the test starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/Mixorel.h"
#include "audio/testing/ComThread.h"
#include "audio/testing/NoticeRecorder.h"
#include "audio/testing/PulseDaemon.h"
#include "audio/testing/PulseStream.h"
#include "platform/coreaudio/PulseBackend.h"

namespace {

using zanti::audio::testing::Notice;
using zanti::audio::testing::NoticeRecorder;
using zanti::audio::testing::PulseDaemon;
using zanti::audio::testing::PulseStream;
using zanti::audio::testing::TestWindow;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The first field of the first line: the one sink input's index in `pactl list short sink-inputs`.
std::string FirstField(const std::string& text) { return text.substr(0, text.find_first_of(" \t\n")); }

// Runs one server for the whole suite but gives each test its own backend connection and context.
// The sinks and sources outlive a test, so SetUp resets the ones the tests change.
class MixorelPulseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    daemon_ = new PulseDaemon();
    // A server that does not start is no failure here; SetUp sees the flag and skips each test.
    started_ = daemon_->Start();
  }
  static void TearDownTestSuite() {
    delete daemon_;
    daemon_ = nullptr;
  }
  void SetUp() override {
    // Skipping leaves ctx_ null. TearDown still runs after a skip, and freeing a null context does
    // nothing.
    if (!started_) GTEST_SKIP() << "pulseaudio cannot run here: " << daemon_->error();
    // Every test starts from the server's own defaults.
    daemon_->Pactl("set-sink-volume nullsink 100%");
    daemon_->Pactl("set-sink-mute nullsink 0");
    daemon_->Pactl("set-source-volume nullmic 100%");
    daemon_->Pactl("set-source-mute nullmic 0");
    auto backend = zplatform::coreaudio::PulseBackend::Connect(daemon_->Server().c_str());
    ASSERT_TRUE(backend);
    // Must come before InitAudioCtrl, which creates the enumerator and reads the device lists at
    // once.
    zplatform::coreaudio::UseBackend(backend);
    ctx_ = InitAudioCtrl();
    ASSERT_NE(ctx_, nullptr);
  }
  void TearDown() override {
    // The context goes first, while the backend is still in place, because freeing it may write
    // line-control values back to the server.
    FreeAudioCtrl(ctx_);
    zplatform::coreaudio::UseBackend(nullptr);
  }

  static PulseDaemon* daemon_;
  static bool started_;
  zanti::audio::testing::ComThread com_;
  NoticeRecorder notices_;
  AudioCtrlContext* ctx_ = nullptr;
};

PulseDaemon* MixorelPulseTest::daemon_ = nullptr;
bool MixorelPulseTest::started_ = false;

TEST_F(MixorelPulseTest, ListsSinksAndSourcesWithoutMonitors) {
  // Each PulseAudio sink also has a monitor source; were those listed, two sinks would raise the
  // wave-in count from 1 to 3.
  ASSERT_EQ(GetAudioWaveOutDeviceNum(ctx_), 2);
  ASSERT_EQ(GetAudioWaveInDeviceNum(ctx_), 1);
  EXPECT_STREQ(GetAudioWaveInDeviceName(ctx_, 0), L"Null_Mic");
  WCHAR name[64] = {};
  // The export wants the address of a pointer, which an array cannot give directly.
  LPWSTR out = name;
  ASSERT_TRUE(GetAudioCtrlDefaultDeviceName(ctx_, TRUE, &out, 64));
  EXPECT_STREQ(name, L"Null_Output");
}

TEST_F(MixorelPulseTest, SessionActsOnTheProgramsStreamsAndLineControlsArePutBackAtFree) {
  // Gives the program a sink input on the server, which the session volume and mute act on.
  PulseStream stream(daemon_->Server());
  ASSERT_TRUE(stream.Open());
  AudioEndpoint* out = OpenAudioWaveOutDefaultDevice(ctx_, L"TV", nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_TRUE(SetAudioVolume(out, 40));
  ASSERT_TRUE(SetAudioMute(out, TRUE));
  const std::string inputs = daemon_->Pactl("list sink-inputs");
  // The two spaces are part of the match: pactl pads the percentage to three digits.
  EXPECT_TRUE(Has(inputs, "/  40% /")) << inputs;
  EXPECT_TRUE(Has(inputs, "Mute: yes")) << inputs;
  EXPECT_TRUE(Has(daemon_->Pactl("get-sink-volume nullsink"), "/ 100% /")) << "the sink is not the session";
  EXPECT_TRUE(Has(daemon_->Pactl("get-sink-mute nullsink"), "Mute: no"));
  int percent = 0;
  ASSERT_TRUE(GetAudioVolume(out, &percent));
  EXPECT_EQ(percent, 40);

  AudioEndpoint* in = OpenAudioWaveInDevice(ctx_, 0);
  ASSERT_NE(in, nullptr);
  // No window, so the control sends no notices; setting and reading it work all the same.
  AudioLineControl* line = OpenMixorel(in, 0, nullptr, 0);
  ASSERT_TRUE(SetAudioCtrlVolume(line, 50));  // half the amplitude: -6 dB
  ASSERT_TRUE(SetAudioCtrlMute(line, TRUE));
  // Half the amplitude is 20 x log10(0.5) = -6.02 dB.
  EXPECT_TRUE(Has(daemon_->Pactl("get-source-volume nullmic"), "-6.02 dB")) << daemon_->Pactl("get-source-volume nullmic");
  EXPECT_TRUE(Has(daemon_->Pactl("get-source-mute nullmic"), "Mute: yes"));
  ASSERT_TRUE(GetAudioCtrlVolume(line, &percent));
  EXPECT_EQ(percent, 49);  // both directions truncate

  FreeAudioCtrl(ctx_);
  // Keeps TearDown from freeing the same context a second time.
  ctx_ = nullptr;
  EXPECT_TRUE(Has(daemon_->Pactl("list sink-inputs"), "/  40% /")) << "the session stays as set";
  // 100% and unmuted is the state SetUp gave the source before the library changed it.
  EXPECT_TRUE(Has(daemon_->Pactl("get-source-volume nullmic"), "/ 100% /"));
  EXPECT_TRUE(Has(daemon_->Pactl("get-source-mute nullmic"), "Mute: no"));
}

TEST_F(MixorelPulseTest, ChangesMadeWithPactlArriveAsNotices) {
  PulseStream stream(daemon_->Server());
  ASSERT_TRUE(stream.Open());
  AudioEndpoint* out = OpenAudioWaveOutDefaultDevice(ctx_, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  // The session and the line control post to the same window, so different message numbers tell
  // their notices apart.
  SetAudioWaveOutNotifyHandle(out, TestWindow(11), 1572);
  AudioLineControl* master = OpenMixorel(out, 0, TestWindow(11), 2000);
  ASSERT_NE(master, nullptr);

  daemon_->Pactl("set-sink-volume nullsink 25%");
  // The 0 stands for a volume change, and the last value is the handle OpenMixorel returned; the
  // mute change below differs only in its 1.
  EXPECT_TRUE(notices_.WaitFor([&](const Notice& n) { return n == Notice{TestWindow(11), 2000, 0, reinterpret_cast<LPARAM>(master)}; }));
  daemon_->Pactl("set-sink-mute nullsink 1");
  EXPECT_TRUE(notices_.WaitFor([&](const Notice& n) { return n == Notice{TestWindow(11), 2000, 1, reinterpret_cast<LPARAM>(master)}; }));
  // The session is the program's stream: another program changing it is a session change.
  const std::string input = FirstField(daemon_->Pactl("list short sink-inputs"));
  daemon_->Pactl("set-sink-input-volume " + input + " 25%");
  EXPECT_TRUE(notices_.WaitFor([](const Notice& n) { return n == Notice{TestWindow(11), 1572, 25, 0}; }));
  daemon_->Pactl("set-sink-input-mute " + input + " 1");
  // A session notice carries both values, so the mute change arrives with the volume still at 25.
  EXPECT_TRUE(notices_.WaitFor([](const Notice& n) { return n == Notice{TestWindow(11), 1572, 25, 1}; }));
  // Reading the mute back shows that the session's own state agrees with the notice.
  BOOL mute = FALSE;
  ASSERT_TRUE(GetAudioMute(out, &mute));
  EXPECT_EQ(mute, TRUE);
}

}  // namespace
