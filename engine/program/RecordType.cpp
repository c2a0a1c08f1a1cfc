// RecordType.cpp: the resolution, rate and mode tables.
#include "engine/program/RecordType.h"

namespace ZANTITV::PROGRAM {
namespace {

struct Resolution {
  DWORD code;
  int w525, h525, w625, h625;
};
constexpr Resolution kResolutions[] = {
    {1, 160, 120, 176, 144}, {2, 320, 240, 384, 288}, {4, 352, 240, 352, 288}, {8, 352, 480, 352, 576},
    {16, 480, 480, 480, 576}, {32, 640, 480, 704, 576}, {64, 720, 480, 720, 576},
};

const Resolution* Find(DWORD code) {
  for (const Resolution& r : kResolutions) {
    if (r.code == code) return &r;
  }
  return nullptr;
}

}  // namespace

CString CRecordType::GetResolutionText(CString& text) const {
  text.Empty();
  if (const Resolution* r = Find(m_ResolutionCode)) {
    if (m_bDualStandard) text.Format(L"%dx%d / %dx%d", r->w525, r->h525, r->w625, r->h625);
    else if (m_b525Lines) text.Format(L"%dx%d", r->w525, r->h525);
    else text.Format(L"%dx%d", r->w625, r->h625);
  }
  return text;
}

RECT CRecordType::GetResolutionRect(RECT& rect) const {
  rect = {0, 0, 0, 0};
  if (const Resolution* r = Find(m_ResolutionCode)) {
    const bool ntsc = m_bDualStandard || m_b525Lines;
    rect = {0, 0, ntsc ? r->w525 : r->w625, ntsc ? r->h525 : r->h625};
  }
  return rect;
}

int CRecordType::ResolutionCodeOfSize(int width, int height) {
  switch (width) {
    case 160: case 176: return 1;
    case 320: case 384: return 2;
    case 352: return height == 480 || height == 576 ? 8 : 4;
    case 480: return 16;
    case 640: case 704: return 32;
    case 720: return 64;
    default: return 0;
  }
}

int CRecordType::GetModeCode() const { return m_ModeValue <= 2 ? 1 << m_ModeValue : 0; }

int CRecordType::GetRateCode() const {
  static constexpr struct {
    DWORD rate;
    int code;
  } kRates[] = {{4, 1},    {6, 2},     {7, 4},     {8, 8},     {10, 32},   {12, 64},   {14, 128},
                {16, 256}, {20, 512}, {24, 1024}, {28, 2048}, {32, 4096}, {40, 8192}, {48, 16384}};
  for (const auto& r : kRates) {
    if (r.rate == m_RateValue) return r.code;
  }
  return 0;
}

}  // namespace ZANTITV::PROGRAM
