// RadioRds.cpp: RDS reception of the radio pages.
#include "ui/pages/media/RadioRds.h"

#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"

namespace zanti::pages {

// Ties an RDS decoder to one device: Start registers the frame for group messages and turns
// reception on, Feed passes each group to the decoder, and Stop undoes it all. The decoder's
// existence marks reception as running, so Feed and Reset do nothing without it.
bool RadioRds::Start(CMorlPage& page) {
  const PageHost* host = page.Host();
  CMorlControl* control = page.GetControl();
  CWnd* frame = page.GetFrameWnd();
  if (host == nullptr || control == nullptr || frame == nullptr) return false;
  const int device = host->views.GetCurrentDeviceId();
  LONG supported = 0;
  if (!control->IsRdsSupported(device, &supported) || supported == 0) return false;
  if (m_pParser != nullptr && m_nDevice != device) Stop(page);
  m_nDevice = device;
  if (m_pParser == nullptr) m_pParser = std::make_unique<CRDSParser>();
  control->SetNotifyRdsEvent(device, frame->GetSafeHwnd(), zanti::msg::kRdsGroup);
  if (m_nTimer != 0) page.KillTimer(m_nTimer);
  m_nTimer = 0;
  // The timer runs only if reception could be turned on; Start still returns true without it.
  if (control->ActiveRds(device, 1)) m_nTimer = page.SetTimer(kTimer, kPeriod);
  return true;
}

void RadioRds::Stop(CMorlPage& page) {
  if (m_nTimer != 0) page.KillTimer(m_nTimer);
  m_nTimer = 0;
  if (m_pParser == nullptr) return;
  if (CMorlControl* control = page.GetControl()) {
    // Uses the device remembered by Start, as the page may have moved to another one since.
    control->ActiveRds(m_nDevice, 0);
    control->SetNotifyRdsEvent(m_nDevice, nullptr, 0);
  }
  m_pParser.reset();
}

bool RadioRds::Feed(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != zanti::msg::kRdsGroup || m_pParser == nullptr) return false;
  const auto w = static_cast<DWORD>(wParam);
  const auto l = static_cast<DWORD>(lParam);
  // Each parameter packs two 16-bit blocks, high word first: 0x12345678 gives 0x1234, then 0x5678.
  m_pParser->ParseGroup(HIWORD(w), LOWORD(w), HIWORD(l), LOWORD(l));
  return true;
}

void RadioRds::Reset() {
  if (m_pParser != nullptr) m_pParser->Reset();
}

}  // namespace zanti::pages
