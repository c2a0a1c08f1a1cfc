// SourceKind_test.cpp: the source-kind groups, names and the capture parameters' mapping.
#include "engine/core/SourceKind.h"

#include <gtest/gtest.h>

#include "engine/core/CommParams.h"

namespace {

TEST(SourceKind, GroupsMatchTheirTable) {
  struct Row {
    int kind;
    BOOL analog, digital, external, analogTv, fm, hd, dsub;
  };
  const Row rows[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},  {1, 1, 0, 0, 1, 0, 0, 0},  {2, 1, 0, 1, 0, 0, 0, 0},
      {3, 1, 0, 1, 0, 0, 0, 0},  {4, 1, 0, 0, 0, 1, 0, 0},  {5, 0, 1, 0, 0, 0, 0, 0},
      {6, 0, 1, 0, 0, 0, 0, 0},  {7, 0, 1, 0, 0, 0, 0, 0},  {8, 0, 1, 0, 0, 0, 0, 0},
      {9, 0, 1, 0, 0, 0, 0, 0},  {10, 0, 1, 0, 0, 0, 0, 0}, {11, 1, 0, 1, 0, 0, 1, 0},
      {12, 1, 0, 1, 0, 0, 1, 0}, {13, 0, 0, 1, 0, 0, 0, 1}, {14, 0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(r.analog, IsAnalogSource(r.kind));
    EXPECT_EQ(r.digital, IsDigitalSource(r.kind));
    EXPECT_EQ(r.external, IsExternalVideoSource(r.kind));
    EXPECT_EQ(r.analogTv, IsAnalogTvSource(r.kind));
    EXPECT_EQ(r.fm, IsFmRadioSource(r.kind));
    EXPECT_EQ(r.hd, IsHDInputSource(r.kind));
    EXPECT_EQ(r.dsub, IsDSubSource(r.kind));
    EXPECT_EQ(r.analog, IsAnalogSource(&r.kind));
    EXPECT_EQ(r.external, IsExternalVideoSource(&r.kind));
  }
  EXPECT_EQ(0, IsDigitalSource(static_cast<const int*>(nullptr)));
}

TEST(SourceKind, DisplayNames) {
  const struct {
    int kind;
    const wchar_t* name;
  } rows[] = {{1, L"Analog TV"}, {2, L"Composite"}, {3, L"S-Video"},   {4, L"FM Radio"},
              {5, L"DVB-T"},     {6, L"DVB-S"},     {7, L"DVB-C"},     {8, L"ATSC"},
              {9, L"ATSC QAM"},  {10, L"DMBTH"},    {11, L"Component"}, {12, L"HDMI"},
              {13, L"D-Sub"},    {0, L"Unknow"},    {14, L"Unknow"},   {-3, L"Unknow"}};
  for (const auto& r : rows) EXPECT_STREQ(r.name, GetSourceKindDisplayName(r.kind)) << r.kind;
}

TEST(CommParams, SourceKindRoundTripIsLossyAsTheEngineNumbers) {
  // kind -> engine code -> kind read back
  const int rows[][3] = {{0, 0, 0}, {1, 1, 1}, {4, 4, 4},   {5, 5, 5},    {8, 8, 8},
                         {9, 8, 8}, {10, 5, 5}, {11, 9, 11}, {12, 11, 12}, {13, 12, 13}};
  for (const auto& r : rows) {
    CommParams p;
    EXPECT_TRUE(p.SetSourceKind(r[0])) << r[0];
    EXPECT_EQ(r[1], p.m_EngineSourceCode) << r[0];
    EXPECT_EQ(r[2], p.GetSourceKind()) << r[0];
  }
}

TEST(CommParams, RefusedKindLeavesTheCodeUnchanged) {
  for (int kind : {-1, 14, 100}) {
    CommParams p;
    p.SetSourceKind(7);
    EXPECT_FALSE(p.SetSourceKind(kind));
    EXPECT_EQ(7, p.m_EngineSourceCode);
  }
}

TEST(CommParams, NewIsEmptyAndCopyKeepsEveryField) {
  CommParams fresh;
  EXPECT_EQ(0, fresh.m_WaveIn);
  EXPECT_EQ(nullptr, fresh.m_hMainWnd);
  EXPECT_TRUE(fresh.m_RecordDevice.IsEmpty());

  CommParams a;
  a.m_ReservedC = 1;
  a.m_ColorValues[4] = 9;
  a.m_RecordDevice = L"Line In (Card)";
  a.m_LoopbackPlayVolume = 70;
  a.m_hMainWnd = reinterpret_cast<HWND>(0x42);
  a.m_WaveIn = 1;
  CommParams b(a);
  CommParams c;
  c = a;
  a.m_RecordDevice = L"changed";
  for (const CommParams* p : {&b, &c}) {
    EXPECT_EQ(1, p->m_ReservedC);
    EXPECT_EQ(9, p->m_ColorValues[4]);
    EXPECT_EQ(CString(L"Line In (Card)"), p->m_RecordDevice);
    EXPECT_EQ(70, p->m_LoopbackPlayVolume);
    EXPECT_EQ(reinterpret_cast<HWND>(0x42), p->m_hMainWnd);
    EXPECT_EQ(1, p->m_WaveIn);
  }
}

}  // namespace
