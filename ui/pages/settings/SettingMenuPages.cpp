// SettingMenuPages.cpp: the settings menus: which entries they show and where each leads.
#include "ui/pages/settings/SettingMenuPages.h"

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/Logger.h"
#include "engine/program/ProgramCollector.h"
#include "platform/registry/RegKey.h"
#include "platform/win/WinUser.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"

namespace ids = zanti::ids;

using zanti::settings::kMainMenuEntries;

namespace {

constexpr int kLogoImage = 2015;
constexpr int kSettingsTitle = 106;
// The main menu's entry ids run on from here, so an id minus this value is the index into the
// highlight arrays.
constexpr UINT kFirstEntry = 3101;

// The dressing every menu puts on after the base activation, and the general menu takes off.
void Dress(CMorlPage& page, BOOL on, int subtitle) {
  page.EnableBackground(on);
  if (on) page.LoadBackground(kLogoImage);
  page.ShowTitleBar(on);
  page.ShowBkgTitle(on, kSettingsTitle);
  page.ShowBkgSubtitle(on, subtitle);
  page.ShowTime(on);
  page.ShowDate(on);
}

// Without a host this is false, and the menus then show their usual tuner form.
bool OnlyCapture(const CMorlPage& page) {
  const PageHost* host = page.Host();
  return host != nullptr && host->views.IsOnlyCaptureDevice();
}

// Gives the descriptor held in the control list, so callers that write to it change the page's
// layout. It can be null when the skin lacks the control, which callers have to check.
UiCtrlDesc* DescOf(CUiCtrlList* list, UINT id) {
  return list != nullptr ? list->GetAt(list->FindCtrlIndex(static_cast<int>(id))) : nullptr;
}

}  // namespace

// --- CSettingMainPage ---

CSettingMainPage::CSettingMainPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingMainPage");
  // Positions for aspect 0 stand in until InitLayout knows the host's aspect ratio, so the array
  // is filled from the start.
  for (int i = 0; i < kMainMenuEntries; ++i) m_HighlightPos[i] = zanti::settings::MainMenuHighlight(i, 0, false).position;
}

CSettingMainPage::~CSettingMainPage() = default;

// Only the positions are taken here. The images are loaded in Activated, which asks for the same
// highlights but uses just their image ids.
void CSettingMainPage::InitLayout() {
  CMenuBase::InitLayout();
  const PageHost* host = Host();
  const int aspect = host != nullptr ? host->views.GetAspectRatioType() : 0;
  for (int i = 0; i < kMainMenuEntries; ++i) {
    m_HighlightPos[i] = zanti::settings::MainMenuHighlight(i, aspect, false).position;
  }
}

BOOL CSettingMainPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  const bool onlyCapture = OnlyCapture(*this);
  // One frame DC serves all the images and is given back right after the loop.
  CDC* dc = GetFrameDC();
  for (int i = 0; i < kMainMenuEntries; ++i) {
    m_Highlights[i] = LoadAlphaBitmapById(dc, zanti::settings::MainMenuHighlight(i, 0, onlyCapture).imageId);
  }
  ReleaseFrameDC(dc);
  ApplyRadioRule();
  Dress(*this, TRUE, kSettingsTitle);
  // With only capture devices this entry leads to page 173 instead of 38, so it takes the text
  // that page uses as its subtitle.
  if (onlyCapture) SetCtrlText(3102, 641);
  return TRUE;
}

// The images live only while the page is active. Resetting the index to -1 makes Draw stop before
// it looks for one.
void CSettingMainPage::Deactivated() {
  for (std::unique_ptr<CBitmap>& image : m_Highlights) image.reset();
  m_nHighlight = -1;
  CMenuBase::Deactivated();
}

// Decides from two values stored for the current device whether the radio entry stays. Without a
// device key both remain 0, and the missing key is passed on separately so the rule can tell that
// from stored zeros.
void CSettingMainPage::ApplyRadioRule() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return;
  DWORD fmRadio = 0, removeDigital = 0;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key) {
    config->GetIsFmRadio(key, &fmRadio);
    config->GetRemoveDigitalRadio(key, &removeDigital);
  }
  if (!zanti::settings::KeepsRadioEntry(key.get() != nullptr, fmRadio, removeDigital)) RemoveRadioEntry();
}

// Hides the radio entry and closes the gap. With the entries 3103 to 3106 at heights 200, 250, 300
// and 350, entry 3104 moves to 200, 3105 to 250 and 3106 to 300. Both the descriptor and the
// window are changed, so that layout and screen agree.
void CSettingMainPage::RemoveRadioEntry() {
  ShowCtrl(3103, SW_HIDE);
  UiCtrlDesc* radio = DescOf(GetCtrlList(), 3103);
  if (radio == nullptr) return;
  radio->visible = 0;
  // Each later entry takes the place of the one before it.
  POINT free{radio->x, radio->y};
  for (UINT id : {3104u, 3105u, 3106u}) {
    UiCtrlDesc* desc = DescOf(GetCtrlList(), id);
    // A missing entry leaves the free place untouched, so the next one that exists takes it.
    if (desc == nullptr) continue;
    // Saved before the descriptor is overwritten, because the next entry moves to this place.
    const POINT own{desc->x, desc->y};
    desc->x = free.x;
    desc->y = free.y;
    free = own;
    int x = 0, y = 0, w = 0, h = 0;
    // Descriptors hold design coordinates; the window needs them scaled to the current frame.
    ScaleCoords(desc->x, desc->y, desc->width, desc->height, x, y, w, h);
    if (CWnd* wnd = GetCtrl(id)) wnd->MoveWindow(x, y, w, h, TRUE);
  }
}

// Maps a control id to a highlight index, for example 3103 to 2, and anything outside the menu to
// -1. TRUE means the index changed, which tells the caller to repaint.
BOOL CSettingMainPage::SelectHighlight(UINT id) {
  const int index = id >= kFirstEntry && id < kFirstEntry + kMainMenuEntries ? static_cast<int>(id - kFirstEntry) : -1;
  if (index == m_nHighlight) return FALSE;
  m_nHighlight = index;
  return TRUE;
}

// Controls ask for their colours when they are painted, and that is used here to notice that the
// focus has moved. The frame is invalidated only on a change; doing it each time would make
// painting cause more painting without end.
HBRUSH CSettingMainPage::OnCtlColor(CDC* dc, CWnd* control, UINT ctlType) {
  CWnd* focus = CWnd::GetFocus();
  if (SelectHighlight(focus != nullptr ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0)) {
    if (CWnd* frame = GetFrameWnd()) frame->Invalidate(FALSE);
  }
  return CMenuBase::OnCtlColor(dc, control, ctlType);
}

void CSettingMainPage::Draw(CDC* dc, const CRect& rect) {
  // The base draws first, so the highlight is blended over the finished page.
  CMenuBase::Draw(dc, rect);
  if (m_nHighlight < 0) return;
  CBitmap* image = m_Highlights[m_nHighlight].get();
  const POINT at = m_HighlightPos[m_nHighlight];
  if (image == nullptr || at.x >= rect.right || at.y >= rect.bottom) return;
  BITMAP info{};
  image->GetBitmap(&info);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(image);
  // The constant alpha of 50 is multiplied with the bitmap's own alpha, so even a fully opaque
  // pixel covers only about a fifth (50 of 255).
  dc->AlphaBlend(at.x, at.y, info.bmWidth, info.bmHeight, &src, 0, 0, info.bmWidth, info.bmHeight,
                 BLENDFUNCTION{AC_SRC_OVER, 0, 50, AC_SRC_ALPHA});
  // A bitmap can't be deleted while it is selected into a DC, and Deactivated deletes these, so
  // the old one is put back before src goes away.
  src.SelectObject(old);
}

// The comma drops the result of the page change: a known entry counts as handled even when the
// target page doesn't open.
BOOL CSettingMainPage::OnBtnClicked(UINT id) {
  CPageLinker* linker = GetLinker();
  switch (id) {
    case 3101: return linker->ActivatePage(33, 0), TRUE;
    case 3102: return linker->ActivatePage(OnlyCapture(*this) ? 173 : 38, 0), TRUE;
    case 3103: return linker->ActivatePage(108, 0), TRUE;
    case 3104: return linker->ActivatePage(56, 0), TRUE;
    case 3105: return linker->ActivatePage(57, 0), TRUE;
    case 3106: return linker->ActivatePage(kAboutPage, 0), TRUE;
    case 3687: return linker->ActivatePage(82, 0), TRUE;
    case ids::kBtnBack: return linker->ReplaceActivatedPage(1), TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}

// --- CSettingGeneralPage ---

CSettingGeneralPage::CSettingGeneralPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingGeneralPage");
}

BOOL CSettingGeneralPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  Dress(*this, TRUE, 107);
  ShowCtrl(3123, SW_HIDE);
  return TRUE;
}

void CSettingGeneralPage::Deactivated() {
  Dress(*this, FALSE, 107);
  CMenuBase::Deactivated();
}

BOOL CSettingGeneralPage::OnBtnClicked(UINT id) {
  switch (id) {
    case 3107: return GetLinker()->ActivatePage(34, 0), TRUE;
    case 3108: return GetLinker()->ActivatePage(35, 0), TRUE;
    case 3109: return GetLinker()->ActivatePage(36, 0), TRUE;
    case 3110: return GetLinker()->ActivatePage(37, 0), TRUE;
    case 3838: return RunSetupWizard(), TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}

// Marks the devices as not yet set up and then starts the wizard, or prompts first when more than
// one device counts. Needs host, control and configuration; if one is missing nothing is marked.
void CSettingGeneralPage::RunSetupWizard() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || control == nullptr || config == nullptr) return;
  int shown = 0;
  for (int i = 0; i < control->GetDeviceCount(); ++i) {
    // Declared inside the loop, so values from one device can't carry over to the next.
    CardInfo card;
    control->GetCardInfo(i, &card, FALSE);
    if (zanti::settings::CountsForWizard(control->IsComboDevice(i) != 0, card.GetMergeFlag())) ++shown;
    // The mark is set for each device with a key, including those left out of the count.
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(control->GetDeviceDisplayName(i)))
      config->SetIsFirstRun(key, 1);
  }
  // Two devices of which one doesn't count give shown = 1 and start the wizard directly; two that
  // both count give the prompt.
  if (shown < 2) {
    host->session.StartFirstRunWizard(FALSE);
  } else {
    host->session.PromptSetupWizard(FALSE);
  }
}

// --- CSettingTvPage ---

CSettingTvPage::CSettingTvPage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingTvPage");
}

BOOL CSettingTvPage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  const bool onlyCapture = OnlyCapture(*this);
  Dress(*this, TRUE, onlyCapture ? 641 : 101);
  if (onlyCapture) {
    SetCtrlText(3111, 642);
    SetCtrlText(3113, 643);
  }
  // Stays as constructed when there is no host, and the layout is then worked out from that.
  CardInfo card;
  if (const PageHost* host = Host()) {
    host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
    ComputeAccessEntries(host->views.GetCurrentDeviceName());
  }
  // Has to follow ComputeAccessEntries, whose two flags decide whether the parental and caption
  // entries are shown.
  LayoutEntries(card);
  return TRUE;
}

// Both flags are cleared first, so a missing configuration hides both entries. Each is worked out
// only if the skin has its entry, which spares the card and registry queries otherwise.
void CSettingTvPage::ComputeAccessEntries(const CString& deviceName) {
  m_bParental = FALSE;
  m_bCaption = FALSE;
  CMorlConfigure* config = GetConfigure();
  CMorlControl* control = GetControl();
  if (config == nullptr) return;
  if (DescOf(GetCtrlList(), 4000) != nullptr && control != nullptr) {
    const zanti::config::DeviceKey key = config->OpenDeviceKey(deviceName);
    DWORD country = 1;
    // A failed read could have altered the variable, so the fallback of 1 is set again.
    if (key.get() != nullptr && config->GetCountryCode(key, &country) != ERROR_SUCCESS) country = 1;
    // The parental rule gets the cards of all devices, not just the current one.
    std::vector<CardInfo> cards(static_cast<size_t>(control->GetDeviceCount()));
    for (size_t i = 0; i < cards.size(); ++i) control->GetCardInfo(static_cast<int>(i), &cards[i], TRUE);
    m_bParental = zanti::settings::ParentalAvailable(static_cast<int>(country), cards);
  }
  if (DescOf(GetCtrlList(), 3123) != nullptr) m_bCaption = zanti::settings::DeviceHasCaptionStandard(*this, deviceName);
}

void CSettingTvPage::LayoutEntries(const CardInfo& card) {
  const bool analog = zanti::settings::ShowsAnalogEntry(card);
  const bool digital = zanti::settings::ShowsDigitalEntry(card);
  const bool hd = card.HasHDInput() != 0;
  ShowCtrl(3111, analog ? SW_SHOW : SW_HIDE);
  if (UiCtrlDesc* desc = DescOf(GetCtrlList(), 3111)) desc->visible = analog ? 1 : 0;
  // Shared by the calls below, which follow the order on screen: each names the entry above its
  // own. Changing their order would break that chain.
  int top = 0;
  PlaceCtrlBelow(3112, 3111, digital, top);
  PlaceCtrlBelow(4100, 3112, hd, top);
  PlaceCtrlBelow(3113, 4100, TRUE, top);
  PlaceCtrlBelow(4000, 3113, m_bParental, top);
  PlaceCtrlBelow(3123, 4000, m_bCaption, top);
  // The first shown entry with a window gets the focus. This is not the screen order: with only HD
  // and parental shown, 4000 wins although 4100 stands higher. Entry 3113 is always shown but not
  // listed, so if none of these is there the focus is left alone.
  const std::pair<UINT, bool> focusOrder[] = {{3111, analog}, {3112, digital}, {3123, m_bCaption},
                                              {4000, m_bParental != 0}, {4100, hd}};
  for (const auto& [id, shown] : focusOrder) {
    CWnd* wnd = GetCtrl(id);
    if (shown && wnd != nullptr) {
      wnd->SetFocus();
      break;
    }
  }
}

BOOL CSettingTvPage::OnBtnClicked(UINT id) {
  CPageLinker* linker = GetLinker();
  switch (id) {
    case 3111: return linker->ActivatePage(39, 0), TRUE;
    case 3112: return linker->ActivatePage(158, 0), TRUE;
    case 4100: return linker->ActivatePage(124, 0), TRUE;
    case 3113: return linker->ActivatePage(50, 0), TRUE;
    case 4000: return linker->ActivatePage(121, 0), TRUE;
    case 3123: return linker->ActivatePage(155, 0), TRUE;
    case ids::kBtnBack: return linker->ReplaceActivatedPage(CSettingMainPage::kPageId), TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}

// --- CSettingCapturePage ---

CSettingCapturePage::CSettingCapturePage(int pageId, CPageLinker* linker) : CMenuBase(pageId, linker) {
  m_pLogger = ZANTITV::LOG::GetLogger(L"CSettingCapturePage");
}

BOOL CSettingCapturePage::Activated() {
  if (!CMenuBase::Activated()) return FALSE;
  Dress(*this, TRUE, 641);
  const PageHost* host = Host();
  CardInfo card;
  // False when there is no host or the card can't be read. The analog and HD entries are then both
  // shown, since nothing says that the inputs are missing.
  const bool known = host != nullptr && host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &card, TRUE);
  const bool sd = card.HasSVideo() || card.HasComposite();
  const bool hd = card.HasComponent() || card.HasHDMI() || card.IsDSubSupported();
  const bool captions = host != nullptr && zanti::settings::DeviceHasCaptionStandard(*this, host->views.GetCurrentDeviceName());
  // The shown entries take the design places from the top, in their order.
  const std::pair<UINT, bool> entries[] = {
      {kAnalogEntry, !known || sd}, {kHdEntry, !known || hd}, {kFormatEntry, true}, {kCaptionEntry, captions}};
  // All places are copied before the next loop starts to overwrite descriptors. Hidden entries add
  // theirs too, so there are at least as many places as shown entries.
  std::vector<POINT> places;
  for (const auto& [id, shown] : entries) {
    if (const UiCtrlDesc* desc = DescOf(GetCtrlList(), id)) places.push_back({desc->x, desc->y});
  }
  size_t next = 0;
  for (const auto& [id, shown] : entries) {
    UiCtrlDesc* desc = DescOf(GetCtrlList(), id);
    if (desc == nullptr) continue;
    desc->visible = shown ? 1 : 0;
    ShowCtrl(id, shown ? SW_SHOW : SW_HIDE);
    // A hidden entry takes no place. Without the analog entry, HD gets the first place, the format
    // entry the second and captions the third.
    if (!shown) continue;
    desc->x = places[next].x;
    desc->y = places[next].y;
    ++next;
    int x = 0, y = 0, w = 0, h = 0;
    ScaleCoords(desc->x, desc->y, desc->width, desc->height, x, y, w, h);
    if (CWnd* wnd = GetCtrl(id)) wnd->MoveWindow(x, y, w, h, TRUE);
  }
  // Relabels the HD entry only for a card that was read and has neither S-Video nor composite.
  if (known && !sd && (card.IsDSubSupported() || card.HasHDInput())) SetCtrlText(kHdEntry, 735);
  return TRUE;
}

void CSettingCapturePage::Deactivated() {
  Dress(*this, FALSE, 0);
  CMenuBase::Deactivated();
}

// The entries lead to the same pages as their counterparts in the TV menu: 39, 124, 50 and 155.
BOOL CSettingCapturePage::OnBtnClicked(UINT id) {
  CPageLinker* linker = GetLinker();
  switch (id) {
    case kAnalogEntry: return linker->ActivatePage(39, 0), TRUE;
    case kHdEntry: return linker->ActivatePage(124, 0), TRUE;
    case kFormatEntry: return linker->ActivatePage(50, 0), TRUE;
    case kCaptionEntry: return linker->ActivatePage(155, 0), TRUE;
    case ids::kBtnBack: return linker->ReplaceActivatedPage(CSettingMainPage::kPageId), TRUE;
    default: return CMenuBase::OnBtnClicked(id);
  }
}

namespace zanti::settings {

// Shared by the TV and capture menus. It collects the video standard of the device's country and
// the formats stored for its inputs, and leaves the decision to CaptionAvailable. Without a
// configuration the answer is false.
bool DeviceHasCaptionStandard(CMorlPage& page, const CString& deviceName) {
  CMorlConfigure* config = page.GetConfigure();
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(deviceName);
  DWORD country = 1;
  // Country 1 is used both when the device has no key and when its key holds no country.
  if (key.get() != nullptr && config->GetCountryCode(key, &country) != ERROR_SUCCESS) country = 1;
  DWORD standard = 1;  // NTSC_M when the country names no output
  const PageHost* host = page.Host();
  ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
  if (collector != nullptr) {
    const std::vector<CString> outs = collector->GetCountryTvOuts(static_cast<int>(country));
    // A country may name several outputs; only the first one counts.
    if (!outs.empty()) standard = VideoStandardFromName(outs.front());
  }
  std::vector<std::optional<DWORD>> formats;
  using Getter = LONG (CMorlConfigure::*)(CRegKey*, DWORD*);
  // One slot is added per input, in the order S-Video, composite, component, HDMI, so the list has
  // four slots whether or not the values are stored.
  for (Getter get : {&CMorlConfigure::GetSVideoFormat, &CMorlConfigure::GetCompositeFormat,
                     &CMorlConfigure::GetComponentFormat, &CMorlConfigure::GetHdmiFormat}) {
    DWORD value = 0;
    if (key.get() != nullptr && (config->*get)(key, &value) == ERROR_SUCCESS) {
      formats.emplace_back(value);
    } else {
      // An empty slot keeps "nothing stored" apart from a stored 0.
      formats.emplace_back();
    }
  }
  return CaptionAvailable(standard, formats);
}

}  // namespace zanti::settings
