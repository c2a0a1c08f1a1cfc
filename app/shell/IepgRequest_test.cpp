// IepgRequest_test.cpp: the iEPG record request as outside input: which texts parse and which
// are refused, the UTC start in local time, and the request folder's checks (private folder,
// plain names, no links, bounded size) on reading and deleting.
#include "app/shell/IepgRequest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/schedule/ScheduleTime.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zanti::shell::IepgRecordRequest;
using zanti::shell::IepgRequestPlace;
using zplatform::base::testing::TempDir;
using zplatform::base::testing::WriteFileBytes;

// A request with the given inner nodes of Record.
std::string Request(const std::string& record) {
  // Adds just the declaration and the two outer elements, so a row can leave out or spoil any
  // single value.
  return "<?xml version=\"1.0\"?><ZantiIEPG><Record>" + record + "</Record></ZantiIEPG>";
}
// Takes the parts as text, not numbers, so that rows can pass values such as "257" or "24" that no
// valid date holds.
std::string Start(const std::string& year, const std::string& month, const std::string& day, const std::string& hour,
                  const std::string& minute) {
  return "<StartTime><Year>" + year + "</Year><Month>" + month + "</Month><Day>" + day + "</Day><Hour>" + hour +
         "</Hour><Minutes>" + minute + "</Minutes></StartTime>";
}
// The valid request shared by the tests below: 12:00 UTC on 27 December 2026, for 30 minutes. The
// local-time test depends on these exact values.
const std::string kAnalog = "<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
                            Start("2026", "12", "27", "12", "0") + "<Title>News</Title>";

// Each refused row differs from a valid request in one respect, so it exercises one check. The
// month 257 would be 1 in eight bits, 70000 exceeds SHRT_MAX, and 2026 is not a leap year. The
// last row is well-formed XML padded with spaces, so only the size limit can refuse it.
TEST(ParseIepgRequestText, ReadsEachModeAndRefusesWhatIsMissingMalformedOrOutOfRange) {
  const struct {
    const char* what;
    std::string text;
    HRESULT result;
    // Refused rows leave these at their defaults; they are compared only when the expected result
    // is S_OK.
    int mode = 0, major = 0, minor = 0;
  } rows[] = {
      {"analog", Request(kAnalog), S_OK, 1, 0, 0},
      {"digital with its two numbers",
       Request("<RFChannel>30</RFChannel><Mode>digital</Mode><MajorChannel>7</MajorChannel><MinorChannel>1</MinorChannel>"
               "<Duration>60</Duration>" + Start("2026", "2", "28", "23", "59") + "<Title>Film</Title>"),
       S_OK, 2, 7, 1},
      {"another mode parses as neither",
       Request("<RFChannel>7</RFChannel><Mode>cable</Mode><Duration>30</Duration>" + Start("2026", "1", "1", "0", "0") +
               "<Title>x</Title>"),
       S_OK, 0, 0, 0},
      {"digital without its minor number",
       Request("<RFChannel>30</RFChannel><Mode>digital</Mode><MajorChannel>7</MajorChannel><Duration>60</Duration>" +
               Start("2026", "1", "1", "0", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"no title", Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
                           Start("2026", "12", "27", "12", "0")),
       E_FAIL},
      {"a channel that is not a number",
       Request("<RFChannel>seven</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
               Start("2026", "12", "27", "12", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"a channel past 16 bits",
       Request("<RFChannel>70000</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
               Start("2026", "12", "27", "12", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"a month past 8 bits that would wrap to a real one",
       Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
               Start("2026", "257", "27", "12", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"a day that does not exist", Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
                                            Start("2026", "2", "29", "12", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"hour 24", Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
                          Start("2026", "2", "1", "24", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"no minutes to record", Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>0</Duration>" +
                                       Start("2026", "2", "1", "1", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"a negative duration", Request("<RFChannel>7</RFChannel><Mode>analog</Mode><Duration>-5</Duration>" +
                                      Start("2026", "2", "1", "1", "0") + "<Title>x</Title>"),
       E_FAIL},
      {"not XML", "RFChannel=7", E_FAIL},
      {"longer than any request", Request(kAnalog + std::string(zanti::shell::kMaxIepgRequestBytes, ' ')), E_FAIL},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    IepgRecordRequest request;
    // A marker to show that a failed parse does not write to the record, not even the fields it
    // read before the failure.
    request.title = L"untouched";
    EXPECT_EQ(zanti::shell::ParseIepgRequestText(row.text, &request), row.result);
    if (row.result != S_OK) {
      EXPECT_EQ(request.title, L"untouched");
      // A refused request has no values worth comparing, so the mode and channel checks are
      // skipped.
      continue;
    }
    EXPECT_EQ(request.mode, row.mode);
    EXPECT_EQ(request.majorChannel, row.major);
    EXPECT_EQ(request.minorChannel, row.minor);
  }
  // The text is valid here, so the missing record is the only possible cause of the error.
  EXPECT_EQ(zanti::shell::ParseIepgRequestText(Request(kAnalog), nullptr), E_INVALIDARG);
}

// The title refers to an entity that names a local file. The test holds the parser to one thing:
// that file's content must not arrive in the title.
TEST(ParseIepgRequestText, AnExternalEntityIsNeverFetched) {
  const std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE z [<!ENTITY t SYSTEM \"file:///etc/passwd\">]>"
      "<ZantiIEPG><Record><RFChannel>7</RFChannel><Mode>analog</Mode><Duration>30</Duration>" +
      Start("2026", "12", "27", "12", "0") + "<Title>&t;</Title></Record></ZantiIEPG>";
  IepgRecordRequest request;
  // Both outcomes are accepted, refusing the document or parsing it without the entity's content.
  // Only a successful parse leaves a title to look at.
  if (zanti::shell::ParseIepgRequestText(text, &request) == S_OK) {
    EXPECT_EQ(request.title.Find(L"root"), -1);
  }
}

TEST(ParseIepgRequestText, TheUtcStartIsShownInLocalTime) {
  // In a POSIX TZ value the sign is reversed, so "JST-9" is nine hours ahead of UTC.
  zplatform::base::testing::ScopedEnv zone("TZ", "JST-9");
  // Makes the C library take up the changed TZ before any local time is computed.
  tzset();
  IepgRecordRequest request;
  ASSERT_EQ(zanti::shell::ParseIepgRequestText(Request(kAnalog), &request), S_OK);
  EXPECT_EQ(request.title, L"News");
  EXPECT_EQ(request.rfChannel, 7);
  EXPECT_EQ(request.duration, 30);
  std::tm local{};
  ASSERT_TRUE(ZANTITV::SCHEDULE::ScheduleTime(zanti::shell::IepgStartSeconds(request)).GetLocalFields(local));
  // 12:00 UTC plus nine hours is 21:00, still on the 27th. A start wrongly read as local time
  // would show 12 here.
  EXPECT_EQ(local.tm_hour, 21);
  EXPECT_EQ(local.tm_min, 0);
  EXPECT_EQ(local.tm_mday, 27);
}

// Gives each test its own temporary directory with a "requests" folder inside. Files placed beside
// that folder stand for things a request must not reach.
class RequestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.path() / "requests");
    // Set explicitly because the mode of a new directory depends on the umask, and with group or
    // other bits left on, every read in these tests would be refused.
    chmod((folder_.path() / "requests").c_str(), 0700);
  }
  // The trailing slash leaves nothing after the last separator, so the leaf is just the file name.
  // Without it "requests" would become the start of each file name.
  CString DataPath() const { return folder_.Wide("requests") + L"/"; }
  TempDir folder_{"iepg-requests"};
};

TEST_F(RequestFolder, OnlyPlainNamesInsideTheFolderAreLocated) {
  IepgRequestPlace place;
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"3.iepg", &place));
  EXPECT_EQ(place.folder, folder_.Narrow("requests"));
  EXPECT_EQ(place.leaf, "3.iepg");
  // The backslash counts as a separator: the folder is still "requests", and "req" is put in front
  // of the file name.
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(folder_.Wide("requests") + L"\\req", L"3.iepg", &place));
  EXPECT_EQ(place.leaf, "req3.iepg");
  // With an empty prefix rest the leaf is the name itself, so these cover climbing out, a
  // subfolder, a backslash, no name at all and the folder itself.
  for (const wchar_t* name : {L"../3.iepg", L"a/3.iepg", L"..\\x", L"", L"."}) {
    SCOPED_TRACE(zplatform::base::WideToUtf8(name));
    EXPECT_FALSE(zanti::shell::LocateIepgRequest(DataPath(), name, &place));
  }
  // A prefix that does not start with a slash would depend on the current directory, so it is
  // refused even with a good file name.
  EXPECT_FALSE(zanti::shell::LocateIepgRequest(L"relative/", L"3.iepg", &place));
}

TEST_F(RequestFolder, ReadsARequestAndRefusesLinksOtherFilesAndSharedFolders) {
  IepgRequestPlace place;
  ASSERT_TRUE(WriteFileBytes(folder_.path() / "requests" / "1.iepg", Request(kAnalog)));
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"1.iepg", &place));
  std::string text, why;
  ASSERT_TRUE(zanti::shell::ReadIepgRequestFile(place, &text, &why)) << why;
  // The bytes must come back unchanged, as the parser gets exactly what was read.
  EXPECT_EQ(text, Request(kAnalog));

  ASSERT_TRUE(WriteFileBytes(folder_.path() / "secret", "the user's own file"));
  // The link lies inside the private folder and has a plain name, so locating it succeeds and only
  // the open can refuse it.
  std::filesystem::create_symlink(folder_.path() / "secret", folder_.path() / "requests" / "2.iepg");
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"2.iepg", &place));
  // Replaces the text of the earlier read, so that the check below shows a failed read leaves the
  // output alone.
  text = "kept";
  EXPECT_FALSE(zanti::shell::ReadIepgRequestFile(place, &text, &why));
  EXPECT_EQ(text, "kept");
  // Deleting a link removes the link, never what it points at.
  EXPECT_TRUE(zanti::shell::DeleteIepgRequestFile(place));
  // The target survives because unlinkat acts on the directory entry, not on what it leads to.
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "secret"));

  // A directory can be opened read-only, so this one gets past the open and is refused by the
  // regular-file check.
  std::filesystem::create_directory(folder_.path() / "requests" / "4.iepg");
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"4.iepg", &place));
  EXPECT_FALSE(zanti::shell::ReadIepgRequestFile(place, &text, &why));

  // One byte over the limit, 65537 in all, so an off-by-one in the size check would show.
  ASSERT_TRUE(WriteFileBytes(folder_.path() / "requests" / "5.iepg",
                             std::string(zanti::shell::kMaxIepgRequestBytes + 1, 'x')));
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"5.iepg", &place));
  EXPECT_FALSE(zanti::shell::ReadIepgRequestFile(place, &text, &why));

  // 1.iepg was readable above and has not changed; the folder's new mode is the only reason for
  // the refusals that follow.
  chmod((folder_.path() / "requests").c_str(), 0777);
  ASSERT_TRUE(zanti::shell::LocateIepgRequest(DataPath(), L"1.iepg", &place));
  EXPECT_FALSE(zanti::shell::ReadIepgRequestFile(place, &text, &why));
  EXPECT_FALSE(zanti::shell::DeleteIepgRequestFile(place));
  // Deleting applies the same folder check, so a refused delete must leave the file in place.
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "requests" / "1.iepg"));
}

}  // namespace
