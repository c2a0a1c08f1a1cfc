// DvbsInputSourcePage.cpp: the DVB-S input-source page over its connect type's state.
#include "ui/pages/satellite/DvbsInputSourcePage.h"

#include "app/config/MorlConfigure.h"
#include "platform/registry/RegKey.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/satellite/DvbsLnbPage.h"
#include "ui/pages/satellite/DvbsMotorPage.h"
#include "ui/pages/satellite/SatelliteListPage.h"

namespace {
// Runs the DVB-S input-source page by handing the work that depends on the connect type to a state
// object, which calls back into the page's list helpers. Activation reads the connect type, builds
// the state, lets it load and fill the lists, then stops the device. Selection changes and buttons
// go to the state while it exists. The page members for the remembered rows survive deactivation,
// which lets Apply rebuild the page and return to the same choice.
constexpr int kLogo = 2015, kTitle = 106, kSubtitle = 120;
constexpr int kSatelliteListPage = 71, kLnbPageId = 74, kPositionerPageId = 164;
// Notification code in the high word of WM_COMMAND's wParam, the same value as CBN_SELCHANGE.
constexpr UINT kSelectionChanged = 1;
}  // namespace

CSettingDvbsInputSourcePageEX::CSettingDvbsInputSourcePageEX(int pageId, CPageLinker* linker) : CMorlPage(pageId, linker) {}

CSettingDvbsInputSourcePageEX::~CSettingDvbsInputSourcePageEX() = default;

// The gate for the list helpers: an id other than the two lists gives null, as does a control of
// another class, and the helpers then do nothing, answer -1 or return false.
CBitmapComboBox* CSettingDvbsInputSourcePageEX::List(UINT id) const {
  if (id != kSatellites && id != kPorts) return nullptr;
  return dynamic_cast<CBitmapComboBox*>(GetCtrl(id));
}

// Hiding also disables the control, so it cannot keep reacting while out of sight.
void CSettingDvbsInputSourcePageEX::ShowCtrl(UINT id, bool show) {
  if (CWnd* wnd = GetCtrl(id)) wnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
  EnableCtrl(id, show ? TRUE : FALSE);
}

void CSettingDvbsInputSourcePageEX::InsertItem(UINT list, int row, const CString& text) {
  if (CBitmapComboBox* combo = List(list)) combo->InsertString(row, text);
}

void CSettingDvbsInputSourcePageEX::SelectRow(UINT list, int row) {
  if (CBitmapComboBox* combo = List(list)) combo->SetCurSel(row);
}

int CSettingDvbsInputSourcePageEX::GetSelectedRow(UINT list) const {
  CBitmapComboBox* combo = List(list);
  return combo != nullptr ? combo->GetCurSel() : -1;
}

// -1 means there is no such list, while 0 is an existing but empty one.
int CSettingDvbsInputSourcePageEX::GetItemCount(UINT list) const {
  CBitmapComboBox* combo = List(list);
  return combo != nullptr ? combo->GetCount() : -1;
}

bool CSettingDvbsInputSourcePageEX::ReplaceComboItem(UINT list, int row, const CString& text) {
  CBitmapComboBox* combo = List(list);
  // A row at the count does not exist either.
  if (combo == nullptr || row < 0 || row >= combo->GetCount()) return false;
  // Delete and insert use the same row, so the rows after it keep their numbers. With an empty
  // text the insert is left out and they move up by one.
  combo->DeleteString(row);
  if (!text.IsEmpty()) combo->InsertString(row, text);
  return true;
}

void CSettingDvbsInputSourcePageEX::SetLnbLine(const CString& text) {
  if (CWnd* line = GetCtrl(kLnbLine)) {
    line->SetWindowText(text);
    line->Invalidate(FALSE);
  }
}

// Makes room for the port row by moving the other controls down, leaving the port row and the OK,
// Apply and Cancel buttons in place. The shift is added to the current positions, so a second call
// on the same controls would move them again.
void CSettingDvbsInputSourcePageEX::LayoutForPortList() {
  CWnd* lnb = GetCtrl(kLnbPage);
  CWnd* list = GetCtrl(kSatellitePage);
  CWnd* frame = GetFrameWnd();
  if (lnb == nullptr || list == nullptr || frame == nullptr) return;
  // GetWindowRect answers in screen coordinates while MoveWindow expects those of the parent,
  // hence the conversion to the frame's client area.
  auto rectOf = [&](CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r;
  };
  // One row's height is the distance between the LNB and satellite buttons: tops at 140 and 100
  // give 40. It is measured before the loop, which moves both buttons.
  const int dy = rectOf(lnb).top - rectOf(list).top;
  if (dy == 0) return;
  for (const PageCtrlEntry& entry : GetCtrlTable()) {
    CWnd* wnd = entry.pWnd.get();
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr) continue;
    const UINT id = static_cast<UINT>(wnd->GetDlgCtrlID());
    if (id == kPortCaption || id == kPorts || id == kOk || id == kApply || id == kCancel) continue;
    CRect r = rectOf(wnd);
    r.OffsetRect(0, dy);
    wnd->MoveWindow(&r, TRUE);
  }
}

BOOL CSettingDvbsInputSourcePageEX::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (config != nullptr && host != nullptr) {
    if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
      DWORD type = 0;
      // If the device key or the value cannot be read, the connect type of the last activation
      // stays, or 0 the first time.
      if (config->GetConnectType(key, &type) == ERROR_SUCCESS) m_nConnectType = static_cast<int>(type);
    }
  }
  m_pState = zanti::satellite::MakeDvbsSourceInputState(*this, m_nConnectType);
  // A connect type without a state, such as 11, refuses the page. Only the base activation has
  // happened by now, so only that is undone.
  if (!m_pState) {
    CMorlPage::Deactivated();
    return FALSE;
  }
  zanti::pages::ShowBackdrop(*this, kLogo, kTitle, kSubtitle);
  m_pState->LoadInputs();
  m_pState->FillControls();
  // Both handlers are run by hand with the rows FillControls left, so the page starts as it would
  // after a user's selection. The row is -1 where a list has no selection.
  m_pState->OnPortChanged(GetSelectedRow(kPorts));
  m_pState->OnSatelliteChanged(GetSelectedRow(kSatellites));
  if (host != nullptr) {
    // Multi-view is toggled only when it is on and not meant to be kept; without the first check
    // the toggle could switch it on.
    if (host->views.IsMultiView() && !host->views.IsKeepMultiView()) host->tuning.ToggleMultiView(nullptr, nullptr);
    host->tuning.StopDevice();
  }
  ShowVideoFrame(FALSE);
  return TRUE;
}

// Dropping the state also turns off the selection and button handling, which test for it. The
// remembered rows are page members and stay.
void CSettingDvbsInputSourcePageEX::Deactivated() {
  zanti::pages::HideBackdrop(*this);
  m_pState.reset();
  CMorlPage::Deactivated();
}

BOOL CSettingDvbsInputSourcePageEX::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Command messages with this code end here whichever control sent them, so the base page does
  // not see them.
  if (message == WM_COMMAND && HIWORD(wParam) == kSelectionChanged) {
    const UINT id = LOWORD(wParam);
    if (m_pState && id == kSatellites) m_pState->OnSatelliteChanged(GetSelectedRow(kSatellites));
    if (m_pState && id == kPorts) m_pState->OnPortChanged(GetSelectedRow(kPorts));
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CSettingDvbsInputSourcePageEX::OnBtnClicked(UINT id) {
  if (!m_pState) return CMorlPage::OnBtnClicked(id);
  switch (id) {
    case kOk:
      // Saved before the page change, because deactivation destroys the state.
      m_pState->SaveSelection();
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case kCancel:
      if (m_pLinker != nullptr) m_pLinker->ActivatePreviousPage();
      return TRUE;
    case kSatellitePage: {
      const int row = GetSelectedRow(kSatellites);
      if (m_pLinker != nullptr && m_pLinker->ActivatePage(kSatelliteListPage, 0)) {
        if (auto* list = dynamic_cast<CSettingDvbsSatelliteListPage*>(m_pLinker->GetActivePage())) {
          // Row 0 of the list is "None", so satellite rows start at 1 and row 2 asks for entry 1.
          // "None" itself gives -1.
          list->SetRequestedRow(row - 1);
          list->ShowSatelliteRow();
        }
      }
      return TRUE;
    }
    case kLnbPage: {
      // The input number and connect type are held in locals across the page change, since
      // deactivation destroys the state. The selection is stored as well as remembered before the
      // LNB page loads that input's record.
      const int n = m_pState->GetSelectedInput();
      m_pState->SaveSelection();
      m_pState->RememberSelection();
      const int type = m_nConnectType;
      if (m_pLinker != nullptr && m_pLinker->ActivatePage(kLnbPageId, 0)) {
        if (auto* lnb = dynamic_cast<CSettingDvbsLNBPage*>(m_pLinker->GetActivePage())) {
          lnb->SetNumber(n);
          lnb->SetConnectType(type);
          lnb->LoadLnbInfo();
        }
      }
      return TRUE;
    }
    case kApply:
      // Remembering comes before Deactivated, which destroys the state. Activated then builds a
      // new one from the stored values.
      m_pState->RememberSelection();
      m_pState->SaveSelection();
      Deactivated();
      Activated();
      return TRUE;
    case kPositionerPage: {
      const int n = m_pState->GetSelectedInput();
      m_pState->RememberSelection();
      const CSatelliteInfo* sat = m_pState->GetSelectedSatellite();
      // The path is copied before the page change, as the satellite pointer comes from the state.
      // Without a satellite the path is empty. Unlike the LNB button, this one remembers the
      // selection without saving it.
      const CString path = sat != nullptr ? sat->m_strFilePath : CString();
      if (m_pLinker != nullptr && m_pLinker->ActivatePage(kPositionerPageId, 0)) {
        if (auto* motor = dynamic_cast<CSettingDvbsMotorPage*>(m_pLinker->GetActivePage())) {
          motor->SetPosition(n);
          motor->SetSatelliteFile(path);
          motor->LoadPositions();
        }
      }
      return TRUE;
    }
    default:
      return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CSettingDvbsInputSourcePageEX::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return CMorlPage::OnKeyDown(key, repeat, flags);
  CWnd* focus = CWnd::GetFocus();
  auto focusOn = [&](UINT id) {
    if (CWnd* c = GetCtrl(id)) c->SetFocus();
  };
  // Handles are compared instead of pointers, because GetFocus in MFC may return a temporary
  // wrapper for the same window.
  auto is = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return focus != nullptr && c != nullptr && c->GetSafeHwnd() == focus->GetSafeHwnd();
  };
  auto visible = [&](UINT id) {
    CWnd* c = GetCtrl(id);
    return c != nullptr && c->IsWindowVisible();
  };
  bool owned = false;
  for (UINT id : {kOk, kCancel, kApply, kSatellites, kPorts, kSatellitePage, kLnbPage, kPositionerPage}) owned |= is(id);
  if (!owned) {
    // With the focus on a control outside the table the base page handles the key. With no focus
    // at all, OK receives it.
    if (focus != nullptr && GetCtrl(kOk) != nullptr) return CMorlPage::OnKeyDown(key, repeat, flags);
    focusOn(kOk);
    return TRUE;
  }
  const UINT lists = visible(kPorts) ? kPorts : kSatellites;
  // Each row: the control, then where Left, Up, Right and Down go; 0 the base page, ~0u no move.
  constexpr UINT kBase = 0, kStay = ~0u, kLists = ~1u, kOther = ~2u, kMotorOrLnb = ~3u, kMotorOrSat = ~4u;
  // The markers sit at the top of the UINT range, far above the control ids, so one field can hold
  // either a target or a rule to resolve when the key is pressed.
  struct Row {
    UINT id, left, up, right, down;
  };
  static constexpr Row kTable[] = {
      {kOk, kSatellitePage, kCancel, kLists, kBase},
      {kCancel, kSatellitePage, kBase, kLists, kOk},
      {kApply, kSatellitePage, kBase, kLists, kBase},
      {kSatellites, kOk, kOther, kSatellitePage, kOther},
      {kPorts, kOk, kOther, kSatellitePage, kOther},
      {kSatellitePage, kLists, kMotorOrLnb, kOk, kBase},
      {kLnbPage, kLists, kBase, kOk, kMotorOrSat},
      {kPositionerPage, kLists, kLnbPage, kOk, kSatellitePage},
  };
  // On a page with ports, Right on OK finds kLists and focuses the port list; without ports it
  // focuses the satellites. Down from the LNB button goes to the positioner button if shown, else
  // straight to the satellite button.
  for (const Row& row : kTable) {
    if (!is(row.id)) continue;
    const UINT to = key == VK_LEFT ? row.left : key == VK_UP ? row.up : key == VK_RIGHT ? row.right : row.down;
    if (to == kBase) return CMorlPage::OnKeyDown(key, repeat, flags);
    if (to == kStay) return FALSE;
    if (to == kLists) focusOn(lists);
    else if (to == kOther) {
      const UINT other = row.id == kSatellites ? kPorts : kSatellites;
      // With a single list shown there is nowhere to go; FALSE is returned and the focus stays.
      if (!visible(other)) return FALSE;
      focusOn(other);
    } else if (to == kMotorOrLnb) focusOn(visible(kPositionerPage) ? kPositionerPage : kLnbPage);
    else if (to == kMotorOrSat) focusOn(visible(kPositionerPage) ? kPositionerPage : kSatellitePage);
    else focusOn(to);
    return TRUE;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}
