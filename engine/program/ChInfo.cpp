// ChInfo.cpp: digit collection and normalisation of the channel-information records.
#include "engine/program/ChInfo.h"

namespace {

// Collects typed channel digits in m_strText and reports when the number is complete. Both
// AddDigit methods normalise the text on completion, and GetChannelText does the same for an entry
// that ends early.
void StripLeadingZeros(CString& s) {
  while (!s.IsEmpty() && s[0] == L'0') s.Delete(0, 1);
}

}  // namespace

// --- CPlainChInfo ---

CString CPlainChInfo::GetChannelText() {
  StripLeadingZeros(m_strText);
  return m_strText;
}

int CPlainChInfo::AddDigit(wchar_t ch) {
  if (m_strText.IsEmpty()) m_bLeadingZero = ch == L'0';
  m_strText += ch;
  int len = m_strText.GetLength();
  // With a maximum of 3, "512" completes at three digits but "0512" at four.
  bool complete = len == m_nMaxDigits + 1 || (len == m_nMaxDigits && !m_bLeadingZero);
  if (!complete) return 0;
  StripLeadingZeros(m_strText);
  // Only zeros leave nothing, so the entry starts afresh.
  return m_strText.IsEmpty() ? 0 : 1;
}

// --- CATSCChInfo ---

CString CATSCChInfo::GetChannelText() {
  StripLeadingZeros(m_strText);
  int dot = m_strText.Find(L'.');
  if (dot >= 0) {
    while (dot + 1 < m_strText.GetLength() && m_strText[dot + 1] == L'0') m_strText.Delete(dot + 1, 1);
  }
  if (!m_strText.IsEmpty() && m_strText[m_strText.GetLength() - 1] == L'.') m_strText.Delete(m_strText.GetLength() - 1, 1);
  return m_strText;
}

int CATSCChInfo::AddDigit(wchar_t ch) {
  if (m_bMajor) {
    if (m_strText.IsEmpty() && (ch == L'.' || ch == L'0')) return 0;
    m_strText += ch;
    if (ch == L'.') {
      m_bMajor = 0;
    } else if (m_strText.GetLength() >= m_nMaxDigits) {
      // Adds the dot itself: with a maximum of 3, "12345" becomes "123.45".
      m_strText += L'.';
      m_bMajor = 0;
    }
    return 0;
  }
  if (ch == L'.') return 0;
  m_strText += ch;
  int dot = m_strText.Find(L'.');
  // Counts digits after the dot: "7.05" gives 4 - 1 - 1 = 2.
  if (m_strText.GetLength() - dot - 1 == 2) {
    GetChannelText();
    return 1;
  }
  return 0;
}
