// RrtFile.cpp: writing and reading the engine's rating-region table file.
#include "outside/engine/sim/RrtFile.h"

#include <memory>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace zoutside::engine {

namespace {

// Turns the air's rating tables into fixed-size records and moves them to and from disk. Writing
// builds each record with RrtOf, puts a two-byte head before it and closes the archive before the
// file. Reading checks the total size first, then each head against its record, and hands the
// tables over only once the last one has passed.
constexpr size_t kTableBytes = 2 + RrtRecord::kSize;  // region, version, record

std::u16string Utf16(const std::string& s) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(s));
}

}  // namespace

RrtRecord RrtOf(const AirRrt& t) {
  RrtRecord r;
  r.region = static_cast<BYTE>(t.region);
  r.version = static_cast<BYTE>(t.version);
  r.name = Utf16(t.name);
  for (const AirRrt::Dimension& d : t.dimensions) {
    RrtRecord::Dimension dim;
    dim.graduated = d.graduated ? 1 : 0;
    dim.name = Utf16(d.name);
    for (const auto& v : d.values) dim.values.push_back({Utf16(v[0]), Utf16(v[1])});
    r.dimensions.push_back(std::move(dim));
  }
  return r;
}

bool WriteRrtFile(const std::vector<AirRrt>& tables, const CString& path) {
  CFile file;
  // modeCreate truncates an existing file, so a shorter list leaves no old records behind.
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return false;
  try {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(tables.size());
    auto bytes = std::make_unique<BYTE[]>(RrtRecord::kSize);
    for (const AirRrt& t : tables) {
      ar << static_cast<BYTE>(t.region) << static_cast<BYTE>(t.version);
      RrtOf(t).Write(bytes.get());
      ar.Write(bytes.get(), static_cast<UINT>(RrtRecord::kSize));
    }
    // Closing flushes what the archive still buffers; inside the try, a failure there becomes a
    // false return.
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  file.Close();
  return true;
}

bool ReadRrtFile(const CString& path, std::vector<RrtRecord>* tables) {
  if (!tables) return false;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
  std::vector<RrtRecord> read;
  try {
    CArchive ar(&file, CArchive::load);
    DWORD count = 0;
    ar >> count;
    // A damaged count never drives the reading past the data there is.
    if (ar.GetRemainingBytes() != static_cast<ULONGLONG>(count) * kTableBytes) return false;
    // The size check has passed here; its product is 64-bit, so a count of 0xFFFFFFFF cannot wrap
    // to a small size that fits.
    auto bytes = std::make_unique<BYTE[]>(RrtRecord::kSize);
    for (DWORD i = 0; i < count; ++i) {
      BYTE region = 0, version = 0;
      ar >> region >> version;
      if (ar.Read(bytes.get(), static_cast<UINT>(RrtRecord::kSize)) != RrtRecord::kSize) return false;
      read.push_back(RrtRecord::Read(bytes.get()));
      // Region and version are stored twice; a head saying version 7 over a record saying 3
      // refuses the whole file.
      if (read.back().region != region || read.back().version != version) return false;
    }
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  *tables = std::move(read);
  return true;
}

}  // namespace zoutside::engine
