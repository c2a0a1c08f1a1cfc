// DeviceEnum.cpp: counts, names and filters of the air's entries.
#include "outside/engine/sim/DeviceEnum.h"

#include <cstring>

#include "outside/engine/sim/Filter.h"

namespace zoutside::engine {

namespace {
void CopyName(const std::string& name, char* out, LONG size) {
  const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, name.data(), n);
  out[n] = 0;
}

// The plugged entry enumerated as number (from 1) and its index, or null.
const AirEntry* EntryOf(const Air& air, LONG number, int* index = nullptr) {
  const int entry = air.EntryOfNumber(number);
  if (entry < 0) return nullptr;
  if (index) *index = entry;
  return air.Entries()[entry].entry;
}
}  // namespace

HRESULT DeviceEnum::IVideoDeviceEnum_GetVideoDeviceCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = Engine::Get().CurrentAir()->PluggedCount();
  return S_OK;
}

HRESULT DeviceEnum::IVideoDeviceEnum_GetVideoDeviceNameEx(LONG number, char* nameA, LONG sizeA, char* nameB,
                                                          LONG sizeB, char* nameC, LONG sizeC) {
  const auto air = Engine::Get().CurrentAir();
  const AirEntry* e = EntryOf(*air, number);
  if (!e) return E_INVALIDARG;
  if (!nameA || !nameB || !nameC || sizeA < 1 || sizeB < 1 || sizeC < 1) return E_POINTER;
  CopyName(e->names[0], nameA, sizeA);
  CopyName(e->names[1], nameB, sizeB);
  CopyName(e->names[2], nameC, sizeC);
  return S_OK;
}

HRESULT DeviceEnum::IVideoDeviceEnum_ProbeVideoDeviceFilters(LONG number, IUnknown** filters, char* name, LONG size) {
  const auto air = Engine::Get().CurrentAir();
  int entry = -1;
  const AirEntry* e = EntryOf(*air, number, &entry);
  if (!e) return E_INVALIDARG;
  if (!filters || !name || size < 1) return E_POINTER;
  if (e->probeFails) return E_FAIL;
  Filter::MakeFive(entry, filters);
  CopyName(e->names[0], name, size);
  return S_OK;
}

HRESULT DeviceEnum::IVideoDeviceEnum_GetVideoDeviceFilters(LONG number, IUnknown** filters, char* nameA, LONG sizeA,
                                                           char* nameB, LONG sizeB, LONG, LONG) {
  const auto air = Engine::Get().CurrentAir();
  int entry = -1;
  const AirEntry* e = EntryOf(*air, number, &entry);
  if (!e) return E_INVALIDARG;
  if (!filters || !nameA || !nameB || sizeA < 1 || sizeB < 1) return E_POINTER;
  Filter::MakeFive(entry, filters);
  CopyName(e->names[0], nameA, sizeA);
  CopyName(e->names[1], nameB, sizeB);
  return S_OK;
}

}  // namespace zoutside::engine
