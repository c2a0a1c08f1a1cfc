// ArchiveBytes.h: archives kept in memory: the bytes a storing archive writes, and a loading
// archive over bytes already read, so files can be rewritten through a temporary file.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/base/Archive.h"
#include "platform/base/File.h"

namespace ZANTITV::PROGRAM {

// Runs store on a storing archive over memory and answers what it wrote. Exceptions of the
// class library pass through.
inline std::string StoreToBytes(const std::function<void(CArchive&)>& store) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    store(ar);
    ar.Close();
  }
  size_t length = static_cast<size_t>(file.GetLength());
  BYTE* data = file.Detach();
  std::string bytes(reinterpret_cast<const char*>(data), data ? length : 0);
  std::free(data);
  return bytes;
}

}  // namespace ZANTITV::PROGRAM
