// IrBlaster_test.cpp: the blaster as the program's set-top-box client meets it: no class until
// it is set up, the set-up tool writing what the program reads, each operation reaching the
// journal as the profile's keys, bad input sending nothing, and lircd's SEND_ONCE.
#include "outside/services/irblaster/IrBlaster.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "outside/common/UnixSocket.h"
#include "outside/services/irblaster/JournalEmitter.h"
#include "outside/testing/TempFolder.h"
#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"
#include "platform/registry/Registry.h"

using namespace zoutside::irblaster;

namespace {

// Runs the real set-up tool as a separate process, then calls the blaster in this one, so the two
// meet only through the registry. Most operations are checked through the journal, which records
// the keys instead of sending them; the lircd case uses a small socket server in a thread. The
// fixture clears the registry key and the journal before each test, so each one must set up its
// own devices.
const std::string kTool = std::string(ZANTI_TEST_BIN_DIR) + "/zanti-irblaster-setup";

// The command goes through a shell, so device names with "#" or blanks need the single quotes the
// tests put around them. The tool's error output is dropped, as refusals are expected; 0 means
// success.
int RunSetUpTool(const std::string& args) { return std::system((kTool + " " + args + " 2>/dev/null").c_str()); }

std::vector<std::string> JournalKeys() {
  std::vector<std::string> keys;
  for (const auto& e : IrJournal()) keys.push_back(e.key.key);
  return keys;
}

class IrBlaster : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    // Also removed before the test, in case an earlier run ended before its TearDown.
    RegDeleteTreeW(HKEY_CURRENT_USER, kBlasterKey);
    ClearIrJournal();
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kBlasterKey);
    CoUninitialize();
  }
};

// A value as the program reads it: 0xDEAD when it is missing.
LSTATUS ReadValue(const wchar_t* key, const wchar_t* name, DWORD* type, void* data, DWORD size) {
  HKEY k = nullptr;
  LSTATUS rc = RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k);
  if (rc == ERROR_SUCCESS) {
    rc = RegQueryValueExW(k, name, nullptr, type, static_cast<BYTE*>(data), &size);
    RegCloseKey(k);
  }
  return rc;
}

DWORD ReadDword(const wchar_t* key, const wchar_t* name) {
  // The result of ReadValue is dropped, so this preset is what tells a missing value from a stored
  // 0.
  DWORD v = 0xDEAD, type = 0;
  ReadValue(key, name, &type, &v, sizeof v);
  return v;
}

}  // namespace

TEST_F(IrBlaster, NoClassUntilTheBlasterIsSetUp) {
  DWORD cookie = 0;
  // The class is registered from the start, so the first refusal comes from CreateIrBlaster and
  // not from an unknown class.
  ASSERT_EQ(zplatform::com::RegisterClassTable(&kIrBlasterClass, 1, &cookie), S_OK);
  CComPtr<IZantiIrBlaster> blaster;
  EXPECT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                             reinterpret_cast<void**>(&blaster)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(blaster.p, nullptr);
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile generic-stb.irp --input-source 2"), 0);
  // The same registration now succeeds: whether the blaster is set up is looked up at each
  // creation, not once at registration.
  EXPECT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                             reinterpret_cast<void**>(&blaster)),
            S_OK);
  EXPECT_EQ(blaster->Initialize(), S_OK);
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), S_OK);
  EXPECT_EQ(JournalKeys(), (std::vector<std::string>{"POWER"}));
  // The object is let go before its class is withdrawn from the table.
  blaster.Release();
  zplatform::com::RevokeClassTable(&cookie, 1);
}

TEST_F(IrBlaster, TheSetUpToolWritesWhatTheProgramReads) {
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --input-source 11 --digital 1 --display-mode 1 --interval 300 --hundred-key 1"), 0);
  // The device was given as "Card#1", but its subkey is "Card", with the application's subkey
  // below it.
  const wchar_t* app = L"Software\\Zantivo IR Blaster\\Device\\Card\\ZantiQuorvane";
  WCHAR text[16] = {};
  DWORD type = 0;
  // One character of the zeroed buffer is held back, so the text stays terminated even if the
  // stored value has no terminator.
  ASSERT_EQ(ReadValue(app, L"InputSource", &type, text, sizeof text - sizeof(WCHAR)), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));  // text holding the number
  EXPECT_STREQ(text, L"11");
  EXPECT_EQ(ReadDword(app, L"Digital"), 1u);
  EXPECT_EQ(ReadDword(app, L"DisplayMode"), 1u);
  EXPECT_EQ(ReadDword(app, L"IntervalSpeed"), 300u);
  EXPECT_EQ(ReadDword(app, L"HundredKey"), 1u);
  // A name ending in "#" keeps its whole name.
  ASSERT_EQ(RunSetUpTool("--device 'Tuner#' --interval 5"), 0);
  // With nothing after the "#" there is no instance tail to cut.
  EXPECT_EQ(ReadDword(L"Software\\Zantivo IR Blaster\\Device\\Tuner#\\ZantiQuorvane", L"IntervalSpeed"), 5u);

  // Among these, 5001 is one above the longest interval, "#1" leaves no device name once the tail
  // is cut, the profile names with a slash would lead out of the profile folder, and the "stb"
  // emitter comes without a box or with a blank in its name.
  struct Row {
    const char* args;
  } refused[] = {
      {"--device 'Card#1' --input-source 5"},  {"--device 'Card#1' --interval 5001"},
      {"--device 'A\\B#1' --interval 5"},       {"--device 'Card#1' --profile ../x.irp"},
      {"--device 'Card#1' --profile a/b.irp"},  {"--device 'Card#1' --profile p.irp --emitter shell"},
      {"--device '#1'"},                        {"--interval 5"},
      {"--device 'Card#1' --digital -1"},       {"--device 'Card#1' --bogus 1"},
      {"--device 'Card#1' --profile p.irp --emitter stb"},
      {"--device 'Card#1' --profile p.irp --emitter stb --box 'a box'"},
  };
  for (const Row& r : refused) EXPECT_NE(RunSetUpTool(r.args), 0) << r.args;
  EXPECT_EQ(ReadDword(app, L"IntervalSpeed"), 300u);  // nothing written by the refused ones
  EXPECT_EQ(ClampIrIntervalMs(0xFFFFFFFFu), kMaxIrIntervalMs);
  EXPECT_EQ(ClampIrIntervalMs(250), 250u);
}

TEST_F(IrBlaster, AVirtualBoxNeedsTheEngineInTheProcess) {
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile generic-stb.irp --emitter stb --box stb1"), 0);
  CComPtr<IZantiIrBlaster> blaster;
  blaster.Attach(new CIrBlaster());
  // Settings and profile are found here, otherwise the result would be ERROR_FILE_NOT_FOUND; it is
  // the emitter that fails.
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), E_FAIL);
  // A failing emitter is not replaced by the journal.
  EXPECT_TRUE(JournalKeys().empty());
}

TEST_F(IrBlaster, EachOperationReachesTheJournalAsTheProfilesKeys) {
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile generic-stb.irp"), 0);
  CComPtr<IZantiIrBlaster> blaster;
  blaster.Attach(new CIrBlaster());
  struct Row {
    const wchar_t* text;
    const wchar_t* second;
    std::vector<std::string> keys;
  } rows[] = {
      {L"5", L"", {"5"}},           {L"123", L"", {"1", "2", "3"}},   {L"7.1", L"", {"7", "SEP", "1"}},
      {L"", L"", {"SEP"}},          {L"OK", L"", {"OK"}},             {L"100", L"", {"100"}},
      {L"42", L"STBRec", {"4", "2", "STBRec"}},
  };
  for (const Row& r : rows) {
    // The journal grows with every key sent, so it is emptied for each row to compare that row's
    // keys alone.
    ClearIrJournal();
    EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Card#1", r.text, r.second), S_OK);
    EXPECT_EQ(JournalKeys(), r.keys);
  }
  ClearIrJournal();
  EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Card#1", 0), S_OK);
  // "Card#1" and "Card#2" differ only in the instance tail, so the settings written for the first
  // serve both.
  EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Card#2", 1), S_OK);  // same device key
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), S_OK);
  EXPECT_EQ(JournalKeys(), (std::vector<std::string>{"CHUP", "CHDOWN", "POWER"}));
  const auto journal = IrJournal();
  // The first entry is the "CHUP" of the first ChannelStep; it carries the device name without its
  // tail and the remote, button and code from the profile.
  EXPECT_EQ(journal[0].key.device, "Card");
  EXPECT_EQ(journal[0].key.remote, "generic-stb");
  EXPECT_EQ(journal[0].key.button, "KEY_CHANNELUP");
  EXPECT_EQ(journal[0].key.code, 0x20DF00FFu);
}

TEST_F(IrBlaster, BadRequestsSendNothing) {
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile generic-stb.irp"), 0);
  // This device has settings but no profile file, while "Unknown#1" below has no settings; both
  // give the same error.
  ASSERT_EQ(RunSetUpTool("--device 'Other#1' --profile missing.irp"), 0);
  CComPtr<IZantiIrBlaster> blaster;
  blaster.Attach(new CIrBlaster());
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND), noFile = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  // The 17-digit text is one character over the limit of 16. In the "NoSuchKey" row the "5" is a
  // known key, yet it must not go out either.
  struct Row {
    const wchar_t *app, *device, *text, *second;
    HRESULT want;
  } rows[] = {
      {nullptr, L"Card#1", L"5", L"", E_INVALIDARG},         {L"ZantiQuorvane", nullptr, L"5", L"", E_INVALIDARG},
      {L"ZantiQuorvane", L"Card#1", nullptr, L"", E_INVALIDARG}, {L"ZantiQuorvane", L"Card#1", L"12a", L"", E_INVALIDARG},
      {L"ZantiQuorvane", L"Card#1", L"12345678901234567", L"", E_INVALIDARG},
      {L"ZantiQuorvane", L"Card#1", L"5", L"Bad Key", E_INVALIDARG},
      {L"ZantiQuorvane", L"Card#1", L"5", L"NoSuchKey", notFound},
      {L"ZantiQuorvane", L"Card\\x#1", L"5", L"", E_INVALIDARG},
      {L"ZantiQuorvane", L"Unknown#1", L"5", L"", noFile},   {L"ZantiQuorvane", L"Other#1", L"5", L"", noFile},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(blaster->SendKey(r.app, r.device, r.text, r.second), r.want) << (r.text ? r.text : L"(null)");
  }
  EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Card#1", 2), E_INVALIDARG);
  EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Card#1", -1), E_INVALIDARG);
  // The journal is not cleared between the rows, so this one check covers every request above.
  EXPECT_TRUE(IrJournal().empty());
}

TEST_F(IrBlaster, WithoutAHundredKeyOneHundredIsThreeDigits) {
  zoutside::testing::TempFolder dir;
  // The profile has neither "100" nor "POWER". The text "100" first fails as a single key and is
  // then sent as 1, 0, 0, both digits being known.
  dir.Write("small.irp", "ZANTIIR PROFILE 1\nremote small\nkey 0 K0\nkey 1 K1\n");
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile small.irp"), 0);
  CComPtr<IZantiIrBlaster> blaster;
  blaster.Attach(new CIrBlaster(dir.path().string()));
  EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Card#1", L"100", L""), S_OK);
  EXPECT_EQ(JournalKeys(), (std::vector<std::string>{"1", "0", "0"}));
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), HRESULT_FROM_WIN32(ERROR_NOT_FOUND));
}

TEST_F(IrBlaster, LircdGetsSendOnceAndItsAnswerCounts) {
  zoutside::testing::TempFolder dir;
  const std::string path = dir.File("lircd");
  // The socket listens before the thread starts, so a connection made early waits instead of being
  // refused.
  const int server = zoutside::common::ListenUnix(path, SOCK_STREAM);
  ASSERT_GE(server, 0);
  std::vector<std::string> commands;
  std::thread lircd([&] {
    // Exactly three connections are served, one for each key: "2", "5" and the power key. With
    // fewer the thread would stay in accept and the join below would not return.
    for (int i = 0; i < 3; ++i) {
      const int c = ::accept(server, nullptr, nullptr);
      char buf[256] = {};
      const ssize_t n = ::read(c, buf, sizeof buf - 1);
      std::string cmd(buf, n > 0 ? static_cast<size_t>(n) : 0);
      // Takes off the newline that ends the command, so the text can be compared and echoed in the
      // reply.
      if (!cmd.empty()) cmd.pop_back();
      commands.push_back(cmd);
      // An event line first, then the reply; the third command fails.
      const std::string reply = "0000000000001234 00 KEY_UP other\nBEGIN\n" + cmd + "\n" +
                                (i < 2 ? "SUCCESS\n" : "ERROR\nDATA\n1\nunknown remote\n") + "END\n";
      ::write(c, reply.data(), reply.size());
      ::close(c);
    }
  });
  ASSERT_EQ(RunSetUpTool("--device 'Card#1' --profile generic-stb.irp --emitter lircd --lircd-socket '" + path + "'"), 0);
  CComPtr<IZantiIrBlaster> blaster;
  blaster.Attach(new CIrBlaster());
  EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Card#1", L"25", L""), S_OK);
  // The error reply to the third command must reach the caller as a failure, even though the
  // command was delivered.
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), E_FAIL);
  // Joined before commands is compared, because the thread fills it without a lock.
  lircd.join();
  ::close(server);
  // The commands name the profile's remote and button, such as KEY_2, and not the key name "2".
  EXPECT_EQ(commands, (std::vector<std::string>{"SEND_ONCE generic-stb KEY_2", "SEND_ONCE generic-stb KEY_5",
                                                "SEND_ONCE generic-stb KEY_POWER"}));
  ::unlink(path.c_str());
  EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), E_FAIL);  // no lircd at all
  // Neither the keys lircd accepted nor the ones that failed are written to the journal.
  EXPECT_TRUE(IrJournal().empty());
}
