// DmCrypto.cpp: read_tvpi_encrypted: read with a cap, open the seal, replace the whole file.
#include "outside/dmcrypto/DmCrypto.h"

#include <sodium.h>

#include <string>

#include "outside/common/BoundedRead.h"
#include "outside/dmcrypto/TvpiSeal.h"
#include "platform/sys/FileReplace.h"

using namespace zoutside::dmcrypto;

int read_tvpi_encrypted(const char* path, uint32_t targetId, const unsigned char* key, int keyLength) {
  if (!path || !*path || !key || keyLength != static_cast<int>(kKeyBytes)) return DMCRYPTO_BAD_ARGUMENT;
  if (!InitSodium()) return DMCRYPTO_DAMAGED;
  std::string sealed;
  if (zoutside::common::ReadBoundedFile(path, kMaxFileBytes, &sealed) != zoutside::common::ReadStatus::kRead) {
    return DMCRYPTO_UNREADABLE;
  }
  std::string plain;
  switch (Open(sealed, targetId, key, &plain)) {
    case OpenStatus::kNotSealed: return DMCRYPTO_NOT_SEALED;
    case OpenStatus::kWrongTarget: return DMCRYPTO_WRONG_TARGET;
    case OpenStatus::kDamaged: return DMCRYPTO_DAMAGED;
    case OpenStatus::kOpened: break;
  }
  // A private temporary beside the file, renamed over it: a crash leaves the sealed file.
  const bool replaced = zplatform::sys::ReplaceFileContentsA(path, plain);
  sodium_memzero(plain.data(), plain.size());
  return replaced ? DMCRYPTO_DECRYPTED : DMCRYPTO_WRITE_FAILED;
}
