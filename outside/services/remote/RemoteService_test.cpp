// RemoteService_test.cpp: the service as the program's remote-key client meets it: created by
// class id as a local server, a sink advised on its connection point, keys from the injection
// socket, the keyboard hook and lircd raised as 1225 then 1226, bad input refused, the socket
// shared by no two services.
#include "outside/services/remote/RemoteService.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "outside/common/UnixSocket.h"
#include "outside/services/remote/testing/KeySink.h"
#include "outside/testing/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/CoInit.h"
#include "platform/win/KeyboardHook.h"
#include "platform/win/WinUser.h"
#include "platform/win/testing/DesktopHooks.h"

using zoutside::remote::CRemoteService;
using zoutside::remote::testing::CKeySink;
using zoutside::remote::testing::RemoteEvent;

namespace {

constexpr LONG kDown = 1225, kUp = 1226;

// One request and its reply over a fresh connection.
std::string Ask(const std::string& socket, const std::string& request) {
  const int fd = zoutside::common::ConnectUnix(socket, SOCK_SEQPACKET);
  if (fd < 0) return "no connection";
  char reply[128] = {};
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 10000) == 1) ::recv(fd, reply, sizeof reply - 1, 0);
  ::close(fd);
  return reply;
}

class RemoteService : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    dir_.Write("test.keymap", "ZANTIREMOTE KEYMAP 1\nkey VK_MEDIA_PLAY_PAUSE 8\nkey VK_F13 40\nlirc KEY_UP 15\n"
                              "lirc KEY_DOWN 16\n");
    CRemoteService::Options options;
    options.injectionSocket = dir_.File("remote.sock");
    options.defaultKeyMap = dir_.File("test.keymap");
    service_.Attach(new CRemoteService(options));
    sink_ = new CKeySink;
  }
  void TearDown() override {
    if (cookie_) AfxConnectionUnadvise(service_, zoutside::remote::DIID_IZantiRemoteEvents, sink_, FALSE, cookie_);
    delete sink_;  // right after unadvising, as the program does
    service_.Release();
    CoUninitialize();
  }
  void Advise() {
    ASSERT_TRUE(AfxConnectionAdvise(service_, zoutside::remote::DIID_IZantiRemoteEvents, sink_, FALSE, &cookie_));
  }
  std::string Socket() const { return static_cast<CRemoteService*>(service_.p)->InjectionSocketPath(); }

  zoutside::testing::TempFolder dir_;
  CComPtr<IZantiRemote> service_;
  CKeySink* sink_ = nullptr;
  DWORD cookie_ = 0;
};

}  // namespace

TEST_F(RemoteService, InjectedKeyArrivesAsDownThenUpInATestWindow) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"ZRemoteTestWnd";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"ZRemoteTestWnd", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  delete sink_;
  sink_ = new CKeySink(window);

  // As the program's client: create by class id, advise, initialise, then hand over the map.
  DWORD classCookie = 0;
  ASSERT_EQ(zplatform::com::RegisterClassTable(&zoutside::remote::kRemoteServiceClass, 1, &classCookie), S_OK);
  CComPtr<IZantiRemote> created;
  ASSERT_EQ(CoCreateInstance(zoutside::remote::CLSID_ZantiRemote, nullptr, CLSCTX_LOCAL_SERVER,
                             zoutside::remote::IID_IZantiRemote, reinterpret_cast<void**>(&created)),
            S_OK);
  DWORD cookie = 0;
  ASSERT_TRUE(AfxConnectionAdvise(created, zoutside::remote::DIID_IZantiRemoteEvents, sink_, FALSE, &cookie));
  ASSERT_EQ(created->Initialize(), S_OK);
  BSTR path = SysAllocString(L"" ZANTI_TEST_BIN_DIR "/remote/default.keymap");
  EXPECT_EQ(created->SetKeyMapPath(path), S_OK);
  SysFreeString(path);

  const std::string tool = std::string(ZANTI_TEST_BIN_DIR) + "/zanti-remote-send press 15";
  ASSERT_EQ(std::system(tool.c_str()), 0);  // the default socket in this program's runtime folder
  MSG m;
  std::vector<std::pair<UINT, WPARAM>> got;
  while (PeekMessageW(&m, window, 0, 0, PM_REMOVE)) {
    if (m.message >= WM_USER) got.emplace_back(m.message, m.wParam);
  }
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{1225, 15}, {1226, 15}}));

  EXPECT_TRUE(AfxConnectionUnadvise(created, zoutside::remote::DIID_IZantiRemoteEvents, sink_, FALSE, cookie));
  EXPECT_EQ(created->Uninitialize(), S_OK);
  EXPECT_NE(std::system((tool + " 2>/dev/null").c_str()), 0);  // the socket is gone with the service
  DestroyWindow(window);
  created.Release();
  zplatform::com::RevokeClassTable(&classCookie, 1);
}

TEST_F(RemoteService, BadRequestsAreRefusedAndRaiseNothing) {
  Advise();
  ASSERT_EQ(service_->Initialize(), S_OK);
  EXPECT_EQ(service_->Initialize(), S_FALSE);
  const std::string socket = Socket();
  ASSERT_EQ(socket, dir_.File("remote.sock"));
  for (const std::string& bad : {std::string("press 0"), std::string("press 118"), std::string("jump 5"),
                                 std::string("press 5 6"), std::string(65, 'p'), std::string("\x01\x02", 2),
                                 std::string("press 1225")}) {
    EXPECT_EQ(Ask(socket, bad).rfind("error", 0), 0u) << bad;
  }
  EXPECT_TRUE(sink_->Events().empty());
  EXPECT_EQ(Ask(socket, "down 42"), "ok\n");
  EXPECT_EQ(Ask(socket, "up 42"), "ok\n");
  EXPECT_EQ(sink_->Events(), (std::vector<RemoteEvent>{{42, kDown}, {42, kUp}}));
}

TEST_F(RemoteService, KeyboardKeysOfTheMapBecomeRemoteKeys) {
  Advise();
  ASSERT_EQ(service_->Initialize(), S_OK);
  InjectDeviceKeyForTesting(0xB3, true);   // VK_MEDIA_PLAY_PAUSE, held: the repeat is one key
  InjectDeviceKeyForTesting(0xB3, true);
  InjectDeviceKeyForTesting(0xB3, false);
  InjectDeviceKeyForTesting('A', true);    // not in the map
  InjectDeviceKeyForTesting('A', false);
  keybd_event(0x7C, 0, 0, 0);              // VK_F13 synthesised by the program: never taken
  keybd_event(0x7C, 0, KEYEVENTF_KEYUP, 0);
  InjectDeviceKeyForTesting(0x7C, true);
  InjectDeviceKeyForTesting(0x7C, false);
  EXPECT_EQ(sink_->WaitFor(4), (std::vector<RemoteEvent>{{8, kDown}, {8, kUp}, {40, kDown}, {40, kUp}}));
  EXPECT_EQ(service_->Uninitialize(), S_OK);
  InjectDeviceKeyForTesting(0xB3, true);  // the hook went with the service
  InjectDeviceKeyForTesting(0xB3, false);
  EXPECT_EQ(sink_->Events().size(), 4u);
}

TEST_F(RemoteService, LircdPressesWithRepeatsBecomeDownAndUp) {
  const std::string lircd = dir_.File("lircd");
  const int server = zoutside::common::ListenUnix(lircd, SOCK_STREAM);
  ASSERT_GE(server, 0);
  Advise();
  ASSERT_EQ(service_->Initialize(), S_OK);
  dir_.Write("lircd.keymap", "ZANTIREMOTE KEYMAP 1\nlirc KEY_UP 15\nlirc KEY_DOWN 16\nlircd " + lircd + "\n");
  BSTR path = SysAllocString(CA2W(dir_.File("lircd.keymap").c_str()));
  ASSERT_EQ(service_->SetKeyMapPath(path), S_OK);
  SysFreeString(path);
  pollfd p{server, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1);
  const int conn = ::accept(server, nullptr, nullptr);
  ASSERT_GE(conn, 0);
  const std::string lines = "0000000000001234 00 KEY_UP tv\n0000000000001234 01 KEY_UP tv\n"
                            "garbage line\n0000000000005678 00 KEY_DOWN tv\n";
  ASSERT_EQ(::write(conn, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  EXPECT_EQ(sink_->WaitFor(3), (std::vector<RemoteEvent>{{15, kDown}, {15, kUp}, {16, kDown}}));
  ::close(conn);  // lircd goes away: the held key is released
  EXPECT_EQ(sink_->WaitFor(4).size(), 4u);
  EXPECT_EQ(sink_->Events().back(), (RemoteEvent{16, kUp}));
  ::close(server);
}

TEST_F(RemoteService, OneSocketPerServiceAndAStaleOneIsReplaced) {
  // A socket file left by a service that died.
  const std::string path = dir_.File("remote.sock");
  const int stale = zoutside::common::ListenUnix(path, SOCK_SEQPACKET);
  ASSERT_GE(stale, 0);
  ::close(stale);
  ASSERT_EQ(service_->Initialize(), S_OK);
  EXPECT_EQ(Socket(), path);

  CRemoteService::Options options;
  options.injectionSocket = path;
  options.defaultKeyMap = dir_.File("test.keymap");
  options.keyboardHook = false;
  CComPtr<IZantiRemote> second;
  second.Attach(new CRemoteService(options));
  EXPECT_EQ(second->Initialize(), S_OK);
  EXPECT_EQ(static_cast<CRemoteService*>(second.p)->InjectionSocketPath(), "");  // the first keeps it
  EXPECT_EQ(second->Uninitialize(), S_OK);
  Advise();
  EXPECT_EQ(Ask(path, "press 7"), "ok\n");
}

TEST_F(RemoteService, AKeyMapThatDoesNotLoadKeepsTheCurrentOne) {
  Advise();
  ASSERT_EQ(service_->Initialize(), S_OK);
  dir_.Write("bad.keymap", "not a key map\n");
  for (const std::wstring& p : {std::wstring(CA2W(dir_.File("bad.keymap").c_str())),
                                std::wstring(CA2W(dir_.File("missing.keymap").c_str())), std::wstring()}) {
    BSTR path = SysAllocString(p.c_str());
    EXPECT_EQ(service_->SetKeyMapPath(path), E_INVALIDARG);
    SysFreeString(path);
  }
  EXPECT_EQ(service_->SetKeyMapPath(nullptr), E_INVALIDARG);
  InjectDeviceKeyForTesting(0xB3, true);
  InjectDeviceKeyForTesting(0xB3, false);
  EXPECT_EQ(sink_->WaitFor(2), (std::vector<RemoteEvent>{{8, kDown}, {8, kUp}}));
}
