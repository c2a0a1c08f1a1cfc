// MsProfileLib.cpp: codec lists, profile building and profile files over the media interfaces.
#include "engine/program/MsProfileLib.h"

#include <cstring>
#include <cwctype>
#include <filesystem>

#include "platform/base/Utf.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Locale.h"

namespace ZANTITV::PROGRAM {
namespace {

constexpr DWORD kPcmRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

GUID RawSubtype(size_t index, DWORD fourcc) {
  if (index == 0) return WMMEDIASUBTYPE_RGB555;
  if (index == 1) return WMMEDIASUBTYPE_RGB24;
  if (index == 2) return WMMEDIASUBTYPE_RGB32;
  return WMMediaSubtypeFromFourCC(fourcc);
}

// The stream language: the locale's RFC 1766 tag ("en-us"); empty for an unknown locale.
std::wstring LanguageTag(int32_t lcid) {
  WCHAR name[85] = {};
  if (lcid <= 0 || GetLocaleInfoW(static_cast<LCID>(lcid), LOCALE_SNAME, name, 85) <= 0) return {};
  std::wstring tag(name);
  for (wchar_t& c : tag) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return tag;
}

HRESULT SetBoolProperty(IWMStreamConfig* stream, LPCWSTR name, BOOL value) {
  CComPtr<IWMPropertyVault> vault;
  HRESULT hr = stream->QueryInterface(IID_IWMPropertyVault, reinterpret_cast<void**>(&vault));
  if (FAILED(hr)) return hr;
  return vault->SetProperty(name, WMT_TYPE_BOOL, reinterpret_cast<BYTE*>(&value), sizeof value);
}

HRESULT SetDwordProperty(IWMStreamConfig* stream, LPCWSTR name, DWORD value) {
  CComPtr<IWMPropertyVault> vault;
  HRESULT hr = stream->QueryInterface(IID_IWMPropertyVault, reinterpret_cast<void**>(&vault));
  if (FAILED(hr)) return hr;
  return vault->SetProperty(name, WMT_TYPE_DWORD, reinterpret_cast<BYTE*>(&value), sizeof value);
}

HRESULT SetLanguage(IWMStreamConfig* stream, int32_t lcid) {
  CComPtr<IWMStreamConfig3> s3;
  HRESULT hr = stream->QueryInterface(IID_IWMStreamConfig3, reinterpret_cast<void**>(&s3));
  if (FAILED(hr)) return hr;
  return s3->SetLanguage(LanguageTag(lcid).c_str());
}

// The media type of a stream as one block: the record, then its format block.
HRESULT GetMediaTypeBlock(IUnknown* stream, std::vector<BYTE>* block) {
  CComPtr<IWMMediaProps> props;
  HRESULT hr = stream->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props));
  if (FAILED(hr)) return hr;
  DWORD size = 0;
  if (FAILED(hr = props->GetMediaType(nullptr, &size))) return hr;
  block->assign(size, 0);
  return props->GetMediaType(reinterpret_cast<WM_MEDIA_TYPE*>(block->data()), &size);
}

HRESULT SetMediaType(IWMStreamConfig* stream, WM_MEDIA_TYPE* mt) {
  CComPtr<IWMMediaProps> props;
  HRESULT hr = stream->QueryInterface(IID_IWMMediaProps, reinterpret_cast<void**>(&props));
  return FAILED(hr) ? hr : props->SetMediaType(mt);
}

}  // namespace

HRESULT CMsProfileLib::Initialize() {
  if (!m_pCodecInfo) {
    CComPtr<IWMProfileManager> pm;
    HRESULT hr = WMCreateProfileManager(&pm);
    if (FAILED(hr)) return hr;
    if (FAILED(hr = pm->QueryInterface(IID_IWMCodecInfo3, reinterpret_cast<void**>(&m_pCodecInfo)))) return hr;
  }
  const DWORD fourccs[] = {0, 0, 0, MakeFourCC('I', '4', '2', '0'), MakeFourCC('I', 'Y', 'U', 'V'),
                           MakeFourCC('Y', 'V', '1', '2'), MakeFourCC('Y', 'U', 'Y', '2'), MakeFourCC('U', 'Y', 'V', 'Y'),
                           MakeFourCC('Y', 'V', 'Y', 'U')};
  const DWORD bits[] = {16, 24, 32, 12, 12, 12, 16, 16, 16};
  for (size_t i = 0; i < 9; ++i) rawVideo_.push_back({fourccs[i], bits[i]});
  for (DWORD i = 0; i < 36; ++i) {
    const WORD channels = (i % 4) % 2 ? 2 : 1, sampleBits = (i % 4) < 2 ? 8 : 16;
    pcm_.push_back({kPcmRates[i / 4], channels, sampleBits});
  }
  return S_OK;
}

HRESULT CMsProfileLib::GetAudioCodecCount(DWORD* count) {
  if (!count) return E_POINTER;
  return m_pCodecInfo ? m_pCodecInfo->GetCodecInfoCount(WMMEDIATYPE_Audio, count) : E_FAIL;
}
HRESULT CMsProfileLib::GetVideoCodecCount(DWORD* count) {
  if (!count) return E_POINTER;
  return m_pCodecInfo ? m_pCodecInfo->GetCodecInfoCount(WMMEDIATYPE_Video, count) : E_FAIL;
}
HRESULT CMsProfileLib::GetAudioCodecName(DWORD codec, WCHAR* name, DWORD* length) {
  return m_pCodecInfo ? m_pCodecInfo->GetCodecName(WMMEDIATYPE_Audio, codec, name, length) : E_FAIL;
}
HRESULT CMsProfileLib::GetVideoCodecName(DWORD codec, WCHAR* name, DWORD* length) {
  return m_pCodecInfo ? m_pCodecInfo->GetCodecName(WMMEDIATYPE_Video, codec, name, length) : E_FAIL;
}

HRESULT CMsProfileLib::GetPcmFormat(DWORD index, PcmFormat* format) const {
  if (!format) return E_POINTER;
  if (index >= pcm_.size()) return E_INVALIDARG;
  *format = pcm_[index];
  return S_OK;
}

HRESULT CMsProfileLib::SetEnumeration(IWMCodecInfo3* info, REFGUID type, DWORD codec, bool vbr, DWORD passes) {
  BOOL flag = vbr ? TRUE : FALSE;
  HRESULT hr = info->SetCodecEnumerationSetting(type, codec, g_wszVBREnabled, WMT_TYPE_BOOL,
                                                reinterpret_cast<BYTE*>(&flag), sizeof flag);
  // A codec without variable bit rate refuses the switch; off is what it does anyway.
  if (hr == NS_E_WM_VBR_NOT_SUPPORTED && !vbr) return S_OK;
  if (FAILED(hr) || !vbr) return hr;
  return info->SetCodecEnumerationSetting(type, codec, g_wszNumPasses, WMT_TYPE_DWORD,
                                          reinterpret_cast<BYTE*>(&passes), sizeof passes);
}

void CMsProfileLib::RefreshAudioCounts(DWORD codec) {
  if (audioCounts_.valid && audioCounts_.codec == codec) return;
  const struct {
    bool vbr;
    DWORD passes;
  } settings[3] = {{false, 0}, {true, 1}, {true, 2}};
  for (int i = 0; i < 3; ++i) {
    DWORD n = 0;
    if (!m_pCodecInfo || FAILED(SetEnumeration(m_pCodecInfo, WMMEDIATYPE_Audio, codec, settings[i].vbr, settings[i].passes)) ||
        FAILED(m_pCodecInfo->GetCodecFormatCount(WMMEDIATYPE_Audio, codec, &n))) {
      n = 0;
    }
    audioCounts_.counts[i] = n;
  }
  audioCounts_.codec = codec;
  audioCounts_.valid = true;
}

DWORD CMsProfileLib::GetAudioFormatCount(DWORD codec) {
  RefreshAudioCounts(codec);
  return audioCounts_.counts[0] + audioCounts_.counts[1] + audioCounts_.counts[2];
}

bool CMsProfileLib::ResolveAudioFormat(DWORD codec, DWORD index, int* list, DWORD* inList) {
  RefreshAudioCounts(codec);
  for (int i = 0; i < 3; ++i) {
    if (index < audioCounts_.counts[i]) {
      *list = i;
      *inList = index;
      return true;
    }
    index -= audioCounts_.counts[i];
  }
  return false;
}

HRESULT CMsProfileLib::GetAudioFormatDescription(DWORD codec, DWORD index, WCHAR* text, DWORD* length) {
  int list = 0;
  DWORD inList = 0;
  if (!ResolveAudioFormat(codec, index, &list, &inList)) return E_NOTIMPL;
  if (!m_pCodecInfo) return E_FAIL;
  HRESULT hr = SetEnumeration(m_pCodecInfo, WMMEDIATYPE_Audio, codec, list > 0, static_cast<DWORD>(list));
  if (FAILED(hr)) return hr;
  return m_pCodecInfo->GetCodecFormatDesc(WMMEDIATYPE_Audio, codec, inList, nullptr, text, length);
}

HRESULT CMsProfileLib::LoadSystemProfiles(std::vector<IWMProfile*>* profiles) {
  if (!profiles) return E_POINTER;
  CComPtr<IWMProfileManager> pm;
  HRESULT hr = WMCreateProfileManager(&pm);
  if (FAILED(hr)) return hr;
  CComPtr<IWMProfileManager2> pm2;
  if (FAILED(hr = pm->QueryInterface(IID_IWMProfileManager2, reinterpret_cast<void**>(&pm2)))) return hr;
  for (WMT_VERSION v : {WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0}) {
    DWORD count = 0;
    if (FAILED(hr = pm2->SetSystemProfileVersion(v)) || FAILED(hr = pm->GetSystemProfileCount(&count))) continue;
    for (DWORD i = 0; i < count; ++i) {
      IWMProfile* p = nullptr;
      if (FAILED(hr = pm->LoadSystemProfile(i, &p))) break;
      profiles->push_back(p);
    }
  }
  return hr;
}

HRESULT CMsProfileLib::NewProfile(IWMProfile** profile) {
  CComPtr<IWMProfileManager> pm;
  HRESULT hr = WMCreateProfileManager(&pm);
  if (FAILED(hr)) return hr;
  CComPtr<IWMProfile> p;
  if (FAILED(hr = pm->CreateEmptyProfile(WMT_VER_9_0, &p))) return hr;
  CComPtr<IWMProfile3> p3;
  if (FAILED(hr = p->QueryInterface(IID_IWMProfile3, reinterpret_cast<void**>(&p3)))) return hr;
  *profile = p.Detach();
  return S_OK;
}

HRESULT CMsProfileLib::AddVideoStream(IWMProfile* profile, const WmvVideoSettings& v) {
  CComPtr<IWMStreamConfig> stream;
  HRESULT hr = profile->CreateNewStream(WMMEDIATYPE_Video, &stream);
  if (FAILED(hr)) return hr;
  if (!v.raw) {
    if (!m_pCodecInfo) return E_FAIL;
    stream->SetBitrate(static_cast<DWORD>(v.bitRate));
    stream->SetBufferWindow(static_cast<DWORD>(v.bufferWindowOrRawIndex));
    // The variable-bit-rate fields choose the passes: quality-based 1, bit-rate modes 2.
    const bool knownMode = v.vbrMode >= 0 && v.vbrMode <= 2;
    const DWORD passes = !v.vbr || !knownMode ? 0 : (v.vbrMode == 0 ? 1 : 2);
    if (FAILED(hr = SetEnumeration(m_pCodecInfo, WMMEDIATYPE_Video, static_cast<DWORD>(v.codecIndex), v.vbr != 0,
                                   passes ? passes : 1))) {
      return hr;
    }
    CComPtr<IWMStreamConfig> format;
    if (FAILED(hr = m_pCodecInfo->GetCodecFormat(WMMEDIATYPE_Video, static_cast<DWORD>(v.codecIndex), 0, &format))) return hr;
    std::vector<BYTE> block;
    if (FAILED(hr = GetMediaTypeBlock(format, &block))) return hr;
    auto* mt = reinterpret_cast<WM_MEDIA_TYPE*>(block.data());
    if (mt->cbFormat < sizeof(WMVIDEOINFOHEADER)) return E_UNEXPECTED;
    auto* vih = reinterpret_cast<WMVIDEOINFOHEADER*>(mt->pbFormat);
    vih->rcSource.right = vih->rcTarget.right = v.width;
    vih->rcSource.bottom = vih->rcTarget.bottom = v.height;
    vih->dwBitRate = static_cast<DWORD>(v.bitRate);
    vih->bmiHeader.biWidth = v.width;
    vih->bmiHeader.biHeight = v.height;
    vih->AvgTimePerFrame = v.frameRate > 0 ? 10000000 / v.frameRate : 0;
    if (FAILED(hr = SetMediaType(stream, mt))) return hr;
    CComPtr<IWMVideoMediaProps> props;
    if (FAILED(hr = stream->QueryInterface(IID_IWMVideoMediaProps, reinterpret_cast<void**>(&props))) ||
        FAILED(hr = props->SetQuality(static_cast<DWORD>(v.quality))) ||
        FAILED(hr = props->SetMaxKeyFrameSpacing(static_cast<LONGLONG>(v.keyFrameSpacing) * 10000000))) {
      return hr;
    }
    if (FAILED(hr = SetBoolProperty(stream, g_wszVBREnabled, v.vbr ? TRUE : FALSE))) return hr;
    if (v.vbr && v.vbrMode == 0) hr = SetDwordProperty(stream, g_wszVBRQuality, static_cast<DWORD>(v.vbrQuality));
    if (v.vbr && v.vbrMode == 1) {
      hr = SetDwordProperty(stream, g_wszVBRBitrateMax, static_cast<DWORD>(v.peakBitRate));
      if (SUCCEEDED(hr) && v.peakBufferWindow != 0) {
        hr = SetDwordProperty(stream, g_wszVBRBufferWindowMax, static_cast<DWORD>(v.peakBufferWindow));
      }
    }
    if (FAILED(hr) || FAILED(hr = SetLanguage(stream, v.language))) return hr;
  } else {
    const int32_t index = v.bufferWindowOrRawIndex;
    if (index < 0 || index > 8 || static_cast<size_t>(index) >= rawVideo_.size()) return E_INVALIDARG;
    const RawVideoFormat& raw = rawVideo_[static_cast<size_t>(index)];
    const DWORD bpp = raw.bitsPerPixel;
    if ((static_cast<DWORD>(v.width) * bpp) % 8 != 0 || v.width <= 0 || v.height <= 0 || v.frameRate <= 0 || bpp < 9 ||
        raw.compression == 3) {
      return E_INVALIDARG;
    }
    const DWORD sampleSize = static_cast<DWORD>(v.width) * bpp * static_cast<DWORD>(v.height) / 8;
    stream->SetBitrate(static_cast<DWORD>(v.width) * bpp * static_cast<DWORD>(v.height) * static_cast<DWORD>(v.frameRate));
    stream->SetBufferWindow(0);
    WMVIDEOINFOHEADER vih{};
    vih.rcSource = {0, 0, v.width, v.height};
    vih.rcTarget = vih.rcSource;
    vih.dwBitRate = static_cast<DWORD>(v.frameRate) * sampleSize * 8;
    vih.AvgTimePerFrame = 10000000 / v.frameRate;
    vih.bmiHeader = {40, v.width, v.height, 1, static_cast<WORD>(bpp), raw.compression, sampleSize, 0, 0, 0, 0};
    WM_MEDIA_TYPE mt{WMMEDIATYPE_Video, RawSubtype(static_cast<size_t>(index), raw.compression), TRUE, FALSE,
                     sampleSize, WMFORMAT_VideoInfo, nullptr, sizeof vih, reinterpret_cast<BYTE*>(&vih)};
    if (FAILED(hr = SetMediaType(stream, &mt)) || FAILED(hr = SetBoolProperty(stream, g_wszVBREnabled, FALSE)) ||
        FAILED(hr = SetLanguage(stream, v.language))) {
      return hr;
    }
  }
  if (FAILED(hr = stream->SetStreamName(L"Video")) || FAILED(hr = stream->SetStreamNumber(1)) ||
      FAILED(hr = stream->SetConnectionName(L"Video"))) {
    return hr;
  }
  return profile->AddStream(stream);
}

HRESULT CMsProfileLib::AddAudioStream(IWMProfile* profile, const WmvAudioSettings& a, WORD number, bool connection) {
  CComPtr<IWMStreamConfig> stream;
  HRESULT hr;
  if (!a.raw) {
    int list = 0;
    DWORD inList = 0;
    if (a.formatIndex < 0 || !ResolveAudioFormat(static_cast<DWORD>(a.codecIndex), static_cast<DWORD>(a.formatIndex), &list, &inList)) {
      return E_INVALIDARG;
    }
    if (!m_pCodecInfo) return E_FAIL;
    if (FAILED(hr = profile->CreateNewStream(WMMEDIATYPE_Audio, &stream))) return hr;
    const DWORD codec = static_cast<DWORD>(a.codecIndex);
    if (FAILED(hr = SetEnumeration(m_pCodecInfo, WMMEDIATYPE_Audio, codec, list > 0, static_cast<DWORD>(list)))) return hr;
    CComPtr<IWMStreamConfig> format;
    if (FAILED(hr = m_pCodecInfo->GetCodecFormat(WMMEDIATYPE_Audio, codec, inList, &format))) return hr;
    DWORD bitrate = 0;
    format->GetBitrate(&bitrate);
    stream->SetBitrate(bitrate);
    stream->SetBufferWindow(static_cast<DWORD>(a.bufferWindow));
    std::vector<BYTE> block;
    if (FAILED(hr = GetMediaTypeBlock(format, &block)) ||
        FAILED(hr = SetMediaType(stream, reinterpret_cast<WM_MEDIA_TYPE*>(block.data()))) ||
        FAILED(hr = SetBoolProperty(stream, g_wszVBREnabled, list > 0 ? TRUE : FALSE)) ||
        FAILED(hr = SetLanguage(stream, a.language))) {
      return hr;
    }
  } else {
    if (a.formatIndex < 0 || static_cast<size_t>(a.formatIndex) >= pcm_.size()) return E_INVALIDARG;
    const PcmFormat& pcm = pcm_[static_cast<size_t>(a.formatIndex)];
    if (FAILED(hr = profile->CreateNewStream(WMMEDIATYPE_Audio, &stream))) return hr;
    const WORD align = static_cast<WORD>(pcm.channels * pcm.bitsPerSample / 8);
    // The wave format's extra size of 18 is kept as the system always wrote it.
    WAVEFORMATEX wf{WAVE_FORMAT_PCM, pcm.channels, pcm.samplesPerSec, pcm.samplesPerSec * align, align, pcm.bitsPerSample, 18};
    WM_MEDIA_TYPE mt{WMMEDIATYPE_Audio, WMMEDIASUBTYPE_PCM, TRUE, FALSE, align, WMFORMAT_WaveFormatEx, nullptr,
                     sizeof wf, reinterpret_cast<BYTE*>(&wf)};
    stream->SetBitrate(static_cast<DWORD>(pcm.bitsPerSample) * pcm.channels * pcm.samplesPerSec);
    stream->SetBufferWindow(0);
    if (FAILED(hr = SetMediaType(stream, &mt)) || FAILED(hr = SetBoolProperty(stream, g_wszVBREnabled, FALSE)) ||
        FAILED(hr = SetLanguage(stream, a.language))) {
      return hr;
    }
  }
  if (FAILED(hr = stream->SetStreamName(L"Audio")) || (connection && FAILED(hr = stream->SetConnectionName(L"Audio"))) ||
      FAILED(hr = stream->SetStreamNumber(number))) {
    return hr;
  }
  return profile->AddStream(stream);
}

HRESULT CMsProfileLib::CreateVideoProfile(const WmvVideoSettings& video, const WmvAudioSettings& audio, LPCWSTR name,
                                          LPCWSTR description, IWMProfile** profile) {
  if (!profile || !name || !description) return E_POINTER;
  CComPtr<IWMProfile> p;
  HRESULT hr = NewProfile(&p);
  if (FAILED(hr) || FAILED(hr = AddVideoStream(p, video)) || FAILED(hr = AddAudioStream(p, audio, 2, true)) ||
      FAILED(hr = p->SetName(name)) || FAILED(hr = p->SetDescription(description))) {
    return hr;
  }
  *profile = p.Detach();
  return S_OK;
}

HRESULT CMsProfileLib::CreateAudioProfile(const WmvAudioSettings& audio, LPCWSTR name, LPCWSTR description,
                                          IWMProfile** profile) {
  if (!profile || !name || !description) return E_POINTER;
  CComPtr<IWMProfile> p;
  HRESULT hr = NewProfile(&p);
  if (FAILED(hr) || FAILED(hr = AddAudioStream(p, audio, 1, false)) || FAILED(hr = p->SetName(name)) ||
      FAILED(hr = p->SetDescription(description))) {
    return hr;
  }
  *profile = p.Detach();
  return S_OK;
}

HRESULT CMsProfileLib::GetProfileStreams(IWMProfile* profile, std::vector<ProfileStreamInfo>* streams) {
  if (!profile || !streams) return E_POINTER;
  DWORD count = 0;
  HRESULT hr = profile->GetStreamCount(&count);
  for (DWORD i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IWMStreamConfig> stream;
    std::vector<BYTE> block;
    if (FAILED(hr = profile->GetStream(i, &stream)) || FAILED(hr = GetMediaTypeBlock(stream, &block))) break;
    const auto* mt = reinterpret_cast<const WM_MEDIA_TYPE*>(block.data());
    ProfileStreamInfo info{};
    if (mt->majortype == WMMEDIATYPE_Video && mt->cbFormat >= sizeof(WMVIDEOINFOHEADER)) {
      const auto* vih = reinterpret_cast<const WMVIDEOINFOHEADER*>(mt->pbFormat);
      info = {1, {static_cast<DWORD>(vih->rcSource.right), static_cast<DWORD>(vih->rcSource.bottom), vih->dwBitRate, 0}};
    } else if (mt->majortype == WMMEDIATYPE_Audio && mt->cbFormat >= sizeof(WAVEFORMATEX)) {
      WAVEFORMATEX wf;
      std::memcpy(&wf, mt->pbFormat, sizeof wf);
      info = {2, {wf.nSamplesPerSec, wf.wBitsPerSample, wf.nChannels, wf.nAvgBytesPerSec * 8}};
    }
    streams->push_back(info);
  }
  return hr;
}

HRESULT CMsProfileLib::SaveProfile(LPCWSTR path, IWMProfile* profile) {
  if (!path || !*path || !profile) return E_FAIL;
  CComPtr<IWMProfileManager> pm;
  HRESULT hr = WMCreateProfileManager(&pm);
  DWORD length = 0;
  if (FAILED(hr) || FAILED(hr = pm->SaveProfile(profile, nullptr, &length))) return hr;
  std::vector<WCHAR> text(length);
  if (FAILED(hr = pm->SaveProfile(profile, text.data(), &length))) return hr;
  // UTF-16LE code units without a byte-order mark, the terminator included.
  const std::u16string units = zplatform::base::detail::WideToUtf16(std::wstring_view(text.data(), length));
  const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  std::string bytes;
  for (char16_t u : units) bytes += static_cast<char>(u & 0xFF), bytes += static_cast<char>(u >> 8);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  const DWORD err = GetLastError();
  CloseHandle(file);
  if (!ok || written != bytes.size()) return HRESULT_FROM_WIN32(ok ? ERROR_WRITE_FAULT : err);
  return S_OK;
}

HRESULT CMsProfileLib::LoadProfile(LPCWSTR path, IWMProfile** profile) {
  if (!profile) return E_POINTER;
  if (!path || !*path) return E_FAIL;
  // Checked before opening, so that a fifo or device under the name is never read.
  std::string native = zplatform::base::detail::WideToUtf8(path);
  for (char& c : native) c = c == '\\' ? '/' : c;
  std::error_code ec;
  const auto status = std::filesystem::status(native, ec);
  if (!ec && status.type() != std::filesystem::file_type::regular) return NS_E_WM_NOT_A_DISK_FILE;
  const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return NS_E_WM_NOT_A_DISK_FILE;
  }
  // Profiles are small; a huge file is no profile and is not read whole.
  if (size.QuadPart > (1 << 22)) {
    CloseHandle(file);
    return NS_E_WM_INVALID_PROFILE;
  }
  std::string bytes(static_cast<size_t>(size.QuadPart) + 2, '\0');
  DWORD read = 0;
  const BOOL ok = ReadFile(file, bytes.data(), static_cast<DWORD>(size.QuadPart), &read, nullptr);
  const DWORD err = GetLastError();
  CloseHandle(file);
  if (!ok) return HRESULT_FROM_WIN32(err);
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
  }
  const std::wstring text = zplatform::base::detail::Utf16ToWide(units);
  CComPtr<IWMProfileManager> pm;
  HRESULT hr = WMCreateProfileManager(&pm);
  return FAILED(hr) ? hr : pm->LoadProfileByData(text.c_str(), profile);
}

}  // namespace ZANTITV::PROGRAM
