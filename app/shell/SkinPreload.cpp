// SkinPreload.cpp: the skin read on a worker thread while the start-up splash plays.
#include "app/shell/SkinPreload.h"

#include <new>
#include <system_error>

#include "app/skin/UiCtrlList.h"
#include "platform/gdi/Gdi.h"

namespace zanti::shell {

SkinPreload::SkinPreload(const CString& skinFolder, const CString& indexFileName, int languageId, int aspectClass,
                         int firstPage)
    : skinFolder_(skinFolder), indexFileName_(indexFileName), languageId_(languageId), aspectClass_(aspectClass),
      firstPage_(firstPage) {
  try {
    worker_ = std::thread([this] { Read(); });
  } catch (const std::system_error&) {
    // No thread: Take answers null and the skin is read where it always was.
  }
}

SkinPreload::~SkinPreload() {
  if (worker_.joinable()) worker_.join();
}

void SkinPreload::Read() {
  try {
    auto holder = std::make_unique<CResHolder>(skinFolder_, indexFileName_, languageId_, aspectClass_);
    if (!holder->Init()) return;
    FindFonts(*holder);
    holder_ = std::move(holder);
  } catch (const std::bad_alloc&) {
    holder_.reset();
  }
}

// The first text measured sets up the font library, and the first in a face finds its files:
// both happen here, not in the first page's first paint.
void SkinPreload::FindFonts(CResHolder& holder) const {
  CUiCtrlList layout;
  if (!holder.LoadPageLayout(firstPage_, &layout, FALSE)) return;
  HDC dc = ::CreateCompatibleDC(nullptr);
  if (!dc) return;
  LOGFONT fonts[3]{};
  layout.GetTitleFont(&fonts[0]);
  layout.GetSubtitleFont(&fonts[1]);
  layout.GetCtrlFont(&fonts[2]);
  for (const LOGFONT& font : fonts) {
    HFONT made = ::CreateFontIndirectW(&font);
    if (!made) continue;
    HGDIOBJ old = ::SelectObject(dc, made);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, L"Ag", 2, &size);
    ::SelectObject(dc, old);
    ::DeleteObject(made);
  }
  ::DeleteDC(dc);
}

std::unique_ptr<CResHolder> SkinPreload::Take(const CString& skinFolder, const CString& indexFileName, int languageId,
                                              int aspectClass) {
  if (worker_.joinable()) worker_.join();
  if (skinFolder != skinFolder_ || indexFileName != indexFileName_ || languageId != languageId_ ||
      aspectClass != aspectClass_)
    return nullptr;
  return std::move(holder_);
}

}  // namespace zanti::shell
