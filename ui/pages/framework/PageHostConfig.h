// PageHostConfig.h: IPageConfig, the frame's configuration, skin, control object and outside services.
#pragma once

#include "engine/program/ScheduleMonitor.h"
#include "platform/base/WinTypes.h"

class CMorlConfigure;
class CMorlControl;
class CResHolder;
namespace ZANTITV::PROGRAM {
class CWmfProfileManager;
}

// IPageConfig: the modules the frame owns and pages use directly (configuration, skin
// resources, the control object, the schedule client) and the remote input's IR blaster and
// browser. Implemented by the frame; UI thread only. The modules live as long as the frame;
// each is null before the frame's start-up made it.
class IPageConfig {
 public:
  virtual ~IPageConfig() = default;

  // --- modules ---
  virtual CMorlConfigure* GetConfigure() const = 0;
  virtual CResHolder* GetResHolder() const = 0;
  virtual CMorlControl* GetMorlControl() = 0;
  virtual ZANTITV::PROGRAM::ScheduleMonitor* GetScheduleMonitor() const = 0;
  // Closed-caption data is dumped to a file (a developer switch of the configuration).
  virtual BOOL IsCCDumpEnabled() const = 0;
  // The Windows Media profiles: the custom ones the user made and the system ones; made on
  // first use, never null once the frame runs.
  virtual ZANTITV::PROGRAM::CWmfProfileManager* GetWmfProfileManager() = 0;

  // --- set-top box through the IR blaster (nothing without the remote input) ---
  // The key (and a second key after it, "" for none) to the set-top box named device.
  virtual void IrSendKey(LPCWSTR application, LPCWSTR device, LPCWSTR key, LPCWSTR second) = 0;
  virtual void IrSendNumber(LPCWSTR application, LPCWSTR device, LONG number) = 0;
  // The box's display mode of channel numbers; 0 when it shows none.
  virtual int GetIrDisplayMode(LPCWSTR application, LPCWSTR device) = 0;

  // The web programme guide in the browser; only a web address is opened.
  virtual void OpenProgramGuide() = 0;
  // The source kind a set-top box feeds into the device (display name) by the blaster's
  // checked settings; 0 for none.
  virtual int GetStbInputSource(const CString& displayName) = 0;

  // --- language ---
  // The language id of the loaded skin texts; 0 before the skin is loaded.
  virtual int GetSkinLanguage() const = 0;
};
