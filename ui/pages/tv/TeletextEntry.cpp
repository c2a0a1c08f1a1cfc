// TeletextEntry.cpp: the teletext number entry.
#include "ui/pages/tv/TeletextEntry.h"

namespace zanti::tv {

// Collects three digits into a number, formats the text after each one and sorts the finished
// number into page, subpage or dropped. The state is back at its start before the third call
// returns.
TeletextEntry::Result TeletextEntry::Type(int digit, CString* shown, int* value) {
  entry_ = entry_ * 10 + static_cast<unsigned>(digit < 0 || digit > 9 ? 0 : digit);
  --digitsLeft_;
  // The count is already lowered here: two left means one digit typed. The padding keeps leading
  // zeros, so 0, 0, 5 shows "0", "00", "005".
  const wchar_t* format = digitsLeft_ == 2 ? L"%d" : digitsLeft_ == 1 ? L"%02d" : L"%03d";
  shown->Format(format, static_cast<int>(entry_));
  if (digitsLeft_ > 0) return Result::kTyping;
  const unsigned number = entry_;
  Reset();
  *value = static_cast<int>(number);
  // The value is handed out even for a dropped number such as 80 or 950, so callers have to go by
  // the result.
  if (number >= 100 && number <= 899) return Result::kPage;
  if (number <= 79) return Result::kSubPage;
  return Result::kDropped;
}

void TeletextEntry::Reset() {
  entry_ = 0;
  digitsLeft_ = 3;
}

}  // namespace zanti::tv
