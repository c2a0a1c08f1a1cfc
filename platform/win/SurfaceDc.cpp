// SurfaceDc.cpp: device contexts over the windows' backing surfaces, from the drawing layer.
// No drawing layer is linked in yet, so there is no DC to hand out: callers get null and
// their drawing calls fail, while the paint cycle itself completes.
#include "platform/win/Window_private.h"

namespace zplatform::win::detail {

HDC AcquireWindowDc(HWND, const RECT*) { return nullptr; }

void ReleaseWindowDc(HDC) {}

}  // namespace zplatform::win::detail
