// RecProgInfo_test.cpp: golden bytes, sameness, appends, deletes and damaged record files.
#include "engine/program/RecProgInfo.h"

#include <gtest/gtest.h>

#include "engine/program/PlayListInfo.h"
#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

using zanti::program::testing::TempFolder;

// Checks the archived bytes of a record, the sameness rule, and appending, reading and deleting on
// real files in a temporary folder, then saving and loading of a play list. Record plans the end
// one hour after the start, so the time handed to AppendRecord decides whether a recording counts
// as stopped early. The damage cases compare the file's bytes afterwards, because a refused read
// or delete must leave them alone.
CRecProgInfo Record(const wchar_t* title, int64_t start, std::vector<const wchar_t*> files) {
  CRecProgInfo r;
  r.m_strTitle = title;
  r.m_tStart = start;
  r.m_tEnd = start + 3600;
  r.m_nFormat = 2;
  r.m_nSourceKind = 5;
  for (auto f : files) r.m_Files.emplace_back(f, true);
  return r;
}

// A space follows the last byte too, so an expected text must end with one. The buffer holds two
// digits, the space and the terminator.
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

TEST(CRecProgInfo, GoldenBytesOfOneRecord) {
  // The numbers all differ, so two fields stored in swapped order would change the bytes.
  CRecProgInfo r;
  r.m_strTitle = L"A";
  r.m_tStart = 1;
  r.m_tEnd = 2;
  r.m_nFormat = 3;
  r.m_nStatus = 4;
  r.m_nKind = 5;
  r.m_nSourceKind = 6;
  r.m_nProgramValue = 7;
  r.m_Files.emplace_back(L"f", false);
  std::string bytes = StoreRecords({r});
  // A time takes twelve bytes, four fixed ones and then the seconds in eight, low byte first. The
  // closing line is the file count, the path "f" and the state 0.
  EXPECT_EQ(
      "FF FF 01 00 0C 00 43 52 65 63 50 72 6F 67 49 6E 66 6F "  // new class, schema 1, "CRecProgInfo"
      "FF FE FF 01 41 00 FF FE FF 00 FF FE FF 00 "              // title "A", two empty texts
      "0A 00 00 80 01 00 00 00 00 00 00 00 0A 00 00 80 02 00 00 00 00 00 00 00 "
      "FF FE FF 00 "                                            // text 4
      "03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00 "
      "01 00 00 00 FF FE FF 01 66 00 00 00 00 00 ",
      Hex(bytes));
}

TEST(CRecProgInfo, SamenessRules) {
  // IsSame compares the ends in local time, so the zone is fixed. The end of 4600 is 01:16:40 in
  // UTC, which keeps the ends one and two seconds later within the same minute.
  setenv("TZ", "UTC", 1);
  tzset();
  CRecProgInfo a = Record(L"t", 1000, {L"/v/a.mpg", L"/v/b.mpg"});
  struct Case { const char* what; std::function<void(CRecProgInfo&)> change; bool same; };
  // 31 days after 1 January is 1 February at the same time of day, so only the month tells those
  // ends apart. The case with one file is the same because the second path has no partner to be
  // compared with.
  const Case cases[] = {
      {"identical", [](CRecProgInfo&) {}, true},
      {"end one second later", [](CRecProgInfo& r) { r.m_tEnd += 1; }, true},
      {"end two seconds later", [](CRecProgInfo& r) { r.m_tEnd += 2; }, false},
      {"end a month later", [](CRecProgInfo& r) { r.m_tEnd += 31 * 86400; }, false},
      {"one file in other case", [](CRecProgInfo& r) { r.m_Files = {CRecFileState(L"/V/A.MPG", true)}; }, true},
      {"other file", [](CRecProgInfo& r) { r.m_Files = {CRecFileState(L"/v/c.mpg", true)}; }, false},
      {"title case", [](CRecProgInfo& r) { r.m_strTitle = L"T"; }, false},
      {"status", [](CRecProgInfo& r) { r.m_nStatus = 3; }, false},
      {"spare ignored", [](CRecProgInfo& r) { r.m_nSpare = 9; }, true},
  };
  for (const Case& c : cases) {
    CRecProgInfo b = a;
    c.change(b);
    EXPECT_EQ(c.same, a.IsSame(b)) << c.what;
  }
  CRecProgInfo copy;
  // A spare value set beforehand shows that Copy leaves the target's own value in place.
  copy.m_nSpare = 5;
  copy.Copy(a);
  EXPECT_EQ(5, copy.m_nSpare);
  EXPECT_TRUE(copy.IsSame(a));
}

TEST(RecordFile, AppendListAndDeleteTheMiddle) {
  TempFolder dir("rec");
  CString path = dir.File("RecVideo.dat");
  // The planned ends are 4600, 5600 and 6600. With now at 5000 the first recording ran its full
  // time, and the other two were stopped early.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AppendRecord(path, Record(L"r", 1000 * (i + 1), {L"/nonexistent/x"}), 5000));
  std::vector<CRecProgInfo> list;
  ASSERT_TRUE(ReadRecordFile(path, &list));
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(5000, list[0].m_tEnd);
  EXPECT_EQ(3, list[2].m_nStatus);  // stopped before its planned end of 6600
  EXPECT_EQ(0, list[0].m_nStatus);
  // The media file does not exist, and the deletion must succeed all the same.
  ASSERT_TRUE(DeleteRecord(path, list[1]));
  std::string bytes = dir.Read("RecVideo.dat");
  // The length of the first record stored alone is the offset at which the second object begins in
  // the rewritten file.
  size_t firstLength = StoreRecords({list[0]}).size();
  ASSERT_GE(bytes.size(), firstLength + 2);
  EXPECT_EQ('\x01', bytes[firstLength]);  // the second object is a class reference 0x8001
  EXPECT_EQ('\x80', bytes[firstLength + 1]);
  ASSERT_TRUE(ReadRecordFile(path, &list));
  ASSERT_EQ(2u, list.size());
  EXPECT_EQ(1000, list[0].m_tStart);
  EXPECT_EQ(3000, list[1].m_tStart);
}

TEST(RecordFile, DamagedFilesKeepTheirRecordsAndTheirBytes) {
  TempFolder dir("rec_bad");
  // Neither record has files, so both end in a four-byte file count of 0, which the cases below
  // cut short or replace.
  std::string two = StoreRecords({Record(L"a", 1, {}), Record(L"b", 2, {})});
  struct Case { const char* what; std::string bytes; size_t listed; };
  // Listed is the number of whole records before the damage. The third case overwrites the last
  // file count with 0x7FFFFFFF, far more files than the remaining bytes could hold. Literals with
  // zero bytes inside pass their length, as the string would otherwise end at the first zero.
  const Case cases[] = {
      {"truncated last", two.substr(0, two.size() - 3), 1},
      {"huge string length", two + std::string("\xFF\xFF\x01\x00\x0C\x00" "CRecProgInfo\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 25), 2},
      {"huge file count", two.substr(0, two.size() - 4) + "\xFF\xFF\xFF\x7F", 1},
      {"other class", std::string("\xFF\xFF\x01\x00\x03\x00" "Foo", 9), 0},
      {"wrong schema", std::string("\xFF\xFF\x02\x00\x0C\x00" "CRecProgInfo", 18), 0},
  };
  for (const Case& c : cases) {
    dir.Write("RecAudio.dat", c.bytes);
    std::vector<CRecProgInfo> list;
    EXPECT_FALSE(ReadRecordFile(dir.File("RecAudio.dat"), &list)) << c.what;
    EXPECT_EQ(c.listed, list.size()) << c.what;
    if (!list.empty()) {
      // The first record was read intact, yet deleting it is refused, since the file could not be
      // read whole.
      EXPECT_FALSE(DeleteRecord(dir.File("RecAudio.dat"), list[0])) << c.what;
    }
    EXPECT_EQ(c.bytes, dir.Read("RecAudio.dat")) << c.what;
  }
  std::vector<CRecProgInfo> none;
  EXPECT_TRUE(ReadRecordFile(dir.File("missing.dat"), &none));
  EXPECT_TRUE(none.empty());
}

TEST(RecordFile, DeleteAllRemovesMediaAndTheFile) {
  TempFolder dir("rec_all");
  dir.Write("media.mpg", "x");
  CString path = dir.File("RecVideo.dat");
  AppendRecord(path, Record(L"r", 1, {dir.File("media.mpg")}), 10);
  std::vector<CRecProgInfo> list;
  ReadRecordFile(path, &list);
  DeleteAllRecords(path, &list);
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(dir.Exists("media.mpg"));
  EXPECT_FALSE(dir.Exists("RecVideo.dat"));
}

TEST(CPlayListInfo, SaveLoadAndDamagedEnd) {
  TempFolder dir("playlist");
  CPlayListInfo* list = LoadPlayList(CString(dir.path().c_str()));
  ASSERT_NE(nullptr, list);
  EXPECT_TRUE(list->m_Paths.empty());
  // The path of 300 characters is too long for a one-byte length and brings the longer length form
  // into the file.
  list->m_Paths = {L"/m/a.mp3", L"/m/b.mp3", CString(L'x', 300)};
  ASSERT_TRUE(CPlayListInfo::Save(list));
  std::string bytes = dir.Read("Playback.dat");
  // The length byte FF announces a two-byte length, low byte first: 2C 01 is 0x012C, or 300.
  EXPECT_NE(std::string::npos, bytes.find(std::string("\xFF\xFE\xFF\xFF\x2C\x01", 6)));
  list = LoadPlayList(CString(dir.path().c_str()));
  ASSERT_EQ(3u, list->m_Paths.size());
  EXPECT_EQ(CString(L"/m/b.mp3"), list->m_Paths[1]);
  list->m_Paths.clear();
  ASSERT_TRUE(CPlayListInfo::Save(list));
  EXPECT_EQ("", dir.Read("Playback.dat"));
  // The last path takes 600 bytes of text, so cutting 10 damages only that one and the first two
  // still load.
  dir.Write("Playback.dat", bytes.substr(0, bytes.size() - 10));
  list = LoadPlayList(CString(dir.path().c_str()));
  EXPECT_EQ(2u, list->m_Paths.size());
  delete list;
  // Loading a damaged list must not rewrite it, so the shortened size remains.
  EXPECT_EQ(bytes.size() - 10, dir.Read("Playback.dat").size());
  CPlayListInfo* unwritable = new CPlayListInfo();
  // The folder does not exist, so the file cannot be created and Save has to report it.
  unwritable->m_strFileName = L"/nonexistent/dir/Playback.dat";
  EXPECT_FALSE(CPlayListInfo::Save(unwritable));
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
