// DigitalAir_test.cpp: the built-in virtual air through the device classes the factory makes of
// it: every multiplex of a system scanned as the control layer does (tune, wait for the tables,
// read each programme), a found programme tuned again from its own record, and its guide read
// by polling and by pushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/CardDevice.h"
#include "engine/device/TVDeviceFactory.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/EpgList.h"
#include "outside/engine/air/AirJson.h"
#include "outside/engine/testing/Harness.h"

namespace ZANTITV::DEVICE {
namespace {

using PROGRAM::BaseProgramInfo;
using zoutside::engine::Air;
using zoutside::engine::testing::Harness;

struct SystemRow {
  const wchar_t* className;
  const char* reception;
  const char* band;
  int sourceKind;
};

// Tunes each multiplex of the band with an unknown service id (the multiplex's first service
// answers) and reads every programme it carries.
// A satellite transponder is seen only over its switch port, and on a motorised dish only once
// the dish stands at the satellite: the port is chosen first (a committed switch command setting
// the position and option bits alone), then the dish goes to the satellite's stored position and
// the clock runs until it arrives.
void PointAt(CardDevice& device, Harness& h, const zoutside::engine::AirReception& reception,
             const std::string& satellite) {
  auto send = [&](std::vector<BYTE> message) {
    zoutside::engine::DiseqcCommand command;
    command.sequence = 1;
    command.length = static_cast<int>(message.size());
    std::copy(message.begin(), message.end(), command.message.begin());
    ASSERT_EQ(device.SendDiSEqCCommand(&command), 1) << satellite;
  };
  for (const auto& sat : reception.satellites) {
    if (sat.name != satellite) continue;
    if (sat.port >= 1) {
      const int bits = sat.port - 1;
      send({0xE0, 0x10, 0x38, static_cast<BYTE>(0xC0 | (bits >> 1) << 3 | (bits & 1) << 2)});
    }
    if (!reception.positioner) continue;
    for (const auto& [number, position] : reception.positioner->stored)
      if (position == sat.position) send({0xE0, 0x31, 0x6B, static_cast<BYTE>(number)});
    h.RunFor(20000);
  }
}

std::vector<BaseProgramInfo> Scan(CardDevice& device, Harness& h, const zoutside::engine::AirReception& reception,
                                  const std::vector<zoutside::engine::AirCarrier>& band, int modulationOf8Vsb) {
  std::vector<BaseProgramInfo> found;
  for (const auto& carrier : band) {
    if (!carrier.satellite.empty()) PointAt(device, h, reception, carrier.satellite);
    BaseProgramInfo probe;
    probe.frequency.frequency = carrier.freq;
    probe.serviceid = 9;
    probe.Modulation = carrier.modulation ? carrier.modulation : modulationOf8Vsb;
    if (!device.SetProgram(probe)) continue;
    LONG done = 0;
    for (int i = 0; i < 20 && !done; ++i) device.IsParsingProgramOK(&done);
    LONG count = 0;
    if (!done || !device.GetDVBTProgramInfoCount(&count)) continue;
    for (LONG i = 0; i < count; ++i) {
      BaseProgramInfo p;
      if (device.GetCurrentProgram(i, &p)) found.push_back(p);
    }
  }
  return found;
}

void CollectTitle(CEpgEntry* entry, void* context) {
  static_cast<std::vector<std::wstring>*>(context)->emplace_back(entry->m_strTitle.GetString());
}

TEST(DigitalAir, ScanTuneAndReadTheGuideOfEachSystem) {
  const Air air = zoutside::engine::LoadAirFile(ZOUTSIDE_DEFAULT_AIR);
  ASSERT_FALSE(air.cards.empty());
  const SystemRow rows[] = {
      {L"DigitalTV", "home", "dvbt", 5},
      {L"ATSCHybirdDevice", "us", "atsc", 8},
      {L"DVBSDevice", "dish", "dvbs", 6},
  };
  Harness h(air);
  {
    TVDeviceFactory factory;
    auto devices = factory.CreateDevices(L"Boardtag.dll", nullptr);
    for (const SystemRow& row : rows) {
      SCOPED_TRACE(row.band);
      CardDevice* device = nullptr;
      for (auto& d : devices)
        if (std::wstring(d->GetClassName()) == row.className) device = static_cast<CardDevice*>(d.get());
      ASSERT_NE(device, nullptr);
      ASSERT_EQ(device->DeviceCreate(), 1);
      ASSERT_EQ(device->DeviceInitial(0), 1);
      ASSERT_EQ(device->SetInputSource(row.sourceKind, 1), 1);

      const auto& reception = air.receptions.at(row.reception);
      const auto& band = reception.byKind.at(row.band);
      size_t services = 0;
      for (const auto& carrier : band) services += carrier.services.size();
      const std::vector<BaseProgramInfo> found = Scan(*device, h, reception, band, 23);
      ASSERT_EQ(found.size(), services) << "every service of the air is found";

      // The last programme found, tuned again from its own record.
      const BaseProgramInfo& chosen = found.back();
      ASSERT_EQ(device->SetProgram(chosen), 1);
      LONG done = 0;
      for (int i = 0; i < 20 && !done; ++i) device->IsParsingProgramOK(&done);
      BaseProgramInfo current;
      ASSERT_EQ(device->GetCurrentProgram(&current), 1);
      EXPECT_EQ(current.serviceid, chosen.serviceid);
      EXPECT_EQ(current.programname, chosen.programname);

      LONG count = 0;
      ASSERT_EQ(device->GetEPGEventCount(&count), 1);
      ASSERT_GT(count, 1) << "the rota fills the guide";
      CEpgEntry previous;
      for (LONG i = 0; i < count; ++i) {
        CEpgEntry entry;
        LONG id = 0;
        ASSERT_EQ(device->GetEPGEvent(i, &entry, &id), 1);
        EXPECT_EQ(id, chosen.serviceid);
        EXPECT_LT(entry.m_tStart, entry.m_tEnd);
        if (i > 0) {
          EXPECT_GE(entry.m_tStart, previous.m_tEnd) << "events follow one another";
        }
        EXPECT_FALSE(entry.m_strTitle.IsEmpty());
        previous = entry;
      }

      std::vector<std::wstring> pushed;
      device->SetEPGCallback(&CollectTitle, &pushed);
      device->RegisterEPGCallback(0);
      h.RunFor(500);
      device->UnregisterEPGCallback();
      EXPECT_EQ(static_cast<LONG>(pushed.size()), count) << "each event of the guide is pushed once";
      device->DeviceUninitial();
    }
  }
  h.ExpectNoLeaks();
}

}  // namespace
}  // namespace ZANTITV::DEVICE
