// TransEffectList.cpp: plug-in discovery and the effect in use.
#include "engine/program/TransEffectList.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>

namespace ZANTITV::PROGRAM {

namespace {

using GetEffectNumFn = int (*)();
using GetEffectNameFn = int (*)(int index, char* buffer, int size);
using GetTransitionTimeFn = int (*)(UINT index);
using CreateEffectFn = void* (*)(int index);

// Library loading and folder listing stay here until platform/sys offers LoadLibrary,
// GetProcAddress, GetModuleFileName and FindFirstFile.
void* OpenLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void CloseLibrary(void* lib) {
  if (lib) dlclose(lib);
}
template <class Fn>
Fn Symbol(void* lib, const char* name) {
  return reinterpret_cast<Fn>(dlsym(lib, name));
}

std::string ProgramFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, static_cast<size_t>(n));
  return p.substr(0, p.find_last_of('/'));
}

// File names in `folder` matching "*.so", sorted by name as the file search gives them.
std::vector<std::string> Libraries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.c_str());
  if (!d) return names;
  while (dirent* e = readdir(d))
    if (fnmatch("*.so", e->d_name, FNM_CASEFOLD) == 0) names.emplace_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

CEffectItem::~CEffectItem() {
  if (destroy_ && effect_) destroy_(effect_);
}

int CEffectItem::Draw(HDC target, const RECT* area, HDC work, HBITMAP oldBitmap, const RECT* oldSource,
                      const RECT* oldDest, HBITMAP newBitmap, const RECT* newSource, const RECT* newDest) {
  return drawEx_(effect_, target, area, work, oldBitmap, oldSource, oldDest, newBitmap, newSource, newDest);
}

CTransEffectList::~CTransEffectList() {
  Clear();
  ReleaseLibrary();
}

void CTransEffectList::LoadEffects(const CString& folder) {
  std::string dir = CStringA(folder).GetString();
  std::replace(dir.begin(), dir.end(), '\\', '/');
  if (dir.empty() || dir[0] != '/') dir = ProgramFolder() + "/" + dir;
  for (const std::string& file : Libraries(dir)) {
    std::string path = dir + "/" + file;
    void* lib = OpenLibrary(path);
    if (!lib) continue;
    auto num = Symbol<GetEffectNumFn>(lib, "GetEffectNum");
    auto name = Symbol<GetEffectNameFn>(lib, "GetEffectName");
    auto time = Symbol<GetTransitionTimeFn>(lib, "GetTransitionTime");
    bool listing = num && name && time && Symbol<CreateEffectFn>(lib, "CreateEffect") &&
                   Symbol<void*>(lib, "DestroyEffect") && Symbol<void*>(lib, "DrawEffect");
    if (listing) {
      int n = num();
      for (int i = 0; i < n; ++i) {
        char buf[256] = {};
        name(i, buf, 255);
        effects_.push_back(Entry{CString(path.c_str()), i, CString(buf), time(static_cast<UINT>(i))});
      }
    }
    CloseLibrary(lib);
  }
}

void CTransEffectList::Clear() { effects_.clear(); }

CString CTransEffectList::GetEffectName(int index) const { return effects_.at(static_cast<size_t>(index)).name; }

int CTransEffectList::GetTransitionTime(int index) const {
  return effects_.at(static_cast<size_t>(index)).transitionTime;
}

std::unique_ptr<CEffectItem> CTransEffectList::CreateEffectItem(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  const Entry& e = effects_[static_cast<size_t>(index)];
  ReleaseLibrary();
  library_ = OpenLibrary(CStringA(e.path).GetString());
  if (!library_) return nullptr;
  auto create = Symbol<CreateEffectFn>(library_, "CreateEffect");
  auto destroy = Symbol<CEffectItem::DestroyEffectFn>(library_, "DestroyEffect");
  auto drawEx = Symbol<CEffectItem::DrawEffectExFn>(library_, "DrawEffectEx");
  void* effect = create ? create(e.index) : nullptr;
  if (effect && destroy && drawEx) return std::make_unique<CEffectItem>(effect, destroy, drawEx);
  if (effect && destroy) destroy(effect);
  ReleaseLibrary();
  return nullptr;
}

void CTransEffectList::ReleaseEffectItem(std::unique_ptr<CEffectItem> item) {
  item.reset();  // the effect goes before its library
  ReleaseLibrary();
}

void CTransEffectList::ReleaseLibrary() {
  CloseLibrary(library_);
  library_ = nullptr;
}

}  // namespace ZANTITV::PROGRAM
