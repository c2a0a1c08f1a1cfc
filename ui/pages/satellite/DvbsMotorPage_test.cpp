// DvbsMotorPage_test.cpp: the positioner page on mocked roles with a recording DiSEqC device:
// the bytes for press, click, click and release, a halt for leaving, focus loss and an
// overlong drive, the animation while a latched drive runs, and storing a moved position.
#include "ui/pages/satellite/DvbsMotorPage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/control/DiseqcCommands.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/Screen.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/satellite/SatellitePages.h"
#include "ui/pages/satellite/testing/MockedHostTest.h"

namespace {

namespace fs = std::filesystem;
using ::testing::_;
using ::testing::Return;
using Page = CSettingDvbsMotorPage;
using Bytes = std::vector<int>;

// Plays clicks, timer ticks and window messages into the positioner page and compares the DiSEqC
// bytes that come out. The fixture puts this recording device behind a command table and lets the
// mocked tuning role hand that table to the page, so drive, halt and store commands end up in sent
// in the order they were issued. The tests open the page on a satellite file written to a
// temporary folder, act on it, then check the recorded bytes, the page state or the stored
// configuration.
class RecordingDiseqc : public ZANTITV::CONTROL::DiseqcDeviceControl {
 public:
  int GetDeviceCount() override { return 1; }
  BOOL SetDiSEqCToneburst(int, LONG) override { return TRUE; }
  BOOL SetDiSEqCRepeats(int, LONG) override { return TRUE; }
  BOOL SendDiSEqCCommand(int, const ZANTITV::CONTROL::DiseqcCommandRecord* command) override {
    // Only the first length bytes are copied, so a three-byte halt compares equal to kHalt
    // whatever follows it in the message buffer.
    sent.emplace_back(command->message.begin(), command->message.begin() + command->length);
    return TRUE;
  }
  // Answers TRUE without recording, so a command sent through the non-const overload does not show
  // up in sent.
  BOOL SendDiSEqCCommand(int, ZANTITV::CONTROL::DiseqcCommandRecord*) override { return TRUE; }
  BOOL IsSupportDiSEqC(int) override { return TRUE; }
  std::vector<Bytes> sent;
};

// The three differ only in the last byte. The store command checked further down uses 0x6A there
// and adds the position number as a fourth byte.
const Bytes kHalt{0xE0, 0x31, 0x60}, kEast{0xE0, 0x31, 0x68}, kWest{0xE0, 0x31, 0x69};

class DvbsMotorPageTest : public zanti::satellite::testing::MockedHostTest {
 protected:
  void SetUp() override {
    MockedHostTest::SetUp();
    ON_CALL(host_.tuning, GetDiseqcSender(_)).WillByDefault(Return(&table_));
    linker_ = std::make_unique<CPageLinker>(host_.Host(), zanti::pages::MakeSatellitePage);
    // The process id keeps test processes running side by side out of each other's folder.
    folder_ = fs::temp_directory_path() / ("sat-motor-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    CSatelliteInfo sat;
    sat.m_strName = L"Nord";
    sat.m_nPosition = 192;
    // Two transponders, so that the store test can pick row 1 and find 12109000 in the
    // configuration instead of the first entry.
    for (int f : {11836000, 12109000}) {
      auto tp = std::make_unique<CSatelliteProgram>();
      tp->m_nFrequency = f;
      tp->m_nPolarization = 1;
      tp->m_nSymbolRate = 27500;
      sat.m_Programs.push_back(std::move(tp));
    }
    path_ = CString((folder_ / "Nord.xml").wstring().c_str());
    ASSERT_TRUE(SUCCEEDED(SaveSatelliteFile(path_, sat)));
    harness_.Config().SetSatelliteNativePath(CString((folder_.wstring() + L"/").c_str()));
  }
  void TearDown() override {
    // The pages must go first: table_ and device_ belong to this fixture and are destroyed before
    // linker_, which belongs to the base class.
    linker_.reset();
    fs::remove_all(folder_);
    MockedHostTest::TearDown();
  }
  // Settings mode, as the input-source page opens it.
  Page* Open(int position) {
    if (!linker_->ActivatePage(164, 0)) return nullptr;
    auto* page = dynamic_cast<Page*>(linker_->GetActivePage());
    page->SetPosition(position);
    page->SetSatelliteFile(path_);
    page->LoadPositions();
    return page;
  }
  CBitmapComboBox* Combo(Page* p, UINT id) { return dynamic_cast<CBitmapComboBox*>(p->GetCtrl(id)); }
  // Open does not create a missing key, so the probe itself cannot make a position appear to
  // exist.
  bool HasPositionKey(int n) {
    CRegKey pos;
    CString name;
    name.Format(L"Motor\\Pos%d", n);
    return pos.Open(*key_, name) == ERROR_SUCCESS;
  }

  RecordingDiseqc device_;
  ZANTITV::CONTROL::DiSEqCCommandTable table_{&device_};
  fs::path folder_;
  CString path_;
};

TEST_F(DvbsMotorPageTest, PressClickClickAndRelease) {
  Page* p = Open(5);
  ASSERT_NE(p, nullptr);
  // The press is passed with the point 0, 0, so it is the capture that ties it to the east button.
  p->GetCtrl(Page::kEast)->SetCapture();
  p->OnLButtonDown(MK_LBUTTON, 0, 0);
  ReleaseCapture();
  EXPECT_TRUE(p->IsAnimating());
  p->OnBtnClicked(Page::kEast);  // latches
  p->OnTimer(Page::kSignalTimer);
  EXPECT_TRUE(p->IsAnimating()) << "the dish still turns without the button held";
  p->OnBtnClicked(Page::kEast);
  EXPECT_FALSE(p->IsDriving());
  p->OnLButtonUp(0, 0, 0);
  // Press sends east, the first click latches and sends east again, the second click halts, and
  // the release halts once more.
  EXPECT_EQ(device_.sent, (std::vector<Bytes>{kEast, kEast, kHalt, kHalt}));
  EXPECT_FALSE(p->IsAnimating());
  p->GetFrameWnd()->UpdateWindow();
  SaveScreenshotToDirW(L"dvbs_motor_page");
}

TEST_F(DvbsMotorPageTest, EveryWayOfLettingGoHaltsTheMotor) {
  // Each row ends a latched drive differently. WM_ACTIVATEAPP with FALSE is what Windows sends to
  // an application losing activation.
  struct Row {
    const char* name;
    std::function<void(Page*)> leave;
  } rows[] = {{"leaving the page", [&](Page*) { linker_->ActivatePage(74, 0); }},
              {"focus loss", [](Page* p) { p->PreWindowProc(WM_ACTIVATEAPP, FALSE, 0, nullptr); }},
              {"overlong drive", [](Page* p) {
                 // Moves the clock to 120100 ms, just over the limit. The page notices at the
                 // timer tick that follows, so both steps are needed.
                 AdvanceTestClockForTesting(Page::kMaxDriveMs + 100);
                 p->OnTimer(Page::kSignalTimer);
               }}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    device_.sent.clear();
    Page* p = Open(5);
    ASSERT_NE(p, nullptr);
    p->OnBtnClicked(Page::kWest);
    r.leave(p);
    // The whole record is compared, so a missing halt fails and so does a second one.
    EXPECT_EQ(device_.sent, (std::vector<Bytes>{kWest, kHalt}));
    // Leaves the page only after the check, so that the next row starts from a fresh activation.
    // Whatever this sends is cleared at the top of the loop.
    linker_->ActivatePage(74, 0);
  }
  device_.sent.clear();
  linker_->ActivatePage(164, 0);  // nothing driving: leaving sends nothing
  linker_->ActivatePage(74, 0);
  EXPECT_TRUE(device_.sent.empty());
}

TEST_F(DvbsMotorPageTest, StoreMovesPositionFiveToTwelve) {
  harness_.Config().SetSatName(key_, 5, path_, 1);
  zanti::satellite::LnbInfo lnb;
  lnb.stored = 1;
  // A recognisable value, followed from position 5 to position 12 to show that the LNB record
  // moves along with the satellite.
  lnb.lowLoMhz = 9800;
  zanti::satellite::WriteLnbInfo(harness_.Config(), key_, 5, true, lnb);
  Page* p = Open(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Combo(p, Page::kPositions)->GetCount(), 59);
  // Row n stands for position n + 1: position 5 is row 4, and row 11 selected below is position
  // 12.
  EXPECT_EQ(Combo(p, Page::kPositions)->GetCurSel(), 4);
  EXPECT_EQ(Combo(p, Page::kTransponders)->GetCount(), 2);
  Combo(p, Page::kPositions)->SetCurSel(11);
  Combo(p, Page::kTransponders)->SetCurSel(1);
  p->StorePosition();
  EXPECT_EQ(device_.sent, (std::vector<Bytes>{{0xE0, 0x31, 0x6A, 12}}));
  EXPECT_EQ(p->GetCurrentPosition(), 12);
  CString name;
  EXPECT_EQ(harness_.Config().GetSatName(key_, 12, name, 1), ERROR_SUCCESS);
  EXPECT_EQ(name, path_);
  DWORD tp = 0;
  harness_.Config().GetTransponder(key_, 12, &tp);
  EXPECT_EQ(tp, 12109000u);
  EXPECT_FALSE(HasPositionKey(5));
  // Now the old and the new position are both 12. Removing the old one as in a real move would
  // wipe the record just written.
  p->StorePosition();  // again: position 12 keeps its record
  EXPECT_EQ(zanti::satellite::ReadLnbInfo(harness_.Config(), key_, 12, true).lowLoMhz, 9800);
  EXPECT_TRUE(HasPositionKey(12));
}

TEST_F(DvbsMotorPageTest, OnlyDrivablePositionsAreTaken) {
  Page* p = Open(5);
  ASSERT_NE(p, nullptr);
  // 0 and -1 lie below the range, 60 is the first number above it, and 61 is kNoPosition. A
  // refused value must leave position 5 in place.
  for (int bad : {0, 60, 61, -1}) {
    EXPECT_FALSE(p->SetPosition(bad)) << bad;
    EXPECT_EQ(p->GetCurrentPosition(), 5);
  }
  EXPECT_TRUE(p->SetPosition(59));
}

}  // namespace
