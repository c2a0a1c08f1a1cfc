// RadioRules.cpp: the radio pages' rules.
#include "ui/pages/media/RadioRules.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/SourceKind.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/ProgramInfos.h"

namespace zanti::pages {

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::ProgramInfos;

// Holds the radio pages' decisions apart from any window: naming inputs, converting and limiting
// FM frequencies, and placing stations in a list. The functions keep no state of their own; those
// that take a ProgramInfos work directly on the caller's list. A typed frequency passes through
// ParseFmFrequency to kHz, MakeFmStation builds a record from kHz and names it with
// FormatFmFrequency, and InsertStation files it.
std::optional<CString> RadioSourceText(int kind, const CString& name, const CString& fmText,
                                       const CString& digitalText, bool removeDigitalRadio) {
  switch (kind) {
    case SOURCE_FM_RADIO: return fmText.IsEmpty() ? name : fmText;
    case SOURCE_ATSC:
      if (removeDigitalRadio) return std::nullopt;
      [[fallthrough]];
    case SOURCE_DVBT:
    case SOURCE_DVBS:
    case SOURCE_DVBC:
    case SOURCE_DMBTH: {
      if (digitalText.IsEmpty()) return name;
      CString text;
      text.Format(L"%s (%s)", digitalText.GetString(), name.GetString());
      return text;
    }
    default: return std::nullopt;
  }
}

CString StationRowText(const BaseProgramInfo& station) {
  // Names come from the air: they are appended, never used as a format.
  CString text = station.GetChNo();
  text += L"  ";
  text += station.GetDisplayName();
  return text;
}

CString FormatFmFrequency(int kHz) {
  // Integer arithmetic keeps the output free of the locale's decimal point.
  const bool negative = kHz < 0;
  // Widened before negation, because the lowest int has no positive counterpart.
  const long long magnitude = negative ? -static_cast<long long>(kHz) : kHz;
  // Rounds to the nearest 10 kHz, halves up: 87505 + 5 is 87510, divided by 10 is 8751, printed as
  // 87.51.
  const long long hundredths = (magnitude + 5) / 10;
  std::wstring digits = std::to_wstring(hundredths / 100) + L"." +
                        (hundredths % 100 < 10 ? L"0" : L"") + std::to_wstring(hundredths % 100);
  if (negative) digits.insert(digits.begin(), L'-');
  if (digits.size() < 6) digits.insert(digits.begin(), 6 - digits.size(), L' ');
  return CString(digits.c_str());
}

int ParseFmFrequency(const CString& text) {
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    // Characters beyond ASCII become '?', which ends the number just as any other stray character
    // would.
    narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  size_t at = narrow.find_first_not_of(" \t\r\n\v\f");
  if (at == std::string::npos) return 0;
  bool negative = false;
  if (narrow[at] == '+' || narrow[at] == '-') negative = narrow[at++] == '-';
  double value = 0.0;
  const char* first = narrow.data() + at;
  // The fixed format reads no exponent, so "1e9" stops at the e and yields 1.
  if (std::from_chars(first, narrow.data() + narrow.size(), value, std::chars_format::fixed).ec != std::errc())
    return 0;
  const double kHz = value * 1000.0;
  // Written as a negated comparison so that NaN is refused too; the limit also keeps the cast to
  // int in range.
  if (!(kHz < 2.0e9)) return 0;  // far outside any band: refused by the caller
  const int whole = static_cast<int>(std::trunc(kHz + 1e-6));
  return negative ? -whole : whole;
}

int StepFmFrequency(int kHz, int step, int minimum, int maximum) {
  const long long moved = static_cast<long long>(kHz) + step;
  if (moved > maximum) return maximum;
  if (moved < minimum) return minimum;
  return static_cast<int>(moved);
}

std::unique_ptr<BaseProgramInfo> MakeFmStation(int kHz) {
  auto station = std::make_unique<BaseProgramInfo>();
  station->SetEnable(1);
  station->SetOverscan(10);
  station->SetServiceType(3);
  // "%.2f" without the leading blanks of the field's form.
  station->SetUserName(FormatFmFrequency(kHz).Trim());
  station->SetFrequency(kHz);
  return station;
}

int InsertStation(ProgramInfos& list, std::unique_ptr<BaseProgramInfo> station, int position) {
  if (position <= 0) {
    const int uid = list.GetCount() + 1;
    station->SetChNo(uid);
    station->SetUid(uid);
    list.AddProgram(station.release());
    return uid;
  }
  // Makes room first: with uids 1 to 5 and position 3, stations 4 and 5 become 5 and 6, and the
  // new one takes uid 4 at index 3. Inserting before this loop would renumber the new station as
  // well.
  for (int i = 0; i < list.GetCount(); ++i) {
    BaseProgramInfo* other = list.GetAt(i);
    if (other->GetUid() > position) {
      const int uid = other->GetUid() + 1;
      other->SetChNo(uid);
      other->SetUid(uid);
    }
  }
  const int uid = position + 1;
  station->SetChNo(uid);
  station->SetUid(uid);
  if (position >= list.GetCount()) list.AddProgram(station.release());
  else list.InsertProgram(position, station.release());
  return uid;
}

BaseProgramInfo* StationAfter(ProgramInfos& list, int uid, int includeScrambled) {
  try {
    BaseProgramInfo* next = list.FindNext(1, uid, includeScrambled, 0);
    // The search wraps, so a lone station finds itself; that counts as having no successor.
    return next != nullptr && next->GetUid() != uid ? next : nullptr;
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}

CString RdsDisplayText(const CString& decoded) {
  const int end = decoded.Find(L'\r');
  CString text = end >= 0 ? decoded.Left(end) : decoded;
  text.TrimRight(L' ');
  return text;
}

}  // namespace zanti::pages
