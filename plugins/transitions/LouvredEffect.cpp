// LouvredEffect.cpp: the louvre.
#include "plugins/transitions/LouvredEffect.h"

namespace transivo {

int CLouvredEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const int w = Width(a) / 10;
  if (d_ >= w) {  // also ends an area narrower than ten pixels, whose strips have no width
    d_ = 0;
    return 0;
  }
  const int L = a.left;
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    int r = w - d_;
    c.Select(o.bitmap);
    for (int x = L; Pw > 0 && x < P.right; x += w) {
      if (x >= P.left && x + w > P.right) {
        if (d_ < P.right - x)
          c.Copy(S.left + (x + d_ - P.left) * Sw / Pw, S.top, (P.right - x - d_) * Sw / Pw, Sh, x + d_, P.top,
                 P.right - x - d_, Ph);
        break;
      }
      if (x >= P.left) {
        c.Copy(S.left + (x + d_ - P.left) * Sw / Pw, S.top, r * Sw / Pw, Sh, x + d_, P.top, r, Ph);
      } else if (x + w <= P.right) {
        int e = x + d_ - P.left, width;
        if (e <= 0) {
          e = 0;
          width = x + w - P.left;
        } else {
          width = r;
        }
        c.Copy(S.left + e * Sw / Pw, S.top, width * Sw / Pw, Sh, P.left + e, P.top, width, Ph);
      }
    }
  }
  {
    const RECT& P = n.dest;
    const RECT& S = n.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    c.Select(n.bitmap);
    for (int x = L; Pw > 0 && x < P.right; x += w) {
      if (x >= P.left && x + w > P.right) {
        int width = P.right - x < d_ ? P.right - x : d_;
        c.Copy(S.left + (x - P.left) * Sw / Pw, S.top, width * Sw / Pw, Sh, x, P.top, width, Ph);
        break;
      }
      if (x >= P.left) {
        c.Copy(S.left + (x - P.left) * Sw / Pw, S.top, d_ * Sw / Pw, Sh, x, P.top, d_, Ph);
      } else if (x + w <= P.right && x + d_ >= P.left) {
        int width = x + d_ - P.left;
        c.Copy(S.left, S.top, width * Sw / Pw, Sh, P.left, P.top, width, Ph);
      }
    }
  }
  d_ += v_;
  v_ += 2;
  return 1;
}

}  // namespace transivo
