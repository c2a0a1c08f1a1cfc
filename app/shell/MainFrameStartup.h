// MainFrameStartup.h: the collaborators the frame's module start-up makes.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/CString.h"

class CMainFrame;
class CMorlConfigure;
class CPageLinker;

// FrameStartupParts: how InitializeModules makes its configuration and page linker and finds
// its skin. A new one holds the program's own; a frame run on other parts gets them through
// CMainFrame::SetStartupParts before InitializeModules.
struct FrameStartupParts {
  FrameStartupParts();

  // The configuration to initialise; null answers "cannot be created".
  std::function<std::unique_ptr<CMorlConfigure>()> makeConfigure;
  // The page linker, owned by the frame; null answers "cannot be created".
  std::function<CPageLinker*(CMainFrame*)> makePageLinker;
  // The skin folder of the initialised configuration: its "ResType" below the resource root.
  std::function<CString(CMorlConfigure&)> skinFolder;
};
