// FrameActionSupport.h: small pieces the frame's device actions, programme switching and input
// source changes share: the device key handle, the "%c" text and the view checks.
#pragma once

#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CMainFrame;
class CVideoWnd;

namespace zanti::shell::actions {

using zanti::config::DeviceKey;

// text with its "%c" placeholders (a drive letter once) replaced by place and "%%" by "%"; any
// other "%" sequence stays as written, so a skin text can never act as a format of its own.
CString FormatWithPlace(const CString& text, const CString& place);
// A DWORD registry value read with a getter of the configuration; fallback when it is missing.
template <typename Getter>
DWORD ValueOr(Getter&& get, DWORD fallback) {
  DWORD value = fallback;
  return get(&value) == 0 ? value : fallback;
}
// The profile name a recording of kind reads for the format name asked for: HD inputs and D-Sub
// take their HD profiles, an audio-only format on a digital radio service "AUDIOONLY".
CString RecordProfileName(const CString& format, int kind, bool audioOnly, int serviceType);
bool IsAudioOnlyFormat(const CString& format);
// The scan page offered for an empty channel list of kind, and the button it presses; false
// when the kind gets no offer.
bool ScanPageFor(int kind, bool radio, bool satelliteByDish, int* page, int* control);
// How many views are in state, and whether more than one view has a window.
int CountViewsInState(const CMainFrame& frame, int state);
bool AnyViewRunning(const CMainFrame& frame);
BYTE MoreThanOneWindow(const CMainFrame& frame);

}  // namespace zanti::shell::actions
