// MainFrameStartup.h: what the frame's module start-up lets tests put in place of its
// collaborators.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/CString.h"

class CMainFrame;
class CMorlConfigure;
class CPageLinker;

// FrameStartupHooks: handed to CMainFrame::SetStartupHooksForTesting before InitializeModules.
// Each empty member leaves the real collaborator in place.
struct FrameStartupHooks {
  // The configuration to initialise in place of a new CMorlConfigure; null answers "cannot be
  // created".
  std::function<std::unique_ptr<CMorlConfigure>()> makeConfigure;
  // The page linker in place of a new CPageLinker (owned by the frame); null answers "cannot be
  // created".
  std::function<CPageLinker*(CMainFrame*)> makePageLinker;
  // The skin folder in place of the machine's "ResType" skin below the resource root.
  CString skinFolder;
};
