// MorlConfigureValues.cpp: the plain accessors (one value each) and the rules of their places.
#include "app/config/MorlConfigure.h"

#include "app/config/RegistryPaths.h"

using zanti::config::FlagRule;

namespace keys = zanti::config::keys;

namespace {

// The macros below build this name by pasting kRule and the word One from a table row, so renaming
// it breaks those rows. The start-up test shows the effect for IsSleepSupported: a machine value
// of 5 ends up as 0, since just 1 counts as true.
constexpr FlagRule kRuleOne = FlagRule::ExactlyOne;
// Chosen by the word NonZero in a table row, for flags where a number such as 5 should count as
// set.
constexpr FlagRule kRuleNonZero = FlagRule::NonZero;

}  // namespace

// Finds the key for a place and runs body on it, returning body's result unchanged. Machine and
// User use keys the object already holds, while the other places open a subkey of the user key for
// this one call. If no key can be reached, body does not run, so a getter's output keeps its old
// value. Because body runs before At returns, the callers' lambdas can capture their arguments by
// reference.
LONG CMorlConfigure::At(Place place, bool write, const std::function<LONG(CRegKey&)>& body) {
  if (place == Place::Machine) {
    // The pointer is tested before IsOpen is called on it. An object whose Init has failed
    // therefore answers with a code instead of dereferencing null.
    if (!m_pMachineKey || !m_pMachineKey->IsOpen()) return ERROR_INVALID_HANDLE;
    // The write argument has no influence here: the key is used with whatever rights it was opened
    // with.
    return body(*m_pMachineKey);
  }
  // This check stands before the User case because the remaining places depend on the user key
  // too: their subkeys are opened relative to it.
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return ERROR_INVALID_HANDLE;
  if (place == Place::User) return body(*m_pUserKey);
  // Timeshift is the final else of this chain, so a new Place needs its own arm here, or its
  // values would land in the Timeshift key.
  LPCWSTR name = place == Place::Ui       ? keys::kUi
                 : place == Place::VChip  ? keys::kVChip
                 : place == Place::DtvCC  ? keys::kDtvCC
                 : place == Place::Record ? keys::kRecord
                                          : keys::kTimeshift;
  // The subkey object lives until body has returned, so the key passed to body stays open for the
  // whole call.
  CRegKey sub;
  // Open does not create, so even a setter fails when the subkey is missing; the subkeys must
  // exist beforehand. A body run with write set gets KEY_WRITE, which does not include the right
  // to query values, so it must not read the old value first.
  LONG rc = sub.Open(*m_pUserKey, name, write ? KEY_WRITE : KEY_READ);
  if (rc != ERROR_SUCCESS) {
    // A failed open is reported in two ways. For Ui, VChip and DtvCC any error becomes 1, while
    // Record and Timeshift pass on the registry's code. A missing DtvCC key thus gives 1, but a
    // missing Record key gives ERROR_FILE_NOT_FOUND, which is 2. A value missing inside an
    // existing key is not affected, since that code comes from body. The caption test relies on
    // the 1.
    bool codeOne = place == Place::Ui || place == Place::VChip || place == Place::DtvCC;
    return codeOne ? 1 : rc;
  }
  return body(sub);
}

// Opens with read access. A result of 1 for a Ui flag can mean that the key could not be opened,
// so callers must look at the return code before using the number.
LONG CMorlConfigure::GetFlagAt(Place place, LPCWSTR name, DWORD* value) {
  return At(place, false, [&](CRegKey& k) { return zanti::config::ReadFlag(k, name, value); });
}

// The rule travels from the table row to WriteFlag, which makes the row the place to change how a
// flag treats numbers other than 0 and 1.
LONG CMorlConfigure::SetFlagAt(Place place, LPCWSTR name, DWORD value, FlagRule rule) {
  return At(place, true, [&](CRegKey& k) { return zanti::config::WriteFlag(k, name, value, rule); });
}

// Differs from GetFlagAt in the reader alone. A value has to be read with the same kind of
// accessor that wrote it, because flags are kept as one byte.
LONG CMorlConfigure::GetDwordAt(Place place, LPCWSTR name, DWORD* value) {
  return At(place, false, [&](CRegKey& k) { return zanti::config::ReadDword(k, name, value); });
}

// Takes no rule, unlike SetFlagAt, so numbers that are more than on or off belong here.
LONG CMorlConfigure::SetDwordAt(Place place, LPCWSTR name, DWORD value) {
  return At(place, true, [&](CRegKey& k) { return zanti::config::WriteDword(k, name, value); });
}

// The caller's string is passed by reference down to ReadText. When At cannot reach the key, the
// string keeps its previous content.
LONG CMorlConfigure::GetTextAt(Place place, LPCWSTR name, CString& value) {
  return At(place, false, [&](CRegKey& k) { return zanti::config::ReadText(k, name, value); });
}

// Needs the subkey to exist, like the other setters, because At opens it without creating it.
LONG CMorlConfigure::SetTextAt(Place place, LPCWSTR name, LPCWSTR value) {
  return At(place, true, [&](CRegKey& k) { return zanti::config::WriteText(k, name, value); });
}

// Name forms the method name and value is the registry name, given separately so the two can
// differ: SystemVideoRender reads L"VideoRender" from the machine key. Each use defines a member
// function, so the class must declare it with the same signature, or the file does not compile.
#define ZC_GET_FLAG(Name, place, value) \
  LONG CMorlConfigure::Get##Name(DWORD* v) { return GetFlagAt(place, value, v); }
// The row gives the short word for the rule: One is pasted into kRuleOne. Writing kRuleOne in the
// row would produce kRulekRuleOne and fail to compile.
#define ZC_SET_FLAG(Name, place, value, rule) \
  LONG CMorlConfigure::Set##Name(DWORD v) { return SetFlagAt(place, value, v, kRule##rule); }
// The getter and setter of a value are separate rows, so place and registry name must be kept
// equal in both; the compiler does not notice when they drift apart.
#define ZC_GET_DWORD(Name, place, value) \
  LONG CMorlConfigure::Get##Name(DWORD* v) { return GetDwordAt(place, value, v); }
// Goes through SetDwordAt, so the number reaches WriteDword without a flag rule being applied.
#define ZC_SET_DWORD(Name, place, value) \
  LONG CMorlConfigure::Set##Name(DWORD v) { return SetDwordAt(place, value, v); }
// Text getters fill a CString reference where the numeric ones take a pointer, so there is no null
// output to consider here.
#define ZC_GET_TEXT(Name, place, value) \
  LONG CMorlConfigure::Get##Name(CString& v) { return GetTextAt(place, value, v); }
// Takes a plain wide string pointer, which GetTextAt's counterpart hands on to WriteText
// unchanged.
#define ZC_SET_TEXT(Name, place, value) \
  LONG CMorlConfigure::Set##Name(LPCWSTR v) { return SetTextAt(place, value, v); }

// Device values are named after their accessors.
#define ZC_DEVICE_GET_FLAG(Name)                                                 \
  LONG CMorlConfigure::Get##Name(CRegKey* key, DWORD* v) {                       \
    return key ? zanti::config::ReadFlag(*key, L"" #Name, v) : ERROR_INVALID_HANDLE; \
  }
// The # operator turns Name into a literal and the L"" in front makes the joined literal wide, so
// IsNTSC becomes L"IsNTSC". Renaming a device accessor therefore also renames its stored value,
// and settings saved under the old name would no longer be found. A null key gives
// ERROR_INVALID_HANDLE, which matters because OpenDeviceKey returns null for an unknown device.
#define ZC_DEVICE_SET_FLAG(Name, rule)                                                       \
  LONG CMorlConfigure::Set##Name(CRegKey* key, DWORD v) {                                    \
    return key ? zanti::config::WriteFlag(*key, L"" #Name, v, kRule##rule) : ERROR_INVALID_HANDLE; \
  }
// Works on the caller's key directly and does not pass through At, so there is no Place and no
// replacement of error codes by 1.
#define ZC_DEVICE_GET_DWORD(Name)                                                 \
  LONG CMorlConfigure::Get##Name(CRegKey* key, DWORD* v) {                        \
    return key ? zanti::config::ReadDword(*key, L"" #Name, v) : ERROR_INVALID_HANDLE; \
  }
// The caller's key must have been opened with the right to set values, since nothing is reopened
// here.
#define ZC_DEVICE_SET_DWORD(Name)                                                  \
  LONG CMorlConfigure::Set##Name(CRegKey* key, DWORD v) {                          \
    return key ? zanti::config::WriteDword(*key, L"" #Name, v) : ERROR_INVALID_HANDLE; \
  }
// As an example, DvbcRegion expands to GetDvbcRegion(CRegKey*, CString&), which reads
// L"DvbcRegion" from the given key.
#define ZC_DEVICE_GET_TEXT(Name)                                                 \
  LONG CMorlConfigure::Get##Name(CRegKey* key, CString& v) {                     \
    return key ? zanti::config::ReadText(*key, L"" #Name, v) : ERROR_INVALID_HANDLE; \
  }
// The null test comes before *key is formed, so callers can pass on the result of OpenDeviceKey
// without testing it first.
#define ZC_DEVICE_SET_TEXT(Name)                                                  \
  LONG CMorlConfigure::Set##Name(CRegKey* key, LPCWSTR v) {                       \
    return key ? zanti::config::WriteText(*key, L"" #Name, v) : ERROR_INVALID_HANDLE; \
  }

// Each row expands to a complete function, so it takes no semicolon. Machine rows have getters
// alone, and some share a registry name with a user row: SystemCurrentLanguage and CurrentLanguage
// both read L"CurrentLanguage", from different keys. Flags use One in the user, timeshift and
// device rows, and NonZero in the Ui and VChip rows except ShowStatusOsd. SaveClosedCaption and
// RemoveDigitalRadio have just a setter here because their getters are not plain reads: the tests
// expect the first to give 0 for a stored 1, and the second to set 0 when the value is missing.
ZC_GET_TEXT(KorvexVersion, Place::Machine, L"KorvexVersion")
ZC_GET_TEXT(KorvexBuild, Place::Machine, L"KorvexBuild")
ZC_GET_TEXT(ApplicationVersion, Place::Machine, L"ApplicationVersion")
ZC_GET_TEXT(ApplicationBuild, Place::Machine, L"ApplicationBuild")
ZC_GET_DWORD(TimeshiftEngine, Place::Machine, L"TimeshiftEngine")
ZC_GET_FLAG(SystemExeSleepAfetrClose, Place::Machine, L"ExeSleepAfetrClose")
ZC_GET_TEXT(TitanWeb, Place::Machine, L"Vizoz Eda")
ZC_GET_DWORD(SystemCurrentLanguage, Place::Machine, L"CurrentLanguage")
ZC_GET_DWORD(SystemVideoRender, Place::Machine, L"VideoRender")
ZC_GET_TEXT(MaskPath, Place::Machine, L"Mask Path")
ZC_GET_FLAG(ZantiLogoEnable, Place::User, L"ZantiLogoEnable")
ZC_SET_FLAG(ZantiLogoEnable, Place::User, L"ZantiLogoEnable", One)
ZC_GET_FLAG(IsSleepSupported, Place::User, L"IsSleepSupported")
ZC_SET_FLAG(IsSleepSupported, Place::User, L"IsSleepSupported", One)
ZC_GET_FLAG(DxVASupport, Place::User, L"DxVASupport")
ZC_GET_FLAG(ExeSleepAfetrClose, Place::User, L"ExeSleepAfetrClose")
ZC_SET_FLAG(ExeSleepAfetrClose, Place::User, L"ExeSleepAfetrClose", One)
ZC_GET_FLAG(AlwaysOnTop, Place::User, L"AlwaysOnTop")
ZC_SET_FLAG(AlwaysOnTop, Place::User, L"AlwaysOnTop", One)
ZC_GET_FLAG(MSQuorvaneWarnning, Place::User, L"MSQuorvaneWarnning")
ZC_SET_FLAG(MSQuorvaneWarnning, Place::User, L"MSQuorvaneWarnning", One)
ZC_GET_FLAG(IsOnlyCaptureDevice, Place::User, L"IsOnlyCaptureDevice")
ZC_SET_FLAG(IsOnlyCaptureDevice, Place::User, L"IsOnlyCaptureDevice", One)
ZC_GET_DWORD(SleepMode, Place::User, L"SleepMode")
ZC_SET_DWORD(SleepMode, Place::User, L"SleepMode")
ZC_GET_DWORD(ZonviewNumber, Place::User, L"ZonviewNumber")
ZC_GET_DWORD(CurrentLanguage, Place::User, L"CurrentLanguage")
ZC_SET_DWORD(CurrentLanguage, Place::User, L"CurrentLanguage")
ZC_GET_DWORD(SysDefUILanguage, Place::User, L"SysDefUILanguage")
ZC_SET_DWORD(SysDefUILanguage, Place::User, L"SysDefUILanguage")
ZC_GET_DWORD(VideoRender, Place::User, L"VideoRender")
ZC_SET_DWORD(VideoRender, Place::User, L"VideoRender")
ZC_GET_DWORD(AspectRatioMode, Place::User, L"AspectRatioMode")
ZC_SET_DWORD(AspectRatioMode, Place::User, L"AspectRatioMode")
ZC_GET_DWORD(Volume, Place::User, L"Volume")
ZC_SET_DWORD(Volume, Place::User, L"Volume")
ZC_GET_TEXT(ActiveDevicePnpID, Place::User, L"ActiveDevicePnpID")
ZC_SET_TEXT(ActiveDevicePnpID, Place::User, L"ActiveDevicePnpID")
ZC_GET_TEXT(UserPath, Place::User, L"UserPath")
ZC_SET_TEXT(UserPath, Place::User, L"UserPath")
ZC_GET_TEXT(VideoPlaybackSupport, Place::User, L"VideoPlaybackSupport")
ZC_SET_TEXT(VideoPlaybackSupport, Place::User, L"VideoPlaybackSupport")
ZC_GET_TEXT(AudioPlaybackSupport, Place::User, L"AudioPlaybackSupport")
ZC_SET_TEXT(AudioPlaybackSupport, Place::User, L"AudioPlaybackSupport")
ZC_GET_TEXT(SatelliteNativePath, Place::User, L"SatelliteNativePath")
ZC_SET_TEXT(SatelliteNativePath, Place::User, L"SatelliteNativePath")
ZC_GET_TEXT(PicPath, Place::Ui, L"PicPath")
ZC_SET_TEXT(PicPath, Place::Ui, L"PicPath")
ZC_GET_TEXT(VideoPath, Place::Ui, L"VideoPath")
ZC_SET_TEXT(VideoPath, Place::Ui, L"VideoPath")
ZC_GET_TEXT(DvdPath, Place::Ui, L"DvdPath")
ZC_SET_TEXT(DvdPath, Place::Ui, L"DvdPath")
ZC_GET_TEXT(SnapshotPath, Place::Ui, L"SnapshotPath")
ZC_SET_TEXT(SnapshotPath, Place::Ui, L"SnapshotPath")
ZC_GET_TEXT(PicEffect, Place::Ui, L"PicEffect")
ZC_SET_TEXT(PicEffect, Place::Ui, L"PicEffect")
ZC_GET_DWORD(PicSortType, Place::Ui, L"PicSortType")
ZC_SET_DWORD(PicSortType, Place::Ui, L"PicSortType")
ZC_GET_DWORD(VideoSortType, Place::Ui, L"VideoSortType")
ZC_SET_DWORD(VideoSortType, Place::Ui, L"VideoSortType")
ZC_GET_DWORD(TvRecSortType, Place::Ui, L"TvRecSortType")
ZC_SET_DWORD(TvRecSortType, Place::Ui, L"TvRecSortType")
ZC_GET_DWORD(RadioRecSortType, Place::Ui, L"RadioRecSortType")
ZC_SET_DWORD(RadioRecSortType, Place::Ui, L"RadioRecSortType")
ZC_GET_DWORD(MusicPlaybackMode, Place::Ui, L"MusicPlaybackMode")
ZC_SET_DWORD(MusicPlaybackMode, Place::Ui, L"MusicPlaybackMode")
ZC_GET_DWORD(MusicSortType, Place::Ui, L"MusicSortType")
ZC_SET_DWORD(MusicSortType, Place::Ui, L"MusicSortType")
ZC_GET_DWORD(ScheduleSortType, Place::Ui, L"ScheduleSortType")
ZC_SET_DWORD(ScheduleSortType, Place::Ui, L"ScheduleSortType")
ZC_GET_DWORD(EpgSearchSortTpte, Place::Ui, L"EpgSearchSortTpte")
ZC_SET_DWORD(EpgSearchSortTpte, Place::Ui, L"EpgSearchSortTpte")
ZC_GET_DWORD(SnapshotFormat, Place::Ui, L"SnapshotFormat")
ZC_SET_DWORD(SnapshotFormat, Place::Ui, L"SnapshotFormat")
ZC_GET_DWORD(SnapshotIntervals, Place::Ui, L"SnapshotIntervals")
ZC_SET_DWORD(SnapshotIntervals, Place::Ui, L"SnapshotIntervals")
ZC_GET_DWORD(SnapshotTimes, Place::Ui, L"SnapshotTimes")
ZC_SET_DWORD(SnapshotTimes, Place::Ui, L"SnapshotTimes")
ZC_GET_DWORD(PicDisplayMode, Place::Ui, L"PicDisplayMode")
ZC_SET_DWORD(PicDisplayMode, Place::Ui, L"PicDisplayMode")
ZC_GET_DWORD(PicDisplayTime, Place::Ui, L"PicDisplayTime")
ZC_SET_DWORD(PicDisplayTime, Place::Ui, L"PicDisplayTime")
ZC_GET_FLAG(MusicLoop, Place::Ui, L"MusicLoop")
ZC_SET_FLAG(MusicLoop, Place::Ui, L"MusicLoop", NonZero)
ZC_GET_FLAG(ShowEncryptedCh, Place::Ui, L"ShowEncryptedCh")
ZC_SET_FLAG(ShowEncryptedCh, Place::Ui, L"ShowEncryptedCh", NonZero)
ZC_GET_FLAG(PicSubFolder, Place::Ui, L"PicSubFolder")
ZC_SET_FLAG(PicSubFolder, Place::Ui, L"PicSubFolder", NonZero)
ZC_GET_FLAG(PicHideVideo, Place::Ui, L"PicHideVideo")
ZC_SET_FLAG(PicHideVideo, Place::Ui, L"PicHideVideo", NonZero)
ZC_GET_FLAG(ShowStatusOsd, Place::Ui, L"ShowStatusOsd")
ZC_SET_FLAG(ShowStatusOsd, Place::Ui, L"ShowStatusOsd", One)
ZC_GET_FLAG(VChipTVBlocking, Place::Ui, L"VChipTVBlocking")
ZC_SET_FLAG(VChipTVBlocking, Place::Ui, L"VChipTVBlocking", NonZero)
ZC_GET_FLAG(VChipBlockUnratedTV, Place::Ui, L"VChipBlockUnratedTV")
ZC_SET_FLAG(VChipBlockUnratedTV, Place::Ui, L"VChipBlockUnratedTV", NonZero)
ZC_GET_FLAG(VChipSetTVSubRating, Place::Ui, L"VChipSetTVSubRating")
ZC_SET_FLAG(VChipSetTVSubRating, Place::Ui, L"VChipSetTVSubRating", NonZero)
ZC_GET_FLAG(VChipSaveAdvSetting, Place::Ui, L"VChipSaveAdvSetting")
ZC_SET_FLAG(VChipSaveAdvSetting, Place::Ui, L"VChipSaveAdvSetting", NonZero)
ZC_GET_DWORD(VChipRating, Place::Ui, L"VChipRating")
ZC_SET_DWORD(VChipRating, Place::Ui, L"VChipRating")
ZC_GET_DWORD(VChipCurSelRating, Place::Ui, L"VChipCurSelRating")
ZC_SET_DWORD(VChipCurSelRating, Place::Ui, L"VChipCurSelRating")
ZC_GET_DWORD(VChipSubRatingFV, Place::Ui, L"VChipSubRatingFV")
ZC_SET_DWORD(VChipSubRatingFV, Place::Ui, L"VChipSubRatingFV")
ZC_GET_DWORD(VChipSubRatingD, Place::Ui, L"VChipSubRatingD")
ZC_SET_DWORD(VChipSubRatingD, Place::Ui, L"VChipSubRatingD")
ZC_GET_DWORD(VChipSubRatingL, Place::Ui, L"VChipSubRatingL")
ZC_SET_DWORD(VChipSubRatingL, Place::Ui, L"VChipSubRatingL")
ZC_GET_DWORD(VChipSubRatingS, Place::Ui, L"VChipSubRatingS")
ZC_SET_DWORD(VChipSubRatingS, Place::Ui, L"VChipSubRatingS")
ZC_GET_DWORD(VChipSubRatingV, Place::Ui, L"VChipSubRatingV")
ZC_SET_DWORD(VChipSubRatingV, Place::Ui, L"VChipSubRatingV")
ZC_GET_DWORD(ClosedCaptionMode, Place::Ui, L"ClosedCaptionMode")
ZC_SET_DWORD(ClosedCaptionMode, Place::Ui, L"ClosedCaptionMode")
ZC_GET_TEXT(ClosedCaptionPath, Place::Ui, L"ClosedCaptionPath")
ZC_SET_TEXT(ClosedCaptionPath, Place::Ui, L"ClosedCaptionPath")
ZC_SET_FLAG(SaveClosedCaption, Place::Ui, L"SaveClosedCaption", NonZero)
ZC_GET_FLAG(UiChanged, Place::VChip, L"UiChanged")
ZC_SET_FLAG(UiChanged, Place::VChip, L"UiChanged", NonZero)
ZC_GET_DWORD(ServiceType, Place::DtvCC, L"ServiceType")
ZC_SET_DWORD(ServiceType, Place::DtvCC, L"ServiceType")
ZC_GET_DWORD(FontSize, Place::DtvCC, L"FontSize")
ZC_SET_DWORD(FontSize, Place::DtvCC, L"FontSize")
ZC_GET_DWORD(FontStyle, Place::DtvCC, L"FontStyle")
ZC_SET_DWORD(FontStyle, Place::DtvCC, L"FontStyle")
ZC_GET_DWORD(ForegroundColor, Place::DtvCC, L"ForegroundColor")
ZC_SET_DWORD(ForegroundColor, Place::DtvCC, L"ForegroundColor")
ZC_GET_DWORD(BackgroundColor, Place::DtvCC, L"BackgroundColor")
ZC_SET_DWORD(BackgroundColor, Place::DtvCC, L"BackgroundColor")
ZC_GET_DWORD(ForegroundOpacity, Place::DtvCC, L"ForegroundOpacity")
ZC_SET_DWORD(ForegroundOpacity, Place::DtvCC, L"ForegroundOpacity")
ZC_GET_DWORD(BackgroundOpacity, Place::DtvCC, L"BackgroundOpacity")
ZC_SET_DWORD(BackgroundOpacity, Place::DtvCC, L"BackgroundOpacity")
ZC_GET_DWORD(EdgeColor, Place::DtvCC, L"EdgeColor")
ZC_SET_DWORD(EdgeColor, Place::DtvCC, L"EdgeColor")
ZC_GET_DWORD(EdgeType, Place::DtvCC, L"EdgeType")
ZC_SET_DWORD(EdgeType, Place::DtvCC, L"EdgeType")
ZC_GET_TEXT(SavedPath, Place::Record, L"SavedPath")
ZC_SET_TEXT(SavedPath, Place::Record, L"SavedPath")
ZC_GET_DWORD(RecordTime, Place::Record, L"RecordTime")
ZC_SET_DWORD(RecordTime, Place::Record, L"RecordTime")
ZC_GET_DWORD(SplitFileSize, Place::Record, L"SplitFileSize")
ZC_SET_DWORD(SplitFileSize, Place::Record, L"SplitFileSize")
ZC_GET_FLAG(SaveTimeshiftFile, Place::Timeshift, L"SaveTimeshiftFile")
ZC_SET_FLAG(SaveTimeshiftFile, Place::Timeshift, L"SaveTimeshiftFile", One)
ZC_GET_DWORD(TimeshiftQuality, Place::Timeshift, L"TimeshiftQuality")
ZC_SET_DWORD(TimeshiftQuality, Place::Timeshift, L"TimeshiftQuality")
ZC_GET_DWORD(HdmiTimeshiftQuality, Place::Timeshift, L"HdmiTimeshiftQuality")
ZC_SET_DWORD(HdmiTimeshiftQuality, Place::Timeshift, L"HdmiTimeshiftQuality")
ZC_DEVICE_GET_FLAG(IsNTSC)
ZC_DEVICE_SET_FLAG(IsNTSC, One)
ZC_DEVICE_GET_FLAG(IsFirstRun)
ZC_DEVICE_SET_FLAG(IsFirstRun, One)
ZC_DEVICE_GET_FLAG(IsQuil3DFirstRun)
ZC_DEVICE_SET_FLAG(IsQuil3DFirstRun, One)
ZC_DEVICE_GET_FLAG(IsFmRadio)
ZC_DEVICE_SET_FLAG(IsFmRadio, One)
ZC_DEVICE_GET_FLAG(IsPipDevice)
ZC_DEVICE_SET_FLAG(IsPipDevice, One)
ZC_DEVICE_GET_FLAG(IsLoopbackDevice)
ZC_DEVICE_SET_FLAG(IsLoopbackDevice, One)
ZC_DEVICE_GET_FLAG(GlobalAnalogOverscan)
ZC_DEVICE_SET_FLAG(GlobalAnalogOverscan, One)
ZC_DEVICE_GET_FLAG(GlobalDigitalOverscan)
ZC_DEVICE_SET_FLAG(GlobalDigitalOverscan, One)
ZC_DEVICE_GET_FLAG(GlobalAnalogColor)
ZC_DEVICE_SET_FLAG(GlobalAnalogColor, One)
ZC_DEVICE_GET_FLAG(GlobalDigitalColor)
ZC_DEVICE_SET_FLAG(GlobalDigitalColor, One)
ZC_DEVICE_GET_FLAG(IsHDUseWaveIn)
ZC_DEVICE_SET_FLAG(IsHDUseWaveIn, One)
ZC_DEVICE_GET_FLAG(IsHDUseDefault)
ZC_DEVICE_SET_FLAG(IsHDUseDefault, One)
ZC_DEVICE_GET_FLAG(IsSDUseWaveIn)
ZC_DEVICE_SET_FLAG(IsSDUseWaveIn, One)
ZC_DEVICE_GET_FLAG(IsSDUseDefault)
ZC_DEVICE_SET_FLAG(IsSDUseDefault, One)
ZC_DEVICE_SET_FLAG(RemoveDigitalRadio, One)
ZC_DEVICE_GET_TEXT(LoopbackPlaybackDevice)
ZC_DEVICE_SET_TEXT(LoopbackPlaybackDevice)
ZC_DEVICE_GET_TEXT(LoopbackPlaybackInput)
ZC_DEVICE_SET_TEXT(LoopbackPlaybackInput)
ZC_DEVICE_GET_TEXT(LoopbackRecordDevice)
ZC_DEVICE_SET_TEXT(LoopbackRecordDevice)
ZC_DEVICE_GET_TEXT(LoopbackRecordInput)
ZC_DEVICE_SET_TEXT(LoopbackRecordInput)
ZC_DEVICE_GET_TEXT(WaveInHDRecordDevice)
ZC_DEVICE_SET_TEXT(WaveInHDRecordDevice)
ZC_DEVICE_GET_TEXT(WaveInHDRecordInput)
ZC_DEVICE_SET_TEXT(WaveInHDRecordInput)
ZC_DEVICE_GET_TEXT(WaveInSDRecordDevice)
ZC_DEVICE_SET_TEXT(WaveInSDRecordDevice)
ZC_DEVICE_GET_TEXT(WaveInSDRecordInput)
ZC_DEVICE_SET_TEXT(WaveInSDRecordInput)
ZC_DEVICE_GET_TEXT(DvbcRegion)
ZC_DEVICE_SET_TEXT(DvbcRegion)
ZC_DEVICE_GET_TEXT(DvbcProvider)
ZC_DEVICE_SET_TEXT(DvbcProvider)
ZC_DEVICE_GET_DWORD(LoopbackPlaybackVolume)
ZC_DEVICE_SET_DWORD(LoopbackPlaybackVolume)
ZC_DEVICE_GET_DWORD(LoopbackRecordVolume)
ZC_DEVICE_SET_DWORD(LoopbackRecordVolume)
ZC_DEVICE_GET_DWORD(AnalogTvOverscan)
ZC_DEVICE_SET_DWORD(AnalogTvOverscan)
ZC_DEVICE_GET_DWORD(DigitalTvOverscan)
ZC_DEVICE_SET_DWORD(DigitalTvOverscan)
ZC_DEVICE_GET_DWORD(CountryCode)
ZC_DEVICE_SET_DWORD(CountryCode)
ZC_DEVICE_GET_DWORD(InputSource)
ZC_DEVICE_SET_DWORD(InputSource)
ZC_DEVICE_GET_DWORD(InputSourceIdx)
ZC_DEVICE_SET_DWORD(InputSourceIdx)
ZC_DEVICE_GET_DWORD(CompositeFormat)
ZC_DEVICE_SET_DWORD(CompositeFormat)
ZC_DEVICE_GET_DWORD(SVideoFormat)
ZC_DEVICE_SET_DWORD(SVideoFormat)
ZC_DEVICE_GET_DWORD(ComponentFormat)
ZC_DEVICE_SET_DWORD(ComponentFormat)
ZC_DEVICE_GET_DWORD(HdmiFormat)
ZC_DEVICE_SET_DWORD(HdmiFormat)
ZC_DEVICE_GET_DWORD(AnalogSourceType)
ZC_DEVICE_SET_DWORD(AnalogSourceType)
ZC_DEVICE_GET_DWORD(AtscSourceType)
ZC_DEVICE_SET_DWORD(AtscSourceType)
ZC_DEVICE_GET_DWORD(DigitalSourceType)
ZC_DEVICE_SET_DWORD(DigitalSourceType)
ZC_DEVICE_GET_DWORD(ConnectType)
ZC_DEVICE_SET_DWORD(ConnectType)
ZC_DEVICE_GET_DWORD(TotalSwitchSaved)
ZC_DEVICE_SET_DWORD(TotalSwitchSaved)
ZC_DEVICE_GET_DWORD(TotalMotorSaved)
ZC_DEVICE_SET_DWORD(TotalMotorSaved)
