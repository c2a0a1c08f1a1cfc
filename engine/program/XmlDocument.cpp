// XmlDocument.cpp: reader, writer and node readers over the DOM substitute.
#include "engine/program/XmlDocument.h"

#include "engine/core/TextUtil.h"

namespace ZANTITV::PROGRAM {

// Wraps one DOM document that is either read or written, with m_State telling which: 0 for neither
// yet, 1 after loading, 2 after Create. Reading runs Load or LoadBytes, SelectRoot, then NextChild
// until IsChildrenEnd. Writing runs Create, then making and appending elements, then Save or
// SaveBytes. The object releases its document, root and child list here, while nodes and elements
// it returns are the caller's to release. The free functions at the end read single nodes and turn
// failures into empty text.
XmlDocument::~XmlDocument() {
  if (m_pChildren) m_pChildren->Release();
  if (m_pRoot) m_pRoot->Release();
  if (m_pDocument) m_pDocument->Release();
}

bool XmlDocument::EnsureDocument() {
  // An existing document is reused, so a load that failed can be tried again on the same object.
  return m_pDocument || SUCCEEDED(CreateXMLDOMDocument(&m_pDocument));
}

bool XmlDocument::Loaded(bool ok) {
  if (!ok) return false;
  // Reached on success alone; a failed load leaves the state at 0, and SelectRoot keeps refusing.
  m_State = 1;
  return true;
}

bool XmlDocument::Load(const wchar_t* path) {
  if (m_State != 0 || !path || !EnsureDocument()) return false;
  VARIANT_BOOL ok = VARIANT_FALSE;
  return Loaded(m_pDocument->load(path, &ok) == S_OK && ok == VARIANT_TRUE);
}

bool XmlDocument::LoadBytes(const std::string& bytes) {
  if (m_State != 0 || !EnsureDocument()) return false;
  VARIANT_BOOL ok = VARIANT_FALSE;
  return Loaded(m_pDocument->loadBytes(bytes.data(), bytes.size(), &ok) == S_OK && ok == VARIANT_TRUE);
}

bool XmlDocument::SelectRoot(const wchar_t* name) {
  if (m_State != 1 || !name) return false;
  CComPtr<IXMLDOMElement> root;
  // A document without a root answers S_FALSE and a null pointer, so testing for S_OK protects the
  // use of root below.
  if (m_pDocument->get_documentElement(&root) != S_OK) return false;
  CString rootName;
  if (FAILED(root->get_nodeName(&rootName)) || rootName != name) return false;
  CComPtr<IXMLDOMNodeList> children;
  if (root->get_childNodes(&children) != S_OK) return false;
  LONG count = 0;
  children->get_length(&count);
  // The old root and list are let go after every lookup has succeeded, so a wrong name keeps the
  // previous selection and position.
  if (m_pRoot) m_pRoot->Release();
  if (m_pChildren) m_pChildren->Release();
  m_pRoot = root.Detach();
  m_pChildren = children.Detach();
  m_ChildCount = count;
  // Selecting the same root again therefore starts its children over.
  m_NextIndex = 0;
  return true;
}

bool XmlDocument::IsChildrenEnd() const {
  // Also true before SelectRoot has succeeded, so a reading loop then ends at once.
  return m_State != 1 || !m_pDocument || !m_pRoot || !m_pChildren || m_ChildCount == 0 || m_NextIndex >= m_ChildCount;
}

IXMLDOMNode* XmlDocument::NextChild() {
  if (IsChildrenEnd()) return nullptr;
  IXMLDOMNode* node = nullptr;
  // The index moves on even when get_item fails, so a loop cannot stick at one child. The caller
  // receives the node's reference.
  m_pChildren->get_item(m_NextIndex++, &node);
  return node;
}

bool XmlDocument::Create(const wchar_t* rootName) {
  // Once a document is loaded or created, the call changes nothing and ignores rootName.
  if (m_State != 0) return true;
  if (!EnsureDocument()) return false;
  CComPtr<IXMLDOMNode> pi;
  // Appended before the root, since an XML declaration must come first. A failure here does not
  // stop the creation.
  if (SUCCEEDED(m_pDocument->createProcessingInstruction(L"xml", L"version='1.0' encoding='utf-8'", &pi)))
    m_pDocument->appendChild(pi.p, nullptr);
  CComPtr<IXMLDOMElement> root;
  if (m_pDocument->createElement(rootName, &root) != S_OK) return false;
  if (FAILED(m_pDocument->putref_documentElement(root.p))) return false;
  AppendText(root.p, L"\n");
  // No release is needed first: SelectRoot works in state 1 alone, so m_pRoot is not yet set in
  // state 0.
  m_pRoot = root.Detach();
  m_State = 2;
  return true;
}

bool XmlDocument::SetAttribute(IXMLDOMElement* element, const wchar_t* name, const wchar_t* value) {
  // State 2 is required, so attributes of a loaded document cannot be changed through this method.
  if (m_State != 2 || !m_pDocument || !element) return false;
  return element->setAttribute(name, value ? value : L"") == S_OK;
}

// The element belongs to no parent yet; it appears in the output after AppendChild places it. The
// caller owns the returned reference.
IXMLDOMElement* XmlDocument::CreateElement(const wchar_t* name) {
  if (!m_pDocument) return nullptr;
  IXMLDOMElement* element = nullptr;
  if (m_pDocument->createElement(name, &element) != S_OK) return nullptr;
  AppendText(element, L"\n");
  return element;
}

IXMLDOMElement* XmlDocument::CreateTextElement(const wchar_t* name, const wchar_t* text) {
  // The text replaces the line break CreateElement would add, so none is made.
  if (!m_pDocument) return nullptr;
  IXMLDOMElement* element = nullptr;
  if (m_pDocument->createElement(name, &element) != S_OK) return nullptr;
  element->put_text(text ? text : L"");
  return element;
}

bool XmlDocument::AppendText(IXMLDOMNode* node, const wchar_t* text) {
  if (!m_pDocument || !node) return false;
  CComPtr<IXMLDOMNode> t;
  if (m_pDocument->createTextNode(text, &t) != S_OK) return false;
  // The tree holds its own reference to the text node, so t may drop its one on return.
  return node->appendChild(t.p, nullptr) == S_OK;
}

bool XmlDocument::AppendChild(IXMLDOMNode* parent, IXMLDOMNode* child, int depth) {
  if (!m_pDocument || !parent || !child) return false;
  // The DOM lays the indentation out in one call: the same nodes as spelling it out with
  // lastChild, nodeValue and insertBefore, without a wrapper for every step.
  return zplatform::xml::AppendIndented(parent, child, depth) == S_OK;
}

bool XmlDocument::AddChildElement(IXMLDOMNode* parent, const wchar_t* name, const wchar_t* text, int depth) {
  CComPtr<IXMLDOMElement> element;
  // Attach takes over the reference without adding one, so it is released on return whether or not
  // the element was appended.
  element.Attach(CreateTextElement(name, text));
  return element && AppendChild(parent, element.p, depth);
}

bool XmlDocument::Save(const wchar_t* path) {
  // The state is not tested, so a loaded document can be saved as well as a created one.
  return m_pDocument && path && m_pDocument->save(path) == S_OK;
}

bool XmlDocument::SaveBytes(std::string* bytes) {
  return m_pDocument && bytes && m_pDocument->saveBytes(bytes) == S_OK;
}

// --- node readers ---

CString GetXmlNodeName(IXMLDOMNode* node) {
  CString name;
  if (!node || FAILED(node->get_nodeName(&name))) return CString();
  return name;
}

CString GetXmlNodeTypedText(IXMLDOMNode* node) {
  CString text;
  if (!node || FAILED(node->get_nodeTypedValue(&text))) return CString();
  return text;
}

int GetXmlNodeInt(IXMLDOMNode* node) { return StringToInt(GetXmlNodeTypedText(node)); }

// Numbers above zero count as true: 1 and 2 do, 0 and -1 do not.
bool GetXmlNodeBool(IXMLDOMNode* node) { return GetXmlNodeInt(node) > 0; }

CString GetXmlAttribute(IXMLDOMNode* node, const wchar_t* name) {
  if (!node || !name) return CString();
  CComPtr<IXMLDOMNamedNodeMap> attrs;
  if (node->get_attributes(&attrs) != S_OK) return CString();
  CComPtr<IXMLDOMNode> attr;
  // A missing attribute gives S_FALSE and thus empty text, the same result as an attribute that is
  // present but empty.
  if (attrs->getNamedItem(name, &attr) != S_OK) return CString();
  return GetXmlNodeTypedText(attr.p);
}

CString GetXmlAttributeAt(IXMLDOMNode* node, int index) {
  if (!node) return CString();
  CComPtr<IXMLDOMNamedNodeMap> attrs;
  if (node->get_attributes(&attrs) != S_OK) return CString();
  CComPtr<IXMLDOMNode> attr;
  if (attrs->get_item(index, &attr) != S_OK) return CString();
  return GetXmlNodeTypedText(attr.p);
}

void GetXmlChildTexts(IXMLDOMNode* node, std::vector<CString>* texts) {
  if (!node || !texts) return;
  // The lambda fetches the first child so that c can be declared in the loop head. Each child adds
  // one entry, empty if it has no readable value, so positions in texts follow the child order.
  for (CComPtr<IXMLDOMNode> c = [&] { CComPtr<IXMLDOMNode> f; node->get_firstChild(&f); return f; }(); c;) {
    texts->push_back(GetXmlNodeTypedText(c.p));
    CComPtr<IXMLDOMNode> next;
    // The sibling is fetched before c is reassigned, as the assignment releases the current node.
    c->get_nextSibling(&next);
    c = next;
  }
}

CString GetXmlChildText(IXMLDOMNode* node, const wchar_t* name) {
  if (!node || !name) return CString();
  CComPtr<IXMLDOMNode> c;
  node->get_firstChild(&c);
  while (c) {
    // Looks at direct children and stops at the first with this name, even if its text is empty.
    if (GetXmlNodeName(c.p) == name) return GetXmlNodeTypedText(c.p);
    CComPtr<IXMLDOMNode> next;
    c->get_nextSibling(&next);
    c = next;
  }
  return CString();
}

int GetXmlChildInt(IXMLDOMNode* node, const wchar_t* name) {
  CString text = GetXmlChildText(node, name);
  // A missing child and an empty one both give 0 without parsing.
  return text.IsEmpty() ? 0 : StringToInt(text);
}

}  // namespace ZANTITV::PROGRAM
