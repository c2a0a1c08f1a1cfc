// FrameConversions.cpp: the 3D frame conversions in fixed point, one pixel pair at a time.
// The chroma terms of a pair are worked out once for both of its pixels; the channel set, the
// packed-YUV variant and the doubling of mode 2 are template arguments, so the inner loops
// carry no per-pixel decisions.
#include "stereo3d/FrameConversions.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "stereo3d/VideoProcessor.h"

namespace zanti::stereo3d {

namespace {

inline int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Chroma terms: 32-bit products, then an arithmetic shift (division toward minus infinity).
inline int Tb(int u, int v) { return (29025 * u - 45 * v) >> 14; }
inline int Tg(int u, int v) { return (-5629 * u - 11689 * v) >> 14; }
inline int Tr(int u, int v) { return (-15 * u + 22966 * v) >> 14; }

// The three chroma terms of one pair (Y0 U Y1 V), shared by both of its pixels.
struct Terms {
  int b, g, r;
};
inline Terms TermsOf(const BYTE* pair) {
  const int u = pair[1] - 128, v = pair[3] - 128;
  return {Tb(u, v), Tg(u, v), Tr(u, v)};
}

// One 32-bit output pixel; with `Twice` also the pixel after it.
// Built as one 32-bit word, whose bytes lie in memory lowest first.
static_assert(std::endian::native == std::endian::little);
template <bool Twice>
inline void Emit(BYTE* out, int b0, int b1, int b2) {
  const uint32_t px = static_cast<uint32_t>(b0) | static_cast<uint32_t>(b1) << 8 | static_cast<uint32_t>(b2) << 16;
  std::memcpy(out, &px, 4);
  if constexpr (Twice) std::memcpy(out + 4, &px, 4);
}

// A row of plain pixels from `pairs` pairs of one view.
template <bool Twice>
void PlainRow(const BYTE* view, BYTE* out, DWORD pairs) {
  for (DWORD j = 0; j < pairs; ++j, view += 4) {
    const Terms t = TermsOf(view);
    for (int k = 0; k < 2; ++k, out += Twice ? 8 : 4) {
      const int y = view[2 * k];
      Emit<Twice>(out, Clamp(y + t.b), Clamp(y + t.g), Clamp(y + t.r));
    }
  }
}

// A row of 32-bit anaglyph pixels: image A feeds byte 2, image B bytes 0 and 1.
//   set 1: B Tb, B Tg, A Tr;  set 2: B Tb, B Tr, A Tg;  set 3: B Tg, B Tr, A Tb.
template <int Set, bool Twice>
void AnaglyphRow(const BYTE* a, const BYTE* b, BYTE* out, DWORD pairs) {
  for (DWORD j = 0; j < pairs; ++j, a += 4, b += 4) {
    const Terms ta = TermsOf(a), tb = TermsOf(b);
    for (int k = 0; k < 2; ++k, out += Twice ? 8 : 4) {
      const int ya = a[2 * k], yb = b[2 * k];
      if constexpr (Set == 3) {
        Emit<Twice>(out, Clamp(yb + tb.g), Clamp(yb + tb.r), Clamp(ya + ta.b));
      } else if constexpr (Set == 2) {
        Emit<Twice>(out, Clamp(yb + tb.b), Clamp(yb + tb.r), Clamp(ya + ta.g));
      } else {
        Emit<Twice>(out, Clamp(yb + tb.b), Clamp(yb + tb.g), Clamp(ya + ta.r));
      }
    }
  }
}

template <bool Twice>
void AnaglyphRowFor(DWORD flags, const BYTE* a, const BYTE* b, BYTE* out, DWORD pairs) {
  if (flags & ZANTI3D_FORMAT_SET3) AnaglyphRow<3, Twice>(a, b, out, pairs);
  else if (flags & ZANTI3D_FORMAT_SET2) AnaglyphRow<2, Twice>(a, b, out, pairs);
  else AnaglyphRow<1, Twice>(a, b, out, pairs);
}

// The packed-YUV anaglyphs: two channels a (from A) and b (from B) turned back into luma and
// chroma with the weights scaled by 32768.
enum class YuvVariant { kRedBlue, kGreenBlue, kRedGreen };

template <YuvVariant V>
struct YuvWeights;
template <>
struct YuvWeights<YuvVariant::kRedBlue> {
  static int A(const Terms& t) { return t.r; }
  static int B(const Terms& t) { return t.b; }
  static constexpr int cyB = 3736, cyA = 9798, cuB = 16384, cuA = -5505, cvB = -2654, cvA = 16384;
};
template <>
struct YuvWeights<YuvVariant::kGreenBlue> {
  static int A(const Terms& t) { return t.g; }
  static int B(const Terms& t) { return t.b; }
  static constexpr int cyB = 3736, cyA = 19235, cuB = 16384, cuA = -10879, cvB = -2654, cvA = -13730;
};
template <>
struct YuvWeights<YuvVariant::kRedGreen> {
  static int A(const Terms& t) { return t.r; }
  static int B(const Terms& t) { return t.g; }
  static constexpr int cyB = 19235, cyA = 9798, cuB = -10879, cuA = -5505, cvB = -13730, cvA = 16384;
};

template <YuvVariant V>
void YuvAnaglyphRow(const BYTE* a, const BYTE* b, BYTE* out, DWORD pairs) {
  using W = YuvWeights<V>;
  for (DWORD j = 0; j < pairs; ++j, a += 4, b += 4, out += 4) {
    const int termA = W::A(TermsOf(a)), termB = W::B(TermsOf(b));
    const int a0 = Clamp(a[0] + termA), a1 = Clamp(a[2] + termA);
    const int b0 = Clamp(b[0] + termB), b1 = Clamp(b[2] + termB);
    out[0] = static_cast<BYTE>(Clamp((W::cyB * b0 + W::cyA * a0) >> 15));
    out[1] = static_cast<BYTE>(Clamp(((W::cuB * b0 + W::cuA * a0) >> 15) + 128));
    out[2] = static_cast<BYTE>(Clamp((W::cyB * b1 + W::cyA * a1) >> 15));
    out[3] = static_cast<BYTE>(Clamp(((W::cvB * b1 + W::cvA * a1) >> 15) + 128));
  }
}

void YuvAnaglyphRowFor(DWORD flags, const BYTE* a, const BYTE* b, BYTE* out, DWORD pairs) {
  if (flags & ZANTI3D_FORMAT_YUV_RED_BLUE) YuvAnaglyphRow<YuvVariant::kRedBlue>(a, b, out, pairs);
  else if (flags & ZANTI3D_FORMAT_YUV_GREEN_BLUE) YuvAnaglyphRow<YuvVariant::kGreenBlue>(a, b, out, pairs);
  else YuvAnaglyphRow<YuvVariant::kRedGreen>(a, b, out, pairs);
}

constexpr DWORD kYuvFlags = ZANTI3D_FORMAT_YUV_RED_GREEN | ZANTI3D_FORMAT_YUV_RED_BLUE | ZANTI3D_FORMAT_YUV_GREEN_BLUE;

BYTE* Row(Frame f, DWORD y) { return f.bits + static_cast<ptrdiff_t>(y) * f.stride; }

void Copy(Frame src, Frame dst, DWORD width, DWORD height) {
  const size_t bytes = static_cast<size_t>((static_cast<uint64_t>(width) * 2) >> 4) * 16;
  for (DWORD y = 0; y < height; ++y) std::memmove(Row(dst, y), Row(src, y), bytes);
}

// Side by side: W >> 3 groups of four pixels of each view per row; the second view starts W
// bytes into the row. Full width writes each view pixel twice.
template <bool Twice>
void SideBySide(Frame src, Frame dst, DWORD width, DWORD height, DWORD flags, bool single, bool second) {
  const DWORD pairs = (width >> 3) * 2;
  const bool swap = (flags & ZANTI3D_FORMAT_SWAP) != 0;
  for (DWORD y = 0; y < height; ++y) {
    const BYTE* left = Row(src, y);
    const BYTE* right = left + width;
    BYTE* out = Row(dst, y);
    if (single) PlainRow<Twice>(second ? right : left, out, pairs);
    else AnaglyphRowFor<Twice>(flags, swap ? right : left, swap ? left : right, out, pairs);
  }
}

// Top and bottom: W >> 2 groups per row; each view row gives two destination rows.
void TopBottom(Frame src, Frame dst, DWORD width, DWORD height, DWORD flags, bool single, bool second) {
  const DWORD pairs = (width >> 2) * 2;
  const DWORD rows = height >> 1;
  const bool swap = (flags & ZANTI3D_FORMAT_SWAP) != 0;
  const bool yuv = !single && (flags & kYuvFlags);
  const size_t bytes = static_cast<size_t>(pairs) * (yuv ? 4 : 8);
  for (DWORD r = 0; r < rows; ++r) {
    const BYTE* first = Row(src, r);
    const BYTE* secondRow = Row(src, rows + r);
    const BYTE* a = swap ? secondRow : first;
    const BYTE* b = swap ? first : secondRow;
    BYTE* out = Row(dst, 2 * r);
    if (single) PlainRow<false>(second ? secondRow : first, out, pairs);
    else if (yuv) YuvAnaglyphRowFor(flags, a, b, out, pairs);
    else AnaglyphRowFor<false>(flags, a, b, out, pairs);
    std::memcpy(Row(dst, 2 * r + 1), out, bytes);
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
  // Per byte value: the chroma after the gain, and the table entry after lowering the luma by one.
  std::array<BYTE, 256> gain{}, lowered{};
  for (int c = 0; c < 256; ++c) {
    gain[static_cast<size_t>(c)] = static_cast<BYTE>(Clamp((((c - 128) * (s + 1025)) >> 10) + 128));
    lowered[static_cast<size_t>(c)] = table[static_cast<size_t>(c > 0 ? c - 1 : 0)];
  }
  const DWORD pairs = (width >> 2) * 2;
  for (DWORD y = 0; y < height; ++y) {
    BYTE* p = Row(src, y);
    for (DWORD i = 0; i < pairs; ++i, p += 4) {
      const int u = p[1] - 128, v = p[3] - 128;
      const int t = -7 * (s + 1) * u - 15 * (s + 1) * v;
      const BYTE* luma = (t & 0x8000) ? lowered.data() : table.data();
      p[0] = luma[p[0]];
      p[1] = gain[p[1]];
      p[2] = luma[p[2]];
      p[3] = gain[p[3]];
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
  const bool first = (flags & ZANTI3D_FORMAT_FIRST_VIEW) != 0;
  const bool second = !first && (flags & ZANTI3D_FORMAT_SECOND_VIEW) != 0;
  switch (mode) {
    case ZANTI3D_MODE_SIDE_BY_SIDE_FULL:
      if (first || second) {
        SideBySide<true>(src, dst, width, height, flags, true, second);
        return;
      }
      Enhance(src, width, height, s, table);
      if (flags & kYuvFlags) return;
      SideBySide<true>(src, dst, width, height, flags, false, false);
      return;
    case ZANTI3D_MODE_SIDE_BY_SIDE_HALF:
      if (first || second) return;
      Enhance(src, width, height, s, table);
      if (flags & kYuvFlags) return;
      SideBySide<false>(src, dst, width, height, flags, false, false);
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

}  // namespace zanti::stereo3d
