// CardDeviceLists.cpp: the lists the card's encoder hands out (AVI codec names, the audio
// formats of one codec, the engine's Windows Media profiles) and the video check of the tuner
// device classes.
#include "engine/device/CardDevice.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "engine/core/DeviceContract.h"
#include "engine/core/SourceKind.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/program/WmfProfileManager.h"
#include "outside/engine/boundary/EncoderRecords.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "platform/com/TaskMem.h"
#include "platform/media/WmSdk.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;
using zplatform::base::Utf16ToWide;
using zplatform::base::WideToUtf16;

namespace {

// No encoder lists more; a larger count is a damaged answer, not a list.
constexpr LONG kMostEntries = 4096;

// Frees the engine's array however the call ends, whatever the count says.
template <typename T>
struct TaskArray {
  T* p = nullptr;
  TaskArray() = default;
  TaskArray(const TaskArray&) = delete;
  ~TaskArray() { CoTaskMemFree(p); }
  const BYTE* Bytes() const { return reinterpret_cast<const BYTE*>(p); }
};

// The count entries of the engine's array as records, or false (nothing taken) for a result
// other than S_OK, a count outside 0..kMostEntries or a missing array.
template <size_t kSize>
bool TakeRecords(HRESULT hr, LONG count, const BYTE* array, std::vector<zoutside::engine::RecordBytes<kSize>>* out) {
  if (hr != S_OK || count < 0 || count > kMostEntries || (count > 0 && !array)) return false;
  out->resize(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) std::memcpy((*out)[i].bytes, array + static_cast<size_t>(i) * kSize, kSize);
  return true;
}

// A UTF-16 field of units units: at most units - 1 characters, up to the first NUL.
std::wstring FieldText(const std::u16string& text, size_t units) {
  return Utf16ToWide(std::u16string_view(text).substr(0, std::min(text.size(), units - 1)));
}

template <size_t N>
void CopyTerminated(WCHAR (&to)[N], const std::u16string& text) {
  const std::wstring w = FieldText(text, N);
  const size_t n = std::min(w.size(), N - 1);
  std::wmemcpy(to, w.data(), n);
  to[n] = 0;
}

ZANTITV::PROGRAM::WmfProfileInfo ProfileOf(const zoutside::engine::RecordBytes<zoutside::engine::WmfProfileInfo::kSize>& r) {
  const auto e = zoutside::engine::WmfProfileInfo::Parse(r);
  ZANTITV::PROGRAM::WmfProfileInfo p{};
  p.reserved = zoutside::engine::le::Get32(r.bytes);
  p.id = e.profile;
  CopyTerminated(p.name, e.name);
  CopyTerminated(p.description, e.description);
  p.hasVideo = static_cast<DWORD>(e.hasVideo);
  p.videoWidth = static_cast<DWORD>(e.width);
  p.videoHeight = static_cast<DWORD>(e.height);
  p.videoBitRate = static_cast<DWORD>(e.videoBitRate);
  p.hasAudio = static_cast<DWORD>(e.hasAudio);
  p.samplesPerSec = static_cast<DWORD>(e.sampleRate);
  p.bitsPerSample = e.bitsPerSample;
  p.channels = e.channels;
  p.audioBitRate = static_cast<DWORD>(e.audioBitRate);
  return p;
}

// Names of 256-byte entries appended to the list; the list is left alone on failure.
BOOL AppendNames(HRESULT hr, LONG count, const BYTE* array, CStringList* names) {
  using Entry = zoutside::engine::CodecNameEntry;
  std::vector<zoutside::engine::RecordBytes<Entry::kSize>> records;
  if (!TakeRecords(hr, count, array, &records)) return 0;
  for (const auto& r : records) names->AddTail(CString(FieldText(Entry::Parse(r).name, Entry::kSize / 2).c_str()));
  return 1;
}

}  // namespace

// --- AVI codecs: the analog graph's encoder ---

BOOL CardDevice::GetAviSupportVideoCodec(CStringList* names) {
  if (!names || !FeatureTraitsOf(m_Traits).aviCodecs || !m_pAnalogGraph) return 0;
  CComPtr<IAviCodecSetting> avi = Lookup<IAviCodecSetting>(*m_pAnalogGraph.p);
  if (!avi) return 0;
  LONG count = 0;
  TaskArray<char16_t> array;
  const HRESULT hr = avi->GetVideoCodecNames(&count, &array.p);
  return AppendNames(hr, count, array.Bytes(), names);
}

BOOL CardDevice::GetAviSupportAudioCodec(CStringList* names) {
  if (!names || !FeatureTraitsOf(m_Traits).aviCodecs || !m_pAnalogGraph) return 0;
  CComPtr<IAviCodecSetting> avi = Lookup<IAviCodecSetting>(*m_pAnalogGraph.p);
  if (!avi) return 0;
  LONG count = 0;
  TaskArray<char16_t> array;
  // The engine's audio-name query always takes 5 first.
  const HRESULT hr = avi->GetAudioCodecNames(5, &count, &array.p);
  return AppendNames(hr, count, array.Bytes(), names);
}

BOOL CardDevice::GetAviAudioCodecAttribute(LPCWSTR codec, std::vector<WAVEFORMATEX>* formats) {
  if (!codec || !formats || !FeatureTraitsOf(m_Traits).aviCodecs || !m_pAnalogGraph) return 0;
  CComPtr<IAviCodecSetting> avi = Lookup<IAviCodecSetting>(*m_pAnalogGraph.p);
  if (!avi) return 0;
  const std::u16string name = WideToUtf16(codec);
  LONG count = 0;
  TaskArray<BYTE> array;
  const HRESULT hr = avi->GetAudioFormats(name.c_str(), &count, &array.p);
  std::vector<zoutside::engine::RecordBytes<zoutside::engine::WaveFormatRecord::kSize>> records;
  if (!TakeRecords(hr, count, array.p, &records)) return 0;
  for (const auto& r : records) {
    const zoutside::engine::WaveFormatRecord w = zoutside::engine::WaveFormatRecord::Parse(r);
    formats->push_back({w.formatTag, w.channels, w.samplesPerSecond, w.bytesPerSecond, w.blockAlign, w.bitsPerSample,
                        w.extraSize});
  }
  return 1;
}

// --- Windows Media profiles ---

BOOL CardDevice::GetWMFSystemProfile(std::vector<ZANTITV::PROGRAM::WmfProfileInfo>* profiles) {
  if (!profiles) return 0;
  bool analog = false;
  switch (FeatureTraitsOf(m_Traits).wmf) {
    case WmfGraph::kAnalog: analog = true; break;
    case WmfGraph::kDigital: break;
    case WmfGraph::kAnalogByCapableAndMode: analog = m_AnalogCapable && m_AnalogMode; break;
    case WmfGraph::kAnalogByMode: analog = m_AnalogMode != 0; break;
    case WmfGraph::kAnalogByModeIfPresent: analog = m_AnalogMode && m_pAnalogGraph; break;
  }
  CComPtr<IWmfProfileSetting> wmf;
  if (analog && m_pAnalogGraph) wmf = Lookup<IWmfProfileSetting>(*m_pAnalogGraph.p);
  if (!analog && m_pDigitalGraph) wmf = Lookup<IWmfProfileSetting>(*m_pDigitalGraph.p);
  if (!wmf) return 0;
  LONG count = 0;
  TaskArray<BYTE> array;
  const HRESULT hr = wmf->GetSystemProfiles(&count, &array.p);
  std::vector<zoutside::engine::RecordBytes<zoutside::engine::WmfProfileInfo::kSize>> records;
  if (!TakeRecords(hr, count, array.p, &records)) return 0;
  for (const auto& r : records) profiles->push_back(ProfileOf(r));
  return 1;
}

// --- the video check ---

BOOL CardDevice::CheckVideo(LONG* video) {
  const DeviceFeatureTraits& f = FeatureTraitsOf(m_Traits);
  if (!video) return 0;
  if (!m_pCurrentState) {
    if (f.video != VideoCheck::kAlwaysPictureNoState) return 0;
    *video = 1;
    return 1;
  }
  BOOL result = 0;
  if (m_pCurrentState->GetStateID() == STATE_PLAYBACK) {
    // A picture only when the engine can say where the video is; otherwise no answer.
    CComPtr<IGraphControl> control = StateInterface<IGraphControl>();
    RECT rect{};
    if (control && SUCCEEDED(control->GetWindowRect(&rect))) {
      *video = 1;
      result = 1;
    }
  } else {
    int kind = 0, number = 0;
    auto bySource = [&](bool keepOnFailure) {
      if (GetCurrentInSource(&kind, &number)) {
        *video = kind == SOURCE_FM_RADIO ? 0 : 1;
        result = 1;
      } else {
        result = keepOnFailure ? 1 : 0;
      }
    };
    switch (f.video) {
      case VideoCheck::kSourceDecides: bySource(false); break;
      case VideoCheck::kSourceDecidesInMode:
        if (m_AnalogMode) bySource(false);
        else *video = 1, result = 1;
        break;
      case VideoCheck::kPresetInMode:
        *video = 1;
        if (m_AnalogMode) bySource(true);
        result = 1;
        break;
      case VideoCheck::kAlwaysPicture:
      case VideoCheck::kAlwaysPictureNoState: *video = 1, result = 1; break;
    }
  }
  if (f.logsCheckVideo)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) CheckVideo %d(%d)", LogName(), LogNumber(), *video, result);
  return result;
}

}  // namespace ZANTITV::DEVICE
