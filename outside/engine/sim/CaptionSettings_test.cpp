// CaptionSettings_test.cpp: the caption services, mode and dump of the capture graphs: which
// captions reach the dump file for each choice, values out of range, and how the dump file is
// named and written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "outside/engine/testing/EngineObjects.h"
#include "outside/engine/testing/Harness.h"

namespace zoutside::engine {
namespace {

using testing::Get;
using testing::Harness;

// Tunes a digital or an analog graph to a channel with known captions, changes one caption choice
// at a time and compares the dump file with the expected text. The graph's settings, file and dump
// interfaces all act on the same stored choice, so what one sets shows in the file another writes.
// Dumps go into the harness folder, where the last test also sets up folders and a link to try the
// naming rules. The caption texts here are what the expected dumps are built from.
constexpr const char* kAir = R"({"cards": [{"id": "c", "reception": "r", "entries": [
    {"names": ["A", "A1", "A2"], "caps": ["analog"], "text_services": ["captions"]},
    {"names": ["T", "T1", "T2"], "caps": ["dvbt"], "text_services": ["captions"]}]}],
  "receptions": {"r": {
    "analog": [{"channel": 21, "freq": 471250, "name": "One",
                "captions": [{"cc": 1, "text": "line one"}, {"cc": 5, "text": "text service"},
                             {"cc": 1, "text": "line two"}]}],
    "dvbt": [{"freq": 474000, "services": [{"sid": 101, "name": "News",
                "captions": [{"cc": 1, "text": "608 in 708"}, {"dtvcc": 1, "text": "primary"},
                             {"dtvcc": 2, "text": "secondary"}]}]}]}}})";

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Widens byte by byte, so the paths handed to it have to be ASCII.
std::u16string U16(const std::filesystem::path& p) {
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

class CaptionTest : public ::testing::Test {
 protected:
  // The graphs are locals of the test bodies and are gone by now; the entries have to follow
  // before leaks are counted.
  void TearDown() override {
    entries_.Release();
    h_.ExpectNoLeaks();
  }
  Harness h_{kAir};
  testing::Entries entries_;
};

TEST_F(CaptionTest, TheDumpHoldsTheChosenServicesCaptions) {
  auto graph = entries_.Built<IDigitalGraph>(2);
  // The captions come from the tuned service, so without this step the dumps would be empty.
  ASSERT_EQ(Get<IDvbtSetting>(graph.p)->SetProgram(testing::DvbtAt(474000, 101)), S_OK);
  auto service = Get<ICaptionServiceSetting>(graph.p);
  auto file = Get<ICaptionFileSetting>(graph.p);
  auto captions = Get<ICaptionSetting>(graph.p);
  const auto dump = h_.Folder() / "cc.txt";
  ASSERT_EQ(file->SetCCFileNameW(U16(dump).c_str(), 1, 0), S_OK);
  EXPECT_EQ(Slurp(dump), "608 in 708\n") << "line 21, CC1 at first";

  // The rows build on each other, since a choice stays in force for the rows after it. Service 64
  // is refused, for example, and the dump must still read "secondary" from the service 2 accepted
  // one row earlier.
  const struct {
    const char* what;
    std::function<HRESULT()> choose;
    HRESULT hr;
    const char* dump;
  } rows[] = {
      {"digital mode, service 1", [&] { return service->SetUsedMode(1); }, S_OK, "primary\n"},
      {"service 2", [&] { return service->SetDigitalServiceType(2); }, S_OK, "secondary\n"},
      {"service 64 refused", [&] { return service->SetDigitalServiceType(64); }, E_INVALIDARG, "secondary\n"},
      {"service 0 refused", [&] { return service->SetDigitalServiceType(0); }, E_INVALIDARG, "secondary\n"},
      {"a pen attribute", [&] { return service->SetDigitalAttribute(3, 7); }, S_OK, "secondary\n"},
      {"attribute 16 refused", [&] { return service->SetDigitalAttribute(16, 0); }, E_INVALIDARG, "secondary\n"},
      {"mode 2 refused", [&] { return service->SetUsedMode(2); }, E_INVALIDARG, "secondary\n"},
      {"back to line 21, CC2", [&] {
         // Two steps in one row: the mode returns to 0, then CC2 is chosen. The air has no caption
         // with cc 2, so the dump is rewritten as an empty file, and the refused type 9 leaves it
         // empty.
         const HRESULT hr = service->SetUsedMode(0);
         return SUCCEEDED(hr) ? service->SetAnalogServiceType(2) : hr;
       }, S_OK, ""},
      {"type 9 refused", [&] { return service->SetAnalogServiceType(9); }, E_INVALIDARG, ""},
      {"CC1", [&] { return service->SetAnalogServiceType(1); }, S_OK, "608 in 708\n"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.choose(), r.hr) << r.what;
    // The setters do not write the file themselves, so each row asks for a new dump before reading
    // it.
    ASSERT_EQ(captions->DumpState(), S_OK) << r.what;
    EXPECT_EQ(Slurp(dump), r.dump) << r.what;
  }
}

TEST_F(CaptionTest, AnalogChannelsDumpTheirLineTwentyOneServices) {
  auto graph = entries_.Built<IAnalogGraph>(1);
  ASSERT_EQ(Get<IAnalogTVSetting>(graph.p)->TuneFrequency(471250), S_OK);
  auto service = Get<ICaptionServiceSetting>(graph.p);
  auto file = Get<ICaptionFileSetting>(graph.p);
  const auto dump = h_.Folder() / "analog.txt";
  ASSERT_EQ(file->SetCCFileNameW(U16(dump).c_str(), 1, 0), S_OK);
  EXPECT_EQ(Slurp(dump), "line one\nline two\n");
  // Type 5 selects the caption sent with cc 5, and the new dump replaces both earlier lines
  // instead of adding to them.
  ASSERT_EQ(service->SetAnalogServiceType(5), S_OK);
  ASSERT_EQ(Get<ICaptionSetting>(graph.p)->DumpState(), S_OK);
  EXPECT_EQ(Slurp(dump), "text service\n");
}

TEST_F(CaptionTest, TheDumpFileIsNamedCheckedAndReplacedWhole) {
  auto graph = entries_.Built<IAnalogGraph>(1);
  ASSERT_EQ(Get<IAnalogTVSetting>(graph.p)->TuneFrequency(471250), S_OK);
  auto file = Get<ICaptionFileSetting>(graph.p);
  auto captions = Get<ICaptionSetting>(graph.p);
  EXPECT_EQ(captions->DumpState(), E_UNEXPECTED) << "no file named";

  const auto folder = h_.Folder();
  std::filesystem::create_directory(folder / "sub");
  // 300 units are past the limit of 260, so this name is refused for its length before its folder
  // is looked at.
  const std::u16string tooLong(300, u'a');
  const struct {
    const char* what;
    std::u16string path;
    HRESULT hr;
  } refused[] = {
      {"empty", u"", E_INVALIDARG},
      {"over-long", tooLong, E_INVALIDARG},
      {"a folder that is not there", U16(folder / "missing" / "cc.txt"), E_INVALIDARG},
      {"a folder as the name", U16(folder / "sub"), E_INVALIDARG},
      {"a folder's dot name", U16(folder / ".."), E_INVALIDARG},
  };
  for (const auto& r : refused) EXPECT_EQ(file->SetCCFileNameW(r.path.c_str(), 1, 0), r.hr) << r.what;
  EXPECT_EQ(file->SetCCFileNameW(nullptr, 1, 0), E_POINTER);
  EXPECT_EQ(captions->DumpState(), E_UNEXPECTED) << "a refused name names nothing";
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));

  // A link planted at the name is replaced, and what it pointed at stays as it was.
  const auto target = folder / "precious.txt";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the link to it is made.
  std::ofstream(target) << "keep me";
  const auto dump = folder / "cc.txt";
  std::filesystem::create_symlink(target, dump);
  ASSERT_EQ(file->SetCCFileNameW(U16(dump).c_str(), 1, 0), S_OK);
  EXPECT_EQ(Slurp(target), "keep me");
  EXPECT_FALSE(std::filesystem::is_symlink(dump));
  EXPECT_EQ(Slurp(dump), "line one\nline two\n");
  struct stat st {};
  ASSERT_EQ(stat(dump.c_str(), &st), 0);
  // The mask 0077 keeps the group and other bits. mkstemp creates the file for its owner alone,
  // and the rename carries that mode over to the dump's name.
  EXPECT_EQ(st.st_mode & 0077, 0u) << "the dump is the user's alone";
  size_t files = 0;
  // The two regular files are precious.txt and cc.txt; the folder "sub" is not counted, and a
  // leftover temporary file would make three.
  for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2u) << "no temporary file left beside it";

  // A folder that went away: the dump fails and says so.
  std::filesystem::create_directory(folder / "gone");
  // The name is accepted and dumped once while the folder exists, so the later failure comes from
  // the write and not from the check of the name.
  ASSERT_EQ(file->SetCCFileNameW(U16(folder / "gone" / "cc.txt").c_str(), 1, 0), S_OK);
  std::filesystem::remove_all(folder / "gone");
  EXPECT_EQ(captions->DumpState(), E_FAIL);
  // With start 0 the path must still be non-null and of valid length, but it is not compared with
  // the stored one.
  ASSERT_EQ(file->SetCCFileNameW(U16(dump).c_str(), 0, 0), S_OK);
  EXPECT_EQ(captions->DumpState(), E_UNEXPECTED) << "start 0 forgets the name";
}

}  // namespace
}  // namespace zoutside::engine
