// FadeEffect.cpp: the cross fade; with explicit rectangles the old picture's bands outside the
// new one fade out while the part under it is copied opaque.
#include "plugins/transitions/FadeEffect.h"

using zanti::transitions::Height;
using zanti::transitions::Width;

// Draws one step of the cross fade at alpha m_a, then raises m_a by 25 for the next call. The old
// picture goes onto the target first, entire or split into bands around the new one, and the new
// picture is blended last because it mixes with what the target already holds.
int CFadeEffect::Step(IEffectCanvas& c, const RECT&, const Picture& o, const Picture& n, bool whole) {
  // Steps are drawn at alpha 0, 25, ... 225; the eleventh call finds 250 + 25 > 255 and ends the
  // run without drawing.
  if (m_a + 25 > 255) {
    m_a = 255;
    return 0;
  }
  const RECT& S = o.source;
  const RECT& O = o.dest;
  const RECT& N = n.dest;
  int Sw = Width(S), Sh = Height(S), Ow = Width(O), Oh = Height(O);
  c.Select(o.bitmap);
  if (whole) {
    c.Copy(S.left, S.top, Sw, Sh, O.left, O.top, Ow, Oh);
  } else if (Ow > 0 && Oh > 0) {
    BYTE out = static_cast<BYTE>(255 - m_a);
    int x = O.left, x0 = S.left, right = O.right, r0 = S.right;
    if (O.left < N.left) {
      // k is the band's share of the source width: 20 of 100 destination pixels from a source 200
      // wide give k = 40.
      int k = (N.left - O.left) * Sw / Ow;
      c.Blend(S.left, S.top, k, Sh, O.left, O.top, N.left - O.left, Oh, out);
      x = N.left;
      x0 = S.left + k;
    }
    if (N.right < O.right) {
      int k = Sw * (O.right - N.right) / Ow;
      c.Blend(S.right - k, S.top, k, Sh, N.right, O.top, O.right - N.right, Oh, out);
      right = N.right;
      r0 = S.right - k;
    }
    // The top and bottom bands span just the width left between the side bands, so no corner is
    // blended twice.
    int mw = right - x, msw = r0 - x0;
    int y = O.top, y0 = S.top, bottom = O.bottom, b0 = S.bottom;
    if (O.top < N.top) {
      int k = (N.top - O.top) * Sh / Oh;
      c.Blend(x0, S.top, msw, k, x, O.top, mw, N.top - O.top, out);
      y = N.top;
      y0 = S.top + k;
    }
    if (N.bottom < O.bottom) {
      int k = Sh * (O.bottom - N.bottom) / Oh;
      c.Blend(x0, S.bottom - k, msw, k, x, N.bottom, mw, O.bottom - N.bottom, out);
      bottom = N.bottom;
      b0 = S.bottom - k;
    }
    c.Copy(x0, y0, msw, b0 - y0, x, y, mw, bottom - y);
  }
  const RECT& NS = n.source;
  c.Select(n.bitmap);
  c.Blend(NS.left, NS.top, Width(NS), Height(NS), N.left, N.top, Width(N), Height(N), m_a);
  m_a = static_cast<uint8_t>(m_a + 25);
  return 1;
}
