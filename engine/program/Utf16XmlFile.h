// Utf16XmlFile.h: the document steps the group and satellite files share: a new document that
// declares UTF-16, loading a file into a new document, and writing a document over a file.
// Stateless; any thread with its own documents.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/xml/MsXml.h"

namespace ZANTITV::PROGRAM {

// A new empty document whose first node declares UTF-16; on failure *doc may hold a document
// without the declaration and the DOM's code is returned.
HRESULT NewUtf16Document(CComPtr<IXMLDOMDocument>& doc);
// The document of the file, or null when no document can be made or the file does not load.
CComPtr<IXMLDOMDocument> LoadXmlFile(const CString& path);
// Makes root the document element and replaces the file with the document's bytes in one step,
// so a failed write leaves the old file whole. E_FAIL when the file cannot be written.
HRESULT SaveXmlFile(IXMLDOMDocument* doc, IXMLDOMElement* root, const CString& path);

}  // namespace ZANTITV::PROGRAM
