// DomNode.cpp: the DOM nodes over libxml2: node, element, node list and attribute map.
#include "platform/xml/Dom_private.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <charconv>
#include <cstring>
#include <cwchar>
#include <typeinfo>

#include "platform/xml/XmlTrace_private.h"

namespace zplatform::xml::detail {

using zplatform::base::Utf8ToWide;
using zplatform::base::WideToUtf8;

// Names, numbers and indentation are nearly always ASCII: those skip the general converters.

std::string U8(const wchar_t* s) {
  if (!s) return std::string();
  std::string out(std::wcslen(s), '\0');
  for (size_t i = 0; i < out.size(); ++i) {
    if (static_cast<unsigned>(s[i]) >= 0x80) return WideToUtf8(s);
    out[i] = static_cast<char>(s[i]);
  }
  return out;
}
CString W(const xmlChar* s) {
  if (!s) return CString();
  std::wstring out(std::strlen(reinterpret_cast<const char*>(s)), L'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    if (s[i] >= 0x80) return CString(Utf8ToWide(reinterpret_cast<const char*>(s)));
    out[i] = static_cast<wchar_t>(s[i]);
  }
  return CString(std::move(out));
}
CString WTake(xmlChar* s) { CString r = W(s); xmlFree(s); return r; }

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n') return false;
  return true;
}

// Sets the text of a text node without content the way the parser stores text: short text
// inside the node itself, blank text interned in the document's dictionary, so a built
// document costs about the allocations of a parsed one. Every text operation here (and in
// libxml2) already meets both forms in parsed documents.
bool StoreText(xmlNodePtr n, const std::string& t) {
  constexpr size_t kInline = 2 * sizeof(void*);  // the properties and nsDef fields, unused by text
  if (!t.empty() && t.size() < kInline) {
    auto* inlined = reinterpret_cast<xmlChar*>(&n->properties);
    std::memcpy(inlined, t.c_str(), t.size() + 1);
    n->content = inlined;
    return true;
  }
  xmlDictPtr dict = n->doc ? n->doc->dict : nullptr;
  const auto* bytes = reinterpret_cast<const xmlChar*>(t.c_str());
  if (dict && !t.empty() && t.size() < 60 && IsBlank(bytes)) {
    if (const xmlChar* interned = xmlDictLookup(dict, bytes, static_cast<int>(t.size()))) {
      n->content = const_cast<xmlChar*>(interned);
      return true;
    }
  }
  n->content = xmlStrndup(bytes, static_cast<int>(t.size()));
  return n->content || t.empty();
}

bool SetTextValue(xmlNodePtr n, const std::string& t) {
  // The old text may be inline, interned or allocated.
  xmlChar* old = n->content;
  bool owned = old && old != reinterpret_cast<xmlChar*>(&n->properties) && !(n->doc && n->doc->dict && xmlDictOwns(n->doc->dict, old));
  if (owned) xmlFree(old);
  n->content = nullptr;
  n->properties = nullptr;
  n->nsDef = nullptr;
  return StoreText(n, t);
}

xmlNodePtr NewTextNode(xmlDocPtr doc, const std::string& t) {
  xmlNodePtr n = xmlNewDocText(doc, nullptr);
  if (n && !StoreText(n, t)) {
    xmlFreeNode(n);
    return nullptr;
  }
  return n;
}

// --- NodeSet ---
void NodeSet::insert(xmlNodePtr n) {
  if ((used_ + 1) * 4 > slots_.size() * 3) Rehash();
  size_t i = Home(n), gone = kNone;
  for (;; i = (i + 1) & Mask()) {
    if (slots_[i] == Key(n)) return;
    if (slots_[i] == kGone && gone == kNone) gone = i;
    if (slots_[i] == kEmpty) break;
  }
  if (gone != kNone) i = gone;
  else ++used_;
  slots_[i] = Key(n);
  ++live_;
}

bool NodeSet::erase(xmlNodePtr n) {
  if (live_ == 0) return false;
  for (size_t i = Home(n);; i = (i + 1) & Mask()) {
    if (slots_[i] == kEmpty) return false;
    if (slots_[i] == Key(n)) {
      // A slot that ends its probe chain becomes empty again, not a tombstone: nodes pass
      // through the set one by one, and tombstones would force a rehash every few nodes.
      if (slots_[(i + 1) & Mask()] == kEmpty) {
        slots_[i] = kEmpty;
        --used_;
      } else {
        slots_[i] = kGone;
      }
      --live_;
      return true;
    }
  }
}

// Drops the tombstones; the table grows only when live entries fill a quarter of it.
void NodeSet::Rehash() {
  size_t size = 16;
  int shift = 60;
  while (size < (live_ + 1) * 4) {
    size *= 2;
    --shift;
  }
  // The old table is kept as the next spare: a table that only sheds tombstones allocates
  // nothing.
  spare_.assign(size, kEmpty);
  spare_.swap(slots_);
  shift_ = shift;
  used_ = live_ = 0;
  for (uintptr_t k : spare_)
    if (k != kEmpty && k != kGone) insert(reinterpret_cast<xmlNodePtr>(k));
}

namespace {

template <typename T>
HRESULT Out(T** out, T* value) {
  if (!out) {
    if (value) value->Release();
    return E_POINTER;
  }
  *out = value;
  return value ? S_OK : S_FALSE;
}

HRESULT SetText(CString* out, const CString& v) {
  if (!out) return E_POINTER;
  *out = v;
  return S_OK;
}

// Live wrappers per node, kept in the node's _private field: a detached leaf that no wrapper
// holds any more can be freed at once instead of waiting for the document.
void HoldNode(xmlNodePtr n) {
  if (n) n->_private = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(n->_private) + 1);
}
bool IsLeaf(xmlNodePtr n) {
  return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE;
}
void DropNode(DocState& state, xmlNodePtr n) {
  if (!n) return;
  intptr_t count = reinterpret_cast<intptr_t>(n->_private) - 1;
  n->_private = reinterpret_cast<void*>(count);
  if (count == 0 && !n->parent && IsLeaf(n) && state.orphans.erase(n)) xmlFreeNode(n);
}
// Detaches a child that is being replaced; frees it when nothing holds it.
void Discard(DocState& state, xmlNodePtr n) {
  xmlUnlinkNode(n);
  if (IsLeaf(n) && !n->_private) xmlFreeNode(n);
  else state.Adopt(n);
}

// --- node list (a snapshot of nodes) ---
class NodeList final : public zplatform::com::CUnknownImpl<IXMLDOMNodeList> {
 public:
  NodeList(StatePtr s, std::vector<xmlNodePtr> nodes) : state_(std::move(s)), nodes_(std::move(nodes)) {
    for (xmlNodePtr n : nodes_) HoldNode(n);
  }
  ~NodeList() override {
    for (xmlNodePtr n : nodes_) DropNode(*state_, n);
  }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return S_FALSE;
    *node = WrapNode(state_, nodes_[static_cast<size_t>(index)]);
    return S_OK;
  }
  HRESULT nextNode(IXMLDOMNode** node) override { return get_item(cursor_++, node); }
  HRESULT reset() override { cursor_ = 0; return S_OK; }

 private:
  StatePtr state_;
  std::vector<xmlNodePtr> nodes_;
  LONG cursor_ = 0;
};

class AttributeMap final : public zplatform::com::CUnknownImpl<IXMLDOMNamedNodeMap> {
 public:
  AttributeMap(StatePtr s, xmlNodePtr element) : state_(std::move(s)), element_(element) {}
  HRESULT get_length(LONG* length) override {
    if (!length) return E_POINTER;
    LONG n = 0;
    for (xmlAttrPtr a = element_->properties; a; a = a->next) ++n;
    *length = n;
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    LONG i = 0;
    for (xmlAttrPtr a = element_->properties; a; a = a->next, ++i)
      if (i == index) { *node = WrapNode(state_, reinterpret_cast<xmlNodePtr>(a)); return S_OK; }
    return S_FALSE;
  }
  HRESULT getNamedItem(const wchar_t* name, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    std::string n = U8(name);
    for (xmlAttrPtr a = element_->properties; a; a = a->next) {
      std::string full = a->ns && a->ns->prefix ? std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" : std::string();
      full += reinterpret_cast<const char*>(a->name);
      if (full == n) { *node = WrapNode(state_, reinterpret_cast<xmlNodePtr>(a)); return S_OK; }
    }
    return S_FALSE;
  }

 private:
  StatePtr state_;
  xmlNodePtr element_;
};

}  // namespace

void SerializeNodeTo(xmlNodePtr node, std::string* out) {
  if (node->type == XML_ATTRIBUTE_NODE) {
    xmlChar* v = xmlNodeGetContent(node);
    *out += reinterpret_cast<const char*>(node->name);
    *out += "=\"";
    if (v) *out += reinterpret_cast<const char*>(v);
    *out += "\"";
    xmlFree(v);
    return;
  }
  if (node->type == XML_DOCUMENT_NODE) {
    const size_t start = out->size();
    for (xmlNodePtr c = node->children; c; c = c->next) {
      if (out->size() > start) *out += "\n";
      SerializeNodeTo(c, out);
    }
    return;
  }
  // Written straight into the string, without a growing buffer to copy from afterwards.
  auto write = [](void* context, const char* data, int len) {
    static_cast<std::string*>(context)->append(data, static_cast<size_t>(len));
    return len;
  };
  xmlSaveCtxtPtr ctxt = xmlSaveToIO(write, nullptr, out, "UTF-8", XML_SAVE_NO_DECL);
  if (!ctxt) return;
  xmlSaveTree(ctxt, node);
  xmlSaveClose(ctxt);
}

namespace {

std::string SerializeNode(xmlNodePtr node) {
  std::string r;
  SerializeNodeTo(node, &r);
  return r;
}

std::string NumberText(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

bool IsAncestorOrSelf(xmlNodePtr maybe, xmlNodePtr of) {
  for (xmlNodePtr p = of; p; p = p->parent)
    if (p == maybe) return true;
  return false;
}


}  // namespace

bool Rehome(xmlNodePtr c, xmlDocPtr doc, xmlNodePtr parent) {
  if (c->doc == doc) return true;
  xmlNodePtr nsParent = parent && parent->type == XML_ELEMENT_NODE ? parent : nullptr;
  return xmlDOMWrapAdoptNode(nullptr, c->doc, c, doc, nsParent, 0) == 0;
}

// Whether c may become a child of parent at all: S_OK, or insertBefore's refusal.
HRESULT CanLink(xmlNodePtr parent, xmlNodePtr c) {
  if (!c || c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE || parent->type == XML_ATTRIBUTE_NODE)
    return E_INVALIDARG;
  if (IsAncestorOrSelf(c, parent)) return E_INVALIDARG;
  if (parent->type == XML_DOCUMENT_NODE && c->type == XML_ELEMENT_NODE && xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent)))
    return E_FAIL;  // one document element only
  return S_OK;
}

HRESULT LinkBefore(DocState& state, xmlNodePtr parent, xmlNodePtr c, xmlNodePtr ref) {
  // A wrong child or parent is reported before a wrong ref, a second document element after.
  const HRESULT can = CanLink(parent, c);
  if (can == E_INVALIDARG) return can;
  if (ref && ref->parent != parent) return E_INVALIDARG;
  if (FAILED(can)) return can;
  if (ref == c) return S_OK;  // already in place; relinking it before itself would make a loop
  if (c->parent) xmlUnlinkNode(c);
  if (!Rehome(c, state.doc, parent)) {
    state.Adopt(c);
    return E_FAIL;
  }
  state.Linked(c);
  // Text nodes must not merge with their neighbours: the indentation rule counts them.
  if (ref) {
    c->next = ref;
    c->prev = ref->prev;
    if (ref->prev) ref->prev->next = c;
    else parent->children = c;
    ref->prev = c;
  } else {
    c->prev = parent->last;
    c->next = nullptr;
    if (parent->last) parent->last->next = c;
    else parent->children = c;
    parent->last = c;
  }
  c->parent = parent;
  return S_OK;
}

// --- NodeImpl ---
template <typename Base>
NodeImpl<Base>::NodeImpl(StatePtr s, xmlNodePtr n) : state_(std::move(s)), node_(n) { HoldNode(n); }

template <typename Base>
NodeImpl<Base>::~NodeImpl() { DropNode(*state_, node_); }

template <typename Base>
void* NodeImpl<Base>::QueryExtraInterface(REFIID riid) {
  return riid == IID_IXMLDOMNode ? static_cast<IXMLDOMNode*>(this) : nullptr;
}

template <typename Base>
HRESULT NodeImpl<Base>::get_nodeName(CString* name) {
  xmlNodePtr n = node();
  switch (n->type) {
    case XML_TEXT_NODE: return SetText(name, L"#text");
    case XML_CDATA_SECTION_NODE: return SetText(name, L"#cdata-section");
    case XML_COMMENT_NODE: return SetText(name, L"#comment");
    case XML_DOCUMENT_NODE: return SetText(name, L"#document");
    case XML_DOCUMENT_FRAG_NODE: return SetText(name, L"#document-fragment");
    default: break;
  }
  CString r;
  if (n->ns && n->ns->prefix && (n->type == XML_ELEMENT_NODE || n->type == XML_ATTRIBUTE_NODE)) {
    r = W(n->ns->prefix);
    r += L":";
  }
  r += W(n->name);
  return SetText(name, r);
}
template <typename Base>
HRESULT NodeImpl<Base>::get_nodeType(DOMNodeType* type) {
  if (!type) return E_POINTER;
  switch (node()->type) {
    case XML_ELEMENT_NODE: *type = NODE_ELEMENT; break;
    case XML_ATTRIBUTE_NODE: *type = NODE_ATTRIBUTE; break;
    case XML_TEXT_NODE: *type = NODE_TEXT; break;
    case XML_CDATA_SECTION_NODE: *type = NODE_CDATA_SECTION; break;
    case XML_ENTITY_REF_NODE: *type = NODE_ENTITY_REFERENCE; break;
    case XML_PI_NODE: *type = NODE_PROCESSING_INSTRUCTION; break;
    case XML_COMMENT_NODE: *type = NODE_COMMENT; break;
    case XML_DOCUMENT_NODE: *type = NODE_DOCUMENT; break;
    case XML_DOCUMENT_FRAG_NODE: *type = NODE_DOCUMENT_FRAGMENT; break;
    case XML_DTD_NODE: *type = NODE_DOCUMENT_TYPE; break;
    default: *type = NODE_INVALID; break;
  }
  return S_OK;
}
template <typename Base>
bool NodeImpl<Base>::HasValue() const {
  auto t = node()->type;
  return t == XML_TEXT_NODE || t == XML_CDATA_SECTION_NODE || t == XML_COMMENT_NODE || t == XML_PI_NODE || t == XML_ATTRIBUTE_NODE;
}
template <typename Base>
HRESULT NodeImpl<Base>::get_nodeValue(CString* value) {
  if (!value) return E_POINTER;
  if (!HasValue()) { value->Empty(); return S_FALSE; }
  // An attribute's value is its children's text; the other kinds hold theirs directly.
  xmlNodePtr n = node();
  *value = n->type == XML_ATTRIBUTE_NODE ? WTake(xmlNodeGetContent(n)) : W(n->content);
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::put_nodeValue(const wchar_t* value) {
  if (!HasValue()) return E_FAIL;
  std::string v = U8(value);
  xmlNodePtr n = node();
  if (n->type == XML_TEXT_NODE) return SetTextValue(n, v) ? S_OK : E_OUTOFMEMORY;
  xmlNodeSetContent(n, nullptr);
  xmlNodeAddContent(n, X(v));
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::get_text(CString* text) {
  if (!text) return E_POINTER;
  xmlNodePtr n = node();
  if (n->type == XML_DOCUMENT_NODE) n = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(n));
  // An element holding one text node (the usual field) is read without gathering a copy.
  xmlNodePtr only = n && n->type == XML_ELEMENT_NODE && n->children == n->last ? n->children : nullptr;
  if (only && only->type == XML_TEXT_NODE) *text = W(only->content);
  else *text = n ? WTake(xmlNodeGetContent(n)) : CString();
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::put_text(const wchar_t* text) {
  xmlNodePtr n = node();
  if (n->type == XML_DOCUMENT_NODE) return E_FAIL;
  std::string v = U8(text);
  if (n->type == XML_ELEMENT_NODE) {
    // Children go to the orphans so that handed-out wrappers stay valid.
    while (xmlNodePtr c = n->children) Discard(*state_, c);
    if (!v.empty()) xmlAddChild(n, NewTextNode(n->doc, v));
    return S_OK;
  }
  return put_nodeValue(text);
}
template <typename Base>
HRESULT NodeImpl<Base>::get_nodeTypedValue(CString* value) {
  if (!value) return E_POINTER;
  if (HasValue()) return get_nodeValue(value);
  return get_text(value);
}
template <typename Base>
HRESULT NodeImpl<Base>::put_nodeTypedValue(const wchar_t* value) { return put_text(value); }
template <typename Base>
HRESULT NodeImpl<Base>::put_nodeTypedValue(LONG value) {
  return put_text(CString(std::to_wstring(value).c_str()));
}
template <typename Base>
HRESULT NodeImpl<Base>::put_nodeTypedValue(double value) {
  return put_text(CString(Utf8ToWide(NumberText(value)).c_str()));
}
template <typename Base>
HRESULT NodeImpl<Base>::get_xml(CString* xml) {
  if (!xml) return E_POINTER;
  *xml = CString(Utf8ToWide(SerializeNode(node())).c_str());
  return S_OK;
}

template <typename Base>
HRESULT NodeImpl<Base>::Nav(xmlNodePtr n, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = n ? WrapNode(state_, n) : nullptr;
  return n ? S_OK : S_FALSE;
}
template <typename Base>
HRESULT NodeImpl<Base>::get_parentNode(IXMLDOMNode** out) { return Nav(IsAttr() ? nullptr : node()->parent, out); }
template <typename Base>
HRESULT NodeImpl<Base>::get_firstChild(IXMLDOMNode** out) { return Nav(IsAttr() ? nullptr : node()->children, out); }
template <typename Base>
HRESULT NodeImpl<Base>::get_lastChild(IXMLDOMNode** out) { return Nav(IsAttr() ? nullptr : node()->last, out); }
template <typename Base>
HRESULT NodeImpl<Base>::get_previousSibling(IXMLDOMNode** out) { return Nav(IsAttr() ? nullptr : node()->prev, out); }
template <typename Base>
HRESULT NodeImpl<Base>::get_nextSibling(IXMLDOMNode** out) { return Nav(IsAttr() ? nullptr : node()->next, out); }
template <typename Base>
HRESULT NodeImpl<Base>::get_childNodes(IXMLDOMNodeList** out) {
  std::vector<xmlNodePtr> v;
  if (!IsAttr())
    for (xmlNodePtr c = node()->children; c; c = c->next) v.push_back(c);
  return Out<IXMLDOMNodeList>(out, new NodeList(state_, std::move(v)));
}
template <typename Base>
HRESULT NodeImpl<Base>::get_attributes(IXMLDOMNamedNodeMap** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (node()->type != XML_ELEMENT_NODE) return S_FALSE;
  *out = new AttributeMap(state_, node());
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::get_ownerDocument(IXMLDOMDocument** out) {
  if (!out) return E_POINTER;
  *out = new DomDocument(state_);
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::hasChildNodes(VARIANT_BOOL* has) {
  if (!has) return E_POINTER;
  *has = (!IsAttr() && node()->children) ? VARIANT_TRUE : VARIANT_FALSE;
  return *has ? S_OK : S_FALSE;
}

template <typename Base>
HRESULT NodeImpl<Base>::insertBefore(IXMLDOMNode* child, IXMLDOMNode* refChild, IXMLDOMNode** out) {
  if (out) *out = nullptr;
  xmlNodePtr c = Unwrap(child, state_);
  xmlNodePtr ref = refChild ? Unwrap(refChild, state_) : nullptr;
  if (refChild && !ref) return E_INVALIDARG;
  HRESULT hr = LinkBefore(*state_, node(), c, ref);
  if (SUCCEEDED(hr) && out) *out = WrapNode(state_, c);
  return hr;
}
template <typename Base>
HRESULT NodeImpl<Base>::appendChild(IXMLDOMNode* child, IXMLDOMNode** out) { return insertBefore(child, nullptr, out); }
template <typename Base>
HRESULT NodeImpl<Base>::removeChild(IXMLDOMNode* child, IXMLDOMNode** out) {
  if (out) *out = nullptr;
  xmlNodePtr c = Unwrap(child, state_);
  if (!c || c->parent != node() || c->type == XML_ATTRIBUTE_NODE) return E_INVALIDARG;
  xmlUnlinkNode(c);
  state_->Adopt(c);
  if (out) *out = WrapNode(state_, c);
  return S_OK;
}

template <typename Base>
HRESULT NodeImpl<Base>::Select(const wchar_t* xpath, std::vector<xmlNodePtr>* found) {
  if (!xpath) return E_INVALIDARG;
  InitLibraries();
  XML_TRACE("select %ls", xpath);
  xmlXPathContextPtr ctx = xmlXPathNewContext(state_->doc);
  if (!ctx) return E_FAIL;
  ctx->node = node();
  std::string expr = U8(xpath);
  xmlXPathObjectPtr res = xmlXPathEvalExpression(X(expr), ctx);
  HRESULT hr = E_FAIL;
  if (res) {
    hr = S_OK;
    if (res->type == XPATH_NODESET && res->nodesetval) {
      for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
        xmlNodePtr n = res->nodesetval->nodeTab[i];
        if (n->type == XML_NAMESPACE_DECL) continue;
        found->push_back(n);
      }
    } else if (res->type != XPATH_NODESET) {
      hr = E_FAIL;  // not a node-set expression
    }
    xmlXPathFreeObject(res);
  }
  xmlXPathFreeContext(ctx);
  return hr;
}
template <typename Base>
HRESULT NodeImpl<Base>::selectSingleNode(const wchar_t* xpath, IXMLDOMNode** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<xmlNodePtr> found;
  HRESULT hr = Select(xpath, &found);
  if (FAILED(hr)) return hr;
  if (found.empty()) return S_FALSE;
  *out = WrapNode(state_, found.front());
  return S_OK;
}
template <typename Base>
HRESULT NodeImpl<Base>::selectNodes(const wchar_t* xpath, IXMLDOMNodeList** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<xmlNodePtr> found;
  HRESULT hr = Select(xpath, &found);
  if (FAILED(hr)) return hr;
  *out = new NodeList(state_, std::move(found));
  return S_OK;
}

template class NodeImpl<IXMLDOMElement>;
template class NodeImpl<IXMLDOMDocument>;

// --- DomNode ---
namespace {

// Freed wrapper blocks of this thread, kept for the next wrappers; at most kMax are kept.
struct WrapperPool {
  static constexpr unsigned kMax = 256;
  void* head = nullptr;
  unsigned count = 0;
  bool closed = false;  // the thread is ending: blocks go straight back
  WrapperPool() = default;
  WrapperPool(const WrapperPool&) = delete;
  WrapperPool& operator=(const WrapperPool&) = delete;
  ~WrapperPool() {
    while (head) {
      void* next = *static_cast<void**>(head);
      ::operator delete(head);
      head = next;
    }
    closed = true;
  }
};
thread_local WrapperPool t_wrappers;

}  // namespace

void* DomNode::operator new(size_t size) {
  WrapperPool& pool = t_wrappers;
  if (size != sizeof(DomNode) || !pool.head) return ::operator new(size);
  void* block = pool.head;
  pool.head = *static_cast<void**>(block);
  --pool.count;
  return block;
}

void DomNode::operator delete(void* p, size_t size) {
  WrapperPool& pool = t_wrappers;
  if (size != sizeof(DomNode) || pool.closed || pool.count >= WrapperPool::kMax) {
    ::operator delete(p);
    return;
  }
  *static_cast<void**>(p) = pool.head;
  pool.head = p;
  ++pool.count;
}

// Only an element answers IXMLDOMElement.
HRESULT DomNode::QueryInterface(REFIID riid, void** ppv) {
  if (ppv && riid == IID_IXMLDOMElement && node_->type != XML_ELEMENT_NODE) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  return NodeImpl::QueryInterface(riid, ppv);
}

HRESULT DomNode::get_tagName(CString* name) { return get_nodeName(name); }

HRESULT DomNode::getAttribute(const wchar_t* name, CString* value) {
  if (!value) return E_POINTER;
  value->Empty();
  if (node_->type != XML_ELEMENT_NODE || !name) return E_FAIL;
  std::string n = U8(name);
  xmlChar* v = xmlGetProp(node_, X(n));
  if (!v) {
    // A prefixed name is looked up as written.
    for (xmlAttrPtr a = node_->properties; a; a = a->next) {
      if (!a->ns || !a->ns->prefix) continue;
      std::string full = std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" + reinterpret_cast<const char*>(a->name);
      if (full == n) { *value = WTake(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a))); return S_OK; }
    }
    return S_FALSE;
  }
  *value = WTake(v);
  return S_OK;
}

HRESULT DomNode::setAttribute(const wchar_t* name, const wchar_t* value) {
  if (node_->type != XML_ELEMENT_NODE || !name || !*name) return E_FAIL;
  std::string n = U8(name);
  if (xmlValidateName(X(n), 0) != 0) return E_FAIL;
  // Existing attributes keep their place, so handed-out attribute nodes stay valid.
  xmlAttrPtr a = xmlHasProp(node_, X(n));
  std::string v = U8(value);
  if (a) {
    xmlNodePtr an = reinterpret_cast<xmlNodePtr>(a);
    while (xmlNodePtr c = an->children) Discard(*state_, c);
    xmlAddChild(an, xmlNewDocText(node_->doc, X(v)));
    return S_OK;
  }
  return xmlNewProp(node_, X(n), X(v)) ? S_OK : E_FAIL;
}

HRESULT DomNode::removeAttribute(const wchar_t* name) {
  if (node_->type != XML_ELEMENT_NODE || !name) return E_FAIL;
  xmlAttrPtr a = xmlHasProp(node_, X(U8(name)));
  if (!a) return S_FALSE;
  xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
  state_->Adopt(reinterpret_cast<xmlNodePtr>(a));
  return S_OK;
}

// The libxml2 node behind a DOM node of the same document; null for a foreign one.
// Both classes are final, so an exact type test does what a dynamic_cast would, for less.
xmlNodePtr Unwrap(IXMLDOMNode* node, const StatePtr& state) {
  if (!node) return nullptr;
  const std::type_info& type = typeid(*node);
  if (type == typeid(DomNode)) {
    auto* n = static_cast<DomNode*>(node);
    return n->state() == state ? n->node() : nullptr;
  }
  if (type == typeid(DomDocument)) {
    auto* d = static_cast<DomDocument*>(node);
    return d->state() == state ? d->node() : nullptr;
  }
  return nullptr;
}

namespace {

// The libxml2 node behind a DOM node of the document of state; null for any other.
xmlNodePtr UnwrapIn(IXMLDOMNode* node, const DocState* state) {
  DocState* owner = nullptr;
  xmlNodePtr n = node ? UnwrapAny(node, &owner) : nullptr;
  return n && owner == state ? n : nullptr;
}

// The value a node shows through get_nodeValue, as UTF-8; null for one without a value.
const xmlChar* ValueText(xmlNodePtr n) {
  switch (n->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return n->content ? n->content : BAD_CAST "";
    default: return nullptr;
  }
}

// Links a new text node before ref (null: last); nothing when it cannot be made.
void LinkNewText(DocState& state, xmlNodePtr parent, const std::string& text, xmlNodePtr ref) {
  if (xmlNodePtr t = NewTextNode(state.doc, text)) {
    if (FAILED(LinkBefore(state, parent, t, ref))) xmlFreeNode(t);
  }
}

}  // namespace

xmlNodePtr UnwrapAny(IXMLDOMNode* node, DocState** state) {
  if (auto* n = dynamic_cast<DomNode*>(node)) {
    *state = n->state().get();
    return n->node();
  }
  if (auto* d = dynamic_cast<DomDocument*>(node)) {
    *state = d->state().get();
    return d->node();
  }
  return nullptr;
}

IXMLDOMNode* WrapNode(const StatePtr& state, xmlNodePtr node) {
  if (node->type == XML_DOCUMENT_NODE) return new DomDocument(state);
  return new DomNode(state, node);
}

}  // namespace zplatform::xml::detail

namespace zplatform::xml {

HRESULT AppendIndented(IXMLDOMNode* parent, IXMLDOMNode* child, int depth) {
  using namespace detail;
  DocState* state = nullptr;
  xmlNodePtr p = parent ? UnwrapAny(parent, &state) : nullptr;
  if (!p || p->type == XML_ATTRIBUTE_NODE) return E_INVALIDARG;
  xmlNodePtr c = UnwrapIn(child, state);
  if (!c) return E_INVALIDARG;
  // Refused before any indentation is made.
  if (HRESULT hr = CanLink(p, c); FAILED(hr)) return hr;
  xmlNodePtr kept = nullptr;
  const std::string closing(depth > 1 ? static_cast<size_t>(depth - 1) : 0, '\t');
  if (depth > 0) {
    // The closing indentation of the previous call goes, unless it is the one wanted.
    if (xmlNodePtr last = p->last) {
      const xmlChar* value = ValueText(last);
      if (value && std::strchr(reinterpret_cast<const char*>(value), '\t')) {
        if (depth > 1 && last->type == XML_TEXT_NODE && closing == reinterpret_cast<const char*>(value)) {
          kept = last;
        } else {
          xmlUnlinkNode(last);
          state->Adopt(last);
        }
      }
    }
    // The tabs join the text before them (normally the line break after the previous child).
    const std::string indent(static_cast<size_t>(depth), '\t');
    xmlNodePtr before = kept ? kept->prev : p->last;
    if (before && before->type == XML_TEXT_NODE) {
      if (!SetTextValue(before, std::string(reinterpret_cast<const char*>(before->content ? before->content : BAD_CAST "")) + indent))
        return E_OUTOFMEMORY;
    } else {
      LinkNewText(*state, p, indent, kept);
    }
  }
  HRESULT hr = LinkBefore(*state, p, c, kept);
  if (FAILED(hr)) return hr;
  LinkNewText(*state, p, "\n", kept);
  if (depth > 1 && !kept) LinkNewText(*state, p, closing, nullptr);
  return S_OK;
}

}  // namespace zplatform::xml
