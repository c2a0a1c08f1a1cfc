// RecordFormatProfile.h: the 1,080-byte recording format profile, kept as one REG_BINARY value
// per format name under "Record\Format" and handed to the control layer as the record block.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Guid.h"
#include "platform/base/WinTypes.h"

namespace zanti::config {

// Format ids at offset 0.
enum RecordFormatId : DWORD {
  RECORD_FORMAT_MPEG1 = 0,
  RECORD_FORMAT_MPEG2 = 1,
  RECORD_FORMAT_VCD = 2,
  RECORD_FORMAT_SVCD = 3,
  RECORD_FORMAT_DVD = 4,
  RECORD_FORMAT_AVI = 5,
  RECORD_FORMAT_AUDIO_ONLY = 6,
  RECORD_FORMAT_WAV = 7,
  RECORD_FORMAT_WM = 8,
  RECORD_FORMAT_H264 = 9,
  RECORD_FORMAT_WM_CUSTOM = 10,
};

// RecordFormatProfile: the profile's bytes (little-endian) with typed access by offset; the
// bytes are the stored form, so a profile read from the registry is passed on unchanged.
class RecordFormatProfile {
 public:
  static constexpr ULONG kSize = 1080;
  static constexpr size_t kFileNameOffset = 4;     // 260 UTF-16 units
  static constexpr size_t kFileNameUnits = 260;
  static constexpr size_t kParamsOffset = 524;
  static constexpr size_t kAviVideoCompressorOffset = 568;  // 128 UTF-16 units each
  static constexpr size_t kAviAudioCompressorOffset = 824;
  static constexpr size_t kWavAudioCompressorOffset = 552;
  static constexpr size_t kCompressorUnits = 128;

  RecordFormatProfile() { bytes_.fill(0); }

  DWORD FormatId() const { return static_cast<DWORD>(Int(0)); }
  void SetFormatId(DWORD id) { SetInt(0, static_cast<int32_t>(id)); }
  int32_t Int(size_t offset) const;
  void SetInt(size_t offset, int32_t value);
  // A zero-terminated UTF-16 text field of `units` code units; a longer text is cut.
  CString Text(size_t offset, size_t units) const;
  void SetText(size_t offset, size_t units, LPCWSTR text);
  CString OutputFileName() const { return Text(kFileNameOffset, kFileNameUnits); }
  void SetOutputFileName(LPCWSTR name) { SetText(kFileNameOffset, kFileNameUnits, name); }
  // The Windows Media profile identifier at offset 524 (format ids 8 and 10).
  GUID ProfileGuid() const;
  void SetProfileGuid(const GUID& guid);

  BYTE* data() { return bytes_.data(); }
  const BYTE* data() const { return bytes_.data(); }
  bool operator==(const RecordFormatProfile& o) const { return bytes_ == o.bytes_; }

 private:
  std::array<BYTE, kSize> bytes_;
};

// The seventeen profiles the start-up writes, in the order it writes them.
inline constexpr const wchar_t* kDefaultRecordFormatNames[] = {
    L"AVI",       L"DVD",       L"MPEG1",    L"MPEG2", L"SVCD",   L"VCD",  L"WAV",     L"AUDIOONLY", L"H.264_ATV",
    L"H.264_DTV", L"H.264_HD",  L"iPod",     L"iPhone", L"iPad",  L"AppleTV", L"WMV", L"WMA"};

// The default profile of one of those names; false for any other name.
bool MakeDefaultRecordFormatProfile(LPCWSTR name, RecordFormatProfile* profile);

}  // namespace zanti::config
