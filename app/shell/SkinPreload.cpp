// SkinPreload.cpp: the skin read on a worker thread while the start-up splash plays.
#include "app/shell/SkinPreload.h"

#include <new>
#include <system_error>

namespace zanti::shell {

SkinPreload::SkinPreload(const CString& skinFolder, const CString& indexFileName, int languageId, int aspectClass)
    : skinFolder_(skinFolder), indexFileName_(indexFileName), languageId_(languageId), aspectClass_(aspectClass) {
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
    if (holder->Init()) holder_ = std::move(holder);
  } catch (const std::bad_alloc&) {
    holder_.reset();
  }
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
