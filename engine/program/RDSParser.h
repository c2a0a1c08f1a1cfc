// RDSParser.h: decodes the RDS groups of the FM tuner into programme service name, RadioText,
// programme type and its name, country, coverage area, TP, TA and the broadcast clock time.
// One decoder per FM radio page, used on the user-interface thread: the page feeds every
// group, resets on a channel change and queries on its refresh timer. A query for an item not
// received yet answers false and leaves the caller's variable alone. Texts are read through the
// RDS basic character set; a clock-time group without a real date or time is dropped.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CRDSParser {
 public:
  // Availability flags.
  static constexpr DWORD kPI = 0x0001, kTP = 0x0002, kTA = 0x0004, kPS = 0x0010, kECC = 0x0040, kRadioText = 0x0400,
                         kClockTime = 0x0800, kPTYN = 0x4000;

  CRDSParser();
  virtual ~CRDSParser() = default;

  // Clears everything but the clock time itself (its flag goes).
  void Reset();
  void ParseGroup(WORD blockA, WORD blockB, WORD blockC, WORD blockD);

  // --- queries: true when available and written ---
  bool GetPS(CString* text) const;
  bool GetRadioText(CString* text) const;
  bool GetPTYN(CString* text) const;
  // The PI country code and the country-table cell of the received ECC ("" outside the table).
  bool GetCountry(int* countryCode, CString* text) const;
  // Always answers, from the PI code (0 before the first group).
  bool GetCoverageArea(CString* text) const;
  bool GetTP(int* tp) const;
  bool GetTA(int* ta) const;
  bool GetClockTime(time_t* when) const;
  // The name of the PTY of the last group; "None" before the first. The language is ignored.
  void GetPtyName(CString* text, int languageId) const;

  // The names the radio pages call them by.
  bool GetPsName(CString* text) const { return GetPS(text); }
  bool GetPtyn(CString* text) const { return GetPTYN(text); }
  bool GetCountryName(int* countryCode, CString* text) const { return GetCountry(countryCode, text); }
  bool GetTrafficProgram(int* tp) const { return GetTP(tp); }
  bool GetTrafficAnnouncement(int* ta) const { return GetTA(ta); }

  DWORD GetFlags() const { return m_dwFlags; }

 private:
  void DecodeClock();

  WORD m_wBlocks[4] = {};
  DWORD m_dwFlags = 0;
  bool m_bBusy = false;
  WORD m_wPI = 0;
  WORD m_wTP = 0;
  DWORD m_dwTA = 0;
  BYTE m_PS[9] = {};
  BYTE m_RadioText[65] = {};
  BYTE m_PTYN[9] = {};
  int m_nPtynAB = -1;
  BYTE m_ECC = 0;
  int m_nOtherPty = 0;  // from group 14; not used by the PTY-name query
  time_t m_ClockTime = 0;
};
