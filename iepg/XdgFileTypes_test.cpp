// XdgFileTypes_test.cpp: "/R" registers ".tvpi" and ".tvvi" with the desktop in scratch XDG
// folders: valid desktop entries, the MIME package, the default lines, and nothing lost.
#include "iepg/XdgFileTypes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "iepg/ZantiIEPGApp.h"
#include "iepg/testing/IepgFixture.h"

namespace zanti::iepg::testing {
namespace {

using FileTypeRegistration = IepgTest;

bool HaveProgram(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// desktop-file-validate's verdict, with its messages.
::testing::AssertionResult ValidDesktopEntry(const std::string& path) {
  const std::string command = "desktop-file-validate '" + path + "' 2>&1";
  std::string output;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return ::testing::AssertionFailure() << "cannot run desktop-file-validate";
  char buf[256];
  while (fgets(buf, sizeof buf, p)) output += buf;
  const int status = pclose(p);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && output.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << ":\n" << output;
}

TEST_F(FileTypeRegistration, WritesValidEntriesAndDefaultsAndRepeatsTheSame) {
  if (!HaveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils is not installed";
  const std::string data = scratch_ + "/data";
  const std::string config = scratch_ + "/config";
  mkdir(config.c_str(), 0700);
  std::ofstream(config + "/mimeapps.list") << "[Default Applications]\ntext/plain=editor.desktop\n";
  // A program folder with a blank, as installs have.
  const std::wstring program = L"/opt/Zantivo TV/ZantiIEPG";
  std::string first;
  for (int run = 0; run < 2; ++run) {
    TestIepgApp app(program);
    EXPECT_EQ(app.RunWith(L"/R"), kIepgPosted);
    EXPECT_TRUE(app.boxes.empty());
    std::string all;
    for (const char* type : {"tvpi", "tvvi"}) {
      const std::string entry = data + "/applications/zantiiepg-" + std::string(type) + "_auto_file.desktop";
      EXPECT_TRUE(ValidDesktopEntry(entry));
      const std::string text = ReadAll(entry);
      EXPECT_NE(text.find("Exec=\"/opt/Zantivo TV/ZantiIEPG\" %f\n"), std::string::npos) << text;
      const std::string package = ReadAll(data + "/mime/packages/zantiiepg-" + std::string(type) + "_auto_file.xml");
      EXPECT_NE(package.find("<glob pattern=\"*." + std::string(type) + "\"/>"), std::string::npos) << package;
      all += text + package;
    }
    const std::string mimeapps = ReadAll(config + "/mimeapps.list");
    EXPECT_EQ(mimeapps,
              "[Default Applications]\n"
              "application/x-tv-program-watch-info=zantiiepg-tvvi_auto_file.desktop;\n"
              "application/x-tv-program-info=zantiiepg-tvpi_auto_file.desktop;\n"
              "text/plain=editor.desktop\n"
              "\n"
              "[Added Associations]\n"
              "application/x-tv-program-watch-info=zantiiepg-tvvi_auto_file.desktop;\n"
              "application/x-tv-program-info=zantiiepg-tvpi_auto_file.desktop;\n");
    all += mimeapps;
    if (run == 0) first = all;
    else EXPECT_EQ(all, first);
  }
  if (HaveProgram("update-mime-database")) {
    EXPECT_NE(ReadAll(data + "/mime/globs2").find("application/x-tv-program-watch-info:*.tvvi"), std::string::npos);
  }
}

TEST_F(FileTypeRegistration, FailureShowsItsBoxAndStopsBeforeTheSecondType) {
  // The data folder is a file: the first type's package cannot be written.
  std::ofstream(scratch_ + "/data") << "not a folder";
  TestIepgApp app(program_);
  EXPECT_EQ(app.RunWith(L"/R"), kIepgNotPosted);
  EXPECT_EQ(app.boxes, std::vector<std::wstring>{L"Register TitanTV extension file type fail!"});
  struct stat st {};
  EXPECT_NE(stat((scratch_ + "/config/mimeapps.list").c_str(), &st), 0);
}

TEST(XdgFileType, MimeTypeIsTheLastPartOfTheKey) {
  EXPECT_EQ(MimeTypeOf(L"MIME\\DataBase\\Content Type\\application/x-tv-program-info"), "application/x-tv-program-info");
  EXPECT_EQ(MimeTypeOf(L"MIME\\DataBase\\Content Type\\no type"), "");
  EXPECT_EQ(MimeTypeOf(L"MIME\\DataBase\\Content Type\\a/b/c"), "");
}

TEST_F(FileTypeRegistration, ExecQuotingKeepsEveryCharacterOfTheProgramPath) {
  if (!HaveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils is not installed";
  std::string why;
  ASSERT_TRUE(RegisterXdgFileType({L".tvpi", L"tvpi_auto_file", L"MIME\\DataBase\\Content Type\\application/x-a",
                                   L"TVPI FileType"},
                                  L"/opt/a$b%c\"d\\e`f/ZantiIEPG", &why))
      << why;
  const std::string entry = scratch_ + "/data/applications/zantiiepg-tvpi_auto_file.desktop";
  EXPECT_TRUE(ValidDesktopEntry(entry));
  EXPECT_NE(ReadAll(entry).find("Exec=\"/opt/a\\\\$b%%c\\\\\"d\\\\\\\\e\\\\`f/ZantiIEPG\" %f\n"), std::string::npos)
      << ReadAll(entry);
}

TEST_F(FileTypeRegistration, ProgramPathsThatCannotBeWrittenAreRefused) {
  for (const std::wstring& program : {std::wstring(L"/opt/tv\n[Desktop Entry]/ZantiIEPG"), std::wstring(L"relative/ZantiIEPG")}) {
    std::string why;
    EXPECT_FALSE(RegisterXdgFileType({L".tvpi", L"tvpi_auto_file", L"MIME\\DataBase\\Content Type\\application/x-a",
                                      L"TVPI FileType"},
                                     program.c_str(), &why));
    EXPECT_FALSE(why.empty());
  }
  struct stat st {};
  EXPECT_NE(stat((scratch_ + "/data/applications").c_str(), &st), 0);
}

TEST(InstalledDesktopEntry, MainProgramsEntryIsValid) {
  if (!HaveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils is not installed";
  EXPECT_TRUE(ValidDesktopEntry(ZANTI_BIN_DIR "/ZantiQuorvane.desktop"));
}

}  // namespace
}  // namespace zanti::iepg::testing
