// DeviceClasses.h: the tuner device classes, one per card kind, each the common CardDevice
// read through its own traits: AnalogTV, CATSCTV, CATSCHybridTV, DigitalTV, CDVBSTV,
// CDVBSHybridTV, HybridTV, and M31B (a HybridTV with a second logger, never made by the factory).
// Made by TVDeviceFactory, owned by the control layer; threads as CardDevice.
#pragma once

#include "engine/device/CardDevice.h"

namespace ZANTITV::DEVICE {

class AnalogTV : public CardDevice {
 public:
  explicit AnalogTV(const CardInfo& card) : CardDevice(card, kAnalogTVTraits) {}
};

class CATSCTV : public CardDevice {
 public:
  explicit CATSCTV(const CardInfo& card) : CardDevice(card, kATSCTraits) {}
};

class CATSCHybridTV : public CardDevice {
 public:
  explicit CATSCHybridTV(const CardInfo& card) : CardDevice(card, kATSCHybridTraits) {}
};

class DigitalTV : public CardDevice {
 public:
  explicit DigitalTV(const CardInfo& card) : CardDevice(card, kDigitalTVTraits) {}
};

class CDVBSTV : public CardDevice {
 public:
  explicit CDVBSTV(const CardInfo& card) : CardDevice(card, kDVBSTraits) {}
};

class CDVBSHybridTV : public CardDevice {
 public:
  explicit CDVBSHybridTV(const CardInfo& card) : CardDevice(card, kDVBSHybridTraits) {}
};

// Writes "Device %s(%d) HybridTV" when made.
class HybridTV : public CardDevice {
 public:
  explicit HybridTV(const CardInfo& card);
};

// Writes "Initialied M31B At HYBrid Tuner" when made and "~M31B" when destroyed.
class M31B : public HybridTV {
 public:
  explicit M31B(const CardInfo& card);
  ~M31B() override;

 private:
  ZANTITV::LOG::Logger* m_pM31BLogger;
};

}  // namespace ZANTITV::DEVICE
