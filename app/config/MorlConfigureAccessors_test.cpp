// MorlConfigureAccessors_test.cpp: every plain accessor against its value name, place, type,
// start-up default, flag rule and error convention.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/config/MorlConfigure.h"
#include "app/config/testing/ConfigFixture.h"

namespace zanti::config::testing {
namespace {

// Picks the branch of the parameterised test. Text rows go through getT and setT. Flag and Dword
// rows share getN and setN but differ in the stored form, one REG_BINARY byte against a REG_DWORD.
enum class Kind { Flag, Dword, Text };
// How a flag setter turns its argument into the stored byte. The argument 2 tells the two rules
// apart: One stores 0 for it, NonZero stores 1. Rows that are not flags carry None.
enum class Rule { None, One, NonZero };

using GetN = LONG (*)(CMorlConfigure&, CRegKey*, DWORD*);
using SetN = LONG (*)(CMorlConfigure&, CRegKey*, DWORD);
using GetT = LONG (*)(CMorlConfigure&, CRegKey*, CString&);
using SetT = LONG (*)(CMorlConfigure&, CRegKey*, LPCWSTR);

// The last part must match the id given to CreateDeviceKey in the test, otherwise the raw reads
// and writes would look at a different key from the one the accessors use.
constexpr const wchar_t* kDevice = L"Device\\dev";

// One accessor pair with everything the test expects of it. The macros below fill the fields by
// position, so a field added or moved here has to be added or moved in each of them too.
struct Row {
  const char* accessor;
  const wchar_t* value;
  const wchar_t* subkey;  // below the user key; kDevice for device values
  Kind kind;
  Rule rule;
  // nullopt means that start-up leaves the value missing, so the first read must return 2. That
  // differs from 0, which must be found stored.
  std::optional<DWORD> numberDefault;  // written at start-up
  // nullptr means that start-up writes no text and the first read must fail.
  const wchar_t* textDefault;          // written at start-up; "<videos>" and "<pictures>" are folders
  // Each function takes a device key so that all rows have one signature; rows outside the device
  // key ignore it.
  GetN getN;
  // Null for a value that can only be read; the test then skips the setter checks.
  SetN setN;
  GetT getT;
  SetT setT;
};

// GoogleTest finds this function through the namespace of Row and prints the accessor name in
// messages; otherwise it would dump the bytes of the struct.
void PrintTo(const Row& r, std::ostream* os) { *os << r.accessor; }

// One name yields the label, the registry value name and both methods: Volume gives "Volume",
// L"Volume", GetVolume and SetVolume. It therefore fits only accessors whose value is called
// exactly like them. The lambdas capture nothing, which is what lets them convert to the plain
// function pointers of Row.
#define N_GS(Name, sub, kind, rule, def)                                                     \
  Row{#Name, L"" #Name, sub, kind, rule, def, nullptr,                                       \
      [](CMorlConfigure& c, CRegKey*, DWORD* v) { return c.Get##Name(v); },                  \
      [](CMorlConfigure& c, CRegKey*, DWORD v) { return c.Set##Name(v); }, nullptr, nullptr}
// For numbers and flags with a getter only; setN stays null.
#define N_G(Name, sub, kind, rule, def)                                                      \
  Row{#Name, L"" #Name, sub, kind, rule, def, nullptr,                                       \
      [](CMorlConfigure& c, CRegKey*, DWORD* v) { return c.Get##Name(v); }, nullptr, nullptr, nullptr}
#define T_GS(Name, sub, def)                                                                 \
  Row{#Name, L"" #Name, sub, Kind::Text, Rule::None, std::nullopt, def, nullptr, nullptr,    \
      [](CMorlConfigure& c, CRegKey*, CString& v) { return c.Get##Name(v); },                \
      [](CMorlConfigure& c, CRegKey*, LPCWSTR v) { return c.Set##Name(v); }}
// Passes the device key on to the accessor. The default is fixed to nullopt, because a new device
// key is expected to hold none of these values.
#define DN(Name, kind, rule)                                                                 \
  Row{#Name, L"" #Name, kDevice, kind, rule, std::nullopt, nullptr,                          \
      [](CMorlConfigure& c, CRegKey* k, DWORD* v) { return c.Get##Name(k, v); },             \
      [](CMorlConfigure& c, CRegKey* k, DWORD v) { return c.Set##Name(k, v); }, nullptr, nullptr}
#define DT(Name)                                                                             \
  Row{#Name, L"" #Name, kDevice, Kind::Text, Rule::None, std::nullopt, nullptr, nullptr, nullptr, \
      [](CMorlConfigure& c, CRegKey* k, CString& v) { return c.Get##Name(k, v); },           \
      [](CMorlConfigure& c, CRegKey* k, LPCWSTR v) { return c.Set##Name(k, v); }}

constexpr const wchar_t* U = L"";
const Kind F = Kind::Flag;
const Kind D = Kind::Dword;
const std::optional<DWORD> none = std::nullopt;

// Adding a plain accessor to the tests takes one entry here. The default column is a promise about
// start-up: AlwaysOnTop with 0 must read successfully as 0, while Volume with none must return 2
// and leave the caller's number alone.
const Row kRows[] = {
    // user key
    N_GS(ZantiLogoEnable, U, F, Rule::One, 0), N_GS(IsSleepSupported, U, F, Rule::One, 1),
    N_G(DxVASupport, U, F, Rule::One, none), N_GS(ExeSleepAfetrClose, U, F, Rule::One, none),
    N_GS(AlwaysOnTop, U, F, Rule::One, 0), N_GS(MSQuorvaneWarnning, U, F, Rule::One, none),
    N_GS(IsOnlyCaptureDevice, U, F, Rule::One, none), N_GS(SleepMode, U, D, Rule::None, 0),
    N_G(ZonviewNumber, U, D, Rule::None, 2), N_GS(CurrentLanguage, U, D, Rule::None, 1033),
    N_GS(SysDefUILanguage, U, D, Rule::None, none), N_GS(VideoRender, U, D, Rule::None, none),
    N_GS(AspectRatioMode, U, D, Rule::None, 3), N_GS(Volume, U, D, Rule::None, none),
    T_GS(ActiveDevicePnpID, U, nullptr), T_GS(SatelliteNativePath, U, nullptr),
    T_GS(VideoPlaybackSupport, U, L"*.mpg#*.mpeg#*.wmv#*.avi#*.asf#*.mp4#*.divx"),
    T_GS(AudioPlaybackSupport, U, L"*.mp3#*.wma#*.wav#*.mpa#*.m4a"),
    // "Ui"
    T_GS(PicPath, L"Ui", L"<pictures>"), T_GS(VideoPath, L"Ui", L"<videos>"), T_GS(DvdPath, L"Ui", nullptr),
    T_GS(SnapshotPath, L"Ui", L"<pictures>"), T_GS(PicEffect, L"Ui", L"None"),
    T_GS(ClosedCaptionPath, L"Ui", L"<videos>"),
    N_GS(PicSortType, L"Ui", D, Rule::None, 0), N_GS(VideoSortType, L"Ui", D, Rule::None, 0),
    N_GS(TvRecSortType, L"Ui", D, Rule::None, 0), N_GS(RadioRecSortType, L"Ui", D, Rule::None, 0),
    N_GS(MusicPlaybackMode, L"Ui", D, Rule::None, 0), N_GS(MusicSortType, L"Ui", D, Rule::None, 0),
    N_GS(ScheduleSortType, L"Ui", D, Rule::None, 0), N_GS(EpgSearchSortTpte, L"Ui", D, Rule::None, 0),
    N_GS(SnapshotFormat, L"Ui", D, Rule::None, 2), N_GS(SnapshotIntervals, L"Ui", D, Rule::None, 1000),
    N_GS(SnapshotTimes, L"Ui", D, Rule::None, 1), N_GS(PicDisplayMode, L"Ui", D, Rule::None, 0),
    N_GS(PicDisplayTime, L"Ui", D, Rule::None, 3000), N_GS(MusicLoop, L"Ui", F, Rule::NonZero, 1),
    N_GS(ShowEncryptedCh, L"Ui", F, Rule::NonZero, none), N_GS(PicSubFolder, L"Ui", F, Rule::NonZero, 0),
    N_GS(PicHideVideo, L"Ui", F, Rule::NonZero, 0), N_GS(ShowStatusOsd, L"Ui", F, Rule::One, 1),
    N_GS(VChipTVBlocking, L"Ui", F, Rule::NonZero, none), N_GS(VChipBlockUnratedTV, L"Ui", F, Rule::NonZero, none),
    N_GS(VChipSetTVSubRating, L"Ui", F, Rule::NonZero, none), N_GS(VChipSaveAdvSetting, L"Ui", F, Rule::NonZero, none),
    N_GS(VChipRating, L"Ui", D, Rule::None, none), N_GS(VChipCurSelRating, L"Ui", D, Rule::None, none),
    N_GS(VChipSubRatingFV, L"Ui", D, Rule::None, none), N_GS(VChipSubRatingD, L"Ui", D, Rule::None, none),
    N_GS(VChipSubRatingL, L"Ui", D, Rule::None, none), N_GS(VChipSubRatingS, L"Ui", D, Rule::None, none),
    N_GS(VChipSubRatingV, L"Ui", D, Rule::None, none), N_GS(ClosedCaptionMode, L"Ui", D, Rule::None, none),
    // "VChip", "DtvCC"
    N_GS(UiChanged, L"VChip", F, Rule::NonZero, 0),
    N_GS(ServiceType, L"DtvCC", D, Rule::None, 0), N_GS(FontSize, L"DtvCC", D, Rule::None, 0),
    N_GS(FontStyle, L"DtvCC", D, Rule::None, 0), N_GS(ForegroundColor, L"DtvCC", D, Rule::None, 0),
    N_GS(BackgroundColor, L"DtvCC", D, Rule::None, 0), N_GS(ForegroundOpacity, L"DtvCC", D, Rule::None, 0),
    N_GS(BackgroundOpacity, L"DtvCC", D, Rule::None, 0), N_GS(EdgeColor, L"DtvCC", D, Rule::None, 0),
    N_GS(EdgeType, L"DtvCC", D, Rule::None, 0),
    // "Record", "Timeshift"
    T_GS(SavedPath, L"Record", L"<videos>"), N_GS(RecordTime, L"Record", D, Rule::None, 0),
    N_GS(SplitFileSize, L"Record", D, Rule::None, 0), N_GS(SaveTimeshiftFile, L"Timeshift", F, Rule::One, 0),
    N_GS(TimeshiftQuality, L"Timeshift", D, Rule::None, 1), N_GS(HdmiTimeshiftQuality, L"Timeshift", D, Rule::None, none),
    // device key
    DN(IsNTSC, F, Rule::One), DN(IsFirstRun, F, Rule::One), DN(IsQuil3DFirstRun, F, Rule::One),
    DN(IsFmRadio, F, Rule::One), DN(IsPipDevice, F, Rule::One), DN(IsLoopbackDevice, F, Rule::One),
    DN(GlobalAnalogOverscan, F, Rule::One), DN(GlobalDigitalOverscan, F, Rule::One),
    DN(GlobalAnalogColor, F, Rule::One), DN(GlobalDigitalColor, F, Rule::One), DN(IsHDUseWaveIn, F, Rule::One),
    DN(IsHDUseDefault, F, Rule::One), DN(IsSDUseWaveIn, F, Rule::One), DN(IsSDUseDefault, F, Rule::One),
    DN(LoopbackPlaybackVolume, D, Rule::None), DN(LoopbackRecordVolume, D, Rule::None),
    DN(AnalogTvOverscan, D, Rule::None), DN(DigitalTvOverscan, D, Rule::None), DN(CountryCode, D, Rule::None),
    DN(InputSource, D, Rule::None), DN(InputSourceIdx, D, Rule::None), DN(CompositeFormat, D, Rule::None),
    DN(SVideoFormat, D, Rule::None), DN(ComponentFormat, D, Rule::None), DN(HdmiFormat, D, Rule::None),
    DN(AnalogSourceType, D, Rule::None), DN(AtscSourceType, D, Rule::None), DN(DigitalSourceType, D, Rule::None),
    DN(ConnectType, D, Rule::None), DN(TotalSwitchSaved, D, Rule::None), DN(TotalMotorSaved, D, Rule::None),
    DT(LoopbackPlaybackDevice), DT(LoopbackPlaybackInput), DT(LoopbackRecordDevice), DT(LoopbackRecordInput),
    DT(WaveInHDRecordDevice), DT(WaveInHDRecordInput), DT(WaveInSDRecordDevice), DT(WaveInSDRecordInput),
    DT(DvbcRegion), DT(DvbcProvider),
};

class AccessorTest : public ConfigTest, public ::testing::WithParamInterface<Row> {
 protected:
  // Turns the folder placeholders into real paths at run time, since the folders come from the
  // test's host and are unknown when the static table is built. The comparison goes through
  // std::wstring because comparing the pointers would compare addresses, not text.
  CString Expected(const wchar_t* def) {
    if (std::wstring(def) == L"<videos>") return host_->FolderPath(UserFolder::Videos);
    if (std::wstring(def) == L"<pictures>") return host_->FolderPath(UserFolder::Pictures);
    return def;
  }
};

// The order matters: defaults are checked before anything is written, then the setter, then values
// of a wrong type or size, and last the missing subkey, since deleting it destroys what the
// earlier steps need.
TEST_P(AccessorTest, DefaultTypeRuleAndErrors) {
  const Row& r = GetParam();
  auto cfg = Started();
  auto key = cfg->CreateDeviceKey(L"dev");
  // Stops here on failure, because the device rows would otherwise call their accessors without a
  // key.
  ASSERT_NE(key, nullptr);
  const wchar_t* sub = r.subkey;
  DWORD type = 0;
  std::vector<BYTE> raw;

  if (r.kind == Kind::Text) {
    // A recognisable text that shows whether a failing getter touched its out-value.
    CString v = L"poison";
    if (r.textDefault) {
      EXPECT_EQ(r.getT(*cfg, key, v), ERROR_SUCCESS);
      EXPECT_EQ(v, Expected(r.textDefault));
    } else {
      EXPECT_EQ(r.getT(*cfg, key, v), ERROR_FILE_NOT_FOUND);
      EXPECT_EQ(v, L"poison");
    }
    EXPECT_EQ(r.setT(*cfg, key, L"t\u00e9xt"), ERROR_SUCCESS);
    // Reads the store directly instead of through the getter, so a setter and getter that share
    // the same mistake cannot hide it. A failure ends the test, as type and raw would hold nothing
    // to compare.
    ASSERT_EQ(RawGet(sub, r.value, &type, &raw), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(raw, TextBytes(L"t\u00e9xt"));
    EXPECT_EQ(r.getT(*cfg, key, v), ERROR_SUCCESS);
    EXPECT_EQ(v, L"t\u00e9xt");
    RawSet(sub, r.value, REG_EXPAND_SZ, TextBytes(L"%x%"));
    EXPECT_EQ(r.getT(*cfg, key, v), ERROR_SUCCESS);  // read as it stands, not expanded
    EXPECT_EQ(v, L"%x%");
    RawSet(sub, r.value, REG_DWORD, Bytes(1));
    // Needed again because the successful read above left "%x%" in the variable.
    v = L"poison";
    EXPECT_EQ(r.getT(*cfg, key, v), ERROR_INVALID_DATA);
    EXPECT_EQ(v, L"poison");
  } else {
    // Plays the part of the poison text for numbers; no default in the table has this value.
    DWORD v = 0xDEAD;
    if (r.numberDefault) {
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_SUCCESS);
      EXPECT_EQ(v, *r.numberDefault);
    } else {
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_FILE_NOT_FOUND);
      EXPECT_EQ(v, 0xDEADu);
    }
    if (r.setN && r.kind == Kind::Flag) {
      // The argument 2 separates the rules: ShowStatusOsd (One) must store 0, MusicLoop (NonZero)
      // must store 1.
      EXPECT_EQ(r.setN(*cfg, key, 2), ERROR_SUCCESS);
      ASSERT_EQ(RawGet(sub, r.value, &type, &raw), ERROR_SUCCESS);
      EXPECT_EQ(type, REG_BINARY);
      // Comparing whole vectors checks the length as well, so a flag stored in four bytes would
      // fail. The cast is required because braces do not allow narrowing an int to a BYTE.
      EXPECT_EQ(raw, std::vector<BYTE>{static_cast<BYTE>(r.rule == Rule::One ? 0 : 1)});
      EXPECT_EQ(r.setN(*cfg, key, 1), ERROR_SUCCESS);
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_SUCCESS);
      EXPECT_EQ(v, 1u);
    } else if (r.setN) {
      // Four different bytes, so a number cut short or with its bytes reordered would not compare
      // equal.
      EXPECT_EQ(r.setN(*cfg, key, 0x12345678), ERROR_SUCCESS);
      ASSERT_EQ(RawGet(sub, r.value, &type, &raw), ERROR_SUCCESS);
      EXPECT_EQ(type, REG_DWORD);
      EXPECT_EQ(raw, Bytes(0x12345678));
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_SUCCESS);
      EXPECT_EQ(v, 0x12345678u);
    }
    if (r.kind == Kind::Flag) {
      // Written directly, so the getters of read-only flags such as DxVASupport are covered too.
      RawSet(sub, r.value, REG_BINARY, {7});
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_SUCCESS);
      EXPECT_EQ(v, 1u);  // any nonzero byte reads as 1
      // Four bytes where a flag has one: the getter must report 234 rather than take the first
      // byte.
      RawSet(sub, r.value, REG_BINARY, Bytes(1));
      v = 0xDEAD;
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_MORE_DATA);
      RawSet(sub, r.value, REG_DWORD, Bytes(1));
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_INVALID_DATA);
    } else {
      // The size is right for a number and only the type is wrong, so this passes only if the
      // getter checks the type.
      RawSet(sub, r.value, REG_BINARY, Bytes(1));
      v = 0xDEAD;
      EXPECT_EQ(r.getN(*cfg, key, &v), ERROR_INVALID_DATA);
    }
    // Covers both branches above. For flags the marker is set once before two failing reads, so
    // neither of them may have written to it.
    EXPECT_EQ(v, 0xDEADu);
  }

  // A missing subkey: 1 for "Ui", "VChip" and "DtvCC", the open's error for the others.
  std::wstring s = sub;
  // Rows on the user key itself and on the device key are left out, as this part is about subkeys
  // that accessors open on each call.
  if (!s.empty() && s != kDevice) {
    // The configuration object stays alive meanwhile. Its next call has to open the subkey anew
    // and so meets the deletion.
    RegDeleteTreeW(HKEY_CURRENT_USER, CString(keys::kProduct) + L"\\" + sub);
    // SavedPath in "Record" must return 2, whereas PicPath in "Ui" must return 1.
    LONG expected = (s == L"Record" || s == L"Timeshift") ? ERROR_FILE_NOT_FOUND : 1;
    if (r.kind == Kind::Text) {
      CString v;
      EXPECT_EQ(r.getT(*cfg, key, v), expected);
      EXPECT_EQ(r.setT(*cfg, key, L"x"), expected);
    } else {
      DWORD v = 0;
      EXPECT_EQ(r.getN(*cfg, key, &v), expected);
      if (r.setN) {
        EXPECT_EQ(r.setN(*cfg, key, 1), expected);
      }
    }
    // The setter has just been tried on the missing subkey, so finding the value now would mean
    // that it had created the subkey.
    EXPECT_EQ(RawGet(sub, r.value, &type, &raw), ERROR_FILE_NOT_FOUND);  // nothing was created
  }
}

// The accessor becomes the end of the test name, as in
// All/AccessorTest.DefaultTypeRuleAndErrors/Volume. GoogleTest wants these endings unique and made
// of letters, digits and underscores, so an accessor can stand in the table only once.
INSTANTIATE_TEST_SUITE_P(All, AccessorTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.accessor); });

// Rows for machine texts, which have no setter and no start-up default to check. The value name is
// a field of its own because it can differ from the accessor's.
struct MachineRow {
  const char* accessor;
  const wchar_t* subkey;  // below the machine's product key; nullptr for other keys
  const wchar_t* value;
  LONG (*get)(CMorlConfigure&, CString&);
};

// Takes the value name separately: GetTitanWeb reads "Vizoz Eda" and GetMaskPath reads "Mask
// Path", which could not be built from the method names.
#define M_T(Name, value) MachineRow{#Name, L"", value, [](CMorlConfigure& c, CString& v) { return c.Get##Name(v); }}

TEST_F(ConfigTest, MachineTextsAreReadFromTheInstalledKeys) {
  const MachineRow rows[] = {M_T(KorvexVersion, L"KorvexVersion"), M_T(KorvexBuild, L"KorvexBuild"),
                             M_T(ApplicationVersion, L"ApplicationVersion"), M_T(ApplicationBuild, L"ApplicationBuild"),
                             M_T(TitanWeb, L"Vizoz Eda"), M_T(MaskPath, L"Mask Path")};
  // The values are put in place before the configuration object starts, as the program itself
  // opens the machine key for reading only.
  InstallMachine([&](HKEY product) {
    for (const auto& r : rows) {
      // Each value gets a text containing its own name, so a getter that reads a neighbouring
      // value fails.
      std::wstring text = std::wstring(L"v-") + r.value;
      // The registry counts bytes and expects the terminator to be included: "v-Mask Path" has 11
      // characters, so 12 times sizeof(WCHAR) is passed.
      RegSetValueExW(product, r.value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
    }
  });
  auto cfg = Started();
  for (const auto& r : rows) {
    CString v;
    // All rows share this one test, so the accessor is added to the message to show which of them
    // failed.
    EXPECT_EQ(r.get(*cfg, v), ERROR_SUCCESS) << r.accessor;
    EXPECT_EQ(v, CString(L"v-") + r.value);
  }
}

TEST_F(ConfigTest, MachineNumbersAreReadAndMissingOnesKeepTheDefault) {
  InstallMachine([](HKEY product) {
    DWORD v = 1;
    RegSetValueExW(product, L"TimeshiftEngine", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
    BYTE one = 1;
    // A single REG_BINARY byte, the form in which flags are read. The user value
    // ExeSleepAfetrClose has no start-up default, so a getter that looked in the user key would
    // return 2 here.
    RegSetValueExW(product, L"ExeSleepAfetrClose", 0, REG_BINARY, &one, 1);
  });
  auto cfg = Started();
  DWORD v = 0;
  EXPECT_EQ(cfg->GetTimeshiftEngine(&v), ERROR_SUCCESS);
  EXPECT_EQ(v, 1u);
  EXPECT_EQ(cfg->GetSystemExeSleepAfetrClose(&v), ERROR_SUCCESS);
  // Shows how callers can use the convention: put the fallback in the variable first, and a
  // missing value leaves it standing.
  v = 3;
  EXPECT_EQ(cfg->GetSystemVideoRender(&v), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(v, 3u);
  // Start-up stores 1033 as the user's CurrentLanguage, so the error also shows that the machine
  // getter does not fall back to the user key.
  EXPECT_EQ(cfg->GetSystemCurrentLanguage(&v), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace zanti::config::testing
