// RDSParser.cpp: group decoding and the decoder's tables.
#include "engine/program/RDSParser.h"

#include <cstring>

namespace {

const wchar_t* const kPtyNames[32] = {
    L"None", L"News", L"Affairs", L"Info", L"Sport", L"Educate", L"Drama", L"Culture",
    L"Science", L"Varied", L"Pop M", L"Rock M", L"Easy M", L"Light M", L"Classics", L"Other M",
    L"Weather", L"Finance", L"Children", L"Social Affairs", L"Religion", L"Phone In", L"Travel", L"Leisure",
    L"Jazz Music", L"Country Music", L"National Music", L"Oldies Music", L"Folk Music", L"Documentary",
    L"Alarm Test", L"Alarm"};

const wchar_t* const kCountries[5][15] = {
    {L"Germany", L"Algeria", L"Andorra", L"Israel", L"Italy", L"Belgium", L"Russian", L"Palestine", L"Albania",
     L"Austria", L"Hungary", L"Malta", L"Germany", L"", L"Egypt"},
    {L"Greece", L"Cyprus", L"San Marino", L"Switzerland", L"Jordan", L"Finland", L"Luxembourg", L"Bulgaria", L"Denmark",
     L"United Kingdom", L"Iraq", L"United Kingdom", L"Libya", L"Romania", L"France"},
    {L"Morocco", L"Czech Republic", L"Poland", L"Vatican City State", L"Slovakia", L"Syrian Arab Republic", L"Tunisia",
     L"", L"Liechtenstein", L"Iceland", L"Monaco", L"Lithuania", L"Yugoslavia", L"Spain", L"Norway"},
    {L"", L"Ireland", L"Turkey", L"Macedonia", L"", L"", L"", L"Netherlands", L"Latvia", L"Lebanon", L"", L"Croatia", L"",
     L"Sweden", L"Belarus"},
    {L"Moldova", L"Estonia", L"", L"", L"", L"Ukraine", L"", L"Portugal", L"Slovenia", L"", L"", L"", L"", L"",
     L"Bosnia Herzegovina"}};

// 8-bit text up to its first zero, through the ANSI code page.
CString Text(const BYTE* bytes, size_t size) {
  size_t n = strnlen(reinterpret_cast<const char*>(bytes), size);
  return CString(CStringA(std::string(reinterpret_cast<const char*>(bytes), n).c_str()).GetString());
}

}  // namespace

CRDSParser::CRDSParser() { Reset(); }

void CRDSParser::Reset() {
  m_bBusy = true;
  std::memset(m_wBlocks, 0, sizeof m_wBlocks);
  m_dwFlags = 0;
  m_wPI = 0;
  m_wTP = 0;
  m_dwTA = 0;
  std::memset(m_PS, 0, sizeof m_PS);
  std::memset(m_RadioText, 0, sizeof m_RadioText);
  std::memset(m_PTYN, 0, sizeof m_PTYN);
  m_nPtynAB = -1;
  m_ECC = 0;
  m_nOtherPty = 0;
  m_bBusy = false;
}

void CRDSParser::ParseGroup(WORD a, WORD b, WORD c, WORD d) {
  if (m_bBusy) return;
  m_dwFlags |= kPI | kTP;
  m_wBlocks[0] = a;
  m_wBlocks[1] = b;
  m_wBlocks[2] = c;
  m_wBlocks[3] = d;
  m_wPI = a;
  m_wTP = b & 0x0400;
  const int type = b >> 12;
  const bool versionB = (b & 0x0800) != 0;
  switch (type) {
    case 0: {
      m_dwFlags |= kTA | kPS;
      m_dwTA = b & 0x0010;
      int s = b & 3;
      m_PS[2 * s] = static_cast<BYTE>(d >> 8);
      m_PS[2 * s + 1] = static_cast<BYTE>(d & 0xFF);
      break;
    }
    case 1:
      if (!versionB && ((d >> 11) != 0 || (b & 0x1F) != 0) && ((c >> 12) & 7) == 0) {
        m_ECC = static_cast<BYTE>(c & 0xFF);
        m_dwFlags |= kECC;
      }
      break;
    case 2: {
      int s = b & 15;
      if (!versionB) {
        if (s == 0) {
          std::memset(m_RadioText, ' ', 64);
          m_RadioText[64] = 0;
        }
        m_RadioText[4 * s] = static_cast<BYTE>(c >> 8);
        m_RadioText[4 * s + 1] = static_cast<BYTE>(c & 0xFF);
        m_RadioText[4 * s + 2] = static_cast<BYTE>(d >> 8);
        m_RadioText[4 * s + 3] = static_cast<BYTE>(d & 0xFF);
      } else {
        if (s == 0) {
          std::memset(m_RadioText, ' ', 32);
          m_RadioText[32] = 0;
        }
        m_RadioText[2 * s] = static_cast<BYTE>(d >> 8);
        m_RadioText[2 * s + 1] = static_cast<BYTE>(d & 0xFF);
      }
      m_dwFlags |= kRadioText;
      break;
    }
    case 4:
      if (!versionB) DecodeClock();
      break;
    case 10:
      if (!versionB) {
        int ab = (b >> 4) & 1;
        if (ab != m_nPtynAB) {
          std::memset(m_PTYN, 0, sizeof m_PTYN);
          m_nPtynAB = ab;
        }
        int h = b & 1;
        m_PTYN[4 * h] = static_cast<BYTE>(c >> 8);
        m_PTYN[4 * h + 1] = static_cast<BYTE>(c & 0xFF);
        m_PTYN[4 * h + 2] = static_cast<BYTE>(d >> 8);
        m_PTYN[4 * h + 3] = static_cast<BYTE>(d & 0xFF);
        m_dwFlags |= kPTYN;
      }
      break;
    case 14:
      // Other networks: their traffic announcements reach TA without touching its flag.
      if (!versionB) {
        if ((b & 0xFF) == 0x0D) {
          m_nOtherPty = 0;
          m_dwTA = c & 1;
        }
      } else {
        m_dwTA = b & 0x0010;
      }
      break;
    case 15:
      if (!versionB) {
        m_dwFlags |= kTA;
        m_dwTA = b & 0x0010;
      }
      break;
    default:
      break;
  }
}

void CRDSParser::DecodeClock() {
  const WORD b = m_wBlocks[1], c = m_wBlocks[2], d = m_wBlocks[3];
  long mjd = (static_cast<long>(b & 3) << 15) | (c >> 1);
  if (mjd == 0) return;
  int hour = ((c & 1) << 4) | (d >> 12);
  int minute = (d >> 6) & 63;
  int offset = (d & 31) * 30;
  if (d & 0x20) offset = -offset;
  int minutes = hour * 60 + minute + offset;
  while (minutes < 0) { minutes += 1440; --mjd; }
  while (minutes >= 1440) { minutes -= 1440; ++mjd; }
  int y1 = static_cast<int>((mjd - 15078.2) / 365.25);
  int m1 = static_cast<int>((mjd - 14956.1 - static_cast<int>(y1 * 365.25)) / 30.6001);
  int day = static_cast<int>(mjd - 14956 - static_cast<int>(y1 * 365.25) - static_cast<int>(m1 * 30.6001));
  int k = (m1 == 14 || m1 == 15) ? 1 : 0;
  struct tm t {};
  t.tm_year = y1 + k;  // years since 1900
  t.tm_mon = m1 - 1 - 12 * k - 1;
  t.tm_mday = day;
  t.tm_hour = minutes / 60;
  t.tm_min = minutes % 60;
  t.tm_isdst = -1;
  time_t when = std::mktime(&t);
  if (when == static_cast<time_t>(-1)) return;
  m_ClockTime = when;
  m_dwFlags |= kClockTime;
}

bool CRDSParser::GetPS(CString* text) const {
  if (!(m_dwFlags & kPS) || !text) return false;
  *text = Text(m_PS, 8);
  return true;
}

bool CRDSParser::GetRadioText(CString* text) const {
  if (!(m_dwFlags & kRadioText) || !text) return false;
  *text = Text(m_RadioText, 64);
  return true;
}

bool CRDSParser::GetPTYN(CString* text) const {
  if (!(m_dwFlags & kPTYN) || !text) return false;
  *text = Text(m_PTYN, 8);
  return true;
}

bool CRDSParser::GetCountry(int* countryCode, CString* text) const {
  if (!(m_dwFlags & kECC) || !countryCode || !text) return false;
  int code = m_wPI >> 12;
  *countryCode = code;
  if (m_ECC >= 0xE0 && m_ECC <= 0xE4 && code != 0) *text = kCountries[m_ECC - 0xE0][code - 1];
  else text->Empty();
  return true;
}

bool CRDSParser::GetCoverageArea(CString* text) const {
  if (!text) return false;
  int area = (m_wPI >> 8) & 15;
  static const wchar_t* const kAreas[4] = {L"Local", L"Internationl", L"National", L"Supra-regional"};
  if (area < 4) *text = kAreas[area];
  else text->Format(L"Regional %d", area - 3);
  return true;
}

bool CRDSParser::GetTP(int* tp) const {
  if (!(m_dwFlags & kTP) || !tp) return false;
  *tp = m_wTP;
  return true;
}

bool CRDSParser::GetTA(int* ta) const {
  if (!(m_dwFlags & kTA) || !ta) return false;
  *ta = static_cast<int>(m_dwTA);
  return true;
}

bool CRDSParser::GetClockTime(time_t* when) const {
  if (!(m_dwFlags & kClockTime) || !when) return false;
  *when = m_ClockTime;
  return true;
}

void CRDSParser::GetPtyName(CString* text, int /*languageId*/) const {
  if (text) *text = kPtyNames[(m_wBlocks[1] >> 5) & 31];
}
