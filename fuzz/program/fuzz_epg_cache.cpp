// fuzz_epg_cache.cpp: guide lists read from an archive, as the cache holds them one after another.
#include <cstdint>
#include <memory>

#include "engine/program/EpgList.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  CMemFile file(data, static_cast<UINT>(size));
  try {
    CArchive ar(&file, CArchive::load);
    while (ar.GetRemainingBytes() > 0) {
      std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(CEpgList)));
      if (auto* list = dynamic_cast<CEpgList*>(object.get())) {
        for (int i = 0; i < list->GetCount(); ++i) (void)list->GetEntry(i);
        (void)list->CreateFilteredCopy(1, 1);
      }
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}
