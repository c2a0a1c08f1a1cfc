// ProgInfoFields.h: the fields the analog and digital channel-properties pages share: number,
// name, overscan and the five colour values, how they are shown, checked and handed to the
// device, and loading and resetting the record they edit.
// User-interface thread only; every call works on the page's own controls by their ids.
#pragma once

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"

#include "ui/pages/channels/AtvProgEdit.h"

struct PageHost;

namespace zanti::channels {

// The page's ids of the shared controls; the colour ids are the first of kColorControls each.
struct ProgInfoControls {
  UINT numberField, nameField;
  UINT overscanCheck, overscanField, overscanUp, overscanDown;
  UINT colorField, colorUp, colorDown;
};

using ColorRanges = ColorRange[kColorControls];
using ColorKnown = bool[kColorControls];

// The device's range of each colour control; known[i] is false where it reports none.
void ReadColorRanges(CMorlControl& control, int device, ColorRanges& ranges, ColorKnown& known);
// Disables the overscan controls when overscan is global to the device, and each colour row
// that is global or whose range is not known.
void DisableFixedControls(CMorlPage& page, const ProgInfoControls& c, bool globalOverscan, bool globalColor,
                          const ColorKnown& known);
// The scrolling rows end at the top of the control (when the skin has it).
void EndScrollAreaAt(CMorlPage& page, UINT id);

// The host's current record of the list, its number, name, overscan and audio mode read into
// edit with the device's video settings (made from the colour defaults and stored in the record
// when it has none). uid and device become the host's; null without a host, a list or a record.
ZANTITV::PROGRAM::BaseProgramInfo* LoadCurrentRecord(const PageHost* host, ZANTITV::PROGRAM::ProgramInfos* list,
                                                     const ColorRanges& ranges, int& uid, int& device,
                                                     AtvChannelEdit& edit);
// Whether record is still the list's record of the host's current uid, and uid that uid: a new
// scan may have replaced the list that held it.
bool IsCurrentRecord(const PageHost& host, ZANTITV::PROGRAM::ProgramInfos* list,
                     const ZANTITV::PROGRAM::BaseProgramInfo* record, int uid);

void ShowNumber(CMorlPage& page, UINT id, int value);
// Number, name, overscan (checking the box and enabling its controls when nonzero) and colours.
void ShowEditValues(CMorlPage& page, const ProgInfoControls& c, AtvChannelEdit& edit);
void EnableOverscanCtrls(CMorlPage& page, const ProgInfoControls& c, bool on);
// The overscan box clicked: checked takes the default value, unchecked 0, applied at once.
int ToggleOverscan(CMorlPage& page, const ProgInfoControls& c, int device);
// Each shows the value and hands it to the device at once.
void ApplyOverscan(CMorlPage& page, const ProgInfoControls& c, int device, int overscan);
void ApplyColor(CMorlPage& page, const ProgInfoControls& c, int device, ZANTITV::PROGRAM::DeviceVideoSettings& video,
                int i);

// A colour up or down button steps its value within the known range and applies it; false
// when id is no colour button.
bool StepColorButton(CMorlPage& page, const ProgInfoControls& c, UINT id, int device, const ColorRanges& ranges,
                     const ColorKnown& known, ZANTITV::PROGRAM::DeviceVideoSettings& video);
// The overscan or a colour field left with text: a value in range is applied, any other is
// refused with the range and the field shows the value it had. False when id is neither.
bool CommitPictureField(CMorlPage& page, const ProgInfoControls& c, UINT id, const CString& text, int device,
                        const ColorRanges& ranges, const ColorKnown& known, AtvChannelEdit& edit);
// A message box naming the range low..high under the caption; the field (but the number
// field, whose text the caller keeps) shows previous again and takes the focus.
void RefuseValue(CMorlPage& page, const ProgInfoControls& c, UINT id, int low, int high, int captionId, int previous);
// The exchange the typed number asks for, against the current channel's number.
void FindTypedNumberSwap(const PageHost* host, ZANTITV::PROGRAM::ProgramInfos* list, const CString& typed,
                         NumberSwap& swap);

// The label shows the scrolling row under the cursor of wnd.
void ShowScrollRowLabel(CMorlPage& page, HWND wnd, UINT label);

// The default button's colours: each known control back to its default, applied.
void ResetColors(CMorlPage& page, const ProgInfoControls& c, int device, const ColorRanges& ranges,
                 const ColorKnown& known, ZANTITV::PROGRAM::DeviceVideoSettings& video);
// The default button's number and name: the record's first-assigned ones, shown.
void ResetNumberAndName(CMorlPage& page, const ProgInfoControls& c, const ZANTITV::PROGRAM::BaseProgramInfo* record,
                        AtvChannelEdit& edit);
// OK's number changes to the list: the exchange found, then (after the default button) every
// channel back to its first-assigned number.
void SaveNumbers(ZANTITV::PROGRAM::ProgramInfos* list, const NumberSwap& swap, const CString& typed, bool resetNumbers);

}  // namespace zanti::channels
