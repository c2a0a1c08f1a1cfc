// DvdDisc_test.cpp: video CD, super video CD and DVD folder fixtures as the DVD pages read them,
// and the numbering of the device buttons.
#include "ui/pages/media/DvdDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/testing/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::pages;

// Builds small disc trees in a temporary directory and checks what the disc functions read from
// them. Touch makes the files and W converts paths to the string type the functions take. The
// cases run from tables under SCOPED_TRACE, so a failure names its disc or folder.
CString W(const fs::path& p) { return CString(p.wstring().c_str()); }

void Touch(const fs::path& p) {
  // An ofstream creates no folders, so the parents must exist before the file is opened.
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

class DvdDiscTest : public ::testing::Test {
 protected:
  // Google Test makes a new fixture object for each test, so the tests don't see each other's
  // trees.
  zplatform::base::testing::TempDir dir_{"dvd-disc"};
  fs::path Root() const { return dir_.path(); }
};

TEST_F(DvdDiscTest, DiscsAreToldApartByTheirTrackFolders) {
  // Track 02 is created before 01, so a listing in creation order would fail the order check
  // below.
  Touch(Root() / "vcd/MPEGAV/AVSEQ02.DAT");
  Touch(Root() / "vcd/MPEGAV/AVSEQ01.DAT");
  Touch(Root() / "vcd/MPEGAV/README.TXT");
  Touch(Root() / "vcd/MPEGAV/.hidden.dat");
  fs::create_directories(Root() / "vcd/MPEGAV/EXTRA.DAT");  // a folder, not a track
  Touch(Root() / "svcd/mpeg2/avseq01.mpg");  // mounted in lower case
  Touch(Root() / "both/MPEGAV/A.DAT");
  Touch(Root() / "both/MPEG2/A.MPG");
  Touch(Root() / "dvd/VIDEO_TS/VIDEO_TS.IFO");
  struct Case {
    const char* disc;
    bool vcd, svcd;
  } cases[] = {{"vcd", true, false}, {"svcd", false, true}, {"both", true, true}, {"dvd", false, false},
               {"missing", false, false}};
  // "missing" is never created: both checks must answer false for it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.disc);
    EXPECT_EQ(IsVideoCd(W(Root() / c.disc)), c.vcd);
    EXPECT_EQ(IsSuperVideoCd(W(Root() / c.disc)), c.svcd);
  }
  const auto tracks = CollectDiscFiles(W(Root() / "vcd"), L"MPEGAV", L"DAT");
  ASSERT_EQ(tracks.size(), 2u) << "neither the text file, the hidden file nor the folder";
  EXPECT_EQ(tracks[0], W(Root() / "vcd/MPEGAV/AVSEQ01.DAT")) << "in track order";
  EXPECT_EQ(tracks[1], W(Root() / "vcd/MPEGAV/AVSEQ02.DAT"));
  const auto svcd = CollectDiscFiles(W(Root() / "svcd"), L"MPEG2", L"MPG");
  ASSERT_EQ(svcd.size(), 1u);
  // Asked for as MPEG2 and MPG, the path must still carry the lower-case names found on the disc.
  EXPECT_EQ(svcd[0], W(Root() / "svcd/mpeg2/avseq01.mpg"));
  EXPECT_TRUE(CollectDiscFiles(W(Root() / "dvd"), L"MPEGAV", L"DAT").empty());
}

TEST_F(DvdDiscTest, ADvdFolderIsOneWithAVisibleIfoFileInAnyCase) {
  // The "ifo" file is one level below "disc", so "disc" itself must give none: the search doesn't
  // descend.
  Touch(Root() / "disc/VIDEO_TS/VIDEO_TS.IFO");
  Touch(Root() / "lower/video_ts.ifo");
  Touch(Root() / "hidden/.video_ts.ifo");
  Touch(Root() / "other/VIDEO_TS.BUP");
  struct Case {
    const char* folder;
    const char* ifo;  // null: none
  } cases[] = {{"disc", nullptr}, {"disc/VIDEO_TS", "disc/VIDEO_TS/VIDEO_TS.IFO"}, {"lower", "lower/video_ts.ifo"},
               {"hidden", nullptr}, {"other", nullptr}, {"missing", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // The expected path keeps the file's own spelling; a null ifo stands for the empty string.
    EXPECT_EQ(FindIfoFile(W(Root() / c.folder)), c.ifo != nullptr ? W(Root() / c.ifo) : CString());
    EXPECT_EQ(HasIfoFile(W(Root() / c.folder)), c.ifo != nullptr);
  }
}

TEST(DvdDeviceButtons, TheCurrentViewIsOneAndTheOthersFollowInViewOrder) {
  using Order = std::vector<std::pair<int, int>>;
  EXPECT_EQ(DeviceButtonOrder(3, 1), (Order{{1, 1}, {0, 2}, {2, 3}}));
  EXPECT_EQ(DeviceButtonOrder(3, 0), (Order{{0, 1}, {1, 2}, {2, 3}}));
  EXPECT_EQ(DeviceButtonOrder(2, 1), (Order{{1, 1}, {0, 2}}));
  // No views give no buttons, even though 0 is passed as the current one.
  EXPECT_EQ(DeviceButtonOrder(0, 0), Order{});
}

}  // namespace
