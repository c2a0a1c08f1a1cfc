// CardDeviceOsd.cpp: the renderer's on-screen items of the tuner device classes, handed to the
// OSD of the graph of the current input. The engine keeps the items; the device keeps nothing.
#include "engine/device/CardDevice.h"

namespace ZANTITV::DEVICE {

template <typename Call>
BOOL CardDevice::OnOsd(Call call) {
  CComPtr<IOsdSetting> osd = AskCurrentInput<IOsdSetting>();
  return osd && SUCCEEDED(call(osd.p)) ? 1 : 0;
}

BOOL CardDevice::GetOsdItemCount(LONG* count) {
  return OnOsd([&](IOsdSetting* osd) { return osd->GetOsdItemCount(count); });
}

BOOL CardDevice::GetOsdItemPos(LONG id, LONG* position) {
  return OnOsd([&](IOsdSetting* osd) { return osd->GetOsdItemPos(id, position); });
}

BOOL CardDevice::InsertOsdItem(const zoutside::engine::OsdItemBytes& item, LONG position, LONG* id) {
  return OnOsd([&](IOsdSetting* osd) { return osd->InsertOsdItem(&item, position, id); });
}

BOOL CardDevice::AppendOsdItem(const zoutside::engine::OsdItemBytes* item, LONG* id) {
  return OnOsd([&](IOsdSetting* osd) { return osd->AppendOsdItem(item, id); });
}

// The engine takes the id by address.
BOOL CardDevice::UpdateOsdItem(LONG id, HBITMAP bitmap, const RECT* rect) {
  return OnOsd([&](IOsdSetting* osd) { return osd->UpdateOsdItem(&id, bitmap, rect); });
}

BOOL CardDevice::ShowOsdItem(LONG id, LONG show) {
  return OnOsd([&](IOsdSetting* osd) { return osd->ShowOsdItem(id, show); });
}

// The engine takes both values by address.
BOOL CardDevice::SetOsdDesignSize(LONG width, LONG height) {
  return OnOsd([&](IOsdSetting* osd) { return osd->SetOsdDesignSize(&width, &height); });
}

// Callers preset the size they assume: it stays as it was unless the engine answered.
BOOL CardDevice::GetOsdDesignSize(LONG* width, LONG* height) {
  if (!width || !height) return 0;
  LONG w = *width, h = *height;
  if (!OnOsd([&](IOsdSetting* osd) { return osd->GetOsdDesignSize(&w, &h); })) return 0;
  *width = w;
  *height = h;
  return 1;
}

BOOL CardDevice::ClearOsdItem(LONG id) {
  return OnOsd([&](IOsdSetting* osd) { return osd->ClearOsdItem(id); });
}

BOOL CardDevice::ClearAllOsdItem() {
  return OnOsd([&](IOsdSetting* osd) { return osd->ClearAllOsdItem(); });
}

BOOL CardDevice::IsOSDAvailable(LONG* available) {
  return OnOsd([&](IOsdSetting* osd) { return osd->IsOsdAvailable(available); });
}

}  // namespace ZANTITV::DEVICE
