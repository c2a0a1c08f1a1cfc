// RadioAddProgPage.cpp: the station edit page.
#include "ui/pages/media/RadioAddProgPage.h"

#include "app/config/CommandIds.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "ui/controls/EditControl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/media/RadioRules.h"

using namespace zanti::pages;
namespace ids = zanti::ids;

namespace {

// Lets the user pick an FM frequency, hear it on the current device and store it in the current
// program list. Activated reads the band for the device's country and the starting frequency; from
// then on m_nFrequency, in kHz, is the value that typing, stepping and seeking change and that
// ShowFrequency and SaveStation read. A seek runs on a frame timer: StartSeek sets device and
// step, and OnTimer advances until a signal, a band edge or a call of StopSeek ends it. Cancel
// retunes the earlier station before it leaves the page.
constexpr int kLogo = 2011, kTitle = 102, kImage = 2198;
constexpr DWORD kRightToLeft = 1025;
// Aspect classes 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10).
constexpr int kImageTop[4] = {405, 386, 280, 339};
constexpr COLORREF kFieldFill = RGB(75, 75, 75);
// The function-bar buttons shown but disabled while a station is edited.
constexpr int kBarButtons[] = {3018, 3011, 3032, 3033, 3034};
constexpr UINT kEditEnded = 0x200;
constexpr UINT kUnused = 3191;  // the radio page's add button, in this layout too

// Arrow-key focus moves: for each control the targets of Left, Up, Right, Down (0: the base).
struct FocusMove {
  UINT from, left, up, right, down;
};
// A control without a row here, or a target of 0, leaves the key to the base class. Up from kSave
// goes to kCancel (3208), and Down from kCancel comes back to kSave (3207).
constexpr FocusMove kFocusMoves[] = {
    {CRadioAddProgPage::kSave, 3216, 3208, 3216, 0},       {CRadioAddProgPage::kCancel, 3216, 0, 3216, 3207},
    {CRadioAddProgPage::kSeekDown, 3207, 3216, 3213, 3214}, {CRadioAddProgPage::kSeekUp, 3212, 3216, 3207, 3215},
    {CRadioAddProgPage::kStepDown, 3207, 3212, 3215, 3216}, {CRadioAddProgPage::kStepUp, 3214, 3213, 3207, 3216},
    {CRadioAddProgPage::kFrequency, 3207, 3214, 3207, 3212},
};

}  // namespace

CRadioAddProgPage::CRadioAddProgPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CRadioAddProgPage::~CRadioAddProgPage() = default;

void CRadioAddProgPage::InitLayout() {
  CMorlPage::InitLayout();
  m_nImageTop = kImageTop[PageAspectIndex(*this)];
}

// The stored value is the row index plus one: row 2 gives 3, while null and -1 both give 0, which
// so stays free to mean append.
void CRadioAddProgPage::SetInsertPosition(const int* row) { m_nInsertPosition = row != nullptr && *row >= 0 ? *row + 1 : 0; }

int CRadioAddProgPage::CurrentDevice() const {
  const PageHost* host = Host();
  return host != nullptr ? host->views.GetCurrentDeviceId() : -1;
}

bool CRadioAddProgPage::Tune(int device, int kHz) {
  CMorlControl* control = GetControl();
  return control != nullptr && control->SetInChannel(device, static_cast<DWORD>(kHz)) == 1;
}

bool CRadioAddProgPage::HasSignal(int device) {
  CMorlControl* control = GetControl();
  LONG present = 0, second = 0, lock = 0;
  return control != nullptr && control->GetSignalPresent(device, &present, &second, &lock) == 1 && present != 0;
}

// --- lifecycle ---

BOOL CRadioAddProgPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  auto* field = dynamic_cast<CEditControl*>(GetCtrl(kFrequency));
  if (host == nullptr || control == nullptr || field == nullptr) return FALSE;
  // The page can be activated more than once, so the old font goes before a new one is created.
  // The size is in tenths of a point: 300 is 30 points.
  m_FrequencyFont.DeleteObject();
  m_FrequencyFont.CreatePointFont(300, L"MS Shell Dlg");
  field->SetControlFont(&m_FrequencyFont);
  field->m_bSolidFill = true;
  field->m_crFill = kFieldFill;
  if (CDC* dc = GetFrameDC()) {
    m_pImage = LoadBitmapById(dc, kImage);
    ReleaseFrameDC(dc);
  }
  for (UINT id : {kCaption1, kCaption2})
    if (auto* label = dynamic_cast<CCommonControl*>(GetCtrl(id))) label->SetControlFont(&m_FrequencyFont);

  const int device = CurrentDevice();
  const int country = control->GetStateCountry(device);
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  m_nBandMax = collector != nullptr ? collector->GetCountryAudioMax(country) : 0;
  m_nBandMin = collector != nullptr ? collector->GetCountryAudioMin(country) : 0;
  LONG frequency = 0;
  control->GetCurrentFrequency(device, &frequency);
  // Outside the band the edit starts at the lower edge, without tuning there. If the device
  // reports 0 and the band ran from 87500 to 108000, the field would show 87500.
  m_nFrequency = frequency > m_nBandMax || frequency < m_nBandMin ? m_nBandMin : static_cast<int>(frequency);
  ShowFrequency();
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  ShowCtrl(kUnused, SW_HIDE);
  for (int id : kBarButtons) host->bars.SetToolButtonState(id, 1);
  return TRUE;
}

void CRadioAddProgPage::Deactivated() {
  // The timer goes first, so that no tick retunes the device once the page is left.
  StopSeek();
  HideBackdrop(*this);
  m_pImage.reset();
  m_FrequencyFont.DeleteObject();
  CMorlPage::Deactivated();
}

// --- frequency ---

void CRadioAddProgPage::ShowFrequency() {
  CWnd* field = GetCtrl(kFrequency);
  if (field == nullptr) return;
  field->SetWindowText(FormatFmFrequency(m_nFrequency));
  field->Invalidate(FALSE);
  field->UpdateWindow();
}

void CRadioAddProgPage::CommitTypedFrequency() {
  CWnd* field = GetCtrl(kFrequency);
  if (field == nullptr) return;
  CString text;
  field->GetWindowText(text);
  const int typed = ParseFmFrequency(text);
  // The band's edges are refused here, although steps and seeks may reach them. The field is
  // rewritten either way, so refused text gives way to the last frequency: after 98500, typing the
  // lower edge brings back 98.50.
  if (IsInsideBand(typed, m_nBandMin, m_nBandMax)) {
    m_nFrequency = typed;
    Tune(CurrentDevice(), m_nFrequency);
  }
  ShowFrequency();
}

void CRadioAddProgPage::Step(int step) {
  StopSeek();
  const int previous = m_nFrequency;
  // The step is cut to the band: from 5 kHz below the upper edge, +10 lands on the edge itself.
  m_nFrequency = StepFmFrequency(m_nFrequency, step, m_nBandMin, m_nBandMax);
  // A refused tune keeps the frequency the field shows, so a save stores what is shown.
  if (Tune(CurrentDevice(), m_nFrequency)) ShowFrequency();
  else m_nFrequency = previous;
}

void CRadioAddProgPage::StartSeek(int step) {
  m_nSeekDevice = CurrentDevice();
  // Without a signal the seek leaps ahead, and the first tick adds its step to that: down from
  // 106000, this gives 105910, and the first frequency tuned is 105900. The leap may end beyond
  // the band, which the range test in OnTimer catches.
  if (!HasSignal(m_nSeekDevice)) m_nFrequency += step > 0 ? kSeekJump : -kSeekJump;
  m_nSeekStep = step;
  if (m_nSeekTimer != 0) KillTimer(m_nSeekTimer);
  m_nSeekTimer = SetTimer(kSeekTimer, kSeekPeriod);
}

void CRadioAddProgPage::StopSeek() {
  if (m_nSeekTimer != 0) KillTimer(m_nSeekTimer);
  m_nSeekTimer = 0;
}

void CRadioAddProgPage::OnTimer(UINT_PTR id) {
  // KillTimer does not remove a WM_TIMER message already queued, so a late tick of an ended seek
  // goes to the base class instead of moving the frequency.
  if (id != kSeekTimer || m_nSeekTimer == 0) {
    CMorlPage::OnTimer(id);
    return;
  }
  const long long next = static_cast<long long>(m_nFrequency) + m_nSeekStep;
  // Past an edge the seek ends with the edge shown but not tuned. Landing exactly on an edge is
  // still tuned and tested like other frequencies.
  if (next > m_nBandMax || next < m_nBandMin) {
    m_nFrequency = next > m_nBandMax ? m_nBandMax : m_nBandMin;
    StopSeek();
  } else {
    m_nFrequency = static_cast<int>(next);
    if (Tune(m_nSeekDevice, m_nFrequency) && HasSignal(m_nSeekDevice)) StopSeek();
  }
  ShowFrequency();
}

// --- save and cancel ---

void CRadioAddProgPage::SaveStation() {
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ProgramInfos* list = host != nullptr ? host->tuning.GetCurrentProgramList() : nullptr;
  if (list == nullptr) return;
  const int uid = InsertStation(*list, MakeFmStation(m_nFrequency), m_nInsertPosition);
  host->tuning.SetCurrentProgramId(uid);
}

void CRadioAddProgPage::Cancel() {
  StopSeek();
  CMorlControl* control = GetControl();
  const int device = CurrentDevice();
  if (control != nullptr)
    if (const ZANTITV::PROGRAM::BaseProgramInfo* current = control->GetProgramInfo(device)) {
      // With the earlier station at 88100 and the edit at 98500, the device goes back to 88100.
      // Without a current program it stays where it was last tuned.
      const int station = current->GetChannelNumber(0);
      if (station != m_nFrequency) Tune(device, station);
    }
  GetLinker()->ActivatePreviousPage();
}

// --- input ---

BOOL CRadioAddProgPage::OnBtnClicked(UINT id) {
  switch (id) {
    case ids::kBtnBack:
    case kCancel: Cancel(); return TRUE;
    case kSave:
      StopSeek();
      SaveStation();
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    case kSeekDown:
    case kSeekUp:
      // Either seek button stops a running seek, so changing direction takes two presses.
      if (m_nSeekTimer != 0) StopSeek();
      else StartSeek(id == kSeekUp ? +kStep : -kStep);
      return TRUE;
    case kStepDown: StepDown(); return TRUE;
    case kStepUp: StepUp(); return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CRadioAddProgPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // This notification is consumed whichever control sent it, but only the frequency field commits
  // its text.
  if (message == WM_COMMAND && HIWORD(wParam) == kEditEnded) {
    if (LOWORD(wParam) == kFrequency) CommitTypedFrequency();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CRadioAddProgPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return CMorlPage::OnKeyDown(key, repeat, flags);
  const CWnd* focus = CWnd::GetFocus();
  if (focus == nullptr) return CMorlPage::OnKeyDown(key, repeat, flags);
  for (const FocusMove& move : kFocusMoves) {
    const CWnd* from = GetCtrl(move.from);
    if (from == nullptr || from->GetSafeHwnd() != focus->GetSafeHwnd()) continue;
    const UINT to = key == VK_LEFT ? move.left : key == VK_UP ? move.up : key == VK_RIGHT ? move.right : move.down;
    if (to == 0) break;
    if (CWnd* target = GetCtrl(to)) target->SetFocus();
    return TRUE;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// --- drawing ---

HBRUSH CRadioAddProgPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
  if (control != nullptr && control->GetDlgCtrlID() == static_cast<int>(kFrequency)) {
    dc->SetTextColor(RGB(255, 255, 255));
    return nullptr;
  }
  return CMorlPage::OnCtlColor(dc, control, ctlType);
}

void CRadioAddProgPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  if (m_pImage == nullptr || m_pImage->GetSafeHandle() == nullptr || rect.right <= 574 || rect.bottom <= m_nImageTop) return;
  BITMAP bm{};
  m_pImage->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pImage.get());
  const int x = PageLanguage(*this) == kRightToLeft ? 257 : 574;
  // Magenta pixels of the picture are left out, so the page shows through them.
  dc->TransparentBlt(x, m_nImageTop, bm.bmWidth, bm.bmHeight, &src, 0, 0, bm.bmWidth, bm.bmHeight, RGB(255, 0, 255));
  // The picture has to leave the memory DC before Deactivated frees it, since GDI does not delete
  // a bitmap that is still selected into a DC.
  src.SelectObject(old);
}
