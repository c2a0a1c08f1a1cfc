// Orbitab_test.cpp: the library as the import pages meet it: loaded by its Windows name, bound
// by name, a sample file read through both forms and released once; stale handles after the
// release answer nothing, and the test build without one export lacks exactly that one.
#include "outside/orbitab/Orbitab.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/Module.h"

namespace {

// Loads the library at run time, finds its exports by name and calls them through this table of
// function pointers. The fixture loads the module and fills the table before each test and frees
// the module after it. The tests go from list to satellite to entry to name. The signatures here
// must match the exports' own, because the cast in Bind checks nothing.
struct Api {
  ORBITAB_LIST (*readW)(const wchar_t*);
  ORBITAB_LIST (*readA)(const char*);
  int (*countW)(ORBITAB_LIST);
  ORBITAB_SAT (*satW)(ORBITAB_LIST, int);
  const wchar_t* (*nameW)(ORBITAB_SAT);
  const char* (*nameA)(ORBITAB_SAT);
  int (*positionW)(ORBITAB_SAT);
  int (*progCountW)(ORBITAB_SAT);
  int (*progInfoW)(ORBITAB_SAT, int, OrbitabEntry*);
  int (*progInfoA)(ORBITAB_SAT, int, OrbitabEntry*);
  void (*freeW)(ORBITAB_LIST);
  const wchar_t* (*progNameW)(uint32_t);
  const char* (*progNameA)(uint32_t);
  int (*skipped)(ORBITAB_LIST);
};

// A failed ASSERT leaves only Bind, so SetUp goes on and can report several missing names in one
// run. The failure is fatal, so the test body is then not run.
template <class F>
void Bind(HMODULE m, const char* name, F* fn) {
  *fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
  ASSERT_NE(*fn, nullptr) << name;
}

const char* const kExports[] = {
    "ReadSatFileW",     "ReadSatFile",     "GetOrbitabCountW",      "GetOrbitabCount",      "GetOrbitabW",
    "GetOrbitab",       "GetSatNameW",     "GetSatName",            "GetSatPositionW",      "GetSatPosition",
    "GetSatProgCountW", "GetSatProgCount", "GetSatProgInfoW",       "GetSatProgInfo",       "FreeSatListW",
    "FreeSatList",      "GetSupportedFileTypeW", "GetSupportedFileType", "GetSatProgNameW", "GetSatProgName",
    "GetSatSkippedLines"};

class OrbitabLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryW(L"Orbitab.dll");
    // Stops SetUp before any name is looked up in a null module.
    ASSERT_NE(module_, nullptr);
    Bind(module_, "ReadSatFileW", &api_.readW);
    Bind(module_, "ReadSatFile", &api_.readA);
    Bind(module_, "GetOrbitabCountW", &api_.countW);
    Bind(module_, "GetOrbitabW", &api_.satW);
    Bind(module_, "GetSatNameW", &api_.nameW);
    Bind(module_, "GetSatName", &api_.nameA);
    Bind(module_, "GetSatPositionW", &api_.positionW);
    Bind(module_, "GetSatProgCountW", &api_.progCountW);
    Bind(module_, "GetSatProgInfoW", &api_.progInfoW);
    Bind(module_, "GetSatProgInfo", &api_.progInfoA);
    Bind(module_, "FreeSatListW", &api_.freeW);
    Bind(module_, "GetSatProgNameW", &api_.progNameW);
    Bind(module_, "GetSatProgName", &api_.progNameA);
    Bind(module_, "GetSatSkippedLines", &api_.skipped);
  }
  void TearDown() override {
    // TearDown runs even after a failed SetUp, hence the null check.
    if (module_) FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
  Api api_{};
};

const std::string kSamples = ZANTI_SAMPLE_DIR;

}  // namespace

TEST_F(OrbitabLibrary, EveryExportIsThereByName) {
  for (const char* name : kExports) EXPECT_NE(GetProcAddress(module_, name), nullptr) << name;
}

TEST_F(OrbitabLibrary, SampleFileReadsThroughTheWideForm) {
  // Each char becomes one wide character, which is right for a directory name in ASCII.
  const std::wstring path(kSamples.begin(), kSamples.end());
  ORBITAB_LIST list = api_.readW((path + L"/Sample-Ku.SDX").c_str());
  ASSERT_NE(list, 0u);
  // ASSERT rather than EXPECT where the following lines depend on the result, here the satellite
  // at index 1.
  ASSERT_EQ(api_.countW(list), 2);
  EXPECT_EQ(api_.skipped(list), 0);
  ORBITAB_SAT second = api_.satW(list, 1);
  EXPECT_STREQ(api_.nameW(second), L"Meridian 13E");
  // Tenths of a degree: 13.0 east is 130.
  EXPECT_EQ(api_.positionW(second), 130);
  ASSERT_EQ(api_.progCountW(second), 2);
  OrbitabEntry e{};
  ASSERT_EQ(api_.progInfoW(second, 1, &e), 1);
  // In kHz, so 11013000 is 11.013 GHz.
  EXPECT_EQ(e.frequency, 11013000);
  EXPECT_EQ(e.polarisation, 4);
  EXPECT_EQ(e.symbolRate, 27500);
  // One nameRef must give the same accented name in both encodings.
  EXPECT_STREQ(api_.progNameW(e.nameRef), L"Ciné Océan");
  EXPECT_STREQ(api_.progNameA(e.nameRef), "Ciné Océan");

  // Out of range and null: 0, the record untouched.
  OrbitabEntry poison{};
  // A marker value: if a refused call wrote to the record, 77 would be gone.
  poison.frequency = 77;
  // There are two entries, so 2 is the first index past the end.
  EXPECT_EQ(api_.progInfoW(second, 2, &poison), 0);
  EXPECT_EQ(api_.progInfoW(second, -1, &poison), 0);
  EXPECT_EQ(api_.progInfoW(second, 0, nullptr), 0);
  EXPECT_EQ(poison.frequency, 77);
  EXPECT_EQ(api_.satW(list, 2), 0u);
  EXPECT_EQ(api_.satW(list, -1), 0u);

  api_.freeW(list);
  // Everything obtained from the list is gone, and a second release does nothing.
  EXPECT_EQ(api_.countW(list), 0);
  // second and e.nameRef still hold the old numbers. Freeing the list must have taken the
  // satellite and the names out of their tables too.
  EXPECT_EQ(api_.nameW(second), nullptr);
  EXPECT_EQ(api_.positionW(second), -1);
  EXPECT_EQ(api_.progInfoW(second, 0, &poison), 0);
  EXPECT_EQ(api_.progNameW(e.nameRef), nullptr);
  EXPECT_EQ(api_.skipped(list), -1);
  // The same handle again and then 0: both must return without effect.
  api_.freeW(list);
  api_.freeW(0);
}

TEST_F(OrbitabLibrary, NarrowFormCountsTheDamagedLines) {
  ORBITAB_LIST list = api_.readA((kSamples + "/Sample-Mixed.INI").c_str());
  ASSERT_NE(list, 0u);
  // Damaged lines do not reject the file; they are counted and the rest is still read.
  EXPECT_EQ(api_.skipped(list), 4);
  ASSERT_EQ(api_.countW(list), 1);
  ORBITAB_SAT sat = api_.satW(list, 0);
  EXPECT_STREQ(api_.nameA(sat), "Westbird 5W");
  // Positions count eastwards, so 5 west is 360 - 5 = 355.0 degrees, stored as 3550.
  EXPECT_EQ(api_.positionW(sat), 3550);
  ASSERT_EQ(api_.progCountW(sat), 3);
  OrbitabEntry e{};
  ASSERT_EQ(api_.progInfoA(sat, 0, &e), 1);
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.frequency, 3774000);
  api_.freeW(list);
}

TEST_F(OrbitabLibrary, UnreadableFilesGiveNoList) {
  // The paths include a missing file, a directory and a device that never ends, which only a
  // bounded read can get through.
  for (const std::string& path : {kSamples + "/missing.SDX", kSamples, std::string("/dev/zero"), std::string("")}) {
    EXPECT_EQ(api_.readA(path.c_str()), 0u) << path;
  }
  // Null is refused before it could be turned into a string.
  EXPECT_EQ(api_.readA(nullptr), 0u);
  EXPECT_EQ(api_.readW(nullptr), 0u);
  // 0 is what a failed read returns, so passing it on must simply count nothing.
  EXPECT_EQ(api_.countW(0), 0);
}

TEST(OrbitabWithoutOneExport, LacksOnlyThatExport) {
  // The empty wide literal joins the macro's literal next to it at compile time, and a full path
  // selects this build instead of the normal library.
  const std::wstring folder = std::wstring(L"" ZANTI_TEST_BIN_DIR_W) + L"/fake-orbitab/libOrbitab.so";
  HMODULE m = LoadLibraryW(folder.c_str());
  ASSERT_NE(m, nullptr);
  for (const char* name : kExports) {
    const bool missing = std::string(name) == "GetSatProgInfoW";
    // Checks both directions: the one name must be absent, and each other name must be present.
    EXPECT_EQ(GetProcAddress(m, name) == nullptr, missing) << name;
  }
  FreeLibrary(m);
}
