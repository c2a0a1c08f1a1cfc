// DeviceClasses.cpp: the log lines that only HybridTV and M31B write of their own.
#include "engine/device/DeviceClasses.h"

#include "engine/core/InfoTracker.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

// --- HybridTV ---

HybridTV::HybridTV(const CardInfo& card) : CardDevice(card, kHybridTVTraits) {
  Logger::Debug(m_pClassLogger, L"Device %s(%d) HybridTV", LogName(), LogNumber());
}

// --- M31B ---

M31B::M31B(const CardInfo& card) : HybridTV(card), m_pM31BLogger(ZANTITV::LOG::GetLogger(L"HybridTV")) {
  Logger::Debug(m_pM31BLogger, L"Initialied M31B At HYBrid Tuner");
}

M31B::~M31B() {
  Logger::Debug(m_pM31BLogger, L"~M31B");
  ZANTITV::LOG::ReleaseLogger(m_pM31BLogger);
}

}  // namespace ZANTITV::DEVICE
