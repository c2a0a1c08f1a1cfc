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

namespace {

// One letter per call the journal holds from `from` on that `counts`: A analog, D digital,
// P playback, ? another object.
template <typename Counts>
std::string GraphLetters(const zoutside::engine::testing::Harness& h, size_t from, Counts counts) {
  using zoutside::engine::JournalEntry;
  using zoutside::engine::ObjectKind;
  std::string out;
  const std::vector<JournalEntry> journal = h.Journal();
  for (size_t i = from; i < journal.size(); ++i) {
    const JournalEntry& e = journal[i];
    if (e.type != JournalEntry::kCall || !counts(e)) continue;
    switch (e.tag.kind) {
      case ObjectKind::kAnalogGraph: out += 'A'; break;
      case ObjectKind::kDigitalGraph: out += 'D'; break;
      case ObjectKind::kPlaybackGraph: out += 'P'; break;
      default: out += '?'; break;
    }
  }
  return out;
}

}  // namespace

std::string GraphsCalled(const zoutside::engine::testing::Harness& h, const std::string& iface, int position,
                         size_t from) {
  return GraphLetters(h, from, [&](const auto& e) { return e.position == position && e.iface == iface; });
}

std::string GraphsOf(const zoutside::engine::testing::Harness& h, const std::string& method, size_t from) {
  return GraphLetters(h, from, [&](const auto& e) { return e.method == method; });
}

}  // namespace zanti::device::testing
