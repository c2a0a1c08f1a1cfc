// TVDeviceFactory.h: turns the capture devices the streaming engine enumerates into device
// objects: keeps the maker's cards, probes each, gives repeated names distinct suffixes, marks
// the entries of one card shown as one device, and picks the device class of each entry.
// TVDeviceFactory: made by the control layer for one load, on the loading thread while that
// holds the device mutex; no lock of its own. The card-identification library is loaded from
// the given path (a setting, never user input) and freed before CreateDevices returns.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/CardInfo.h"
#include "engine/core/Logger.h"
#include "engine/core/Object.h"
#include "engine/core/device/TVDevice.h"

namespace ZANTITV::DEVICE {

class TVDeviceFactory final : public ZANTITV::BASE::Object {
 public:
  TVDeviceFactory();
  ~TVDeviceFactory();
  TVDeviceFactory(const TVDeviceFactory&) = delete;
  TVDeviceFactory& operator=(const TVDeviceFactory&) = delete;

  LPCWSTR GetClassName() const override { return L"TVDeviceFactory"; }

  // New device objects in enumeration order, not yet created on the engine; entries that fit
  // no class have none. Empty without the engine, the library or its export. With a filter,
  // only entries whose display name occurs in it (case ignored) are kept.
  std::vector<std::unique_ptr<TVDevice>> CreateDevices(const CString& libraryPath, LPCWSTR nameFilter);
  // Fills the entry's capability words and hardware values; 1 when the entry is usable.
  BOOL ProbeDevice(CardInfo* entry);
  // 1 when two entries of one card may be shown as one device.
  static BOOL CanMergeCards(const CardInfo& a, const CardInfo& b);

 private:
  ZANTITV::LOG::Logger* m_pLogger;
  DWORD m_PendingWordB = 0;  // word B handed from a bit-29 entry to the next accepted one
};

// The device class an entry's capabilities choose, or null when none fits.
std::unique_ptr<TVDevice> MakeDeviceOfClass(const CardInfo& entry);

}  // namespace ZANTITV::DEVICE
