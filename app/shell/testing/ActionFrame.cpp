// ActionFrame.cpp: the device-action tests' frame set-up.
#include "app/shell/testing/ActionFrame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/RegistryPaths.h"
#include "app/config/testing/FakeConfigHost.h"
#include "engine/core/AppMessages.h"
#include "outside/engine/air/AirJson.h"
#include "platform/registry/RegistryHives.h"

namespace zanti::shell::testing {

// h_ is declared before frame_, so the simulated engine is there before the frame is built and is
// destroyed after it.
ActionFrameTest::ActionFrameTest() : h_(zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR)) {}

void ActionFrameTest::SetUp() {
  // The window comes first because the control's Init below is given its handle.
  ASSERT_TRUE(frame_.CreateWindowForTesting(RECT{0, 0, 800, 600}));
  std::filesystem::create_directories(folder_.path() / "saved");
  std::filesystem::create_directories(folder_.path() / "user");
  std::filesystem::create_directories(folder_.path() / "host");
  // An installed machine key and an empty user hive, as after a fresh installation.
  zplatform::registry::ResetHives();
  // The old file goes after the reset and before the hive is opened for installation, so values
  // from an earlier test do not carry over.
  std::filesystem::remove(std::filesystem::path(zplatform::registry::RegistryFolder()) / "machine.db");
  RegDeleteTreeW(HKEY_CURRENT_USER, nullptr);
  zplatform::registry::OpenMachineHiveForInstall(zplatform::registry::MachineHivePath());
  HKEY product = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, zanti::config::keys::kProduct, 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &product, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(product);
  AddMachineValues();
  zplatform::registry::ResetHives();
  auto configure = std::make_unique<CMorlConfigure>(
      std::make_unique<zanti::config::testing::FakeConfigHost>(folder_.Narrow("host")));
  ASSERT_TRUE(configure->Init());
  // The settings are made through the local pointer, since the move below leaves it null.
  configure->SetSavedPath(folder_.Wide("saved"));
  configure->SetUserPath(folder_.Wide("user"));
  configure->SetZantiLogoEnable(0);
  frame_.SetConfigureForTesting(std::move(configure));
  ASSERT_EQ(frame_.m_MorlControl.Init(frame_.m_hWnd, folder_.Wide().GetString(), zanti::msg::kVolume, L"ZantiQuorvane",
                                      nullptr, L""),
            1);
  // The generated default skin: its texts, status pictures and the boxes' looks.
  frame_.m_pResHolder = std::make_unique<CResHolder>(CString(ZANTI_BIN_DIR "/Res/Default"), L"Res.xml", 1033, 2);
  ASSERT_TRUE(frame_.m_pResHolder->Init());
  // View() relies on this view being added and made current; the control and the skin are set up
  // before it.
  frame_.AddView(0);
  frame_.SetCurrentIndex(0);
}

void ActionFrameTest::TearDown() {
  // googletest runs TearDown even when SetUp stopped at a failed ASSERT. Waiting for the tune
  // worker first keeps its jobs from running while records and control are taken down.
  WaitForTunes(frame_.m_TuneWorker);
  if (CVideoWnd* view = View()) view->m_pProgramList = nullptr;  // list_ goes before the view
  // Only views that left the blank state are sent back to it, before Uninit ends the control they
  // run on.
  for (CVideoWnd* view : frame_.m_VideoWnds)
    if (view->m_nState != video_state::kBlank) frame_.m_MorlControl.EnterBlankState(view->m_nDeviceId);
  for (int device = 0; device < frame_.m_MorlControl.GetDeviceCount(); ++device) frame_.FreeHeldRecord(device);
  frame_.m_MorlControl.Uninit();
  frame_.SetConfigureForTesting(nullptr);
  zplatform::registry::ResetHives();
  WinTest::TearDown();
}

CVideoWnd* ActionFrameTest::View() const { return frame_.GetCurrentVideoWindow(); }

void ActionFrameTest::UseCompositeInput() {
  auto key = DeviceKey();
  ASSERT_NE(key, nullptr);
  // The key only has to exist; it is let go before SetInputSource works on the device.
  key.reset();
  ASSERT_EQ(frame_.SetInputSource(2, 1, FALSE, FALSE), 1);
}

void ActionFrameTest::UseDigitalList(std::initializer_list<TestService> services) {
  // The device record and the view each hold a source kind, so both are changed together.
  frame_.m_MorlControl.Record(0)->m_nSourceKind = 5;
  View()->m_nSourceKind = 5;
  list_ = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(folder_.Wide("user/list.xml"));
  for (const TestService& service : services) {
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo;
    program->SetUid(service.uid);
    if (service.channel != 0) program->SetChNo(service.channel);
    program->SetEnable(service.enabled);
    program->servicetype = 1;  // television
    list_->AddProgram(program);
  }
  // Filling the list is not to count as an edit, so the test starts with an unmodified one.
  list_->ClearModified();
  View()->m_pProgramList = list_.get();
}

// Goes through m_pConfigure, so it can be used only after SetUp has handed the configuration to
// the frame and before TearDown takes it away.
zanti::config::DeviceKey ActionFrameTest::DeviceKey() {
  return frame_.m_pConfigure->CreateDeviceKey(frame_.GetCurrentDeviceName());
}

}  // namespace zanti::shell::testing
