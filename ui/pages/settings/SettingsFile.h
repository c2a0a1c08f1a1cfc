// SettingsFile.h: the settings file (".zncfg"): typed records of a 536-byte header and their
// data, written and read byte-exactly, and the checks that keep a file from elsewhere inside the
// user data folder and the current device's key.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace zanti::settings {

// Little-endian on disk, as this struct lies in memory on the machines the program runs on.
struct ExportRecordHeader {
  uint32_t version;
  uint32_t reserved;
  uint32_t dataLength;
  uint32_t recordType;
  char16_t name[260];
};
static_assert(sizeof(ExportRecordHeader) == 536, "the settings file's record header is 536 bytes");

inline constexpr uint32_t kSettingsFileVersion = 1;
inline constexpr uint32_t kProgramListRecord = 3, kDeviceRecord = 4;
// No record of a real export comes near this; a larger length is a damaged or hostile file.
inline constexpr uint64_t kMaxRecordData = 64u << 20;
inline constexpr wchar_t kSettingsFileExtension[] = L".zncfg";
inline constexpr wchar_t kSettingsFileMask[] = L"#.zncfg";

// The part of a path after its last separator ("\" of files written elsewhere, or "/"); empty
// when nothing follows it.
CString RecordNameOfPath(const CString& path);
// The device id in lower case, cut before its first "&rev" unless that stands at its start.
CString ShortDeviceId(const CString& deviceId);
// A record name that may become a file in the user data folder: a plain name (no separator,
// ":", "." or "..") of the type's own form: "PI_*.xml" for a programme list, "*.reg" for the
// device's settings.
bool IsAcceptedRecordName(uint32_t type, const CString& name);

// Appends one record whose data are the whole source file, then flushes; false (nothing
// written) when out is null or the source cannot be read whole.
bool AppendFileRecord(std::FILE* out, const std::filesystem::path& source, uint32_t type, const CString& name);

// What the reader hands each record's data to: a temporary file in the user data folder that
// lives only during the call.
class SettingsFileSink {
 public:
  virtual ~SettingsFileSink() = default;
  virtual bool ImportProgramList(const std::filesystem::path& temp, const CString& name) = 0;
  virtual bool ImportDeviceRegistry(const std::filesystem::path& temp, const CString& name) = 0;
  // A record of another version stopped the reading.
  virtual void VersionMismatch() = 0;
};

// Reads every record in file order. Fewer than 536 bytes left end the file. A record of another
// version, of a type other than 3 and 4, with a name not accepted, or whose length passes the
// file's end or the cap, stops the reading with failure before anything of it is allocated or
// written; records applied before stay applied. An importer's failure makes the outcome failure
// and the reading goes on.
bool ReadSettingsFile(const std::filesystem::path& file, const std::filesystem::path& userFolder, SettingsFileSink& sink);

// Registry text that writes only inside one device's key: its first key line is a key right
// below devicesRoot ("HKEY_CURRENT_USER\...\Device") whose short id is shortId (the same card,
// whatever its revision), every later key line is that key or below it, and nothing is deleted.
// why gets the first offence.
bool IsConfinedRegistryText(const std::filesystem::path& file, const CString& devicesRoot, const CString& shortId,
                            CString* why);

}  // namespace zanti::settings
