// AirBuilder.h: the virtual air made in C++, for tests that want no JSON. Builds the same Air
// value the JSON reader makes.
//   AirBuilder b;
//   b.Card("hybrid").Boardtag(21, 149).Entry("Hyb A", "Hyb B", "Hyb").Caps({"analog", "dvbt"});
//   Air air = b.Build();
#pragma once

#include <initializer_list>
#include <list>
#include <string>

#include "outside/engine/air/Air.h"

namespace zoutside::engine {

class ZOUTSIDE_API AirBuilder {
 public:
  class EntryBuilder {
   public:
    explicit EntryBuilder(AirEntry& e) : e_(e) {}
    // Unknown names abort: a test's typo must not test nothing.
    EntryBuilder& Caps(std::initializer_list<const char*> names);
    EntryBuilder& CapC(DWORD word) { return e_.capC = word, *this; }
    EntryBuilder& Hardware(const std::array<int32_t, 7>& values) { return e_.hardware = values, *this; }
    EntryBuilder& Inputs(int engineCode, int count) { return e_.inputs[engineCode] = count, *this; }
    EntryBuilder& HwInitFails() { return e_.hwInitFails = true, *this; }
    EntryBuilder& ProbeFails() { return e_.probeFails = true, *this; }
    EntryBuilder& Latency(int value, bool supported = true) { return e_.latency = AirLatency{supported, value}, *this; }
    EntryBuilder& Signal(int strength, int quality) { return e_.strength = strength, e_.quality = quality, *this; }

   private:
    AirEntry& e_;
  };
  class CardBuilder {
   public:
    explicit CardBuilder(const std::string& id) { c_.id = id; }
    CardBuilder& Boardtag(int cardId, int model) { return c_.boardtag = {true, cardId, model}, *this; }
    CardBuilder& NoBoardtag() { return c_.boardtag.accepted = false, *this; }
    CardBuilder& Reception(const std::string& name) { return c_.reception = name, *this; }
    EntryBuilder& Entry(const std::string& a, const std::string& b, const std::string& c);
    AirCard Built() const;

   private:
    AirCard c_;  // without its entries, which stay put here while the test adds more
    std::list<AirEntry> entries_;
    std::list<EntryBuilder> builders_;
  };

  AirBuilder() = default;
  AirBuilder(const AirBuilder&) = delete;
  AirBuilder& operator=(const AirBuilder&) = delete;

  CardBuilder& Card(const std::string& id);
  // A carrier of a reception (kind: analog, fm, dvbt, ...), frequency in kHz.
  AirBuilder& Carrier(const std::string& reception, const std::string& kind, int freqKhz, const std::string& name,
                      std::initializer_list<AirService> services = {});
  AirBuilder& Media(const std::string& path, double duration);
  Air Build() const;

 private:
  Air air_;
  std::list<CardBuilder> cards_;
};

}  // namespace zoutside::engine
