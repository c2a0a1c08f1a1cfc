// ZantiIEPGApp.cpp: the handler's run: settings, command line, conversion.
#include "iepg/ZantiIEPGApp.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>

#include "iepg/IepgSettings.h"
#include "iepg/RequestFolder.h"
#include "iepg/TitanIEPG.h"
#include "platform/com/CoInit.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Module.h"

using zplatform::base::Utf8ToWide;
using zplatform::base::WideToUtf8;

CZantiIEPGApp::CZantiIEPGApp() : CWinApp(L"ZantiIEPG") {
  std::wmemset(m_szDataPath, 0, MAX_PATH);
  std::wmemset(m_szProgramPath, 0, MAX_PATH);
}

BOOL CZantiIEPGApp::InitInstance() {
  const CString dataPath = zanti::iepg::ReadIepgText(L"Data Path");
  if (dataPath.IsEmpty()) return FALSE;
  std::wcsncpy(m_szDataPath, dataPath.GetString(), MAX_PATH - 1);
  std::string why;
  const std::string prefix = zanti::iepg::ExpandDataPath(dataPath);
  // A folder that is not the user's own is refused later, by the conversion that needs it.
  zanti::iepg::PrepareRequestFolder(prefix, &why);

  const DWORD length = ProgramFileName(m_szProgramPath, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    std::wmemset(m_szProgramPath, 0, MAX_PATH);
    ShowBox(L"Can't get local directory");
    return FALSE;
  }
  const bool com = SUCCEEDED(CoInitialize(nullptr));
  const CString tail = m_lpszCmdLine ? m_lpszCmdLine : L"";
  if (tail == L"/?") {
    ShowBox(L"/R: Register ZantiIEPG.");
    jobDone_ = true;
  } else if (tail == L"/R") {
    RegisterFileTypes();
  } else {
    // The tail is the file's path as the browser gave it; quotes are part of it.
    CString output;
    if (SUCCEEDED(ConvertInputFile(tail, output))) NoticeZantiTV(tail, output);
  }
  if (com) CoUninitialize();
  return FALSE;
}

int CZantiIEPGApp::ExitInstance() { return posted_ || jobDone_ ? kIepgPosted : kIepgNotPosted; }

void CZantiIEPGApp::RegisterFileTypes() {
  CTitanIEPG converter(m_szProgramPath);
  if (FAILED(converter.RegisterFileTypes())) {
    Report(converter.Why());
    ShowBox(L"Register TitanTV extension file type fail!");
    return;
  }
  jobDone_ = true;
}

HRESULT CZantiIEPGApp::ConvertInputFile(LPCWSTR inputPath, CString& outputPath) {
  if (!inputPath) return E_INVALIDARG;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  int n = (std::rand() & 0x7FFF) + 1;
  const std::string prefix = zanti::iepg::ExpandDataPath(m_szDataPath);
  std::string why;
  std::string claimed;
  if (!zanti::iepg::PrepareRequestFolder(prefix, &why) || !zanti::iepg::ClaimRequestFile(prefix, &n, &claimed, &why)) {
    Report(why);
    return E_ACCESSDENIED;
  }
  m_nRequest = n;
  outputPath = Utf8ToWide(claimed).c_str();
  const bool known = std::wcsstr(inputPath, L".tvpi") || std::wcsstr(inputPath, L".tvvi");
  HRESULT hr = E_INVALIDARG;
  if (known) {
    CTitanIEPG converter(m_szProgramPath);
    hr = converter.ConvertFile(inputPath, outputPath);
    why = converter.Why();
  } else {
    why = WideToUtf8(inputPath) + " is not a programme file of a known listings service";
  }
  if (FAILED(hr)) {
    // Nothing half-made is left for the main program to find.
    DeleteFileW(outputPath);
    Report(why.empty() ? "the programme file could not be converted" : why);
  }
  return hr;
}

int CZantiIEPGApp::ShowBox(LPCWSTR text) { return MessageBoxW(nullptr, text, m_pszAppName, MB_OK); }

DWORD CZantiIEPGApp::ProgramFileName(LPWSTR buffer, DWORD size) {
  HMODULE self = GetModuleHandleW(nullptr);
  if (!self) return 0;
  return GetModuleFileNameW(self, buffer, size);
}

void CZantiIEPGApp::Report(const std::string& why) { std::fprintf(stderr, "ZantiIEPG: %s\n", why.c_str()); }
