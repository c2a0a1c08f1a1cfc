// SkinPreload.h: the skin read on a worker thread while the start-up splash plays.
#pragma once

#include <memory>
#include <thread>

#include "app/skin/ResHolder.h"
#include "platform/base/CString.h"

namespace zanti::shell {

// SkinPreload: reads a resource holder (index, texts, cached pictures, page layouts) on a
// thread of its own and measures a text in each font of the first page's layout, so that the
// main frame's module start-up finds the skin read and the fonts found when the splash ends
// instead of doing that then. Made by module start-up before the splash and
// dropped at the end of it, on the user-interface thread; no other thread touches the holder
// until Take has waited for the worker.
class SkinPreload {
 public:
  // `firstPage`: the page whose layout fonts are looked up ahead.
  SkinPreload(const CString& skinFolder, const CString& indexFileName, int languageId, int aspectClass,
              int firstPage);
  // Waits for the worker; a holder not taken is deleted.
  ~SkinPreload();
  SkinPreload(const SkinPreload&) = delete;
  SkinPreload& operator=(const SkinPreload&) = delete;

  // Waits for the worker and hands over the holder, initialised, when it was read with exactly
  // these settings. Null when a setting differs, when its Init failed or it was taken already:
  // the caller then makes its own, which reports its failure itself.
  std::unique_ptr<CResHolder> Take(const CString& skinFolder, const CString& indexFileName, int languageId,
                                   int aspectClass);

 private:
  void Read();
  void FindFonts(CResHolder& holder) const;

  const CString skinFolder_;
  const CString indexFileName_;
  const int languageId_;
  const int aspectClass_;
  const int firstPage_;
  std::unique_ptr<CResHolder> holder_;  // the worker's until it is joined
  std::thread worker_;
};

}  // namespace zanti::shell
