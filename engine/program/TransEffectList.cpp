// TransEffectList.cpp: plug-in discovery and the effect in use.
#include "engine/program/TransEffectList.h"

#include "platform/sys/FileApi.h"
#include "platform/sys/Module.h"

namespace ZANTITV::PROGRAM {

namespace {

using GetEffectNumFn = int (*)();
using GetEffectNameFn = int (*)(int index, char* buffer, int size);
using GetTransitionTimeFn = int (*)(UINT index);
using CreateEffectFn = void* (*)(int index);

// Through void (*)(), the generic function pointer type, as the exports have their own types.
template <class Fn>
Fn Symbol(HMODULE lib, const char* name) {
  // A missing export stays null through both casts, so callers can test the result.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(lib, name)));
}

// Returns the folder without a trailing slash. A length of 4096 means the path did not fit, and
// then "." is returned like on failure.
CString ProgramFolder() {
  WCHAR buf[4096];
  DWORD n = GetModuleFileNameW(nullptr, buf, 4096);
  if (n == 0 || n >= 4096) return L".";
  CString p(buf, static_cast<int>(n));
  return p.Left(p.ReverseFind(L'/'));
}

// Plug-in file names of `folder`, in the order the file search gives them.
std::vector<CString> Libraries(const CString& folder) {
  std::vector<CString> names;
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(folder + L"/*.so", &fd);
  // A missing folder ends here too, so LoadEffects treats it like one without plug-ins.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(fd.cFileName);
  } while (FindNextFileW(find, &fd));
  FindClose(find);
  return names;
}

}  // namespace

CEffectItem::~CEffectItem() {
  // The destroy function is code inside the library, so it has to run before FreeLibrary.
  if (m_pfnDestroy && m_pEffect) m_pfnDestroy(m_pEffect);
  if (m_hLibrary) FreeLibrary(m_hLibrary);
}

int CEffectItem::Draw(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource,
                      const RECT* oldDest, HBITMAP newBitmap, const RECT* newSource, const RECT* newDest) {
  // Called without null checks: CreateEffectItem makes an item only when the effect and both
  // functions exist.
  return m_pfnDrawEx(m_pEffect, target, area, work, oldBitmap, oldSource, oldDest, newBitmap, newSource, newDest);
}

CTransEffectList::~CTransEffectList() {
  // Only the list's own library reference goes here; items already handed out hold theirs.
  Clear();
  ReleaseLibrary();
}

void CTransEffectList::LoadEffects(const CString& folder) {
  CString dir = folder;
  dir.Replace(L'\\', L'/');
  // IsEmpty is tested before dir[0] is read. "effects" becomes "<program folder>/effects".
  if (dir.IsEmpty() || dir[0] != L'/') dir = ProgramFolder() + L"/" + dir;  // never the current folder
  for (const CString& file : Libraries(dir)) {
    CString path = dir + L"/" + file;
    // Code others could have written is never loaded.
    if (!zplatform::sys::IsTrustedModuleFile(path)) continue;
    HMODULE lib = LoadLibraryW(path);
    if (!lib) continue;
    auto num = Symbol<GetEffectNumFn>(lib, "GetEffectNum");
    auto name = Symbol<GetEffectNameFn>(lib, "GetEffectName");
    auto time = Symbol<GetTransitionTimeFn>(lib, "GetTransitionTime");
    // DrawEffectEx is not asked for here, so a plug-in lacking it is listed, but CreateEffectItem
    // returns null for it.
    bool listing = num && name && time && Symbol<CreateEffectFn>(lib, "CreateEffect") &&
                   GetProcAddress(lib, "DestroyEffect") && GetProcAddress(lib, "DrawEffect");
    if (listing) {
      int n = num();
      for (int i = 0; i < n; ++i) {
        // Zero-filled and offered as 255 bytes, so the last byte remains as terminator for a name
        // that fills the buffer.
        char buf[256] = {};
        name(i, buf, 255);
        // Stores the effect's index within its plug-in, not its place in the list. If a plug-in
        // with four effects is loaded twice, list index 5 holds plug-in index 1. The name is
        // copied, so the library can be freed afterwards.
        m_Effects.push_back(Entry{path, i, CString(buf), time(static_cast<UINT>(i))});
      }
    }
    FreeLibrary(lib);
  }
}

void CTransEffectList::Clear() { m_Effects.clear(); }

// at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
// throws as well.
CString CTransEffectList::GetEffectName(int index) const { return m_Effects.at(static_cast<size_t>(index)).name; }

int CTransEffectList::GetTransitionTime(int index) const {
  return m_Effects.at(static_cast<size_t>(index)).transitionTime;
}

std::unique_ptr<CEffectItem> CTransEffectList::CreateEffectItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  const Entry& e = m_Effects[static_cast<size_t>(index)];
  // Lets go of the library of the previous effect. An earlier item stays usable through its own
  // reference.
  ReleaseLibrary();
  if (!zplatform::sys::IsTrustedModuleFile(e.path)) return nullptr;  // changed since it was listed
  m_hLibrary = LoadLibraryW(e.path);
  if (!m_hLibrary) return nullptr;
  auto create = Symbol<CreateEffectFn>(m_hLibrary, "CreateEffect");
  auto destroy = Symbol<CEffectItem::DestroyEffectFn>(m_hLibrary, "DestroyEffect");
  auto drawEx = Symbol<CEffectItem::DrawEffectExFn>(m_hLibrary, "DrawEffectEx");
  void* effect = create ? create(e.index) : nullptr;
  // Loading the same path again raises the library's reference count. On success there are two
  // references, the list's and the item's, and each is freed separately.
  HMODULE own = effect && destroy && drawEx ? LoadLibraryW(e.path) : nullptr;  // the item's own reference
  if (own) {
    auto item = std::make_unique<CEffectItem>(effect, destroy, drawEx);
    item->m_hLibrary = own;
    return item;
  }
  // Reached when an entry point or the second reference is missing: an effect already made is
  // destroyed while its code is still loaded, and only then is the library released.
  if (effect && destroy) destroy(effect);
  ReleaseLibrary();
  return nullptr;
}

void CTransEffectList::ReleaseEffectItem(std::unique_ptr<CEffectItem> item) {
  item.reset();  // the effect goes before its library
  // Drops the list's reference whichever item was passed in; a newer item still keeps its library
  // loaded itself.
  ReleaseLibrary();
}

void CTransEffectList::ReleaseLibrary() {
  if (m_hLibrary) FreeLibrary(m_hLibrary);
  // Resetting to null makes a second call harmless, as when the destructor runs after
  // ReleaseEffectItem.
  m_hLibrary = nullptr;
}

}  // namespace ZANTITV::PROGRAM
