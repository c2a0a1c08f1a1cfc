// AirChannels.cpp: the seeded channel list.
#include "app/shell/testing/AirChannels.h"

#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"

namespace zanti::shell::testing {

namespace {
constexpr int kTelevision = 1;  // the service type a scan gives an analog channel
}  // namespace

// The list is both written to the device's analog programme file and returned. Null means no
// device key, no file name or a failed save.
std::unique_ptr<ZANTITV::PROGRAM::ProgramInfos> SaveAirChannels(CMorlConfigure* config, LPCWSTR device,
                                                                std::span<const AirChannel> channels) {
  auto key = config->OpenDeviceKey(device);
  if (!key) return nullptr;
  CString path;
  const LONG rc = config->GetProgramInfoFileName(key, SOURCE_ANALOG_TV, path, 0);
  // Only the path is needed from here on, so the key is let go before the list is built and saved.
  key.reset();
  if (rc != ERROR_SUCCESS || path.IsEmpty()) return nullptr;
  auto list = std::make_unique<ZANTITV::PROGRAM::ProgramInfos>(path);
  int uid = 0;
  for (const AirChannel& c : channels) {
    auto* program = new ZANTITV::PROGRAM::BaseProgramInfo;
    // Uid and channel number both count from 1 in the order given: the third channel gets 3 and 3.
    program->SetUid(++uid);
    program->SetChNo(uid);
    program->SetEnable(1);
    program->SetServiceType(kTelevision);
    program->SetFrequency(c.frequency);
    program->SetProgramName(c.name);
    list->AddProgram(program);
  }
  if (list->Save() != 1) return nullptr;
  return list;
}

}  // namespace zanti::shell::testing
