// Dom_private.h: what the DOM's node, document and transform files share: the libxml2 document
// state behind a DOM document, the node wrappers and the text helpers.
// The DOM objects are used on one thread at a time, like the documents they wrap.
#pragma once

#include <libxml/tree.h>
#include <libxslt/xsltInternals.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/com/UnknownImpl.h"
#include "platform/xml/MsXml.h"

namespace zplatform::xml::detail {

// --- text helpers ---
inline const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string U8(const wchar_t* s);
CString W(const xmlChar* s);
CString WTake(xmlChar* s);
bool IsBlank(const xmlChar* s);
// Sets the text of a text node the way the parser stores text (inline, interned or allocated).
bool StoreText(xmlNodePtr n, const std::string& t);
xmlNodePtr NewTextNode(xmlDocPtr doc, const std::string& t);
// Replaces the text of a text node; false when out of memory.
bool SetTextValue(xmlNodePtr n, const std::string& t);
// Brings an unlinked node into the current tree. A node kept alive from a tree replaced by a
// load belongs to another libxml2 document with its own string dictionary, so its strings
// are moved over, or the new tree would free them wrongly.
bool Rehome(xmlNodePtr c, xmlDocPtr doc, xmlNodePtr parent);
// Appends the node's text: a document's top-level nodes are separated by line breaks.
void SerializeNodeTo(xmlNodePtr node, std::string* out);

// Parser options of every document: no network, no DTD loading, no entity substitution.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Sets up libxml2, libxslt and EXSLT once per process, with the transform security rules, and
// the calling thread's libxml2 message handlers; cheap after the first call on a thread.
void InitLibraries();
// The default rules of what a style sheet may reach (XslTransform.cpp).
void InstallXslSecurity();

// NodeSet: node pointers in one open-addressed table. Every node made through the DOM passes
// through the orphan set on its way into the tree, so this must not allocate per node.
class NodeSet {
 public:
  void insert(xmlNodePtr n);
  bool erase(xmlNodePtr n);
  template <typename F>
  void ForEach(F f) const {
    for (uintptr_t k : slots_)
      if (k != kEmpty && k != kGone) f(reinterpret_cast<xmlNodePtr>(k));
  }

 private:
  static constexpr uintptr_t kEmpty = 0, kGone = 1;  // never node addresses
  static constexpr size_t kNone = ~size_t{0};
  static uintptr_t Key(xmlNodePtr n) { return reinterpret_cast<uintptr_t>(n); }
  size_t Mask() const { return slots_.size() - 1; }
  size_t Home(xmlNodePtr n) const { return static_cast<size_t>((Key(n) * 0x9E3779B97F4A7C15u) >> shift_); }
  void Rehash();

  std::vector<uintptr_t> slots_, spare_;
  int shift_ = 60;
  size_t used_ = 0;  // live entries and tombstones
  size_t live_ = 0;
};

// DocState: the libxml2 document behind one DOM document and every node handed out of it.
// Nodes not in the tree (created, removed) are kept here and freed with the state, so no
// handed-out node ever dangles. Old trees replaced by a load stay alive for the same reason.
struct DocState {
  xmlDocPtr doc = nullptr;
  std::vector<xmlDocPtr> retired;
  NodeSet orphans;
  bool preserveWhiteSpace = false;
  size_t refs = 0;  // the StatePtr references
  // As a style sheet: the real path of the one folder whose files it may read; "" for none.
  std::string xslReadFolder;

  DocState() { doc = NewDocument(); }
  ~DocState();
  DocState(const DocState&) = delete;
  DocState& operator=(const DocState&) = delete;
  // Element and attribute names are interned in the document's dictionary, as in a parsed
  // document: a built document then costs far fewer allocations.
  static xmlDocPtr NewDocument();
  void Replace(xmlDocPtr fresh) {
    retired.push_back(doc);
    doc = fresh;
  }
  void Adopt(xmlNodePtr n) { orphans.insert(n); }
  void Linked(xmlNodePtr n) { orphans.erase(n); }
};

// StatePtr: a counted reference to a DocState. The count is a plain one: a document and every
// object handed out of it are used on one thread at a time (releasing a node already edits the
// state), and wrappers are made on every navigation, so atomic counting would cost for nothing.
class StatePtr {
 public:
  StatePtr() = default;
  // A new state held once; its doc is null when libxml2 could not make one.
  static StatePtr Make() {
    StatePtr s;
    s.p_ = new DocState;
    s.p_->refs = 1;
    return s;
  }
  StatePtr(const StatePtr& o) : p_(o.p_) {
    if (p_) ++p_->refs;
  }
  StatePtr(StatePtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  StatePtr& operator=(StatePtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~StatePtr() {
    if (p_ && --p_->refs == 0) delete p_;
  }
  DocState* get() const { return p_; }
  DocState* operator->() const { return p_; }
  DocState& operator*() const { return *p_; }
  bool operator==(const StatePtr& o) const { return p_ == o.p_; }

 private:
  DocState* p_ = nullptr;
};

// Links c into parent before ref (null: last), with insertBefore's checks and results; c may
// be unlinked, linked elsewhere in the document or a node kept from a replaced tree.
HRESULT LinkBefore(DocState& state, xmlNodePtr parent, xmlNodePtr c, xmlNodePtr ref);

// A new wrapper (one reference) of a node of the state's document.
IXMLDOMNode* WrapNode(const StatePtr& state, xmlNodePtr node);
// The libxml2 node behind a DOM node of the same document; null for a foreign one.
xmlNodePtr Unwrap(IXMLDOMNode* node, const StatePtr& state);
// The libxml2 node and document state behind a DOM node of any document; null (and *state
// untouched) for a foreign implementation.
xmlNodePtr UnwrapAny(IXMLDOMNode* node, DocState** state);

// --- the node methods shared by nodes, elements and the document ---
// Defined in DomNode.cpp (the transforms in XslTransform.cpp), instantiated there for the two
// bases below.
template <typename Base>
class NodeImpl : public zplatform::com::CUnknownImpl<Base> {
 public:
  NodeImpl(StatePtr s, xmlNodePtr n);
  ~NodeImpl() override;
  const StatePtr& state() const { return state_; }
  virtual xmlNodePtr node() const { return node_; }


  HRESULT get_nodeName(CString* name) override;
  HRESULT get_nodeType(DOMNodeType* type) override;
  HRESULT get_nodeValue(CString* value) override;
  HRESULT put_nodeValue(const wchar_t* value) override;
  HRESULT get_text(CString* text) override;
  HRESULT put_text(const wchar_t* text) override;
  HRESULT get_nodeTypedValue(CString* value) override;
  HRESULT put_nodeTypedValue(const wchar_t* value) override;
  HRESULT put_nodeTypedValue(LONG value) override;
  HRESULT put_nodeTypedValue(double value) override;
  HRESULT get_xml(CString* xml) override;

  HRESULT get_parentNode(IXMLDOMNode** out) override;
  HRESULT get_firstChild(IXMLDOMNode** out) override;
  HRESULT get_lastChild(IXMLDOMNode** out) override;
  HRESULT get_previousSibling(IXMLDOMNode** out) override;
  HRESULT get_nextSibling(IXMLDOMNode** out) override;
  HRESULT get_childNodes(IXMLDOMNodeList** out) override;
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override;
  HRESULT get_ownerDocument(IXMLDOMDocument** out) override;
  HRESULT hasChildNodes(VARIANT_BOOL* has) override;

  HRESULT insertBefore(IXMLDOMNode* child, IXMLDOMNode* refChild, IXMLDOMNode** out) override;
  HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** out) override;
  HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override;

  HRESULT selectSingleNode(const wchar_t* xpath, IXMLDOMNode** out) override;
  HRESULT selectNodes(const wchar_t* xpath, IXMLDOMNodeList** out) override;

  HRESULT transformNode(IXMLDOMNode* stylesheet, CString* output) override;
  HRESULT transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* output) override;

 protected:
  // IXMLDOMNode, the base of Base.
  void* QueryExtraInterface(REFIID riid) override;
  bool HasValue() const;
  bool IsAttr() const { return node()->type == XML_ATTRIBUTE_NODE; }
  HRESULT Nav(xmlNodePtr n, IXMLDOMNode** out);
  HRESULT Select(const wchar_t* xpath, std::vector<xmlNodePtr>* found);

  StatePtr state_;
  xmlNodePtr node_;
};

extern template class NodeImpl<IXMLDOMElement>;
extern template class NodeImpl<IXMLDOMDocument>;

// DomNode: every node but the document; answers IXMLDOMElement for elements only.
class DomNode final : public NodeImpl<IXMLDOMElement> {
 public:
  using NodeImpl::NodeImpl;
  // Wrappers are made and dropped on every navigation: their blocks are reused per thread.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  HRESULT get_tagName(CString* name) override;
  HRESULT getAttribute(const wchar_t* name, CString* value) override;
  HRESULT setAttribute(const wchar_t* name, const wchar_t* value) override;
  HRESULT removeAttribute(const wchar_t* name) override;
};

// DomDocument: the document node; every wrapper of one document shares its state.
class DomDocument final : public NodeImpl<IXMLDOMDocument> {
 public:
  explicit DomDocument(StatePtr s) : NodeImpl(std::move(s), nullptr) {}
  xmlNodePtr node() const override { return reinterpret_cast<xmlNodePtr>(state_->doc); }

  HRESULT load(const wchar_t* path, VARIANT_BOOL* ok) override;
  HRESULT loadXML(const wchar_t* text, VARIANT_BOOL* ok) override;
  HRESULT loadBytes(const void* data, size_t size, VARIANT_BOOL* ok) override;
  HRESULT put_async(VARIANT_BOOL async) override;
  HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) override;
  HRESULT put_validateOnParse(VARIANT_BOOL validate) override;
  // External resources are never resolved; asking for them is refused.
  HRESULT put_resolveExternals(VARIANT_BOOL resolve) override { return resolve ? E_FAIL : S_OK; }

  HRESULT save(const wchar_t* path) override;
  HRESULT saveBytes(std::string* bytes) override;

  HRESULT get_documentElement(IXMLDOMElement** root) override;
  HRESULT putref_documentElement(IXMLDOMElement* root) override;
  HRESULT createElement(const wchar_t* name, IXMLDOMElement** element) override;
  HRESULT createTextNode(const wchar_t* text, IXMLDOMNode** node) override;
  HRESULT createComment(const wchar_t* text, IXMLDOMNode** node) override;
  HRESULT createProcessingInstruction(const wchar_t* target, const wchar_t* data, IXMLDOMNode** node) override;

 private:
  HRESULT Loaded(xmlDocPtr fresh, VARIANT_BOOL* ok);
  int Options() const;
};

// Runs the style sheet over the node (the whole document when it is the document). On S_OK the
// caller owns *result and *sheet.
HRESULT Transform(const StatePtr& state, xmlNodePtr node, IXMLDOMNode* stylesheet, xmlDocPtr* result,
                  xsltStylesheetPtr* sheet);

}  // namespace zplatform::xml::detail
