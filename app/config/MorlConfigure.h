// MorlConfigure.h: CMorlConfigure, the one object through which the program reads and writes
// every persistent setting; each setting is one registry value behind a typed accessor.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/config/ConfigHost.h"
#include "app/config/ConfigValue.h"
#include "app/config/DeviceKey.h"
#include "app/config/RecordFormatProfile.h"
#include "platform/base/CString.h"
#include "platform/registry/RegKey.h"

namespace ZANTITV::LOG {
class Logger;
}

// CMorlConfigure: created by the main frame at module start-up, Init called before anything
// reads a setting, handed by pointer to the pages, the control object and the device thread,
// deleted at shutdown. No lock and no copy of any value: every accessor is one or a few registry
// calls on keys that stay open, and the registry serialises them, so any thread may call it.
//
// Conventions of every accessor unless its comment says otherwise:
// - getters return the Win32 error (0 when read with the expected type, 2 when missing, 13 for
//   another type, 234 for a longer value) and leave their out-value unchanged on any error;
// - flags are one-byte REG_BINARY values read as 1 for nonzero; numbers REG_DWORD; texts REG_SZ
//   (REG_EXPAND_SZ is read too, not expanded);
// - the flag setters of the user, device, "Record" and "Timeshift" values store 1 only for an
//   argument of exactly 1; those of "Ui", "VChip" and "DtvCC" store 1 for any nonzero argument,
//   except SetShowStatusOsd; the wave-in flags and SetIsOnlyCaptureDevice store 1 only for 1;
// - accessors of "Ui", "VChip" and "DtvCC" open the subkey on each call and return 1 when it
//   cannot be opened; those of "Record", "Record\Format" and "Timeshift" return the open's error;
// - setters never create a subkey, except where the comment says so.
// Paths are joined with "/" (this system's separator); key paths keep their backslashes.
class CMorlConfigure {
 public:
  CMorlConfigure();
  // Uses `host` instead of the running system (tests).
  explicit CMorlConfigure(std::unique_ptr<zanti::config::ConfigHost> host);
  virtual ~CMorlConfigure();
  CMorlConfigure(const CMorlConfigure&) = delete;
  CMorlConfigure& operator=(const CMorlConfigure&) = delete;

  // --- the store ---
  // Opens the machine key read-only and the user key, seeds and writes the start-up defaults;
  // false (no key left open) when the program cannot use its settings.
  bool Init();
  // Flushes both keys to disk; 1.
  int Flush();
  // The application folder followed by "/Res": the root of the skin folders.
  CString& GetResPath(CString& path);
  const CString& GetAppPath() const { return m_AppPath; }
  const CString& GetAppFolder() const { return m_AppPath; }
  const CString& GetProgramFolder() const { return m_AppPath; }
  const CString& GetModulePath() const { return m_ModulePath; }
  const CString& GetUserName() const { return m_UserName; }

  // --- device keys: "Device\<id>" below the user key; the id is made safe first ---
  // The device key, made when missing; an empty handle when it cannot be made.
  zanti::config::DeviceKey CreateDeviceKey(LPCWSTR deviceId);
  // As CreateDeviceKey, but empty when the device key does not exist.
  zanti::config::DeviceKey OpenDeviceKey(LPCWSTR deviceId);

  // --- start-up defaults (every start; each value only when missing) ---
  bool InitUserDefaults();
  bool InitUiDefaults();
  bool InitTimeshiftDefaults();
  bool InitVChipDefaults();
  bool InitDtvCCDefaults();
  bool InitRecordDefaults();

  // --- machine key (read only) ---
  LONG GetKorvexVersion(CString& value);
  LONG GetKorvexBuild(CString& value);
  LONG GetApplicationVersion(CString& value);
  LONG GetApplicationBuild(CString& value);
  LONG GetTimeshiftEngine(DWORD* value);
  LONG GetSystemExeSleepAfetrClose(DWORD* value);
  LONG GetTitanWeb(CString& value);
  LONG GetSystemCurrentLanguage(DWORD* value);
  LONG GetSystemVideoRender(DWORD* value);
  LONG GetMaskPath(CString& value);
  // --- user key ---
  LONG GetZantiLogoEnable(DWORD* value); LONG SetZantiLogoEnable(DWORD value);
  LONG GetIsSleepSupported(DWORD* value); LONG SetIsSleepSupported(DWORD value);
  LONG GetDxVASupport(DWORD* value);
  LONG GetExeSleepAfetrClose(DWORD* value); LONG SetExeSleepAfetrClose(DWORD value);
  LONG GetAlwaysOnTop(DWORD* value); LONG SetAlwaysOnTop(DWORD value);
  LONG GetMSQuorvaneWarnning(DWORD* value); LONG SetMSQuorvaneWarnning(DWORD value);
  LONG GetIsOnlyCaptureDevice(DWORD* value); LONG SetIsOnlyCaptureDevice(DWORD value);
  LONG GetSleepMode(DWORD* value); LONG SetSleepMode(DWORD value);
  LONG GetZonviewNumber(DWORD* value);
  LONG GetCurrentLanguage(DWORD* value); LONG SetCurrentLanguage(DWORD value);
  LONG GetSysDefUILanguage(DWORD* value); LONG SetSysDefUILanguage(DWORD value);
  LONG GetVideoRender(DWORD* value); LONG SetVideoRender(DWORD value);
  LONG GetAspectRatioMode(DWORD* value); LONG SetAspectRatioMode(DWORD value);
  LONG GetVolume(DWORD* value); LONG SetVolume(DWORD value);
  LONG GetActiveDevicePnpID(CString& value); LONG SetActiveDevicePnpID(LPCWSTR value);
  LONG GetUserPath(CString& value); LONG SetUserPath(LPCWSTR value);
  LONG GetVideoPlaybackSupport(CString& value); LONG SetVideoPlaybackSupport(LPCWSTR value);
  LONG GetAudioPlaybackSupport(CString& value); LONG SetAudioPlaybackSupport(LPCWSTR value);
  LONG GetSatelliteNativePath(CString& value); LONG SetSatelliteNativePath(LPCWSTR value);
  // --- "Ui": 1 when the subkey cannot be opened ---
  LONG GetPicPath(CString& value); LONG SetPicPath(LPCWSTR value);
  LONG GetVideoPath(CString& value); LONG SetVideoPath(LPCWSTR value);
  LONG GetDvdPath(CString& value); LONG SetDvdPath(LPCWSTR value);
  LONG GetSnapshotPath(CString& value); LONG SetSnapshotPath(LPCWSTR value);
  LONG GetPicEffect(CString& value); LONG SetPicEffect(LPCWSTR value);
  LONG GetPicSortType(DWORD* value); LONG SetPicSortType(DWORD value);
  LONG GetVideoSortType(DWORD* value); LONG SetVideoSortType(DWORD value);
  LONG GetTvRecSortType(DWORD* value); LONG SetTvRecSortType(DWORD value);
  LONG GetRadioRecSortType(DWORD* value); LONG SetRadioRecSortType(DWORD value);
  LONG GetMusicPlaybackMode(DWORD* value); LONG SetMusicPlaybackMode(DWORD value);
  LONG GetMusicSortType(DWORD* value); LONG SetMusicSortType(DWORD value);
  LONG GetScheduleSortType(DWORD* value); LONG SetScheduleSortType(DWORD value);
  LONG GetEpgSearchSortTpte(DWORD* value); LONG SetEpgSearchSortTpte(DWORD value);
  LONG GetSnapshotFormat(DWORD* value); LONG SetSnapshotFormat(DWORD value);
  LONG GetSnapshotIntervals(DWORD* value); LONG SetSnapshotIntervals(DWORD value);
  LONG GetSnapshotTimes(DWORD* value); LONG SetSnapshotTimes(DWORD value);
  LONG GetPicDisplayMode(DWORD* value); LONG SetPicDisplayMode(DWORD value);
  LONG GetPicDisplayTime(DWORD* value); LONG SetPicDisplayTime(DWORD value);
  LONG GetMusicLoop(DWORD* value); LONG SetMusicLoop(DWORD value);
  LONG GetShowEncryptedCh(DWORD* value); LONG SetShowEncryptedCh(DWORD value);
  LONG GetPicSubFolder(DWORD* value); LONG SetPicSubFolder(DWORD value);
  LONG GetPicHideVideo(DWORD* value); LONG SetPicHideVideo(DWORD value);
  LONG GetShowStatusOsd(DWORD* value); LONG SetShowStatusOsd(DWORD value);
  LONG GetVChipTVBlocking(DWORD* value); LONG SetVChipTVBlocking(DWORD value);
  LONG GetVChipBlockUnratedTV(DWORD* value); LONG SetVChipBlockUnratedTV(DWORD value);
  LONG GetVChipSetTVSubRating(DWORD* value); LONG SetVChipSetTVSubRating(DWORD value);
  LONG GetVChipSaveAdvSetting(DWORD* value); LONG SetVChipSaveAdvSetting(DWORD value);
  LONG GetVChipRating(DWORD* value); LONG SetVChipRating(DWORD value);
  LONG GetVChipCurSelRating(DWORD* value); LONG SetVChipCurSelRating(DWORD value);
  LONG GetVChipSubRatingFV(DWORD* value); LONG SetVChipSubRatingFV(DWORD value);
  LONG GetVChipSubRatingD(DWORD* value); LONG SetVChipSubRatingD(DWORD value);
  LONG GetVChipSubRatingL(DWORD* value); LONG SetVChipSubRatingL(DWORD value);
  LONG GetVChipSubRatingS(DWORD* value); LONG SetVChipSubRatingS(DWORD value);
  LONG GetVChipSubRatingV(DWORD* value); LONG SetVChipSubRatingV(DWORD value);
  LONG GetClosedCaptionMode(DWORD* value); LONG SetClosedCaptionMode(DWORD value);
  LONG GetClosedCaptionPath(CString& value); LONG SetClosedCaptionPath(LPCWSTR value);
  LONG SetSaveClosedCaption(DWORD value);
  // --- "VChip" and "DtvCC": 1 when the subkey cannot be opened ---
  LONG GetUiChanged(DWORD* value); LONG SetUiChanged(DWORD value);
  LONG GetServiceType(DWORD* value); LONG SetServiceType(DWORD value);
  LONG GetFontSize(DWORD* value); LONG SetFontSize(DWORD value);
  LONG GetFontStyle(DWORD* value); LONG SetFontStyle(DWORD value);
  LONG GetForegroundColor(DWORD* value); LONG SetForegroundColor(DWORD value);
  LONG GetBackgroundColor(DWORD* value); LONG SetBackgroundColor(DWORD value);
  LONG GetForegroundOpacity(DWORD* value); LONG SetForegroundOpacity(DWORD value);
  LONG GetBackgroundOpacity(DWORD* value); LONG SetBackgroundOpacity(DWORD value);
  LONG GetEdgeColor(DWORD* value); LONG SetEdgeColor(DWORD value);
  LONG GetEdgeType(DWORD* value); LONG SetEdgeType(DWORD value);
  // --- "Record" and "Timeshift": the open's error when the subkey is missing ---
  LONG GetSavedPath(CString& value); LONG SetSavedPath(LPCWSTR value);
  LONG GetRecordTime(DWORD* value); LONG SetRecordTime(DWORD value);
  LONG GetSplitFileSize(DWORD* value); LONG SetSplitFileSize(DWORD value);
  LONG GetSaveTimeshiftFile(DWORD* value); LONG SetSaveTimeshiftFile(DWORD value);
  LONG GetTimeshiftQuality(DWORD* value); LONG SetTimeshiftQuality(DWORD value);
  LONG GetHdmiTimeshiftQuality(DWORD* value); LONG SetHdmiTimeshiftQuality(DWORD value);
  // --- device key values (key from CreateDeviceKey/OpenDeviceKey) ---
  LONG GetIsNTSC(CRegKey* key, DWORD* value); LONG SetIsNTSC(CRegKey* key, DWORD value);
  LONG GetIsFirstRun(CRegKey* key, DWORD* value); LONG SetIsFirstRun(CRegKey* key, DWORD value);
  LONG GetIsQuil3DFirstRun(CRegKey* key, DWORD* value); LONG SetIsQuil3DFirstRun(CRegKey* key, DWORD value);
  LONG GetIsFmRadio(CRegKey* key, DWORD* value); LONG SetIsFmRadio(CRegKey* key, DWORD value);
  LONG GetIsPipDevice(CRegKey* key, DWORD* value); LONG SetIsPipDevice(CRegKey* key, DWORD value);
  LONG GetIsLoopbackDevice(CRegKey* key, DWORD* value); LONG SetIsLoopbackDevice(CRegKey* key, DWORD value);
  LONG GetGlobalAnalogOverscan(CRegKey* key, DWORD* value); LONG SetGlobalAnalogOverscan(CRegKey* key, DWORD value);
  LONG GetGlobalDigitalOverscan(CRegKey* key, DWORD* value); LONG SetGlobalDigitalOverscan(CRegKey* key, DWORD value);
  LONG GetGlobalAnalogColor(CRegKey* key, DWORD* value); LONG SetGlobalAnalogColor(CRegKey* key, DWORD value);
  LONG GetGlobalDigitalColor(CRegKey* key, DWORD* value); LONG SetGlobalDigitalColor(CRegKey* key, DWORD value);
  LONG GetIsHDUseWaveIn(CRegKey* key, DWORD* value); LONG SetIsHDUseWaveIn(CRegKey* key, DWORD value);
  LONG GetIsHDUseDefault(CRegKey* key, DWORD* value); LONG SetIsHDUseDefault(CRegKey* key, DWORD value);
  LONG GetIsSDUseWaveIn(CRegKey* key, DWORD* value); LONG SetIsSDUseWaveIn(CRegKey* key, DWORD value);
  LONG GetIsSDUseDefault(CRegKey* key, DWORD* value); LONG SetIsSDUseDefault(CRegKey* key, DWORD value);
  LONG SetRemoveDigitalRadio(CRegKey* key, DWORD value);
  LONG GetLoopbackPlaybackDevice(CRegKey* key, CString& value); LONG SetLoopbackPlaybackDevice(CRegKey* key, LPCWSTR value);
  LONG GetLoopbackPlaybackInput(CRegKey* key, CString& value); LONG SetLoopbackPlaybackInput(CRegKey* key, LPCWSTR value);
  LONG GetLoopbackRecordDevice(CRegKey* key, CString& value); LONG SetLoopbackRecordDevice(CRegKey* key, LPCWSTR value);
  LONG GetLoopbackRecordInput(CRegKey* key, CString& value); LONG SetLoopbackRecordInput(CRegKey* key, LPCWSTR value);
  LONG GetWaveInHDRecordDevice(CRegKey* key, CString& value); LONG SetWaveInHDRecordDevice(CRegKey* key, LPCWSTR value);
  LONG GetWaveInHDRecordInput(CRegKey* key, CString& value); LONG SetWaveInHDRecordInput(CRegKey* key, LPCWSTR value);
  LONG GetWaveInSDRecordDevice(CRegKey* key, CString& value); LONG SetWaveInSDRecordDevice(CRegKey* key, LPCWSTR value);
  LONG GetWaveInSDRecordInput(CRegKey* key, CString& value); LONG SetWaveInSDRecordInput(CRegKey* key, LPCWSTR value);
  LONG GetDvbcRegion(CRegKey* key, CString& value); LONG SetDvbcRegion(CRegKey* key, LPCWSTR value);
  LONG GetDvbcProvider(CRegKey* key, CString& value); LONG SetDvbcProvider(CRegKey* key, LPCWSTR value);
  LONG GetLoopbackPlaybackVolume(CRegKey* key, DWORD* value); LONG SetLoopbackPlaybackVolume(CRegKey* key, DWORD value);
  LONG GetLoopbackRecordVolume(CRegKey* key, DWORD* value); LONG SetLoopbackRecordVolume(CRegKey* key, DWORD value);
  LONG GetAnalogTvOverscan(CRegKey* key, DWORD* value); LONG SetAnalogTvOverscan(CRegKey* key, DWORD value);
  LONG GetDigitalTvOverscan(CRegKey* key, DWORD* value); LONG SetDigitalTvOverscan(CRegKey* key, DWORD value);
  LONG GetCountryCode(CRegKey* key, DWORD* value); LONG SetCountryCode(CRegKey* key, DWORD value);
  LONG GetInputSource(CRegKey* key, DWORD* value); LONG SetInputSource(CRegKey* key, DWORD value);
  LONG GetInputSourceIdx(CRegKey* key, DWORD* value); LONG SetInputSourceIdx(CRegKey* key, DWORD value);
  LONG GetCompositeFormat(CRegKey* key, DWORD* value); LONG SetCompositeFormat(CRegKey* key, DWORD value);
  LONG GetSVideoFormat(CRegKey* key, DWORD* value); LONG SetSVideoFormat(CRegKey* key, DWORD value);
  LONG GetComponentFormat(CRegKey* key, DWORD* value); LONG SetComponentFormat(CRegKey* key, DWORD value);
  LONG GetHdmiFormat(CRegKey* key, DWORD* value); LONG SetHdmiFormat(CRegKey* key, DWORD value);
  LONG GetAnalogSourceType(CRegKey* key, DWORD* value); LONG SetAnalogSourceType(CRegKey* key, DWORD value);
  LONG GetAtscSourceType(CRegKey* key, DWORD* value); LONG SetAtscSourceType(CRegKey* key, DWORD value);
  LONG GetDigitalSourceType(CRegKey* key, DWORD* value); LONG SetDigitalSourceType(CRegKey* key, DWORD value);
  LONG GetConnectType(CRegKey* key, DWORD* value); LONG SetConnectType(CRegKey* key, DWORD value);
  LONG GetTotalSwitchSaved(CRegKey* key, DWORD* value); LONG SetTotalSwitchSaved(CRegKey* key, DWORD value);
  LONG GetTotalMotorSaved(CRegKey* key, DWORD* value); LONG SetTotalMotorSaved(CRegKey* key, DWORD value);

  // --- other machine-wide values ---
  // "res" subkey of the machine key; 1 when it cannot be opened.
  LONG GetResType(CString& value);
  LONG GetResFileName(CString& value);
  // Maker key "Software\Zantivo TECHNOLOGIES, Inc."; the open's error when it is missing.
  LONG GetNativePath(CString& value);
  LONG GetProductLink(CString& value);
  LONG GetSupportLink(CString& value);
  LONG GetWebLink(CString& value);
  // "Data Path" of the machine's iEPG key: where the iEPG handler leaves its request files.
  LONG GetIEPGDataPath(CString& value);
  // The web browser: default value of the browser's application-path key.
  LONG GetIExplorePath(CString& value);
  // Machine "DefOverscan": the first call reads it into a cell holding 10 and returns the read's
  // status; every later call returns 0 and the cached number.
  LONG GetDefOverscan(DWORD* value);

  // --- other user values ---
  // Zoom steps in percent from "ZoomSize", split at "%", ",", " " and "#", appended to `steps`.
  LONG GetZoomSize(std::vector<UINT>& steps);
  // 4-byte REG_BINARY number; when the read fails the getter yields 1 and returns the error.
  LONG GetDisplayWizardMsgBox(DWORD* value);
  LONG SetDisplayWizardMsgBox(DWORD value);
  // "Remote": the user's subkey when it opens, else the machine's.
  LONG GetRemoteSatelliteNativePath(CString& value);
  // Written into the user's "Remote", which is not created.
  LONG SetDefpath(LPCWSTR value);
  // "ScheduleFile" of the companion key "Software\Zantivo TECHNOLOGIES, Inc.\ZantiPlume" (created).
  LONG SetScheduleFile(LPCWSTR path);
  // "Data Path" of the user's iEPG key (created).
  LONG GetUserIEPGDataPath(CString& value);
  // Stores the system's UI language in "SysDefUILanguage" when it changed and sets
  // "CurrentLanguage" to its supported language; also when "CurrentLanguage" is missing.
  void InitUILanguage();
  // The supported interface language for a system language (1033 for any other).
  static LANGID MapUILanguage(LANGID language);

  // --- recording profiles and record files ---
  // The 1,080-byte profile named `format` under "Record\Format"; unchanged on error. A shorter
  // stored value is read without error (the rest of the block is zero).
  LONG GetRecordFormat(LPCWSTR format, zanti::config::RecordFormatProfile& profile);
  LONG SetRecordFormat(LPCWSTR format, const zanti::config::RecordFormatProfile& profile);
  // The local time as "%Y%m%d%H%M%S"; empty when it cannot be formatted.
  CString& GetTimeStampName(CString& name);
  // The time stamp followed by the extension of the format (".mpg", ".avi", ".wav", ".wmv"/".wma",
  // ".mp4"/".m4a", ".ts" above 10). With `folder`, a name that already exists there gets "-<n>"
  // before the extension, so two recordings started in the same second never share a file.
  CString& GetRecordFileName(CString& name, DWORD formatId, BOOL audioOnly, LPCWSTR folder = nullptr);

  // --- parental control ---
  // The password is kept only as a salted slow hash ("VChipPW" under "Ui"); it is never stored
  // in clear, never handed out and never logged. A plain-text value of an earlier installation
  // is accepted once and replaced by the hash.
  LONG SetVChipPW(LPCWSTR password);  // an empty password deletes it
  BOOL CheckVChipPW(LPCWSTR password);
  BOOL HasVChipPW();
  LONG DeleteVChipPW();
  // Always 0 with status 0: caption text is never saved.
  LONG GetSaveClosedCaption(DWORD* value);
  // 4-byte REG_BINARY in "DtvCC".
  LONG GetCCMode(DWORD* value);
  LONG SetCCMode(DWORD value);
  // "VChip" records; the getters copy out only when the read succeeds.
  LONG GetMPAA(DWORD* g, DWORD* pg, DWORD* pg13, DWORD* r, DWORD* nc17, DWORD* x, DWORD* nr);
  LONG SetMPAA(DWORD g, DWORD pg, DWORD pg13, DWORD r, DWORD nc17, DWORD x, DWORD nr);
  LONG GetCanadaEnglang(DWORD* reserved0, DWORD* reserved1, DWORD* rating);
  LONG SetCanadaEnglang(DWORD reserved0, DWORD reserved1, DWORD rating);
  LONG GetCanadaFralang(DWORD* reserved0, DWORD* reserved1, DWORD* rating);
  LONG SetCanadaFralang(DWORD reserved0, DWORD reserved1, DWORD rating);
  // "DownloadDim<n>", 52 bytes, n 0 to 19; E_FAIL for another n.
  LONG GetDownloadDim(int n, BYTE record[52]);
  LONG SetDownloadDim(int n, const BYTE record[52]);
  // 1 for an n outside 0 to 19.
  LONG DeleteDownloadDim(int n);

  // --- device values with rules of their own ---
  // Yields 0 when the value is missing (and still returns the error).
  LONG GetRemoveDigitalRadio(CRegKey* key, DWORD* value);
  // Five signed colour values (brightness, contrast, hue, saturation, sharpness), 20 bytes.
  LONG GetAnalogColor(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetAnalogColor(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  LONG GetDigitalColor(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetDigitalColor(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  LONG GetAnalogColorVMR(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetAnalogColorVMR(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  LONG GetDigitalColorVMR(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetDigitalColorVMR(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  LONG GetAnalogColorEVR(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetAnalogColorEVR(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  LONG GetDigitalColorEVR(CRegKey* key, int* v1, int* v2, int* v3, int* v4, int* v5);
  LONG SetDigitalColorEVR(CRegKey* key, int v1, int v2, int v3, int v4, int v5);
  // Value names by source kind; empty for a kind without one.
  static CString& GetSourceChValueName(int sourceKind, CString& name, BOOL radio);
  static CString& GetSourceRecordValueName(int sourceKind, CString& name, BOOL radio);
  // E_INVALIDARG, without touching the registry, for a kind without a value name.
  LONG GetSourceCh(CRegKey* key, int sourceKind, DWORD* value, BOOL radio);
  LONG SetSourceCh(CRegKey* key, int sourceKind, DWORD value, BOOL radio);
  LONG GetSourceRecord(CRegKey* key, int sourceKind, CString& format, BOOL radio);
  LONG SetSourceRecord(CRegKey* key, int sourceKind, LPCWSTR format, BOOL radio);
  // "<UserPath>/PI_<country>_<kind>_<sub>.xml" for kinds 5 to 10 (kind 1: the analog source type,
  // 0 when missing, as <sub>), else "<UserPath>/PI_<country>_<kind>.xml"; the error of reading
  // "CountryCode" when it fails, the path unchanged.
  LONG GetProgramInfoFileName(CRegKey* key, int sourceKind, CString& path, int subNumber);

  // --- satellite antenna, positioner and CAM values of a device ---
  LONG GetSwitchType(CRegKey* key, BYTE* value);
  LONG SetSwitchType(CRegKey* key, BYTE value);
  // "SatName" and "LnbInfo" (32 bytes) of "Input<n>"; both create the subkey.
  LONG GetInputSatName(CRegKey* key, int input, CString& name);
  LONG SetInputSatName(CRegKey* key, int input, LPCWSTR name);
  LONG GetInputLnbInfo(CRegKey* key, int input, BYTE record[32]);
  LONG SetInputLnbInfo(CRegKey* key, int input, const BYTE record[32]);
  // "Motor\Pos<n>" when `motor` is nonzero, else "Input<n>"; setters create, getters only open.
  LONG GetSatName(CRegKey* key, int n, CString& name, int motor);
  LONG SetSatName(CRegKey* key, int n, LPCWSTR name, int motor);
  LONG GetLnbInfo(CRegKey* key, int n, BYTE record[32], int motor);
  LONG SetLnbInfo(CRegKey* key, int n, const BYTE record[32], int motor);
  LONG GetMotorLnbInfo(CRegKey* key, BYTE record[32]);
  LONG SetMotorLnbInfo(CRegKey* key, const BYTE record[32]);
  LONG GetTransponder(CRegKey* key, int position, DWORD* value);
  LONG SetTransponder(CRegKey* key, int position, DWORD value);
  // Value "Pos<n>" of "Motor"; setting an empty text deletes the value instead.
  LONG GetMotorPos(CRegKey* key, int position, CString& name);
  LONG SetMotorPos(CRegKey* key, int position, LPCWSTR name);
  // "CAM <n>": three 32-bit numbers (set up, slot, module kind), 12 bytes.
  LONG GetCAM(CRegKey* key, int slot, DWORD record[3]);
  LONG SetCAM(CRegKey* key, int slot, const DWORD record[3]);
  LONG DeleteWaveInHDRecordDevice(CRegKey* key);
  LONG DeleteWaveInHDRecordInput(CRegKey* key);
  LONG DeleteWaveInSDRecordDevice(CRegKey* key);
  LONG DeleteWaveInSDRecordInput(CRegKey* key);

  // --- custom recording profiles: "Record\Format\CustomProfiles\<id>" ---
  LONG SetCustomProfileValue(LPCWSTR id, LPCWSTR valueName, ULONG bytes, const BYTE* data);
  LONG GetCustomProfileValue(LPCWSTR id, LPCWSTR valueName, ULONG bytes, BYTE* data);
  LONG SetCustomProfileName(LPCWSTR id, LPCWSTR name);
  LONG SetCustomProfileDescription(LPCWSTR id, LPCWSTR description);
  LONG GetCustomProfileName(LPCWSTR id, CString& name);
  LONG GetCustomProfileDescription(LPCWSTR id, CString& description);
  // Deletes the profile subkey with everything below it; the first failure is returned.
  LONG DeleteCustomProfile(LPCWSTR id);

 private:
  enum class Place { Machine, User, Ui, VChip, DtvCC, Record, Timeshift };
  // Runs `body` on the key of `place`: the open keys as they are, subkeys opened for this call.
  LONG At(Place place, bool write, const std::function<LONG(CRegKey&)>& body);
  LONG GetFlagAt(Place place, LPCWSTR name, DWORD* value);
  LONG SetFlagAt(Place place, LPCWSTR name, DWORD value, zanti::config::FlagRule rule);
  LONG GetDwordAt(Place place, LPCWSTR name, DWORD* value);
  LONG SetDwordAt(Place place, LPCWSTR name, DWORD value);
  LONG GetTextAt(Place place, LPCWSTR name, CString& value);
  LONG SetTextAt(Place place, LPCWSTR name, LPCWSTR value);
  LONG GetColor(CRegKey* key, LPCWSTR name, int* v[5]);
  LONG SetColor(CRegKey* key, LPCWSTR name, const int v[5]);
  LONG ReadPassword(CString* plain, CStringA* hash);
  void DeleteKeys();
  void Log(LPCWSTR text);

  CString m_AppPath;     // folder of the program file, without the trailing separator
  CString m_UserName;
  CString m_ModulePath;  // full path of the program file
  std::unique_ptr<CRegKey> m_pMachineKey;  // open read-only between a good Init and destruction
  std::unique_ptr<CRegKey> m_pUserKey;
  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  std::unique_ptr<DWORD> m_pDefOverscan;   // "DefOverscan", cached on first use
  std::unique_ptr<zanti::config::ConfigHost> m_pHost;
};

// --- free functions of the configuration subsystem ---
// Largest recording file in megabytes of the file system holding `folder`: "FAT" 2048, "FAT32"
// 4096, every other file system as "NTFS" 16777216; false, out unchanged, when the volume cannot
// be queried. A folder stands for the Windows drive letter: drives have no meaning here.
BOOL GetFileSystemMaxFileSize(LPCWSTR folder, DWORD* megabytes);
// Analog video standard flag of a name ("NTSC_M" ... "PAL_N_COMBO"), without regard to case;
// 0 for any other name.
DWORD VideoStandardFromName(LPCWSTR name);
// The name of exactly that flag, or an empty text.
CString& VideoStandardToName(DWORD standard, CString& name);
