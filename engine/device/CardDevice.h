// CardDevice.h: the one implementation behind every tuner device class. It holds the engine
// objects a card kind needs (analog graph, digital graph, kept digital interfaces) and runs
// initialisation, teardown, state changes and the picture-in-picture preview as the class's
// traits say.
// CardDevice: made by the device factory through one of the classes of DeviceClasses.h, owned
// by the control layer; DeviceInitial and DeviceUninitial run on the loading thread, the rest
// on the UI thread, serialised by the control layer; no lock.
#pragma once

#include <array>

#include "engine/core/device/EngineLookup.h"
#include "engine/core/device/TVDevice.h"
#include "engine/device/DeviceTraits.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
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

  // --- analog tuner and decoder (CardDeviceTuning.cpp); classes without a tuner answer 0 ---
  // Makes no tuning call when the tuner sits on the channel already.
  BOOL SetAnalogChannel(LONG channel) override;
  BOOL SetFrequency(LONG khz) override;
  BOOL GetCurrentChannel(LONG* channel) override;
  BOOL GetFrequency(LONG* khz) override;
  BOOL GetCountry(LONG* country) override;
  // The analog tuner's mode (1 TV, 2 FM radio); 0 without an analog graph.
  BOOL SetTunerMode(LONG mode) override;
  BOOL SetTunerInputType(LONG input, LONG type) override;
  BOOL GetTunerInputType(LONG input, LONG* type) override;
  // Only an exact S_OK counts.
  BOOL GetDetectTVFormat(LONG* format) override;
  BOOL GetDecoderTVFormat(LONG* format) override;
  BOOL GetTunerTVFormat(LONG* format) override;
  // A format of 0 or less is refused before any engine call.
  BOOL SetDecoderTVFormat(LONG format) override;
  // Makes no call when the tuner has the format already (the classes that check).
  BOOL SetTunerTVFormat(LONG format) override;
  // The tuner's and decoder's ranges and capabilities, for the classes with a tuner.
  BOOL GetTunerChannel(LONG* channel, LONG* second);
  BOOL GetTunerChannelMinMax(LONG* minimum, LONG* maximum);
  BOOL GetTunerCountryCode(LONG* country);
  BOOL GetTunerMode(LONG* mode);
  BOOL GetTunerAvailableModes(LONG* mask);
  BOOL GetTunerAvailableTVFormats(LONG* mask);
  BOOL GetTunerFrequencyMinMax(LONG* minimum, LONG* maximum);
  BOOL GetTunerType(LONG* type);
  BOOL GetDecoderAvailableTVFormats(LONG* mask);
  BOOL GetDecoderHLocked(LONG* lock);

  // --- country, scans, signal, DiSEqC (CardDeviceScan.cpp) ---
  BOOL SetCountry(LONG country) override;
  BOOL SetFMScanRange(const LONG* lowerKhz, const LONG* upperKhz) override;
  BOOL AutoScan(AnalogScanProc callback, LONG start, void* context) override;
  BOOL AllFreqScan(AnalogScanProc callback, LONG start, void* context);
  BOOL SatelliteAutoScanW(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                          LONG rateHigh, LONG lnb, LONG polarisation, void* context) override;
  BOOL SatelliteAutoScanWEx(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                            LONG rateHigh, LONG lnb, LONG polarisation, void* context) override;
  BOOL SatelliteAutoScan(SatelliteScanProc proc, LONG start, LONG ifLowKhz, LONG ifHighKhz, LONG rateLow,
                         LONG rateHigh, LONG lnb, LONG polarisation, void* context) override;
  // 1 only when the presence itself was read; the lock is 0 when the decoder cannot say.
  BOOL GetSignalPresent(LONG* present, LONG* second, LONG* lock) override;
  BOOL GetDtvSignalQuality(LONG* quality) override;
  BOOL SetDiseqCToneBurst(const LONG* burst) override;
  BOOL SetDiSEqCRepeats(const LONG* repeats) override;
  BOOL SendDiSEqCCommand(const zoutside::engine::DiseqcCommand* command) override;
  BOOL ReceiveDiSEqCCommand(zoutside::engine::DiseqcCommand* reply) override;
  BOOL IsSupportDiSEqC() override;
  BOOL DvbcBlindScan(DvbcBlindScanProc proc, const LONG* start, const LONG* firstKhz, const LONG* lastKhz,
                     const LONG* stepKhz, const LONG* firstRate, const LONG* lastRate, const LONG* rateStep,
                     const LONG* modulationMask, void* const* context) override;
  BOOL DvbcBlindScanW(DvbcBlindScanProc proc, const LONG* start, const LONG* firstKhz, const LONG* lastKhz,
                      const LONG* stepKhz, const LONG* firstRate, const LONG* lastRate, const LONG* rateStep,
                      const LONG* modulationMask, void* const* context) override;

  // --- families not built on this class yet: the base's answer, 0 with outputs untouched ---
  BOOL SetNextAudio() override { return 0; }
  BOOL GetAudioCurrentIndex(LONG*) override { return 0; }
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
  // The analog tuner interface I of the analog graph, one method, any success code counts;
  // 0 for a class without a tuner.
  template <typename I = IAnalogTVSetting, typename Call>
  BOOL OnTuner(Call call);
  bool HasAnalogTuner() const;
  // The same for the decoder's TV format operations.
  template <typename Call>
  BOOL OnDecoder(Call call);
  // A "Device %s(%d) <text>" line on the class logger.
  void LogDevice(LPCWSTR format, ...);
  template <typename I, typename Method, typename... Values>
  BOOL OnSatelliteScan(Method method, Values... values);
  template <typename I, typename Method>
  BOOL OnDvbcScan(Method method, DvbcBlindScanProc proc, const LONG* const (&values)[8], void* const* context);
  template <typename Call>
  BOOL OnDiseqc(LPCWSTR entry, Call call);
  // The DVB-C or DVB-T interface of the digital graph, by the current input.
  template <typename Call>
  BOOL OnTerrestrial(Call call);
  // The kept ATSC or DVB-S interface's common rows (country, presence); E_NOINTERFACE when
  // the class keeps none.
  template <typename Call>
  HRESULT OnKept(Call call);
  BOOL AnalogPresence(LONG* present, LONG* second, LONG* lock);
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

template <typename I, typename Call>
BOOL CardDevice::OnTuner(Call call) {
  if (!HasAnalogTuner() || !m_pAnalogGraph) return 0;
  CComPtr<I> tv = Lookup<I>(*m_pAnalogGraph.p);
  return tv && SUCCEEDED(call(tv.p)) ? 1 : 0;
}

}  // namespace ZANTITV::DEVICE
