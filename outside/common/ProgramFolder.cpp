// ProgramFolder.cpp: the program's path through GetModuleFileName, cut at its last "/".
#include "outside/common/ProgramFolder.h"

#include "platform/base/Utf.h"
#include "platform/sys/Module.h"

namespace zoutside::common {

std::string ProgramFolder() {
  WCHAR buf[4096];
  const DWORD n = GetModuleFileNameW(nullptr, buf, 4096);
  const std::string path = zplatform::base::detail::WideToUtf8(std::wstring_view(buf, n < 4096 ? n : 0));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace zoutside::common
