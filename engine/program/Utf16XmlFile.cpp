// Utf16XmlFile.cpp: creating, loading and saving the UTF-16 XML files.
#include "engine/program/Utf16XmlFile.h"

#include <string>

#include "engine/program/WholeFile.h"

namespace ZANTITV::PROGRAM {

// Makes, loads and saves XML documents, with results passed as HRESULTs or null pointers and no
// state kept. Saving turns the document into bytes in memory and then passes them to
// ReplaceFileAtomically.
HRESULT NewUtf16Document(CComPtr<IXMLDOMDocument>& doc) {
  HRESULT hr = CreateXMLDOMDocument(&doc);
  if (FAILED(hr)) return hr;
  CComPtr<IXMLDOMNode> pi;
  hr = doc->createProcessingInstruction(L"xml", L"version='1.0' encoding='utf-16'", &pi);
  if (FAILED(hr)) return hr;
  doc->appendChild(pi.p, nullptr);
  return S_OK;
}

CComPtr<IXMLDOMDocument> LoadXmlFile(const CString& path) {
  CComPtr<IXMLDOMDocument> doc;
  if (FAILED(CreateXMLDOMDocument(&doc))) return nullptr;
  VARIANT_BOOL ok = VARIANT_FALSE;
  // A file that does not parse can come back as S_FALSE, which SUCCEEDED would accept, hence the
  // exact comparison with S_OK.
  if (doc->load(path, &ok) != S_OK || ok != VARIANT_TRUE) return nullptr;
  return doc;
}

HRESULT SaveXmlFile(IXMLDOMDocument* doc, IXMLDOMElement* root, const CString& path) {
  HRESULT hr = doc->putref_documentElement(root);
  if (FAILED(hr)) return hr;
  std::string bytes;
  // A document that cannot be serialised fails here, before the file is touched.
  hr = doc->saveBytes(&bytes);
  if (FAILED(hr)) return hr;
  return ReplaceFileAtomically(path, bytes) ? S_OK : E_FAIL;
}

}  // namespace ZANTITV::PROGRAM
