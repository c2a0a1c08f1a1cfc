// SettingMediaOptionPages_test.cpp: the video folder field's checks and the DVD drive choice
// over fixture optical drives, on the headless screen and the generated skin.
#include "ui/pages/settings/SettingMediaOptionPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/config/MorlConfigure.h"
#include "app/shell/testing/FrameFixture.h"
#include "platform/base/testing/TempDir.h"
#include "platform/win/ModalHook.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/testing/FakeDrives.h"
#include "ui/pages/framework/testing/PageHarness.h"

namespace {

namespace fs = std::filesystem;

// Runs the two option pages against a harness whose configuration the frame borrows, with optical
// drives faked through files in a temporary folder.
class MediaOptionsTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<zanti::pages::testing::PageHarness>(2);
    frame().m_pConfigure.reset(&harness_->Config());  // borrowed, released in TearDown
    harness_->AddView(1);
    harness_->Linker().ActivatePage(1, 0);
    // Answers each modal box with OK so the test goes on, and counts it, which lets a test tell a
    // refusal from silence.
    zplatform::win::SetModalLoopHook([this](HWND) {
      ++boxes_;
      if (CMessageBox* box = frame().GetMessageBox()) ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
  }
  // The frame's smart pointer must let go of the configuration before the harness is destroyed, or
  // it would be deleted twice. The hook captures this, so it is cleared first.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    zanti::pages::testing::UseSystemDrives();
    (void)frame().m_pConfigure.release();  // the harness owns the configuration
    harness_.reset();
    WinTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness_->Frame()); }
  CString Wide(const fs::path& path) { return CString(path.wstring().c_str()); }
  // Optical drives mounted under the fixture's media folder.
  void MountDiscs(int count) {
    // Writes a table in the form of the Linux mounts file. The sda1 line is an ordinary disk that
    // must not be listed; a count of 2 adds sr0 at media/cd0 and sr1 at media/cd1. The stream
    // closes when this method returns, so the file is complete only after the call, before a page
    // is activated.
    std::ofstream mounts(dir_.path() / "mounts");
    mounts << "/dev/sda1 / ext4 rw 0 0\n";
    for (int i = 0; i < count; ++i) {
      const fs::path place = dir_.path() / "media" / ("cd" + std::to_string(i));
      fs::create_directories(place);
      mounts << "/dev/sr" << i << " " << place.string() << " iso9660 ro 0 0\n";
    }
    zanti::pages::testing::UseFakeDrives(Wide(dir_.path() / "mounts"), Wide(dir_.path() / "home"), Wide(dir_.path() / "media"));
  }
  std::unique_ptr<zanti::pages::testing::PageHarness> harness_;
  zplatform::base::testing::TempDir dir_{"media-options"};
  int boxes_ = 0;
};

TEST_F(MediaOptionsTest, TypedVideoFolderIsCheckedBeforeItIsTaken) {
  CSettingVideoPage page(CSettingVideoPage::kPageId, &harness_->Linker());
  page.LoadSettings();
  ASSERT_TRUE(page.Activated());
  const CString before = page.GetFolder();
  CWnd* field = page.GetCtrl(CSettingVideoPage::kPathField);
  ASSERT_NE(field, nullptr);
  // A file that really exists, so the refusal shows that existence alone isn't enough. The unnamed
  // stream closes at the end of its statement.
  const fs::path file = dir_.path() / "clip.mpg";
  std::ofstream(file) << "x";
  field->SetWindowText(Wide(file));
  EXPECT_FALSE(page.ValidatePath());
  EXPECT_EQ(boxes_, 1) << "a file is no folder";
  EXPECT_EQ(page.GetFolder(), before);
  CString shown;
  field->GetWindowText(shown);
  EXPECT_EQ(shown, before) << "the field shows the folder again";
  // The refused text left the page's folder alone, so Home has nothing to ask.
  EXPECT_FALSE(page.StoredDiffers());
  field->SetWindowText(Wide(dir_.path()));
  EXPECT_TRUE(page.ValidatePath());
  EXPECT_EQ(page.GetFolder(), Wide(dir_.path()));
  // StoredDiffers is true only when a folder is already stored, so this also shows that the
  // configuration held one before OK.
  EXPECT_TRUE(page.StoredDiffers()) << "Home asks about the new folder";
  EXPECT_TRUE(page.OnBtnClicked(CSettingVideoPage::kOk));
  CString stored;
  ASSERT_EQ(harness_->Config().GetVideoPath(stored), ERROR_SUCCESS);
  EXPECT_EQ(stored, Wide(dir_.path()));
  page.Deactivated();
}

TEST_F(MediaOptionsTest, DvdPageSelectsTheStoredDriveAndDefaultsWriteNothing) {
  MountDiscs(2);
  const CString second = Wide(dir_.path() / "media" / "cd1");
  // Stored before LoadSettings reads it. The second drive is used so that index 1 below can't be
  // mistaken for a plain first-entry selection.
  harness_->Config().SetDvdPath(second);
  CSettingDvdPage page(CSettingDvdPage::kPageId, &harness_->Linker());
  page.LoadSettings();
  ASSERT_TRUE(page.Activated());
  auto* combo = dynamic_cast<CBitmapComboBox*>(page.GetCtrl(CSettingDvdPage::kDrives));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->GetCurSel(), 1);
  page.OnBtnClicked(CSettingDvdPage::kDefaults);
  EXPECT_EQ(combo->GetCurSel(), 0);
  CString stored;
  harness_->Config().GetDvdPath(stored);
  EXPECT_EQ(stored, second) << "defaults write nothing";
  // OK writes what the combo now selects, which is cd0 since the defaults click.
  page.OnBtnClicked(CSettingDvdPage::kOk);
  harness_->Config().GetDvdPath(stored);
  EXPECT_EQ(stored, Wide(dir_.path() / "media" / "cd0"));
  page.Deactivated();
}

TEST_F(MediaOptionsTest, WithoutAnOpticalDriveOnlyTheWayBackStays) {
  // Even with a count of 0 the fake drives replace the system's, so an optical drive in the
  // machine running the test doesn't matter.
  MountDiscs(0);
  CSettingDvdPage page(CSettingDvdPage::kPageId, &harness_->Linker());
  ASSERT_TRUE(page.Activated());
  for (UINT id : {CSettingDvdPage::kDrives, CSettingDvdPage::kDefaults, CSettingDvdPage::kOk})
    EXPECT_FALSE(page.GetCtrl(id)->IsWindowEnabled()) << id;
  EXPECT_TRUE(page.GetCtrl(CSettingDvdPage::kCancel)->IsWindowEnabled());
  page.Deactivated();
}

}  // namespace
