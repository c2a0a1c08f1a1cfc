// TvMainPage.cpp: the TV menu's activation, source list, switching, buttons, keys, view
// buttons and channel-group panel.
#include "ui/pages/tv/TvMainPage.h"
#include "ui/pages/tv/PageMirror.h"

#include <algorithm>
#include <stdexcept>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/config/RegistryPaths.h"
#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "engine/program/ProgramGroup.h"
#include "engine/program/ProgramInfos.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Environment.h"
#include "platform/sys/FileApi.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/EffectButton.h"
#include "ui/controls/MorlTreeCtrl.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;
namespace menu = zanti::tv::menu;
using ZANTITV::DEVICE::InSourceEntry;
using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

namespace {

constexpr DWORD kArabic = 1025;
constexpr int kFrameImage = 2118, kFocusFrameImage = 2327;
// The order matters: entry i becomes image slot i of each view button, and the first image also
// sets the button size.
constexpr int kViewImages[] = {2308, 2310, 2311, 2309};
constexpr int kLogo = 2010, kCaptureLogo = 2528, kTitle = 101, kCaptureTitle = 641;
constexpr int kShowGroupsText = 420, kCloseGroupsText = 201, kNoGroupFileText = 1040;
constexpr int kComboBusyText = 1031, kComboBusyTitle = 533;
constexpr int kTreeExpandImage = 2459, kTreeFirstRowImage = 2460, kTreeScrollImage = 2112, kTreeIconImage = 2471;
constexpr int kWebGuideCountry = 1;
constexpr int kDualCamModels[] = {162, 607};
constexpr int kSharedTunerModels[] = {149, 600};
constexpr UINT kCheckPeriod = 1000, kSlidePeriod = 30;
constexpr int kButtonGap = 10;

// Whatever is not listed counts as not digital, including external inputs and kind 0. The group
// file name, the tree icons and the partner check in PrepareComboPartner all rest on this split.
bool IsDigitalKind(int kind) {
  return kind == SOURCE_DVBT || kind == SOURCE_DVBS || kind == SOURCE_DVBC || kind == SOURCE_ATSC ||
         kind == SOURCE_ATSC_QAM || kind == SOURCE_DMBTH;
}

// The kinds that carry a multi-programme view and always have a guide page.
bool IsGuideKind(int kind) { return (kind >= SOURCE_DVBT && kind <= SOURCE_ATSC) || kind == SOURCE_DMBTH; }

}  // namespace

// Starts with the left-to-right layout of index 0 so that the rectangles hold usable values until
// InitLayout picks the layout for the real aspect and language.
CTvMainPage::CTvMainPage(CPageLinker* linker) : CMorlPage(kPageId, linker) {
  m_Layout = menu::LayoutFor(0, false);
  m_rcDesignVideo = m_Layout.video;
}

CTvMainPage::~CTvMainPage() {
  DestroyGroupTree();
  DestroyMultiViewButtons();
}

// Does nothing on this page; the frame round the picture is an image painted in Draw.
void CTvMainPage::ShowVideoFrame(BOOL) {}

bool CTvMainPage::IsRtl() const { return zanti::pages::PageLanguage(*this) == kArabic; }

void CTvMainPage::InitLayout() {
  CMorlPage::InitLayout();
  m_Layout = menu::LayoutFor(zanti::pages::PageAspectIndex(*this), IsRtl());
  m_rcDesignVideo = m_Layout.video;
  // A closed panel goes back to its starting place in the new layout. An open one keeps its
  // position, so a layout change does not throw it off the page.
  if (!m_bGroupPanelShown) m_rcPanelPos = menu::PanelStart(m_Layout.panel, IsRtl());
}

// Null when the control does not exist or has another type, so each user of the result checks it.
CBitmapComboBox* CTvMainPage::SourceCombo() const { return dynamic_cast<CBitmapComboBox*>(GetCtrl(kSourceCombo)); }

// The pointer leads into m_Sources and is valid only until UpdateSourceContent clears that list;
// fetch it again after any call that rebuilds the rows.
const CTvMainPage::SourceEntry* CTvMainPage::SelectedRow() const {
  if (m_nSelSource < 0 || m_nSelSource >= static_cast<int>(m_Sources.size())) return nullptr;
  return &m_Sources[static_cast<size_t>(m_nSelSource)];
}

// --- lifecycle ---

BOOL CTvMainPage::Activated() {
  // The radio menu's empty video rectangle and the video library's modes end here.
  if (const PageHost* host = Host()) {
    host->views.SetVideoSuppressed(FALSE);
    host->views.SetPageModeFlag(0, FALSE);
    host->views.SetPageModeFlag(1, FALSE);
  }
  if (!CMorlPage::Activated()) return FALSE;
  // The mirrored page has its video on the left: the list and buttons go to the right.
  zanti::pages::tv::MirrorSkinControls(*this);
  ShowCtrl(kSpareButton, SW_HIDE);
  const PageHost* host = Host();
  const bool capture = host != nullptr && host->views.IsOnlyCaptureDevice();
  zanti::pages::ShowBackdrop(*this, capture ? kCaptureLogo : kLogo, capture ? kCaptureTitle : kTitle,
                             capture ? kCaptureTitle : kTitle);
  m_bShowVideoFrame = 0;
  if (host != nullptr) {
    // A playback or picture-in-picture view gives way to the device's own picture.
    const int state = host->views.GetCurrentDeviceState();
    if (state == video_state::kPlayback || state == video_state::kPip) {
      const int closed = state == video_state::kPlayback ? host->tuning.ClosePip(host->views.GetCurrentIndex())
                                                         : host->tuning.ReturnFromPip();
      // The closed view was the last one, so its rectangle is dropped to keep the rectangles in
      // step with the windows.
      if (closed == 1 && !m_DeviceVideoRects.empty()) m_DeviceVideoRects.pop_back();
    }
  }
  CDC* dc = GetFrameDC();
  m_pFrameImage = LoadBitmapById(dc, kFrameImage);
  m_pFocusFrameImage = LoadBitmapById(dc, kFocusFrameImage);
  ReleaseFrameDC(dc);
  if (host != nullptr && host->views.IsMultiView()) RebuildViewButtons();
  // Must come before UpdateSourceContent, which may start the source and passes m_rcVideo as the
  // picture's place.
  ScaleRect(m_rcDesignVideo, m_rcVideo);
  UpdateSourceContent(FALSE);
  if (host != nullptr && host->views.GetCurrentVideoWindow() != nullptr) {
    // A device still without an input previews its default one (and offers a scan of an empty
    // list), as live TV would.
    if (host->views.GetCurrentDeviceState() == video_state::kBlank) {
      host->tuning.StartPreview(&m_rcVideo);
      // The preview may just have chosen an input, so the list is read again to select its row.
      // TRUE keeps this second pass from restarting a matching source.
      UpdateSourceContent(TRUE);
    }
    host->views.MoveVideoWindow(m_rcVideo);
  }
  UpdateMenuButtons();
  UpdateButtonStates();
  MarkInactiveWindows();
  // Enter goes on to live TV.
  if (CWnd* live = GetCtrl(kLiveButton); live != nullptr && live->IsWindowEnabled() && live->IsWindowVisible())
    live->SetFocus();
  return TRUE;
}

void CTvMainPage::Deactivated() {
  // Closed first, while the controls it shows again and the timers it stops still belong to an
  // active page.
  if (m_bGroupPanelShown) ShowGroupPanel(FALSE, FALSE);
  // The tree borrows its bitmaps from m_TreeImages, so it has to go before they are cleared.
  DestroyGroupTree();
  m_TreeIcons.clear();
  m_TreeImages.clear();
  // Must follow the closing of the panel: ShowGroupPanel runs UpdateMenuButtons, which starts this
  // timer again.
  if (m_nCheckTimer != 0) KillTimer(m_nCheckTimer);
  m_nCheckTimer = 0;
  m_pFrameImage.reset();
  m_pFocusFrameImage.reset();
  zanti::pages::HideBackdrop(*this);
  DestroyMultiViewButtons();
  m_Sources.clear();
  m_nSelSource = -1;
  CMorlPage::Deactivated();
}

// --- drawing ---

void CTvMainPage::Draw(CDC* dc, const CRect& rect) {
  CMorlPage::Draw(dc, rect);
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const bool focused = view != nullptr && view->GetSafeHwnd() != nullptr && ::GetFocus() == view->GetSafeHwnd();
  // Without the focus image the plain frame is drawn, and without either the frame is skipped.
  CBitmap* image = focused && m_pFocusFrameImage ? m_pFocusFrameImage.get() : m_pFrameImage.get();
  // Nothing is painted when the area to redraw ends left of or above the frame's top left corner.
  if (image != nullptr && rect.right > m_Layout.frameLeft && rect.bottom > m_Layout.frameTop) {
    BITMAP info{};
    image->GetObject(sizeof info, &info);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(image);
    // Magenta (0xFF00FF) is the transparent colour, which leaves the picture area inside the frame
    // untouched.
    dc->TransparentBlt(m_Layout.frameLeft, m_Layout.frameTop, info.bmWidth, info.bmHeight, &memory, 0, 0,
                       info.bmWidth, info.bmHeight, 0xFF00FF);
    // The old bitmap goes back first, because a bitmap still selected into a device context cannot
    // be selected into another or deleted properly.
    memory.SelectObject(old);
  }
  for (const auto& b : m_ViewButtons) {
    // Both rectangles are in design units, so they are compared without scaling. Only buttons
    // touching the redrawn area take a new background.
    if (b->button->GetSafeHwnd() == nullptr || !CRect().IntersectRect(&b->design, &rect)) continue;
    const POINT at{b->design.left, b->design.top};
    // The background is copied from the page just painted, and only then is the button asked to
    // repaint; the other way round it could paint over an old background.
    b->button->CaptureBackground(dc, &at);
    b->button->Invalidate(FALSE);
  }
  if (m_pGroupTree && m_pGroupTree->GetSafeHwnd() != nullptr && CRect().IntersectRect(&m_rcPanelPos, &rect)) {
    const POINT at{m_rcPanelPos.left, m_rcPanelPos.top};
    m_pGroupTree->CaptureBackground(dc, &at);
    m_pGroupTree->Invalidate(FALSE);
  }
}

void CTvMainPage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  // Each window place is worked out afresh from the stored design rectangle, so rounding does not
  // build up over repeated size changes.
  for (const auto& b : m_ViewButtons) {
    if (b->button->GetSafeHwnd() == nullptr) continue;
    CRect window;
    ScaleRect(b->design, window);
    b->button->MoveControl(&window);
  }
  if (m_pGroupTree && m_pGroupTree->GetSafeHwnd() != nullptr) {
    CRect window;
    ScaleRect(m_rcPanelPos, window);
    m_pGroupTree->MoveControl(&window);
  }
}

// --- the source list ---

InSourceEntry CTvMainPage::CurrentSource() const {
  InSourceEntry source;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr) return source;
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (control != nullptr && view != nullptr && view->m_nSourceKind != 0) {
    control->GetCurrentInSource(&source, host->views.GetCurrentDeviceId());
    if (source.m_SourceKind != 0) return source;
  }
  // A view that has chosen no input yet starts with the device's stored one.
  if (CMorlConfigure* config = GetConfigure()) {
    auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
    // The number starts at 1 and the read's result is not tested, so a device with a stored kind
    // but no stored number gets input 1.
    DWORD kind = 0, index = 1;
    if (key != nullptr && config->GetInputSource(key.get(), &kind) == ERROR_SUCCESS) {
      config->GetInputSourceIdx(key.get(), &index);
      source.m_SourceKind = static_cast<int>(kind);
      source.m_Number = static_cast<int>(index);
    }
  }
  return source;
}

// Finds the list by the file name configured for this device and kind. Null covers a missing host,
// key, file name or list, so callers must test it. The list is not freed here or by the callers.
ProgramInfos* CTvMainPage::SourceProgramList(const CString& device, int kind) const {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || host->tuning.GetProgramCollector() == nullptr) return nullptr;
  auto key = config->OpenDeviceKey(device);
  CString file;
  if (key == nullptr || config->GetProgramInfoFileName(key.get(), kind, file, 0) != ERROR_SUCCESS) return nullptr;
  ProgramInfos* list = nullptr;
  try {
    list = host->tuning.GetProgramCollector()->FindProgramInfos(file);
  } catch (const std::invalid_argument&) {
    list = nullptr;  // the collector throws for a list it does not hold
  }
  if (list == nullptr) {
    CString line;
    line.Format(L"[Error][%s] can't find program source = %d, %s\n", L"CTvMainPage::UpdateSourceContent", kind,
                static_cast<LPCWSTR>(file));
    ::OutputDebugStringW(line);
  }
  return list;
}

bool CTvMainPage::CurrentHasPrograms() const {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  return view != nullptr && view->m_bHasPrograms != 0;
}

// Rebuilds the rows and the combo box, then selects the row of the current input. With refresh
// FALSE a view that shows nothing of that input is also started; with TRUE a matching row is only
// selected. Rows and selection are cleared first, so an early return leaves an empty list.
void CTvMainPage::UpdateSourceContent(BOOL refresh) {
  m_Sources.clear();
  m_nSelSource = -1;
  CBitmapComboBox* combo = SourceCombo();
  if (combo != nullptr) combo->ResetContent();
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || control == nullptr || config == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  // A sub-programme view offers no sources, and neither does a playback view on a refresh; both
  // leave the list empty.
  if ((refresh && state == video_state::kPlayback) || state == video_state::kZonviewSub) return;

  m_strCurDevice = host->views.GetCurrentDeviceName();
  const InSourceEntry current = CurrentSource();
  const bool multi = host->views.IsMultiView() != FALSE;
  std::vector<menu::MenuView> views;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    // With several views running, only the current window's device is offered.
    if (multi && i != host->views.GetCurrentIndex()) continue;
    const int device = host->views.GetDeviceIdAt(i);
    CardInfo card;
    const bool known = host->views.GetCardInfo(device, &card, FALSE) != FALSE;
    views.push_back({i, control->GetDeviceDisplayName(device), known && card.IsPairedDevice()});
  }
  CString active;
  config->GetActiveDevicePnpID(active);
  const auto listed = menu::OrderDevices(menu::CollectDevices(views), active, multi);
  // Id 0 gives an empty text, as does a page without a resource holder.
  auto text = [this](int id) {
    CString s;
    if (id != 0 && GetResHolder() != nullptr) GetResHolder()->LoadStrById(id, &s);
    return s;
  };
  for (const menu::ListedDevice& d : listed) {
    const int device = host->views.GetDeviceIdAt(d.view.window);
    std::vector<InSourceEntry> sources;
    control->GetInSources(device, &sources, FALSE);
    CardInfo card;
    host->views.GetCardInfo(device, &card, FALSE);
    menu::DeviceTraits traits;
    traits.atscQam = card.HasATSCQAM() != FALSE;
    traits.dvbtAndDmbth = card.HasDVBT() && card.HasDMBTH();
    auto key = config->OpenDeviceKey(d.view.displayName);
    traits.hasKey = key != nullptr;
    DWORD country = 0;
    if (key != nullptr && config->GetCountryCode(key.get(), &country) == ERROR_SUCCESS)
      traits.countryCode = static_cast<int>(country);
    // Devices are numbered in the row texts only when more than one is listed; 0 stands for no
    // number.
    const int number = listed.size() > 1 ? d.number : 0;
    for (const menu::SourceRow& row : menu::DeviceRows(d.view.window, sources, traits, number, text)) {
      const int index = static_cast<int>(m_Sources.size());
      m_Sources.push_back({row.window, row.source});
      // Each item carries its index in m_Sources, which SwitchSource reads back, so the combo box
      // position need not equal the row index.
      if (combo != nullptr) combo->SetItemData(combo->AddString(row.text), static_cast<DWORD_PTR>(index));
      // A row is the current one when device, kind and number all agree. The last test keeps the
      // first match when a later row would match too.
      if (d.view.displayName != m_strCurDevice || row.source.m_SourceKind != current.m_SourceKind ||
          row.source.m_Number != current.m_Number || m_nSelSource >= 0)
        continue;
      m_nSelSource = index;
      if (combo != nullptr) combo->SetCurSel(index);
      const ProgramInfos* list = SourceProgramList(m_strCurDevice, row.source.m_SourceKind);
      bool enabled = false;
      // One enabled programme is enough, so the search ends at the first. The result is stored in
      // the view, where CurrentHasPrograms reads it for the buttons.
      for (int p = 0; list != nullptr && p < list->GetCount() && !enabled; ++p) enabled = list->GetAt(p)->GetEnable() != 0;
      if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->m_bHasPrograms = enabled ? 1 : 0;
      // A view that shows nothing of this source yet starts it again.
      const bool external = IsExternalVideoSource(row.source.m_SourceKind) != FALSE;
      // Blank, playback and DVD views start the source in any case. A previewing view does so only
      // for a source that is not external and has no enabled programme; previewing with one
      // enabled programme is left running. Radio mode restarts digital kinds.
      const bool restart = state == video_state::kBlank || state == video_state::kPlayback ||
                           state == video_state::kDvd || (state == video_state::kPreview && !external && !enabled) ||
                           (IsDigitalKind(row.source.m_SourceKind) && host->views.IsRadioMode());
      if (!refresh && restart)
        host->tuning.ChangeSource(&m_rcVideo, row.source.m_SourceKind, row.source.m_Number, FALSE, TRUE);
    }
  }
  // No row matched the current input, so the first one is selected and switched to as if the user
  // had chosen it. m_nSelSource is still -1 here, and SwitchSource takes that as having no old
  // row.
  if (m_nSelSource < 0 && !m_Sources.empty()) {
    if (combo != nullptr) combo->SetCurSel(0);
    // SwitchSource passes m_rcVideo on to the tuning call, so an empty rectangle is filled from
    // the design first.
    if (m_rcVideo.IsRectEmpty()) ScaleRect(m_rcDesignVideo, m_rcVideo);
    host->window.Invalidate(FALSE);
    SwitchSource();
  }
  if (combo != nullptr) combo->Invalidate(FALSE);
}

int CTvMainPage::StbInputOf(const CString& device) const {
  const PageHost* host = Host();
  return host != nullptr ? host->config.GetStbInputSource(device) : 0;
}

// Returns false only when the user declines to interrupt the partner; the caller must then leave
// the source alone. True with *partner at -1 means there is no partner window to care for.
bool CTvMainPage::PrepareComboPartner(int oldRow, int newRow, int* partner) {
  *partner = -1;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr || !host->access.IsDualCamMode() || !host->views.IsMultiView()) return true;
  if (!host->views.IsCurrentDeviceModel(kDualCamModels[0]) && !host->views.IsCurrentDeviceModel(kDualCamModels[1]))
    return true;
  const int device = control->GetComboPartner(host->views.GetCurrentDeviceId());
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
    if (host->views.GetDeviceIdAt(i) == device) *partner = i;
  if (*partner < 0) return true;
  // A row outside the list, such as -1 for no earlier choice, is not analogue.
  auto analog = [this](int row) {
    return row >= 0 && row < static_cast<int>(m_Sources.size()) &&
           !IsDigitalKind(m_Sources[static_cast<size_t>(row)].source.m_SourceKind);
  };
  // A change between two digital rows leaves the partner as it is, though *partner already names
  // its window.
  if (!analog(oldRow) && !analog(newRow)) return true;
  const int partnerState = host->views.GetDeviceStateAt(*partner);
  if (partnerState == video_state::kRecord || partnerState == video_state::kTimeShift) {
    CString text, title;
    if (CResHolder* res = GetResHolder()) {
      res->LoadStrById(kComboBusyText, &text);
      res->LoadStrById(kComboBusyTitle, &title);
    }
    // Only an OK goes on: a box that could not be shown (0) keeps the recording too.
    if (host->boxes.ShowMessageBox(text, title, MB_OKCANCEL | MB_ICONINFORMATION, nullptr, FALSE) != IDOK) {
      // Only the combo box has moved so far, so it is set back; m_nSelSource still holds the old
      // row because SwitchSource assigns it after this call.
      if (CBitmapComboBox* combo = SourceCombo()) combo->SetCurSel(oldRow);
      return false;
    }
  }
  CVideoWnd* old = host->views.GetCurrentVideoWindow();
  CVideoWnd* other = host->views.GetVideoWindowAt(*partner);
  if (other != nullptr && old != nullptr) {
    // StartPreview is not told which view to use, so the partner is made current for the call,
    // muted, and the former view is selected again.
    host->views.SelectVideoWindow(other);
    host->tuning.StartPreview(nullptr);
    other->SetMute(TRUE);
    host->views.SelectVideoWindow(old);
  }
  // The partner's action is set to 0 here, and SwitchSource turns 0 into 2 once the source has
  // changed.
  control->ChangeAction(device, 0);
  return true;
}

// Runs when the user picks a row and when UpdateSourceContent falls back to the first one. The
// partner is settled before anything changes, then the device, then the input, and last the stored
// names, buttons and panel, which read the new state.
void CTvMainPage::SwitchSource() {
  const PageHost* host = Host();
  CBitmapComboBox* combo = SourceCombo();
  if (host == nullptr || combo == nullptr || combo->GetCurSel() < 0) return;
  const int oldRow = m_nSelSource;
  const int newRow = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  int partner = -1;
  if (!PrepareComboPartner(oldRow, newRow, &partner)) return;
  if (newRow < 0 || newRow >= static_cast<int>(m_Sources.size())) return;
  m_nSelSource = newRow;
  // A copy rather than a reference, so the row stays valid even if m_Sources is rebuilt during the
  // calls below.
  const SourceEntry row = m_Sources[static_cast<size_t>(newRow)];
  const int device = host->views.GetDeviceIdAt(row.window);
  CardInfo card;
  host->views.GetCardInfo(device, &card, FALSE);
  const bool paired = card.IsPairedDevice() != FALSE;
  const bool blank = host->views.GetCurrentDeviceState() == video_state::kBlank ||
                     host->views.GetDeviceStateAt(row.window) == video_state::kBlank;
  // A paired device without an analogue source is left alone while both the current view and the
  // row's view run. If either is blank, the switch goes ahead.
  if (!paired || card.HasAnalogSource() || blank) {
    // The device changes before CurrentSource is asked, because the comparison must be with the
    // input of the device now current. For a paired device the window is not changed.
    if (row.window != host->views.GetCurrentIndex() && !paired) host->views.ChangeDevice(row.window);
    const InSourceEntry current = CurrentSource();
      if (menu::SwitchesInput(current.m_SourceKind, current.m_Number, row.source)) {
      CRect rect = m_rcVideo;
      // The programme list follows only a source change that succeeded, so a failed one keeps the
      // old list.
      if (host->tuning.ChangeSource(&rect, row.source.m_SourceKind, row.source.m_Number, FALSE, TRUE))
        host->tuning.SwitchProgramList(host->views.GetCurrentDeviceName(), row.source.m_SourceKind, FALSE);
    }
  }
  if (host->views.IsMultiView()) {
    CMorlControl* control = GetControl();
    // Without a partner the first window's device is looked at instead. Its action changes only if
    // it is exactly 0.
    const int other = host->views.GetDeviceIdAt(partner >= 0 ? partner : 0);
    int action = -1;
    if (control != nullptr && control->GetCurrentAction(other, &action) && action == 0) control->ChangeAction(other, 2);
  }
  // Read again because ChangeDevice may have made another device current. The button updates and
  // the panel below use this name.
  m_strCurDevice = host->views.GetCurrentDeviceName();
  WriteLastUsedDevice(m_strCurDevice);
  m_nIrInputSource = StbInputOf(m_strCurDevice);
  UpdateMenuButtons();
  UpdateButtonStates();
  RefreshPanelForSource();
}

void CTvMainPage::WriteLastUsedDevice(const CString& device) {
  CRegKey key;
  // When the key cannot be opened nothing is stored, and the switch goes on without an error.
  if (key.Create(HKEY_CURRENT_USER, zanti::config::keys::kProduct) == ERROR_SUCCESS)
    key.SetStringValue(L"LastUsedDevice", device);
}

// The open tree holds pointers into the old source's programme list, so it must be rebuilt or
// closed. It is closed for an external source and for a missing or empty list.
void CTvMainPage::RefreshPanelForSource() {
  if (!m_bGroupPanelShown) return;
  const SourceEntry* row = SelectedRow();
  const ProgramInfos* list = row != nullptr ? SourceProgramList(m_strCurDevice, row->source.m_SourceKind) : nullptr;
  if (row == nullptr || IsExternalVideoSource(row->source.m_SourceKind) || list == nullptr || list->GetCount() == 0)
    ShowGroupPanel(FALSE, FALSE);
  else
    ShowGroupPanel(TRUE, TRUE);
}

// --- buttons ---

void CTvMainPage::UpdateMenuButtons() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  const int kind = host->views.GetCurrentSourceKind();
  // External inputs need no programme list, so they are usable without one; tuner sources need at
  // least one enabled programme.
  const BOOL usable = IsExternalVideoSource(kind) || CurrentHasPrograms();
  for (UINT id : {kLiveButton, kTimeShiftButton, kTimerButton, kGuideButton, kTeletextButton,
                  static_cast<UINT>(ids::kBtnMultiProgramme), kGroupButton})
    EnableCtrl(id, usable);
  const SourceEntry* row = SelectedRow();
  const int rowKind = row != nullptr ? row->source.m_SourceKind : 0;
  // While the panel is open it covers these buttons, which CreateGroupTree has hidden, so their
  // visibility is left alone. Closing the panel clears the flag and calls this again.
  if (!m_bGroupPanelShown) {
    if (IsGuideKind(rowKind) || host->views.GetCurrentDeviceState() == video_state::kZonviewSub) {
      ShowCtrl(kGuideButton, SW_SHOW);
      ShowCtrl(ids::kBtnMultiProgramme, SW_SHOW);
      m_bGuideShown = TRUE;
    } else {
      ShowCtrl(ids::kBtnMultiProgramme, SW_HIDE);
      DWORD country = 0;
      // For other kinds the guide button appears only if the device's country is kWebGuideCountry
      // and the row is analogue TV or the device's set-top box input.
      const bool web = GetDeviceCountryCode(country) && country == kWebGuideCountry &&
                       (rowKind == SOURCE_ANALOG_TV || StbInputOf(m_strCurDevice) == rowKind);
      ShowCtrl(kGuideButton, web ? SW_SHOW : SW_HIDE);
      m_bGuideShown = web ? TRUE : FALSE;
    }
  }
  ShowCtrl(kGroupButton, host->views.HasMultiplePrograms() ? SW_SHOW : SW_HIDE);
  RestartCheckTimer();
}

// Hides the teletext button and asks again after one period. Each call starts the wait anew, so a
// quick run of updates leads to a single check in OnCheckTimer.
void CTvMainPage::RestartCheckTimer() {
  if (m_nCheckTimer != 0) KillTimer(m_nCheckTimer);
  m_nCheckTimer = SetTimer(kCheckTimerId, kCheckPeriod);
  ShowCtrl(kTeletextButton, SW_HIDE);
  m_bTeletextShown = FALSE;
}

void CTvMainPage::UpdateButtonStates() {
  const PageHost* host = Host();
  if (host != nullptr) {
    const int state = host->views.GetCurrentDeviceState();
    const bool zonview = host->views.IsZonviewMode() != FALSE;
    // Sources can be changed only in a plain preview, which keeps the list locked during
    // recording, time shift and playback.
    EnableCtrl(kSourceCombo, state == video_state::kPreview && !zonview);
    RestartCheckTimer();
    if ((state == video_state::kPreview && !zonview) || state == video_state::kTimeShift) {
      host->access.CheckParentalControl(host->views.GetCurrentIndex());
      CVideoWnd* view = host->views.GetCurrentVideoWindow();
      // A view with m_bStatusText set gets no time shift, while a missing view does not block it.
      EnableCtrl(kTimeShiftButton, view == nullptr || view->m_bStatusText == 0);
    }
    // Stays usable in sub-programme mode so that the mode can be left again; otherwise it needs a
    // single view that previews or is a sub-programme view.
    EnableCtrl(ids::kBtnMultiProgramme,
               zonview || (!host->views.IsMultiView() &&
                           (state == video_state::kPreview || state == video_state::kZonviewSub)));
    if (state == video_state::kPreview && !zonview)
      ShowCtrl(kGroupButton, host->views.HasMultiplePrograms() ? SW_SHOW : SW_HIDE);
    // Placed after the settings above so that it overrides them: a tuner source without programmes
    // can use neither button, whatever the state.
    if (!IsExternalVideoSource(host->views.GetCurrentSourceKind()) && !CurrentHasPrograms()) {
      EnableCtrl(kTimeShiftButton, FALSE);
      EnableCtrl(ids::kBtnMultiProgramme, FALSE);
    }
  }
  CMorlPage::UpdateButtonStates();
}

BOOL CTvMainPage::OnBtnClicked(UINT id) {
  const PageHost* host = Host();
  // Taken once before any action, so the cases below judge by the state at the moment of the
  // click.
  const int state = host != nullptr ? host->views.GetCurrentDeviceState() : video_state::kBlank;
  CPageLinker* linker = GetLinker();
  switch (id) {
    case ids::kBtnChannelDown:
    case ids::kBtnChannelUp: {
      const BOOL done = CMorlPage::OnBtnClicked(id);
      // The tree's mark is sent after the base class has handled the channel key, so that it
      // follows the new programme.
      if (m_bGroupPanelShown) PostTreeValue();
      return done;
    }
    case ids::kBtnRecord:
    case ids::kBtnTimeShift: {
      if (state == video_state::kPreview) ShowCtrl(kGroupButton, SW_HIDE);
      // The panel is closed before the command reaches the base class, while the state is still
      // the one in which it was opened.
      if (m_bGroupPanelShown) ShowGroupPanel(FALSE, FALSE);
      if (host != nullptr && host->views.IsMultiView() &&
          (host->views.IsCurrentDeviceModel(kSharedTunerModels[0]) ||
           host->views.IsCurrentDeviceModel(kSharedTunerModels[1]))) {
        // Devices sharing one tuner cannot record beside each other.
        host->tuning.ToggleMultiView(nullptr, nullptr);
        DestroyMultiViewButtons();
      }
      return CMorlPage::OnBtnClicked(id);
    }
    case ids::kBtnStop:
      // With nothing to stop, the click is used up here and does not reach the base class.
      if (state != video_state::kRecord && state != video_state::kTimeShift && state != video_state::kPlayback)
        return TRUE;
      if (state == video_state::kRecord || state == video_state::kTimeShift) ShowCtrl(kGroupButton, SW_SHOW);
      return CMorlPage::OnBtnClicked(id);
    case ids::kBtnMultiDevice:
    case ids::kBtnMultiProgramme: {
      if (id == ids::kBtnMultiProgramme && m_bGroupPanelShown) ShowGroupPanel(FALSE, FALSE);
      const BOOL done = CMorlPage::OnBtnClicked(id);
      if (id == ids::kBtnMultiDevice) UpdateSourceContent(TRUE);
      if (host != nullptr && host->views.IsMultiView()) {
        // RebuildViewButtons does nothing while buttons exist, so existing ones stay. Once only
        // one view is left, the buttons go and the list is filled again for all devices.
        if (m_ViewButtons.empty()) RebuildViewButtons();
      } else {
        DestroyMultiViewButtons();
        UpdateSourceContent(FALSE);
        UpdateMenuButtons();
        UpdateButtonStates();
      }
      return done;
    }
    case kLiveButton: {
      if (host == nullptr || linker == nullptr) return TRUE;
      if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) view->SetStateFlag(4, FALSE);
      // If time shift cannot return to preview, the menu stays open rather than going on to live
      // TV.
      if (state == video_state::kTimeShift && !host->tuning.StartPreview(&m_rcVideo)) return TRUE;
      linker->ActivatePage(kLivePageId, 0);
      return TRUE;
    }
    case kTimeShiftButton:
      if (host == nullptr || linker == nullptr) return TRUE;
      // A device already in time shift only changes page. Otherwise time shift has to start first,
      // and a failure stays on the menu.
      if (state != video_state::kTimeShift && !host->tuning.StartTimeShift(&m_rcVideo)) return TRUE;
      linker->ActivatePage(kTimeShiftPageId, 0);
      return TRUE;
    case kRecordedButton:
      if (linker != nullptr) linker->ActivatePage(kRecordedPageId, 0);
      return TRUE;
    case kTimerButton:
      if (linker != nullptr) linker->ActivatePage(kTimerPageId, 0);
      return TRUE;
    case kTeletextButton:
      if (linker != nullptr) linker->ActivatePage(kTeletextPageId, 0);
      return TRUE;
    case kGuideButton: {
      const SourceEntry* row = SelectedRow();
      // Analogue TV and the set-top box input use the web guide; other kinds have the guide page.
      // Without a selected row the web guide is taken too.
      if (row != nullptr && row->source.m_SourceKind != SOURCE_ANALOG_TV &&
          row->source.m_SourceKind != StbInputOf(m_strCurDevice)) {
        if (linker != nullptr) linker->ActivatePage(kGuidePageId, 0);
      } else if (host != nullptr) {
        // The frame opens only a checked web address, through the desktop's opener.
        host->config.OpenProgramGuide();
      }
      return TRUE;
    }
    case kGroupButton:
      if (state != video_state::kRecord && state != video_state::kTimeShift) ShowGroupPanel(!m_bGroupPanelShown, FALSE);
      return TRUE;
    case kSpareButton:
      return TRUE;
    default:
      break;
  }
  // AddViewButton numbers each button kFirstViewButton plus its window index, so the difference is
  // the window: kFirstViewButton + 2 selects window 2.
  if (id >= kFirstViewButton && id <= kLastViewButton) {
    OnViewButton(static_cast<int>(id - kFirstViewButton));
    return TRUE;
  }
  return CMorlPage::OnBtnClicked(id);
}

void CTvMainPage::OnViewButton(int window) {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetVideoWindowAt(window) : nullptr;
  if (view == nullptr) return;
  view->Activate();
  if (view->GetSafeHwnd() != nullptr)
    ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  view->UpdateVideoPosition();
  AfterViewChange();
  // The new current view may belong to another device or source, so an open panel is rebuilt in
  // place.
  if (m_bGroupPanelShown && !host->views.IsZonviewMode()) ShowGroupPanel(TRUE, TRUE);
  if (host->views.IsZonviewMode()) view->UpdateVideoPosition();
}

// The order counts: UpdateSourceContent sets the selected row and the programme flag that both
// button updates read, and the inactive marks go by the current index.
void CTvMainPage::AfterViewChange() {
  UpdateSourceContent(TRUE);
  UpdateMenuButtons();
  UpdateButtonStates();
  MarkInactiveWindows();
}

BOOL CTvMainPage::OnCommand(UINT id) {
  const PageHost* host = Host();
  if (id != static_cast<UINT>(ids::kCmdNextSource) || host == nullptr) return CMorlPage::OnCommand(id);
  // Outside a plain preview, or without an input, the command is used up and nothing changes.
  if (host->views.GetCurrentDeviceState() != video_state::kPreview || host->views.IsZonviewMode() ||
      host->views.GetCurrentSourceKind() == 0)
    return TRUE;
  // The base class does the switching; the rest of the method brings the menu's selection in line
  // with the resulting input.
  const BOOL done = CMorlPage::OnCommand(id);
  // The next source was a radio one, so the radio menu replaces this page, and nothing more is
  // updated here.
  if (host->views.IsRadioMode() && !host->views.IsMultiView()) {
    if (GetLinker() != nullptr) GetLinker()->ReplaceActivatedPage(kRadioPageId);
    return done;
  }
  const InSourceEntry current = CurrentSource();
  for (size_t i = 0; i < m_Sources.size(); ++i) {
    if (m_Sources[i].source.m_SourceKind != current.m_SourceKind || m_Sources[i].source.m_Number != current.m_Number)
      continue;
    m_nSelSource = static_cast<int>(i);
    // In radio mode with several views the row is remembered, but the combo box keeps its
    // selection.
    if (CBitmapComboBox* combo = SourceCombo(); combo != nullptr && !host->views.IsRadioMode())
      combo->SetCurSel(static_cast<int>(i));
    break;
  }
  if (m_bGroupPanelShown) {
    // The tree belongs to the former source, so the panel is closed instead of being carried over.
    ShowGroupPanel(FALSE, FALSE);
    host->window.Invalidate(FALSE);
  }
  UpdateMenuButtons();
  UpdateButtonStates();
  return done;
}

int CTvMainPage::OnPopupMenuCommand(UINT id) {
  // The base class goes first, so the list and buttons below are built from the input it has
  // selected. Both ends of the id range count as input sources.
  const int result = CMorlPage::OnPopupMenuCommand(id);
  if (id >= static_cast<UINT>(ids::kMenuFirstInputSource) && id <= static_cast<UINT>(ids::kMenuLastInputSource)) {
    UpdateSourceContent(TRUE);
    UpdateMenuButtons();
    UpdateButtonStates();
    RefreshPanelForSource();
  } else if (id == static_cast<UINT>(ids::kMenuParentalUnlock)) {
    UpdateButtonStates();
  }
  return result;
}

// --- keys ---

BOOL CTvMainPage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN) return CMorlPage::OnKeyDown(key, repeat, flags);
  const HWND focus = ::GetFocus();
  // Without a focused window there is nothing to move from, so the key is used up.
  if (focus == nullptr) return TRUE;
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  const HWND video = view != nullptr ? view->GetSafeHwnd() : nullptr;
  CWnd* combo = GetCtrl(kSourceCombo);
  CWnd* group = GetCtrl(kGroupButton);
  CWnd* live = GetCtrl(kLiveButton);
  const HWND tree = m_pGroupTree ? m_pGroupTree->GetSafeHwnd() : nullptr;
  // Gives TRUE even for a null window, so a missing target uses up the key instead of passing it
  // on.
  auto focusOn = [](HWND wnd) {
    if (wnd != nullptr) ::SetFocus(wnd);
    return TRUE;
  };
  const bool onCombo = combo != nullptr && focus == combo->GetSafeHwnd();
  const bool onGroup = group != nullptr && focus == group->GetSafeHwnd();
  switch (key) {
    case VK_LEFT:
      if (onCombo) return focusOn(video);
      if (onGroup && m_bGroupPanelShown) return focusOn(tree);
      if (live != nullptr && focus == live->GetSafeHwnd() && combo != nullptr) {
        // From the live button, Left goes to the tab stop before the combo box and so steps over
        // the box itself.
        const HWND before = ::GetNextDlgTabItem(GetFrameWnd()->GetSafeHwnd(), combo->GetSafeHwnd(), TRUE);
        return focusOn(before);
      }
      return CMorlPage::OnKeyDown(key, repeat, flags);
    case VK_RIGHT:
      if (focus == video && combo != nullptr) return focusOn(combo->GetSafeHwnd());
      if (onGroup && m_bGroupPanelShown) return focusOn(tree);
      // The counterpart of Left: when the next tab stop would be the combo box, Right jumps to the
      // live button, which closes the ring of buttons without entering the list.
      if (combo != nullptr && ::GetNextDlgTabItem(GetFrameWnd()->GetSafeHwnd(), focus, FALSE) == combo->GetSafeHwnd())
        return focusOn(live != nullptr ? live->GetSafeHwnd() : nullptr);
      return CMorlPage::OnKeyDown(key, repeat, flags);
    default:
      // Up and Down switch between the two areas: from a button to the combo box, and from the
      // combo box or the picture to the live button.
      if (!onCombo && focus != video && combo != nullptr) return focusOn(combo->GetSafeHwnd());
      return focusOn(live != nullptr ? live->GetSafeHwnd() : nullptr);
  }
}

// --- messages ---

BOOL CTvMainPage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const PageHost* host = Host();
  if (message == WM_COMMAND && LOWORD(wParam) == kSourceCombo && HIWORD(wParam) == 1) {
    SwitchSource();
    *result = 0;
    return TRUE;
  }
  // While the tree has the focus these keys steer the panel instead. Space closes it unless the
  // device is recording or in time shift, Left closes it in any state, and other keys fall through
  // to the base class.
  if (message == WM_KEYDOWN && m_pGroupTree && ::GetFocus() == m_pGroupTree->GetSafeHwnd()) {
    const int state = host != nullptr ? host->views.GetCurrentDeviceState() : video_state::kBlank;
    switch (wParam) {
      case VK_SPACE:
        if (state != video_state::kRecord && state != video_state::kTimeShift) ShowGroupPanel(!m_bGroupPanelShown, FALSE);
        *result = 0;
        return TRUE;
      case VK_LEFT:
        ShowGroupPanel(FALSE, FALSE);
        *result = 0;
        return TRUE;
      case VK_UP:
      case VK_DOWN:
        // Up and Down leave the tree for the group button, from which Left or Right leads back in.
        if (CWnd* group = GetCtrl(kGroupButton)) group->SetFocus();
        *result = 0;
        return TRUE;
      default:
        break;
    }
  }
  switch (message) {
    case zanti::msg::kViewRefresh:
      UpdateSourceContent(TRUE);
      UpdateMenuButtons();
      UpdateButtonStates();
      if (m_bGroupPanelShown) PostTreeValue();
      *result = 0;
      return TRUE;
    case zanti::msg::kDeviceChanged:
      if (wParam == 0) {
        // One rectangle is kept per view: wParam 0 takes the last away, any other value adds one
        // in the design place.
        if (!m_DeviceVideoRects.empty()) m_DeviceVideoRects.pop_back();
        if (host != nullptr && host->views.GetVideoWindowCount() > 0) {
          AfterViewChange();
          if (host->views.IsMultiView()) {
            // The buttons carry window indexes, which may have shifted with the removed device, so
            // they are made anew. Destroying first is required, since RebuildViewButtons returns
            // when buttons exist.
            DestroyMultiViewButtons();
            RebuildViewButtons();
          }
        } else if (host != nullptr && GetLinker() != nullptr) {
          // No view is left to show, so the linker is sent to page 1.
          host->window.Invalidate(FALSE);
          GetLinker()->ActivatePage(1, 0);
        }
      } else {
        m_DeviceVideoRects.push_back(m_rcDesignVideo);
        UpdateButtonStates();
      }
      *result = 0;
      return TRUE;
    case zanti::msg::kRelayoutViews:
      if (host != nullptr && host->views.IsMultiView()) {
        DestroyMultiViewButtons();
        CreateMultiViewButtons();
        if (CVideoWnd* view = host->views.GetCurrentVideoWindow()) {
          view->Highlight(1);
          if (view->GetSafeHwnd() != nullptr)
            ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        AfterViewChange();
      }
      // The message still goes to the base class after the page has handled its own part.
      return CMorlPage::PreWindowProc(message, wParam, lParam, result);
    case WM_TREE_CHOICE:
      // The tree sends the chosen programme's pointer in wParam. Outside preview the choice is
      // ignored, so a recording or time shift keeps its channel.
      if (host != nullptr && host->views.GetCurrentDeviceState() == video_state::kPreview)
        TuneGroupProgram(reinterpret_cast<BaseProgramInfo*>(wParam));
      *result = 0;
      return TRUE;
    default:
      return CMorlPage::PreWindowProc(message, wParam, lParam, result);
  }
}

// --- timers ---

void CTvMainPage::OnTimer(UINT_PTR id) {
  // A timer message can still be queued after KillTimer. The test of the stored handle keeps such
  // a late one from running the check again.
  if (id == kCheckTimerId && m_nCheckTimer != 0) {
    OnCheckTimer();
    return;
  }
  if (id == kSlideTimerId && m_nSlideTimer != 0) {
    OnSlideTimer();
    return;
  }
  CMorlPage::OnTimer(id);
}

void CTvMainPage::OnCheckTimer() {
  // Works as a single shot: the timer ends here, and RestartCheckTimer starts it again at the next
  // button update.
  KillTimer(m_nCheckTimer);
  m_nCheckTimer = 0;
  // The open panel has the teletext button hidden; closing it restarts the check.
  if (m_bGroupPanelShown) return;
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (host == nullptr || control == nullptr) return;
  const int state = host->views.GetCurrentDeviceState();
  LONG supported = 0;
  if ((state == video_state::kPreview || state == video_state::kRecord) &&
      control->IsSupportTeletext(host->views.GetCurrentDeviceId(), &supported) && supported != 0) {
    ShowCtrl(kTeletextButton, SW_SHOW);
    m_bTeletextShown = TRUE;
  }
}

void CTvMainPage::OnSlideTimer() {
  const CRect before = m_rcPanelPos;
  // Moves the design rectangle one step and tells whether the panel has reached its place. The
  // tree window follows with the scaled rectangle.
  const bool placed = menu::StepPanel(m_rcPanelPos, m_Layout.panel, IsRtl());
  if (m_pGroupTree && m_pGroupTree->GetSafeHwnd() != nullptr) {
    CRect window;
    ScaleRect(m_rcPanelPos, window);
    m_pGroupTree->MoveControl(&window);
  }
  // The band the panel left behind shows the page again.
  CRect band = IsRtl() ? CRect(860, m_Layout.panel.top, 1280, m_Layout.panel.bottom)
                       : CRect(0, m_Layout.panel.top, 420, m_Layout.panel.bottom);
  // The band is 420 design units wide, from 0 to 420 on the left or from 860 to 1280 in the
  // mirrored layout, and must be scaled before the frame can invalidate it.
  CRect window;
  ScaleRect(band, window);
  if (CWnd* frame = GetFrameWnd(); frame != nullptr && before != m_rcPanelPos) frame->InvalidateRect(&window, FALSE);
  // The slide ends itself once the panel is in place; the zero handle also makes OnTimer ignore a
  // late tick.
  if (placed) {
    KillTimer(m_nSlideTimer);
    m_nSlideTimer = 0;
  }
}

// --- the channel-group panel ---

void CTvMainPage::ShowGroupPanel(BOOL show, BOOL rebuild) {
  if (show && rebuild) {
    // The old tree goes first because it points into the programme list and the groups of the
    // former source. m_rcPanelPos and the shown flag are kept, so the new tree appears in the same
    // place without sliding.
    DestroyGroupTree();
    if (!CreateGroupTree()) {
      ShowGroupPanel(FALSE, FALSE);
      return;
    }
    if (CWnd* group = GetCtrl(kGroupButton)) {
      ShowCtrl(kGroupButton, SW_SHOW);
      group->SetFocus();
    }
    return;
  }
  if (show) {
    // Set before the tree is made, since CreateGroupTree places the window from this rectangle and
    // the slide timer then carries it in.
    m_rcPanelPos = menu::PanelStart(m_Layout.panel, IsRtl());
    if (!CreateGroupTree()) {
      DestroyGroupTree();
      return;
    }
    SetCtrlText(kGroupButton, kCloseGroupsText);
    ShowCtrl(kGroupButton, SW_SHOW);
    // Set only after the tree exists, so a failed opening leaves the panel marked as closed.
    m_bGroupPanelShown = TRUE;
    if (m_nSlideTimer != 0) KillTimer(m_nSlideTimer);
    m_nSlideTimer = SetTimer(kSlideTimerId, kSlidePeriod);
    if (CWnd* group = GetCtrl(kGroupButton)) group->SetFocus();
    return;
  }
  DestroyGroupTree();
  if (m_nSlideTimer != 0) KillTimer(m_nSlideTimer);
  m_nSlideTimer = 0;
  m_rcPanelPos = menu::PanelStart(m_Layout.panel, IsRtl());
  // Only these four are shown directly. UpdateMenuButtons decides on the guide, multi-programme
  // and group buttons, and the check timer on teletext.
  for (UINT id : {kLiveButton, kTimeShiftButton, kRecordedButton, kTimerButton}) ShowCtrl(id, SW_SHOW);
  SetCtrlText(kGroupButton, kShowGroupsText);
  if (CWnd* group = GetCtrl(kGroupButton)) group->Invalidate(FALSE);
  // Must be cleared before UpdateMenuButtons, which leaves the guide and multi-programme buttons
  // untouched while the flag is set.
  m_bGroupPanelShown = FALSE;
  UpdateMenuButtons();
  UpdateButtonStates();
  if (CWnd* group = GetCtrl(kGroupButton)) group->SetFocus();
  if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
}

// The window is destroyed before its object is released, and the groups go last. Calling it
// without a tree does nothing, so it also clears up after a failed creation.
void CTvMainPage::DestroyGroupTree() {
  if (m_pGroupTree && m_pGroupTree->GetSafeHwnd() != nullptr) m_pGroupTree->DestroyWindow();
  m_pGroupTree.reset();
  m_pGroups.reset();
}

// Builds the tree for the selected row from two sources: the group file gives names and channel
// ids, the device's programme list gives the programmes. Returns false when either is missing;
// m_pGroupTree is set only once the tree is filled.
bool CTvMainPage::CreateGroupTree() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  const SourceEntry* row = SelectedRow();
  if (host == nullptr || config == nullptr || row == nullptr) return false;
  const int kind = row->source.m_SourceKind;
  auto key = config->OpenDeviceKey(m_strCurDevice);
  CString user, file;
  DWORD country = 0, analogType = 0;
  config->GetUserPath(user);
  if (key != nullptr) {
    config->GetCountryCode(key.get(), &country);
    config->GetAnalogSourceType(key.get(), &analogType);
  }
  // The name joins country, kind and analogue type. For country 44 it starts with PG_44_, and a
  // digital kind ends it with 0 whatever analogue type is stored.
  file.Format(L"%s/PG_%d_%d_%d.xml", static_cast<LPCWSTR>(user), static_cast<int>(country), kind,
              IsDigitalKind(kind) ? 0 : static_cast<int>(analogType));
  if (key == nullptr || ::GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES) {
    CString text;
    if (GetResHolder() != nullptr) GetResHolder()->LoadStrById(kNoGroupFileText, &text);
    host->boxes.ShowMessageBox(text, L"ZantiQuorvane", MB_OK, nullptr, FALSE);
    return false;
  }
  m_pGroups = LoadProgramGroups(file);
  ProgramInfos* list = SourceProgramList(m_strCurDevice, kind);
  if (m_pGroups == nullptr || list == nullptr) {
    m_pGroups.reset();
    return false;
  }
  // Hidden only after groups and list were both found, so a failure up to here leaves the page's
  // buttons as they were.
  for (UINT id : {kLiveButton, kTimeShiftButton, kRecordedButton, kTimerButton, kGuideButton, kTeletextButton,
                  static_cast<UINT>(ids::kBtnMultiProgramme), kGroupButton})
    ShowCtrl(id, SW_HIDE);
  // Loaded once and kept until the page is left: 1 + 8 + 4 images fill indexes 0 to 12, and a
  // digital kind adds its icon at 13.
  if (m_TreeImages.empty()) {
    CDC* dc = GetFrameDC();
    m_TreeImages.push_back(LoadBitmapById(dc, kTreeExpandImage));
    for (int i = 0; i < 8; ++i) m_TreeImages.push_back(LoadBitmapById(dc, kTreeFirstRowImage + i));
    for (int i = 0; i < 4; ++i) m_TreeImages.push_back(LoadBitmapById(dc, kTreeScrollImage + i));
    if (IsDigitalKind(kind)) m_TreeImages.push_back(LoadAlphaBitmapById(dc, kTreeIconImage));
    ReleaseFrameDC(dc);
  }
  auto tree = std::make_unique<CMorlTreeCtrl>();
  // The page owns the bitmaps in m_TreeImages and the tree only borrows them, so they must outlive
  // it.
  tree->m_bOwnImages = FALSE;
  tree->SetControlSize(m_Layout.panel.Width(), m_Layout.panel.Height());
  for (int i = 0; i < 13 && i < static_cast<int>(m_TreeImages.size()); ++i) tree->SetImage(i, m_TreeImages[static_cast<size_t>(i)].get());
  m_TreeIcons.clear();
  // Index 13 is not an ordinary image slot; it goes into the icon map, where it is entry 0.
  if (IsDigitalKind(kind) && m_TreeImages.size() > 13 && m_TreeImages[13]) m_TreeIcons.push_back(m_TreeImages[13].get());
  if (!m_TreeIcons.empty()) tree->SetIconMap(&m_TreeIcons, 1);
  tree->m_bRightToLeft = IsRtl() ? TRUE : FALSE;
  tree->SetControlFont(GetCtrlFont());
  CRect window;
  ScaleRect(m_rcPanelPos, window);
  if (!tree->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kGroupTree)) return false;
  const int mode = host->tuning.GetProgramLookupMode();
  for (const auto& group : m_pGroups->m_Groups) {
    CMorlTreeCtrlNode* root = tree->InsertItem(group->m_strName, -1, nullptr);
    if (root == nullptr) continue;
    // The group's data tells the two cases apart: 1 for a group without channels, -1 for one that
    // has some.
    tree->SetItemData(root, group->m_Channels.empty() ? 1 : static_cast<DWORD_PTR>(-1));
    for (const auto& channel : group->m_Channels) {
      BaseProgramInfo* program = nullptr;
      try {
        program = list->Find(channel->m_nUid, mode);
      } catch (const std::invalid_argument&) {
        continue;  // a programme no longer in the list
      }
      CString text;
      text.Format(L"%s: %s", static_cast<LPCWSTR>(program->GetChNo()), static_cast<LPCWSTR>(program->GetDisplayName()));
      // Analogue kinds pass -1. Digital programmes pass -2 when not scrambled, and 0, the single
      // entry of the icon map, when scrambled.
      const int icon = !IsDigitalKind(kind) ? -1 : (program->IsNotScrambled() ? -2 : 0);
      CMorlTreeCtrlNode* node = tree->InsertItem(text, icon, root);
      // The node keeps a bare pointer into the programme list, which is why the tree is rebuilt or
      // closed when the source changes.
      if (node != nullptr) tree->SetItemValue(node, reinterpret_cast<DWORD_PTR>(program));
    }
  }
  m_pGroupTree = std::move(tree);
  // Sent, so the tree has updated itself before the posted message asks it to show the current
  // programme.
  m_pGroupTree->SendMessage(WM_TREE_UPDATE, 0, 0);
  PostTreeValue();
  return true;
}

// Tells the tree which programme is current. Null goes out when there is no list or the current id
// is not in it, so the tree still gets a message.
void CTvMainPage::PostTreeValue() {
  const PageHost* host = Host();
  if (!m_pGroupTree || m_pGroupTree->GetSafeHwnd() == nullptr || host == nullptr) return;
  BaseProgramInfo* program = nullptr;
  if (ProgramInfos* list = host->tuning.GetCurrentProgramList()) {
    try {
      program = list->Find(host->tuning.GetCurrentProgramId(), 1);
    } catch (const std::invalid_argument&) {
      program = nullptr;
    }
  }
  // Posted rather than sent, so the tree handles it after the present message is done.
  m_pGroupTree->PostMessage(WM_TREE_SHOW_VALUE, 0, reinterpret_cast<LPARAM>(program));
}

void CTvMainPage::TuneGroupProgram(BaseProgramInfo* program) {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (program == nullptr || host == nullptr || control == nullptr) return;
  // Only a programme of the list the tree was built from is tuned.
  ProgramInfos* list = host->tuning.GetCurrentProgramList();
  bool known = false;
  // Only addresses are compared, so the pointer from the message is not followed until it has been
  // found in the list.
  for (int i = 0; list != nullptr && i < list->GetCount() && !known; ++i) known = list->GetAt(i) == program;
  if (!known) return;
  // DiSEqC commands set the satellite switch, so they go out before the programme is tuned.
  host->tuning.SendProgramDiseqc(program);
  control->SetProgram(host->views.GetCurrentDeviceId(), *program, 1, 2);
  // The new id is stored before the channel display and the button updates, which come after the
  // tuning.
  host->tuning.SetCurrentProgramId(program->GetUid());
  ShowChannelOsd();
  UpdateMenuButtons();
  UpdateButtonStates();
}

// --- view buttons ---

void CTvMainPage::RebuildViewButtons() {
  const PageHost* host = Host();
  // Existing buttons are left alone, so a caller that wants new ones calls DestroyMultiViewButtons
  // first.
  if (host == nullptr || !m_ViewButtons.empty()) return;
  if (host->views.IsZonviewMode())
    CreateZonviewButtons();
  else
    CreateMultiViewButtons();
}

// Makes one button at design and then moves design on for the next: a button 60 wide at left 100
// puts the next one at 100 + 60 + 10 = 170. On failure design stays put, the record is dropped and
// the caller stops.
bool CTvMainPage::AddViewButton(CRect& design, int window, int number, const std::vector<CBitmap*>& images) {
  auto record = std::make_unique<ViewButton>();
  record->button = std::make_unique<CEffectButton>();
  record->window = window;
  record->design = design;
  CEffectButton& button = *record->button;
  button.m_bOwnImages = FALSE;
  button.m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  button.SetControlSize(design.Width(), design.Height());
  for (size_t i = 0; i < images.size(); ++i) button.SetImage(static_cast<int>(i), images[i]);
  // The first fifth of the width is kept free of text; on a button 60 wide the number is centred
  // between 12 and 60.
  const CRect text(design.Width() / 5, 0, design.Width(), design.Height());
  button.SetTextRect(&text);
  button.SetControlFont(&m_ButtonFont);
  CString caption;
  caption.Format(L"%d", number);
  CRect scaled;
  ScaleRect(design, scaled);
  // The id carries the window index, which OnBtnClicked subtracts again. The buttons therefore
  // depend on the window order in force when they were made.
  if (!button.Create(caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, scaled, GetFrameWnd(),
                     kFirstViewButton + static_cast<UINT>(window)))
    return false;
  m_ViewButtons.push_back(std::move(record));
  design.OffsetRect(design.Width() + kButtonGap, 0);
  return true;
}

// Fills images with pointers that m_ViewImages still owns, so they are valid until
// DestroyMultiViewButtons clears it. The size comes from the first image.
bool CTvMainPage::LoadViewImages(std::vector<CBitmap*>* images, BITMAP* size) {
  if (m_ViewImages.empty()) {
    CDC* dc = GetFrameDC();
    for (int id : kViewImages) m_ViewImages.push_back(LoadBitmapById(dc, id));
    ReleaseFrameDC(dc);
  }
  // Without all four faces no button is made.
  if (std::any_of(m_ViewImages.begin(), m_ViewImages.end(), [](const auto& b) { return b == nullptr; })) {
    // Clearing the partial set makes the next call load all of them again.
    m_ViewImages.clear();
    return false;
  }
  for (const auto& b : m_ViewImages) images->push_back(b.get());
  m_ViewImages[0]->GetObject(sizeof *size, size);
  if (!m_ButtonFont.GetSafeHandle()) m_ButtonFont.CreatePointFont(150, L"MS Shell Dlg");
  return true;
}

void CTvMainPage::CreateMultiViewButtons() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  std::vector<CBitmap*> images;
  BITMAP info{};
  if (!LoadViewImages(&images, &info)) return;
  std::vector<int> windows;
  // Blank views get no button.
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
    if (host->views.GetDeviceStateAt(i) != video_state::kBlank) windows.push_back(i);
  if (windows.empty()) return;
  // The active device's view comes first, else the current one.
  CString active;
  if (CMorlConfigure* config = GetConfigure()) config->GetActiveDevicePnpID(active);
  // Window 0 stands when no device name matches the active one.
  int first = 0;
  CMorlControl* control = GetControl();
  for (int i = 0; control != nullptr && i < host->views.GetVideoWindowCount(); ++i)
    if (control->GetDeviceDisplayName(host->views.GetDeviceIdAt(i)) == active) {
      first = i;
      break;
    }
  // A blank device cannot lead the row, so the current view takes the first place.
  if (host->views.GetDeviceStateAt(first) == video_state::kBlank) first = host->views.GetCurrentIndex();
  std::vector<int> order{first};
  for (int w : windows)
    if (w != first) order.push_back(w);
  // The row's left edge depends on how many buttons there will be and how wide one is.
  const int left = menu::FirstButtonLeft(static_cast<int>(windows.size()), info.bmWidth);
  CRect design(left, m_Layout.buttonTop, left + info.bmWidth, m_Layout.buttonTop + info.bmHeight);
  // The window index is also the number shown. The loop ends at the first button that cannot be
  // made, and the ones before it stay.
  for (int w : order)
    if (!AddViewButton(design, w, w, images)) break;
  m_bButtonsMade = !m_ViewButtons.empty();
}

void CTvMainPage::CreateZonviewButtons() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr) return;
  // Two sub-programme views are assumed when the setting cannot be read; the value is set again in
  // case a failed read changed it.
  DWORD number = 2;
  if (config == nullptr || config->GetZonviewNumber(&number) != ERROR_SUCCESS) number = 2;
  std::vector<CBitmap*> images;
  BITMAP info{};
  if (!LoadViewImages(&images, &info)) return;
  const int count = host->views.GetVideoWindowCount();
  // The first previewing window is the main view. Without one the row starts with the
  // sub-programme buttons.
  int main = -1;
  for (int i = 0; i < count && main < 0; ++i)
    if (host->views.GetDeviceStateAt(i) == video_state::kPreview) main = i;
  const int n = static_cast<int>(number);
  const int left = menu::FirstButtonLeft(n + 1, info.bmWidth);
  CRect design(left, m_Layout.buttonTop, left + info.bmWidth, m_Layout.buttonTop + info.bmHeight);
  if (main >= 0 && !AddViewButton(design, main, 1, images)) return;
  // The sub-programme views are the last windows. With 5 windows and 2 sub views, windows 3 and 4
  // get the numbers 2 and 3, after the main view's 1. The second test skips the loop when there
  // are fewer windows than the setting asks for.
  for (int i = 0; i < n && count - n + i >= 0; ++i)
    if (!AddViewButton(design, count - n + i, i + 2, images)) return;
  m_bButtonsMade = !m_ViewButtons.empty();
}

// The button windows go before the images, because the buttons only borrow the bitmaps. Called
// without buttons it just resets the state.
void CTvMainPage::DestroyMultiViewButtons() {
  for (auto& b : m_ViewButtons)
    if (b->button->GetSafeHwnd() != nullptr) b->button->DestroyWindow();
  m_ViewButtons.clear();
  m_ViewImages.clear();
  m_bButtonsMade = FALSE;
}

void CTvMainPage::MarkInactiveWindows() {
  const PageHost* host = Host();
  if (host == nullptr) return;
  // Goes through every window on each call, so the former current view gets its mark back when
  // another takes over.
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
    if (CVideoWnd* view = host->views.GetVideoWindowAt(i)) view->m_bNotCurrent = i == host->views.GetCurrentIndex() ? 0 : 1;
}
