// DvdDisc.cpp: discs and DVD folders as the DVD pages read them.
#include "ui/pages/media/DvdDisc.h"

#include <algorithm>

#include "platform/sys/FileApi.h"

namespace zanti::pages {

namespace {

// Reads folder listings from the file system and judges by the names in them what a disc holds.
// The disc and folder checks rest on ListEntries, which lists anew at each call, so nothing is
// cached and a changed disc shows at the next call. SubFolder turns a wanted name into the disc's
// own spelling, which CollectDiscFiles joins into its paths. DeviceButtonOrder is separate
// arithmetic that touches no files.
struct Entry {
  CString name;
  bool folder;
};

// The visible entries of folder in name order.
std::vector<Entry> ListEntries(const CString& folder) {
  std::vector<Entry> entries;
  WIN32_FIND_DATAW data{};
  CString pattern = folder;
  if (pattern.IsEmpty() || pattern.Right(1) != L"/") pattern += L"/";
  pattern += L"*";
  HANDLE find = FindFirstFileW(pattern, &data);
  // A folder that can't be listed counts as empty, so callers find nothing in it.
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    const CString name = data.cFileName;
    if (name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0) continue;
    entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // FindNextFileW promises no order. Compare is case-sensitive, so "B" comes before "a".
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name.Compare(b.name) < 0; });
  return entries;
}

CString Join(const CString& folder, const CString& name) {
  return folder.IsEmpty() || folder.Right(1) == L"/" ? folder + name : folder + L"/" + name;
}

bool HasExtension(const CString& name, LPCWSTR extension) {
  // The last dot counts: "a.b.IFO" matches "ifo", a name without a dot matches nothing.
  const int dot = name.ReverseFind(L'.');
  return dot >= 0 && name.Mid(dot + 1).CompareNoCase(extension) == 0;
}

// The sub-folder of root named name in any case; empty when there is none.
CString SubFolder(const CString& root, LPCWSTR name) {
  for (const Entry& entry : ListEntries(root))
    if (entry.folder && entry.name.CompareNoCase(name) == 0) return entry.name;
  return CString();
}

}  // namespace

bool IsVideoCd(const CString& drive) { return !SubFolder(drive, L"MPEGAV").IsEmpty(); }

bool IsSuperVideoCd(const CString& drive) { return !SubFolder(drive, L"MPEG2").IsEmpty(); }

std::vector<CString> CollectDiscFiles(const CString& root, LPCWSTR folder, LPCWSTR extension) {
  std::vector<CString> files;
  const CString sub = SubFolder(root, folder);
  if (sub.IsEmpty()) return files;
  const CString path = Join(root, sub);
  for (const Entry& entry : ListEntries(path))
    if (!entry.folder && HasExtension(entry.name, extension)) files.push_back(Join(path, entry.name));
  return files;
}

CString FindIfoFile(const CString& folder) {
  for (const Entry& entry : ListEntries(folder))
    if (!entry.folder && HasExtension(entry.name, L"ifo")) return Join(folder, entry.name);
  return CString();
}

std::vector<std::pair<int, int>> DeviceButtonOrder(int count, int current) {
  std::vector<std::pair<int, int>> order;
  if (count <= 0) return order;
  if (current >= 0 && current < count) order.emplace_back(current, 1);
  // The current view has taken 1, so views before it get i + 2 and views after it i + 1: count 3,
  // current 1 gives (1,1), (0,2), (2,3).
  for (int i = 0; i < count; ++i)
    if (i != current) order.emplace_back(i, i < current ? i + 2 : i + 1);
  return order;
}

}  // namespace zanti::pages
