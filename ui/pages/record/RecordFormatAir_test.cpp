// RecordFormatAir_test.cpp: on the whole frame over the default air, with the GStreamer back-end,
// the analog recording format chosen on the format page and its details page is what the next
// recording writes: the file's container, codec and picture size as ffprobe reads them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/config/MorlConfigure.h"
#include "app/shell/MainFrame.h"
#include "app/shell/testing/AirChannels.h"
#include "app/shell/testing/ShellHarness.h"
#include "engine/program/ProgramCollector.h"
#include "outside/engine/testing/MediaProbe.h"
#include "platform/com/CoInit.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/record/AviFormatPage.h"
#include "ui/pages/record/FormatChoicePage.h"
#include "ui/pages/record/MpegFormatPage.h"

namespace {

namespace fs = std::filesystem;
using zanti::shell::testing::ShellHarness;
using Choice = CSettingAtvCfgRecordPageI;

// One format as the user sets it: the format entry, the details page's size row and (AVI) video
// codec, and what ffprobe reads of the recording.
struct FormatCase {
  const wchar_t* format;
  int detailsPage;
  // Must match the text of a row in the size combo exactly, as the row is looked up by its text.
  const wchar_t* sizeRow;
  const wchar_t* videoCodec;  // null: the page's own
  const char* container;
  const char* codec;
  int width;
  // The same size row gives a different height per television standard; Ntsc() picks which one to
  // expect.
  int ntscHeight, palHeight;
};

class RecordFormatOnAir : public ::testing::Test {
 protected:
  RecordFormatOnAir() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  // googletest runs TearDown before the destructor, so the frame has already ended when COM
  // closes.
  ~RecordFormatOnAir() override { CoUninitialize(); }
  void SetUp() override {
    ZOUTSIDE_SKIP_WITHOUT_MEDIA(true);
    // Set up before the frame starts and released only after it has ended, so the frame never runs
    // without it.
    gst_ = std::make_unique<zoutside::engine::testing::GstMediaForTesting>();
    harness_.SetSkinnedBoxAnswer(IDNO);  // the first start's set-up question: not now
    ASSERT_TRUE(harness_.StartFrame());
    harness_.WaitForDevices();
    harness_.SetSkinnedBoxAnswer(0);
    frame_ = harness_.Frame();
    ASSERT_GT(frame_->GetVideoWindowCount(), 0);
    auto list = zanti::shell::testing::SaveAirChannels(frame_->GetConfigure(), frame_->GetCurrentDeviceName());
    ASSERT_NE(list, nullptr);
    // The collector takes the list over, hence the release; the null check above has to come
    // first.
    frame_->GetProgramCollector()->AddProgramInfos(list.release());
    harness_.PumpUntilIdle();
    // The live page takes the device's stored input, the tuner, and previews it.
    ASSERT_TRUE(Linker()->ActivatePage(3, 0));
    harness_.PumpUntilIdle();
    ASSERT_NE(frame_->GetCurrentVideoWindow(), nullptr);
    ASSERT_EQ(frame_->GetCurrentVideoWindow()->m_nSourceKind, 1);
  }
  void TearDown() override {
    // TearDown also runs when SetUp was skipped or failed early, so frame_ may still be null. A
    // running preview or recording is stopped before the frame ends.
    if (frame_ != nullptr && frame_->GetCurrentDeviceState() != video_state::kBlank) frame_->StopDevice();
    harness_.EndFrame();
    gst_.reset();
  }
  CPageLinker* Linker() { return frame_->GetPageLinker(); }
  template <class Page>
  Page* Active() {
    // Null when the active page is of another type, which callers check.
    return dynamic_cast<Page*>(Linker()->GetActivePage());
  }
  // Finds the row by its text, so the test does not depend on the order in which the page lists
  // its rows. The first match is taken, and a failure prints all the rows offered.
  void Choose(CMorlPage* page, UINT combo, const wchar_t* text) {
    auto* list = dynamic_cast<CBitmapComboBox*>(page->GetCtrl(combo));
    ASSERT_NE(list, nullptr) << combo;
    int at = -1;
    std::string offered;
    for (int i = 0; i < list->GetCount(); ++i) {
      CString item;
      list->GetLBText(i, item);
      if (item == text && at < 0) at = i;
      offered += std::string(" \"") + CStringA(item).GetString() + "\"";
    }
    ASSERT_GE(at, 0) << CStringA(text).GetString() << " is not among" << offered;
    list->SetCurSel(at);
    LRESULT result = 0;
    // Setting the selection by code sends no notification, so the page is given the CBN_SELCHANGE
    // directly.
    page->PreWindowProc(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), 0, &result);
    harness_.PumpUntilIdle();
  }
  void Press(CMorlPage* page, UINT id) {
    page->OnBtnClicked(id);
    harness_.PumpUntilIdle();
  }
  // Pumps the frame while the recording runs in real time.
  void RunFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    // Sleeping for the whole span would leave the frame's messages unhandled, and pumping without
    // a pause would keep a processor busy; 20 ms steps do neither.
    while (std::chrono::steady_clock::now() < end) {
      harness_.PumpUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool Ntsc() {
    zanti::config::DeviceKey key = frame_->GetConfigure()->OpenDeviceKey(frame_->GetCurrentDeviceName());
    // Stays 0 when the value cannot be read, and the PAL height is then expected.
    DWORD ntsc = 0;
    frame_->GetConfigure()->GetIsNTSC(key, &ntsc);
    return ntsc != 0;
  }

  std::unique_ptr<zoutside::engine::testing::GstMediaForTesting> gst_;
  ShellHarness harness_;
  CMainFrame* frame_ = nullptr;
};

TEST_F(RecordFormatOnAir, TheFormatChosenIsWhatTheNextRecordingWrites) {
  const FormatCase cases[] = {
      {L"MPEG2", CSettingAtvCfgRecordPageIIs::kPageId, L"352x480 / 352x576", nullptr, "mpeg", "mpeg2video", 352, 480, 576},
      {L"AVI", CSettingAtvCfgRecordPageIIm::kPageId, L"352x240 / 352x288", L"Motion JPEG", "avi", "mjpeg", 352, 240, 288},
  };
  // Numbers the folders rec0 and rec1, so each recording is alone in its own and the single-file
  // check below holds.
  int n = 0;
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(CStringA(c.format).GetString());
    // The format page, from the live page.
    ASSERT_TRUE(Linker()->ActivatePage(Choice::kPageId, 0));
    auto* choice = Active<Choice>();
    ASSERT_NE(choice, nullptr);
    int entry = -1;
    const auto& entries = choice->GetEntries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].item.name == c.format) entry = static_cast<int>(i);
    ASSERT_GE(entry, 0) << "the card offers the format";
    auto* formats = choice->Ctrl<CBitmapComboBox>(Choice::kFormatCombo);
    CString shown;
    // The entry is found by its internal name, but Choose needs the text shown in the combo. The
    // entry's index serves as the combo row, so both must keep the same order.
    formats->GetLBText(entry, shown);
    Choose(choice, Choice::kFormatCombo, shown);
    Press(choice, Choice::kDetails);
    ASSERT_EQ(Linker()->GetActivePageId(), c.detailsPage);
    CMorlPage* details = Linker()->GetActivePage();
    // The size combo's id is taken from one details page and the OK id from the other, for both
    // formats. This works only while the two pages share these ids.
    Choose(details, CSettingAtvCfgRecordPageIIs::kSizeCombo, c.sizeRow);
    if (c.videoCodec != nullptr) Choose(details, CSettingAtvCfgRecordPageIIm::kVideoCodecCombo, c.videoCodec);
    Press(details, CSettingAtvCfgRecordPageIIm::kOk);
    ASSERT_EQ(Linker()->GetActivePageId(), Choice::kPageId) << "OK returns to the format page";
    Press(Linker()->GetActivePage(), Choice::kOk);
    // OK on the format page goes back to the live page it was opened from, where the recording
    // starts.
    ASSERT_EQ(Linker()->GetActivePageId(), 3);

    // The next recording takes the stored format.
    const fs::path folder = harness_.UserFolder() / ("rec" + std::to_string(n++));
    fs::create_directories(folder);
    ASSERT_EQ(frame_->StartRecord(nullptr, nullptr, folder.wstring().c_str(), -1), 1);
    // Long enough for frames to reach the file. The shorter run after the stop lets the frame
    // handle what is still pending before the file is read.
    RunFor(std::chrono::milliseconds(2500));
    ASSERT_EQ(frame_->StopDevice(), 1);
    RunFor(std::chrono::milliseconds(300));
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder))
      if (item.is_regular_file() && item.file_size() > 0) files.push_back(item.path());
    ASSERT_EQ(files.size(), 1u);
    const auto probe = zoutside::engine::testing::Probe(files[0].string());
    ASSERT_FALSE(probe.empty()) << files[0];
    EXPECT_EQ(probe.at("format.format_name"), c.container);
    // at() throws on a missing key. Asking count() first turns a recording without a video stream
    // into a plain mismatch with an empty string.
    EXPECT_EQ(probe.count("video.codec_name") ? probe.at("video.codec_name") : "", c.codec);
    EXPECT_EQ(probe.count("video.width") ? probe.at("video.width") : "", std::to_string(c.width));
    // For the MPEG2 case this is 480 lines on an NTSC device and 576 otherwise; for AVI it is 240
    // or 288.
    EXPECT_EQ(probe.count("video.height") ? probe.at("video.height") : "",
              std::to_string(Ntsc() ? c.ntscHeight : c.palHeight));
    // Preview again for the next format.
    ASSERT_TRUE(frame_->StartPreview(nullptr));
  }
}

}  // namespace
