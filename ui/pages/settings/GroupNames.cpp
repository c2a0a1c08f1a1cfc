// GroupNames.cpp: the group names page's edits on its group set.
#include "ui/pages/settings/GroupNames.h"

#include <utility>

#include "app/config/MorlConfigure.h"
#include "engine/core/SourceKind.h"
#include "platform/registry/RegKey.h"
#include "ui/pages/framework/PageHost.h"

namespace zanti::settings {

// The numbers are written plainly, without padding: country 82, kind 1 and type 2 give
// "PG_82_1_2.xml". The slash is added here, so userPath comes without one.
CString GroupFilePath(const CString& userPath, int countryCode, int sourceKind, int analogSourceType) {
  CString path;
  path.Format(L"%s/PG_%d_%d_%d.xml", userPath.GetString(), countryCode, sourceKind, analogSourceType);
  return path;
}

CString CurrentGroupFile(CMorlConfigure* config, const PageHost* host, int sourceKind) {
  if (sourceKind == 0 || config == nullptr || host == nullptr) return CString();
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return CString();
  CString folder;
  // An empty folder would otherwise give a path at the root, such as "/PG_1_5_0.xml".
  if (config->GetUserPath(folder) != ERROR_SUCCESS || folder.IsEmpty()) return CString();
  // Both start at 0 because both go into the file name even when unread; a digital source leaves
  // analogType at 0.
  DWORD country = 0, analogType = 0;
  config->GetCountryCode(key, &country);
  if (!::IsDigitalSource(sourceKind)) key->QueryDWORDValue(L"AnalogSourceType", analogType);
  return GroupFilePath(folder, static_cast<int>(country), sourceKind, static_cast<int>(analogType));
}

// Taking a new set destroys the previous one with its unsaved edits, so a pointer got earlier from
// Set() must not be kept across this call.
void GroupNames::Reset(std::unique_ptr<CProgramGroup> set) { set_ = std::move(set); }

// Four groups give three rows. A set without groups gives 0 instead of -1, and as ValidRow builds
// on this count, its check also covers a missing set.
int GroupNames::RowCount() const {
  if (set_ == nullptr || set_->m_Groups.empty()) return 0;
  return static_cast<int>(set_->m_Groups.size()) - 1;
}

CString GroupNames::RowName(int row) const {
  if (!ValidRow(row)) return CString();
  return set_->m_Groups[static_cast<size_t>(row) + 1]->m_strName;
}

bool GroupNames::MoveDown(int row) {
  if (!ValidRow(row) || row + 1 >= RowCount()) return false;
  auto& groups = set_->m_Groups;
  // Row r is index r + 1 and its lower neighbour r + 2, so row 0 swaps indices 1 and 2. Only the
  // owning pointers change places, so members travel with their group.
  std::swap(groups[static_cast<size_t>(row) + 1], groups[static_cast<size_t>(row) + 2]);
  return true;
}

bool GroupNames::MoveUp(int row) {
  // The neighbour above row 0 is group 0, which must stay first.
  if (!ValidRow(row) || row == 0) return false;
  auto& groups = set_->m_Groups;
  std::swap(groups[static_cast<size_t>(row)], groups[static_cast<size_t>(row) + 1]);
  return true;
}

bool GroupNames::Delete(int row) {
  if (!ValidRow(row)) return false;
  // The rows below move up by one, so a row number held by the caller now means the next group.
  set_->m_Groups.erase(set_->m_Groups.begin() + row + 1);
  return true;
}

bool GroupNames::Add(const CString& name) {
  if (set_ == nullptr || name.IsEmpty()) return false;
  auto group = std::make_unique<CChannelGroup>();
  group->m_strName = name;
  set_->m_Groups.push_back(std::move(group));
  return true;
}

bool GroupNames::Rename(int row, const CString& name) {
  if (!ValidRow(row) || name.IsEmpty()) return false;
  set_->m_Groups[static_cast<size_t>(row) + 1]->m_strName = name;
  return true;
}

HRESULT GroupNames::Save(const CString& path) const {
  // S_FALSE passes the SUCCEEDED macro, so a caller that must know whether a file was written has
  // to test for this value.
  if (set_ == nullptr) return S_FALSE;
  return SaveProgramGroups(set_.get(), path);
}

}  // namespace zanti::settings
