// OrbitabLibrary.h: COrbitabLibrary, the satellite-data library beside the program as the
// import pages bind it, and the satellites and channels of a foreign channel file read through it.
#pragma once

#include <memory>
#include <vector>

#include "outside/orbitab/Orbitab.h"
#include "platform/base/CString.h"
#include "platform/sys/Module.h"

namespace zanti::satellite {

// One channel of a file, its name already taken from the library.
struct OrbitabChannel {
  OrbitabEntry entry{};
  CString name;
};
struct OrbitabSatellite {
  CString name;
  int position = 0;  // tenths of a degree east
  std::vector<OrbitabChannel> channels;
};

// COrbitabLibrary: the library ("Orbitab.dll" on the original platform, libOrbitab.so here)
// loaded by its full path in the program folder (never by a bare name, so no other folder can
// supply it), its functions bound by name in the wide form (the
// settings import pages) or the narrow one (the wizard, paths in the ANSI code page, at most
// 260 bytes). Freed with the object. Owned by one import page; UI thread only.
class COrbitabLibrary {
 public:
  enum class Form { kWide, kNarrow };
  enum class ReadResult {
    kRead,             // *out holds the file's satellites
    kUnreadable,       // the library refused the file (missing, damaged, not a channel file)
    kMissingFunction,  // the library lacks a function the read needs; nothing was called
  };
  // The file opened as given: the loader searches no other folder for a path of this form.
  static constexpr const wchar_t* kFileName = L"libOrbitab.so";
  // The name the failure messages show.
  static constexpr const wchar_t* kShownName = L"Orbitab.dll";

  // Null when the library does not load from programFolder (which may end with a separator).
  static std::unique_ptr<COrbitabLibrary> Load(const CString& programFolder, Form form);
  ~COrbitabLibrary();
  COrbitabLibrary(const COrbitabLibrary&) = delete;
  COrbitabLibrary& operator=(const COrbitabLibrary&) = delete;

  // Reads the whole file and releases the library's list before answering; *out is replaced
  // only on kRead. Entries keep the library's values; the callers choose which to take.
  ReadResult ReadFile(const CString& path, std::vector<OrbitabSatellite>* out) const;
  Form GetForm() const { return form_; }

 private:
  COrbitabLibrary(HMODULE module, Form form);
  void Bind();

  HMODULE module_ = nullptr;
  Form form_;
  ORBITAB_LIST (*readW_)(const wchar_t*) = nullptr;
  ORBITAB_LIST (*readA_)(const char*) = nullptr;
  int (*count_)(ORBITAB_LIST) = nullptr;
  ORBITAB_SAT (*sat_)(ORBITAB_LIST, int) = nullptr;
  const wchar_t* (*nameW_)(ORBITAB_SAT) = nullptr;
  const char* (*nameA_)(ORBITAB_SAT) = nullptr;
  int (*position_)(ORBITAB_SAT) = nullptr;
  int (*progCount_)(ORBITAB_SAT) = nullptr;
  int (*progInfo_)(ORBITAB_SAT, int, OrbitabEntry*) = nullptr;
  void (*free_)(ORBITAB_LIST) = nullptr;
  const wchar_t* (*progNameW_)(uint32_t) = nullptr;
  const char* (*progNameA_)(uint32_t) = nullptr;
  FARPROC fileTypes_ = nullptr;  // bound as the callers do, never called
};

}  // namespace zanti::satellite
