// DmCrypto.h: the one export of libdmcrypto.so, the iEPG decryption library that the iEPG
// handler loads from its own folder by the name "read_tvpi_encrypted" (C linkage).
// The file format and the key's place in the machine hive are in README.md.
#pragma once

#include <cstdint>

#define DMCRYPTO_EXPORT extern "C" __attribute__((visibility("default")))

// Results of read_tvpi_encrypted. The handler ignores them; tests and the tool read them.
enum DmCryptoResult : int {
  DMCRYPTO_DECRYPTED = 0,      // the file now holds the plain programme information
  DMCRYPTO_NOT_SEALED = 1,     // no header: the file was plain already and is left as it is
  DMCRYPTO_BAD_ARGUMENT = -1,  // null path or key, or a key that is not 32 bytes
  DMCRYPTO_UNREADABLE = -2,    // missing, not a regular file, or larger than the cap
  DMCRYPTO_WRONG_TARGET = -3,  // sealed for another service identification number
  DMCRYPTO_DAMAGED = -4,       // a header of another version, a short file or a failed tag
  DMCRYPTO_WRITE_FAILED = -5,  // the plain text could not replace the file (it is unchanged)
};

// Decrypts the sealed file at path (UTF-8, the ANSI code page here) in place for targetId with
// the 32-byte key. On every result but DMCRYPTO_DECRYPTED the file is untouched. The key is
// only read, never kept, copied or logged.
DMCRYPTO_EXPORT int read_tvpi_encrypted(const char* path, uint32_t targetId, const unsigned char* key,
                                        int keyLength);
