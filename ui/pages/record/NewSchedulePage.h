// NewSchedulePage.h: CNewSchedulePage, the new/edit timer-recording page, and its TV and radio
// variants.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/device/InSourceEntry.h"
#include "engine/core/schedule/ScheduleProgram.h"
#include "ui/pages/framework/GuideTimerRequest.h"
#include "ui/pages/framework/MorlPage.h"
#include "ui/pages/record/ScheduleEditor.h"
#include "ui/pages/record/TimerRules.h"

class CBitmapComboBox;
class CCalendarCtrl;
class CMonthLabel;

// CNewSchedulePage: one timer entry in scrolling rows (device, name, kind, after-recording
// action, source, programme or set-top-box channel, repetition with its calendar, start, time
// left, format, duration, splitting, folder, audio mode). Saving checks the values, asks the
// parental password where the device's country blocks ratings, and adds or updates the entry
// through the frame's schedule client; a conflict on a paired card is retried on its partner
// until one succeeds. The page keeps its values across a visit to the text entry (9) or the
// folder chooser (59). Owned by the page linker; UI thread only.
class CNewSchedulePage : public CMorlPage, public IScheduleEditor, public IGuideTimerTarget {
 public:
  // Bottom buttons and the calendar's controls.
  static constexpr UINT kSave = 3347, kBack = 3348, kEditName = 3349, kRowsUp = 3350, kRowsDown = 3351,
                        kDelete = 3566, kRowCounter = 3545, kCalendar = 3427, kNextMonth = 3428, kPrevMonth = 3429,
                        kMonthLabel = 3430, kCloseCalendar = 3431;
  // Row controls.
  static constexpr UINT kDeviceCaption = 3570, kDeviceCombo = 3571, kNameCaption = 3352, kNameEdit = 3353,
                        kKindCaption = 3354, kKindCombo = 3355, kAfterCaption = 3356, kAfterCombo = 3357,
                        kSourceCaption = 3358, kSourceCombo = 3359, kProgramCaption = 3360, kProgramCombo = 3361,
                        kStbEdit = 3898, kRepeatCaption = 3363, kOnce = 3364, kWeekly = 3365, kDaily = 3366,
                        kDateButton = 3367, kDateLabel = 3368, kStartCaption = 3369, kStartHour = 3370,
                        kStartMinute = 3372, kRemainCaption = 3374, kRemainLabel = 3375, kFormatCaption = 3376,
                        kFormatCombo = 3377, kDurationCaption = 3378, kDurationHours = 3379,
                        kDurationMinutes = 3381, kSplitCheck = 3383, kSplitCombo = 3384, kSplitEdit = 3385,
                        kSplitUnit = 3572, kFolderCaption = 3386, kFolderEdit = 3387, kBrowse = 3388,
                        kAudioCaption = 3702, kAudioCombo = 3703;
  static constexpr int kTextEntryPage = 9, kFolderPage = 59;

  CNewSchedulePage(int pageId, CPageLinker* linker, bool radio);
  ~CNewSchedulePage() override;

  // --- IScheduleEditor ---
  void EditNewSchedule() override;
  void EditSchedule(std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> entry) override;
  // --- IGuideTimerTarget: cancelling the parental password of such an entry leaves the editor
  // without saving ---
  void ScheduleFromGuide(const GuideTimerRequest& request) override;

  void InitLayout() override;
  BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  BOOL Activated() override;
  void Deactivated() override;
  void Draw(CDC* dc, const CRect& rect) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnBtnClicked(UINT id) override;
  void OnScrollTimer() override;

  // The first source of that kind becomes the chosen one; FALSE (nothing changes) when none.
  virtual BOOL SelectSourceByKind(int kind);

  // A new entry like a finished recording: the defaults, then its name (when not empty), start,
  // length, source kind, programme, repetition and format.
  struct RecordingAgain {
    CString name;
    ZANTITV::SCHEDULE::ScheduleTime start;
    int64_t minutes = 0;
    int sourceKind = 0;
    int programUid = 0;
    int repeatChoice = 0;
    CString format;
  };
  void EditRecordingAgain(const RecordingAgain& recording);

  // --- for tests ---
  int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
  const CString& GetRecordFormat() const { return m_RecordFormat; }
  const std::optional<uint64_t>& GetRemainMinutes() const { return m_RemainMinutes; }
  bool IsCalendarOpen() const { return m_pCalendar != nullptr; }
  CCalendarCtrl* GetCalendar() const { return m_pCalendar.get(); }
  ZANTITV::SCHEDULE::ScheduleTime GetStartTime() const { return m_StartTime; }
  const int* GetDayFlags() const { return m_DayFlags; }
  int GetViewIndex() const { return m_ViewIndex; }

 protected:
  // Defaults of a new entry from the current device; false (no message) when its key is missing.
  bool ResetToDefaults();
  void LoadFromSchedule();
  void UpdateControls();
  // Checks the values and writes them into entry; false after a message (or silently where the
  // page has nothing to record from).
  bool FillSchedule(ZANTITV::SCHEDULE::ScheduleProgram& entry);
  void SaveSchedule();

 private:
  // Rows.
  void BuildRows();
  void ShowRows();
  void OnKindChanged();
  // Lists.
  void FillDeviceCombo();
  void FillSourceCombo();
  void OnDeviceChanged();
  void OnSourceChanged();
  void FillProgramCombo(const ZANTITV::DEVICE::InSourceEntry& source);
  void FillFormatCombo();
  void OnFormatChanged();
  void UpdateRemainTime();
  void FillAudioCombo();
  void OnSplitChecked();
  void OnSplitSizeChoice();
  void OnSplitSizeEdited();
  void OnBrowseFolder();
  void OnSaveFolderEdited();
  void OnStartEdited(UINT id);
  void OnDurationEdited();
  void OnProgramChanged();
  void ShowStbField(bool stb);
  // Brings the row of caption into the band.
  void ScrollToRow(UINT caption);
  // Calendars.
  void ShowMonthCalendar();
  void ShowWeekCalendar();
  bool CreateCalendar(std::unique_ptr<CCalendarCtrl> calendar);
  void CloseCalendar(bool confirm);
  void UpdateDaysText();
  void ShowDateText();
  void Dress(BOOL on);

  // Helpers.
  CBitmapComboBox* Combo(UINT id);
  CString CtrlText(UINT id);
  void SetNumber(UINT id, long long value);
  int DeviceOfView() const;  // the control's device index of m_ViewIndex; -1 without one
  CString DeviceNameOfView() const;
  const ZANTITV::DEVICE::InSourceEntry* ChosenSource() const;
  int ChosenSourceKind() const;
  int ReadStbInputKind(const CString& displayName) const;
  bool NeedsParentalPassword() const;
  bool IsStbChosen() const { return m_StbInputKind != 0 && ChosenSourceKind() == m_StbInputKind; }
  int Message(int textId, int captionId, UINT type = MB_OK);
  void ShowResult(int result);

  std::unique_ptr<ZANTITV::SCHEDULE::ScheduleProgram> m_pSchedule;  // the edited entry; null for a new one
  int m_ProgramUid = 0;
  int m_ViewIndex = -1;
  CString m_RecordFormat, m_RecordName, m_StbChannel, m_SavePath, m_ChannelListPath;
  int m_RepeatChoice = 0;
  int64_t m_Duration = 30;
  ZANTITV::SCHEDULE::ScheduleTime m_StartTime;
  int m_SplitSize = 0;
  int m_SourceIndex = 0;
  int m_DayFlags[7] = {0, 0, 0, 0, 0, 0, 0};  // Monday first
  bool m_IsNew = false;
  bool m_FromGuide = false;
  std::optional<uint64_t> m_RemainMinutes;  // unknown until the folder and format give a figure
  int m_ScheduleKind = 0;
  int m_AfterAction = 0;
  int m_AudioMode = 0;
  bool m_IsRadio;
  bool m_SleepSupported = false;
  bool m_NeedsUpdate = false;
  int m_StbInputKind = 0;
  int m_SourceKind = 0;
  int m_FormatClass = zanti::record::kFormatsNone;
  std::vector<zanti::record::FormatItem> m_FormatItems;
  std::vector<ZANTITV::DEVICE::InSourceEntry> m_Sources;
  std::vector<UINT> m_Rows;  // caption ids of the rows shown, in order
  std::vector<UINT> m_HiddenCtrls;  // shown controls hidden while a calendar is open
  // Calendar.
  std::unique_ptr<CCalendarCtrl> m_pCalendar;
  std::unique_ptr<CMonthLabel> m_pMonthLabel;
  std::unique_ptr<CBitmap> m_pCalendarBk;
  CFont m_CalendarFont, m_CalendarHeaderFont, m_MonthFont;
  CRect m_CalendarBkRect{432, 300, 1245, 929}, m_CalendarRect{444, 312, 1232, 883}, m_MonthRect{978, 893, 1154, 922};
  CSize m_CalendarSize{789, 572};
};

// CTvNewSchedulePage: the TV editor (page 8), opened by the TV timer list and the guide.
class CTvNewSchedulePage : public CNewSchedulePage {
 public:
  static constexpr int kPageId = 8;
  CTvNewSchedulePage(int pageId, CPageLinker* linker) : CNewSchedulePage(pageId, linker, false) {}
};

// CRadioNewSchedulePage: the radio editor (page 19): no set-top-box row, radio sources and formats.
class CRadioNewSchedulePage : public CNewSchedulePage {
 public:
  static constexpr int kPageId = 19;
  CRadioNewSchedulePage(int pageId, CPageLinker* linker) : CNewSchedulePage(pageId, linker, true) {}
};
