// TvLivePage.cpp: the live page's view layouts, key modes, stored floating positions and its
// channel keys.
#include "ui/pages/tv/TvLivePage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/config/CommandIds.h"
#include "app/config/MorlConfigure.h"
#include "app/skin/ResHolder.h"
#include "engine/control/MorlControl.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"
#include "ui/pages/framework/ViewLayout.h"

namespace ids = zanti::ids;

namespace {


}  // namespace

CTvLivePage::CTvLivePage(CPageLinker* linker) : CMorlPage(kLivePage, linker) {
  m_rcFull = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  m_rcDesignVideo = m_rcFull;
}

CTvLivePage::~CTvLivePage() = default;

void CTvLivePage::ShowVideoFrame(BOOL) {}

void CTvLivePage::InitLayout() {
  CMorlPage::InitLayout();
  m_rcFull = CRect(0, 0, kPageDesignWidth, Metrics().nDesignHeight);
  m_rcDesignVideo = m_rcFull;
}

int CTvLivePage::CurrentIndex() const {
  if (m_nTestCurrent >= 0) return m_nTestCurrent;
  const PageHost* host = Host();
  return host ? host->views.GetCurrentIndex() : 0;
}

void CTvLivePage::GetVideoRect(int index, CRect& rect) {
  rect.SetRectEmpty();
  const PageHost* host = Host();
  const int views = host ? host->views.GetVideoWindowCount() : static_cast<int>(m_DeviceVideoRects.size());
  if (static_cast<int>(m_DeviceVideoRects.size()) < views) m_DeviceVideoRects.resize(views, m_rcFull);
  // The tiled views keep their cells.
  if (host != nullptr && host->views.IsMultiView() && !m_bTiled) {
    LoadVideoPos(FALSE);
    LayoutPip();
  }
  if (index < 0 || index >= static_cast<int>(m_DeviceVideoRects.size())) {
    ScaleRect(m_rcFull, rect);
    return;
  }
  ScaleRect(m_DeviceVideoRects[index], rect);
}

// --- layouts ---

void CTvLivePage::LayoutGrid() {
  zanti::pages::views::ArrangeGrid(m_DeviceVideoRects, m_rcFull);
}

void CTvLivePage::LayoutPip() {
  zanti::pages::views::PlaceSmallViews(m_DeviceVideoRects, CurrentIndex(), m_rcFull);
}

BOOL CTvLivePage::SaveVideoPos() {
  return zanti::pages::views::WriteViewPositions(m_strVideoPosFile, m_DeviceVideoRects, m_rcFull);
}

BOOL CTvLivePage::LoadVideoPos(BOOL zonview) {
  const int n = static_cast<int>(m_DeviceVideoRects.size());
  return zanti::pages::views::ReadViewPositions(m_strVideoPosFile, m_DeviceVideoRects, zonview ? n - m_nZonviewNumber : 0,
                                                zonview ? m_nZonviewMain : CurrentIndex());
}

// --- moving and sizing the current floating view ---

void CTvLivePage::MoveCurrentView(const CRect& rect) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  m_DeviceVideoRects[current] = rect;
  if (const PageHost* host = Host(); host != nullptr && current < host->views.GetVideoWindowCount()) {
    CRect window;
    ScaleRect(rect, window);
    host->views.MoveVideoWindowAt(current, window);
    // The main view beneath shows its picture again where the moved view was.
    for (int i = 0; i < host->views.GetVideoWindowCount() && i < static_cast<int>(m_DeviceVideoRects.size()); ++i) {
      CVideoWnd* view = host->views.GetVideoWindowAt(i);
      if (i != current && view != nullptr && view->GetSafeHwnd() != nullptr &&
          m_DeviceVideoRects[static_cast<size_t>(i)] == m_rcFull)
        ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
  }
}

void CTvLivePage::MoveViewByKey(UINT key) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  const CRect& rect = m_DeviceVideoRects[static_cast<size_t>(current)];
  if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)
    MoveCurrentView(zanti::pages::views::MoveViewByKey(rect, key, m_rcFull));
}

void CTvLivePage::SizeViewByKey(UINT key) {
  const int current = CurrentIndex();
  if (current < 0 || current >= static_cast<int>(m_DeviceVideoRects.size())) return;
  const CRect& rect = m_DeviceVideoRects[static_cast<size_t>(current)];
  if (rect.Width() > 0 && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN))
    MoveCurrentView(zanti::pages::views::SizeViewByKey(rect, key, m_rcFull));
}

void CTvLivePage::ToggleKeyMode(int mode) {
  if (m_nKeyMode == mode) {
    m_nKeyMode = kNoKeyMode;
    ClearOsd();
    return;
  }
  m_nKeyMode = mode;
  CString text;
  if (CResHolder* res = GetResHolder()) res->LoadStrById(mode == kMoveMode ? kMoveTextId : kSizeTextId, &text);
  ShowTextInfoOsd(text);
  // The text stays until the mode ends.
  if (m_nOsdHideTimer != 0) KillTimer(m_nOsdHideTimer);
  m_nOsdHideTimer = 0;
}

// --- input ---

bool CTvLivePage::StepChannel(bool up) {
  const PageHost* host = Host();
  if (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr) return false;
  // The channel buttons' step moves the view to the neighbouring programme first (or keys a
  // set-top box); the frame's step alone tunes the programme the view already holds.
  return CMorlPage::OnBtnClicked(up ? ids::kBtnChannelUp : ids::kBtnChannelDown) != FALSE;
}

BOOL CTvLivePage::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const PageHost* host = Host();
  if (m_nTestCurrent < 0 && (host == nullptr || host->views.GetCurrentVideoWindow() == nullptr)) return FALSE;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      if (m_nKeyMode != kNoKeyMode) {
        m_nKeyMode = kNoKeyMode;
        ClearOsd();
      }
      return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (m_nKeyMode == kMoveMode) {
        MoveViewByKey(key);
        return TRUE;
      }
      if (m_nKeyMode == kSizeMode) {
        SizeViewByKey(key);
        return TRUE;
      }
      if (FocusViewByKey(key)) return TRUE;
      break;
    default:
      break;
  }
  // Channel keys of the keyboard (Page Up and Down, Up and Down on a single view) and the remote,
  // before the page's focus stepping takes Up and Down.
  const bool single = host == nullptr || !host->views.IsMultiView();
  if (key == VK_PRIOR || (single && key == VK_UP)) return StepChannel(true) ? TRUE : FALSE;
  if (key == VK_NEXT || (single && key == VK_DOWN)) return StepChannel(false) ? TRUE : FALSE;
  return CMorlPage::OnKeyDown(key, repeat, flags);
}

BOOL CTvLivePage::OnBtnClicked(UINT id) {
  if (id == ids::kBtnChannelDown || id == ids::kBtnChannelUp)
    return StepChannel(id == ids::kBtnChannelUp) ? TRUE : FALSE;
  if (id == ids::kBtnMultiDevice) return OnMultiDeviceButton();
  return CMorlPage::OnBtnClicked(id);
}

BOOL CTvLivePage::OnMultiDeviceButton() {
  const PageHost* host = Host();
  if (host == nullptr) return FALSE;
  const bool multi = host->views.IsMultiView() != FALSE;
  const bool keep = host->views.IsKeepMultiView() != FALSE;
  if (multi && !keep && m_bMultiLayout) {
    // Floating views to the grid.
    m_bTiled = TRUE;
    if (m_nKeyMode != kNoKeyMode) {
      m_nKeyMode = kNoKeyMode;
      ClearOsd();
    }
    m_bMultiLayout = false;
    SaveVideoPos();
    LayoutGrid();
    LayoutVideoWindows();
  } else if (multi && !keep) {
    // The grid back to the single view.
    m_bTiled = FALSE;
    host->tuning.ToggleMultiView(nullptr, nullptr);
    const size_t views = static_cast<size_t>(std::max(host->views.GetVideoWindowCount(), 1));
    if (m_DeviceVideoRects.size() > views) m_DeviceVideoRects.resize(views);
    std::fill(m_DeviceVideoRects.begin(), m_DeviceVideoRects.end(), m_rcFull);
    LayoutVideoWindows();
  } else {
    // The single view to floating views over the current one, at their stored places.
    if (m_DeviceVideoRects.size() == 1) m_DeviceVideoRects.push_back(m_rcFull);
    LoadVideoPos(FALSE);
    LayoutPip();
    std::vector<CRect> rects;
    for (const CRect& design : m_DeviceVideoRects) {
      CRect scaled;
      ScaleRect(design, scaled);
      rects.push_back(scaled);
    }
    host->tuning.ToggleMultiView(&rects, nullptr);
    LayoutVideoWindows();
    m_bMultiLayout = host->views.IsMultiView() != FALSE;
  }
  RefreshFloatingFlags();
  UpdateButtonStates();
  return TRUE;
}

void CTvLivePage::RefreshFloatingFlags() {
  const PageHost* host = Host();
  if (host == nullptr || m_bTiled) return;
  for (int i = 0; i < host->views.GetVideoWindowCount() && i < static_cast<int>(m_DeviceVideoRects.size()); ++i) {
    CVideoWnd* view = host->views.GetVideoWindowAt(i);
    if (view == nullptr || view->GetSafeHwnd() == nullptr || m_DeviceVideoRects[static_cast<size_t>(i)] != m_rcFull)
      continue;
    ::SetWindowPos(view->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

bool CTvLivePage::FocusViewByKey(UINT key) {
  const PageHost* host = Host();
  if (host == nullptr || !host->views.IsMultiView()) return false;
  const IPageViews& views = host->views;
  const int current = CurrentIndex();
  const int n = std::min(views.GetVideoWindowCount(), static_cast<int>(m_DeviceVideoRects.size()));
  if (current < 0 || current >= n) return false;
  const bool horizontal = key == VK_LEFT || key == VK_RIGHT;
  const bool backward = key == VK_LEFT || key == VK_UP;
  auto coordinate = [&](int i) {
    const CRect& r = m_DeviceVideoRects[static_cast<size_t>(i)];
    return horizontal ? r.left : r.top;
  };
  std::vector<LONG> values;
  for (int i = 0; i < n; ++i)
    if (views.GetDeviceStateAt(i) > video_state::kBlank) values.push_back(coordinate(i));
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  const auto at = std::find(values.begin(), values.end(), coordinate(current));
  if (values.size() < 2 || at == values.end()) return false;
  size_t index = static_cast<size_t>(at - values.begin());
  // In the grid the next view shares the current one's row (Left, Right) or column (Up, Down).
  auto sameLine = [&](int i) {
    if (!m_bTiled) return true;
    const CRect& a = m_DeviceVideoRects[static_cast<size_t>(i)];
    const CRect& b = m_DeviceVideoRects[static_cast<size_t>(current)];
    return horizontal ? a.top == b.top : a.left == b.left;
  };
  for (size_t tried = 1; tried < values.size(); ++tried) {
    index = backward ? (index + values.size() - 1) % values.size() : (index + 1) % values.size();
    for (int i = 0; i < n; ++i) {
      if (i == current || views.GetDeviceStateAt(i) <= video_state::kBlank || coordinate(i) != values[index] ||
          !sameLine(i))
        continue;
      if (CVideoWnd* view = views.GetVideoWindowAt(i)) view->Activate();
      return true;
    }
  }
  return false;
}

BOOL CTvLivePage::OnCommand(UINT id) {
  if (id == kMoveCommand || id == kSizeCommand) {
    const PageHost* host = Host();
    const int current = CurrentIndex();
    const bool floating = current >= 0 && current < static_cast<int>(m_DeviceVideoRects.size()) &&
                          m_DeviceVideoRects[current] != m_rcFull;
    if (host != nullptr && host->views.IsMultiView() && m_bMultiLayout && floating)
      ToggleKeyMode(id == kMoveCommand ? kMoveMode : kSizeMode);
    return TRUE;
  }
  return CMorlPage::OnCommand(id);
}

// --- lifecycle ---

BOOL CTvLivePage::Activated() {
  if (!CMorlPage::Activated()) return FALSE;
  if (CMorlConfigure* config = GetConfigure()) {
    CString user;
    if (config->GetUserPath(user) == ERROR_SUCCESS && !user.IsEmpty()) {
      if (user.Right(1) != L"/") user += L"/";
      m_strVideoPosFile = user + zanti::pages::views::kViewPositionsFile;
    }
    DWORD number = 0;
    m_nZonviewNumber = config->GetZonviewNumber(&number) == ERROR_SUCCESS ? static_cast<int>(number) : 2;
  }
  const PageHost* host = Host();
  const int views = host ? host->views.GetVideoWindowCount() : 0;
  m_DeviceVideoRects.assign(std::max(views, 1), m_rcFull);
  if (host != nullptr && host->views.IsMultiView()) {
    LoadVideoPos(FALSE);
    LayoutPip();
    m_bMultiLayout = true;
  }
  LayoutVideoWindows();
  // The picture fills the page: a view without an input yet takes the device's stored one (its
  // settings, colours included, and its channel) and starts there; a blank view starts its
  // preview there, a running one moves there.
  if (host != nullptr && host->views.GetCurrentVideoWindow() != nullptr) {
    CRect window;
    ScaleRect(m_DeviceVideoRects[std::min(CurrentIndex(), static_cast<int>(m_DeviceVideoRects.size()) - 1)], window);
    if (host->views.GetCurrentSourceKind() != 0 || !StartOnStoredInput(window)) {
      if (host->views.GetCurrentDeviceState() == video_state::kBlank)
        host->tuning.StartPreview(&window);
      else
        host->views.MoveVideoWindowAt(host->views.GetCurrentIndex(), window);
    }
    // The bar's buttons (and the keys that replay them) follow the input and channels just taken.
    UpdateButtonStates();
  }
  return TRUE;
}

bool CTvLivePage::StartOnStoredInput(const CRect& window) {
  const PageHost* host = Host();
  CMorlConfigure* config = GetConfigure();
  if (host == nullptr || config == nullptr) return false;
  DWORD source = 0, index = 1;
  auto key = config->OpenDeviceKey(host->views.GetCurrentDeviceName());
  if (key == nullptr) return false;
  const bool stored = config->GetInputSource(key, &source) == ERROR_SUCCESS && source != 0;
  config->GetInputSourceIdx(key, &index);
  key.reset();
  if (!stored) return false;
  CRect rect = window;
  return host->tuning.ChangeSource(&rect, static_cast<int>(source), static_cast<int>(index), FALSE, TRUE) != 0;
}

void CTvLivePage::Deactivated() {
  const PageHost* host = Host();
  if (host != nullptr && host->views.IsMultiView() && m_bMultiLayout) SaveVideoPos();
  m_nKeyMode = kNoKeyMode;
  CMorlPage::Deactivated();
}
