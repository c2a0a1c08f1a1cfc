// ComboItems.h: the item list both skinned combo boxes keep: texts, pointer-sized values and
// the rules by which insertions and deletions move the selection.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/win/WinUser.h"

namespace zanti::controls {

// ComboItems: owned by a combo box, user-interface thread only. Texts and values stay index for
// index; every call that changes the list takes the owner's selection and keeps it on its item.
class ComboItems {
 public:
  // An index outside 0..count-1 appends. The new index, or CB_ERRSPACE with nothing changed.
  int Insert(int index, LPCWSTR text, int& selection);
  // The new count, or CB_ERR for a bad index. A deleted selection becomes -1.
  int Delete(int index, int& selection);
  void Reset(int& selection);
  // n entries (new ones empty, value 0); the previous count when memory runs out or n < 0.
  int SetCount(int n, int& selection);
  int Count() const { return static_cast<int>(texts_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  // Empty for an index that names no item.
  CString Text(int index) const { return Valid(index) ? texts_[static_cast<size_t>(index)] : CString(); }
  // CB_OKAY, or CB_ERR for an index that names no item.
  int SetData(int index, DWORD_PTR value);
  DWORD_PTR Data(int index) const { return Valid(index) ? data_[static_cast<size_t>(index)] : 0; }
  // Case-sensitive whole-text search from start + 1 (start -1: the first), no wrap; CB_ERR.
  int FindExact(int start, LPCWSTR text) const;
  // The first item whose text begins with prefix in any case; CB_ERR.
  int FindPrefixNoCase(const CString& prefix) const;
  const std::vector<CString>& Texts() const { return texts_; }

 private:
  std::vector<CString> texts_;
  std::vector<DWORD_PTR> data_;
};

}  // namespace zanti::controls
