// AirBuilder.cpp: the C++ form of the virtual air.
#include "outside/engine/air/AirBuilder.h"

#include <cstdio>
#include <cstdlib>

namespace zoutside::engine {

AirBuilder::EntryBuilder& AirBuilder::EntryBuilder::Caps(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    bool wordB = false;
    int bit = 0;
    if (!CapabilityBit(name, &wordB, &bit)) {
      std::fprintf(stderr, "AirBuilder: unknown capability \"%s\"\n", name);
      std::abort();
    }
    (wordB ? e_.capB : e_.capA) |= DWORD(1) << bit;
  }
  return *this;
}

AirBuilder::EntryBuilder& AirBuilder::CardBuilder::Entry(const std::string& a, const std::string& b,
                                                         const std::string& c) {
  entries_.emplace_back().names = {a, b, c};
  return builders_.emplace_back(entries_.back());
}

AirCard AirBuilder::CardBuilder::Built() const {
  AirCard card = c_;
  card.entries.assign(entries_.begin(), entries_.end());
  return card;
}

AirBuilder::CardBuilder& AirBuilder::Card(const std::string& id) { return cards_.emplace_back(id); }

Air AirBuilder::Build() const {
  Air air = air_;
  for (const CardBuilder& card : cards_) air.cards.push_back(card.Built());
  return air;
}

AirBuilder& AirBuilder::Carrier(const std::string& reception, const std::string& kind, int freqKhz,
                                const std::string& name, std::initializer_list<AirService> services) {
  AirCarrier c;
  c.freq = freqKhz;
  c.name = name;
  c.services = services;
  air_.receptions[reception].byKind[kind].push_back(c);
  return *this;
}

AirBuilder& AirBuilder::Media(const std::string& path, double duration) {
  air_.media.push_back({path, duration});
  return *this;
}

}  // namespace zoutside::engine
