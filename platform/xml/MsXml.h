// MsXml.h: the XML DOM document, node, element, node list and attribute map, with XPath
// selection and XSLT transforms.
// Stands in for msxml2.h (IXMLDOMDocument and friends). Backed by libxml2 and libxslt; no
// libxml2 type here.
// Differs from Windows:
// - texts go in as wide C strings and come out as CString (no BSTR or VARIANT); typed values
//   are read as text and written from text, an integer or a double;
// - a document comes from CoCreateInstance(CLSID_DOMDocument) or, without COM, from
//   CreateXMLDOMDocument;
// - loading is always synchronous; external entities, DTDs and the network are never touched;
// - selectSingleNode/selectNodes speak XPath 1.0 always (no XSLPattern);
// - loadBytes/saveBytes stand in for load/save through a byte array or a stream;
// - save writes the "xml" declaration as given, then the top-level nodes separated by "\n"; a
//   declaration naming utf-16 gives UTF-16LE with its byte-order mark, anything else UTF-8
//   without one;
// - a document loaded from text or bytes, like one loaded from a file, drops whitespace-only
//   text nodes unless preserveWhiteSpace is set (xml:space and xsl:text are honoured);
// - save replaces the file whole: a failed save leaves the old file as it was;
// - the libraries' messages go to the xml debug channel (ZANTI_XML_TRACE), not to standard
//   error; async and validateOnParse are accepted and warned about once;
// - a document and every object handed out of it are used, and released, on one thread at a
//   time (the references themselves may be taken on any thread).
#pragma once

#include <string>

#include "platform/base/CString.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12
};

// {2933BF80-7B36-11D2-B20E-00C04F983E60} and its family.
inline constexpr IID IID_IXMLDOMNode = {0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMNodeList = {0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMNamedNodeMap = {0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// {F6D90F11-9C73-11D3-B32E-00C04F990BB4}: the DOM document class.
inline constexpr CLSID CLSID_DOMDocument = {0xF6D90F11, 0x9C73, 0x11D3, {0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4}};

struct IXMLDOMNodeList;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMDocument;

// Every method answers S_OK, S_FALSE for "none" (out pointer set to null), E_POINTER for a
// missing out pointer, E_INVALIDARG for a foreign or unsuitable node, E_FAIL otherwise.
// Out pointers are new references the caller releases.
struct IXMLDOMNode : IUnknown {
  // --- identity and values ---
  virtual HRESULT get_nodeName(CString* name) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  // The value of a text, attribute, comment or PI node; S_FALSE and "" for an element.
  virtual HRESULT get_nodeValue(CString* value) = 0;
  virtual HRESULT put_nodeValue(const wchar_t* value) = 0;
  // All text below the node, in document order.
  virtual HRESULT get_text(CString* text) = 0;
  // Replaces the node's children by one text node.
  virtual HRESULT put_text(const wchar_t* text) = 0;
  // Without a schema the typed value is the text.
  virtual HRESULT get_nodeTypedValue(CString* value) = 0;
  virtual HRESULT put_nodeTypedValue(const wchar_t* value) = 0;
  virtual HRESULT put_nodeTypedValue(LONG value) = 0;
  // Shortest text that reads back as the same double (19.2 stays "19.2").
  virtual HRESULT put_nodeTypedValue(double value) = 0;
  // The node and its subtree as UTF-16 text, without a declaration.
  virtual HRESULT get_xml(CString* xml) = 0;

  // --- navigation ---
  virtual HRESULT get_parentNode(IXMLDOMNode** node) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** node) = 0;
  virtual HRESULT get_lastChild(IXMLDOMNode** node) = 0;
  virtual HRESULT get_previousSibling(IXMLDOMNode** node) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** node) = 0;
  virtual HRESULT get_childNodes(IXMLDOMNodeList** list) = 0;
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** map) = 0;
  virtual HRESULT get_ownerDocument(IXMLDOMDocument** doc) = 0;
  virtual HRESULT hasChildNodes(VARIANT_BOOL* has) = 0;

  // --- editing: nodes of the same document only ---
  virtual HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** out) = 0;
  // refChild null appends.
  virtual HRESULT insertBefore(IXMLDOMNode* child, IXMLDOMNode* refChild, IXMLDOMNode** out) = 0;
  virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) = 0;

  // --- XPath 1.0 with this node as context ---
  virtual HRESULT selectSingleNode(const wchar_t* xpath, IXMLDOMNode** node) = 0;
  virtual HRESULT selectNodes(const wchar_t* xpath, IXMLDOMNodeList** list) = 0;

  // --- XSLT 1.0 (EXSLT and msxsl:node-set; no scripts, no file writes, no network, file
  // reads only below a folder given by AllowStylesheetFileReads) ---
  virtual HRESULT transformNode(IXMLDOMNode* stylesheet, CString* output) = 0;
  // The result tree replaces the content of the output document.
  virtual HRESULT transformNodeToObject(IXMLDOMNode* stylesheet, IXMLDOMDocument* output) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
  virtual HRESULT get_tagName(CString* name) = 0;
  // S_FALSE and "" when the attribute is missing; names compare exactly.
  virtual HRESULT getAttribute(const wchar_t* name, CString* value) = 0;
  virtual HRESULT setAttribute(const wchar_t* name, const wchar_t* value) = 0;
  virtual HRESULT removeAttribute(const wchar_t* name) = 0;

 protected:
  ~IXMLDOMElement() = default;
};

struct IXMLDOMNodeList : IUnknown {
  virtual HRESULT get_length(LONG* length) = 0;
  // S_FALSE and null outside 0 .. length - 1.
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
  virtual HRESULT nextNode(IXMLDOMNode** node) = 0;
  virtual HRESULT reset() = 0;

 protected:
  ~IXMLDOMNodeList() = default;
};

struct IXMLDOMNamedNodeMap : IUnknown {
  virtual HRESULT get_length(LONG* length) = 0;
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;
  virtual HRESULT getNamedItem(const wchar_t* name, IXMLDOMNode** node) = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
  // --- loading: *ok is VARIANT_FALSE and the result S_FALSE when the text does not parse;
  // the document is then empty ---
  virtual HRESULT load(const wchar_t* path, VARIANT_BOOL* ok) = 0;
  // The text's own encoding declaration is ignored, as for any string.
  virtual HRESULT loadXML(const wchar_t* text, VARIANT_BOOL* ok) = 0;
  // Bytes in any encoding the document declares or its byte-order mark shows.
  virtual HRESULT loadBytes(const void* data, size_t size, VARIANT_BOOL* ok) = 0;
  virtual HRESULT put_async(VARIANT_BOOL async) = 0;
  virtual HRESULT put_preserveWhiteSpace(VARIANT_BOOL preserve) = 0;
  virtual HRESULT put_validateOnParse(VARIANT_BOOL validate) = 0;
  virtual HRESULT put_resolveExternals(VARIANT_BOOL resolve) = 0;

  // --- saving ---
  virtual HRESULT save(const wchar_t* path) = 0;
  virtual HRESULT saveBytes(std::string* bytes) = 0;

  // --- building ---
  virtual HRESULT get_documentElement(IXMLDOMElement** root) = 0;
  virtual HRESULT putref_documentElement(IXMLDOMElement* root) = 0;
  virtual HRESULT createElement(const wchar_t* name, IXMLDOMElement** element) = 0;
  virtual HRESULT createTextNode(const wchar_t* text, IXMLDOMNode** node) = 0;
  virtual HRESULT createComment(const wchar_t* text, IXMLDOMNode** node) = 0;
  virtual HRESULT createProcessingInstruction(const wchar_t* target, const wchar_t* data, IXMLDOMNode** node) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

// A new, empty document (refcount 1), also where COM is not initialised. E_POINTER without an
// out pointer.
HRESULT CreateXMLDOMDocument(IXMLDOMDocument** doc);

namespace zplatform::xml {
// Ours, no MSXML counterpart. A style sheet reads no file by default (document(), xsl:include,
// xsl:import); this lets transforms with this style sheet read the files that lie below folder
// once links and ".." are resolved. folder null or "" withdraws it. E_INVALIDARG for a foreign
// document or a folder that does not exist.
HRESULT AllowStylesheetFileReads(IXMLDOMDocument* stylesheet, const wchar_t* folder);

// Ours, no MSXML counterpart: appends child as an indenting writer lays files out, with depth
// tabs before it, a line break after it and, for depth > 1, the parent's closing indentation
// (depth - 1 tabs) last. A last child whose value holds a tab is the previous call's closing
// indentation: it goes, unless it is already the one wanted, which then stays last. The tabs
// join the text node before them when there is one. Text nodes never merge. The same tree as
// the DOM calls that spell this out, without their wrappers. E_INVALIDARG for a foreign node,
// insertBefore's results for a child that cannot go there; nothing changes then.
HRESULT AppendIndented(IXMLDOMNode* parent, IXMLDOMNode* child, int depth);
}  // namespace zplatform::xml

DECLARE_INTERFACE_IID(IXMLDOMNode, IID_IXMLDOMNode);
DECLARE_INTERFACE_IID(IXMLDOMElement, IID_IXMLDOMElement);
DECLARE_INTERFACE_IID(IXMLDOMNodeList, IID_IXMLDOMNodeList);
DECLARE_INTERFACE_IID(IXMLDOMNamedNodeMap, IID_IXMLDOMNamedNodeMap);
DECLARE_INTERFACE_IID(IXMLDOMDocument, IID_IXMLDOMDocument);
