// CardAir.cpp: one-entry airs and journal lines for the device-class tests.
#include "engine/device/testing/CardAir.h"

#include <gtest/gtest.h>

#include "engine/device/TVDeviceFactory.h"

namespace zanti::device::testing {

std::string OneEntryAir(const std::string& caps, const std::string& extra) {
  return R"({"cards": [{"id": "c", "boardtag": {"card_id": 7, "model": 0}, "entries": [{"names": ["Card A", "Card", "Card TV"], "caps": [)" +
         caps + "]" + (extra.empty() ? "" : ", " + extra) + "}]}]}";
}

CardInfo CardOf() {
  ZANTITV::DEVICE::TVDeviceFactory factory;
  CardInfo card;
  const auto devices = factory.CreateDevices(L"Boardtag.dll", nullptr);
  EXPECT_EQ(devices.size(), 1u);
  if (!devices.empty()) devices[0]->GetCardInfo(&card);
  return card;
}

ZANTITV::PROGRAM::BaseProgramInfo Tuning(int khz, int sid, int modulation) {
  ZANTITV::PROGRAM::BaseProgramInfo p;
  p.frequency.frequency = khz;
  p.serviceid = sid;
  p.Modulation = modulation;
  return p;
}

std::vector<std::string> Lines(const zoutside::engine::testing::Harness& h, const std::vector<std::string>& prefixes,
                               size_t from) {
  std::vector<std::string> out;
  const std::vector<std::string> texts = h.Texts();
  for (size_t i = from; i < texts.size(); ++i)
    for (const std::string& prefix : prefixes)
      if (texts[i].rfind(prefix, 0) == 0) {
        out.push_back(texts[i]);
        break;
      }
  return out;
}

}  // namespace zanti::device::testing
