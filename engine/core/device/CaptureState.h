// CaptureState.h: what the preview, record and time-shift states share: the capture graph they
// borrow, their logger and the graph's interfaces; and the stop and resume-or-run steps of the
// record and time-shift actions.
// CaptureState: never made on its own; the device owns the graph, which outlives the state.
#pragma once

#include "engine/core/Logger.h"
#include "engine/core/device/CaptureGraph.h"
#include "engine/core/device/TVDeviceState.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::DEVICE {

class CaptureState : public TVDeviceState {
 public:
  HRESULT GetGraphInterface(REFIID iid, void** out) override { return m_Graph.GetGraphInterface(iid, out); }

 protected:
  CaptureState(int stateCode, CaptureGraph graph, LPCWSTR loggerName);
  // Releases the logger; the state's own destructor has stopped and torn down the mode.
  ~CaptureState() override;

  // Stops the graph; the action becomes stop once the engine accepts.
  BOOL StopGraph(IGraphControl& control);
  // Resumes what a pause paused, or runs a stopped graph; 0 when already running or refused.
  template <typename Pausable>
  BOOL ResumeOrRun(Pausable& paused, IGraphControl& control) {
    BOOL result = 0;
    if (m_Action == ACTION_PAUSE) result = SUCCEEDED(paused.Resume());
    else if (m_Action == ACTION_STOP) result = SUCCEEDED(control.Run());
    if (result) m_Action = ACTION_RUN;
    return result;
  }

  ZANTITV::LOG::Logger* m_pLogger;
  CaptureGraph m_Graph;
};

}  // namespace ZANTITV::DEVICE
