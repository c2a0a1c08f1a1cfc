// FsBase.h: CFsBase, one drive, folder or file of a listing, and the file-system functions the
// browsing pages share: drive lists, search by extension masks, sub-folders, sorting, the
// folder check.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/List.h"
#include "platform/base/Object.h"
#include "platform/sys/CTime.h"

// Drive kinds, with the values the browsing pages' image tables are built for.
enum FsDriveType : UINT {
  FS_DRIVE_UNKNOWN = 0,
  FS_DRIVE_NO_ROOT_DIR = 1,
  FS_DRIVE_REMOVABLE = 2,
  FS_DRIVE_FIXED = 3,
  FS_DRIVE_REMOTE = 4,
  FS_DRIVE_CDROM = 5,
  FS_DRIVE_RAMDISK = 6,
};

// CFsBase: an entry of a listing, owned by the list that holds it. The name is the file
// system's; what a page shows is GetDisplayName, where control and direction-changing
// characters are replaced so a hostile name cannot disturb the row or the path label.
class CFsBase : public CObject {
  DECLARE_DYNAMIC(CFsBase)

 public:
  CFsBase() = default;
  CFsBase(const CString& name, const CString& path, BOOL folder, __time64_t created);
  ~CFsBase() override;
  void Serialize(CArchive& ar) override;

  // Same path (exact case), kind and creation time.
  BOOL IsSame(const CFsBase& other) const;
  CString GetDisplayName() const;

  CString m_strName;
  CString m_strPath;
  int m_bFolder = 0;
  __time64_t m_tCreate = 0;
};

using FsEntryList = std::vector<std::unique_ptr<CFsBase>>;

// The display form of any file-system text: C0 and C1 controls, DEL and the bidirectional
// embedding, override and isolate marks each become U+FFFD.
CString SafeDisplayText(const CString& text);

// "folder/name", without doubling the separator after the root.
CString JoinFsPath(const CString& folder, const CString& name);
// The folder holding path ("/" for a top-level entry); empty for "/" itself or a bare name.
CString ParentFsPath(const CString& path);

// The places shown as drives: the root, the user's home folder and every mount under the
// removable-media folders, in that order. With exclude set, unknown and CD-ROM drives are left
// out. The list is emptied first.
void ListDrives(CStringList& drives, BOOL exclude);
void GetCdRomDrives(CStringList& drives);
// The drive kind of a place from ListDrives (or any folder: the kind of the mount holding it);
// FS_DRIVE_NO_ROOT_DIR when it is not a readable folder.
UINT GetFsDriveType(const CString& root);

// Appends the files of folder whose extension (from the last ".", case-insensitive) is one of
// the "#"-separated masks; hidden entries, entries the user may not read and dangling links
// are left out. recurse: descends into sub-folders, but never through a link, so a link
// cycle ends; else addFolders appends the sub-folders as folder entries. An unreadable folder
// adds nothing.
void FindFilesByExtension(const CString& folder, const CString& masks, FsEntryList& entries, BOOL recurse,
                          BOOL addFolders);
// Appends one folder entry per readable, not hidden sub-folder.
void GetSubFolders(const CString& folder, FsEntryList& entries);
void ClearFsList(FsEntryList& entries);
// mode 1: by creation time ascending; 0: by name ascending (case-sensitive). Stable.
void SortFsList(FsEntryList& entries, int mode);
// TRUE for a readable folder (shorter than 260 characters) or a usable drive; a trailing "/"
// is removed from path (except for the root). excludeCdRom refuses CD-ROM drives.
BOOL IsValidFolder(CString& path, BOOL excludeCdRom);

namespace zanti::pages {

// Where ListDrives and the drive checks look: the mount table, the user's home folder (empty:
// $HOME at the time of the call) and the folders below which removable media are mounted.
struct DriveSources {
  CString mountTable = L"/proc/self/mounts";
  CString home;
  std::vector<CString> mediaFolders = {L"/media", L"/run/media"};
};

// The running system's until replaced; calls already running finish with the old ones.
void SetDriveSources(const DriveSources& sources);
DriveSources GetDriveSources();

}  // namespace zanti::pages
