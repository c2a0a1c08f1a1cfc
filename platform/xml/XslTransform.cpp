// XslTransform.cpp: XSLT 1.0 transforms over libxslt, with EXSLT and msxsl:node-set, and the
// rules of what a style sheet may reach.
#include "platform/xml/Dom_private.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>


namespace zplatform::xml::detail {

using zplatform::base::detail::Utf8ToWide;

void InstallXslSecurity() {
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  xsltSetDefaultSecurityPrefs(prefs);
}

HRESULT Transform(const StatePtr& state, xmlNodePtr node, IXMLDOMNode* stylesheet, xmlDocPtr* result, xsltStylesheetPtr* sheetOut) {
  InitLibraries();
  if (!stylesheet) return E_INVALIDARG;
  xmlNodePtr sheetNode = UnwrapAny(stylesheet);
  if (!sheetNode) return E_INVALIDARG;
  // The stylesheet parser takes its document over, so it gets a copy.
  xmlDocPtr sheetDoc = nullptr;
  if (sheetNode->type == XML_DOCUMENT_NODE) {
    sheetDoc = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(sheetNode), 1);
  } else {
    sheetDoc = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(sheetDoc, xmlDocCopyNode(sheetNode, sheetDoc, 1));
  }
  if (!sheetDoc) return E_OUTOFMEMORY;
  xsltStylesheetPtr sheet = xsltParseStylesheetDoc(sheetDoc);
  if (!sheet) {
    xmlFreeDoc(sheetDoc);
    return E_FAIL;
  }
  xmlDocPtr source = state->doc;
  xmlDocPtr temp = nullptr;
  if (node->type != XML_DOCUMENT_NODE) {
    temp = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(temp, xmlDocCopyNode(node, temp, 1));
    source = temp;
  }
  xsltTransformContextPtr tctx = xsltNewTransformContext(sheet, source);
  xmlDocPtr res = nullptr;
  if (tctx) {
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), tctx);
    res = xsltApplyStylesheetUser(sheet, source, nullptr, nullptr, nullptr, tctx);
    if (tctx->state != XSLT_STATE_OK && res) {
      xmlFreeDoc(res);
      res = nullptr;
    }
    xsltFreeTransformContext(tctx);
  }
  if (temp) xmlFreeDoc(temp);
  if (!res) {
    xsltFreeStylesheet(sheet);
    return E_FAIL;
  }
  *result = res;
  *sheetOut = sheet;
  return S_OK;
}

template <typename Base>
HRESULT NodeImpl<Base>::transformNode(IXMLDOMNode* stylesheet, CString* output) {
  if (!output) return E_POINTER;
  xmlDocPtr result = nullptr;
  xsltStylesheetPtr sheet = nullptr;
  HRESULT hr = Transform(state_, node(), stylesheet, &result, &sheet);
  if (FAILED(hr)) return hr;
  xmlChar* text = nullptr;
  int len = 0;
  std::string s;
  if (xsltSaveResultToString(&text, &len, result, sheet) == 0 && text) s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(len));
  xmlFree(text);
  xmlFreeDoc(result);
  xsltFreeStylesheet(sheet);
  *output = CString(Utf8ToWide(s).c_str());
  return S_OK;
}

template <typename Base>
HRESULT NodeImpl<Base>::transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* output) {
  auto* out = dynamic_cast<DomDocument*>(output);
  if (!out) return E_INVALIDARG;
  xmlDocPtr result = nullptr;
  xsltStylesheetPtr sheet = nullptr;
  HRESULT hr = Transform(state_, node(), stylesheet, &result, &sheet);
  if (FAILED(hr)) return hr;
  xsltFreeStylesheet(sheet);
  out->state()->Replace(result);
  return S_OK;
}

template HRESULT NodeImpl<IXMLDOMElement>::transformNode(IXMLDOMNode*, CString*);
template HRESULT NodeImpl<IXMLDOMDocument>::transformNode(IXMLDOMNode*, CString*);
template HRESULT NodeImpl<IXMLDOMElement>::transformNodeToObject(IXMLDOMNode*, IXMLDOMDocument*);
template HRESULT NodeImpl<IXMLDOMDocument>::transformNodeToObject(IXMLDOMNode*, IXMLDOMDocument*);

}  // namespace zplatform::xml::detail
