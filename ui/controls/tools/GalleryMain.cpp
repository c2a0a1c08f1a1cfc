// GalleryMain.cpp: the control gallery program. Shows every control of the toolkit with the
// default skin beside the program (Res/Default); --page entry shows the second page (combo
// boxes, edit fields, tab bar, keyboard, calendars), --boxes and --settings the pages of boxes;
// with --screenshot FILE it saves the composed screen as PNG after the first paint and ends.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/CString.h"
#include "platform/sys/Module.h"
#include "platform/win/Screen.h"
#include "ui/controls/tools/BoxGallery.h"
#include "ui/controls/tools/ControlGallery.h"
#include "ui/controls/tools/InputGallery.h"

int main(int argc, char** argv) {
  const char* screenshot = nullptr;
  bool entryPage = false, boxes = false, settings = false;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--screenshot") == 0) screenshot = argv[i + 1];
    if (i + 1 < argc && std::strcmp(argv[i], "--page") == 0) entryPage = std::strcmp(argv[i + 1], "entry") == 0;
    if (std::strcmp(argv[i], "--boxes") == 0) boxes = true;
    if (std::strcmp(argv[i], "--settings") == 0) settings = true;
  }
  WCHAR exe[1024] = {};
  ::GetModuleFileNameW(nullptr, exe, 1024);
  CString folder(exe);
  folder = folder.Left(folder.ReverseFind(L'/'));
  CResHolder res(folder + L"/Res/Default", L"Res.xml", 1033, 2);
  if (!res.Init()) {
    std::fprintf(stderr, "gallery: the default skin beside the program does not load\n");
    return 1;
  }
  CControlGallery first(&res);
  CInputGallery entry(&res);
  CBoxGallery boxGallery(&res, folder + L"/Res/Default");
  CSettingsBoxGallery settingsGallery(&res);
  CGalleryPage& page = settings  ? static_cast<CGalleryPage&>(settingsGallery)
                       : boxes   ? static_cast<CGalleryPage&>(boxGallery)
                       : entryPage ? static_cast<CGalleryPage&>(entry)
                                   : first;
  if (!page.Build()) {
    std::fprintf(stderr, "gallery: a control could not be created\n");
    return 1;
  }
  if (screenshot) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    page.UpdateWindow();
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    return ::SaveScreenshotW(CString(screenshot)) ? 0 : 1;
  }
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return 0;
}
