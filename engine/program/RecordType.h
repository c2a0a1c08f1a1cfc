// RecordType.h: CRecordType, one recording type: standard flags, a resolution code, a rate value
// and a mode value, with the conversions between resolution codes, picture sizes and texts.
// A plain value; any thread.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::PROGRAM {

// The members, in order, with their values after construction; copied as a whole.
struct RecordTypeFields {
  BYTE m_b525Lines = 0;
  DWORD m_Value1 = 0;
  BYTE m_bDualStandard = 1;
  BYTE m_bFlag = 0;
  CString m_strText1;
  DWORD m_Value2 = 0;
  DWORD m_RateValue = 0;
  DWORD m_Value3 = 1;
  DWORD m_ResolutionCode = 0;
  DWORD m_ModeValue = 1;
  CString m_strText2, m_strText3;
  DWORD m_Block[4] = {};
  WORD m_BlockTail = 0;
  DWORD m_Value4 = 0;
  DWORD m_Value5 = 1;
  CString m_strText4;
};

class CRecordType : public CObject, public RecordTypeFields {
 public:
  CRecordType() = default;
  // CObject is not copyable; every member is, and a self-assignment changes nothing.
  CRecordType(const CRecordType& other) : CObject(), RecordTypeFields(other) {}
  CRecordType& operator=(const CRecordType& other) {
    if (this != &other) RecordTypeFields::operator=(other);
    return *this;
  }
  ~CRecordType() override = default;

  // The dual text when the dual-standard flag is set, else the 525-line text when that flag is
  // set, else the 625-line one; empty for a code outside the table.
  CString GetResolutionText(CString& text) const;
  // (0, 0, width, height): 525-line sizes when either flag is set; (0, 0, 0, 0) outside the table.
  RECT GetResolutionRect(RECT& rect) const;
  static int ResolutionCodeOfSize(int width, int height);
  int GetModeCode() const;
  int GetRateCode() const;
};

}  // namespace ZANTITV::PROGRAM
