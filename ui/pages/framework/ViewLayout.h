// ViewLayout.h: the multi-device view layouts of the full-video pages as plain functions over
// design rectangles (one per view, in the frame's view order): the equal grid, small views in
// the page's thirds, moving and sizing one view by arrow keys, choosing a view by arrow keys,
// and the stored small-view positions ("VideoPos.dat").
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/Geometry.h"

namespace zanti::pages::views {

// The views fill equal cells of page, left to right, a row at a time: two columns and one row,
// then a row whenever there are more columns than rows, else a column, until every view fits.
void ArrangeGrid(std::vector<CRect>& rects, const CRect& page);

// The current view takes the whole page; from the last view to the first, each one that holds
// the page or nothing takes the next free third of the page, from the bottom-right corner
// upwards, then the column to its left. Other views keep their rectangles.
void PlaceSmallViews(std::vector<CRect>& rects, int current, const CRect& page);

// A small view that holds another one wholly moves to a cell no view covers: up the page's
// bottom-right thirds, then column by column to the left, then through smaller cells (a
// quarter, a fifth). Views that hold the whole page take no part. Each view is tried a bounded
// number of times, so identical or nested rectangles always end.
void SeparateNestedViews(std::vector<CRect>& rects, const CRect& page);

// view moved 10 design units the arrow's way, stopping flush with the page's edges; view
// itself for any other key.
CRect MoveViewByKey(const CRect& view, UINT key, const CRect& page);
// The top-left corner stays: Right and Down widen by 10 up to the page's right edge, Left and
// Up narrow by 10 down to a width of 10; the height keeps the old proportion.
CRect SizeViewByKey(const CRect& view, UINT key, const CRect& page);

// The view an arrow key moves to from current (page: the main rectangle), or -1. Only views
// whose state is not blank (1) are candidates; the first in order wins a tie. pageLimits: a
// distance of the page's height (Left) or width (the other keys) or more never wins.
int ChooseViewByKey(const std::vector<CRect>& rects, const std::vector<int>& states, int current, const CRect& page,
                    UINT key, bool pageLimits = false);

// The position file's name in the user folder.
inline constexpr wchar_t kViewPositionsFile[] = L"VideoPos.dat";

// The position file: an unsigned 64-bit view count, then left, top, right and bottom (signed
// 32-bit, little-endian) of every view whose rectangle differs from page. FALSE when the file
// cannot be written whole.
BOOL WriteViewPositions(const CString& path, const std::vector<CRect>& rects, const CRect& page);
// Gives the records, in order, to the views from index first on, passing over index skip;
// stops at the end of the views or of the file, so a short file keeps the rest. FALSE when the
// file is missing.
BOOL ReadViewPositions(const CString& path, std::vector<CRect>& rects, int first, int skip);

}  // namespace zanti::pages::views
