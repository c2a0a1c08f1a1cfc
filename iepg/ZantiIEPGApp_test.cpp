// ZantiIEPGApp_test.cpp: whole handler runs, from the command-line tail to the request file and
// the message the main window takes, with the fake decryption library beside the program.
#include "iepg/ZantiIEPGApp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "iepg/IepgSettings.h"
#include "iepg/testing/IepgFixture.h"
#include "platform/com/CoInit.h"
#include "platform/sys/Environment.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryHives.h"
#include "platform/win/MessageFilter.h"
#include "platform/win/WinUser.h"

namespace zanti::iepg::testing {
namespace {

const char kDigital[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tvProgramInfo version=\"1.0\"><program>"
    "<station mode=\"digital\" rf=\"31\" major=\"7\" minor=\"1\">WZTV-DT</station>"
    "<title>Evening News &amp; Weather</title><start>2027-01-05T18:30:00Z</start><duration>30</duration>"
    "</program></tvProgramInfo>\n";
const char kAnalog[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tvProgramWatchInfo version=\"1.0\"><program>"
    "<station mode=\"analog\" rf=\"12\">WZAN</station>"
    "<title>Film</title><start>2027-11-25T07:05:00Z</start><duration>95</duration>"
    "</program></tvProgramWatchInfo>\n";

const char kDigitalRequest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZantiIEPG><Record><Mode>digital</Mode><RFChannel>31</RFChannel><MajorChannel>7</MajorChannel>"
    "<MinorChannel>1</MinorChannel><Duration>30</Duration><StartTime><Year>2027</Year><Month>1</Month>"
    "<Day>5</Day><Hour>18</Hour><Minutes>30</Minutes></StartTime><Title>Evening News &amp; Weather</Title>"
    "</Record></ZantiIEPG>\n";
const char kAnalogRequest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZantiIEPG><Record><Mode>analog</Mode><RFChannel>12</RFChannel><Duration>95</Duration><StartTime>"
    "<Year>2027</Year><Month>11</Month><Day>25</Day><Hour>7</Hour><Minutes>5</Minutes></StartTime>"
    "<Title>Film</Title></Record></ZantiIEPG>\n";

using HandlerRun = IepgTest;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

TEST_F(HandlerRun, ProgrammeFilesEndAsTheExactRequestAndMessage) {
  struct Case {
    const char* name;
    const char* file;
    const char* xml;
    bool sealed;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;  // -1: the request number
    const char* request;  // the request file left for the main program; null: none left
  } cases[] = {
      {"plain record", "a.tvpi", kDigital, false, 1574, 0, -1, kDigitalRequest},
      {"sealed record", "b.tvpi", kAnalog, true, 1574, 0, -1, kAnalogRequest},
      {"plain digital watch", "c.tvvi", kDigital, false, 1573, 2, 0x00070001, nullptr},
      {"sealed analog watch", "d.tvvi", kAnalog, true, 1573, 1, 0x000C0000, nullptr},
      {"watch named by its folder", "x.tvvi.d/e.tvpi", kAnalog, false, 1573, 1, 0x000C0000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMainWindow main;
    TestIepgApp app(program_);
    const std::string input = WriteInput(c.file, c.xml, c.sealed);
    EXPECT_EQ(app.RunWith(Wide(input)), kIepgPosted);
    EXPECT_TRUE(app.reports.empty()) << app.reports.front();
    const auto taken = main.Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].wParam, c.wParam);
    EXPECT_EQ(taken[0].lParam, c.lParam == -1 ? app.RequestNumber() : c.lParam);
    const std::string request = requests_ + std::to_string(app.RequestNumber()) + ".iepg";
    if (c.request) {
      EXPECT_EQ(RequestFiles(), std::vector<std::string>{std::to_string(app.RequestNumber()) + ".iepg"});
      EXPECT_EQ(ReadAll(request), c.request);
      struct stat st {};
      ASSERT_EQ(stat(request.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      std::remove(request.c_str());
    } else {
      EXPECT_TRUE(RequestFiles().empty());
    }
    struct stat st {};
    ASSERT_EQ(stat(requests_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
}

}  // namespace
}  // namespace zanti::iepg::testing

namespace zanti::iepg::testing {
namespace {

TEST_F(HandlerRun, CommandsAreExactAndNeedTheRequestFolderFirst) {
  struct Case {
    const wchar_t* tail;
    std::vector<std::wstring> boxes;
    int exit;
  } cases[] = {
      {L"/?", {L"/R: Register ZantiIEPG."}, kIepgPosted},
      {L"/r", {}, kIepgNotPosted},  // a path, and no programme file
      {L" /R", {}, kIepgNotPosted},
      {L"", {}, kIepgNotPosted},
  };
  for (const Case& c : cases) {
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(c.tail), c.exit) << c.tail;
    EXPECT_EQ(app.boxes, c.boxes) << c.tail;
    EXPECT_TRUE(RequestFiles().empty()) << c.tail;
  }
  // Without a "Data Path" anywhere even the usage box stays away.
  SetUserText(L"Data Path", L"");
  DeleteMachineValue(L"Data Path");
  for (const wchar_t* tail : {L"/?", L"/R"}) {
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(tail), kIepgNotPosted);
    EXPECT_TRUE(app.boxes.empty()) << tail;
    EXPECT_TRUE(app.reports.empty()) << tail;
  }
}

TEST_F(HandlerRun, UnknownOwnPathShowsItsBox) {
  TestIepgApp app(std::wstring(MAX_PATH, L'x'));
  EXPECT_EQ(app.RunWith(L"/?"), kIepgNotPosted);
  EXPECT_EQ(app.boxes, std::vector<std::wstring>{L"Can't get local directory"});
}

TEST_F(HandlerRun, MachineFolderIsTheUsersPrivateRuntimeFolder) {
  SetUserText(L"Data Path", L"");  // the user hive's empty text gives way to the machine's
  TestMainWindow main;
  TestIepgApp app(program_);
  const std::string input = WriteInput("a.tvpi", kDigital);
  ASSERT_EQ(app.RunWith(Wide(input)), kIepgPosted);
  WCHAR runtime[MAX_PATH];
  ASSERT_LT(ExpandEnvironmentStringsW(L"%ZANTI_RUNTIME_DIR%", runtime, MAX_PATH), DWORD{MAX_PATH});
  const std::wstring wide = runtime;
  ASSERT_EQ(wide.rfind(L"/", 0), 0u) << "no private runtime folder";
  const std::string folder = std::string(wide.begin(), wide.end()) + "/iepg";
  const std::string request = folder + "/" + std::to_string(app.RequestNumber()) + ".iepg";
  EXPECT_EQ(ReadAll(request), kDigitalRequest);
  struct stat st {};
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::remove(request.c_str());
}

TEST_F(HandlerRun, SharedOrForeignRequestFolderIsRefused) {
  TestMainWindow main;
  mkdir(requests_.c_str(), 0700);
  const std::string victim = WriteInput("victim", "keep");
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"others may write", [&] { chmod(requests_.c_str(), 0777); }},
      {"a link to another folder",
       [&] {
         rmdir(requests_.c_str());
         symlink(scratch_.c_str(), requests_.substr(0, requests_.size() - 1).c_str());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(WriteInput("a.tvpi", kDigital))), kIepgNotPosted);
    EXPECT_EQ(app.reports.size(), 1u);
    EXPECT_TRUE(main.Taken().empty());
  }
  EXPECT_EQ(ReadAll(victim), "keep");
}

TEST_F(HandlerRun, MessageNumbersFallBackToTheMachineHive) {
  SetMachineNumber(L"MessageID Record", 1574);
  SetUserNumber(L"MessageID Record", 0);  // 0 counts as missing
  SetUserNumber(L"MessageID Watch", 0);
  TestMainWindow main;
  {
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(WriteInput("a.tvpi", kDigital))), kIepgPosted);
    const auto taken = main.Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].message, 1574u);
  }
  {
    // No watch number in either hive: message 0 is not worth posting.
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(WriteInput("b.tvvi", kDigital))), kIepgNotPosted);
    EXPECT_EQ(app.reports.size(), 1u);
    EXPECT_TRUE(main.Taken().empty());
  }
}

}  // namespace
}  // namespace zanti::iepg::testing

namespace zanti::iepg::testing {
namespace {

TEST_F(HandlerRun, WatchRequestReadsTheChannelChain) {
  CoInitialize(nullptr);  // as the run does before it reads
  struct Case {
    const char* record;
    HRESULT result;
    IepgWatchInfo info;
  } cases[] = {
      {"<Mode>analog</Mode><RFChannel>12</RFChannel>", S_OK, {1, 12, 0, 0}},
      {"<Mode>analog</Mode>", S_OK, {1, 0, 0, 0}},  // no RF element: channel 0
      {"<RFChannel>12</RFChannel>", E_FAIL, {0, 12, 0, 0}},  // no mode
      {"<Mode>digital</Mode><MajorChannel>7</MajorChannel><MinorChannel>1</MinorChannel>", S_OK, {2, 0, 7, 1}},
      {"<Mode>digital</Mode><MinorChannel>3</MinorChannel>", S_OK, {2, 0, 0, 3}},
      {"<Mode>digital</Mode><MajorChannel>7</MajorChannel>", E_FAIL, {2, 0, 7, 0}},
      {"<Mode>digital</Mode><MajorChannel>7</MajorChannel><MinorChannel>x</MinorChannel>", E_FAIL, {2, 0, 7, 0}},
      // A major channel that is no 16-bit number fails the read, whatever the minor one gives.
      {"<Mode>digital</Mode><MajorChannel>x</MajorChannel><MinorChannel>1</MinorChannel>", E_FAIL, {2, 0, 0, 1}},
      {"<Mode>digital</Mode><MajorChannel>70000</MajorChannel><MinorChannel>1</MinorChannel>", E_FAIL, {2, 0, 0, 1}},
      {"<Mode>Digital</Mode><MajorChannel>7</MajorChannel>", S_OK, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string path = WriteInput("w.iepg", std::string("<ZantiIEPG><Record>") + c.record + "</Record></ZantiIEPG>");
    TestIepgApp app(program_);
    IepgWatchInfo info;
    EXPECT_EQ(app.ReadWatchRequest(&info, Wide(path).c_str()), c.result) << c.record;
    EXPECT_EQ(info.mode, c.info.mode) << c.record;
    EXPECT_EQ(info.rfChannel, c.info.rfChannel) << c.record;
    EXPECT_EQ(info.majorChannel, c.info.majorChannel) << c.record;
    EXPECT_EQ(info.minorChannel, c.info.minorChannel) << c.record;
  }
  TestIepgApp app(program_);
  EXPECT_EQ(app.ReadWatchRequest(nullptr, L"x"), E_INVALIDARG);
  IepgWatchInfo info;
  EXPECT_EQ(app.ReadWatchRequest(&info, Wide(scratch_ + "/missing.iepg").c_str()), E_FAIL);
  CoUninitialize();
}

}  // namespace
}  // namespace zanti::iepg::testing

namespace zanti::iepg::testing {
namespace {

// With the real decryption library, its sealing tool and the build's machine hive (test key)
// beside the handler, a sealed file opens through the key the handler descrambles.
TEST_F(HandlerRun, RealDecryptionLibraryOpensWhatItsToolSealed) {
  const std::string bin = ZANTI_BIN_DIR;
  struct stat st {};
  if (stat((bin + "/libdmcrypto.so").c_str(), &st) != 0 || stat((bin + "/zanti-tvpi-seal").c_str(), &st) != 0)
    GTEST_SKIP() << "the decryption library is not built beside the handler";
  zplatform::registry::ResetHives();
  std::filesystem::copy_file(bin + "/machine.db", zplatform::registry::MachineHivePath(),
                             std::filesystem::copy_options::overwrite_existing);
  const std::string plain = WriteInput("plain.xml", kAnalog);
  const std::string sealed = scratch_ + "/sealed.tvpi";
  const std::string command = "'" + bin + "/zanti-tvpi-seal' seal --machine-hive '" + plain + "' '" + sealed + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ASSERT_NE(ReadAll(sealed), ReadAll(plain));
  TestMainWindow main;
  TestIepgApp app(std::wstring(bin.begin(), bin.end()) + L"/ZantiIEPG");
  EXPECT_EQ(app.RunWith(Wide(sealed)), kIepgPosted);
  EXPECT_TRUE(app.reports.empty()) << app.reports.front();
  EXPECT_EQ(ReadAll(requests_ + std::to_string(app.RequestNumber()) + ".iepg"), kAnalogRequest);
  EXPECT_EQ(main.Taken().size(), 1u);
}

}  // namespace
}  // namespace zanti::iepg::testing
