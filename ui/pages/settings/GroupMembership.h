// GroupMembership.h: the group page's rules on one group set: members in ascending uid, the
// toggles, the automatic groupings and the channel search. UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/program/ProgramGroup.h"
#include "platform/base/CString.h"

namespace zanti::settings {

// Every group's members in ascending uid. Files written elsewhere may be in any order, and the
// membership test stops at the first larger uid; equal uids keep their file order.
void SortMembers(CProgramGroup& set);
bool IsMember(const CChannelGroup& group, int uid);
// Adds uid at its place in ascending order, without a last-channel mark; a member stays as is.
void AddMember(CChannelGroup& group, int uid);
// Removes uid when it is a member, else adds it; true when it is a member afterwards.
bool ToggleMember(CChannelGroup& group, int uid);

// One programme as an automatic grouping sees it.
struct KeyedProgram {
  int uid = 0;
  CString key;  // satellite name or provider
};
// Group 0 named firstName (with every programme when allInFirst), then one group per distinct
// key in order of first appearance; an empty key counts as emptyName. A key equal to a group's
// name (case-sensitive, group 0 included) joins that group.
std::unique_ptr<CProgramGroup> GroupByKey(const std::vector<KeyedProgram>& programs, const CString& firstName,
                                          const CString& emptyName, bool allInFirst);

// The search over the channel names: each Next continues below the last hit and wraps to the
// top after reporting the end.
class ChannelSearch {
 public:
  enum class Outcome {
    kEmptyText,     // nothing to search for (text 1026)
    kNoProgrammes,  // no rows: nothing happens
    kFound,         // row holds the hit
    kNoMatch,       // no hit since the search started (text 460); row is the last row
    kNoMore,        // no hit below the last one (text 461); row is the last row
  };
  struct Result {
    Outcome outcome = Outcome::kNoProgrammes;
    int row = -1;
  };

  // A new search text: the next search starts at the top and no hit is known.
  void Restart() {
    resume_ = 0;
    matched_ = false;
  }
  // Looks for text (any case) in names, starting below selection when that is a row after the
  // first and before the last, else at the resume row.
  Result Next(const CString& text, const std::vector<CString>& names, int selection);
  int ResumeRow() const { return resume_; }

 private:
  int resume_ = 0;
  bool matched_ = false;
};

}  // namespace zanti::settings
