// BoardtagLibrary.cpp: loading the card-identification library.
#include "outside/engine/boundary/BoardtagLibrary.h"

#include "outside/engine/core/Log.h"
#include "platform/base/Utf.h"
#include "platform/sys/Module.h"

namespace zoutside::engine {

BoardtagLibrary::BoardtagLibrary(const std::wstring& path) {
  const std::string shown = zplatform::base::detail::WideToUtf8(path);
  module_ = LoadLibraryW(path.c_str());
  if (!module_) {
    LogLine("card-identification library \"" + shown + "\" not found: no card is identified");
    return;
  }
  proc_ = reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(module_, "ZANTI_GetBoardtagEx")));
  if (!proc_) LogLine("card-identification library \"" + shown + "\" has no ZANTI_GetBoardtagEx: no card is identified");
}

BoardtagLibrary::~BoardtagLibrary() {
  if (module_) FreeLibrary(module_);
}

int BoardtagLibrary::Identify(const char* nameA, const char* nameB, int* cardId, int* model) const {
  int id = 0;
  int code = 0;
  const int accepted = proc_ && nameA && nameB ? proc_(nameA, nameB, &id, &code, 0, 0) : 0;
  if (cardId) *cardId = accepted ? id : 0;
  if (model) *model = accepted ? code : 0;
  return accepted ? 1 : 0;
}

}  // namespace zoutside::engine
