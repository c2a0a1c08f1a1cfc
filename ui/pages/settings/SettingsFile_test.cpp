// SettingsFile_test.cpp: settings-file records written and read byte-exactly, and the files a
// reader refuses before anything of them is written: damaged lengths, foreign names and types,
// registry text that reaches outside the device's key.
#include "ui/pages/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::settings;

// Checks the record writer, the reader, the name rules and the registry-text check on files in a
// temporary folder. Record builds a record's bytes without the writer, so the writer's output can
// be compared with it and damaged headers can be made at will. The fixture writes these bytes to
// one input file and reads them into a RecordingSink, which keeps what it was handed. Counting the
// entries of the user folder afterwards shows whether a temporary file was left behind.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before a test reads it.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One record's bytes as a writer elsewhere may have made it.
std::string Record(uint32_t version, uint32_t type, const std::u16string& name, const std::string& data,
                   int64_t length = -1) {
  ExportRecordHeader header{};
  header.version = version;
  // A negative length means the data's true size. Any other value is stored as given, which lets a
  // header promise more than follows it: 10 for three bytes, or 0xFFFFFFFF.
  header.dataLength = length < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(length);
  header.recordType = type;
  // No NUL is added; the zeroed header supplies it for names of up to 259 units. A name of exactly
  // 260 fills the field and leaves no end, and a longer one would write past it.
  std::copy(name.begin(), name.end(), header.name);
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + data;
}

// Keeps each record as "name=data". The data are read during the call because the temporary file
// is gone once the call has returned.
class RecordingSink : public SettingsFileSink {
 public:
  bool ImportProgramList(const fs::path& temp, const CString& name) override {
    seen.push_back(std::string(CStringA(name).GetString()) + "=" + ReadAll(temp));
    // Paths are kept for programme lists alone, which is why the round-trip test expects one path
    // for two records.
    temps.push_back(temp);
    return true;
  }
  bool ImportDeviceRegistry(const fs::path& temp, const CString& name) override {
    seen.push_back(std::string(CStringA(name).GetString()) + "=" + ReadAll(temp));
    return deviceResult;
  }
  void VersionMismatch() override { ++mismatches; }
  std::vector<std::string> seen;
  std::vector<fs::path> temps;
  int mismatches = 0;
  bool deviceResult = true;
};

// dir_ must be declared before user_ and file_, whose initialisers use its path.
class SettingsFileTest : public ::testing::Test {
 protected:
  fs::path Write(const std::string& bytes) {
    WriteAll(file_, bytes);
    return file_;
  }
  // Every entry the user folder holds after a read: none may be left.
  size_t UserFiles() const { return static_cast<size_t>(std::distance(fs::directory_iterator(user_), {})); }
  zplatform::base::testing::TempDir dir_{"settings-file"};
  fs::path user_ = dir_.path() / "user";
  fs::path file_ = dir_.path() / "in.zncfg";
  RecordingSink sink_;
  // The reader does not create the user folder, so without this step no temporary file could be
  // opened.
  void SetUp() override { fs::create_directories(user_); }
};

TEST_F(SettingsFileTest, WrittenRecordsReadBackByteExactly) {
  const fs::path list = dir_.path() / "PI_1_4_0.xml", device = dir_.path() / "tuner.reg";
  // The explicit length of 8 keeps the zero byte and what follows it; without it the string would
  // end after the first byte.
  std::string binary("\x01\x00\xFF list", 8);
  WriteAll(list, binary);
  WriteAll(device, "Windows Registry Editor Version 5.00\r\n");
  std::FILE* out = std::fopen(file_.string().c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // The name is cut from a path that differs from the source's, which shows that the two are
  // independent.
  EXPECT_TRUE(AppendFileRecord(out, list, kProgramListRecord, RecordNameOfPath(L"C:\\Users\\me\\PI_1_4_0.xml")));
  EXPECT_TRUE(AppendFileRecord(out, device, kDeviceRecord, L"tuner.reg"));
  EXPECT_FALSE(AppendFileRecord(out, dir_.path() / "missing.xml", kProgramListRecord, L"PI_9.xml"));
  std::fclose(out);
  const std::string bytes = ReadAll(file_);
  // This also proves that the failed append of the missing file left no bytes between or after the
  // two records.
  EXPECT_EQ(bytes, Record(1, 3, u"PI_1_4_0.xml", binary) + Record(1, 4, u"tuner.reg", ReadAll(device)));
  EXPECT_TRUE(ReadSettingsFile(file_, user_, sink_));
  EXPECT_EQ(sink_.seen, (std::vector<std::string>{"PI_1_4_0.xml=" + binary, "tuner.reg=" + ReadAll(device)}));
  ASSERT_EQ(sink_.temps.size(), 1u);
  EXPECT_EQ(sink_.temps[0], user_ / "PI_1_4_0.xml.tmpcfg");
  EXPECT_EQ(UserFiles(), 0u) << "the temporary files are gone";
}

// Each case states the outcome, the number of records handed over before the reading stopped and
// the number of version reports. Records ahead of a refused one still count as imported.
TEST_F(SettingsFileTest, FilesAReaderTakesOrRefuses) {
  const std::string list = Record(1, 3, u"PI_1_4_0.xml", "abc");
  const std::string device = Record(1, 4, u"tuner.reg", "reg");
  struct Case {
    const char* what;
    std::string bytes;
    bool outcome;
    size_t imported;
    int mismatches;
  };
  // A header is 536 bytes, so 300 bytes hold no record and the file ends successfully. In the tail
  // case two records of 539 bytes are read, and the 4 bytes left are again too few for a header.
  // Type 5 stops the reading without a version report, and the device record behind it is not
  // reached.
  const Case cases[] = {
      {"empty", "", true, 0, 0},
      {"shorter than a header", std::string(300, 'x'), true, 0, 0},
      {"two records and a short tail", list + device + "tail", true, 2, 0},
      {"empty data", Record(1, 3, u"PI_2.xml", ""), true, 1, 0},
      {"version 2 after two records", list + device + Record(2, 3, u"PI_3.xml", "x"), false, 2, 1},
      {"type 5", list + Record(1, 5, u"PI_3.xml", "x") + device, false, 1, 0},
      {"a name climbing out", Record(1, 3, u"..\\PI_1.xml", "x"), false, 0, 0},
      {"a name with a slash", Record(1, 3, u"x/PI_1.xml", "x"), false, 0, 0},
      {"a list named otherwise", Record(1, 3, u"epg.dat", "x"), false, 0, 0},
      {"a device record not .reg", Record(1, 4, u"PI_1.xml", "x"), false, 0, 0},
      {"a name without its end", Record(1, 3, std::u16string(260, u'a'), "x"), false, 0, 0},
      {"a 4 GiB length", list + Record(1, 3, u"PI_3.xml", "xyz", 0xFFFFFFFFu), false, 1, 0},
      {"data cut short", Record(1, 3, u"PI_3.xml", "xyz", 10), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh sink per case, since the expected numbers are not running totals.
    sink_ = RecordingSink{};
    EXPECT_EQ(ReadSettingsFile(Write(c.bytes), user_, sink_), c.outcome);
    EXPECT_EQ(sink_.seen.size(), c.imported);
    EXPECT_EQ(sink_.mismatches, c.mismatches);
    EXPECT_EQ(UserFiles(), 0u);
    EXPECT_FALSE(fs::exists(dir_.path() / "PI_1.xml.tmpcfg")) << "nothing beside the user folder";
  }
}

// The failing device record comes first, so seeing two records proves that the reading went on
// after the failure.
TEST_F(SettingsFileTest, AFailedImporterFailsTheFileAndTheRestIsRead) {
  sink_.deviceResult = false;
  EXPECT_FALSE(ReadSettingsFile(Write(Record(1, 4, u"other.reg", "r") + Record(1, 3, u"PI_1.xml", "l")), user_, sink_));
  EXPECT_EQ(sink_.seen.size(), 2u);
}

TEST(SettingsFileNames, ShortIdsAndRecordNames) {
  // The cut drops everything from "&rev" on, including the "\3" after the revision. In the third
  // id "&Rev" stands at the start, where a cut would leave nothing, so the id stays whole.
  const struct {
    const wchar_t* id;
    const wchar_t* shortId;
  } ids[] = {{L"PCI\\VEN_1&DEV_2&REV_01\\3", L"pci\\ven_1&dev_2"}, {L"Tuner One #1", L"tuner one #1"},
             {L"&Rev_1 Tuner", L"&rev_1 tuner"}, {L"a&rEv", L"a"}};
  for (const auto& c : ids) EXPECT_EQ(ShortDeviceId(c.id), CString(c.shortId));
  EXPECT_EQ(RecordNameOfPath(L"C:\\Data\\PI_1_2.xml"), CString(L"PI_1_2.xml"));
  EXPECT_EQ(RecordNameOfPath(L"/home/me/PI_1_2.xml"), CString(L"PI_1_2.xml"));
  // A path ending in a separator has no name.
  EXPECT_EQ(RecordNameOfPath(L"C:\\Data\\"), CString());
  EXPECT_TRUE(IsAcceptedRecordName(kProgramListRecord, L"PI_1_4_0.xml"));
  EXPECT_TRUE(IsAcceptedRecordName(kDeviceRecord, L"tuner one #1.reg"));
  // "PI_..xml" has the right start and ending and fails for its ".." alone.
  for (const wchar_t* bad : {L"", L".", L"..", L"PI_..xml", L"PI_1.xml.reg", L"C:PI_1.xml", L"PI_1.txt"})
    EXPECT_FALSE(IsAcceptedRecordName(kProgramListRecord, bad)) << CStringA(bad).GetString();
  // The extension by itself is no name: its length of 4 is not above 4.
  EXPECT_FALSE(IsAcceptedRecordName(kDeviceRecord, L".reg"));
}

TEST_F(SettingsFileTest, RegistryTextMustStayInTheDeviceKey) {
  const CString devices = L"HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device";
  const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
  // The key that most cases start with; it sets the prefix which the following key is measured
  // against.
  const std::string own = "[HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device\\PCI\\VEN_1&REV_02]\r\n\"A\"=dword:00000001\r\n";
  // REV_020 begins with the text of REV_02, but no backslash follows there, so it is a sibling and
  // not a key below. The lower-case rev_07 passes because the first key is matched without its
  // revision.
  const struct {
    const char* what;
    std::string text;
    bool confined;
  } cases[] = {
      {"own key and below", own + "[HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device\\PCI\\VEN_1&REV_02\\Input1]\r\n\"B\"=\"x\"\r\n", true},
      {"another revision, another letter case", "[hkey_current_user\\software\\maker\\product\\device\\pci\\ven_1&rev_07]\r\n", true},
      {"another card", "[HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device\\PCI\\VEN_2]\r\n", false},
      {"a sibling of the key", own + "[HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device\\PCI\\VEN_1&REV_020]\r\n", false},
      {"an autostart key", own + "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n\"x\"=\"y\"\r\n", false},
      {"an autostart key first", "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n", false},
      {"a deleted key", own + "[-HKEY_CURRENT_USER\\Software\\Maker\\Product\\Device\\PCI\\VEN_1&REV_02\\Input1]\r\n", false},
      {"a deleted value", own + "\"A\"=-\r\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared anew for each case, because the function writes it only when it refuses.
    CString why;
    EXPECT_EQ(IsConfinedRegistryText(Write(header + c.text), devices, L"pci\\ven_1", &why), c.confined)
        << CStringA(why).GetString();
    // A reason must be given exactly when the text is refused.
    EXPECT_EQ(why.IsEmpty(), c.confined);
  }
}

}  // namespace
