// RadioMainPage.cpp: the radio screen.
#include "ui/pages/media/RadioMainPage.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramInfos.h"
#include "platform/win/CommCtrl.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/FadeList.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/media/RadioAddProgPage.h"
#include "ui/pages/media/RadioProgInfoPage.h"
#include "ui/pages/media/RadioRules.h"

using namespace zanti::pages;
using ZANTITV::DEVICE::InSourceEntry;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;
namespace ids = zanti::ids;

namespace {

constexpr int kLogo = 2011, kTitle = 102, kFmText = 118, kDigitalText = 152, kImage = 2120;
constexpr int kRecordingsPage = 16, kStationEditPage = CRadioAddProgPage::kPageId,
              kStationInfoPage = CRadioProgInfoPage::kPageId, kTimersPage = 18, kRdsPage = 88, kTvMenuPage = 2;
constexpr DWORD kRightToLeft = 1025;
constexpr LPCWSTR kMementoPage = L"CRadioMainPage", kMementoName = L"RadioPageMemo";
// Aspect classes 0 (5:4), 1 (4:3), 2 (16:9), 3 (16:10): list top and bottom, image top and height.
struct RadioLayout {
  int listTop, listBottom, imageTop, imageHeight;
};
// Indexed by PageAspectIndex, so the order of the rows matters. In each row the image starts 11
// units above the list; class 2, for example, has the list from 311 to 628 and the image from 300
// to 300 + 359 = 659.
constexpr RadioLayout kLayouts[4] = {{400, 862, 389, 515}, {381, 843, 370, 515}, {311, 628, 300, 359}, {334, 695, 323, 402}};
constexpr UINT kNextInput = 32815, kChannelUpCommand = 32811, kChannelDownCommand = 32812;
constexpr UINT kFirstInputItem = 6020, kLastInputItem = 6029;

// Compares window handles, not object addresses, so two CWnd objects for the same window count as
// equal. A null pointer or a control without a window is never the focus; otherwise two null
// handles could match.
bool IsFocus(const CWnd* wnd) {
  const CWnd* focus = CWnd::GetFocus();
  return wnd != nullptr && focus != nullptr && wnd->GetSafeHwnd() != nullptr && focus->GetSafeHwnd() == wnd->GetSafeHwnd();
}

}  // namespace

CRadioMainPage::CRadioMainPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {}

CRadioMainPage::~CRadioMainPage() { ReleaseBuilt(); }

void CRadioMainPage::InitLayout() {
  CMorlPage::InitLayout();
  const RadioLayout& layout = kLayouts[PageAspectIndex(*this)];
  const bool rtl = PageLanguage(*this) == kRightToLeft;
  // Right-to-left moves the list to the other side but keeps its width: 849 - 54 = 1239 - 444 =
  // 795. These are layout units; ScaleRect turns them into window pixels wherever the list window
  // is placed.
  m_rcList.SetRect(rtl ? 54 : 444, layout.listTop, rtl ? 849 : 1239, layout.listBottom);
  m_nImageTop = layout.imageTop;
  m_nImageHeight = layout.imageHeight;
}

// --- lifecycle ---

BOOL CRadioMainPage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (host == nullptr || config == nullptr || control == nullptr) return FALSE;
  ShowBackdrop(*this, kLogo, kTitle, kTitle);
  ShowVideoFrame(FALSE);
  host->tuning.WaitForDeviceInit();
  // LeavePip runs in any case; the empty test only guards pop_back, which must not be called on an
  // empty container.
  if (host->views.LeavePip() && !m_DeviceVideoRects.empty()) m_DeviceVideoRects.pop_back();
  SelectRadioVideoWindow();
  // The radio plays without a picture: the page keeps no video area.
  m_rcVideo.SetRectEmpty();

  m_pPositionLabel = GetCtrl(kPositionLabel);
  m_pNameLabel = GetCtrl(kRdsName);
  m_pTextLabel = GetCtrl(kRdsText);
  if (CDC* dc = GetFrameDC()) {
    m_pImage = LoadBitmapById(dc, kImage);
    ReleaseFrameDC(dc);
  }
  // Null when the control is missing or of another class. The code below copes with that until the
  // entry count is checked, where the activation is then given up.
  m_pCombo = dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceCombo));

  const int device = host->views.GetCurrentDeviceId();
  // Kept as a member because adding a station later opens the same device key by this name.
  m_strDevice = host->views.GetCurrentDeviceName();
  m_Sources.clear();
  control->GetInSources(device, &m_Sources, TRUE);
  DWORD configuredKind = 0, configuredIndex = 0, removeDigitalRadio = 0;
  bool configured = false;
  {
    zanti::config::DeviceKey key = config->OpenDeviceKey(m_strDevice);
    if (key) {
      // Both kind and number must be read for the saved input to count; with just one of them no
      // entry could be matched reliably. If the key does not open, all three values stay 0 and the
      // first combo entry is chosen further down.
      configured = config->GetInputSource(key, &configuredKind) == ERROR_SUCCESS &&
                   config->GetInputSourceIdx(key, &configuredIndex) == ERROR_SUCCESS;
      config->GetRemoveDigitalRadio(key, &removeDigitalRadio);
    }
  }

  const bool rtl = PageLanguage(*this) == kRightToLeft;
  // A font object has to be empty before a new font is created in it, and the page can be
  // activated many times. The size is in tenths of a point, so 200 means 20 points.
  m_ListFont.DeleteObject();
  m_ListFont.CreatePointFont(200, L"MS Shell Dlg");
  m_pList = std::make_unique<CFadeList>();
  if (rtl) {
    m_pList->m_bRightToLeft = TRUE;
    m_pList->m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
  m_pList->SetControlFont(&m_ListFont);
  m_pList->SetControlSize(m_rcList.Width(), m_rcList.Height());
  m_pList->ShowHeader(FALSE);
  m_pList->SetBackgroundColor(RGB(49, 49, 49));
  m_pList->SetHeaderTextColor(RGB(255, 255, 255));
  m_pList->SetTextColor(RGB(0, 0, 0));
  m_pList->SetBkColor(1, RGB(200, 200, 200));
  m_pList->SetBkColor(2, RGB(238, 238, 238));
  m_pList->SetBkColor(3, RGB(219, 72, 0));
  m_pList->SetColumnCount(3);
  m_pList->SetColumn(0, L"Name", 800);
  // The control gets its size in layout units above, while its window needs the scaled rectangle.
  // OnSize repeats this scaling when the frame changes.
  CRect window;
  ScaleRect(m_rcList, window);
  if (!m_pList->Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kList)) {
    ReleaseBuilt();
    return FALSE;
  }

  bool selected = false;
  if (m_pCombo != nullptr) {
    m_pCombo->ResetContent();
    CResHolder* res = GetResHolder();
    const CString fmText = SkinText(res, kFmText), digitalText = SkinText(res, kDigitalText);
    for (size_t i = 0; i < m_Sources.size(); ++i) {
      const InSourceEntry& entry = m_Sources[i];
      const auto text = RadioSourceText(entry.m_SourceKind, entry.m_Name, fmText, digitalText, removeDigitalRadio != 0);
      // Inputs without a radio text are left out, so combo positions and m_Sources indexes can
      // drift apart. If source 0 is skipped, source 1 may be item 0. The item data holds the
      // source index, and lookups must go through it.
      if (!text) continue;
      const int item = m_pCombo->AddString(*text);
      if (item < 0) continue;
      m_pCombo->SetItemData(item, i);
      // Only the first listed entry that equals the saved kind and number is selected; later ones
      // are added to the combo and nothing more.
      if (selected || !configured || entry.m_SourceKind != static_cast<int>(configuredKind) ||
          entry.m_Number != static_cast<int>(configuredIndex))
        continue;
      selected = true;
      m_nSelectedSource = static_cast<int>(i);
      m_pCombo->SetCurSel(item);
      const int state = host->views.GetCurrentDeviceState();
      const int kind = host->views.GetCurrentSourceKind();
      // The device is switched only if its state calls for it or a digital input is showing
      // something other than radio. Otherwise the station already playing goes on without a break.
      if (state < 2 || state == 5 || (IsDigitalSource(kind) && !host->views.IsRadioMode())) {
        // UpdateWindow paints at once, so the page is on screen before the source change begins.
        host->window.Invalidate();
        host->window.UpdateWindow();
        if (SwitchTo(entry)) UpdateVideoArea();
      }
    }
  }
  if (m_pCombo == nullptr || m_pCombo->GetCount() == 0) {
    // No radio input: what this activation built goes, the previous page stays.
    ReleaseBuilt();
    m_pCombo = nullptr;
    return FALSE;
  }

  if (!selected) {
    const int kind = host->views.GetCurrentSourceKind();
    // Has to be worked out before ApplySelectedSource, which changes the source these calls
    // report.
    const bool wasPicture = (IsDigitalSource(kind) && !host->views.IsRadioMode()) || !IsFmRadioSource(kind);
    m_pCombo->SetCurSel(0);
    ApplySelectedSource();
    if (wasPicture) UpdateVideoArea();
  } else {
    FillStationList();
    const InSourceEntry* entry = SelectedEntry();
    if (entry != nullptr && IsFmRadioSource(entry->m_SourceKind)) {
      // Reception that is already running is kept, along with what it has decoded so far.
      if (m_Rds.Parser() == nullptr) StartRds();
    } else {
      ShowCtrl(kRdsName, SW_HIDE);
      ShowCtrl(kRdsText, SW_HIDE);
    }
  }
  // Comes after the RDS start, because the details button is shown only when a parser exists.
  UpdateRadioButtons();
  UpdateButtonStates();
  // Needs the filled station list, since a remembered row is checked against the item count.
  RestoreMemento();
  return TRUE;
}

// Shared by the destructor, Deactivated and failed activations, so it must cope with a half-built
// page and with being called twice. The list window is destroyed before its object, and both go
// before the font the list was given. The label pointers are only dropped, as they point to
// controls of the page.
void CRadioMainPage::ReleaseBuilt() {
  m_Rds.Stop(*this);
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) m_pList->DestroyWindow();
  m_pList.reset();
  m_pImage.reset();
  m_ListFont.DeleteObject();
  m_pPositionLabel = m_pNameLabel = m_pTextLabel = nullptr;
}

void CRadioMainPage::Deactivated() {
  // Must come first: the memo takes the row from the list, which ReleaseBuilt destroys.
  SaveMemento();
  ReleaseBuilt();
  HideBackdrop(*this);
  m_pCombo = nullptr;
  CMorlPage::Deactivated();
}

// --- inputs ---

const InSourceEntry* CRadioMainPage::SelectedEntry() const {
  // The result points into m_Sources and is good only until that vector is refilled by the next
  // activation. The start value -1 and an index past the end both give null.
  if (m_nSelectedSource < 0 || m_nSelectedSource >= static_cast<int>(m_Sources.size())) return nullptr;
  return &m_Sources[static_cast<size_t>(m_nSelectedSource)];
}

int CRadioMainPage::SwitchTo(const InSourceEntry& entry) {
  const PageHost* host = Host();
  if (host == nullptr) return 0;
  // m_rcVideo was emptied in Activated, so the new source gets no picture area. Without a host the
  // answer is 0, which Activated takes as no switch and so leaves the video area alone.
  return host->tuning.ChangeSource(&m_rcVideo, entry.m_SourceKind, entry.m_Number, TRUE, TRUE);
}

void CRadioMainPage::StartRds() {
  // A decoder that does not start costs only the two RDS labels; the page and its station list
  // carry on.
  if (!m_Rds.Start(*this)) {
    ShowCtrl(kRdsName, SW_HIDE);
    ShowCtrl(kRdsText, SW_HIDE);
    return;
  }
  ShowCtrl(kRdsName, SW_SHOW);
  ShowCtrl(kRdsText, SW_SHOW);
  ClearRdsTexts();
}

// Takes the combo's current item as the new input, both for the user's choice and for the default
// item 0 at activation. The order counts: reception stops before leaving FM and starts after
// arriving there, then the station list is filled for the new source, and the buttons come last
// because they depend on both the entry and the parser.
void CRadioMainPage::ApplySelectedSource() {
  if (m_pCombo == nullptr || m_pCombo->GetCurSel() < 0) return;
  m_nSelectedSource = static_cast<int>(m_pCombo->GetItemData(m_pCombo->GetCurSel()));
  const InSourceEntry* entry = SelectedEntry();
  if (entry == nullptr) return;
  // A copy, so the later steps do not depend on the entry inside m_Sources staying in place during
  // the switch.
  const InSourceEntry chosen = *entry;
  const bool fm = IsFmRadioSource(chosen.m_SourceKind);
  if (!fm) m_Rds.Stop(*this);
  SwitchTo(chosen);
  if (fm) {
    StartRds();
  } else {
    ShowCtrl(kRdsName, SW_HIDE);
    ShowCtrl(kRdsText, SW_HIDE);
  }
  FillStationList();
  UpdateRadioButtons();
  UpdateButtonStates();
}

// Asks the device rather than m_nSelectedSource, so it also finds an input chosen outside the
// combo. Kind and number must both match. An input that was left out of the combo gives -1, like a
// missing host or combo.
int CRadioMainPage::ItemOfCurrentInput() const {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || m_pCombo == nullptr) return -1;
  InSourceEntry current;
  if (!control->GetCurrentInSource(&current, host->views.GetCurrentDeviceId())) return -1;
  for (int item = 0; item < m_pCombo->GetCount(); ++item) {
    // The unsigned type makes one test enough: item data of -1 becomes the largest size_t and
    // fails the comparison.
    const size_t index = m_pCombo->GetItemData(item);
    if (index < m_Sources.size() && m_Sources[index].m_SourceKind == current.m_SourceKind &&
        m_Sources[index].m_Number == current.m_Number)
      return item;
  }
  return -1;
}

// --- stations ---

void CRadioMainPage::FillStationList() {
  if (!m_pList) return;
  // Old rows go first, before the program list is fetched, so a source without a list ends with an
  // empty control and "0 / 0".
  m_pList->DeleteAllItems();
  const PageHost* host = Host();
  ProgramInfos* list = host != nullptr ? host->tuning.GetCurrentProgramList() : nullptr;
  if (list == nullptr) {
    if (m_pPositionLabel != nullptr) m_pPositionLabel->SetWindowText(L"0 / 0");
    return;
  }
  for (int i = 0; i < list->GetCount(); ++i) {
    BaseProgramInfo* station = list->GetAt(i);
    const int row = m_pList->InsertItem(i, StationRowText(*station));
    // The row keeps a plain pointer to the station in the program list, not a copy. The rows must
    // therefore be refilled whenever the current program list changes; OpenStationInfo reads this
    // pointer back.
    if (row >= 0) m_pList->SetItem(row, reinterpret_cast<DWORD_PTR>(station));
  }
  UpdatePositionLabel();
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
}

void CRadioMainPage::UpdatePositionLabel() {
  if (m_pPositionLabel == nullptr || !m_pList) return;
  CString text;
  // Rows count from 0 and the label from 1: row 4 of 12 reads "5 / 12". With no selection
  // GetCurSel is -1, which gives "0 / 12".
  text.Format(L"%d / %d", m_pList->GetCurSel() + 1, m_pList->GetItemCount());
  m_pPositionLabel->SetWindowText(text);
  m_pPositionLabel->Invalidate(FALSE);
}

void CRadioMainPage::SelectListRow(int row) {
  if (!m_pList) return;
  // Row -1 clears the selection and is let through even for an empty list; a real row is ignored
  // there.
  if (row >= 0 && m_pList->GetItemCount() == 0) return;
  m_pList->SetCurSel(row);
  if (m_pList->GetSafeHwnd() != nullptr) m_pList->Invalidate(FALSE);
}

void CRadioMainPage::OpenStationInfo() {
  const PageHost* host = Host();
  if (!m_pList || m_pList->GetCurSel() < 0 || m_pList->GetCurSel() >= m_pList->GetItemCount()) return;
  auto* station = reinterpret_cast<BaseProgramInfo*>(m_pList->GetItem(m_pList->GetCurSel()));
  const InSourceEntry* entry = SelectedEntry();
  // Kind and station are fetched before ActivatePage, which leaves this page and so frees the
  // list. The station itself belongs to the program list, not to the control.
  const int kind = entry != nullptr ? entry->m_SourceKind : 0;
  CPageLinker* linker = GetLinker();
  if (station == nullptr || !linker->ActivatePage(kStationInfoPage, 0)) return;
  // This page's list is gone now: only the copies taken above are used.
  if (auto* info = dynamic_cast<CRadioProgInfoPage*>(linker->GetActivePage())) {
    info->SetStationKind(kind);
    info->ShowStation(station);
  }
  if (host != nullptr) host->window.Invalidate();
}

// --- RDS ---

void CRadioMainPage::ClearRdsTexts() {
  if (m_pNameLabel != nullptr) m_pNameLabel->SetWindowText(L"");
  if (m_pTextLabel != nullptr) m_pTextLabel->SetWindowText(L"");
}

void CRadioMainPage::RefreshRdsLabels() {
  const CRDSParser* parser = m_Rds.Parser();
  if (parser == nullptr) return;
  CString name, text;
  if (parser->GetPsName(&name)) name = RdsDisplayText(name);
  if (parser->GetRadioText(&text)) text = RdsDisplayText(text);
  // Texts come off the air: set as they are, never formatted.
  for (auto [label, value] : {std::pair{m_pNameLabel, &name}, std::pair{m_pTextLabel, &text}}) {
    if (label == nullptr || label->GetSafeHwnd() == nullptr) continue;
    CString shown;
    label->GetWindowText(shown);
    // The timer calls this again and again; an equal text is skipped so that the label is not
    // repainted each time.
    if (shown == *value) continue;
    label->SetWindowText(*value);
    label->Invalidate(FALSE);
  }
}

// --- messages ---

BOOL CRadioMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // RDS groups are consumed here and do not reach the base class, whether or not the decoder is
  // running.
  if (message == zanti::msg::kRdsGroup) {
    m_Rds.Feed(message, wParam, lParam);
    return FALSE;
  }
  if (message == WM_TIMER) {
    RefreshRdsLabels();
    return CMorlPage::PreWindowProc(message, wParam, lParam, result);
  }
  // For a control's notification the high word of wParam holds the code and the low word the
  // control id. The message counts as handled, so the base class does not see it.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kSourceCombo) {
    ApplySelectedSource();
    if (result != nullptr) *result = 0;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Only the station list's notifications matter here. Those from other windows return FALSE
    // straight away, without going through the base class.
    if (header == nullptr || !m_pList || header->hwndFrom != m_pList->GetSafeHwnd()) return FALSE;
    if (header->code == static_cast<UINT>(NM_CLICK)) {
      OpenStationInfo();
      if (result != nullptr) *result = 0;
      return TRUE;
    }
    if (header->code == static_cast<UINT>(LVN_ITEMCHANGED)) {
      UpdatePositionLabel();
      // Follows the latest change: picking a row sets it, clearing the selection resets it.
      // SaveMemento stores a row only while it is set.
      m_bSelectionChanged = m_pList->GetCurSel() != -1;
    }
    return FALSE;
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

BOOL CRadioMainPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  // While the loading display is up, every button is swallowed, the base class's buttons included.
  if (host != nullptr && host->session.IsLoadingShown()) return TRUE;
  CPageLinker* linker = GetLinker();
  switch (id) {
    case kScrollUp:
    case kScrollDown:
      if (m_pList) m_pList->Scroll(id == kScrollDown ? 1 : -1);
      UpdatePositionLabel();
      return TRUE;
    case kAddStation: {
      // Read now because ActivatePage below leaves this page and destroys the list. -1 stands for
      // no selection or no list.
      const int row = m_pList ? m_pList->GetCurSel() : -1;
      if (host == nullptr) return TRUE;
      // With no current program list there is nothing to add a station to, so an empty FM list is
      // created first: its file name comes from the device's configuration, it is saved, and it is
      // handed to the collector before the switch makes it current. If the configuration,
      // collector or file name is missing, the click does nothing.
      if (host->tuning.GetCurrentProgramList() == nullptr) {
        CMorlConfigure* config = GetConfigure();
        ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
        if (config == nullptr || collector == nullptr) return TRUE;
        CString path;
        {
          zanti::config::DeviceKey key = config->OpenDeviceKey(m_strDevice);
          if (!key || config->GetProgramInfoFileName(key, SOURCE_FM_RADIO, path, 1) != ERROR_SUCCESS) return TRUE;
        }
        auto list = std::make_unique<ProgramInfos>(path);
        list->SetUser(config->GetUserName());
        list->SetType(L"analog");
        list->SetSubtype(L"fm");
        list->Save();
        // release() gives up this function's ownership, so the list must not be used here
        // afterwards.
        collector->AddProgramInfos(list.release());
        host->tuning.SwitchProgramList(m_strDevice, SOURCE_FM_RADIO, TRUE);
      }
      if (linker->ActivatePage(kStationEditPage, 0))
        if (auto* edit = dynamic_cast<CRadioAddProgPage*>(linker->GetActivePage())) edit->SetInsertPosition(&row);
      return TRUE;
    }
    case kRecordings: linker->ActivatePage(kRecordingsPage, 0); return TRUE;
    case kTimers: linker->ActivatePage(kTimersPage, 0); return TRUE;
    case kRdsDetails: linker->ActivatePage(kRdsPage, 0); return TRUE;
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp:
      // Clears the old station's texts before the base class changes the channel. Without a parser
      // there is nothing to reset.
      if (m_Rds.Parser() != nullptr) {
        m_Rds.Reset();
        ClearRdsTexts();
      }
      return CMorlPage::OnBtnClicked(id);
    default: return CMorlPage::OnBtnClicked(id);
  }
}

BOOL CRadioMainPage::OnCommand(UINT id) {
  const PageHost* host = Host();
  // Next input is handled here only with a source present, in the preview state and outside
  // zonview mode. In other cases the command falls through to the base class.
  if (id == kNextInput && host != nullptr && host->views.GetCurrentSourceKind() != 0 &&
      host->views.GetCurrentDeviceState() == video_state::kPreview && !host->views.IsZonviewMode()) {
    SwitchToNextSource();
    // The next input may be a television one. In a single view this page is then replaced and must
    // not touch its controls any more, hence the immediate return. In a multi-view it stays, and
    // the combo below shows no selection.
    if (!host->views.IsRadioMode() && !host->views.IsMultiView()) {
      GetLinker()->ReplaceActivatedPage(kTvMenuPage);
      return TRUE;
    }
    const int item = ItemOfCurrentInput();
    // m_pCombo needs no test here: ItemOfCurrentInput returns -1 when it is null.
    if (item >= 0) m_nSelectedSource = static_cast<int>(m_pCombo->GetItemData(item));
    if (m_pCombo != nullptr) {
      if (host->views.IsRadioMode() && item >= 0) {
        m_pCombo->SetCurSel(item);
        FillStationList();
      } else {
        m_pCombo->SetCurSel(-1);
      }
    }
    UpdateRadioButtons();
    UpdateButtonStates();
    return TRUE;
  }
  if ((id == kChannelUpCommand || id == kChannelDownCommand) && m_Rds.Parser() != nullptr) {
    m_Rds.Reset();
    ClearRdsTexts();
  }
  return CMorlPage::OnCommand(id);
}

int CRadioMainPage::OnPopupMenuCommand(UINT id) {
  // The base class acts on the menu choice first; only then can the device be asked for its input.
  // For ids 6020 to 6029 the combo, station list and buttons are brought into line with it, with
  // no second switch from here.
  const int result = CMorlPage::OnPopupMenuCommand(id);
  if (id < kFirstInputItem || id > kLastInputItem || m_pCombo == nullptr) return result;
  const int item = ItemOfCurrentInput();
  if (item < 0) return result;
  m_nSelectedSource = static_cast<int>(m_pCombo->GetItemData(item));
  m_pCombo->SetCurSel(item);
  FillStationList();
  UpdateRadioButtons();
  UpdateButtonStates();
  return result;
}

void CRadioMainPage::UpdateRadioButtons() {
  const InSourceEntry* entry = SelectedEntry();
  if (entry != nullptr && IsFmRadioSource(entry->m_SourceKind)) {
    ShowCtrl(kAddStation, SW_SHOW);
    // Being on FM is not enough for the details button: it also needs a running decoder, so this
    // method has to be called after StartRds or Stop.
    if (m_Rds.Parser() != nullptr) ShowCtrl(kRdsDetails, SW_SHOW);
  } else {
    ShowCtrl(kAddStation, SW_HIDE);
    ShowCtrl(kRdsDetails, SW_HIDE);
  }
}

void CRadioMainPage::UpdateButtonStates() {
  if (const PageHost* host = Host(); host != nullptr && m_pCombo != nullptr) {
    const int state = host->views.GetCurrentDeviceState();
    // The input can be changed only in preview. Adding a station is blocked only while recording
    // or in time shift, so in some states the combo is disabled and the button is not.
    m_pCombo->EnableWindow(state == video_state::kPreview);
    EnableCtrl(kAddStation, state != video_state::kRecord && state != video_state::kTimeShift);
  }
  CMorlPage::UpdateButtonStates();
}

// --- memento ---

void CRadioMainPage::SaveMemento() {
  // Without a selection made on this visit the linker's earlier memo is left as it is.
  if (!m_bSelectionChanged || !m_pList) return;
  GetLinker()->SetMemento(kMementoPage, kMementoName, std::make_unique<RadioPageMemo>(m_pList->GetCurSel()));
}

void CRadioMainPage::RestoreMemento() {
  WCHAR name[CZantiMemento::kNameChars] = {};
  std::unique_ptr<CObject> object;
  if (!GetLinker()->GetMemento(kMementoPage, name, object)) return;
  const auto* memo = dynamic_cast<const RadioPageMemo*>(object.get());
  // The list may have become shorter since the memo was stored: row 12 is ignored when only 10
  // rows are left, as is -1. The selection is then left alone.
  if (memo != nullptr && CString(name) == kMementoName && m_pList && memo->m_nRow >= 0 &&
      memo->m_nRow < m_pList->GetItemCount()) {
    m_pList->EnsureVisible(memo->m_nRow);
    m_pList->SetCurSel(memo->m_nRow);
  }
  // Cleared after SetCurSel, so a change notification caused by restoring the row does not count
  // as the user's selection.
  m_bSelectionChanged = false;
}

// --- multi-device view ---

BOOL CRadioMainPage::SelectRadioVideoWindow() {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsMultiView()) return TRUE;
  CVideoWnd* current = host->views.GetCurrentVideoWindow();
  // Outside a multi-view, or when the current window already has no video, nothing needs to
  // change. Otherwise the first window marked m_bNoVideo is selected, and FALSE means there is
  // none.
  if (current != nullptr && current->m_bNoVideo) return TRUE;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr || !view->m_bNoVideo) continue;
    host->views.SelectVideoWindow(view);
    // A view may be selected before its window exists; only a real window can take the focus and
    // be raised. The raise keeps position and size, so its zeros have no effect.
    if (view->GetSafeHwnd() != nullptr) {
      view->SetFocus();
      view->Activate();
      ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    return TRUE;
  }
  return FALSE;
}

// --- keys ---

BOOL CRadioMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  CWnd* combo = m_pCombo;
  CWnd* list = m_pList.get();
  auto focusOn = [](CWnd* wnd) {
    if (wnd != nullptr && wnd->GetSafeHwnd() != nullptr) wnd->SetFocus();
  };
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      // Leaving the list puts its selection back on the first row. This has to happen before the
      // focus moves, since the test asks who has the focus now.
      if (IsFocus(list)) SelectListRow(0);
      if (IsFocus(combo) || IsFocus(list)) focusOn(GetCtrl(kRecordings));
      else focusOn(combo);
      return TRUE;
    case VK_UP:
    case VK_DOWN: {
      if (focus == nullptr) return TRUE;
      // Up and Down act alike between combo and list: from the combo they enter the list at row 0,
      // from the list they return to the combo and clear the selection with -1.
      if (IsFocus(combo)) {
        SelectListRow(0);
        focusOn(list);
        return TRUE;
      }
      if (IsFocus(list)) {
        SelectListRow(-1);
        focusOn(combo);
        return TRUE;
      }
      if (key == VK_UP && IsFocus(GetCtrl(kRecordings))) {
        CWnd* add = GetCtrl(kAddStation);
        // The add button is hidden for inputs other than FM. Up then does nothing, but the key
        // still counts as handled.
        if (add != nullptr && add->IsWindowVisible()) focusOn(add);
        return TRUE;
      }
      // When the next control in tab order would be the combo, Down goes to the recordings button
      // instead. Every other step is left to the base class.
      if (key == VK_DOWN && combo != nullptr && combo->GetSafeHwnd() != nullptr) {
        CWnd* frame = GetFrameWnd();
        CWnd* next = frame != nullptr ? frame->GetNextDlgTabItem(focus, FALSE) : nullptr;
        if (next != nullptr && next->GetSafeHwnd() == combo->GetSafeHwnd()) {
          focusOn(GetCtrl(kRecordings));
          return TRUE;
        }
      }
      return CMorlPage::OnKeyDown(key, repeat, flags);
    }
    default: return CMorlPage::OnKeyDown(key, repeat, flags);
  }
}

// --- drawing ---

void CRadioMainPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  if (m_pImage != nullptr && m_pImage->GetSafeHandle() != nullptr && rect.right > 432 && rect.bottom > m_nImageTop) {
    BITMAP bm{};
    m_pImage->GetObject(sizeof bm, &bm);
    CDC src;
    src.CreateCompatibleDC(dc);
    CBitmap* old = src.SelectObject(m_pImage.get());
    const int x = PageLanguage(*this) == kRightToLeft ? 42 : 432;
    // The width is drawn as it is, while the height is stretched to the layout's value, 359 for
    // class 2. Magenta pixels are left out, so the page shows through there.
    dc->TransparentBlt(x, m_nImageTop, bm.bmWidth, m_nImageHeight, &src, 0, 0, bm.bmWidth, bm.bmHeight, RGB(255, 0, 255));
    // A bitmap still selected into a device context cannot be deleted, and ReleaseBuilt frees this
    // one later, so the old one goes back in first.
    src.SelectObject(old);
  }
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
    CRect meet;
    if (meet.IntersectRect(&rect, &m_rcList)) {
      const CPoint corner(m_rcList.left, m_rcList.top);
      // The list takes its background from what has just been painted, so this must follow the
      // base drawing and the image. It is skipped when the painted area does not touch the list.
      m_pList->CaptureBackground(dc, &corner);
      m_pList->Invalidate(FALSE);
    }
  }
}

void CRadioMainPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  if (m_pList && m_pList->GetSafeHwnd() != nullptr) {
    CRect window;
    // Scaled anew from the layout rectangle, which stays unchanged, so rounding errors do not add
    // up over several size changes.
    ScaleRect(m_rcList, window);
    m_pList->MoveWindow(&window, TRUE);
  }
}
