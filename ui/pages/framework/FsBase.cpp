// FsBase.cpp: listing entries and the shared file-system functions of the browsing pages.
#include "ui/pages/framework/FsBase.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cwchar>
#include <cwctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/sys/FileApi.h"

namespace fs = std::filesystem;

// Turns mounts and folders of the file system into drive lists and listing entries. The drive
// functions read the mount table anew on each call, collect the places to show and classify a
// place by the mount that holds it. The listing functions all go through Search, which filters,
// checks access and creates the entries. Paths are wide CStrings towards the pages and UTF-8
// inside, and names that cannot make that round trip are left out. The one shared state is
// g_sources, which is copied under its lock so that no file access happens while the lock is held.
IMPLEMENT_DYNAMIC(CFsBase, CObject)

CFsBase::CFsBase(const CString& name, const CString& path, BOOL folder, __time64_t created)
    : m_strName(name), m_strPath(path), m_bFolder(folder ? 1 : 0), m_tCreate(created) {}
CFsBase::~CFsBase() = default;
void CFsBase::Serialize(CArchive&) {}

BOOL CFsBase::IsSame(const CFsBase& other) const {
  return m_strPath == other.m_strPath && m_bFolder == other.m_bFolder && m_tCreate == other.m_tCreate;
}

CString CFsBase::GetDisplayName() const { return SafeDisplayText(m_strName); }

// Each character is replaced one for one, so the length stays the same: a name "a", line feed, "b"
// becomes "a", U+FFFD, "b". The result is for display; opening the entry needs the unchanged
// m_strPath.
CString SafeDisplayText(const CString& text) {
  std::wstring out(text.GetString());
  for (wchar_t& c : out) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool bidi = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F;
    if (control || bidi) c = 0xFFFD;
  }
  return CString(out.c_str());
}

CString JoinFsPath(const CString& folder, const CString& name) {
  if (folder.IsEmpty()) return name;
  if (folder.Right(1) == L"/") return folder + name;
  return folder + L"/" + name;
}

// "/media/usb" gives "/media", "/media" gives "/", and "media" gives an empty string.
CString ParentFsPath(const CString& path) {
  const int slash = path.ReverseFind(L'/');
  // The root is tested separately because its slash is at 0: the next line would return "/" again,
  // and a walk upwards would never end.
  if (slash < 0 || path == L"/") return CString();
  if (slash == 0) return CString(L"/");
  return path.Left(slash);
}

namespace {

std::string Narrow(const CString& s) { return zplatform::base::WideToUtf8(s.GetString()); }

// DriveSources in the file system's narrow form.
struct Sources {
  std::string mountTable;
  std::string home;
  std::vector<std::string> mediaFolders;
};

Sources NarrowSources(const zanti::pages::DriveSources& s) {
  Sources out{Narrow(s.mountTable), Narrow(s.home), {}};
  for (const CString& folder : s.mediaFolders) out.mediaFolders.push_back(Narrow(folder));
  return out;
}

std::mutex g_sourcesLock;
zanti::pages::DriveSources g_sources;

// Returns a private copy, so a SetDriveSources call on another thread cannot change the strings
// while they are in use.
Sources CurrentSources() {
  std::lock_guard lk(g_sourcesLock);
  return NarrowSources(g_sources);
}

// A file-system name as text; false when it is not UTF-8, since such a name could not be
// opened again from its wide form.
bool Widen(const std::string& s, CString& out) {
  bool bad = false;
  const std::wstring w = zplatform::base::Utf8ToWide(s, &bad);
  if (bad) return false;
  out = CString(w.c_str());
  return true;
}

bool Readable(const std::string& path, bool folder) {
  // A folder needs both rights: read to list its names and execute to reach the entries inside.
  return access(path.c_str(), folder ? (R_OK | X_OK) : R_OK) == 0;
}

__time64_t CreationTime(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Without attributes the time is 0, which places the entry first when sorting by time.
  if (!GetFileAttributesExW(path.GetString(), GetFileExInfoStandard, &data)) return 0;
  return CTime(data.ftCreationTime).GetTime();
}

// One mount: its folder and file-system type, with the table's octal escapes undone.
struct Mount {
  std::string folder;
  std::string type;
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto octal = [&](size_t at) { return at < s.size() && s[at] >= '0' && s[at] <= '7'; };
    // Takes a backslash with exactly three octal digits, so "\040" becomes 0*64 + 4*8 + 0 = 32, a
    // space. Any other backslash is copied as it is, and the bounds check in octal covers one near
    // the end of the string.
    if (s[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
      out += static_cast<char>((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
      i += 3;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<Mount> ReadMounts() {
  std::vector<Mount> mounts;
  // If the table cannot be opened the loop does not run and the list is empty; DriveTypeOf then
  // falls back to a fixed drive.
  std::ifstream in(CurrentSources().mountTable);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string device, folder, type;
    // Fields are split first and unescaped afterwards; the other way round, a space in a folder
    // name would cut the path in two.
    if (fields >> device >> folder >> type) mounts.push_back({Unescape(folder), type});
  }
  return mounts;
}

std::string HomeFolder() {
  std::string given = CurrentSources().home;
  if (!given.empty()) return given;
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

bool Under(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  // The character after the prefix must be a slash, so "/media/usb2" is not under "/media/usb".
  // The root is handled above because its own slash already ends the prefix.
  return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                            path[folder.size()] == '/');
}

UINT TypeOfFs(const std::string& type) {
  if (type == "iso9660" || type == "udf") return FS_DRIVE_CDROM;
  if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type.rfind("fuse.sshfs", 0) == 0)
    return FS_DRIVE_REMOTE;
  if (type == "tmpfs" || type == "ramfs") return FS_DRIVE_RAMDISK;
  // Any other type counts as fixed here, even on a USB stick; DriveTypeOf changes that by looking
  // at where it is mounted.
  return FS_DRIVE_FIXED;
}

// Mounts below the folders where removable media are mounted.
bool IsRemovableFolder(const std::string& folder) {
  const Sources sources = CurrentSources();
  for (const std::string& r : sources.mediaFolders)
    if (folder != r && Under(folder, r)) return true;
  return false;
}

UINT DriveTypeOf(const std::string& folder, const std::vector<Mount>& mounts) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec) || !Readable(folder, true)) return FS_DRIVE_NO_ROOT_DIR;
  const Mount* best = nullptr;
  // The longest matching mount folder wins: "/media/usb/music" belongs to "/media/usb" rather than
  // "/". With >=, the later of two mounts on the same folder is taken, as it covers the earlier
  // one.
  for (const Mount& m : mounts)
    if (Under(folder, m.folder) && (best == nullptr || m.folder.size() >= best->folder.size())) best = &m;
  if (best == nullptr) return FS_DRIVE_FIXED;
  const UINT type = TypeOfFs(best->type);
  // Only a fixed type is changed, so a disc mounted below "/media" stays a CD-ROM.
  if (type == FS_DRIVE_FIXED && IsRemovableFolder(best->folder)) return FS_DRIVE_REMOVABLE;
  return type;
}

std::vector<std::string> DrivePlaces(const std::vector<Mount>& mounts) {
  std::vector<std::string> places{"/"};
  const std::string home = HomeFolder();
  if (!home.empty() && home != "/") places.push_back(home);
  // The search through places keeps a folder that is mounted twice, or is also the home folder,
  // from being listed again.
  for (const Mount& m : mounts)
    if (IsRemovableFolder(m.folder) && std::find(places.begin(), places.end(), m.folder) == places.end())
      places.push_back(m.folder);
  return places;
}

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// "#"-separated masks such as "*.mp3#*.wma" or "#.BMP#.JPG", lower-cased; the extension
// matches where its first occurrence ends at a "#" or at the end.
bool ExtensionMatches(const std::wstring& masks, const std::wstring& ext) {
  const size_t at = masks.find(ext);
  if (at == std::wstring::npos) return false;
  const size_t end = at + ext.size();
  return end == masks.size() || masks[end] == L'#';
}

std::wstring Lower(std::wstring s) {
  std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return s;
}

void Search(const CString& folder, const std::wstring& masks, FsEntryList& entries, BOOL recurse, BOOL addFolders) {
  std::error_code ec;
  fs::directory_iterator it(Narrow(folder), fs::directory_options::skip_permission_denied, ec);
  if (ec) return;
  std::vector<std::string> names;
  for (const fs::directory_entry& e : it) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());  // a listing in a stable order
  for (const std::string& name : names) {
    CString wname;
    if (Hidden(name) || !Widen(name, wname)) continue;
    const CString path = JoinFsPath(folder, wname);
    const std::string npath = Narrow(path);
    // symlink_status looks at the link itself and status at its target, so a link to a file is
    // listed like a file while a linked folder can still be recognised.
    const bool link = fs::is_symlink(fs::symlink_status(npath, ec));
    const fs::file_status st = fs::status(npath, ec);
    if (ec || !fs::exists(st)) continue;  // a dangling link
    if (fs::is_directory(st)) {
      if (!Readable(npath, true)) continue;
      // Recursion takes precedence: when it is on, sub-folders are searched but not added,
      // whatever addFolders says.
      if (recurse) {
        if (!link) Search(path, masks, entries, recurse, addFolders);
      } else if (addFolders) {
        entries.push_back(std::make_unique<CFsBase>(wname, path, TRUE, CreationTime(path)));
      }
      // Folders end here, so one named "x.mp3" is never listed as a file.
      continue;
    }
    const int dot = wname.ReverseFind(L'.');
    if (dot < 0 || !Readable(npath, false)) continue;
    // The extension runs from the last dot and includes it: "song.live.MP3" is looked up as
    // ".mp3".
    if (!ExtensionMatches(masks, Lower(std::wstring(wname.Mid(dot).GetString())))) continue;
    entries.push_back(std::make_unique<CFsBase>(wname, path, FALSE, CreationTime(path)));
  }
}

}  // namespace

namespace zanti::pages {

void SetDriveSources(const DriveSources& sources) {
  std::lock_guard lk(g_sourcesLock);
  g_sources = sources;
}

DriveSources GetDriveSources() {
  std::lock_guard lk(g_sourcesLock);
  return g_sources;
}

}  // namespace zanti::pages

void ListDrives(CStringList& drives, BOOL exclude) {
  drives.RemoveAll();
  // Read once and used for both the places and their kinds, so the two agree even if something is
  // mounted meanwhile.
  const std::vector<Mount> mounts = ReadMounts();
  for (const std::string& place : DrivePlaces(mounts)) {
    const UINT type = DriveTypeOf(place, mounts);
    if (type == FS_DRIVE_NO_ROOT_DIR) continue;  // the user may not read it
    if (exclude && (type == FS_DRIVE_UNKNOWN || type == FS_DRIVE_CDROM)) continue;
    CString text;
    if (Widen(place, text)) drives.AddTail(text);
  }
}

void GetCdRomDrives(CStringList& drives) {
  drives.RemoveAll();
  const std::vector<Mount> mounts = ReadMounts();
  for (const std::string& place : DrivePlaces(mounts)) {
    CString text;
    if (DriveTypeOf(place, mounts) == FS_DRIVE_CDROM && Widen(place, text)) drives.AddTail(text);
  }
}

UINT GetFsDriveType(const CString& root) { return DriveTypeOf(Narrow(root), ReadMounts()); }

void FindFilesByExtension(const CString& folder, const CString& masks, FsEntryList& entries, BOOL recurse,
                          BOOL addFolders) {
  Search(folder, Lower(std::wstring(masks.GetString())), entries, recurse, addFolders);
}

void GetSubFolders(const CString& folder, FsEntryList& entries) {
  // No extension can be found in an empty mask, so files drop out and only folders remain.
  // Recursion must be off, or no folder would be added.
  Search(folder, std::wstring(), entries, FALSE, TRUE);
}

void ClearFsList(FsEntryList& entries) { entries.clear(); }

void SortFsList(FsEntryList& entries, int mode) {
  // Equal entries keep their order, so sorting by name and then by time leaves entries of the same
  // time in name order. Names compare by character code, which puts "Z" before "a".
  std::stable_sort(entries.begin(), entries.end(), [mode](const auto& a, const auto& b) {
    if (mode == 1) return a->m_tCreate < b->m_tCreate;
    return std::wcscmp(a->m_strName.GetString(), b->m_strName.GetString()) < 0;
  });
}

BOOL IsValidFolder(CString& path, BOOL excludeCdRom) {
  while (path.GetLength() > 1 && path.Right(1) == L"/") path = path.Left(path.GetLength() - 1);
  // The length is checked after trimming, and the caller's path stays trimmed even when the answer
  // is FALSE.
  if (path.IsEmpty() || path.GetLength() >= MAX_PATH) return FALSE;
  const std::vector<Mount> mounts = ReadMounts();
  const std::string place = Narrow(path);
  const UINT type = DriveTypeOf(place, mounts);
  if (type == FS_DRIVE_NO_ROOT_DIR) return FALSE;
  const std::vector<std::string> drives = DrivePlaces(mounts);
  // The drive kind matters only for a path that is itself a listed place; a folder further down a
  // disc, such as "/media/disc/music", is accepted as a plain folder.
  if (std::find(drives.begin(), drives.end(), place) == drives.end()) return TRUE;  // a plain folder
  return !(type == FS_DRIVE_UNKNOWN || (excludeCdRom && type == FS_DRIVE_CDROM));
}
