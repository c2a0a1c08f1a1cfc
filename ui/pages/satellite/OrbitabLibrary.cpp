// OrbitabLibrary.cpp: binding the satellite-data library and copying a file out of it.
#include "ui/pages/satellite/OrbitabLibrary.h"

#include <string>

#include "platform/base/Utf.h"

namespace zanti::satellite {

namespace {
// Loads the satellite-data library from a given folder, binds its functions by name in the wide or
// narrow form, and copies a channel file's contents into plain vectors. Load succeeds even if
// functions are missing; ReadFile finds that out before calling any. The library's list lives just
// inside ReadFile, so the results do not depend on it.
constexpr size_t kMaxNarrowPath = 260;

// A function that is not found leaves a null pointer. The signature comes from the member's
// declaration and cannot be checked against the library.
template <class F>
void BindOne(HMODULE module, const char* name, F* fn) {
  *fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
}  // namespace

std::unique_ptr<COrbitabLibrary> COrbitabLibrary::Load(const CString& programFolder, Form form) {
  // Also keeps the last-character index below from becoming -1.
  if (programFolder.IsEmpty()) return nullptr;
  CString path = programFolder;
  if (path[path.GetLength() - 1] != L'/') path += L"/";
  path += kFileName;
  HMODULE module = LoadLibraryW(path);
  if (module == nullptr) return nullptr;
  std::unique_ptr<COrbitabLibrary> library(new COrbitabLibrary(module, form));
  library->Bind();
  return library;
}

COrbitabLibrary::COrbitabLibrary(HMODULE module, Form form) : module_(module), form_(form) {}

COrbitabLibrary::~COrbitabLibrary() {
  // The bound pointers lead into this module and end with it.
  if (module_ != nullptr) FreeLibrary(module_);
}

void COrbitabLibrary::Bind() {
  const bool w = form_ == Form::kWide;
  // The text functions of the form not chosen stay null, so code below must test form_ before
  // using one.
  if (w) {
    BindOne(module_, "ReadSatFileW", &readW_);
    BindOne(module_, "GetSatNameW", &nameW_);
    BindOne(module_, "GetSatProgNameW", &progNameW_);
  } else {
    BindOne(module_, "ReadSatFile", &readA_);
    BindOne(module_, "GetSatName", &nameA_);
    BindOne(module_, "GetSatProgName", &progNameA_);
  }
  BindOne(module_, w ? "GetOrbitabCountW" : "GetOrbitabCount", &count_);
  BindOne(module_, w ? "GetOrbitabW" : "GetOrbitab", &sat_);
  BindOne(module_, w ? "GetSatPositionW" : "GetSatPosition", &position_);
  BindOne(module_, w ? "GetSatProgCountW" : "GetSatProgCount", &progCount_);
  BindOne(module_, w ? "GetSatProgInfoW" : "GetSatProgInfo", &progInfo_);
  BindOne(module_, w ? "FreeSatListW" : "FreeSatList", &free_);
  BindOne(module_, w ? "GetSupportedFileTypeW" : "GetSupportedFileType", &fileTypes_);
}

COrbitabLibrary::ReadResult COrbitabLibrary::ReadFile(const CString& path, std::vector<OrbitabSatellite>* out) const {
  const bool w = form_ == Form::kWide;
  const bool named = w ? (nameW_ != nullptr && progNameW_ != nullptr) : (nameA_ != nullptr && progNameA_ != nullptr);
  // Checked as a whole before the first call, so a list is never opened that could not be read or
  // freed. fileTypes_ is left out because reading does not need it.
  if ((w ? readW_ == nullptr : readA_ == nullptr) || !named || count_ == nullptr || sat_ == nullptr ||
      position_ == nullptr || progCount_ == nullptr || progInfo_ == nullptr || free_ == nullptr)
    return ReadResult::kMissingFunction;
  ORBITAB_LIST list = 0;
  if (w) {
    list = readW_(path);
  } else {
    // A longer path would be cut to another file's name: refuse it instead.
    const std::string narrow = zplatform::base::WideToUtf8(std::wstring_view(path, path.GetLength()));
    // The count is in UTF-8 bytes, so "é" takes two. The longest path accepted is 259 bytes, 260
    // with its terminating zero.
    if (narrow.size() >= kMaxNarrowPath) return ReadResult::kUnreadable;
    list = readA_(narrow.c_str());
  }
  if (list == 0) return ReadResult::kUnreadable;
  // Copies the library's text into a CString, turning null into an empty string, so names outlive
  // the list.
  auto text = [&](const wchar_t* wide, const char* narrow) {
    if (w) return CString(wide != nullptr ? wide : L"");
    return CString(zplatform::base::Utf8ToWide(narrow != nullptr ? narrow : "").c_str());
  };
  std::vector<OrbitabSatellite> satellites;
  const int count = count_(list);
  for (int i = 0; i < count; ++i) {
    const ORBITAB_SAT sat = sat_(list, i);
    // Satellites the library cannot supply are skipped, so the result may be shorter than count.
    if (sat == 0) continue;
    OrbitabSatellite s;
    s.name = text(w ? nameW_(sat) : nullptr, w ? nullptr : nameA_(sat));
    s.position = position_(sat);
    const int entries = progCount_(sat);
    for (int j = 0; j < entries; ++j) {
      OrbitabChannel ch;
      // A channel that cannot be read is dropped without giving up the rest.
      if (progInfo_(sat, j, &ch.entry) == 0) continue;
      ch.name = text(w ? progNameW_(ch.entry.nameRef) : nullptr, w ? nullptr : progNameA_(ch.entry.nameRef));
      s.channels.push_back(std::move(ch));
    }
    satellites.push_back(std::move(s));
  }
  // Comes after the last name lookup, as the names belong to the library.
  free_(list);
  *out = std::move(satellites);
  return ReadResult::kRead;
}

}  // namespace zanti::satellite
