// TVDevice.h: the one interface through which the control layer drives a tuner or capture
// device, and the base of every card class. The base builds the capture filters, reaches the
// engine's hardware-information object and latency timer, drains engine events, and forwards
// the operations on a running graph to the current state.
// TVDevice: made by the device factory from a card record, owned by the control layer, which
// serialises its calls (UI thread, device-initialisation thread, guide thread); no lock. Order:
// construct, DeviceCreate, the card class's DeviceInitial, operations, DeviceUninitial (which
// must delete the state and call ReleaseZantiAPI), destruction.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AppMessages.h"
#include "engine/core/CardInfo.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/core/device/InSourceEntry.h"
#include "engine/core/device/TVDeviceState.h"
#include "outside/engine/boundary/CaInterfaces.h"
#include "outside/engine/boundary/EncoderInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/boundary/Records.h"
#include "outside/engine/boundary/ScanInterfaces.h"
#include "outside/engine/boundary/TextInterfaces.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/base/List.h"
#include "platform/com/ComPtr.h"

class CEpgEntry;
struct WAVEFORMATEX;

namespace ZANTITV::PROGRAM {
struct WmfProfileInfo;
}

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
}

namespace ZANTITV::DEVICE {

class PlayBackState;
class PreviewState;

// Called on the engine's thread for each guide event; the entry lives only during the call.
using EpgCallback = void (*)(CEpgEntry* entry, void* context);

class TVDevice : public ZANTITV::BASE::Object {
 public:
  // Copies card; logs "A TV Device be created(%s)!!".
  explicit TVDevice(const CardInfo& card);
  // Releases the card record and the five filters; the hardware interface and the state must
  // be gone already (DeviceUninitial).
  virtual ~TVDevice();
  TVDevice(const TVDevice&) = delete;
  TVDevice& operator=(const TVDevice&) = delete;

  // --- lifecycle ---
  LPCWSTR GetClassName() const override { return L"TVDevice"; }
  // The five capture filters and two engine names of this entry; 1 when obtained.
  virtual BOOL DeviceCreate();
  // Card class: hardware interface stored, graph built, blank state made; 1 when ready.
  virtual BOOL DeviceInitial(BYTE reread) = 0;
  // Card class: deletes the state, tears the graph down, ReleaseZantiAPI.
  virtual BOOL DeviceUninitial() = 0;

  // --- audio inputs of analog cards: base answers 0 ---
  virtual BOOL GetAudioInputCount(LONG* count);
  virtual BOOL GetAudioInputName(LONG index, LPWSTR name128);

  // --- identity and state ---
  // Nonzero unless other is this device (records are compared by object, not by value).
  virtual BOOL IsDifferentCard(const TVDevice* other) const;
  virtual BOOL IsSameDevice(const TVDevice* other) const;
  virtual BOOL GetInSourcesByType(int sourceKind, std::vector<InSourceEntry>* list) = 0;
  virtual int GetDeviceIndex() const;
  virtual CString GetDeviceName() const;         // the record's third name
  virtual CString GetDeviceDisplayName() const;  // the record's second name
  // Renames a second card of a model that arrived while running (the record's third name).
  void SetDeviceName(const CString& name) {
    if (m_pCardInfo) m_pCardInfo->SetDeviceName(name);
  }
  virtual TVDeviceState* GetCurrentState() const { return m_pCurrentState.get(); }
  virtual int GetCurrentStateID() const;  // 0 without a state
  virtual BOOL GetCardInfo(CardInfo* card) const;
  // Card class: replaces the state by code (1-5, 8), moving the common parameters.
  virtual BOOL ChangeState2(int code, int ignored) = 0;
  // The current state's answer; 0 without a state. Always logged.
  virtual BOOL ChangeAction(int action);

  // --- inputs; GetInSources in TVDeviceAudio.cpp ---
  virtual BOOL SetInputSource(int sourceKind, int number) = 0;
  virtual BOOL GetCurrentInSource(int* sourceKind, int* number) = 0;

  // The card's inputs in their fixed order, each kind only where the record has it.
  virtual std::vector<InSourceEntry> GetInSources();

  // --- engine events ---
  // The engine posts zanti::msg::kEngineEvent to window while it has queued events.
  virtual BOOL SetEventWindow(HWND window);
  // One queued event; 1 when one was taken. The window that gets zanti::msg::kEngineEvent calls
  // it until it answers 0 or code 0. Out-values untouched on failure.
  virtual BOOL GetNotifyEvent(LONG* code, LONG* param1, LONG* param2);

  // --- video window (TVDeviceVideo.cpp) ---
  virtual HWND GetChildWindow();  // null when none
  virtual BOOL SetVideoWindow(HWND owner);
  virtual BOOL SetVideoWindowSize(LONG left, LONG top, LONG right, LONG bottom);
  virtual BOOL GetVideoWindowPos(RECT* rect);

  // --- picture-in-picture during file playback: 0 outside playback or without a preview ---
  // Card class: a preview of the live input in window during playback; the base answers 0.
  virtual BOOL SetPIPPreview(HWND, BOOL) { return 0; }
  virtual HWND GetPIPVideoWindow();
  virtual BOOL ClosePIPPreview();
  virtual BOOL SetPIPVideoWindow(HWND owner);
  virtual BOOL ResizePIPVideoWindow(LONG left, LONG top, LONG right, LONG bottom);
  virtual BOOL CanPIPKeepAspectRatio(LONG* can);
  virtual BOOL GetPIPKeepAspectRatio(LONG* keep);
  virtual BOOL SetPIPAspectRatioMode(LONG mode);
  virtual BOOL SetPIPVideoDestPos(const RECT& rect);
  virtual int GetPIPAction();
  virtual BOOL SetPIPAction(int action);

  // --- renderer and decoder ---
  virtual BOOL IsOverlay(LONG* overlay);
  virtual BOOL GetColorKey(DWORD* key);
  virtual BOOL SetDXVAMode(LONG) { return 0; }  // no class chooses the acceleration
  // The out flag is preset to 0, then 1 when the engine's mode is nonzero.
  virtual BOOL GetDXVAMode(LONG* on);
  virtual BOOL CanKeepAspectRatio(LONG* can);
  virtual BOOL GetKeepAspectRatio(LONG* keep);
  // On success the mode also goes into the state's common parameters, for the next state.
  virtual BOOL SetAspectRatioMode(LONG mode);
  virtual BOOL SetVideoDestPos(const RECT& rect);
  virtual BOOL SetDecoderDXVAMode(LONG) { return 0; }
  virtual BOOL GetDecoderDXVAMode(LONG* mode);

  // --- audio (TVDeviceAudio.cpp) ---
  virtual BOOL GetMute(BOOL* mute);
  virtual BOOL SetMute(BOOL mute);
  virtual BOOL GetPIPMute(BOOL* mute);
  virtual BOOL SetPIPMute(BOOL mute);
  virtual BOOL GetAudioVolume(LONG* volume);
  virtual BOOL SetAudioVolume(LONG volume);
  virtual BOOL GetAudioBalance(LONG* balance);
  virtual BOOL SetAudioBalance(LONG balance);
  virtual BOOL SetAudioChannel(LONG channel);
  virtual BOOL GetAudioChannel(LONG* channel);
  virtual BOOL EnableAC3Support(BOOL enable);  // file playback only

  // --- TV audio modes and digital audio: base answers 0, outputs untouched ---
  // Modes are TVAudioMode bits (1 mono, 2 stereo, 0x10/0x20/0x40 languages A-C).
  virtual BOOL GetAvailableTVAudioModes(LONG*) { return 0; }
  virtual BOOL GetHardwareSupportedTVAudioModes(LONG*) { return 0; }
  // Card class: the next TV audio mode on an analog input, else the next audio track.
  virtual BOOL SetNextAudio() = 0;
  // Card class: the track index, or on an analog input the TV audio mode bit.
  virtual BOOL GetAudioCurrentIndex(LONG* index) = 0;
  // Track by index: PID, the engine's second value, and the language into *language, a buffer
  // of 4 characters that always ends terminated (at most three letters).
  virtual BOOL GetAudioPID(LONG, LONG*, LONG*, LPWSTR*) { return 0; }
  virtual BOOL GetAudioPID(LONG*) { return 0; }  // the current track's PID
  virtual BOOL SetAudioPID(LONG) { return 0; }
  virtual BOOL GetDigitalAudioCount(LONG*) { return 0; }
  virtual BOOL SetTVAudioMode(LONG) { return 0; }  // -1: the next available mode

  // --- picture ---
  // Fits a 16:9 source into a 4:3 window (on) or undoes it; 0 for another source shape.
  virtual BOOL ZoomTo43(BOOL on);
  virtual BOOL GetSourceRatio(float* ratio);
  virtual BOOL GetSourcePosition(RECT* rect);  // preset to zeros
  // The flag is 0 unless the graph runs.
  virtual BOOL CanCaptureImage(LONG* can);
  // A task-memory packed DIB into *dib (the caller frees it); exact S_OK only.
  virtual BOOL CaptureImage(BYTE** dib);
  virtual BOOL CaptureImage2File(const CString& path);
  virtual BOOL SetOverScanSize(LONG size);
  virtual BOOL GetOverScanSize(LONG* size);
  virtual BOOL GetColorControlRange(LONG property, LONG* minimum, LONG* maximum, LONG* step, LONG* byDefault,
                                    LONG* flags);
  virtual BOOL GetColorControlValues(LONG property, LONG* value, LONG* flags);
  // Properties 0-4 also go into the state's colour values on success.
  virtual BOOL SetColorControlValues(const LONG* property, const LONG* value, const LONG* flags);
  virtual BOOL GetVideoInfo(zoutside::engine::VideoInfoBlockBytes* info);

  // --- playback position: graph control, or the time-shift seek in time shift ---
  virtual BOOL GetDuration(double* seconds);
  // In a timed recording, the seconds left.
  virtual BOOL GetCurrentPosition(double* seconds);
  virtual BOOL SetCurrentPosition(double seconds);

  // --- country and scanning: SetCountry by every class; the scans answer 0 here ---
  virtual BOOL SetCountry(LONG country) = 0;
  // The FM scan's limits in kHz, read through the pointers.
  virtual BOOL SetFMScanRange(const LONG*, const LONG*) { return 0; }
  // The engine's analog scan: start 1 with a callback that stays valid until the scan ended,
  // start 0 with a null callback to stop it. Events come on the engine's thread.
  virtual BOOL AutoScan(AnalogScanProc, LONG, void*) { return 0; }
  // The satellite blind scans, the nine values passed on in order (ScanInterfaces.h).
  virtual BOOL SatelliteAutoScanW(SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*) { return 0; }
  virtual BOOL SatelliteAutoScanWEx(SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*) { return 0; }
  virtual BOOL SatelliteAutoScan(SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*) { return 0; }

  // --- signal: 0 without a hardware interface ---
  virtual BOOL GetSignalStrength(LONG* strength);
  virtual BOOL GetSignalQuality(LONG* quality);
  virtual BOOL RefreshSignalStatus();
  virtual BOOL ResetSignalStatus();
  // Card class: present above 0 when there is a signal; value2 and the decoder lock may be null.
  virtual BOOL GetSignalPresent(LONG* present, LONG* value2, LONG* lock) = 0;

  // --- analog tuning (kHz): base answers 0 ---
  virtual BOOL SetAnalogChannel(LONG channel);
  virtual BOOL SetFrequency(LONG frequency);
  virtual BOOL GetCurrentChannel(LONG* channel);
  virtual BOOL GetFrequency(LONG* frequency);

  // --- digital programmes, analog tuner and decoder: base answers 0 ---
  // The flag is nonzero once the tuned multiplex's tables are parsed.
  virtual BOOL IsParsingProgramOK(LONG*) { return 0; }
  // Tunes the programme; the record is only read.
  virtual BOOL SetProgram(const ZANTITV::PROGRAM::BaseProgramInfo&) { return 0; }
  // Where the engine keeps the rating-region tables, and the window told of new ones.
  virtual BOOL SetRRTStoragePath(LPCWSTR) { return 0; }
  virtual BOOL SetNotifyRRTChange(HWND, UINT) { return 0; }
  // The programmes found in the tuned multiplex; the current one, or one by index among them.
  // A record is left as it was when none could be read.
  virtual BOOL GetDVBTProgramInfoCount(LONG*) { return 0; }
  virtual BOOL GetCurrentProgram(ZANTITV::PROGRAM::BaseProgramInfo*) { return 0; }
  virtual BOOL GetCurrentProgram(LONG, ZANTITV::PROGRAM::BaseProgramInfo*) { return 0; }
  virtual BOOL GetCountry(LONG*) { return 0; }
  virtual BOOL SetTunerMode(LONG) { return 0; }
  // Tuner inputs count from 1 here.
  virtual BOOL SetTunerInputType(LONG, LONG) { return 0; }
  virtual BOOL GetTunerInputType(LONG, LONG*) { return 0; }
  virtual BOOL GetDetectTVFormat(LONG*) { return 0; }
  virtual BOOL GetDecoderTVFormat(LONG*) { return 0; }
  virtual BOOL GetTunerTVFormat(LONG*) { return 0; }
  virtual BOOL SetDecoderTVFormat(LONG) { return 0; }
  virtual BOOL SetTunerTVFormat(LONG) { return 0; }

  // --- recorded and played files ---
  virtual BOOL IsEndofPlayCounter(LONG* last);
  virtual BOOL PlayNext(int step);
  virtual BOOL GetFileSize(LONGLONG* bytes);
  // 1 only for a record state's file; time-shift and playback names come with 0.
  virtual BOOL GetFileName(CString* name);
  virtual BOOL SetFileChangeNotified(HWND window, UINT message);
  virtual BOOL GetTotalFileNums(LONG* count);
  virtual BOOL GetCurrentFileNum(LONG* number);
  virtual BOOL CheckRecordTime();
  // The state's SpaceCheck answer; 0 without a state.
  virtual BOOL CheckSpace(int limitMb);

  // --- programme guide and ratings: the base registers nothing and answers 0 ---
  // The engine then pushes each guide event to the callback of SetEPGCallback; the argument
  // goes to the engine unchanged. Unregister before DeviceUninitial.
  virtual void RegisterEPGCallback(LONG) {}
  virtual void UnregisterEPGCallback() {}
  virtual BOOL GetEPGEventCount(LONG*) { return 0; }
  // The event at index into the entry (untouched on failure) and the id of its programme.
  virtual BOOL GetEPGEvent(LONG, CEpgEntry*, LONG*) { return 0; }
  // ATSC content advisories of the current event: the first filled region's (dimension,
  // value) pairs appended, or the rating text of one region with the event's times.
  virtual BOOL GetCurrentEPGRating(std::vector<std::pair<int, int>>*, LONG*, LONG*) { return 0; }
  virtual BOOL GetCurrentEPGRating(LONG*, LONG*, CString*, LONG) { return 0; }
  // The same for one window of the multi-programme view.
  virtual BOOL GetCurZonviewEPGRating(LONG, std::vector<std::pair<int, int>>*, LONG*, LONG*) { return 0; }
  virtual BOOL GetCurZonviewEPGRating(LONG, CString*, LONG) { return 0; }
  // DVB parental rating of the present event, of a view window or of the tuned programme.
  virtual BOOL GetCurDVBZonviewEPGRating(LONG, LONG*) { return 0; }
  virtual BOOL GetCurDVBEPGRating(LONG*) { return 0; }
  // The engine's rating-region tables; a table fills a buffer of 103,432 bytes.
  virtual BOOL GetRRTCount(LONG*) { return 0; }
  virtual BOOL GetRRT(LONG, BYTE*) { return 0; }

  // --- DVB subtitles: preview and record only ---
  virtual BOOL IsDVBSubtitleSupported(LONG* supported);
  virtual BOOL IsDVBSubtitleEnable(LONG* enabled);
  virtual BOOL EnableDVBSubtitle(LONG enable);
  virtual BOOL SetDVBSubtitlePage(LONG page);
  virtual BOOL GetDVBSubtitleCurrentPage(LONG* page);
  virtual BOOL GetDVBSubtitlePageCount(LONG* count);
  virtual BOOL GetDVBSubtitlePage(LONG index, CString* text);  // text untouched on failure

  // --- teletext (any state) and MHEG-5 (preview only); the getters hand out a reference ---
  virtual ITeletextControl* GetTeletextCtrl();
  virtual BOOL IsSupportTeletext(LONG* supported);
  virtual BOOL IsTeletextEnable(LONG* enabled);
  virtual BOOL EnableTeletext(LONG enable);
  virtual BOOL IsSupportMHEG5(LONG* supported);
  virtual BOOL IsMHEG5Enable(LONG* enabled);
  virtual IMheg5Setting* GetMHEG5Ctrl();
  virtual BOOL EnableMHEG5(LONG enable);

  // --- closed captions ---
  virtual ICaptionSetting* GetClosedCaptionCtrl();  // preview only; a reference handed out
  virtual BOOL IsClosedCaptionSupported(LONG* supported);
  virtual BOOL IsClosedCaptionEnable(LONG* enabled);
  virtual BOOL EnableClosedCaption(LONG enable);
  virtual BOOL SetCCDumpState(LONG state);  // record only
  virtual BOOL SetCCFileNameW(const CString& path, LONG value1, LONG value2);  // record only
  // The first value of these four is not used.
  virtual BOOL SetCCServiceType(LONG ignored, LONG type);
  virtual BOOL SetDTVCCServiceType(LONG ignored, LONG type);
  virtual BOOL SetDTVCCAttribute(LONG ignored, LONG attribute, LONG value);
  virtual BOOL SetCCUsedMode(LONG ignored, LONG mode);

  // --- recording formats of the card's encoder (TVDeviceFormats.cpp): base answers 0 ---
  // The arguments pass to the engine unchanged (EncoderInterfaces.h gives the layouts); a Get
  // that fails leaves every out-value as the caller set it. standard: 1 asks for 525 lines.
  virtual BOOL GetCardSupportFormat(LONG* formats);
  virtual BOOL GetMPEG1SupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  virtual BOOL GetMPEG2SupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  virtual BOOL GetVCDSupportFormat(LONG standard, LONG* word2, LONG* audioRates, LONG* sampleRates, LONG* word6,
                                   LONG* word7);
  virtual BOOL GetSVCDSupportFormat(LONG standard, LONG* rateLow, LONG* rateHigh, LONG* audioRates, LONG* word6,
                                    LONG* word7);
  virtual BOOL GetDVDSupportFormat(LONG standard, ZE_MPEG_GET_OUTS);
  virtual BOOL GetCapturePinSupportFormat(LONG standard, ZE_PIN_GET_OUTS);
  virtual BOOL IsMPEG1SupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  virtual BOOL IsMPEG2SupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  virtual BOOL IsVCDSupportFormat(LONG standard, LONG word2, LONG audioRate, LONG sampleRate, LONG word6, LONG word7);
  virtual BOOL IsSVCDSupportFormat(LONG standard, LONG rate, LONG audioRate, LONG word6, LONG word7);
  virtual BOOL IsDVDSupportFormat(LONG standard, ZE_MPEG_IS_VALUES);
  virtual BOOL IsCapturePinSupportFormat(LONG standard, ZE_PIN_IS_VALUES);
  // The H.264 queries: side nonzero asks the analog capture side, 0 the digital side; the side
  // does not reach the engine.
  virtual BOOL GetH264SupportProfile(int side, LONG standard, LONG* profiles, LONG* levels, LONG* further);
  virtual BOOL GetH264SupportFormat(int side, ZE_H264_GET_PARAMS);
  virtual BOOL IsH264SupportFormat(int side, ZE_H264_IS_PARAMS);
  // input: the engine code of an HD input (9 component, 11 HDMI), passed unchanged.
  virtual BOOL GetH264SupportFormatEx(int side, LONG input, ZE_H264_GET_PARAMS);
  virtual BOOL IsH264SupportFormatEx(int side, LONG input, ZE_H264_IS_PARAMS);
  virtual BOOL GetH264SupportParamEx(int side, LONG input, LONG standard, LONG* profiles, LONG* levels,
                                     LONG* further);
  virtual BOOL IsCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_IS_VALUES);
  virtual BOOL GetCapturePinSupportFormatEx(LONG input, LONG standard, ZE_PIN_GET_OUTS);
  virtual BOOL IsMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES);
  virtual BOOL GetMPEG2SupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS);
  virtual BOOL IsTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_IS_VALUES);
  virtual BOOL GetTimeShiftSupportFormatEx(LONG input, LONG standard, ZE_MPEG_GET_OUTS);
  // The AVI codecs: names and the audio formats of one audio codec, appended to the caller's
  // container (never cleared); 1 when the engine listed, even nothing.
  virtual BOOL GetAviSupportVideoCodec(CStringList* names);
  virtual BOOL GetAviSupportAudioCodec(CStringList* names);
  virtual BOOL GetAviAudioCodecAttribute(LPCWSTR codec, std::vector<WAVEFORMATEX>* formats);
  // --- audio enhancement of the analog audio path: base answers 0, outputs untouched ---
  // The levels read back as (value, minimum, maximum), whose ranges are the engine's.
  virtual BOOL IsSupportSonabloom() { return 0; }
  virtual BOOL GetAudioVirtualMode(LONG*) { return 0; }
  virtual BOOL SetAudioVirtualMode(bool) { return 0; }
  virtual BOOL GetAudioStereoEffect(LONG*, LONG*, LONG*) { return 0; }
  virtual BOOL SetAudioStereoEffect(LONG) { return 0; }
  virtual BOOL GetAudioBassLevel(LONG*, LONG*, LONG*) { return 0; }
  virtual BOOL SetAudioBassLevel(LONG) { return 0; }
  virtual BOOL GetAudioTrebleLevel(LONG*, LONG*, LONG*) { return 0; }
  virtual BOOL SetAudioTrebleLevel(LONG) { return 0; }

  // --- RDS of FM radio: preview only ---
  virtual BOOL IsRdsSupported(LONG* supported);
  virtual BOOL IsRdsAvailable(LONG* available);
  virtual BOOL SetNotifyRdsEvent(HWND window, UINT message);
  virtual BOOL ActiveRds(LONG on);
  virtual BOOL IsRdsActive(LONG* active);

  // --- the engine's Windows Media profiles, appended (never cleared): base answers 0 ---
  virtual BOOL GetWMFSystemProfile(std::vector<ZANTITV::PROGRAM::WmfProfileInfo>* profiles);
  // --- equaliser and spectrum analyser, with twins for a sub-programme of the multi-programme
  // view (its index first): no card offers them, every class answers 0, outputs untouched ---
  virtual BOOL IsAudioEffectSupported(LONG*) { return 0; }
  virtual BOOL GetFrequencyStrength(LONG, LONG*) { return 0; }
  virtual BOOL SetSpectrumAnalyzeState(LONG) { return 0; }
  virtual BOOL GetSpectrumAnalyzeState(LONG*) { return 0; }
  virtual BOOL SetEq(LONG, LONG) { return 0; }
  virtual BOOL GetEq(LONG, LONG*) { return 0; }
  virtual BOOL IsSubProgramAudioEffectSupported(LONG, LONG*) { return 0; }
  virtual BOOL GetSubProgramFrequencyStrength(LONG, LONG, LONG*) { return 0; }
  virtual BOOL SetSubProgramSpectrumAnalyzeState(LONG, LONG) { return 0; }
  virtual BOOL GetSubProgramSpectrumAnalyzeState(LONG, LONG*) { return 0; }
  virtual BOOL SetSubProgramEq(LONG, LONG, LONG) { return 0; }
  virtual BOOL GetSubProgramEq(LONG, LONG, LONG*) { return 0; }

  // --- digital TV system and quality, DiSEqC: base answers 0 ---
  virtual BOOL GetDtvSignalQuality(LONG*) { return 0; }
  virtual BOOL GetSupportDtvSystem(LONG*) { return 0; }
  virtual BOOL GetDtvSystem(LONG*) { return 0; }
  virtual BOOL SetDtvSystem(LONG) { return 0; }
  virtual BOOL IsDualDtvSystem(LONG*) { return 0; }
  virtual BOOL IsMultiDtvSystem(LONG*) { return 0; }
  // The values are read through the pointers; a received message is written only on success.
  virtual BOOL SetDiseqCToneBurst(const LONG*) { return 0; }
  virtual BOOL SetDiSEqCRepeats(const LONG*) { return 0; }
  virtual BOOL SendDiSEqCCommand(const zoutside::engine::DiseqcCommand*) { return 0; }
  virtual BOOL ReceiveDiSEqCCommand(zoutside::engine::DiseqcCommand*) { return 0; }
  virtual BOOL IsSupportDiSEqC() { return 0; }

  // --- conditional access on the digital graph: base answers 0 ---
  // The polled module; the blocks are the caller's, filled by the engine.
  virtual BOOL PavoCaInit() { return 0; }
  virtual BOOL PavoCaClose() { return 0; }
  virtual BOOL PavoCaIoCtl(CaStatusBlockBytes*) { return 0; }
  virtual BOOL PavoCaMmiCtl(CaMmiControlBlockBytes*) { return 0; }
  virtual BOOL PavoCaSystemId(LONG) { return 0; }
  virtual BOOL PavoCaCloseMmi() { return 0; }
  virtual BOOL PavoCaDisplay(CaDisplayBlockBytes*) { return 0; }
  virtual BOOL PavoCaEnterMenu() { return 0; }
  // The text is usually a PIN: it is passed on and never logged.
  virtual BOOL PavoCaSendCurrentAnswerText(const char*, BYTE) { return 0; }
  virtual BOOL PavoCaSetDisplayAck() { return 0; }
  virtual BOOL PavoCaGetDisplayAck() { return 0; }
  virtual BOOL PavoCaSendSelectedChoice(BYTE) { return 0; }  // 1-based; 0 cancels
  virtual BOOL PavoCaSendMisc(LONG, LONG) { return 0; }
  // The module per CI slot (0 or 1), reporting by callbacks on engine threads. The device keeps
  // neither function nor user pointer: the user pointer must stay valid until a null
  // registration has returned, after which no call of it runs.
  virtual BOOL ZantiCaInit() { return 0; }
  virtual BOOL ZantiCaClose() { return 0; }
  virtual BOOL ZantiCaEnterMenu(BYTE) { return 0; }
  virtual BOOL ZantiCaCloseMenu(BYTE) { return 0; }
  virtual BOOL ZantiCaSendCurrentAnswerText(BYTE, const char*, BYTE) { return 0; }  // never logged
  virtual BOOL ZantiCaSendSelectedChoice(BYTE, BYTE) { return 0; }
  virtual BOOL ZantiCaSetStatusCallback(CaDataProc, void*) { return 0; }
  virtual BOOL ZantiCaSetMmiDataCallback(CaDataProc, void*) { return 0; }
  // Two CI slots: support, the CAM standards (slot 1, slot 2, current, 0) and which slots hold
  // a module.
  virtual BOOL IsSupportDualCAM() { return 0; }
  virtual BOOL SetCamStandard(const LONG*, const LONG*, const LONG*, const LONG*) { return 0; }
  virtual BOOL GetCamSlotsExistence(LONG*, LONG*) { return 0; }
  // The DVB-C blind scan: the procedure, then start, first and last frequency, step, first and
  // last symbol rate, its step, modulation mask, read through the pointers, and the context.
  virtual BOOL DvbcBlindScan(DvbcBlindScanProc, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*,
                             const LONG*, const LONG*, const LONG*, void* const*) {
    return 0;
  }
  virtual BOOL DvbcBlindScanW(DvbcBlindScanProc, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*,
                              const LONG*, const LONG*, const LONG*, void* const*) {
    return 0;
  }

  // --- enhanced renderer ---
  virtual BOOL IsEvr(LONG* present);
  virtual BOOL EvrRepaintVideo();
  virtual BOOL EvrSetFullScreen(LONG on);
  virtual BOOL EvrGetFullScreen(LONG* on);
  virtual BOOL EvrSetNonLinerStretch(LONG on);
  virtual BOOL EvrGetNonLinerStretch(LONG* on);
  // The same on the picture-in-picture preview of file playback; 0 without one.
  virtual BOOL IsPipEvr(LONG* present);
  virtual BOOL EvrRepaintPipVideo();
  virtual BOOL EvrSetPipFullScreen(LONG on);
  virtual BOOL EvrGetPipFullScreen(LONG* on);
  virtual BOOL EvrSetPipNonLinerStretch(LONG on);
  virtual BOOL EvrGetPipNonLinerStretch(LONG* on);
  // The same on one picture of the multi-programme view.
  virtual BOOL IsZonviewEvr(LONG index, LONG* present);
  virtual BOOL EvrRepaintZonviewVideo(LONG index);
  virtual BOOL EvrSetZonviewFullScreen(LONG index, LONG on);
  virtual BOOL EvrGetZonviewFullScreen(LONG index, LONG* on);
  virtual BOOL EvrSetZonviewNonLinerStretch(LONG index, LONG on);
  virtual BOOL EvrGetZonviewNonLinerStretch(LONG index, LONG* on);

  // --- digital stream mute, of the whole stream or one sub-stream: base answers 0 ---
  virtual BOOL DTVSetStreamMute(LONG) { return 0; }
  virtual BOOL DTVGetStreamMute(LONG*) { return 0; }
  virtual BOOL DTVSetSubStreamMute(LONG, LONG) { return 0; }
  virtual BOOL DTVGetSubStreamMute(LONG, LONG*) { return 0; }

  // --- renderer and decoder choice: handed to the graph of the current input ---
  // Each card class; the codes and names are the engine's and pass through unchanged.
  virtual BOOL SetTimeshiftMode(int mode) = 0;
  virtual BOOL SetVideoRender(int code) = 0;
  // Default 0 without an engine call; the classes with an analog graph override it.
  virtual BOOL SetAudioRender(LONG) { return 0; }
  virtual BOOL SetVideoDecoder(LPCWSTR name) = 0;
  virtual BOOL SetAudioDecoder(LPCWSTR name) = 0;
  virtual BOOL SetOSDMode(int mode) = 0;

  // --- multi-programme view of one tuner: base answers 0, outputs untouched ---
  // The digital classes pass each call to the view of their digital graph.
  virtual BOOL IsSupportZonview() { return 0; }
  virtual BOOL InitZonview(LONG) { return 0; }
  virtual BOOL FreeZonview() { return 0; }
  virtual BOOL GetZonviewNumber(LONG*) { return 0; }
  // A task-memory array of *count 276-byte records into *list; the caller frees it.
  virtual BOOL GetZonviewServiceInfo(LONG*, BYTE**) { return 0; }
  virtual BOOL SetZonviewService(LONG, zoutside::engine::ZonviewServiceInfoBytes) { return 0; }
  virtual BOOL SetZonviewParentWindow(LONG, HWND, LONG, LONG) { return 0; }
  virtual BOOL GetZonviewChildWindow(LONG, HWND*) { return 0; }
  virtual BOOL SetZonviewVideoRect(LONG, RECT) { return 0; }
  virtual BOOL GetZonviewVideoRect(LONG, RECT*) { return 0; }
  virtual BOOL IsZonviewCaptureImageSupported(LONG, LONG*) { return 0; }
  // A task-memory BMP file into *image; the caller frees it.
  virtual BOOL CaptureZonviewImage(LONG, BYTE**) { return 0; }
  virtual BOOL SetZonviewMute(LONG, LONG) { return 0; }
  virtual BOOL GetZonviewMute(LONG, LONG*) { return 0; }
  virtual BOOL SetZonviewAudioMix(LONG, LONG) { return 0; }
  virtual BOOL GetZonviewAudioMix(LONG, LONG*) { return 0; }
  virtual BOOL SetZonviewNextAudio(LONG) { return 0; }
  virtual BOOL GetZonviewAudioCurrentIndex(LONG, LONG*) { return 0; }
  virtual BOOL GetZonviewAudioCount(LONG, LONG*) { return 0; }
  // language4 (may be null): three characters and a terminator.
  virtual BOOL GetZonviewAudioPID(LONG, LONG, LONG*, LONG*, LPWSTR) { return 0; }
  virtual BOOL SetZonviewVideoDestPos(LONG, const RECT*) { return 0; }

  // --- renderer on-screen items: each card class, on the graph of the current input ---
  virtual BOOL GetOsdItemCount(LONG* count) = 0;
  virtual BOOL GetOsdItemPos(LONG id, LONG* position) = 0;
  // The engine receives the address of item.
  virtual BOOL InsertOsdItem(const zoutside::engine::OsdItemBytes& item, LONG position, LONG* id) = 0;
  // The engine copies the bitmap's pixels during the call and writes the new item's id.
  virtual BOOL AppendOsdItem(const zoutside::engine::OsdItemBytes* item, LONG* id) = 0;
  virtual BOOL UpdateOsdItem(LONG id, HBITMAP bitmap, const RECT* rect) = 0;
  virtual BOOL ShowOsdItem(LONG id, LONG show) = 0;
  virtual BOOL SetOsdDesignSize(LONG width, LONG height) = 0;
  // The renderer's item coordinate space; the caller presets 1280 x 1024, kept on failure.
  virtual BOOL GetOsdDesignSize(LONG* width, LONG* height) = 0;
  virtual BOOL ClearOsdItem(LONG id) = 0;
  virtual BOOL ClearAllOsdItem() = 0;
  virtual BOOL IsOSDAvailable(LONG* available) = 0;
  // Fills the card record's colour-range tables of a source family (analog nonzero) and a
  // renderer code once per device; 1 when filled or nothing was to be done.
  virtual BOOL InitColorControlRange(BOOL analog, int renderer) = 0;

  // --- HD inputs: base answers 0, outputs untouched ---
  virtual BOOL GetHDInputVideoInfo(LONG*, LONG*, LONG*, LONG*) { return 0; }
  virtual BOOL GetCurrentPreviewVideoInfo(LONG*, LONG*, LONG*, LONG*) { return 0; }
  virtual BOOL GetHDInputAudeoInfo(LONG*, LONG*) { return 0; }
  virtual BOOL GetCurrentPreviewAudeoInfo(LONG*, LONG*) { return 0; }
  virtual BOOL ReConnectHDInputPreview() { return 0; }

  // --- the card classes' own hook (video check) ---
  virtual BOOL CheckVideo(LONG* value) = 0;

  // --- plain members for the card classes and the control layer ---
  // The initialised hardware interface with a reference (the caller keeps it), or null.
  IZantiApi* GetZantiAPI();
  // Stops and closes the stored hardware interface and clears it.
  void ReleaseZantiAPI();
  // Stores both; answers the context.
  void* SetEPGCallback(EpgCallback callback, void* context);
  BOOL IsSupportLatencyTimer();
  BOOL GetLatencyTimer(LONG* value);
  BOOL SetLatencyTimer(LONG value);
  BOOL IsDeinterlaceSupported(LONG* supported);
  BOOL IsDeinterlaceEnable(LONG* enabled);
  BOOL EnableDeinterlace(LONG enable);
  BOOL IsNoiseReductionSupported(LONG* supported);
  BOOL IsNoiseReductionEnable(LONG* enabled);
  BOOL EnableNoiseReduction(LONG enable);

 protected:
  // The current state's engine interface, or null without a state or on a failed lookup.
  template <typename I>
  CComPtr<I> StateInterface() const;
  LPCWSTR LogName() const;
  int LogNumber() const;

  ZANTITV::LOG::Logger* m_pLogger;
  IUnknown* m_pCaptureFilters[5] = {};
  char m_EngineName1[128] = {};
  char m_EngineName2[128] = {};
  std::unique_ptr<CardInfo> m_pCardInfo;
  CComPtr<IZantiApi> m_pHWInterface;
  std::unique_ptr<TVDeviceState> m_pCurrentState;
  EpgCallback m_pEpgCallback = nullptr;
  void* m_pEpgContext = nullptr;
  BYTE m_FirstInitial = 1;
  DWORD m_CaptureBlockWord = 0;  // 1 once DeviceCreate obtained the filters

 private:
  CString logName_;  // the record's name, for the log lines
  template <typename Call>
  BOOL OnSignal(Call call);
  // The forwarding pattern: the state's interface I, any success code of call counts.
  template <typename I, typename Call>
  BOOL Forward(Call call);
  PlayBackState* PlaybackState() const;
  PreviewState* PipPreview() const;  // the playback state's preview, or null
  // The forwarding pattern limited to one or two state codes.
  template <typename I, typename Call>
  BOOL ForwardIn(int code1, int code2, Call call);
  template <typename Call>
  BOOL OnLatencyTimer(Call call);
};

// Names of source kinds: the card classes' entry names ("Unknow" from 9 on) and the control
// layer's current-input names (every kind); "Unknow" outside 1-13.
CString GetSourceTypeName(int kind);
CString GetSourceTypeNameEx(const int& kind);

// The destination that fits a 16:9 picture into a 4:3 window of this size (integer steps).
RECT ZoomTo43Destination(LONG width, LONG height);

template <typename I>
CComPtr<I> TVDevice::StateInterface() const {
  CComPtr<I> p;
  if (m_pCurrentState &&
      FAILED(m_pCurrentState->GetGraphInterface(zplatform::com::IidOf<I>(), reinterpret_cast<void**>(&p))))
    p.Release();
  return p;
}

template <typename I, typename Call>
BOOL TVDevice::Forward(Call call) {
  CComPtr<I> p = StateInterface<I>();
  return p && SUCCEEDED(call(p.p)) ? 1 : 0;
}

}  // namespace ZANTITV::DEVICE
