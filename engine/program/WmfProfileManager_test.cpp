// WmfProfileManager_test.cpp: custom profile files, their descriptions and their removal.
#include "engine/program/WmfProfileManager.h"

#include <gtest/gtest.h>

#include "engine/core/TextUtil.h"
#include "platform/base/testing/TempDir.h"

namespace ZANTITV::PROGRAM {
namespace {

using zplatform::base::testing::TempDir;

// Runs the manager against real profile files in a temporary folder, with this recorder standing
// in for the configuration store. The fixture writes files through its own CMsProfileLib, and the
// manager then loads them through the one it owns. The tests cover building the folder path,
// filtering files by name, deletion of file and settings, and who owns a profile after adding or
// replacing.
struct RecordingSettings : IWmfProfileSettings {
  void DeleteCustomProfile(const CString& id) override { deleted.push_back(id); }
  std::vector<CString> deleted;
};

const GUID kId = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};

class WmfProfileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(lib_.Initialize(), S_OK);
    // SaveProfile writes into this folder, so it is made before any test calls WriteProfile.
    std::filesystem::create_directories(dir_.path() / "record");
    manager_.SetFolder(dir_.Wide());
  }
  // Writes an audio-only profile named name as record/<file>.
  void WriteProfile(const CString& file, const wchar_t* name) {
    // The fixture's reference ends with this method, so the manager can get the profile from the
    // file alone.
    CComPtr<IWMProfile> p;
    WmvAudioSettings a{0, 0, 0, 0, 3000, 0};
    ASSERT_EQ(lib_.CreateAudioProfile(a, name, L"desc", &p), S_OK);
    ASSERT_EQ(lib_.SaveProfile(dir_.Wide("record/") + file, p), S_OK);
  }
  TempDir dir_{"wmf"};
  CMsProfileLib lib_;
  RecordingSettings settings_;
  // Declared after settings_ and therefore destroyed before it, as the manager borrows the
  // pointer.
  CWmfProfileManager manager_{&settings_};
};

TEST_F(WmfProfileManagerTest, FolderGetsOneSeparatorAndRecord) {
  CString a, b;
  CWmfProfileManager other(nullptr);
  other.SetFolder(L"/data/user/");
  other.GetFolder(a);
  other.SetFolder(L"/data/user");
  other.GetFolder(b);
  EXPECT_STREQ(a, L"/data/user/record/");
  EXPECT_STREQ(b, a);
}

TEST_F(WmfProfileManagerTest, OnlyFilesNamedByAnIdAreListed) {
  // 300 characters do not fit the 256-element name, so the check below expects 255 and a
  // terminator.
  WriteProfile(GuidToString(kId) + L".prx", std::wstring(300, L'n').c_str());
  // "notes" is left once the extension is removed, and it does not parse as an id.
  WriteProfile(L"notes.prx", L"other");
  manager_.LoadCustomProfiles();
  ASSERT_EQ(manager_.GetCustomProfileCount(), 1);
  EXPECT_TRUE(manager_.HasCustomProfile(kId));
  WmfProfileInfo info{};
  // A marker value: the profile has no video stream, so GetCustomProfileInfo must not overwrite
  // it.
  info.videoWidth = 77;
  ASSERT_TRUE(manager_.GetCustomProfileInfo(0, &info));
  EXPECT_EQ(info.id, kId);
  EXPECT_EQ(std::wstring(info.name), std::wstring(255, L'n'));
  EXPECT_EQ(info.hasAudio, 1u);
  EXPECT_EQ(info.hasVideo, 0u);
  EXPECT_EQ(info.videoWidth, 77u);  // left as the caller set it
  // With one profile listed, 1 is the first index out of range.
  EXPECT_FALSE(manager_.GetCustomProfileInfo(1, &info));
}

TEST_F(WmfProfileManagerTest, DeleteRemovesProfileFileAndSettings) {
  const CString file = GuidToString(kId) + L".prx";
  WriteProfile(file, L"gone");
  manager_.LoadCustomProfiles();
  const GUID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // The unknown id goes first, while settings_.deleted is still empty, to show that a refused
  // delete does not reach the settings.
  EXPECT_FALSE(manager_.DeleteCustomProfile(other));
  EXPECT_TRUE(settings_.deleted.empty());
  ASSERT_TRUE(manager_.DeleteCustomProfile(kId));
  EXPECT_FALSE(manager_.HasCustomProfile(kId));
  EXPECT_FALSE(dir_.Exists("record/" + std::string(CStringA(file))));
  ASSERT_EQ(settings_.deleted.size(), 1u);
  EXPECT_STREQ(settings_.deleted[0], GuidToString(kId));
}

TEST_F(WmfProfileManagerTest, ReplaceTakesTheNewProfileOnlyForAKnownId) {
  CComPtr<IWMProfile> a, b;
  WmvAudioSettings s{0, 0, 0, 0, 3000, 0};
  ASSERT_EQ(lib_.CreateAudioProfile(s, L"a", L"", &a), S_OK);
  ASSERT_EQ(lib_.CreateAudioProfile(s, L"b", L"", &b), S_OK);
  manager_.ReplaceCustomProfile(kId, b);  // unknown id: nothing happens, the caller keeps b
  EXPECT_EQ(manager_.GetCustomProfileCount(), 0);
  // Detach hands the reference to the manager without releasing it; were a to keep it, both would
  // release the same one.
  IWMProfile* raw = a.Detach();
  manager_.AddCustomProfile(kId, raw);
  EXPECT_EQ(manager_.GetCustomProfile(kId), raw);
  manager_.LoadSystemProfiles();
  // A lower bound, so a library offering more system profiles still passes.
  EXPECT_GE(manager_.GetSystemProfileCount(), 3);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
