// PageHarness.cpp: the page harness.
#include "ui/pages/framework/testing/PageHarness.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/config/RegistryPaths.h"
#include "app/config/testing/FakeConfigHost.h"
#include "app/shell/PageFactory.h"
#include "app/skin/testing/SkinFixture.h"
#include "platform/registry/RegistryHives.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Time.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/Screen.h"
#include "platform/win/testing/WinHarness.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"

namespace zanti::pages::testing {

const SIZE kAspectClientSize[4] = {{1280, 1024}, {1280, 960}, {1280, 720}, {1280, 800}};

using zanti::skin::testing::MachineResValue;

namespace {


// Clean hives: an installed, empty product key and an empty user hive.
void ResetHives() {
  namespace reg = zplatform::registry;
  reg::ResetHives();
  std::filesystem::remove(std::filesystem::path(reg::RegistryFolder()) / "machine.db");
  RegDeleteTreeW(HKEY_CURRENT_USER, nullptr);
  reg::OpenMachineHiveForInstall(reg::MachineHivePath());
  HKEY product = nullptr;
  RegCreateKeyExW(HKEY_LOCAL_MACHINE, zanti::config::keys::kProduct, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &product,
                  nullptr);
  RegCloseKey(product);
  reg::ResetHives();
}

}  // namespace

void UseGoldenClock() {
  setenv("TZ", "UTC", 1);
  tzset();
  SYSTEMTIME st{2026, 3, 0, 14, 9, 26, 53, 0};
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  UseTestClockForTesting(ft);
}

CString DefaultSkinFolder() {
  return CString((std::string(ZANTI_BIN_DIR) + "/Res/" + MachineResValue("ResType")).c_str());
}

CString DefaultSkinIndex() { return CString(MachineResValue("ResFileName").c_str()); }

PageHarness::PageHarness(int aspect, DWORD language) {
  ResetHives();
  root_ = (std::filesystem::path(zplatform::registry::RegistryFolder()) / "host").string();
  std::filesystem::create_directories(root_);
  config_ = std::make_unique<CMorlConfigure>(std::make_unique<config::testing::FakeConfigHost>(root_));
  EXPECT_TRUE(config_->Init());
  config_->SetCurrentLanguage(language);
  const SIZE size = kAspectClientSize[aspect];
  frame_ = std::make_unique<zanti::shell::testing::TestFrame>();
  EXPECT_TRUE(frame_->CreateEx(0, nullptr, L"ZantiQuorvane", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                               CRect(0, 0, size.cx, size.cy), nullptr, 0));
  frame_->SetAspectRatio(static_cast<float>(size.cx) / static_cast<float>(size.cy));
  EXPECT_EQ(frame_->GetAspectRatioType(), aspect);
  res_ = std::make_unique<CResHolder>(DefaultSkinFolder(), DefaultSkinIndex(), 1033, aspect);
  EXPECT_TRUE(res_->Init()) << "the default skin of aspect class " << aspect;
  linker_ = std::make_unique<CPageLinker>(frame_->GetPageHost(), &MakeBuiltPage);
  CPageLinkerTestPeer::SetHost(*linker_, nullptr, res_.get(), config_.get(), nullptr);
  CPageLinkerTestPeer::SetPageMaker(*linker_, TestPageMaker(&journal_, true));
}

PageHarness::~PageHarness() {
  linker_.reset();
  if (frame_->GetSafeHwnd() != nullptr) frame_->DestroyWindow();
  frame_.reset();
  res_.reset();
  config_.reset();
  zplatform::registry::ResetHives();
}

std::unique_ptr<CTestPage> PageHarness::MakePage(int pageId) {
  PageClassSpec spec;
  spec.nPageId = pageId;
  spec.nConstructId = pageId;
  return std::make_unique<CTestPage>(spec, linker_.get(), &journal_, true);
}

CVideoWnd* PageHarness::AddView(int state) {
  auto* view = new CVideoWnd(0, frame_->GetMorlControl(), frame_->GetPageHost(), -1);
  view->m_nState = state;
  frame_->m_VideoWnds.push_back(view);
  frame_->m_nCurrentIndex = static_cast<int>(frame_->m_VideoWnds.size()) - 1;
  return view;
}

void PageHarness::Pump() { zplatform::win::testing::Pump(); }

std::vector<UINT_PTR> PageHarness::RunTimers(CMorlPage& page, DWORD ms) {
  AdvanceTestClockForTesting(ms);
  std::vector<UINT_PTR> fired;
  MSG msg;
  while (PeekMessageW(&msg, frame_->GetSafeHwnd(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
    fired.push_back(msg.wParam);
    page.OnTimer(msg.wParam);
  }
  return fired;
}

void PageHarness::Screenshot(CMorlPage& page, const wchar_t* name) {
  // The frame paints its linker's active page, which hands the controls their backdrop and text
  // colours; unlinked it paints nothing.
  CPageLinker* linked = frame_->m_pPageLinker;
  if (linked == nullptr) frame_->m_pPageLinker = linker_.get();
  frame_->Invalidate();
  frame_->UpdateWindow();
  Pump();
  for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
  Pump();
  if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
  frame_->m_pPageLinker = linked;
}

}  // namespace zanti::pages::testing
