// IEPG.cpp: the style-sheet conversion of every iEPG converter.
#include "iepg/IEPG.h"

#include <sys/stat.h>

#include <cwchar>
#include <memory>

#include "iepg/XdgFileTypes.h"
#include "platform/com/ClassTable.h"
#include "platform/com/ComPtr.h"
#include "platform/sys/FileReplace.h"
#include "platform/xml/MsXml.h"

using zplatform::base::WideToUtf8;

namespace {

// Programme files are a few kilobytes; anything far bigger is not one.
constexpr off_t kMaxInputBytes = 4 << 20;

// The XML layer never loads DTDs or substitutes entities, but references to internal entities
// still grow when text is read; programme files have no use for a document type at all.
bool DeclaresDocumentType(IXMLDOMDocument* doc) {
  CComPtr<IXMLDOMNode> child;
  doc->get_firstChild(&child);
  while (child) {
    DOMNodeType type = NODE_INVALID;
    child->get_nodeType(&type);
    if (type == NODE_DOCUMENT_TYPE) return true;
    CComPtr<IXMLDOMNode> next;
    child->get_nextSibling(&next);
    child = std::move(next);
  }
  return false;
}

}  // namespace

CIEPG::CIEPG(LPCWSTR programPath) {
  std::wmemset(m_szProgramPath, 0, MAX_PATH);
  if (programPath) std::wcsncpy(m_szProgramPath, programPath, MAX_PATH - 1);
}

CIEPG::~CIEPG() = default;

CString CIEPG::ProgramFolder() const {
  CString path(m_szProgramPath);
  const int slash = path.ReverseFind(L'/');
  return slash < 0 ? CString() : path.Left(slash + 1);
}

void CIEPG::SetXslFile(LPCWSTR name) {
  m_strXslFile.Format(L"%s%s%s", ProgramFolder().GetString(), L"xsl/", name ? name : L"");
}

HRESULT CIEPG::ConvertFile(LPCWSTR inputPath, LPCWSTR outputPath) {
  why_.clear();
  if (!inputPath || !outputPath) return E_INVALIDARG;
  if (!IsProgrammeFileSized(inputPath)) return E_FAIL;
  const std::string input = WideToUtf8(inputPath);
  CComPtr<IXMLDOMDocument> source, sheet, result;
  for (CComPtr<IXMLDOMDocument>* doc : {std::addressof(source), std::addressof(sheet), std::addressof(result)}) {
    const HRESULT hr = doc->CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER);
    if (FAILED(hr)) {
      SetWhy("no XML document could be made");
      return hr;
    }
  }
  VARIANT_BOOL ok = VARIANT_FALSE;
  HRESULT hr = source->load(inputPath, &ok);
  if (hr != S_OK || ok == VARIANT_FALSE) {
    // Not loaded is no success: nothing may reach the main program for this file.
    SetWhy(input + " is not a well-formed programme file");
    return FAILED(hr) ? hr : E_FAIL;
  }
  if (DeclaresDocumentType(source)) {
    SetWhy(input + " declares a document type, which programme files never do");
    return E_FAIL;
  }
  hr = sheet->load(m_strXslFile.GetString(), &ok);
  if (hr != S_OK || ok == VARIANT_FALSE) {
    SetWhy("the style sheet " + WideToUtf8(m_strXslFile.GetString()) + " does not load");
    return FAILED(hr) ? hr : E_FAIL;
  }
  hr = source->transformNodeToObject(sheet, result);
  if (FAILED(hr)) {
    SetWhy("the style sheet does not apply to " + input);
    return hr;
  }
  CComPtr<IXMLDOMElement> root;
  if (result->get_documentElement(&root) != S_OK) {
    SetWhy(input + " holds no programme");
    return E_FAIL;
  }
  std::string bytes;
  hr = result->saveBytes(&bytes);
  if (FAILED(hr)) return hr;
  if (!zplatform::sys::ReplaceFileContents(outputPath, bytes)) {
    SetWhy("the request file " + WideToUtf8(outputPath) + " could not be written");
    return HRESULT_FROM_WIN32(GetLastError());
  }
  return S_OK;
}

bool CIEPG::IsProgrammeFileSized(LPCWSTR inputPath) {
  const std::string input = WideToUtf8(inputPath);
  struct stat st {};
  if (stat(input.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    SetWhy(input + " is not a readable file");
    return false;
  }
  if (st.st_size > kMaxInputBytes) {
    SetWhy(input + " is too big for a programme file");
    return false;
  }
  return true;
}

HRESULT CIEPG::RegisterFileType(LPCWSTR extension, LPCWSTR progId, LPCWSTR mimeKey, LPCWSTR description,
                                DWORD progIdEditFlags, DWORD openVerbEditFlags) {
  (void)progIdEditFlags;  // "open is safe" and friends: the desktop has no such flags
  (void)openVerbEditFlags;
  why_.clear();
  zanti::iepg::FileType type{extension, progId, mimeKey, description};
  std::string why;
  if (!zanti::iepg::RegisterXdgFileType(type, m_szProgramPath, &why)) {
    SetWhy(std::move(why));
    return E_FAIL;
  }
  return S_OK;
}
