// OrbitabLibrary_test.cpp: the satellite-data library bound from the program folder in both
// forms: a file read whole with names taken by reference, a damaged file, an overlong narrow
// path, a folder without the library and a build lacking one function.
#include "ui/pages/satellite/OrbitabLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using zanti::satellite::COrbitabLibrary;
using zanti::satellite::OrbitabSatellite;
using Form = COrbitabLibrary::Form;
using Result = COrbitabLibrary::ReadResult;
namespace fs = std::filesystem;

// Reads small channel files, written to a temporary folder, through the real library and through a
// partial build of it. The parameter is the binding form, so the TEST_P cases run once wide and
// once narrow, while the TEST_F cases name the form they need. Write creates a file in the
// fixture's folder and returns the path that ReadFile takes.
class OrbitabLibraryTest : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("orbitab-lib-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  CString Write(const char* name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned. Binary mode leaves the line ends as written.
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return CString((dir_ / name).wstring().c_str());
  }
  fs::path dir_;
};

TEST_P(OrbitabLibraryTest, ReadsEverySatelliteWithNames) {
  auto lib = COrbitabLibrary::Load(CString(ZANTI_BIN_DIR), GetParam());
  ASSERT_NE(lib, nullptr);
  const CString path = Write("two.SDX",
                             "ORBITAB 1\nSAT 192 Nord 19.2E\n"
                             "CH freq=11836000 pol=H sr=27500 fec=3 sid=28106 nid=1 tsid=1101 name=A/B: C\n"
                             "CH freq=12109000 pol=V sr=22000 sid=28400 name=Radio\n"
                             "SAT 3300 Ouest\nCH freq=10971000 pol=L sr=29700 name=Ciné Océan\n");
  std::vector<OrbitabSatellite> sats;
  ASSERT_EQ(lib->ReadFile(path, &sats), Result::kRead);
  ASSERT_EQ(sats.size(), 2u);
  // The name runs to the end of the line, spaces included.
  EXPECT_EQ(sats[0].name, CString(L"Nord 19.2E"));
  // Tenths of a degree, so 192 means 19.2 east.
  EXPECT_EQ(sats[0].position, 192);
  ASSERT_EQ(sats[0].channels.size(), 2u);
  EXPECT_EQ(sats[0].channels[0].name, CString(L"A/B: C"));
  EXPECT_EQ(sats[0].channels[0].entry.frequency, 11836000);
  // H reads as 1 and V, in the next channel, as 2.
  EXPECT_EQ(sats[0].channels[0].entry.polarisation, 1);
  EXPECT_EQ(sats[0].channels[0].entry.serviceId, 28106);
  EXPECT_EQ(sats[0].channels[1].entry.polarisation, 2);
  EXPECT_EQ(sats[1].position, 3300);
  ASSERT_EQ(sats[1].channels.size(), 1u);
  // Accented letters must come out the same from both forms, although the narrow one passes
  // through UTF-8.
  EXPECT_EQ(sats[1].channels[0].name, CString(L"Ciné Océan"));
}

TEST_P(OrbitabLibraryTest, UnreadableFilesLeaveTheResultAlone) {
  auto lib = COrbitabLibrary::Load(CString(ZANTI_BIN_DIR), GetParam());
  ASSERT_NE(lib, nullptr);
  // Filled beforehand, so that a failed read which cleared or replaced the vector would show.
  std::vector<OrbitabSatellite> sats(1);
  sats[0].name = L"kept";
  EXPECT_EQ(lib->ReadFile(Write("bad.SDX", "not a channel file\n"), &sats), Result::kUnreadable);
  EXPECT_EQ(lib->ReadFile(CString((dir_ / "missing.SDX").wstring().c_str()), &sats), Result::kUnreadable);
  ASSERT_EQ(sats.size(), 1u);
  EXPECT_EQ(sats[0].name, CString(L"kept"));
}

INSTANTIATE_TEST_SUITE_P(Forms, OrbitabLibraryTest, ::testing::Values(Form::kWide, Form::kNarrow));

// GetParam has no value in a TEST_F case, hence the fixed forms.
TEST_F(OrbitabLibraryTest, NarrowPathsOverTheLimitAreRefusedNotCut) {
  auto lib = COrbitabLibrary::Load(CString(ZANTI_BIN_DIR), Form::kNarrow);
  ASSERT_NE(lib, nullptr);
  // Two folders, because one name of 240 characters could pass a file system's limit with little
  // added. Both names, the separators and "/x.SDX" make 248 bytes, and the fixture's folder lifts
  // the path past 260.
  const fs::path deep = dir_ / std::string(120, 'a') / std::string(120, 'b');
  fs::create_directories(deep);
  std::ofstream(deep / "x.SDX") << "ORBITAB 1\nSAT 192 Nord\n";
  std::vector<OrbitabSatellite> sats;
  EXPECT_EQ(lib->ReadFile(CString((deep / "x.SDX").wstring().c_str()), &sats), Result::kUnreadable);
  auto wide = COrbitabLibrary::Load(CString(ZANTI_BIN_DIR), Form::kWide);
  // The same file reads in the wide form, so the refusal above came from the path's length and not
  // from the contents.
  EXPECT_EQ(wide->ReadFile(CString((deep / "x.SDX").wstring().c_str()), &sats), Result::kRead);
}

TEST_F(OrbitabLibraryTest, OnlyTheProgramFolderIsSearched) {
  // The folder exists but holds no library; finding the one in the program folder instead would
  // fail here.
  EXPECT_EQ(COrbitabLibrary::Load(CString(dir_.wstring().c_str()), Form::kWide), nullptr);
  EXPECT_EQ(COrbitabLibrary::Load(CString(), Form::kWide), nullptr);
  // A library lacking the entry reader is bound, but a read calls nothing.
  auto partial = COrbitabLibrary::Load(CString(ZANTI_BIN_DIR "/fake-orbitab"), Form::kWide);
  ASSERT_NE(partial, nullptr);
  std::vector<OrbitabSatellite> sats;
  EXPECT_EQ(partial->ReadFile(Write("one.SDX", "ORBITAB 1\nSAT 192 Nord\n"), &sats), Result::kMissingFunction);
  // The narrow functions of this build are complete, so the gap affects one form alone. A file
  // with just its header line counts as read, with no satellites.
  EXPECT_EQ(COrbitabLibrary::Load(CString(ZANTI_BIN_DIR "/fake-orbitab"), Form::kNarrow)
                ->ReadFile(Write("one.SDX", "ORBITAB 1\n"), &sats),
            Result::kRead);
}

}  // namespace
