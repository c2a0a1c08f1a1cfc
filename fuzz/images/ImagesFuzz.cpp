// ImagesFuzz.cpp: arbitrary bytes as a picture file, read by LoadImage and by GDI+, whose
// results are then drawn from; every claimed size must be refused or honoured.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gdiplus/GdiPlus.h"

namespace {

// One file per fuzzing process, rewritten for each input (the readers take paths).
const std::wstring& InputPath() {
  static const std::wstring path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string p = std::string(tmp && *tmp ? tmp : "/tmp") + "/zq-fuzz-images-" + std::to_string(getpid());
    return std::wstring(p.begin(), p.end());
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::wstring& path = InputPath();
  std::string narrow(path.begin(), path.end());
  FILE* f = std::fopen(narrow.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (HANDLE bm = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) DeleteObject(bm);
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(path.c_str()));
  if (image && image->GetLastStatus() == Gdiplus::Ok) {
    Gdiplus::Color c;
    image->GetPixel(static_cast<INT>(image->GetWidth()) - 1, static_cast<INT>(image->GetHeight()) - 1, &c);
    Gdiplus::Bitmap small(8, 8);
    Gdiplus::Graphics g(&small);
    g.DrawImage(image.get(), 0, 0, 8, 8);
  }
  return 0;
}
