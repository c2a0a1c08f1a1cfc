// MorlConfigure_test.cpp: start-up, the seeded values, device keys and the accessors with rules
// of their own.
#include "app/config/MorlConfigure.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/testing/ConfigFixture.h"
#include "platform/base/testing/TempDir.h"
#include "platform/registry/RegistryHives.h"

namespace zanti::config::testing {
namespace {


// Writes through the raw registry call so that the test data does not depend on the class under
// test.
void SetMachineDword(HKEY product, LPCWSTR name, DWORD v) {
  RegSetValueExW(product, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
}

TEST_F(ConfigTest, FreshProfileGetsEveryDefaultAndTheHandOff) {
  auto cfg = Started();
  CString userPath;
  ASSERT_EQ(cfg->GetUserPath(userPath), ERROR_SUCCESS);
  EXPECT_EQ(userPath, host_->FolderPath(UserFolder::LocalAppData) + L"/ZantiQuorvane");
  // Storing the path is not enough: Init must also have created the folder on disk.
  EXPECT_TRUE(std::filesystem::is_directory(CStringA(userPath).GetString()));
  CString zoom;
  EXPECT_EQ(cfg->GetAppPath(), CString(root_.c_str()) + L"/bin");
  EXPECT_EQ(cfg->GetUserName(), L"tester");

  HKEY iepg;
  // The hand-off values sit under a key of their own, so they are read straight from
  // HKEY_CURRENT_USER and not through cfg.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, keys::kIepg, 0, KEY_READ, &iepg), ERROR_SUCCESS);
  CRegKey k;
  // Assigning the raw handle gives access to the typed queries and passes ownership to k, so no
  // RegCloseKey follows.
  k.m_hKey = iepg;
  CString text;
  DWORD v = 0;
  EXPECT_EQ(k.QueryStringValue(L"NoticeAP Path", text), ERROR_SUCCESS);
  EXPECT_EQ(text, cfg->GetModulePath());
  EXPECT_EQ(k.QueryStringValue(L"Class Name", text), ERROR_SUCCESS);
  EXPECT_EQ(text, L"ZantiQuorvane");
  EXPECT_EQ(k.QueryDWORDValue(L"MessageID Record", v), ERROR_SUCCESS);
  EXPECT_EQ(v, 1574u);
  EXPECT_EQ(k.QueryDWORDValue(L"MessageID Watch", v), ERROR_SUCCESS);
  EXPECT_EQ(v, 1573u);
}

TEST_F(ConfigTest, MachineValuesSeedUserValuesOnlyWhenMissing) {
  InstallMachine([](HKEY product) {
    SetMachineDword(product, L"IsSleepSupported", 5);  // only 1 stores true
    SetMachineDword(product, L"ZantiLogoEnable", 1);
    SetMachineDword(product, L"ZonviewNumber", 9);
    SetMachineDword(product, L"SleepMode", 4);
    SetMachineDword(product, L"CurrentLanguage", 1031);
  });
  // The user already has 6 while the machine offers 9. The 6 must win, because seeding fills gaps
  // and does not overwrite.
  RawSet(L"", L"ZonviewNumber", REG_DWORD, Bytes(6));
  auto cfg = Started();
  // Member pointers let one loop check several getters, and the start value 0xDEAD exposes a
  // getter that reports success without writing its output.
  struct Case {
    LONG (CMorlConfigure::*get)(DWORD*);
    DWORD expected;
  } cases[] = {{&CMorlConfigure::GetIsSleepSupported, 0}, {&CMorlConfigure::GetZantiLogoEnable, 1},
               {&CMorlConfigure::GetZonviewNumber, 6},    {&CMorlConfigure::GetSleepMode, 4},
               {&CMorlConfigure::GetCurrentLanguage, 1031}};
  for (const auto& c : cases) {
    DWORD v = 0xDEAD;
    EXPECT_EQ(((*cfg).*c.get)(&v), ERROR_SUCCESS);
    EXPECT_EQ(v, c.expected);
  }
}

TEST_F(ConfigTest, WrongSizedFlagIsRewrittenAsOneByteAtTheNextStart) {
  // The flag is stored with four bytes where one is expected. Init replaces it with a single 0
  // byte, so the 1 inside the oversized value is not carried over.
  RawSet(L"", L"AlwaysOnTop", REG_BINARY, Bytes(1));
  auto cfg = Make();
  DWORD v = 7;
  ASSERT_TRUE(cfg->Init());
  DWORD type;
  std::vector<BYTE> raw;
  ASSERT_EQ(RawGet(L"", L"AlwaysOnTop", &type, &raw), ERROR_SUCCESS);
  EXPECT_EQ(raw, std::vector<BYTE>{0});
  EXPECT_EQ(cfg->GetAlwaysOnTop(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 0u);
}

TEST_F(ConfigTest, EmptyTextsFollowTheirOwnRules) {
  RawSet(L"", L"ZoomSize", REG_SZ, TextBytes(L""));
  RawSet(L"Ui", L"PicEffect", REG_SZ, TextBytes(L""));
  // This one already holds a usable path and serves as the control: start-up must leave it as it
  // is.
  RawSet(L"Ui", L"PicPath", REG_SZ, TextBytes(L"/kept"));
  RawSet(L"Record", L"SavedPath", REG_SZ, TextBytes(L""));
  auto cfg = Started();
  CString v;
  EXPECT_EQ(cfg->GetPicEffect(v), ERROR_SUCCESS);
  EXPECT_EQ(v, L"None");
  EXPECT_EQ(cfg->GetPicPath(v), ERROR_SUCCESS);
  EXPECT_EQ(v, L"/kept");
  EXPECT_EQ(cfg->GetSavedPath(v), ERROR_SUCCESS);
  EXPECT_EQ(v, host_->FolderPath(UserFolder::Videos));
  // In contrast to the two texts above, no default is put in for the zoom steps: the read succeeds
  // and yields an empty list.
  std::vector<UINT> steps;
  EXPECT_EQ(cfg->GetZoomSize(steps), ERROR_SUCCESS);
  EXPECT_TRUE(steps.empty());
}

TEST_F(ConfigTest, SecondStartChangesNothingButTheHandOff) {
  // Destroying the first object before the snapshot ensures that the second start does not run
  // beside it.
  Started().reset();
  auto snapshot = [&] {
    std::vector<std::wstring> out;
    // Held in a std::function so that the lambda can call itself by name for each child key.
    std::function<void(HKEY, std::wstring)> walk = [&](HKEY k, std::wstring path) {
      wchar_t name[256];
      for (DWORD i = 0;; ++i) {
        // The sizes are set again on each pass because RegEnumValueW overwrites them with the
        // lengths it found. Without this, a short name would leave too little room for the next
        // one.
        DWORD cch = 256, type = 0, size = 4096;
        BYTE data[4096];
        if (RegEnumValueW(k, i, name, &cch, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        // The type goes into the line along with the data, so a value rewritten with the same
        // bytes but another type still counts as a change.
        out.push_back(path + L"|" + name + L"|" + std::to_wstring(type) + L"|" +
                      std::wstring(data, data + size));
      }
      for (DWORD i = 0;; ++i) {
        DWORD cch = 256;
        if (RegEnumKeyExW(k, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY child;
        RegOpenKeyExW(k, name, 0, KEY_READ, &child);
        walk(child, path + L"\\" + name);
        RegCloseKey(child);
      }
    };
    walk(HKEY_CURRENT_USER, L"");
    return out;
  };
  auto before = snapshot();
  HKEY iepg;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, keys::kIepg, 0, KEY_ALL_ACCESS, &iepg), ERROR_SUCCESS);
  // The snapshot was taken with the correct number. Spoiling it here means the comparison passes
  // just when the second start writes the hand-off value again.
  DWORD wrong = 1;
  RegSetValueExW(iepg, L"MessageID Watch", 0, REG_DWORD, reinterpret_cast<BYTE*>(&wrong), 4);
  RegCloseKey(iepg);
  Started().reset();
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ConfigTest, InitFailuresLeaveNoKeysAndShowTheirBoxes) {
  struct Case {
    const char* what;
    std::function<void(ConfigTest&, FakeConfigHost&)> arrange;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {"no machine key", [](ConfigTest&, FakeConfigHost&) { std::filesystem::remove(zplatform::registry::MachineHivePath()); },
       {L"Zantivo Media Player: Creates / Open system register keys HKEY_LOCAL_MACHINE fail!"}},
      {"no module path", [](ConfigTest&, FakeConfigHost& h) { h.failModulePath = true; }, {}},
      {"no user name", [](ConfigTest&, FakeConfigHost& h) { h.failUserName = true; }, {}},
      {"no user folder",
       [](ConfigTest&, FakeConfigHost& h) {
         // Documents fails together with the wanted folder, so neither of them can supply a path.
         h.failFolder[UserFolder::LocalAppData] = true;
         h.failFolder[UserFolder::Documents] = true;
       },
       {}},
      {"no videos folder for the recordings",
       [](ConfigTest&, FakeConfigHost& h) {
         // Init as a whole fails here, whereas a missing pictures folder, tested further down,
         // merely cuts the Ui defaults short.
         h.failFolder[UserFolder::Videos] = true;
         h.failFolder[UserFolder::Documents] = true;
       },
       {}},
  };
  for (auto& c : cases) {
    // Called by hand because the cases share one test body. The arrangement must follow SetUp and
    // Make but precede Init, so that the fault meets Init itself.
    SetUp();
    auto cfg = Make();
    c.arrange(*this, *host_);
    EXPECT_FALSE(cfg->Init()) << c.what;
    EXPECT_EQ(host_->boxes, c.boxes) << c.what;
    CString v;
    // GetUserPath goes through At with the user place, so this code shows that the user key was
    // not left open.
    EXPECT_EQ(cfg->GetUserPath(v), ERROR_INVALID_HANDLE) << c.what;
    EXPECT_EQ(cfg->OpenDeviceKey(L"dev"), nullptr);
  }
}

TEST_F(ConfigTest, FolderFailureInUiStopsOnlyTheLaterUiDefaults) {
  auto cfg = Make();
  host_->failFolder[UserFolder::Pictures] = true;
  host_->failFolder[UserFolder::Documents] = true;
  ASSERT_TRUE(cfg->Init());
  DWORD v = 0;
  EXPECT_EQ(cfg->GetPicHideVideo(&v), ERROR_SUCCESS);    // before the stop
  // The code is ERROR_FILE_NOT_FOUND and not 1, so the Ui key itself exists and just the value is
  // missing.
  EXPECT_EQ(cfg->GetMusicLoop(&v), ERROR_FILE_NOT_FOUND);  // after it
}

TEST_F(ConfigTest, TimeshiftQualityFollowsTheProcessorCount) {
  // Covers both sides of the limit: 0 and 1 processors give quality 0, and 2 gives 1.
  for (int processors : {0, 1, 2}) {
    SetUp();
    auto cfg = Make();
    host_->processors = processors;
    ASSERT_TRUE(cfg->Init());
    DWORD v = 9;
    EXPECT_EQ(cfg->GetTimeshiftQuality(&v), ERROR_SUCCESS);
    EXPECT_EQ(v, processors >= 2 ? 1u : 0u);
  }
}

TEST_F(ConfigTest, DeviceKeys) {
  auto cfg = Started();
  EXPECT_EQ(cfg->OpenDeviceKey(L"new"), nullptr);
  auto created = cfg->CreateDeviceKey(L"new");
  ASSERT_NE(created, nullptr);
  created.reset();
  // Registry key names ignore case, so NEW must find the key created as new.
  auto opened = cfg->OpenDeviceKey(L"NEW");
  EXPECT_NE(opened, nullptr);
  opened.reset();
  EXPECT_EQ(cfg->CreateDeviceKey(L""), nullptr);
}

TEST_F(ConfigTest, DeviceIdsCannotReachOtherKeys) {
  auto cfg = Started();
  // A backslash would split the id into nested keys, so it is stored as %5C, and a slash becomes
  // %2F. The percent sign itself becomes %25; otherwise an id that already contains %5C could
  // collide with an escaped one.
  struct Case {
    const wchar_t* id;
    const wchar_t* keyName;
  } cases[] = {
      {L"PCI\\VEN_1&DEV_2", L"PCI%5CVEN_1&DEV_2"},
      {L"..\\..\\Ui", L"%2E%2E%5C%2E%2E%5CUi"},
      {L"a/b%c", L"a%2Fb%25c"},
  };
  for (const auto& c : cases) {
    auto key = cfg->CreateDeviceKey(c.id);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(cfg->SetCountryCode(key, 7), ERROR_SUCCESS);
    key.reset();
    DWORD type;
    std::vector<BYTE> raw;
    // Read by the escaped name through the raw registry, which proves where the value landed;
    // reading through cfg would just apply the same escaping again.
    EXPECT_EQ(RawGet((CString(L"Device\\") + c.keyName), L"CountryCode", &type, &raw), ERROR_SUCCESS) << c.keyName;
  }
  HKEY device;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\Device", 0, KEY_READ, &device),
            ERROR_SUCCESS);
  DWORD subKeys = 0;
  RegQueryInfoKeyW(device, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(subKeys, 3u);  // one flat key each, nothing nested
  RegCloseKey(device);
}

TEST_F(ConfigTest, SourceValueNames) {
  // The radio flag makes no difference for kind 1. Kinds 2, 3, 12 and 13 have a record name but no
  // channel name, while 9 and 14 have neither. Kinds 6 and 8 share their radio names.
  struct Case {
    int kind;
    BOOL radio;
    const wchar_t* channel;
    const wchar_t* record;
  } cases[] = {
      {1, 0, L"AnalogTvCh", L"AnalogTvRecord"}, {1, 1, L"AnalogTvCh", L"AnalogTvRecord"},
      {2, 0, L"", L"AnalogTvRecord"},           {3, 1, L"", L"AnalogTvRecord"},
      {4, 1, L"FMCh", L"FMRecord"},             {5, 0, L"DVBTCh", L"DVBTRecord"},
      {6, 1, L"DigitalRadioCh", L"DigitalRadioRecord"}, {7, 0, L"DVBCCh", L"DVBCRecord"},
      {8, 1, L"DigitalRadioCh", L"DigitalRadioRecord"}, {9, 0, L"", L""},
      {10, 0, L"DMBTHCh", L"DMBTHRecord"},      {12, 1, L"", L"HDMIRecord"},
      {13, 0, L"", L"HDMIRecord"},              {14, 0, L"", L""},
  };
  auto cfg = Started();
  auto key = cfg->CreateDeviceKey(L"dev");
  for (const auto& c : cases) {
    CString ch, rec;
    // The function both returns the name and fills ch, and the checks below use ch to decide
    // whether the accessors must succeed or answer E_INVALIDARG.
    EXPECT_EQ(CMorlConfigure::GetSourceChValueName(c.kind, ch, c.radio), c.channel) << c.kind;
    EXPECT_EQ(CMorlConfigure::GetSourceRecordValueName(c.kind, rec, c.radio), c.record) << c.kind;
    DWORD v = 0;
    CString text;
    EXPECT_EQ(cfg->SetSourceCh(key, c.kind, 5, c.radio), ch.IsEmpty() ? E_INVALIDARG : ERROR_SUCCESS);
    EXPECT_EQ(cfg->GetSourceCh(key, c.kind, &v, c.radio), ch.IsEmpty() ? E_INVALIDARG : ERROR_SUCCESS);
    EXPECT_EQ(cfg->SetSourceRecord(key, c.kind, L"DVD", c.radio), rec.IsEmpty() ? E_INVALIDARG : ERROR_SUCCESS);
    EXPECT_EQ(cfg->GetSourceRecord(key, c.kind, text, c.radio), rec.IsEmpty() ? E_INVALIDARG : ERROR_SUCCESS);
  }
  DWORD type;
  std::vector<BYTE> raw;
  // Kinds 6 and 8 both wrote to this one value, so on a device they share a single radio channel.
  EXPECT_EQ(RawGet(L"Device\\dev", L"DigitalRadioCh", &type, &raw), ERROR_SUCCESS);
}

TEST_F(ConfigTest, ProgramListFileNames) {
  auto cfg = Started();
  CString user;
  cfg->GetUserPath(user);
  auto key = cfg->CreateDeviceKey(L"dev");
  CString path = L"unchanged";
  // The country code is part of the file name. Until one is stored the call fails and leaves the
  // path alone.
  EXPECT_EQ(cfg->GetProgramInfoFileName(key, 8, path, 2), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(path, L"unchanged");
  cfg->SetCountryCode(key, 1);
  // The name is PI, the country and the kind, with an ending that depends on the kind. Kind 8 adds
  // the sub number, giving PI_1_8_2, while kind 2 ignores it. Kind 1 adds the analog source type,
  // which counts as 0 while none is stored, so its sub number 1 does not appear.
  struct Case {
    int kind;
    int sub;
    const wchar_t* name;
  } cases[] = {{8, 2, L"/PI_1_8_2.xml"}, {2, 2, L"/PI_1_2.xml"}, {1, 1, L"/PI_1_1_0.xml"}, {11, 0, L"/PI_1_11.xml"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cfg->GetProgramInfoFileName(key, c.kind, path, c.sub), ERROR_SUCCESS);
    EXPECT_EQ(path, user + c.name);
  }
  // With the source type now 3, kind 1 ends in _3 although the sub number passed is 0.
  cfg->SetAnalogSourceType(key, 3);
  cfg->GetProgramInfoFileName(key, 1, path, 0);
  EXPECT_EQ(path, user + L"/PI_1_1_3.xml");
}

TEST_F(ConfigTest, ZoomStepsSplitAtEverySeparator) {
  auto cfg = Started();
  std::vector<UINT> steps{1};
  EXPECT_EQ(cfg->GetZoomSize(steps), ERROR_SUCCESS);
  EXPECT_EQ(steps, (std::vector<UINT>{1, 10, 30, 50, 70, 100, 150, 200, 300, 600}));
  // Comma, # and % all separate numbers, and the blank before 100 does no harm. The final x is not
  // a number and yields 0 instead of being dropped.
  RawSet(L"", L"ZoomSize", REG_SZ, TextBytes(L"50, 100#200%x"));
  steps.clear();
  EXPECT_EQ(cfg->GetZoomSize(steps), ERROR_SUCCESS);
  EXPECT_EQ(steps, (std::vector<UINT>{50, 100, 200, 0}));
}

TEST_F(ConfigTest, CachedOverscanAndWizardQuestion) {
  auto cfg = Started();
  DWORD v = 0;
  // The first call reports that nothing is stored but still delivers the default 10, so callers
  // can use the number in spite of the code. The second call succeeds with the same 10.
  EXPECT_EQ(cfg->GetDefOverscan(&v), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(v, 10u);
  EXPECT_EQ(cfg->GetDefOverscan(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 10u);
  // Here too a usable default comes with a failure code: 1 until an answer has been stored.
  EXPECT_NE(cfg->GetDisplayWizardMsgBox(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(cfg->SetDisplayWizardMsgBox(0), ERROR_SUCCESS);
  DWORD type;
  std::vector<BYTE> raw;
  RawGet(L"", L"DisplayWizardMsgBox", &type, &raw);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(raw, Bytes(0));
  EXPECT_EQ(cfg->GetDisplayWizardMsgBox(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 0u);
}

TEST_F(ConfigTest, RemoteAndSubkeyGettersReturnTheirCodes) {
  auto cfg = Started();
  CString v = L"same";
  // The getters do not agree on the code for something missing: this one gives 1, the next two
  // ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(cfg->GetResType(v), 1);
  EXPECT_EQ(cfg->GetNativePath(v), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(cfg->GetRemoteSatelliteNativePath(v), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(cfg->SetDefpath(L"x"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(v, L"same");
  DWORD removed = 9;
  auto key = cfg->CreateDeviceKey(L"dev");
  EXPECT_EQ(cfg->GetRemoveDigitalRadio(key, &removed), ERROR_FILE_NOT_FOUND);
  // Unlike the text getters above, this one overwrites its output when the value is missing, so
  // the 9 becomes 0.
  EXPECT_EQ(removed, 0u);
  key.reset();
  EXPECT_EQ(cfg->SetScheduleFile(L"/u/Schedule.xml"), ERROR_SUCCESS);
}

TEST_F(ConfigTest, ColourValuesAreFiveSignedIntegers) {
  auto cfg = Started();
  auto key = cfg->CreateDeviceKey(L"dev");
  EXPECT_EQ(cfg->SetDigitalColorEVR(key, -1, 2, 3, 4, 5), ERROR_SUCCESS);
  DWORD type;
  std::vector<BYTE> raw;
  RawGet(L"Device\\dev", L"DigitalColorEVR", &type, &raw);
  // Five integers of four bytes give 20 bytes. The -1 is stored as four 0xFF bytes and must come
  // back as -1, not as a large positive number.
  EXPECT_EQ(raw, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0}));
  int v[5] = {};
  EXPECT_EQ(cfg->GetDigitalColorEVR(key, &v[0], &v[1], &v[2], &v[3], &v[4]), ERROR_SUCCESS);
  EXPECT_EQ(v[0], -1);
  EXPECT_EQ(v[4], 5);
  EXPECT_EQ(cfg->GetAnalogColor(key, &v[0], &v[1], &v[2], &v[3], &v[4]), ERROR_FILE_NOT_FOUND);
}

TEST(MapUILanguage, SupportedLanguagesAndFallback) {
  // The low ten bits of a LANGID hold the primary language. 3082 and 1034 both have 10 there, so
  // 3082 maps to 1034. Chinese keeps two targets: 3076 goes to 1028 and 4100 to 2052. 1041 has no
  // target of its own and falls back to 1033.
  const std::pair<LANGID, LANGID> cases[] = {{1025, 1025}, {16385, 1025}, {3076, 1028}, {5127, 1031}, {3082, 1034},
                                             {20490, 1034}, {6156, 1036}, {2064, 1040}, {2067, 1043}, {4100, 2052},
                                             {2070, 2070}, {2057, 2057}, {1041, 1033}, {1033, 1033}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CMorlConfigure::MapUILanguage(in), out) << in;
}

TEST_F(ConfigTest, InitUILanguageFollowsASystemChange) {
  auto cfg = Started();
  // The new system language 3082 is stored in its mapped form, 1034.
  host_->uiLanguage = 3082;
  cfg->InitUILanguage();
  DWORD v = 0;
  cfg->GetCurrentLanguage(&v);
  EXPECT_EQ(v, 1034u);
  cfg->SetCurrentLanguage(1031);
  cfg->InitUILanguage();  // same system language: the user's choice stays
  cfg->GetCurrentLanguage(&v);
  EXPECT_EQ(v, 1031u);
}

TEST(VideoStandard, NamesAndFlags) {
  // The lookup ignores case, and a name it does not know gives 0, as the next line shows.
  EXPECT_EQ(VideoStandardFromName(L"pal_b"), 0x10u);
  EXPECT_EQ(VideoStandardFromName(L"PAL_G"), 0u);
  EXPECT_EQ(VideoStandardFromName(L"PAL_N_COMBO"), 0x100000u);
  CString name = L"x";
  EXPECT_EQ(VideoStandardToName(0x40, name), L"");
  EXPECT_EQ(VideoStandardToName(0x1, name), L"NTSC_M");
}

TEST(FileSystemMaxFileSize, AnswersForAFolderAndFailsForNone) {
  DWORD mb = 7;
  EXPECT_FALSE(GetFileSystemMaxFileSize(L"/no/such/folder", &mb));
  // On failure the output keeps its old 7.
  EXPECT_EQ(mb, 7u);
  const zplatform::base::testing::TempDir tmp("maxsize");
  EXPECT_TRUE(GetFileSystemMaxFileSize(tmp.Wide(), &mb));
  // 16777216 is 2^24; counted in megabytes, that is 2^44 bytes or 16 TiB.
  EXPECT_EQ(mb, 16777216u);  // not a FAT volume
}

}  // namespace
}  // namespace zanti::config::testing

namespace zanti::config::testing {
namespace {

TEST_F(ConfigTest, StartsOnTheRunningSystem) {
  // Pointing the folder variables into root_ keeps the real folder lookup from touching the user's
  // own directories. Each folder is named after its variable, which makes the expected paths below
  // easy to build.
  for (const char* var : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_VIDEOS_DIR", "XDG_PICTURES_DIR"}) {
    ::setenv(var, (root_ + "/" + var).c_str(), 1);
  }
  // Built directly and not with Make, so the fake host is not involved and the real system
  // answers.
  CMorlConfigure cfg;
  ASSERT_TRUE(cfg.Init());
  EXPECT_FALSE(cfg.GetUserName().IsEmpty());
  EXPECT_NE(cfg.GetModulePath().Find(L"zconfig_test"), -1);
  CString path;
  cfg.GetUserPath(path);
  EXPECT_EQ(path, CString((root_ + "/XDG_DATA_HOME/ZantiQuorvane").c_str()));
  cfg.GetSavedPath(path);
  EXPECT_EQ(path, CString((root_ + "/XDG_VIDEOS_DIR").c_str()));
  cfg.GetSnapshotPath(path);
  EXPECT_EQ(path, CString((root_ + "/XDG_PICTURES_DIR").c_str()));
  // The environment belongs to the whole process, so the variables are removed again for the tests
  // that run later.
  for (const char* var : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_VIDEOS_DIR", "XDG_PICTURES_DIR"}) ::unsetenv(var);
}

}  // namespace
}  // namespace zanti::config::testing
