// TvLiveViews.cpp: the live page's view rectangles: layouts, stored positions, floating marks,
// the move and size keys, choosing, swapping and restoring views.
#include <algorithm>
#include <vector>

#include "platform/win/WinUser.h"
#include "ui/pages/framework/OsdWnd.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/ViewLayout.h"
#include "ui/pages/tv/TvLivePage.h"

namespace views = zanti::pages::views;

namespace {

// Sends the view to the bottom of the z-order without moving, sizing or activating it. A null
// view, or one whose window does not exist yet, is passed over, so callers hand in ViewAt results
// unchecked.
void Lower(CVideoWnd* view) {
  if (view != nullptr && view->GetSafeHwnd() != nullptr)
    ::SetWindowPos(view->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Uses SW_SHOWNOACTIVATE so that a view appearing does not take the focus from the current one.
void ShowView(CVideoWnd* view, bool show) {
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  const int how = show ? SW_SHOWNOACTIVATE : SW_HIDE;
  if ((::IsWindowVisible(view->GetSafeHwnd()) != FALSE) != show) ::ShowWindow(view->GetSafeHwnd(), how);
  // The logo is a window of its own, so it gets the same command even when the view was already in
  // the wanted state.
  if (view->m_pLogoWnd != nullptr && view->m_pLogoWnd->GetSafeHwnd() != nullptr)
    ::ShowWindow(view->m_pLogoWnd->GetSafeHwnd(), how);
}

}  // namespace

// --- views as the frame has them ---

int CTvLivePage::CurrentIndex() const {
  const PageHost* host = Host();
  return host ? host->views.GetCurrentIndex() : 0;
}

int CTvLivePage::ViewCount() const {
  const PageHost* host = Host();
  // Taking the smaller count keeps every index below the result valid for both the windows and the
  // rectangles. With 3 windows and 2 rectangles the count is 2.
  const int rects = static_cast<int>(m_DeviceVideoRects.size());
  return host != nullptr ? std::min(host->views.GetVideoWindowCount(), rects) : 0;
}

bool CTvLivePage::IsRunning(int index) const {
  const PageHost* host = Host();
  return host != nullptr && host->views.GetDeviceStateAt(index) > video_state::kBlank;
}

// The main view is recognised by its rectangle alone: it must equal m_rcFull exactly. A view one
// unit smaller counts as floating in RefreshFloatingFlags and is passed over by LowerMainView.
bool CTvLivePage::IsFull(int index) const {
  return index >= 0 && index < static_cast<int>(m_DeviceVideoRects.size()) &&
         m_DeviceVideoRects[static_cast<size_t>(index)] == m_rcFull;
}

CVideoWnd* CTvLivePage::ViewAt(int index) const {
  const PageHost* host = Host();
  return host != nullptr ? host->views.GetVideoWindowAt(index) : nullptr;
}

// --- layouts ---

void CTvLivePage::LayoutGrid() { views::ArrangeGrid(m_DeviceVideoRects, m_rcFull); }

void CTvLivePage::LayoutPip() {
  views::PlaceSmallViews(m_DeviceVideoRects, CurrentIndex(), m_rcFull);
  SeparateNestedViews();
}

void CTvLivePage::LayoutZonviewGrid() {
  const int n = static_cast<int>(m_DeviceVideoRects.size());
  // The sub-programme views are the last ones in m_DeviceVideoRects. With 5 rectangles and 3 sub
  // views, a grid of 4 cells is made: cell 0 goes to m_nZonviewMain, cells 1 to 3 go to rectangles
  // 2, 3 and 4. The clamp keeps n - subs from going below zero.
  const int subs = std::clamp(m_nZonviewNumber, 0, n);
  std::vector<CRect> cells(static_cast<size_t>(subs) + 1, m_rcFull);
  views::ArrangeGrid(cells, m_rcFull);
  if (m_nZonviewMain >= 0 && m_nZonviewMain < n) m_DeviceVideoRects[static_cast<size_t>(m_nZonviewMain)] = cells[0];
  const size_t firstSub = static_cast<size_t>(n - subs);
  for (int i = 0; i < subs; ++i) m_DeviceVideoRects[firstSub + static_cast<size_t>(i)] = cells[static_cast<size_t>(i) + 1];
}

void CTvLivePage::LayoutZonviewPip() {
  const int n = static_cast<int>(m_DeviceVideoRects.size());
  const int subs = std::clamp(m_nZonviewNumber, 0, n);
  if (m_nZonviewMain >= 0 && m_nZonviewMain < n) m_DeviceVideoRects[static_cast<size_t>(m_nZonviewMain)] = m_rcFull;
  // Only the sub-programme views take slots; nothing of them is the main view.
  std::vector<CRect> subViews(m_DeviceVideoRects.end() - subs, m_DeviceVideoRects.end());
  views::PlaceSmallViews(subViews, -1, m_rcFull);
  // subViews is a copy of the tail, so the placed rectangles must be written back before the
  // nested ones are separated across the whole set.
  std::copy(subViews.begin(), subViews.end(), m_DeviceVideoRects.end() - subs);
  SeparateNestedViews();
}

void CTvLivePage::SeparateNestedViews() { views::SeparateNestedViews(m_DeviceVideoRects, m_rcFull); }

BOOL CTvLivePage::SaveVideoPos() { return views::WriteViewPositions(m_strVideoPosFile, m_DeviceVideoRects, m_rcFull); }

BOOL CTvLivePage::LoadVideoPos(BOOL zonview) {
  // For sub-programme views the third argument is the index of the first one: 5 rectangles with 3
  // sub views give 2. Otherwise it is 0, and the current view stands in for m_nZonviewMain.
  const int n = static_cast<int>(m_DeviceVideoRects.size());
  return views::ReadViewPositions(m_strVideoPosFile, m_DeviceVideoRects, zonview ? n - m_nZonviewNumber : 0,
                                  zonview ? m_nZonviewMain : CurrentIndex());
}

// --- floating marks and z-order ---

void CTvLivePage::RefreshFloatingFlags() {
  // In the tiled grid the marks stay as they are, because there the rectangles do not tell a main
  // view from floating ones.
  if (m_bTiled) return;
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    if (view == nullptr) continue;
    // The mark follows from the rectangle, so this has to run after rectangles are swapped or laid
    // out. A window without a rectangle is not full and is marked floating.
    view->m_bFloating = IsFull(i) ? 0 : 1;
    if (!view->m_bFloating) Lower(view);
  }
}

void CTvLivePage::MarkRunningViews(bool floating, bool show) {
  for (int i = 0; i < ViewCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    // Blank views keep whatever mark they had.
    if (view == nullptr || !IsRunning(i)) continue;
    view->m_bFloating = floating ? 1 : 0;
    if (show) ShowView(view, true);
  }
}

void CTvLivePage::ShowFloatingViews(bool show) {
  const PageHost* host = Host();
  if (host == nullptr) return;
  for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    // Goes by the stored mark, not the rectangle, so the marks must be up to date before this is
    // called.
    if (view != nullptr && view->m_bFloating) ShowView(view, show);
  }
}

void CTvLivePage::LowerMainView() {
  for (int i = 0; i < ViewCount(); ++i) {
    // Stops at the first running full-size view; a blank one of that size is skipped.
    if (IsFull(i) && IsRunning(i)) {
      Lower(ViewAt(i));
      return;
    }
  }
}

// --- moving and sizing the current floating view ---

void CTvLivePage::MoveCurrentView(const CRect& rect) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  // The unscaled rectangle is stored first, so the new place is kept even when the current view
  // has no window to move. Only the window itself gets the scaled copy.
  m_DeviceVideoRects[static_cast<size_t>(current)] = rect;
  const PageHost* host = Host();
  if (host == nullptr || current >= host->views.GetVideoWindowCount()) return;
  CRect window;
  ScaleRect(rect, window);
  host->views.MoveVideoWindowAt(current, window);
  // The main view beneath shows its picture again where the moved view was.
  for (int i = 0; i < ViewCount(); ++i) {
    CVideoWnd* view = ViewAt(i);
    if (i != current && view != nullptr && view->GetSafeHwnd() != nullptr && IsFull(i))
      ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

void CTvLivePage::MoveViewByKey(UINT key) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  const CRect& rect = m_DeviceVideoRects[static_cast<size_t>(current)];
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
    MoveCurrentView(views::MoveViewByKey(rect, key, m_rcFull));
}

void CTvLivePage::SizeViewByKey(UINT key) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  const CRect& rect = m_DeviceVideoRects[static_cast<size_t>(current)];
  // A rectangle without width is left alone, as it has no size to grow or shrink from.
  if (rect.Width() > 0 && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN))
    MoveCurrentView(views::SizeViewByKey(rect, key, m_rcFull));
}

// --- choosing views ---

bool CTvLivePage::FocusViewByKey(UINT key) {
  const PageHost* host = Host();
  // False tells the caller that the key was not used here.
  if (host == nullptr || !host->views.IsMultiView()) return false;
  const int current = CurrentIndex();
  const int n = ViewCount();
  if (current < 0 || current >= n) return false;
  CVideoWnd* currentView = ViewAt(current);
  // With several views running and the main one current, the floating views show while the
  // choice is made and go again afterwards.
  const bool hideAfter = host->views.GetMultiActiveFlag() && currentView != nullptr && !currentView->m_bFloating;
  if (hideAfter) {
    for (int i = 0; i < host->views.GetVideoWindowCount(); ++i) ShowView(ViewAt(i), true);
  }
  const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
  const bool backward = key == VK_LEFT || key == VK_UP;
  // Left and Right compare left edges, Up and Down compare top edges.
  auto coordinate = [&](int i) {
    const CRect& r = m_DeviceVideoRects[static_cast<size_t>(i)];
    return horizontal ? r.left : r.top;
  };
  std::vector<LONG> values;
  for (int i = 0; i < n; ++i)
    if (IsRunning(i)) values.push_back(coordinate(i));
  std::sort(values.begin(), values.end());
  // Views sharing an edge collapse to one step. Four running views in a 2 by 2 grid with left
  // edges 0, 640, 0, 640 leave the values 0 and 640.
  values.erase(std::unique(values.begin(), values.end()), values.end());
  const auto at = std::find(values.begin(), values.end(), coordinate(current));
  // In the grid the next view shares the current one's row (Left, Right) or column (Up, Down).
  auto sameLine = [&](int i) {
    if (!m_bTiled) return true;
    const CRect& a = m_DeviceVideoRects[static_cast<size_t>(i)];
    const CRect& b = m_DeviceVideoRects[static_cast<size_t>(current)];
    return horizontal ? a.top == b.top : a.left == b.left;
  };
  bool handled = false;
  if (values.size() >= 2 && at != values.end()) {
    size_t index = static_cast<size_t>(at - values.begin());
    // Starting at 1 and ending before the full count visits each other edge once and does not
    // return to the current one, so a view on the same edge is not reached by this key.
    for (size_t tried = 1; tried < values.size() && !handled; ++tried) {
      // The size is added before the 1 is taken away because size_t cannot go below zero. With 3
      // values, going back from index 0 gives (0 + 3 - 1) % 3 = 2, so the choice wraps round.
      index = backward ? (index + values.size() - 1) % values.size() : (index + 1) % values.size();
      for (int i = 0; i < n && !handled; ++i) {
        // Of several views on that edge the one with the lowest index wins.
        if (i == current || !IsRunning(i) || coordinate(i) != values[index] || !sameLine(i)) continue;
        if (CVideoWnd* view = ViewAt(i)) view->Activate();
        handled = true;
      }
    }
  }
  // Read again because Activate may have changed the current view. If a floating view was chosen,
  // the floating views stay on screen.
  CVideoWnd* nowCurrent = host->views.GetCurrentVideoWindow();
  if (hideAfter && host->views.GetMultiActiveFlag() && nowCurrent != nullptr && !nowCurrent->m_bFloating) {
    ShowFloatingViews(false);
    nowCurrent->Highlight(0);
  }
  return handled;
}

bool CTvLivePage::ActivateNearestView(UINT key) {
  const int n = ViewCount();
  std::vector<int> states(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) states[static_cast<size_t>(i)] = IsRunning(i) ? video_state::kPreview : video_state::kBlank;
  // Cut to ViewCount so that rectangles and states have equal length and the same index names the
  // same view in both.
  const std::vector<CRect> rects(m_DeviceVideoRects.begin(), m_DeviceVideoRects.begin() + n);
  const int chosen = views::ChooseViewByKey(rects, states, CurrentIndex(), m_rcFull, key, true);
  CVideoWnd* view = chosen >= 0 ? ViewAt(chosen) : nullptr;
  if (view == nullptr) return false;
  view->Activate();
  return true;
}

void CTvLivePage::SwapWithMainView() {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsMultiView()) return;
  const int current = CurrentIndex();
  CVideoWnd* view = ViewAt(current);
  if (view == nullptr || !view->m_bFloating || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  for (int i = 0; i < ViewCount(); ++i) {
    CVideoWnd* other = ViewAt(i);
    // The first running view that does not float is taken as the main one. It receives the small
    // rectangle and the floating mark while the current view takes its place.
    if (i == current || other == nullptr || other->m_bFloating || !IsRunning(i)) continue;
    std::swap(m_DeviceVideoRects[static_cast<size_t>(i)], m_DeviceVideoRects[static_cast<size_t>(current)]);
    other->m_bFloating = 1;
    break;
  }
  if (view->GetSafeHwnd() != nullptr) view->SetFocus();
  view->m_bFloating = 0;
  // Layout comes after rectangles and marks have changed, and the lowering comes last so that the
  // new main view ends up beneath the floating ones.
  LayoutVideoWindows();
  Lower(view);
}

void CTvLivePage::RestoreMainView() {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsMultiView()) return;
  m_bMultiLayout = true;
  const int n = static_cast<int>(m_DeviceVideoRects.size());
  // Without a current window, or with an index beyond the rectangles, the first view is restored.
  int current = host->views.GetCurrentVideoWindow() != nullptr ? CurrentIndex() : 0;
  if (current < 0 || current >= n) current = 0;
  if (n == 0) return;
  if (IsFull(current)) {
    LayoutVideoWindows();
  } else {
    // The other views are hidden before the rectangles change places.
    for (int i = 0; i < host->views.GetVideoWindowCount(); ++i)
      if (i != current) ShowView(ViewAt(i), false);
    int main = -1;
    // When several rectangles are full size the last one is taken. If there is none, the loop
    // below falls back to the last view without a floating mark.
    for (int i = 0; i < n; ++i)
      if (IsFull(i)) main = i;
    if (main < 0) {
      for (int i = 0; i < ViewCount(); ++i)
        if (CVideoWnd* view = ViewAt(i); view != nullptr && !view->m_bFloating) main = i;
    }
    if (main >= 0 && main != current)
      std::swap(m_DeviceVideoRects[static_cast<size_t>(main)], m_DeviceVideoRects[static_cast<size_t>(current)]);
    LayoutVideoWindows();
    // Depends on the swap above: the marks are worked out from the rectangles, so the current view
    // loses its floating mark only once it holds the full one.
    RefreshFloatingFlags();
    if (CVideoWnd* view = ViewAt(main)) view->Highlight(0);
    if (CVideoWnd* view = ViewAt(current)) {
      view->Highlight(0);
      if (view->GetSafeHwnd() != nullptr) view->SetFocus();
    }
  }
  UpdateButtonStates();
}
