// SettingImportExportPages_test.cpp: the export page's proposal and its export on a simulated
// card, and the import page taking that file back, over the generated skin.
#include "ui/pages/settings/SettingImportExportPages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/config/MorlConfigure.h"
#include "app/shell/testing/FrameFixture.h"
#include "engine/control/MorlControl.h"
#include "engine/program/ProgramCollector.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageEngine.h"

namespace {

namespace fs = std::filesystem;

class ImportExportTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    if (HasFatalFailure()) return;
    control_ = harness.Frame().GetMorlControl();
    ASSERT_EQ(control_->CreateDevice(0), 1);
    harness.Config().CreateDeviceKey(control_->GetDeviceDisplayName(0));
    frame().m_pProgramCollector = std::make_unique<ZANTITV::PROGRAM::ProgramCollector>(
        CString(ZANTI_BIN_DIR "/Native/"), CString(folder.path().wstring().c_str()) + L"/");
    harness.AddView(video_state::kBlank);
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    ASSERT_TRUE(harness.Linker().ActivatePage(178, 0));
    zplatform::win::SetModalLoopHook([this](HWND) {
      if (CMessageBox* box = frame().GetMessageBox()) {
        last_.Empty();
        for (const CString& line : box->GetLines()) last_ += line;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
      }
    });
  }
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    frame().m_pProgramCollector.reset();
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  CMorlControl* control_ = nullptr;
  CString last_;
};

TEST_F(ImportExportTest, ExportWritesTheProposedFileAndImportTakesItBack) {
  CSettingExportPage exporter(CSettingExportPage::kPageId, &harness.Linker());
  const fs::path out = folder.path() / "backup";
  fs::create_directories(out);
  exporter.SetTargetFolder(CString(out.wstring().c_str()));
  ASSERT_TRUE(exporter.Activated());
  const std::string path = CStringA(exporter.GetFullPath()).GetString();
  EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(), std::regex(R"(\d{12}\.zncfg)"))) << path;
  CString field;
  exporter.GetCtrl(CSettingExportPage::kPathField)->GetWindowText(field);
  EXPECT_EQ(field, exporter.GetFullPath());
  harness.Frame().Invalidate();
  harness.Pump();
  SaveScreenshotToDirW(L"settings-export");  // for a look, when ZANTI_SCREENSHOT_DIR is set
  EXPECT_TRUE(exporter.ExportSettings());
  EXPECT_NE(last_.Find(L"completed"), -1) << CStringA(last_).GetString();
  EXPECT_TRUE(fs::exists(path));
  exporter.Deactivated();

  CSettingImportPage importer(CSettingImportPage::kPageId, &harness.Linker());
  ASSERT_TRUE(importer.Activated());
  EXPECT_TRUE(importer.ImportSettings(CString(fs::path(path).wstring().c_str())));
  EXPECT_NE(last_.Find(L"completed"), -1) << CStringA(last_).GetString();
  importer.Deactivated();
}

TEST_F(ImportExportTest, AnUnwritableTargetFailsAndLeavesNoFile) {
  CSettingExportPage exporter(CSettingExportPage::kPageId, &harness.Linker());
  exporter.SetTargetFolder(CString((folder.path() / "missing").wstring().c_str()));
  ASSERT_TRUE(exporter.Activated());
  EXPECT_FALSE(exporter.ExportSettings());
  EXPECT_NE(last_.Find(L"failed"), -1) << CStringA(last_).GetString();
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
  exporter.Deactivated();
}

}  // namespace
