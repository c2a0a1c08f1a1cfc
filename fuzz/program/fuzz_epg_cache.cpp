// fuzz_epg_cache.cpp: guide lists read from an archive, as the cache holds them one after another.
// The lists read stay alive until the archive is done, as the control layer keeps them: a
// reference in the data answers an object read before, which must not have been freed.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/program/EpgList.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  std::vector<std::unique_ptr<CObject>> kept;
  std::set<CObject*> seen;
  CMemFile file(data, static_cast<UINT>(size));
  try {
    CArchive ar(&file, CArchive::load);
    while (ar.GetRemainingBytes() > 0) {
      CObject* object = ar.ReadObject(RUNTIME_CLASS(CEpgList));
      if (!object || !seen.insert(object).second) continue;
      kept.emplace_back(object);
      auto* list = static_cast<CEpgList*>(object);
      for (int i = 0; i < list->GetCount(); ++i) (void)list->GetEntry(i);
      (void)list->CreateFilteredCopy(1, 1);
    }
  } catch (CException* e) {
    e->Delete();
  }
  return 0;
}
