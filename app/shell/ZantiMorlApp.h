// ZantiMorlApp.h: the application object: one instance per user, logging, COM, the main frame
// and the restart at exit.
#pragma once

#include <memory>

#include "engine/core/LogStartup.h"
#include "engine/core/Logger.h"
#include "platform/base/Guid.h"
#include "platform/com/Dispatch.h"
#include "platform/win/WinApp.h"

class CMainFrame;

// The outside companion object told when the program starts and ends; absent unless a module
// registers its class as a local server.
// {49117530-E431-4BB5-8698-47EAF627AF53}
inline constexpr CLSID CLSID_ZantiCompanion = {
    0x49117530, 0xE431, 0x4BB5, {0x86, 0x98, 0x47, 0xEA, 0xF6, 0x27, 0xAF, 0x53}};
// {BC699089-B57A-4649-B2C4-107A9BECF672}
inline constexpr IID IID_IZantiCompanion = {
    0xBC699089, 0xB57A, 0x4649, {0xB2, 0xC4, 0x10, 0x7A, 0x9B, 0xEC, 0xF6, 0x72}};
// The companion's interface: its third method after IUnknown and IDispatch takes the state.
struct IZantiCompanion : IDispatch {
  // VARIANT_FALSE when the program starts, VARIANT_TRUE when it ends.
  virtual HRESULT SetClosing(VARIANT_BOOL closing) = 0;
};
DECLARE_INTERFACE_IID(IZantiCompanion, IID_IZantiCompanion);

// CZantiMorlApp: one per process, on the user-interface thread. Holds the per-user
// single-instance mutex from start to exit, installs the log sink before any window exists,
// owns the main frame and releases the log registry last, after everything holding a logger
// is gone. The frame reads the instance state to decide whether devices may be started.
class CZantiMorlApp : public CWinApp {
 public:
  // 0 first instance (or a restart), 1 the running instance was raised and this one ends,
  // 2 another instance holds the mutex but shows no window.
  enum InstanceState { kFirstInstance = 0, kRaisedOther = 1, kOtherWithoutWindow = 2 };

  // Reads the log settings from the given source; without one, from the registry.
  explicit CZantiMorlApp(std::unique_ptr<ZANTITV::LOG::LogSettingsSource> logSettings = nullptr);
  ~CZantiMorlApp() override;
  CZantiMorlApp(const CZantiMorlApp&) = delete;
  CZantiMorlApp& operator=(const CZantiMorlApp&) = delete;

  // COM, single instance, locale, logging, GDI+, the companion, the frame and its modules.
  // FALSE ends the program through ExitInstance, which takes down what was made.
  BOOL InitInstance() override;
  // Deletes the frame, tells the companion, releases the mutex, GDI+, COM and the log
  // registry, then starts the program again when the frame asked for a restart.
  int ExitInstance() override;

  // Reads the "LOG" settings and the user data folder and installs the sink of the mode; keeps
  // the root logger (null when the mode installs nothing). Again later to reconfigure.
  void InitLogTracker();
  // The restart's wait: takes the single-instance mutex, waiting without limit while the
  // ending instance holds it.
  void WaitForPreviousInstance();
  // 1 when the companion is absent (nothing done), else 1 when its call succeeded, 0 when not.
  int SetCompanionObjectState(bool starting);
  // Raises hwnd over the current foreground window, also one of another thread or process;
  // 0 when there is no foreground window.
  static BOOL ForceForegroundWindow(HWND hwnd);

  int GetInstanceState() const { return m_nInstanceState; }
  ZANTITV::LOG::Logger* GetRootLogger() const { return m_pRootLogger; }
  CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
  // Whether this process holds the single-instance mutex (owned, not merely opened).
  bool OwnsInstanceMutex() const { return m_bOwnsMutex; }

  // Steps 2 and 3 of the start-up on their own: the command line's restart switch, the mutex
  // and the search for the running instance's window. FALSE when this instance must end.
  BOOL ClaimSingleInstance();


 private:
  void ReleaseInstanceMutex();
  void RestartProgram();

  std::unique_ptr<CMainFrame> m_pMainFrame;  // also m_pMainWnd while it exists
  HANDLE m_hMutex = nullptr;                 // the single-instance mutex, null when none is held
  bool m_bOwnsMutex = false;                 // this thread owns m_hMutex (first instance, restart)
  int m_nInstanceState = kFirstInstance;
  ZANTITV::LOG::Logger* m_pRootLogger = nullptr;  // owned by the log registry
  ULONG_PTR m_GdiplusToken = 0;
  bool m_bComStarted = false;
  bool m_bLogConfigured = false;  // InitLogTracker made the log registry
  std::unique_ptr<ZANTITV::LOG::LogSettingsSource> m_pLogSettings;
};
