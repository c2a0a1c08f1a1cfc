// TopDownEffect.cpp: the top-to-bottom push.
#include "plugins/transitions/TopDownEffect.h"

namespace transivo {

int CTopDownEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const int H = Height(a), B = a.bottom;
  const int s = H / 10 > 0 ? H / 10 : 1;
  if (d_ >= H) {
    d_ = 0;
    return 0;
  }
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    if (Ph > 0) {
      int cut, height;
      if (Ph == H) {
        cut = d_ * Sh / Ph;
        height = Ph - d_;
      } else {
        int m = B - P.bottom;
        if (d_ > m) {
          cut = (d_ - m) * Sh / Ph;
          height = B - P.top - d_;
        } else {
          cut = 0;
          height = Ph;
        }
      }
      c.Select(o.bitmap);
      c.Copy(S.left, S.top, Sw, Sh - cut, P.left, P.top + d_, Pw, height);
    }
  }
  {
    const RECT& P = n.dest;
    const RECT& S = n.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    c.Select(n.bitmap);
    if (Ph == H && H > 0) {
      int k = d_ * Sh / H;
      c.Copy(S.left, S.bottom - k, Sw, k, P.left, P.top, Pw, d_);
    } else if (Ph > 0) {
      int v = d_ + P.bottom - B;
      if (v > Ph) {
        c.Copy(S.left, S.bottom - Sh, Sw, Sh, P.left, P.top, Pw, Ph);
      } else if (v > 0) {
        int k = v * Sh / Ph;
        c.Copy(S.left, S.bottom - k, Sw, k, P.left, 0, Pw, v);
      }
    }
  }
  d_ += s;
  return 1;
}

}  // namespace transivo
