// ChannelRecord.cpp: the property pages' list and record lookups.
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/channels/ChannelRecord.h"

#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"

namespace zanti::channels {

ZANTITV::PROGRAM::ProgramInfos* CurrentSourceList(const PageHost* host, CMorlConfigure* config) {
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector == nullptr || config == nullptr) return nullptr;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return nullptr;
  CString fileName;
  config->GetProgramInfoFileName(key, host->views.GetCurrentSourceKind(), fileName, 0);
  key.reset();
  try {
    return collector->FindProgramInfos(fileName);
  } catch (const std::invalid_argument&) {
    return nullptr;  // no list stored for this device and source
  }
}

ZANTITV::PROGRAM::BaseProgramInfo* RecordOf(ZANTITV::PROGRAM::ProgramInfos* list, int uid, int lookupMode) {
  if (list == nullptr) return nullptr;
  try {
    return list->Find(uid, lookupMode);
  } catch (const std::invalid_argument&) {
    return nullptr;  // the search throws for a uid it does not hold
  }
}

}  // namespace zanti::channels
