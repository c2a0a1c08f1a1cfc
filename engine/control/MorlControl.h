// MorlControl.h: the interface-side control object. The main frame owns one; every page and the
// frame reach the tuner devices only through it. It owns the one Controllayer and keeps, for
// every device index of that layer, one record of interface-side state, in the same order.
// Tuning and state changes take the device's turn (DeviceTurns), so each device has one caller at
// a time from any thread, and a tune announced for a worker goes before a later state change.
// Init runs on the device-initialisation thread before the interface uses a device, hot plug
// and teardown on the UI thread, and callers stop their workers first.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/control/DeviceTurns.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/control/MorlOperationTable.h"
#include "engine/core/CardInfo.h"
#include "engine/core/CommParams.h"
#include "engine/core/device/InSourceEntry.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/CString.h"
#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

// The interface-side state of one device index.
class CDeviceStateInfo : public CObject {
  DECLARE_DYNAMIC(CDeviceStateInfo)
 public:
  CDeviceStateInfo();
  ~CDeviceStateInfo() override;
  CDeviceStateInfo(const CDeviceStateInfo&) = delete;
  CDeviceStateInfo& operator=(const CDeviceStateInfo&) = delete;

  HWND m_hVideoWnd = nullptr;
  CommParams m_CommParams;
  int m_bWaveIn = 0;
  std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> m_pProgram;
  int m_nSourceKind = 0;
  int m_nCountry = 0;
  void* m_pRecordParams = nullptr;  // the caller's block, not owned
  int m_nAudioStandard = 5;
  int m_nAudioModes = 0;
  int m_DefaultColors[5] = {};
  int m_nTunerTVFormat = 0;
};

// One half of a combo card: the device index of the other half.
class CComboDeviceStateInfo : public CDeviceStateInfo {
  DECLARE_DYNAMIC(CComboDeviceStateInfo)
 public:
  explicit CComboDeviceStateInfo(int partner) : m_nPartner(partner) {}
  int m_nPartner;
};

// The block SetInSource takes: the capture parameters and the wave-in flag after them.
struct InSourceBlock {
  CommParams params;
  int waveIn = 0;
};

// State codes of ChangeState2 (and the view-state codes of the callers) and the actions of
// ChangeAction2.
namespace morl_codes {
constexpr int kBlank = 1, kPreview = 2, kRecord = 3, kTimeShift = 4, kPlayback = 5, kPipView = 6, kDvd = 8;
constexpr int kStop = 0, kPause = 1, kRun = 2;
}  // namespace morl_codes

namespace morl_detail {
// What a forward answers without a layer: the result type's zero.
template <typename R>
R NoLayerAnswer() {
  if constexpr (!std::is_void_v<R>) return R{};
}
}  // namespace morl_detail

class CMorlControl : public ZANTITV::CONTROL::DiseqcDeviceControl {
 public:
  // fileChangeMessage: what StartRecord hands, with the video window, to the layer (1561).
  explicit CMorlControl(UINT fileChangeMessage);
  virtual ~CMorlControl();
  CMorlControl(const CMorlControl&) = delete;
  CMorlControl& operator=(const CMorlControl&) = delete;

  virtual int EnableAC3Support(int index, BOOL enable);

  // The folders where time-shift files are made; Init deletes a leftover "ZantiTS.tmp" in
  // these only, never elsewhere on the file system.
  void SetTimeShiftFolders(std::vector<std::filesystem::path> folders) { m_TimeShiftFolders = std::move(folders); }
  // Builds the layer and one record per loaded device; 1, or 0 with nothing left built.
  int Init(HWND mainWnd, LPCWSTR guideFolder, UINT volumeMessage, LPCWSTR appName, LPCWSTR modulePath,
           LPCWSTR activeDevice);
  void Uninit();
  int GetDeviceCount() override { return RecordCount(); }
  int RecordCount() const { return static_cast<int>(m_DeviceStates.size()); }
  // Loads the cards that arrived under deviceName; appends the new indexes to added.
  BOOL AddDevices(LPCWSTR deviceName, std::vector<int>* added);
  void RemoveDevice(int index);
  int CreateDevice(int index);
  int ReleaseDevice(int index, BOOL bothHalves);
  BOOL IsComboDevice(int index) const;
  int GetComboPartner(int index) const;
  int GetCardInfo(int index, CardInfo* info, BOOL merge);
  std::vector<ZANTITV::DEVICE::InSourceEntry> GetInSources(int index, BOOL merge);
  BOOL IsInSourceSupported(int index, int kind, BOOL merge);
  BOOL IsPairedWithNextDevice(int index);
  BOOL IsPairedWithNextDeviceEx(int index);

  // --- records, without a layer call ---
  void SetVideoWindowHandle(int index, HWND window);
  void SetCommParams(int index, const CommParams& params);
  // The 525-line flag of the device's own capture parameters, which every new state receives;
  // an unknown index changes nothing and reads 0.
  void SetIs525Lines(int index, int is525);
  int GetIs525Lines(int index) const;
  void SetStateCountry(int index, int country);
  int GetStateCountry(int index) const;
  int GetSourceKind(int index) const;
  ZANTITV::PROGRAM::BaseProgramInfo* GetProgramInfo(int index) const;
  void SetRecParam(int index, void* recordParams);
  void* GetRecParam(int index) const;
  void ResetAudioModeFlags(int index);
  void SuspendDevices();
  void ResumeDevices();

  // --- state changes ---
  int StartPreview(int index, const RECT* rect, BOOL run);
  int StartRecord(int index, const RECT* rect, const zoutside::engine::RecordParamsBytes* params, int splitFileSize,
                  BOOL run);
  int StartTimeShift(int index, const RECT* rect, BOOL keepFile, int quality, LPCWSTR fileName, BOOL run, int kind);
  int StartPlayback(int index, const RECT* rect, const std::vector<CString>& files, BOOL ac3, BOOL run);
  int StartDvdPlayback(int index, const RECT* rect, BOOL run);
  int GetTimeShiftFileName(int index, int* further, CString* fileName);
  // The record block a time shift of this quality is made with (width and height of an HD
  // input from the device).
  zoutside::engine::RecordParamsBytes TimeShiftRecordParams(int index, int quality, LPCWSTR fileName, int kind);
  int EnterBlankState(int index);
  int ChangeAction(int index, int action);
  int SetInSource(int index, int kind, const InSourceBlock* block, int number);
  // The capture parameters alone: the device keeps its wave-in flag.
  int SetInSource(int index, int kind, const CommParams& params, int number);
  // --- programme switching and per-programme settings ---
  // The one way to tune a device. Tunes index to program (or stores it for a stopped digital
  // device); viewState 6 silences the picture-in-picture audio instead of the device's during
  // the switch. Any thread: waits for the device's turn, after the tunes announced for it.
  int SetProgram(const int& index, const ZANTITV::PROGRAM::BaseProgramInfo& program, const BOOL& startGuide,
                 const int& viewState);
  using TuneTicket = zanti::control::DeviceTurns::Ticket;
  // Announces a tune that a worker runs later with the ticket, so that the device's state
  // changes asked in the meantime wait for it; a ticket dropped unused withdraws it.
  std::shared_ptr<TuneTicket> AnnounceTune(int index) { return m_Turns.Announce(index); }
  // The announced tune: as SetProgram on the ticket's device, in the ticket's place in the order.
  int SetProgram(TuneTicket& ticket, const ZANTITV::PROGRAM::BaseProgramInfo& program, const BOOL& startGuide,
                 const int& viewState);
  int SetCountry(int index, int country, int audioStandard, int tunerTVFormat);
  int SetTunerTVFormat(int index, int format);
  int SetDecoderTVFormat(int index, int format);
  int SetAspectRatioMode(int index, LONG mode);
  int SetOverScanSize(int index, LONG size);
  int SetColorControlValues(const int& index, const LONG& control, const LONG& value, const LONG& flags);
  int GetCurrentChannel(int index, LONG* channel);
  int GetTunerInputType(int index, LONG* type, LONG input);
  int SetTunerInputType(int index, LONG type, LONG input);
  int SetNextAudioMode(int index, ZANTITV::PROGRAM::BaseProgramInfo* program);
  int RestoreAnalogAudioMode(int index);
  // 0 captions on, 1 off, -1 not supported, -2 not for this TV format, page + 2 the page shown.
  int SwitchSubtitle(int index, int page);
  int SetDualDtvSystem(int index, int kind);
  int IsMultiDtvSystem(int index);
  // --- 3D and the guide worker ---
  int Set3DMode(int mode);
  int Set3DVideoMode(const int values[5]);
  void Set3DInputFormat(int format) { m_n3DInputFormat = format; }
  void Set3DOutputMode(int mode) { m_n3DOutputMode = mode; }
  void PauseEPGThread(BOOL pause);
  // Switches a multi-system device to the digital TV system of kind; 1 when nothing to do.
  int SetDtvSystemBySource(int index, int kind);

  // --- the plain forwards (MorlOperationTable.h) ---
#define ZM_FORWARD_ARGS(...) __VA_OPT__(, ) ZC_ARGS(__VA_ARGS__)
// Without a layer (before Init, after Uninit) each answers the result type's zero.
// The forwards that change what a device shows take its turn (ForwardTurn).
#define ZM_FORWARD(R, Name, types)                                \
  R Name(ZC_PARAMS types) {                                       \
    if (!m_pControllayer) return morl_detail::NoLayerAnswer<R>(); \
    const auto turn = ForwardTurn(#Name, index);                  \
    return m_pControllayer->Name(index ZM_FORWARD_ARGS types);    \
  }
  ZANTI_MORL_FORWARDS(ZM_FORWARD)
#undef ZM_FORWARD

  // --- the encoder capability queries (MorlControlCapabilities.cpp): each goes to the half of
  // a combo card that owns the capability, some with the source kind translated, and hands
  // every other argument to the layer unchanged ---
#define ZM_QUERY_DECLARE(Name, Rule, lead, types) BOOL Name(ZC_PARAMS types);
  ZANTI_MORL_FORMAT_QUERIES(ZM_QUERY_DECLARE)
#undef ZM_QUERY_DECLARE
#undef ZM_FORWARD_ARGS

  // --- forwards without a device index (MorlOperationTable.h), the same without a layer ---
#define ZM_PARAMS_WITHOUT_INDEX(...) ZC_EACH(ZC_PARAM_, ZC_COMMA, __VA_ARGS__)
#define ZM_LAYER_FORWARD(R, Name, types)                          \
  R Name(ZM_PARAMS_WITHOUT_INDEX types) {                         \
    if (!m_pControllayer) return morl_detail::NoLayerAnswer<R>(); \
    return m_pControllayer->Name(ZC_ARGS types);                  \
  }
  ZANTI_MORL_LAYER_FORWARDS(ZM_LAYER_FORWARD)
#undef ZM_LAYER_FORWARD
#undef ZM_PARAMS_WITHOUT_INDEX

  // --- the forms the shell's callers use, beside the layer's ---
  // The number of audio inputs, 0 when it cannot be read.
  LONG GetAudioInputCount(int index);
  // 1 when the device's current state has a video window.
  int GetVideoWindow(int index);
  // The number of rating-region tables, 0 when it cannot be read.
  LONG GetRRTCount(int index);
  // The device index is not used: the volume is the main output's.
  int AddAudioVolume(int /*index*/, int delta) { return AddAudioVolume(delta); }
  int ResizeVideoWindow(int index, LONG left, LONG top, LONG right, LONG bottom);
  BOOL ResizePIPVideoWindow(int index, const RECT& rect);
  BOOL SetZonviewVideoRect(int index, LONG view, LONG left, LONG top, LONG right, LONG bottom);
  BOOL GetInSources(int index, std::vector<ZANTITV::DEVICE::InSourceEntry>* sources, BOOL merge);
  BOOL GetCurrentInSource(ZANTITV::DEVICE::InSourceEntry* source, int index);
  BOOL IsInSourceSupported(int index, int kind, BOOL* supported, BOOL merge);
  // The fifth value of some callers is not used.
  int SetProgram(const int& index, const ZANTITV::PROGRAM::BaseProgramInfo& program, const BOOL& startGuide,
                 const int& viewState, int /*unused*/) {
    return SetProgram(index, program, startGuide, viewState);
  }
  // The conditional-access model holds the device index; a null one answers 0.
  BOOL IsSupportDualCAM(const int* index);
  BOOL GetCamSlotsExistence(const int* index, LONG* slot1, LONG* slot2);
  int SetCamStandard(const int* index, const LONG* standard, const LONG* slot, const LONG* mode, const LONG* ignored);

  // --- operations that add to the layer's ---
  int GetCurrentAction(int index, int* action);
  int GetPIPAction(int index, int* action);
  int GetVideoWindow(int index, HWND* window);
  int ResizeVideoWindow(int index, const RECT& rect);
  int GetVideoWindowPos(int index, RECT* rect);
  int SetMainMute(BOOL mute);
  int GetMainMute(BOOL* mute);
  int SetCamStandard(int index, LONG standard, LONG slot, LONG mode, LONG ignored);
  // Mode 0 reaches the layer whatever mode is given.
  BOOL SetOSDMode(int index, int mode);
  // Writes its entry line to the debugger output first.
  BOOL Set3dVideoCtrl(int index, int value1, int value2);
  // E_FAIL without a layer.
  HRESULT GetInterface(int index, REFIID iid, void** out);
  CString GetDeviceDisplayName(int index) const {
    return m_pControllayer ? m_pControllayer->GetDeviceDisplayName(index) : CString();
  }
  int GetAudioVolume() { return m_pControllayer ? m_pControllayer->GetAudioVolume() : -1; }
  int AddAudioVolume(int delta) { return m_pControllayer ? m_pControllayer->AddAudioVolume(delta) : 0; }

  // --- DiSEqC, for the command table ---
  BOOL SetDiSEqCToneburst(int index, LONG value) override { return m_pControllayer->SetDiSEqCToneburst(index, value); }
  BOOL SetDiSEqCRepeats(int index, LONG count) override { return m_pControllayer->SetDiSEqCRepeats(index, count); }
  BOOL SendDiSEqCCommand(int index, const ZANTITV::CONTROL::DiseqcCommandRecord* command) override {
    return m_pControllayer->SendDiSEqCCommand(index, command);
  }
  BOOL SendDiSEqCCommand(int index, ZANTITV::CONTROL::DiseqcCommandRecord* reply) override {
    return m_pControllayer->SendDiSEqCCommand(index, reply);
  }
  BOOL IsSupportDiSEqC(int index) override { return m_pControllayer->IsSupportDiSEqC(index); }

  // --- recording-format queries ---
  // 1 when the device's encoder accepts the block's format; analog chooses the half of a combo.
  int IsRecordFormatSupported(int index, BOOL is525, const zoutside::engine::RecordParamsBytes& block, BOOL analog);
  int IsRecordFormatSupportedEx(int index, BOOL is525, const zoutside::engine::RecordParamsBytes& block, BOOL analog);
  static int AudioBitRateToMask(int rate, LONG* mask);
  static int SampleRateToMask(int rate, LONG* mask);

  ZANTITV::CONTROL::Controllayer* Layer() const { return m_pControllayer.get(); }
  // The record of a device index; null outside the list.
  CDeviceStateInfo* Record(int index) const;

  bool m_bPerProgramOverscan = false;
  bool m_bPerProgramColor = false;
  int m_n3DMode = 0;
  int m_n3DInputFormat = 2;
  int m_n3DOutputMode = 64;
  int m_n3DVideoMode[5] = {64, 2, 0, 0, 0};
  UINT m_nFileChangeMessage;

 protected:
  // Made by Init; tests give a layer of their own.
  virtual std::unique_ptr<ZANTITV::CONTROL::Controllayer> MakeLayer(const CString& guideFolder);

  // The encoder queries of the layer's direct family, each with the device index and the masks
  // after it in the order the family takes them.
  virtual int LayerIsMPEG1SupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsMPEG2SupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsDVDSupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsVCDSupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsSVCDSupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsCapturePinSupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsH264SupportFormat(int index, const std::vector<LONG>& args);
  virtual int LayerIsMPEG2SupportFormatEx(int index, const std::vector<LONG>& args);
  virtual int LayerIsCapturePinSupportFormatEx(int index, const std::vector<LONG>& args);
  virtual int LayerIsH264SupportFormatEx(int index, const std::vector<LONG>& args);
  virtual int LayerGetCardSupportFormat(int index, LONG* mask);

 private:
  // The half of a combo card that a capability query goes to, rewriting the leading values
  // (analog flag, source kind) the layer is then handed.
  int PartnerWhen(int index, bool (*usePartner)(const CardInfo&));
  int AnalogTvHalf(int index);
  int CapturePinExHalf(int index, LONG& kind);
  int Mpeg2ExHalf(int index, LONG& kind);
  int KindExHalf(int index, LONG& kind);
  int H264Half(int index, int& analog);
  int H264ExHalf(int index, int& analog, LONG& kind);
  // The half of a combo card that a recording-format query goes to.
  int HalfForRecordFormat(int index, BOOL analog);
  int HalfForRecordFormatEx(int index, BOOL* analog);
  bool H264Masks(const zoutside::engine::RecordParamsBytes& block, bool extended, std::vector<LONG>* masks) const;
  void RemoveTimeShiftLeftovers() const;
  // The tune itself, in the device's turn.
  int TuneInTurn(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL startGuide, int viewState);
  // The device's turn for the forwards that start or end a picture-in-picture preview.
  std::optional<zanti::control::DeviceTurns::Hold> ForwardTurn(std::string_view name, int index);
  std::unique_ptr<CDeviceStateInfo> RecordFor(int index);
  // Reads the mute state to carry across a state change; true when it was read.
  bool ReadMute(int index, BOOL* muted);
  void SetUpWindows(int index, const RECT* rect);
  // Builds the state (after the state-specific set-up); the device goes back to blank on failure.
  int BuildState(int index, int stateId, const RECT* rect, BOOL run, const std::function<void()>& setUp,
                 const std::function<void()>& connected = {});
  void PlaybackFullScreen(int index);
  void ApplyPictureSettings(int index);
  // After a digital retune: the programme's audio PID, else the first stream's.
  void KeepAudioPidAmongStreams(int index);
  void ApplyAnalogAudioMode(int index, int mode, LONG available);
  int ToggleClosedCaption(int index);
  // Switches to the wanted system bit when the device offers several (dual: the DVB-T/DMB-TH pair).
  int SwitchDtvSystem(int index, bool dual, LONG wanted);
  int SwitchDvbSubtitle(int index, int page);
  void ApplyDigitalAudio(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program);
  // The layer's power operations of the devices (its direct family).
  int LayerSuspendDevice(int index);
  int LayerResumeDevice(int index);
  // The layer's 3D settings (its direct family).
  int LayerSet3DMode(int mode);
  int LayerSet3DVideoMode(const int values[5]);
  // The layer's main mute (its direct family).
  int LayerSetMainMute(BOOL mute);
  int LayerGetMainMute(BOOL* mute);

  zanti::control::DeviceTurns m_Turns;  // declared first: destroyed after every user
  std::unique_ptr<ZANTITV::CONTROL::Controllayer> m_pControllayer;
  std::vector<std::unique_ptr<CDeviceStateInfo>> m_DeviceStates;
  std::vector<std::filesystem::path> m_TimeShiftFolders;
};
