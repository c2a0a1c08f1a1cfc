// SystemClass.cpp: the one registration of the window layer's own system classes.
#include "platform/win/SystemClass_private.h"

namespace zplatform::win::detail {

void RegisterSystemClass(LPCWSTR name, WNDPROC proc, int extraBytes) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extraBytes;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace zplatform::win::detail
