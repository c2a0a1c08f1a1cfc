// GuideSource.cpp: the guide pages' programme list and guide cache.
#include "ui/pages/tv/GuideSource.h"

#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/program/ProgramCollector.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"

namespace zanti::tv {

// Finds the two inputs of the guide pages, the programme list and the cached guide lists. The
// programme list is reached step by step, from the page's host through the video window, the
// collector and the device key to a file name, and a step that yields nothing ends the search with
// null. Nothing is kept between calls, so a change of device or source shows at the next call.
ZANTITV::PROGRAM::ProgramInfos* CurrentGuideProgramList(const CMorlPage& page) {
  const PageHost* host = page.Host();
  CMorlConfigure* config = page.GetConfigure();
  if (host == nullptr || config == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return nullptr;
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  if (collector == nullptr) return nullptr;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key.get() == nullptr) return nullptr;
  CString file;
  if (config->GetProgramInfoFileName(key, host->views.GetCurrentSourceKind(), file, 0) != ERROR_SUCCESS) return nullptr;
  try {
    // A file without a list is reported by an exception, which is turned into null here so that
    // callers have one check to make.
    return collector->FindProgramInfos(file);
  } catch (const std::invalid_argument&) {
    return nullptr;  // no list for this source yet
  }
}

ZANTITV::CONTROL::GuideLists* PageGuideLists(const CMorlPage& page) {
  CMorlControl* control = page.GetControl();
  return control != nullptr ? control->GetEpgList() : nullptr;
}

}  // namespace zanti::tv
