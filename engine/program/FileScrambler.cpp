// FileScrambler.cpp: key expansion, state set-up, keystream and block chaining.
#include "engine/program/FileScrambler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/base/CString.h"
#include "platform/sys/FileReplace.h"

namespace ZANTITV::PROGRAM {
namespace {

// The chaining of every block starts from this byte, in both directions.
constexpr uint8_t kStartByte = 0x5A;
// Keys are taken in the ANSI code page and must fit its 259-byte limit.
constexpr size_t kMaxKeyBytes = 259;
constexpr size_t kBlock = 256;

class Scrambler {
 public:
  // False for an empty key.
  bool Init(const std::string& key) {
    if (key.empty()) return false;
    std::array<uint8_t, 256> e{};
    Expand(key, &e);
    for (int x = 0; x < 256; ++x) s_[x] = static_cast<uint8_t>(x);
    unsigned j = 0;
    for (int x = 0; x < 256; ++x) {
      j = (j + s_[x] + e[x]) & 0xFF;
      std::swap(s_[x], s_[j]);
    }
    return true;
  }

  void Block(uint8_t* data, size_t len, bool encipher) {
    uint8_t chain = kStartByte;
    size_t q = 0;
    auto step = [&](uint8_t z) {
      uint8_t in = data[q];
      data[q] = static_cast<uint8_t>(in ^ chain ^ z);
      chain = encipher ? data[q] : in;
    };
    if (len != kBlock) {
      for (; q < len; ++q) step(Next(len));
      return;
    }
    for (; q < len && s_[1] != 1; ++q) step(NextFull());
    // Once s[1] is 1 a full-block step swaps s[1] with itself and yields s[2]: the state
    // never changes again, so the rest of the file takes that one keystream byte.
    const uint8_t z = s_[2];
    if (encipher) {
      for (; q < len; ++q) chain = data[q] = static_cast<uint8_t>(data[q] ^ chain ^ z);
    } else if (q < len) {
      // Each plain byte is its cipher byte, the cipher byte before it and z: no chain to carry,
      // so the block goes eight bytes at a time from a copy of its cipher bytes.
      uint8_t in[kBlock + 1];
      in[q] = chain;
      std::memcpy(in + q + 1, data + q, len - q);
      const uint64_t zz = 0x0101010101010101ull * z;
      for (; q + 8 <= len; q += 8) {
        uint64_t now, before;
        std::memcpy(&now, in + q + 1, 8);
        std::memcpy(&before, in + q, 8);
        now ^= before ^ zz;
        std::memcpy(data + q, &now, 8);
      }
      for (; q < len; ++q) data[q] = static_cast<uint8_t>(in[q + 1] ^ in[q] ^ z);
    }
  }

 private:
  // Forward over the key, a marker n, backward from the terminating zero, a marker equal to
  // its own position, and again; a marker that would fall at 256 is dropped.
public:
  static void Expand(const std::string& key, std::array<uint8_t, 256>* e) {
    const size_t n = key.size();
    auto k = [&key, n](size_t j) { return j < n ? static_cast<uint8_t>(key[j]) : uint8_t{0}; };
    size_t p = 0, j = 0;
    bool forward = true;
    while (p < 256) {
      (*e)[p] = k(j);
      j = forward ? j + 1 : j - 1;
      if (j == 0) {
        if (p + 1 < 256) (*e)[p + 1] = static_cast<uint8_t>(p + 1);
        forward = true;
        p += 2;
      } else if (j == n) {
        if (p + 1 < 256) (*e)[p + 1] = static_cast<uint8_t>(n & 0xFF);
        forward = false;
        p += 2;
      } else {
        p += 1;
      }
    }
  }


 private:
  // The full-block keystream step, where every index is a byte anyway.
  uint8_t NextFull() {
    uint8_t j = s_[1];
    std::swap(s_[1], s_[j]);
    return s_[static_cast<uint8_t>(s_[1] + s_[j])];
  }

  uint8_t Next(size_t len) {
    size_t i = 1 % len;
    size_t j = s_[i] % len;
    std::swap(s_[i], s_[j]);
    return s_[(s_[i] + s_[j]) % len];
  }

  std::array<uint8_t, 256> s_{};
};

std::string KeyBytes(const wchar_t* key) {
  std::string k = CStringA(key).GetString();
  return k.size() > kMaxKeyBytes ? std::string() : k;
}

int TransformBytes(const std::string& in, std::string* out, const wchar_t* key, bool encipher) {
  if (!out || !key) return -1;
  FileCipher cipher;
  if (const int r = cipher.Init(key, encipher); r != 1) return r;
  if (out != &in) out->assign(in);
  cipher.Transform(out->data(), out->size());
  return 1;
}

int TransformFile(const wchar_t* source, const wchar_t* destination, const wchar_t* key, bool encipher) {
  if (!source || !destination || !key || !*source || !*destination) return -1;
  FILE* in = std::fopen(CStringA(source).GetString(), "rb");
  if (!in) return -2;
  // The destination is replaced whole once everything is written, so a failure leaves it as it
  // was and the source may be the destination itself.
  int code = 1;
  bool started = false;
  auto write = [&](const zplatform::sys::ReplaceSink& sink) {
    started = true;
    auto fail = [&code](int failure) {
      code = failure;
      return false;
    };
    Scrambler s;
    if (!s.Init(KeyBytes(key))) return fail(-7);
    uint8_t block[kBlock];
    for (;;) {
      size_t got = std::fread(block, 1, kBlock, in);
      if (got < kBlock && std::ferror(in)) return fail(-4);
      if (got == 0) break;
      s.Block(block, got, encipher);
      if (!sink(std::string_view(reinterpret_cast<const char*>(block), got))) return fail(-5);
      if (got < kBlock) break;
    }
    return true;
  };
  const BOOL replaced = zplatform::sys::ReplaceFileContentsBy(destination, write);
  const bool closed = std::fclose(in) == 0;
  if (!replaced) return !started ? -2 : code != 1 ? code : -3;
  return closed ? 1 : -3;
}

}  // namespace

struct FileCipher::State {
  Scrambler scrambler;
};

FileCipher::FileCipher() = default;
FileCipher::~FileCipher() = default;

int FileCipher::Init(const wchar_t* key, bool encipher) {
  if (!key) return -1;
  auto state = std::make_unique<State>();
  if (!state->scrambler.Init(KeyBytes(key))) return -7;
  state_ = std::move(state);
  encipher_ = encipher;
  return 1;
}

void FileCipher::Transform(char* data, size_t size) {
  if (!state_) return;
  auto* p = reinterpret_cast<uint8_t*>(data);
  for (size_t off = 0; off < size; off += kBlock) state_->scrambler.Block(p + off, std::min(kBlock, size - off), encipher_);
}

std::string ExpandScramblerKey(const std::string& key) {
  std::array<uint8_t, 256> e{};
  Scrambler::Expand(key, &e);
  return std::string(e.begin(), e.end());
}

int ScrambleFile(const wchar_t* source, const wchar_t* destination, const wchar_t* key) {
  return TransformFile(source, destination, key, true);
}
int UnscrambleFile(const wchar_t* source, const wchar_t* destination, const wchar_t* key) {
  return TransformFile(source, destination, key, false);
}
int ScrambleBytes(const std::string& plain, std::string* enciphered, const wchar_t* key) {
  return TransformBytes(plain, enciphered, key, true);
}
int UnscrambleBytes(const std::string& enciphered, std::string* plain, const wchar_t* key) {
  return TransformBytes(enciphered, plain, key, false);
}

}  // namespace ZANTITV::PROGRAM
