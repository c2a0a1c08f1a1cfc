// WmSdk.h: the Windows Media profile and codec interfaces that the recording profiles use.
// Stands in for the profile manager, profile, stream configuration, media properties, property
// vault and codec information of wmsdkidl.h (WMCreateProfileManager, IWMProfileManager2,
// IWMProfile3, IWMStreamConfig3, IWMVideoMediaProps, IWMPropertyVault, IWMCodecInfo3), and for
// the media-type records of DirectShow (WAVEFORMATEX, VIDEOINFOHEADER). Backed by our own tables
// of codecs, formats and system profiles (WmCatalogue_private.h); nothing is encoded here.
// Differs from Windows:
// - the interface ids are this system's own, and each interface holds only the methods the
//   recording profiles call (IWMStreamConfig3 carries the stream language itself);
// - a profile's text (SaveProfile, LoadProfileByData) is our own line format, not XML; it
//   round-trips every field a profile holds and nothing else reads it;
// - the codec catalogue lists two audio and five video codecs of our choice; system profiles
//   exist for versions 7.0, 8.0 and 9.0 only;
// - ZANTI_MEDIA_TRACE=1 traces the profile manager's calls.
#pragma once

#include "platform/base/Guid.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"
#include "platform/gdi/Gdi.h"

// --- versions, results, property types ---
enum WMT_VERSION { WMT_VER_4_0 = 0x40000, WMT_VER_7_0 = 0x70000, WMT_VER_8_0 = 0x80000, WMT_VER_9_0 = 0x90000 };
enum WMT_ATTR_DATATYPE {
  WMT_TYPE_DWORD = 0,
  WMT_TYPE_STRING = 1,
  WMT_TYPE_BINARY = 2,
  WMT_TYPE_BOOL = 3,
  WMT_TYPE_QWORD = 4,
  WMT_TYPE_WORD = 5,
  WMT_TYPE_GUID = 6
};
// A codec without variable bit rate refuses "_VBRENABLED" with this (0xC00D0BCD).
#define NS_E_WM_VBR_NOT_SUPPORTED _HRESULT_TYPEDEF_(0xC00D0BCDL)
// A profile file path that names no disk file (0xC00D001C).
#define NS_E_WM_NOT_A_DISK_FILE _HRESULT_TYPEDEF_(0xC00D001CL)
// Profile text that does not parse (0xC00D0BC6).
#define NS_E_WM_INVALID_PROFILE _HRESULT_TYPEDEF_(0xC00D0BC6L)

inline constexpr const WCHAR* g_wszVBREnabled = L"_VBRENABLED";
inline constexpr const WCHAR* g_wszVBRQuality = L"_VBRQUALITY";
inline constexpr const WCHAR* g_wszVBRBitrateMax = L"_RMAX";
inline constexpr const WCHAR* g_wszVBRBufferWindowMax = L"_BMAX";
inline constexpr const WCHAR* g_wszNumPasses = L"_PASSESUSED";

// --- media types ---
typedef LONGLONG REFERENCE_TIME;

// {73646976-0000-0010-8000-00AA00389B71} "vids", {73647561-...} "auds"
DEFINE_GUID(WMMEDIATYPE_Video, 0x73646976, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(WMMEDIATYPE_Audio, 0x73647561, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(WMMEDIASUBTYPE_PCM, 0x00000001, 0x0000, 0x0010, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71);
DEFINE_GUID(WMMEDIASUBTYPE_RGB555, 0xE436EB7C, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
DEFINE_GUID(WMMEDIASUBTYPE_RGB24, 0xE436EB7D, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
DEFINE_GUID(WMMEDIASUBTYPE_RGB32, 0xE436EB7E, 0x524F, 0x11CE, 0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70);
DEFINE_GUID(WMFORMAT_VideoInfo, 0x05589F80, 0xC356, 0x11CE, 0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);
DEFINE_GUID(WMFORMAT_WaveFormatEx, 0x05589F81, 0xC356, 0x11CE, 0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A);

// The FOURCC media subtype {XXXXXXXX-0000-0010-8000-00AA00389B71}.
constexpr GUID WMMediaSubtypeFromFourCC(DWORD fourcc) {
  return {fourcc, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}
constexpr DWORD MakeFourCC(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<BYTE>(a)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 8) |
         (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) | (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}

// A media type and its format block; the block follows the record when the SDK hands one out.
struct WM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  ULONG cbFormat;
  BYTE* pbFormat;
};

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);
#define WAVE_FORMAT_PCM 1

struct WMVIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
};
static_assert(sizeof(WMVIDEOINFOHEADER) == 88);

// --- interfaces ---
DEFINE_GUID(IID_IWMMediaProps, 0x3FF16E27, 0x7E78, 0x4E6B, 0x81, 0x21, 0x0B, 0xE7, 0x34, 0xD3, 0x28, 0xC1);
DEFINE_GUID(IID_IWMVideoMediaProps, 0xCEE7254E, 0x0203, 0x4F8D, 0xB7, 0x00, 0x54, 0x9E, 0xCA, 0xD8, 0xBD, 0x2A);
DEFINE_GUID(IID_IWMStreamConfig, 0xC083A727, 0x12B8, 0x41E0, 0x91, 0x44, 0xC7, 0xE9, 0xE5, 0xE4, 0xD3, 0x30);
DEFINE_GUID(IID_IWMStreamConfig3, 0x557E53F8, 0xBA7E, 0x48F4, 0xB0, 0x03, 0x8B, 0x53, 0x4C, 0x24, 0xA9, 0xC2);
DEFINE_GUID(IID_IWMPropertyVault, 0xFA1B9C2D, 0xF27E, 0x42C9, 0xA7, 0x7E, 0x13, 0x9B, 0x63, 0xD3, 0x31, 0x54);
DEFINE_GUID(IID_IWMProfile, 0xDC42D314, 0x9586, 0x4E4B, 0xAA, 0x11, 0x8C, 0x66, 0x45, 0xEA, 0xDA, 0xD3);
DEFINE_GUID(IID_IWMProfile2, 0x4A3B2E0C, 0x4164, 0x4A9B, 0xAF, 0xA5, 0x72, 0x84, 0x0A, 0xD2, 0x51, 0xFE);
DEFINE_GUID(IID_IWMProfile3, 0xDE8F8777, 0x2BCA, 0x4713, 0x94, 0xBD, 0xE6, 0xFF, 0x08, 0xF6, 0x6A, 0xB5);
DEFINE_GUID(IID_IWMProfileManager, 0xCD192561, 0x5E80, 0x4C98, 0xB4, 0xC2, 0x33, 0xD1, 0xC3, 0x05, 0x49, 0x0D);
DEFINE_GUID(IID_IWMProfileManager2, 0x39C755AB, 0x5F2C, 0x48A8, 0x81, 0x4F, 0x73, 0x59, 0xBD, 0xC3, 0x4D, 0xA8);
DEFINE_GUID(IID_IWMCodecInfo3, 0x9CF3D175, 0xBEF8, 0x4B12, 0xBF, 0x3E, 0x62, 0xD8, 0x83, 0x7A, 0xFB, 0xBC);

// Text out-parameters: with a null buffer *pcch receives the length needed in characters,
// terminator included; a shorter buffer gives E_INVALIDARG with that length and stays untouched.
struct IWMMediaProps : IUnknown {
  virtual HRESULT GetType(GUID* pguidType) = 0;
  // With a null pType, *pcbType receives the bytes needed: the record and its format block.
  // Otherwise the record is written with its block right after it (pbFormat points there);
  // E_INVALIDARG when *pcbType is too small.
  virtual HRESULT GetMediaType(WM_MEDIA_TYPE* pType, DWORD* pcbType) = 0;
  // Copies the record and its format block; E_INVALIDARG for a major type other than the stream's.
  virtual HRESULT SetMediaType(WM_MEDIA_TYPE* pType) = 0;
};
DECLARE_INTERFACE_IID(IWMMediaProps, IID_IWMMediaProps);

struct IWMVideoMediaProps : IWMMediaProps {
  virtual HRESULT GetMaxKeyFrameSpacing(LONGLONG* pllTime) = 0;
  virtual HRESULT SetMaxKeyFrameSpacing(LONGLONG llTime) = 0;
  virtual HRESULT GetQuality(DWORD* pdwQuality) = 0;
  // 0 to 100, else E_INVALIDARG.
  virtual HRESULT SetQuality(DWORD dwQuality) = 0;
};
DECLARE_INTERFACE_IID(IWMVideoMediaProps, IID_IWMVideoMediaProps);

struct IWMStreamConfig : IUnknown {
  virtual HRESULT GetStreamType(GUID* pguidStreamType) = 0;
  virtual HRESULT GetStreamNumber(WORD* pwStreamNum) = 0;
  // 1 to 63, else E_INVALIDARG.
  virtual HRESULT SetStreamNumber(WORD wStreamNum) = 0;
  virtual HRESULT GetStreamName(WCHAR* pwszStreamName, WORD* pcchStreamName) = 0;
  virtual HRESULT SetStreamName(const WCHAR* pwszStreamName) = 0;
  virtual HRESULT GetConnectionName(WCHAR* pwszInputName, WORD* pcchInputName) = 0;
  virtual HRESULT SetConnectionName(const WCHAR* pwszInputName) = 0;
  virtual HRESULT GetBitrate(DWORD* pdwBitrate) = 0;
  virtual HRESULT SetBitrate(DWORD pdwBitrate) = 0;
  virtual HRESULT GetBufferWindow(DWORD* pmsBufferWindow) = 0;
  virtual HRESULT SetBufferWindow(DWORD msBufferWindow) = 0;
};
DECLARE_INTERFACE_IID(IWMStreamConfig, IID_IWMStreamConfig);

struct IWMStreamConfig3 : IWMStreamConfig {
  // An RFC 1766 tag ("en-us"); empty when none was set.
  virtual HRESULT GetLanguage(WCHAR* pwszLanguageString, WORD* pcchLanguageStringLength) = 0;
  virtual HRESULT SetLanguage(const WCHAR* pwszLanguageString) = 0;
};
DECLARE_INTERFACE_IID(IWMStreamConfig3, IID_IWMStreamConfig3);

struct IWMPropertyVault : IUnknown {
  virtual HRESULT GetPropertyCount(DWORD* pdwCount) = 0;
  // *pdwSize in, bytes out; with a null pValue only the size. E_INVALIDARG for an unknown name.
  virtual HRESULT GetPropertyByName(const WCHAR* pszName, WMT_ATTR_DATATYPE* pType, BYTE* pValue, DWORD* pdwSize) = 0;
  // DWORD, BOOL and QWORD values only; E_INVALIDARG for another type or size.
  virtual HRESULT SetProperty(const WCHAR* pszName, WMT_ATTR_DATATYPE pType, BYTE* pValue, DWORD dwSize) = 0;
};
DECLARE_INTERFACE_IID(IWMPropertyVault, IID_IWMPropertyVault);

struct IWMProfile : IUnknown {
  virtual HRESULT GetVersion(WMT_VERSION* pdwVersion) = 0;
  virtual HRESULT GetName(WCHAR* pwszName, DWORD* pcchName) = 0;
  virtual HRESULT SetName(const WCHAR* pwszName) = 0;
  virtual HRESULT GetDescription(WCHAR* pwszDescription, DWORD* pcchDescription) = 0;
  virtual HRESULT SetDescription(const WCHAR* pwszDescription) = 0;
  virtual HRESULT GetStreamCount(DWORD* pcStreams) = 0;
  // A copy of the stream's configuration (changes to it need ReconfigStream); E_INVALIDARG
  // past the count.
  virtual HRESULT GetStream(DWORD dwStreamIndex, IWMStreamConfig** ppConfig) = 0;
  virtual HRESULT GetStreamByNumber(WORD wStreamNum, IWMStreamConfig** ppConfig) = 0;
  virtual HRESULT RemoveStreamByNumber(WORD wStreamNum) = 0;
  // Copies the configuration in; E_INVALIDARG for a stream number already used or 0.
  virtual HRESULT AddStream(IWMStreamConfig* pConfig) = 0;
  virtual HRESULT ReconfigStream(IWMStreamConfig* pConfig) = 0;
  // A new configuration of the major type (video or audio, else E_INVALIDARG), not yet added.
  virtual HRESULT CreateNewStream(REFGUID guidStreamType, IWMStreamConfig** ppConfig) = 0;
};
DECLARE_INTERFACE_IID(IWMProfile, IID_IWMProfile);

struct IWMProfile2 : IWMProfile {
  // GUID_NULL for a profile made here or loaded from text without an id.
  virtual HRESULT GetProfileID(GUID* pguidID) = 0;
};
DECLARE_INTERFACE_IID(IWMProfile2, IID_IWMProfile2);

struct IWMProfile3 : IWMProfile2 {};
DECLARE_INTERFACE_IID(IWMProfile3, IID_IWMProfile3);

struct IWMProfileManager : IUnknown {
  virtual HRESULT CreateEmptyProfile(WMT_VERSION dwVersion, IWMProfile** ppProfile) = 0;
  // The system profile with that id in any version; E_INVALIDARG when none has it.
  virtual HRESULT LoadProfileByID(REFGUID guidProfile, IWMProfile** ppProfile) = 0;
  // NS_E_WM_INVALID_PROFILE for text that does not parse (nothing is handed out).
  virtual HRESULT LoadProfileByData(const WCHAR* pwszProfile, IWMProfile** ppProfile) = 0;
  // With a null pwszProfile, *pdwLength receives the length with the terminator.
  virtual HRESULT SaveProfile(IWMProfile* pIWMProfile, WCHAR* pwszProfile, DWORD* pdwLength) = 0;
  // The system profiles of the version SetSystemProfileVersion chose (8.0 at first).
  virtual HRESULT GetSystemProfileCount(DWORD* pcProfiles) = 0;
  virtual HRESULT LoadSystemProfile(DWORD dwProfileIndex, IWMProfile** ppProfile) = 0;
};
DECLARE_INTERFACE_IID(IWMProfileManager, IID_IWMProfileManager);

struct IWMProfileManager2 : IWMProfileManager {
  virtual HRESULT GetSystemProfileVersion(WMT_VERSION* pdwVersion) = 0;
  // 7.0, 8.0 or 9.0, else E_INVALIDARG.
  virtual HRESULT SetSystemProfileVersion(WMT_VERSION dwVersion) = 0;
};
DECLARE_INTERFACE_IID(IWMProfileManager2, IID_IWMProfileManager2);

// The codec catalogue. Formats are listed under the enumeration setting last made for the codec
// ("_VBRENABLED" and "_PASSESUSED"); the settings are per manager object.
struct IWMCodecInfo3 : IUnknown {
  virtual HRESULT GetCodecInfoCount(REFGUID guidType, DWORD* pcCodecs) = 0;
  virtual HRESULT GetCodecFormatCount(REFGUID guidType, DWORD dwCodecIndex, DWORD* pcFormat) = 0;
  // A new stream configuration of the format (bit rate and media type set).
  virtual HRESULT GetCodecFormat(REFGUID guidType, DWORD dwCodecIndex, DWORD dwFormatIndex,
                                 IWMStreamConfig** ppIStreamConfig) = 0;
  virtual HRESULT GetCodecName(REFGUID guidType, DWORD dwCodecIndex, WCHAR* wszName, DWORD* pcchName) = 0;
  virtual HRESULT GetCodecFormatDesc(REFGUID guidType, DWORD dwCodecIndex, DWORD dwFormatIndex,
                                     IWMStreamConfig** ppIStreamConfig, WCHAR* wszDesc, DWORD* pcchDesc) = 0;
  // "_VBRENABLED" (WMT_TYPE_BOOL; NS_E_WM_VBR_NOT_SUPPORTED on a codec without variable bit
  // rate) and "_PASSESUSED" (WMT_TYPE_DWORD, 1 or 2); E_INVALIDARG for anything else.
  virtual HRESULT SetCodecEnumerationSetting(REFGUID guidType, DWORD dwCodecIndex, const WCHAR* pszName,
                                             WMT_ATTR_DATATYPE Type, const BYTE* pValue, DWORD dwSize) = 0;
};
DECLARE_INTERFACE_IID(IWMCodecInfo3, IID_IWMCodecInfo3);

// A new profile manager (answering IWMProfileManager2 and IWMCodecInfo3 as well) with one
// reference; E_POINTER for a null out-argument.
HRESULT WMCreateProfileManager(IWMProfileManager** ppProfileManager);
