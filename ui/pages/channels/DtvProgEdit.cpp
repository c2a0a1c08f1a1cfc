// DtvProgEdit.cpp: the digital service's channel-number rule and record edit.
#include "ui/pages/channels/DtvProgEdit.h"

namespace zanti::channels {

// Checks typed channel text in one pass and writes a finished edit into a service's record. The
// two functions don't call each other: ApplyDtvChannelEdit stores edit.number untested, so its
// caller has to run the check first.
bool IsValidDtvChannelNumber(const CString& text, bool atsc) {
  const int length = text.GetLength();
  if (length < 1 || length > (atsc ? 7 : 4)) return false;
  int dots = 0, leading = 0;
  bool inLeading = true;
  for (int i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c == L'.') {
      if (!atsc || ++dots > 1 || i < 1 || i > 3) return false;
      inLeading = false;
      continue;
    }
    if (c < L'0' || c > L'9') return false;
    // Digits after the dot don't count: "0.5" leaves leading at 0 and fails, while "007" gives 7
    // and passes.
    if (inLeading) leading = leading * 10 + (c - L'0');
  }
  return leading != 0;
}

void ApplyDtvChannelEdit(ZANTITV::PROGRAM::BaseProgramInfo& record, const AtvChannelEdit& edit, int overlay) {
  record.SetChannel(edit.number);
  record.SetUserName(edit.name);
  record.SetOverscan(edit.overscan);
  record.SetDeviceVideoSettings(overlay, edit.video);
  record.SetAudioMode(edit.audioMode);
}

}  // namespace zanti::channels
