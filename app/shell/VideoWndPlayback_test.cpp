// VideoWndPlayback_test.cpp: the played-back record written back into its store file, without
// ever losing the records stored beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/shell/VideoWnd.h"
#include "engine/program/RecProgInfo.h"
#include "platform/base/testing/TempDir.h"

namespace {

CRecProgInfo Record(const wchar_t* title, int64_t start, std::vector<const wchar_t*> files) {
  CRecProgInfo r;
  r.m_strTitle = title;
  r.m_tStart = start;
  r.m_tEnd = start + 600;
  for (const wchar_t* f : files) r.m_Files.emplace_back(f, TRUE);
  return r;
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StoreRecProgInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const CRecProgInfo& r : stored_) ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(Store(), r, 0));
    view_.m_strRecStore = Store();
  }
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
  CRecProgInfo played = now[1];
  played.m_Files[0].m_bState = FALSE;  // the file turned out faulty while it played
  view_.m_pRecProgInfo = new CRecProgInfo(played);
  ASSERT_TRUE(view_.StoreRecProgInfo());
  std::vector<CRecProgInfo> back;
  ASSERT_TRUE(ZANTITV::PROGRAM::ReadRecordFile(Store(), &back));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].m_strTitle, L"News");
  EXPECT_EQ(back[1].m_Files[0].m_bState, FALSE);
  EXPECT_EQ(back[2].m_strTitle, L"Quiz");
}

TEST_F(StoreRecProgInfoTest, ADamagedStoreIsLeftAsItIsSoTheRecordsAfterTheDamageSurvive) {
  {
    std::ofstream out(folder_.path() / "RecVideo.dat", std::ios::binary | std::ios::app);
    out << "not an archive";
  }
  ASSERT_TRUE(ZANTITV::PROGRAM::AppendRecord(Store(), Record(L"Late", 20000, {L"/v/d.ts"}), 0));
  const std::string before = Bytes(folder_.path() / "RecVideo.dat");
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
