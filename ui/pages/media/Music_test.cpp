// Music_test.cpp: the play list's rules by tables (row texts, the playing test, moves, folder
// containment), and the music player over a "Playback.dat" fixture: rows, edits written back on
// leaving, and edits that leave alone a frame list the page does not play.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AppMessages.h"
#include "engine/program/PlayListInfo.h"
#include "platform/base/testing/TempDir.h"
#include "ui/controls/IconList.h"
#include "ui/pages/media/MusicFsPathPage.h"
#include "platform/win/testing/WinFixture.h"
#include "ui/controls/ProgList.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/testing/PageHarness.h"
#include "ui/pages/media/MusicList.h"
#include "ui/pages/media/MusicMainPage.h"
#include "ui/pages/media/testing/RealPages.h"

namespace {

using namespace zanti::pages;
using zanti::pages::testing::PageHarness;

TEST(MusicList, RowTextsKeepNamesWithoutAnExtension) {
  // The dot in "a.b" belongs to a folder and must not cut "noext". In "trailing." the last dot has
  // nothing after it and is still removed.
  const struct {
    const wchar_t* path;
    const wchar_t* text;
  } cases[] = {{L"/m/a/song.mp3", L"song"},      {L"/m/a/live.at.home.mp3", L"live.at.home"},
               {L"/m/a.b/noext", L"noext"},      {L"/m/a/.hidden", L".hidden"},
               {L"plain", L"plain"},             {L"/m/a/trailing.", L"trailing"}};
  for (const auto& c : cases) EXPECT_EQ(MusicRowText(c.path), c.text) << c.path;
}

TEST(MusicList, PlayingMovesAndFolders) {
  const std::vector<CString> list = {L"/m/1.mp3", L"/m/2.mp3"};
  // State 5 is the one PlaysThisList accepts, so equal lists in state 2 do not count. Two empty
  // lists are equal and still do not play.
  EXPECT_TRUE(PlaysThisList(list, list, 5));
  EXPECT_FALSE(PlaysThisList(list, list, 2));
  EXPECT_FALSE(PlaysThisList({L"/m/1.mp3"}, list, 5));
  EXPECT_FALSE(PlaysThisList({}, {}, 5));

  // The expected list is given for refused moves too, so a move that returns false but changes an
  // entry fails as well. The indexes -1 and 3 lie just outside the three entries.
  const struct {
    int at;
    bool down, moved;
    std::vector<CString> after;
  } moves[] = {{0, true, true, {L"b", L"a", L"c"}},  {2, true, false, {L"a", L"b", L"c"}},
               {0, false, false, {L"a", L"b", L"c"}}, {2, false, true, {L"a", L"c", L"b"}},
               {-1, true, false, {L"a", L"b", L"c"}}, {3, false, false, {L"a", L"b", L"c"}}};
  for (const auto& m : moves) {
    std::vector<CString> v = {L"a", L"b", L"c"};
    EXPECT_EQ(m.down ? MoveEntryDown(v, m.at) : MoveEntryUp(v, m.at), m.moved) << m.at;
    EXPECT_EQ(v, m.after) << m.at;
  }

  // The folder is tried with and without its closing slash, and a parent folder is not below its
  // child.
  const struct {
    const wchar_t *path, *folder;
    bool below;
  } folders[] = {{L"/m/A/x.mp3", L"/m/A", true}, {L"/m/AB/x.mp3", L"/m/A", false}, {L"/m/A", L"/m/A", true},
                 {L"/m/A/x.mp3", L"/m/A/", true}, {L"/m", L"/m/A", false}};
  for (const auto& f : folders) EXPECT_EQ(IsAtOrBelow(f.path, f.folder), f.below) << f.path << " in " << f.folder;
}

class MusicPlayerTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    harness_ = std::make_unique<PageHarness>(2);
    harness_->Config().GetUserPath(user_);
    CPlayListInfo* list = LoadPlayList(user_);
    list->m_Paths = {L"/music/one.mp3", L"/music/two.ogg", L"/music/three"};
    // Save frees the list along with writing it, so the pointer is not used after this.
    ASSERT_TRUE(CPlayListInfo::Save(list));
    zanti::pages::testing::UseRealPages<CMusicMainPage>(*harness_);
    harness_->AddView(video_state::kPlayback);
    // Page 2 is opened first so that ActivatePreviousPage has a page to return to. Leaving the
    // player this way is what makes it write its edits.
    ASSERT_TRUE(harness_->Linker().ActivatePage(2, 0));
  }
  void TearDown() override {
    // The harness, and the pages with it, goes before the base fixture is torn down.
    harness_.reset();
    WinTest::TearDown();
  }
  CMusicMainPage& Open() {
    EXPECT_TRUE(harness_->Linker().ActivatePage(CMusicMainPage::kPageId, 0));
    auto* page = dynamic_cast<CMusicMainPage*>(harness_->Linker().GetActivePage());
    EXPECT_NE(page, nullptr);
    return *page;
  }
  std::vector<CString> Stored() {
    CPlayListInfo* list = LoadPlayList(user_);
    std::vector<CString> paths = list->m_Paths;
    // The list is deleted rather than passed to Save, so looking at the file does not rewrite it.
    delete list;
    return paths;
  }
  CString user_;
  std::unique_ptr<PageHarness> harness_;
};

TEST_F(MusicPlayerTest, RowsShowTheNamesAndEditsAreWrittenBackOnLeaving) {
  CMusicMainPage& page = Open();
  ASSERT_NE(page.GetList(), nullptr);
  ASSERT_EQ(page.GetList()->GetItemCount(), 3);
  EXPECT_EQ(page.GetList()->GetItemText(0, 0), L"one");
  EXPECT_EQ(page.GetList()->GetItemText(2, 0), L"three");
  // The view is in playback, but the frame's list is not this one, and the state alone is not
  // enough.
  EXPECT_FALSE(page.IsPlaying());

  // The list goes from one, two, three to two, one, three; the second move is refused, and
  // removing row 2 drops three.
  page.MoveItemDown(0);
  page.MoveItemDown(2);  // the last row goes nowhere
  page.RemoveItem(2);
  EXPECT_EQ(page.GetList()->GetItemText(0, 0), L"two");
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  EXPECT_EQ(Stored(), (std::vector<CString>{L"/music/two.ogg", L"/music/one.mp3"}));
}

TEST_F(MusicPlayerTest, EditsLeaveAFrameListThePageDoesNotPlay) {
  // Three entries, as many as the play list has, so a move or removal that leaked through by index
  // would show.
  const std::vector<CString> other = {L"/films/a.avi", L"/films/b.avi", L"/films/c.avi"};
  harness_->Frame().SetPlaybackList(&other);
  CMusicMainPage& page = Open();
  EXPECT_FALSE(page.IsPlaying());
  page.MoveItemDown(0);
  page.RemoveItem(1);
  EXPECT_EQ(harness_->Frame().GetPlaybackList(), other);

  // The frame playing this very list: the page's edits follow into it.
  const std::vector<CString> mine = *page.GetPaths();
  harness_->Frame().SetPlaybackList(&mine);
  // Leaving and opening again runs Activated, which compares the frame's list with the reloaded
  // one and finds them equal.
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  CMusicMainPage& again = Open();
  ASSERT_TRUE(again.IsPlaying());
  again.MoveItemUp(1);
  EXPECT_EQ(harness_->Frame().GetPlaybackList(), *again.GetPaths());
}

TEST_F(MusicPlayerTest, ClearingEmptiesTheListAndTheFile) {
  CMusicMainPage& page = Open();
  // The page is not playing here, so clearing empties the rows and paths without touching the
  // device or the frame's list.
  page.OnBtnClicked(CMusicMainPage::kClear);
  EXPECT_EQ(page.GetList()->GetItemCount(), 0);
  // A play mode on an empty list starts nothing.
  page.OnBtnClicked(CMusicMainPage::kShuffle);
  EXPECT_FALSE(page.IsPlaying());
  ASSERT_TRUE(harness_->Linker().ActivatePreviousPage());
  EXPECT_TRUE(Stored().empty());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

class MusicBrowserTest : public zplatform::win::testing::WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    // "A" is a mere prefix of the name "AB", which shows up marks matched by text instead of by
    // folder. The files add an upper-case extension, a sub-folder and one file that is not music.
    for (const char* d : {"A/sub", "AB"}) fs::create_directories(dir_.path() / d);
    for (const char* f : {"A/a.mp3", "A/b.MP3", "A/note.txt", "A/sub/d.wav", "AB/c.mp3"}) ASSERT_TRUE(dir_.Write(f, "x"));
    harness_ = std::make_unique<PageHarness>(2);
    harness_->Config().GetUserPath(user_);
    zanti::pages::testing::UseRealPages<CMusicFsPathPage>(*harness_);
    page_ = zanti::pages::testing::OpenOver<CMusicFsPathPage>(*harness_, 2);
    ASSERT_NE(page_, nullptr);
    page_->SetResultTarget(&last_, 0);
  }
  void TearDown() override {
    harness_.reset();
    WinTest::TearDown();
  }
  int RowOf(const wchar_t* name) {
    CIconList* list = page_->GetFileList();
    for (int i = 0; i < list->GetItemCount(); ++i)
      if (list->GetItemText(i, 0) == name) return i;
    return -1;
  }
  void Toggle(const wchar_t* name) {
    // ToggleMark works on the selected row, so the row is selected first.
    page_->GetFileList()->SetCurSel(RowOf(name));
    page_->ToggleMark();
  }
  int ImageOf(const wchar_t* name) {
    int normal = -1, selected = -1;
    page_->GetFileList()->GetItemImage(RowOf(name), &normal, &selected);
    return normal;
  }
  zplatform::base::testing::TempDir dir_{"musicfs"};
  // last_ is lent to the page, so it has to outlive the harness. TearDown drops the harness while
  // this member still exists.
  CString user_, last_;
  std::unique_ptr<PageHarness> harness_;
  CMusicFsPathPage* page_ = nullptr;
};

TEST_F(MusicBrowserTest, AFolderMarkBecomesSingleMarksWhenOneOfItsFilesIsToggled) {
  page_->BrowseFolder(dir_.Wide());
  Toggle(L"A");
  EXPECT_EQ(page_->MarkedFolders(), (std::vector<CString>{dir_.Wide("A")}));
  EXPECT_EQ(ImageOf(L"AB"), 2);  // a mark in "A" is none in "AB"
  page_->BrowseFolder(dir_.Wide("A"));
  EXPECT_EQ(RowOf(L"note.txt"), -1);
  // Image 16 stands for a marked file and 14 for an unmarked one, as the check after the toggle
  // shows. This file is marked through its folder.
  EXPECT_EQ(ImageOf(L"a.mp3"), 16);
  // The mark on "A" cannot leave out one file, so it breaks up into marks on what remains: b.MP3
  // and the folder "sub".
  Toggle(L"a.mp3");
  EXPECT_EQ(page_->MarkedFiles(), (std::vector<CString>{dir_.Wide("A/b.MP3")}));
  EXPECT_EQ(page_->MarkedFolders(), (std::vector<CString>{dir_.Wide("A/sub")}));
  EXPECT_EQ(ImageOf(L"a.mp3"), 14);
}

TEST_F(MusicBrowserTest, AMarkFollowsARenamedFileAndAddAppendsFilesThenFoldersDepthFirst) {
  page_->BrowseFolder(dir_.Wide("AB"));
  Toggle(L"c.mp3");
  fs::rename(dir_.path() / "AB" / "c.mp3", dir_.path() / "AB" / "e.mp3");
  LRESULT result = 0;
  // The change message is passed in directly, so the test need not wait for a real folder
  // notification.
  page_->PreWindowProc(zanti::msg::kFolderChanged, 0, 0, &result);
  EXPECT_EQ(page_->MarkedFiles(), (std::vector<CString>{dir_.Wide("AB/e.mp3")}));

  page_->BrowseFolder(dir_.Wide());
  Toggle(L"A");
  page_->OnBtnClicked(CMusicFsPathPage::kAddButton);
  EXPECT_EQ(harness_->Linker().GetActivePageId(), 2);
  // The caller's string gets the folder being shown, not the marked folder "A".
  EXPECT_EQ(last_, dir_.Wide());
  CPlayListInfo* list = LoadPlayList(user_);
  ASSERT_NE(list, nullptr);
  // The four are e.mp3, marked singly and so first, the two music files of "A", and d.wav from its
  // sub-folder last. The text file is left out.
  ASSERT_EQ(list->m_Paths.size(), 4u);
  EXPECT_EQ(list->m_Paths[0], dir_.Wide("AB/e.mp3"));
  EXPECT_EQ(list->m_Paths[3], dir_.Wide("A/sub/d.wav"));
  delete list;
}

}  // namespace
