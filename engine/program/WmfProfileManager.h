// WmfProfileManager.h: CWmfProfileManager, the Windows Media recording profiles a recording may
// use: the user's custom profiles (one profile file "<folder>{GUID}.prx" each, the folder being
// the user data folder's "record/") and the system profiles.
// Created by the main frame on first use and kept until the frame goes; user-interface thread
// only, no locks. It owns one CMsProfileLib and one reference to each profile it lists.
#pragma once

#include <memory>
#include <vector>

#include "engine/program/MsProfileLib.h"
#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// The configuration store's side of a custom profile: its registry settings. The store (the
// configuration object) implements it; borrowed, it must outlive the manager.
class IWmfProfileSettings {
 public:
  virtual ~IWmfProfileSettings() = default;
  // Deletes the settings subkey of the profile id text ("{...}").
  virtual void DeleteCustomProfile(const CString& id) = 0;
};

// The description of a custom profile that the profile pages show.
struct WmfProfileInfo {
  DWORD reserved;  // not written here
  GUID id;
  WCHAR name[256];
  WCHAR description[512];
  DWORD hasVideo, videoWidth, videoHeight, videoBitRate;
  DWORD hasAudio, samplesPerSec;
  WORD bitsPerSample, channels;
  DWORD audioBitRate;
};

class CWmfProfileManager {
 public:
  // config may be null (nothing to delete settings from). A profile library that fails to
  // initialise is dropped, with a trace; the lists then stay empty until profiles are added.
  explicit CWmfProfileManager(IWmfProfileSettings* config);
  ~CWmfProfileManager();
  CWmfProfileManager(const CWmfProfileManager&) = delete;
  CWmfProfileManager& operator=(const CWmfProfileManager&) = delete;

  // folder = base, a "/" unless it ends with one (or "\"), and "record/".
  void SetFolder(const CString& base);
  void GetFolder(CString& folder) const { folder = m_strFolder; }
  void SetExtension(const CString& extension) { m_strExtension = extension; }
  void GetExtension(CString& extension) const { extension = m_strExtension; }

  // Appends every profile file of the folder named by an id; others are passed over. Calling
  // it twice appends each file's profile twice.
  void LoadCustomProfiles();
  int GetCustomProfileCount() const { return static_cast<int>(m_CustomProfiles.size()); }
  int GetSystemProfileCount() const { return static_cast<int>(m_SystemProfiles.size()); }
  // False for an index out of range, a null info or a profile whose streams cannot be read.
  // Fields of a stream kind the profile lacks are left as the caller set them.
  bool GetCustomProfileInfo(int index, WmfProfileInfo* info);
  bool HasCustomProfile(const GUID& id) const;
  // Without an added reference (the manager keeps its own); null when absent.
  IWMProfile* GetCustomProfile(const GUID& id) const;
  // Take over the caller's reference; Replace of an id not listed does nothing (the caller
  // keeps its reference).
  void AddCustomProfile(const GUID& id, IWMProfile* profile);
  void ReplaceCustomProfile(const GUID& id, IWMProfile* profile);
  // Removes the profile, its file and its settings; false (nothing changed) when absent.
  bool DeleteCustomProfile(const GUID& id);
  void LoadSystemProfiles();

 private:
  int Find(const GUID& id) const;

  CString m_strExtension = L".prx";
  CString m_strFolder;
  std::unique_ptr<CMsProfileLib> m_pProfileLib;
  IWmfProfileSettings* m_pConfig;
  std::vector<GUID> m_CustomIds;               // in step with m_CustomProfiles
  std::vector<IWMProfile*> m_CustomProfiles;   // one reference each
  std::vector<IWMProfile*> m_SystemProfiles;   // one reference each
};

}  // namespace ZANTITV::PROGRAM
