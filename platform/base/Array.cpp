// Array.cpp: run-time classes of the array family and the serialisation of object and string arrays.
#include "platform/base/Array.h"

#include "platform/base/Archive.h"

using zplatform::base::kMinArchivedObjectBytes;
using zplatform::base::kMinArchivedStringBytes;

// --- CPtrArray ---
IMPLEMENT_DYNAMIC(CPtrArray, CObject)

// --- CObArray ---
IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    return;
  }
  // A damaged count is refused here, before RemoveAll, so the old contents survive it. With 10
  // bytes left, a count of 6 is too many, since each object takes at least 2.
  DWORD_PTR n = zplatform::base::ReadBoundedCount(ar, kMinArchivedObjectBytes);
  RemoveAll();
  for (DWORD_PTR i = 0; i < n; ++i) {
    CObject* pOb = nullptr;
    ar >> pOb;
    // Objects are added one by one, so if a later read throws, those already read can still be
    // reached through the array.
    Add(pOb);
  }
}

// --- CStringArray ---
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
    for (INT_PTR i = 0; i < GetSize(); ++i) ar << GetAt(i);
    return;
  }
  // An empty narrow string takes one byte, so 10 bytes left allow up to 10 strings.
  DWORD_PTR n = zplatform::base::ReadBoundedCount(ar, kMinArchivedStringBytes);
  RemoveAll();
  for (DWORD_PTR i = 0; i < n; ++i) {
    CString s;
    ar >> s;
    Add(s);
  }
}
