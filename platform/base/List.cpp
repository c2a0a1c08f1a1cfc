// List.cpp: run-time classes of the list family and the serialisation of object and string lists.
#include "platform/base/List.h"

#include "platform/base/Archive.h"

using zplatform::base::kMinArchivedObjectBytes;
using zplatform::base::kMinArchivedStringBytes;

// --- CPtrList ---
IMPLEMENT_DYNAMIC(CPtrList, CObject)

// --- CObList ---
IMPLEMENT_SERIAL(CObList, CObject, 0)

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  for (DWORD_PTR n = zplatform::base::ReadBoundedCount(ar, kMinArchivedObjectBytes); n > 0; --n) {
    CObject* pOb = nullptr;
    ar >> pOb;
    AddTail(pOb);
  }
}

// --- CStringList ---
IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CStringList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<DWORD_PTR>(GetCount()));
    for (POSITION pos = GetHeadPosition(); pos;) ar << GetNext(pos);
    return;
  }
  for (DWORD_PTR n = zplatform::base::ReadBoundedCount(ar, kMinArchivedStringBytes); n > 0; --n) {
    CString s;
    ar >> s;
    AddTail(s);
  }
}
