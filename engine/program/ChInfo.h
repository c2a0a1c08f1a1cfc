// ChInfo.h: channel-information records that collect typed channel digits until the number is
// complete and turn them into the channel text the list searches use.
// Created and deleted (through CChInfo) by the main frame on the user-interface thread, one per
// entry: SetMaxDigits once, AddDigit per key, GetChannelText when AddDigit answers 1.
#pragma once

#include "platform/base/CString.h"

class CChInfo {
 public:
  virtual ~CChInfo() = default;
  // Normalises the typed text in place and returns it.
  virtual CString GetChannelText() = 0;
  // 1 when the entry is complete (and normalised), 0 while more may follow.
  virtual int AddDigit(wchar_t ch) = 0;
  virtual void SetMaxDigits(int count) = 0;

 protected:
  CString m_strText;
};

// Plain numbers: a number that starts with "0" may take one more digit; leading zeros go.
class CPlainChInfo : public CChInfo {
 public:
  CString GetChannelText() override;
  int AddDigit(wchar_t ch) override;
  void SetMaxDigits(int count) override { m_nMaxDigits = count; }

 private:
  int m_nMaxDigits = 4;
  int m_bLeadingZero = 0;
};

class CAnalogChInfo : public CPlainChInfo {};
class CDVBChInfo : public CPlainChInfo {};
class CZonviewChInfo : public CPlainChInfo {};

// ATSC major.minor numbers: the major part ends at "." or at its maximum; two minor digits
// complete the entry.
class CATSCChInfo : public CChInfo {
 public:
  CString GetChannelText() override;
  int AddDigit(wchar_t ch) override;
  void SetMaxDigits(int count) override { m_nMaxDigits = count; }

 private:
  int m_bMajor = 1;
  int m_nMaxDigits = 4;
};
