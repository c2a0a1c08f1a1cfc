// Map.h: the class library's hash map walked by POSITION.
// Stands in for CMap. Backed by std::unordered_map over a std::list of pairs; keys hash with
// std::hash (CString, GUID, integers and pointers have one).
// Differs from Windows: GetNextAssoc walks the pairs in the order they were first added, not
// in hash order; the hash-table size is accepted and only reported back.
#pragma once

#include <list>
#include <unordered_map>

#include "platform/base/List.h"

// CMap: a map from keys to values. One thread at a time unless the owner locks. Removing the
// pair just returned by GetNextAssoc keeps the walk valid.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
 public:
  explicit CMap(INT_PTR /*nBlockSize*/ = 10) {}

  INT_PTR GetCount() const { return static_cast<INT_PTR>(pairs_.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return pairs_.empty(); }

  // FALSE, rValue untouched, when the key is absent.
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    auto it = index_.find(KEY(key));
    if (it == index_.end()) return FALSE;
    rValue = it->second->value;
    return TRUE;
  }
  // Adds a value-initialised pair when the key is absent.
  VALUE& operator[](ARG_KEY key) {
    KEY k(key);
    auto it = index_.find(k);
    if (it != index_.end()) return it->second->value;
    return Add(k)->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    auto it = index_.find(KEY(key));
    if (it == index_.end()) return FALSE;
    pairs_.erase(it->second);
    index_.erase(it);
    return TRUE;
  }
  void RemoveAll() {
    index_.clear();
    pairs_.clear();
  }

  // Null when empty.
  POSITION GetStartPosition() const { return pairs_.empty() ? nullptr : PosOf(pairs_.front()); }
  // The pair at rNextPosition; rNextPosition moves on (null after the last).
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (!rNextPosition) AfxThrowInvalidArgException();
    const Pair* p = reinterpret_cast<const Pair*>(rNextPosition);
    auto next = std::next(p->self);
    rNextPosition = next == pairs_.end() ? nullptr : PosOf(*next);
    rKey = p->key;
    rValue = p->value;
  }

  UINT GetHashTableSize() const { return hashSize_; }
  void InitHashTable(UINT hashSize, BOOL /*bAllocNow*/ = TRUE) {
    hashSize_ = hashSize;
    index_.reserve(hashSize);
  }

 private:
  struct Pair {
    KEY key;
    VALUE value;
    typename std::list<Pair>::iterator self;
  };
  using Iter = typename std::list<Pair>::iterator;

  static POSITION PosOf(const Pair& p) { return reinterpret_cast<POSITION>(const_cast<Pair*>(&p)); }
  Iter Add(const KEY& k) {
    Iter it = pairs_.insert(pairs_.end(), Pair{k, VALUE(), {}});
    it->self = it;
    index_.emplace(k, it);
    return it;
  }

  std::list<Pair> pairs_;
  std::unordered_map<KEY, Iter> index_;
  UINT hashSize_ = 17;
};
