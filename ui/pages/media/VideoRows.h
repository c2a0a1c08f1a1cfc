// VideoRows.h: what the video library and the video file browser share: their list images, the
// rows of folders and video files, the thumbnails put in, and the start of one file.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "ui/pages/media/ThumbnailWorker.h"

class CDC;
class CFsBase;
class CFsPath;
class CIconList;
class CMorlPage;

namespace zanti::pages {

// Image slots of the video lists: 0 and 1 the cell frames, then the parent row, folder and
// video file pairs, the drive kinds' pairs, and the thumbnails from kFirstThumbSlot on.
enum VideoSlot : int {
  kVideoParentSlot = 2,
  kVideoFolderSlot = 4,
  kVideoFileSlot = 6,
  kVideoRemovableSlot = 14,
  kVideoFixedSlot = 10,
  kVideoCdRomSlot = 12,
  kVideoRemoteSlot = 16,
  kFirstThumbSlot = 18,
};
constexpr int kVideoThumbMask = 2164;

// Slots 0 to 17, the file pair from fileImage (the picture lists share the table with their own
// placeholder); TRUE when every image loaded.
BOOL LoadVideoListImages(CFsPath& page, CDC* dc, int fileImage = 2158);
// A row for entry at row: the name, and in column 1 a folder's name or a file's creation time
// ("%x %H:%M"); -1 when it cannot be inserted.
int InsertVideoRow(CIconList& list, int row, CFsBase* entry);
void ReplaceVideoRow(CIconList& list, int row, CFsBase* entry);
// The paths of the rows that still show the video-file image, in row order, that probe says to
// try.
std::vector<CString> ThumbnailCandidates(const CIconList& list, bool (*probe)(const CString& path));
// Each thumbnail goes to the next free slot and to the row of its path that still shows the
// video-file image; *nextSlot moves on. Rows whose path is gone take nothing.
void PutThumbnails(CIconList& list, std::vector<Thumbnail> thumbs, int* nextSlot);
// The frame grab of a file for the worker (150 x 150 at time 0).
bool GrabVideoThumbnail(const CString& path, const std::atomic<bool>& stop, std::vector<BYTE>* dib);
// The arrow keys of a video browsing page: Up and Down step between the video, the top button
// and the sort pair; Left and Right leave or enter the list. False for a key left to the base.
bool StepVideoPageFocus(CFsPath& page, UINT key, UINT topButton, UINT sortButton);
// Starts the one file on the current view and opens the video page unless the frame plays
// radio; else refreshes the buttons. FALSE when playback did not start.
BOOL PlayVideoFile(CMorlPage& page, const CString& path);

}  // namespace zanti::pages
