// VideoRows.cpp: the video lists' images, rows, thumbnails and the start of a file.
#include "ui/pages/media/VideoRows.h"

#include <algorithm>

#include "platform/media/MediaDet.h"
#include "platform/sys/CTime.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/FsPath.h"
#include "ui/pages/framework/PageHost.h"
#include "ui/pages/framework/PageLinker.h"
#include "ui/pages/framework/VideoWnd.h"

namespace zanti::pages {

namespace {

// Fills video lists and moves their files from a plain image to a thumbnail. Each row's item data
// points to its CFsBase entry, so an entry must live as long as the row that holds it. The image
// slot doubles as the row's state: ThumbnailCandidates collects files still on the plain image,
// GrabVideoThumbnail makes a picture, and PutThumbnails gives the row a slot of its own, which
// keeps it out of the next collection. The remaining functions move the focus by arrow keys and
// start a file.
constexpr DWORD kGrabLimitMs = 10000;

}  // namespace

BOOL LoadVideoListImages(CFsPath& page, CDC* dc, int fileImage) {
  BOOL all = TRUE;
  // The position in the table is the slot: fileImage and the id after it land in 6 and 7, which
  // must agree with kVideoFileSlot.
  const int ids[kFirstThumbSlot] = {2162, 2163, 2154, 2155, 2156, 2157, fileImage, fileImage + 1, 2331,
                                    2332, 2333, 2334, 2335, 2336, 2337, 2338, 2339, 2340};
  // SetListImage stands before the && so that one failed image does not keep the later ones from
  // loading.
  for (int slot = 0; slot < kFirstThumbSlot; ++slot) all = page.SetListImage(dc, slot, ids[slot]) && all;
  return all;
}

int InsertVideoRow(CIconList& list, int row, CFsBase* entry) {
  const int at = list.InsertItem(row, entry->GetDisplayName());
  if (at < 0) return -1;
  if (entry->m_bFolder) {
    list.SetItemText(at, 1, entry->GetDisplayName());
    list.SetItemImage(at, kVideoFolderSlot, kVideoFolderSlot + 1);
  } else {
    list.SetItemText(at, 1, CTime(entry->m_tCreate).Format(L"%x %H:%M"));
    list.SetItemImage(at, kVideoFileSlot, kVideoFileSlot + 1);
  }
  list.SetItem(at, reinterpret_cast<DWORD_PTR>(entry));
  return at;
}

// Leaves the image alone, so a thumbnail already put in survives a refresh; the item data must
// move to the new entry before the old one goes away.
void ReplaceVideoRow(CIconList& list, int row, CFsBase* entry) {
  list.SetItemText(row, 0, entry->GetDisplayName());
  if (entry->m_bFolder) list.SetItemText(row, 1, entry->GetDisplayName());
  list.SetItem(row, reinterpret_cast<DWORD_PTR>(entry));
}

std::vector<CString> ThumbnailCandidates(const CIconList& list, bool (*probe)(const CString& path)) {
  std::vector<CString> paths;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const auto* entry = reinterpret_cast<const CFsBase*>(list.GetItem(row));
    int normal = -1, selected = -1;
    // Rows without an entry, such as the parent row, carry 0 as item data and are passed over.
    if (entry == nullptr || entry->m_bFolder || !list.GetItemImage(row, &normal, &selected)) continue;
    // The slot is compared first, so probe is not run for a file that already has its picture; a
    // null probe accepts every such file.
    if (normal == kVideoFileSlot && (probe == nullptr || probe(entry->m_strPath))) paths.push_back(entry->m_strPath);
  }
  return paths;
}

void PutThumbnails(CIconList& list, std::vector<Thumbnail> thumbs, int* nextSlot) {
  bool changed = false;
  for (Thumbnail& thumb : thumbs) {
    for (int row = 0; row < list.GetItemCount(); ++row) {
      const auto* entry = reinterpret_cast<const CFsBase*>(list.GetItem(row));
      int normal = -1, selected = -1;
      if (entry == nullptr || entry->m_strPath != thumb.path || !list.GetItemImage(row, &normal, &selected) ||
          normal != kVideoFileSlot)
        continue;
      std::unique_ptr<CBitmap> bitmap = BitmapFromPacked(thumb.packed);
      // A picture that cannot be made into a bitmap uses up no slot, and its row keeps the plain
      // image.
      if (!bitmap) break;
      // The list takes over the new bitmap and hands back the slot's former one, which is deleted
      // here. Starting at 18, two good pictures fill 18 and 19 and leave *nextSlot at 20.
      delete list.SetImage(*nextSlot, bitmap.release());
      list.SetItemImage(row, *nextSlot, *nextSlot);
      ++*nextSlot;
      changed = true;
      break;
    }
  }
  if (changed && list.GetSafeHwnd() != nullptr) list.Invalidate(FALSE);
}

// Looks at stop once, before the grab; a grab already under way does not see it and is bounded by
// kGrabLimitMs alone.
bool GrabVideoThumbnail(const CString& path, const std::atomic<bool>& stop, std::vector<BYTE>* dib) {
  if (stop.load()) return false;
  return GrabVideoFrameBits(path, 0.0, kThumbSide, kThumbSide, kGrabLimitMs, dib) == S_OK;
}

bool StepVideoPageFocus(CFsPath& page, UINT key, UINT topButton, UINT sortButton) {
  CIconList* list = page.GetFileList();
  CWnd* focus = CWnd::GetFocus();
  const PageHost* host = page.Host();
  const bool video = host != nullptr && host->views.GetCurrentDeviceState() != video_state::kBlank &&
                     !host->views.IsRadioMode();
  CVideoWnd* view = host != nullptr ? host->views.GetCurrentVideoWindow() : nullptr;
  auto focusCtrl = [&page](UINT id) {
    if (CWnd* ctrl = page.GetCtrl(id)) ctrl->SetFocus();
  };
  const bool onList = list != nullptr && focus != nullptr && focus->GetSafeHwnd() == list->GetSafeHwnd();
  const bool onView = view != nullptr && focus != nullptr && focus->GetSafeHwnd() == view->GetSafeHwnd();
  switch (key) {
    case VK_UP:
    case VK_DOWN: {
      // Up and Down are used up without moving the focus when the list has it or nothing does.
      if (focus == nullptr || onList) return true;
      const bool up = key == VK_UP;
      if (onView) {
        focusCtrl(up ? topButton : sortButton);
        return true;
      }
      // Up starts from the sort button and Down from the top button, with the video as the stop
      // between them; without a picture the focus goes straight across. Any other control leaves
      // the key to the caller.
      CWnd* from = page.GetCtrl(up ? sortButton : topButton);
      if (from == nullptr || focus->GetSafeHwnd() != from->GetSafeHwnd()) return false;
      if (video && view != nullptr && view->GetSafeHwnd() != nullptr) view->SetFocus();
      else focusCtrl(up ? topButton : sortButton);
      return true;
    }
    case VK_LEFT:
    case VK_RIGHT:
      if (list == nullptr) return false;
      if (onList) {
        list->SetCurSel(-1);
        list->Invalidate(FALSE);
        focusCtrl(sortButton);
        return true;
      }
      if (key == VK_LEFT) {
        // Left enters up to three rows below the top one: with top row 4 of 6 rows, min(7, 5)
        // selects row 5. An empty list gives -1, no selection.
        list->SetCurSel(std::min(list->GetTopIndex() + 3, list->GetItemCount() - 1));
      } else if (list->GetItemCount() > 0) {
        list->SetCurSel(list->GetTopIndex());
      }
      list->Invalidate(FALSE);
      list->SetFocus();
      return true;
    default:
      return false;
  }
}

BOOL PlayVideoFile(CMorlPage& page, const CString& path) {
  const PageHost* host = page.Host();
  if (host == nullptr) return FALSE;
  CRect rect;
  page.ScaleRect(page.GetDesignVideoRect(), rect);
  int result = 0;
  const BOOL started =
      host->tuning.StartPlayback(&rect, {path}, nullptr, 0, nullptr, CString(), FALSE, FALSE, &result) != 0;
  // While the frame plays radio the current page stays, and its buttons are refreshed as after a
  // failed start.
  if (started && !host->views.IsRadioMode()) {
    page.GetLinker()->ActivatePage(kVideoLivePage, 0);
  } else {
    page.RefreshButtonStates();
  }
  return started;
}

}  // namespace zanti::pages
