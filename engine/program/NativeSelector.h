// NativeSelector.h: what the system knows about countries: the country index
// "NativeIndex.xml" and, on request, a country's channel plan for one kind of source.
// Owned by the programme collector, which forwards every country question here; used from one
// thread at a time. Enciphered plans are deciphered in memory and never touch a disk.
// Plan questions for an unknown country throw std::invalid_argument; the other questions
// answer a fixed value.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/base/CString.h"

namespace ZANTITV::PROGRAM {

// One country of the index.
struct NativeCountry {
  int ac3 = 0;
  int native = 0;  // 1: the country has a channel-plan file of its own
  int macrovision = 0;
  int id = 0;      // international dialling code
  int audioStandard = 0;
  int videoStandard = 0;
  int audioMax = 0;  // FM band limits
  int audioMin = 0;
  CString displayName;
  CString name;  // also the base name of the plan files
  CString iso3;
  int cableChannelPlans = 0;
  std::vector<CString> regions;
  std::vector<CString> tvouts;

  const CString& GetName() const { return name; }
  // -1 (or any negative index) selects no region and passes.
  bool IsRegionIndexValid(int index) const { return index < 0 || index < static_cast<int>(regions.size()); }
  // -1 passes; otherwise one of the tv-out texts must have this code.
  bool HasTvOutStandard(int standard) const;
};

struct ChannelPlanEntry {
  int number = 0;
  ProgramFrequency frequency;  // offset 0, text = the channel's name
};

struct ChannelPlanEntryEx {
  int number = 0;
  ProgramFrequency frequency;
  int symbolRate = 0;
  int qam = 0;
  CString name;
  CString region;
  CString provider;
  CString extra;  // stays empty
};

// 0 "ntsc", 1 "pal", 2 "secam" (tested in that order on the lower-cased text), else -1.
int TvOutStandardFromText(const CString& text);

class NativeSelector {
 public:
  // folder ends with a separator.
  explicit NativeSelector(const CString& folder);
  virtual ~NativeSelector();
  NativeSelector(const NativeSelector&) = delete;
  NativeSelector& operator=(const NativeSelector&) = delete;

  // 1 when the index's root held at least one child.
  int LoadNativeIndex();
  // Ascending by id; still owned by the selector.
  std::vector<const NativeCountry*> GetCountries() const;
  // The country's name, or null for a country the index does not list.
  const wchar_t* GetCountryName(int id) const;

  // --- country questions (unknown id: empty, 0, or 1 for the two standards) ---
  std::vector<CString> GetCountryTvOuts(int id) const;
  std::vector<CString> GetCountryRegions(int id) const;
  int GetCountryMacrovision(int id) const;
  int GetCountryAc3(int id) const;
  int GetCountryCableChannelPlans(int id) const;
  int GetCountryAudioMax(int id) const;
  int GetCountryAudioMin(int id) const;
  int GetCountryVideoStandard(int id) const;
  int GetCountryAudioStandard(int id) const;

  // --- channel plans ---
  // source kind > 4 picks "digitals", the sub-kind the entry; region -1 none, tv-out -1 any.
  // Analog kinds without a usable plan get 150 channels at frequency -1.
  std::vector<ChannelPlanEntry> GetContryChannels(int id, int sourceKind, int subKind, int regionIndex, int tvOut) const;
  // The plain cable plans ("DVBC/" for sub-kind 7); country 7 filters by region and provider,
  // or collects every matching entry when either is empty.
  std::vector<ChannelPlanEntryEx> GetCountryChannelsEx(int id, int sourceKind, int subKind, int regionIndex, int tvOut,
                                                       const CString& regionName, const CString& provider) const;

 private:
  const NativeCountry* Find(int id) const;
  std::vector<ChannelPlanEntry> ReadChannelPlan(const NativeCountry& c, int sourceKind, int subKind, int regionIndex,
                                                int tvOut) const;
  std::vector<ChannelPlanEntryEx> ReadChannelPlanEx(const NativeCountry& c, int sourceKind, int subKind, int regionIndex,
                                                    int tvOut, const CString& regionName, const CString& provider) const;

  LOG::Logger* m_pLogger;
  CString m_Folder;
  CString m_Unused;
  std::map<int, std::unique_ptr<NativeCountry>> m_Countries;
};

}  // namespace ZANTITV::PROGRAM
