// TopDownEffect.cpp: the top-to-bottom push.
#include "plugins/transitions/TopDownEffect.h"

using zanti::transitions::Height;
using zanti::transitions::Width;

// Draws both pictures for the vertical offset m_d, then advances it by a tenth of the area height.
// The old picture slides down and loses the source rows that would pass the area's bottom edge,
// while the new one shows its lowest rows first. The call that finds m_d at or past the height
// draws nothing and resets it for another run.
int CTopDownEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const int H = Height(a), B = a.bottom;
  // A height of 105 gives steps of 10, so offsets 0 to 100 take eleven drawing calls.
  const int s = H / 10 > 0 ? H / 10 : 1;
  if (m_d >= H) {
    m_d = 0;
    return 0;
  }
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    if (Ph > 0) {
      int cut, height;
      if (Ph == H) {
        cut = m_d * Sh / Ph;
        height = Ph - m_d;
      } else {
        int m = B - P.bottom;
        // Area 0..200, picture 50..150, m_d 80: m = 50, so 30 of 100 rows are cut and 70 are drawn
        // from y = 130.
        if (m_d > m) {
          cut = (m_d - m) * Sh / Ph;
          height = B - P.top - m_d;
        } else {
          cut = 0;
          height = Ph;
        }
      }
      c.Select(o.bitmap);
      c.Copy(S.left, S.top, Sw, Sh - cut, P.left, P.top + m_d, Pw, height);
    }
  }
  {
    const RECT& P = n.dest;
    const RECT& S = n.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    c.Select(n.bitmap);
    if (Ph == H && H > 0) {
      int k = m_d * Sh / H;
      c.Copy(S.left, S.bottom - k, Sw, k, P.left, P.top, Pw, m_d);
    } else if (Ph > 0) {
      // With that same placement, v = 80 + 150 - 200 = 30 rows have come in.
      int v = m_d + P.bottom - B;
      if (v > Ph) {
        c.Copy(S.left, S.bottom - Sh, Sw, Sh, P.left, P.top, Pw, Ph);
      } else if (v > 0) {
        int k = v * Sh / Ph;
        c.Copy(S.left, S.bottom - k, Sw, k, P.left, 0, Pw, v);
      }
    }
  }
  m_d += s;
  return 1;
}
