// FakeDrives.h: the browsing pages' drive list over a made-up machine: a mount table file, a
// home folder and one folder where removable media are mounted.
#pragma once

#include "ui/pages/framework/FsBase.h"

namespace zanti::pages::testing {

inline void UseFakeDrives(const CString& mountTable, const CString& home, const CString& mediaFolder) {
  DriveSources sources;
  sources.mountTable = mountTable;
  sources.home = home;
  sources.mediaFolders = {mediaFolder};
  SetDriveSources(sources);
}

// Back to the running system's drives.
inline void UseSystemDrives() { SetDriveSources(DriveSources{}); }

}  // namespace zanti::pages::testing
