// DvbsMotorPage.cpp: the positioner page: drive, halt and store through the frame's DiSEqC
// sender, with the signal shown while the dish turns.
#include "ui/pages/satellite/DvbsMotorPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/DiseqcCommands.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/EffectProgress.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/satellite/DvbsFreqScanPage.h"
#include "ui/pages/satellite/MotorAnimateWnd.h"

using namespace zanti::satellite;
using ZANTITV::PROGRAM::BaseProgramInfo;

namespace {
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 120, kNoSatelliteText = 192;
constexpr int kInputSourcePage = 70, kScanPage = 68;
constexpr int kDirectionEast = 0, kDirectionWest = 1;
constexpr UINT kComboChanged = WM_USER + 101;
constexpr DWORD kRightToLeft = 1025;
struct Layout {
  CRect strength, quality, strengthRtl, qualityRtl;
  int animationTop;
};
const Layout kLayouts[4] = {
    {{600, 620, 1090, 675}, {600, 700, 1090, 755}, {100, 620, 590, 675}, {100, 700, 590, 755}, 743},
    {{600, 592, 1090, 647}, {600, 672, 1090, 727}, {100, 592, 590, 647}, {100, 672, 590, 727}, 693},
    {{600, 526, 1090, 581}, {600, 606, 1090, 661}, {100, 526, 590, 581}, {100, 606, 590, 661}, 525},
    {{600, 548, 1090, 603}, {600, 628, 1090, 683}, {100, 548, 590, 603}, {100, 628, 590, 683}, 567}};
}  // namespace

// --- SignalPoller ---

namespace zanti::satellite {

SignalPoller::~SignalPoller() { Stop(); }

void SignalPoller::Start(CMorlControl* control, int device) {
  Stop();
  if (control == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
  }
  thread_ = std::thread([this, control, device] {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      lock.unlock();
      LONG present = 0, strength = 0, locked = 0, quality = 0;
      if (control->GetSignalPresent(device, &present, &strength, &locked) && present != 0) {
        control->GetDtvSignalQuality(device, &quality);
        strength_ = static_cast<int>(strength);
        quality_ = static_cast<int>(quality);
      } else {
        strength_ = 0;
        quality_ = 0;
      }
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(CSettingDvbsMotorPage::kSignalPeriodMs), [this] { return stop_; });
    }
  });
}

void SignalPoller::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SignalPoller::Latest(int* strength, int* quality) const {
  *strength = strength_;
  *quality = quality_;
}

}  // namespace zanti::satellite

// --- CSettingDvbsMotorPage ---

CSettingDvbsMotorPage::CSettingDvbsMotorPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

CSettingDvbsMotorPage::~CSettingDvbsMotorPage() {
  m_Poller.Stop();
  if (m_pStrength && m_pStrength->GetSafeHwnd() != nullptr) m_pStrength->DestroyWindow();
  if (m_pQuality && m_pQuality->GetSafeHwnd() != nullptr) m_pQuality->DestroyWindow();
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() != nullptr) m_pAnimate->DestroyWindow();
}

CBitmapComboBox* CSettingDvbsMotorPage::Combo(UINT id) const { return dynamic_cast<CBitmapComboBox*>(GetCtrl(id)); }

BOOL CSettingDvbsMotorPage::SetPosition(const int& position) {
  if (!IsStorablePosition(position)) return FALSE;
  m_nPrevious = m_nCurrent;
  m_nCurrent = position;
  return TRUE;
}

void CSettingDvbsMotorPage::SetActivateData(const CPageRecord& data) {
  const auto* in = data.Get<DvbsWizardPort>();
  if (in == nullptr) return;
  m_Incoming = *in;
  m_nWizardPosition = m_Incoming.position;
  SetPosition(m_nWizardPosition);
}

bool CSettingDvbsMotorPage::IsAnimating() const { return m_pAnimate && m_pAnimate->IsRunning(); }

void CSettingDvbsMotorPage::StartDishAnimation(bool mirror) {
  if (!m_pAnimate || m_pAnimate->GetSafeHwnd() == nullptr) return;
  m_pAnimate->SetMirror(mirror);
  m_pAnimate->StartAnimation();
}

void CSettingDvbsMotorPage::StopDishAnimation() {
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() != nullptr) m_pAnimate->StopAnimation();
}

void CSettingDvbsMotorPage::Drive(int direction) {
  StartDishAnimation(direction == kDirectionEast);
  m_bDriving = true;
  m_dwDriveStart = GetTickCount();
  const PageHost* host = Host();
  if (host == nullptr) return;
  if (auto* sender = host->tuning.GetDiseqcSender(host->views.GetCurrentDeviceId())) sender->DriveMotor(direction, TRUE);
}

void CSettingDvbsMotorPage::Halt() {
  StopDishAnimation();
  m_bDriving = false;
  m_bWestLatch = m_bEastLatch = false;
  const PageHost* host = Host();
  if (host == nullptr) return;
  if (auto* sender = host->tuning.GetDiseqcSender(host->views.GetCurrentDeviceId())) sender->HaltMotor();
}

void CSettingDvbsMotorPage::LayoutWindows() {
  const int aspect = zanti::pages::PageAspectIndex(*this);
  const bool rtl = zanti::pages::PageLanguage(*this) == kRightToLeft;
  const Layout& l = kLayouts[aspect];
  m_rcStrength = rtl ? l.strengthRtl : l.strength;
  m_rcQuality = rtl ? l.qualityRtl : l.quality;
  const SIZE size = m_pAnimate ? m_pAnimate->GetImageSize() : SIZE{0, 0};
  const int left = rtl ? 974 : 53;
  m_rcAnimate = CRect(left, l.animationTop, left + size.cx, l.animationTop + size.cy);
}

void CSettingDvbsMotorPage::InitWindows() {
  CMorlConfigure* config = GetConfigure();
  if (!m_pAnimate && config != nullptr) {
    CString res, type;
    config->GetResPath(res);
    config->GetResType(type);
    m_pAnimate = std::make_unique<CMotorAnimateWnd>(res + L"/" + type + L"/images/Satellite Motor");
    m_pAnimate->LoadFrames();
  }
  LayoutWindows();
  CWnd* frame = GetFrameWnd();
  CRect window;
  auto bar = [&](std::unique_ptr<CEffectProgress>& p, const CRect& design, UINT id, int high) {
    p = std::make_unique<CEffectProgress>();
    p->SetControlSize(design.Width(), design.Height());
    if (CDC* dc = GetFrameDC()) {
      if (auto frameImage = LoadBitmapById(dc, 2152)) delete p->SetImage(0, frameImage.release());
      if (auto barImage = LoadBitmapById(dc, 2525)) delete p->SetImage(1, barImage.release());
      ReleaseFrameDC(dc);
    }
    ScaleRect(design, window);
    p->Create(WS_CHILD | WS_VISIBLE, window, frame, id);
    p->SetWindowText(id == kStrength ? L"Strength" : L"Quality");
    p->SetRange(0, high);
    p->SetPos(0);
  };
  bar(m_pStrength, m_rcStrength, kStrength, 10);
  bar(m_pQuality, m_rcQuality, kQuality, 100);
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() == nullptr) {
    ScaleRect(m_rcAnimate, window);
    m_pAnimate->Create(nullptr, L"Loading", WS_CHILD | WS_VISIBLE, window, frame, kAnimation);
  }
}

BOOL CSettingDvbsMotorPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  const PageHost* host = Host();
  if (host != nullptr) {
    host->tuning.ChangeSource(nullptr, 6, 1, FALSE, FALSE);
    CRect none;
    host->tuning.StartPreview(&none);
  }
  CString west, east, text;
  if (CResHolder* res = GetResHolder()) {
    res->LoadStrById(684, &west);
    res->LoadStrById(683, &east);
  }
  if (auto* b = dynamic_cast<CEffectButton*>(GetCtrl(kWest))) {
    b->SetKeepPressed(true);
    text.Format(L"<<<%s", static_cast<LPCWSTR>(west));
    b->SetWindowText(text);
  }
  if (auto* b = dynamic_cast<CEffectButton*>(GetCtrl(kEast))) {
    b->SetKeepPressed(true);
    text.Format(L"%s>>>", static_cast<LPCWSTR>(east));
    b->SetWindowText(text);
  }
  InitWindows();
  if (!m_pTune) m_pTune = std::make_unique<BaseProgramInfo>();
  const bool wizard = m_pLinker != nullptr && m_pLinker->IsInWizard() && IsWizardStep();
  if (wizard) {
    auto key = GetConfigure() != nullptr && host != nullptr ? GetConfigure()->OpenDeviceKey(host->views.GetCurrentDeviceName())
                                                           : zanti::config::DeviceKey();
    if (key) {
      m_Lnb = ReadLnbInfo(*GetConfigure(), key, m_nWizardPosition, true);
      GetConfigure()->GetSatName(key, m_nWizardPosition, m_strSatelliteFile, 1);
    }
    LoadPositions();
  } else {
    for (UINT id : {UINT(zanti::ids::kWizardNext), UINT(zanti::ids::kWizardBack), UINT(zanti::ids::kWizardSlot)})
      ShowCtrl(id, SW_HIDE);
    ShowCtrl(kStore, SW_SHOW);
    ShowCtrl(kBack, SW_SHOW);
  }
  return TRUE;
}

void CSettingDvbsMotorPage::Deactivated() {
  // Nothing may leave the motor turning.
  if (m_bDriving) Halt();
  StopSignal();
  zanti::pages::HideBackdrop(*this);
  for (auto* p : {&m_pStrength, &m_pQuality}) {
    if (*p && (*p)->GetSafeHwnd() != nullptr) (*p)->DestroyWindow();
    p->reset();
  }
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() != nullptr) m_pAnimate->DestroyWindow();
  m_pAnimate.reset();
  m_pTune.reset();
  m_pSatellite.reset();
  if (const PageHost* host = Host()) host->tuning.StopDevice();
  CMorlPage::Deactivated();
}

void CSettingDvbsMotorPage::FillPositionRows(CRegKey* key) {
  CBitmapComboBox* positions = Combo(kPositions);
  if (positions == nullptr) return;
  positions->ResetContent();
  for (int n = kFirstPosition; n <= kLastPosition; ++n) {
    CString text, path;
    text.Format(L"%d", n);
    if (key != nullptr && GetConfigure()->GetSatName(key, n, path, 1) == ERROR_SUCCESS && !path.IsEmpty()) {
      if (auto sat = LoadSatelliteFile(path))
        text.Format(L"%d - [%3.1f] %s", n, sat->m_nPosition / 10.0, static_cast<LPCWSTR>(sat->m_strName));
    }
    positions->AddString(text);
  }
}

void CSettingDvbsMotorPage::LoadPositions() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  m_Positions.clear();
  if (key) {
    for (int n = kFirstPosition; n <= kLastPosition; ++n) {
      CString path;
      if (config->GetSatName(key, n, path, 1) != ERROR_SUCCESS) continue;
      PositionEntry e;
      e.position = n;
      e.satellite = SatelliteNameOfPath(path);
      e.lnb = ReadLnbInfo(*config, key, n, true);
      DWORD tp = 0;
      if (config->GetTransponder(key, n, &tp) == ERROR_SUCCESS) e.transponder = static_cast<int>(tp);
      m_Positions.push_back(e);
    }
  }
  m_pSatellite = m_strSatelliteFile.IsEmpty() ? nullptr : LoadSatelliteFile(m_strSatelliteFile);
  FillPositionRows(key.get());
  CBitmapComboBox* positions = Combo(kPositions);
  CBitmapComboBox* transponders = Combo(kTransponders);
  if (transponders != nullptr) transponders->ResetContent();
  CResHolder* res = GetResHolder();
  if (!m_pSatellite) {
    if (positions != nullptr) positions->SetCurSel(IsStorablePosition(m_nCurrent) ? m_nCurrent - 1 : 0);
    if (transponders != nullptr) {
      transponders->SetItemData(transponders->AddString(L"0"), 0);
      transponders->SetCurSel(0);
    }
    EnableCtrl(kTransponders, FALSE);
    CString none;
    if (res != nullptr) res->LoadStrById(kNoSatelliteText, &none);
    if (CWnd* w = GetCtrl(kSatellite)) w->SetWindowText(none);
    return;
  }
  EnableCtrl(kTransponders, TRUE);
  int preselect = 0, row = 0;
  const PositionEntry* own = nullptr;
  for (const PositionEntry& e : m_Positions)
    if (e.position == m_nCurrent) own = &e;
  for (const auto& tp : m_pSatellite->m_Programs) {
    CString text;
    text.Format(L"%d", tp->m_nFrequency);
    if (transponders != nullptr) transponders->SetItemData(transponders->AddString(text), static_cast<DWORD_PTR>(tp->m_nFrequency));
    if (own != nullptr && own->transponder == tp->m_nFrequency) preselect = row;
    ++row;
  }
  if (CWnd* w = GetCtrl(kSatellite)) w->SetWindowText(SatelliteLine(m_pSatellite->m_nPosition, m_pSatellite->m_strName));
  if (positions != nullptr) positions->SetCurSel(IsStorablePosition(m_nCurrent) ? m_nCurrent - 1 : 0);
  if (transponders != nullptr) transponders->SetCurSel(preselect);
  TuneSelectedTransponder();
  StartSignal();
}

int CSettingDvbsMotorPage::SelectedTransponder() const {
  CBitmapComboBox* transponders = Combo(kTransponders);
  const int row = transponders != nullptr ? transponders->GetCurSel() : -1;
  return row >= 0 ? static_cast<int>(transponders->GetItemData(row)) : 0;
}

void CSettingDvbsMotorPage::TuneSelectedTransponder() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (!m_pTune || !m_pSatellite || host == nullptr) return;
  BaseProgramInfo& tune = *m_pTune;
  tune.Reset();
  tune.SetTStreamId(9);
  tune.SetNetworkId(9);
  tune.SetServiceId(9);
  // The position being set up; "none" (61) would name a position that never exists.
  tune.SetSwitchInput(IsStorablePosition(m_nCurrent) ? m_nCurrent - 1 : 0);
  LnbInfo lnb;
  const bool wizard = m_pLinker != nullptr && m_pLinker->IsInWizard() && IsWizardStep();
  if (wizard) {
    lnb = m_Lnb;
  } else {
    for (const PositionEntry& e : m_Positions)
      if (e.position == m_nCurrent) lnb = e.lnb;
  }
  if (lnb.band != 0 && lnb.dualLo != 0) {
    tune.SetLnbSwitch(lnb.switchMhz * 1000);
  } else {
    tune.SetLnbSwitch(-1);
  }
  tune.SetLnbLow(lnb.lowLoMhz * 1000);
  tune.SetLnbHigh(lnb.highLoMhz * 1000);
  CBitmapComboBox* transponders = Combo(kTransponders);
  const int row = transponders != nullptr ? transponders->GetCurSel() : -1;
  if (row < 0 || row >= static_cast<int>(m_pSatellite->m_Programs.size())) {
    StopDishAnimation();
    return;
  }
  const CSatelliteProgram& tp = *m_pSatellite->m_Programs[static_cast<size_t>(row)];
  tune.SetFrequency(tp.m_nFrequency);
  tune.SetSymbolRate(tp.m_nSymbolRate);
  tune.SetPolarisation(EnginePolarisation(tp.m_nPolarization));
  tune.SetInput(0x10000000);
  if (control == nullptr || control->SetProgram(host->views.GetCurrentDeviceId(), tune, FALSE, 2) != 1) StopSignal();
}

void CSettingDvbsMotorPage::StartSignal() {
  const PageHost* host = Host();
  m_Poller.Start(GetControl(), host != nullptr ? host->views.GetCurrentDeviceId() : 0);
  m_nTimer = SetTimer(kSignalTimer, kSignalPeriodMs);
  if (m_pStrength) m_pStrength->StartAnimation();
  if (m_pQuality) m_pQuality->StartAnimation();
}

void CSettingDvbsMotorPage::StopSignal() {
  if (m_nTimer != 0) KillTimer(kSignalTimer);
  m_nTimer = 0;
  m_Poller.Stop();
  if (m_pStrength) m_pStrength->StopAnimation();
  if (m_pQuality) m_pQuality->StopAnimation();
}

void CSettingDvbsMotorPage::OnTimer(UINT_PTR id) {
  if (id != kSignalTimer) return CMorlPage::OnTimer(id);
  int strength = 0, quality = 0;
  m_Poller.Latest(&strength, &quality);
  if (m_pStrength) {
    m_pStrength->SetPos(strength);
    m_pStrength->Invalidate(FALSE);
  }
  if (m_pQuality) {
    m_pQuality->SetPos(quality);
    m_pQuality->Invalidate(FALSE);
  }
  // A drive the user forgot ends by itself; the picture turns exactly while the motor does.
  if (m_bDriving && GetTickCount() - m_dwDriveStart > kMaxDriveMs) Halt();
  if (!m_bDriving) StopDishAnimation();
}

void CSettingDvbsMotorPage::DeletePosition(CRegKey* key, int position) {
  if (key == nullptr || !IsStorablePosition(position)) return;
  CRegKey motor;
  if (motor.Open(*key, L"Motor") != ERROR_SUCCESS) return;
  CString name;
  name.Format(L"Pos%d", position);
  motor.RecurseDeleteKey(name);
}

void CSettingDvbsMotorPage::StorePosition() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  CBitmapComboBox* positions = Combo(kPositions);
  if (config == nullptr || host == nullptr || positions == nullptr || positions->GetCurSel() < 0) return;
  const int n = positions->GetCurSel() + 1;
  if (!IsStorablePosition(n)) return;
  {
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key) {
      config->SetSatName(key, n, m_strSatelliteFile, 1);
      config->SetTransponder(key, n, static_cast<DWORD>(SelectedTransponder()));
      const LnbInfo lnb = ReadLnbInfo(*config, key, IsStorablePosition(m_nCurrent) ? m_nCurrent : n, true);
      WriteLnbInfo(*config, key, n, true, lnb);
      if (m_strSatelliteFile.IsEmpty()) DeletePosition(key, n);
      if (m_nCurrent != n) DeletePosition(key, m_nCurrent);
    }
  }
  if (auto* sender = host->tuning.GetDiseqcSender(host->views.GetCurrentDeviceId())) sender->StorePosition(n);
  SetPosition(n);
  if (m_pLinker != nullptr) {
    const int below = m_pLinker->GetCurrentIndex() - 1;
    CMorlPage* page = below >= 0 ? m_pLinker->GetPageAt(below) : nullptr;
    if (page != nullptr && page->GetPageId() == kInputSourcePage) m_pLinker->ActivatePreviousPage();
  }
}

void CSettingDvbsMotorPage::StoreWizardPosition() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  CBitmapComboBox* positions = Combo(kPositions);
  if (config == nullptr || host == nullptr || positions == nullptr) return;
  const int n = positions->GetCurSel() + 1;
  if (!SetPosition(n)) return;
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    WriteLnbInfo(*config, key, n, true, m_Lnb);
    config->SetTransponder(key, n, static_cast<DWORD>(SelectedTransponder()));
    config->SetSatName(key, n, m_strSatelliteFile, 1);
    if (m_nPrevious != m_nCurrent) DeletePosition(key, m_nPrevious);
    DWORD count = 0;
    for (int p = kFirstPosition; p <= kLastPosition; ++p) {
      CString path;
      if (config->GetSatName(key, p, path, 1) == ERROR_SUCCESS) ++count;
    }
    config->SetTotalMotorSaved(key, count);
  }
  m_Outgoing = {n, m_Incoming.connectType};
  if (auto* sender = host->tuning.GetDiseqcSender(host->views.GetCurrentDeviceId())) sender->StorePosition(n);
}

BOOL CSettingDvbsMotorPage::OnBtnClicked(UINT id) {
  auto setState = [&](UINT button, int state) {
    if (auto* b = dynamic_cast<CEffectButton*>(GetCtrl(button))) b->SetState(state);
  };
  switch (id) {
    case kWest:
    case kEast: {
      const bool west = id == kWest;
      bool& latch = west ? m_bWestLatch : m_bEastLatch;
      const bool now = !latch;
      if (now) {
        m_bWestLatch = west;
        m_bEastLatch = !west;
        setState(id, 1);
        setState(west ? kEast : kWest, 0);
        Drive(west ? kDirectionWest : kDirectionEast);
      } else {
        setState(id, 2);
        Halt();
      }
      return TRUE;
    }
    case kStore:
      StorePosition();
      return TRUE;
    case kBack:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case zanti::ids::kWizardNext: {
      if (m_pLinker == nullptr || !m_pLinker->IsInWizard() || !IsWizardStep()) break;
      StoreWizardPosition();
      if (m_pLinker->GetNextWizardPageId() != kScanPage) m_pLinker->InsertWizardPage(kScanPage);
      const CPageRecord sent(m_Outgoing);
      if (m_pLinker->ActivateNextWizardPage(&sent)) {
        // The scan takes the position just stored, not the one this step was opened for.
        if (auto* scan = dynamic_cast<CSettingDvbsFreqScanPage*>(m_pLinker->GetActivePage()))
          scan->AddScanEntry(m_Outgoing.position);
      }
      return TRUE;
    }
    default:
      break;
  }
  return CMorlPage::OnBtnClicked(id);
}

void CSettingDvbsMotorPage::OnLButtonDown(UINT flags, int x, int y) {
  const HWND capture = ::GetCapture();
  CWnd* west = GetCtrl(kWest);
  CWnd* east = GetCtrl(kEast);
  if (capture != nullptr && west != nullptr && capture == west->GetSafeHwnd()) return Drive(kDirectionWest);
  if (capture != nullptr && east != nullptr && capture == east->GetSafeHwnd()) return Drive(kDirectionEast);
  CMorlPage::OnLButtonDown(flags, x, y);
}

void CSettingDvbsMotorPage::OnLButtonUp(UINT flags, int x, int y) {
  if (m_pAnimate) Halt();
  CMorlPage::OnLButtonUp(flags, x, y);
}

BOOL CSettingDvbsMotorPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_RETURN) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  CWnd* west = GetCtrl(kWest);
  CWnd* east = GetCtrl(kEast);
  if (focus != nullptr && west != nullptr && focus->GetSafeHwnd() == west->GetSafeHwnd()) Drive(kDirectionWest);
  if (focus != nullptr && east != nullptr && focus->GetSafeHwnd() == east->GetSafeHwnd()) Drive(kDirectionEast);
  return TRUE;
}

BOOL CSettingDvbsMotorPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == kComboChanged && LOWORD(wParam) == kTransponders) {
    TuneSelectedTransponder();
    return TRUE;
  }
  // The frame losing the focus takes the user's hand off the dish: halt it.
  const bool focusLost = (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) ||
                         (message == WM_ACTIVATEAPP && wParam == FALSE) || message == WM_CANCELMODE;
  if (focusLost && m_bDriving) Halt();
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

void CSettingDvbsMotorPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  for (CEffectProgress* bar : {m_pStrength.get(), m_pQuality.get()})
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) bar->Invalidate(FALSE);
}

void CSettingDvbsMotorPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  LayoutWindows();
  CRect window;
  if (m_pStrength && m_pStrength->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcStrength, window);
    m_pStrength->MoveWindow(&window, TRUE);
  }
  if (m_pQuality && m_pQuality->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcQuality, window);
    m_pQuality->MoveWindow(&window, TRUE);
  }
  if (m_pAnimate && m_pAnimate->GetSafeHwnd() != nullptr) {
    ScaleRect(m_rcAnimate, window);
    m_pAnimate->MoveWindow(&window, TRUE);
  }
}
