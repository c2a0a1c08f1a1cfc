// WmfProfileManager.cpp: custom profile files, their descriptions and their removal.
#include "engine/program/WmfProfileManager.h"

#include <algorithm>

#include "engine/core/DebugTrace.h"
#include "engine/core/FileUtil.h"
#include "engine/core/TextUtil.h"
#include "platform/sys/FileApi.h"

namespace ZANTITV::PROGRAM {
namespace {

// Copies at most size - 1 characters and the terminator.
void CopyCut(const std::wstring& text, WCHAR* out, size_t size) {
  // size must be at least 1, since size - 1 is unsigned. With size 256, a text of 300 characters
  // keeps 255 and the terminator goes to out[255].
  const size_t n = std::min(text.size(), size - 1);
  text.copy(out, n);
  out[n] = 0;
}

// Asks twice: the call with a null buffer yields the length, the second fills the text. A failure
// of either gives an empty string, so a profile without a readable name can still be described.
std::wstring ProfileText(IWMProfile* p, bool name) {
  DWORD len = 0;
  if (FAILED(name ? p->GetName(nullptr, &len) : p->GetDescription(nullptr, &len)) || len == 0) return {};
  std::wstring text(len, L'\0');
  if (FAILED(name ? p->GetName(text.data(), &len) : p->GetDescription(text.data(), &len))) return {};
  // The length includes the terminator: "abc" reports 4 and is cut to 3 characters.
  text.resize(len ? len - 1 : 0);
  return text;
}

}  // namespace

CWmfProfileManager::CWmfProfileManager(IWmfProfileSettings* config)
    : m_pProfileLib(std::make_unique<CMsProfileLib>()), m_pConfig(config) {
  if (FAILED(m_pProfileLib->Initialize())) {
    // A null library makes both load methods and GetCustomProfileInfo do nothing, while adding,
    // finding and deleting still work on the lists.
    m_pProfileLib.reset();
    DebugTrace(L"[Debug][%s] %s \n", L"CWmfProfileManager::CWmfProfileManager", L"Initialize fail");
  }
}

CWmfProfileManager::~CWmfProfileManager() {
  // Members are destroyed after this body, so the profiles are released while the library still
  // exists.
  for (IWMProfile* p : m_CustomProfiles) p->Release();
  for (IWMProfile* p : m_SystemProfiles) p->Release();
}

void CWmfProfileManager::SetFolder(const CString& base) {
  m_strFolder = base;
  // Both "/data/user" and "/data/user/" lead to "/data/user/record/".
  if (!EndsWith(m_strFolder, L"/") && !EndsWith(m_strFolder, L"\\")) m_strFolder += L"/";
  m_strFolder += L"record/";
}

void CWmfProfileManager::LoadCustomProfiles() {
  if (!m_pProfileLib) return;
  std::vector<CString> files;
  // Uses the folder and extension as they are now, so SetFolder and any SetExtension must come
  // first.
  ListFilesByExtension(m_strFolder, m_strExtension, &files);
  for (const CString& path : files) {
    IWMProfile* profile = nullptr;
    if (FAILED(m_pProfileLib->LoadProfile(path, &profile)) || !profile) continue;
    CString name = GetFileNameOfPath(path);
    name.Replace(m_strExtension, L"");
    GUID id;
    if (!StringToGuid(name, &id)) {
      // The profile will not be listed, so nothing else would release the reference just received.
      profile->Release();
      continue;
    }
    // Both lists grow together, because an index found in m_CustomIds is used directly in
    // m_CustomProfiles.
    m_CustomIds.push_back(id);
    m_CustomProfiles.push_back(profile);
  }
}

bool CWmfProfileManager::GetCustomProfileInfo(int index, WmfProfileInfo* info) {
  if (index < 0 || index >= GetCustomProfileCount() || !info || !m_pProfileLib) return false;
  IWMProfile* profile = m_CustomProfiles[static_cast<size_t>(index)];
  std::vector<ProfileStreamInfo> streams;
  // The streams are read before info is written, so a failure leaves it unchanged.
  if (FAILED(m_pProfileLib->GetProfileStreams(profile, &streams))) return false;
  CopyCut(ProfileText(profile, true), info->name, 256);
  CopyCut(ProfileText(profile, false), info->description, 512);
  info->id = m_CustomIds[static_cast<size_t>(index)];
  for (const ProfileStreamInfo& s : streams) {
    // Kind 1 is video and kind 2 audio, and each orders its values differently. If a kind occurs
    // twice, the last stream wins. The has flags are set but not cleared, so the caller should
    // pass a zeroed struct.
    if (s.kind == 1) {
      info->hasVideo = 1;
      info->videoWidth = s.values[0];
      info->videoHeight = s.values[1];
      info->videoBitRate = s.values[2];
    } else if (s.kind == 2) {
      info->hasAudio = 1;
      info->samplesPerSec = s.values[0];
      info->bitsPerSample = static_cast<WORD>(s.values[1]);
      info->channels = static_cast<WORD>(s.values[2]);
      info->audioBitRate = s.values[3];
    }
  }
  return true;
}

// Returns the first match, or -1.
int CWmfProfileManager::Find(const GUID& id) const {
  const auto it = std::find(m_CustomIds.begin(), m_CustomIds.end(), id);
  return it == m_CustomIds.end() ? -1 : static_cast<int>(it - m_CustomIds.begin());
}

bool CWmfProfileManager::HasCustomProfile(const GUID& id) const { return Find(id) >= 0; }

IWMProfile* CWmfProfileManager::GetCustomProfile(const GUID& id) const {
  const int i = Find(id);
  return i < 0 ? nullptr : m_CustomProfiles[static_cast<size_t>(i)];
}

// Does not look for duplicates: a second profile with the same id is counted, but lookups by id
// keep finding the first until that one is deleted.
void CWmfProfileManager::AddCustomProfile(const GUID& id, IWMProfile* profile) {
  m_CustomIds.push_back(id);
  m_CustomProfiles.push_back(profile);
}

void CWmfProfileManager::ReplaceCustomProfile(const GUID& id, IWMProfile* profile) {
  const int i = Find(id);
  if (i < 0) return;
  // A reference to the list's own element, so the assignment below changes the list and not a
  // copy.
  IWMProfile*& slot = m_CustomProfiles[static_cast<size_t>(i)];
  if (slot) slot->Release();
  slot = profile;
}

bool CWmfProfileManager::DeleteCustomProfile(const GUID& id) {
  const int i = Find(id);
  if (i < 0) return false;
  if (IWMProfile* p = m_CustomProfiles[static_cast<size_t>(i)]) p->Release();
  // Erased at the same index in both lists to keep them in step.
  m_CustomProfiles.erase(m_CustomProfiles.begin() + i);
  m_CustomIds.erase(m_CustomIds.begin() + i);
  CString file;
  // Builds the name LoadCustomProfiles parses, folder, id text and extension, so it relies on the
  // folder and extension still being those the file was saved under.
  file.Format(L"%s%s%s", static_cast<LPCWSTR>(m_strFolder), static_cast<LPCWSTR>(GuidToString(id)),
              static_cast<LPCWSTR>(m_strExtension));
  DeleteFileW(file);  // a failing delete is ignored: the profile is gone from the list
  if (m_pConfig) m_pConfig->DeleteCustomProfile(GuidToString(id));
  return true;
}

// System profiles carry no id here, so the lookup, replace and delete methods do not reach them.
void CWmfProfileManager::LoadSystemProfiles() {
  if (m_pProfileLib) m_pProfileLib->LoadSystemProfiles(&m_SystemProfiles);
}

}  // namespace ZANTITV::PROGRAM
