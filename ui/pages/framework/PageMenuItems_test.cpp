// PageMenuItems_test.cpp: the input-source items by kind, numbering and mode, and the language
// names from the locale list and the language map file.
#include "ui/pages/framework/PageMenuItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/testing/TempDir.h"

namespace {

using zanti::pages::InputSourceMenuItems;
using zanti::pages::LanguageNameOfCode;
using zanti::pages::SourceMenuItem;
using ZANTITV::DEVICE::InSourceEntry;

// Checks the generated menu items against a table of source lists, and the language lookup against
// a small map file written for the test. The skin is replaced by a function that returns "t" and
// the text id, so an expected item such as "t116 2" shows both the text chosen and the numbering.
// Item ids are 6020 plus the entry's index, which leaves gaps where an entry is skipped.
struct SourceCase {
  const char* name;
  std::vector<InSourceEntry> sources;
  bool audioOnly;
  int pageId;
  bool hideDmbth;
  std::vector<std::pair<UINT, std::wstring>> items;
};

TEST(InputSourceItems, ByKindNumberAndMode) {
  const SourceCase cases[] = {
      {"two composite inputs are numbered",
       {{L"a", 1, 0}, {L"c1", 2, 1}, {L"c2", 2, 2}},
       false, 3, false,
       {{6020, L"t115"}, {6021, L"t116 1"}, {6022, L"t116 2"}}},
      {"one composite alone", {{L"c", 2, 1}}, false, 3, false, {{6020, L"t116"}}},
      {"two digital inputs with their names",
       {{L"DVB-T", 5, 0}, {L"ATSC", 8, 0}},
       false, 3, false,
       {{6020, L"t309 1(DVB-T)"}, {6021, L"t309 2(ATSC)"}}},
      {"radio lists FM and digital radio",
       {{L"tv", 1, 0}, {L"fm", 4, 0}, {L"dvb", 5, 0}},
       true, 3, false,
       {{6021, L"t118"}, {6022, L"t152"}}},
      {"ATSC QAM is never listed", {{L"qam", 9, 0}, {L"atsc", 8, 0}}, false, 3, false, {{6021, L"t309"}}},
      {"DMB-TH hidden and not counted",
       {{L"dvbt", 5, 0}, {L"dmb", 10, 0}},
       false, 3, true,
       {{6020, L"t309"}}},
      {"no component or HDMI on page 45",
       {{L"yuv", 11, 0}, {L"hdmi", 12, 0}, {L"vga", 13, 0}},
       false, 45, false,
       {{6022, L"t740"}}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = InputSourceMenuItems(c.sources, c.audioOnly, c.pageId, c.hideDmbth, [](int id) {
      CString text;
      text.Format(L"t%d", id);
      return text;
    });
    std::vector<std::pair<UINT, std::wstring>> got;
    // Copied into std::wstring so that the pairs compare by content.
    for (const SourceMenuItem& item : items) got.emplace_back(item.id, std::wstring(static_cast<LPCWSTR>(item.text)));
    EXPECT_EQ(got, c.items);
  }
}

TEST(InputSourceItems, StopAtTheCommandBlock) {
  std::vector<InSourceEntry> sources;
  // Twelve entries of one listed kind, so that only the limit can shorten the menu.
  for (int i = 0; i < 12; ++i) sources.emplace_back(CString(L"c"), 2, i);
  const auto items = InputSourceMenuItems(sources, false, 3, false, [](int) { return CString(L"x"); });
  // Stops the test on a wrong size, because back() needs a non-empty vector.
  ASSERT_EQ(items.size(), 10u);
  // The tenth entry has index 9, hence 6020 + 9.
  EXPECT_EQ(items.back().id, 6029u);
}

TEST(LanguageNames, LocaleThenMapFileThenTheCode) {
  zplatform::base::testing::TempDir dir("language-map");
  const std::filesystem::path map = dir.path() / "iso639-3.map";
  // The stream is a temporary, so the file is closed at the end of this statement, before the
  // first lookup reads it.
  std::ofstream(map) << "[ISO 639-3]\nqaa=Reserved Tongue\n";
  const CString file(map.string().c_str());
  EXPECT_STREQ(LanguageNameOfCode(L"qaa", file), L"Reserved Tongue");
  EXPECT_STREQ(LanguageNameOfCode(L"qzz", file), L"qzz") << "no line: the code itself";
  // "enu" is the Windows abbreviation for US English, given in lower case to cover the
  // upper-casing as well. The checks below leave the exact name open.
  const CString english = LanguageNameOfCode(L"enu", file);
  EXPECT_FALSE(english.IsEmpty());
  EXPECT_EQ(english.Find(L'('), -1) << "cut before the bracket";
  EXPECT_NE(english, CString(L"enu")) << "a known locale's abbreviation gives its language";
}

}  // namespace
