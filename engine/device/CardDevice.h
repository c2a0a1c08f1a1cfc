// CardDevice.h: the one implementation behind every tuner device class. It holds the engine
// objects a card kind needs (analog graph, digital graph, kept digital interfaces) and runs
// initialisation, teardown, state changes and the picture-in-picture preview as the class's
// traits say.
// CardDevice: made by the device factory through one of the classes of DeviceClasses.h, owned
// by the control layer; DeviceInitial and DeviceUninitial run on the loading thread, the rest
// on the UI thread, serialised by the control layer; no lock.
#pragma once

#include <array>

#include "engine/core/device/TVDevice.h"
#include "engine/device/DeviceTraits.h"
#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "platform/com/ComPtr.h"

namespace ZANTITV::DEVICE {

class CardDevice : public TVDevice {
 public:
  // Copies card; takes the class's logger; sets the flags to the class's starting values.
  CardDevice(const CardInfo& card, const DeviceTraits& traits);
  // Writes the class's destructor line, uninitialises, releases the logger.
  ~CardDevice() override;

  LPCWSTR GetClassName() const override { return m_Traits.className; }

  // --- lifecycle ---
  // 1 when ready or already initialised (with the guard line); 0 when a step failed, in which
  // case every engine object this call took is given back and no state exists. The low byte
  // of force rereads the formats and input counts of the card.
  BOOL DeviceInitial(BYTE force) override;
  // Deletes the state and releases every engine object; safe to repeat.
  BOOL DeviceUninitial() override;
  // Codes 1-5 and 8. The common parameters of the old state move to the new one. A code that
  // makes no state leaves a blank state (with the parameters) and answers 0.
  BOOL ChangeState2(int code, int ignored) override;
  // During playback only: a preview of the live input in window; else 0.
  virtual BOOL SetPIPPreview(HWND window, BOOL autoRun);

  // --- inputs (CardDeviceInputs.cpp); outputs untouched on failure ---
  // Appends the inputs of one kind in number order; 0 only for a null list.
  BOOL GetInSourcesByType(int sourceKind, std::vector<InSourceEntry>* list) override;
  // Selects an input; switching to the digital side makes no engine call. A failed selection
  // leaves the analog-mode flag as it was.
  BOOL SetInputSource(int sourceKind, int number) override;
  // The input in use; an engine input code with no source kind is a failure.
  BOOL GetCurrentInSource(int* sourceKind, int* number) override;
  // As GetCurrentInSource, the digital kind of the class while not in analog mode.
  BOOL GetAnalogInSource(int* sourceKind, int* number);
  // The engine's count of inputs of an engine input code (analog graph).
  BOOL GetInputCount(LONG engineCode, LONG* count);
  // Audio inputs of analog-only cards; the name is cut to 127 characters and terminated.
  BOOL GetAudioInputCount(LONG* count) override;
  BOOL GetAudioInputName(LONG index, LPWSTR name128) override;
  // The HD input (component or HDMI) and the running preview; exactly S_OK counts.
  BOOL GetHDInputVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height);
  BOOL GetCurrentPreviewVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height);
  BOOL GetHDInputAudeoInfo(LONG* channels, LONG* rate);
  BOOL GetCurrentPreviewAudeoInfo(LONG* channels, LONG* rate);
  BOOL ReConnectHDInputPreview();
  // The analog tuner's mode (1 TV, 2 FM radio); 0 without an analog graph.
  BOOL SetTunerMode(LONG mode) override;

  // --- TV audio modes and audio tracks (CardDeviceAudio.cpp); outputs untouched on failure.
  // On an analog input the next and current audio are the TV audio mode, else the track. ---
  BOOL GetAvailableTVAudioModes(LONG* modes) override;
  BOOL GetHardwareSupportedTVAudioModes(LONG* modes) override;
  BOOL SetNextAudio() override;
  BOOL GetAudioCurrentIndex(LONG* index) override;
  BOOL GetAudioPID(LONG index, LONG* pid, LONG* second, LPWSTR* language) override;
  BOOL GetAudioPID(LONG* pid) override;
  // 1 at once where the class compares and the PID is current already.
  BOOL SetAudioPID(LONG pid) override;
  BOOL GetDigitalAudioCount(LONG* count) override;
  BOOL SetTVAudioMode(LONG mode) override;
  // The analog tuner's current TV audio mode (AnalogTV and HybridTV).
  BOOL GetTVAudioMode(LONG* mode);
  // The digital programme's next track, on IDvbcSetting for a DVB-C input, else IDvbtSetting
  // (DigitalTV and HybridTV; the other classes step their kept interface).
  BOOL SetNextDigitalAudio();

  // --- audio enhancement (CardDeviceEffects.cpp): every class but DigitalTV, on the analog
  // graph's effect processor; only exactly S_OK counts ---
  BOOL IsSupportSonabloom() override;
  BOOL GetAudioVirtualMode(LONG* mode) override;
  BOOL SetAudioVirtualMode(bool mode) override;
  BOOL GetAudioStereoEffect(LONG* value, LONG* minimum, LONG* maximum) override;
  BOOL SetAudioStereoEffect(LONG value) override;
  BOOL GetAudioBassLevel(LONG* value, LONG* minimum, LONG* maximum) override;
  BOOL SetAudioBassLevel(LONG level) override;
  BOOL GetAudioTrebleLevel(LONG* value, LONG* minimum, LONG* maximum) override;
  BOOL SetAudioTrebleLevel(LONG level) override;

  // --- conditional access (CardDeviceCa.cpp): every class but AnalogTV, on the digital graph;
  // the lookup counts only with exactly S_OK, the call when not below 0 ---
  BOOL PavoCaInit() override;
  BOOL PavoCaClose() override;
  BOOL PavoCaIoCtl(CaStatusBlockBytes* block) override;
  BOOL PavoCaMmiCtl(CaMmiControlBlockBytes* block) override;
  BOOL PavoCaSystemId(LONG id) override;
  BOOL PavoCaCloseMmi() override;
  BOOL PavoCaDisplay(CaDisplayBlockBytes* block) override;
  BOOL PavoCaEnterMenu() override;
  BOOL PavoCaSendCurrentAnswerText(const char* text, BYTE length) override;
  BOOL PavoCaSetDisplayAck() override;
  BOOL PavoCaGetDisplayAck() override;
  BOOL PavoCaSendSelectedChoice(BYTE choice) override;
  BOOL PavoCaSendMisc(LONG value1, LONG value2) override;
  BOOL ZantiCaInit() override;
  BOOL ZantiCaClose() override;
  BOOL ZantiCaEnterMenu(BYTE slot) override;
  BOOL ZantiCaCloseMenu(BYTE slot) override;
  BOOL ZantiCaSendCurrentAnswerText(BYTE slot, const char* text, BYTE length) override;
  BOOL ZantiCaSendSelectedChoice(BYTE slot, BYTE choice) override;
  BOOL ZantiCaSetStatusCallback(CaDataProc proc, void* user) override;
  BOOL ZantiCaSetMmiDataCallback(CaDataProc proc, void* user) override;
  BOOL IsSupportDualCAM() override;
  // Null pointers are refused before the engine is asked.
  BOOL SetCamStandard(const LONG* slot1, const LONG* slot2, const LONG* current, const LONG* fourth) override;
  BOOL GetCamSlotsExistence(LONG* slot1, LONG* slot2) override;

  // --- families not built on this class yet: the base's answer, 0 with outputs untouched ---
  BOOL SetCountry(LONG) override { return 0; }
  BOOL GetSignalPresent(LONG*, LONG*, LONG*) override { return 0; }
  BOOL CheckVideo(LONG*) override { return 0; }
  BOOL InitColorControlRange(BOOL, int) override { return 0; }

  // --- read-outs for tests and the later families ---
  IAnalogGraph* GetAnalogGraph() const { return m_pAnalogGraph; }
  IDigitalGraph* GetDigitalGraph() const { return m_pDigitalGraph; }
  BYTE IsAnalogMode() const { return m_AnalogMode; }
  BYTE IsAnalogCapable() const { return m_AnalogCapable; }
  const DeviceTraits& Traits() const { return m_Traits; }
  // The kept interface of this IID, or null.
  IUnknown* GetKeptInterface(REFIID iid) const;
  // What SetInputSource will set for analog kinds and clear for digital ones.
  void SetAnalogModeForTesting(BYTE on) { m_AnalogMode = on; }
  // Builds the analog graph alone (classes whose digital side the engine cannot make yet).
  BOOL BuildAnalogGraphForTesting() { return StepAnalog(false) ? 1 : 0; }
  // Replaces the current state without the engine (tests of the move rules).
  void UseStateForTesting(std::unique_ptr<TVDeviceState> state) { m_pCurrentState = std::move(state); }

 protected:
  // The graph states 2 to 4 and the preview run on; exactly one of the two is set.
  bool UsesAnalogGraph() const;
  // An engine lookup counted by the class's rule.
  template <typename I, typename G>
  CComPtr<I> Ask(G& graph) const;

  const DeviceTraits& m_Traits;
  ZANTITV::LOG::Logger* m_pClassLogger;
  CComPtr<IAnalogGraph> m_pAnalogGraph;
  CComPtr<IDigitalGraph> m_pDigitalGraph;
  BYTE m_AnalogCapable = 0;
  BYTE m_AnalogMode = 0;

 private:
  static constexpr int kKeptSlots = 7;
  bool GuardHolds() const;
  bool StepAnalog(bool readCard);
  bool StepDigital();
  bool StepKept();
  void ReadCard();
  void ReleaseKept();
  void ReleaseAnalog();
  void ReleaseDigital();
  CaptureBlockBytes CaptureBlockOf() const;
  BOOL ReadAnalogInput(int* sourceKind, int* number);
  BOOL DigitalKindOfCard(int* sourceKind);
  void AppendAnalogInputs(int sourceKind, bool atLeastOne, std::vector<InSourceEntry>* list);
  template <typename Call>
  BOOL OnHDInput(LPCWSTR entry, Call call);
  // The shared audio-track methods on the interface the class and input choose.
  template <typename Call>
  BOOL OnTracks(Call call);
  template <typename I, typename Call>
  BOOL OnCa(LPCWSTR failureTrace, Call call);
  template <typename Call>
  BOOL OnSonabloom(Call call);
  // Dual CAM: steps 1 and 3 (and the call); the interface or null with the trace lines written.
  CComPtr<IDualCamSetting> DualCam(LPCWSTR operation);
  std::array<CComPtr<IUnknown>, kKeptSlots> m_Kept;
  bool m_KeptEpg2 = false;  // the DVB-S guide interface kept is the second form
};

template <typename I, typename G>
CComPtr<I> CardDevice::Ask(G& graph) const {
  CComPtr<I> p;
  const HRESULT hr = graph.GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p));
  if (m_Traits.lookups == LookupRule::kExactSOk ? hr != S_OK : FAILED(hr)) p.Release();
  return p;
}

}  // namespace ZANTITV::DEVICE
