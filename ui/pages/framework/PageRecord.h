// PageRecord.h: CPageRecord, the record one page hands another through the page linker (a
// wizard step to the step ahead or the one it goes back to).
#pragma once

#include <any>
#include <concepts>

// CPageRecord: a copy of one record, tagged with its type, so a page reads what it receives
// only as the type it is and never as another page's record. The linker hands it to the page
// during the call; a page keeps what it needs by copying. Any thread, no sharing.
class CPageRecord {
 public:
  CPageRecord() = default;
  template <class T>
  requires(!std::same_as<T, CPageRecord>) explicit CPageRecord(const T& record) : value_(record) {}

  // The record when it is a T; null when it is empty or of another type.
  template <class T>
  const T* Get() const {
    return std::any_cast<T>(&value_);
  }

 private:
  std::any value_;
};
