// TuneWaits.h: the tests' waits on a frame's tune worker, over what it does for any caller.
#pragma once

#include <future>
#include <memory>

#include "app/shell/TuneWorker.h"
#include "platform/win/testing/WinHarness.h"

namespace zanti::shell::testing {

// Until every tune posted so far has run or was dropped; their completions stay for the message
// loop. Jobs run in order, so one posted now ends after all earlier ones: it holds a marker whose
// end is waited for, which also comes when the worker drops the job or runs it at once.
inline void WaitForTunes(TuneWorker& worker) {
  struct Marker {
    std::promise<void> gone;
    ~Marker() { gone.set_value(); }
  };
  auto marker = std::make_shared<Marker>();
  std::future<void> gone = marker->gone.get_future();
  worker.Post([marker = std::move(marker)] { return 0; }, nullptr);
  gone.wait();
}

// Runs the tunes posted so far, then their completions, as the owner's message loop does.
inline void DrainTunes(TuneWorker& worker) {
  WaitForTunes(worker);
  zplatform::win::testing::Pump();
}

}  // namespace zanti::shell::testing
