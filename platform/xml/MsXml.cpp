// MsXml.cpp: the DOM substitute over libxml2, the XSLT transforms over libxslt.
#include "platform/xml/MsXml.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxslt/extensions.h>
#include <libxslt/extra.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace {

using zplatform::base::detail::Utf8ToWide;
using zplatform::base::detail::WideToUtf8;

// The result points into the string and is good only while that string lives. A temporary, as in
// X(U8(name)), lasts until the end of the full expression, which covers the call it is passed to.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
// Names, numbers and indentation are nearly always ASCII: those skip the general converters.
std::string U8(const wchar_t* s) {
  // Null becomes the empty string, so a null value passed to put_text or setAttribute acts like an
  // empty one.
  if (!s) return std::string();
  std::string out(std::wcslen(s), '\0');
  for (size_t i = 0; i < out.size(); ++i) {
    // The first character outside ASCII drops the partial copy and converts the whole string
    // afresh. The unsigned cast sends negative values of a signed wchar_t this way too.
    if (static_cast<unsigned>(s[i]) >= 0x80) return WideToUtf8(s);
    out[i] = static_cast<char>(s[i]);
  }
  return out;
}
// Works like U8 in the other direction: each UTF-8 byte of a non-ASCII character is 0x80 or above,
// so the first such byte hands the whole string to the general converter. Null gives an empty
// CString.
CString W(const xmlChar* s) {
  if (!s) return CString();
  std::wstring out(std::strlen(reinterpret_cast<const char*>(s)), L'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    if (s[i] >= 0x80) return CString(Utf8ToWide(reinterpret_cast<const char*>(s)));
    out[i] = static_cast<wchar_t>(s[i]);
  }
  return CString(std::move(out));
}
// For strings libxml2 allocates for its caller, such as those of xmlNodeGetContent and xmlGetProp:
// copies the text, then frees the original. Never pass it a node's own content field, which the
// node still owns.
CString WTake(xmlChar* s) { CString r = W(s); xmlFree(s); return r; }

// Parser options of every document: no network, no DTD loading, no entity substitution.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Swallows libxslt's messages, so a failed transform shows only as an HRESULT.
void SilentError(void*, const char*, ...) {}

// Both CreateXMLDOMDocument and Transform call this. Concurrent first callers wait in call_once
// until the setup has finished, so nobody sees half-registered extensions.
void InitLibraries() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    exsltRegisterAll();
    // Binds libxslt's own node-set function to the Microsoft namespace as well, so that
    // stylesheets written for MSXML, which call it through that namespace, find it.
    xsltRegisterExtModuleFunction(BAD_CAST "node-set", BAD_CAST "urn:schemas-microsoft-com:xslt", xsltFunctionNodeSet);
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    // The preferences become the process-wide default and must stay allocated for as long as
    // transforms run. Transform fetches them again with xsltGetDefaultSecurityPrefs.
    xsltSetDefaultSecurityPrefs(prefs);
    // A real function is needed here: a null handler would bring back libxslt's default one, which
    // prints to stderr.
    xsltSetGenericErrorFunc(nullptr, SilentError);
  });
}

// Tests for the four XML white space characters. Null and empty text count as blank; a no-break
// space does not.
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
  // With 8-byte pointers this is 16 bytes, so text of 1 to 15 bytes fits together with its
  // terminator. It relies on the two fields lying next to each other in xmlNode. libxml2
  // recognises content that points at the node's own properties field and does not free it.
  constexpr size_t kInline = 2 * sizeof(void*);  // the properties and nsDef fields, unused by text
  if (!t.empty() && t.size() < kInline) {
    auto* inlined = reinterpret_cast<xmlChar*>(&n->properties);
    std::memcpy(inlined, t.c_str(), t.size() + 1);
    n->content = inlined;
    return true;
  }
  xmlDictPtr dict = n->doc ? n->doc->dict : nullptr;
  const auto* bytes = reinterpret_cast<const xmlChar*>(t.c_str());
  // Catches indentation too long for the inline form: a newline and 20 spaces make 21 bytes,
  // stored once in the dictionary and shared by equal nodes. Such a pointer belongs to the
  // dictionary and must not be freed through the node.
  if (dict && !t.empty() && t.size() < 60 && IsBlank(bytes)) {
    if (const xmlChar* interned = xmlDictLookup(dict, bytes, static_cast<int>(t.size()))) {
      n->content = const_cast<xmlChar*>(interned);
      return true;
    }
  }
  // Longer text, and empty text, gets a separate allocation that the node owns. A null result
  // counts as a failure only if there was text to store.
  n->content = xmlStrndup(bytes, static_cast<int>(t.size()));
  return n->content || t.empty();
}

// The new node is unlinked and has no owner yet: the caller must link it into a tree or give it to
// the orphans. Null means out of memory, with nothing left to free.
xmlNodePtr NewTextNode(xmlDocPtr doc, const std::string& t) {
  xmlNodePtr n = xmlNewDocText(doc, nullptr);
  if (n && !StoreText(n, t)) {
    xmlFreeNode(n);
    return nullptr;
  }
  return n;
}

// Matches by namespace address and local name, so the prefix a stylesheet chose for XSLT does not
// matter. White space inside this element is output text and has to survive the stripping.
bool IsXslText(xmlNodePtr n) {
  return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
         xmlStrEqual(n->ns->href, BAD_CAST "http://www.w3.org/1999/XSL/Transform") && xmlStrEqual(n->name, BAD_CAST "text");
}

// Drops whitespace-only text nodes, as a DOM that does not preserve white space does.
void StripBlanks(xmlNodePtr parent, bool preserve) {
  for (xmlNodePtr n = parent->children; n;) {
    // Read before the node may be freed below.
    xmlNodePtr next = n->next;
    if (n->type == XML_TEXT_NODE && !preserve && IsBlank(n->content)) {
      xmlUnlinkNode(n);
      xmlFreeNode(n);
    } else if (n->type == XML_ELEMENT_NODE) {
      bool keep = preserve || IsXslText(n);
      // Gives 1 for xml:space="preserve", 0 for "default" and a negative value when neither is
      // set. The lookup also climbs the ancestors, so the nearest xml:space overrides both the
      // inherited flag and the exemption for the text element.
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
  std::wstring w = Utf8ToWide(in);
  std::string out;
  out.reserve(w.size() * 2 + 2);
  // Appends one 16-bit unit, low byte first.
  auto unit = [&out](uint32_t u) { out.push_back(static_cast<char>(u & 0xFF)); out.push_back(static_cast<char>(u >> 8)); };
  for (wchar_t wc : w) {
    uint32_t c = static_cast<uint32_t>(wc);
    // Reached where wchar_t is wider than 16 bits. U+1F600 less 0x10000 is 0xF600; its upper bits
    // give 0xD83D and its lower ten bits 0xDE00. With a 16-bit wchar_t the surrogates are already
    // separate and pass through the other branch.
    if (c >= 0x10000) {
      c -= 0x10000;
      unit(0xD800 + (c >> 10));
      unit(0xDC00 + (c & 0x3FF));
    } else {
      unit(c);
    }
  }
  return out;
}

// NodeSet: node pointers in one open-addressed table. Every node made through the DOM passes
// through the orphan set on its way into the tree, so this must not allocate per node.
class NodeSet {
 public:
  void insert(xmlNodePtr n) {
    // Keeps used slots, tombstones included, at three quarters or less, so a probe always meets an
    // empty slot and ends. In a table of 16 the twelfth entry still fits (48 > 48 is false) and
    // the thirteenth rehashes first. A table of size zero rehashes on its first insert.
    if ((used_ + 1) * 4 > slots_.size() * 3) Rehash();
    size_t i = Home(n), gone = kNone;
    for (;; i = (i + 1) & Mask()) {
      if (slots_[i] == Key(n)) return;
      // The first tombstone is only remembered. The key may still sit further along the chain, so
      // the search runs on to an empty slot before the tombstone is reused; otherwise a node could
      // be stored twice.
      if (slots_[i] == kGone && gone == kNone) gone = i;
      if (slots_[i] == kEmpty) break;
    }
    // A reused tombstone is already counted in used_, so only a fresh slot raises it.
    if (gone != kNone) i = gone;
    else ++used_;
    slots_[i] = Key(n);
    ++live_;
  }
  bool erase(xmlNodePtr n) {
    // Also covers the table before its first insert, where Mask() would wrap around and there is
    // no slot to look at.
    if (live_ == 0) return false;
    for (size_t i = Home(n);; i = (i + 1) & Mask()) {
      if (slots_[i] == kEmpty) return false;
      if (slots_[i] == Key(n)) {
        // Marked as gone and not as empty, since an empty slot would cut the probe chain of other
        // keys that collided here. For the same reason used_ does not go down.
        slots_[i] = kGone;
        --live_;
        return true;
      }
    }
  }
  // Visits the nodes in table order, which has no meaning. The callback must not insert into the
  // set, because a rehash would swap the vector being walked.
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
  // Multiplies the address and keeps the top bits, since the low bits of aligned pointers hardly
  // differ. A shift of 60 leaves 4 bits, an index of 0 to 15, so shift_ and the table size must
  // change together.
  size_t Home(xmlNodePtr n) const { return static_cast<size_t>((Key(n) * 0x9E3779B97F4A7C15u) >> shift_); }
  // Drops the tombstones; the table grows only when live entries fill a quarter of it.
  void Rehash() {
    size_t size = 16;
    int shift = 60;
    // With 12 live entries, 13 * 4 = 52 asks for 64 slots and a shift of 58. With 3 live entries
    // and 9 tombstones, 4 * 4 = 16 keeps the size at 16 and merely clears the tombstones.
    while (size < (live_ + 1) * 4) {
      size *= 2;
      --shift;
    }
    // The old table is kept as the next spare: a table that only sheds tombstones allocates
    // nothing.
    spare_.assign(size, kEmpty);
    spare_.swap(slots_);
    shift_ = shift;
    // After the swap spare_ holds the old entries and slots_ is empty, so the counts start again
    // from zero. The reinsertion fills at most a quarter of the new table and therefore cannot
    // call Rehash again.
    used_ = live_ = 0;
    for (uintptr_t k : spare_)
      if (k != kEmpty && k != kGone) insert(reinterpret_cast<xmlNodePtr>(k));
  }

  // The size of slots_ is zero or a power of two from 16 up, which Mask() depends on.
  std::vector<uintptr_t> slots_, spare_;
  int shift_ = 60;
  size_t used_ = 0;  // live entries and tombstones
  size_t live_ = 0;
};

struct DocState;
using StatePtr = std::shared_ptr<DocState>;

// DocState: the libxml2 document behind one DOM document and every node handed out of it.
// Nodes not in the tree (created, removed) are kept here and freed with the state, so no
// handed-out node ever dangles. Old trees replaced by a load stay alive for the same reason.
struct DocState {
  // Null only when the allocation failed; CreateXMLDOMDocument checks for that before any wrapper
  // exists.
  xmlDocPtr doc = nullptr;
  std::vector<xmlDocPtr> retired;
  NodeSet orphans;
  bool preserveWhiteSpace = false;

  DocState() { doc = NewDocument(); }
  // Element and attribute names are interned in the document's dictionary, as in a parsed
  // document: a built document then costs far fewer allocations.
  static xmlDocPtr NewDocument() {
    xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
    // The document takes the dictionary over and releases it in xmlFreeDoc.
    if (d) d->dict = xmlDictCreate();
    return d;
  }
  ~DocState() {
    // The orphans must go before the documents: freeing a node consults the dictionary of its
    // document to tell interned strings from allocated ones.
    orphans.ForEach([](xmlNodePtr n) {
      if (n->type == XML_ATTRIBUTE_NODE) xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
      else xmlFreeNode(n);
    });
    for (xmlDocPtr d : retired) xmlFreeDoc(d);
    if (doc) xmlFreeDoc(doc);
  }
  // Takes ownership of the new tree. The old one is retired and not freed, since wrappers may
  // still point into it.
  void Replace(xmlDocPtr fresh) {
    retired.push_back(doc);
    doc = fresh;
  }
  // An unlinked node must be in the orphan set or nothing frees it, and a linked one must not be,
  // or the set and the tree would both free it. Code that links or unlinks nodes has to keep this
  // balance with Adopt and Linked.
  void Adopt(xmlNodePtr n) { orphans.insert(n); }
  void Linked(xmlNodePtr n) { orphans.erase(n); }
};

IXMLDOMNode* WrapNode(const StatePtr& state, xmlNodePtr node);

template <typename Iface>
class RefCounted : public Iface {
 public:
  // The count starts at 1, so the pointer from new goes straight to the caller as its reference,
  // without an AddRef.
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The new count is kept in a local because the object may be gone by the time it is returned.
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }

 protected:
  // Virtual, so that the delete in Release runs the derived destructors, which give up their holds
  // on nodes. Protected, so that outside code cannot bypass the count.
  virtual ~RefCounted() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

// Takes over the caller's reference to value: it either moves to *out or, when out is null, is
// released here so that the new object does not leak. A null value is reported as S_FALSE.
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
  // The count is stored as an integer in the pointer field itself, so a node nobody has wrapped
  // reads as null, or zero. Null nodes are let through because a Document wrapper has none. The
  // count is not atomic, so the wrappers of one document must not be made or released on several
  // threads at once.
  if (n) n->_private = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(n->_private) + 1);
}
// These kinds have no children, so no wrapper can be holding something beneath them. Elements and
// attributes can have held descendants and therefore wait for the DocState.
bool IsLeaf(xmlNodePtr n) {
  return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE || n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE;
}
void DropNode(DocState& state, xmlNodePtr n) {
  if (!n) return;
  intptr_t count = reinterpret_cast<intptr_t>(n->_private) - 1;
  n->_private = reinterpret_cast<void*>(count);
  // Frees only a leaf that is out of the tree and was registered as an orphan. The erase comes
  // before the free, so that the destructor of DocState does not meet the node again. A node with
  // a parent is left to its tree.
  if (count == 0 && !n->parent && IsLeaf(n) && state.orphans.erase(n)) xmlFreeNode(n);
}
// Detaches a child that is being replaced; frees it when nothing holds it.
void Discard(DocState& state, xmlNodePtr n) {
  // A held leaf goes to the orphans, and DropNode frees it when its last wrapper is released. An
  // element goes there even when it is not held itself, because its descendants may be.
  xmlUnlinkNode(n);
  if (IsLeaf(n) && !n->_private) xmlFreeNode(n);
  else state.Adopt(n);
}

// --- node list (a snapshot of nodes) ---
class NodeList final : public RefCounted<IXMLDOMNodeList> {
 public:
  // Each listed node is held, so one removed from the tree later stays readable through the list.
  // Later changes to the tree do not alter the list's members or order.
  NodeList(StatePtr s, std::vector<xmlNodePtr> nodes) : state_(std::move(s)), nodes_(std::move(nodes)) {
    for (xmlNodePtr n : nodes_) HoldNode(n);
  }
  ~NodeList() override {
    // Runs before the member state_ is destroyed, so the documents still exist while nodes are
    // dropped.
    for (xmlNodePtr n : nodes_) DropNode(*state_, n);
  }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNodeList) { AddRef(); *ppv = static_cast<IXMLDOMNodeList*>(this); return S_OK; }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    // An index outside the list is not an error: the caller gets null and S_FALSE, the usual end
    // of a loop.
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return S_FALSE;
    *node = WrapNode(state_, nodes_[static_cast<size_t>(index)]);
    return S_OK;
  }
  // The cursor also moves on at the end of the list, so after S_FALSE every further call gives
  // S_FALSE until reset.
  HRESULT nextNode(IXMLDOMNode** node) override { return get_item(cursor_++, node); }
  HRESULT reset() override { cursor_ = 0; return S_OK; }

 private:
  StatePtr state_;
  std::vector<xmlNodePtr> nodes_;
  LONG cursor_ = 0;
};

// Unlike NodeList this is a live view: each call walks the element's current attributes, so adding
// or removing one shifts the indexes. The element needs no hold, because DropNode never frees
// elements; state_ alone keeps it alive. Namespace declarations are not listed, since libxml2
// stores them apart from the attributes.
class AttributeMap final : public RefCounted<IXMLDOMNamedNodeMap> {
 public:
  AttributeMap(StatePtr s, xmlNodePtr element) : state_(std::move(s)), element_(element) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNamedNodeMap) { AddRef(); *ppv = static_cast<IXMLDOMNamedNodeMap*>(this); return S_OK; }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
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
    // A linear walk; a negative index or one past the end matches nothing and falls through to
    // S_FALSE.
    for (xmlAttrPtr a = element_->properties; a; a = a->next, ++i)
      if (i == index) { *node = WrapNode(state_, reinterpret_cast<xmlNodePtr>(a)); return S_OK; }
    return S_FALSE;
  }
  HRESULT getNamedItem(const wchar_t* name, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    std::string n = U8(name);
    for (xmlAttrPtr a = element_->properties; a; a = a->next) {
      // Names are compared as written, prefix included: "xlink:href" finds that attribute, while
      // "href" alone does not. The prefix is not resolved to its namespace.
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

xmlNodePtr Unwrap(IXMLDOMNode* node, const StatePtr& state);

// Appends the node's text: a document's top-level nodes are separated by line breaks.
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
      // Compares with the starting length, so text already in the string does not cause a leading
      // line break.
      if (out->size() > start) *out += "\n";
      SerializeNodeTo(c, out);
    }
    return;
  }
  // Written straight into the string, without a growing buffer to copy from afterwards.
  auto write = [](void* context, const char* data, int len) {
    static_cast<std::string*>(context)->append(data, static_cast<size_t>(len));
    // Reporting the full length tells libxml2 that everything was taken; a smaller number would
    // count as a write error.
    return len;
  };
  // No formatting flag is set, so white space comes out as the tree holds it. The bytes are UTF-8,
  // which get_xml and saveBytes both expect.
  xmlSaveCtxtPtr ctxt = xmlSaveToIO(write, nullptr, out, "UTF-8", XML_SAVE_NO_DECL);
  if (!ctxt) return;
  xmlSaveTree(ctxt, node);
  // Closing flushes what libxml2 still buffers; the string is complete only after this.
  xmlSaveClose(ctxt);
}

std::string SerializeNode(xmlNodePtr node) {
  std::string r;
  SerializeNodeTo(node, &r);
  return r;
}

// Gives the shortest text that reads back as the same double, whatever the locale: 0.1 becomes
// "0.1" and 3.0 becomes "3". That form fits the buffer easily, so the result code is not checked.
std::string NumberText(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

HRESULT Transform(const StatePtr& state, xmlNodePtr node, IXMLDOMNode* stylesheet, xmlDocPtr* result, xsltStylesheetPtr* sheetOut);

// Brings an unlinked node into the current tree. A node kept alive from a tree replaced by a
// load belongs to another libxml2 document with its own string dictionary, so its strings
// are moved over, or the new tree would free them wrongly.
bool Rehome(xmlNodePtr c, xmlDocPtr doc, xmlNodePtr parent) {
  if (c->doc == doc) return true;
  // Only an element can offer namespace declarations for the moved node to bind to; a document or
  // a null parent offers none.
  xmlNodePtr nsParent = parent && parent->type == XML_ELEMENT_NODE ? parent : nullptr;
  return xmlDOMWrapAdoptNode(nullptr, c->doc, c, doc, nsParent, 0) == 0;
}

// --- the node methods shared by nodes, elements and the document ---
template <typename Base>
class NodeImpl : public RefCounted<Base> {
 public:
  NodeImpl(StatePtr s, xmlNodePtr n) : state_(std::move(s)), node_(n) { HoldNode(n); }
  // state_ is destroyed after this body, so the drop still finds the documents alive even when
  // this wrapper is the last user of the state.
  ~NodeImpl() override { DropNode(*state_, node_); }
  const StatePtr& state() const { return state_; }
  // Shared methods must ask node() and not read node_, which is null in a Document. The Document
  // looks its tree up at each call, because a load may have replaced it.
  virtual xmlNodePtr node() const { return node_; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IXMLDOMNode) { this->AddRef(); *ppv = static_cast<IXMLDOMNode*>(this); return S_OK; }
    return QueryMore(riid, ppv);
  }
  // Hook for the derived classes, called with *ppv already set to null.
  virtual HRESULT QueryMore(REFIID, void**) { return E_NOINTERFACE; }

  HRESULT get_nodeName(CString* name) override {
    xmlNodePtr n = node();
    // The document case must return before n->ns is read: an xmlDoc shares only its leading fields
    // with xmlNode.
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
  HRESULT get_nodeType(DOMNodeType* type) override {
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
  // The kinds that carry a DOM value. Elements and documents do not: reading theirs gives an empty
  // string with S_FALSE, and writing fails.
  bool HasValue() const {
    auto t = node()->type;
    return t == XML_TEXT_NODE || t == XML_CDATA_SECTION_NODE || t == XML_COMMENT_NODE || t == XML_PI_NODE || t == XML_ATTRIBUTE_NODE;
  }
  HRESULT get_nodeValue(CString* value) override {
    if (!value) return E_POINTER;
    if (!HasValue()) { value->Empty(); return S_FALSE; }
    // An attribute's value is its children's text; the other kinds hold theirs directly.
    xmlNodePtr n = node();
    *value = n->type == XML_ATTRIBUTE_NODE ? WTake(xmlNodeGetContent(n)) : W(n->content);
    return S_OK;
  }
  HRESULT put_nodeValue(const wchar_t* value) override {
    if (!HasValue()) return E_FAIL;
    std::string v = U8(value);
    xmlNodePtr n = node();
    if (n->type == XML_TEXT_NODE) {
      // The old text may be inline, interned or allocated.
      xmlChar* old = n->content;
      bool owned = old && old != reinterpret_cast<xmlChar*>(&n->properties) && !(n->doc && n->doc->dict && xmlDictOwns(n->doc->dict, old));
      // Only separately allocated text may be freed; handing the allocator an inline or interned
      // pointer would corrupt the heap.
      if (owned) xmlFree(old);
      // StoreText expects a node without content. The other two fields may hold the bytes of the
      // old inline text, and if the new text is stored elsewhere those bytes would be taken for an
      // attribute list and namespace declarations.
      n->content = nullptr;
      n->properties = nullptr;
      n->nsDef = nullptr;
      return StoreText(n, v) ? S_OK : E_OUTOFMEMORY;
    }
    xmlNodeSetContent(n, nullptr);
    xmlNodeAddContent(n, X(v));
    return S_OK;
  }
  HRESULT get_text(CString* text) override {
    if (!text) return E_POINTER;
    xmlNodePtr n = node();
    // A document's text is that of its root element; a document without a root gives an empty
    // string.
    if (n->type == XML_DOCUMENT_NODE) n = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(n));
    // An element holding one text node (the usual field) is read without gathering a copy.
    xmlNodePtr only = n && n->type == XML_ELEMENT_NODE && n->children == n->last ? n->children : nullptr;
    if (only && only->type == XML_TEXT_NODE) *text = W(only->content);
    else *text = n ? WTake(xmlNodeGetContent(n)) : CString();
    return S_OK;
  }
  HRESULT put_text(const wchar_t* text) override {
    xmlNodePtr n = node();
    // Refused, since replacing a document's children with bare text would leave it without a root
    // element.
    if (n->type == XML_DOCUMENT_NODE) return E_FAIL;
    std::string v = U8(text);
    if (n->type == XML_ELEMENT_NODE) {
      // Children go to the orphans so that handed-out wrappers stay valid.
      while (xmlNodePtr c = n->children) Discard(*state_, c);
      // Empty text leaves the element without children. The list has just been cleared, so
      // xmlAddChild finds no neighbouring text to merge the new node into.
      if (!v.empty()) xmlAddChild(n, NewTextNode(n->doc, v));
      return S_OK;
    }
    return put_nodeValue(text);
  }
  HRESULT get_nodeTypedValue(CString* value) override {
    if (!value) return E_POINTER;
    if (HasValue()) return get_nodeValue(value);
    return get_text(value);
  }
  HRESULT put_nodeTypedValue(const wchar_t* value) override { return put_text(value); }
  HRESULT put_nodeTypedValue(LONG value) override {
    return put_text(CString(std::to_wstring(value).c_str()));
  }
  // Goes through NumberText, so 2.5 is stored as "2.5" even where the locale uses a decimal comma.
  HRESULT put_nodeTypedValue(double value) override {
    return put_text(CString(Utf8ToWide(NumberText(value)).c_str()));
  }
  HRESULT get_xml(CString* xml) override {
    if (!xml) return E_POINTER;
    *xml = CString(Utf8ToWide(SerializeNode(node())).c_str());
    return S_OK;
  }

  HRESULT Nav(xmlNodePtr n, IXMLDOMNode** out) {
    if (!out) return E_POINTER;
    *out = n ? WrapNode(state_, n) : nullptr;
    return n ? S_OK : S_FALSE;
  }
  // libxml2 links an attribute to its element, its neighbours and its value's text nodes through
  // the ordinary pointers. The DOM gives attributes no parent or siblings, so the navigation
  // methods return nothing for them.
  bool IsAttr() const { return node()->type == XML_ATTRIBUTE_NODE; }
  HRESULT get_parentNode(IXMLDOMNode** out) override { return Nav(IsAttr() ? nullptr : node()->parent, out); }
  HRESULT get_firstChild(IXMLDOMNode** out) override { return Nav(IsAttr() ? nullptr : node()->children, out); }
  HRESULT get_lastChild(IXMLDOMNode** out) override { return Nav(IsAttr() ? nullptr : node()->last, out); }
  HRESULT get_previousSibling(IXMLDOMNode** out) override { return Nav(IsAttr() ? nullptr : node()->prev, out); }
  HRESULT get_nextSibling(IXMLDOMNode** out) override { return Nav(IsAttr() ? nullptr : node()->next, out); }
  HRESULT get_childNodes(IXMLDOMNodeList** out) override {
    std::vector<xmlNodePtr> v;
    if (!IsAttr())
      for (xmlNodePtr c = node()->children; c; c = c->next) v.push_back(c);
    // An attribute or a childless node gives an empty list with S_OK, not S_FALSE.
    return Out<IXMLDOMNodeList>(out, new NodeList(state_, std::move(v)));
  }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (node()->type != XML_ELEMENT_NODE) return S_FALSE;
    *out = new AttributeMap(state_, node());
    return S_OK;
  }
  HRESULT get_ownerDocument(IXMLDOMDocument** out) override;
  HRESULT hasChildNodes(VARIANT_BOOL* has) override {
    if (!has) return E_POINTER;
    *has = (!IsAttr() && node()->children) ? VARIANT_TRUE : VARIANT_FALSE;
    return *has ? S_OK : S_FALSE;
  }

  // Climbs from the target through its parents. insertBefore uses it to refuse putting a node
  // inside itself or its own descendant, which would cut a loop off from the tree.
  bool IsAncestorOrSelf(xmlNodePtr maybe, xmlNodePtr of) {
    for (xmlNodePtr p = of; p; p = p->parent)
      if (p == maybe) return true;
    return false;
  }
  HRESULT insertBefore(IXMLDOMNode* child, IXMLDOMNode* refChild, IXMLDOMNode** out) override {
    if (out) *out = nullptr;
    xmlNodePtr parent = node();
    xmlNodePtr c = Unwrap(child, state_);
    if (!c || c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE || IsAttr()) return E_INVALIDARG;
    if (IsAncestorOrSelf(c, parent)) return E_INVALIDARG;
    xmlNodePtr ref = nullptr;
    if (refChild) {
      ref = Unwrap(refChild, state_);
      if (!ref || ref->parent != parent) return E_INVALIDARG;
    }
    if (parent->type == XML_DOCUMENT_NODE && c->type == XML_ELEMENT_NODE && xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(parent)))
      return E_FAIL;  // one document element only
    if (ref == c) {  // already in place; relinking it before itself would make a loop
      if (out) *out = WrapNode(state_, c);
      return S_OK;
    }
    // A node already in the tree is moved. From here until it is linked nobody owns it, so the
    // failure path below has to adopt it.
    if (c->parent) xmlUnlinkNode(c);
    if (!Rehome(c, state_->doc, parent)) {
      state_->Adopt(c);
      return E_FAIL;
    }
    // The tree owns the node from now on; leaving it among the orphans would free it twice.
    state_->Linked(c);
    // Text nodes must not merge with their neighbours: the indentation rule counts them.
    if (ref) {
      // Linked by hand because libxml2's own insertion calls may merge adjacent text and free the
      // node a wrapper still holds. Both neighbours, or the parent's first and last pointers at
      // the ends, must be updated together.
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
    // This also works for a document as parent, since xmlDoc begins with the same link fields as
    // xmlNode.
    c->parent = parent;
    if (out) *out = WrapNode(state_, c);
    return S_OK;
  }
  HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** out) override { return insertBefore(child, nullptr, out); }
  HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
    if (out) *out = nullptr;
    xmlNodePtr c = Unwrap(child, state_);
    // Attributes are excluded by kind, because their parent pointer does name this element;
    // removeAttribute is the way to detach them.
    if (!c || c->parent != node() || c->type == XML_ATTRIBUTE_NODE) return E_INVALIDARG;
    xmlUnlinkNode(c);
    state_->Adopt(c);
    if (out) *out = WrapNode(state_, c);
    return S_OK;
  }

  HRESULT Select(const wchar_t* xpath, std::vector<xmlNodePtr>* found) {
    if (!xpath) return E_INVALIDARG;
    xmlXPathContextPtr ctx = xmlXPathNewContext(state_->doc);
    if (!ctx) return E_FAIL;
    // Relative paths start at this node, while absolute ones start at the root of the current
    // document. No prefixes are registered, so an expression such as a:b cannot be evaluated and
    // ends as E_FAIL.
    ctx->node = node();
    std::string expr = U8(xpath);
    // Keeps XPath errors from being printed; the caller sees them as E_FAIL. The handler is taken
    // off again right after the evaluation.
    xmlSetStructuredErrorFunc(nullptr, [](void*, xmlErrorPtr) {});
    xmlXPathObjectPtr res = xmlXPathEvalExpression(X(expr), ctx);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    HRESULT hr = E_FAIL;
    if (res) {
      hr = S_OK;
      // An empty result may come without a node table; that is still S_OK with nothing found.
      if (res->type == XPATH_NODESET && res->nodesetval) {
        for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
          xmlNodePtr n = res->nodesetval->nodeTab[i];
          // Namespace entries are xmlNs structures, not xmlNode, and belong to the XPath result,
          // so a wrapper around one would outlive it.
          if (n->type == XML_NAMESPACE_DECL) continue;
          found->push_back(n);
        }
      } else if (res->type != XPATH_NODESET) {
        // For example count(//a), which yields a number.
        hr = E_FAIL;  // not a node-set expression
      }
      xmlXPathFreeObject(res);
    }
    xmlXPathFreeContext(ctx);
    return hr;
  }
  HRESULT selectSingleNode(const wchar_t* xpath, IXMLDOMNode** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::vector<xmlNodePtr> found;
    HRESULT hr = Select(xpath, &found);
    if (FAILED(hr)) return hr;
    // No match is S_FALSE with a null node, distinct from the failure code of a bad expression.
    if (found.empty()) return S_FALSE;
    *out = WrapNode(state_, found.front());
    return S_OK;
  }
  HRESULT selectNodes(const wchar_t* xpath, IXMLDOMNodeList** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::vector<xmlNodePtr> found;
    HRESULT hr = Select(xpath, &found);
    if (FAILED(hr)) return hr;
    *out = new NodeList(state_, std::move(found));
    return S_OK;
  }

  HRESULT transformNode(IXMLDOMNode* stylesheet, CString* output) override {
    if (!output) return E_POINTER;
    xmlDocPtr result = nullptr;
    xsltStylesheetPtr sheet = nullptr;
    HRESULT hr = Transform(state_, node(), stylesheet, &result, &sheet);
    // On failure Transform has already released everything, so there is nothing to free here.
    if (FAILED(hr)) return hr;
    xmlChar* text = nullptr;
    int len = 0;
    std::string s;
    // The stylesheet is still needed at this point: its output settings decide how the result is
    // written. An empty result is not an error and gives an empty string.
    if (xsltSaveResultToString(&text, &len, result, sheet) == 0 && text) s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(len));
    xmlFree(text);
    xmlFreeDoc(result);
    xsltFreeStylesheet(sheet);
    *output = CString(Utf8ToWide(s).c_str());
    return S_OK;
  }
  HRESULT transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* output) override;

 protected:
  StatePtr state_;
  xmlNodePtr node_;
};


// One class serves every kind of node except the document. It always has the element methods, but
// QueryMore grants the element interface only to real elements, and the attribute methods check
// the type again themselves.
class Node final : public NodeImpl<IXMLDOMElement> {
 public:
  using NodeImpl::NodeImpl;
  HRESULT QueryMore(REFIID riid, void** ppv) override {
    if (riid == IID_IXMLDOMElement && node_->type == XML_ELEMENT_NODE) {
      AddRef();
      *ppv = static_cast<IXMLDOMElement*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT get_tagName(CString* name) override { return get_nodeName(name); }
  HRESULT getAttribute(const wchar_t* name, CString* value) override {
    if (!value) return E_POINTER;
    value->Empty();
    if (node_->type != XML_ELEMENT_NODE || !name) return E_FAIL;
    std::string n = U8(name);
    // Matches the local name whatever the namespace, so "href" also finds xlink:href. The loop
    // below handles a name given with its prefix.
    xmlChar* v = xmlGetProp(node_, X(n));
    if (!v) {
      // A prefixed name is looked up as written.
      for (xmlAttrPtr a = node_->properties; a; a = a->next) {
        if (!a->ns || !a->ns->prefix) continue;
        std::string full = std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":" + reinterpret_cast<const char*>(a->name);
        if (full == n) { *value = WTake(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a))); return S_OK; }
      }
      // A missing attribute gives an empty string with S_FALSE; one that is present but empty
      // gives the same string with S_OK.
      return S_FALSE;
    }
    *value = WTake(v);
    return S_OK;
  }
  HRESULT setAttribute(const wchar_t* name, const wchar_t* value) override {
    if (node_->type != XML_ELEMENT_NODE || !name || !*name) return E_FAIL;
    std::string n = U8(name);
    // Refuses names that could not be written as XML, such as "a b" or "1a". Zero means that
    // blanks around the name are not tolerated either.
    if (xmlValidateName(X(n), 0) != 0) return E_FAIL;
    // Existing attributes keep their place, so handed-out attribute nodes stay valid.
    xmlAttrPtr a = xmlHasProp(node_, X(n));
    std::string v = U8(value);
    if (a) {
      xmlNodePtr an = reinterpret_cast<xmlNodePtr>(a);
      while (xmlNodePtr c = an->children) Discard(*state_, c);
      // The value is stored as plain text, so an ampersand in it stays a character and is not read
      // as the start of an entity.
      xmlAddChild(an, xmlNewDocText(node_->doc, X(v)));
      return S_OK;
    }
    return xmlNewProp(node_, X(n), X(v)) ? S_OK : E_FAIL;
  }
  HRESULT removeAttribute(const wchar_t* name) override {
    if (node_->type != XML_ELEMENT_NODE || !name) return E_FAIL;
    xmlAttrPtr a = xmlHasProp(node_, X(U8(name)));
    if (!a) return S_FALSE;
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    // The detached attribute is kept, so a wrapper obtained earlier still works. A later
    // setAttribute of the same name makes a new attribute and does not bring this one back.
    state_->Adopt(reinterpret_cast<xmlNodePtr>(a));
    return S_OK;
  }
};

class Document final : public NodeImpl<IXMLDOMDocument> {
 public:
  // Passes a null node, which HoldNode and DropNode ignore: the document's lifetime hangs on the
  // shared state and not on a node count.
  explicit Document(StatePtr s) : NodeImpl(std::move(s), nullptr) {}
  xmlNodePtr node() const override { return reinterpret_cast<xmlNodePtr>(state_->doc); }

  HRESULT Loaded(xmlDocPtr fresh, VARIANT_BOOL* ok) {
    if (ok) *ok = fresh ? VARIANT_TRUE : VARIANT_FALSE;
    if (!fresh) {
      // A failed parse leaves a new empty document, not the previous content. The caller gets
      // S_FALSE and a false flag, while nodes handed out earlier stay valid in the retired tree.
      state_->Replace(DocState::NewDocument());
      return S_FALSE;
    }
    // Done before the tree is published, while no wrapper can point at a node that gets freed.
    StripBlanks(reinterpret_cast<xmlNodePtr>(fresh), state_->preserveWhiteSpace);
    state_->Replace(fresh);
    return S_OK;
  }
  // Without preserveWhiteSpace the parser drops most blank text itself; StripBlanks the rest.
  int Options() const { return kParseOptions | XML_PARSE_COMPACT | (state_->preserveWhiteSpace ? 0 : XML_PARSE_NOBLANKS); }
  HRESULT load(const wchar_t* path, VARIANT_BOOL* ok) override {
    if (!path) return E_INVALIDARG;
    return Loaded(xmlReadFile(U8(path).c_str(), nullptr, Options()), ok);
  }
  HRESULT loadXML(const wchar_t* text, VARIANT_BOOL* ok) override {
    if (!text) return E_INVALIDARG;
    std::string s = U8(text);
    // The text has just been converted, so the encoding is stated outright. Otherwise a
    // declaration inside it, such as encoding="UTF-16", would make the parser misread the UTF-8
    // bytes.
    return Loaded(xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, "UTF-8", Options()), ok);
  }
  HRESULT loadBytes(const void* data, size_t size, VARIANT_BOOL* ok) override {
    if (!data && size) return E_INVALIDARG;
    // xmlReadMemory takes its size as an int, so anything larger is refused before the cast.
    if (size > 0x7FFFFFFF) return E_INVALIDARG;
    // No encoding is given: the parser finds it from the byte order mark or the declaration. Null
    // data of size zero is allowed and ends like any failed parse.
    return Loaded(xmlReadMemory(static_cast<const char*>(data ? data : ""), static_cast<int>(size), nullptr, nullptr, Options()), ok);
  }
  // Accepted and ignored, because the load methods return only when the parse is finished.
  HRESULT put_async(VARIANT_BOOL) override { return S_OK; }
  HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) override {
    // Takes effect at the next load; the tree already in place is not changed.
    state_->preserveWhiteSpace = preserve != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_validateOnParse(VARIANT_BOOL) override { return S_OK; }
  // External resources are never resolved; asking for them is refused.
  HRESULT put_resolveExternals(VARIANT_BOOL resolve) override { return resolve ? E_FAIL : S_OK; }

  HRESULT saveBytes(std::string* bytes) override {
    if (!bytes) return E_POINTER;
    xmlDocPtr doc = state_->doc;
    std::string text;
    bool utf16 = false;
    bool declared = false;
    for (xmlNodePtr c = doc->children; c; c = c->next) {
      // A declaration exists as a node only if it was made with createProcessingInstruction. The
      // parser does not keep one in the tree; it records just the encoding in the document.
      if (c->type == XML_PI_NODE && xmlStrEqual(c->name, BAD_CAST "xml")) {
        std::string data = c->content ? reinterpret_cast<const char*>(c->content) : "";
        std::string lower = data;
        for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        utf16 = lower.find("utf-16") != std::string::npos;
        declared = true;
      }
    }
    // Builds a declaration from the recorded encoding, but only if no such node exists, as two
    // declarations would not be well-formed. With neither, the output starts directly with the
    // first node.
    if (!declared && doc->encoding) {
      std::string enc = reinterpret_cast<const char*>(doc->encoding);
      std::string lower = enc;
      for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      utf16 = lower.find("utf-16") != std::string::npos;
      text = "<?xml version=\"1.0\" encoding=\"" + enc + "\"?>";
    }
    for (xmlNodePtr c = doc->children; c; c = c->next) {
      if (!text.empty()) text += "\n";
      SerializeNodeTo(c, &text);
    }
    if (!text.empty()) text += "\n";
    // The text has been UTF-8 so far; this puts the little-endian byte order mark in front and
    // converts the rest.
    if (utf16) *bytes = std::string("\xFF\xFE") + Utf8ToUtf16Le(text);
    else *bytes = std::move(text);
    return S_OK;
  }
  HRESULT save(const wchar_t* path) override {
    if (!path || !*path) return E_INVALIDARG;
    std::string bytes;
    // The bytes are built before the file is opened, so a failure here leaves an existing file
    // untouched.
    HRESULT hr = saveBytes(&bytes);
    if (FAILED(hr)) return hr;
    FILE* f = std::fopen(U8(path).c_str(), "wb");
    if (!f) return E_ACCESSDENIED;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing writes out what is still buffered, so a full disk may show only here. fclose stands
    // first in the condition so that it runs even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    return ok ? S_OK : E_FAIL;
  }

  HRESULT get_documentElement(IXMLDOMElement** root) override {
    if (!root) return E_POINTER;
    xmlNodePtr r = xmlDocGetRootElement(state_->doc);
    *root = r ? static_cast<IXMLDOMElement*>(new Node(state_, r)) : nullptr;
    return r ? S_OK : S_FALSE;
  }
  HRESULT putref_documentElement(IXMLDOMElement* root) override {
    xmlNodePtr r = Unwrap(root, state_);
    if (!r || r->type != XML_ELEMENT_NODE) return E_INVALIDARG;
    // The node may lie inside the current root, so it is taken out before that root is replaced.
    if (r->parent) xmlUnlinkNode(r);
    if (!Rehome(r, state_->doc, nullptr)) {
      state_->Adopt(r);
      return E_FAIL;
    }
    state_->Linked(r);
    xmlNodePtr old = xmlDocSetRootElement(state_->doc, r);
    // libxml2 hands back the replaced root unlinked, and the orphans must own it from then on.
    // Comments and processing instructions beside the root stay where they are.
    if (old && old != r) state_->Adopt(old);
    return S_OK;
  }
  HRESULT createElement(const wchar_t* name, IXMLDOMElement** element) override {
    if (!element) return E_POINTER;
    *element = nullptr;
    std::string n = U8(name);
    if (n.empty() || xmlValidateName(X(n), 0) != 0) return E_FAIL;
    xmlNodePtr e = xmlNewDocNode(state_->doc, nullptr, X(n), nullptr);
    if (!e) return E_OUTOFMEMORY;
    // A new node has no parent, so the orphans own it until insertBefore or putref_documentElement
    // links it. If that never happens it is freed with the DocState.
    state_->Adopt(e);
    *element = new Node(state_, e);
    return S_OK;
  }
  HRESULT createTextNode(const wchar_t* text, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    std::string t = U8(text);
    xmlNodePtr n = NewTextNode(state_->doc, t);
    if (!n) return E_OUTOFMEMORY;
    // An unused text node does not have to wait for the document: releasing its last wrapper frees
    // it through DropNode.
    state_->Adopt(n);
    *node = new Node(state_, n);
    return S_OK;
  }
  HRESULT createComment(const wchar_t* text, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    xmlNodePtr n = xmlNewDocComment(state_->doc, X(U8(text)));
    if (!n) return E_OUTOFMEMORY;
    state_->Adopt(n);
    *node = new Node(state_, n);
    return S_OK;
  }
  HRESULT createProcessingInstruction(const wchar_t* target, const wchar_t* data, IXMLDOMNode** node) override {
    if (!node) return E_POINTER;
    *node = nullptr;
    std::string t = U8(target);
    // The target "xml" is let through, and saveBytes later treats such a node as the declaration.
    if (t.empty()) return E_FAIL;
    xmlNodePtr n = xmlNewDocPI(state_->doc, X(t), X(U8(data)));
    if (!n) return E_OUTOFMEMORY;
    state_->Adopt(n);
    *node = new Node(state_, n);
    return S_OK;
  }
  HRESULT QueryMore(REFIID riid, void** ppv) override {
    if (riid == IID_IXMLDOMDocument) {
      AddRef();
      *ppv = static_cast<IXMLDOMDocument*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
};

template <typename Base>
HRESULT NodeImpl<Base>::get_ownerDocument(IXMLDOMDocument** out) {
  // Defined down here because it needs the complete Document class. The new wrapper shares this
  // state, so a load through it also shows in every other Document wrapper of that state.
  if (!out) return E_POINTER;
  *out = new Document(state_);
  return S_OK;
}

// The libxml2 node behind a DOM node of the same document; null for a foreign one.
// Both classes are final, so an exact type test does what a dynamic_cast would, for less.
xmlNodePtr Unwrap(IXMLDOMNode* node, const StatePtr& state) {
  // Must come first: typeid on a dereferenced null pointer throws.
  if (!node) return nullptr;
  const std::type_info& type = typeid(*node);
  if (type == typeid(Node)) {
    auto* n = static_cast<Node*>(node);
    // Nodes in a retired tree share the state and pass this test; Rehome moves them to the current
    // tree before they are linked.
    return n->state() == state ? n->node() : nullptr;
  }
  if (type == typeid(Document)) {
    auto* d = static_cast<Document*>(node);
    return d->state() == state ? d->node() : nullptr;
  }
  return nullptr;
}

// Makes a new object each time, with one reference that the caller owns. Two wrappers of the same
// node therefore have different addresses, and comparing interface pointers does not compare
// nodes.
IXMLDOMNode* WrapNode(const StatePtr& state, xmlNodePtr node) {
  if (node->type == XML_DOCUMENT_NODE) return new Document(state);
  return new Node(state, node);
}

HRESULT Transform(const StatePtr& state, xmlNodePtr node, IXMLDOMNode* stylesheet, xmlDocPtr* result, xsltStylesheetPtr* sheetOut) {
  InitLibraries();
  if (!stylesheet) return E_INVALIDARG;
  xmlNodePtr sheetNode = nullptr;
  // Unwrap would turn away nodes of another document, and a stylesheet normally is one, so the
  // class is tested directly.
  if (auto* n = dynamic_cast<Node*>(stylesheet)) sheetNode = n->node();
  else if (auto* d = dynamic_cast<Document*>(stylesheet)) sheetNode = d->node();
  if (!sheetNode) return E_INVALIDARG;
  // The stylesheet parser takes its document over, so it gets a copy.
  xmlDocPtr sheetDoc = nullptr;
  if (sheetNode->type == XML_DOCUMENT_NODE) {
    sheetDoc = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(sheetNode), 1);
  } else {
    // A single node given as stylesheet is copied in as the root of a document of its own.
    sheetDoc = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(sheetDoc, xmlDocCopyNode(sheetNode, sheetDoc, 1));
  }
  if (!sheetDoc) return E_OUTOFMEMORY;
  xsltStylesheetPtr sheet = xsltParseStylesheetDoc(sheetDoc);
  if (!sheet) {
    // After a failed parse the copy is still ours to free; after a successful one it belongs to
    // the sheet and goes with it.
    xmlFreeDoc(sheetDoc);
    return E_FAIL;
  }
  xmlDocPtr source = state->doc;
  xmlDocPtr temp = nullptr;
  if (node->type != XML_DOCUMENT_NODE) {
    // A node other than a document is copied into a document of its own, so "/" in the stylesheet
    // stands above that node alone and its ancestors and siblings are out of reach.
    temp = xmlNewDoc(BAD_CAST "1.0");
    xmlDocSetRootElement(temp, xmlDocCopyNode(node, temp, 1));
    source = temp;
  }
  xsltTransformContextPtr tctx = xsltNewTransformContext(sheet, source);
  xmlDocPtr res = nullptr;
  if (tctx) {
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), tctx);
    res = xsltApplyStylesheetUser(sheet, source, nullptr, nullptr, nullptr, tctx);
    // An error, or a message that terminates the transform, can leave a partly built result; it is
    // dropped so that the caller gets a whole result or none.
    if (tctx->state != XSLT_STATE_OK && res) {
      xmlFreeDoc(res);
      res = nullptr;
    }
    xsltFreeTransformContext(tctx);
  }
  // Freed only after the context, which refers to the source tree.
  if (temp) xmlFreeDoc(temp);
  if (!res) {
    xsltFreeStylesheet(sheet);
    return E_FAIL;
  }
  *result = res;
  *sheetOut = sheet;
  // The caller now owns both the result and the sheet and must free each of them.
  return S_OK;
}

template <typename Base>
HRESULT NodeImpl<Base>::transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* output) {
  // A null output, or one of another class, fails the cast and is refused before any work is done.
  auto* out = dynamic_cast<Document*>(output);
  if (!out) return E_INVALIDARG;
  xmlDocPtr result = nullptr;
  xsltStylesheetPtr sheet = nullptr;
  HRESULT hr = Transform(state_, node(), stylesheet, &result, &sheet);
  if (FAILED(hr)) return hr;
  // Not needed any more, since nothing is serialized here.
  xsltFreeStylesheet(sheet);
  // The output may be the very document that was transformed: its old tree is only retired, so
  // this node stays valid.
  out->state()->Replace(result);
  return S_OK;
}

}  // namespace

// The caller receives the only reference. Every wrapper made later shares the same state, so the
// trees live until the last wrapper, list or map is released, even if that is long after this
// document object.
HRESULT CreateXMLDOMDocument(IXMLDOMDocument** doc) {
  if (!doc) return E_POINTER;
  InitLibraries();
  auto state = std::make_shared<DocState>();
  if (!state->doc) {
    *doc = nullptr;
    return E_OUTOFMEMORY;
  }
  *doc = new Document(std::move(state));
  return S_OK;
}
