// IEPG.h: CIEPG, the base of the iEPG converters: a programme file turned into a request file
// through a style sheet, and the registration of the file types a listings service hands out.
// Made by the handler's application object for one job and deleted after it; handler thread.
// A converter for one service derives from it, names its style sheet and registers its types.
#pragma once

#include <string>

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

class CIEPG {
 public:
  // programPath: the handler's own full path (copied, at most MAX_PATH - 1 characters).
  explicit CIEPG(LPCWSTR programPath);
  virtual ~CIEPG();
  CIEPG(const CIEPG&) = delete;
  CIEPG& operator=(const CIEPG&) = delete;

  // Registers every file type of the service; 0 or E_FAIL. The service's class decides.
  virtual HRESULT RegisterFileTypes() = 0;
  // Transforms the programme file inputPath with the style sheet into the request file
  // outputPath, which must exist already (claimed by the caller) and is replaced whole. A file
  // that does not load, is not a regular file, is too big or declares a document type fails
  // with E_FAIL and leaves outputPath as it was; Why() then says what was wrong.
  virtual HRESULT ConvertFile(LPCWSTR inputPath, LPCWSTR outputPath);

  // Registers one file type the desktop's way (a shared-mime-info package, a desktop entry
  // that opens it with this program, the default-application lines) and runs the desktop's
  // cache helpers when they are installed. 0, or E_FAIL at the first file that could not be
  // written; the files written before it stay. The edit flags have no desktop equivalent.
  HRESULT RegisterFileType(LPCWSTR extension, LPCWSTR progId, LPCWSTR mimeKey, LPCWSTR description,
                           DWORD progIdEditFlags, DWORD openVerbEditFlags);

  // The style sheet: the program's folder, "xsl/" and name.
  void SetXslFile(LPCWSTR name);
  const CString& XslFile() const { return m_strXslFile; }
  // Why the last failed operation failed, for the handler's report; empty after a success.
  const std::string& Why() const { return why_; }

 protected:
  // The program's folder with its final "/", or "" when the program path has none.
  CString ProgramFolder() const;
  void SetWhy(std::string why) { why_ = std::move(why); }
  // A regular file of at most a few megabytes: nothing else is read, so a pipe or a device
  // named as the input never blocks the handler. Sets Why() when it is not.
  bool IsProgrammeFileSized(LPCWSTR inputPath);

  WCHAR m_szProgramPath[MAX_PATH];
  CString m_strXslFile;

 private:
  std::string why_;
};
