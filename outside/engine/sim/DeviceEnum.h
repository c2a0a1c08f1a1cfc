// DeviceEnum.h: the enumeration of the capture devices of the air, one object per creation.
#pragma once

#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/core/EngineObject.h"

namespace zoutside::engine {

class DeviceEnum : public EngineObject<DeviceEnum, IVideoDeviceEnumGate<DeviceEnum>> {
 public:
  DeviceEnum() : EngineObject(ObjectKind::kDeviceEnum, -1) {}

  HRESULT IVideoDeviceEnum_GetVideoDeviceCount(LONG* count);
  // E_INVALIDARG for a number outside 1..count, E_POINTER for a missing buffer; names are cut
  // to their buffers.
  HRESULT IVideoDeviceEnum_GetVideoDeviceNameEx(LONG number, char* nameA, LONG sizeA, char* nameB, LONG sizeB,
                                                char* nameC, LONG sizeC);
  // The probe fails (E_FAIL, no filters) for an entry the air marks so.
  HRESULT IVideoDeviceEnum_ProbeVideoDeviceFilters(LONG number, IUnknown** filters, char* name, LONG size);
  HRESULT IVideoDeviceEnum_GetVideoDeviceFilters(LONG number, IUnknown** filters, char* nameA, LONG sizeA,
                                                 char* nameB, LONG sizeB, LONG reserved1, LONG reserved2);
};

}  // namespace zoutside::engine
