// HostileInput_test.cpp: damaged, hostile or unknown programme files end the run without a
// message, say why, and leave neither a request file nor a changed input behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "iepg/ZantiIEPGApp.h"
#include "iepg/testing/IepgFixture.h"

namespace zanti::iepg::testing {
namespace {

using HostileInput = IepgTest;

// Turns each byte into one wide character without decoding UTF-8, so it suits ASCII paths only.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Everything outside station and extra is well formed, so a case fails for the one thing it
// changes. extra lands between the XML declaration and the root element, the place for a document
// type.
std::string Program(const std::string& station, const std::string& extra = "") {
  return "<?xml version=\"1.0\"?>\n" + extra + "<tvProgramWatchInfo><program>" + station +
         "<title>T</title><start>2027-01-05T18:30:00Z</start><duration>30</duration></program></tvProgramWatchInfo>";
}

TEST_F(HostileInput, EndsWithoutMessageAndLeavesNothing) {
  TestMainWindow main;
  WriteInput("secret.txt", "TOPSECRET");
  // The external entity case names this file; its text could reach a request only if the entity
  // were followed.
  const std::string secret = scratch_ + "/secret.txt";
  // The declaration stays open here, and the case that uses it adds the closing "]>". Entity a is
  // 10 characters, b is 100, and k would be 10^11, while the file itself stays under a kilobyte
  // and so passes the size limit.
  std::string laughs = "<!DOCTYPE tvProgramWatchInfo [<!ENTITY a \"aaaaaaaaaa\">";
  for (char c = 'b'; c <= 'k'; ++c) {  // each entity is ten of the one before
    laughs += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(c - 1) + ";";
    laughs += "\">";
  }
  // The sealed samples give their length, 13, because a zero byte inside would otherwise end the
  // string early. "cut short" keeps 60 characters and so stops inside the station tag, right after
  // its name. "too big" is 4194305 bytes, one more than ConvertFile accepts, and minor 70000 is
  // above 65535, the largest 16-bit number.
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    bool sealed;
  } cases[] = {
      {"not XML", "a.tvpi", "this is no programme file", false},
      {"cut short", "b.tvpi", Program("<station mode=\"analog\" rf=\"12\"/>").substr(0, 60), false},
      {"sealed and damaged", "c.tvpi", std::string("ZFAKESEAL\x45\x23\x01\x00", 13) + "\x01\x02garbage", false},
      {"sealed for another service", "d.tvpi", std::string("ZFAKESEAL\x01\x00\x00\x00", 13) + "<a/>", false},
      {"external entity", "e.tvvi",
       Program("<station mode=\"analog\" rf=\"12\">&x;</station>",
               "<!DOCTYPE tvProgramWatchInfo [<!ENTITY x SYSTEM \"file://" + secret + "\">]>"),
       false},
      {"entities that grow", "f.tvvi", Program("<station mode=\"analog\" rf=\"12\">&k;</station>", laughs + "]>"),
       false},
      {"no programme", "g.tvpi", "<tvProgramInfo/>", false},
      {"sealed, no programme", "h.tvpi", "<tvProgramInfo/>", true},
      {"watch mode in other case", "i.tvvi", Program("<station mode=\"Analog\" rf=\"12\"/>"), false},
      {"watch without mode", "j.tvvi", Program("<station rf=\"12\"/>"), false},
      {"channel that is no number", "k.tvvi", Program("<station mode=\"analog\" rf=\"12a\"/>"), false},
      {"channel beyond 16 bits", "l.tvvi", Program("<station mode=\"digital\" major=\"7\" minor=\"70000\"/>"), false},
      {"major channel that is no number", "o.tvvi",
       Program("<station mode=\"digital\" rf=\"31\" major=\"7a\" minor=\"1\"/>"), false},
      {"unknown kind of file", "m.xml", Program("<station mode=\"analog\" rf=\"12\"/>"), false},
      {"too big", "n.tvpi", std::string((4 << 20) + 1, ' '), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = WriteInput(c.file, c.bytes, c.sealed);
    const std::string before = ReadAll(input);
    // A new application for each case, so the count of reports below belongs to this case alone.
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(input)), kIepgNotPosted);
    // An assertion and not an expectation, because the next line reads reports[0]. It ends the
    // whole test, so later cases do not run after it.
    ASSERT_EQ(app.reports.size(), 1u);
    EXPECT_FALSE(app.reports[0].empty());
    EXPECT_TRUE(app.boxes.empty());
    EXPECT_TRUE(RequestFiles().empty());
    EXPECT_TRUE(main.Taken().empty());
    // The converter hands the path to the decryption library and then loads the same path, so a
    // sealed file may be changed in place; all other inputs must keep their bytes.
    if (!c.sealed) {
      EXPECT_EQ(ReadAll(input), before);
    }
  }
}

// Opening a pipe that has no writer blocks, so a handler that opened its input before looking at
// the file's kind would hang here instead of failing.
TEST_F(HostileInput, InputThatIsNoFileIsRefused) {
  const std::string folder = scratch_ + "/folder.tvpi";
  mkdir(folder.c_str(), 0700);
  const std::string fifo = scratch_ + "/pipe.tvpi";
  // Without the pipe this input would only repeat the missing file case.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& input : {folder, fifo, scratch_ + "/missing.tvpi"}) {
    TestIepgApp app(program_);
    EXPECT_EQ(app.RunWith(Wide(input)), kIepgNotPosted) << input;
    EXPECT_EQ(app.reports.size(), 1u) << input;
    EXPECT_TRUE(RequestFiles().empty()) << input;
  }
}

// The converter loads the library, looks up its export and then reads the key. Each case breaks
// one of these steps, while the programme file itself is a good one.
TEST_F(HostileInput, MissingLibraryOrKeyEndsTheConversion) {
  struct Case {
    const char* name;
    std::wstring program;
    bool dropKey;
  } cases[] = {
      {"no library beside the program", L"" ZANTI_BIN_DIR L"/xsl/ZantiIEPG", false},
      {"library without its export", L"" IEPG_TEST_DIR L"/noexport/ZantiIEPG", false},
      {"no key in the machine hive", program_, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.dropKey) {
      // Nothing in this test puts the value back, so this case has to stay the last; one placed
      // after it would fail for want of the key.
      DeleteMachineValue(L"T_Data");
    }
    const std::string input = WriteInput("a.tvpi", Program("<station mode=\"analog\" rf=\"12\"/>"));
    TestIepgApp app(c.program);
    EXPECT_EQ(app.RunWith(Wide(input)), kIepgNotPosted);
    EXPECT_EQ(app.reports.size(), 1u);
    EXPECT_TRUE(RequestFiles().empty());
  }
}

}  // namespace
}  // namespace zanti::iepg::testing
