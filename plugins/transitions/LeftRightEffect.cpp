// LeftRightEffect.cpp: the left-to-right push.
#include "plugins/transitions/LeftRightEffect.h"

using zanti::transitions::Height;
using zanti::transitions::Width;

// Draws both pictures for the offset m_d, then advances it by a tenth of the area width. The old
// picture is shifted right by m_d and loses the source columns that would pass the area's right
// edge, while the new one appears with its right part first. Once m_d reaches the width, the call
// draws nothing and resets the offset, so the object can run again.
int CLeftRightEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const int W = Width(a), R = a.right;
  // An area narrower than ten pixels still ends: at least one pixel per step.
  const int s = W / 10 > 0 ? W / 10 : 1;
  if (m_d >= W) {
    m_d = 0;
    return 0;
  }
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    if (Pw > 0) {
      int cut, width;
      if (Pw == W) {
        cut = m_d * Sw / Pw;
        width = Pw - m_d;
      } else {
        int m = R - P.right;
        // m is the gap right of the old picture. Area 0..100, picture 20..80, m_d 30: m = 20, so a
        // sixth of the source is cut and 50 pixels are drawn from x = 50.
        if (m_d > m) {
          cut = (m_d - m) * Sw / Pw;
          width = R - P.left - m_d;
        } else {
          cut = 0;
          width = Pw;
        }
      }
      c.Select(o.bitmap);
      c.Copy(S.left, S.top, Sw - cut, Sh, P.left + m_d, P.top, width, Ph);
    }
  }
  {
    const RECT& P = n.dest;
    const RECT& S = n.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    c.Select(n.bitmap);
    if (Pw == W && W > 0) {
      int k = m_d * Sw / W;
      c.Copy(S.right - k, S.top, k, Sh, P.left, P.top, m_d, Ph);
    } else if (Pw > 0) {
      // v is how much of the new picture has come in; zero or less draws nothing yet.
      int v = m_d + P.right - R;
      if (v > Pw) {
        c.Copy(S.right - Sw, S.top, Sw, Sh, P.left, P.top, Pw, Ph);
      } else if (v > 0) {
        int k = v * Sw / Pw;
        c.Copy(S.right - k, S.top, k, Sh, 0, P.top, v, Ph);
      }
    }
  }
  m_d += s;
  return 1;
}
