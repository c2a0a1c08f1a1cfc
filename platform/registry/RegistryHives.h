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

// CloseHives, and ends the installer's writable machine hive; the next call opens them again
// from the paths above (which may have changed), as a fresh process would. For a process that
// moves its hives, and before fork().
void ResetHives();

// SQLite's integrity check of the hive file at `path` over a connection of its own: "ok" for a
// sound hive, else what is wrong.
std::string CheckHiveIntegrity(const std::string& path);

// How deep a new key may lie below its hive's root (Windows' 512 by default); a tool that
// rewrites a hive from before the limit raises it for the deeper trees such hives may hold.
void SetMaxKeyDepth(int levels);

}  // namespace zplatform::registry
