// ZantiIEPGApp.h: CZantiIEPGApp, the application object of the iEPG handler, a program without
// a window: it turns a programme file opened from a browser into a request file and hands the
// request to the main program's window, or registers the file types ("/R"), then ends.
// One static object per program run; everything happens on the main thread in InitInstance.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/CString.h"
#include "platform/win/WinApp.h"

// The channel of a watch request.
struct IepgWatchInfo {
  uint8_t mode = 0;  // 0 unknown, 1 analog, 2 digital
  int16_t rfChannel = 0;
  int16_t majorChannel = 0;
  int16_t minorChannel = 0;
};

// The handler's exit codes.
enum IepgExit : int {
  kIepgPosted = 0,      // a request reached the main window, or "/?" or "/R" did their job
  kIepgNotPosted = 1,   // nothing was posted (the reason went to standard error)
};

class CZantiIEPGApp : public CWinApp {
 public:
  CZantiIEPGApp();

  // The whole run, for the command-line tail m_lpszCmdLine; always FALSE (no message loop).
  BOOL InitInstance() override;
  // The run's IepgExit code.
  int ExitInstance() override;

  // "/R": the file types; a failure shows its box.
  void RegisterFileTypes();
  // Claims a request number and file, then converts inputPath into it. A failure code means
  // nothing may be posted; the claimed file is removed then.
  HRESULT ConvertInputFile(LPCWSTR inputPath, CString& outputPath);
  // Tells the main window about the converted request, starting the main program when its
  // window is missing and waiting for it within a bound. A request that reached no window is
  // removed, as no main program will ask for its number.
  void NoticeZantiTV(LPCWSTR inputPath, LPCWSTR outputPath);
  // The channel of a watch request file: 0, E_INVALIDARG without info, E_FAIL otherwise.
  HRESULT ReadWatchRequest(IepgWatchInfo* info, LPCWSTR path);

  int RequestNumber() const { return m_nRequest; }
  bool Posted() const { return posted_; }

 protected:
  // Default: MessageBox with OK; a test answers it.
  virtual int ShowBox(LPCWSTR text);
  // The running program's full path into buffer (MAX_PATH); 0 when it is not known. Default:
  // GetModuleFileName of the program.
  virtual DWORD ProgramFileName(LPWSTR buffer, DWORD size);
  // Why a request ended without a post; default: one line on standard error.
  virtual void Report(const std::string& why);

  int32_t m_nRequest = 0;
  WCHAR m_szDataPath[MAX_PATH];
  WCHAR m_szProgramPath[MAX_PATH];

 private:
  HWND FindOrStartMainWindow();
  bool PostToMainWindow(bool watch, const IepgWatchInfo& info);
  bool posted_ = false;
  bool jobDone_ = false;
};
