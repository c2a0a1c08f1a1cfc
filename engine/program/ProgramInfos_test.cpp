// ProgramInfos_test.cpp: the list file round trip, reading rules, searches and stepping.
#include "engine/program/ProgramInfos.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/program/FileScrambler.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

using testing::TempFolder;

BaseProgramInfo* Rec(int uid, const wchar_t* ch, int enable = 1, int scrambled = 0, int service = 1) {
  auto* p = new BaseProgramInfo();
  p->uid = uid;
  p->ch = ch;
  p->enable = enable;
  p->isscramble = scrambled;
  p->servicetype = service;
  return p;
}

// Writes a deciphered list text as an enciphered list file.
void WriteList(const TempFolder& dir, const char* name, const std::string& xml) {
  std::string enc;
  ScrambleBytes(xml, &enc, GetListFileKey());
  dir.Write(name, enc);
}

std::string Expect(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "no throw";
}

TEST(ProgramInfosFile, RoundTripThroughTheEncipheredFile) {
  TempFolder dir("pi_round");
  {
    ProgramInfos list(dir.File("PI_49_1_2.xml"));
    list.name = L"Antenna";
    list.device = L"Card #1";
    list.SetType(L"digital");
    list.SetSubtype(L"dvbt");
    list.country = L"49";
    auto* p = Rec(7, L"12");
    p->MajorCh = -1;
    p->RFCh = 0;
    p->SwitchInput = 255;
    p->SwitchCmd[3] = 0;
    p->frequency = {506000, 167, 8, L""};
    p->username = L"Ä & <Kanal>";
    p->SatelliteName = L"Astra";
    DeviceVideoSettings s;
    s.devicename = L"Card #1";
    s.hue = -3;
    s.NREnabled = 1;
    p->overlaySettings.push_back(s);
    p->rendererSettings.push_back(s);
    ProgramRatingEntry r;
    r.region = 1;
    ProgramRatingEntry::SetText(r.Rating, 153, L"TV-PG");
    p->ratings.push_back(r);
    list.AddProgram(p);
    list.AddProgram(Rec(3, L"5"));
    ASSERT_EQ(1, list.Save());
    EXPECT_EQ(0, list.IsModified());
  }
  std::string enc = dir.Read("PI_49_1_2.xml");
  EXPECT_EQ(std::string::npos, enc.find("<programs"));  // enciphered on disk
  std::string plain;
  UnscrambleBytes(enc, &plain, GetListFileKey());
  EXPECT_EQ(0u, plain.find("<?xml version='1.0' encoding='utf-8'?>\n<programs name=\"Antenna\" user=\"\" device=\"Card #1\" "
                           "type=\"digital\" subtype=\"dvbt\" country=\"49\" region=\"\" tvout=\"\" join=\"\">\n\t<program>\n"
                           "\t\t<enable>1</enable>\n"));
  EXPECT_EQ(std::string::npos, plain.find("<MajorCh>"));
  EXPECT_EQ(std::string::npos, plain.find("<RFCh>"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<SwitchInput>255</SwitchInput>\n"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<SwitchCmd3>0</SwitchCmd3>\n"));
  EXPECT_NE(std::string::npos, plain.find("<frequency offset=\"167\" bandwidth=\"8\">506000</frequency>"));
  EXPECT_NE(std::string::npos, plain.find("\t\t<device devicename=\"Card #1\">\n\t\t\t<brightness>0</brightness>\n"));

  ProgramInfos back(dir.File("PI_49_1_2.xml"));
  ASSERT_EQ(1, back.Load());
  EXPECT_EQ(0, back.IsModified());
  ASSERT_EQ(2, back.GetCount());
  EXPECT_EQ(3, back.GetAt(0)->uid);
  const BaseProgramInfo* p = back.GetAt(1);
  EXPECT_EQ(-1, p->MajorCh);
  EXPECT_EQ(0, p->RFCh);
  EXPECT_EQ(255, p->SwitchInput);
  EXPECT_EQ(506167, p->GetFrequency(0));
  EXPECT_EQ(8, p->frequency.bandwidth);
  EXPECT_EQ(CString(L"Ä & <Kanal>"), p->username);
  EXPECT_EQ(CString(L"Astra"), p->SatelliteName);
  ASSERT_EQ(1u, p->overlaySettings.size());
  EXPECT_EQ(-3, p->overlaySettings[0].hue);
  EXPECT_EQ(1, p->overlaySettings[0].NREnabled);
  ASSERT_EQ(1u, p->rendererSettings.size());
  ASSERT_EQ(1u, p->ratings.size());
  EXPECT_EQ(CString(L"TV-PG"), ProgramRatingEntry::GetText(p->ratings[0].Rating, 153));
  EXPECT_EQ(CString(L"Antenna"), back.name);
  EXPECT_EQ(49, back.GetCountryCode());
}

TEST(ProgramInfosFile, ReadingSortsByUidAndAppliesFieldRules) {
  TempFolder dir("pi_read");
  WriteList(dir, "l.xml",
            "<programs><program><uid>7</uid><enable>5</enable><SwitchInput>511</SwitchInput><Unknown>1</Unknown></program>"
            "<program><uid>3</uid><enable>-1</enable>"
            "<atsc-rating-region-0>2</atsc-rating-region-0><atsc-rating-AbbrevRating-0>ABCDEFGHIJKL</atsc-rating-AbbrevRating-0>"
            "<atsc-rating-region-1>0</atsc-rating-region-1><atsc-rating-region-2>4</atsc-rating-region-2></program>"
            "<program><uid>5</uid><frequency>600</frequency></program></programs>");
  ProgramInfos list(dir.File("l.xml"));
  ASSERT_EQ(1, list.Load());
  ASSERT_EQ(3, list.GetCount());
  EXPECT_EQ(3, list.GetAt(0)->uid);
  EXPECT_EQ(5, list.GetAt(1)->uid);
  EXPECT_EQ(7, list.GetAt(2)->uid);
  EXPECT_EQ(1, list.GetAt(2)->enable);
  EXPECT_EQ(0, list.GetAt(0)->enable);
  EXPECT_EQ(255, list.GetAt(2)->SwitchInput);
  EXPECT_EQ(600, list.GetAt(1)->frequency.frequency);
  EXPECT_EQ(0, list.GetAt(1)->frequency.offset);
  // A region-0 slot ends the rating list; abbreviations keep 10 characters.
  ASSERT_EQ(1u, list.GetAt(0)->ratings.size());
  EXPECT_EQ(CString(L"ABCDEFGHIJ"), ProgramRatingEntry::GetText(list.GetAt(0)->ratings[0].AbbrevRating, 11));
}

TEST(ProgramInfosFile, UnreadableFilesFailToLoadAndAreNotOverwritten) {
  TempFolder dir("pi_bad");
  dir.Write("garbage.xml", "this is no list at all");
  WriteList(dir, "wrongroot.xml", "<Programs/>");
  WriteList(dir, "broken.xml", "<programs><program>");
  for (const char* name : {"garbage.xml", "wrongroot.xml", "broken.xml", "missing.xml"}) {
    std::string before = dir.Read(name);
    {
      ProgramInfos list(dir.File(name));
      EXPECT_EQ(0, list.Load()) << name;
      EXPECT_EQ(0, list.GetCount());
    }
    EXPECT_EQ(before, dir.Read(name)) << name;
  }
}

TEST(ProgramInfosFile, SavingOnlyWhenModifiedAndDestructorSaves) {
  TempFolder dir("pi_save");
  {
    ProgramInfos list(dir.File("a.xml"));
    EXPECT_EQ(1, list.Save());
  }
  EXPECT_FALSE(dir.Exists("a.xml"));
  {
    ProgramInfos list(dir.File("a.xml"));
    list.SetType(L"analog");
  }
  EXPECT_TRUE(dir.Exists("a.xml"));
  // A folder that cannot take the temporary file: failure, old file untouched.
  ProgramInfos list(CString((dir.path() / "no" / "b.xml").c_str()));
  list.SetType(L"x");
  EXPECT_EQ(0, list.Save());
  EXPECT_EQ(1, list.IsModified());
  list.ClearModified();
}

TEST(ProgramInfosFile, ListFileKeyComesFromTheSetting) {
  TempFolder dir("pi_key");
  SetListFileKeySource([] { return CString(L"OtherKey"); });
  {
    ProgramInfos list(dir.File("k.xml"));
    list.AddProgram(Rec(1, L"1"));
  }
  SetListFileKeySource(nullptr);
  ProgramInfos withDefault(dir.File("k.xml"));
  EXPECT_EQ(0, withDefault.Load());
  SetListFileKeySource([] { return CString(L"OtherKey"); });
  ProgramInfos withSetting(dir.File("k.xml"));
  EXPECT_EQ(1, withSetting.Load());
  SetListFileKeySource(nullptr);
}

class ProgramInfosSearch : public ::testing::Test {
 protected:
  ProgramInfosSearch() : list_(CString((std::filesystem::temp_directory_path() / "never_written.xml").c_str())) {}
  ~ProgramInfosSearch() override { list_.ClearModified(); }
  ProgramInfos list_;
};

TEST_F(ProgramInfosSearch, ByChannelText) {
  list_.AddProgram(Rec(1, L"5", 1, 1));
  list_.AddProgram(Rec(2, L"5", 1, 0));
  list_.AddProgram(Rec(3, L"6", 0, 0));
  list_.AddProgram(Rec(4, L"7", 1, 0, 3));
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"5"), 0, 0); }));
  EXPECT_EQ(1, list_.Find(CString(L"5"), 0, 1)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"6"), 0, 1); }));
  EXPECT_EQ(4, list_.Find(CString(L"7"), 2, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"7"), 1, 0); }));
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(CString(L"7"), 5, 0); }));
}

TEST_F(ProgramInfosSearch, ByUidAndByFrequency) {
  list_.AddProgram(Rec(1, L"1"));
  list_.AddProgram(Rec(3, L"3", 0));
  list_.AddProgram(Rec(5, L"5", 1, 1));
  list_.GetAt(0)->frequency = {600, 10, 0, L""};
  list_.GetAt(0)->serviceid = 9;
  EXPECT_EQ(1, list_.Find(1, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(2, 0); }));
  EXPECT_EQ("Disable Object", Expect([&] { list_.Find(3, 1); }));
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(5, 0); }));
  EXPECT_EQ(5, list_.Find(5, 1)->uid);
  EXPECT_EQ(1, list_.Find(600, 9, 0)->uid);
  EXPECT_EQ("ProgramInfos::Find : Object Not Found", Expect([&] { list_.Find(610, 9, 0); }));
}

TEST_F(ProgramInfosSearch, FindNextQuirks) {
  struct Case {
    std::vector<int> eligible;  // per index: 1 eligible, 0 disabled, 2 scrambled
    int forward, fromUid;
    int expectUid;              // -1: throws "No Any Program Information"
  };
  const Case cases[] = {
      {{1, 0, 0}, 1, 0, -1},       // forward from index 0 does not wrap
      {{0, 1, 0}, 1, 1, 1},        // back at the start: the first eligible, itself
      {{1}, 1, 0, -1},
      {{1}, 0, 0, 0},
      {{1, 2, 0, 1}, 0, 2, 0},
      {{2, 1, 0, 1}, 0, 1, 3},     // scrambled index 0 passed over, continues at the last
      {{0, 0, 1}, 1, 99, 2},       // unknown uid: first eligible
      {{0, 0, 0}, 1, 99, -1},
      {{1, 1, 1}, 1, 1, 2},
  };
  for (const Case& c : cases) {
    ProgramInfos list(CString(L"/nonexistent/never.xml"));
    for (size_t i = 0; i < c.eligible.size(); ++i)
      list.AddProgram(Rec(static_cast<int>(i), L"1", c.eligible[i] != 0, c.eligible[i] == 2));
    std::string what = Expect([&] {
      BaseProgramInfo* p = list.FindNext(c.forward, c.fromUid, 0, 0);
      throw std::invalid_argument(std::to_string(p->uid));
    });
    EXPECT_EQ(c.expectUid < 0 ? std::string("No Any Program Information") : std::to_string(c.expectUid), what)
        << c.forward << " from " << c.fromUid;
    list.ClearModified();
  }
}

TEST_F(ProgramInfosSearch, MembershipEdgesAndFlags) {
  list_.AddProgram(Rec(1, L"1"));
  list_.ClearModified();
  list_.RemoveProgram(5);
  EXPECT_EQ(0, list_.IsModified());
  list_.InsertProgram(99, Rec(2, L"2"));
  EXPECT_EQ(2, list_.GetAt(1)->uid);
  BaseProgramInfo stranger;
  list_.ClearModified();
  list_.RemoveProgramPtr(&stranger);
  EXPECT_EQ(0, list_.IsModified());
  list_.RemoveProgramPtr(list_.GetAt(0));
  EXPECT_EQ(1, list_.GetCount());
  EXPECT_EQ(1, list_.IsModified());
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
