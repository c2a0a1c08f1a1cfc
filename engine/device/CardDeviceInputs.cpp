// CardDeviceInputs.cpp: the inputs of the tuner device classes: listing by kind, selection,
// the input in use, the audio inputs of analog cards and the HD-input information.
#include "engine/device/CardDevice.h"

#include <algorithm>

#include "engine/core/InfoTracker.h"
#include "engine/core/SourceKind.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/TunerInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

// No card has more inputs of one kind; an engine count beyond it is cut.
constexpr LONG kMostInputsOfAKind = 64;
constexpr int kDSub = 13;

// Source kind to engine input code; 0 for a kind the analog graph has no input of.
LONG EngineCodeOf(int kind) {
  switch (kind) {
    case 1: case 2: case 3: case 4: return kind;
    case 11: return 9;
    case 12: return 11;
    case 13: return 12;
    default: return 0;
  }
}

// Engine input code to source kind; 0 for a code without one.
int SourceKindOf(LONG code) {
  switch (code) {
    case 1: case 2: case 3: case 4: return static_cast<int>(code);
    case 9: return 11;
    case 11: return 12;
    case 12: return 13;
    default: return 0;
  }
}

}  // namespace

void CardDevice::AppendAnalogInputs(int kind, bool atLeastOne, std::vector<InSourceEntry>* list) {
  if (!m_pAnalogGraph || kind < 1) return;
  CComPtr<IAnalogTVSetting> tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  LONG count = 1;
  if (!tv || FAILED(tv->GetInputCount(kind, &count))) return;
  if (atLeastOne) count = std::max<LONG>(count, 1);
  count = std::min(count, kMostInputsOfAKind);
  const CString name = GetSourceTypeName(kind);
  for (LONG n = 1; n <= count; ++n) {
    CString text = name;
    if (n > 1) text.Format(L"%s %d", static_cast<LPCWSTR>(name), static_cast<int>(n));
    list->emplace_back(text, kind, static_cast<int>(n));
  }
}

BOOL CardDevice::GetInSourcesByType(int kind, std::vector<InSourceEntry>* list) {
  if (!list) return 0;
  switch (m_Traits.inputs) {
    case InputRules::kAnalog:
    case InputRules::kHybrid:
      if (kind < 5) AppendAnalogInputs(kind, true, list);
      else list->emplace_back(GetSourceTypeName(kind), kind, 1);
      break;
    case InputRules::kAnalogHybrid:
      if (kind < 5) AppendAnalogInputs(kind, false, list);
      else if (kind == m_Traits.digitalKind) list->emplace_back(GetSourceTypeName(kind), kind, 1);
      break;
    case InputRules::kDigitalKindOnly:
      if (kind == m_Traits.digitalKind) list->emplace_back(GetSourceTypeName(kind), kind, 1);
      break;
    case InputRules::kTerrestrial:
      if (kind == 5) list->emplace_back(GetSourceTypeName(kind), kind, 1);
      break;
  }
  return 1;
}

BOOL CardDevice::SetInputSource(int kind, int number) {
  const InputRules rules = m_Traits.inputs;
  if (rules == InputRules::kTerrestrial) return 1;
  if (rules == InputRules::kDigitalKindOnly || rules == InputRules::kAnalogHybrid) {
    if (kind == m_Traits.digitalKind) {
      m_AnalogMode = 0;
      return 1;
    }
    if (rules == InputRules::kDigitalKindOnly) return 0;
  }
  // D-Sub is not of the analog family but comes through the analog graph like the other
  // external inputs: left to the digital side, it would never be selected.
  if (rules == InputRules::kHybrid && !IsAnalogSource(kind) && kind != kDSub) {
    m_AnalogMode = 0;
    return 1;
  }
  if (rules == InputRules::kAnalogHybrid && !IsAnalogSource(kind)) return 0;
  CComPtr<IAnalogTVSetting> tv;
  if (m_pAnalogGraph) tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  if (!tv) {
    if (rules != InputRules::kAnalog) Logger::Error(m_pClassLogger, L"SetInputSource(%d:%d) Failed", kind, number);
    return 0;
  }
  if (FAILED(tv->SelectInput(EngineCodeOf(kind), number))) return 0;
  tv.Release();
  if (kind == 1) SetTunerMode(1);
  if (kind == 4) SetTunerMode(2);
  if (rules != InputRules::kAnalog) m_AnalogMode = 1;
  return 1;
}

BOOL CardDevice::ReadAnalogInput(int* kind, int* number) {
  if (!m_pAnalogGraph) return 0;
  CComPtr<IAnalogTVSetting> tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  LONG code = 0, n = 0;
  if (!tv || FAILED(tv->GetInputInUse(&code, &n))) return 0;
  const int mapped = SourceKindOf(code);
  if (!mapped) return 0;  // an input the system has no kind for is not reported as one
  *kind = mapped;
  *number = static_cast<int>(n);
  return 1;
}

BOOL CardDevice::DigitalKindOfCard(int* kind) {
  const CardInfo* card = m_pCardInfo.get();
  if (!card) return 0;
  const int systems = (card->HasDVBT() ? 1 : 0) + (card->HasDMBTH() ? 1 : 0) + (card->HasDVBC() ? 1 : 0);
  if (systems >= 2) {
    LONG system = 0;
    if (!GetDtvSystem(&system)) return 0;
    *kind = system == 16 ? 5 : system == 0x1000000 ? 10 : 7;
    return 1;
  }
  const int found = card->HasDVBT() ? 5 : card->HasDMBTH() ? 10 : card->HasDVBC() ? 7 : 0;
  if (!found) return 0;
  *kind = found;
  return 1;
}

BOOL CardDevice::GetCurrentInSource(int* kind, int* number) {
  if (!kind || !number) return 0;
  int k = 0;
  switch (m_Traits.inputs) {
    case InputRules::kAnalog: return ReadAnalogInput(kind, number);
    case InputRules::kHybrid:
      if (m_AnalogMode) return ReadAnalogInput(kind, number);
      if (!DigitalKindOfCard(&k)) return 0;
      break;
    case InputRules::kAnalogHybrid:
      if (m_AnalogMode) return ReadAnalogInput(kind, number);
      k = m_Traits.digitalKind;
      break;
    case InputRules::kDigitalKindOnly: k = m_Traits.digitalKind; break;
    case InputRules::kTerrestrial:
      if (!DigitalKindOfCard(&k)) return 0;
      break;
  }
  *kind = k;
  *number = 1;
  return 1;
}

BOOL CardDevice::GetAnalogInSource(int* kind, int* number) {
  if (!kind || !number || m_Traits.inputs != InputRules::kAnalogHybrid) return 0;
  if (m_AnalogMode) return ReadAnalogInput(kind, number);
  *kind = m_Traits.digitalKind;
  *number = 1;
  return 1;
}

BOOL CardDevice::GetInputCount(LONG engineCode, LONG* count) {
  if (!m_pAnalogGraph || !count) return 0;
  CComPtr<IAnalogTVSetting> tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  return tv && SUCCEEDED(tv->GetInputCount(engineCode, count)) ? 1 : 0;
}

BOOL CardDevice::GetAudioInputCount(LONG* count) {
  if (m_Traits.inputs != InputRules::kAnalog || !m_pAnalogGraph || !count) return 0;
  CComPtr<IAudioInputSetting> audio = Lookup<IAudioInputSetting>(*m_pAnalogGraph.p);
  return audio && SUCCEEDED(audio->GetAudioInputCount(count)) ? 1 : 0;
}

BOOL CardDevice::GetAudioInputName(LONG index, LPWSTR name128) {
  if (m_Traits.inputs != InputRules::kAnalog || !m_pAnalogGraph || !name128) return 0;
  CComPtr<IAudioInputSetting> audio = Lookup<IAudioInputSetting>(*m_pAnalogGraph.p);
  char16_t name[128] = {};
  if (!audio || FAILED(audio->GetAudioInputName(index, name))) return 0;
  int n = 0;
  for (; n < 127 && name[n]; ++n) name128[n] = static_cast<WCHAR>(name[n]);
  name128[n] = 0;
  return 1;
}

template <typename Call>
BOOL CardDevice::OnHDInput(LPCWSTR entry, Call call) {
  if (!m_Traits.hdInput) return 0;
  Logger::Debug(m_pClassLogger, L"[ENTRY]%s", entry);
  if (!m_pAnalogGraph) return 0;
  CComPtr<IHDInputSetting> hd = Lookup<IHDInputSetting>(*m_pAnalogGraph.p);
  return hd && call(hd.p) == S_OK ? 1 : 0;
}

BOOL CardDevice::GetHDInputVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) {
  return OnHDInput(L"GetHDInputVideoInfo",
                   [&](IHDInputSetting* hd) { return hd->GetHDVideoInfo(scanType, second, width, height); });
}

BOOL CardDevice::GetCurrentPreviewVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) {
  return OnHDInput(L"GetCurrentPreviewVideoInfo",
                   [&](IHDInputSetting* hd) { return hd->GetPreviewVideoInfo(scanType, second, width, height); });
}

BOOL CardDevice::GetHDInputAudeoInfo(LONG* channels, LONG* rate) {
  return OnHDInput(L"GetHDInputAudeoInfo", [&](IHDInputSetting* hd) { return hd->GetHDAudioInfo(channels, rate); });
}

BOOL CardDevice::GetCurrentPreviewAudeoInfo(LONG* channels, LONG* rate) {
  return OnHDInput(L"GetCurrentPreviewAudeoInfo",
                   [&](IHDInputSetting* hd) { return hd->GetPreviewAudioInfo(channels, rate); });
}

BOOL CardDevice::ReConnectHDInputPreview() {
  return OnHDInput(L"ReConnectHDInputPreview", [&](IHDInputSetting* hd) { return hd->Reconnect(); });
}

}  // namespace ZANTITV::DEVICE
