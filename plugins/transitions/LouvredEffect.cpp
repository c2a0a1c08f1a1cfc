// LouvredEffect.cpp: the louvre.
#include "plugins/transitions/LouvredEffect.h"

using zanti::transitions::Height;
using zanti::transitions::Width;

// Draws one step of the louvre by walking the strips twice, first for the old picture right of the
// offset m_d in each strip, then for the new one left of it. Both passes clip the strips to the
// picture's destination and scale the clipped span back to the source. Afterwards m_d grows by m_v
// and m_v by 2, until m_d reaches the strip width.
int CLouvredEffect::Step(IEffectCanvas& c, const RECT& a, const Picture& o, const Picture& n, bool) {
  const int w = Width(a) / 10;
  // With strips 10 wide, steps are drawn at offsets 0, 1, 4 and 9; the next offset, 16, ends the
  // run.
  if (m_d >= w) {  // also ends an area narrower than ten pixels, whose strips have no width
    m_d = 0;
    return 0;
  }
  const int L = a.left;
  {
    const RECT& P = o.dest;
    const RECT& S = o.source;
    int Pw = Width(P), Ph = Height(P), Sw = Width(S), Sh = Height(S);
    int r = w - m_d;
    c.Select(o.bitmap);
    // w is at least 1 here because m_d, never negative, is below it, so x advances. Testing Pw
    // guards the divisions.
    for (int x = L; Pw > 0 && x < P.right; x += w) {
      if (x >= P.left && x + w > P.right) {
        if (m_d < P.right - x)
          c.Copy(S.left + (x + m_d - P.left) * Sw / Pw, S.top, (P.right - x - m_d) * Sw / Pw, Sh, x + m_d, P.top,
                 P.right - x - m_d, Ph);
        break;
      }
      if (x >= P.left) {
        c.Copy(S.left + (x + m_d - P.left) * Sw / Pw, S.top, r * Sw / Pw, Sh, x + m_d, P.top, r, Ph);
      } else if (x + w <= P.right) {
        // This strip starts left of the picture. Strip at 10, width 10, picture from 14: offset 1
        // gives e = -3, so 6 pixels from the picture's edge; offset 9 gives e = 5 and one pixel.
        int e = x + m_d - P.left, width;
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
        // In the last, cut-off strip the new picture stops at its own right edge.
        int width = P.right - x < m_d ? P.right - x : m_d;
        c.Copy(S.left + (x - P.left) * Sw / Pw, S.top, width * Sw / Pw, Sh, x, P.top, width, Ph);
        break;
      }
      if (x >= P.left) {
        c.Copy(S.left + (x - P.left) * Sw / Pw, S.top, m_d * Sw / Pw, Sh, x, P.top, m_d, Ph);
      } else if (x + w <= P.right && x + m_d >= P.left) {
        int width = x + m_d - P.left;
        c.Copy(S.left, S.top, width * Sw / Pw, Sh, P.left, P.top, width, Ph);
      }
    }
  }
  m_d += m_v;
  m_v += 2;
  return 1;
}
