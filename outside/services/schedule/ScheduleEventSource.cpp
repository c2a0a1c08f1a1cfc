// ScheduleEventSource.cpp: the event connection point and the record variants.
#include "outside/services/schedule/ScheduleEventSource.h"

#include <cstring>

namespace zoutside::schedule {

CScheduleEventSource::CScheduleEventSource(IConnectionPointContainer* container) {
  point_.Attach(new zplatform::com::CConnectionPoint(container, DIID_IScheduleServiceEvents));
}

// After the null check *ppCP is null on each failure; on success the caller holds a reference of
// its own and must release it.
HRESULT CScheduleEventSource::Find(REFIID riid, IConnectionPoint** ppCP) {
  if (!ppCP) return E_POINTER;
  *ppCP = nullptr;
  if (!IsEqualIID(riid, DIID_IScheduleServiceEvents)) return CONNECT_E_NOCONNECTION;
  return point_.CopyTo(ppCP);
}

int CScheduleEventSource::Fire(uint32_t dispid, std::string_view record) {
  // The downcast holds because the constructor alone sets point_, and with this type.
  auto* point = static_cast<zplatform::com::CConnectionPoint*>(point_.p);
  if (record.empty()) return point->FireDispatch(static_cast<DISPID>(dispid), {});
  SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(record.size()));
  void* data = nullptr;
  // Without a filled array no sink is called, so the answer is 0.
  if (!sa || FAILED(SafeArrayAccessData(sa, &data))) {
    if (sa) SafeArrayDestroy(sa);
    return 0;
  }
  std::memcpy(data, record.data(), record.size());
  SafeArrayUnaccessData(sa);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = sa;
  return point->FireDispatch(static_cast<DISPID>(dispid), {v});
}

bool RecordFromVariant(const VARIANT& v, size_t size, std::string* record) {
  // vt is tested first because parray shares a union with the other value types. The exact element
  // count bounds the copy below.
  if (v.vt != (VT_ARRAY | VT_UI1) || !v.parray || v.parray->rgsabound[0].cElements != size) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(v.parray, &data))) return false;
  // The bytes are copied while the array is locked, so the record does not depend on the variant
  // afterwards.
  record->assign(static_cast<const char*>(data), size);
  SafeArrayUnaccessData(v.parray);
  return true;
}

}  // namespace zoutside::schedule
