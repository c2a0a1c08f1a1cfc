// Array.h: the class library's growable arrays.
// Stands in for CArray, CPtrArray, CObArray and CStringArray. Backed by std::vector.
// Differs from Windows: the grow-by step is accepted and unused; an index out of range
// throws CInvalidArgException*, as the class library's release build does.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Exception.h"
#include "platform/base/Object.h"

// CArray: an array of values. One thread at a time unless the owner locks.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(data_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return data_.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // New elements are value-initialised.
  void SetSize(INT_PTR nNewSize, INT_PTR /*nGrowBy*/ = -1) {
    if (nNewSize < 0) AfxThrowInvalidArgException();
    data_.resize(static_cast<size_t>(nNewSize));
  }
  void FreeExtra() { data_.shrink_to_fit(); }
  void RemoveAll() { data_.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const { return data_[Checked(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return data_[Checked(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { data_[Checked(nIndex)] = newElement; }
  TYPE& ElementAt(INT_PTR nIndex) { return data_[Checked(nIndex)]; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return data_[Checked(nIndex)]; }
  TYPE& operator[](INT_PTR nIndex) { return data_[Checked(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return data_[Checked(nIndex)]; }
  // Null when empty; valid until the size changes.
  TYPE* GetData() { return data_.empty() ? nullptr : data_.data(); }
  const TYPE* GetData() const { return data_.empty() ? nullptr : data_.data(); }

  // Grows the array when nIndex is past the end.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    if (static_cast<size_t>(nIndex) >= data_.size()) data_.resize(static_cast<size_t>(nIndex) + 1);
    data_[static_cast<size_t>(nIndex)] = newElement;
  }
  // The new element's index.
  INT_PTR Add(ARG_TYPE newElement) {
    data_.push_back(TYPE(newElement));
    return GetSize() - 1;
  }
  // The old size, where the appended elements start.
  INT_PTR Append(const CArray& src) {
    INT_PTR old = GetSize();
    if (&src == this) {
      std::vector<TYPE> copy(src.data_);
      data_.insert(data_.end(), copy.begin(), copy.end());
    } else {
      data_.insert(data_.end(), src.data_.begin(), src.data_.end());
    }
    return old;
  }
  void Copy(const CArray& src) {
    if (&src != this) data_ = src.data_;
  }
  // Inserting past the end grows the array first.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0) AfxThrowInvalidArgException();
    TYPE value(newElement);  // newElement may live in this array
    if (static_cast<size_t>(nIndex) > data_.size()) data_.resize(static_cast<size_t>(nIndex));
    data_.insert(data_.begin() + nIndex, static_cast<size_t>(nCount), value);
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (!pNewArray || nStartIndex < 0) AfxThrowInvalidArgException();
    std::vector<TYPE> copy(pNewArray->data_);
    if (static_cast<size_t>(nStartIndex) > data_.size()) data_.resize(static_cast<size_t>(nStartIndex));
    data_.insert(data_.begin() + nStartIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize()) AfxThrowInvalidArgException();
    data_.erase(data_.begin() + nIndex, data_.begin() + nIndex + nCount);
  }

 private:
  size_t Checked(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize()) AfxThrowInvalidArgException();
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> data_;
};

class CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

// CObArray: an array of objects it does not own; Serialize stores the count and each object.
class CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
 public:
  // Loading replaces the contents with the objects read; the caller owns them.
  void Serialize(CArchive& ar) override;
};

class CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
 public:
  void Serialize(CArchive& ar) override;
};
