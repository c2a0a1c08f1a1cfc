// MorlOperationTable.h: the control object's plain forwards, one row each: the result type,
// the name of the layer operation it hands every argument to (device index first, the rest
// unchanged) and the argument types after the index. No row tests the index: the layer's own
// index test answers 0 for a device that is not loaded. Without a layer (before Init, after
// Uninit) every row answers its result type's zero. Below them the forwards without an index
// and the encoder capability queries, which choose the combo half first.
#pragma once

#include "engine/control/LayerOperationTable.h"

// clang-format off
#define ZANTI_MORL_FORWARDS(P) \
  P(ZANTITV::DEVICE::InSourceEntry, GetCurrentInSource, ()) \
  P(BOOL, GetRecordParams, (zoutside::engine::RecordParamsBytes*, int*)) \
  P(BOOL, SetVideoDestPos, (const RECT&)) \
  P(BOOL, SetPIPPreview, (HWND, BOOL)) \
  P(BOOL, ClosePIPPreview, ()) \
  P(BOOL, SetPIPVideoWindow, (HWND)) \
  P(BOOL, ResizePIPVideoWindow, (LONG, LONG, LONG, LONG)) \
  P(BOOL, SetPIPAspectRatioMode, (LONG)) \
  P(BOOL, SetPIPVideoDestPos, (const RECT&)) \
  P(BOOL, SetInChannel, (DWORD)) \
  P(BOOL, SetInChannel, (LONG)) \
  P(BOOL, GetCurrentFrequency, (LONG*)) \
  P(BOOL, GetCurrentProgram, (LONG, ZANTITV::PROGRAM::BaseProgramInfo*)) \
  P(BOOL, GetCurrentProgram, (ZANTITV::PROGRAM::BaseProgramInfo*)) \
  P(BOOL, CheckProgramParsingOK, (LONG*, LONG*)) \
  P(BOOL, SetRRTStoragePath, (LPCWSTR)) \
  P(BOOL, SetNotifyRRTChange, (HWND, UINT)) \
  P(BOOL, SetFMScanRange, (const LONG*, const LONG*)) \
  P(BOOL, AutoScan, (AnalogScanProc, LONG, void*)) \
  P(BOOL, SatelliteAutoScanW, (SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*)) \
  P(BOOL, SatelliteAutoScan, (SatelliteScanProc, LONG, LONG, LONG, LONG, LONG, LONG, LONG, void*)) \
  P(BOOL, GetSignalPresent, (LONG*, LONG*, LONG*)) \
  P(BOOL, GetColorKey, (DWORD*)) \
  P(BOOL, Is3dPresenterEnabled, ()) \
  P(BOOL, GetCurrentDuration, (double*)) \
  P(BOOL, GetCurrentPosition, (double*)) \
  P(BOOL, SetCurrentPosition, (double)) \
  P(BOOL, GetDetectTVFormat, (LONG*)) \
  P(BOOL, GetDecoderTVFormat, (LONG*)) \
  P(BOOL, GetTunerTVFormat, (LONG*)) \
  P(BOOL, GetAvailableTVAudioModes, (LONG*)) \
  P(BOOL, GetHardwareSupportedTVAudioModes, (LONG*)) \
  P(BOOL, GetMute, (BOOL*)) \
  P(BOOL, SetMute, (BOOL)) \
  P(BOOL, GetPIPMute, (BOOL*)) \
  P(BOOL, SetPIPMute, (BOOL)) \
  P(BOOL, CanCaptureImage, (LONG*)) \
  P(BOOL, CaptureImage, (BYTE**)) \
  P(BOOL, SetAudioChannel, (LONG)) \
  P(BOOL, GetAudioChannel, (LONG*)) \
  P(BOOL, GetColorControlRange, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  P(BOOL, GetFileName, (CString*)) \
  P(BOOL, GetAudioCurrentIndex, (LONG*)) \
  P(BOOL, GetAudioPID, (LONG, LONG*, LONG*, LPWSTR*)) \
  P(BOOL, GetAudioPID, (LONG*)) \
  P(BOOL, GetDigitalAudioCount, (LONG*)) \
  P(BOOL, GetVideoInfo, (zoutside::engine::VideoInfoBlockBytes*)) \
  P(BOOL, CheckSpace, (int)) \
  P(BOOL, IsNoiseReductionSupported, (LONG*)) \
  P(BOOL, EnableNoiseReduction, (LONG)) \
  P(BOOL, IsDVBSubtitleEnable, (LONG*)) \
  P(BOOL, EnableDVBSubtitle, (LONG)) \
  P(BOOL, GetDVBSubtitleCurrentPage, (LONG*)) \
  P(BOOL, GetDVBSubtitlePageCount, (LONG*)) \
  P(BOOL, IsSupportTeletext, (LONG*)) \
  P(BOOL, EnableTeletext, (LONG)) \
  P(BOOL, IsSupportClosedCaption, (LONG*)) \
  P(BOOL, IsClosedCaptionEnable, (LONG*)) \
  P(BOOL, SetCCDumpState, (LONG)) \
  P(BOOL, SetCCFileNameW, (const CString&, LONG, LONG)) \
  P(BOOL, SetCCServiceType, (LONG)) \
  P(BOOL, SetDTVCCServiceType, (LONG)) \
  P(BOOL, SetDTVCCAttribute, (LONG, LONG)) \
  P(BOOL, SetCCUsedMode, (LONG)) \
  P(BOOL, GetDirectShowEvent, (LONG*, LONG*, LONG*)) \
  P(BOOL, IsRdsSupported, (LONG*)) \
  P(BOOL, SetNotifyRdsEvent, (HWND, UINT)) \
  P(BOOL, ActiveRds, (LONG)) \
  P(BOOL, GetWMFSystemProfile, (std::vector<ZANTITV::PROGRAM::WmfProfileInfo>*)) \
  P(BOOL, GetDtvSignalQuality, (LONG*)) \
  P(BOOL, AppendOsdItem, (const zoutside::engine::OsdItemBytes*, LONG*)) \
  P(BOOL, UpdateOsdItem, (LONG, HBITMAP, const RECT*)) \
  P(BOOL, GetOsdDesignSize, (LONG*, LONG*)) \
  P(BOOL, ClearOsdItem, (LONG)) \
  P(BOOL, IsOSDAvailable, (LONG*)) \
  P(BOOL, InitColorControlRange, (BOOL, int)) \
  P(BOOL, PavoCaInit, ()) \
  P(BOOL, PavoCaClose, ()) \
  P(BOOL, PavoCaIoCtl, (CaStatusBlockBytes*)) \
  P(BOOL, PavoCaMmiCtl, (CaMmiControlBlockBytes*)) \
  P(BOOL, PavoCaCloseMmi, ()) \
  P(BOOL, PavoCaDisplay, (CaDisplayBlockBytes*)) \
  P(BOOL, PavoCaEnterMenu, ()) \
  P(BOOL, PavoCaSendCurrentAnswerText, (const char*, BYTE)) \
  P(BOOL, PavoCaSetDisplayAck, ()) \
  P(BOOL, PavoCaSendSelectedChoice, (BYTE)) \
  P(BOOL, ZantiCaInit, ()) \
  P(BOOL, ZantiCaClose, ()) \
  P(BOOL, ZantiCaEnterMenu, (BYTE)) \
  P(BOOL, ZantiCaCloseMenu, (BYTE)) \
  P(BOOL, ZantiCaSendCurrentAnswerText, (BYTE, const char*, BYTE)) \
  P(BOOL, ZantiCaSendSelectedChoice, (BYTE, BYTE)) \
  P(BOOL, ZantiCaSetStatusCallback, (CaDataProc, void*)) \
  P(BOOL, ZantiCaSetMmiDataCallback, (CaDataProc, void*)) \
  P(BOOL, IsEvr, (LONG*)) \
  P(BOOL, EvrRepaintVideo, ()) \
  P(BOOL, EvrSetFullScreen, (LONG)) \
  P(BOOL, IsPipEvr, (LONG*)) \
  P(BOOL, EvrRepaintPipVideo, ()) \
  P(BOOL, IsZonviewEvr, (LONG, LONG*)) \
  P(BOOL, EvrRepaintZonviewVideo, (LONG)) \
  P(BOOL, DTVSetStreamMute, (LONG)) \
  P(BOOL, DTVGetStreamMute, (LONG*)) \
  P(BOOL, DTVSetSubStreamMute, (LONG, LONG)) \
  P(BOOL, DTVGetSubStreamMute, (LONG, LONG*)) \
  P(BOOL, GetHDInputVideoInfo, (LONG*, LONG*, LONG*, LONG*)) \
  P(BOOL, GetCurrentPreviewVideoInfo, (LONG*, LONG*, LONG*, LONG*)) \
  P(BOOL, GetHDInputAudeoInfo, (LONG*, LONG*)) \
  P(BOOL, GetCurrentPreviewAudeoInfo, (LONG*, LONG*)) \
  P(BOOL, IsSupportDualCAM, ()) \
  P(BOOL, GetCamSlotsExistence, (LONG*, LONG*)) \
  P(BOOL, DvbcBlindScanW, \
    (DvbcBlindScanProc, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, const LONG*, \
     const LONG*, void* const*)) \
  P(int, GetAudioInputCount, (LONG*)) \
  P(int, GetAudioInputName, (LONG, LPWSTR)) \
  P(BOOL, SetTeletextDisplayMode, (LONG)) \
  P(BOOL, SetTeletextCurrentPage, (LONG, LONG)) \
  P(BOOL, GetTeletextCurrentPage, (LONG*, LONG*)) \
  P(BOOL, SetTeletextAnswerMode, (LONG)) \
  P(BOOL, GetTeletextAnswerMode, (LONG*)) \
  P(BOOL, SetTeletextHoldPage, (LONG)) \
  P(BOOL, SetTeletextActionButton, (LONG)) \
  P(BOOL, SetTeletextDrawBackgroundMode, (LONG)) \
  P(BOOL, JumpTeletextPage, (LONG)) \
  P(BOOL, SetNotifyTeletextPageEvent, (TeletextPageProc, void*)) \
  P(BOOL, ActivateTeletextAtPosition, (LONG, LONG)) \
  P(BOOL, SetTeletextSubtitlePage, (LONG, LONG, LONG)) \
  P(BOOL, GetTeletextSubtitlePage, (LONG*, LONG*, LONG*)) \
  P(BOOL, SetTeletextCurrentCountry, (LPCWSTR)) \
  P(BOOL, SetVideoRender, (int)) \
  P(BOOL, SetAudioRender, (LONG)) \
  P(BOOL, SetTimeshiftMode, (int)) \
  P(BOOL, IsSupportZonview, ()) \
  P(BOOL, InitZonview, (LONG)) \
  P(BOOL, FreeZonview, ()) \
  P(BOOL, GetZonviewServiceInfo, (LONG*, BYTE**)) \
  P(BOOL, SetZonviewService, (LONG, zoutside::engine::ZonviewServiceInfoBytes)) \
  P(BOOL, SetZonviewParentWindow, (LONG, HWND, LONG, LONG)) \
  P(BOOL, SetZonviewVideoRect, (LONG, RECT)) \
  P(BOOL, SetZonviewVideoDestPos, (LONG, const RECT*)) \
  P(BOOL, SetZonviewMute, (LONG, LONG)) \
  P(BOOL, GetZonviewMute, (LONG, LONG*)) \
  P(BOOL, SetZonviewNextAudio, (LONG)) \
  P(BOOL, GetZonviewAudioCurrentIndex, (LONG, LONG*)) \
  P(BOOL, GetZonviewAudioCount, (LONG, LONG*)) \
  P(BOOL, GetZonviewAudioPID, (LONG, LONG, LONG*, LONG*, LPWSTR)) \
  P(BOOL, IsZonviewCaptureImageSupported, (LONG, LONG*)) \
  P(BOOL, CaptureZonviewImage, (LONG, BYTE**)) \
  P(BOOL, GetAviSupportVideoCodec, (CStringList*)) \
  P(BOOL, GetAviSupportAudioCodec, (CStringList*)) \
  P(BOOL, GetAviAudioCodecAttribute, (LPCWSTR, std::vector<WAVEFORMATEX>*)) \
  P(BOOL, IsSupportLatencyTimer, ()) \
  P(BOOL, GetLatencyTimer, (LONG*)) \
  P(BOOL, SetLatencyTimer, (LONG)) \
  P(BOOL, CancelEPGThread, ()) \
  P(DWORD, StartEPGThread, ()) \
  P(BOOL, IsParsingEPG, ()) \
  P(BOOL, GetCurrentEPGRating, (ZANTITV::CONTROL::RatingPairs*, LONG*, LONG*)) \
  P(BOOL, GetCurZonviewEPGRating, (LONG, ZANTITV::CONTROL::RatingPairs*, LONG*, LONG*)) \
  P(BOOL, GetCurDVBZonviewEPGRating, (LONG, LONG*)) \
  P(BOOL, GetCurDVBEPGRating, (LONG*)) \
  P(BOOL, GetRRTCount, (LONG*)) \
  P(BOOL, GetRRT, (LONG, BYTE*)) \
  P(void, Enable2dTo3d, (BOOL)) \
  P(BOOL, Is2dTo3dEnabled, ()) \
  P(BOOL, Is2dTo3dSupport, ()) \
  P(BOOL, GetSupport3DMode, (LONG*)) \
  P(BOOL, GetAvalible3dMode, (LONG*)) \
  P(BOOL, Get3dMode, (LONG*)) \
  P(void, Set2dTo3d, (int)) \
  P(BOOL, Is3dPresenterEnable, ()) \
  P(BOOL, Is3dSupport, ()) \
  P(BOOL, Set3dParam, (BOOL, int, int))

// The forwards without a device index, in the same form.
#define ZANTI_MORL_LAYER_FORWARDS(P) \
  P(void, GetWaveInAudioDeviceNames, (std::vector<CString>*)) \
  P(void, GetWaveInAudioDeviceInputs, (LPCWSTR, std::vector<CString>*, int*)) \
  P(int, GetWaveInAudioDeviceVolume, (LPCWSTR, LPCWSTR, int*)) \
  P(void, GetWaveOutAudioDeviceNames, (std::vector<CString>*)) \
  P(void, GetWaveOutAudioDeviceInputs, (LPCWSTR, std::vector<CString>*)) \
  P(int, GetWaveOutAudioDeviceVolume, (LPCWSTR, LPCWSTR, int*)) \
  P(int, GetAudioDefaultDeviceName, (int, LPWSTR)) \
  P(ZANTITV::CONTROL::GuideLists*, GetEpgList, ())

// The encoder capability queries: the name (also the layer's), the rule that picks the combo
// half and rewrites the first `lead` arguments (analog flag, source kind), and the argument
// types after the index.
#define ZANTI_MORL_FORMAT_QUERIES(Q) \
  Q(GetCardSupportFormat, AnalogTvHalf, 0, (LONG*)) \
  Q(GetMPEG1SupportFormat, AnalogTvHalf, 0, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetMPEG2SupportFormat, AnalogTvHalf, 0, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetVCDSupportFormat, AnalogTvHalf, 0, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetSVCDSupportFormat, AnalogTvHalf, 0, (LONG, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetDVDSupportFormat, AnalogTvHalf, 0, \
    (LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetCapturePinSupportFormat, AnalogTvHalf, 0, (LONG, LONG*, LONG*)) \
  Q(GetH264SupportProfile, H264Half, 1, (int, LONG, LONG*, LONG*, LONG*)) \
  Q(GetH264SupportFormat, H264Half, 1, \
    (int, LONG, LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetH264SupportFormatEx, H264ExHalf, 2, \
    (int, LONG, LONG, LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(IsH264SupportFormatEx, H264ExHalf, 2, \
    (int, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG)) \
  Q(GetH264SupportParamEx, H264ExHalf, 2, (int, LONG, LONG, LONG*, LONG*, LONG*)) \
  Q(IsMPEG2SupportFormatEx, Mpeg2ExHalf, 1, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG)) \
  Q(GetMPEG2SupportFormatEx, KindExHalf, 1, \
    (LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*)) \
  Q(GetCapturePinSupportFormatEx, CapturePinExHalf, 1, (LONG, LONG, LONG*, LONG*)) \
  Q(IsTimeShiftSupportFormatEx, KindExHalf, 1, \
    (LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG)) \
  Q(GetTimeShiftSupportFormatEx, KindExHalf, 1, \
    (LONG, LONG, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*, LONG*))
// clang-format on
