// SatelliteListFrame.h: CSatelliteListFrame, the framed list of the satellite list and
// satellite data pages: the list control the page creates over the frame, its design
// rectangles per aspect class and language, the frame image and the row label.
#pragma once

#include <memory>

// The window layer first: its names shape the classes the engine headers declare.
#include "ui/pages/framework/MorlPage.h"
#include "ui/controls/FadeList.h"

class CLabel;

namespace zanti::satellite {

// CSatelliteListFrame: owned by its page; the control lives from Create to Destroy (the page's
// activation to its deactivation). UI thread only.
class CSatelliteListFrame {
 public:
  // One aspect class: list top and bottom, and how far the frame reaches below the list.
  struct Rows {
    int top, bottom, frameBelow;
  };
  static constexpr UINT kListId = 3344, kScrollUp = 3345, kScrollDown = 3346, kRowLabel = 3539;
  static constexpr int kFrameImage = 2120;

  // rows: aspect classes 0 (and any other), 1, 2 and 3.
  CSatelliteListFrame(CMorlPage& page, const Rows (&rows)[4]);
  ~CSatelliteListFrame();

  // The rectangles for the page's aspect class and language.
  void InitLayout();
  struct Column {
    const wchar_t* header;
    int width;
  };
  // Font, image and the list window over the frame; false (nothing left) when it cannot be made.
  bool Create(std::initializer_list<Column> columns);
  void Destroy();
  // The frame image around the list; rect the painted area in design units.
  void Draw(CDC* dc, const CRect& rect);
  void Move();
  // "%d / %d" in the row label: selected row + 1 (0 with none) and the row count.
  void UpdateRowLabel();
  // The scroll buttons: TRUE when id is one of them.
  BOOL Scroll(UINT id);
  // A WM_NOTIFY from the list: its code, else 0.
  UINT NotifyCode(UINT message, LPARAM lParam) const;

  CFadeList* List() const { return list_.get(); }
  const CRect& ListRect() const { return list_rect_; }
  const CRect& FrameRect() const { return frame_rect_; }

 private:
  CMorlPage& page_;
  const Rows (&rows_)[4];
  std::unique_ptr<CFadeList> list_;
  std::unique_ptr<CBitmap> frame_;
  CFont font_;
  CRect list_rect_;
  CRect frame_rect_;
  int image_left_ = 0;
};

}  // namespace zanti::satellite
