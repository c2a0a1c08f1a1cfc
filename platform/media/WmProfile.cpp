// WmProfile.cpp: the profile and stream-configuration objects over their plain data.
#include "platform/media/WmObjects_private.h"

#include <algorithm>
#include <cstring>

#include "platform/com/UnknownImpl.h"

namespace zplatform::media::detail {
namespace {

bool IsStreamType(REFGUID type) { return type == WMMEDIATYPE_Video || type == WMMEDIATYPE_Audio; }

// --- CStreamConfig ---
// One object answers every stream interface, as the SDK's stream configuration does.
class CStreamConfig : public com::CUnknownImpl<IWMStreamConfig3, IWMVideoMediaProps, IWMPropertyVault> {
 public:
  explicit CStreamConfig(const StreamData& data) : data_(data) {}
  const StreamData& data() const { return data_; }

  // IWMStreamConfig3
  HRESULT GetStreamType(GUID* p) override { return p ? (*p = data_.streamType, S_OK) : E_POINTER; }
  HRESULT GetStreamNumber(WORD* p) override { return p ? (*p = data_.number, S_OK) : E_POINTER; }
  HRESULT SetStreamNumber(WORD n) override {
    if (n < 1 || n > 63) return E_INVALIDARG;
    data_.number = n;
    return S_OK;
  }
  HRESULT GetStreamName(WCHAR* buf, WORD* pcch) override { return CopyOutText(data_.name, buf, pcch); }
  HRESULT SetStreamName(const WCHAR* s) override { return SetText(&data_.name, s); }
  HRESULT GetConnectionName(WCHAR* buf, WORD* pcch) override { return CopyOutText(data_.connection, buf, pcch); }
  HRESULT SetConnectionName(const WCHAR* s) override { return SetText(&data_.connection, s); }
  HRESULT GetBitrate(DWORD* p) override { return p ? (*p = data_.bitrate, S_OK) : E_POINTER; }
  HRESULT SetBitrate(DWORD v) override { return data_.bitrate = v, S_OK; }
  HRESULT GetBufferWindow(DWORD* p) override { return p ? (*p = data_.bufferWindow, S_OK) : E_POINTER; }
  HRESULT SetBufferWindow(DWORD v) override { return data_.bufferWindow = v, S_OK; }
  HRESULT GetLanguage(WCHAR* buf, WORD* pcch) override { return CopyOutText(data_.language, buf, pcch); }
  HRESULT SetLanguage(const WCHAR* s) override { return SetText(&data_.language, s); }

  // IWMVideoMediaProps
  HRESULT GetType(GUID* p) override { return p ? (*p = data_.streamType, S_OK) : E_POINTER; }
  HRESULT GetMediaType(WM_MEDIA_TYPE* pType, DWORD* pcb) override {
    if (!pcb) return E_POINTER;
    const DWORD need = static_cast<DWORD>(sizeof(WM_MEDIA_TYPE) + data_.format.size());
    if (!pType) return *pcb = need, S_OK;
    if (*pcb < need) return *pcb = need, E_INVALIDARG;
    WM_MEDIA_TYPE mt{data_.streamType, data_.subtype, data_.fixedSizeSamples, data_.temporalCompression,
                     data_.sampleSize, data_.formatType, nullptr, static_cast<ULONG>(data_.format.size()), nullptr};
    BYTE* block = reinterpret_cast<BYTE*>(pType + 1);
    if (!data_.format.empty()) std::memcpy(block, data_.format.data(), data_.format.size());
    mt.pbFormat = data_.format.empty() ? nullptr : block;
    *pType = mt;
    *pcb = need;
    return S_OK;
  }
  HRESULT SetMediaType(WM_MEDIA_TYPE* p) override {
    if (!p) return E_POINTER;
    if (p->majortype != data_.streamType || (p->cbFormat && !p->pbFormat)) return E_INVALIDARG;
    data_.subtype = p->subtype;
    data_.fixedSizeSamples = p->bFixedSizeSamples;
    data_.temporalCompression = p->bTemporalCompression;
    data_.sampleSize = p->lSampleSize;
    data_.formatType = p->formattype;
    data_.format.assign(p->pbFormat, p->pbFormat + p->cbFormat);
    return S_OK;
  }
  HRESULT GetMaxKeyFrameSpacing(LONGLONG* p) override { return p ? (*p = data_.maxKeyFrameSpacing, S_OK) : E_POINTER; }
  HRESULT SetMaxKeyFrameSpacing(LONGLONG v) override { return v < 0 ? E_INVALIDARG : (data_.maxKeyFrameSpacing = v, S_OK); }
  HRESULT GetQuality(DWORD* p) override { return p ? (*p = data_.quality, S_OK) : E_POINTER; }
  HRESULT SetQuality(DWORD v) override { return v > 100 ? E_INVALIDARG : (data_.quality = v, S_OK); }

  // IWMPropertyVault
  HRESULT GetPropertyCount(DWORD* p) override {
    return p ? (*p = static_cast<DWORD>(data_.properties.size()), S_OK) : E_POINTER;
  }
  HRESULT GetPropertyByName(const WCHAR* name, WMT_ATTR_DATATYPE* pType, BYTE* pValue, DWORD* pcb) override {
    if (!name || !pType || !pcb) return E_POINTER;
    const StreamProperty* prop = Find(name);
    if (!prop) return E_INVALIDARG;
    const DWORD size = prop->type == WMT_TYPE_QWORD ? 8 : 4;
    *pType = prop->type;
    if (pValue && *pcb < size) return *pcb = size, E_INVALIDARG;
    *pcb = size;
    if (pValue) std::memcpy(pValue, &prop->value, size);  // little-endian: the low bytes first
    return S_OK;
  }
  HRESULT SetProperty(const WCHAR* name, WMT_ATTR_DATATYPE type, BYTE* pValue, DWORD cb) override {
    if (!name || !pValue) return E_POINTER;
    const DWORD size = type == WMT_TYPE_QWORD ? 8 : 4;
    if ((type != WMT_TYPE_DWORD && type != WMT_TYPE_BOOL && type != WMT_TYPE_QWORD) || cb != size || !*name) {
      return E_INVALIDARG;
    }
    QWORD value = 0;
    std::memcpy(&value, pValue, size);
    StreamProperty* prop = Find(name);
    if (!prop) prop = &data_.properties.emplace_back(StreamProperty{name, type, 0});
    prop->type = type;
    prop->value = value;
    return S_OK;
  }

 private:
  void* QueryExtraInterface(REFIID riid) override {
    if (riid == IID_IWMStreamConfig) return static_cast<IWMStreamConfig*>(this);
    if (riid == IID_IWMMediaProps) return static_cast<IWMMediaProps*>(this);
    return nullptr;
  }
  static HRESULT SetText(std::wstring* field, const WCHAR* s) {
    if (!s) return E_POINTER;
    *field = s;
    return S_OK;
  }
  StreamProperty* Find(const WCHAR* name) {
    auto it = std::find_if(data_.properties.begin(), data_.properties.end(),
                           [&](const StreamProperty& p) { return p.name == name; });
    return it == data_.properties.end() ? nullptr : &*it;
  }

  StreamData data_;
};

// --- CProfile ---
class CProfile : public com::CUnknownImpl<IWMProfile3> {
 public:
  explicit CProfile(const ProfileData& data) : data_(data) {}
  const ProfileData& data() const { return data_; }

  HRESULT GetVersion(WMT_VERSION* p) override { return p ? (*p = data_.version, S_OK) : E_POINTER; }
  HRESULT GetName(WCHAR* buf, DWORD* pcch) override { return CopyOutText(data_.name, buf, pcch); }
  HRESULT SetName(const WCHAR* s) override { return s ? (data_.name = s, S_OK) : E_POINTER; }
  HRESULT GetDescription(WCHAR* buf, DWORD* pcch) override { return CopyOutText(data_.description, buf, pcch); }
  HRESULT SetDescription(const WCHAR* s) override { return s ? (data_.description = s, S_OK) : E_POINTER; }
  HRESULT GetStreamCount(DWORD* p) override { return p ? (*p = static_cast<DWORD>(data_.streams.size()), S_OK) : E_POINTER; }
  HRESULT GetStream(DWORD index, IWMStreamConfig** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (index >= data_.streams.size()) return E_INVALIDARG;
    *pp = NewStreamConfig(data_.streams[index]);
    return S_OK;
  }
  HRESULT GetStreamByNumber(WORD number, IWMStreamConfig** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    const auto it = FindNumber(number);
    if (it == data_.streams.end()) return E_INVALIDARG;
    *pp = NewStreamConfig(*it);
    return S_OK;
  }
  HRESULT RemoveStreamByNumber(WORD number) override {
    const auto it = FindNumber(number);
    if (it == data_.streams.end()) return E_INVALIDARG;
    data_.streams.erase(it);
    return S_OK;
  }
  HRESULT AddStream(IWMStreamConfig* config) override {
    if (!config) return E_POINTER;
    const StreamData* s = StreamDataOf(config);
    if (!s || s->number == 0 || FindNumber(s->number) != data_.streams.end()) return E_INVALIDARG;
    data_.streams.push_back(*s);
    return S_OK;
  }
  HRESULT ReconfigStream(IWMStreamConfig* config) override {
    if (!config) return E_POINTER;
    const StreamData* s = StreamDataOf(config);
    const auto it = s ? FindNumber(s->number) : data_.streams.end();
    if (it == data_.streams.end()) return E_INVALIDARG;
    *it = *s;
    return S_OK;
  }
  HRESULT CreateNewStream(REFGUID type, IWMStreamConfig** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!IsStreamType(type)) return E_INVALIDARG;
    StreamData s;
    s.streamType = type;
    s.formatType = type == WMMEDIATYPE_Video ? WMFORMAT_VideoInfo : WMFORMAT_WaveFormatEx;
    *pp = NewStreamConfig(s);
    return S_OK;
  }
  HRESULT GetProfileID(GUID* p) override { return p ? (*p = data_.id, S_OK) : E_POINTER; }

 private:
  void* QueryExtraInterface(REFIID riid) override {
    if (riid == IID_IWMProfile) return static_cast<IWMProfile*>(this);
    if (riid == IID_IWMProfile2) return static_cast<IWMProfile2*>(this);
    return nullptr;
  }
  std::vector<StreamData>::iterator FindNumber(WORD number) {
    return std::find_if(data_.streams.begin(), data_.streams.end(), [&](const StreamData& s) { return s.number == number; });
  }

  ProfileData data_;
};

}  // namespace

IWMStreamConfig* NewStreamConfig(const StreamData& data) { return new CStreamConfig(data); }
IWMProfile* NewProfile(const ProfileData& data) { return new CProfile(data); }

// Objects made here are recognised by their exact class; a foreign implementation has no data.
const StreamData* StreamDataOf(IWMStreamConfig* config) {
  auto* own = dynamic_cast<CStreamConfig*>(config);
  return own ? &own->data() : nullptr;
}
const ProfileData* ProfileDataOf(IWMProfile* profile) {
  auto* own = dynamic_cast<CProfile*>(profile);
  return own ? &own->data() : nullptr;
}

}  // namespace zplatform::media::detail
