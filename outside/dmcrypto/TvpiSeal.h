// TvpiSeal.h: the sealed programme-information format: a 40-byte header naming the target,
// then the text under XChaCha20-Poly1305 with the header as associated data (README.md).
// Shared by the library and the fixture tool; pure functions on bytes, safe on any thread
// once InitSodium has answered true.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zoutside::dmcrypto {

inline constexpr size_t kKeyBytes = 32;
inline constexpr size_t kHeaderBytes = 40;
inline constexpr size_t kTagBytes = 16;
// Downloaded listings are small; anything larger is refused before it is read in full.
inline constexpr size_t kMaxFileBytes = 16u << 20;

enum class OpenStatus { kOpened, kNotSealed, kWrongTarget, kDamaged };

// libsodium's one-time set-up; false when it cannot start (then nothing may be sealed).
bool InitSodium();
// True when bytes begin with the format's magic (whatever follows).
bool HasSealHeader(std::string_view bytes);
// The sealed form of plain for targetId under key (kKeyBytes), with a fresh random nonce.
std::string Seal(std::string_view plain, uint32_t targetId, const unsigned char* key);
// Opens sealed; *plain is set only on kOpened.
OpenStatus Open(std::string_view sealed, uint32_t targetId, const unsigned char* key, std::string* plain);

}  // namespace zoutside::dmcrypto
