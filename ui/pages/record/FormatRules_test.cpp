// FormatRules_test.cpp: the format choice entries per card mask, the details routing and the
// devices that share a choice.
#include "ui/pages/record/FormatRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace r = zanti::record;

// Checks the format and device rules as plain functions, with no page or harness. Most tests run a
// table of cases through one or two rules and print the failing input. Names joins the entry names
// with spaces, so a single comparison covers both the content and the order of a list.
std::string Names(const std::vector<r::FormatEntry>& entries) {
  std::string out;
  for (const r::FormatEntry& e : entries) out += (out.empty() ? "" : " ") + std::string(CStringA(e.item.name).GetString());
  return out;
}

TEST(FormatRules, AnalogEntriesFollowTheCardMask) {
  struct Case {
    LONG mask;
    const char* names;
  } const cases[] = {
      {0, ""},
      {4, ""},  // MPEG-4 lists nothing here
      {1 | 2 | 4 | 128, "MPEG1 MPEG2 WAV"},
      {0x1FF & ~4, "MPEG1 MPEG2 AVI VCD SVCD DVD WAV WMA WMV"},
      {512, "H.264_ATV iPod iPhone iPad AppleTV"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(r::AnalogChoiceEntries(c.mask)), c.names) << c.mask;
  // 0x3FF sets all ten bits, so every entry the analog list can offer is checked against the name
  // table.
  for (const r::FormatEntry& e : r::AnalogChoiceEntries(0x3FF)) EXPECT_EQ(e.bit, r::FormatBitOf(e.item.name));
}

TEST(FormatRules, StoredNameSelectsExactlyElseTheFirst) {
  const auto entries = r::AnalogChoiceEntries(1 | 2 | 8);
  // The mask lists "MPEG1", "MPEG2" and "AVI", which puts "AVI" at 2. The two zeros below are the
  // fallback and not a match: one name differs in case, the other is not in the list.
  EXPECT_EQ(r::ChoiceIndexOf(entries, L"AVI"), 2);
  EXPECT_EQ(r::ChoiceIndexOf(entries, L"avi"), 0);
  EXPECT_EQ(r::ChoiceIndexOf(entries, L"DVD"), 0);
  EXPECT_EQ(r::ChoiceIndexOf({}, L"AVI"), -1);
}

// Page and details are separate answers: "VCD" and "SVCD" map to page 43 but offer no details. The
// empty name has bit 0 and gets neither.
TEST(FormatRules, DetailsPagePerFormat) {
  struct Case {
    const wchar_t* name;
    int page;
    bool details;
  } const cases[] = {{L"MPEG1", 43, true}, {L"MPEG2", 43, true},    {L"DVD", 43, true},   {L"VCD", 43, false},
                     {L"SVCD", 43, false}, {L"AVI", 44, true},      {L"WAV", 44, true},   {L"WMA", 107, true},
                     {L"WMV", 107, true},  {L"H.264_ATV", 86, true}, {L"iPod", 0, false}, {L"AppleTV", 0, false},
                     {L"", 0, false}};
  for (const Case& c : cases) {
    const CString name(c.name);
    EXPECT_EQ(r::DetailsPageOf(r::FormatBitOf(name), name), c.page) << CStringA(name).GetString();
    EXPECT_EQ(r::HasFormatDetails(name), c.details) << CStringA(name).GetString();
  }
  EXPECT_EQ(r::FormatNameOf(8), L"AVI");
  // 0 stands for no format and must still give a name, not an empty string.
  EXPECT_EQ(r::FormatNameOf(0), L"Unknow");
}

// "Card#1" with "Card#1#B" shows that containing the name is not enough: with a single '#' the
// current name has no shared part.
TEST(FormatRules, RelatedDevicesShareANonEmptyPart) {
  struct Case {
    const wchar_t* current;
    const wchar_t* other;
    bool related;
  } const cases[] = {
      {L"Card#1#A", L"Card#1#B", true},
      {L"Card#1#A", L"Card#1#A", false},  // itself
      {L"Card#1#A", L"Card#2#B", false},
      {L"Tuner A", L"Tuner B", false},  // no shared part: no other device
      {L"Card#1", L"Card#1#B", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(r::IsRelatedDevice(c.current, c.other), c.related) << CStringA(c.current).GetString() << " / "
                                                                  << CStringA(c.other).GetString();
}

}  // namespace
