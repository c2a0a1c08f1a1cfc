// XslTransform.cpp: XSLT 1.0 transforms over libxslt, with EXSLT and msxsl:node-set, and the
// rules of what a style sheet may reach.
#include "platform/xml/Dom_private.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/xml/XmlTrace_private.h"


namespace zplatform::xml::detail {

using zplatform::base::Utf8ToWide;

namespace {

// The folder the style sheet of the transform running on this thread may read from; null or
// "" for none. Set for the whole transform, so includes met while parsing are checked too.
thread_local const std::string* t_readFolder = nullptr;

// Points the thread at another read folder for as long as the object lives and restores the former
// pointer afterwards, so a transform nested in another on the same thread leaves the outer one's
// folder intact. It holds a pointer, not a copy, so the string must outlive the scope.
class ReadFolderScope {
 public:
  explicit ReadFolderScope(const std::string* folder) : saved_(t_readFolder) { t_readFolder = folder; }
  ~ReadFolderScope() { t_readFolder = saved_; }
  ReadFolderScope(const ReadFolderScope&) = delete;
  ReadFolderScope& operator=(const ReadFolderScope&) = delete;

 private:
  const std::string* saved_;
};

// Compares text only, so both paths must already be resolved. The separator test keeps out
// siblings that share a prefix: with folder /a/b, /a/b/c passes, /a/bc fails at the "c", and /a/b
// itself fails on length. The root is a case of its own because it already ends in the slash that
// is looked for.
bool IsBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// document(), xsl:include and xsl:import: only files that really lie below the opted-in folder
// (after links and "..") are read. A refused read stops the transform, so it fails as a whole.
int CheckFileRead(xsltSecurityPrefsPtr, xsltTransformContextPtr ctxt, const char* value) {
  bool allowed = false;
  if (t_readFolder && !t_readFolder->empty() && value) {
    // realpath gives null for a file that does not exist, so a missing file is refused just like a
    // forbidden one.
    if (char* real = ::realpath(value, nullptr)) {
      allowed = IsBelow(real, *t_readFolder);
      std::free(real);
    }
  }
  if (!allowed) {
    XML_TRACE("style sheet read of %s refused", value ? value : "(none)");
    // There is no transform context while the style sheet is still being parsed; a refused include
    // then surfaces as a failed parse.
    if (ctxt) ctxt->state = XSLT_STATE_STOPPED;
  }
  return allowed ? 1 : 0;
}

}  // namespace

// Sets the process-wide defaults, which libxslt also consults for includes, before a transform
// context exists. libxslt keeps the pointer, so prefs must not be freed here. File reads go
// through a callback because the folder differs from one transform to the next.
void InstallXslSecurity() {
  xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, CheckFileRead);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
  xsltSetDefaultSecurityPrefs(prefs);
}

// On success the caller owns both *result and *sheetOut, the sheet being needed to serialise by
// its output settings. On failure neither is written.
HRESULT Transform(const StatePtr& state, xmlNodePtr node, IXMLDOMNode* stylesheet, xmlDocPtr* result, xsltStylesheetPtr* sheetOut) {
  InitLibraries();
  if (!stylesheet) return E_INVALIDARG;
  DocState* sheetState = nullptr;
  xmlNodePtr sheetNode = UnwrapAny(stylesheet, &sheetState);
  if (!sheetNode) return E_INVALIDARG;
  XML_TRACE("transform with a style sheet that may read %s", sheetState->xslReadFolder.empty() ? "no file" : sheetState->xslReadFolder.c_str());
  // The folder comes from the style sheet's document; one set on the source document has no effect
  // here.
  ReadFolderScope reads(&sheetState->xslReadFolder);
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
    // A failed parse does not take the document over, so the copy is still ours to free.
    xmlFreeDoc(sheetDoc);
    return E_FAIL;
  }
  xmlDocPtr source = state->doc;
  xmlDocPtr temp = nullptr;
  // A node below the document is copied into a document of its own, so "/" in the style sheet
  // means that subtree. The copy must last until the context that refers to it is freed.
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
    // A stopped transform can still return a partial tree. It is dropped so that a refused read
    // yields E_FAIL and not half a result, and the state has to be read before the context goes.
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

// Leaves *output untouched when the transform fails. An empty result may come back without text,
// which gives an empty string and S_OK.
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

// The cast turns away null as well as documents of another implementation. The target's old tree
// is replaced only after the transform has succeeded, and its state then takes over the result.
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

// The template bodies are visible only in this file, so each interface that offers transforms
// needs its instantiations here or callers fail to link.
template HRESULT NodeImpl<IXMLDOMElement>::transformNode(IXMLDOMNode*, CString*);
template HRESULT NodeImpl<IXMLDOMDocument>::transformNode(IXMLDOMNode*, CString*);
template HRESULT NodeImpl<IXMLDOMElement>::transformNodeToObject(IXMLDOMNode*, IXMLDOMDocument*);
template HRESULT NodeImpl<IXMLDOMDocument>::transformNodeToObject(IXMLDOMNode*, IXMLDOMDocument*);

}  // namespace zplatform::xml::detail

namespace zplatform::xml {

// Resolves the folder once, so CheckFileRead compares two resolved paths. A null or empty folder
// withdraws the permission; a call that fails leaves the earlier setting in place.
HRESULT AllowStylesheetFileReads(IXMLDOMDocument* stylesheet, const wchar_t* folder) {
  detail::DocState* state = nullptr;
  if (!stylesheet || !detail::UnwrapAny(stylesheet, &state)) return E_INVALIDARG;
  if (!folder || !*folder) {
    state->xslReadFolder.clear();
    return S_OK;
  }
  char* real = ::realpath(detail::U8(folder).c_str(), nullptr);
  if (!real) return E_INVALIDARG;
  std::string resolved = real;
  std::free(real);
  struct stat st {};
  if (::stat(resolved.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return E_INVALIDARG;
  state->xslReadFolder = std::move(resolved);
  return S_OK;
}

}  // namespace zplatform::xml
