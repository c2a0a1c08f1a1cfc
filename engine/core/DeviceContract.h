// DeviceContract.h: what the device core needs of the tuner device classes and their factory,
// and the pieces of that work that fill a card record: the state codes, the hardware record's
// places in CardInfo, the input counts by engine input type, the renderer's colour ranges and
// the pairing hand-on of capability word B.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CardInfo.h"
#include "platform/base/CString.h"

namespace ZANTITV::DEVICE {

// State codes of ChangeState2; any other code leaves the device without a state.
enum DeviceStateCode : int {
  STATE_BLANK = 1,
  STATE_PREVIEW = 2,
  STATE_RECORD = 3,
  STATE_TIMESHIFT = 4,
  STATE_PLAYBACK = 5,
  STATE_PLAYBACK_DVD = 8,
};

// The card classes' services the device core calls. A card class (one per card family)
// derives from it; its object lives as long as its device, on the device's threads.
class TunerDeviceServices {
 public:
  virtual ~TunerDeviceServices() = default;
  // Copies the current state's common parameters, deletes the state, makes the state of code
  // (2 to 4 on the capture graph of the current input) and hands it the copy when a state
  // existed before. 1 when a new state exists, else 0.
  virtual BOOL ChangeState2(int code) = 0;
  // Builds the analog graph (analog-capable classes), stores the decoder and tuner formats and
  // tuner modes and the input counts in the card record, and makes the blank state.
  virtual BOOL DeviceInitial() = 0;
  // Fills the card record's colour tables once per device from the running graph's renderer;
  // 1 on success (at once when already filled), 0 when the renderer cannot be reached.
  virtual BOOL InitColorControlRange(BOOL enable, int videoRenderer) = 0;
};

// The factory's service: one card record per enumerated capture device, identified through the
// card-identification library at libraryPath (a setting) and filtered by name.
class TunerDeviceFactoryServices {
 public:
  virtual ~TunerDeviceFactoryServices() = default;
  virtual std::vector<CardInfo> CreateDevices(const CString& libraryPath, const CString& nameFilter) = 0;
};

// --- filling a card record ---

// The hardware-information record into the card: value 0 is capability word A, value 1
// hardware value 0, values 4, 3, 6 and 5 hardware values 1 to 4; value 2 is not used.
void StoreHardwareRecord(CardInfo* card, const std::array<int32_t, 7>& values);

// The engine input types counted, in the card record's order (S-Video, composite, component,
// HDMI, D-Sub), each asked only when the card's capability says the input exists.
inline constexpr std::array<int, 5> kCountedInputTypes = {3, 2, 9, 11, 12};
BOOL HasInputOfSlot(const CardInfo& card, int slot);

// A renderer colour range (its four outputs in order) as a card-record entry: valid 1, then the
// second, first, third and fourth outputs.
ColorControlRange RangeFromRenderer(int first, int second, int third, int fourth);

// Capability word B handed on from a device whose word B has bit 29 to the next one.
void HandOnCapabilityWordB(const CardInfo& previous, CardInfo* next);

}  // namespace ZANTITV::DEVICE
