// GroupNames.h: the edits of the group names page on one group set. Row r is group r + 1:
// group 0 (every channel) is never renamed, moved or deleted. UI thread only.
#pragma once

#include <memory>

#include "engine/program/ProgramGroup.h"
#include "platform/base/CString.h"

class CMorlConfigure;
struct PageHost;

namespace zanti::settings {

// "<user path>/PG_<country>_<source kind>_<analog source type>.xml"; the type is 0 for a digital
// source.
CString GroupFilePath(const CString& userPath, int countryCode, int sourceKind, int analogSourceType);
// The group file of the current device's sourceKind list ("CountryCode" and "AnalogSourceType"
// of its key); empty without a source kind, the device key or a user folder.
CString CurrentGroupFile(CMorlConfigure* config, const PageHost* host, int sourceKind);

class GroupNames {
 public:
  // Takes the loaded set; null for no set (then every edit does nothing).
  void Reset(std::unique_ptr<CProgramGroup> set);
  bool HasSet() const { return set_ != nullptr; }
  const CProgramGroup* Set() const { return set_.get(); }

  int RowCount() const;
  // Empty for a row out of range.
  CString RowName(int row) const;

  // Each returns false and changes nothing for a row out of range or one that cannot move.
  bool MoveDown(int row);
  bool MoveUp(int row);
  // Removes the group and its members.
  bool Delete(int row);
  // An empty name adds nothing.
  bool Add(const CString& name);
  // An empty name keeps the old one.
  bool Rename(int row, const CString& name);

  // Writes the set to path; S_FALSE (nothing written) without a set.
  HRESULT Save(const CString& path) const;

 private:
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  std::unique_ptr<CProgramGroup> set_;
};

}  // namespace zanti::settings
