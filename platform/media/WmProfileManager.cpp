// WmProfileManager.cpp: the profile manager and codec information object over the catalogue.
#include "platform/media/WmSdk.h"

#include <cstring>
#include <map>
#include <utility>

#include "platform/com/UnknownImpl.h"
#include "platform/media/MediaTrace_private.h"
#include "platform/media/WmObjects_private.h"

namespace zplatform::media::detail {
namespace {

const std::vector<Codec>* CodecsOf(REFGUID type) {
  if (type == WMMEDIATYPE_Audio) return &AudioCodecs();
  if (type == WMMEDIATYPE_Video) return &VideoCodecs();
  return nullptr;
}

class CProfileManager : public com::CUnknownImpl<IWMProfileManager2, IWMCodecInfo3> {
 public:
  HRESULT CreateEmptyProfile(WMT_VERSION version, IWMProfile** pp) override {
    MEDIA_TRACE("CreateEmptyProfile(0x%x)", static_cast<unsigned>(version));
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (version != WMT_VER_4_0 && version != WMT_VER_7_0 && version != WMT_VER_8_0 && version != WMT_VER_9_0) {
      return E_INVALIDARG;
    }
    ProfileData p;
    p.version = version;
    *pp = NewProfile(p);
    return S_OK;
  }
  HRESULT LoadProfileByID(REFGUID id, IWMProfile** pp) override {
    MEDIA_TRACE("LoadProfileByID(%08x)", static_cast<unsigned>(id.Data1));
    if (!pp) return E_POINTER;
    *pp = nullptr;
    for (WMT_VERSION v : {WMT_VER_7_0, WMT_VER_8_0, WMT_VER_9_0}) {
      for (const ProfileData& p : *SystemProfiles(v)) {
        if (p.id == id) return *pp = NewProfile(p), S_OK;
      }
    }
    return E_INVALIDARG;
  }
  HRESULT LoadProfileByData(const WCHAR* text, IWMProfile** pp) override {
    if (!pp || !text) return E_POINTER;
    *pp = nullptr;
    const auto data = ProfileFromText(text);
    MEDIA_TRACE("LoadProfileByData: %s", data ? "loaded" : "invalid text");
    if (!data) return NS_E_WM_INVALID_PROFILE;
    *pp = NewProfile(*data);
    return S_OK;
  }
  HRESULT SaveProfile(IWMProfile* profile, WCHAR* buf, DWORD* pcch) override {
    MEDIA_TRACE("SaveProfile(%p, %p)", static_cast<void*>(profile), static_cast<void*>(buf));
    if (!profile || !pcch) return E_POINTER;
    const ProfileData* data = ProfileDataOf(profile);
    if (!data) return E_INVALIDARG;
    return CopyOutText(ProfileToText(*data), buf, pcch);
  }
  HRESULT GetSystemProfileCount(DWORD* p) override {
    return p ? (*p = static_cast<DWORD>(SystemProfiles(version_)->size()), S_OK) : E_POINTER;
  }
  HRESULT LoadSystemProfile(DWORD index, IWMProfile** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    const auto& list = *SystemProfiles(version_);
    if (index >= list.size()) return E_INVALIDARG;
    *pp = NewProfile(list[index]);
    return S_OK;
  }
  HRESULT GetSystemProfileVersion(WMT_VERSION* p) override { return p ? (*p = version_, S_OK) : E_POINTER; }
  HRESULT SetSystemProfileVersion(WMT_VERSION v) override {
    MEDIA_TRACE("SetSystemProfileVersion(0x%x)", static_cast<unsigned>(v));
    if (!SystemProfiles(v)) return E_INVALIDARG;
    version_ = v;
    return S_OK;
  }

  // --- IWMCodecInfo3 ---
  HRESULT GetCodecInfoCount(REFGUID type, DWORD* p) override {
    if (!p) return E_POINTER;
    const auto* codecs = CodecsOf(type);
    if (!codecs) return E_INVALIDARG;
    *p = static_cast<DWORD>(codecs->size());
    return S_OK;
  }
  HRESULT GetCodecFormatCount(REFGUID type, DWORD codec, DWORD* p) override {
    if (!p) return E_POINTER;
    const auto* formats = Formats(type, codec);
    if (!formats) return E_INVALIDARG;
    *p = static_cast<DWORD>(formats->size());
    return S_OK;
  }
  HRESULT GetCodecFormat(REFGUID type, DWORD codec, DWORD format, IWMStreamConfig** pp) override {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    const auto* formats = Formats(type, codec);
    if (!formats || format >= formats->size()) return E_INVALIDARG;
    *pp = NewStreamConfig((*formats)[format].stream);
    return S_OK;
  }
  HRESULT GetCodecName(REFGUID type, DWORD codec, WCHAR* buf, DWORD* pcch) override {
    const auto* codecs = CodecsOf(type);
    if (!codecs || codec >= codecs->size()) return E_INVALIDARG;
    return CopyOutText((*codecs)[codec].name, buf, pcch);
  }
  HRESULT GetCodecFormatDesc(REFGUID type, DWORD codec, DWORD format, IWMStreamConfig** pp, WCHAR* buf,
                             DWORD* pcch) override {
    const auto* formats = Formats(type, codec);
    if (!formats || format >= formats->size()) return E_INVALIDARG;
    const HRESULT hr = CopyOutText((*formats)[format].description, buf, pcch);
    if (SUCCEEDED(hr) && pp) *pp = NewStreamConfig((*formats)[format].stream);
    return hr;
  }
  HRESULT SetCodecEnumerationSetting(REFGUID type, DWORD codec, const WCHAR* name, WMT_ATTR_DATATYPE t,
                                     const BYTE* value, DWORD size) override {
    MEDIA_TRACE("SetCodecEnumerationSetting(codec %u, type %d, size %u)", static_cast<unsigned>(codec), static_cast<int>(t),
                static_cast<unsigned>(size));
    if (!name || !value) return E_POINTER;
    const auto* codecs = CodecsOf(type);
    if (!codecs || codec >= codecs->size() || size != 4) return E_INVALIDARG;
    DWORD v = 0;
    std::memcpy(&v, value, 4);
    Setting& s = settings_[{type == WMMEDIATYPE_Video, codec}];
    if (std::wstring_view(name) == g_wszVBREnabled && t == WMT_TYPE_BOOL) {
      if (!(*codecs)[codec].vbr) return NS_E_WM_VBR_NOT_SUPPORTED;
      s.vbr = v != 0;
      return S_OK;
    }
    if (std::wstring_view(name) == g_wszNumPasses && t == WMT_TYPE_DWORD && (v == 1 || v == 2)) {
      s.passes = v;
      return S_OK;
    }
    return E_INVALIDARG;
  }

 private:
  struct Setting {
    bool vbr = false;
    DWORD passes = 1;
  };
  const std::vector<CodecFormat>* Formats(REFGUID type, DWORD codec) {
    const auto* codecs = CodecsOf(type);
    if (!codecs || codec >= codecs->size()) return nullptr;
    const Codec& c = (*codecs)[codec];
    const Setting& s = settings_[{type == WMMEDIATYPE_Video, codec}];
    if (!s.vbr) return &c.cbr;
    return s.passes == 2 ? &c.vbr2 : &c.vbr1;
  }
  void* QueryExtraInterface(REFIID riid) override {
    return riid == IID_IWMProfileManager ? static_cast<IWMProfileManager*>(this) : nullptr;
  }

  WMT_VERSION version_ = WMT_VER_8_0;
  std::map<std::pair<bool, DWORD>, Setting> settings_;
};

}  // namespace
}  // namespace zplatform::media::detail

HRESULT WMCreateProfileManager(IWMProfileManager** pp) {
  MEDIA_TRACE("WMCreateProfileManager(%p)", static_cast<void*>(pp));
  if (!pp) return E_POINTER;
  *pp = new zplatform::media::detail::CProfileManager();
  return S_OK;
}
