// MorlConfigure.cpp: the store itself: keys, Init, the start-up defaults and device keys.
#include "app/config/MorlConfigure.h"

#include <memory>
#include <new>

#include "app/config/RegistryPaths.h"
#include "engine/core/AppMessages.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"

using zanti::config::FlagRule;
using zanti::config::ReadDword;
using zanti::config::ReadFlag;
using zanti::config::ReadText;
using zanti::config::UserFolder;
using zanti::config::WriteDword;
using zanti::config::WriteFlag;
using zanti::config::WriteText;

namespace keys = zanti::config::keys;
using zanti::config::DeviceKey;

namespace {

constexpr const wchar_t* kBoxCaption = L"Zantivo Media Player";

// A text counts as missing when it cannot be read; with `emptyIsMissing` also when empty.
bool TextMissing(CRegKey& key, LPCWSTR name, bool emptyIsMissing = true) {
  // Any read failure counts, not only an absent value, so text that cannot be read gets replaced
  // by the default.
  CString v;
  if (ReadText(key, name, v) != ERROR_SUCCESS) return true;
  return emptyIsMissing && v.IsEmpty();
}

bool DwordMissing(CRegKey& key, LPCWSTR name) {
  DWORD v = 0;
  return ReadDword(key, name, &v) != ERROR_SUCCESS;
}

bool FlagMissing(CRegKey& key, LPCWSTR name) {
  DWORD v = 0;
  return ReadFlag(key, name, &v) != ERROR_SUCCESS;
}

// The Default helpers write only what is missing, so a user's own setting survives each start. A
// failed write is not reported; the value is then still missing and is tried again next time.
void DefaultDword(CRegKey& key, LPCWSTR name, DWORD value) {
  if (DwordMissing(key, name)) WriteDword(key, name, value);
}

void DefaultFlag(CRegKey& key, LPCWSTR name, DWORD value) {
  if (FlagMissing(key, name)) WriteFlag(key, name, value, FlagRule::ExactlyOne);
}

// An empty text is replaced too; a value that may be empty needs TextMissing with false instead,
// as ZoomSize does.
void DefaultText(CRegKey& key, LPCWSTR name, LPCWSTR value) {
  if (TextMissing(key, name)) WriteText(key, name, value);
}

}  // namespace

CMorlConfigure::CMorlConfigure() : CMorlConfigure(zanti::config::MakeSystemConfigHost()) {}

// Takes ownership of the host, through which all folder, module and user queries go. No key is
// opened until Init.
CMorlConfigure::CMorlConfigure(std::unique_ptr<zanti::config::ConfigHost> host) : m_pHost(std::move(host)) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CMorlConfigure");
}

CMorlConfigure::~CMorlConfigure() {
  // Must come before DeleteKeys, which leaves null pointers that Flush would skip.
  Flush();
  DeleteKeys();
  if (m_pLogger) ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

void CMorlConfigure::DeleteKeys() {
  m_pMachineKey.reset();
  m_pUserKey.reset();
}

void CMorlConfigure::Log(LPCWSTR text) {
  // The text goes in as an argument, not as the format, so a percent sign in it is harmless.
  if (m_pLogger) m_pLogger->Error(L"%s", text);
}

// Runs in a fixed order: module path, user name, machine key, user key, seeds, defaults. Each
// failure deletes both keys and returns false, so afterwards the key pointers are either both set
// or both null. Only the two registry failures also show a message box; the others are just
// logged.
bool CMorlConfigure::Init() {
  try {
    m_pMachineKey = std::make_unique<CRegKey>();
    m_pUserKey = std::make_unique<CRegKey>();
  } catch (const std::bad_alloc&) {
    DeleteKeys();
    return false;
  }
  auto module = m_pHost->ModulePath();
  if (!module) {
    Log(L"Get application path fail!");
    DeleteKeys();
    return false;
  }
  m_ModulePath = *module;
  int slash = m_ModulePath.ReverseFind(L'/');
  // "/opt/app/player" gives "/opt/app"; a path without a slash gives an empty folder, and
  // GetResPath then yields "/Res".
  m_AppPath = slash >= 0 ? m_ModulePath.Left(slash) : CString();
  auto user = m_pHost->UserName();
  if (!user) {
    Log(L"Get user name fail!");
    DeleteKeys();
    return false;
  }
  m_UserName = *user;
  // Opened for reading only and never created: without an installed product key the start fails.
  if (m_pMachineKey->Open(HKEY_LOCAL_MACHINE, keys::kProduct, KEY_READ) != ERROR_SUCCESS) {
    Log(L"Creates / Open system register keys fail!");
    DeleteKeys();
    m_pHost->ShowError(L"Creates / Open system register keys HKEY_LOCAL_MACHINE fail!", kBoxCaption);
    return false;
  }
  // Create also opens an existing key, so the first start and later ones take the same path.
  if (m_pUserKey->Create(HKEY_CURRENT_USER, keys::kProduct, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) !=
      ERROR_SUCCESS) {
    m_pHost->ShowError(L"Creates user register keys fail HKEY_CURRENT_USER!", kBoxCaption);
    Log(L"Creates user register keys fail!");
    DeleteKeys();
    return false;
  }
  // The program never writes the machine key: four user values start from the installed ones.
  struct Seed {
    LPCWSTR name;
    bool flag;
    DWORD fallback;
  } const seeds[] = {{L"ZantiLogoEnable", true, 0},
                     {L"IsSleepSupported", true, 1},
                     {L"SleepMode", false, 0},
                     {L"ZonviewNumber", false, 2}};
  for (const auto& s : seeds) {
    // A value the user already has is left alone, even when the installed one differs.
    if (s.flag ? !FlagMissing(*m_pUserKey, s.name) : !DwordMissing(*m_pUserKey, s.name)) continue;
    // The fallback stands when the machine key lacks the value, because a failed read leaves `v`
    // as it is: ZonviewNumber then starts as 2.
    DWORD v = s.fallback;
    // Flags are read from the machine key as plain numbers too; only the write to the user key
    // depends on the kind.
    ReadDword(*m_pMachineKey, s.name, &v);
    if (s.flag) {
      WriteFlag(*m_pUserKey, s.name, v, FlagRule::ExactlyOne);
    } else {
      WriteDword(*m_pUserKey, s.name, v);
    }
  }
  // Needs both keys open, as it reads the machine key for the language.
  if (!InitUserDefaults()) {
    Log(L"User parameters error!");
    DeleteKeys();
    return false;
  }
  return true;
}

// Skips keys that are null or closed, so it may be called before Init or after a failed one. The
// result is 1 in every case and says nothing about the flushes.
int CMorlConfigure::Flush() {
  if (m_pMachineKey && m_pMachineKey->IsOpen()) m_pMachineKey->Flush();
  if (m_pUserKey && m_pUserKey->IsOpen()) m_pUserKey->Flush();
  return 1;
}

// Fills the caller's string and returns that same string, so the call can be used inside an
// expression.
CString& CMorlConfigure::GetResPath(CString& path) {
  path = m_AppPath + L"/Res";
  return path;
}

// Fails only when no base folder is found for UserPath or when InitRecordDefaults fails. The
// results of the other groups are ignored, so a gap in them does not stop the program and is
// filled on a later start.
bool CMorlConfigure::InitUserDefaults() {
  CRegKey& user = *m_pUserKey;
  if (TextMissing(user, L"UserPath")) {
    auto base = m_pHost->Folder(UserFolder::LocalAppData, true);
    // Documents is the second choice; without either folder there is no place for user data, and
    // Init fails.
    if (!base) base = m_pHost->Folder(UserFolder::Documents, false);
    if (!base) return false;
    CString path = *base + L"/ZantiQuorvane";
    m_pHost->CreateFolder(path);  // one level; an existing folder or a failure is ignored
    WriteText(user, L"UserPath", path);
  }
  DefaultText(user, L"VideoPlaybackSupport", L"*.mpg#*.mpeg#*.wmv#*.avi#*.asf#*.mp4#*.divx");
  DefaultText(user, L"AudioPlaybackSupport", L"*.mp3#*.wma#*.wav#*.mpa#*.m4a");
  DefaultDword(user, L"AspectRatioMode", 3);
  // The order of choice is the user's value, then the installed one, then 1033. The result is
  // stored, so a later change in the machine key no longer affects this user.
  if (DwordMissing(user, L"CurrentLanguage")) {
    DWORD language = 1033;
    ReadDword(*m_pMachineKey, L"CurrentLanguage", &language);
    WriteDword(user, L"CurrentLanguage", language);
  }
  // With false, an empty list counts as present and is kept; only one that cannot be read is
  // replaced.
  if (TextMissing(user, L"ZoomSize", false)) WriteText(user, L"ZoomSize", L"10,30,50,70,100,150,200,300,600");
  DefaultFlag(user, L"AlwaysOnTop", 0);

  // The iEPG handler finds the running program through these, rewritten on every start.
  CRegKey iepg;
  // If this key cannot be created, the block is skipped and start-up goes on.
  if (iepg.Create(HKEY_CURRENT_USER, keys::kIepg, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) == ERROR_SUCCESS) {
    WriteText(iepg, L"NoticeAP Path", m_ModulePath);
    WriteText(iepg, L"Class Name", L"ZantiQuorvane");
    WriteDword(iepg, L"MessageID Record", WM_IEPG_RECORD);
    WriteDword(iepg, L"MessageID Watch", WM_IEPG_WATCH);
    iepg.Close();
  }

  InitUiDefaults();
  InitTimeshiftDefaults();
  InitVChipDefaults();
  InitDtvCCDefaults();
  // The only group whose result decides the outcome of Init.
  return InitRecordDefaults();
}

bool CMorlConfigure::InitUiDefaults() {
  CRegKey ui;
  if (ui.Create(*m_pUserKey, keys::kUi, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return false;
  // A folder value takes the user's own folder, else the documents folder; without either the
  // defaults stop here until the next start.
  auto folderDefault = [&](LPCWSTR name, UserFolder first) {
    // The host is asked for a folder only when the value is missing, so a stored path is kept
    // without checking that the folder exists.
    if (!TextMissing(ui, name)) return true;
    auto folder = m_pHost->Folder(first, true);
    if (!folder) folder = m_pHost->Folder(UserFolder::Documents, false);
    if (!folder) return false;
    WriteText(ui, name, *folder);
    return true;
  };
  // An early return here also leaves out the number and flag defaults below.
  if (!folderDefault(L"VideoPath", UserFolder::Videos)) return false;
  if (!folderDefault(L"ClosedCaptionPath", UserFolder::Videos)) return false;
  for (LPCWSTR name : {L"VideoSortType", L"TvRecSortType", L"RadioRecSortType", L"PicSortType", L"MusicPlaybackMode",
                       L"MusicSortType", L"ScheduleSortType"}) {
    DefaultDword(ui, name, 0);
  }
  // 2 is IMAGE_FORMAT_JPEG in ImageHelpers.h.
  DefaultDword(ui, L"SnapshotFormat", 2);
  DefaultDword(ui, L"SnapshotIntervals", 1000);
  DefaultDword(ui, L"SnapshotTimes", 1);
  DefaultDword(ui, L"PicDisplayMode", 0);
  DefaultDword(ui, L"PicDisplayTime", 3000);
  DefaultDword(ui, L"EpgSearchSortTpte", 0);
  DefaultText(ui, L"PicEffect", L"None");
  DefaultFlag(ui, L"PicSubFolder", 0);
  DefaultFlag(ui, L"PicHideVideo", 0);
  // Placed after the numbers, so a missing pictures folder costs only the two paths and the two
  // flags that follow.
  if (!folderDefault(L"SnapshotPath", UserFolder::Pictures)) return false;
  if (!folderDefault(L"PicPath", UserFolder::Pictures)) return false;
  DefaultFlag(ui, L"MusicLoop", 1);
  DefaultFlag(ui, L"ShowStatusOsd", 1);
  return true;
}

bool CMorlConfigure::InitTimeshiftDefaults() {
  CRegKey ts;
  if (ts.Create(*m_pUserKey, keys::kTimeshift, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) {
    return false;
  }
  DefaultFlag(ts, L"SaveTimeshiftFile", 0);
  if (DwordMissing(ts, L"TimeshiftQuality")) {
    // One processor gives 0, two or more give 1. This is decided once, while the value is missing;
    // a later change of hardware does not alter it.
    int processors = m_pHost->ProcessorCount();
    WriteDword(ts, L"TimeshiftQuality", processors >= 2 ? 1 : 0);
  }
  return true;
}

bool CMorlConfigure::InitVChipDefaults() {
  CRegKey vchip;
  if (vchip.Create(*m_pUserKey, keys::kVChip, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) {
    return false;
  }
  DefaultFlag(vchip, L"UiChanged", 0);
  return true;
}

bool CMorlConfigure::InitDtvCCDefaults() {
  CRegKey cc;
  if (cc.Create(*m_pUserKey, keys::kDtvCC, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
    return false;
  for (LPCWSTR name : {L"ServiceType", L"FontSize", L"FontStyle", L"ForegroundColor", L"BackgroundColor",
                       L"ForegroundOpacity", L"BackgroundOpacity", L"EdgeColor", L"EdgeType"}) {
    DefaultDword(cc, name, 0);
  }
  return true;
}

bool CMorlConfigure::InitRecordDefaults() {
  CRegKey record;
  if (record.Create(*m_pUserKey, keys::kRecord, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) {
    return false;
  }
  // The same choice of folders as in InitUiDefaults, but here a missing folder makes Init fail.
  if (TextMissing(record, L"SavedPath")) {
    auto folder = m_pHost->Folder(UserFolder::Videos, true);
    if (!folder) folder = m_pHost->Folder(UserFolder::Documents, false);
    if (!folder) return false;
    WriteText(record, L"SavedPath", *folder);
  }
  DefaultDword(record, L"RecordTime", 0);
  DefaultDword(record, L"SplitFileSize", 0);
  // The format key is created from the user key by its own path, so this one is no longer needed.
  record.Close();

  CRegKey format;
  if (format.Create(*m_pUserKey, keys::kRecordFormat, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) {
    return false;
  }
  // A profile of exactly the right size is never touched, whatever it holds.
  for (LPCWSTR name : zanti::config::kDefaultRecordFormatNames) {
    zanti::config::RecordFormatProfile stored;
    // Holds the buffer's capacity on the way in and the stored length on the way out, so it must
    // be set again for each name.
    ULONG size = zanti::config::RecordFormatProfile::kSize;
    LONG rc = format.QueryBinaryValue(name, stored.data(), &size);
    // Both tests are needed: a longer value fails the query, while a shorter one succeeds with a
    // smaller size. Either way the default profile replaces it.
    if (rc == ERROR_SUCCESS && size == zanti::config::RecordFormatProfile::kSize) continue;
    zanti::config::RecordFormatProfile def;
    zanti::config::MakeDefaultRecordFormatProfile(name, &def);
    format.SetBinaryValue(name, def.data(), zanti::config::RecordFormatProfile::kSize);
  }
  return true;
}

// --- device keys ---

DeviceKey CMorlConfigure::CreateDeviceKey(LPCWSTR deviceId) {
  // Before Init, or after a failed one, there is no user key and the caller gets an empty
  // DeviceKey.
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return {};
  CString safe = zanti::config::MakeSafeName(deviceId);
  // An empty name would make the path end at the common device key, so settings of one device
  // would land in the parent of all.
  if (safe.IsEmpty()) return {};
  // With nothrow, lack of memory gives an empty result like the other failures instead of an
  // exception.
  std::unique_ptr<CRegKey> key(new (std::nothrow) CRegKey);
  if (!key) return {};
  // Makes the key if the device is new, and opens it with its values intact if it is known.
  if (key->Create(*m_pUserKey, CString(keys::kDevice) + L"\\" + safe, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE) !=
      ERROR_SUCCESS)
    return {};
  // The returned object takes over the key; the store keeps no pointer to it.
  return DeviceKey(std::move(key));
}

// Does the same as CreateDeviceKey but never creates: an unknown device gives an empty DeviceKey
// and leaves no trace in the registry. Both turn the id into a name in the same way, so a key made
// by one is found by the other.
DeviceKey CMorlConfigure::OpenDeviceKey(LPCWSTR deviceId) {
  if (!m_pUserKey || !m_pUserKey->IsOpen()) return {};
  CString safe = zanti::config::MakeSafeName(deviceId);
  if (safe.IsEmpty()) return {};
  std::unique_ptr<CRegKey> key(new (std::nothrow) CRegKey);
  if (!key) return {};
  if (key->Open(*m_pUserKey, CString(keys::kDevice) + L"\\" + safe, KEY_READ | KEY_WRITE) != ERROR_SUCCESS) return {};
  return DeviceKey(std::move(key));
}
