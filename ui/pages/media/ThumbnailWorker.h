// ThumbnailWorker.h: the thumbnails of the media browsing pages, made off the user-interface
// thread: a worker walks a copied list of file paths, makes each picture with the page's
// maker, shapes it with the thumbnail mask and queues it; the user-interface thread takes the
// queue on the posted message and puts the pictures into its list.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CBitmap;

namespace zanti::pages {

constexpr int kThumbSide = 150;

// The mask's alpha values (kThumbSide x kThumbSide, bottom-up rows), or empty for no mask.
using ThumbMask = std::vector<BYTE>;

// The alpha of a skin mask bitmap; empty unless it is kThumbSide square at 32 bits.
ThumbMask ReadThumbMask(CBitmap* mask);

// A packed 24-bit bitmap of kThumbSide square (header and bottom-up rows of 452 bytes) as the
// thumbnail's packed bitmap: with a mask of the right size, 32 bits premultiplied by the mask's
// alpha; else the 24-bit bitmap as it is. Empty for a bitmap of any other shape.
std::vector<BYTE> ShapeThumbnail(const std::vector<BYTE>& dib, const ThumbMask& mask);

// A DIB section holding a packed bitmap from ShapeThumbnail; null when it cannot be made.
std::unique_ptr<CBitmap> BitmapFromPacked(const std::vector<BYTE>& packed);

struct Thumbnail {
  CString path;
  std::vector<BYTE> packed;
};

// Owned by a page; Start and Stop on the user-interface thread, which Stop joins with the
// worker. The maker runs on the worker and must see no page state.
class CThumbnailWorker {
 public:
  // The packed 24-bit picture of a file, or false; stop is set when the page stops the worker.
  using Maker = std::function<bool(const CString& path, const std::atomic<bool>& stop, std::vector<BYTE>* dib)>;

  CThumbnailWorker() = default;
  ~CThumbnailWorker() { Stop(); }
  CThumbnailWorker(const CThumbnailWorker&) = delete;
  CThumbnailWorker& operator=(const CThumbnailWorker&) = delete;

  // Stops a running walk, drops what it queued, then walks paths in order; after each
  // thumbnail, message (no parameters) is posted to window.
  void Start(std::vector<CString> paths, Maker maker, ThumbMask mask, HWND window, UINT message);
  // Returns once the worker has ended; the queue is dropped.
  void Stop();
  // What the worker made since the last call, in order.
  std::vector<Thumbnail> Take();
  bool IsRunning() const { return m_bRunning.load(); }

 private:
  struct Shared {
    std::mutex lock;
    std::vector<Thumbnail> ready;
  };
  std::thread m_Thread;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bRunning{false};
  std::shared_ptr<Shared> m_pShared = std::make_shared<Shared>();
};

}  // namespace zanti::pages
