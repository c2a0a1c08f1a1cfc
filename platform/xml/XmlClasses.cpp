// XmlClasses.cpp: the COM classes this module offers, entered in the class table at load.
#include "platform/com/ClassTable.h"
#include "platform/xml/MsXml.h"

namespace {

HRESULT CreateDomDocument(REFIID riid, void** ppv) {
  CComPtr<IXMLDOMDocument> doc;
  HRESULT hr = CreateXMLDOMDocument(&doc);
  if (FAILED(hr)) return hr;
  return doc->QueryInterface(riid, ppv);
}

const zplatform::com::ClassEntry kClasses[] = {
    {&CLSID_DOMDocument, CLSCTX_INPROC_SERVER, &CreateDomDocument},
};

const bool kRegistered = SUCCEEDED(zplatform::com::RegisterClassTable(kClasses, std::size(kClasses), nullptr));

}  // namespace
