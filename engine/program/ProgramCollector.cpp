// ProgramCollector.cpp: loading the list folder, filing lists, country lists.
#include "engine/program/ProgramCollector.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/FileUtil.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/TextUtil.h"
#include "platform/sys/FileApi.h"

namespace ZANTITV::PROGRAM {
namespace {

// Loads the enciphered list files of one folder, files each list under its full path and answers
// questions about lists and countries. The constructor loads the country index first and then the
// folder; LoadFolder passes each list that loads to AddProgramInfos. m_Lists owns the lists, so a
// pointer handed out ends when its list is removed, replaced or reloaded. A list that is dropped
// saves its pending changes in its destructor, except when RemoveProgramInfosByPath clears them
// first.
bool SubtypeFits(CString subtype, int sourceKind) {
  subtype.MakeLower();
  switch (sourceKind) {
    case 0: return true;
    // Kind 1 compares the whole subtype, so "air+cable" does not fit, while the kinds below look
    // for their word anywhere in it.
    case 1: return subtype == L"cable" || subtype == L"air";
    case 4: return subtype.Find(L"fm") >= 0;
    case 5: return subtype.Find(L"dvbt") >= 0;
    case 6: return subtype.Find(L"dvbs") >= 0;
    case 7: return subtype.Find(L"dvbc") >= 0;
    case 8: return subtype.Find(L"atsc") >= 0;
    case 10: return subtype.Find(L"dmb-th") >= 0;
    // Kinds without a case, such as 2, fit no list.
    default: return false;
  }
}

}  // namespace

bool ProgramCollector::Utf16Less::operator()(const CString& a, const CString& b) const { return ToUtf16Units(a) < ToUtf16Units(b); }

ProgramCollector::ProgramCollector(const CString& countryFolder, const CString& listFolder)
    : m_pLogger(ZANTITV::LOG::GetLogger(L"ProgramCollector")),
      m_CountryFolder(countryFolder),
      m_ListFolder(listFolder),
      m_pSelector(std::make_unique<NativeSelector>(countryFolder)) {
  try {
    // If this throws std::invalid_argument, LoadFolder is skipped and the collector stands without
    // lists.
    m_pSelector->LoadNativeIndex();
    LoadFolder(m_ListFolder);
  } catch (const std::invalid_argument& e) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"Found Error : %s", CString(e.what()).GetString());
  }
}

ProgramCollector::~ProgramCollector() {
  m_pSelector.reset();
  m_Lists.clear();  // each list saves its pending changes as it goes
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

int ProgramCollector::LoadFolder(const CString& folder) {
  WIN32_FIND_DATAW found{};
  // The folder text must end with a separator, since the pattern and the file names are appended
  // directly.
  HANDLE search = FindFirstFileW(folder + L"*", &found);
  if (search == INVALID_HANDLE_VALUE) {
    CreateFolderPath(folder);
    return 0;
  }
  int result = 0;
  do {
    // In a do-while loop, continue goes to the condition, so FindNextFileW still moves on to the
    // next entry.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CString name(found.cFileName);
    // Both tests look anywhere in the name and are case-sensitive, as the lists are named.
    if (name.Find(L"PG") >= 0 || name.Find(L".xml") < 0) continue;
    auto list = std::make_unique<ProgramInfos>(folder + name);
    if (list->Load()) {
      AddProgramInfos(list.release());
      result = 1;
    } else {
      list->ClearModified();  // a file that did not load is never saved over
      result = 0;
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return result;
}

ProgramInfos* ProgramCollector::FindProgramInfos(const CString& key) {
  if (key.IsEmpty()) throw std::invalid_argument("ProgramInfos Not Found");
  auto it = m_Lists.find(key);
  if (it == m_Lists.end()) throw std::invalid_argument("ProgramInfos Not Found");
  return it->second.get();
}

void ProgramCollector::AddProgramInfos(ProgramInfos* list) {
  if (!list) return;
  auto& slot = m_Lists[list->GetFilePath()];
  // Resetting the slot to the pointer it already holds would delete the list and leave the slot
  // dangling.
  if (slot.get() == list) return;
  slot.reset(list);  // the replaced list saves its pending changes as it is deleted
}

void ProgramCollector::RemoveProgramInfos(ProgramInfos* list) {
  if (!list) return;
  RemoveProgramInfosByPath(list->GetFilePath());
}

void ProgramCollector::RemoveProgramInfosByPath(const CString& path) {
  auto it = m_Lists.find(path);
  if (it == m_Lists.end()) return;
  // The list is taken out of the map before its file goes; it is deleted at the end of this
  // function, with no pending changes left to write.
  std::unique_ptr<ProgramInfos> list = std::move(it->second);
  m_Lists.erase(it);
  list->DeleteListFile();
}

std::vector<ProgramInfos*> ProgramCollector::GetAllProgramInfos() const {
  std::vector<ProgramInfos*> lists;
  for (const auto& [path, list] : m_Lists) lists.push_back(list.get());
  return lists;
}

int ProgramCollector::Reload() {
  // Clearing first saves pending edits, so the load below reads them back from the files.
  m_Lists.clear();
  return LoadFolder(m_ListFolder);
}

std::vector<std::pair<CString, CString>> ProgramCollector::ListDeviceProgramInfos(const CString& deviceName,
                                                                                  int sourceKind) const {
  std::vector<std::pair<CString, CString>> out;
  for (const auto& [key, list] : m_Lists)
    if (SubtypeFits(list->subtype, sourceKind) && list->device == deviceName) out.emplace_back(list->name, key);
  return out;
}

std::vector<std::pair<CString, int>> ProgramCollector::GetCountryList() const {
  std::vector<std::pair<CString, int>> out;
  for (const NativeCountry* c : m_pSelector->GetCountries()) out.emplace_back(c->displayName, c->id);
  // Equal names fall back to the id: "Zed" 900033 comes before "Zed" 900044.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    std::u16string ua = ToUtf16Units(a.first), ub = ToUtf16Units(b.first);
    return ua != ub ? ua < ub : a.second < b.second;
  });
  return out;
}

std::vector<std::pair<CString, int>> ProgramCollector::GetCountryIso3List() const {
  std::vector<std::pair<CString, int>> out;
  for (const NativeCountry* c : m_pSelector->GetCountries()) out.emplace_back(c->iso3, c->id);
  return out;
}

}  // namespace ZANTITV::PROGRAM
