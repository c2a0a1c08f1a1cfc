// SatelliteListFrame.cpp: the framed satellite and transponder lists.
#include "ui/pages/satellite/SatelliteListFrame.h"

#include "platform/win/CommCtrl.h"
#include "ui/controls/Label.h"
#include "ui/pages/framework/PageBackdrop.h"

namespace zanti::satellite {

namespace {
constexpr DWORD kRightToLeft = 1025;
}

CSatelliteListFrame::CSatelliteListFrame(CMorlPage& page, const Rows (&rows)[4]) : page_(page), rows_(rows) {
  // Aspect class 0 until the first layout.
  list_rect_.SetRect(444, rows_[0].top, 1239, rows_[0].bottom);
  frame_rect_.SetRect(433, rows_[0].top - 11, 1250, rows_[0].bottom + rows_[0].frameBelow);
  image_left_ = frame_rect_.left;
}

CSatelliteListFrame::~CSatelliteListFrame() { Destroy(); }

void CSatelliteListFrame::InitLayout() {
  const Rows& r = rows_[zanti::pages::PageAspectIndex(page_)];
  const bool rtl = zanti::pages::PageLanguage(page_) == kRightToLeft;
  list_rect_.SetRect(rtl ? 54 : 444, r.top, rtl ? 849 : 1239, r.bottom);
  frame_rect_.SetRect(list_rect_.left - 11, list_rect_.top - 11, list_rect_.right + 11, list_rect_.bottom + r.frameBelow);
  image_left_ = rtl ? 42 : frame_rect_.left;
}

bool CSatelliteListFrame::Create(std::initializer_list<Column> columns) {
  Destroy();
  if (CDC* dc = page_.GetFrameDC()) {
    frame_ = page_.LoadBitmapById(dc, kFrameImage);
    page_.ReleaseFrameDC(dc);
  }
  font_.CreatePointFont(200, L"MS Shell Dlg");
  list_ = std::make_unique<CFadeList>();
  CFadeList& list = *list_;
  if (zanti::pages::PageLanguage(page_) == kRightToLeft) {
    list.m_bRightToLeft = TRUE;
    list.m_nTextFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  }
  list.SetControlFont(&font_);
  list.SetControlSize(list_rect_.Width(), list_rect_.Height());
  list.ShowHeader(FALSE);
  list.SetBackgroundColor(0x313131);
  list.SetHeaderTextColor(0xFFFFFF);
  list.SetTextColor(0x000000);
  list.SetBkColor(1, 0xC8C8C8);
  list.SetBkColor(2, 0xEEEEEE);
  list.SetBkColor(3, 0x0048DB);
  list.SetColumnCount(static_cast<int>(columns.size()));
  int i = 0;
  for (const Column& c : columns) list.SetColumn(i++, c.header, c.width);
  CRect window;
  page_.ScaleRect(list_rect_, window);
  if (!list.Create(nullptr, L"List", WS_CHILD | WS_VISIBLE | WS_TABSTOP, window, page_.GetFrameWnd(), kListId)) {
    Destroy();
    return false;
  }
  return true;
}

void CSatelliteListFrame::Destroy() {
  if (list_ && list_->GetSafeHwnd() != nullptr) list_->DestroyWindow();
  list_.reset();
  frame_.reset();
  font_.DeleteObject();
}

void CSatelliteListFrame::Draw(CDC* dc, const CRect& rect) {
  if (!frame_ || frame_->GetSafeHandle() == nullptr) return;
  if (rect.right <= frame_rect_.left || rect.bottom <= frame_rect_.top) return;
  BITMAP bm{};
  frame_->GetObject(sizeof bm, &bm);
  CDC src;
  src.CreateCompatibleDC(dc);
  CBitmap* old = src.SelectObject(frame_.get());
  dc->TransparentBlt(image_left_, frame_rect_.top, frame_rect_.Width(), frame_rect_.Height(), &src, 0, 0, bm.bmWidth,
                     bm.bmHeight, 0xFF00FF);
  src.SelectObject(old);
}

void CSatelliteListFrame::Move() {
  if (!list_ || list_->GetSafeHwnd() == nullptr) return;
  CRect window;
  page_.ScaleRect(list_rect_, window);
  list_->MoveWindow(&window, TRUE);
}

void CSatelliteListFrame::UpdateRowLabel() {
  CLabel* label = dynamic_cast<CLabel*>(page_.GetCtrl(kRowLabel));
  if (label == nullptr) return;
  const int count = list_ ? list_->GetItemCount() : 0;
  const int sel = list_ ? list_->GetCurSel() : -1;
  CString text;
  text.Format(L"%d / %d", sel >= 0 && sel < count ? sel + 1 : 0, count);
  label->SetWindowText(text);
  label->Invalidate(FALSE);
}

BOOL CSatelliteListFrame::Scroll(UINT id) {
  if (id != kScrollUp && id != kScrollDown) return FALSE;
  if (list_) list_->Scroll(id == kScrollUp ? -1 : 1);
  return TRUE;
}

UINT CSatelliteListFrame::NotifyCode(UINT message, LPARAM lParam) const {
  if (message != WM_NOTIFY || lParam == 0 || !list_) return 0;
  const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->hwndFrom != list_->GetSafeHwnd()) return 0;
  return hdr->code;
}

}  // namespace zanti::satellite
