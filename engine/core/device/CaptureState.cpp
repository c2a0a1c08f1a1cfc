// CaptureState.cpp: the logger and the stop step of the states on a capture graph.
#include "engine/core/device/CaptureState.h"

#include "engine/core/InfoTracker.h"

namespace ZANTITV::DEVICE {

CaptureState::CaptureState(int stateCode, CaptureGraph graph, LPCWSTR loggerName)
    : TVDeviceState(stateCode), m_pLogger(ZANTITV::LOG::GetLogger(loggerName)), m_Graph(graph) {}

CaptureState::~CaptureState() { ZANTITV::LOG::ReleaseLogger(m_pLogger); }

BOOL CaptureState::StopGraph(IGraphControl& control) {
  if (FAILED(control.Stop())) return 0;
  m_Action = ACTION_STOP;
  return 1;
}

}  // namespace ZANTITV::DEVICE
