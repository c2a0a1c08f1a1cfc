// MorlPageMenus.cpp: the page base's right-click menus (the page area and the 3D buttons), the
// menu commands the base carries out, and the source name shown after a source change.
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "platform/media/DvdInterfaces.h"
#include "platform/sys/Locale.h"
#include "platform/win/Menu.h"
#include "ui/controls/MorlPopupMenu.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/framework/VideoWnd.h"

namespace ids = zanti::ids;

namespace {

// The first bitmap goes to the top-level popup, the second to the submenus that can mark an item.
// The sleep and speed submenus never mark one and are created with a null bitmap instead.
constexpr int kMenuCheckImage = 2470;
constexpr int kSubmenuCheckImage = 2469;
// Position in this table is the offset from kMenuFirstSleep, both when AddSleepSubmenu numbers the
// items and when OnPopupMenuCommand turns an id back into minutes: the third item has offset 2 and
// gives 90. A new entry needs a command id before kMenuSleepOff.
constexpr int kSleepMinutes[] = {30, 60, 90, 120};
// The texts of the plain items.
constexpr int kOnTopText = 425, kAboutText = 108, kChannelText = 156, kPreviousText = 353,
              kScheduleText = 261, kStopText = 146, kGuideText = 113, kTitleMenuText = 443;

}  // namespace

using zanti::pages::SkinText;

// Asks the engine for the current device's inputs and the one in use, and lets SourceOsdText
// choose the text from them. Nothing is shown when there is no video window, when the engine
// reports no current input, or when the text comes out empty.
void CMorlPage::ShowSourceOsd() {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  ZANTITV::DEVICE::InSourceEntry current;
  control->GetInSources(view->m_nDeviceId, &sources, TRUE);
  if (!control->GetCurrentInSource(&current, view->m_nDeviceId)) return;
  CResHolder* res = GetResHolder();
  const CString text = zanti::pages::SourceOsdText(sources, current, view->m_bNoVideo != 0,
                                                   [res](int id) { return SkinText(res, id); });
  if (text.IsEmpty()) return;
  ShowTextInfoOsd(text);
}

// Replaces m_pPopupMenu with a new menu, fills it according to the window clicked, and shows it. A
// window that matches no branch leaves the menu empty. The object stays in m_pPopupMenu after the
// menu closes, until the next call or DestroyPopupMenu.
void CMorlPage::OnContextMenu(CWnd* wnd, int x, int y) {
  const PageHost* host = Host();
  CWnd* frameWnd = GetFrameWnd();
  // This test comes before DestroyPopupMenu, so a right-click that is turned away leaves an
  // earlier menu object as it was.
  if (host == nullptr || frameWnd == nullptr || host->boxes.IsBoxShown()) return;
  DestroyPopupMenu();
  CDC* dc = GetFrameDC();
  m_pPopupMenu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kMenuCheckImage).release());
  ReleaseFrameDC(dc);
  m_pPopupMenu->CreatePopupMenu();
  // Windows are compared by handle, so another CWnd object for the same window still matches. A
  // null handle matches none of the branches, each of which tests for it first.
  const HWND clicked = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
  if (clicked != nullptr && clicked == frameWnd->GetSafeHwnd()) {
    BuildPageMenu();
  } else if (CVideoWnd* view = host->views.GetCurrentVideoWindow();
             clicked != nullptr && view != nullptr && clicked == view->GetSafeHwnd()) {
    BuildVideoMenu(view);
  } else if (clicked != nullptr && static_cast<UINT>(wnd->GetDlgCtrlID()) == ids::kBtn3D) {
    Build3DMenu();
  } else if (clicked != nullptr && static_cast<UINT>(wnd->GetDlgCtrlID()) == ids::kBtn2DTo3D) {
    Build2DTo3DMenu();
  }
  // Windows sends -1, -1 when the context menu is asked for from the keyboard; the menu then opens
  // at the mouse cursor.
  if (x == -1 && y == -1) {
    POINT cursor{};
    GetCursorPos(&cursor);
    x = cursor.x;
    y = cursor.y;
  }
  // The frame is the owner, so the owner-draw messages and the chosen command go to the frame
  // window and not to the window that was clicked.
  m_pPopupMenu->TrackPopupMenu(TPM_RIGHTBUTTON, x, y, frameWnd);
}

// Leaves the menu empty without a view and during a wizard step. Otherwise a view with a picture
// gets just the two closing items, while a view without one gets more in front of them, depending
// on whether it is playing back.
void CMorlPage::BuildPageMenu() {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || m_bWizardStep || !m_pPopupMenu) return;
  CDC* dc = GetFrameDC();
  CResHolder* res = GetResHolder();
  // Playback has to be tested first, because the branch below takes a view without a picture in
  // whatever state is left.
  if (view->m_bNoVideo && view->m_nState == video_state::kPlayback) {
    m_pPopupMenu->AppendSeparator();
    AddSleepSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
  } else if (view->m_bNoVideo) {
    AddWindowsSubmenu(dc);
    AddInputSourceSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
    m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuChannelInfo, SkinText(res, kChannelText), dc);
    if (view->m_nState == video_state::kPreview)
      m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuPreviousProgram, SkinText(res, kPreviousText), dc);
    m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuSchedule, SkinText(res, kScheduleText), dc);
    m_pPopupMenu->AppendSeparator();
    AddSleepSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
  }
  // Starts at 0 so that the item is unmarked when there is no configuration to read.
  DWORD onTop = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetAlwaysOnTop(&onTop);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW | (onTop ? MF_CHECKED : 0), ids::kMenuAlwaysOnTop, SkinText(res, kOnTopText),
                           dc);
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenuAbout, SkinText(res, kAboutText), dc);
  ReleaseFrameDC(dc);
}

namespace {

// The small-video rectangle of each screen aspect class (design units); the stop item is offered
// only for a view shown there.
const CRect kSmallVideo[4] = {{65, 773, 268, 926}, {64, 722, 254, 866}, {62, 552, 203, 658}, {62, 596, 220, 715}};

// Allows two units of difference on each edge, so a rectangle that was scaled to pixels and back
// still matches. Against {62, 552, 203, 658}, a left edge of 61 passes and one of 66 does not.
bool Near(const CRect& a, const CRect& b) {
  return std::abs(a.left - b.left) <= 2 && std::abs(a.top - b.top) <= 2 && std::abs(a.right - b.right) <= 2 &&
         std::abs(a.bottom - b.bottom) <= 2;
}

// Gives an empty string for language 0 and for a locale Windows cannot name. The DVD stream items
// use the result as their text, so such a stream has an item without a label.
CString NativeLanguageName(LCID language) {
  WCHAR name[128] = {};
  if (language == 0 || GetLocaleInfoW(language, LOCALE_SNATIVELANGNAME, name, 128) <= 0) return CString();
  return CString(name);
}

}  // namespace

// Chooses the items by state first, then by source kind, then by the missing picture, and closes
// with the always-on-top and about items in each case. A view that fits no branch, such as kind 4
// with a picture, gets just those two.
void CMorlPage::BuildVideoMenu(CVideoWnd* view) {
  const PageHost* host = Host();
  if (host == nullptr || view == nullptr || !m_pPopupMenu) return;
  CDC* dc = GetFrameDC();
  CResHolder* res = GetResHolder();
  auto item = [&](UINT id, int textId, UINT flags = 0) {
    m_pPopupMenu->AppendMenu(MF_OWNERDRAW | flags, id, SkinText(res, textId), dc);
  };
  // The stop item only for a view shown in the small-video place.
  auto stopItem = [&]() {
    CWnd* frameWnd = GetFrameWnd();
    // A view whose window was not created yet has no place on the screen to compare, so it gets no
    // stop item.
    if (view->GetSafeHwnd() == nullptr || frameWnd == nullptr) return;
    CRect rect;
    view->GetWindowRect(&rect);
    // kSmallVideo is in design units, so the rectangle goes from screen to frame coordinates and
    // from there to design units. The order matters: unscaling before the shift would scale the
    // frame's own position as well.
    frameWnd->ScreenToClient(&rect);
    UnscaleRect(rect);
    const int aspect = host->views.GetAspectRatioType();
    // An aspect class outside 0 to 3 uses the first rectangle, which keeps the index inside the
    // table.
    if (Near(rect, kSmallVideo[aspect >= 0 && aspect < 4 ? aspect : 0])) item(ids::kMenuStopDevice, kStopText);
  };
  const int state = view->m_nState;
  const int kind = view->m_nSourceKind;
  const bool preview = state == video_state::kPreview;
  // The state decides before the source kind does, so a view playing a disc or a file is never
  // offered the input, channel or schedule items, whatever m_nSourceKind holds.
  if (state == video_state::kDvd || state == video_state::kPlayback) {
    AddWindowsSubmenu(dc);
    AddAspectSubmenu(dc);
    // Adds nothing for file playback, because the method itself returns for kPlayback; a disc can
    // still get the submenu.
    AddAudioChannelSubmenu(view, dc);
    m_pPopupMenu->AppendSeparator();
    if (state == video_state::kDvd) {
      item(ids::kMenuDvdTitleMenu, kTitleMenuText);
      AddChapterSubmenu(view, dc);
      AddDvdAudioSubmenu(view, dc);
      item(ids::kMenuCaptions, 431);
      AddSubpictureSubmenu(view, dc);
      AddAngleSubmenu(view, dc);
      AddSpeedSubmenu(dc, ids::kMenuDvdForward1x, 350);
      AddSpeedSubmenu(dc, ids::kMenuDvdBackward1x, 351);
      m_pPopupMenu->AppendSeparator();
    }
    AddSleepSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
    stopItem();
  } else if ((IsDigitalSource(kind) && !view->m_bNoVideo) || kind == 1 || IsExternalVideoSource(kind)) {
    // A digital source without a picture does not come here but falls to the last branch. Kind 1
    // and the external inputs come here whatever m_bNoVideo says.
    AddWindowsSubmenu(dc);
    // The input can be changed from here only while previewing, so a recording keeps the source it
    // was started with.
    if (preview && !host->views.IsZonviewMode()) AddInputSourceSubmenu(dc);
    AddAspectSubmenu(dc);
    AddAudioChannelSubmenu(view, dc);
    m_pPopupMenu->AppendSeparator();
    item(ids::kMenuChannelInfo, kChannelText);
    if ((kind == 1 || IsDigitalSource(kind)) && preview) item(ids::kMenuPreviousProgram, kPreviousText);
    if (state != video_state::kZonviewSub) item(ids::kMenuSchedule, kScheduleText);
    // GetDeviceCountryCode fills this inside the condition below, to the left of the comparison
    // with 1, so the order of the operands matters. Digital sources get the guide without a
    // country being read; kind 1 gets it only in preview and with country 1.
    DWORD country = 0;
    if ((IsDigitalSource(kind) && (preview || state == video_state::kZonviewSub)) ||
        (kind == 1 && preview && GetDeviceCountryCode(country) && country == 1))
      item(ids::kMenuGuide, kGuideText);
    const bool zonview = host->views.IsZonviewMode() != FALSE;
    if ((preview || state == video_state::kRecord) && !zonview) AddCaptionItem(view, dc);
    // The subtitle submenu is for four of the source kinds and only in preview. Kind 8, for
    // example, gets the caption item from AddCaptionItem but not this submenu.
    if (preview && !zonview && (kind == 5 || kind == 6 || kind == 7 || kind == 10)) AddSubtitleSubmenu(dc);
    if (IsDigitalSource(kind) && (preview || state == video_state::kZonviewSub)) AddCaItems(dc);
    AddParentalItem(view, dc);
    m_pPopupMenu->AppendSeparator();
    AddSleepSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
    // When the view is not in the small-video place this adds nothing, and the separator before it
    // stands directly above the always-on-top item.
    stopItem();
  } else if (view->m_bNoVideo) {
    AddWindowsSubmenu(dc);
    if (preview) AddInputSourceSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
    item(ids::kMenuChannelInfo, kChannelText);
    if (preview) item(ids::kMenuPreviousProgram, kPreviousText);
    item(ids::kMenuSchedule, kScheduleText);
    m_pPopupMenu->AppendSeparator();
    AddSleepSubmenu(dc);
    m_pPopupMenu->AppendSeparator();
  }
  DWORD onTop = 0;
  if (CMorlConfigure* config = GetConfigure()) config->GetAlwaysOnTop(&onTop);
  item(ids::kMenuAlwaysOnTop, kOnTopText, onTop ? MF_CHECKED : 0);
  item(ids::kMenuAbout, kAboutText);
  // Page 12 is the one the teletext command opens. The mark is set after the branches above
  // because the item has to be in the menu before it can be checked.
  if (m_pLinker != nullptr && m_pLinker->GetActivePageId() == 12)
    m_pPopupMenu->CheckMenuItem(ids::kMenuTeletext, MF_CHECKED);
  ReleaseFrameDC(dc);
}

// Builds the submenu of the device's inputs. An item's id is kMenuFirstInputSource plus the
// entry's index in the engine's list, not its place in the submenu, so entries that were filtered
// out leave gaps. OnInputSourceCommand fetches the list again and indexes it by the same offset.
void CMorlPage::AddInputSourceSubmenu(CDC* dc) {
  const PageHost* host = Host();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  if (view == nullptr || !m_pPopupMenu) return;
  CMorlControl* control = host->config.GetMorlControl();
  const bool audioOnly = view->m_bNoVideo != 0;
  std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  ZANTITV::DEVICE::InSourceEntry current;
  control->GetInSources(view->m_nDeviceId, &sources, audioOnly ? TRUE : view->m_bPaired);
  // The comparison below reads current only when this is true, so without a current input no item
  // is marked.
  const bool haveCurrent = control->GetCurrentInSource(&current, view->m_nDeviceId) != FALSE;
  // A card with both DVB-T and DMB-TH shows DMB-TH only in the countries that use it.
  CardInfo card;
  DWORD country = 0;
  // Hiding needs a card with both standards. Country 86 or 852 then shows the entry, while another
  // country, or one that cannot be read, hides it.
  const bool hideDmbth = host->views.GetCardInfo(view->m_nDeviceId, &card, TRUE) && card.HasDVBT() && card.HasDMBTH() &&
                         !(GetDeviceCountryCode(country) && (country == 86 || country == 852));
  CResHolder* res = GetResHolder();
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  const auto items = zanti::pages::InputSourceMenuItems(sources, audioOnly, m_nPageId, hideDmbth,
                                                        [res](int id) { return SkinText(res, id); });
  for (const auto& item : items) {
    const auto& entry = sources[item.id - ids::kMenuFirstInputSource];
    // Kind and number both have to agree, so that two inputs of the same kind are not both marked.
    const bool isCurrent =
        haveCurrent && entry.m_SourceKind == current.m_SourceKind && entry.m_Number == current.m_Number;
    menu->AppendMenu(MF_OWNERDRAW | (isCurrent ? MF_CHECKED : 0), item.id, item.text, dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(res, 216), dc);
}

// Leaves the submenu out for file playback, for a device without a stored key and for a loopback
// device. Otherwise it marks the channel that the tuning side reports now.
void CMorlPage::AddAudioChannelSubmenu(CVideoWnd* view, CDC* dc) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (view == nullptr || host == nullptr || config == nullptr || !m_pPopupMenu ||
      view->m_nState == video_state::kPlayback)
    return;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return;
  // Stays 0 when the key holds no such value, so the device then counts as an ordinary one.
  DWORD loopback = 0;
  config->GetIsLoopbackDevice(key, &loopback);
  // The key was needed for one value only and is let go before the early return and the building
  // of the menu.
  key.reset();
  if (loopback) return;
  CResHolder* res = GetResHolder();
  // The start value 0 is that of the first item, so that one is marked if the call writes nothing.
  LONG channel = 0;
  host->tuning.GetAudioChannel(&channel);
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  // Each id here stands for the same channel value as in the kChannels table of
  // OnPopupMenuCommand. Changing one without the other would mark a different item from the one
  // that was chosen.
  const struct {
    UINT id;
    int textId;
    LONG channel;
  } items[] = {{ids::kMenuAudioBoth, 428, 0}, {ids::kMenuAudioLeft, 430, -1}, {ids::kMenuAudioRight, 429, 1}};
  for (const auto& i : items)
    menu->AppendMenu(MF_OWNERDRAW | (i.channel == channel ? MF_CHECKED : 0), i.id, SkinText(res, i.textId), dc);
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(res, 438), dc);
}

// Lists the chapters of the title playing now. The location is read first because its title number
// is the argument for the chapter count. A count that stays 0 gives an empty submenu.
void CMorlPage::AddChapterSubmenu(CVideoWnd* view, CDC* dc) {
  if (view == nullptr || view->m_pDvdInfo == nullptr || !m_pPopupMenu) return;
  DVD_PLAYBACK_LOCATION2 location{};
  ULONG chapters = 0;
  view->m_pDvdInfo->GetCurrentLocation(&location);
  view->m_pDvdInfo->GetNumberOfChapters(location.TitleNum, &chapters);
  const CString title = SkinText(GetResHolder(), 434);
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  for (ULONG n = 1; n <= chapters && n <= 99; ++n) {  // the command block holds 99 chapters
    CString text;
    text.Format(L"%s %d", static_cast<LPCWSTR>(title), static_cast<int>(n));
    // Chapters count from 1, so the base id itself is never an item: with a base of 6120, chapter
    // 3 has id 6123. OnDvdMenuCommand therefore tests for ids greater than the base.
    menu->AppendMenu(MF_OWNERDRAW | (n == location.ChapterNum ? MF_CHECKED : 0), ids::kMenuDvdChapterBase + n, text,
                     dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), title, dc);
}

// Streams are numbered from 0 here, unlike chapters and angles, so the first one has the id
// kMenuDvdFirstAudio itself.
void CMorlPage::AddDvdAudioSubmenu(CVideoWnd* view, CDC* dc) {
  if (view == nullptr || view->m_pDvdInfo == nullptr) return;
  IDvdInfo2* info = view->m_pDvdInfo;
  ULONG count = 0;
  ULONG current = 0;
  info->GetCurrentAudio(&count, &current);
  AddDvdStreamSubmenu(dc, ids::kMenuDvdFirstAudio, 360, count, current,
                      [info](ULONG i, LCID* language) { info->GetAudioLanguage(i, language); });
}

void CMorlPage::AddSubpictureSubmenu(CVideoWnd* view, CDC* dc) {
  if (view == nullptr || view->m_pDvdInfo == nullptr) return;
  IDvdInfo2* info = view->m_pDvdInfo;
  ULONG count = 0;
  ULONG current = 0;
  BOOL disabled = FALSE;
  info->GetCurrentSubpicture(&count, &current, &disabled);
  // The captured interface pointer is borrowed from the view. That is enough, because
  // AddDvdStreamSubmenu calls the function while it runs and does not keep it.
  AddDvdStreamSubmenu(dc, ids::kMenuDvdFirstSubpicture, 436, count, current,
                      [info](ULONG i, LCID* language) { info->GetSubpictureLanguage(i, language); });
}

// Common part of the audio and subpicture submenus; the callers differ in the id block, the title
// and the way a stream's language is found. The caller has already checked the DVD interface that
// languageOf uses.
void CMorlPage::AddDvdStreamSubmenu(CDC* dc, UINT firstId, int titleId, ULONG count, ULONG current,
                                    const std::function<void(ULONG, LCID*)>& languageOf) {
  if (!m_pPopupMenu) return;
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  for (ULONG i = 0; i < count && i < 9; ++i) {  // the command blocks hold nine streams
    // Set to 0 for each stream, so one whose language cannot be read gets an empty label and not
    // the name of the stream before it.
    LCID language = 0;
    languageOf(i, &language);
    menu->AppendMenu(MF_OWNERDRAW | (i == current ? MF_CHECKED : 0), firstId + i, NativeLanguageName(language), dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(GetResHolder(), titleId), dc);
}

// Angles count from 1 like chapters, and the id is the base plus the angle number. The limit of
// nine keeps the ids inside the block that OnDvdMenuCommand reads as angles.
void CMorlPage::AddAngleSubmenu(CVideoWnd* view, CDC* dc) {
  if (view == nullptr || view->m_pDvdInfo == nullptr || !m_pPopupMenu) return;
  ULONG count = 0;
  ULONG current = 0;
  view->m_pDvdInfo->GetCurrentAngle(&count, &current);
  const CString title = SkinText(GetResHolder(), 435);
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  for (ULONG n = 1; n <= count && n <= 9; ++n) {
    CString text;
    text.Format(L"%s %d", static_cast<LPCWSTR>(title), static_cast<int>(n));
    menu->AppendMenu(MF_OWNERDRAW | (n == current ? MF_CHECKED : 0), ids::kMenuDvdAngleBase + n, text, dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), title, dc);
}

// Called once for each direction with the first id of that direction. The offset is the speed less
// one: the item "3x" has offset 2, and OnDvdMenuCommand adds the one back.
void CMorlPage::AddSpeedSubmenu(CDC* dc, UINT firstId, int titleId) {
  if (!m_pPopupMenu) return;
  auto menu = std::make_unique<CMorlPopupMenu>(nullptr);
  menu->CreatePopupMenu();
  const LPCWSTR speeds[] = {L"1x", L"2x", L"3x"};
  for (UINT i = 0; i < 3; ++i) menu->AppendMenu(MF_OWNERDRAW, firstId + i, speeds[i], dc);
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(GetResHolder(), titleId), dc);
}

// Turns an id from the DVD blocks back into a chapter, stream, angle or speed and passes it to the
// disc's control interface. The caller, OnPopupMenuCommand, has already made sure of a host.
void CMorlPage::OnDvdMenuCommand(CVideoWnd* view, UINT id) {
  IDvdControl2* dvd = view != nullptr ? view->m_pDvdControl : nullptr;
  if (dvd == nullptr) return;
  const PageHost* host = Host();
  // Failures of the navigator are left alone: the disc keeps its state.
  if (id == ids::kMenuDvdTitleMenu) {
    // The id is then replaced by that of forward 1x, so the call runs on into the speed branch.
    // Opening the title menu thus also sets normal speed and puts the pause and play buttons
    // right.
    dvd->ShowMenu(DVD_MENU_Title, 0, nullptr);
    id = ids::kMenuDvdForward1x;
  }
  if (id > ids::kMenuDvdChapterBase && id <= ids::kMenuDvdLastChapter) {
    dvd->PlayChapter(id - ids::kMenuDvdChapterBase, 0, nullptr);
  } else if (id >= ids::kMenuDvdFirstAudio && id <= ids::kMenuDvdLastAudio) {
    dvd->SelectAudioStream(id - ids::kMenuDvdFirstAudio, 0, nullptr);
  } else if (id >= ids::kMenuDvdFirstSubpicture && id <= ids::kMenuDvdLastSubpicture) {
    dvd->SelectSubpictureStream(id - ids::kMenuDvdFirstSubpicture, 0, nullptr);
  } else if (id > ids::kMenuDvdAngleBase && id <= ids::kMenuDvdLastAngle) {
    dvd->SelectAngle(id - ids::kMenuDvdAngleBase, 0, nullptr);
  } else if ((id >= ids::kMenuDvdForward1x && id <= ids::kMenuDvdForward3x) ||
             (id >= ids::kMenuDvdBackward1x && id <= ids::kMenuDvdBackward3x)) {
    // The backward ids lie above the forward ones, so one comparison tells the direction once the
    // range test has passed.
    const bool forward = id <= ids::kMenuDvdForward3x;
    // The first id of a direction is speed 1. With forward 1x at 6251, id 6252 gives 6252 - 6251 +
    // 1 = 2.
    const double rate = static_cast<double>(id - (forward ? ids::kMenuDvdForward1x : ids::kMenuDvdBackward1x) + 1);
    // The rate is kept positive in both directions; m_bDvdForward alone holds the direction.
    view->m_dDvdRate = rate;
    view->m_bDvdForward = forward ? 1 : 0;
    if (forward) {
      dvd->PlayForwards(rate, 0, nullptr);
    } else {
      dvd->PlayBackwards(rate, 0, nullptr);
    }
    // At normal speed forward the bar offers pause; at any other speed play.
    const bool normal = id == ids::kMenuDvdForward1x;
    host->bars.SetToolButtonState(ids::kBtnPause, normal ? 3 : 0);
    host->bars.SetToolButtonState(ids::kBtnPlay, normal ? 0 : 3);
  }
}

// The ids here and in Build2DTo3DMenu form one unbroken range, which OnPopupMenuCommand passes to
// On3DMenuCommand as a whole.
void CMorlPage::Build3DMenu() {
  if (!m_pPopupMenu) return;
  CDC* dc = GetFrameDC();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenu3DPreview, SkinText(GetResHolder(), 649), dc);
  m_pPopupMenu->AppendSeparator();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenu3DRecord, SkinText(GetResHolder(), 150), dc);
  ReleaseFrameDC(dc);
}

// Uses the same two texts as Build3DMenu, so the items differ from those by their ids alone.
void CMorlPage::Build2DTo3DMenu() {
  if (!m_pPopupMenu) return;
  CDC* dc = GetFrameDC();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenu2DTo3DPreview, SkinText(GetResHolder(), 649), dc);
  m_pPopupMenu->AppendSeparator();
  m_pPopupMenu->AppendMenu(MF_OWNERDRAW, ids::kMenu2DTo3DRecord, SkinText(GetResHolder(), 150), dc);
  ReleaseFrameDC(dc);
}

// Adds nothing unless there are at least two windows in the multi-view and the frame is not in
// Zonview mode.
void CMorlPage::AddWindowsSubmenu(CDC* dc) {
  const PageHost* host = Host();
  if (host == nullptr || !m_pPopupMenu || host->views.GetVideoWindowCount() < 2 || !host->views.IsMultiView() ||
      host->views.IsZonviewMode())
    return;
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  const CString title = SkinText(GetResHolder(), 313);
  // The command block holds eight windows.
  for (int i = 0; i < host->views.GetVideoWindowCount() && i < 8; ++i) {
    // A skipped window still uses up its number, so label and id always name the window's index.
    // With the second of three windows blank, the items read 1 and 3 and have offsets 0 and 2.
    if (host->views.GetDeviceStateAt(i) <= video_state::kBlank) continue;
    CString text;
    text.Format(L"%s %d", static_cast<LPCWSTR>(title), i + 1);
    menu->AppendMenu(MF_OWNERDRAW | (i == host->views.GetCurrentIndex() ? MF_CHECKED : 0), ids::kMenuFirstWindow + i,
                     text, dc);
  }
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), title, dc);
}

void CMorlPage::AddAspectSubmenu(CDC* dc) {
  const PageHost* host = Host();
  if (host == nullptr || !m_pPopupMenu) return;
  CResHolder* res = GetResHolder();
  auto menu = std::make_unique<CMorlPopupMenu>(LoadBitmapById(dc, kSubmenuCheckImage).release());
  menu->CreatePopupMenu();
  // Turns the frame's aspect mode into the item to mark. It is the reverse of kModes in
  // OnPopupMenuCommand, so both tables have to change together.
  constexpr UINT kMarked[4] = {ids::kMenuAspectFit, ids::kMenuAspect4To3, ids::kMenuAspect16To9,
                               ids::kMenuAspectFull};  // by the frame's aspect mode
  const int mode = host->views.GetAspectRatioMode();
  // A mode outside the table gives 0, which is the id of none of the items, so nothing is marked.
  const UINT marked = mode >= 0 && mode < 4 ? kMarked[mode] : 0;
  const struct {
    UINT id;
    CString text;
  } items[] = {{ids::kMenuAspect4To3, L"4:3"},
               {ids::kMenuAspect16To9, L"16:9"},
               {ids::kMenuAspectFull, SkinText(res, 311)},
               {ids::kMenuAspectFit, SkinText(res, 426)}};
  for (const auto& item : items) menu->AppendMenu(MF_OWNERDRAW | (item.id == marked ? MF_CHECKED : 0), item.id, item.text, dc);
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(res, 308), dc);
}

void CMorlPage::AddSleepSubmenu(CDC* dc) {
  if (!m_pPopupMenu) return;
  CResHolder* res = GetResHolder();
  auto menu = std::make_unique<CMorlPopupMenu>(nullptr);
  menu->CreatePopupMenu();
  const CString minutes = SkinText(res, 427);
  for (size_t i = 0; i < std::size(kSleepMinutes); ++i) {
    CString text;
    text.Format(L"%d %s", kSleepMinutes[i], static_cast<LPCWSTR>(minutes));
    menu->AppendMenu(MF_OWNERDRAW, ids::kMenuFirstSleep + static_cast<UINT>(i), text, dc);
  }
  menu->AppendMenu(MF_OWNERDRAW, ids::kMenuSleepOff, SkinText(res, 163), dc);
  m_pPopupMenu->AppendPopup(MF_OWNERDRAW, std::move(menu), SkinText(res, 322), dc);
}

// Carries out a chosen item by finding the range its id lies in. Most ranges then use the offset
// from their first id as an index, so the ids of a block have to stay consecutive. The result is 0
// for known and unknown ids alike.
int CMorlPage::OnPopupMenuCommand(UINT id) {
  const PageHost* host = Host();
  if (host == nullptr) return 0;
  if (id == ids::kMenuAlwaysOnTop) {
    CMorlConfigure* config = GetConfigure();
    DWORD onTop = 0;
    // If the stored value cannot be read there is nothing to flip, so neither the window nor the
    // setting changes.
    if (config == nullptr || config->GetAlwaysOnTop(&onTop) != ERROR_SUCCESS) return 0;
    ::SetWindowPos(host->window.GetSafeHwnd(), onTop ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE);
    config->SetAlwaysOnTop(onTop ? 0 : 1);
  } else if (id == ids::kMenuAbout) {
    OpenPageUnlessActive(kAboutPage);
  } else if (id >= ids::kMenuFirstWindow && id <= ids::kMenuLastWindow) {
    // An id past the last window gives null here and the command has no effect.
    if (CVideoWnd* view = host->views.GetVideoWindowAt(static_cast<int>(id - ids::kMenuFirstWindow))) {
      view->Activate();
      if (view->GetSafeHwnd() != nullptr)
        ::SetWindowPos(view->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
  } else if (id >= ids::kMenuFirstInputSource && id <= ids::kMenuLastInputSource) {
    OnInputSourceCommand(id);
  } else if (id >= ids::kMenuFirstSleep && id <= ids::kMenuSleepOff) {
    // The off item is the last id of the range and has to be singled out before the lookup: its
    // offset is 4, one past the end of the four-entry table.
    const int minutes = id == ids::kMenuSleepOff ? 0 : kSleepMinutes[id - ids::kMenuFirstSleep];
    host->session.SetSleepMinutes(minutes);
    ShowNumberOsd(minutes);
  } else if (id == ids::kMenuPreviousProgram) {
    host->tuning.RecallProgram();
    ShowChannelOsd();
  } else if (id == ids::kMenuTeletext) {
    // The item works as a switch: on the teletext page it goes back to the live page, elsewhere it
    // opens teletext.
    if (m_pLinker != nullptr && m_pLinker->GetActivePageId() == 12) {
      m_pLinker->ReplaceActivatedPage(kLivePage);
    } else {
      // Calls this method again with the off command, so the subtitles are turned off by the same
      // steps as from the menu before the teletext page opens.
      OnPopupMenuCommand(ids::kMenuSubtitleOff);
      OpenPageUnlessActive(12);
    }
  } else if (id == ids::kMenuCaptions || (id >= ids::kMenuSubtitleBase && id <= ids::kMenuLastSubtitlePage)) {
    // The caption item and kMenuSubtitleBase both give -1, and the pages after the base count from
    // 0: base + 1 gives 0, base + 2 gives 1.
    SelectSubtitle(id == ids::kMenuCaptions ? -1 : static_cast<int>(id - ids::kMenuSubtitleBase) - 1);
    LeaveTeletextPage();
  } else if (id == ids::kMenuCaMenu || id == ids::kMenuCiSlot1 || id == ids::kMenuCiSlot2) {
    OnCaMenuCommand(id);
  } else if (id == ids::kMenuParentalUnlock) {
    OnParentalUnlock();
  } else if (id >= ids::kMenu3DPreview && id <= ids::kMenu2DTo3DRecord) {
    On3DMenuCommand(id);
  } else if (id >= ids::kMenuAspect4To3 && id <= ids::kMenuAspectFit) {
    // Indexed by the item's offset. The fit item comes last in the menu but is mode 0, hence the 0
    // at the end.
    constexpr int kModes[4] = {1, 2, 3, 0};
    host->views.SetAspectRatioMode(kModes[id - ids::kMenuAspect4To3]);
    ShowAspectOsd();
  } else if (id == ids::kMenuChannelInfo) {
    if (host->views.GetCurrentVideoWindow() != nullptr && IsExternalVideoSource(host->views.GetCurrentSourceKind())) {
      ShowSourceOsd();
    } else {
      ShowChannelOsd();
    }
  } else if (id == ids::kMenuSchedule) {
    CVideoWnd* view = host->views.GetCurrentVideoWindow();
    // A view without a picture has its own schedule page, 18. Page 7 is used for the others and
    // also when there is no view.
    OpenPageUnlessActive(view != nullptr && view->m_bNoVideo ? 18 : 7);
  } else if (id >= ids::kMenuAudioBoth && id <= ids::kMenuAudioRight) {
    constexpr LONG kChannels[3] = {0, -1, 1};
    if (host->views.GetCurrentVideoWindow() != nullptr)
      host->config.GetMorlControl()->SetAudioChannel(host->views.GetCurrentDeviceId(),
                                                     kChannels[id - ids::kMenuAudioBoth]);
  } else if (id == ids::kMenuGuide) {
    CVideoWnd* view = host->views.GetCurrentVideoWindow();
    // Kind 1 in preview goes to the program guide opened through the configuration side; any other
    // case opens page 10.
    if (view != nullptr && view->m_nSourceKind == 1 && view->m_nState == video_state::kPreview) {
      host->config.OpenProgramGuide();
    } else {
      OpenPageUnlessActive(10);
    }
  } else if (id == ids::kMenuSubtitleOn || id == ids::kMenuSubtitleOff) {
    // Both the device id and the caption flag below need the current view, so the command ends
    // here without one.
    if (host->views.GetCurrentVideoWindow() == nullptr) return 0;
    const bool on = id == ids::kMenuSubtitleOn;
    if (host->config.GetMorlControl()->EnableDVBSubtitle(host->views.GetCurrentDeviceId(), on ? 1 : 0) == 1) {
      CString text;
      CResHolder* res = GetResHolder();
      // Tries the newer pair of ids first and falls back to the second pair when the skin does not
      // hold the first.
      if (res != nullptr && !res->LoadStrById(on ? 741 : 742, &text)) res->LoadStrById(on ? 319 : 320, &text);
      ShowTextInfoOsd(text);
      if (!on) host->views.GetCurrentVideoWindow()->m_bCaption = 0;
    }
  } else if (id >= ids::kMenuDvdTitleMenu && id <= ids::kMenuDvdBackward3x) {
    OnDvdMenuCommand(host->views.GetCurrentVideoWindow(), id);
  } else if (id == ids::kMenuStopDevice) {
    host->tuning.StopDevice();
    ShowVideoFrame(FALSE);
    UpdateButtonStates();
  }
  return 0;
}

// --- captions ---

void CMorlPage::ApplyDigitalCaptionSettings() {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  CMorlControl* control = host->config.GetMorlControl();
  const int device = host->views.GetCurrentDeviceId();
  // Mode 2 goes with the digital settings; ApplyCaptionSettings sets mode 1 for the other kind.
  control->SetCCUsedMode(device, 2);
  using Getter = LONG (CMorlConfigure::*)(DWORD*);
  // Pairs each stored setting with the engine's attribute number. The numbers do not follow the
  // order of the rows, so a new setting needs its own number and not the next one in line.
  const struct {
    Getter get;
    LONG attribute;
  } settings[] = {
      {&CMorlConfigure::GetFontSize, 2},          {&CMorlConfigure::GetFontStyle, 1},
      {&CMorlConfigure::GetForegroundColor, 3},   {&CMorlConfigure::GetBackgroundColor, 5},
      {&CMorlConfigure::GetForegroundOpacity, 4}, {&CMorlConfigure::GetBackgroundOpacity, 6},
      {&CMorlConfigure::GetEdgeColor, 10},        {&CMorlConfigure::GetEdgeType, 9},
  };
  for (const auto& setting : settings) {
    // Set back to 0 for each setting, so a getter that writes nothing sends 0 and not the value of
    // the setting before it.
    DWORD value = 0;
    (config->*setting.get)(&value);
    control->SetDTVCCAttribute(device, setting.attribute, static_cast<LONG>(value));
  }
}

// Passes the digital case on and handles the other one here by setting the caption service and
// then the mode. Without a host, a configuration or a current window nothing is sent to the
// engine.
void CMorlPage::ApplyCaptionSettings(BOOL digital) {
  if (digital) {
    ApplyDigitalCaptionSettings();
    return;
  }
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return;
  DWORD service = 0;
  config->GetClosedCaptionMode(&service);
  CMorlControl* control = host->config.GetMorlControl();
  // A stored service of 0, or none, is sent as service 1.
  control->SetCCServiceType(host->views.GetCurrentDeviceId(), service != 0 ? static_cast<LONG>(service) : 1);
  control->SetCCUsedMode(host->views.GetCurrentDeviceId(), 1);
}

// Switches the current view to the input whose list index is the id's offset. The caller has
// already checked the host and that the id is inside the input block.
void CMorlPage::OnInputSourceCommand(UINT id) {
  const PageHost* host = Host();
  CVideoWnd* view = host->views.GetCurrentVideoWindow();
  if (view == nullptr) return;
  // The page's own video rectangle is used unless the multi-view has a stored rectangle for this
  // window, which is then scaled and takes its place.
  CRect rect = m_rcVideo;
  const int index = host->views.GetCurrentIndex();
  if (host->views.IsMultiView() && index >= 0 && index < static_cast<int>(m_DeviceVideoRects.size()))
    ScaleRect(m_DeviceVideoRects[static_cast<size_t>(index)], rect);
  std::vector<ZANTITV::DEVICE::InSourceEntry> sources;
  host->config.GetMorlControl()->GetInSources(view->m_nDeviceId, &sources, view->m_bPaired);
  ClearOsd();
  // Only the upper bound has to be tested, since the caller's range check rules out an id below
  // the first. An offset past the list changes no input, though the OSD is cleared and the buttons
  // are refreshed all the same.
  const size_t entry = id - ids::kMenuFirstInputSource;
  // The list may have changed since the menu was built.
  if (entry < sources.size() &&
      host->tuning.ChangeSource(&rect, sources[entry].m_SourceKind, sources[entry].m_Number, view->m_bNoVideo, 1) == 1)
    ShowSourceOsd();
  UpdateButtonStates();
}
