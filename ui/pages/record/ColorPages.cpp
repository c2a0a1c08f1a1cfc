// ColorPages.cpp: the colour adjustment pages.
#include "ui/pages/record/ColorPages.h"

#include <cwchar>

#include "app/config/MorlConfigure.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "platform/win/WinUser.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/record/TimerRules.h"

namespace {

// Drives five numbered picture controls: values come from the settings store, are shown in edits,
// sent to the device and written back on request. LoadSettings fills the value array and the
// global flag, then Activated makes sure a fitting source is running, asks the device for ranges
// and shows and applies each value. From then on Step, Commit and ResetOrSave change m_nCurValue
// first and call Show and Apply after it, so edit, page and device agree. Deactivated sends the
// stored values to the device again, which means a save has to come before the page is left.
constexpr int kRangeText = 1008, kFirstCaption = 203, kApplyFlags = 2;

}  // namespace

CColorAdjustPage::CColorAdjustPage(int pageId, CPageLinker* linker, Sources sources)
    : CCfgColorPage(pageId, linker), m_Sources(sources) {}

// The renderer number picks one of three sets of values: 1 has its own, 4 uses the EVR set, and
// any other number uses the VMR set. The analog and HD-input pages share the analog values, since
// only kDigital takes the other branch. The result is false without a key or when the read reports
// an error, and callers then must not rely on v.
bool CColorAdjustPage::ReadStored(const zanti::config::DeviceKey& key, int v[kColorControlCount]) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr || key.get() == nullptr) return false;
  const int renderer = host->views.GetVideoRender();
  const bool digital = m_Sources == Sources::kDigital;
  LONG rc = 0;
  if (renderer == 1) rc = digital ? config->GetDigitalColor(key, &v[0], &v[1], &v[2], &v[3], &v[4])
                                  : config->GetAnalogColor(key, &v[0], &v[1], &v[2], &v[3], &v[4]);
  else if (renderer == 4) rc = digital ? config->GetDigitalColorEVR(key, &v[0], &v[1], &v[2], &v[3], &v[4])
                                       : config->GetAnalogColorEVR(key, &v[0], &v[1], &v[2], &v[3], &v[4]);
  else rc = digital ? config->GetDigitalColorVMR(key, &v[0], &v[1], &v[2], &v[3], &v[4])
                    : config->GetAnalogColorVMR(key, &v[0], &v[1], &v[2], &v[3], &v[4]);
  return rc == ERROR_SUCCESS;
}

// Chooses the set by the same renderer and source tests as ReadStored; the two must change
// together, or a saved value would not be found again.
bool CColorAdjustPage::WriteStored(const zanti::config::DeviceKey& key) {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr || key.get() == nullptr) return false;
  const int* v = m_nCurValue;
  const int renderer = host->views.GetVideoRender();
  const bool digital = m_Sources == Sources::kDigital;
  if (renderer == 1) digital ? config->SetDigitalColor(key, v[0], v[1], v[2], v[3], v[4]) : config->SetAnalogColor(key, v[0], v[1], v[2], v[3], v[4]);
  else if (renderer == 4) digital ? config->SetDigitalColorEVR(key, v[0], v[1], v[2], v[3], v[4]) : config->SetAnalogColorEVR(key, v[0], v[1], v[2], v[3], v[4]);
  else digital ? config->SetDigitalColorVMR(key, v[0], v[1], v[2], v[3], v[4]) : config->SetAnalogColorVMR(key, v[0], v[1], v[2], v[3], v[4]);
  // The flag sits outside the renderer choice: one flag per device and source family covers all
  // three sets of values.
  const DWORD global = static_cast<DWORD>(m_nGlobal);
  digital ? config->SetGlobalDigitalColor(key, global) : config->SetGlobalAnalogColor(key, global);
  return true;
}

void CColorAdjustPage::LoadSettings() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  // A failed read is only noted here. The defaults to use instead are not known until Activated
  // has asked the device for its ranges.
  m_bStoredLoaded = ReadStored(key, m_nCurValue) ? 1 : 0;
  DWORD global = 0;
  if (key.get() != nullptr &&
      (m_Sources == Sources::kDigital ? config->GetGlobalDigitalColor(key, &global) : config->GetGlobalAnalogColor(key, &global)) ==
          ERROR_SUCCESS)
    m_nGlobal = global != 0 ? 1 : 0;
}

// Makes sure the running source belongs to this page's family, switching to the first one the card
// offers if it does not. False means there is nothing to adjust, and Activated then fails.
bool CColorAdjustPage::CheckSource() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return false;
  const int kind = host->views.GetCurrentSourceKind();
  const int device = host->views.GetCurrentDeviceId();
  CardInfo card;
  control->GetCardInfo(device, &card, TRUE);
  int wanted = 0;
  if (m_Sources == Sources::kDigital) {
    if (IsDigitalSource(kind)) return true;
    if (control->IsMultiDtvSystem(device)) {
      CMorlConfigure* config = GetConfigure();
      // Without a configuration an empty key is used, so the test below covers both cases: the
      // source stays as it is and the page may open.
      const zanti::config::DeviceKey key = config != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName())
                                                             : zanti::config::DeviceKey();
      if (key.get() == nullptr) return true;
      DWORD type = 0;
      config->GetDigitalSourceType(key, &type);
      wanted = type == 5 ? 5 : 10;
    } else {
      // The first match wins, so a card with both DVB-T and ATSC is switched to 5 and not to 8. A
      // card with none of them leaves 0, which ends in false.
      wanted = card.HasDVBT() ? 5 : card.HasDVBS() ? 6 : card.HasDVBC() ? 7 : card.HasATSC() ? 8 : card.HasDMBTH() ? 10 : 0;
    }
  } else {
    const bool hd = m_Sources == Sources::kHdInput;
    // The last test compares two yes/no answers: the page must be the HD one exactly when the
    // source is an HD input. With composite running, the HD page gets true != false and switches,
    // while the analog page gets false != false and keeps the source.
    const bool change = kind == 0 || IsDigitalSource(kind) || IsFmRadioSource(kind) || (hd != (IsHDInputSource(kind) != FALSE));
    if (!change) return true;
    wanted = hd ? (card.HasComponent() ? 11 : card.HasHDMI() ? 12 : 0)
                : (card.HasAnalogTV() ? 1 : card.HasComposite() ? 2 : card.HasSVideo() ? 3 : 0);
  }
  if (wanted == 0) return false;
  host->tuning.ChangeSource(&m_rcVideo, wanted, 1, 0, 1);
  ShowVideoFrame(TRUE);
  CRect window;
  ScaleRect(m_rcVideo, window);
  host->views.MoveVideoWindow(window);
  // UpdateWindow paints at once what Invalidate marked, instead of waiting for the next paint
  // message.
  if (CWnd* frame = GetFrameWnd()) {
    frame->Invalidate();
    frame->UpdateWindow();
  }
  return true;
}

// The order matters: the source is settled first, then the ranges are read, and only then are
// values shown and applied, because a missing stored value is replaced by the default from its
// range.
BOOL CColorAdjustPage::Activated() {
  if (!CCfgColorPage::Activated()) return FALSE;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return FALSE;
  ShowBkgSubtitle(TRUE, m_Sources == Sources::kDigital ? 309 : host->views.IsOnlyCaptureDevice() ? 641 : 115);
  if (auto* check = Ctrl<CCheckBox>(GlobalCheckId())) check->SetCheck(m_nGlobal);
  // The analog layout carries the digital page's check box too, in the same place.
  if (CWnd* other = GetCtrl(GlobalCheckId() == kAnalogGlobal ? kDigitalGlobal : kAnalogGlobal)) other->ShowWindow(SW_HIDE);
  if (!CheckSource()) return FALSE;
  const int device = host->views.GetCurrentDeviceId();
  m_nTopCtrlId = m_nBottomCtrlId = 0;
  m_nSupported = 0;
  for (int n = 0; n < kColorControlCount; ++n) {
    LONG low = 0, high = 0, step = 0, def = 0, flags = 0;
    ColorPageRange& r = m_Range[n];
    if (control->GetColorControlRange(device, n, &low, &high, &step, &def, &flags)) {
      // The list is filled by position with the high limit first, so reordering the members of
      // ColorPageRange would silently swap limits, step or default.
      r = {static_cast<int>(high), static_cast<int>(low), static_cast<int>(step), static_cast<int>(def), static_cast<int>(flags)};
      // One bit per control: if only controls 0 and 2 are offered, the mask becomes 1 | 4 = 5.
      m_nSupported |= 1 << n;
      if (m_nTopCtrlId == 0) m_nTopCtrlId = static_cast<int>(kColorSliderFirst) + n;
    } else {
      for (UINT id : {kColorSliderFirst + n, kColorStepUpFirst + n, kColorStepDownFirst + n}) EnableCtrl(id, FALSE);
    }
  }
  // m_nFirstSupported keeps the first usable edit, because m_nTopCtrlId moves to the check box
  // whenever the value controls are disabled. With no usable control both name the check box.
  m_nFirstSupported = m_nTopCtrlId != 0 ? m_nTopCtrlId : static_cast<int>(GlobalCheckId());
  if (m_nTopCtrlId == 0) m_nTopCtrlId = static_cast<int>(GlobalCheckId());
  m_nBottomCtrlId = static_cast<int>(GlobalCheckId());
  if (m_nGlobal == 0) EnableValueControls(m_nSupported);
  for (int n = 0; n < kColorControlCount; ++n) {
    // Stored values are kept as they were read; only a failed read brings in the defaults, and
    // then for all the controls together.
    if (m_bStoredLoaded == 0) m_nCurValue[n] = m_Range[n].nDefault;
    Show(n, m_nCurValue[n]);
    Apply(n);
  }
  return TRUE;
}

// Runs after a save as well, where it sends the same values again. The stored values are read into
// a local array, so m_nCurValue still holds the user's edits after the page has gone.
void CColorAdjustPage::Deactivated() {
  // What was not saved leaves the picture with the page.
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (config != nullptr && host != nullptr && control != nullptr) {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    int stored[kColorControlCount] = {};
    if (ReadStored(key, stored))
      for (int n = 0; n < kColorControlCount; ++n)
        control->SetColorControlValues(host->views.GetCurrentDeviceId(), n, stored[n], kApplyFlags);
  }
  CCfgColorPage::Deactivated();
}

// The mask only bounds the loop, which ends when no higher bit is left. With mask 5 it visits 0, 1
// and 2 and stops at 3; control 1 is visited although its bit is clear, and the m_nSupported test
// below keeps it disabled.
void CColorAdjustPage::EnableValueControls(int mask) {
  for (int n = 0; n < kColorControlCount && (mask >> n) != 0; ++n)
    for (UINT id : {kColorSliderFirst + n, kColorStepUpFirst + n, kColorStepDownFirst + n}) {
      // A control the renderer lacks stays disabled.
      EnableCtrl(id, m_nGlobal == 1 && ((m_nSupported >> n) & 1) != 0);
      if (CWnd* w = GetCtrl(id)) w->Invalidate();
    }
  // The top control has to be one that can be used: the first offered edit while the flag is set,
  // otherwise the check box, which is also the bottom control.
  m_nTopCtrlId = m_nGlobal == 1 ? m_nFirstSupported : m_nBottomCtrlId;
}

// Sends what m_nCurValue holds, so the array must be updated before the call.
void CColorAdjustPage::Apply(int n) {
  CMorlControl* control = GetControl();
  const PageHost* host = Host();
  if (control != nullptr && host != nullptr)
    control->SetColorControlValues(host->views.GetCurrentDeviceId(), n, m_nCurValue[n], kApplyFlags);
}

// Setting the text from code raises no EN_KILLFOCUS, so this does not lead back into Commit.
void CColorAdjustPage::Show(int n, int value) {
  CString text;
  text.Format(L"%d", value);
  if (CWnd* edit = GetCtrl(kColorSliderFirst + n)) edit->SetWindowText(text);
}

void CColorAdjustPage::RangeMessage(int n) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  // The text takes the minimum first and the maximum second. Captions are consecutive text ids, so
  // control 2 uses 203 + 2 = 205.
  host->boxes.ShowMessageBox(
      zanti::record::FormatSkinInts(zanti::pages::SkinText(res, kRangeText), {m_Range[n].nMin, m_Range[n].nMax}),
      zanti::pages::SkinText(res, kFirstCaption + n), MB_OK, nullptr, FALSE);
}

// A step that would pass the limit lands on it without a message; only a press made at the limit
// itself brings the message. With a range of 0 to 255, step 10 and value 250, the first press up
// gives 255 and the second shows the range and stays at 255.
void CColorAdjustPage::Step(int n, bool up) {
  const ColorPageRange& r = m_Range[n];
  // A reference into the array, so the Apply at the end sends the changed value.
  int& v = m_nCurValue[n];
  if (up ? v + r.nStep > r.nMax : v - r.nStep < r.nMin) {
    const int end = up ? r.nMax : r.nMin;
    if (v != end) {
      v = end;
    } else {
      RangeMessage(n);
      if (CWnd* edit = GetCtrl(kColorSliderFirst + n)) edit->SetFocus();
    }
  } else {
    v += up ? r.nStep : -r.nStep;
  }
  Show(n, v);
  Apply(n);
}

// Takes the number typed into an edit, limits included. wcstol stops at the first character that
// is not a digit, so "12x" counts as 12, and an empty edit counts as 0, which is refused if the
// range excludes 0.
void CColorAdjustPage::Commit(int n) {
  CString text;
  if (CWnd* edit = GetCtrl(kColorSliderFirst + n)) edit->GetWindowText(text);
  const int typed = static_cast<int>(std::wcstol(text, nullptr, 10));
  if (typed > m_Range[n].nMax || typed < m_Range[n].nMin) {
    RangeMessage(n);
    // The edit shows what the device carries, not a value the page did not set.
    Show(n, m_nCurValue[n]);
    // The old value has to be back in the edit before the focus returns, or the next loss of focus
    // would read the refused text again and repeat the message.
    if (CWnd* edit = GetCtrl(kColorSliderFirst + n)) edit->SetFocus();
    return;
  }
  m_nCurValue[n] = typed;
  Show(n, typed);
  Apply(n);
}

// Resetting changes the page and the device but writes nothing to the store, so leaving without a
// save still brings the stored values back.
void CColorAdjustPage::ResetOrSave(int save) {
  if (save == 0) {
    for (int n = 0; n < kColorControlCount; ++n) {
      m_nCurValue[n] = m_Range[n].nDefault;
      Show(n, m_nCurValue[n]);
      Apply(n);
    }
    m_nGlobal = 1;
    if (auto* check = Ctrl<CCheckBox>(GlobalCheckId())) check->SetCheck(1);
    EnableValueControls(m_nSupported);  // the defaults are global: their controls can be used
    return;
  }
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (!WriteStored(key)) return;
  // The engine's flag is the reverse of the page's: a global flag of 0 means colours per
  // programme. It is changed only once the key was available for writing.
  if (CMorlControl* control = GetControl()) control->m_bPerProgramColor = m_nGlobal == 0;
}

void CColorAdjustPage::ConfirmSaveSettings() {
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return;
  bool changed = false;
  {
    // The block ends the key's life before the message box waits for an answer; ResetOrSave opens
    // its own key.
    const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    if (key.get() == nullptr) return;
    int stored[kColorControlCount] = {};
    const bool read = ReadStored(key, stored);
    DWORD global = 0;
    m_Sources == Sources::kDigital ? config->GetGlobalDigitalColor(key, &global) : config->GetGlobalAnalogColor(key, &global);
    // Values that could not be read count as changed, so a device with nothing stored yet leads to
    // the question even if nothing was touched.
    for (int n = 0; n < kColorControlCount; ++n) changed = changed || !read || stored[n] != m_nCurValue[n];
    // The stored number is reduced to 0 or 1 first, since m_nGlobal holds only those: a stored 3
    // equals a set flag.
    changed = changed || static_cast<int>(global != 0) != m_nGlobal;
  }
  if (!changed) return;
  CResHolder* res = GetResHolder();
  const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, 1047), zanti::pages::SkinText(res, 528),
                                                MB_OKCANCEL, nullptr, FALSE);
  // A question that could not be shown (0) stores nothing, as Cancel does.
  if (answer != 0 && answer != IDCANCEL) ResetOrSave(1);
}

BOOL CColorAdjustPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const UINT id = LOWORD(wParam);
  // Typing is taken over when the edit loses the focus and not at each key, so the "1" on the way
  // to "120" is never checked against the range.
  if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS && id >= kColorSliderFirst &&
      id < kColorSliderFirst + kColorControlCount) {
    Commit(static_cast<int>(id - kColorSliderFirst));
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CCfgColorPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CColorAdjustPage::OnBtnClicked(UINT id) {
  // The button's distance from the first id is the control number: kColorStepUpFirst + 2 steps
  // control 2 up.
  if (id >= kColorStepUpFirst && id < kColorStepUpFirst + kColorControlCount) {
    Step(static_cast<int>(id - kColorStepUpFirst), true);
    return TRUE;
  }
  if (id >= kColorStepDownFirst && id < kColorStepDownFirst + kColorControlCount) {
    Step(static_cast<int>(id - kColorStepDownFirst), false);
    return TRUE;
  }
  if (id == GlobalCheckId()) {
    auto* check = Ctrl<CCheckBox>(id);
    // A missing check box counts as cleared, which disables the value controls.
    m_nGlobal = check != nullptr && check->GetCheck() == 1 ? 1 : 0;
    EnableValueControls(m_nSupported);
    return TRUE;
  }
  switch (id) {
    case kDefaults: ResetOrSave(0); return TRUE;
    case kSave:
      // Storing must come before the page change, because Deactivated sends whatever is stored to
      // the device.
      ResetOrSave(1);
      if (CPageLinker* linker = GetLinker()) linker->ActivatePreviousPage();
      return TRUE;
    // Nothing is restored here; that happens in Deactivated when the page is left.
    case kBack:
      if (CPageLinker* linker = GetLinker()) linker->ActivatePreviousPage();
      return TRUE;
    default: return CCfgColorPage::OnBtnClicked(id);
  }
}
