// PictureRows.cpp: picture thumbnails and the way into the viewer.
#include "ui/pages/media/PictureRows.h"

#include <cstring>

#include "app/config/ImageHelpers.h"
#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Gdi.h"
#include "ui/controls/IconList.h"
#include "ui/pages/framework/FsPath.h"
#include "ui/pages/framework/PageLinker.h"

namespace zanti::pages {

namespace {

// Turns picture files into thumbnails and hands the picture chosen in a page's file list to the
// viewer page. Decoding yields a packed bitmap in plain memory, which MakePictureThumbnail then
// shapes by a mask and wraps as a bitmap object. The hand-over takes what it needs from the list
// first, then switches pages, and speaks to the viewer only through IPictureViewer.
constexpr size_t kRow24 = (kThumbSide * 3 + 3) & ~size_t{3};

const CFsBase* EntryOf(const CIconList& list, int row) {
  return reinterpret_cast<const CFsBase*>(list.GetItem(row));
}

}  // namespace

// The stop flag is read once, before the file is loaded, so a picture already begun is finished.
// On failure *dib keeps its old content, because the result is built aside and moved in last.
bool PictureThumbnailBits(const CString& path, const std::atomic<bool>& stop, std::vector<BYTE>* dib) {
  if (stop.load() || dib == nullptr) return false;
  std::unique_ptr<Gdiplus::Bitmap> picture = LoadImageFile(path, nullptr);
  if (!picture) return false;
  // The picture's aspect is not kept: every thumbnail fills its cell.
  std::unique_ptr<Gdiplus::Bitmap> stretched = ResizeImage(picture.get(), kThumbSide, kThumbSide);
  if (!stretched) return false;
  HBITMAP bitmap = nullptr;
  if (stretched->GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &bitmap) != Gdiplus::Ok || bitmap == nullptr) return false;
  BITMAPINFO bmi{};
  BITMAPINFOHEADER& h = bmi.bmiHeader;
  h.biSize = sizeof h;
  h.biWidth = kThumbSide;
  h.biHeight = kThumbSide;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(kRow24 * kThumbSide);
  std::vector<BYTE> packed(sizeof h + kRow24 * kThumbSide);
  HDC screen = ::GetDC(nullptr);
  const int lines = ::GetDIBits(screen, bitmap, 0, kThumbSide, packed.data() + sizeof h, &bmi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(bitmap);
  // Fewer lines than asked for would leave part of the buffer zeroed, so a partial copy counts as
  // failure.
  if (lines != kThumbSide) return false;
  std::memcpy(packed.data(), &h, sizeof h);
  *dib = std::move(packed);
  return true;
}

std::unique_ptr<CBitmap> MakePictureThumbnail(const CString& path, const ThumbMask& mask) {
  const std::atomic<bool> running{false};
  std::vector<BYTE> dib;
  if (!PictureThumbnailBits(path, running, &dib)) return nullptr;
  const std::vector<BYTE> packed = ShapeThumbnail(dib, mask);
  return packed.empty() ? nullptr : BitmapFromPacked(packed);
}

CString ChosenPicturePath(const CFsPath& page) {
  const CIconList* list = page.GetFileList();
  if (list == nullptr || list->GetItemCount() == 0) return CString();
  int row = list->GetCurSel();
  if (row < 0 || row >= list->GetItemCount()) row = 0;
  const CFsBase* entry = EntryOf(*list, row);
  if (entry != nullptr && !entry->m_bFolder) return entry->m_strPath;
  // A folder or a null entry in the chosen row starts a search from the top, not from the
  // selection: with row 3 a folder and pictures in rows 1 and 5, row 1 wins.
  for (row = 0; row < list->GetItemCount(); ++row)
    if ((entry = EntryOf(*list, row)) != nullptr && !entry->m_bFolder) return entry->m_strPath;
  return CString();
}

BOOL OpenPictureViewer(CFsPath& page, const CString& folder, BOOL slideShow) {
  // Copies: leaving the page frees its rows and entries.
  const CString picture = ChosenPicturePath(page);
  const CString shown = folder;  // NOLINT(performance-unnecessary-copy-initialization): as above
  if (picture.IsEmpty()) return FALSE;
  // The linker is fetched before the switch; from ActivatePage on, the code works with the two
  // copies alone.
  CPageLinker* linker = page.GetLinker();
  if (linker == nullptr || !linker->ActivatePage(kPictureViewerPage, 0)) return FALSE;
  auto* viewer = dynamic_cast<IPictureViewer*>(linker->GetActivePage());
  if (viewer == nullptr) return FALSE;
  viewer->SetFolder(shown);
  viewer->ShowPicture(picture);
  viewer->SetSlideShow(slideShow);
  return TRUE;
}

}  // namespace zanti::pages
