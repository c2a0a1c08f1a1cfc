// RecordType_test.cpp: the resolution, rate and mode codes of a recording type.
#include "engine/program/RecordType.h"

#include <gtest/gtest.h>

namespace ZANTITV::PROGRAM {
namespace {

TEST(CRecordType, ResolutionCodeOfSize) {
  struct Row {
    int w, h, code;
  } rows[] = {{352, 576, 8}, {352, 288, 4}, {352, 480, 8}, {720, 1080, 64}, {1280, 720, 0}, {176, 144, 1}, {704, 576, 32}};
  for (const Row& r : rows) EXPECT_EQ(CRecordType::ResolutionCodeOfSize(r.w, r.h), r.code) << r.w << "x" << r.h;
}

TEST(CRecordType, ResolutionTextAndRectFollowTheStandardFlags) {
  struct Row {
    BYTE dual, lines525;
    DWORD code;
    const wchar_t* text;
    LONG w, h;
  } rows[] = {
      {1, 0, 32, L"640x480 / 704x576", 640, 480},
      {0, 0, 32, L"704x576", 704, 576},
      {0, 1, 32, L"640x480", 640, 480},
      {0, 0, 16, L"480x576", 480, 576},
      {1, 0, 3, L"", 0, 0},
  };
  for (const Row& r : rows) {
    CRecordType t;
    t.m_bDualStandard = r.dual;
    t.m_b525Lines = r.lines525;
    t.m_ResolutionCode = r.code;
    CString text = L"poison";
    t.GetResolutionText(text);
    EXPECT_STREQ(text, r.text);
    RECT rc{9, 9, 9, 9};
    t.GetResolutionRect(rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, r.w);
    EXPECT_EQ(rc.bottom, r.h);
  }
}

TEST(CRecordType, RateAndModeCodes) {
  CRecordType t;
  EXPECT_EQ(t.GetModeCode(), 2);  // mode 1 after construction
  struct Row {
    DWORD rate;
    int code;
  } rates[] = {{4, 1}, {10, 32}, {48, 16384}, {9, 0}, {0, 0}};
  for (const Row& r : rates) {
    t.m_RateValue = r.rate;
    EXPECT_EQ(t.GetRateCode(), r.code) << r.rate;
  }
  t.m_ModeValue = 3;
  EXPECT_EQ(t.GetModeCode(), 0);
  CRecordType copy(t);
  copy = static_cast<const CRecordType&>(copy);
  EXPECT_EQ(copy.m_RateValue, 0u);
  EXPECT_EQ(copy.m_ModeValue, 3u);
}

}  // namespace
}  // namespace ZANTITV::PROGRAM
