// GuideCacheFuzz.cpp: the guide cache as the layer reads it at start-up: a list count and the
// lists, whatever the file holds. The lists read stay with the guide until it goes, so an
// object reference in the data must never reach one that was freed or owned twice.
#include <cstdint>

#include "engine/control/ControllayerGuide.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace {

class NoDevices : public ZANTITV::CONTROL::LayerDevices {
 public:
  ZANTITV::DEVICE::TVDevice* CheckedDevice(int) const override { return nullptr; }
  int DeviceCount() const override { return 0; }
  ZANTITV::LOG::Logger* LayerLogger() const override { return nullptr; }
};

class Guide : public ZANTITV::CONTROL::ControllayerGuide {
 protected:
  const ZANTITV::CONTROL::LayerDevices& Devices() const override { return devices_; }

 private:
  NoDevices devices_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  Guide guide;
  CMemFile file(data, static_cast<UINT>(size));
  try {
    CArchive ar(&file, CArchive::load, 4096);
    guide.SerializeEpgList(ar);
  } catch (CException* e) {
    e->Delete();
  }
  ZANTITV::CONTROL::GuideLists* lists = guide.GetEpgList();
  for (int i = 0; i < lists->GetCount(); ++i) {
    CEpgList* list = lists->GetAt(i);
    for (int j = 0; j < list->GetCount(); ++j) (void)list->GetEntry(j);
  }
  return 0;
}
