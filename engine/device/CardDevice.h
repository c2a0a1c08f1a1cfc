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
#include "engine/device/DeviceFeatureTraits.h"
#include "engine/device/DeviceTraits.h"
#include "engine/device/DigitalTraits.h"
#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GuideInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/com/ComPtr.h"

namespace ZANTITV::DEVICE {

class CardDevice : public TVDevice {
  friend class CardDeviceTestPeer;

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
  BOOL SetPIPPreview(HWND window, BOOL autoRun) override;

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
  BOOL GetHDInputVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) override;
  BOOL GetCurrentPreviewVideoInfo(LONG* scanType, LONG* second, LONG* width, LONG* height) override;
  BOOL GetHDInputAudeoInfo(LONG* channels, LONG* rate) override;
  BOOL GetCurrentPreviewAudeoInfo(LONG* channels, LONG* rate) override;
  BOOL ReConnectHDInputPreview() override;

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

  // --- recording formats (CardDeviceFormats.cpp): the engine's answer passed through ---
  // Each looks its interface up on the class's graph for the call; 0 without that graph, a
  // failed lookup or an engine failure (the H.264 forms: anything but S_OK), outputs untouched.
  BOOL GetCardSupportFormat(LONG* formats) override;
  BOOL GetMPEG1SupportFormat(LONG standard, ZE_MPEG_GET_OUTS) override;
  BOOL GetMPEG2SupportFormat(LONG standard, ZE_MPEG_GET_OUTS) override;
  BOOL GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates, LONG* word6,
                           LONG* word7) override;
  BOOL GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates, LONG* word6,
                            LONG* word7) override;
  BOOL GetDVDSupportFormat(LONG standard, ZE_MPEG_GET_OUTS) override;
  BOOL GetCapturePinSupportFormat(LONG standard, ZE_PIN_GET_OUTS) override;
  BOOL IsMPEG1SupportFormat(LONG standard, ZE_MPEG_IS_VALUES) override;
  BOOL IsMPEG2SupportFormat(LONG standard, ZE_MPEG_IS_VALUES) override;
  BOOL IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate, LONG sampleRate, LONG word6, LONG word7) override;
  BOOL IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7) override;
  BOOL IsDVDSupportFormat(LONG standard, ZE_MPEG_IS_VALUES) override;
  BOOL IsCapturePinSupportFormat(LONG standard, ZE_PIN_IS_VALUES) override;
  BOOL GetH264SupportProfile(int side, LONG standard, LONG* profiles, LONG* levels, LONG* further) override;
  BOOL GetH264SupportFormat(int side, ZE_H264_GET_PARAMS) override;
  BOOL IsH264SupportFormat(int side, ZE_H264_IS_PARAMS) override;
  BOOL GetH264SupportFormatEx(int side, LONG input, ZE_H264_GET_PARAMS) override;
  BOOL IsH264SupportFormatEx(int side, LONG input, ZE_H264_IS_PARAMS) override;
  BOOL GetH264SupportParamEx(int side, LONG input, LONG standard, LONG* profiles, LONG* levels,
                             LONG* further) override;
  BOOL IsCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_IS_VALUES) override;
  BOOL GetCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_GET_OUTS) override;
  BOOL IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) override;
  BOOL GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) override;
  BOOL IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES) override;
  BOOL GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS) override;

  // --- encoder lists and the video check (CardDeviceLists.cpp) ---
  // Appended in the engine's order, only when the engine answered exactly S_OK; texts are cut
  // to their field and terminated, a count beyond reason is refused, and the engine's array is
  // always freed.
  BOOL GetAviSupportVideoCodec(CStringList* names) override;
  BOOL GetAviSupportAudioCodec(CStringList* names) override;
  BOOL GetAviAudioCodecAttribute(LPCWSTR codec, std::vector<WAVEFORMATEX>* formats) override;
  BOOL GetWMFSystemProfile(std::vector<ZANTITV::PROGRAM::WmfProfileInfo>* profiles) override;
  // 1 with *video 1 for a picture, 0 for none (FM radio). In playback the engine must report
  // the video position; when it cannot, the answer is 0 and *video untouched.
  BOOL CheckVideo(LONG* video) override;

  // --- digital TV system, AC-3 and stream mute (CardDeviceDtv.cpp); only exact S_OK lookups ---
  BOOL GetSupportDtvSystem(LONG* systems) override;
  BOOL GetDtvSystem(LONG* system) override;
  BOOL SetDtvSystem(LONG system) override;
  // From the card's capabilities, no engine call; always 1.
  BOOL IsDualDtvSystem(LONG* dual) override;
  BOOL IsMultiDtvSystem(LONG* multi) override;
  // In playback the played file's switch; otherwise the digital graph's.
  BOOL EnableAC3Support(BOOL enable) override;
  BOOL DTVSetStreamMute(LONG mute) override;
  BOOL DTVGetStreamMute(LONG* mute) override;
  BOOL DTVSetSubStreamMute(LONG index, LONG mute) override;
  BOOL DTVGetSubStreamMute(LONG index, LONG* mute) override;

  // --- digital programmes (CardDeviceProgram.cpp); 0 without the engine's answer, and a
  // programme record is then left as it was ---
  BOOL IsParsingProgramOK(LONG* done) override;
  // Refused while an analog input is selected (hybrid and ATSC classes).
  BOOL SetProgram(const PROGRAM::BaseProgramInfo& program) override;
  BOOL GetDVBTProgramInfoCount(LONG* count) override;
  BOOL GetCurrentProgram(PROGRAM::BaseProgramInfo* program) override;
  BOOL GetCurrentProgram(LONG index, PROGRAM::BaseProgramInfo* program) override;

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


  // --- renderer and decoder choice (CardDeviceRender.cpp): 1 when the engine took it ---
  BOOL SetTimeshiftMode(int mode) override;
  BOOL SetVideoRender(int code) override;
  // Only while the analog graph is the current input's; else 0 without an engine call.
  BOOL SetAudioRender(LONG mode) override;
  // A null name is refused without an engine call.
  BOOL SetVideoDecoder(LPCWSTR name) override;
  BOOL SetAudioDecoder(LPCWSTR name) override;
  BOOL SetOSDMode(int mode) override;
  // Reads each range once per device, source family and renderer family; a table is marked
  // filled only when the renderer answered. 0 when the graph of the family is missing, its
  // preview cannot be built, or the renderer in use does not match the code.
  BOOL InitColorControlRange(BOOL analog, int renderer) override;

  // --- multi-programme view (CardDeviceZonview.cpp): the digital graph, whatever input is
  // current; only an exact S_OK counts, and outputs hold what the engine left on failure ---
  BOOL IsSupportZonview() override;
  BOOL InitZonview(LONG count) override;
  BOOL FreeZonview() override;
  BOOL GetZonviewNumber(LONG* number) override;
  // A negative count, or entries without an array, is a failure (the array is freed); the
  // outputs are written only on success.
  BOOL GetZonviewServiceInfo(LONG* count, BYTE** list) override;
  BOOL SetZonviewService(LONG index, zoutside::engine::ZonviewServiceInfoBytes service) override;
  BOOL SetZonviewParentWindow(LONG index, HWND parent, LONG value, LONG style) override;
  BOOL GetZonviewChildWindow(LONG index, HWND* wnd) override;
  BOOL SetZonviewVideoRect(LONG index, RECT rect) override;
  BOOL GetZonviewVideoRect(LONG index, RECT* rect) override;
  BOOL IsZonviewCaptureImageSupported(LONG index, LONG* supported) override;
  // *image written only on success.
  BOOL CaptureZonviewImage(LONG index, BYTE** image) override;
  BOOL SetZonviewMute(LONG index, LONG mute) override;
  BOOL GetZonviewMute(LONG index, LONG* mute) override;
  BOOL SetZonviewAudioMix(LONG index, LONG mix) override;
  BOOL GetZonviewAudioMix(LONG index, LONG* mix) override;
  BOOL SetZonviewNextAudio(LONG index) override;
  BOOL GetZonviewAudioCurrentIndex(LONG index, LONG* track) override;
  BOOL GetZonviewAudioCount(LONG index, LONG* count) override;
  // The language is cut to three characters and terminated; untouched on failure.
  BOOL GetZonviewAudioPID(LONG index, LONG track, LONG* pid, LONG* second, LPWSTR language4) override;
  BOOL SetZonviewVideoDestPos(LONG index, const RECT* rect) override;

  // --- renderer on-screen items (CardDeviceOsd.cpp): 1 when the engine answered not below 0 ---
  BOOL GetOsdItemCount(LONG* count) override;
  BOOL GetOsdItemPos(LONG id, LONG* position) override;
  BOOL InsertOsdItem(const zoutside::engine::OsdItemBytes& item, LONG position, LONG* id) override;
  BOOL AppendOsdItem(const zoutside::engine::OsdItemBytes* item, LONG* id) override;
  BOOL UpdateOsdItem(LONG id, HBITMAP bitmap, const RECT* rect) override;
  BOOL ShowOsdItem(LONG id, LONG show) override;
  BOOL SetOsdDesignSize(LONG width, LONG height) override;
  BOOL GetOsdDesignSize(LONG* width, LONG* height) override;
  BOOL ClearOsdItem(LONG id) override;
  BOOL ClearAllOsdItem() override;
  BOOL IsOSDAvailable(LONG* available) override;

  // --- read-outs for tests and the later families ---
  IAnalogGraph* GetAnalogGraph() const { return m_pAnalogGraph; }
  IDigitalGraph* GetDigitalGraph() const { return m_pDigitalGraph; }
  BYTE IsAnalogMode() const { return m_AnalogMode; }
  BYTE IsAnalogCapable() const { return m_AnalogCapable; }
  const DeviceTraits& Traits() const { return m_Traits; }
  // The kept interface of this IID, or null.
  IUnknown* GetKeptInterface(REFIID iid) const;

 protected:
  // The graph states 2 to 4 and the preview run on; exactly one of the two is set.
  bool UsesAnalogGraph() const;
  // An engine lookup counted by the class's rule.
  template <typename I, typename G>
  CComPtr<I> Ask(G& graph) const;
  // The renderer and OSD operations' graph: the analog one while an analog input is current,
  // else the digital one. Counted by the class's rule; null without that graph.
  template <typename I>
  CComPtr<I> AskCurrentInput() const;
  bool AnalogInputCurrent() const;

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
  bool FillAnalogColorRanges();
  BOOL InitDigitalColorRanges(int renderer);
  // Reads ranges 0-8 into the digital table of renderer (an index that fails keeps its entry).
  void ReadDigitalColorRanges(IVideoRenderSetting* renderer, int code);
  // The view of the digital graph (analog-only classes have none); any answer not below 0.
  template <typename I, typename Call>
  BOOL OnZonview(Call call);
  template <typename Call>
  BOOL OnOsd(Call call);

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
  // terrestrial form); 1 when call answers true, 0 without the graph or the interface.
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
  // The shared audio-track methods on the interface the class and input choose.
  template <typename Call>
  BOOL OnTracks(Call call);
  template <typename I, typename Call>
  BOOL OnCa(LPCWSTR failureTrace, Call call);
  template <typename Call>
  BOOL OnSonabloom(Call call);
  // Dual CAM: steps 1 and 3 (and the call); the interface or null with the trace lines written.
  CComPtr<IDualCamSetting> DualCam(LPCWSTR operation);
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
  // The kept ATSC or DVB-S interface's common rows (country, presence); E_NOINTERFACE when
  // the class keeps none.
  template <typename Call>
  HRESULT OnKept(Call call);
  BOOL AnalogPresence(LONG* present, LONG* second, LONG* lock);
  void ReadDecoderLock(LONG* lock);  // the decoder's horizontal lock, 0 when it cannot say
  std::array<CComPtr<IUnknown>, kKeptSlots> m_Kept;
  bool m_KeptEpg2 = false;  // the DVB-S guide interface kept is the second form
  // Colour-range tables read, for the device's life: analog; digital overlay, VMR, EVR.
  bool m_AnalogColorFilled = false;
  bool m_DigitalColorFilled[3] = {};
};

template <typename I, typename G>
CComPtr<I> CardDevice::Ask(G& graph) const {
  CComPtr<I> p;
  const HRESULT hr = graph.GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p));
  if (m_Traits.lookups == LookupRule::kExactSOk ? hr != S_OK : FAILED(hr)) p.Release();
  return p;
}

template <typename I>
CComPtr<I> CardDevice::AskCurrentInput() const {
  if (AnalogInputCurrent()) return m_pAnalogGraph ? Ask<I>(*m_pAnalogGraph.p) : CComPtr<I>();
  return m_pDigitalGraph ? Ask<I>(*m_pDigitalGraph.p) : CComPtr<I>();
}

template <typename I, typename Call>
BOOL CardDevice::OnTuner(Call call) {
  if (!HasAnalogTuner() || !m_pAnalogGraph) return 0;
  CComPtr<I> tv = Lookup<I>(*m_pAnalogGraph.p);
  return tv && SUCCEEDED(call(tv.p)) ? 1 : 0;
}

template <typename Call>
BOOL CardDevice::OnTerrestrial(Call call) {
  if (!m_pDigitalGraph) return 0;
  if (OnCableInput()) {
    CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(*m_pDigitalGraph.p);
    return cable && call(cable.p) ? 1 : 0;
  }
  CComPtr<IDvbtSetting> terrestrial = Lookup<IDvbtSetting>(*m_pDigitalGraph.p);
  return terrestrial && call(terrestrial.p) ? 1 : 0;
}

}  // namespace ZANTITV::DEVICE
