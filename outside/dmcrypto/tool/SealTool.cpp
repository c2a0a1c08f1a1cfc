// SealTool.cpp: zanti-tvpi-seal, which makes sealed iEPG fixtures and the machine-hive form of
// a key. The key is read from a file (32 raw bytes or 64 hex digits), never from the command
// line, where other users could read it.
//   zanti-tvpi-seal seal --id N --key-file KEY IN OUT
//   zanti-tvpi-seal scramble --key-file KEY      prints the "T_Data" line for machine.reg
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "outside/common/BoundedRead.h"
#include "outside/dmcrypto/TvpiSeal.h"
#include "platform/registry/Registry.h"
#include "platform/sys/FileReplace.h"

namespace {

using zoutside::dmcrypto::kKeyBytes;

// The iEPG handler adds these to the stored bytes at even and odd positions (README.md).
constexpr unsigned char kEvenAmount = 0x3D;
constexpr unsigned char kOddAmount = 0x6B;

int Usage() {
  std::fprintf(stderr,
               "usage: zanti-tvpi-seal seal (--id N --key-file KEY | --machine-hive) IN OUT\n"
               "       zanti-tvpi-seal scramble --key-file KEY\n");
  return 2;
}

bool LoadKey(const char* file, unsigned char key[kKeyBytes]) {
  std::string bytes;
  if (zoutside::common::ReadBoundedFile(file, 256, &bytes) != zoutside::common::ReadStatus::kRead) {
    std::fprintf(stderr, "zanti-tvpi-seal: cannot read the key file %s\n", file);
    return false;
  }
  // A raw key may end in a line-break byte: only a file of another size loses its line ends.
  if (bytes.size() != kKeyBytes) {
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
  }
  size_t got = 0;
  bool ok = bytes.size() == kKeyBytes;
  if (ok) std::memcpy(key, bytes.data(), kKeyBytes);
  else ok = sodium_hex2bin(key, kKeyBytes, bytes.data(), bytes.size(), nullptr, &got, nullptr) == 0 && got == kKeyBytes;
  sodium_memzero(bytes.data(), bytes.size());
  if (!ok) std::fprintf(stderr, "zanti-tvpi-seal: the key file must hold 32 bytes or 64 hex digits\n");
  return ok;
}

// The key and target as the iEPG handler passes them: "T_Data" descrambled, "T_ID".
bool LoadMachineKey(unsigned char key[kKeyBytes], uint32_t* id) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Zantivo TECHNOLOGIES, Inc.\\Common\\IEPG", 0, KEY_READ, &k) !=
      ERROR_SUCCESS) {
    std::fprintf(stderr, "zanti-tvpi-seal: the machine hive has no iEPG key\n");
    return false;
  }
  unsigned char stored[68];
  DWORD type = 0, size = sizeof stored, idSize = sizeof *id;
  const bool ok = RegQueryValueExW(k, L"T_Data", nullptr, &type, stored, &size) == ERROR_SUCCESS &&
                  type == REG_BINARY && size > kKeyBytes &&
                  RegQueryValueExW(k, L"T_ID", nullptr, &type, reinterpret_cast<BYTE*>(id), &idSize) == ERROR_SUCCESS &&
                  type == REG_DWORD;
  RegCloseKey(k);
  if (ok) {
    for (size_t i = 0; i < kKeyBytes; ++i) {
      key[i] = static_cast<unsigned char>(stored[i] + (i % 2 == 0 ? kEvenAmount : kOddAmount));
    }
  } else {
    std::fprintf(stderr, "zanti-tvpi-seal: \"T_Data\" (more than 32 bytes) or \"T_ID\" is missing\n");
  }
  sodium_memzero(stored, sizeof stored);
  return ok;
}

int Scramble(const unsigned char key[kKeyBytes]) {
  // One byte more than the key: the handler zeroes the last byte it descrambles.
  std::printf("\"T_Data\"=hex:");
  for (size_t i = 0; i <= kKeyBytes; ++i) {
    const unsigned char plain = i < kKeyBytes ? key[i] : 0;
    const unsigned char stored = static_cast<unsigned char>(plain - (i % 2 == 0 ? kEvenAmount : kOddAmount));
    std::printf("%s%02x", i ? "," : "", stored);
  }
  std::printf("\n");
  return 0;
}

int SealFile(uint32_t id, const unsigned char key[kKeyBytes], const char* in, const char* out) {
  std::string plain;
  if (zoutside::common::ReadBoundedFile(in, zoutside::dmcrypto::kMaxFileBytes, &plain) !=
      zoutside::common::ReadStatus::kRead) {
    std::fprintf(stderr, "zanti-tvpi-seal: cannot read %s\n", in);
    return 1;
  }
  if (!zplatform::sys::ReplaceFileContentsA(out, zoutside::dmcrypto::Seal(plain, id, key))) {
    std::fprintf(stderr, "zanti-tvpi-seal: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !zoutside::dmcrypto::InitSodium()) return Usage();
  const std::string command = argv[1];
  const char* keyFile = nullptr;
  const char* idText = nullptr;
  bool machineHive = false;
  std::vector<const char*> rest;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--machine-hive")) machineHive = true;
    else if (!std::strcmp(argv[i], "--key-file") && i + 1 < argc) keyFile = argv[++i];
    else if (!std::strcmp(argv[i], "--id") && i + 1 < argc) idText = argv[++i];
    else rest.push_back(argv[i]);
  }
  unsigned char key[kKeyBytes];
  uint32_t machineId = 0;
  if (machineHive ? !LoadMachineKey(key, &machineId) : (!keyFile || !LoadKey(keyFile, key))) return Usage();
  int rc = 2;
  if (command == "scramble" && rest.empty()) {
    rc = Scramble(key);
  } else if (command == "seal" && machineHive && !idText && rest.size() == 2) {
    rc = SealFile(machineId, key, rest[0], rest[1]);
  } else if (command == "seal" && idText && rest.size() == 2) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(idText, &end, 0);
    if (*idText && !*end && id <= 0xFFFFFFFFul) rc = SealFile(static_cast<uint32_t>(id), key, rest[0], rest[1]);
    else std::fprintf(stderr, "zanti-tvpi-seal: --id takes a 32-bit number\n");
  } else {
    Usage();
  }
  sodium_memzero(key, sizeof key);
  return rc;
}
