// DvdDisc_test.cpp: the DVD fixture's structure with its menu buttons, and folders that are no DVD.
#include "outside/engine/media/DvdDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "outside/testing/TempFolder.h"

namespace zoutside::engine {
namespace {

// The fixture is read twice, once through the folder that holds VIDEO_TS and once through VIDEO_TS
// itself, and both must give two titles. Sizes are asserted before elements are indexed, so a
// short list ends the test instead of reading past its end.
TEST(ReadDvdFolder, TheFixtureHasTwoTitlesTheFirstWithTwoChaptersAndATitleMenu) {
  DvdDisc disc;
  std::string reason;
  ASSERT_TRUE(ReadDvdFolder(ZOUTSIDE_MEDIA_DIR "/dvd", &disc, &reason)) << reason;
  ASSERT_EQ(disc.titles.size(), 2u);
  EXPECT_EQ(disc.titles[0].chapters, 2);
  EXPECT_EQ(disc.titles[1].chapters, 1);
  EXPECT_EQ(disc.titles[0].angles, 1);
  EXPECT_EQ(disc.titles[0].audio.size(), 1u);
  // The tolerance accepts 3.5 to 4.5 seconds, so the fixture's exact length is not fixed here.
  EXPECT_NEAR(disc.titles[0].seconds, 4.0, 0.5);
  ASSERT_TRUE(disc.titleMenu);
  ASSERT_EQ(disc.menuButtons.size(), 2u) << "two buttons side by side";
  EXPECT_EQ(disc.menuButtons[0].right, 2);
  EXPECT_EQ(disc.menuButtons[1].left, 1);
  EXPECT_EQ(disc.menuButtons[0].title, 1);
  EXPECT_EQ(disc.menuButtons[1].title, 2);
  EXPECT_EQ(disc.menuWidth, 720);
  EXPECT_EQ(disc.menuHeight, 576) << "a PAL disc";
  const DvdButton& left = disc.menuButtons[0];
  // Both ends belong to the button, so this one covers 201 by 81 pixels, and columns 301 to 419
  // between the two belong to neither.
  EXPECT_EQ((std::vector<int>{left.x0, left.y0, left.x1, left.y1}), (std::vector<int>{100, 200, 300, 280}));
  const DvdButton& right = disc.menuButtons[1];
  EXPECT_EQ((std::vector<int>{right.x0, right.y0, right.x1, right.y1}), (std::vector<int>{420, 200, 620, 280}));
  DvdDisc again;
  ASSERT_TRUE(ReadDvdFolder(ZOUTSIDE_MEDIA_DIR "/dvd/VIDEO_TS", &again, &reason)) << "the VIDEO_TS folder itself";
  EXPECT_EQ(again.titles.size(), 2u);
}

TEST(ReadDvdFolder, FolderWithoutOrWithDamagedInformationIsRefusedWithAReason) {
  zoutside::testing::TempFolder tmp;
  DvdDisc disc;
  // Three titles is a marker the fixture could not produce; finding it again after both refusals
  // shows that the output was left alone.
  disc.titles.resize(3);
  std::string reason;
  EXPECT_FALSE(ReadDvdFolder(tmp.path().string(), &disc, &reason));
  EXPECT_NE(reason.find("VIDEO_TS.IFO"), std::string::npos);
  // With the file now present, the second refusal comes from its contents and not from its
  // absence.
  std::filesystem::create_directories(tmp.path() / "VIDEO_TS");
  std::ofstream(tmp.path() / "VIDEO_TS" / "VIDEO_TS.IFO") << "not an information file";
  EXPECT_FALSE(ReadDvdFolder(tmp.path().string(), &disc, &reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(disc.titles.size(), 3u) << "untouched on failure";
}

}  // namespace
}  // namespace zoutside::engine
