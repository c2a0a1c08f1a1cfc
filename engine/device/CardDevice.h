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
#include "engine/device/DigitalTraits.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GuideInterfaces.h"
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

  // --- digital programmes (CardDeviceProgram.cpp); 0 without the engine's answer, and a
  // programme record is then left as it was ---
  BOOL IsParsingProgramOK(LONG* done) override;
  // Refused while an analog input is selected (hybrid and ATSC classes).
  BOOL SetProgram(const PROGRAM::BaseProgramInfo& program) override;
  BOOL GetDVBTProgramInfoCount(LONG* count) override;
  BOOL GetCurrentProgram(PROGRAM::BaseProgramInfo* program) override;
  BOOL GetCurrentProgram(LONG index, PROGRAM::BaseProgramInfo* program) override;
  // The tuned programme's next audio track (terrestrial and cable classes only), for the
  // class's SetNextAudio to hand digital inputs to.
  BOOL SetNextDigitalAudio();

  // --- programme guide, ratings and rating-region tables (CardDeviceGuide.cpp) ---
  BOOL SetRRTStoragePath(LPCWSTR path) override;
  BOOL SetNotifyRRTChange(HWND window, UINT message) override;
  void RegisterEPGCallback(LONG argument) override;
  void UnregisterEPGCallback() override;
  BOOL GetEPGEventCount(LONG* count) override;
  BOOL GetEPGEvent(LONG index, CEpgEntry* entry, LONG* programId) override;
  BOOL GetCurrentEPGRating(std::vector<std::pair<int, int>>* pairs, LONG* count, LONG* region) override;
  BOOL GetCurrentEPGRating(LONG* start, LONG* end, CString* rating, LONG region) override;
  BOOL GetCurZonviewEPGRating(LONG window, std::vector<std::pair<int, int>>* pairs, LONG* count,
                              LONG* region) override;
  BOOL GetCurZonviewEPGRating(LONG window, CString* rating, LONG region) override;
  // Refused queries answer 0 with the rating untouched, so a parental block never decides on
  // a stale value.
  BOOL GetCurDVBZonviewEPGRating(LONG window, LONG* rating) override;
  BOOL GetCurDVBEPGRating(LONG* rating) override;
  BOOL GetRRTCount(LONG* count) override;
  // table: the caller's buffer of 103,432 bytes.
  BOOL GetRRT(LONG index, BYTE* table) override;
  // A pushed guide event (engine thread): 1026/1 becomes an entry that lives only during the
  // call of the callback of SetEPGCallback; other codes are dropped.
  template <typename EventBytes>
  void OnEngineEpgEvent(LONG code, LONG subCode, LONG value, const EventBytes& event);

  // --- families not built on this class yet: the base's answer, 0 with outputs untouched ---
  BOOL SetCountry(LONG) override { return 0; }
  BOOL GetSignalPresent(LONG*, LONG*, LONG*) override { return 0; }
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
  // --- digital programmes and guide ---
  const DigitalTraits& Digital() const { return DigitalTraitsOf(m_Traits); }
  // A kept interface as its own type, or null.
  template <typename I>
  I* Kept() const { return static_cast<I*>(GetKeptInterface(zplatform::com::IidOf<I>())); }
  // Terrestrial classes: the current input is DVB-C, which has its own interface.
  bool OnCableInput();
  // The terrestrial record form read into program: newest first; 1 when one was read.
  BOOL ReadTerrestrialProgram(bool withThirdForm, PROGRAM::BaseProgramInfo* program);
  // Calls a method both terrestrial interfaces share on the one of the input (cable or first
  // terrestrial form); 0 without the graph or the interface.
  template <typename Call>
  BOOL OnTerrestrial(Call call);
  // Hands the class's guide interface (newest form first; asked per call or kept) to call, a
  // generic lambda taking the interface pointer; false without one.
  template <typename Call>
  bool OnGuide(Call call);
  // Registers (enable 1) or removes the guide pushes on the class's newest guide interface.
  void RegisterGuide(LONG enable, LONG argument);
  // The DVB guide: asked per call (terrestrial classes) or kept (DVB-S); the second form when
  // offered, else the first.
  void DvbGuideOf(CComPtr<IDvbEpgSetting2>& second, CComPtr<IDvbEpgSetting>& first);
  // An RRT operation with its entry and result lines (ATSC classes, digital graph).
  template <typename Call>
  BOOL OnRrt(LPCWSTR name, Call call);
  bool m_EpgRegistered = false;  // a push registration is held by the engine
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
