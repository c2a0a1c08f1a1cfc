// VideoWndPlayback_test.cpp: the played-back record written back into its store file, without
// ever losing the records stored beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell/testing/ViewHarness.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/testing/TempDir.h"
#include "ui/pages/framework/VideoWnd.h"

namespace {

// Sets the end 600 after the start, so "News" runs from 1000 to 1600 and never touches "Film" at
// 5000. Each file starts with its state TRUE, which lets a test flip one and look for the change
// in the store.
CRecProgInfo Record(const wchar_t* title, int64_t start, std::vector<const wchar_t*> files) {
  CRecProgInfo r;
  r.m_strTitle = title;
  r.m_tStart = start;
  r.m_tEnd = start + 600;
  for (const wchar_t* f : files) r.m_Files.emplace_back(f, TRUE);
  return r;
}

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that cannot
// be opened gives an empty string rather than an error.
std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test starts with a store of three records in a folder of its own and a view that has no
// window: only the view's record pointer and store path matter here.
class StoreRecProgInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Appending in the order of stored_ makes the positions read back match its indexes. A failed
    // append ends the set-up, and the test body is then not run.
    for (const CRecProgInfo& r : stored_) ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(Store(), r, 0));
    view_.m_strRecStore = Store();
  }
  // The tests put the view's record on the heap, so it is deleted here. The pointer is cleared
  // because view_ outlives this call and must not be left with a dangling one.
  void TearDown() override {
    delete view_.m_pRecProgInfo;
    view_.m_pRecProgInfo = nullptr;
  }
  CString Store() const { return CString((folder_.path() / "RecVideo.dat").wstring().c_str()); }

  zplatform::base::testing::TempDir folder_{"recstore"};
  const std::vector<CRecProgInfo> stored_ = {Record(L"News", 1000, {L"/v/a.ts"}), Record(L"Film", 5000, {L"/v/b.ts"}),
                                             Record(L"Quiz", 9000, {L"/v/c.ts"})};
  CVideoWnd view_{0, nullptr, nullptr, -1};
};

TEST_F(StoreRecProgInfoTest, TheEqualRecordIsReplacedAndTheOthersKept) {
  std::vector<CRecProgInfo> now;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(Store(), &now));
  ASSERT_EQ(now.size(), 3u);
  // The record is taken from the file, not from stored_, so it carries what a round trip through
  // the store leaves in it.
  CRecProgInfo played = now[1];
  played.m_Files[0].m_bState = FALSE;  // the file turned out faulty while it played
  view_.m_pRecProgInfo = new CRecProgInfo(played);
  ASSERT_TRUE(view_.StoreRecProgInfo());
  std::vector<CRecProgInfo> back;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(Store(), &back));
  // Still three: a record appended instead of replaced would make four, and a rewrite that kept
  // only the played one would leave a single record.
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].m_strTitle, L"News");
  EXPECT_EQ(back[1].m_Files[0].m_bState, FALSE);
  EXPECT_EQ(back[2].m_strTitle, L"Quiz");
}

TEST_F(StoreRecProgInfoTest, ADamagedStoreIsLeftAsItIsSoTheRecordsAfterTheDamageSurvive) {
  {
    // Append mode puts the stray text behind the three good records, which stay readable in front
    // of it.
    std::ofstream out(folder_.path() / "RecVideo.dat", std::ios::binary | std::ios::app);
    out << "not an archive";
  }
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(Store(), Record(L"Late", 20000, {L"/v/d.ts"}), 0));
  const std::string before = Bytes(folder_.path() / "RecVideo.dat");
  // "News" lies before the damage, so it could be found and replaced. The call must refuse all the
  // same, because a rewrite from the readable records alone would lose "Late", which lies behind
  // it.
  view_.m_pRecProgInfo = new CRecProgInfo(stored_[0]);
  EXPECT_FALSE(view_.StoreRecProgInfo());
  EXPECT_EQ(Bytes(folder_.path() / "RecVideo.dat"), before);
}

TEST_F(StoreRecProgInfoTest, AMissingStoreIsNotMadeAnew) {
  view_.m_strRecStore = CString((folder_.path() / "Other.dat").wstring().c_str());
  view_.m_pRecProgInfo = new CRecProgInfo(stored_[0]);
  EXPECT_FALSE(view_.StoreRecProgInfo());
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Other.dat"));
}

}  // namespace

namespace {

using zanti::shell::testing::ViewTest;

// Files that do not exist: every start fails and the frame hears of it with the index tried.
class PlayListTest : public ViewTest {
 protected:
  // The state is set to playback by hand and the list is filled directly, so nothing has been
  // started when the view is returned. A count of 0 leaves the list empty for tests that fill it
  // themselves.
  CVideoWnd* View(int count, int index) {
    CVideoWnd* view = frame_.AddView(0);
    frame_.SetCurrentIndex(0);
    const RECT r{0, 0, 320, 240};
    frame_.CreateVideoWindow(&r);
    view->m_nState = video_state::kPlayback;
    for (int i = 0; i < count; ++i) view->m_PlayList.push_back(Missing(i));
    view->m_nPlayIndex = index;
    return view;
  }
  CString Missing(int i) const {
    return CString((folder_.path() / ("missing" + std::to_string(i) + ".mpg")).wstring().c_str());
  }
  // The play indexes the frame was told of, with the message.
  std::vector<std::pair<UINT, LPARAM>> Told() {
    zplatform::win::testing::Pump();
    std::vector<std::pair<UINT, LPARAM>> out;
    for (const MSG& m : frame_.received)
      if (m.message == zanti::msg::kRecordedFileOpened || m.message == zanti::msg::kPlainFileFailed ||
          m.message == zanti::msg::kPlayListStep)
        out.emplace_back(m.message, m.lParam);
    frame_.received.clear();
    return out;
  }
};

TEST_F(PlayListTest, PlainListsStepByTheRepeatSwitch) {
  // In these rows from and to are play indexes, and tried says whether a start was attempted.
  // Index 0 with one entry and repeat stays 0 but is tried, so the index alone cannot tell a
  // replay from standing still.
  const struct {
    const char* what;
    bool next, repeat;
    int count, from, to;
    bool tried;
  } rows[] = {
      {"next", true, false, 3, 0, 1, true},
      {"next at the end without repeat stays", true, false, 3, 2, 2, false},
      {"next at the end with repeat wraps", true, true, 3, 2, 0, true},
      {"previous", false, false, 3, 2, 1, true},
      {"previous at the start without repeat stays", false, false, 3, 0, 0, false},
      {"previous at the start with repeat wraps to the last", false, true, 3, 0, 2, true},
      {"one entry with repeat plays it again", true, true, 1, 0, 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    frame_.SetRepeatForTesting(row.repeat);
    CVideoWnd* view = View(row.count, row.from);
    if (row.next)
      view->PlayNextFile();
    else
      view->PlayPreviousFile();
    EXPECT_EQ(view->m_nPlayIndex, row.to);
    const auto told = Told();
    if (row.tried)
      EXPECT_EQ(told, (std::vector<std::pair<UINT, LPARAM>>{{zanti::msg::kPlainFileFailed, row.to}}));
    else
      EXPECT_TRUE(told.empty());
  }
}

TEST_F(PlayListTest, ShufflingOneEntryStartsNothingAndAnExhaustedOrderWithoutRepeatStopsOnItsLast) {
  frame_.SetShuffleForTesting(TRUE);
  frame_.SetRepeatForTesting(FALSE);
  CVideoWnd* one = View(1, 0);
  one->PlayNextFile();
  EXPECT_EQ(one->m_nPlayIndex, 0);
  EXPECT_TRUE(Told().empty());

  CVideoWnd* three = View(3, 0);
  // The order holds three entries and the first step already takes one of them, so three steps use
  // it up.
  for (int i = 0; i < 3; ++i) three->PlayNextFile();
  ASSERT_EQ(three->m_ShuffleOrder.size(), 3u);
  EXPECT_EQ(Told().size(), 3u) << "every entry of the order once";
  three->PlayNextFile();
  EXPECT_EQ(three->m_nPlayIndex, three->m_ShuffleOrder.back());
  EXPECT_TRUE(Told().empty()) << "nothing plays past the order";
}

TEST_F(PlayListTest, RecordedProgrammesContinueWithTheNeighbouringRecordsFirstFile) {
  std::vector<std::unique_ptr<CRecProgInfo>> list;
  list.push_back(std::make_unique<CRecProgInfo>(Record(L"One", 1000, {L"/v/1a.ts", L"/v/1b.ts"})));
  list.push_back(std::make_unique<CRecProgInfo>(Record(L"Two", 5000, {L"/v/2a.ts", L"/v/2b.ts"})));
  frame_.SetRecProgList(&list);

  CVideoWnd* view = View(0, 0);
  view->m_pRecProgInfo = new CRecProgInfo(*frame_.GetRecProgList()[0]);
  view->m_PlayList = {L"/v/1a.ts", L"/v/1b.ts"};
  // Index 1 is the last of the record's two files, so the next step has to leave the record
  // instead of moving within it.
  view->m_nPlayIndex = 1;
  view->PlayNextFile();
  EXPECT_EQ(view->m_pRecProgInfo->m_strTitle, L"Two");
  EXPECT_EQ(view->m_PlayList, (std::vector<CString>{L"/v/2a.ts", L"/v/2b.ts"}));
  EXPECT_EQ(view->m_nPlayIndex, 0);
  // The first file of a record is reported with kPlainFileFailed and index 0; further down, the
  // second one comes with kRecordedFileOpened and index 1.
  EXPECT_EQ(Told(), (std::vector<std::pair<UINT, LPARAM>>{{zanti::msg::kPlainFileFailed, 0}}));

  view->PlayPreviousFile();
  EXPECT_EQ(view->m_pRecProgInfo->m_strTitle, L"One");
  EXPECT_EQ(view->m_nPlayIndex, 0) << "the earlier record's first file, not its last";
  // Drops what the step back reported, so that the next check sees one message only.
  Told();
  view->PlayNextFile();
  EXPECT_EQ(Told(), (std::vector<std::pair<UINT, LPARAM>>{{zanti::msg::kRecordedFileOpened, 1}}))
      << "a later file of a recorded programme";
  // Deleted through the view's pointer, since the steps have changed the record it stands for
  // since the test set it.
  delete view->m_pRecProgInfo;
  view->m_pRecProgInfo = nullptr;
}

}  // namespace

namespace {

class GraphEventTest : public zanti::shell::testing::ViewTest {};

TEST_F(GraphEventTest, TheEndOfAFileCountsOnlyInPlaybackAndStopsTheDevice) {
  CVideoWnd* view = frame_.AddView(0);
  frame_.SetCurrentIndex(0);
  const RECT r{0, 0, 320, 240};
  frame_.CreateVideoWindow(&r);
  view->m_nState = video_state::kPreview;
  ASSERT_EQ(control_->StartPreview(0, &r, TRUE), 1);
  // The count must be above 0, or the check that nothing happened would pass without any event
  // having been queued.
  ASSERT_GT(h_.QueueEvent(zoutside::engine::testing::Dev(0).Digital(), 1, 0, 0), 0u);
  // SendMessageW returns only after the window has handled the message, so the device's action can
  // be read right away without pumping.
  EXPECT_EQ(SendMessageW(view->m_hWnd, zanti::msg::kEngineEvent, 0, 0), 0);
  int action = -1;
  ASSERT_EQ(control_->GetCurrentAction(0, &action), 1);
  EXPECT_EQ(action, 2) << "outside playback the end of a file is ignored";

  view->m_nState = video_state::kPlayback;
  // Cleared so that a refresh from the set-up is not counted with the one the end of the file
  // causes.
  frame_.received.clear();
  ASSERT_GT(h_.QueueEvent(zoutside::engine::testing::Dev(0).Digital(), 1, 0, 0), 0u);
  SendMessageW(view->m_hWnd, zanti::msg::kEngineEvent, 0, 0);
  ASSERT_EQ(control_->GetCurrentAction(0, &action), 1);
  EXPECT_EQ(action, 0) << "stopped";
  zplatform::win::testing::Pump();
  std::vector<std::pair<UINT, WPARAM>> refresh;
  for (const MSG& m : frame_.received)
    if (m.message == zanti::msg::kViewRefresh) refresh.emplace_back(m.message, m.wParam);
  EXPECT_EQ(refresh, (std::vector<std::pair<UINT, WPARAM>>{{zanti::msg::kViewRefresh, 1}})) << "device index + 1";
}

}  // namespace
