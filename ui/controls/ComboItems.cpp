// ComboItems.cpp: insertion, deletion and search of the combo boxes' item list.
#include "ui/controls/ComboItems.h"

#include <algorithm>
#include <cwctype>
#include <new>

namespace zanti::controls {

namespace {
CString Upper(const CString& s) {
  CString out = s;
  for (int i = 0; i < out.GetLength(); ++i) out.SetAt(i, static_cast<WCHAR>(std::towupper(static_cast<wint_t>(out[i]))));
  return out;
}
}  // namespace

int ComboItems::Insert(int index, LPCWSTR text, int& selection) {
  const int count = Count();
  if (index < 0 || index > count - 1) index = count;
  try {
    texts_.insert(texts_.begin() + index, CString(text));
    try {
      data_.insert(data_.begin() + index, 0);
    } catch (const std::bad_alloc&) {
      texts_.erase(texts_.begin() + index);
      throw;
    }
  } catch (const std::bad_alloc&) {
    return CB_ERRSPACE;
  }
  if (selection >= index && index < count) ++selection;
  return index;
}

int ComboItems::Delete(int index, int& selection) {
  if (!Valid(index)) return CB_ERR;
  texts_.erase(texts_.begin() + index);
  data_.erase(data_.begin() + index);
  if (selection == index)
    selection = -1;
  else if (selection > index)
    --selection;
  return Count();
}

void ComboItems::Reset(int& selection) {
  texts_.clear();
  data_.clear();
  selection = -1;
}

int ComboItems::SetCount(int n, int& selection) {
  const int old = Count();
  if (n < 0) return old;
  try {
    texts_.resize(static_cast<size_t>(n));
    data_.resize(static_cast<size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    texts_.resize(static_cast<size_t>(old));
    data_.resize(static_cast<size_t>(old), 0);
    return old;
  }
  if (selection >= n) selection = -1;
  return n;
}

int ComboItems::SetData(int index, DWORD_PTR value) {
  if (!Valid(index)) return CB_ERR;
  data_[static_cast<size_t>(index)] = value;
  return CB_OKAY;
}

int ComboItems::FindExact(int start, LPCWSTR text) const {
  const CString wanted(text);
  for (int i = std::max(start + 1, 0); i < Count(); ++i)
    if (texts_[static_cast<size_t>(i)] == wanted) return i;
  return CB_ERR;
}

int ComboItems::FindPrefixNoCase(const CString& prefix) const {
  const CString wanted = Upper(prefix);
  for (int i = 0; i < Count(); ++i)
    if (Upper(texts_[static_cast<size_t>(i)]).Left(wanted.GetLength()) == wanted) return i;
  return CB_ERR;
}

}  // namespace zanti::controls
