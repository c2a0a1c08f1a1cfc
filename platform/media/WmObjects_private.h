// WmObjects_private.h: the plain data behind the profile and stream objects, the profile text
// codec and the codec and system-profile tables. Internal to the media module.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/media/WmSdk.h"

namespace zplatform::media::detail {

struct StreamProperty {
  std::wstring name;
  WMT_ATTR_DATATYPE type = WMT_TYPE_DWORD;
  QWORD value = 0;
  bool operator==(const StreamProperty&) const = default;
};

struct StreamData {
  GUID streamType = GUID_NULL;  // WMMEDIATYPE_Video or WMMEDIATYPE_Audio
  WORD number = 0;
  std::wstring name, connection, language;
  DWORD bitrate = 0, bufferWindow = 0;
  // The media type, its format block held by value.
  GUID subtype = GUID_NULL;
  BOOL fixedSizeSamples = FALSE, temporalCompression = FALSE;
  ULONG sampleSize = 0;
  GUID formatType = GUID_NULL;
  std::vector<BYTE> format;
  // Video only.
  LONGLONG maxKeyFrameSpacing = 0;
  DWORD quality = 0;
  std::vector<StreamProperty> properties;
  bool operator==(const StreamData&) const = default;
};

struct ProfileData {
  WMT_VERSION version = WMT_VER_9_0;
  GUID id = GUID_NULL;
  std::wstring name, description;
  std::vector<StreamData> streams;
  bool operator==(const ProfileData&) const = default;
};

// New COM objects (one reference) over copies of the data.
IWMStreamConfig* NewStreamConfig(const StreamData& data);
IWMProfile* NewProfile(const ProfileData& data);
// The data of an object made here; null for a foreign object.
const StreamData* StreamDataOf(IWMStreamConfig* config);
const ProfileData* ProfileDataOf(IWMProfile* profile);

// The text form: one "key value" line per field, texts escaped (\\, \n, \r).
std::wstring ProfileToText(const ProfileData& profile);
std::optional<ProfileData> ProfileFromText(const std::wstring& text);

// --- the catalogue ---
struct CodecFormat {
  std::wstring description;
  StreamData stream;  // bit rate and media type
};
struct Codec {
  std::wstring name;
  bool vbr;  // offers variable bit rate
  std::vector<CodecFormat> cbr, vbr1, vbr2;  // video codecs list one format in each
};
const std::vector<Codec>& AudioCodecs();
const std::vector<Codec>& VideoCodecs();
// The system profiles of version 7.0, 8.0 or 9.0; null for another version.
const std::vector<ProfileData>* SystemProfiles(WMT_VERSION version);

// Copies text with its terminator to buf under the out-parameter rule of WmSdk.h.
template <class Len>
HRESULT CopyOutText(const std::wstring& text, WCHAR* buf, Len* pcch) {
  if (!pcch) return E_POINTER;
  const size_t need = text.size() + 1;
  if (buf && *pcch < need) {
    *pcch = static_cast<Len>(need);
    return E_INVALIDARG;
  }
  *pcch = static_cast<Len>(need);
  if (buf) text.copy(buf, text.size()), buf[text.size()] = 0;
  return S_OK;
}

}  // namespace zplatform::media::detail
