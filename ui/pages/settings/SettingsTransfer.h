// SettingsTransfer.h: what the export and import pages do with a settings file: every
// programme list and the current device's key into one file, and a file's records back into
// the lists and the key; apart from the pages so tests run them on a folder and a hive.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "ui/pages/settings/SettingsFile.h"

namespace ZANTITV::PROGRAM {
class ProgramCollector;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::settings {

// The device's key below HKEY_CURRENT_USER.
CString DeviceKeyPath(const CString& deviceId);

// Writes the file through a temporary beside it, renamed over the target only when every
// record was appended, so a failed export leaves no half file (and an older file as it was).
// Each list is saved first so its stored file is current; the device's key goes through a
// temporary registry text in tempFolder. An empty deviceId writes no device record and fails.
bool WriteSettingsFile(const std::filesystem::path& target, const std::vector<ZANTITV::PROGRAM::ProgramInfos*>& lists,
                       const CString& deviceId, const std::filesystem::path& tempFolder);

// The importers of a settings file's records. Lists refill the collection's list object of the
// same path (so views keep a valid one) or are filed anew; the device record is written only
// into the current device's key and only when its name and every key line are that device's.
class SettingsImporter : public SettingsFileSink {
 public:
  SettingsImporter(ZANTITV::PROGRAM::ProgramCollector& collector, const CString& userFolder, const CString& userName,
                   const CString& deviceId, std::function<void()> onVersionMismatch);
  bool ImportProgramList(const std::filesystem::path& temp, const CString& name) override;
  bool ImportDeviceRegistry(const std::filesystem::path& temp, const CString& name) override;
  void VersionMismatch() override {
    if (onVersionMismatch_) onVersionMismatch_();
  }
  // Why the device record was refused; empty when it was not.
  const CString& GetRefusal() const { return refusal_; }

 private:
  ZANTITV::PROGRAM::ProgramCollector& collector_;
  CString userFolder_, userName_, deviceId_;
  std::function<void()> onVersionMismatch_;
  CString refusal_;
};

}  // namespace zanti::settings
