// PictureRows.h: what the photo list and the picture folder browser share: the picture masks,
// the thumbnail of a picture file, and the hand-over of a picture to the viewer.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/pages/media/ThumbnailWorker.h"

class CBitmap;
class CFsPath;

namespace zanti::pages {

inline constexpr wchar_t kPictureMasks[] = L"#.BMP#.TIF#.JPG#.GIF#.PNG";
inline constexpr int kPictureViewerPage = 29;
// The picture placeholder pair, in the video lists' file slots.
inline constexpr int kPicturePlaceholder = 2214;

// The picture file stretched to kThumbSide square over opaque black, as a packed 24-bit bitmap
// (header and bottom-up rows); false when the file cannot be read as a picture.
bool PictureThumbnailBits(const CString& path, const std::atomic<bool>& stop, std::vector<BYTE>* dib);
// The thumbnail of a picture file shaped by the mask (32 bits premultiplied; 24 bits without a
// usable mask); null when the file cannot be read.
std::unique_ptr<CBitmap> MakePictureThumbnail(const CString& path, const ThumbMask& mask);

// What the browsing pages call on the viewer, in this order, once it is the active page.
class IPictureViewer {
 public:
  virtual ~IPictureViewer() = default;
  virtual void SetFolder(const CString& folder) = 0;
  // FALSE when the folder holds no picture.
  virtual BOOL ShowPicture(const CString& path) = 0;
  virtual void SetSlideShow(BOOL on) = 0;
};

// The picture of the selected row (row 0 without a selection), or the first picture row from the
// top when that row is no picture; empty when the list has none.
CString ChosenPicturePath(const CFsPath& page);
// Opens the viewer on the chosen picture of folder; FALSE when there is none or the viewer does
// not open (the page stays shown).
BOOL OpenPictureViewer(CFsPath& page, const CString& folder, BOOL slideShow);

}  // namespace zanti::pages
