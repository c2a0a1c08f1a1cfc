// XmlDocument.h: the small reader and writer through which programme lists and country data
// are read and written, with the node readers that go with it.
// Owned on the heap by its user and used by one thread. A reader loads, selects the root by
// name and walks the root's children; a writer creates a declaration and a root, appends
// elements with tab indentation and line breaks, and saves. Nodes handed out are new
// references that the caller releases. No operation throws; failures are results.
#pragma once

#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/xml/MsXml.h"

namespace ZANTITV::PROGRAM {

class XmlDocument {
 public:
  XmlDocument() = default;
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // --- reading (state 1) ---
  // Only from the empty state; a failed load leaves the object empty and reusable.
  bool Load(const wchar_t* path);
  // The same from the bytes of a file kept in memory.
  bool LoadBytes(const std::string& bytes);
  // The document element must carry exactly this name.
  bool SelectRoot(const wchar_t* name);
  bool IsChildrenEnd() const;
  // The next child of the root (any node type), or null at the end.
  IXMLDOMNode* NextChild();

  // --- writing (state 2) ---
  // Declaration "version='1.0' encoding='utf-8'" and the root; true and unchanged when the
  // object is not empty.
  bool Create(const wchar_t* rootName);
  IXMLDOMElement* GetRoot() const { return m_pRoot; }
  bool SetAttribute(IXMLDOMElement* element, const wchar_t* name, const wchar_t* value);
  IXMLDOMElement* CreateElement(const wchar_t* name);
  IXMLDOMElement* CreateTextElement(const wchar_t* name, const wchar_t* text);
  bool AppendText(IXMLDOMNode* node, const wchar_t* text);
  // Appends with depth tabs before the child, a line break after it and the parent's closing
  // indentation (depth - 1 tabs) last; the previous closing indentation is removed first. The
  // written text is exactly that; the tabs may join the text node before them, and a closing
  // indentation that is already the one wanted stays where it is.
  bool AppendChild(IXMLDOMNode* parent, IXMLDOMNode* child, int depth);
  bool AddChildElement(IXMLDOMNode* parent, const wchar_t* name, const wchar_t* text, int depth);
  bool Save(const wchar_t* path);
  // The saved form in memory.
  bool SaveBytes(std::string* bytes);

 private:
  bool EnsureDocument();
  bool Loaded(bool ok);

  int m_State = 0;  // 0 empty, 1 loaded, 2 created
  IXMLDOMDocument* m_pDocument = nullptr;
  IXMLDOMElement* m_pRoot = nullptr;
  IXMLDOMNodeList* m_pChildren = nullptr;
  int m_NextIndex = 0;
  int m_ChildCount = 0;
};

// --- node readers: a missing node gives the empty result ---
CString GetXmlNodeName(IXMLDOMNode* node);
CString GetXmlNodeTypedText(IXMLDOMNode* node);
int GetXmlNodeInt(IXMLDOMNode* node);
bool GetXmlNodeBool(IXMLDOMNode* node);
// Exact, case-sensitive names.
CString GetXmlAttribute(IXMLDOMNode* node, const wchar_t* name);
CString GetXmlAttributeAt(IXMLDOMNode* node, int index);
void GetXmlChildTexts(IXMLDOMNode* node, std::vector<CString>* texts);
CString GetXmlChildText(IXMLDOMNode* node, const wchar_t* name);
int GetXmlChildInt(IXMLDOMNode* node, const wchar_t* name);

}  // namespace ZANTITV::PROGRAM
