// FakeDmcrypto.cpp: a stand-in for the decryption library, so the handler's tests need neither
// the real cipher nor its key. A sealed file is "ZFAKESEAL", the target id (4 bytes, little
// endian) and the text XORed with the key (which must give text starting with "<"); the file is opened in
// place. Built once with and
// once without its export.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#ifndef FAKE_WITHOUT_EXPORT
extern "C" __attribute__((visibility("default"))) int read_tvpi_encrypted(const char* path, uint32_t targetId,
                                                                          const unsigned char* key, int keyLength) {
  static const char kMagic[] = "ZFAKESEAL";
  if (!path || !key || keyLength != 32) return -1;
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -2;
  std::ifstream in(path, std::ios::binary);
  if (!in) return -2;
  const std::string sealed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  if (sealed.compare(0, 9, kMagic) != 0) return 1;
  if (sealed.size() < 13) return -4;
  uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id |= static_cast<uint32_t>(static_cast<unsigned char>(sealed[9 + i])) << (8 * i);
  if (id != targetId) return -3;
  std::string plain = sealed.substr(13);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(plain[i] ^ key[i % 32]);
  if (plain.empty() || plain[0] != '<') return -4;  // the real library's failed tag
  std::ofstream(path, std::ios::binary | std::ios::trunc) << plain;
  return 0;
}
#else
extern "C" __attribute__((visibility("default"))) int read_tvpi_other(void) { return 0; }
#endif
