// ProgramCollector_test.cpp: loading the list folder, filing, removing and the country lists.
#include "engine/program/ProgramCollector.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

using zanti::program::testing::TempFolder;

// Runs the collector against real files in temporary folders. The fixture writes a small country
// index, and each test puts enciphered lists from List into the list folder or files them by hand.
// Several tests close the collector in an inner scope, because its destructor saves changes and
// the files are compared afterwards.
std::string List(const char* device, const char* subtype, const char* name) {
  std::string xml = std::string("<programs name='") + name + "' device='" + device + "' subtype='" + subtype +
                    "'><program><uid>1</uid></program></programs>";
  std::string enc;
  // Enciphered with the key that ProgramInfos::Load deciphers with; plain XML would not load.
  ScrambleBytes(xml, &enc, GetListFileKey());
  return enc;
}

class ProgramCollectorTest : public ::testing::Test {
 protected:
  ProgramCollectorTest() : native_("coll_native"), lists_("coll_lists") {
    // The index must exist before a test builds its collector, whose constructor reads it. Ids are
    // out of order and two names are equal, so that both country lists have something to prove.
    native_.Write("NativeIndex.xml",
                  // Codes no system country has, so the index's names are the ones shown.
                  "<countries><c id='900044' iso3='GBR'><name>Zed</name></c><c id='900033' iso3='FRA'><name>Zed</name></c>"
                  "<c id='900001' iso3='USA'><name>Alpha</name></c></countries>");
  }
  // The folders are fixture members and so outlive a collector made in a test body, whose
  // destructor may still write to them.
  TempFolder native_;
  TempFolder lists_;
};

TEST_F(ProgramCollectorTest, LoadsOnlyListNamesAndSkipsBrokenFiles) {
  lists_.Write("PI_1_1_2.xml", List("Card", "air", "a"));
  lists_.Write("PG_1_1_2.xml", List("Card", "air", "g"));
  lists_.Write("notes.txt", List("Card", "air", "n"));
  lists_.Write("list.XML", List("Card", "air", "u"));
  // Taken, because ".xml" may stand anywhere in the name; "list.XML" above is not, because case
  // counts.
  lists_.Write("a.xml.bak", List("Card", "air", "b"));
  // Passes the name test but turns to nonsense when deciphered, so Load returns 0 and the list is
  // not filed.
  lists_.Write("Schedule.xml", "<plain>not enciphered</plain>");
  // A folder with a fitting name, to exercise the directory check.
  std::filesystem::create_directories(lists_.path() / "old.xml");
  std::string schedule = lists_.Read("Schedule.xml");
  {
    ProgramCollector c(native_.Slash(), lists_.Slash());
    EXPECT_NO_THROW(c.FindProgramInfos(lists_.Slash() + L"PI_1_1_2.xml"));
    EXPECT_NO_THROW(c.FindProgramInfos(lists_.Slash() + L"a.xml.bak"));
    for (const char* missing : {"PG_1_1_2.xml", "notes.txt", "list.XML", "Schedule.xml", "old.xml"})
      EXPECT_THROW(c.FindProgramInfos(lists_.Slash() + CString(missing)), std::invalid_argument) << missing;
    try {
      c.FindProgramInfos(L"");
      // Reached only if the empty key did not throw.
      ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ("ProgramInfos Not Found", e.what());
    }
  }
  EXPECT_EQ(schedule, lists_.Read("Schedule.xml"));  // a file that failed to load is never saved over
}

TEST_F(ProgramCollectorTest, MissingListFolderIsCreated) {
  // Two missing levels: the search fails in the constructor and CreateFolderPath has to make both.
  CString folder = lists_.Slash() + L"sub/deeper/";
  ProgramCollector c(native_.Slash(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(lists_.path() / "sub" / "deeper"));
}

TEST_F(ProgramCollectorTest, RemoveDeletesFileWithoutSavingAndDestructorSaves) {
  lists_.Write("PI_1.xml", List("Card", "air", "a"));
  lists_.Write("PI_2.xml", List("Card", "air", "b"));
  std::string second = lists_.Read("PI_2.xml");
  {
    ProgramCollector c(native_.Slash(), lists_.Slash());
    ProgramInfos* a = c.FindProgramInfos(lists_.Slash() + L"PI_1.xml");
    // Leaves a change pending at removal; saving it after the delete would bring PI_1.xml back.
    a->SetType(L"changed");
    c.RemoveProgramInfosByPath(lists_.Slash() + L"PI_1.xml");
    EXPECT_FALSE(lists_.Exists("PI_1.xml"));
    c.FindProgramInfos(lists_.Slash() + L"PI_2.xml")->SetType(L"digital");
    // An unknown path is ignored without an exception.
    c.RemoveProgramInfosByPath(L"/unknown");
  }
  // Checked again after the collector is gone, since its destructor is the last place that could
  // write the file.
  EXPECT_FALSE(lists_.Exists("PI_1.xml"));
  EXPECT_NE(second, lists_.Read("PI_2.xml"));
}

TEST_F(ProgramCollectorTest, ReplacedListIsSavedAndFreed) {
  ProgramCollector c(native_.Slash(), lists_.Slash());
  auto* first = new ProgramInfos(lists_.File("PI_9.xml"));
  first->SetType(L"first");
  c.AddProgramInfos(first);
  c.AddProgramInfos(first);  // the same list again changes nothing
  // No file yet shows that filing the same pointer twice neither deleted nor saved the list.
  EXPECT_FALSE(lists_.Exists("PI_9.xml"));
  auto* second = new ProgramInfos(lists_.File("PI_9.xml"));
  c.AddProgramInfos(second);
  // The file appears because the replaced list saved its change while being deleted; from here on,
  // first is dangling.
  EXPECT_TRUE(lists_.Exists("PI_9.xml"));
  EXPECT_EQ(second, c.FindProgramInfos(lists_.File("PI_9.xml")));
  c.AddProgramInfos(nullptr);
}

TEST_F(ProgramCollectorTest, ListsOfOneDeviceBySourceKind) {
  lists_.Write("PI_a.xml", List("Card", "Cable", "cable"));
  lists_.Write("PI_b.xml", List("Card", "air+cable", "mixed"));
  lists_.Write("PI_c.xml", List("Card", "dvbt", "dvbt"));
  lists_.Write("PI_d.xml", List("Other", "dvbt", "other"));
  ProgramCollector c(native_.Slash(), lists_.Slash());
  struct Case { int kind; std::vector<CString> names; };
  // "Cable" fits kind 1 after lower-casing and "air+cable" does not. Kind 2 fits nothing, and kind
  // 0 takes the three lists of "Card" in path order, leaving out the one of "Other".
  const Case cases[] = {{1, {L"cable"}}, {5, {L"dvbt"}}, {2, {}}, {0, {L"cable", L"mixed", L"dvbt"}}};
  for (const Case& k : cases) {
    std::vector<CString> names;
    for (const auto& [name, path] : c.ListDeviceProgramInfos(L"Card", k.kind)) names.push_back(name);
    EXPECT_EQ(k.names, names) << k.kind;
  }
}

TEST_F(ProgramCollectorTest, CountryListsAndForwards) {
  ProgramCollector c(native_.Slash(), lists_.Slash());
  auto list = c.GetCountryList();
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(CString(L"Alpha"), list[0].first);
  EXPECT_EQ(900033, list[1].second);  // equal names: ascending id
  EXPECT_EQ(900044, list[2].second);
  auto iso = c.GetCountryIso3List();
  // Id 900001 is the lowest, though it stands last in the index.
  EXPECT_EQ(CString(L"USA"), iso[0].first);
  // No country has id 999: the standard falls back to 1, the name is null and the channel query
  // throws.
  EXPECT_EQ(1, c.GetCountryVideoStandard(999));
  EXPECT_EQ(nullptr, c.GetCountryName(999));
  EXPECT_THROW(c.GetContryChannels(999, 1, 2, -1, -1), std::invalid_argument);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
