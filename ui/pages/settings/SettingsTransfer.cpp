// SettingsTransfer.cpp: the settings file's export and import.
#include "ui/pages/settings/SettingsTransfer.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/config/RegistryPaths.h"
#include "app/config/RegistryText.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"

namespace fs = std::filesystem;
using ZANTITV::PROGRAM::ProgramInfos;

namespace zanti::settings {

namespace {
// Moves settings between the running program and one file of records. WriteSettingsFile appends a
// record for each programme list and one for the device's registry key, then puts the finished
// file in place. On the way back SettingsImporter gets each record as a temporary file with a
// name, and sends it to the collector or to the registry. Both directions rely on
// RecordNameOfPath: the name it gives on export is what the importer matches against the current
// device. A failed list is passed over, while a failed device record leaves its reason in
// refusal_.
constexpr wchar_t kRootName[] = L"HKEY_CURRENT_USER";
fs::path PathOf(const CString& text) { return fs::path(std::wstring(text.GetString())); }
CString TextOf(const fs::path& path) { return CString(path.wstring().c_str()); }
}  // namespace

CString DeviceKeyPath(const CString& deviceId) { return CString(zanti::config::keys::kProductDevice) + L"\\" + deviceId; }

bool WriteSettingsFile(const fs::path& target, const std::vector<ProgramInfos*>& lists, const CString& deviceId,
                       const fs::path& tempFolder) {
  fs::path part = target;
  part += ".part";
  std::FILE* out = std::fopen(part.string().c_str(), "wb");
  if (out == nullptr) return false;
  bool all = true;
  for (ProgramInfos* list : lists) {
    list->Save();
    const CString path = list->GetFilePath();
    // The append stands left of && so that it runs for the remaining lists even after one has
    // failed; the failure still sticks in all.
    all = AppendFileRecord(out, PathOf(path), kProgramListRecord, RecordNameOfPath(path)) && all;
  }
  if (deviceId.IsEmpty()) {
    all = false;
  } else {
    const CString name = ShortDeviceId(deviceId) + L".reg";
    // The short id may hold "\" of a bus path: the temporary's own name is flat.
    fs::path reg = tempFolder / PathOf(RecordNameOfPath(name));
    if (RegistryExport(kRootName, DeviceKeyPath(deviceId), TextOf(reg))) {
      all = AppendFileRecord(out, reg, kDeviceRecord, RecordNameOfPath(name)) && all;
    } else {
      all = false;
    }
    // The temporary goes whether or not the export worked, and a failed removal does not change
    // the result.
    std::error_code ignored;
    fs::remove(reg, ignored);
  }
  // Buffered bytes may reach the disk only in fclose, so a full disk can show up here first; its
  // result counts as much as the appends do.
  const bool closed = std::fclose(out) == 0;
  std::error_code error;
  if (all && closed) fs::rename(part, target, error);
  if (!all || !closed || error) {
    fs::remove(part, error);
    return false;
  }
  return true;
}

SettingsImporter::SettingsImporter(ZANTITV::PROGRAM::ProgramCollector& collector, const CString& userFolder,
                                   const CString& userName, const CString& deviceId,
                                   std::function<void()> onVersionMismatch)
    : collector_(collector),
      userFolder_(userFolder),
      userName_(userName),
      deviceId_(deviceId),
      onVersionMismatch_(std::move(onVersionMismatch)) {}

bool SettingsImporter::ImportProgramList(const fs::path& temp, const CString& name) {
  try {
    // A list that cannot be loaded changes nothing.
    auto loaded = std::make_unique<ProgramInfos>(TextOf(temp));
    if (!loaded->Load()) return true;
    const CString path = TextOf(PathOf(userFolder_) / PathOf(name));
    ProgramInfos* existing = nullptr;
    // An invalid_argument from the lookup counts as not found: existing stays null and the list is
    // filed as a new one.
    try {
      existing = collector_.FindProgramInfos(path);
    } catch (const std::invalid_argument&) {
    }
    if (existing == nullptr) {
      loaded->SetUser(userName_);
      loaded->SetFilePath(path);
      ProgramInfos* list = loaded.release();
      collector_.AddProgramInfos(list);
      list->Save();
      return true;
    }
    // Refilled in place: the views' pointers to the list stay good.
    existing->RemoveAll();
    // Load reads from the list's own path, so the path points at the temporary for the load and is
    // set back before Save, which then writes to the user's folder.
    existing->SetFilePath(TextOf(temp));
    const int refilled = existing->Load();
    existing->SetFilePath(path);
    // Saving only after a successful load keeps the emptied list from overwriting the stored file.
    if (refilled) {
      existing->SetUser(userName_);
      existing->Save();
    }
  } catch (const std::exception&) {
    // A list record never fails the import.
  }
  return true;
}

bool SettingsImporter::ImportDeviceRegistry(const fs::path& temp, const CString& name) {
  // Cleared on each call, so the text describes the latest device record only.
  refusal_.Empty();
  if (deviceId_.IsEmpty()) {
    refusal_ = L"no current device";
    return false;
  }
  const CString shortId = ShortDeviceId(deviceId_);
  // The record name holds the short id flattened as the exporter names its temporary.
  if (name.Find(RecordNameOfPath(shortId)) < 0) {
    refusal_ = L"the settings of another device";
    return false;
  }
  CString why;
  if (!IsConfinedRegistryText(temp, CString(kRootName) + L"\\" + zanti::config::keys::kProductDevice, shortId, &why)) {
    refusal_ = why;
    return false;
  }
  CRegKey key;
  CString problems;
  const BOOL imported = RegistryImport(key, HKEY_CURRENT_USER, DeviceKeyPath(deviceId_), TextOf(temp), &problems);
  if (!imported) refusal_ = problems;
  return imported != 0;
}

}  // namespace zanti::settings
