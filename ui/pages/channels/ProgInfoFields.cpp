// ProgInfoFields.cpp: the shared fields of the channel-properties pages over the control layer
// and the page's skinned controls.
#include "ui/pages/channels/ProgInfoFields.h"

#include "app/skin/ResHolder.h"
#include "app/skin/UiCtrlList.h"
#include "engine/control/MorlControl.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"
#include "ui/controls/CheckBox.h"
#include "ui/pages/channels/ChannelRecord.h"
#include "ui/pages/framework/PageHost.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DeviceVideoSettings;
using ZANTITV::PROGRAM::ProgramInfos;

namespace zanti::channels {

namespace {
// Skin string ids for RefuseValue: the message format, which takes the two limits, and the caption
// CommitPictureField passes.
constexpr int kRangeText = 1008, kValueCaption = 180;
}  // namespace

// Each range is cleared before the query so that nothing from an earlier device stays in it. This
// matters beyond the known rows: LoadCurrentRecord takes byDefault from every row, known or not.
void ReadColorRanges(CMorlControl& control, int device, ColorRanges& ranges, ColorKnown& known) {
  for (int i = 0; i < kColorControls; ++i) {
    ColorRange& r = ranges[i];
    r = ColorRange{};
    known[i] =
        control.GetColorControlRange(device, i, &r.minimum, &r.maximum, &r.step, &r.byDefault, &r.flags) != FALSE;
  }
}

// This only disables and never enables. EnableOverscanCtrls, which ShowEditValues calls, enables
// the overscan field and its two buttons again when overscan is nonzero, so with a global overscan
// this has to run after the values are shown.
void DisableFixedControls(CMorlPage& page, const ProgInfoControls& c, bool globalOverscan, bool globalColor,
                          const ColorKnown& known) {
  if (globalOverscan)
    for (UINT id : {c.overscanCheck, c.overscanField, c.overscanUp, c.overscanDown}) page.EnableCtrl(id, FALSE);
  for (UINT i = 0; i < kColorControls; ++i)
    if (globalColor || !known[i])
      for (UINT id : {c.colorField + i, c.colorUp + i, c.colorDown + i}) page.EnableCtrl(id, FALSE);
}

// When the skin has no such control the index is negative and the scroll area keeps its bottom.
void EndScrollAreaAt(CMorlPage& page, UINT id) {
  if (CUiCtrlList* list = page.GetCtrlList()) {
    const int index = list->FindCtrlIndex(id);
    if (index >= 0) page.SetScrollAreaBottom(list->GetAt(index)->y);
  }
}

// The ranges must have been read first, since they supply the defaults for new settings. When only
// the record is missing, uid and device have already been overwritten; without a host or list they
// stay as they were. edit changes only once a record is found.
BaseProgramInfo* LoadCurrentRecord(const PageHost* host, ProgramInfos* list, const ColorRanges& ranges, int& uid,
                                   int& device, AtvChannelEdit& edit) {
  if (host == nullptr || list == nullptr) return nullptr;
  uid = host->tuning.GetCurrentProgramId();
  device = host->views.GetCurrentDeviceId();
  BaseProgramInfo* record = RecordOf(list, uid, host->tuning.GetProgramLookupMode());
  if (record == nullptr) return nullptr;
  // Video settings are looked up by this flag together with the device name, so one record can
  // hold different colours per device and render. Every render other than 1 counts as 0.
  const int overlay = host->views.GetVideoRender() == 1 ? 1 : 0;
  const CString deviceName = host->views.GetCurrentDeviceName();
  if (!record->FindVideoSettings(overlay, deviceName, &edit.video)) {
    edit.video = DeviceVideoSettings{};
    edit.video.devicename = deviceName;
    for (int i = 0; i < kColorControls; ++i) ColorValue(edit.video, i) = ranges[i].byDefault;
    // The new settings go into the record at once, during loading, not when the page is saved.
    record->SetDeviceVideoSettings(overlay, edit.video);
  }
  edit.number = record->GetChNo();
  edit.name = record->GetDisplayName();
  edit.overscan = record->overscan;
  edit.audioMode = record->GetAudioMode();
  return record;
}

// record is compared as a pointer and never dereferenced, so a pointer into a list that has since
// been replaced may be passed. The uid is checked too, because the host may have moved to another
// channel.
bool IsCurrentRecord(const PageHost& host, ProgramInfos* list, const BaseProgramInfo* record, int uid) {
  const BaseProgramInfo* current =
      RecordOf(list, host.tuning.GetCurrentProgramId(), host.tuning.GetProgramLookupMode());
  return record != nullptr && current == record && host.tuning.GetCurrentProgramId() == uid;
}

void ShowNumber(CMorlPage& page, UINT id, int value) {
  CString text;
  text.Format(L"%d", value);
  if (CWnd* wnd = page.GetCtrl(id)) wnd->SetWindowText(text);
}

void ShowEditValues(CMorlPage& page, const ProgInfoControls& c, AtvChannelEdit& edit) {
  if (CWnd* wnd = page.GetCtrl(c.numberField)) wnd->SetWindowText(edit.number);
  if (CWnd* wnd = page.GetCtrl(c.nameField)) wnd->SetWindowText(edit.name);
  ShowNumber(page, c.overscanField, edit.overscan);
  // The check box and the enabled state are derived from the value itself: 0 means off, anything
  // else on.
  EnableOverscanCtrls(page, c, edit.overscan != 0);
  for (UINT i = 0; i < kColorControls; ++i)
    ShowNumber(page, c.colorField + i, ColorValue(edit.video, static_cast<int>(i)));
}

// The check box itself is never disabled here; otherwise overscan could not be switched on again
// after being switched off.
void EnableOverscanCtrls(CMorlPage& page, const ProgInfoControls& c, bool on) {
  if (auto* check = dynamic_cast<CCheckBox*>(page.GetCtrl(c.overscanCheck))) check->SetCheck(on ? 1 : 0);
  for (UINT id : {c.overscanField, c.overscanUp, c.overscanDown}) page.EnableCtrl(id, on ? TRUE : FALSE);
}

// Reads the box as it stands after the click; a missing box counts as unchecked and gives 0. The
// edit values are not touched, so the caller has to store the returned number.
int ToggleOverscan(CMorlPage& page, const ProgInfoControls& c, int device) {
  auto* check = dynamic_cast<CCheckBox*>(page.GetCtrl(c.overscanCheck));
  const bool on = check != nullptr && check->GetCheck() != 0;
  const int overscan = on ? kOverscanDefault : 0;
  EnableOverscanCtrls(page, c, on);
  ApplyOverscan(page, c, device, overscan);
  return overscan;
}

void ApplyOverscan(CMorlPage& page, const ProgInfoControls& c, int device, int overscan) {
  ShowNumber(page, c.overscanField, overscan);
  if (CMorlControl* control = page.GetControl()) control->SetOverScanSize(device, overscan);
}

// The value is taken from video, so callers write the new value there before calling. The field
// and the device then get the same number.
void ApplyColor(CMorlPage& page, const ProgInfoControls& c, int device, DeviceVideoSettings& video, int i) {
  const int value = ColorValue(video, i);
  ShowNumber(page, c.colorField + static_cast<UINT>(i), value);
  if (CMorlControl* control = page.GetControl()) control->SetColorControlValues(device, i, value, 2);
}

bool StepColorButton(CMorlPage& page, const ProgInfoControls& c, UINT id, int device, const ColorRanges& ranges,
                     const ColorKnown& known, DeviceVideoSettings& video) {
  const bool up = id >= c.colorUp && id < c.colorUp + kColorControls;
  if (!up && !(id >= c.colorDown && id < c.colorDown + kColorControls)) return false;
  // The offset from the first id of the block is the colour index. With colorDown at 300, id 303
  // fails the up test, passes the down test and gives i = 3.
  const int i = static_cast<int>(id - (up ? c.colorUp : c.colorDown));
  // The id is still a colour button, so it is reported as handled, but without a range there are
  // no limits to step within.
  if (!known[i]) return true;
  ColorValue(video, i) = StepColor(ColorValue(video, i), ranges[i], up);
  ApplyColor(page, c, device, video, i);
  return true;
}

// edit is changed only after the text has parsed within its limits, so on a refusal it still holds
// the previous value, which RefuseValue puts back in the field.
bool CommitPictureField(CMorlPage& page, const ProgInfoControls& c, UINT id, const CString& text, int device,
                        const ColorRanges& ranges, const ColorKnown& known, AtvChannelEdit& edit) {
  int value = 0;
  if (id == c.overscanField) {
    if (!ParseRangedNumber(text, kOverscanMin, kOverscanMax, 0, &value)) {
      RefuseValue(page, c, id, kOverscanMin, kOverscanMax, kValueCaption, edit.overscan);
      return true;
    }
    edit.overscan = value;
    ApplyOverscan(page, c, device, edit.overscan);
    return true;
  }
  if (id < c.colorField || id >= c.colorField + kColorControls) return false;
  const int i = static_cast<int>(id - c.colorField);
  // With no range to check against, the text is dropped without a message and the stored value is
  // shown again.
  if (!known[i]) {
    ShowNumber(page, id, ColorValue(edit.video, i));
    return true;
  }
  const ColorRange& r = ranges[i];
  if (!ParseRangedNumber(text, r.minimum, r.maximum, 0, &value)) {
    RefuseValue(page, c, id, r.minimum, r.maximum, kValueCaption, ColorValue(edit.video, i));
    return true;
  }
  ColorValue(edit.video, i) = value;
  ApplyColor(page, c, device, edit.video, i);
  return true;
}

// captionId and the limits come from the caller, so pages can use this for fields of their own.
// Without a skin holder both strings stay empty, but the box is still shown.
void RefuseValue(CMorlPage& page, const ProgInfoControls& c, UINT id, int low, int high, int captionId, int previous) {
  CString format, text, caption;
  if (CResHolder* res = page.GetResHolder()) {
    res->LoadStrById(kRangeText, &format);
    res->LoadStrById(captionId, &caption);
  }
  // The loaded string serves as the format itself, so it has to take two integers, low first and
  // then high.
  text.Format(format.GetString(), low, high);
  if (const PageHost* host = page.Host()) host->boxes.ShowMessageBox(text, caption, MB_OK, nullptr, FALSE);
  if (id != c.numberField) ShowNumber(page, id, previous);
  // The focus is set last, after the message box has closed, so that the user lands back in the
  // refused field.
  if (CWnd* wnd = page.GetCtrl(id)) wnd->SetFocus();
}

// swap is left as the caller passed it when there is no host, no list or no current programme. The
// name is fetched only because the call delivers both strings; it is not used.
void FindTypedNumberSwap(const PageHost* host, ProgramInfos* list, const CString& typed, NumberSwap& swap) {
  CString previous, name;
  if (host != nullptr && list != nullptr && host->tuning.GetCurrentProgramName(&previous, &name))
    swap = FindNumberSwap(*list, typed, previous);
}

// When the page has no text for the position, the label keeps what it last showed.
void ShowScrollRowLabel(CMorlPage& page, HWND wnd, UINT label) {
  CString text;
  if (page.GetScrollPosText(wnd, text))
    if (CWnd* shown = page.GetCtrl(label)) shown->SetWindowText(text);
}

// Rows without a known range are skipped, since their byDefault does not come from the device.
// Overscan is not reset here.
void ResetColors(CMorlPage& page, const ProgInfoControls& c, int device, const ColorRanges& ranges,
                 const ColorKnown& known, DeviceVideoSettings& video) {
  for (int i = 0; i < kColorControls; ++i) {
    if (!known[i]) continue;
    ColorValue(video, i) = ranges[i].byDefault;
    ApplyColor(page, c, device, video, i);
  }
}

// Only edit and the two fields change; the record is const and keeps its present number and name.
// Without a record the values already in edit are shown again.
void ResetNumberAndName(CMorlPage& page, const ProgInfoControls& c, const BaseProgramInfo* record,
                        AtvChannelEdit& edit) {
  if (record != nullptr) {
    edit.number = record->GetOrgChNo();
    edit.name = record->GetProgramName();
  }
  if (CWnd* wnd = page.GetCtrl(c.numberField)) wnd->SetWindowText(edit.number);
  if (CWnd* wnd = page.GetCtrl(c.nameField)) wnd->SetWindowText(edit.name);
}

void SaveNumbers(ProgramInfos* list, const NumberSwap& swap, const CString& typed, bool resetNumbers) {
  if (list == nullptr) return;
  // The exchange comes before the reset, so that with resetNumbers the first-assigned numbers have
  // the last word. In the other order the exchange would be laid over the reset numbers.
  ExchangeNumbers(*list, swap, typed);
  if (resetNumbers) ResetChannelNumbers(*list);
}

}  // namespace zanti::channels
