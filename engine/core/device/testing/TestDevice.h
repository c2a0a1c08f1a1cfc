// TestDevice.h: the least a card class does, so the device base can be driven alone: the
// hardware interface at initialisation, the blank state, any state a test hands it, and the
// state and interface given back at the end.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/device/BlankState.h"
#include "engine/core/device/TVDevice.h"

namespace zanti::device::testing {

namespace device = ZANTITV::DEVICE;

class TestDevice : public device::TVDevice {
 public:
  explicit TestDevice(const CardInfo& card) : TVDevice(card) {}
  ~TestDevice() override { DeviceUninitial(); }
  BOOL DeviceInitial(BYTE) override {
    m_pHWInterface.Attach(GetZantiAPI());
    m_pCurrentState = std::make_unique<device::BlankState>();
    return m_pHWInterface ? 1 : 0;
  }
  BOOL DeviceUninitial() override {
    m_pCurrentState.reset();
    ReleaseZantiAPI();
    return 1;
  }
  // Takes a state the test made (and usually built).
  void UseState(std::unique_ptr<device::TVDeviceState> state) { m_pCurrentState = std::move(state); }
  BOOL GetInSourcesByType(int, std::vector<device::InSourceEntry>*) override { return 0; }
  BOOL ChangeState2(int, int) override { return 0; }
  BOOL SetInputSource(int, int) override { return 0; }
  BOOL GetCurrentInSource(int*, int*) override { return 0; }
  BOOL GetSignalPresent(LONG*, LONG*, LONG*) override { return 0; }
  BOOL SetCountry(LONG) override { return 0; }
  BOOL SetNextAudio() override { return 0; }
  BOOL GetAudioCurrentIndex(LONG*) override { return 0; }
  BOOL CheckVideo(LONG*) override { return 0; }
  BOOL InitColorControlRange(BOOL, int) override { return 0; }
  BOOL SetTimeshiftMode(int) override { return 0; }
  BOOL SetVideoRender(int) override { return 0; }
  BOOL SetVideoDecoder(LPCWSTR) override { return 0; }
  BOOL SetAudioDecoder(LPCWSTR) override { return 0; }
  BOOL SetOSDMode(int) override { return 0; }
  BOOL GetOsdItemCount(LONG*) override { return 0; }
  BOOL GetOsdItemPos(LONG, LONG*) override { return 0; }
  BOOL InsertOsdItem(const zoutside::engine::OsdItemBytes&, LONG, LONG*) override { return 0; }
  BOOL AppendOsdItem(const zoutside::engine::OsdItemBytes*, LONG*) override { return 0; }
  BOOL UpdateOsdItem(LONG, HBITMAP, const RECT*) override { return 0; }
  BOOL ShowOsdItem(LONG, LONG) override { return 0; }
  BOOL SetOsdDesignSize(LONG, LONG) override { return 0; }
  BOOL GetOsdDesignSize(LONG*, LONG*) override { return 0; }
  BOOL ClearOsdItem(LONG) override { return 0; }
  BOOL ClearAllOsdItem() override { return 0; }
  BOOL IsOSDAvailable(LONG*) override { return 0; }
  IZantiApi* HardwareForTesting() const { return m_pHWInterface; }
};

}  // namespace zanti::device::testing
