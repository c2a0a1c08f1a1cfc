// ThumbnailWorker.cpp: thumbnail shaping and the worker that makes them.
#include "ui/pages/media/ThumbnailWorker.h"

#include <cstring>

#include "platform/gdi/AfxGdi.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/WinUser.h"

namespace zanti::pages {

namespace {

// Shapes packed 24-bit pictures into masked thumbnails and runs that work on a thread of its own.
// Start hands the thread copies of the paths and the mask; for each picture the thread appends to
// a queue under a lock and then posts a message. Take empties the queue for the receiver, and
// BitmapFromPacked turns an entry into a bitmap. Stop joins the thread before it clears the queue.
constexpr size_t kHeader = sizeof(BITMAPINFOHEADER);
// Bitmap rows are padded to a multiple of 4 bytes: 150 * 3 = 450, plus 3 is 453, rounded down to
// 452.
constexpr size_t kRow24 = (kThumbSide * 3 + 3) & ~size_t{3};
constexpr size_t kPixels = static_cast<size_t>(kThumbSide) * kThumbSide;

BITMAPINFOHEADER HeaderOf(int bits) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = kThumbSide;
  h.biHeight = kThumbSide;
  h.biPlanes = 1;
  h.biBitCount = static_cast<WORD>(bits);
  h.biCompression = BI_RGB;
  h.biSizeImage = static_cast<DWORD>(bits == 32 ? kPixels * 4 : kRow24 * kThumbSide);
  return h;
}

}  // namespace

ThumbMask ReadThumbMask(CBitmap* mask) {
  if (mask == nullptr || mask->GetSafeHandle() == nullptr) return {};
  BITMAP info{};
  if (::GetObjectW(mask->GetSafeHandle(), sizeof info, &info) == 0) return {};
  if (info.bmWidth != kThumbSide || std::abs(info.bmHeight) != kThumbSide || info.bmBitsPixel != 32) return {};
  BITMAPINFO bmi{};
  // The positive height makes GetDIBits return bottom-up rows however the mask is stored, matching
  // the row order of the pictures it is applied to.
  bmi.bmiHeader = HeaderOf(32);
  std::vector<BYTE> pixels(kPixels * 4);
  HDC dc = ::GetDC(nullptr);
  const int lines = ::GetDIBits(dc, static_cast<HBITMAP>(mask->GetSafeHandle()), 0, kThumbSide, pixels.data(), &bmi,
                                DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, dc);
  if (lines != kThumbSide) return {};
  ThumbMask alpha(kPixels);
  for (size_t i = 0; i < kPixels; ++i) alpha[i] = pixels[i * 4 + 3];
  return alpha;
}

std::vector<BYTE> ShapeThumbnail(const std::vector<BYTE>& dib, const ThumbMask& mask) {
  if (dib.size() != kHeader + kRow24 * kThumbSide) return {};
  BITMAPINFOHEADER in;
  std::memcpy(&in, dib.data(), kHeader);
  if (in.biWidth != kThumbSide || in.biHeight != kThumbSide || in.biBitCount != 24) return {};
  if (mask.size() != kPixels) return dib;
  std::vector<BYTE> out(kHeader + kPixels * 4);
  const BITMAPINFOHEADER header = HeaderOf(32);
  std::memcpy(out.data(), &header, kHeader);
  for (size_t y = 0; y < kThumbSide; ++y) {
    const BYTE* src = dib.data() + kHeader + y * kRow24;
    BYTE* dst = out.data() + kHeader + y * kThumbSide * 4;
    for (size_t x = 0; x < kThumbSide; ++x) {
      const unsigned a = mask[y * kThumbSide + x];
      // Premultiplies with rounding to the nearest value: colour 200 at alpha 128 gives (25600 +
      // 127) / 255 = 100, and alpha 255 leaves the colour unchanged.
      for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<BYTE>((src[x * 3 + c] * a + 127) / 255);
      dst[x * 4 + 3] = static_cast<BYTE>(a);
    }
  }
  return out;
}

std::unique_ptr<CBitmap> BitmapFromPacked(const std::vector<BYTE>& packed) {
  if (packed.size() < kHeader) return nullptr;
  BITMAPINFO bmi{};
  std::memcpy(&bmi.bmiHeader, packed.data(), kHeader);
  // This bounds the copy below. A picture passed through without a mask keeps its maker's header,
  // so the maker must fill in biSizeImage; a 0 there yields no bitmap.
  if (bmi.bmiHeader.biSizeImage != packed.size() - kHeader) return nullptr;
  void* bits = nullptr;
  HBITMAP handle = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (handle == nullptr || bits == nullptr) {
    if (handle != nullptr) ::DeleteObject(handle);
    return nullptr;
  }
  std::memcpy(bits, packed.data() + kHeader, packed.size() - kHeader);
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->Attach(handle);
  return bitmap;
}

void CThumbnailWorker::Start(std::vector<CString> paths, Maker maker, ThumbMask mask, HWND window, UINT message) {
  Stop();
  m_bStop = false;
  // Both flags are set before the thread exists, so IsRunning is true at once. The thread reaches
  // them by pointer, which holds because the destructor's Stop waits for it.
  m_bRunning = true;
  // The worker holds copies only: the paths, the mask, the queue it shares with the page.
  m_Thread = std::thread([paths = std::move(paths), maker = std::move(maker), mask = std::move(mask), window, message,
                          shared = m_pShared, stop = &m_bStop, running = &m_bRunning]() {
    for (const CString& path : paths) {
      if (stop->load()) break;
      std::vector<BYTE> dib;
      if (!maker(path, *stop, &dib) || stop->load()) continue;
      std::vector<BYTE> packed = ShapeThumbnail(dib, mask);
      if (packed.empty()) continue;
      {
        // The lock covers only the append. The message is posted after it, so a receiver finds the
        // picture already queued.
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->ready.push_back({path, std::move(packed)});
      }
      ::PostMessageW(window, message, 0, 0);
    }
    running->store(false);
  });
}

void CThumbnailWorker::Stop() {
  m_bStop = true;
  if (m_Thread.joinable()) m_Thread.join();
  m_bRunning = false;
  // Cleared after the join; earlier, the thread could still add a picture to the emptied queue.
  std::lock_guard<std::mutex> hold(m_pShared->lock);
  m_pShared->ready.clear();
}

std::vector<Thumbnail> CThumbnailWorker::Take() {
  std::lock_guard<std::mutex> hold(m_pShared->lock);
  std::vector<Thumbnail> taken;
  taken.swap(m_pShared->ready);
  return taken;
}

}  // namespace zanti::pages
