// FileScrambler_test.cpp: the cipher's format rules, round trips and result codes.
#include "engine/program/FileScrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/program/testing/TempFolder.h"

namespace ZANTITV::PROGRAM {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}
void Write(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }
CString W(const fs::path& p) { return CString(p.c_str()); }

class FileScramblerTest : public ::testing::Test {
 protected:
  const zanti::program::testing::TempFolder tmp_{"scrambler"};
  const fs::path dir_ = tmp_.path();
};

TEST(ScrambleKey, ExpansionRunsForwardThenBackWithMarkers) {
  std::string ab = ExpandScramblerKey("AB");
  EXPECT_EQ(std::string("AB\x02\x00" "B\x05" "AB\x02\x00" "B\x0B", 12), ab.substr(0, 12));
  std::string x = ExpandScramblerKey("X");
  EXPECT_EQ(std::string("X\x01\x00\x03X\x01\x00\x07", 8), x.substr(0, 8));
  EXPECT_EQ(256u, x.size());
}

TEST_F(FileScramblerTest, RoundTripsForEveryBlockShape) {
  for (size_t size : {0u, 1u, 255u, 256u, 300u, 512u, 1000u}) {
    std::string plain;
    for (size_t i = 0; i < size; ++i) plain.push_back(static_cast<char>(i * 7 + 3));
    Write(dir_ / "plain", plain);
    ASSERT_EQ(1, ScrambleFile(W(dir_ / "plain"), W(dir_ / "enc"), L"RiverBlaze")) << size;
    std::string enc = Read(dir_ / "enc");
    EXPECT_EQ(size, enc.size());
    if (size > 16) {
      EXPECT_NE(plain, enc);
    }
    ASSERT_EQ(1, UnscrambleFile(W(dir_ / "enc"), W(dir_ / "dec"), L"RiverBlaze")) << size;
    EXPECT_EQ(plain, Read(dir_ / "dec")) << size;
    // Memory and file forms are the same transform.
    std::string mem;
    ASSERT_EQ(1, ScrambleBytes(plain, &mem, L"RiverBlaze"));
    EXPECT_EQ(enc, mem);
    // And so is the file taken in pieces of whole blocks.
    FileCipher cipher;
    ASSERT_EQ(1, cipher.Init(L"RiverBlaze", false));
    std::string pieces = enc;
    for (size_t at = 0; at < pieces.size(); at += 512) cipher.Transform(pieces.data() + at, std::min<size_t>(512, pieces.size() - at));
    EXPECT_EQ(plain, pieces) << size;
    ASSERT_EQ(1, UnscrambleFile(W(dir_ / "enc"), W(dir_ / "other"), L"OtherKey"));
    if (size > 16) {
      EXPECT_NE(plain, Read(dir_ / "other"));
    }
  }
}

TEST_F(FileScramblerTest, LastBlockRestartsItsChaining) {
  // A 300-byte file is 256 + 44: changing byte 10 changes the rest of block one only.
  std::string a(300, 'a'), b = a;
  b[10] = 'b';
  std::string ea, eb;
  ScrambleBytes(a, &ea, L"k");
  ScrambleBytes(b, &eb, L"k");
  EXPECT_EQ(ea.substr(0, 10), eb.substr(0, 10));
  EXPECT_NE(ea.substr(10, 246), eb.substr(10, 246));
  EXPECT_EQ(ea.substr(256), eb.substr(256));
}

TEST_F(FileScramblerTest, ResultCodes) {
  Write(dir_ / "plain", "data");
  EXPECT_EQ(-1, ScrambleFile(nullptr, W(dir_ / "x"), L"k"));
  EXPECT_EQ(-1, ScrambleFile(W(dir_ / "plain"), W(dir_ / "x"), nullptr));
  EXPECT_EQ(-2, ScrambleFile(W(dir_ / "missing"), W(dir_ / "never"), L"k"));
  EXPECT_FALSE(fs::exists(dir_ / "never"));
  EXPECT_EQ(-2, ScrambleFile(W(dir_ / "plain"), W(dir_ / "no" / "such"), L"k"));
  EXPECT_EQ(-7, ScrambleFile(W(dir_ / "plain"), W(dir_ / "empty"), L""));
  EXPECT_FALSE(fs::exists(dir_ / "empty"));
  std::string out = "untouched";
  EXPECT_EQ(-7, UnscrambleBytes("x", &out, std::wstring(300, L'k').c_str()));
  EXPECT_EQ("untouched", out);
}

TEST_F(FileScramblerTest, AFailureLeavesTheDestinationAndInPlaceWorks) {
  Write(dir_ / "plain", "data");
  Write(dir_ / "old", "the old list");
  EXPECT_EQ(-7, ScrambleFile(W(dir_ / "plain"), W(dir_ / "old"), L""));
  EXPECT_EQ("the old list", Read(dir_ / "old"));
  EXPECT_EQ(1, ScrambleFile(W(dir_ / "plain"), W(dir_ / "enc"), L"RiverBlaze"));
  ASSERT_EQ(1, ScrambleFile(W(dir_ / "plain"), W(dir_ / "plain"), L"RiverBlaze"));
  EXPECT_EQ(Read(dir_ / "enc"), Read(dir_ / "plain"));
  ASSERT_EQ(1, UnscrambleFile(W(dir_ / "plain"), W(dir_ / "plain"), L"RiverBlaze"));
  EXPECT_EQ("data", Read(dir_ / "plain"));
  EXPECT_EQ(3, std::distance(fs::directory_iterator(dir_), fs::directory_iterator())) << "no temporary left";
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
