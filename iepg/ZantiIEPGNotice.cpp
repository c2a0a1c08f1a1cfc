// ZantiIEPGNotice.cpp: the hand-off of a converted request to the main program's window.
#include "iepg/ZantiIEPGApp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "iepg/IepgSettings.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/Process.h"
#include "platform/sys/Sync.h"
#include "platform/win/WinUser.h"
#include "platform/xml/MsXml.h"

using zplatform::base::WideToUtf8;

namespace {

// How long a starting main program may take to show its window, and how often to look.
constexpr ULONGLONG kStartWaitMs = 30000;
constexpr DWORD kLookIntervalMs = 200;
constexpr ULONGLONG kPostRetryMs = 5000;

// A 16-bit number written in decimal, as the typed value of a channel element.
bool ToInt16(const CString& text, int16_t* value) {
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(t.GetString(), &end, 10);
  if (errno != 0 || *end != L'\0' || v < SHRT_MIN || v > SHRT_MAX) return false;
  *value = static_cast<int16_t>(v);
  return true;
}

// The result of one lookup: S_OK and the number, S_FALSE for no such node, E_FAIL for a value
// that is no 16-bit number.
HRESULT SelectNumber(IXMLDOMDocument* doc, LPCWSTR xpath, int16_t* value) {
  CComPtr<IXMLDOMNode> node;
  HRESULT hr = doc->selectSingleNode(xpath, &node);
  if (hr != S_OK) return hr;
  CString text;
  hr = node->get_nodeTypedValue(&text);
  if (FAILED(hr)) return hr;
  return ToInt16(text, value) ? S_OK : E_FAIL;
}

// Only an absolute path to a regular executable file is started, with no shell in between.
bool StartProgram(const CString& path, std::string* why) {
  const std::string native = WideToUtf8(path.GetString());
  struct stat st {};
  if (native.empty() || native[0] != '/' || stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      access(native.c_str(), X_OK) != 0) {
    *why = "the main program \"" + native + "\" is not an executable file";
    return false;
  }
  CString line;
  line.Format(L"\"%s\"", path.GetString());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(path, line.GetBuffer(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    *why = "the main program \"" + native + "\" did not start";
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

}  // namespace

HWND CZantiIEPGApp::FindOrStartMainWindow() {
  const CString className = zanti::iepg::ReadIepgText(L"Class Name");
  if (className.IsEmpty()) {
    Report("no window class of the main program is set");
    return nullptr;
  }
  if (HWND h = FindWindowW(className, nullptr)) return h;
  std::string why;
  if (!StartProgram(zanti::iepg::ReadIepgText(L"NoticeAP Path"), &why)) {
    Report(why);
    return nullptr;
  }
  for (const ULONGLONG end = GetTickCount64() + kStartWaitMs; GetTickCount64() < end;) {
    Sleep(kLookIntervalMs);
    if (HWND h = FindWindowW(className, nullptr)) return h;
  }
  Report("the main program started but showed no window in time");
  return nullptr;
}

void CZantiIEPGApp::NoticeZantiTV(LPCWSTR inputPath, LPCWSTR outputPath) {
  if (!inputPath || !outputPath) return;
  const bool watch = std::wcsstr(inputPath, L".tvvi") != nullptr;
  IepgWatchInfo info;
  if (watch) {
    const HRESULT hr = ReadWatchRequest(&info, outputPath);
    DeleteFileW(outputPath);
    if (hr != S_OK) {
      Report("the watch request names no channel");
      return;
    }
    if (info.mode != 1 && info.mode != 2) {
      Report("the watch request names neither an analog nor a digital channel");
      return;
    }
  }
  if (!PostToMainWindow(watch, info)) {
    // No main program will ever ask for this number.
    if (!watch) DeleteFileW(outputPath);
    return;
  }
  posted_ = true;
}

bool CZantiIEPGApp::PostToMainWindow(bool watch, const IepgWatchInfo& info) {
  const UINT message = zanti::iepg::ReadIepgNumber(watch ? L"MessageID Watch" : L"MessageID Record");
  if (message == 0) {
    // Message 0 would mean nothing to the main window.
    Report("no message number for the request is set");
    return false;
  }
  HWND window = FindOrStartMainWindow();
  if (!window) return false;
  WPARAM wParam = 0;
  LPARAM lParam = m_nRequest;
  if (watch) {
    wParam = info.mode;
    const uint32_t high = static_cast<uint16_t>(info.mode == 1 ? info.rfChannel : info.majorChannel);
    const uint32_t low = info.mode == 1 ? 0 : static_cast<uint16_t>(info.minorChannel);
    lParam = static_cast<LPARAM>(high << 16 | low);
  }
  // A main program still starting has its window before it takes messages from other
  // programs, so a refused post is tried again for a while.
  for (const ULONGLONG end = GetTickCount64() + kPostRetryMs;;) {
    if (PostMessageW(window, message, wParam, lParam)) return true;
    if (GetTickCount64() >= end) break;
    Sleep(kLookIntervalMs);
  }
  Report("the main window did not take the request");
  return false;
}

HRESULT CZantiIEPGApp::ReadWatchRequest(IepgWatchInfo* info, LPCWSTR path) {
  if (!info) return E_INVALIDARG;
  CComPtr<IXMLDOMDocument> doc;
  if (FAILED(doc.CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER))) return E_FAIL;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (doc->load(path, &ok) != S_OK || ok == VARIANT_FALSE) return E_FAIL;
  HRESULT result = SelectNumber(doc, L"ZantiIEPG/Record/RFChannel", &info->rfChannel);
  if (SUCCEEDED(result)) {
    CComPtr<IXMLDOMNode> node;
    result = doc->selectSingleNode(L"ZantiIEPG/Record/Mode", &node);
    if (result == S_OK) {
      CString text;
      result = node->get_text(&text);
      info->mode = text == L"analog" ? 1 : text == L"digital" ? 2 : 0;
    }
  }
  if (info->mode == 2 && SUCCEEDED(result)) {
    const HRESULT major = SelectNumber(doc, L"ZantiIEPG/Record/MajorChannel", &info->majorChannel);
    result = SelectNumber(doc, L"ZantiIEPG/Record/MinorChannel", &info->minorChannel);
    // A major channel that is there but no 16-bit number must not be posted as channel 0.
    if (FAILED(major)) result = major;
  }
  return result == S_OK ? S_OK : E_FAIL;
}
