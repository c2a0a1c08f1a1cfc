// MorlPageCaptions.cpp: the page base's captions and subtitles (the switch and its texts, the
// caption item and the DVB subtitle submenu of the video menu), the conditional-access and
// parental-unlock items with their commands, and the names of audio languages.
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/Logger.h"
#include "engine/core/SourceKind.h"
#include "platform/registry/RegKey.h"
#include "platform/sys/Environment.h"
#include "platform/win/Menu.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

constexpr int kTeletextPage = 12;
constexpr int kSubmenuCheckImage = 2469;
// On these models AddCaItems builds a submenu with an entry per CAM slot, and OnCaMenuCommand
// accepts the slot commands. Other models get a single entry.
constexpr int kDualCamModels[] = {162, 607};
constexpr int kMaxSubtitlePages = 7;  // 6071 to 6077

// DVB subtitles are offered on these digital kinds; ATSC carries captions instead.
bool IsDvbSubtitleSource(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 10; }

// Writes to the debugger output rather than the page's logger. The value is put after the text,
// which is why the callers' texts end in "Device = " or a plain name.
void DebugLine(LPCWSTR level, LPCWSTR text, int value) {
  CString line;
  line.Format(L"[%s][%s] %s %d\n", level, L"CMorlPage::OnPopupMenuCommand", text, value);
  OutputDebugStringW(line);
}

}  // namespace

using zanti::pages::SkinText;

// --- caption and subtitle switch ---

int CMorlPage::SelectSubtitle(int index) {
  // Returns -1 without a host or a view and when the DVB branch has handled the request. Otherwise
  // the result is the engine's own: 0 and 1 have their own texts, 2 and above name a page, and -2
  // can lead to teletext.
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr) return -1;
  CMorlControl* control = host->config.GetMorlControl();
  CResHolder* res = GetResHolder();
  const int device = host->views.GetCurrentDeviceId();
  const int kind = view->m_nSourceKind;
  LONG teletext = 0;
  // Support needs both a successful query and a nonzero answer, so a failing engine counts as no
  // teletext.
  const bool hasTeletext = control->IsSupportTeletext(device, &teletext) && teletext != 0;
  // On a DVB source with a picture, index -1 never reaches the engine and leaves m_bCaption as it
  // was: the user gets the teletext page or a message. DVB radio and any other index go on to
  // SwitchSubtitle.
  if (IsDvbSubtitleSource(kind) && !view->m_bNoVideo && index == -1) {
    if (hasTeletext) {
      OpenPageUnlessActive(kTeletextPage);
    } else {
      ShowTextInfoOsd(SkinText(res, 318));
    }
    return -1;
  }
  // The flag flips before the engine answers and is not turned back by any result below. It
  // therefore counts requests, not successes.
  view->m_bCaption = view->m_bCaption ? 0 : 1;
  const int result = control->SwitchSubtitle(device, index);
  CString text;
  if (result == 0) {
    text = SkinText(res, 319);
    // Runs only after the engine has returned 0, and picks the service from the analog or the
    // digital settings by the source kind.
    ApplyCaptionServiceOnSwitch(IsDigitalSource(kind));
  } else if (result == 1) {
    text = SkinText(res, 320);
  } else if (result == -2 && hasTeletext) {
    // Teletext takes the place of the message here, so the method returns before the display at
    // the end. Without teletext, -2 falls through to text 318 like -1.
    OpenPageUnlessActive(kTeletextPage);
    return result;
  } else if (result >= 2) {
    // The skin text is a format for the page number alone.
    const CString format = SkinText(res, 321);
    // Result 2 is page 1 and result 5 is page 4. The number is put in with Replace, not Format, so
    // another percent sign in the skin text stays plain text instead of asking for an argument
    // that was not passed.
    CString number;
    number.Format(L"%d", result - 1);
    text = format;
    text.Replace(L"%d", number);
  } else {
    text = SkinText(res, 318);
  }
  ShowTextInfoOsd(text);
  return result;
}

// Sends the stored caption service to the engine. Analog sources take it from the closed-caption
// mode. Digital sources take it from the service type, unless the CC mode is 0, in which case
// ApplyDigitalCaptionSettings does the whole job and nothing is sent from here.
void CMorlPage::ApplyCaptionServiceOnSwitch(bool digital) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  DWORD service = 0;
  if (!digital) {
    config->GetClosedCaptionMode(&service);
  } else {
    DWORD mode = 0;
    config->GetCCMode(&mode);
    if (mode == 0) {
      ApplyDigitalCaptionSettings();
      return;
    }
    config->GetServiceType(&service);
  }
  // A service of 0 is sent as 1, so the engine gets a nonzero type. A stored 3 is sent as 3.
  control->SetCCServiceType(device, service != 0 ? static_cast<LONG>(service) : 1);
  control->SetCCUsedMode(device, 1);
}

// --- video menu items ---

void CMorlPage::AddCaptionItem(CVideoWnd* view, CDC* dc) {
  // Appends exactly one item once the guard has passed: captions or teletext, chosen by the source
  // kind and the video format stored for the device.
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || !m_pPopupMenu) return;
  const int kind = view->m_nSourceKind;
  bool captions = false;  // 6066 (captions) rather than 6063 (teletext)
  if (auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName())) {
    DWORD value = 0;
    // Kind 8 has captions whatever is stored, and kind 1 needs a nonzero GetIsNTSC value. The four
    // kinds below count as captioned when one of the three lowest format bits is set: a stored 4
    // gives 4 & 7 = 4 and captions, a stored 8 gives 0 and teletext.
    switch (kind) {
      case 8: captions = true; break;
      case 1: captions = config->GetIsNTSC(key, &value) == ERROR_SUCCESS && value != 0; break;
      case 3: captions = config->GetSVideoFormat(key, &value) == ERROR_SUCCESS && (value & 7) != 0; break;
      case 2: captions = config->GetCompositeFormat(key, &value) == ERROR_SUCCESS && (value & 7) != 0; break;
      case 11: captions = config->GetComponentFormat(key, &value) == ERROR_SUCCESS && (value & 7) != 0; break;
      case 12: captions = config->GetHdmiFormat(key, &value) == ERROR_SUCCESS && (value & 7) != 0; break;
      default: break;
    }
  } else {
    // Without the device's key no format can be read, so only the kind that needs none keeps its
    // captions.
    captions = kind == 8;
  }
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  if (captions) {
    LONG supported = 0;
    LONG on = 0;
    // An unsupported item is greyed rather than left out. The check mark is worked out separately,
    // so an item can be greyed and checked together.
    const bool can = control->IsSupportClosedCaption(device, &supported) && supported != 0;
    const bool enabled = control->IsClosedCaptionEnable(device, &on) && on != 0;
    m_pPopupMenu->AppendMenu(MF_OWNERDRAW | (can ? 0 : MF_GRAYED) | (enabled ? MF_CHECKED : 0), ids::kMenuCaptions,
                             SkinText(GetResHolder(), 445), dc);
  } else {
    LONG supported = 0;
    const bool can = control->IsSupportTeletext(device, &supported) && supported != 0;
    m_pPopupMenu->AppendMenu(MF_OWNERDRAW | (can ? 0 : MF_GRAYED), ids::kMenuTeletext, SkinText(GetResHolder(), 114),
                             dc);
  }
}

// Builds one item for each subtitle page when the engine reports pages, otherwise a single "on"
// item, and ends with "off" in both cases.
void CMorlPage::AddSubtitleSubmenu(CDC* dc) {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr || !m_pPopupMenu) return;
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  LONG count = 0;
  LONG current = 0;
  LONG on = 0;
  // A failed count is treated as no pages, which leads to the plain on and off pair.
  if (!control->GetDVBSubtitlePageCount(device, &count)) count = 0;
  control->GetDVBSubtitleCurrentPage(device, &current);
  control->IsDVBSubtitleEnable(device, &on);
  CResHolder* res = GetResHolder();
  const CString title = SkinText(res, 436);
  // release() ends the local ownership of the bitmap, so the raw pointer is held by the new menu
  // alone from here on.
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  if (count > 0) {
    // Both bounds matter: the ids end at 6077, so with nine pages reported, pages 8 and 9 get no
    // item.
    for (LONG n = 1; n <= count && n <= kMaxSubtitlePages; ++n) {
      CString text;
      text.Format(L"%s %d", static_cast<LPCWSTR>(title), static_cast<int>(n));
      // The engine counts its pages from 0.
      const bool marked = on != 0 && current == n - 1;
      // The id carries the page number: page 1 is 6071 and page 3 is 6073. If the engine reports
      // current page 2 with subtitles on, the third item is the checked one.
      menu->AppendMenu(MF_OWNERDRAW | (marked ? MF_CHECKED : 0), ids::kMenuSubtitleBase + static_cast<UINT>(n), text,
                       dc);
    }
  } else {
    menu->AppendMenu(MF_OWNERDRAW | (on != 0 ? MF_CHECKED : 0), ids::kMenuSubtitleOn, SkinText(res, 462), dc);
  }
  // Checked only while subtitles are off, so it is never checked together with a page or the "on"
  // item.
  menu->AppendMenu(MF_OWNERDRAW | (on == 0 ? MF_CHECKED : 0), ids::kMenuSubtitleOff, SkinText(res, 163), dc);
  // The submenu is moved into the video menu, so every item must be appended before this line. The
  // local pointer is empty afterwards.
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), title, dc);
}

bool CMorlPage::IsDualCamDevice() const {
  const PageHost* host = Host();
  return host != nullptr &&
         (host->views.IsCurrentDeviceModel(kDualCamModels[0]) || host->views.IsCurrentDeviceModel(kDualCamModels[1]));
}

// Single-CAM devices get one entry when conditional access is ready. Dual-CAM devices get a
// submenu, provided that the engine finds at least one slot.
void CMorlPage::AddCaItems(CDC* dc) {
  const PageHost* host = Host();
  if (host == nullptr || !m_pPopupMenu) return;
  CResHolder* res = GetResHolder();
  if (!IsDualCamDevice()) {
    if (host->access.IsCaReady()) m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuCaMenu, SkinText(res, 522), dc);
    return;
  }
  const int device = host->views.GetCurrentDeviceId();
  LONG slot1 = 0;
  LONG slot2 = 0;
  if (!host->config.GetMorlControl()->GetCamSlotsExistence(&device, &slot1, &slot2) || (slot1 == 0 && slot2 == 0))
    return;
  auto menu = std::make_unique<CMorlPopupMenu>(nullptr);
  menu->CreatePopupMenu();
  // The entries follow the readiness that the frame reports, not the slot values read above, which
  // only decide whether there is a submenu.
  if (host->access.IsCiSlot1Ready()) menu->AppendMenu(MF_OWNERDRAW, ids::kMenuCiSlot1, L"Slot1", dc);
  if (host->access.IsCiSlot2Ready()) menu->AppendMenu(MF_OWNERDRAW, ids::kMenuCiSlot2, L"Slot2", dc);
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(res, 522), dc);
}

// Offers the unlock item in preview only, and only for two pairings: kind 8 with country 1 or 2,
// and kind 5 with country 61. Kind 5 in country 1, for instance, gets no item, and neither does a
// device whose country cannot be read.
void CMorlPage::AddParentalItem(CVideoWnd* view, CDC* dc) {
  const PageHost* host = Host();
  if (host == nullptr || !m_pPopupMenu || view->m_nState != video_state::kPreview) return;
  DWORD country = 0;
  if (!GetDeviceCountryCode(country)) return;
  const int kind = view->m_nSourceKind;
  if (!((kind == 8 && (country == 1 || country == 2)) || (kind == 5 && country == 61))) return;
  // The item can be chosen only while the view is blocked and the password has not been accepted
  // yet. Otherwise it is shown greyed.
  const bool active = view->m_bStatusText != 0 && !host->access.IsParentalUnlocked();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW | (active ? 0 : MF_GRAYED), ids::kMenuParentalUnlock,
                           SkinText(GetResHolder(), 566), dc);
}

// --- their commands ---

void CMorlPage::OnCaMenuCommand(UINT id) {
  const PageHost* host = Host();
  CMorlControl* control = host->config.GetMorlControl();
  if (id == ids::kMenuCaMenu) {
    if (host->views.GetCurrentVideoWindow() == nullptr) return;
    const int device = host->views.GetCurrentDeviceId();
    // The second call is a fallback, tried only when the first one fails. An error is logged for
    // each call that fails, so one log line alone means that the fallback worked.
    if (control->PavoCaEnterMenu(device)) return;
    ZANTITV::LOG::Logger::Error(m_pLogger, L"PavoCaEnterMenu Failed");
    if (!control->ZantiCaEnterMenu(device, 0)) ZANTITV::LOG::Logger::Error(m_pLogger, L"ZantiCaEnterMenu Failed");
    return;
  }
  // An id other than the first slot's is taken as the second slot, so callers must pass only the
  // three ids that AddCaItems hands out.
  const bool first = id == ids::kMenuCiSlot1;
  // Readiness is asked again because it can change between building the menu and choosing the
  // item.
  if (!IsDualCamDevice() || !(first ? host->access.IsCiSlot1Ready() : host->access.IsCiSlot2Ready())) return;
  // The menu is entered on the device that belongs to the slot, which need not be the current
  // view's device.
  const int device = first ? host->access.GetCiSlot1Id() : host->access.GetCiSlot2Id();
  DebugLine(L"Debug", first ? L"CICA Info 1 Device = " : L"CICA Info 2 Device = ", device);
  if (!control->ZantiCaEnterMenu(device, 0))
    DebugLine(L"Error", first ? L"EnterCaMenu ActiveDeivce" : L"EnterCaMenu ComboDevice", device);
}

void CMorlPage::OnParentalUnlock() {
  const PageHost* host = Host();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  // The frame asks until the password matches or the user cancels, opens every running view
  // and forgets the typed text once compared.
  host->access.AskParentalPassword();
}

void CMorlPage::LeaveTeletextPage() {
  // Only a page that is still showing teletext is replaced, so calling this from another page
  // changes nothing.
  if (m_pLinker != nullptr && m_pLinker->GetActivePageId() == kTeletextPage) m_pLinker->ReplaceActivatedPage(kLivePage);
}

// --- audio language names ---

BOOL CMorlPage::LoadLanguageName(CVideoWnd* view, int stream, CString& name) {
  const PageHost* host = Host();
  if (host == nullptr || view == nullptr) return FALSE;
  CMorlControl* control = host->config.GetMorlControl();
  // Room for a three-letter code and its terminator.
  WCHAR language[4] = {};
  LONG pid = 0;
  LONG second = 0;
  BOOL ok = FALSE;
  // A sub-view is addressed by its index on the device as well as by the stream, hence the
  // separate call. Both calls also fill in the two ids, which are not needed here.
  if (host->views.GetCurrentDeviceState() == video_state::kZonviewSub) {
    ok = control->GetZonviewAudioPID(view->m_nDeviceId, view->m_nZonviewIndex, stream, &pid, &second, language);
  } else {
    LPWSTR out = language;
    ok = control->GetAudioPID(view->m_nDeviceId, stream, &pid, &second, &out);
  }
  // Ends the string even if the engine has filled all four places; without it, building the
  // CString could read past the array.
  language[3] = L'\0';
  if (!ok || language[0] == L'\0') return FALSE;
  CString mapFile;
  CMorlConfigure* config = GetConfigure();
  if (config != nullptr && config->GetNativePath(mapFile) == ERROR_SUCCESS) {
    mapFile += L"/iso639-3.map";
  } else {
    // Used when there is no configuration or the native path cannot be read from it.
    mapFile = (config != nullptr ? config->GetAppPath() : CString()) + L"/Native/iso639-3.map";
  }
  name = zanti::pages::LanguageNameOfCode(CString(language), mapFile);
  // A code without a name gives FALSE. By then the caller's string has already been overwritten,
  // so it must not be relied on after a FALSE.
  return name.IsEmpty() ? FALSE : TRUE;
}
