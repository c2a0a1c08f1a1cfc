// CaptureGraph.h: the analog and the digital capture graph of the sim, built over an entry's
// capture block, with one mode at a time (preview, record, time shift) and the services a
// built graph answers: graph control and its event queue, the record file, the time-shift
// seek. Callers' threads call in; the engine thread grows the recording and posts the
// notices. The graph's lock is never held while posting or calling out.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/core/EngineObject.h"
#include "outside/engine/media/MediaBackend.h"
#include "outside/engine/sim/AnalogTuner.h"
#include "outside/engine/sim/AudioEffects.h"
#include "outside/engine/sim/AudioLevels.h"
#include "outside/engine/sim/CableBlindScan.h"
#include "outside/engine/sim/CaptionSettings.h"
#include "outside/engine/sim/CiSlots.h"
#include "outside/engine/sim/DigitalFrontend.h"
#include "outside/engine/sim/EncoderLists.h"
#include "outside/engine/sim/EventQueue.h"
#include "outside/engine/sim/Guide.h"
#include "outside/engine/sim/InputSettings.h"
#include "outside/engine/sim/OsdSettings.h"
#include "outside/engine/sim/RdsSettings.h"
#include "outside/engine/sim/RecordFile.h"
#include "outside/engine/sim/RecordFormats.h"
#include "outside/engine/sim/RendererSettings.h"
#include "outside/engine/sim/RendererWindow.h"
#include "outside/engine/sim/SatelliteBlindScan.h"
#include "outside/engine/sim/SetTopBox.h"
#include "outside/engine/sim/StereoSettings.h"
#include "outside/engine/sim/TeletextPages.h"
#include "outside/engine/sim/TextServices.h"
#include "outside/engine/sim/Zonview.h"
#include "platform/sys/ThreadSafety.h"

namespace zoutside::engine {

enum class GraphMode { kNone, kPreview, kRecord, kTimeShift };

// The state and the services shared by both capture graphs.
class GraphServices : public RendererSettings, public StereoSettings {
 public:
  explicit GraphServices(const void* owner) : owner_(owner), events_(owner) { SetSnapshotSource(renderer_.Slot()); }
  ~GraphServices();

  // --- graph control ---
  HRESULT IGraphControl_Run();
  HRESULT IGraphControl_Pause();
  HRESULT IGraphControl_Stop();
  HRESULT IGraphControl_SetNotifyWindow(HWND wnd, LONG msg);
  HRESULT IGraphControl_GetEvent(LONG* code, LONG* param1, LONG* param2);
  HRESULT IGraphControl_SetOwner(HWND owner, LONG visible, LONG style);
  HRESULT IGraphControl_GetChildWindow(HWND* wnd);
  HRESULT IGraphControl_SetWindowRect(LONG left, LONG top, LONG right, LONG bottom);
  HRESULT IGraphControl_GetWindowRect(RECT* rect);
  HRESULT IGraphControl_GetVolume(LONG* volume);
  // Volume, balance, mute, the audio channel and colours reach a running preview at once.
  HRESULT IGraphControl_SetVolume(LONG volume);
  HRESULT IGraphControl_GetBalance(LONG* balance);
  HRESULT IGraphControl_SetBalance(LONG balance);
  HRESULT IVideoRenderSetting_SetMute(LONG mute);
  HRESULT IVideoRenderSetting_SetAudioChannel(LONG channel);
  HRESULT IVideoRenderSetting_SetColor(LONG control, LONG value, LONG flags);
  HRESULT IGraphControl_GetDuration(double* seconds);
  HRESULT IGraphControl_GetPosition(double* seconds);
  HRESULT IGraphControl_SetPosition(double seconds);

  // --- record file ---
  HRESULT IRecordFile_GetStatus(LONG* status);
  HRESULT IRecordFile_Pause();
  HRESULT IRecordFile_Resume();
  HRESULT IRecordFile_GetFileName(char* name, LONG size);
  HRESULT IRecordFile_GetFileSize(LONGLONG* bytes);
  HRESULT IRecordFile_GetFreeBytes(LONGLONG* bytes);
  HRESULT IRecordFile_SetChangeNotify(HWND wnd, LONG msg);
  HRESULT IRecordFileW_GetFileNameW(char16_t* name, LONG size);

  // --- time-shift seek ---
  HRESULT ITimeShiftSeek_GetDuration(DWORD* seconds);
  HRESULT ITimeShiftSeek_GetPosition(DWORD* seconds);
  HRESULT ITimeShiftSeek_SetPosition(DWORD seconds);
  HRESULT ITimeShiftSeek_Pause();
  HRESULT ITimeShiftSeek_Resume();

  // --- power ---
  // Suspend stops what the mode runs (the preview's pipeline, the recording's growth, the
  // time-shift clock) and keeps the mode and its run state; resume restarts what was running.
  // While suspended the graph-control and record-file calls that would change the run state
  // answer E_UNEXPECTED and change nothing. Suspending twice, or resuming awake, is E_UNEXPECTED.
  HRESULT IDevicePowerSetting_Suspend();
  HRESULT IDevicePowerSetting_Resume();

  // Queues an event and posts the event message to the event window (on the engine thread).
  void QueueEvent(LONG code, LONG param1, LONG param2);

 protected:
  // --- the media back-end ---
  // What the graph's tuning shows now; default a station-less channel. The analog graph
  // overrides it with its tuner's.
  virtual ChannelLook CurrentLook() const { return ChannelLook{}; }
  // After a tune: a running preview changes its source.
  void RetuneLive();

  // --- for the graphs ---
  // Where the renderer window's pictures and on-screen items go.
  std::shared_ptr<FrameSlot> RendererSlot() const { return renderer_.Slot(); }
  bool Built() const;
  // Resolves the block's filter slots to an entry whose capabilities fit (*entry).
  HRESULT BuildOver(const CaptureBlockBytes* block, bool digital, int* entry);
  HRESULT TearDownMode();
  GraphMode Mode() const;
  HRESULT StartPreview();
  // The file (named in the wide block) exists when this returns S_OK.
  HRESULT StartRecord(const RecordParams& params, LONG splitMb);
  // `block` (may be null: a digital graph records its service's size at the default rate)
  // gives the picture size and video rate of a buffer the media back-end writes.
  HRESULT StartTimeShift(const std::string& path, bool keepFile, const RecordParams* block = nullptr);
  void EndMode();
  void EndGraph();
  // Graph control once built; the record file and the seek in the modes that have them.
  bool OffersService(REFIID riid) const;

 private:
  // Moves the time-shift clock to now; caller holds mutex_.
  void AdvanceClock() REQUIRES(mutex_);
  void ScheduleTick() REQUIRES(mutex_);
  void OnTick();

  // Starts the back-end's preview for a running preview mode (once), or ends it.
  void StartLive();
  void EndLive();
  // A preview mode, running and awake: the one state that has a live pipeline.
  bool PreviewRuns() const;
  // EndMode's state under mutex_.
  void EndModeState();
  // The levels and colours into the running preview.
  void ApplyLiveSettings() REQUIRES(liveMutex_);

  // --- recording and time shift through a back-end that records (CaptureGraphMedia.cpp) ---
  // Both start at build, the recording paused until the graph runs; caller holds mutex_.
  HRESULT StartMediaRecord(const ChannelLook& look, const RecordParams& params, uint64_t splitBytes) REQUIRES(mutex_);
  HRESULT StartMediaTimeShift(const ChannelLook& look, TimeShiftRates rates, const std::string& path, bool keepFile)
      REQUIRES(mutex_);
  // After a change of action_, recordPaused_ or playerPaused_; caller holds mutex_.
  void ApplyMediaAction() REQUIRES(mutex_);
  // The split notice, posted on the engine thread.
  void PostPartChanged();
  // The recording's or time-shift buffer's current file; caller holds mutex_.
  std::string CurrentFileName() const REQUIRES(mutex_);

  const void* owner_;
  zplatform::sys::Mutex liveMutex_;  // taken before mutex_, never inside it
  std::unique_ptr<LivePreview> live_ GUARDED_BY(liveMutex_);
  EventQueue events_;
  AudioLevels audio_;
  RendererWindow renderer_;
  mutable zplatform::sys::Mutex mutex_;
  bool built_ GUARDED_BY(mutex_) = false;
  GraphMode mode_ GUARDED_BY(mutex_) = GraphMode::kNone;
  bool suspended_ GUARDED_BY(mutex_) = false;
  int action_ GUARDED_BY(mutex_) = 0;  // 0 stopped, 1 paused, 2 running
  RecordFile record_ GUARDED_BY(mutex_);
  bool recordPaused_ GUARDED_BY(mutex_) = false;
  // The back-end's recording or time shift, when it records (else the sim's file and clock).
  std::unique_ptr<Recording> mediaRecord_ GUARDED_BY(mutex_);
  std::unique_ptr<TimeShift> mediaShift_ GUARDED_BY(mutex_);
  HWND changeWnd_ GUARDED_BY(mutex_) = nullptr;
  LONG changeMsg_ GUARDED_BY(mutex_) = 0;
  bool tickPending_ GUARDED_BY(mutex_) = false;
  // Time shift: the buffer grows while running, the player moves while running and not paused.
  std::string shiftFile_ GUARDED_BY(mutex_);
  bool keepShiftFile_ GUARDED_BY(mutex_) = false;
  bool playerPaused_ GUARDED_BY(mutex_) = false;
  ULONGLONG bufferMs_ GUARDED_BY(mutex_) = 0;
  ULONGLONG playMs_ GUARDED_BY(mutex_) = 0;
  ULONGLONG clockAt_ GUARDED_BY(mutex_) = 0;
};

class AnalogGraph : public EngineObject<AnalogGraph, IAnalogGraphGate<AnalogGraph>,
                                        IWideCaptureAnalogGate<AnalogGraph>, IWaveInPreviewGate<AnalogGraph>,
                                        IGraphControlGate<AnalogGraph>, IRecordFileWGate<AnalogGraph>,
                                        ITimeShiftSeekGate<AnalogGraph>, IVideoRenderSettingGate<AnalogGraph>,
                                        IVideoPositionGate<AnalogGraph>, IVideoDecoderSettingGate<AnalogGraph>,
                                        IDevicePowerSettingGate<AnalogGraph>, IVideoProcessSettingGate<AnalogGraph>,
                                        IEvrSettingGate<AnalogGraph>, IStereoPresenterGate<AnalogGraph>,
                                        I2dTo3dConverterGate<AnalogGraph>, IAnalogTVSettingExGate<AnalogGraph>,
                                        IAudioInputSettingGate<AnalogGraph>, IHDInputSettingGate<AnalogGraph>,
                                        ITeletextControlGate<AnalogGraph>, ICaptionSettingGate<AnalogGraph>,
                                        IRenderSettingExGate<AnalogGraph>, IAudioRenderSettingGate<AnalogGraph>,
                                        IOsdSettingGate<AnalogGraph>, ITeletextSettingGate<AnalogGraph>,
                                        ITeletextCountrySettingGate<AnalogGraph>, IRecordFormatSettingExGate<AnalogGraph>,
                                        IH264FormatSettingExGate<AnalogGraph>, IAviCodecSettingGate<AnalogGraph>,
                                        IWmfProfileSettingGate<AnalogGraph>, IRdsSettingGate<AnalogGraph>,
                                        IAudioEffectSettingGate<AnalogGraph>, ISonabloomSettingGate<AnalogGraph>,
                                        ICaptionFileSettingGate<AnalogGraph>, ICaptionServiceSettingGate<AnalogGraph>>,
                    public GraphServices,
                    public TextServices,
                    public CaptionSettings,
                    public AnalogTuner,
                    public InputSettings,
                    public OsdSettings,
                    public TeletextPages,
                    public RecordFormats,
                    public EncoderLists,
                    public RdsSettings,
                    public AudioEffects {
 public:
  AnalogGraph() : EngineObject(ObjectKind::kAnalogGraph, -1), GraphServices(this) { SetOverlayTarget(RendererSlot()); }
  ~AnalogGraph() override;
  bool QueueGraphEvent(LONG code, LONG param1, LONG param2) override {
    QueueEvent(code, param1, param2);
    return true;
  }

  HRESULT IAnalogGraph_BuildGraph(const CaptureBlockBytes* block);
  HRESULT IAnalogGraph_DestroyGraph();
  HRESULT IAnalogGraph_BuildPreview(LONG sourceCode, LONG reserved, LONG lines525, LONG deviceAudio);
  HRESULT IAnalogGraph_BuildRecord(LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio, LONG splitMb,
                                   NarrowRecordParamsBytes params, LONG reserved);
  HRESULT IAnalogGraph_BuildTimeShift(LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio,
                                      NarrowRecordParamsBytes params, TimeShiftBlockBytes block);
  HRESULT IAnalogGraph_DestroyMode();
  HRESULT IAnalogGraph_GetGraphInterface(REFIID iid, void** out);
  HRESULT IWideCaptureAnalog_BuildRecordW(LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio,
                                          LONG splitMb, RecordParamsBytes params, LONG reserved);
  HRESULT IWideCaptureAnalog_BuildTimeShiftW(LONG audioInput, LONG sourceCode, LONG lines525, LONG deviceAudio,
                                             RecordParamsBytes params, TimeShiftBlockBytes block);
  HRESULT IWaveInPreview_BuildPreviewWaveIn(LONG audioInput, LONG sourceCode, LONG reserved, LONG lines525,
                                            LONG deviceAudio);
  // Switching teletext on starts the page arrivals.
  HRESULT ITeletextControl_Enable(LONG on) {
    const HRESULT hr = TextServices::ITeletextControl_Enable(on);
    if (SUCCEEDED(hr)) OnTeletextEnabled(on != 0);
    return hr;
  }
  // Choosing the overlay mixer makes the renderer an overlay.
  HRESULT IRenderSetting_SetVideoRenderer(LONG code) {
    SetOverlay(code == 1);
    return OsdSettings::IRenderSetting_SetVideoRenderer(code);
  }
  // Tuning moves a running preview to the new channel.
  HRESULT IAnalogTVSetting_TuneChannel(LONG channel);
  HRESULT IAnalogTVSetting_TuneFrequency(LONG khz);
  HRESULT IAnalogTVSetting_SetTunerMode(LONG mode);
  // So does choosing an input (a set-top box's picture, say).
  HRESULT IAnalogTVSetting_SelectInput(LONG engineCode, LONG number);
  // The enhancement (the graph's own ISonabloomSetting) where the entry has it.
  HRESULT IAudioEffectSetting_GetEffect(REFIID iid, void** out);
  // The RDS groups sleep with the rest of the graph.
  HRESULT IDevicePowerSetting_Suspend() {
    const HRESULT hr = GraphServices::IDevicePowerSetting_Suspend();
    if (SUCCEEDED(hr)) OnRdsAsleep(true);
    return hr;
  }
  HRESULT IDevicePowerSetting_Resume() {
    const HRESULT hr = GraphServices::IDevicePowerSetting_Resume();
    if (SUCCEEDED(hr)) OnRdsAsleep(false);
    return hr;
  }

 protected:
  bool Offers(REFIID riid) override;
  ChannelLook CurrentLook() const override { return TunedLook(); }
  std::optional<AirCarrier::Rds> TunedRds() const override { return AnalogTuner::TunedRds(); }
  std::vector<AirCaption> TunedCaptions() const override { return AnalogTuner::TunedCaptions(); }
  bool HasFmTuner() const override { return HasFm(); }

 private:
  // A tuning change moves the preview and restarts the RDS groups.
  void Retuned() {
    RetuneLive();
    OnRdsRetuned();
  }

  SetTopBoxWatch boxWatch_;  // a box changing channel moves a running preview showing it
};

class DigitalGraph : public EngineObject<DigitalGraph, IDigitalGraphGate<DigitalGraph>,
                                         IWideCaptureDigitalGate<DigitalGraph>, IGraphControlGate<DigitalGraph>,
                                         IRecordFileWGate<DigitalGraph>, ITimeShiftSeekGate<DigitalGraph>,
                                         IVideoRenderSettingGate<DigitalGraph>, IVideoPositionGate<DigitalGraph>,
                                         IVideoDecoderSettingGate<DigitalGraph>, IDevicePowerSettingGate<DigitalGraph>,
                                         IVideoProcessSettingGate<DigitalGraph>, IEvrSettingGate<DigitalGraph>,
                                         IAc3SettingGate<DigitalGraph>, IStereoPresenterGate<DigitalGraph>,
                                         IStereoPresenter2Gate<DigitalGraph>, I2dTo3dConverterGate<DigitalGraph>,
                                         IDtvSystemSettingGate<DigitalGraph>, ITeletextControlGate<DigitalGraph>,
                                         IMheg5SettingGate<DigitalGraph>, ICaptionSettingGate<DigitalGraph>,
                                         IDvbSubtitleSettingGate<DigitalGraph>, IDvbtSetting3Gate<DigitalGraph>,
                                         IDvbcSettingGate<DigitalGraph>, IAtscSetting4Gate<DigitalGraph>,
                                         IDvbsSetting2Gate<DigitalGraph>, IDtvSignalSettingGate<DigitalGraph>,
                                         IDvbcBlindScanSetting2Gate<DigitalGraph>,
                                         IDtvSignalSetting2Gate<DigitalGraph>, IStreamMuteSettingGate<DigitalGraph>,
                                         IDvbEpgSetting2Gate<DigitalGraph>, IAtscEpgSetting3Gate<DigitalGraph>,
                                         IZonviewRatingSetting2Gate<DigitalGraph>, IRrtSettingGate<DigitalGraph>,
                                         IZonviewSettingGate<DigitalGraph>, IZonviewSettingExGate<DigitalGraph>,
                                         IRenderSettingExGate<DigitalGraph>, IOsdSettingGate<DigitalGraph>,
                                         ITeletextSettingGate<DigitalGraph>, ITeletextCountrySettingGate<DigitalGraph>,
                                         IDiSEqCSettingGate<DigitalGraph>, IDvbsScanSetting3Gate<DigitalGraph>,
                                         IRecordFormatSettingGate<DigitalGraph>, IH264FormatSettingExGate<DigitalGraph>,
                                         IWmfProfileSettingGate<DigitalGraph>, IPavoCaSettingGate<DigitalGraph>,
                                         IZantiCaSettingGate<DigitalGraph>, IDualCamSettingGate<DigitalGraph>,
                                         ICaptionFileSettingGate<DigitalGraph>, ICaptionServiceSettingGate<DigitalGraph>>,
                     public GraphServices,
                     public TextServices,
                     public CaptionSettings,
                     public InputSettings,
                     public DigitalFrontend,
                     public CableBlindScan,
                     public Guide,
                     public Zonview,
                     public OsdSettings,
                     public TeletextPages,
                     public SatelliteBlindScan,
                     public RecordFormats,
                     public EncoderLists,
                     public CiSlots {
 public:
  DigitalGraph()
      : EngineObject(ObjectKind::kDigitalGraph, -1),
        GraphServices(this),
        CableBlindScan(this),
        Guide(this, this),
        Zonview(this),
        SatelliteBlindScan(this) {
    SetOverlayTarget(RendererSlot());
  }
  ~DigitalGraph() override;
  bool QueueGraphEvent(LONG code, LONG param1, LONG param2) override {
    QueueEvent(code, param1, param2);
    return true;
  }

  HRESULT IDigitalGraph_BuildGraph(const CaptureBlockBytes* block);
  HRESULT IDigitalGraph_DestroyGraph();
  HRESULT IDigitalGraph_BuildPreview();
  HRESULT IDigitalGraph_BuildRecord(NarrowRecordParamsBytes params, LONG splitMb, LONG reserved);
  HRESULT IDigitalGraph_BuildTimeShift(TimeShiftBlockBytes block, const char* fileName);
  HRESULT IDigitalGraph_DestroyMode();
  HRESULT IDigitalGraph_GetGraphInterface(REFIID iid, void** out);
  HRESULT IWideCaptureDigital_BuildRecordW(RecordParamsBytes params, LONG splitMb, LONG reserved);
  HRESULT IWideCaptureDigital_BuildTimeShiftW(TimeShiftBlockBytes block, const char16_t* fileName);

  // Switching teletext on starts the page arrivals.
  HRESULT ITeletextControl_Enable(LONG on) {
    const HRESULT hr = TextServices::ITeletextControl_Enable(on);
    if (SUCCEEDED(hr)) OnTeletextEnabled(on != 0);
    return hr;
  }

  // Choosing the overlay mixer makes the renderer an overlay.
  HRESULT IRenderSetting_SetVideoRenderer(LONG code) {
    SetOverlay(code == 1);
    return OsdSettings::IRenderSetting_SetVideoRenderer(code);
  }

  // --- the front ends ---
  ZE_FRONTEND_COMMON_ROWS(IDvbtSetting, "dvbt")
  ZE_FRONTEND_PROGRAM_ROWS(IDvbtSetting, , "dvbt", DvbtProgram, DvbtProgramRecordBytes)
  ZE_FRONTEND_PROGRAM_ROWS(IDvbtSetting2, 2, "dvbt", DvbtProgram, DvbtProgramRecord2Bytes)
  ZE_FRONTEND_PROGRAM_ROWS(IDvbtSetting3, 3, "dvbt", DvbtProgram, DvbtProgramRecord3Bytes)
  ZE_FRONTEND_COMMON_ROWS(IDvbcSetting, "dvbc")
  ZE_FRONTEND_PROGRAM_ROWS(IDvbcSetting, , "dvbc", DvbcProgram, DvbcProgramRecordBytes)
  ZE_FRONTEND_COMMON_ROWS(IAtscSetting, "atsc")
  ZE_FRONTEND_PROGRAM_ROWS(IAtscSetting, , "atsc", AtscProgram, AtscProgramRecordBytes)
  ZE_FRONTEND_PROGRAM_ROWS(IAtscSetting2, 2, "atsc", AtscProgram, AtscProgramRecord2Bytes)
  ZE_FRONTEND_PROGRAM_ROWS(IAtscSetting3, 3, "atsc", AtscProgram, AtscProgramRecord3Bytes)
  ZE_FRONTEND_PROGRAM_ROWS(IAtscSetting4, 4, "atsc", AtscProgram, AtscProgramRecord4Bytes)
  ZE_FRONTEND_COMMON_ROWS(IDvbsSetting, "dvbs")
  ZE_FRONTEND_PROGRAM_ROWS(IDvbsSetting, , "dvbs", DvbsProgram, DvbsProgramRecordBytes)
  ZE_FRONTEND_PROGRAM_ROWS(IDvbsSetting2, 2, "dvbs", DvbsProgram, DvbsProgramRecord2Bytes)
  HRESULT IDtvSignalSetting_GetSignalQuality(LONG* quality) { return DigitalFrontend::SignalQuality(quality); }
  HRESULT IDtvSignalSetting2_SetModulation(LONG modulation) { return DigitalFrontend::SetModulation(modulation); }
  HRESULT IDtvSignalSetting2_GetModulation(LONG* modulation) { return DigitalFrontend::GetModulation(modulation); }
  HRESULT IStreamMuteSetting_SetStreamMute(LONG mute) { return DigitalFrontend::SetStreamMute(mute); }
  HRESULT IStreamMuteSetting_GetStreamMute(LONG* mute) { return DigitalFrontend::GetStreamMute(mute); }
  HRESULT IStreamMuteSetting_SetSubStreamMute(LONG index, LONG mute) { return DigitalFrontend::SetSubStreamMute(index, mute); }
  HRESULT IStreamMuteSetting_GetSubStreamMute(LONG index, LONG* mute) { return DigitalFrontend::GetSubStreamMute(index, mute); }

 protected:
  bool Offers(REFIID riid) override;
  // The tuned service; a scrambled one shows nothing unless a ready module of its CA system sits
  // in a slot.
  ChannelLook CurrentLook() const override;
  // Tuning moves a running preview to the new service and leaves no subtitle page chosen.
  void OnTuned() override {
    RetuneLive();
    ResetSubtitlePage();
  }
  std::vector<std::string> SubtitlePages() const override;
  std::vector<AirCaption> TunedCaptions() const override;
};

}  // namespace zoutside::engine
