// ChangeNotification_test.cpp: folder-change notices signal on the changes asked for.
#include "platform/sys/ChangeNotification.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/base/testing/TempDir.h"

namespace {

class ChangeNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = std::make_unique<zplatform::base::testing::TempDir>("change");
    dir_ = tmp_->Narrow();
  }
  void TearDown() override { tmp_.reset(); }
  std::wstring W() const { return std::wstring(dir_.begin(), dir_.end()); }
  std::unique_ptr<zplatform::base::testing::TempDir> tmp_;
  std::string dir_;
};

TEST_F(ChangeNotificationTest, FileNameChangesSignalUntilRearmed) {
  HANDLE h = FindFirstChangeNotificationW(W().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  std::ofstream(dir_ + "/new.txt") << "x";
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0);  // stays signalled
  EXPECT_TRUE(FindNextChangeNotification(h));
  EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_TIMEOUT);
  mkdir((dir_ + "/sub").c_str(), 0700);
  HANDLE both[2] = {h, h};
  EXPECT_EQ(WaitForMultipleObjects(1, both, FALSE, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(FindCloseChangeNotification(h));
  EXPECT_FALSE(FindNextChangeNotification(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(ChangeNotificationTest, DirNameFilterIgnoresFiles) {
  HANDLE h = FindFirstChangeNotificationW(W().c_str(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
  std::ofstream(dir_ + "/file.txt") << "x";
  EXPECT_EQ(WaitForSingleObject(h, 50), WAIT_TIMEOUT);
  mkdir((dir_ + "/d").c_str(), 0700);
  EXPECT_EQ(WaitForSingleObject(h, 5000), WAIT_OBJECT_0);
  FindCloseChangeNotification(h);
}

TEST_F(ChangeNotificationTest, MissingFolderFails) {
  EXPECT_EQ(FindFirstChangeNotificationW((W() + L"/none").c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstChangeNotificationW(W().c_str(), FALSE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
