// InSourceEntry.h: one input of a device as the input lists give it: its name, source kind
// and number (from 1) among the device's inputs of that kind.
#pragma once

#include "platform/base/CString.h"

namespace ZANTITV::DEVICE {

struct InSourceEntry {
  InSourceEntry() = default;
  InSourceEntry(const CString& name, int sourceKind, int number) : m_Name(name), m_SourceKind(sourceKind), m_Number(number) {}

  CString m_Name;
  int m_SourceKind = 0;
  int m_Number = 0;
};

}  // namespace ZANTITV::DEVICE
