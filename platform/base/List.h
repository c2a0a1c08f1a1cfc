// List.h: the class library's doubly linked lists walked by POSITION.
// Stands in for CList, CPtrList, CObList and CStringList. Backed by std::list; a POSITION is
// the address of a node, valid until that node is removed.
// Differs from Windows: the block size is accepted and unused; calls on an empty list or with
// a null POSITION that the class library only asserts on (GetHead, RemoveTail, GetNext...)
// throw CInvalidArgException*, as its release build does.
#pragma once

#include <iterator>
#include <list>

#include "platform/base/CString.h"
#include "platform/base/Exception.h"
#include "platform/base/Object.h"

struct POSITION__;
typedef POSITION__* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))

// CList: a list of values. One thread at a time unless the owner locks.
template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
 public:
  explicit CList(INT_PTR /*nBlockSize*/ = 10) {}

  INT_PTR GetCount() const { return static_cast<INT_PTR>(nodes_.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return nodes_.empty(); }

  TYPE& GetHead() { return NonEmpty().front().value; }
  const TYPE& GetHead() const { return NonEmpty().front().value; }
  TYPE& GetTail() { return NonEmpty().back().value; }
  const TYPE& GetTail() const { return NonEmpty().back().value; }
  TYPE RemoveHead() {
    TYPE v = NonEmpty().front().value;
    nodes_.pop_front();
    return v;
  }
  TYPE RemoveTail() {
    TYPE v = NonEmpty().back().value;
    nodes_.pop_back();
    return v;
  }

  POSITION AddHead(ARG_TYPE newElement) { return Insert(nodes_.begin(), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return Insert(nodes_.end(), newElement); }
  void AddHead(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    for (auto it = pNewList->nodes_.rbegin(); it != pNewList->nodes_.rend(); ++it) AddHead(it->value);
  }
  void AddTail(const CList* pNewList) {
    if (!pNewList) AfxThrowInvalidArgException();
    for (const Node& n : pNewList->nodes_) AddTail(n.value);
  }
  void RemoveAll() { nodes_.clear(); }

  POSITION GetHeadPosition() const { return nodes_.empty() ? nullptr : PosOf(nodes_.front()); }
  POSITION GetTailPosition() const { return nodes_.empty() ? nullptr : PosOf(nodes_.back()); }
  // The element at rPosition; rPosition moves to the next one (null after the tail).
  TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, true); }
  const TYPE& GetNext(POSITION& rPosition) const { return const_cast<CList*>(this)->Step(rPosition, true); }
  TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, false); }
  const TYPE& GetPrev(POSITION& rPosition) const { return const_cast<CList*>(this)->Step(rPosition, false); }

  TYPE& GetAt(POSITION position) { return NodeAt(position)->value; }
  const TYPE& GetAt(POSITION position) const { return NodeAt(position)->value; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { NodeAt(pos)->value = newElement; }
  void RemoveAt(POSITION position) { nodes_.erase(NodeAt(position)->self); }
  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    return position ? Insert(NodeAt(position)->self, newElement) : AddHead(newElement);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    return position ? Insert(std::next(NodeAt(position)->self), newElement) : AddTail(newElement);
  }

  // The first element equal to searchValue after startAfter (from the head when null).
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    auto it = startAfter ? std::next(NodeAt(startAfter)->self) : nodes_.begin();
    for (; it != nodes_.end(); ++it) {
      if (it->value == searchValue) return PosOf(*it);
    }
    return nullptr;
  }
  // The element at that 0-based index, or null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    auto it = nodes_.begin();
    std::advance(it, nIndex);
    return PosOf(*it);
  }

 private:
  struct Node {
    TYPE value;
    typename std::list<Node>::iterator self;
  };
  using Iter = typename std::list<Node>::iterator;

  static POSITION PosOf(const Node& n) { return reinterpret_cast<POSITION>(const_cast<Node*>(&n)); }
  static Node* NodeAt(POSITION p) {
    if (!p || p == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return reinterpret_cast<Node*>(p);
  }
  std::list<Node>& NonEmpty() const {
    if (nodes_.empty()) AfxThrowInvalidArgException();
    return const_cast<std::list<Node>&>(nodes_);
  }
  POSITION Insert(Iter before, ARG_TYPE value) {
    Iter it = nodes_.insert(before, Node{TYPE(value), {}});
    it->self = it;
    return PosOf(*it);
  }
  TYPE& Step(POSITION& rPosition, bool forward) {
    Node* n = NodeAt(rPosition);
    Iter it = n->self;
    if (forward) {
      ++it;
      rPosition = it == nodes_.end() ? nullptr : PosOf(*it);
    } else {
      rPosition = it == nodes_.begin() ? nullptr : PosOf(*std::prev(it));
    }
    return n->value;
  }

  std::list<Node> nodes_;
};

// CPtrList: a list of untyped pointers it does not own.
class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
 public:
  explicit CPtrList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
};

// CObList: a list of objects it does not own; Serialize stores the count and each object.
class CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
 public:
  explicit CObList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  // Loading appends the objects read; the caller owns them.
  void Serialize(CArchive& ar) override;
};

class CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
 public:
  explicit CStringList(INT_PTR nBlockSize = 10) : CList(nBlockSize) {}
  void Serialize(CArchive& ar) override;
};
