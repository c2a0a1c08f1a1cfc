// NewSchedulePage.cpp: the new/edit timer-recording page.
#include "ui/pages/record/NewSchedulePage.h"
#include "ui/pages/record/FamilyLook.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "app/config/MorlConfigure.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/core/AppMessages.h"
#include "engine/core/CardInfo.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramCollector.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/Registry.h"
#include "platform/win/WinUser.h"
#include "ui/controls/BitmapComboBox.h"
#include "ui/controls/CalendarCtrl.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/EditControl.h"
#include "ui/controls/MonthLabel.h"
#include "ui/pages/framework/FsBase.h"
#include "ui/pages/framework/PageBackdrop.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/PageMenuItems.h"
#include "ui/pages/media/ChangeTitlePage.h"
#include "ui/pages/media/FolderPage.h"

using ZANTITV::DEVICE::InSourceEntry;
using ZANTITV::SCHEDULE::ScheduleProgram;
using ZANTITV::SCHEDULE::ScheduleTime;
namespace rules = zanti::record;

namespace {

// Pages in this language get the calendar block placed further left in InitLayout and
// right-to-left calendars in CreateCalendar.
constexpr DWORD kArabic = 1025;
// Ids of skin texts, turned into strings at the moment of use through SkinText or Message.
constexpr int kCaption = 211, kResultCaption = 261, kChooseChannel = 1003, kNoRoom = 1023, kNoDevice = 1010,
              kPasswordRefused = 1052, kPastStart = 1058, kTooLong = 1017, kDeleteQuestion = 1064,
              kValueRange = 1008, kSplitCaption = 194, kBadFolder = 1009, kUnknownTime = 252,
              kTimeLeft = 296, kDefaultName = 227, kChannelCaption = 156, kAuto = 306, kTrack = 442;
// Bitmap drawn behind an open calendar; CreateCalendar loads it and Draw paints it.
constexpr int kCalendarBk = 2261;
// Upper end of the id range that OnKeyDown treats as row controls. The audio, device and set-top
// box fields are tested there one by one in addition to this range.
constexpr UINT kLastRowCtrl = 3388;

// The rows in display order: caption id and companions.
struct RowSpec {
  // The caption id also identifies the row: BuildRows stores it in m_Rows and ScrollToRow looks it
  // up there. For the split row the caption is the check box itself.
  UINT caption;
  std::vector<UINT> companions;
  bool recording;  // hidden for a watch entry
};
// One table serves both BuildRows, which lays the rows out, and CreateCalendar, which hides them.
// A control missing here would neither scroll with its row nor give way to a calendar.
const std::vector<RowSpec>& RowSpecs() {
  using P = CNewSchedulePage;
  static const std::vector<RowSpec> rows = {
      {P::kDeviceCaption, {P::kDeviceCombo}, false},
      {P::kNameCaption, {P::kNameEdit}, false},
      {P::kKindCaption, {P::kKindCombo}, false},
      {P::kAfterCaption, {P::kAfterCombo}, false},
      {P::kSourceCaption, {P::kSourceCombo}, false},
      // The set-top box's channel number takes the list's place when the box feeds the source.
      {P::kProgramCaption, {P::kProgramCombo, P::kStbEdit}, false},
      {P::kRepeatCaption, {P::kOnce, P::kWeekly, P::kDaily, P::kDateButton, P::kDateLabel}, false},
      {P::kStartCaption, {P::kStartHour, 3371, P::kStartMinute, 3373}, false},
      {P::kRemainCaption, {P::kRemainLabel}, true},
      {P::kFormatCaption, {P::kFormatCombo}, true},
      {P::kDurationCaption, {P::kDurationHours, 3380, P::kDurationMinutes, 3382}, true},
      {P::kSplitCheck, {P::kSplitCombo, P::kSplitEdit, P::kSplitUnit}, true},
      {P::kFolderCaption, {P::kFolderEdit, P::kBrowse}, true},
      {P::kAudioCaption, {P::kAudioCombo}, false},
  };
  return rows;
}

// Keeps the local date and replaces the time of day, with seconds at 0. If the local fields cannot
// be read, the time comes back unchanged, so callers need no error path.
ScheduleTime WithClock(const ScheduleTime& day, int hour, int minute) {
  std::tm local{};
  if (!day.GetLocalFields(local)) return day;
  // std::tm counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0 becomes January
  // 2025.
  return ScheduleTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, 0);
}

// Cuts a time to the full minute in local time: 14:23:45 becomes 14:23:00. The page shows no
// seconds, so start times are brought to this form before they are stored or compared.
ScheduleTime ZeroSeconds(const ScheduleTime& t) {
  std::tm local{};
  if (!t.GetLocalFields(local)) return t;
  return WithClock(t, local.tm_hour, local.tm_min);
}

// The struct starts zeroed, so a conversion that writes nothing yields zeros and not uninitialised
// memory.
std::tm Fields(const ScheduleTime& t) {
  std::tm local{};
  t.GetLocalFields(local);
  return local;
}

// The registry name the IR blaster files a device under.
CString BlasterName(const CString& displayName) {
  // An empty result means there is no name to look under, and callers test for that. SaveSchedule
  // also compares these names to find the other half of a paired card.
  return CString(zoutside::irblaster::DeviceSubkeyName(static_cast<LPCWSTR>(displayName)).c_str());
}

}  // namespace

// The radio flag set here decides the source texts, the format list, the programme list file and
// the look, and it keeps the set-top box field hidden.
CNewSchedulePage::CNewSchedulePage(int pageId, CPageLinker* linker, bool radio)
    : CMorlPage(pageId, linker), m_IsRadio(radio) {}

// Defined here, where the entry, calendar, label and bitmap types are complete, as unique_ptr
// needs to delete them.
CNewSchedulePage::~CNewSchedulePage() = default;

// --- hand-over from the callers ---

void CNewSchedulePage::EditNewSchedule() {
  // Dropping the held entry is what makes this a new one: SaveSchedule tests m_pSchedule, not
  // m_IsNew, to choose between adding and updating.
  m_pSchedule.reset();
  m_IsNew = true;
  m_FromGuide = false;
  ResetToDefaults();
  UpdateControls();
}

// Takes ownership of the entry and keeps it until a successful save, or until another hand-over
// replaces it. With a null entry the values on the page stay as they were and Delete is disabled.
void CNewSchedulePage::EditSchedule(std::unique_ptr<ScheduleProgram> entry) {
  m_pSchedule = std::move(entry);
  m_IsNew = false;
  m_FromGuide = false;
  if (m_pSchedule) LoadFromSchedule();
  UpdateControls();
}

// Defaults are set first and the request then overrides them, so whatever the guide leaves empty
// or out of range keeps a usable value. m_FromGuide matters later: a refused parental password
// then abandons the new entry.
void CNewSchedulePage::ScheduleFromGuide(const GuideTimerRequest& request) {
  m_pSchedule.reset();
  m_IsNew = true;
  m_FromGuide = true;
  ResetToDefaults();
  if (!request.name.IsEmpty()) m_RecordName = request.name.Left(255);
  m_StartTime = ZeroSeconds(ZANTITV::SCHEDULE::ScheduleTime(request.start));
  // A length of 0 or one at or above the maximum is ignored, which leaves the configured recording
  // time or, without one, 30 minutes.
  if (request.minutes > 0 && request.minutes < rules::kMaxDurationMinutes) m_Duration = request.minutes;
  // This uid is a wish. FillProgramCombo selects it if the source's list has it enabled, and
  // otherwise replaces it with the first programme listed.
  m_ProgramUid = request.programUid;
  if (request.remind) m_ScheduleKind = ZANTITV::SCHEDULE::kScheduleKindWatch;
  UpdateControls();
}

// Fills a new entry from an earlier recording. The order counts: ResetToDefaults loads the
// device's sources, and SelectSourceByKind can search them only after that.
void CNewSchedulePage::EditRecordingAgain(const RecordingAgain& r) {
  m_pSchedule.reset();
  m_IsNew = true;
  m_FromGuide = false;
  ResetToDefaults();
  if (!r.name.IsEmpty()) m_RecordName = r.name.Left(255);
  m_StartTime = ZeroSeconds(r.start);
  if (r.minutes > 0 && r.minutes < rules::kMaxDurationMinutes) m_Duration = r.minutes;
  // The result is not needed: when no source of that kind exists, the source chosen by
  // ResetToDefaults stays.
  SelectSourceByKind(r.sourceKind);
  m_ProgramUid = r.programUid;
  // Values outside 0 to 2 become 0, a single recording; 1 is weekly and 2 is daily.
  m_RepeatChoice = r.repeatChoice >= 0 && r.repeatChoice <= 2 ? r.repeatChoice : 0;
  // An empty format is allowed, because OnSourceChanged then reads the one configured for the
  // device and source.
  m_RecordFormat = r.format;
  UpdateControls();
}

// With several inputs of one kind the first in the device's order wins. On FALSE the current
// choice is left untouched.
BOOL CNewSchedulePage::SelectSourceByKind(int kind) {
  for (size_t i = 0; i < m_Sources.size(); ++i) {
    if (m_Sources[i].m_SourceKind != kind) continue;
    m_SourceIndex = static_cast<int>(i);
    return TRUE;
  }
  return FALSE;
}

// --- values ---

bool CNewSchedulePage::ResetToDefaults() {
  // Sets built-in values first and then replaces some from the configuration. False means that the
  // configuration or the device key was not available; the members are complete even then, and the
  // callers here go on without checking.
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  CMorlConfigure* config = GetConfigure();
  m_ViewIndex = host != nullptr ? host->views.GetCurrentIndex() : -1;
  m_Sources.clear();
  // DeviceOfView works from m_ViewIndex, so the view has to be set before this line.
  const int device = DeviceOfView();
  if (control != nullptr && device >= 0) m_Sources = control->GetInSources(device, TRUE);
  m_RecordName = zanti::pages::SkinText(GetResHolder(), kDefaultName);
  m_ScheduleKind = 0;
  m_AfterAction = 0;
  m_SourceIndex = 0;
  const int currentKind = host != nullptr ? host->views.GetCurrentSourceKind() : 0;
  InSourceEntry current;
  // When the control reports the current input, kind and number must both match, which tells two
  // inputs of one kind apart. Otherwise the kind shown by the view has to do. Without a match the
  // first source remains.
  const bool known = control != nullptr && device >= 0 && control->GetCurrentInSource(&current, device);
  for (size_t i = 0; i < m_Sources.size(); ++i) {
    const bool same = known ? (m_Sources[i].m_SourceKind == current.m_SourceKind && m_Sources[i].m_Number == current.m_Number)
                            : m_Sources[i].m_SourceKind == currentKind;
    if (same) {
      m_SourceIndex = static_cast<int>(i);
      break;
    }
  }
  m_StbChannel.Empty();
  m_ProgramUid = host != nullptr ? host->tuning.GetCurrentProgramId() : 0;
  m_RepeatChoice = 0;
  for (int& flag : m_DayFlags) flag = 0;
  // The default start is ten minutes after the current full minute: at 14:23:45 it is 14:23:00
  // plus 600 seconds, so 14:33:00.
  m_StartTime = ScheduleTime(ZeroSeconds(ScheduleTime::Now()).GetTime() + 10 * 60);
  m_RecordFormat.Empty();
  m_Duration = 30;
  m_SplitSize = 0;
  m_SavePath.Empty();
  m_AudioMode = 0;
  m_NeedsUpdate = true;
  if (config == nullptr) return false;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(DeviceNameOfView());
  if (key.get() == nullptr) return false;  // the rows stay at their defaults; saving refuses without a device
  // The recording format is configured per source kind, so this has to wait until the source has
  // been chosen.
  if (const InSourceEntry* source = ChosenSource()) config->GetSourceRecord(key, source->m_SourceKind, m_RecordFormat, m_IsRadio);
  DWORD minutes = 0, split = 0;
  // A configured time of 0, or one at or above the maximum, is passed over and the 30 minutes set
  // above stay.
  if (config->GetRecordTime(&minutes) == ERROR_SUCCESS && minutes != 0 && minutes < rules::kMaxDurationMinutes)
    m_Duration = minutes;
  if (config->GetSplitFileSize(&split) == ERROR_SUCCESS) m_SplitSize = static_cast<int>(split);
  config->GetSavedPath(m_SavePath);
  return true;
}

// Copies the held entry into the page's members; the controls follow in UpdateControls. The entry
// itself is not changed until FillSchedule writes back to it.
void CNewSchedulePage::LoadFromSchedule() {
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  const ScheduleProgram& e = *m_pSchedule;
  m_ViewIndex = -1;
  for (int i = 0; host != nullptr && control != nullptr && i < host->views.GetVideoWindowCount(); ++i) {
    // Entries name their device by display name, so the view is found by comparing names. If two
    // views show the same device, the first one is taken, as in FillDeviceCombo.
    if (control->GetDeviceDisplayName(host->views.GetDeviceIdAt(i)) != e.GetDeviceName()) continue;
    m_ViewIndex = i;
    m_Sources = control->GetInSources(host->views.GetDeviceIdAt(i), TRUE);
    break;
  }
  if (m_ViewIndex < 0) m_Sources.clear();  // the device is gone: nothing of another device is offered
  m_RecordName = e.GetRecordName();
  m_ScheduleKind = e.GetScheduleKind();
  m_AfterAction = e.GetAfterAction();
  for (size_t i = 0; i < m_Sources.size(); ++i) {
    if (m_Sources[i].m_SourceKind == e.GetSourceKind() && m_Sources[i].m_Number == e.GetInputNumber()) {
      m_SourceIndex = static_cast<int>(i);
      break;
    }
  }
  // Joins the two stored parts into the text the user types: channel "12" with sub-channel "1"
  // becomes "12.1", and without a sub-channel it stays "12".
  m_StbChannel = e.GetSubChannelText().IsEmpty() ? e.GetChannelText() : e.GetChannelText() + L"." + e.GetSubChannelText();
  m_ProgramUid = e.GetProgramUid();
  m_RepeatChoice = rules::RepeatChoiceOfMode(e.GetRepeatMode());
  // Day flags count for weekly entries alone. Clearing them otherwise lets a later click on weekly
  // start from an empty set, which OnBtnClicked then fills with today.
  for (int k = 0; k < 7; ++k) m_DayFlags[k] = m_RepeatChoice == 1 ? e.GetDayFlag(k) : 0;
  m_StartTime = e.GetStartTime();
  m_RecordFormat = e.GetRecordFormat();
  m_Duration = e.GetDuration();
  m_SplitSize = e.GetSaveValue();
  m_SavePath = e.GetSavePath();
  m_AudioMode = e.GetAudioMode();
  m_NeedsUpdate = true;
}

// Writes all members into the controls. The lists come first, because the handlers called on the
// way may replace a value that is not on offer; the fields that depend on them follow, and
// ShowRows comes last.
void CNewSchedulePage::UpdateControls() {
  if (GetCtrl(kNameEdit) == nullptr) return;  // not shown: the next activation shows the values
  m_SleepSupported = false;
  if (CMorlConfigure* config = GetConfigure()) {
    DWORD sleep = 0;
    // Sleep counts as supported only when the setting can be read and is not 0. The after-action
    // list is built from this flag, and the same flag must be used to turn an item back into an
    // action.
    m_SleepSupported = config->GetIsSleepSupported(&sleep) == ERROR_SUCCESS && sleep != 0;
  }
  if (CBitmapComboBox* devices = Combo(kDeviceCombo)) {
    // The selection is cleared first, so an entry whose device is gone shows no device instead of
    // the one shown before.
    devices->SetCurSel(-1);
    for (int i = 0; i < devices->GetCount(); ++i)
      if (static_cast<int>(devices->GetItemData(i)) == m_ViewIndex) devices->SetCurSel(i);
  }
  m_StbInputKind = ReadStbInputKind(DeviceNameOfView());
  FillSourceCombo();
  if (CWnd* name = GetCtrl(kNameEdit)) name->SetWindowText(m_RecordName);
  if (CWnd* stb = GetCtrl(kStbEdit)) stb->SetWindowText(m_StbChannel);
  if (CBitmapComboBox* kind = Combo(kKindCombo)) kind->SetCurSel(rules::ItemOfKind(m_ScheduleKind));
  if (CBitmapComboBox* after = Combo(kAfterCombo)) {
    after->ResetContent();
    for (int text : rules::AfterActionTextIds(m_SleepSupported)) after->AddString(zanti::pages::SkinText(GetResHolder(), text));
    // An action this machine cannot take is shown and kept as none.
    const int item = rules::ItemOfAfterAction(m_AfterAction, m_SleepSupported);
    m_AfterAction = rules::AfterActionOfItem(item, m_SleepSupported);
    after->SetCurSel(item);
  }
  // The handlers are called directly to bring the dependent controls in line with the selections
  // made above. OnSourceChanged in turn refills the programme, format and audio lists.
  OnKindChanged();
  OnSourceChanged();
  // CheckRadioButton checks one button and clears the rest of the id range, so the weekly button's
  // id must lie between those of once and daily.
  if (CWnd* frame = GetFrameWnd()) frame->CheckRadioButton(kOnce, kDaily, m_RepeatChoice == 1 ? kWeekly : m_RepeatChoice == 2 ? kDaily : kOnce);
  // A daily entry has neither a date nor days to choose, so the button and its label are greyed
  // out.
  EnableCtrl(kDateButton, m_RepeatChoice != 2);
  EnableCtrl(kDateLabel, m_RepeatChoice != 2);
  if (m_RepeatChoice == 1) {
    UpdateDaysText();
  } else {
    ShowDateText();
  }
  const std::tm start = Fields(m_StartTime);
  SetNumber(kStartHour, start.tm_hour);
  SetNumber(kStartMinute, start.tm_min);
  // The duration is kept in minutes and shown in two fields: 95 becomes 1 and 35.
  SetNumber(kDurationHours, m_Duration / 60);
  SetNumber(kDurationMinutes, m_Duration % 60);
  if (auto* split = dynamic_cast<CCheckBox*>(GetCtrl(kSplitCheck))) split->SetCheck(m_SplitSize != 0 ? 1 : 0);
  if (CBitmapComboBox* sizes = Combo(kSplitCombo)) {
    // Item 0 is 650 MB, item 1 is 4096 MB and item 2 is a free size. A stored 2000 therefore
    // selects item 2 and opens the edit field below.
    sizes->SetCurSel(m_SplitSize == 0 || m_SplitSize == 650 ? 0 : m_SplitSize == 4096 ? 1 : 2);
    EnableCtrl(kSplitCombo, m_SplitSize != 0);
  }
  EnableCtrl(kSplitEdit, m_SplitSize != 0 && m_SplitSize != 650 && m_SplitSize != 4096);
  // With splitting off the greyed field still shows 650, the size that OnSplitSizeChoice starts
  // from.
  SetNumber(kSplitEdit, m_SplitSize != 0 ? m_SplitSize : 650);
  if (CWnd* folder = GetCtrl(kFolderEdit)) folder->SetWindowText(m_SavePath);
  UpdateRemainTime();
  // Deleting needs an entry handed over by EditSchedule; a new one has nothing filed yet.
  EnableCtrl(kDelete, !m_IsNew && m_pSchedule != nullptr);
  ShowRows();
}

// --- activation ---

void CNewSchedulePage::InitLayout() {
  CMorlPage::InitLayout();
  const PageHost* host = Host();
  const int aspect = host != nullptr ? host->views.GetAspectRatioType() : 0;
  struct Vertical {
    int bkTop, bkBottom, top, bottom, height, monthTop, monthBottom;
  };
  // One row for each aspect ratio type; a type outside 0 to 3 uses row 0. The height is one more
  // than bottom minus top, as in 883 - 312 + 1 = 572.
  constexpr Vertical kByAspect[4] = {{300, 929, 312, 883, 572, 893, 922},
                                     {300, 929, 312, 883, 572, 893, 922},
                                     {181, 710, 190, 673, 484, 678, 707},
                                     {234, 775, 246, 737, 492, 742, 771}};
  const Vertical& v = kByAspect[aspect >= 0 && aspect < 4 ? aspect : 0];
  const bool rtl = zanti::pages::PageLanguage(*this) == kArabic;
  // The other placement is the same block moved 397 units to the left: 432 becomes 35, 444 becomes
  // 47 and 978 becomes 581. All three rectangles must move together, or the calendar slips off its
  // background.
  m_CalendarBkRect.SetRect(rtl ? 35 : 432, v.bkTop, rtl ? 848 : 1245, v.bkBottom);
  m_CalendarRect.SetRect(rtl ? 47 : 444, v.top, rtl ? 835 : 1232, v.bottom);
  m_MonthRect.SetRect(rtl ? 581 : 978, v.monthTop, rtl ? 757 : 1154, v.monthBottom);
  m_CalendarSize = CSize(789, v.height);
}

// Called with TRUE on activation and FALSE on deactivation; the two calls have to stay paired.
void CNewSchedulePage::Dress(BOOL on) { zanti::record::DressFamilyPage(*this, on, m_IsRadio); }

// Prepares the lists that do not depend on an entry, then the rows, then the values.
// UpdateControls needs the device items and the rows in place, so it comes last.
BOOL CNewSchedulePage::Activated() {
  const PageHost* host = Host();
  if (host != nullptr) host->session.ShowLoading(true);
  if (!CMorlPage::Activated()) {
    // The loading display was switched on before the base call, so each way out has to switch it
    // off again.
    if (host != nullptr) host->session.ShowLoading(false);
    return FALSE;
  }
  Dress(TRUE);
  // These three buttons belong to an open calendar, and none is open yet.
  for (UINT id : {kNextMonth, kPrevMonth, kCloseCalendar}) ShowCtrl(id, SW_HIDE);
  // The same limit of 255 characters is applied again with Left wherever the name is read back.
  if (auto* name = dynamic_cast<CEditControl*>(GetCtrl(kNameEdit))) name->m_nMaxLength = 255;
  if (auto* stb = dynamic_cast<CEditControl*>(GetCtrl(kStbEdit))) stb->m_nMaxLength = rules::kMaxStbChannelLength;
  if (!m_IsRadio) SetCtrlText(kProgramCaption, kChannelCaption);
  if (CBitmapComboBox* kind = Combo(kKindCombo)) {
    // The order of these texts must match rules::ItemOfKind and rules::KindOfItem, which translate
    // between item number and kind.
    kind->ResetContent();
    for (int text : {228, 229, 230}) kind->AddString(zanti::pages::SkinText(GetResHolder(), text));
  }
  if (CBitmapComboBox* sizes = Combo(kSplitCombo)) {
    // Three items in the order that UpdateControls and OnSplitSizeChoice expect: 650 MB, 4096 MB,
    // free size.
    sizes->ResetContent();
    for (int text : {208, 209, 210}) sizes->AddString(zanti::pages::SkinText(GetResHolder(), text));
  }
  // DT_PATH_ELLIPSIS shortens a long path in the middle when it is drawn, so the last folder stays
  // readable; the text itself is unchanged.
  if (auto* folder = dynamic_cast<CCommonControl*>(GetCtrl(kFolderEdit))) folder->m_nTextFormat |= DT_PATH_ELLIPSIS;
  FillDeviceCombo();
  BuildRows();
  if (m_NeedsUpdate) UpdateControls();
  if (host != nullptr) host->session.ShowLoading(false);
  return TRUE;
}

// Takes down an open calendar without applying it. The windows are destroyed before their objects
// are released and before the base class deactivates the page whose frame they are children of.
void CNewSchedulePage::Deactivated() {
  if (m_pCalendar && m_pCalendar->GetSafeHwnd() != nullptr) m_pCalendar->DestroyWindow();
  if (m_pMonthLabel && m_pMonthLabel->GetSafeHwnd() != nullptr) m_pMonthLabel->DestroyWindow();
  m_pCalendar.reset();
  m_pMonthLabel.reset();
  m_pCalendarBk.reset();
  m_HiddenCtrls.clear();
  ClearScrollRows();
  m_Rows.clear();
  Dress(FALSE);
  CMorlPage::Deactivated();
}

// Registers the visible rows with the scrolling base class and mirrors their captions in m_Rows.
// The two lists must be cleared and filled together, because ScrollToRow compares positions in
// m_Rows with the base's anchor.
void CNewSchedulePage::BuildRows() {
  ClearScrollRows();
  m_Rows.clear();
  const bool watch = m_ScheduleKind == ZANTITV::SCHEDULE::kScheduleKindWatch;
  for (const RowSpec& row : RowSpecs()) {
    const bool shown = !(row.recording && watch);
    if (!shown) {
      // A row left out is unknown to the scrolling code, so nothing else would hide its controls.
      ShowCtrl(row.caption, SW_HIDE);
      for (UINT id : row.companions) ShowCtrl(id, SW_HIDE);
      continue;
    }
    AddScrollRow(row.caption, row.companions);
    m_Rows.push_back(row.caption);
  }
  // The band ends at the top edge of the scroll-down button, taken from the control list so that
  // it follows the skin.
  if (CUiCtrlList* list = GetCtrlList()) {
    const int index = list->FindCtrlIndex(kRowsDown);
    if (index >= 0) SetScrollAreaBottom(list->GetAt(index)->y);
  }
  ShowRows();
}

// The programme row has two fields in one place and lists both as companions, so ShowStbField has
// to settle which one shows after the rows have been updated.
void CNewSchedulePage::ShowRows() {
  UpdateScrollRows();
  ShowStbField(IsStbChosen());
}

// Rebuilds the rows only when the choice moves to or from a watch entry, as that alone changes
// which rows exist. The comparison needs the old kind, so it comes before the assignment.
void CNewSchedulePage::OnKindChanged() {
  CBitmapComboBox* kind = Combo(kKindCombo);
  if (kind == nullptr || kind->GetCurSel() < 0) return;
  const int chosen = rules::KindOfItem(kind->GetCurSel());
  const bool rebuild = (chosen == ZANTITV::SCHEDULE::kScheduleKindWatch) != (m_ScheduleKind == ZANTITV::SCHEDULE::kScheduleKindWatch);
  m_ScheduleKind = chosen;
  // The rows keep their display order whichever kind is chosen.
  if (rebuild) BuildRows();
  // Watching has no follow-up action to choose, so the list is greyed out.
  EnableCtrl(kAfterCombo, chosen != ZANTITV::SCHEDULE::kScheduleKindWatch);
  ShowStbField(IsStbChosen());
}

// --- lists ---

int CNewSchedulePage::DeviceOfView() const {
  const PageHost* host = Host();
  if (host == nullptr || m_ViewIndex < 0 || m_ViewIndex >= host->views.GetVideoWindowCount()) return -1;
  return host->views.GetDeviceIdAt(m_ViewIndex);
}

// Gives an empty name without a device. The cast is there because GetControl cannot be called on a
// const page; nothing is changed through it.
CString CNewSchedulePage::DeviceNameOfView() const {
  const int device = DeviceOfView();
  CMorlControl* control = const_cast<CNewSchedulePage*>(this)->GetControl();
  return device >= 0 && control != nullptr ? control->GetDeviceDisplayName(device) : CString();
}

// Returns a pointer into m_Sources, or null. It is valid until that vector is filled anew, so it
// must not be kept across a change of device.
const InSourceEntry* CNewSchedulePage::ChosenSource() const {
  return m_SourceIndex >= 0 && m_SourceIndex < static_cast<int>(m_Sources.size()) ? &m_Sources[static_cast<size_t>(m_SourceIndex)]
                                                                                 : nullptr;
}

// Without a source the kind is 0, so callers can pass the result straight to the tests for source
// kinds.
int CNewSchedulePage::ChosenSourceKind() const {
  const InSourceEntry* source = ChosenSource();
  return source != nullptr ? source->m_SourceKind : 0;
}

void CNewSchedulePage::FillDeviceCombo() {
  CBitmapComboBox* devices = Combo(kDeviceCombo);
  const PageHost* host = Host();
  CMorlControl* control = GetControl();
  if (devices == nullptr || host == nullptr || control == nullptr) return;
  devices->ResetContent();
  std::vector<CString> listed;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    const CString name = control->GetDeviceDisplayName(host->views.GetDeviceIdAt(i));
    // Several views can show the same device. It is listed once, under the first such view, and
    // views without a device name are left out.
    if (name.IsEmpty() || std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
    listed.push_back(name);
    CardInfo info;
    CString text = name;
    if (control->GetCardInfo(host->views.GetDeviceIdAt(i), &info, FALSE) && !info.GetDeviceName().IsEmpty())
      text = info.GetDeviceName();
    const int item = devices->AddString(text);
    // The item carries the view index, not its own position, since skipped views make the two
    // differ. OnDeviceChanged and UpdateControls read it back.
    if (item >= 0) devices->SetItemData(item, static_cast<DWORD_PTR>(i));
  }
}

// Moves the page to another device: its sources replace the old ones and the first is chosen. The
// control must be available, as the inputs come from it.
void CNewSchedulePage::OnDeviceChanged() {
  CBitmapComboBox* devices = Combo(kDeviceCombo);
  CMorlControl* control = GetControl();
  if (devices == nullptr || devices->GetCurSel() < 0 || control == nullptr) return;
  m_ViewIndex = static_cast<int>(devices->GetItemData(devices->GetCurSel()));
  const int device = DeviceOfView();
  m_Sources = device >= 0 ? control->GetInSources(device, TRUE) : std::vector<InSourceEntry>{};
  m_SourceIndex = 0;
  // Emptied so that OnSourceChanged takes the new device's configured format and does not carry
  // over one chosen for the old device.
  m_RecordFormat.Empty();
  m_StbInputKind = ReadStbInputKind(DeviceNameOfView());
  FillSourceCombo();
  OnSourceChanged();
}

// Lists the sources that have a text and keeps m_SourceIndex on one of them. Sources without a
// text are skipped, so each item carries its index into m_Sources.
void CNewSchedulePage::FillSourceCombo() {
  CBitmapComboBox* sources = Combo(kSourceCombo);
  if (sources == nullptr) return;
  sources->ResetContent();
  CResHolder* res = GetResHolder();
  for (size_t i = 0; i < m_Sources.size(); ++i) {
    const InSourceEntry& s = m_Sources[i];
    const std::vector<int> ids = rules::SourceTextIds(s.m_SourceKind, m_IsRadio);
    if (ids.empty()) continue;
    CString text;
    if (ids.size() == 2) {
      // Two texts are joined as "first(second)"; a single text falls back to the input's own name
      // when the skin has none.
      text.Format(L"%s(%s)", zanti::pages::SkinText(res, ids[0]).GetString(), zanti::pages::SkinText(res, ids[1]).GetString());
    } else {
      text = zanti::pages::SkinText(res, ids[0]);
      if (text.IsEmpty()) text = s.m_Name;
    }
    int sameKind = 0;
    // The count includes the source itself, so a number is added from two inputs of a kind
    // upwards: inputs 1 and 2 end in " 1" and " 2", while a single input stays without a number.
    for (const InSourceEntry& other : m_Sources) sameKind += other.m_SourceKind == s.m_SourceKind ? 1 : 0;
    if (sameKind > 1) {
      CString number;
      number.Format(L" %d", s.m_Number);
      text += number;
    }
    const int item = sources->AddString(text);
    if (item < 0) continue;
    sources->SetItemData(item, static_cast<DWORD_PTR>(i));
    if (static_cast<int>(i) == m_SourceIndex) sources->SetCurSel(item);
  }
  // When the wanted source is not listed, the first item is taken, and the member is changed with
  // it so that the display and the saved value agree.
  if (sources->GetCurSel() < 0 && sources->GetCount() > 0) {
    sources->SetCurSel(0);
    m_SourceIndex = static_cast<int>(sources->GetItemData(0));
  }
}

// Brings everything that depends on the source up to date: format, programmes, audio and the
// visible fields. It is used both for a user's choice and by UpdateControls.
void CNewSchedulePage::OnSourceChanged() {
  CBitmapComboBox* sources = Combo(kSourceCombo);
  if (sources != nullptr && sources->GetCurSel() >= 0) m_SourceIndex = static_cast<int>(sources->GetItemData(sources->GetCurSel()));
  // Cleared here and not in FillProgramCombo, because an external input never gets that far and
  // must not keep the last source's programmes.
  if (CBitmapComboBox* programs = Combo(kProgramCombo)) programs->ResetContent();
  const InSourceEntry* source = ChosenSource();
  CMorlConfigure* config = GetConfigure();
  // A format already set, such as that of an edited entry, is kept. Callers that want the
  // configured one empty the member first.
  if (m_RecordFormat.IsEmpty() && source != nullptr && config != nullptr) {
    if (const zanti::config::DeviceKey key = config->OpenDeviceKey(DeviceNameOfView()); key.get() != nullptr)
      config->GetSourceRecord(key, source->m_SourceKind, m_RecordFormat, m_IsRadio);
  }
  FillFormatCombo();
  if (source != nullptr && !IsExternalVideoSource(source->m_SourceKind)) {
    FillProgramCombo(*source);
  } else {
    // An external video input has no programme list; FillSchedule takes the disabled list as no
    // programme.
    EnableCtrl(kProgramCombo, FALSE);
  }
  FillAudioCombo();
  ShowRows();
}

// Lists the enabled programmes of the source and selects m_ProgramUid. The path read here is kept
// in m_ChannelListPath, because FillSchedule files it with the entry.
void CNewSchedulePage::FillProgramCombo(const InSourceEntry& source) {
  CBitmapComboBox* programs = Combo(kProgramCombo);
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (programs == nullptr || config == nullptr || host == nullptr) return;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(DeviceNameOfView());
  if (key.get() == nullptr) return;
  m_ChannelListPath.Empty();
  config->GetProgramInfoFileName(key, source.m_SourceKind, m_ChannelListPath, m_IsRadio ? 1 : 0);
  ZANTITV::PROGRAM::ProgramCollector* collector = host->tuning.GetProgramCollector();
  ZANTITV::PROGRAM::ProgramInfos* list = nullptr;
  // The collector reports an unknown list by throwing. That is an ordinary case here and ends in a
  // disabled list.
  try {
    if (collector != nullptr) list = collector->FindProgramInfos(m_ChannelListPath);
  } catch (const std::invalid_argument&) {
    list = nullptr;  // no list for this source yet
  }
  EnableCtrl(kProgramCombo, list != nullptr);
  if (list == nullptr) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    const ZANTITV::PROGRAM::BaseProgramInfo* p = list->GetAt(i);
    if (p == nullptr || !p->GetEnable()) continue;
    CString text;
    text.Format(L"%s : %s", p->GetChNo().GetString(), p->GetDisplayName().GetString());
    const int item = programs->AddString(text);
    if (item < 0) continue;
    // The uid passes through unsigned so that a negative one is not sign-extended into a wider
    // DWORD_PTR; the readers cast it back to int.
    programs->SetItemData(item, static_cast<DWORD_PTR>(static_cast<unsigned>(p->GetUid())));
    if (p->GetUid() == m_ProgramUid) programs->SetCurSel(item);
  }
  // A uid that is not among the enabled programmes is replaced by the first one, in the list and
  // in the member alike.
  if (programs->GetCurSel() < 0 && programs->GetCount() > 0) {
    programs->SetCurSel(0);
    m_ProgramUid = static_cast<int>(programs->GetItemData(0));
  }
}

// Without a selection the uid becomes 0. The user is asked to choose only for analog TV and
// digital sources, since other inputs have no channels.
void CNewSchedulePage::OnProgramChanged() {
  CBitmapComboBox* programs = Combo(kProgramCombo);
  if (programs == nullptr || programs->GetCurSel() < 0) {
    m_ProgramUid = 0;
    const int kind = ChosenSourceKind();
    if (IsAnalogTvSource(kind) || IsDigitalSource(kind)) Message(kChooseChannel, kCaption);
    return;
  }
  m_ProgramUid = static_cast<int>(programs->GetItemData(programs->GetCurSel()));
}

// Shows the programme list or the set-top box field, or neither when the row is hidden. The
// caption's visibility tells whether the row lies in the band, so it has to be up to date before
// this is called.
void CNewSchedulePage::ShowStbField(bool stb) {
  const bool rowShown = GetCtrl(kProgramCaption) != nullptr && GetCtrl(kProgramCaption)->IsWindowVisible();
  stb = stb && !m_IsRadio;
  ShowCtrl(kProgramCombo, stb || !rowShown ? SW_HIDE : SW_SHOW);
  ShowCtrl(kStbEdit, stb && rowShown ? SW_SHOW : SW_HIDE);
  EnableCtrl(kStbEdit, stb);
}

void CNewSchedulePage::OnScrollTimer() {
  CMorlPage::OnScrollTimer();
  // The rows shown move with the band; the programme row shows one of its two fields.
  if (!IsScrolling()) ShowStbField(IsStbChosen());
}

// Looks in the current user's registry for the input that the IR blaster set-up names for this
// device. 0 means none, as for a device without a blaster key.
int CNewSchedulePage::ReadStbInputKind(const CString& displayName) const {
  const CString subkey = BlasterName(displayName);
  if (subkey.IsEmpty()) return 0;
  CRegKey device;
  const CString path = CString(zoutside::irblaster::kDeviceKey) + L"\\" + subkey;
  if (device.Open(HKEY_CURRENT_USER, path, KEY_READ) != ERROR_SUCCESS) return 0;
  CRegKey app;
  if (app.Open(device, zoutside::irblaster::kApplication, KEY_READ) != ERROR_SUCCESS) return m_StbInputKind;
  CString value;
  if (app.QueryStringValue(L"InputSource", value) != ERROR_SUCCESS) return m_StbInputKind;
  // The set-up tool writes a small number; anything else names no input.
  if (value.IsEmpty() || value.GetLength() > 3) return 0;
  for (int i = 0; i < value.GetLength(); ++i)
    if (value[i] < L'0' || value[i] > L'9') return 0;
  return static_cast<int>(wcstol(value, nullptr, 10));
}

// Builds the format list from the kind of source and what the chosen card supports. The combo and
// m_FormatItems are cleared before the checks, so an early return leaves both empty and in step.
void CNewSchedulePage::FillFormatCombo() {
  CBitmapComboBox* formats = Combo(kFormatCombo);
  CMorlControl* control = GetControl();
  CMorlConfigure* config = GetConfigure();
  const PageHost* host = Host();
  if (formats != nullptr) formats->ResetContent();
  m_FormatItems.clear();
  const InSourceEntry* source = ChosenSource();
  const int device = DeviceOfView();
  if (formats == nullptr || source == nullptr || control == nullptr || config == nullptr || device < 0) return;
  m_SourceKind = source->m_SourceKind;
  const zanti::config::DeviceKey key = config->OpenDeviceKey(DeviceNameOfView());
  DWORD ntsc = 0;
  if (key.get() != nullptr) config->GetIsNTSC(key, &ntsc);
  const rules::FormatClass formatClass = rules::FormatClassOf(m_SourceKind);
  // Asks the card whether it can record with the stored profile of that name. A profile that
  // cannot be read counts as unsupported, and HD inputs use a query of their own.
  const auto supported = [&](LPCWSTR name) {
    zanti::config::RecordFormatProfile profile;
    if (config->GetRecordFormat(name, profile) != ERROR_SUCCESS) return false;
    zoutside::engine::RecordParamsBytes block;
    // The control takes raw bytes, so the destination must hold at least kSize of them.
    std::memcpy(block.bytes, profile.data(), zanti::config::RecordFormatProfile::kSize);
    return formatClass == rules::kFormatsHdInput ? control->IsRecordFormatSupportedEx(device, ntsc != 0, block, TRUE) != 0
                                                 : control->IsRecordFormatSupported(device, ntsc != 0, block, FALSE) != 0;
  };
  rules::ProfileSupport support;
  LONG mask = 0;
  // Analog cards answer with one mask of formats, while digital and HD sources are asked profile
  // by profile. A failed mask query leaves no bits set.
  if (formatClass == rules::kFormatsAnalog) {
    if (!control->GetCardSupportFormat(device, &mask)) mask = 0;
  } else if (formatClass == rules::kFormatsDigital || formatClass == rules::kFormatsHdInput) {
    support.h264 = supported(formatClass == rules::kFormatsHdInput ? L"H.264_HD" : L"H.264_DTV");
    support.ipod = supported(L"iPod");
    support.iphone = supported(L"iPhone");
    support.ipad = supported(L"iPad");
    support.appletv = supported(L"AppleTV");
    // These two profiles apply to HD inputs alone; for other sources their flags keep their
    // default.
    if (formatClass == rules::kFormatsHdInput) {
      support.mpeg2Hd = supported(L"MPEG2_HD");
      support.aviHd = supported(L"AVI_HD");
    }
  }
  CardInfo current;
  const bool atsc = host != nullptr && host->views.GetCardInfo(host->views.GetCurrentDeviceId(), &current, TRUE) && current.HasATSC();
  m_FormatItems = rules::FormatsOf(m_SourceKind, m_IsRadio, mask, atsc, support);
  m_FormatClass = formatClass;
  CResHolder* res = GetResHolder();
  // Items are added in the order of m_FormatItems, so the combo's position serves as the index
  // into it. OnFormatChanged relies on that.
  for (const rules::FormatItem& item : m_FormatItems)
    formats->AddString(item.literal != nullptr ? CString(item.literal) : zanti::pages::SkinText(res, item.textId));
  CString configured;
  if (key.get() != nullptr) config->GetSourceRecord(key, m_SourceKind, configured, m_IsRadio);
  // The entry's own format when this list offers it, else the device's.
  int index = -1;
  for (size_t i = 0; i < m_FormatItems.size() && index < 0; ++i)
    if (!m_RecordFormat.IsEmpty() && m_FormatItems[i].name == m_RecordFormat) index = static_cast<int>(i);
  // The configured format decides only when the entry's own is empty or not offered here.
  if (index < 0) index = rules::DefaultFormatIndex(m_FormatItems, configured);
  if (m_FormatItems.empty()) index = -1;
  formats->SetCurSel(index);
  // Takes the selected name into m_RecordFormat, which may replace one that this source does not
  // offer, and refreshes the remaining time.
  OnFormatChanged();
}

void CNewSchedulePage::OnFormatChanged() {
  CBitmapComboBox* formats = Combo(kFormatCombo);
  if (formats != nullptr && formats->GetCurSel() >= 0 && formats->GetCurSel() < static_cast<int>(m_FormatItems.size())) {
    const CString& name = m_FormatItems[static_cast<size_t>(formats->GetCurSel())].name;
    // An item may have no name of its own; the format then stays as it was.
    if (!name.IsEmpty()) m_RecordFormat = name;
  }
  UpdateRemainTime();
}

// Works out how many minutes fit into the free space of the save folder at the format's byte rate.
// The result stays empty when the profile or the free space cannot be read, and FillSchedule then
// skips its check for room.
void CNewSchedulePage::UpdateRemainTime() {
  CMorlConfigure* config = GetConfigure();
  zanti::config::RecordFormatProfile profile;
  const bool read = config != nullptr && config->GetRecordFormat(m_RecordFormat, profile) == ERROR_SUCCESS;
  const std::optional<uint64_t> free = rules::FreeBytesOf(m_SavePath);
  m_RemainMinutes = read && free ? rules::RemainMinutes(*free, rules::FormatBytesPerSecond(m_RecordFormat, profile))
                                 : std::nullopt;
  // An AVI recording's rate depends on the codec: its time is never promised.
  if (m_RecordFormat == L"AVI") m_RemainMinutes.reset();
  CString text = zanti::pages::SkinText(GetResHolder(), kUnknownTime);
  if (m_RemainMinutes) {
    // 150 minutes are shown as 2 hours and 30 minutes.
    text = rules::FormatSkinInts(zanti::pages::SkinText(GetResHolder(), kTimeLeft),
                                 {static_cast<long long>(*m_RemainMinutes / 60), static_cast<long long>(*m_RemainMinutes % 60)});
  }
  if (CWnd* label = GetCtrl(kRemainLabel)) {
    label->SetWindowText(text);
    label->Invalidate(FALSE);
  }
}

// Fills the audio list for the chosen source. Each item carries the mode that is stored in the
// entry, with 0 for automatic.
void CNewSchedulePage::FillAudioCombo() {
  CBitmapComboBox* audio = Combo(kAudioCombo);
  if (audio == nullptr) return;
  audio->ResetContent();
  const int kind = ChosenSourceKind();
  CResHolder* res = GetResHolder();
  const auto add = [&](const CString& text, int data) {
    const int item = audio->AddString(text);
    if (item >= 0) audio->SetItemData(item, static_cast<DWORD_PTR>(data));
  };
  if (IsAnalogTvSource(kind)) {
    EnableCtrl(kAudioCombo, TRUE);
    add(zanti::pages::SkinText(res, kAuto), 0);
    CMorlConfigure* config = GetConfigure();
    const PageHost* host = Host();
    CMorlControl* control = GetControl();
    DWORD country = 0;
    if (config != nullptr) {
      if (const zanti::config::DeviceKey key = config->OpenDeviceKey(DeviceNameOfView()); key.get() != nullptr)
        config->GetCountryCode(key, &country);
    }
    ZANTITV::PROGRAM::ProgramCollector* collector = host != nullptr ? host->tuning.GetProgramCollector() : nullptr;
    LONG offered = 0;
    // The modes of the chosen device, not of whichever device the frame shows.
    const int device = DeviceOfView();
    if (collector != nullptr && control != nullptr && device >= 0 && control->GetAvailableTVAudioModes(device, &offered)) {
      // What is listed depends on both the country's audio standard and the modes the device
      // offers. When either cannot be asked, automatic is the sole choice.
      for (const rules::AudioItem& item : rules::AnalogAudioItems(collector->GetCountryAudioStandard(static_cast<int>(country)), offered))
        add(zanti::pages::SkinText(res, item.textId), item.data);
    }
  } else if (IsDigitalSource(kind) && kind != SOURCE_ATSC_QAM) {
    EnableCtrl(kAudioCombo, TRUE);
    add(zanti::pages::SkinText(res, kAuto), 0);
    // For digital sources the data is the track number, 1 to 4, on top of the automatic 0.
    for (int n = 1; n <= 4; ++n) add(rules::FormatSkinInts(zanti::pages::SkinText(res, kTrack), {n}), n);
  } else if (kind != SOURCE_ATSC_QAM && kind != SOURCE_DSUB) {
    EnableCtrl(kAudioCombo, FALSE);
  }
  for (int i = 0; i < audio->GetCount(); ++i)
    if (static_cast<int>(audio->GetItemData(i)) == m_AudioMode) audio->SetCurSel(i);
  // A mode this source does not offer gives way to the first item, and the member follows. An
  // empty list leaves the member alone.
  if (audio->GetCurSel() < 0 && audio->GetCount() > 0) {
    audio->SetCurSel(0);
    m_AudioMode = static_cast<int>(audio->GetItemData(0));
  }
}

// Unchecking greys out the fields but keeps m_SplitSize, so checking again starts from it.
// FillSchedule reads the check box itself and stores 0 when it is off.
void CNewSchedulePage::OnSplitChecked() {
  auto* check = dynamic_cast<CCheckBox*>(GetCtrl(kSplitCheck));
  const bool on = check != nullptr && check->GetCheck() != 0;
  EnableCtrl(kSplitCombo, on);
  if (on) {
    OnSplitSizeChoice();
  } else {
    EnableCtrl(kSplitEdit, FALSE);
  }
}

void CNewSchedulePage::OnSplitSizeChoice() {
  CBitmapComboBox* sizes = Combo(kSplitCombo);
  const int item = sizes != nullptr ? sizes->GetCurSel() : 0;
  // No selection counts as the first item.
  if (item == 0 || item < 0) m_SplitSize = 650;
  if (item == 1) m_SplitSize = 4096;
  // The free choice starts from the size already set: after 4096 the field opens with 4096, ready
  // to be edited.
  if (item == 2 && m_SplitSize == 0) m_SplitSize = 650;
  EnableCtrl(kSplitEdit, item == 2);
  SetNumber(kSplitEdit, m_SplitSize);
}

// Runs when the field loses focus. The upper limit comes from the file system of the folder in the
// edit field, so the same size may be accepted for one folder and refused for another.
void CNewSchedulePage::OnSplitSizeEdited() {
  DWORD maxMb = 0;
  CString folder = CtrlText(kFolderEdit);
  if (!GetFileSystemMaxFileSize(folder, &maxMb)) return;  // an unknown file system takes nothing over
  if (const std::optional<int> size = rules::AcceptSplitSize(CtrlText(kSplitEdit), maxMb)) {
    m_SplitSize = *size;
    return;
  }
  const PageHost* host = Host();
  if (host != nullptr) {
    CResHolder* res = GetResHolder();
    host->boxes.ShowMessageBox(rules::FormatSkinInts(zanti::pages::SkinText(res, kValueRange), {rules::kMinSplitMb, maxMb}),
                               zanti::pages::SkinText(res, kSplitCaption), MB_OK, nullptr, FALSE);
  }
  // A refused size is replaced by the last accepted one, and the focus goes back so that the user
  // can correct it.
  SetNumber(kSplitEdit, m_SplitSize);
  if (CWnd* edit = GetCtrl(kSplitEdit)) edit->SetFocus();
}

// The folder page is given the address of m_SavePath to write its result to, so this page has to
// outlive it.
void CNewSchedulePage::OnBrowseFolder() {
  CPageLinker* linker = GetLinker();
  if (linker == nullptr || !linker->ActivatePage(kFolderPage, 0)) return;
  if (auto* chooser = dynamic_cast<CFolderPage*>(linker->GetActivePage())) {
    chooser->SetResultTarget(&m_SavePath, 0);
    chooser->BrowseFolder(m_SavePath);
  }
  if (const PageHost* host = Host()) host->window.Invalidate(FALSE);
}

// Takes over a typed folder if it is valid; otherwise it shows a message and puts the last
// accepted path back. The remaining time is worked out again, as another folder may be on another
// drive.
void CNewSchedulePage::OnSaveFolderEdited() {
  CString text = CtrlText(kFolderEdit);
  if (text != m_SavePath) {
    if (IsValidFolder(text, TRUE)) {
      m_SavePath = text;
    } else {
      Message(kBadFolder, kFolderCaption);
    }
  }
  if (CWnd* folder = GetCtrl(kFolderEdit)) {
    folder->SetWindowText(m_SavePath);
    folder->Invalidate(FALSE);
  }
  UpdateRemainTime();
}

// Replaces one part of the start time and keeps the date and the other part. Any id but the hour
// field's is taken as the minute.
void CNewSchedulePage::OnStartEdited(UINT id) {
  const std::tm start = Fields(m_StartTime);
  if (id == kStartHour) {
    if (const std::optional<int> hour = rules::AcceptHour(CtrlText(id))) m_StartTime = WithClock(m_StartTime, *hour, start.tm_min);
  } else if (const std::optional<int> minute = rules::AcceptMinute(CtrlText(id))) {
    m_StartTime = WithClock(m_StartTime, start.tm_hour, *minute);
  }
  // The fields are written back from the stored time in both cases, so refused input disappears
  // and accepted input takes its normal form.
  const std::tm now = Fields(m_StartTime);
  SetNumber(kStartHour, now.tm_hour);
  SetNumber(kStartMinute, now.tm_min);
}

// Hours and minutes are judged together, so a change to either reads both. When they are refused,
// the old duration reappears in both fields: 95 as 1 and 35.
void CNewSchedulePage::OnDurationEdited() {
  if (const std::optional<int64_t> minutes = rules::AcceptDuration(CtrlText(kDurationHours), CtrlText(kDurationMinutes)))
    m_Duration = *minutes;
  SetNumber(kDurationHours, m_Duration / 60);
  SetNumber(kDurationMinutes, m_Duration % 60);
}

// --- saving ---

bool CNewSchedulePage::NeedsParentalPassword() const {
  CMorlConfigure* config = const_cast<CNewSchedulePage*>(this)->GetConfigure();
  const PageHost* host = Host();
  if (config == nullptr || host == nullptr) return false;
  DWORD blocking = 0, country = 0;
  // With blocking off, or its setting unreadable, there is no need to look up the country and no
  // password is asked for.
  if (config->GetVChipTVBlocking(&blocking) != ERROR_SUCCESS || blocking == 0) return false;
  if (const zanti::config::DeviceKey key = config->OpenDeviceKey(host->views.GetCurrentDeviceName()); key.get() != nullptr)
    config->GetCountryCode(key, &country);
  const int kind = ChosenSourceKind();
  return (kind == SOURCE_ATSC && (country == 1 || country == 2)) || (kind == SOURCE_DVBT && country == 61);
}

// Moves the page's values into the entry and tells whether it may be filed; each refusal has shown
// its message by then. The source and channel checks come before the first setter, so failing them
// leaves the entry as it was.
bool CNewSchedulePage::FillSchedule(ScheduleProgram& entry) {
  // Kind, action and name are read again from the controls, so that saving does not depend on a
  // change message having arrived first.
  if (CBitmapComboBox* kind = Combo(kKindCombo); kind != nullptr && kind->GetCurSel() >= 0)
    m_ScheduleKind = rules::KindOfItem(kind->GetCurSel());
  if (CBitmapComboBox* after = Combo(kAfterCombo); after != nullptr && after->GetCurSel() >= 0)
    m_AfterAction = rules::AfterActionOfItem(after->GetCurSel(), m_SleepSupported);
  m_RecordName = CtrlText(kNameEdit).Left(255);
  const InSourceEntry* source = ChosenSource();
  const int device = DeviceOfView();
  // No device, no entry: the service would file it under a device that does not exist.
  if (source == nullptr || device < 0) {
    Message(kNoDevice, kCaption);
    return false;
  }
  const bool stb = IsStbChosen();
  std::optional<rules::StbChannel> channel;
  if (stb) {
    m_StbChannel = CtrlText(kStbEdit);
    const PageHost* host = Host();
    const bool point = host != nullptr && host->config.GetIrDisplayMode(zoutside::irblaster::kApplication, DeviceNameOfView()) != 0;
    channel = rules::ParseStbChannel(m_StbChannel, point);
    if (!channel) {
      // Message returns 0 when no box could be shown; the page scrolls to the channel row only
      // after the user has seen the reason.
      if (Message(kChooseChannel, kCaption) != 0) ScrollToRow(kProgramCaption);
      return false;
    }
  } else {
    CBitmapComboBox* programs = Combo(kProgramCombo);
    // A disabled list counts as no choice. Analog TV and digital sources need a channel and stop
    // here, while other inputs go on with uid 0.
    if (programs == nullptr || programs->GetCurSel() < 0 || !programs->IsWindowEnabled()) {
      m_ProgramUid = 0;
      if (IsAnalogTvSource(source->m_SourceKind) || IsDigitalSource(source->m_SourceKind)) {
        Message(kChooseChannel, kCaption);
        return false;
      }
    } else {
      m_ProgramUid = static_cast<int>(programs->GetItemData(programs->GetCurSel()));
    }
  }
  entry.SetRecordName(m_RecordName);
  entry.SetScheduleKind(m_ScheduleKind);
  entry.SetAfterAction(m_AfterAction);
  entry.SetDevice(DeviceNameOfView(), device, source->m_SourceKind, source->m_Number, 0, 1, 0);
  const int mode = rules::RepeatModeOfChoice(m_RepeatChoice);
  // All seven flags are written for every kind of repeat, so an entry changed from weekly to once
  // or daily does not keep its old days.
  for (int k = 0; k < 7; ++k) entry.SetDayFlag(k, mode == ZANTITV::SCHEDULE::kRepeatWeekly ? m_DayFlags[k] : 0);
  entry.SetStartTime(mode, ZeroSeconds(m_StartTime), static_cast<int>(m_Duration));
  if (stb) {
    // True when the start is less than 90 seconds away or already past: 60 seconds ahead gives 1,
    // two minutes ahead gives 0.
    const bool soon = m_StartTime.GetTime() - ScheduleTime::Now().GetTime() < 90;
    // channel holds a value here, because the set-top box branch above has returned when parsing
    // failed.
    entry.SetChannelList(m_ChannelListPath, channel->major, channel->minor, 0, 0, soon ? 1 : 0);
  } else {
    entry.SetChannelList(m_ChannelListPath, m_ProgramUid, 1, 0, 0, 0);
  }
  auto* split = dynamic_cast<CCheckBox*>(GetCtrl(kSplitCheck));
  entry.SetSaveOptions(m_SavePath, L"", split != nullptr && split->GetCheck() ? m_SplitSize : 0, m_RecordFormat);
  entry.SetAudioMode(m_AudioMode);
  CMorlConfigure* config = GetConfigure();
  entry.SetApplication(config != nullptr ? config->GetAppPath() : CString(), ZANTITV::PROGRAM::kScheduleApplicationName);
  // Refuses a recording longer than the space allows, such as 60 minutes with room for 45. An
  // unknown remaining time does not stop it, and a watch entry needs no space.
  if (m_RemainMinutes && *m_RemainMinutes < static_cast<uint64_t>(m_Duration) &&
      m_ScheduleKind != ZANTITV::SCHEDULE::kScheduleKindWatch) {
    Message(kNoRoom, kCaption);
    return false;
  }
  return true;
}

// Fills the entry, asks for the parental password where needed, and hands the entry to the
// schedule monitor. The page is left on success; otherwise it stays open with its values for
// another try.
void CNewSchedulePage::SaveSchedule() {
  const PageHost* host = Host();
  ZANTITV::PROGRAM::ScheduleMonitor* monitor = host != nullptr ? host->config.GetScheduleMonitor() : nullptr;
  if (monitor == nullptr) {
    ShowResult(1);
    return;
  }
  const bool editing = m_pSchedule != nullptr;
  std::unique_ptr<ScheduleProgram> fresh;
  if (!editing) {
    CString id;
    fresh = std::make_unique<ScheduleProgram>(id);
  }
  // An edited entry is filled in place, and a new one lives in fresh until this function ends. The
  // code below works on either through one reference.
  ScheduleProgram& entry = editing ? *m_pSchedule : *fresh;
  if (!FillSchedule(entry)) return;
  // A new entry is asked about each time it is saved, an edited one only if it has not been
  // confirmed before.
  if (NeedsParentalPassword() && (!editing || entry.IsParentalConfirmed() != 1)) {
    if (host->access.AskParentalPassword()) {
      entry.SetParentalConfirmed(1);
    } else if (!editing && m_FromGuide) {
      GetLinker()->ActivatePreviousPage();  // a guide event is not recorded without the password
      return;
    } else {
      // Apart from a new entry from the guide, refusal does not end the saving: the entry is
      // marked as unconfirmed, the user is told, and it is filed that way.
      entry.SetParentalConfirmed(0);
      Message(kPasswordRefused, 0);
    }
  }
  const bool extended = IsStbChosen();
  int result = 0;
  if (editing) {
    // Entries with a set-top box channel go through the extended calls, others through the plain
    // ones.
    result = extended ? monitor->UpdateScheduleEx(entry) : monitor->UpdateSchedule(entry);
    // Released only after success; after a failure the page still holds the entry, and the next
    // save is again an update.
    if (result == 0) m_pSchedule.reset();
  } else {
    result = extended ? monitor->AddScheduleEx(entry) : monitor->AddSchedule(entry);
    // The search for another device is made for an overlap alone, since other results would not
    // change with the device.
    if (result == ZANTITV::SCHEDULE::kScheduleOverlap) {
      // A paired card's other half may be free; the first that takes the entry ends the search.
      CMorlControl* control = GetControl();
      CardInfo current;
      const int currentDevice = DeviceOfView();
      if (control != nullptr && control->GetCardInfo(currentDevice, &current, TRUE) && current.IsPairedDevice()) {
        const CString cardName = BlasterName(current.GetDisplayName());
        const InSourceEntry* source = ChosenSource();
        // Ends at the first device that takes the entry or at the end of the list. If none does,
        // the result of the last attempt is the one shown.
        for (int j = 0; j < control->GetDeviceCount() && result != 0 && source != nullptr; ++j) {
          CardInfo other;
          if (j == currentDevice || !control->GetCardInfo(j, &other, TRUE)) continue;
          // Halves of one card share a blaster name. An empty name is excluded, as it would match
          // every other device without one.
          if (cardName.IsEmpty() || BlasterName(other.GetDisplayName()) != cardName) continue;
          entry.SetDevice(other.GetDisplayName(), j, source->m_SourceKind, source->m_Number, 0, 1, 0);
          result = monitor->AddSchedule(entry);
        }
      }
    }
  }
  if (result == 0) {
    GetLinker()->ActivatePreviousPage();
    return;
  }
  ShowResult(result);
}

// Explains a refusal and, where the start time is the cause, leads the user to the field to
// change. Other results map to a text, with a fixed one for those unknown.
void CNewSchedulePage::ShowResult(int result) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  CResHolder* res = GetResHolder();
  if (result == ZANTITV::SCHEDULE::kScheduleOverADay) {
    // Counts the seconds by which the start lies in the past; a start still ahead gives a negative
    // number, taken as 0 below.
    const int64_t span = ScheduleTime::Now().GetTime() - ZeroSeconds(m_StartTime).GetTime();
    if (span < 86400) {
      const int64_t positive = span < 0 ? 0 : span;
      // 5400 seconds give 1 hour and 30 minutes. Less than a minute would read as 0 and 0, so it
      // is shown as 1 minute.
      int64_t hours = positive / 3600, minutes = positive % 3600 / 60;
      if (hours == 0 && minutes == 0) minutes = 1;
      host->boxes.ShowMessageBox(rules::FormatSkinInts(zanti::pages::SkinText(res, kPastStart), {hours, minutes}),
                                 zanti::pages::SkinText(res, kResultCaption), MB_OK, nullptr, FALSE);
      ScrollToRow(kStartCaption);
      // Less than an hour late can be put right in the minute field, more in the hour field.
      if (CWnd* edit = GetCtrl(hours < 1 ? kStartMinute : kStartHour)) edit->SetFocus();
      return;
    }
    // A day or more in the past cannot be mended by the clock fields, so the user is led to the
    // repeat row and its date button, which is disabled for a daily entry.
    Message(kTooLong, kResultCaption);
    ScrollToRow(kRepeatCaption);
    if (CWnd* button = GetCtrl(kDateButton); button != nullptr && button->IsWindowEnabled()) button->SetFocus();
    return;
  }
  const int text = rules::ResultTextId(result);
  host->boxes.ShowMessageBox(text > 0 ? zanti::pages::SkinText(res, text) : CString(L"Unknown error!"),
                             zanti::pages::SkinText(res, kResultCaption), MB_OK, nullptr, FALSE);
}

// Returns the button pressed, or 0 when there is no host to show a box. Callers that act on the
// answer have to tell this apart. A caption id of 0 uses a fixed title.
int CNewSchedulePage::Message(int textId, int captionId, UINT type) {
  const PageHost* host = Host();
  if (host == nullptr) return 0;
  CResHolder* res = GetResHolder();
  const CString caption = captionId != 0 ? zanti::pages::SkinText(res, captionId) : CString(L"ZantiQuorvane");
  return host->boxes.ShowMessageBox(zanti::pages::SkinText(res, textId), caption, type, nullptr, FALSE);
}

// --- calendars ---

void CNewSchedulePage::ShowDateText() {
  // %x is the date in the form of the current locale.
  if (CWnd* label = GetCtrl(kDateLabel)) label->SetWindowText(CTime(m_StartTime.GetTime()).Format(L"%x"));
}

void CNewSchedulePage::UpdateDaysText() {
  if (CWnd* label = GetCtrl(kDateLabel)) label->SetWindowText(rules::DaysText(m_DayFlags));
}

// Takes ownership of a month or week calendar, dresses it, creates its window and hides the rows.
// On failure the calendar is destroyed with the parameter and the rows stay visible, so callers
// can simply return.
bool CNewSchedulePage::CreateCalendar(std::unique_ptr<CCalendarCtrl> calendar) {
  const bool week = dynamic_cast<CWeekCalendarCtrl*>(calendar.get()) != nullptr;
  struct Slot {
    int slot, image;
  };
  static const std::vector<Slot> kMonthImages = {{0, 2262}, {1, 2264}, {2, 2266}, {4, 2265}};
  static const std::vector<Slot> kWeekImages = {{0, 2262}, {2, 2265}, {4, 2267}, {5, 2269},
                                                {6, 2270}, {7, 2271}, {8, 2273}, {9, 2274}};
  CDC* dc = GetFrameDC();
  m_pCalendarBk = LoadBitmapById(dc, kCalendarBk);
  // SetImage takes over the new bitmap and hands back the one it replaces, which is deleted here.
  // An image that cannot be loaded leaves its slot as it was.
  for (const Slot& s : week ? kWeekImages : kMonthImages)
    if (std::unique_ptr<CBitmap> image = LoadBitmapById(dc, s.image)) delete calendar->SetImage(s.slot, image.release());
  ReleaseFrameDC(dc);
  if (week) {
    // COLORREF is ordered blue, green, red from the high byte down, so 0x005AFF is red 255, green
    // 90, blue 0: an orange.
    const COLORREF cells[4] = {0x000000, 0xFFFFFF, 0x005AFF, 0x969696};
    std::copy(std::begin(cells), std::end(cells), calendar->m_crCellText);
    calendar->m_crDayName = 0x000000;
    calendar->m_crDayNameFlagged = 0x005AFF;
  } else {
    const COLORREF cells[4] = {0x282828, 0x282828, 0xF36200, 0x8A8A8A};
    std::copy(std::begin(cells), std::end(cells), calendar->m_crCellText);
    calendar->m_crDayName = 0x282828;  // dark on the skin's light header cells
  }
  calendar->m_crBackground = 0x313131;
  // A font object can hold one font at a time, so the one from the last calendar is deleted first.
  // Point sizes are in tenths, so 400 means 40 points.
  m_CalendarFont.DeleteObject();
  m_CalendarFont.CreatePointFont(400, L"MS Shell Dlg");
  m_CalendarHeaderFont.DeleteObject();
  m_CalendarHeaderFont.CreatePointFont(200, L"MS Shell Dlg");
  calendar->SetControlSize(m_CalendarSize);
  // The fonts are members because the calendar is given their addresses and stays open after this
  // function returns.
  calendar->SetControlFont(&m_CalendarFont);
  calendar->SetHeaderFont(&m_CalendarHeaderFont);
  calendar->m_Date = CTime(m_StartTime.GetTime());
  calendar->m_bRightToLeft = zanti::pages::PageLanguage(*this) == kArabic;
  CRect window;
  ScaleRect(m_CalendarRect, window);
  if (!calendar->Create(L"Calendar", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, GetFrameWnd(), kCalendar)) {
    m_pCalendarBk.reset();
    return false;
  }
  m_pCalendar = std::move(calendar);
  // The rows give way to the calendar.
  m_HiddenCtrls.clear();
  for (const RowSpec& row : RowSpecs()) {
    std::vector<UINT> ids = row.companions;
    ids.push_back(row.caption);
    for (UINT id : ids)
      if (CWnd* ctrl = GetCtrl(id); ctrl != nullptr && ctrl->IsWindowVisible()) {
        ctrl->ShowWindow(SW_HIDE);
        m_HiddenCtrls.push_back(id);
      }
  }
  for (UINT id : {kRowsUp, kRowsDown, kRowCounter, kEditName, kDelete}) ShowCtrl(id, SW_HIDE);
  ShowCtrl(kCloseCalendar, SW_SHOW);
  if (const PageHost* host = Host()) host->window.Invalidate(FALSE);
  // With the focus on the calendar the arrow keys move its selection; OnKeyDown leaves the keys to
  // the base class while it is open.
  m_pCalendar->SetFocus();
  return true;
}

// Adds a month name and the two month buttons to the calendar. A label that cannot be created is
// left out, and the calendar works without it.
void CNewSchedulePage::ShowMonthCalendar() {
  if (!CreateCalendar(std::make_unique<CCalendarCtrl>())) return;
  auto label = std::make_unique<CMonthLabel>();
  label->m_tmMonth = CTime(m_StartTime.GetTime());
  label->m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  label->m_bRightToLeft = m_pCalendar->m_bRightToLeft;
  m_MonthFont.DeleteObject();
  m_MonthFont.CreatePointFont(180, L"MS Shell Dlg");
  label->SetControlFont(&m_MonthFont);
  // One more than the rectangle's width and height: 1154 - 978 + 1 = 177 and 922 - 893 + 1 = 30.
  label->SetControlSize(177, 30);
  CRect window;
  ScaleRect(m_MonthRect, window);
  if (label->Create(L"", WS_CHILD | WS_VISIBLE, window, GetFrameWnd(), kMonthLabel)) m_pMonthLabel = std::move(label);
  ShowCtrl(kNextMonth, SW_SHOW);
  ShowCtrl(kPrevMonth, SW_SHOW);
}

void CNewSchedulePage::ShowWeekCalendar() {
  auto week = std::make_unique<CWeekCalendarCtrl>();
  // m_DayFlags starts on Monday and the calendar's days on Sunday, so the index is translated here
  // and again in CloseCalendar.
  for (int k = 0; k < 7; ++k) week->m_bWeekDays[rules::SundayFirstIndex(k)] = m_DayFlags[k] != 0;
  CreateCalendar(std::move(week));
}

// Takes over the choice if confirmed, then removes the calendar and brings the rows back. Without
// an open calendar it does nothing, so a second call is harmless.
void CNewSchedulePage::CloseCalendar(bool confirm) {
  if (!m_pCalendar) return;
  if (confirm) {
    if (m_RepeatChoice == 0) {
      const CTime day = m_pCalendar->m_Date;
      const std::tm start = Fields(m_StartTime);
      // The calendar supplies only the day; hour and minute are kept from the start time set on
      // the page.
      m_StartTime = ScheduleTime(day.GetYear(), day.GetMonth(), day.GetDay(), start.tm_hour, start.tm_min, 0);
    } else if (auto* week = dynamic_cast<CWeekCalendarCtrl*>(m_pCalendar.get())) {
      for (int k = 0; k < 7; ++k) m_DayFlags[k] = week->m_bWeekDays[rules::SundayFirstIndex(k)] ? 1 : 0;
    }
  }
  // Back leaves the date and the days as they were.
  if (m_pCalendar->GetSafeHwnd() != nullptr) m_pCalendar->DestroyWindow();
  m_pCalendar.reset();
  if (m_pMonthLabel && m_pMonthLabel->GetSafeHwnd() != nullptr) m_pMonthLabel->DestroyWindow();
  m_pMonthLabel.reset();
  m_pCalendarBk.reset();
  for (UINT id : m_HiddenCtrls) ShowCtrl(id, SW_SHOW);
  m_HiddenCtrls.clear();
  for (UINT id : {kRowsUp, kRowsDown, kRowCounter, kEditName, kDelete}) ShowCtrl(id, SW_SHOW);
  for (UINT id : {kNextMonth, kPrevMonth, kCloseCalendar}) ShowCtrl(id, SW_HIDE);
  // Comes after the hidden controls are shown again, so that the programme row ends with just the
  // field that belongs to the source.
  ShowStbField(IsStbChosen());
  if (m_RepeatChoice == 1) {
    UpdateDaysText();
  } else {
    ShowDateText();
  }
  if (const PageHost* host = Host()) host->window.Invalidate(FALSE);
}

// The page is drawn first and the calendar's background over it; the calendar itself is a child
// window and paints on its own.
void CNewSchedulePage::Draw(CDC* dc, const CRect& rect) {
  if (!m_pCalendar) {
    CMorlPage::Draw(dc, rect);
    return;
  }
  CMorlPage::Draw(dc, rect);
  if (!m_pCalendarBk || m_pCalendarBk->GetSafeHandle() == nullptr) return;
  CRect target;
  ScaleRect(m_CalendarBkRect, target);
  // Skips the blit when the area to redraw ends to the left of the background or above it.
  if (rect.right <= target.left || rect.bottom <= target.top) return;
  BITMAP bm{};
  m_pCalendarBk->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(m_pCalendarBk.get());
  // Pixels of pure magenta are left out, so the page shows through there, and the image is
  // stretched to the scaled rectangle.
  dc->TransparentBlt(target.left, target.top, target.Width(), target.Height(), &src, 0, 0, bm.bmWidth, bm.bmHeight, 0xFF00FF);
  // The bitmap must be out of the memory DC before it can be deleted, which happens when the
  // calendar closes.
  src.SelectObject(old);
}

// The calendar and its month label are created by this page and not by the skin's layout, so they
// are moved here after the base class has taken the new size.
void CNewSchedulePage::OnSize(UINT type, int cx, int cy) {
  CMorlPage::OnSize(type, cx, cy);
  CRect window;
  if (m_pCalendar && m_pCalendar->GetSafeHwnd() != nullptr) {
    ScaleRect(m_CalendarRect, window);
    m_pCalendar->MoveWindow(&window, TRUE);
  }
  if (m_pMonthLabel && m_pMonthLabel->GetSafeHwnd() != nullptr) {
    ScaleRect(m_MonthRect, window);
    m_pMonthLabel->MoveWindow(&window, TRUE);
  }
}

// --- input ---

BOOL CNewSchedulePage::OnBtnClicked(UINT id) {
  switch (id) {
    case kSave:
      if (m_pCalendar) {
        CloseCalendar(true);
      } else {
        SaveSchedule();
      }
      return TRUE;
    case kBack:
      if (m_pCalendar) {
        CloseCalendar(false);
      } else {
        GetLinker()->ActivatePreviousPage();
      }
      return TRUE;
    case kCloseCalendar: CloseCalendar(true); return TRUE;
    case kEditName: {
      // The typed name is taken over first, so that the text entry page starts from what is on the
      // screen. That page is given the address of the member to write to.
      m_RecordName = CtrlText(kNameEdit).Left(255);
      CPageLinker* linker = GetLinker();
      if (linker->ActivatePage(kTextEntryPage, 0))
        if (auto* entry = dynamic_cast<CChangeTitlePage*>(linker->GetActivePage())) entry->SetEditText(&m_RecordName, nullptr);
      return TRUE;
    }
    case kRowsUp: ScrollUp(TRUE); return TRUE;
    case kRowsDown: ScrollDown(TRUE); return TRUE;
    case kOnce:
      m_RepeatChoice = 0;
      EnableCtrl(kDateButton, TRUE);
      EnableCtrl(kDateLabel, TRUE);
      ShowDateText();
      return TRUE;
    case kWeekly: {
      m_RepeatChoice = 1;
      EnableCtrl(kDateButton, TRUE);
      EnableCtrl(kDateLabel, TRUE);
      // A weekly entry needs at least one day, so today is set if none is.
      bool any = false;
      for (int flag : m_DayFlags) any = any || flag != 0;
      if (!any) {
        const int weekday = CTime::GetCurrentTime().GetDayOfWeek();  // 1 Sunday
        // GetDayOfWeek runs from 1 for Sunday, the flags from 0 for Monday: Sunday gives (1 + 5) %
        // 7 = 6 and Monday (2 + 5) % 7 = 0.
        m_DayFlags[(weekday + 5) % 7] = 1;
      }
      UpdateDaysText();
      return TRUE;
    }
    case kDaily:
      m_RepeatChoice = 2;
      EnableCtrl(kDateButton, FALSE);
      EnableCtrl(kDateLabel, FALSE);
      return TRUE;
    case kDateButton:
      if (m_RepeatChoice != 0) {
        ShowWeekCalendar();
      } else {
        ShowMonthCalendar();
      }
      return TRUE;
    case kNextMonth:
    case kPrevMonth: {
      const int step = id == kNextMonth ? 1 : -1;
      // Both have to step together, or the name would no longer fit the month shown.
      if (m_pCalendar) m_pCalendar->StepMonth(step);
      if (m_pMonthLabel) m_pMonthLabel->StepMonth(step);
      return TRUE;
    }
    case kSplitCheck: OnSplitChecked(); return TRUE;
    case kBrowse: OnBrowseFolder(); return TRUE;
    case kDelete: {
      const PageHost* host = Host();
      if (host == nullptr) return TRUE;
      CResHolder* res = GetResHolder();
      const int answer = host->boxes.ShowMessageBox(zanti::pages::SkinText(res, kDeleteQuestion) + L" " + m_RecordName,
                                                    zanti::pages::SkinText(res, kResultCaption), MB_OKCANCEL, nullptr, FALSE);
      // 0: no box was shown, which is no answer to delete on.
      if (answer != IDOK) return TRUE;
      // The monitor is told to remove the filed entry by its record id; the page's own copy is not
      // what gets deleted there.
      if (m_pSchedule)
        if (ZANTITV::PROGRAM::ScheduleMonitor* monitor = host->config.GetScheduleMonitor())
          monitor->RemoveSchedule(m_pSchedule->GetRecordId());
      GetLinker()->ActivatePreviousPage();
      return TRUE;
    }
    default: return CMorlPage::OnBtnClicked(id);
  }
}

// Arrow keys link two areas: left goes from the rows to Save, right from the bottom buttons to the
// first row, and up and down walk through the rows.
BOOL CNewSchedulePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd* focus = CWnd::GetFocus();
  const UINT id = focus != nullptr ? static_cast<UINT>(focus->GetDlgCtrlID()) : 0;
  const bool rowCtrl = (id >= kNameEdit && id <= kLastRowCtrl) || id == kAudioCombo || id == kDeviceCombo || id == kStbEdit;
  const bool bottom = id == kSave || id == kBack || id == kEditName || id == kDelete;
  if (m_pCalendar) return CMorlPage::OnKeyDown(key, repeat, flags);
  switch (key) {
    case VK_LEFT:
      if (rowCtrl) {
        if (CWnd* save = GetCtrl(kSave)) save->SetFocus();
        return TRUE;
      }
      // The key is consumed at the edge, so the base class does not move the focus elsewhere.
      if (bottom) return TRUE;
      break;
    case VK_RIGHT:
      if (bottom) {
        // The rows are cleared on deactivation, and front() must not be called on an empty vector.
        if (m_Rows.empty()) return TRUE;
        if (CWnd* first = GetCtrl(m_Rows.front() == kDeviceCaption ? kDeviceCombo : m_Rows.front())) first->SetFocus();
        return TRUE;
      }
      if (rowCtrl) return TRUE;
      break;
    case VK_UP:
    case VK_DOWN:
      if (rowCtrl) {
        // The row of the next control is brought into the band when it lies outside it.
        CWnd* next = FocusNextControl(key == VK_UP);
        if (next != nullptr) {
          CRect shown;
          next->GetWindowRect(&shown);
          if (!next->IsWindowVisible()) {
            SetScrollFocusRow(static_cast<UINT>(next->GetDlgCtrlID()));
            if (key == VK_UP) {
              ScrollUp(TRUE);
            } else {
              ScrollDown(TRUE);
            }
          }
        }
        return TRUE;
      }
      break;
    default: break;
  }
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

// Sees messages before the base class. TRUE ends the handling, and falling through to the end
// passes the message on.
BOOL CNewSchedulePage::PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
      bool handled = true;
      switch (id) {
        case kKindCombo: OnKindChanged(); break;
        case kAfterCombo:
          if (CBitmapComboBox* after = Combo(kAfterCombo); after != nullptr && after->GetCurSel() >= 0)
            m_AfterAction = rules::AfterActionOfItem(after->GetCurSel(), m_SleepSupported);
          break;
        case kSourceCombo:
          m_RecordFormat.Empty();  // the new source's list starts on the device's format
          OnSourceChanged();
          break;
        case kProgramCombo: OnProgramChanged(); break;
        case kFormatCombo: OnFormatChanged(); break;
        case kSplitCombo: OnSplitSizeChoice(); break;
        case kDeviceCombo: OnDeviceChanged(); break;
        case kAudioCombo:
          if (CBitmapComboBox* audio = Combo(kAudioCombo); audio != nullptr && audio->GetCurSel() >= 0)
            m_AudioMode = static_cast<int>(audio->GetItemData(audio->GetCurSel()));
          break;
        // Selections in other combos are not ours; they go on to the base class.
        default: handled = false; break;
      }
      if (handled) {
        if (result != nullptr) *result = 0;
        return TRUE;
      }
    }
    // Typed values are taken over when a field loses focus, not at each keystroke, so half-typed
    // numbers are not judged. Such messages end here for other edit fields as well.
    if (code == EN_KILLFOCUS) {
      switch (id) {
        case kNameEdit: m_RecordName = CtrlText(kNameEdit).Left(255); break;
        case kStartHour:
        case kStartMinute: OnStartEdited(id); break;
        case kDurationHours:
        case kDurationMinutes: OnDurationEdited(); break;
        case kSplitEdit: OnSplitSizeEdited(); break;
        case kFolderEdit: OnSaveFolderEdited(); break;
        case kStbEdit: m_StbChannel = CtrlText(kStbEdit).Left(rules::kMaxStbChannelLength); break;
        default: break;
      }
      if (result != nullptr) *result = 0;
      return TRUE;
    }
  }
  // The calendar reports its own choice under its control id, which counts as a confirmation.
  if (message == WM_CONTROL_RESULT && wParam == kCalendar) {
    CloseCalendar(true);
    return TRUE;
  }
  // wParam is the window under the pointer. The counter text follows it, and the message still
  // goes on so that the cursor gets set.
  if (message == WM_SETCURSOR) {
    CString text;
    if (GetScrollPosText(reinterpret_cast<HWND>(wParam), text))
      if (CWnd* label = GetCtrl(kRowCounter)) label->SetWindowText(text);
  }
  if (message == WM_MOUSEWHEEL && !m_pCalendar) {
    // A negative delta means the wheel was turned towards the user, which scrolls down. The base
    // class receives the message too.
    if (GET_WHEEL_DELTA_WPARAM(wParam) < 0) {
      ScrollDown(TRUE);
    } else {
      ScrollUp(TRUE);
    }
  }
  return CMorlPage::PreWindowProc(message, wParam, lParam, result);
}

// --- helpers ---

void CNewSchedulePage::ScrollToRow(UINT caption) {
  CWnd* ctrl = GetCtrl(caption);
  if (ctrl == nullptr || ctrl->IsWindowVisible()) return;
  const auto at = std::find(m_Rows.begin(), m_Rows.end(), caption);
  if (at == m_Rows.end()) return;
  SetScrollFocusRow(caption);
  // A row that comes after the anchor is reached by scrolling down, one at or before it by
  // scrolling up.
  if (at - m_Rows.begin() > GetScrollAnchor()) {
    ScrollDown(TRUE);
  } else {
    ScrollUp(TRUE);
  }
}

// Null when the control does not exist, as on a page not shown, or is of another type, so each
// caller tests the result.
CBitmapComboBox* CNewSchedulePage::Combo(UINT id) { return dynamic_cast<CBitmapComboBox*>(GetCtrl(id)); }

// A missing control reads as empty text, the same as an empty field.
CString CNewSchedulePage::CtrlText(UINT id) {
  CString text;
  if (CWnd* ctrl = GetCtrl(id)) ctrl->GetWindowText(text);
  return text;
}

void CNewSchedulePage::SetNumber(UINT id, long long value) {
  CString text;
  text.Format(L"%lld", value);
  if (CWnd* ctrl = GetCtrl(id)) ctrl->SetWindowText(text);
}
