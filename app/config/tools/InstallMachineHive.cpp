// InstallMachineHive.cpp: the installer's step that writes the machine hive from registry text.
// Usage: zanti-install-hive <machine.reg> <machine.db>. The hive is made afresh each time.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/config/RegistryText.h"
#include "platform/registry/RegistryHives.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <machine.reg> <machine.db>\n", argv[0]);
    return 2;
  }
  std::string db = argv[2];
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db + suffix, ec);
  zplatform::registry::OpenMachineHiveForInstall(db);
  CRegKey key;
  CString problems;
  BOOL ok = RegistryImport(key, HKEY_LOCAL_MACHINE, L"", CString(argv[1]), &problems);
  if (ok) ok = key.Flush() == ERROR_SUCCESS;
  key.Close();
  zplatform::registry::CloseHives();
  if (!ok) {
    std::fprintf(stderr, "%s: cannot install %s\n%s", argv[0], argv[1], CStringA(problems).GetString());
    std::filesystem::remove(db, ec);
    return 1;
  }
  return 0;
}
