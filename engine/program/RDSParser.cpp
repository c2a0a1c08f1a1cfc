// RDSParser.cpp: group decoding and the decoder's tables.
#include "engine/program/RDSParser.h"

#include <cstring>
#include <string>

namespace {

// Decodes RDS groups of four 16-bit blocks into station name, radio text, country, traffic state
// and clock. ParseGroup stores the blocks, dispatches on the group type and fills raw byte
// buffers, setting a flag bit for what has arrived. Clock groups continue in DecodeClock, which
// reads the blocks just stored. Getters backed by a flag return false until it is set, and the
// text ones translate the bytes through the character table at that moment.
const wchar_t* const kPtyNames[32] = {
    L"None", L"News", L"Affairs", L"Info", L"Sport", L"Educate", L"Drama", L"Culture",
    L"Science", L"Varied", L"Pop M", L"Rock M", L"Easy M", L"Light M", L"Classics", L"Other M",
    L"Weather", L"Finance", L"Children", L"Social Affairs", L"Religion", L"Phone In", L"Travel", L"Leisure",
    L"Jazz Music", L"Country Music", L"National Music", L"Oldies Music", L"Folk Music", L"Documentary",
    L"Alarm Test", L"Alarm"};

// Rows follow extended country codes 0xE0 to 0xE4, columns the country codes 1 to 15 less one.
// With m_ECC 0xE2 and a PI starting with 3, GetCountry reads row 2, column 2: Poland.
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

// The basic character set of RDS (its code table "G0"), one row per high nibble. It is not
// ASCII above 0x7D nor at 0x24, 0x5E, 0x60 and 0x7E; 0x0A, 0x0B and 0x0D keep their control
// meanings, 0x1F is the soft hyphen; 0xFF is unassigned and reads as a space.
constexpr wchar_t kRdsCharacters[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,  // 00
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x00AD,  // 10
    0x0020, 0x0021, 0x0022, 0x0023, 0x00A4, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 20
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 30
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 40
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x2015, 0x005F,  // 50
    0x2016, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 60
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x00AF, 0x007F,  // 70
    0x00E1, 0x00E0, 0x00E9, 0x00E8, 0x00ED, 0x00EC, 0x00F3, 0x00F2, 0x00FA, 0x00F9, 0x00D1, 0x00C7, 0x015E, 0x00DF, 0x00A1, 0x0132,  // 80
    0x00E2, 0x00E4, 0x00EA, 0x00EB, 0x00EE, 0x00EF, 0x00F4, 0x00F6, 0x00FB, 0x00FC, 0x00F1, 0x00E7, 0x015F, 0x01E7, 0x0131, 0x0133,  // 90
    0x00AA, 0x03B1, 0x00A9, 0x2030, 0x01E6, 0x011B, 0x0148, 0x0151, 0x03C0, 0x20AC, 0x00A3, 0x0024, 0x2190, 0x2191, 0x2192, 0x2193,  // A0
    0x00BA, 0x00B9, 0x00B2, 0x00B3, 0x00B1, 0x0130, 0x0144, 0x0171, 0x00B5, 0x00BF, 0x00F7, 0x00B0, 0x00BC, 0x00BD, 0x00BE, 0x00A7,  // B0
    0x00C1, 0x00C0, 0x00C9, 0x00C8, 0x00CD, 0x00CC, 0x00D3, 0x00D2, 0x00DA, 0x00D9, 0x0158, 0x010C, 0x0160, 0x017D, 0x0110, 0x013F,  // C0
    0x00C2, 0x00C4, 0x00CA, 0x00CB, 0x00CE, 0x00CF, 0x00D4, 0x00D6, 0x00DB, 0x00DC, 0x0159, 0x010D, 0x0161, 0x017E, 0x0111, 0x0140,  // D0
    0x00C3, 0x00C5, 0x00C6, 0x0152, 0x0177, 0x00DD, 0x00D5, 0x00D8, 0x00DE, 0x014A, 0x0154, 0x0106, 0x015A, 0x0179, 0x0166, 0x00F0,  // E0
    0x00E3, 0x00E5, 0x00E6, 0x0153, 0x0175, 0x00FD, 0x00F5, 0x00F8, 0x00FE, 0x014B, 0x0155, 0x0107, 0x015B, 0x017A, 0x0167, 0x0020,  // F0
};

// 8-bit RDS text up to its first zero.
CString Text(const BYTE* bytes, size_t size) {
  std::wstring text;
  // A byte cannot exceed the table's 256 entries, so the index needs no check. Stopping at zero
  // means unfilled buffer positions end the text.
  for (size_t i = 0; i < size && bytes[i]; ++i) text.push_back(kRdsCharacters[bytes[i]]);
  return CString(text.c_str());
}

// The date of a Modified Julian Day by the conversion of the RDS standard, which holds from
// 1900-03-01 (MJD 15079) to 2100-02-28 (MJD 88127); outside that, or when the result is no
// calendar date, false: mktime would otherwise turn it into some other day.
bool DateOfMjd(long mjd, int* year, int* month, int* day) {
  if (mjd < 15079 || mjd > 88127) return false;
  // The conversion counts years from March. MJD 15079 gives y1 = 0, m1 = 4 (122.9 / 30.6001) and d
  // = 123 - 122 = 1, hence 1 March 1900.
  int y1 = static_cast<int>((mjd - 15078.2) / 365.25);
  int m1 = static_cast<int>((mjd - 14956.1 - static_cast<int>(y1 * 365.25)) / 30.6001);
  int d = static_cast<int>(mjd - 14956 - static_cast<int>(y1 * 365.25) - static_cast<int>(m1 * 30.6001));
  // January and February come out as months 14 and 15 of the preceding year, so k moves them on:
  // m1 = 14 becomes month 1 of the next year.
  int k = (m1 == 14 || m1 == 15) ? 1 : 0;
  int y = 1900 + y1 + k;
  int m = m1 - 1 - 12 * k;
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d < 1 || d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
  *year = y;
  *month = m;
  *day = d;
  return true;
}

}  // namespace

CRDSParser::CRDSParser() { Reset(); }

void CRDSParser::Reset() {
  m_bBusy = true;
  std::memset(m_wBlocks, 0, sizeof m_wBlocks);
  // Clearing the flags is what hides old values: m_ClockTime is not wiped, but GetClockTime
  // refuses it until a new time is decoded.
  m_dwFlags = 0;
  m_wPI = 0;
  m_wTP = 0;
  m_dwTA = 0;
  std::memset(m_PS, 0, sizeof m_PS);
  std::memset(m_RadioText, 0, sizeof m_RadioText);
  std::memset(m_PTYN, 0, sizeof m_PTYN);
  // Matches neither value of the one-bit A/B flag, so the first type 10A group starts from a
  // cleared buffer.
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
  // The top four bits give the group type and bit 11 the version: b = 0x2003 is type 2, version A,
  // segment 3.
  const int type = b >> 12;
  const bool versionB = (b & 0x0800) != 0;
  switch (type) {
    case 0: {
      m_dwFlags |= kTA | kPS;
      m_dwTA = b & 0x0010;
      // Four segments carry two characters each. The flag is set from the first one received, so
      // GetPS can return a partial name, cut at the first pair still zero.
      int s = b & 3;
      m_PS[2 * s] = static_cast<BYTE>(d >> 8);
      m_PS[2 * s + 1] = static_cast<BYTE>(d & 0xFF);
      break;
    }
    case 1:
      // Bits 12 to 14 of block c say what its low byte means; only variant 0 holds the country
      // code.
      if (!versionB && ((d >> 11) != 0 || (b & 0x1F) != 0) && ((c >> 12) & 7) == 0) {
        m_ECC = static_cast<BYTE>(c & 0xFF);
        m_dwFlags |= kECC;
      }
      break;
    case 2: {
      int s = b & 15;
      if (!versionB) {
        // Segment 0 starts a new text. The buffer is filled with spaces, not zeros, because Text
        // stops at a zero: a lost segment then leaves a gap instead of cutting off what follows.
        if (s == 0) {
          std::memset(m_RadioText, ' ', 64);
          m_RadioText[64] = 0;
        }
        m_RadioText[4 * s] = static_cast<BYTE>(c >> 8);
        m_RadioText[4 * s + 1] = static_cast<BYTE>(c & 0xFF);
        m_RadioText[4 * s + 2] = static_cast<BYTE>(d >> 8);
        m_RadioText[4 * s + 3] = static_cast<BYTE>(d & 0xFF);
      } else {
        // Version B has two characters per segment, 32 in all. The zero at index 32 keeps the tail
        // of a longer version A text from showing.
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
        // A flipped A/B bit announces a new name, so the old halves are dropped before either new
        // one is stored.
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
        // 14B: bit 4 is the other network's TP, bit 3 its TA.
        m_dwTA = b & 0x0008;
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
  // The 17-bit day number straddles two blocks: its top two bits are in b, the other fifteen in c
  // above the hour's high bit.
  long mjd = (static_cast<long>(b & 3) << 15) | (c >> 1);
  if (mjd == 0) return;
  int hour = ((c & 1) << 4) | (d >> 12);
  int minute = (d >> 6) & 63;
  // Hour and minute fields hold up to 31 and 63: a time past 23:59 is no time.
  if (hour > 23 || minute > 59) return;
  // The offset from UTC is counted in half hours, with bit 5 as its sign: a count of 3 is 90
  // minutes.
  int offset = (d & 31) * 30;
  if (d & 0x20) offset = -offset;
  int minutes = hour * 60 + minute + offset;
  // Applying the offset can cross midnight, so the day must follow before it is converted. 23:30
  // with +60 gives 1470 minutes, which becomes 00:30 on the next day.
  while (minutes < 0) { minutes += 1440; --mjd; }
  while (minutes >= 1440) { minutes -= 1440; ++mjd; }
  int year = 0, month = 0, day = 0;
  if (!DateOfMjd(mjd, &year, &month, &day)) return;
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = minutes / 60;
  t.tm_min = minutes % 60;
  // A negative value leaves mktime to work out whether daylight saving time applies on that date.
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

// The country code is the top four bits of the PI. A code of 0 or an m_ECC outside the table still
// returns true, with the text emptied.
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
  // The second hex digit of the PI: values 0 to 3 have names, and 4 to 15 become Regional 1 to 12.
  int area = (m_wPI >> 8) & 15;
  static const wchar_t* const kAreas[4] = {L"Local", L"Internationl", L"National", L"Supra-regional"};
  if (area < 4) *text = kAreas[area];
  else text->Format(L"Regional %d", area - 3);
  return true;
}

// Hands out the masked bit unshifted, so a set flag reads as 0x0400; test for nonzero, not for 1.
bool CRDSParser::GetTP(int* tp) const {
  if (!(m_dwFlags & kTP) || !tp) return false;
  *tp = m_wTP;
  return true;
}

// The set value depends on the group that wrote it last (0x10, 8 or 1), so only zero against
// nonzero is meaningful.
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

// Reads the type from block b of the latest group. No flag is tested: after Reset the blocks are
// zero and the answer is entry 0, None. The mask keeps the index within the 32 names.
void CRDSParser::GetPtyName(CString* text, int /*languageId*/) const {
  if (text) *text = kPtyNames[(m_wBlocks[1] >> 5) & 31];
}
