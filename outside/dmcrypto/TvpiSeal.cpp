// TvpiSeal.cpp: header layout and the authenticated cipher of the sealed format.
#include "outside/dmcrypto/TvpiSeal.h"

#include <sodium.h>

#include <cstring>

namespace zoutside::dmcrypto {
namespace {

// Builds and opens sealed byte strings, with fixed offsets for the header fields and libsodium for
// the text. Seal writes the header first because encryption authenticates it. Open checks magic,
// length, version, flags and target in that order, and only then decrypts.
constexpr char kMagic[8] = {'Z', 'T', 'V', 'P', 'I', 'E', 'N', 'C'};
constexpr uint16_t kVersion = 1;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// These checks tie the header's own constants to libsodium's sizes; a mismatch stops the build
// instead of shifting the offsets.
static_assert(kNonceBytes == 24);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
// magic 8 | version u16 LE | flags u16 LE (0) | target id u32 LE | nonce 24
static_assert(kHeaderBytes == sizeof kMagic + 2 + 2 + 4 + kNonceBytes);
constexpr size_t kTargetOffset = 12;
constexpr size_t kNonceOffset = 16;

// Writes the low byte first whatever the machine's byte order: 0x00012345 in four bytes becomes 45
// 23 01 00.
void PutLe(unsigned char* p, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t GetLe(const unsigned char* p, int bytes) {
  uint32_t v = 0;
  // Widening before the shift keeps a high byte of 0x80 or more out of the sign bit of int.
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

// sodium_init gives 1 when it has already run, so repeated calls still answer true.
bool InitSodium() { return sodium_init() >= 0; }

bool HasSealHeader(std::string_view bytes) {
  return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::string Seal(std::string_view plain, uint32_t targetId, const unsigned char* key) {
  std::string out(kHeaderBytes + plain.size() + kTagBytes, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMagic, sizeof kMagic);
  PutLe(p + 8, kVersion, 2);
  PutLe(p + 10, 0, 2);
  PutLe(p + kTargetOffset, targetId, 4);
  // The nonce must be in place before encryption, which reads it from the header and also
  // authenticates it there.
  randombytes_buf(p + kNonceOffset, kNonceBytes);
  unsigned long long written = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(p + kHeaderBytes, &written,
                                             reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), p,
                                             kHeaderBytes, nullptr, p + kNonceOffset, key);
  out.resize(kHeaderBytes + written);
  return out;
}

OpenStatus Open(std::string_view sealed, uint32_t targetId, const unsigned char* key, std::string* plain) {
  if (!HasSealHeader(sealed)) return OpenStatus::kNotSealed;
  // At least 56 bytes are needed, header and tag around an empty text; this also keeps the
  // subtraction below from wrapping.
  if (sealed.size() < kHeaderBytes + kTagBytes) return OpenStatus::kDamaged;
  const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
  if (GetLe(p + 8, 2) != kVersion || GetLe(p + 10, 2) != 0) return OpenStatus::kDamaged;
  // Compared before decryption so that another target gets its own status. Rewriting this field to
  // match does not help: the header is associated data, and the tag then fails.
  if (GetLe(p + kTargetOffset, 4) != targetId) return OpenStatus::kWrongTarget;
  // Decrypts into a local string, so a failed tag leaves *plain as it was.
  std::string text(sealed.size() - kHeaderBytes - kTagBytes, '\0');
  unsigned long long got = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(text.data()), &got, nullptr,
                                                 p + kHeaderBytes, sealed.size() - kHeaderBytes, p, kHeaderBytes,
                                                 p + kNonceOffset, key) != 0) {
    return OpenStatus::kDamaged;
  }
  text.resize(got);
  *plain = std::move(text);
  return OpenStatus::kOpened;
}

}  // namespace zoutside::dmcrypto
