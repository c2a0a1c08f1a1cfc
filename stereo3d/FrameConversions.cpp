// FrameConversions.cpp: the 3D frame conversions, pixel by pixel in fixed point.
#include "stereo3d/FrameConversions.h"

#include <cmath>
#include <cstring>

#include "stereo3d/VideoProcessor.h"

namespace tridelta {

namespace {

inline int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Chroma terms: 32-bit products, then an arithmetic shift (division toward minus infinity).
inline int Tb(int u, int v) { return (29025 * u - 45 * v) >> 14; }
inline int Tg(int u, int v) { return (-5629 * u - 11689 * v) >> 14; }
inline int Tr(int u, int v) { return (-15 * u + 22966 * v) >> 14; }

// Pixel k of a packed row: its luma and the signed chroma of its pair.
struct Pixel {
  int y, u, v;
};
inline Pixel At(const BYTE* row, DWORD k) {
  const BYTE* pair = row + 4 * (k >> 1);
  return Pixel{pair[(k & 1) ? 2 : 0], pair[1] - 128, pair[3] - 128};
}

inline void Put(BYTE* out, int b0, int b1, int b2) {
  out[0] = static_cast<BYTE>(b0);
  out[1] = static_cast<BYTE>(b1);
  out[2] = static_cast<BYTE>(b2);
  out[3] = 0;
}

inline void Plain(BYTE* out, Pixel p) {
  Put(out, Clamp(p.y + Tb(p.u, p.v)), Clamp(p.y + Tg(p.u, p.v)), Clamp(p.y + Tr(p.u, p.v)));
}

// A feeds byte 2, B bytes 0 and 1, by channel set.
inline void Anaglyph(BYTE* out, Pixel a, Pixel b, DWORD flags) {
  if (flags & ZANTI3D_FORMAT_SET3) {
    Put(out, Clamp(b.y + Tg(b.u, b.v)), Clamp(b.y + Tr(b.u, b.v)), Clamp(a.y + Tb(a.u, a.v)));
  } else if (flags & ZANTI3D_FORMAT_SET2) {
    Put(out, Clamp(b.y + Tb(b.u, b.v)), Clamp(b.y + Tr(b.u, b.v)), Clamp(a.y + Tg(a.u, a.v)));
  } else {
    Put(out, Clamp(b.y + Tb(b.u, b.v)), Clamp(b.y + Tg(b.u, b.v)), Clamp(a.y + Tr(a.u, a.v)));
  }
}

constexpr DWORD kYuvFlags = ZANTI3D_FORMAT_YUV_RED_GREEN | ZANTI3D_FORMAT_YUV_RED_BLUE | ZANTI3D_FORMAT_YUV_GREEN_BLUE;

BYTE* Row(Frame f, DWORD y) { return f.bits + static_cast<ptrdiff_t>(y) * f.stride; }

void Copy(Frame src, Frame dst, DWORD width, DWORD height) {
  size_t bytes = static_cast<size_t>((width * 2) >> 4) * 16;
  for (DWORD y = 0; y < height; ++y) std::memmove(Row(dst, y), Row(src, y), bytes);
}

// Side by side: `twice` writes each pixel into two destination pixels (full width).
void SideBySide(Frame src, Frame dst, DWORD width, DWORD height, DWORD flags, bool twice, bool single,
                bool second) {
  DWORD count = (width >> 3) * 4;  // view pixels handled per row
  bool swap = (flags & ZANTI3D_FORMAT_SWAP) != 0;
  for (DWORD y = 0; y < height; ++y) {
    const BYTE* row = Row(src, y);
    const BYTE* left = row;
    const BYTE* right = row + width;  // the second view starts W bytes into the row
    BYTE* out = Row(dst, y);
    for (DWORD k = 0; k < count; ++k) {
      BYTE* o = out + (twice ? 8 * k : 4 * k);
      if (single) {
        Plain(o, At(second ? right : left, k));
      } else {
        Pixel a = At(swap ? right : left, k), b = At(swap ? left : right, k);
        Anaglyph(o, a, b, flags);
      }
      if (twice) std::memcpy(o + 4, o, 4);
    }
  }
}

struct YuvWeights {
  int (*ta)(int, int);
  int (*tb)(int, int);
  int cyB, cyA, cuB, cuA, cvB, cvA;
};

void TopBottom(Frame src, Frame dst, DWORD width, DWORD height, DWORD flags, bool single, bool second) {
  DWORD count = (width >> 2) * 4;
  DWORD rows = height >> 1;
  bool swap = (flags & ZANTI3D_FORMAT_SWAP) != 0;
  bool yuv = !single && (flags & kYuvFlags);
  YuvWeights w{};
  if (flags & ZANTI3D_FORMAT_YUV_RED_BLUE) w = {Tr, Tb, 3736, 9798, 16384, -5505, -2654, 16384};
  else if (flags & ZANTI3D_FORMAT_YUV_GREEN_BLUE) w = {Tg, Tb, 3736, 19235, 16384, -10879, -2654, -13730};
  else w = {Tr, Tg, 19235, 9798, -10879, -5505, -13730, 16384};
  for (DWORD r = 0; r < rows; ++r) {
    const BYTE* first = Row(src, r);
    const BYTE* secondRow = Row(src, rows + r);
    const BYTE* ra = swap ? secondRow : first;
    const BYTE* rb = swap ? first : secondRow;
    BYTE* out = Row(dst, 2 * r);
    for (DWORD k = 0; k < count; ++k) {
      if (single) {
        Plain(out + 4 * k, At(second ? secondRow : first, k));
      } else if (!yuv) {
        Anaglyph(out + 4 * k, At(ra, k), At(rb, k), flags);
      } else {
        Pixel pa = At(ra, k), pb = At(rb, k);
        int a = Clamp(pa.y + w.ta(pa.u, pa.v)), b = Clamp(pb.y + w.tb(pb.u, pb.v));
        BYTE* pair = out + 4 * (k >> 1);
        pair[(k & 1) ? 2 : 0] = static_cast<BYTE>(Clamp((w.cyB * b + w.cyA * a) >> 15));
        if (k & 1) pair[3] = static_cast<BYTE>(Clamp(((w.cvB * b + w.cvA * a) >> 15) + 128));
        else pair[1] = static_cast<BYTE>(Clamp(((w.cuB * b + w.cuA * a) >> 15) + 128));
      }
    }
    size_t bytes = yuv ? static_cast<size_t>(count) * 2 : static_cast<size_t>(count) * 4;
    std::memcpy(Row(dst, 2 * r + 1), out, bytes);  // each view row gives two destination rows
  }
}

}  // namespace

std::array<BYTE, 256> MakeEnhancementTable(int s) {
  std::array<BYTE, 256> t{};
  const double power = 1000.0 / ((s >> 1) + 1200);
  for (int i = 0; i < 256; ++i) {
    double x = static_cast<double>(i - (s >> 4) - 16) / (239 - (s >> 4));
    double f = x <= 0 ? 0.0 : (x >= 1 ? 1.0 : std::pow(x, power));
    t[static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<int>(255 * f));
  }
  return t;
}

// The luma correction reads bit 15 of t as a 16-bit value (the literal form), computed from the
// pair's chroma as it came in, before the chroma gain.
void Enhance(Frame src, DWORD width, DWORD height, int s, const std::array<BYTE, 256>& table) {
  DWORD pairs = (width >> 2) * 2;
  for (DWORD y = 0; y < height; ++y) {
    BYTE* p = Row(src, y);
    for (DWORD i = 0; i < pairs; ++i, p += 4) {
      int u = p[1] - 128, v = p[3] - 128;
      int t = -7 * (s + 1) * u - 15 * (s + 1) * v;
      bool lower = (t & 0x8000) != 0;
      p[1] = static_cast<BYTE>(Clamp(((u * (s + 1025)) >> 10) + 128));
      p[3] = static_cast<BYTE>(Clamp(((v * (s + 1025)) >> 10) + 128));
      for (int k : {0, 2}) {
        int yv = p[k];
        if (lower && yv > 0) --yv;
        p[k] = table[static_cast<size_t>(yv)];
      }
    }
  }
}

RowBytes NeededRowBytes(DWORD width, DWORD mode, DWORD flags) {
  const uint64_t w = width;
  const bool single = (flags & (ZANTI3D_FORMAT_FIRST_VIEW | ZANTI3D_FORMAT_SECOND_VIEW)) != 0;
  const bool yuv = (flags & kYuvFlags) != 0;
  switch (mode) {
    case ZANTI3D_MODE_SIDE_BY_SIDE_FULL:
      return {2 * w, !single && yuv ? 0 : 4 * w};
    case ZANTI3D_MODE_SIDE_BY_SIDE_HALF:
      if (single) return {0, 0};
      return {2 * w, yuv ? 0 : 2 * w};
    case ZANTI3D_MODE_TOP_BOTTOM:
      return {2 * w, !single && yuv ? 2 * w : 4 * w};
    default:
      return {2 * w, 2 * w};
  }
}

void Convert(Frame src, Frame dst, DWORD width, DWORD height, DWORD mode, DWORD flags, int s,
             const std::array<BYTE, 256>& table) {
  bool first = (flags & ZANTI3D_FORMAT_FIRST_VIEW) != 0;
  bool second = !first && (flags & ZANTI3D_FORMAT_SECOND_VIEW) != 0;
  switch (mode) {
    case ZANTI3D_MODE_SIDE_BY_SIDE_FULL:
      if (first || second) {
        SideBySide(src, dst, width, height, flags, true, true, second);
        return;
      }
      Enhance(src, width, height, s, table);
      if (flags & kYuvFlags) return;
      SideBySide(src, dst, width, height, flags, true, false, false);
      return;
    case ZANTI3D_MODE_SIDE_BY_SIDE_HALF:
      if (first || second) return;
      Enhance(src, width, height, s, table);
      if (flags & kYuvFlags) return;
      SideBySide(src, dst, width, height, flags, false, false, false);
      return;
    case ZANTI3D_MODE_TOP_BOTTOM:
      if (first || second) {
        TopBottom(src, dst, width, height, flags, true, second);
        return;
      }
      Enhance(src, width, height, s, table);
      TopBottom(src, dst, width, height, flags, false, false);
      return;
    default:
      Copy(src, dst, width, height);
  }
}

}  // namespace tridelta
