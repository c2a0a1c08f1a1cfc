// RadioRds.h: the RDS reception of a radio page: the decoder, the device's group notice to the
// frame and the 100 ms refresh timer, started and stopped as one.
#pragma once

#include <memory>

#include "engine/program/RDSParser.h"
#include "platform/base/WinTypes.h"

class CMorlPage;

namespace zanti::pages {

// One per page; UI thread only. The groups reach the page's hook as zanti::msg::kRdsGroup.
class RadioRds {
 public:
  static constexpr UINT_PTR kTimer = 3032;
  static constexpr UINT kPeriod = 100;

  // For the page's current device: keeps a running decoder, registers the notice again and
  // restarts the timer. False when the device has no RDS (nothing made or registered).
  bool Start(CMorlPage& page);
  // Timer off, reception off, notice off, decoder gone; nothing when not running.
  void Stop(CMorlPage& page);
  // A group message to the decoder; false for any other message or without a decoder.
  bool Feed(UINT message, WPARAM wParam, LPARAM lParam);
  // A channel change: the texts start again empty.
  void Reset();
  CRDSParser* Parser() const { return m_pParser.get(); }

 private:
  std::unique_ptr<CRDSParser> m_pParser;
  int m_nDevice = -1;
  UINT_PTR m_nTimer = 0;
};

}  // namespace zanti::pages
