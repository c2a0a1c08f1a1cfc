// DmCrypto_test.cpp: the library as the iEPG handler meets it: loaded beside the program by its
// Windows name, the export found by name, sealed files opened in place and every bad input
// failing with the file left exactly as it was.
#include "outside/dmcrypto/DmCrypto.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "outside/dmcrypto/TvpiSeal.h"
#include "outside/testing/TempFolder.h"
#include "platform/sys/Module.h"
#include "platform/sys/testing/FileSizeLimit.h"

namespace {

using zoutside::dmcrypto::kKeyBytes;
using ReadFn = int (*)(const char*, uint32_t, const unsigned char*, int);

// Drives the decryption export through a loaded module, and the sealing tool through a shell, with
// all files in temporary folders. The library tests seal a text in memory, write it out, call the
// export and compare both the result code and the bytes left on disk. The tool tests go the other
// way: the tool seals a file and Open reads it back in the test. Keys are random for each test, so
// nothing depends on a fixed ciphertext.
constexpr uint32_t kTarget = 0x00012345;
const std::string kPlain = "<?xml version=\"1.0\"?><tvpi><title>Evening news</title></tvpi>\n";

// Gives each test a freshly loaded module, a random key and its own folder. The tests call through
// read_, so they cover the exported name and C linkage as well as the decryption.
class DmCryptoLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before randombytes_buf and Seal, which rely on libsodium being set up.
    ASSERT_TRUE(zoutside::dmcrypto::InitSodium());
    randombytes_buf(key_, sizeof key_);
    module_ = LoadLibraryW(L"dmcrypto.dll");
    ASSERT_NE(module_, nullptr);
    read_ = reinterpret_cast<ReadFn>(reinterpret_cast<void*>(GetProcAddress(module_, "read_tvpi_encrypted")));
    ASSERT_NE(read_, nullptr);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when module_ may still be null.
    if (module_) FreeLibrary(module_);
  }

  unsigned char key_[kKeyBytes];
  HMODULE module_ = nullptr;
  ReadFn read_ = nullptr;
  zoutside::testing::TempFolder dir_;
};

}  // namespace

TEST_F(DmCryptoLibrary, SealedFileRoundTripsAndKeepsItsPermissions) {
  dir_.Write("a.tvpi", zoutside::dmcrypto::Seal(kPlain, kTarget, key_));
  // An unusual mode, set before the call, shows that replacing the file carries its permissions
  // over rather than taking a default.
  ASSERT_EQ(::chmod(dir_.File("a.tvpi").c_str(), 0640), 0);
  EXPECT_EQ(read_(dir_.File("a.tvpi").c_str(), kTarget, key_, 32), DMCRYPTO_DECRYPTED);
  EXPECT_EQ(dir_.Read("a.tvpi"), kPlain);
  struct stat st {};
  ASSERT_EQ(::stat(dir_.File("a.tvpi").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Opened once, the file is plain: a second call passes it unchanged.
  EXPECT_EQ(read_(dir_.File("a.tvpi").c_str(), kTarget, key_, 32), DMCRYPTO_NOT_SEALED);
  EXPECT_EQ(dir_.Read("a.tvpi"), kPlain);
}

TEST_F(DmCryptoLibrary, BadInputsFailAndLeaveTheFileAsItWas) {
  const std::string sealed = zoutside::dmcrypto::Seal(kPlain, kTarget, key_);
  unsigned char otherKey[kKeyBytes];
  randombytes_buf(otherKey, sizeof otherKey);
  // Changes one bit of a copy, so each damaged row differs from the valid file in one known place.
  // The offsets follow the header layout: 8 is the version, 10 the flags, 20 lies inside the nonce
  // (16 to 39), and kHeaderBytes is the first byte of the ciphertext.
  auto flipped = [&](size_t at) {
    std::string s = sealed;
    s[at] = static_cast<char>(s[at] ^ 0x01);
    return s;
  };
  struct Row {
    const char* what;
    std::string content;
    uint32_t target;
    const unsigned char* key;
    int keyLength;
    int want;
  } rows[] = {
      {"plain text", kPlain, kTarget, key_, 32, DMCRYPTO_NOT_SEALED},
      {"empty file", "", kTarget, key_, 32, DMCRYPTO_NOT_SEALED},
      {"another target", sealed, kTarget + 1, key_, 32, DMCRYPTO_WRONG_TARGET},
      {"another key", sealed, kTarget, otherKey, 32, DMCRYPTO_DAMAGED},
      {"flipped tag", flipped(sealed.size() - 1), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"flipped text", flipped(zoutside::dmcrypto::kHeaderBytes), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"flipped nonce", flipped(20), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"flipped flags", flipped(10), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"other version", flipped(8), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"header only", sealed.substr(0, 40), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"magic only", sealed.substr(0, 8), kTarget, key_, 32, DMCRYPTO_DAMAGED},
      {"short key", sealed, kTarget, key_, 16, DMCRYPTO_BAD_ARGUMENT},
      {"long key", sealed, kTarget, key_, 33, DMCRYPTO_BAD_ARGUMENT},
      {"no key", sealed, kTarget, nullptr, 32, DMCRYPTO_BAD_ARGUMENT},
  };
  // Every row rewrites the same file, so no row sees what an earlier one left.
  for (const Row& r : rows) {
    dir_.Write("f.tvpi", r.content);
    EXPECT_EQ(read_(dir_.File("f.tvpi").c_str(), r.target, r.key, r.keyLength), r.want) << r.what;
    // The result code alone would not show a file that was altered before the failure was found.
    EXPECT_EQ(dir_.Read("f.tvpi"), r.content) << r.what;
  }
}

// Covers what fails before any header is looked at: a missing name, a FIFO, a folder, a file one
// byte over the cap, and null or empty paths.
TEST_F(DmCryptoLibrary, NamesThatAreNotReadableFilesFail) {
  // Opening a FIFO for reading normally blocks until a writer appears, and there is none here; the
  // call must return instead.
  ASSERT_EQ(::mkfifo(dir_.File("fifo.tvpi").c_str(), 0600), 0);
  const std::string huge(zoutside::dmcrypto::kMaxFileBytes + 1, 'x');
  dir_.Write("huge.tvpi", huge);
  for (const std::string& path : {dir_.File("missing.tvpi"), dir_.File("fifo.tvpi"), dir_.path().string(),
                                  dir_.File("huge.tvpi")}) {
    EXPECT_EQ(read_(path.c_str(), kTarget, key_, 32), DMCRYPTO_UNREADABLE) << path;
  }
  EXPECT_EQ(read_(nullptr, kTarget, key_, 32), DMCRYPTO_BAD_ARGUMENT);
  EXPECT_EQ(read_("", kTarget, key_, 32), DMCRYPTO_BAD_ARGUMENT);
  EXPECT_EQ(dir_.Read("huge.tvpi").size(), huge.size());
}

TEST_F(DmCryptoLibrary, ReadOnlyFolderLeavesTheSealedFile) {
  // Root bypasses the folder's permission bits, so the write would succeed and the expected
  // failure could not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const std::string sealed = zoutside::dmcrypto::Seal(kPlain, kTarget, key_);
  dir_.Write("r.tvpi", sealed);
  // Mode 0500 still lets the file be found and read, but no entry can be created or renamed in the
  // folder. Opening the seal therefore succeeds and only the replacement fails.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0500), 0);
  EXPECT_EQ(read_(dir_.File("r.tvpi").c_str(), kTarget, key_, 32), DMCRYPTO_WRITE_FAILED);
  ::chmod(dir_.path().c_str(), 0700);
  EXPECT_EQ(dir_.Read("r.tvpi"), sealed);
}

TEST_F(DmCryptoLibrary, AFullDiskLeavesTheSealedFile) {
  // At 64 KiB the plain text is far above the 4096-byte limit set below, so writing breaks off
  // part way. The sealed file is written before the limit applies.
  const std::string big(64 * 1024, 'x');
  const std::string sealed = zoutside::dmcrypto::Seal(big, kTarget, key_);
  dir_.Write("full.tvpi", sealed);
  {
    zplatform::sys::testing::ScopedFileSizeLimit limit(4096);  // the plain text cannot be written
    EXPECT_EQ(read_(dir_.File("full.tvpi").c_str(), kTarget, key_, 32), DMCRYPTO_WRITE_FAILED);
  }
  EXPECT_EQ(dir_.Read("full.tvpi"), sealed);
  // Counts regular files only; the sealed file must be the single one.
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1u);  // no temporary left behind
}

// The key reaches the tool as 64 hex digits with a line end, and the test as raw bytes; a
// successful Open proves that both are the same key.
TEST(SealTool, SealedFixtureOpensWithTheSameKeyFile) {
  zoutside::testing::TempFolder dir;
  ASSERT_TRUE(zoutside::dmcrypto::InitSodium());
  unsigned char key[kKeyBytes];
  randombytes_buf(key, sizeof key);
  // Two digits for each byte and one place for the terminating NUL: 65 in all.
  char hex[2 * kKeyBytes + 1];
  sodium_bin2hex(hex, sizeof hex, key, sizeof key);
  dir.Write("key", std::string(hex) + "\n");
  dir.Write("in.tvpi", kPlain);
  const std::string tool = std::string(ZANTI_TEST_BIN_DIR) + "/zanti-tvpi-seal";
  // 74565 is the decimal form of kTarget, 0x12345, so Open below must accept the target.
  const std::string cmd = tool + " seal --id 74565 --key-file '" + dir.File("key") + "' '" + dir.File("in.tvpi") +
                          "' '" + dir.File("out.tvpi") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string plain;
  EXPECT_EQ(zoutside::dmcrypto::Open(dir.Read("out.tvpi"), kTarget, key, &plain),
            zoutside::dmcrypto::OpenStatus::kOpened);
  EXPECT_EQ(plain, kPlain);
  // A key on the command line or of the wrong size is refused.
  dir.Write("short", "abcd");
  // "abcd" decodes to two bytes, not 32, so the tool must exit with a nonzero status.
  EXPECT_NE(std::system((tool + " scramble --key-file '" + dir.File("short") + "' 2>/dev/null").c_str()), 0);
}

// A raw key is 32 bytes of any value: one that ends in a line-break byte is still the key.
TEST(SealTool, RawKeyFileEndingInALineBreakByteIsTheKey) {
  zoutside::testing::TempFolder dir;
  ASSERT_TRUE(zoutside::dmcrypto::InitSodium());
  dir.Write("in.tvpi", kPlain);
  const std::string tool = std::string(ZANTI_TEST_BIN_DIR) + "/zanti-tvpi-seal";
  for (const std::string& tail : {std::string("\n"), std::string("\r"), std::string("\r\n"), std::string("x")}) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    unsigned char key[kKeyBytes];
    randombytes_buf(key, sizeof key);
    // Overwrites the end of the random key: "\r\n" lands in bytes 30 and 31. Stripping line ends
    // from such a file would leave 30 bytes and lose the key; the "x" row is the ordinary case for
    // comparison.
    std::copy(tail.begin(), tail.end(), key + kKeyBytes - tail.size());
    dir.Write("key", std::string(reinterpret_cast<const char*>(key), sizeof key));
    const std::string cmd = tool + " seal --id 74565 --key-file '" + dir.File("key") + "' '" + dir.File("in.tvpi") +
                            "' '" + dir.File("out.tvpi") + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string plain;
    EXPECT_EQ(zoutside::dmcrypto::Open(dir.Read("out.tvpi"), kTarget, key, &plain),
              zoutside::dmcrypto::OpenStatus::kOpened);
    EXPECT_EQ(plain, kPlain);
  }
}
