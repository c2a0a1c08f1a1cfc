// DomDocument.cpp: the DOM document over libxml2: loading, saving and building.
#include "platform/xml/Dom_private.h"

#include <libxml/parser.h>

#include <cctype>

#include "platform/base/WinError.h"
#include "platform/sys/FileReplace.h"
#include "platform/xml/XmlTrace_private.h"

namespace zplatform::xml::detail {

using zplatform::base::Utf8ToWide;

namespace {


// Implements the DOM document on one libxml2 tree, kept in a state that the node wrappers share.
// The load calls parse into a fresh tree and pass it to Loaded, which strips blank text and swaps
// it in, or swaps in an empty document when parsing failed. Saving serializes the top-level nodes
// in order and writes UTF-8 or UTF-16 as the declaration asks. Created nodes are first owned by
// the state's orphans and leave them when linked into the tree; the state's destructor frees what
// remains.
bool IsXslText(xmlNodePtr n) {
  return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
         xmlStrEqual(n->ns->href, BAD_CAST "http://www.w3.org/1999/XSL/Transform") && xmlStrEqual(n->name, BAD_CAST "text");
}

// Drops whitespace-only text nodes, as a DOM that does not preserve white space does.
void StripBlanks(xmlNodePtr parent, bool preserve) {
  for (xmlNodePtr n = parent->children; n;) {
    // Taken now, because n may be freed below.
    xmlNodePtr next = n->next;
    if (n->type == XML_TEXT_NODE && !preserve && IsBlank(n->content)) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      bool keep = preserve || IsXslText(n);
      // Gives 1 for xml:space "preserve", 0 for "default" and -1 when neither the element nor an
      // ancestor sets it, so an explicit setting outranks both the inherited flag and the xsl:text
      // rule.
      int space = xmlNodeGetSpacePreserve(n);
      if (space == 1) keep = true;
      if (space == 0) keep = false;
      StripBlanks(n, keep);
    }
    n = next;
  }
}

// UTF-8 to UTF-16LE units.
std::string Utf8ToUtf16Le(const std::string& in) {
  const std::u16string units = zplatform::base::WideToUtf16(Utf8ToWide(in));
  std::string out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    // Low byte first: U+00E4 becomes E4 00.
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

}  // namespace

// --- DocState ---
xmlDocPtr DocState::NewDocument() {
  xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
  // Gives a built document a dictionary like a parsed one, so that StoreText can intern blank text
  // in it; xmlFreeDoc releases it.
  if (d) d->dict = xmlDictCreate();
  return d;
}

DocState::~DocState() {
  // Orphans go before the documents: freeing a node asks its document's dictionary whether a
  // string is interned or must be freed.
  orphans.ForEach([](xmlNodePtr n) {
    if (n->type == XML_ATTRIBUTE_NODE) xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
    else xmlFreeNode(n);
  });
  for (xmlDocPtr d : retired) xmlFreeDoc(d);
  if (doc) xmlFreeDoc(doc);
}

// --- DomDocument ---
HRESULT DomDocument::Loaded(xmlDocPtr fresh, VARIANT_BOOL* ok) {
  if (ok) *ok = fresh ? VARIANT_TRUE : VARIANT_FALSE;
  // A failed parse still replaces the tree, so the caller sees an empty document and not the
  // previous content.
  if (!fresh) {
    state_->Replace(DocState::NewDocument());
    return S_FALSE;
  }
  StripBlanks(reinterpret_cast<xmlNodePtr>(fresh), state_->preserveWhiteSpace);
  state_->Replace(fresh);
  return S_OK;
}

// Without preserveWhiteSpace the parser drops most blank text itself; StripBlanks the rest.
int DomDocument::Options() const { return kParseOptions | XML_PARSE_COMPACT | (state_->preserveWhiteSpace ? 0 : XML_PARSE_NOBLANKS); }

HRESULT DomDocument::load(const wchar_t* path, VARIANT_BOOL* ok) {
  if (!path) return E_INVALIDARG;
  InitLibraries();
  XML_TRACE("load %ls", path);
  return Loaded(xmlReadFile(U8(path).c_str(), nullptr, Options()), ok);
}

HRESULT DomDocument::loadXML(const wchar_t* text, VARIANT_BOOL* ok) {
  if (!text) return E_INVALIDARG;
  InitLibraries();
  std::string s = U8(text);
  XML_TRACE("loadXML of %zu bytes", s.size());
  // U8 has already converted the text, so the encoding is forced: a string whose declaration says
  // utf-16 still parses as the UTF-8 it now is.
  return Loaded(xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, "UTF-8", Options()), ok);
}

HRESULT DomDocument::loadBytes(const void* data, size_t size, VARIANT_BOOL* ok) {
  if (!data && size) return E_INVALIDARG;
  // xmlReadMemory takes the length as an int, so a larger size would not survive the cast.
  if (size > 0x7FFFFFFF) return E_INVALIDARG;
  InitLibraries();
  XML_TRACE("loadBytes of %zu bytes", size);
  // No encoding is passed here, which leaves the parser to find it from the byte order mark or the
  // declaration.
  return Loaded(xmlReadMemory(static_cast<const char*>(data ? data : ""), static_cast<int>(size), nullptr, nullptr, Options()), ok);
}

HRESULT DomDocument::put_async(VARIANT_BOOL async) {
  if (async) g_trace.WarnOnce("async loading: documents always load synchronously");
  return S_OK;
}

HRESULT DomDocument::put_validateOnParse(VARIANT_BOOL validate) {
  if (validate) g_trace.WarnOnce("validateOnParse: documents are not validated");
  return S_OK;
}

// Read by the next load, in Options and in Loaded; blank nodes already dropped from the current
// tree do not come back.
HRESULT DomDocument::put_preserveWhiteSpace(VARIANT_BOOL preserve) {
  state_->preserveWhiteSpace = preserve != VARIANT_FALSE;
  return S_OK;
}


// The declaration can come from two places. One built by the caller is an "xml" processing
// instruction among the children and is serialized like any node; one read from a file survives
// only as doc->encoding and is written anew. With neither, the output is UTF-8 and begins with the
// first node.
HRESULT DomDocument::saveBytes(std::string* bytes) {
  if (!bytes) return E_POINTER;
  xmlDocPtr doc = state_->doc;
  std::string text;
  bool utf16 = false;
  bool declared = false;
  for (xmlNodePtr c = doc->children; c; c = c->next) {
    if (c->type == XML_PI_NODE && xmlStrEqual(c->name, BAD_CAST "xml")) {
      std::string data = c->content ? reinterpret_cast<const char*>(c->content) : "";
      std::string lower = data;
      for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      // Matches in any letter case and as a prefix: "UTF-16LE" becomes "utf-16le" and counts too.
      utf16 = lower.find("utf-16") != std::string::npos;
      declared = true;
    }
  }
  if (!declared && doc->encoding) {
    std::string enc = reinterpret_cast<const char*>(doc->encoding);
    std::string lower = enc;
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    utf16 = lower.find("utf-16") != std::string::npos;
    text = "<?xml version=\"1.0\" encoding=\"" + enc + "\"?>";
  }
  for (xmlNodePtr c = doc->children; c; c = c->next) {
    // Separates top-level nodes without a blank line at the start: a declaration, a comment and
    // the root give three lines, and the break after the loop ends the last.
    if (!text.empty()) text += "\n";
    SerializeNodeTo(c, &text);
  }
  if (!text.empty()) text += "\n";
  // FF FE is the little-endian byte order mark, matching the byte order Utf8ToUtf16Le writes.
  if (utf16) *bytes = std::string("\xFF\xFE") + Utf8ToUtf16Le(text);
  else *bytes = std::move(text);
  return S_OK;
}

HRESULT DomDocument::save(const wchar_t* path) {
  if (!path || !*path) return E_INVALIDARG;
  XML_TRACE("save %ls", path);
  std::string bytes;
  HRESULT hr = saveBytes(&bytes);
  if (FAILED(hr)) return hr;
  // Replaced whole: a failed write leaves the old file as it was.
  if (zplatform::sys::ReplaceFileContentsA(U8(path).c_str(), bytes)) return S_OK;
  // Fetched before any other call can overwrite it.
  const DWORD error = GetLastError();
  XML_TRACE("save %ls failed (error %u)", path, static_cast<unsigned>(error));
  switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_NAME: return E_ACCESSDENIED;  // the file cannot be made there
    default: return E_FAIL;
  }
}

HRESULT DomDocument::get_documentElement(IXMLDOMElement** root) {
  if (!root) return E_POINTER;
  xmlNodePtr r = xmlDocGetRootElement(state_->doc);
  *root = r ? static_cast<IXMLDOMElement*>(new DomNode(state_, r)) : nullptr;
  return r ? S_OK : S_FALSE;
}

HRESULT DomDocument::putref_documentElement(IXMLDOMElement* root) {
  xmlNodePtr r = Unwrap(root, state_);
  if (!r || r->type != XML_ELEMENT_NODE) return E_INVALIDARG;
  // The order matters: r leaves its old parent, moves to the current document, leaves the orphans
  // and only then becomes the root. If the move fails, r has no parent, so the orphans must take
  // it.
  if (r->parent) xmlUnlinkNode(r);
  if (!Rehome(r, state_->doc, nullptr)) {
    state_->Adopt(r);
    return E_FAIL;
  }
  state_->Linked(r);
  xmlNodePtr old = xmlDocSetRootElement(state_->doc, r);
  // The displaced root may still have wrappers, so it is kept as an orphan and not freed.
  if (old && old != r) state_->Adopt(old);
  return S_OK;
}

HRESULT DomDocument::createElement(const wchar_t* name, IXMLDOMElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  std::string n = U8(name);
  // xmlValidateName returns 0 for a valid name; its second argument of 0 refuses surrounding
  // blanks.
  if (n.empty() || xmlValidateName(X(n), 0) != 0) return E_FAIL;
  xmlNodePtr e = xmlNewDocNode(state_->doc, nullptr, X(n), nullptr);
  if (!e) return E_OUTOFMEMORY;
  // Until the caller links the element, the orphans are its owner; an element that is never
  // inserted is freed with the state.
  state_->Adopt(e);
  *element = new DomNode(state_, e);
  return S_OK;
}

HRESULT DomDocument::createTextNode(const wchar_t* text, IXMLDOMNode** node) {
  if (!node) return E_POINTER;
  std::string t = U8(text);
  xmlNodePtr n = NewTextNode(state_->doc, t);
  if (!n) return E_OUTOFMEMORY;
  state_->Adopt(n);
  *node = new DomNode(state_, n);
  return S_OK;
}

HRESULT DomDocument::createComment(const wchar_t* text, IXMLDOMNode** node) {
  if (!node) return E_POINTER;
  xmlNodePtr n = xmlNewDocComment(state_->doc, X(U8(text)));
  if (!n) return E_OUTOFMEMORY;
  state_->Adopt(n);
  *node = new DomNode(state_, n);
  return S_OK;
}

HRESULT DomDocument::createProcessingInstruction(const wchar_t* target, const wchar_t* data, IXMLDOMNode** node) {
  if (!node) return E_POINTER;
  *node = nullptr;
  std::string t = U8(target);
  if (t.empty()) return E_FAIL;
  xmlNodePtr n = xmlNewDocPI(state_->doc, X(t), X(U8(data)));
  if (!n) return E_OUTOFMEMORY;
  state_->Adopt(n);
  *node = new DomNode(state_, n);
  return S_OK;
}

}  // namespace zplatform::xml::detail

using zplatform::xml::detail::DocState;
using zplatform::xml::detail::DomDocument;
using zplatform::xml::detail::InitLibraries;
using zplatform::xml::detail::StatePtr;

HRESULT CreateXMLDOMDocument(IXMLDOMDocument** doc) {
  if (!doc) return E_POINTER;
  InitLibraries();
  StatePtr state = StatePtr::Make();
  // Methods such as saveBytes use state_->doc without a check, so a state that got no tree is
  // refused here.
  if (!state->doc) {
    *doc = nullptr;
    return E_OUTOFMEMORY;
  }
  *doc = new DomDocument(std::move(state));
  return S_OK;
}
