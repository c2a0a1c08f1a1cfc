// SettingDtvProgInfoPage.cpp: the digital service properties page over the control layer, the
// current source's service list and the page's skinned fields.
#include "ui/pages/channels/SettingDtvProgInfoPage.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Clock.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/channels/ChannelRecord.h"
#include "ui/pages/channels/PageArrows.h"
#include "ui/pages/channels/ProgInfoFields.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
using namespace zanti::channels;

namespace {
// Edits one service through a working copy, m_Edit, which is filled from the current record on
// activation or after a channel step. Field, button and combo events change m_Edit, and overscan
// and picture values also go to the device as they change. The record itself is written only by
// ApplyChannelSettings in its kApplyToRecord mode, together with any number exchange kept in
// m_Swap. The arrow keys walk the scrolling rows by their position on the page and scroll a hidden
// row in before it gets the focus.
constexpr int kTitleText = 106, kLogoImage = 2015, kRangeText = 1008, kAtscRangeText = 1043, kNumberCaption = 156,
              kAutoAudioText = 306, kTrackText = 442;
constexpr int kAudioTracks = 4;
constexpr UINT kEditLostFocus = 0x200, kComboChoice = 1;

using Page = CSettingDtvProgInfoPage;
// The three colour ids are those of the first colour row; row i adds i to each of them.
constexpr ProgInfoControls kControls{Page::kNumberField,   Page::kNameField,  Page::kOverscanCheck,
                                     Page::kOverscanField, Page::kOverscanUp, Page::kOverscanDown,
                                     Page::kColorField,    Page::kColorUp,    Page::kColorDown};

// The controls of the scrolling rows: labels, fields and buttons of the nine rows.
bool IsRowControl(UINT id) { return (id >= 3517 && id <= 3557) || id == 3726 || id == 3727 || id == 3749; }
}  // namespace

CSettingDtvProgInfoPage::CSettingDtvProgInfoPage(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

// Looked up at each use, so the page keeps no list pointer. The record pointer it does keep is
// checked by IsCurrentRecord before it is used again on a later visit.
ProgramInfos* CSettingDtvProgInfoPage::CurrentList() { return CurrentSourceList(Host(), GetConfigure()); }

BOOL CSettingDtvProgInfoPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  zanti::pages::ShowBackdrop(*this, kLogoImage, kTitleText, kTitleText);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return TRUE;
  m_nDevice = host->views.GetCurrentDeviceId();
  // Read before the channel, because LoadCurrentRecord takes the ranges as input.
  ReadColorRanges(*control, m_nDevice, m_Ranges, m_bRangeKnown);
  if (IsCurrentRecord(*host, CurrentList(), m_pRecord, m_nRecordUid)) {
    ShowValues();  // shown again for the same service: the unsaved edits stay
    m_Swap = NumberSwap{};  // positions found on an earlier visit may no longer hold
  } else {
    LoadChannel();
  }
  // Runs after m_Edit is settled, since it selects the row that matches m_Edit.audioMode.
  FillAudioModes();

  // The rows are registered again on each activation, so the former set is cleared first.
  ClearScrollRows();
  AddScrollRow(kNumberField, {3517});
  AddScrollRow(kNameField, {3519});
  AddScrollRow(kOverscanCheck, {3521, kOverscanField, kOverscanUp, kOverscanDown});
  AddScrollRow(kAudioCombo, {3726});
  // Colour row 1, for example, ties field 3531 to label 3523 and buttons 3548 and 3554.
  for (UINT i = 0; i < kColorControls; ++i) AddScrollRow(kColorField + i, {3522 + i, kColorUp + i, kColorDown + i});
  EndScrollAreaAt(*this, kScrollUpButton);

  CMorlConfigure* config = GetConfigure();
  if (auto key = config != nullptr ? config->OpenDeviceKey(host->views.GetCurrentDeviceName()) : nullptr) {
    DWORD overscan = 0, color = 0;
    // A flag counts only if it was read successfully and is not 0; a failed read leaves the
    // service's own controls enabled.
    const bool globalOverscan = config->GetGlobalDigitalOverscan(key, &overscan) == ERROR_SUCCESS && overscan != 0;
    const bool globalColor = config->GetGlobalDigitalColor(key, &color) == ERROR_SUCCESS && color != 0;
    DisableFixedControls(*this, kControls, globalOverscan, globalColor, m_bRangeKnown);
  }
  return TRUE;
}

void CSettingDtvProgInfoPage::Deactivated() {
  CMorlPage::Deactivated();
  zanti::pages::HideBackdrop(*this);
}

// Without a host the answer is false, so number checks and the range message then follow the plain
// digital rule.
bool CSettingDtvProgInfoPage::IsAtsc() const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetCurrentSourceKind() == SOURCE_ATSC;
}

// Replaces whatever was being edited with the values of the current service, and drops an exchange
// found for the previous one.
void CSettingDtvProgInfoPage::LoadChannel() {
  m_Swap = NumberSwap{};
  m_pRecord = LoadCurrentRecord(Host(), CurrentList(), m_Ranges, m_nRecordUid, m_nDevice, m_Edit);
  if (m_pRecord == nullptr) return;  // no current channel in the list: the fields stay empty
  ShowValues();
}

void CSettingDtvProgInfoPage::ShowValues() { ShowEditValues(*this, kControls, m_Edit); }

void CSettingDtvProgInfoPage::FillAudioModes() {
  auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kAudioCombo));
  if (combo == nullptr) return;
  combo->ResetContent();
  CResHolder* res = GetResHolder();
  // Makes five rows: value 0 has a text of its own, while values 1 to 4 are put into a shared
  // format text. An audioMode outside 0 to 4 matches no row, so nothing is selected here.
  for (int value = 0; value <= kAudioTracks; ++value) {
    CString text, format;
    if (res != nullptr) res->LoadStrById(value == 0 ? kAutoAudioText : kTrackText, value == 0 ? &text : &format);
    if (value != 0) text.Format(format.GetString(), value);
    const int row = combo->AddString(text);
    // The value travels with the row, so PreWindowProc can read it back without relying on the
    // row's position.
    combo->SetItemData(row, static_cast<DWORD_PTR>(value));
    if (value == m_Edit.audioMode) combo->SetCurSel(row);
  }
}

void CSettingDtvProgInfoPage::ApplyOverscan() {
  zanti::channels::ApplyOverscan(*this, kControls, m_nDevice, m_Edit.overscan);
}

BOOL CSettingDtvProgInfoPage::OnBtnClicked(UINT id) {
  // Colour buttons are tried first; a true result means the step is done and the switch is
  // skipped.
  if (StepColorButton(*this, kControls, id, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit.video)) return TRUE;
  switch (id) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
      // The base class acts on the channel button first, and only then is the current service read
      // again. In the other order LoadChannel would run before the base class had done anything.
      // Unsaved edits are replaced.
      const BOOL handled = CMorlPage::OnBtnClicked(id);
      LoadChannel();
      return handled;
    }
    case kOverscanUp:
    case kOverscanDown:
      m_Edit.overscan = StepOverscan(m_Edit.overscan, id == kOverscanUp);
      ApplyOverscan();
      return TRUE;
    case kOverscanCheck: m_Edit.overscan = ToggleOverscan(*this, kControls, m_nDevice); return TRUE;
    case kScrollDownButton: ScrollDown(TRUE); return TRUE;
    case kScrollUpButton: ScrollUp(TRUE); return TRUE;
    case kDefaultButton:
      ApplyChannelSettings(kApplyDefaults);
      // The defaults touch only m_Edit and the picture, so the flag carries the request on to
      // SaveNumbers, should OK follow.
      m_bResetNumbers = true;
      return TRUE;
    case kOkButton:
    case kCancelButton:
      // Must come before the two resets below, because SaveNumbers reads both the flag and the
      // exchange.
      ApplyChannelSettings(id == kOkButton ? kApplyToRecord : kApplyNothing);
      m_bResetNumbers = false;
      m_Swap = NumberSwap{};  // an exchange found on this visit never reaches a later OK
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// kApplyDefaults works even without a record as far as colours and overscan go. kApplyNothing and
// a missing record both end before anything is written.
void CSettingDtvProgInfoPage::ApplyChannelSettings(int mode) {
  if (mode == kApplyDefaults) {
    ResetColors(*this, kControls, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit.video);
    m_Edit.overscan = kOverscanDefault;  // the check box keeps its state
    ApplyOverscan();
    ResetNumberAndName(*this, kControls, m_pRecord, m_Edit);
    return;
  }
  if (mode != kApplyToRecord || m_pRecord == nullptr) return;
  const PageHost* host = Host();
  // The last argument is 1 only when the host reports video render 1; any other value, or no host,
  // gives 0.
  ApplyDtvChannelEdit(*m_pRecord, m_Edit, host != nullptr && host->views.GetVideoRender() == 1 ? 1 : 0);
  SaveNumbers(CurrentList(), m_Swap, m_Edit.number, m_bResetNumbers);
}

// Tells the user the accepted range: the ATSC limits on an ATSC source, otherwise 1 to
// kDtvNumberMax. It changes no field; CommitField restores the text afterwards.
void CSettingDtvProgInfoPage::RefuseNumber() {
  CString format, text, caption;
  CResHolder* res = GetResHolder();
  if (res != nullptr) res->LoadStrById(kNumberCaption, &caption);
  if (IsAtsc()) {
    if (res != nullptr) res->LoadStrById(kAtscRangeText, &format);
    text.Format(format.GetString(), kAtscNumberMin, kAtscNumberMax);
  } else {
    if (res != nullptr) res->LoadStrById(kRangeText, &format);
    text.Format(format.GetString(), 1, kDtvNumberMax);
  }
  if (const PageHost* host = Host()) host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
}

void CSettingDtvProgInfoPage::CommitField(UINT id) {
  CWnd* wnd = GetCtrl(id);
  if (wnd == nullptr) return;
  CString text;
  wnd->GetWindowText(text);
  if (id == kNumberField) {
    // A refused text never enters m_Edit. The last accepted number stays there and is written back
    // to the field below, so field and edit agree either way.
    if (IsValidDtvChannelNumber(text, IsAtsc()))
      m_Edit.number = text;
    else
      RefuseNumber();
    // Searched when the number is committed, but carried out only by SaveNumbers on OK.
    FindTypedNumberSwap(Host(), CurrentList(), m_Edit.number, m_Swap);
    wnd->SetWindowText(m_Edit.number);
  } else if (id == kNameField) {
    // The name is taken as typed, with no check here.
    m_Edit.name = text;
  } else {
    CommitPictureField(*this, kControls, id, text, m_nDevice, m_Ranges, m_bRangeKnown, m_Edit);
  }
}

// Edits are committed when a field loses the focus, and that message stops here. A combo choice is
// noted and still goes on to the base class, as does the cursor message after the row label is
// updated.
BOOL CSettingDtvProgInfoPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == kEditLostFocus && (id == kNumberField || id == kNameField || id == kOverscanField ||
                                   (id >= kColorField && id < kColorField + kColorControls))) {
      CommitField(id);
      return TRUE;
    }
    if (code == kComboChoice && id == kAudioCombo) {
      auto* combo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kAudioCombo));
      // With no row selected the index is negative and has no item data to read, so the mode stays
      // as it was.
      if (combo != nullptr && combo->GetCurSel() >= 0)
        m_Edit.audioMode = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
    }
  }
  if (message == WM_SETCURSOR) ShowScrollRowLabel(*this, reinterpret_cast<HWND>(wParam), kRowLabel);
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// The next-source command is reported as handled without acting on it, so the base class never
// sees it from here.
BOOL CSettingDtvProgInfoPage::OnCommand(UINT id) { return id == zanti::ids::kCmdNextSource ? TRUE : CMorlPage::OnCommand(id); }

void CSettingDtvProgInfoPage::FocusRowStop(UINT from, bool before) {
  CUiCtrlList* list = GetCtrlList();
  if (list == nullptr) return;
  // Row order: top to bottom, then left to right, by the descriptions the scrolling moves.
  std::vector<const UiCtrlDesc*> rows;
  for (int i = 0; i < list->GetCount(); ++i)
    if (const UiCtrlDesc* desc = list->GetAt(i); desc != nullptr && IsRowControl(static_cast<UINT>(desc->id)))
      rows.push_back(desc);
  // Two controls with equal y belong to one row and are ordered by x, so a field at x 200 comes
  // before its button at x 260.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const UiCtrlDesc* a, const UiCtrlDesc* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
  const auto at = std::find_if(rows.begin(), rows.end(), [&](const UiCtrlDesc* d) { return static_cast<UINT>(d->id) == from; });
  // A control outside the rows has no neighbour here, and the focus stays where it is.
  if (at == rows.end()) return;
  const UiCtrlDesc* target = nullptr;
  // A stop needs a live, enabled window with the tab-stop style; labels without that style and
  // controls disabled by a global setting are passed over.
  auto isStop = [this](const UiCtrlDesc* d) {
    CWnd* wnd = GetCtrl(static_cast<UINT>(d->id));
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && wnd->IsWindowEnabled() && (wnd->GetStyle() & WS_TABSTOP) != 0;
  };
  if (before) {
    // The iterator steps back before it is read, so the starting control is skipped and the first
    // row control is still tried. From index 2 it tries 1, then 0.
    for (auto it = at; it != rows.begin() && target == nullptr;)
      if (isStop(*--it)) target = *it;
  } else {
    for (auto it = at + 1; it != rows.end() && target == nullptr; ++it)
      if (isStop(*it)) target = *it;
  }
  if (target == nullptr) return;
  const UINT id = static_cast<UINT>(target->id);
  const CRect& band = GetScrollArea();
  // A control that is only partly inside the band also counts as hidden: with a band ending at
  // 300, one at y 290 and 20 high is scrolled in first.
  if (target->y < band.top || target->y + target->height > band.bottom) {
    SetScrollFocusRow(id);  // focused once the animation has brought it in
    if (before) ScrollUp(FALSE);
    else ScrollDown(FALSE);
    return;
  }
  if (CWnd* wnd = GetCtrl(id)) wnd->SetFocus();
}

BOOL CSettingDtvProgInfoPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* video = nullptr;
  ServiceArrowFocus focus{ArrowFocusOf(*this, &video)};
  if (!focus.at.none && !focus.at.onVideo) {
    focus.rowControl = IsRowControl(focus.at.id);
    CWnd* frame = GetFrameWnd();
    // With TRUE, GetNextDlgTabItem gives the tab stop before the video. The arrow rules are told
    // whether the focus is on that control.
    CWnd* beforeVideo = frame != nullptr && video != nullptr ? frame->GetNextDlgTabItem(video, TRUE) : nullptr;
    focus.beforeVideo = beforeVideo != nullptr && beforeVideo->GetSafeHwnd() == CWnd::GetFocus()->GetSafeHwnd();
  }
  const ArrowMove move = DtvServiceArrowMove(key, focus);
  switch (move.kind) {
    case ArrowMove::kRowBefore:
    case ArrowMove::kRowAfter: FocusRowStop(focus.at.id, move.kind == ArrowMove::kRowBefore); return TRUE;
    // A visible control takes the focus directly. Otherwise the page scrolls back to the first row
    // and the focus is left to the scroll. The key is used up even if neither succeeds.
    case ArrowMove::kFirstRow: {
      CWnd* number = GetCtrl(move.id);
      if (number != nullptr && number->IsWindowVisible()) {
        number->SetFocus();
      } else if (ScrollToFirstRow()) {
        SetScrollFocusRow(move.id);
      }
      return TRUE;
    }
    // A move that cannot be followed gives the key back to the base class.
    default: return FollowArrowMove(*this, move, video) ? TRUE : CMorlPage::OnKeyDown(key, repeat, flags);
  }
}
