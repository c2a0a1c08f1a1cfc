// TeletextEntry.h: the teletext page's three-digit number entry without a page: what each digit
// shows and whether the number chooses a page, a subpage or nothing.
#pragma once

#include "platform/base/CString.h"

namespace zanti::tv {

// One typed number: three digits, then it is applied or dropped and the next digit starts anew.
class TeletextEntry {
 public:
  enum class Result { kTyping, kPage, kSubPage, kDropped };

  // Takes digit 0..9; *shown gets the text to show ("1", "12", "123"; "0", "00", "005").
  // *value gets the page (100..899) or subpage (0..79) the third digit chose.
  Result Type(int digit, CString* shown, int* value);
  // An unfinished number is forgotten (its display faded).
  void Reset();
  bool IsTyping() const { return digitsLeft_ != 3; }

 private:
  unsigned entry_ = 0;
  int digitsLeft_ = 3;
};

}  // namespace zanti::tv
