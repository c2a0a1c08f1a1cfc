// ProgramCollector.h: the one owner of every programme list of the installation and of the
// country data.
// Created by the main frame with the country-data folder and the user's data folder (both
// ending with a separator) and kept for the frame's life; used from one thread at a time (the
// user-interface thread, or the device-initialisation thread during start-up). Lists handed
// out stay owned here; destroying the collector saves every list with pending changes.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/program/NativeSelector.h"
#include "engine/program/ProgramInfos.h"

namespace ZANTITV::PROGRAM {

class ProgramCollector : public BASE::Object {
 public:
  ProgramCollector(const CString& countryFolder, const CString& listFolder);
  virtual ~ProgramCollector();
  ProgramCollector(const ProgramCollector&) = delete;
  ProgramCollector& operator=(const ProgramCollector&) = delete;

  LPCWSTR GetClassName() const override { return L"ProgramCollector"; }

  // --- lists ---
  // Files every name holding ".xml" and no "PG"; 1 when the last file tried loaded, else 0.
  // A file that fails to load is skipped and never written.
  int LoadFolder(const CString& folder);
  // Throws std::invalid_argument "ProgramInfos Not Found" for an empty or unknown key.
  ProgramInfos* FindProgramInfos(const CString& key);
  // Takes ownership; a list filed under the same path before is saved and deleted.
  void AddProgramInfos(ProgramInfos* list);
  void RemoveProgramInfos(ProgramInfos* list);
  // Drops the list's pending changes, deletes its file and the list.
  void RemoveProgramInfosByPath(const CString& path);
  int Reload();
  // Every filed list, in key order (not owned).
  std::vector<ProgramInfos*> GetAllProgramInfos() const;
  // (name, path) of the lists of one device and source kind, in key order.
  std::vector<std::pair<CString, CString>> ListDeviceProgramInfos(const CString& deviceName, int sourceKind) const;

  // --- country questions, forwarded to the selector ---
  std::vector<CString> GetCountryTvOuts(int id) const { return m_pSelector->GetCountryTvOuts(id); }
  std::vector<CString> GetCountryRegions(int id) const { return m_pSelector->GetCountryRegions(id); }
  int GetCountryMacrovision(int id) const { return m_pSelector->GetCountryMacrovision(id); }
  int GetCountryAc3(int id) const { return m_pSelector->GetCountryAc3(id); }
  int GetCountryCableChannelPlans(int id) const { return m_pSelector->GetCountryCableChannelPlans(id); }
  int GetCountryAudioMax(int id) const { return m_pSelector->GetCountryAudioMax(id); }
  int GetCountryAudioMin(int id) const { return m_pSelector->GetCountryAudioMin(id); }
  int GetCountryVideoStandard(int id) const { return m_pSelector->GetCountryVideoStandard(id); }
  int GetCountryAudioStandard(int id) const { return m_pSelector->GetCountryAudioStandard(id); }
  const wchar_t* GetCountryName(int id) const { return m_pSelector->GetCountryName(id); }
  std::vector<ChannelPlanEntry> GetContryChannels(int id, int sourceKind, int subKind, int regionIndex, int tvOut) const {
    return m_pSelector->GetContryChannels(id, sourceKind, subKind, regionIndex, tvOut);
  }
  std::vector<ChannelPlanEntryEx> GetCountryChannelsEx(int id, int sourceKind, int subKind, int regionIndex, int tvOut,
                                                       const CString& regionName, const CString& provider) const {
    return m_pSelector->GetCountryChannelsEx(id, sourceKind, subKind, regionIndex, tvOut, regionName, provider);
  }
  // (display name, id) sorted by name, then id.
  std::vector<std::pair<CString, int>> GetCountryList() const;
  // (iso3, id) in ascending id order.
  std::vector<std::pair<CString, int>> GetCountryIso3List() const;

 private:
  // Keys ordered by their UTF-16 code units.
  struct Utf16Less {
    bool operator()(const CString& a, const CString& b) const;
  };

  LOG::Logger* m_pLogger;
  CString m_CountryFolder;
  CString m_ListFolder;
  std::unique_ptr<NativeSelector> m_pSelector;
  std::map<CString, std::unique_ptr<ProgramInfos>, Utf16Less> m_Lists;
};

}  // namespace ZANTITV::PROGRAM
