// Orbitab.cpp: the exports over three handle tables (lists, satellites, names). The wide and
// narrow forms share one implementation and differ only in the text they answer.
#include "outside/orbitab/Orbitab.h"

#include <memory>
#include <string>
#include <vector>

#include "outside/common/BoundedRead.h"
#include "outside/orbitab/SatFile.h"
#include "platform/base/Utf.h"
#include "platform/base/HandleTable.h"

namespace {

using zplatform::base::HandleTable;

// Loads a channel file into three handle tables and answers each query by looking its handle up
// there. ReadList inserts a satellite's names, then the satellite, and the list last; FreeList
// takes the list out first and Release then drops the handles it recorded. Text keeps both
// encodings from the start, so the name exports can return pointers into table objects without
// converting anything per call.
struct Text {
  std::wstring wide;
  std::string narrow;
  explicit Text(const std::string& utf8) : wide(zplatform::base::detail::Utf8ToWide(utf8)), narrow(utf8) {}
};

// The entries refer to their names by handle in nameRef; removing a satellite does not remove
// those names, which the list tracks.
struct SatRec {
  Text name;
  int position;
  std::vector<OrbitabEntry> entries;
};

// Holds handles, not objects: the record of what Release must remove.
struct ListRec {
  std::vector<uint32_t> sats;
  std::vector<uint32_t> names;
  int skipped = 0;
};

// Destroyed when the library is unloaded: the import pages load and free it once per import.
HandleTable<ListRec>& Lists() {
  static HandleTable<ListRec> t;
  return t;
}
HandleTable<SatRec>& Sats() {
  static HandleTable<SatRec> t;
  return t;
}
HandleTable<Text>& Names() {
  static HandleTable<Text> t(zplatform::base::HandleLayout{20, 1024});  // room for several full files
  return t;
}

// Needs only the record, not a list handle, so ReadList can also use it to undo a load that
// stopped halfway.
void Release(const ListRec& list) {
  for (uint32_t s : list.sats) Sats().Remove(s);
  for (uint32_t n : list.names) Names().Remove(n);
}

ORBITAB_LIST ReadList(const std::string& path) {
  std::string bytes;
  if (zoutside::common::ReadBoundedFile(path, zoutside::orbitab::kMaxFileBytes, &bytes) !=
      zoutside::common::ReadStatus::kRead) {
    return 0;
  }
  zoutside::orbitab::SatFile file;
  if (!zoutside::orbitab::ParseSatFile(bytes, &file)) return 0;
  auto list = std::make_shared<ListRec>();
  list->skipped = file.skippedLines;
  for (auto& sat : file.satellites) {
    auto rec = std::make_shared<SatRec>(SatRec{Text(sat.name), sat.position, {}});
    rec->entries.reserve(sat.channels.size());
    for (auto& ch : sat.channels) {
      const uint32_t ref = Names().Insert(std::make_shared<Text>(ch.name));
      // Handle 0 means the table took nothing. All earlier insertions are already noted in the
      // list, so Release undoes them and no partial list is returned.
      if (!ref) {
        Release(*list);
        return 0;
      }
      // Noted before any later step can fail; a name missing here would stay in the table for
      // good.
      list->names.push_back(ref);
      ch.entry.nameRef = ref;
      rec->entries.push_back(ch.entry);
    }
    // If this fails, the satellite's names are already in list->names and go with the rest, while
    // rec frees itself.
    const uint32_t h = Sats().Insert(std::move(rec));
    if (!h) {
      Release(*list);
      return 0;
    }
    list->sats.push_back(h);
  }
  const uint32_t h = Lists().Insert(list);
  // The list becomes reachable only once complete. When there is no handle for it, its contents
  // are removed and 0 is returned.
  if (!h) Release(*list);
  return h;
}

int SatCount(ORBITAB_LIST list) {
  auto l = Lists().Find(list);
  return l ? static_cast<int>(l->sats.size()) : 0;
}

ORBITAB_SAT SatAt(ORBITAB_LIST list, int index) {
  auto l = Lists().Find(list);
  // With 2 satellites, 0 and 1 pass while -1 and 2 give 0. The sign is tested before the cast to
  // an unsigned type.
  if (!l || index < 0 || static_cast<size_t>(index) >= l->sats.size()) return 0;
  return l->sats[static_cast<size_t>(index)];
}

int Position(ORBITAB_SAT sat) {
  auto s = Sats().Find(sat);
  return s ? s->position : -1;
}

int ProgCount(ORBITAB_SAT sat) {
  auto s = Sats().Find(sat);
  return s ? static_cast<int>(s->entries.size()) : 0;
}

int ProgInfo(ORBITAB_SAT sat, int index, OrbitabEntry* record) {
  auto s = Sats().Find(sat);
  // Every check comes before the copy. The caller's copy outlives the list, but its nameRef then
  // no longer finds a name.
  if (!s || !record || index < 0 || static_cast<size_t>(index) >= s->entries.size()) return 0;
  *record = s->entries[static_cast<size_t>(index)];
  return 1;
}

void FreeList(ORBITAB_LIST list) {
  // Remove gives the record back only for a live handle, so its contents are released once however
  // often this is called.
  if (auto l = Lists().Remove(list)) Release(*l);
}

// Pointers stay valid while the table holds the object, that is until FreeSatList.
const Text* SatText(ORBITAB_SAT sat) {
  auto s = Sats().Find(sat);
  return s ? &s->name : nullptr;
}
const Text* NameText(uint32_t ref) { return Names().Find(ref).get(); }

}  // namespace

ORBITAB_LIST ReadSatFileW(const wchar_t* path) {
  // The wide path becomes UTF-8, so both forms open a file by the same bytes. A null or empty path
  // stops here.
  return path && *path ? ReadList(zplatform::base::detail::WideToUtf8(path)) : 0;
}
ORBITAB_LIST ReadSatFile(const char* path) { return path && *path ? ReadList(path) : 0; }
void FreeSatListW(ORBITAB_LIST list) { FreeList(list); }
void FreeSatList(ORBITAB_LIST list) { FreeList(list); }
int GetOrbitabCountW(ORBITAB_LIST list) { return SatCount(list); }
int GetOrbitabCount(ORBITAB_LIST list) { return SatCount(list); }
ORBITAB_SAT GetOrbitabW(ORBITAB_LIST list, int index) { return SatAt(list, index); }
ORBITAB_SAT GetOrbitab(ORBITAB_LIST list, int index) { return SatAt(list, index); }
const wchar_t* GetSatNameW(ORBITAB_SAT sat) {
  const Text* t = SatText(sat);
  return t ? t->wide.c_str() : nullptr;
}
const char* GetSatName(ORBITAB_SAT sat) {
  const Text* t = SatText(sat);
  return t ? t->narrow.c_str() : nullptr;
}
int GetSatPositionW(ORBITAB_SAT sat) { return Position(sat); }
int GetSatPosition(ORBITAB_SAT sat) { return Position(sat); }
int GetSatProgCountW(ORBITAB_SAT sat) { return ProgCount(sat); }
int GetSatProgCount(ORBITAB_SAT sat) { return ProgCount(sat); }
int GetSatProgInfoW(ORBITAB_SAT sat, int index, OrbitabEntry* record) { return ProgInfo(sat, index, record); }
int GetSatProgInfo(ORBITAB_SAT sat, int index, OrbitabEntry* record) { return ProgInfo(sat, index, record); }
// A string literal, tied to no list: it stays valid until the library is unloaded.
const wchar_t* GetSupportedFileTypeW() { return L"*.SDX;*.INI"; }
const char* GetSupportedFileType() { return "*.SDX;*.INI"; }
const wchar_t* GetSatProgNameW(uint32_t nameRef) {
  const Text* t = NameText(nameRef);
  return t ? t->wide.c_str() : nullptr;
}
const char* GetSatProgName(uint32_t nameRef) {
  const Text* t = NameText(nameRef);
  return t ? t->narrow.c_str() : nullptr;
}
int GetSatSkippedLines(ORBITAB_LIST list) {
  auto l = Lists().Find(list);
  // -1 keeps a dead handle apart from 0, a live list with no skipped lines.
  return l ? l->skipped : -1;
}
