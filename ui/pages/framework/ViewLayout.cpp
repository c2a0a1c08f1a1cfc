// ViewLayout.cpp: the view layouts of the full-video pages.
#include "ui/pages/framework/ViewLayout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/win/WinUser.h"

namespace zanti::pages::views {

namespace {

// Turns a page rectangle, a list of view rectangles and sometimes an arrow key into new
// rectangles, a chosen index or a position file, keeping no state between calls. The layout
// functions rewrite the caller's vector in place, while the key functions return their answer and
// leave their input alone. A rectangle equal to page marks a main view: the small-view, nesting,
// key-choice and file-writing code all compare against it, so callers must pass the same page they
// laid the views out with.
constexpr int kStep = 10;
// Cells shrink from a third of the page down to a fifth; a sixth ends the search.
constexpr int kFirstDivisor = 3, kLastDivisor = 6;
// How often one view may take a cell and find itself holding another view again.
constexpr int kTriesPerView = 16;

// Shifting out the low byte first gives the same file whatever the machine's byte order: -5 as a
// 32-bit value becomes FB FF FF FF.
void PutLe(std::ostream& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// On false, value holds only the bytes read before the end, so both uses in ReadViewPositions drop
// it.
bool GetLe(std::istream& in, uint64_t& value, int bytes) {
  value = 0;
  for (int i = 0; i < bytes; ++i) {
    // Kept as an int so that EOF stays distinct from a data byte of 0xFF.
    const int c = in.get();
    if (c == EOF) return false;
    value |= static_cast<uint64_t>(c & 0xFF) << (8 * i);
  }
  return true;
}

std::string PathOf(const CString& path) { return zplatform::base::WideToUtf8(path.GetString()); }

// Shared edges count as inside, so two identical rectangles contain each other;
// SeparateNestedViews relies on this to pull duplicates apart.
bool Contains(const CRect& outer, const CRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void ArrangeGrid(std::vector<CRect>& rects, const CRect& page) {
  const int n = static_cast<int>(rects.size());
  int cols = 2, rows = 1;
  // Five views go through 2x1 and 2x2 to 3x2. A single view still gets only half the page's width,
  // as the search starts at two columns.
  while (cols * rows < n) {
    if (cols > rows) ++rows; else ++cols;
  }
  const int w = page.Width(), h = page.Height();
  // Division drops the remainder: three columns on a 1280-wide page are 426 each, which leaves 2
  // units free at the right.
  const int cw = w / cols, ch = h / rows;
  int x = page.left, y = page.top;
  for (CRect& rect : rects) {
    rect = CRect(x, y, x + cw, y + ch);
    if (x + cw + cw > page.left + w) {
      x = page.left;
      y += ch;
    } else {
      x += cw;
    }
  }
}

void PlaceSmallViews(std::vector<CRect>& rects, int current, const CRect& page) {
  const int n = static_cast<int>(rects.size());
  // An index outside the list, such as -1, is allowed: no view is given the page and every view is
  // considered below.
  if (current >= 0 && current < n) rects[static_cast<size_t>(current)] = page;
  const int w = page.Width(), h = page.Height();
  CRect slot(page.right - w / 3, page.bottom - h / 3, page.right, page.bottom);
  for (int i = n - 1; i >= 0; --i) {
    if (i == current) continue;
    CRect& rect = rects[static_cast<size_t>(i)];
    // A view that keeps its own rectangle uses up no slot, so the next view still gets this one.
    if (rect != page && !rect.IsRectEmpty()) continue;
    rect = slot;
    // On a 720-high page the slot tops run 480, 240, 0; one more step would give -240, so the next
    // column starts at the bottom again.
    if (slot.top - h / 3 < page.top) {
      slot = CRect(slot.left - w / 3, page.bottom - h / 3, slot.left, page.bottom);
    } else {
      slot.OffsetRect(0, -(h / 3));
    }
  }
}

// Of a nested pair, the outer view moves. The search position is shared by all views and only goes
// forward. Three identical views at (100, 100, 700, 500) on a 1280 x 720 page end so: the first
// takes (854, 480, 1280, 720), the second (854, 240, 1280, 480), and the third stays, as it holds
// nothing any more.
void SeparateNestedViews(std::vector<CRect>& rects, const CRect& page) {
  const int w = page.Width(), h = page.Height();
  int k = kFirstDivisor;
  CRect cell(page.right - w / k, page.bottom - h / k, page.right, page.bottom);
  const size_t n = rects.size();
  auto takesPart = [&](size_t i) { return rects[i] != page; };
  auto holdsAnother = [&](size_t a) {
    for (size_t b = 0; b < n; ++b)
      if (b != a && takesPart(b) && Contains(rects[a], rects[b])) return true;
    return false;
  };
  // The next cell: up the column, then the column to the left, then smaller cells from the
  // bottom-right corner again; false once the smallest size is used up.
  auto nextCell = [&]() {
    const int cw = cell.Width(), ch = cell.Height();
    if (cell.top - ch >= page.top) {
      cell.OffsetRect(0, -ch);
      return true;
    }
    if (cell.left - cw >= page.left) {
      cell = CRect(cell.left - cw, page.bottom - ch, cell.left, page.bottom);
      return true;
    }
    if (k + 1 >= kLastDivisor) return false;
    ++k;
    cell = CRect(page.right - w / k, page.bottom - h / k, page.right, page.bottom);
    return true;
  };
  for (size_t a = 0; a < n; ++a) {
    if (!takesPart(a)) continue;
    for (int tries = 0; tries < kTriesPerView && holdsAnother(a); ++tries) {
      bool covered = true;
      while (covered) {
        covered = false;
        // View a itself counts here. If it took this cell and found a smaller view inside, the
        // next try sees the cell covered by a and moves on.
        for (size_t v = 0; v < n && !covered; ++v) covered = takesPart(v) && Contains(rects[v], cell);
        // With no cells left, the view takes the last one although it is covered, and
        // kTriesPerView ends the outer loop.
        if (covered && !nextCell()) break;
      }
      rects[a] = cell;
    }
  }
}

CRect MoveViewByKey(const CRect& view, UINT key, const CRect& page) {
  CRect rect = view;
  const int w = rect.Width(), h = rect.Height();
  switch (key) {
    case VK_LEFT: rect.OffsetRect(-kStep, 0); break;
    case VK_RIGHT: rect.OffsetRect(kStep, 0); break;
    case VK_UP: rect.OffsetRect(0, -kStep); break;
    case VK_DOWN: rect.OffsetRect(0, kStep); break;
    default: return view;
  }
  // The edges are checked in turn with the size kept: a right move to 1185..1285 on a 1280-wide
  // page is pulled back to 1180..1280.
  if (rect.left < page.left) rect = CRect(page.left, rect.top, page.left + w, rect.bottom);
  if (rect.top < page.top) rect = CRect(rect.left, page.top, rect.right, page.top + h);
  if (rect.right > page.right) rect = CRect(page.right - w, rect.top, page.right, rect.bottom);
  if (rect.bottom > page.bottom) rect = CRect(rect.left, page.bottom - h, rect.right, page.bottom);
  return rect;
}

CRect SizeViewByKey(const CRect& view, UINT key, const CRect& page) {
  const int w = view.Width(), h = view.Height();
  // The width is the divisor of the proportion below, so it must be positive.
  if (w <= 0) return view;
  const bool grow = key == VK_RIGHT || key == VK_DOWN;
  if (!grow && key != VK_LEFT && key != VK_UP) return view;
  // From x = 1000 and width 275, growing would give 285, but only 280 fit; a height of 100 then
  // becomes 100 * 280 / 275 = 101, rounded down.
  const int width = grow ? std::min(w + kStep, static_cast<int>(page.right - view.left)) : std::max(w - kStep, kStep);
  return CRect(view.left, view.top, view.left + width, view.top + h * width / w);
}

int ChooseViewByKey(const std::vector<CRect>& rects, const std::vector<int>& states, int current, const CRect& page,
                    UINT key, bool pageLimits) {
  const int n = static_cast<int>(std::min(rects.size(), states.size()));
  if (current < 0 || current >= n) return -1;
  const CRect& from = rects[static_cast<size_t>(current)];
  const bool fromMain = from == page;
  int best = -1;
  long bestA = 0, bestB = 0;
  // Keeps the candidate with the smallest (a, b); the first one wins a tie.
  const long limit = !pageLimits ? LONG_MAX : key == VK_LEFT ? page.Height() : page.Width();
  auto offer = [&](int i, long a, long b) {
    // A distance equal to the limit is already too far.
    if (a >= limit) return;
    if (best < 0 || a < bestA || (a == bestA && b < bestB)) {
      best = i;
      bestA = a;
      bestB = b;
    }
  };
  for (int i = 0; i < n; ++i) {
    if (i == current || states[static_cast<size_t>(i)] == 1) continue;
    const CRect& r = rects[static_cast<size_t>(i)];
    const bool small = r != page;
    switch (key) {
      case VK_LEFT:
        if (r.left < from.left) offer(i, std::labs(from.left - r.left), 0);
        break;
      case VK_UP:
        if (r.top < from.top) offer(i, std::labs(from.top - r.top), 0);
        break;
      case VK_RIGHT:
        // From the main view the leftmost candidate wins, then the higher one. From a small view,
        // a candidate must reach further right, and the one closest in top edge wins, however far
        // across it lies.
        if (fromMain) offer(i, r.left, r.top);
        else if (small && r.right > from.right) offer(i, std::labs(from.top - r.top), 0);
        break;
      case VK_DOWN:
        if (fromMain) offer(i, r.top, r.left);
        else if (small && r.bottom > from.bottom) offer(i, std::labs(from.left - r.left), 0);
        break;
      default: return -1;
    }
  }
  return best;
}

BOOL WriteViewPositions(const CString& path, const std::vector<CRect>& rects, const CRect& page) {
  if (path.IsEmpty()) return FALSE;
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  // Counts all views, including those skipped below, so the file may hold fewer records than it
  // announces.
  PutLe(out, rects.size(), 8);
  for (const CRect& rect : rects) {
    if (rect == page) continue;
    for (LONG v : {rect.left, rect.top, rect.right, rect.bottom}) PutLe(out, static_cast<uint32_t>(v), 4);
  }
  // Flushing first lets a failed write of buffered bytes show up in good().
  out.flush();
  return out.good() ? TRUE : FALSE;
}

BOOL ReadViewPositions(const CString& path, std::vector<CRect>& rects, int first, int skip) {
  if (path.IsEmpty()) return FALSE;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) return FALSE;
  const int n = static_cast<int>(rects.size());
  uint64_t count = 0;
  if (!GetLe(in, count, 8)) return TRUE;
  int s = first;
  for (uint64_t record = 0; record < count && s >= 0 && s < n; ++record) {
    uint64_t v[4];
    bool whole = true;
    for (uint64_t& value : v) whole = whole && GetLe(in, value, 4);
    if (!whole) break;
    // The record is already read, so it goes to the view after skip and is not lost: with first 0
    // and skip 1, two records fill views 0 and 2.
    if (s == skip) ++s;
    if (s >= n) break;
    rects[static_cast<size_t>(s++)] = CRect(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]),
                                           static_cast<int32_t>(v[2]), static_cast<int32_t>(v[3]));
  }
  return TRUE;
}

}  // namespace zanti::pages::views
