// RecordedPages_test.cpp: the recorded programme pages over record-file fixtures on a frame with
// one simulated card: what a delete may remove, a damaged tail, deleting the middle of three
// records after the frame appended one, a play loop whose files fail, and the schedule-again
// format.
#include "ui/pages/record/RecordedPages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/SourceKind.h"
#include "platform/sys/Clock.h"
#include "platform/sys/testing/TestClock.h"
#include "platform/win/ModalHook.h"
#include "platform/win/Screen.h"
#include "ui/controls/MessageBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/testing/PageEngine.h"
#include "ui/pages/framework/testing/PageLinkerTestPeer.h"
#include "ui/pages/record/NewSchedulePage.h"
#include "ui/pages/record/RecordPages.h"
#include "ui/pages/record/RecordedRules.h"

namespace {

namespace fs = std::filesystem;
using namespace zanti::record;

CString W(const fs::path& p) { return CString(p.wstring().c_str()); }

// The stream is a temporary, so the file is closed and on disk before the next statement runs. Its
// text is no media data, which the play test relies on.
void Touch(const fs::path& p) { std::ofstream(p) << "not a stream"; }

TEST(RecordedRulesTest, ADeleteReachesOnlyRecordingsInsideTheRecordFolders) {
  zplatform::base::testing::TempDir dir("recorded-rules");
  const fs::path rec = dir.path() / "rec", other = dir.path() / "other";
  fs::create_directories(rec / "sub");
  fs::create_directories(other);
  // The link's target lies outside rec, so rec/link/c.mpg is spelled like a path inside the folder
  // but resolves to other/c.mpg. The directories and the link must really exist for that; the
  // recordings named below need not, since the rule also judges paths whose last part is missing.
  fs::create_symlink(other, rec / "link");
  const std::vector<CString> folders{W(rec)};
  struct Case {
    fs::path path;
    bool deletable;
  };
  const Case cases[] = {
      {rec / "a.mpg", true},
      {rec / "sub" / "b.TS", true},
      {rec / "a.txt", false},
      {rec / "noextension", false},
      {other / "c.mpg", false},
      {rec / ".." / "other" / "c.mpg", false},
      {rec / "link" / "c.mpg", false},
      {dir.path() / "recordings.mpg", false},  // a name that merely starts like the folder
  };
  for (const Case& c : cases) EXPECT_EQ(IsDeletableRecording(W(c.path), folders), c.deletable) << c.path;
  // One empty folder entry must permit nothing, rather than stand for a root that holds every
  // path.
  EXPECT_FALSE(IsDeletableRecording(W(rec / "a.mpg"), {L""}));
}

TEST(RecordedRulesTest, TextsSortsAndTheFormatScheduledAgain) {
  EXPECT_EQ(StatusTextId(0), 284);
  EXPECT_EQ(StatusTextId(3), 287);
  // 9 is outside 1 to 3, so it falls back to the same text as 0.
  EXPECT_EQ(StatusTextId(9), 284);
  CRecProgInfo zoo, apple;
  zoo.m_strTitle = L"Zoo";
  apple.m_strTitle = L"apple";
  // The comparison is by code unit: 'Z' is 90 and 'a' is 97, so "Zoo" sorts before "apple".
  EXPECT_TRUE(RecordTitleLess(reinterpret_cast<DWORD_PTR>(&zoo), reinterpret_cast<DWORD_PTR>(&apple)));
  struct Case {
    int code, kind;
    bool radio;
    const wchar_t* name;
  };
  // Code 9 appears with two source kinds because its name depends on the kind, while 8 and 10
  // depend on the radio flag. 42 is no known code and takes the default, DVD.
  const Case cases[] = {{0, SOURCE_DVBT, false, L"MPEG1"},     {4, SOURCE_DVBT, false, L"DVD"},
                        {5, SOURCE_COMPOSITE, false, L"AVI"},  {6, SOURCE_DVBT, false, L"AUDIOONLY"},
                        {7, SOURCE_FM_RADIO, true, L"WAV"},    {8, SOURCE_DVBT, false, L"WMV"},
                        {10, SOURCE_DVBT, true, L"WMA"},       {9, SOURCE_DVBT, false, L"H.264_DTV"},
                        {9, SOURCE_HDMI, false, L"H.264_HD"},  {42, SOURCE_DVBT, false, L"DVD"}};
  for (const Case& c : cases) EXPECT_EQ(FormatNameOfCode(c.code, c.kind, c.radio), CString(c.name)) << c.code;
  // With or without a trailing slash on the user folder, exactly one separator stands before the
  // file name.
  EXPECT_EQ(RecordFileOf(L"/home/u/", false), CString(L"/home/u/RecVideo.dat"));
  EXPECT_EQ(RecordFileOf(L"/home/u", true), CString(L"/home/u/RecAudio.dat"));
}

// Fixture for the page tests: a temporary record folder, an empty TV record file and a linker that
// builds the real record pages. Message boxes are answered from the modal loop hook, so a page
// call that asks a question returns without a user. Tests write records straight to the file, open
// the list, act on the pages and then compare the file and the folder.
class RecordedPagesTest : public zanti::pages::testing::PageEngineTest {
 protected:
  void SetUp() override {
    PageEngineTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a harness that was not set up.
    if (HasFatalFailure()) return;
    harness.AddView(2);
    rec_ = folder.path() / "rec";
    fs::create_directories(rec_);
    harness.Config().SetSavedPath(W(rec_));
    CString user;
    harness.Config().GetUserPath(user);
    recordFile_ = RecordFileOf(user, false);
    fs::remove(CStringA(recordFile_).GetString());  // the configuration's user folder outlives a test
    frame().m_pPageLinker = &harness.Linker();
    PageMaker others = zanti::pages::testing::TestPageMaker(&harness.Journal(), false);
    // The record pages' own maker is tried first, and a null result hands the spec to the test
    // maker, which supplies the other pages. The test maker is captured by value because the
    // linker keeps the lambda after SetUp has returned.
    CPageLinkerTestPeer::SetPageMaker(harness.Linker(), [others](const PageClassSpec& spec, CPageLinker* linker) {
      if (std::unique_ptr<CMorlPage> page = zanti::pages::MakeRecordPage(spec, linker)) return page;
      return others(spec, linker);
    });
    ASSERT_TRUE(harness.Linker().ActivatePage(1, 0));
    // No is the standing answer, so a test that wants something deleted must ask for IDYES itself.
    AnswerBoxes(IDNO);
  }
  // The order matters: the hook captures this and must go before the fixture does, and page 1 is
  // activated while the frame still has its linker, so an open record page is left in the normal
  // way.
  void TearDown() override {
    zplatform::win::SetModalLoopHook(nullptr);
    harness.Linker().ActivatePage(1, 0);
    frame().m_pPageLinker = nullptr;
    fs::remove(CStringA(recordFile_).GetString());
    PageEngineTest::TearDown();
  }
  zanti::shell::testing::TestFrame& frame() { return static_cast<zanti::shell::testing::TestFrame&>(harness.Frame()); }
  // Replaces the earlier hook, so the latest command answers all later boxes. The answer is
  // posted, not sent, so the box's own modal loop picks it up as if a button had been pressed.
  // boxes_ keeps counting across calls and is not reset.
  void AnswerBoxes(UINT command) {
    zplatform::win::SetModalLoopHook([this, command](HWND) {
      if (CMessageBox* box = harness.Frame().GetMessageBox()) {
        ++boxes_;
        ::PostMessageW(box->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
      }
    });
  }
  // Every record lasts 1800 seconds, so one starting at 1000 ends at 2800, the end time some tests
  // pass to AppendRecord as a literal. Each file starts with its state TRUE; only a failed play or
  // a test turns it off.
  CRecProgInfo Record(const wchar_t* title, int64_t start, std::vector<fs::path> files) {
    CRecProgInfo r;
    r.m_strTitle = title;
    r.m_strText2 = L"12";
    r.m_tStart = start;
    r.m_tEnd = start + 1800;
    r.m_nSourceKind = SOURCE_DVBT;
    r.m_nFormat = 5;
    for (const fs::path& f : files) r.m_Files.emplace_back(W(f), TRUE);
    return r;
  }
  // Reads the file afresh, so tests see what is on disk and not what a page holds in memory.
  std::vector<CRecProgInfo> Stored() {
    std::vector<CRecProgInfo> records;
    EXPECT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(recordFile_, &records));
    return records;
  }
  // The cast is to a reference, so if some other page is active it throws and fails the test
  // instead of yielding a null pointer.
  CRecordPage& OpenList() {
    EXPECT_TRUE(harness.Linker().ActivatePage(CTvRecordPage::kPageId, 0));
    return dynamic_cast<CRecordPage&>(*harness.Linker().GetActivePage());
  }

  fs::path rec_;
  CString recordFile_;
  int boxes_ = 0;
};

// Covers a delete against a file that has changed since the list was read: the list holds three
// records, the file four.
TEST_F(RecordedPagesTest, DeletingTheMiddleOfThreeKeepsTheOthersAndWhatTheFrameAppended) {
  const fs::path outside = folder.path() / "keep.mpg";
  Touch(rec_ / "a.mpg");
  Touch(rec_ / "b.mpg");
  Touch(rec_ / "c.mpg");
  Touch(outside);
  for (const CRecProgInfo& r : {Record(L"A", 1000, {rec_ / "a.mpg"}), Record(L"B", 2000, {rec_ / "b.mpg", outside}),
                                Record(L"C", 3000, {rec_ / "c.mpg"})})
    ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, r, r.m_tEnd));
  // The list reads its three records here; what is appended afterwards reaches the file only.
  CRecordPage& list = OpenList();
  ASSERT_EQ(list.GetList()->GetItemCount(), 3);
  // The frame appends a finished recording while the list is open.
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, Record(L"D", 4000, {}), 5800));
  list.GetList()->SetCurSel(1);  // newest first: C, B, A
  list.OpenSelectedRecord();
  auto& page = dynamic_cast<CRecProgPage&>(*harness.Linker().GetActivePage());
  ASSERT_EQ(page.m_Record.m_strTitle, CString(L"B"));
  // Switched to Yes just before the delete, so only this question is confirmed.
  AnswerBoxes(IDYES);
  page.OnBtnClicked(CRecProgPage::kDelete);

  std::vector<std::wstring> titles;
  for (const CRecProgInfo& r : Stored()) titles.emplace_back(r.m_strTitle.GetString());
  // The titles come in file order, which is the order of appending. D was never in the open list,
  // so its survival shows that the delete starts from the file's present content and does not
  // write back the list's three records.
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"A", L"C", L"D"}));
  // Record B names two files. The one in the record folder goes, while the one beside that folder
  // stays although the same record names it.
  EXPECT_FALSE(fs::exists(rec_ / "b.mpg"));
  EXPECT_TRUE(fs::exists(outside)) << "a path outside the record folders is never deleted";
  EXPECT_TRUE(fs::exists(rec_ / "a.mpg"));
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvRecordPage::kPageId);
}

TEST_F(RecordedPagesTest, TheRadioFormsReadTheAudioRecordsAndOpenTheSecondOfThree) {
  CString user;
  harness.Config().GetUserPath(user);
  const CString audio = RecordFileOf(user, true);
  // SetUp clears only the TV record file, so records left in the audio file by an earlier run
  // would spoil the count of three.
  fs::remove(CStringA(audio).GetString());
  for (const CRecProgInfo& r : {Record(L"A", 1000, {}), Record(L"B", 2000, {}), Record(L"C", 3000, {})})
    ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(audio, r, r.m_tEnd));
  // Goes to the TV file as a decoy: a radio page reading the wrong file would show one row instead
  // of three.
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, Record(L"TV", 4000, {}), 5800));
  ASSERT_TRUE(harness.Linker().ActivatePage(CRadioRecordPage::kPageId, 0));
  auto& list = dynamic_cast<CRadioRecordPage&>(*harness.Linker().GetActivePage());
  EXPECT_EQ(list.GetRecordFile(), audio);
  ASSERT_EQ(list.GetList()->GetItemCount(), 3) << "the TV record is not listed";
  list.GetList()->SetCurSel(1);
  list.OpenSelectedRecord();
  ASSERT_EQ(harness.Linker().GetActivePageId(), CRadioRecProgPage::kPageId);
  // The radio programme page is reached through CRecProgPage, the type the TV tests use too.
  EXPECT_EQ(dynamic_cast<CRecProgPage&>(*harness.Linker().GetActivePage()).m_Record.m_strTitle, CString(L"B"));
  EXPECT_EQ(harness.Frame().GetRecProgList().size(), 3u) << "the frame steps through all three";
  // The radio family's buttons: back to the recordings, on to the timer list.
  harness.Linker().GetActivePage()->OnBtnClicked(3190);
  EXPECT_EQ(harness.Linker().GetActivePageId(), CRadioRecordPage::kPageId);
  harness.Linker().GetActivePage()->OnBtnClicked(3569);
  EXPECT_EQ(harness.Linker().GetActivePageId(), 18);
  // TearDown removes only recordFile_, so the audio file has to be removed here.
  fs::remove(CStringA(audio).GetString());
}

TEST_F(RecordedPagesTest, ADamagedTailIsSkippedAndTheFileKept) {
  for (const CRecProgInfo& r : {Record(L"A", 1000, {}), Record(L"B", 2000, {})})
    ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, r, r.m_tEnd));
  { std::ofstream(CStringA(recordFile_).GetString(), std::ios::app | std::ios::binary) << "\xff\xff\x01garbage"; }
  // Measured after the garbage was added, so the size includes the damaged tail.
  const auto size = fs::file_size(CStringA(recordFile_).GetString());
  CRecordPage& list = OpenList();
  EXPECT_EQ(list.GetList()->GetItemCount(), 2);
  harness.Linker().ActivatePage(1, 0);
  ASSERT_TRUE(fs::exists(CStringA(recordFile_).GetString()));
  // An equal size after the list was opened and left shows that reading neither cut off the tail
  // nor rewrote the file without it.
  EXPECT_EQ(fs::file_size(CStringA(recordFile_).GetString()), size);
}

TEST_F(RecordedPagesTest, DeleteAllAnsweredNoKeepsEverythingAndYesStaysInTheFolders) {
  const fs::path outside = folder.path() / "keep.mpg";
  Touch(rec_ / "a.mpg");
  Touch(outside);
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, Record(L"A", 1000, {rec_ / "a.mpg", outside}), 2800));
  CRecordPage& list = OpenList();
  // SetUp's No is still in force: the question is asked once and the record, its file and the
  // record file must all stay.
  list.OnBtnClicked(CRecordPage::kDeleteAll);
  EXPECT_EQ(boxes_, 1);
  EXPECT_EQ(Stored().size(), 1u);
  EXPECT_TRUE(fs::exists(rec_ / "a.mpg"));
  AnswerBoxes(IDYES);
  list.OnBtnClicked(CRecordPage::kDeleteAll);
  EXPECT_EQ(list.GetList()->GetItemCount(), 0);
  // The record file itself is gone, not merely emptied.
  EXPECT_FALSE(fs::exists(CStringA(recordFile_).GetString()));
  EXPECT_FALSE(fs::exists(rec_ / "a.mpg"));
  EXPECT_TRUE(fs::exists(outside));
}

// The first file does not exist and the other two hold no stream, so playing fails for both
// reasons in one record.
TEST_F(RecordedPagesTest, FilesThatDoNotPlayAreMarkedNeverDeleted) {
  Touch(rec_ / "a.mpg");
  Touch(rec_ / "b.mpg");
  const CRecProgInfo stored = Record(L"A", 1000, {rec_ / "missing.mpg", rec_ / "a.mpg", rec_ / "b.mpg"});
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, stored, stored.m_tEnd));
  CRecordPage& list = OpenList();
  // No row is selected by the test; it relies on the list opening with its single row selected.
  list.OpenSelectedRecord();
  auto& page = dynamic_cast<CRecProgPage&>(*harness.Linker().GetActivePage());
  page.OnBtnClicked(CRecProgPage::kPlay);  // nothing here is a playable stream; every question answered No
  EXPECT_EQ(boxes_, 3) << "each failing file is asked about once, none skipped";
  ASSERT_EQ(page.m_Record.m_Files.size(), 3u);
  // The failures are remembered in the page's record by clearing each file's state.
  for (const CRecFileState& f : page.m_Record.m_Files) EXPECT_FALSE(f.m_bState);
  EXPECT_TRUE(fs::exists(rec_ / "a.mpg"));
  EXPECT_TRUE(fs::exists(rec_ / "b.mpg"));
  EXPECT_EQ(Stored().size(), 1u);
  // All three states are now off, so this second play has nothing left to try and the box count
  // stays at 3.
  page.OnBtnClicked(CRecProgPage::kPlay);
  EXPECT_EQ(boxes_, 3) << "files known to fail are skipped without a question";
}

TEST_F(RecordedPagesTest, ScheduleAgainKeepsTheRecordingsFormat) {
  CRecProgInfo avi = Record(L"Camera", 1000, {});
  avi.m_nSourceKind = SOURCE_DVBT;
  // Replaces the 5 set by Record(), which stands for AVI, so an editor that ignored the record's
  // code would not show AUDIOONLY.
  avi.m_nFormat = 6;  // audio only
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, avi, avi.m_tEnd));
  CRecordPage& list = OpenList();
  list.OpenSelectedRecord();
  harness.Linker().GetActivePage()->OnBtnClicked(CRecProgPage::kScheduleAgain);
  ASSERT_EQ(harness.Linker().GetActivePageId(), CTvNewSchedulePage::kPageId);
  auto& editor = dynamic_cast<CNewSchedulePage&>(*harness.Linker().GetActivePage());
  EXPECT_EQ(editor.GetRecordFormat(), CString(L"AUDIOONLY"));
}

}  // namespace

namespace {

// Draws the list and the programme page with fixed data. The painting always runs, but pictures
// are saved only when ZANTI_SCREENSHOT_DIR is set and not empty.
TEST_F(RecordedPagesTest, Screen) {
  Touch(rec_ / "a.mpg");
  CRecProgInfo r = Record(L"Evening film", 1767600000, {rec_ / "a.mpg", rec_ / "missing.mpg"});
  // One file on and one off, so the programme page is drawn with both states.
  r.m_Files[1].m_bState = FALSE;
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, Record(L"Morning news", 1767500000, {}), 1767501800));
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(recordFile_, r, r.m_tEnd));
  CRecordPage& list = OpenList();
  // The frame is painted first and the page's controls after it, each followed by a pump, so
  // pending messages are handled before the picture is taken.
  const auto shoot = [&](CMorlPage& page, const wchar_t* name) {
    harness.Frame().Invalidate();
    harness.Frame().UpdateWindow();
    harness.Pump();
    for (const PageCtrlEntry& entry : page.GetCtrlTable()) entry.pWnd->UpdateWindow();
    harness.Pump();
    if (const char* dir = std::getenv("ZANTI_SCREENSHOT_DIR"); dir != nullptr && *dir) SaveScreenshotToDirW(name);
  };
  // The fade runs on the test clock and would stand still without these steps. The limit of 20
  // steps, 600 clock units in all, keeps the test from hanging if the fade never ends.
  for (int i = 0; i < 20 && list.GetList()->IsFading(); ++i) {
    AdvanceTestClockForTesting(30);
    harness.Pump();
  }
  shoot(list, L"recorded-list");
  list.OpenSelectedRecord();
  CMorlPage& page = *harness.Linker().GetActivePage();
  shoot(page, L"recorded-programme");
  EXPECT_EQ(harness.Linker().GetActivePageId(), CTvRecProgPage::kPageId);
}

}  // namespace
