// Geometry.h: the class library's CPoint, CSize and CRect over the Win32 POINT, SIZE and RECT.
// Stands in for the class library's atltypes.h. Header only, over the rectangle calls of Gdi.h.
// Differs from Windows: nothing known.
#pragma once

#include "platform/gdi/Gdi.h"

// The constructors from values set the members in their bodies: clang's analyzer loses a base's
// brace initialisation and takes the members for garbage.

class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int x, int y) : SIZE() { cx = x; cy = y; }
  // Implicit, so a plain SIZE returned by an API call can be used where a CSize is expected.
  CSize(SIZE s) : SIZE(s) {}  // NOLINT: implicit as in the class library
  // Each comparison also for its own class: with the base's alone, C++20's reversed candidates
  // make a comparison of two of them ambiguous.
  bool operator==(SIZE o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(SIZE o) const { return !(*this == o); }
  // The cast to the base picks the SIZE overload above; without it the call would choose this same
  // operator and recurse without end.
  bool operator==(const CSize& o) const { return *this == static_cast<const SIZE&>(o); }
  bool operator!=(const CSize& o) const { return !(*this == o); }
  CSize operator+(SIZE o) const { return CSize(cx + o.cx, cy + o.cy); }
  CSize operator-(SIZE o) const { return CSize(cx - o.cx, cy - o.cy); }
};

// Adds no data members to POINT, so both have the same layout. CRect's TopLeft and BottomRight
// depend on that when they view a pair of edges as a CPoint.
class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int x_, int y_) : POINT() { SetPoint(x_, y_); }
  CPoint(POINT p) : POINT(p) {}  // NOLINT
  // Unpacks a mouse message's position: x from the low word, y from the high word, both
  // sign-extended. 0x0014000A gives (10, 20), and a low word of 0xFFFF gives x = -1, as happens
  // left of the origin. Explicit, so that a stray integer does not turn into a point.
  explicit CPoint(LPARAM lp) : POINT() { SetPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }
  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(POINT p) { Offset(p.x, p.y); }
  void SetPoint(int x_, int y_) { x = x_; y = y_; }
  bool operator==(POINT o) const { return x == o.x && y == o.y; }
  bool operator!=(POINT o) const { return !(*this == o); }
  bool operator==(const CPoint& o) const { return *this == static_cast<const POINT&>(o); }
  bool operator!=(const CPoint& o) const { return !(*this == o); }
  CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
  CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
  CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
  // The difference of two points is a distance, hence a CSize; subtracting a SIZE instead gives
  // another point.
  CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
  CPoint& operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
  CPoint& operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
};

// Edges are half-open: right and bottom lie just outside, so left 10 and right 30 make a width of
// 20. No constructor or setter orders the edges, so Width and Height can be negative until
// NormalizeRect is called.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT() { SetRect(l, t, r, b); }
  CRect(const RECT& r) : RECT(r) {}  // NOLINT
  // A null pointer gives the all-zero rectangle; CopyRect, in contrast, needs a valid pointer.
  CRect(const RECT* r) : RECT(r ? *r : RECT{0, 0, 0, 0}) {}  // NOLINT
  CRect(POINT p, SIZE s) : RECT() { SetRect(p.x, p.y, p.x + s.cx, p.y + s.cy); }
  CRect(POINT tl, POINT br) : RECT() { SetRect(tl.x, tl.y, br.x, br.y); }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // A live view of left and top, not a copy: writing to it moves that corner and resizes the
  // rectangle. It needs left and top to stay adjacent and in the order of POINT's x and y, as
  // right and bottom must for BottomRight.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division rounds towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Lets a CRect be passed straight to calls that take a RECT pointer. The pointer is to this
  // object, so the callee may change it and must not keep it longer than the object lives.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: {5, 5, 5, 5} has no area and so is empty, but it is not null.
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT r) { *static_cast<RECT*>(this) = *r; }
  BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }
  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
  void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
  void DeflateRect(SIZE s) { DeflateRect(s.cx, s.cy); }
  // Nothing stops the edges from crossing: left 0 and right 4, deflated by 3 on each side, end as
  // left 3 and right 1.
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
  // The right edge goes first because Width() still needs the old left. With left 10 and right 30,
  // MoveToX(100) sets right to 120, then left to 100; the other order would lose the width.
  // MoveToY does the same with top and bottom.
  void MoveToX(int x) { right = x + Width(); left = x; }
  void MoveToY(int y) { bottom = y + Height(); top = y; }
  void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
  void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
  // Swaps crossed edges, for instance after a drag up or to the left; each axis is handled on its
  // own.
  void NormalizeRect() {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
  }
  BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
  BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
  BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

  CRect& operator=(const RECT& r) { CopyRect(&r); return *this; }
  bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != 0; }
  bool operator!=(const RECT& r) const { return !(*this == r); }
  bool operator==(const CRect& r) const { return *this == static_cast<const RECT&>(r); }
  bool operator!=(const CRect& r) const { return !(*this == r); }
  CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
  CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
  CRect& operator+=(SIZE s) { OffsetRect(s); return *this; }
  CRect& operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); return *this; }
  // This rectangle is both a source and the destination, so the call has to read its sources
  // before it writes the result. The same holds for |=.
  CRect& operator&=(const RECT& r) { ::IntersectRect(this, this, &r); return *this; }
  CRect& operator|=(const RECT& r) { ::UnionRect(this, this, &r); return *this; }
  CRect operator+(POINT p) const { CRect c(*this); c.OffsetRect(p); return c; }
  CRect operator-(POINT p) const { CRect c(*this); c.OffsetRect(-p.x, -p.y); return c; }
  CRect operator&(const RECT& r) const { CRect c; ::IntersectRect(&c, this, &r); return c; }
  CRect operator|(const RECT& r) const { CRect c; ::UnionRect(&c, this, &r); return c; }
};
