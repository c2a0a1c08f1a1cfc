// RadioRules.h: the radio pages' rules as plain functions: which inputs the radio page lists
// and how it names them, a station's row, FM frequencies as shown and typed, the band clamp,
// and where a new station goes in the list.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
class ProgramInfos;
}  // namespace ZANTITV::PROGRAM

namespace zanti::pages {

// The combo text of an input source for the radio page, or nothing when the page leaves it
// out. fmText and digitalText are the skin's texts 118 and 152 (empty when the skin has none).
std::optional<CString> RadioSourceText(int kind, const CString& name, const CString& fmText,
                                       const CString& digitalText, bool removeDigitalRadio);

// "<number>  <name>".
CString StationRowText(const ZANTITV::PROGRAM::BaseProgramInfo& station);

// kHz as MHz with two decimals, right-aligned in six characters ("%6.2f"); the decimal point
// is always '.', whatever the process locale.
CString FormatFmFrequency(int kHz);
// A typed MHz value to kHz the way the C library's atof reads it in the C locale (leading
// blanks, a sign, digits, '.', digits; the rest ignored; no number reads 0). The product is
// truncated, with a tolerance for the binary form of decimal fractions (88.1 is 88100).
int ParseFmFrequency(const CString& text);
// The typed frequency is taken only strictly inside the band.
inline bool IsInsideBand(int kHz, int minimum, int maximum) { return kHz > minimum && kHz < maximum; }
// kHz moved by step and kept within the band.
int StepFmFrequency(int kHz, int step, int minimum, int maximum);

// A new FM station of kHz: enabled, overscan 10, service type 3, named by its MHz ("98.50").
std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> MakeFmStation(int kHz);
// Files station in list: position 0 appends it with uid and number count + 1; a position P
// above 0 moves every station with a uid above P one up (uid and number) and inserts it at
// index P with uid and number P + 1 (an index past the end appends). Returns its uid.
int InsertStation(ZANTITV::PROGRAM::ProgramInfos& list, std::unique_ptr<ZANTITV::PROGRAM::BaseProgramInfo> station,
                  int position);

// The station a deleted current station gives way to: the next usable one after uid, or null
// when the list has none other than it.
ZANTITV::PROGRAM::BaseProgramInfo* StationAfter(ZANTITV::PROGRAM::ProgramInfos& list, int uid, int includeScrambled);

// A decoded RDS text as shown: up to its carriage return, without the trailing blanks of its
// fixed-width field.
CString RdsDisplayText(const CString& decoded);

}  // namespace zanti::pages
