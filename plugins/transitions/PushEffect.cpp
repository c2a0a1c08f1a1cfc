// PushEffect.cpp: the push along either axis.
#include "plugins/transitions/PushEffect.h"

using zanti::transitions::Height;
using zanti::transitions::IEffectCanvas;
using zanti::transitions::Width;

namespace {

// Rectangles seen along the push axis (lo, hi, length) and across it (lo, length).
struct Along {
  bool vertical;
  int Lo(const RECT& r) const { return vertical ? r.top : r.left; }
  int Hi(const RECT& r) const { return vertical ? r.bottom : r.right; }
  int Len(const RECT& r) const { return vertical ? Height(r) : Width(r); }
  int CrossLo(const RECT& r) const { return vertical ? r.left : r.top; }
  int CrossLen(const RECT& r) const { return vertical ? Width(r) : Height(r); }
  // A copy of the source's along-axis span [sa, sa + sl) across all of S, into the span
  // [da, da + dl) across all of P.
  void Copy(IEffectCanvas& c, const RECT& S, int sa, int sl, const RECT& P, int da, int dl) const {
    if (vertical) c.Copy(CrossLo(S), sa, CrossLen(S), sl, CrossLo(P), da, CrossLen(P), dl);
    else c.Copy(sa, CrossLo(S), sl, CrossLen(S), da, CrossLo(P), dl, CrossLen(P));
  }
};

}  // namespace

int CPushEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const Along ax{m_Axis == Axis::kVertical};
  const int L = ax.Len(a), E = ax.Hi(a);
  const int s = L / 10 > 0 ? L / 10 : 1;
  if (m_d >= L) {
    m_d = 0;
    return 0;
  }
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    const int Pl = ax.Len(P), Sl = ax.Len(S);
    if (Pl > 0) {
      int cut, length;
      if (Pl == L) {
        cut = m_d * Sl / Pl;
        length = Pl - m_d;
      } else {
        int m = E - ax.Hi(P);
        if (m_d > m) {
          cut = (m_d - m) * Sl / Pl;
          length = E - ax.Lo(P) - m_d;
        } else {
          cut = 0;
          length = Pl;
        }
      }
      c.Select(o.bitmap);
      ax.Copy(c, S, ax.Lo(S), Sl - cut, P, ax.Lo(P) + m_d, length);
    }
  }
  {
    const RECT& P = n.dest;
    const RECT& S = n.source;
    const int Pl = ax.Len(P), Sl = ax.Len(S);
    c.Select(n.bitmap);
    if (Pl == L && L > 0) {
      int k = m_d * Sl / L;
      ax.Copy(c, S, ax.Hi(S) - k, k, P, ax.Lo(P), m_d);
    } else if (Pl > 0) {
      int v = m_d + ax.Hi(P) - E;
      if (v > Pl) {
        ax.Copy(c, S, ax.Hi(S) - Sl, Sl, P, ax.Lo(P), Pl);
      } else if (v > 0) {
        int k = v * Sl / Pl;
        ax.Copy(c, S, ax.Hi(S) - k, k, P, 0, v);
      }
    }
  }
  m_d += s;
  return 1;
}
