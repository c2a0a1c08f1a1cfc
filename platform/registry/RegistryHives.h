// RegistryHives.h: where the two registry hives live, and the installer's way to write the
// machine hive. Not part of the Win32 surface: used by the install tool, tests and diagnostics.
//
// The registry folder is $ZANTI_REGISTRY_DIR, else $XDG_CONFIG_HOME/zantiquorvane, else
// ~/.config/zantiquorvane. The user hive is "user.db" there. The machine hive is "machine.db"
// in $ZANTI_REGISTRY_DIR when that variable is set (tests, a self-contained install), else the
// installed "machine.db" beside the running program (the build tree counts as installed).
#pragma once

#include <string>

namespace zplatform::registry {

std::string RegistryFolder();
std::string UserHivePath();
std::string MachineHivePath();

// The installer's entry: from now on HKEY_LOCAL_MACHINE is the hive at `path`, created when
// missing and writable. Closes any hive this process had open first.
void OpenMachineHiveForInstall(const std::string& path);

// Closes both hives (checkpointing their logs) and every open key handle; the installer calls it
// when it is done. The next call opens the hives again.
void CloseHives();

// CloseHives, and ends the installer's writable machine hive;
// the next call opens them again from the paths above (which may have changed). Tests use it
// between cases and before fork().
void CloseHivesForTesting();

// SQLite's integrity check of the hive file at `path` over a connection of its own: "ok" for a
// sound hive, else what is wrong.
std::string CheckHiveForTesting(const std::string& path);

// How deep a new key may lie below its hive's root (Windows' 512 unless a test changes it), so a
// test can write the deeper trees that hives from before the limit may hold.
void SetMaxKeyDepthForTesting(int levels);

}  // namespace zplatform::registry
