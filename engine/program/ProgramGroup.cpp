// ProgramGroup.cpp: reading and writing the group files.
#include "engine/program/ProgramGroup.h"

#include "engine/core/TextUtil.h"
#include "engine/program/UserFolders.h"
#include "engine/program/XmlValue.h"

namespace {

using ZANTITV::PROGRAM::ReplaceFileAtomically;

HRESULT NewGroupsDocument(XmlPtr<IXMLDOMDocument>& doc, XmlPtr<IXMLDOMElement>& root) {
  HRESULT hr = CreateXMLDOMDocument(&doc);
  if (FAILED(hr)) return hr;
  XmlPtr<IXMLDOMNode> pi;
  hr = doc->createProcessingInstruction(L"xml", L"version='1.0' encoding='utf-16'", &pi);
  if (FAILED(hr)) return hr;
  doc->appendChild(pi.get(), nullptr);
  hr = doc->createElement(L"groups", &root);
  if (FAILED(hr)) return hr;
  return root->setAttribute(L"type", L"TV");
}

HRESULT AddGroup(IXMLDOMDocument* doc, IXMLDOMElement* root, const CString& name, XmlPtr<IXMLDOMElement>& group) {
  HRESULT hr = doc->createElement(L"group", &group);
  if (FAILED(hr)) return hr;
  hr = group->setAttribute(L"name", name);
  if (FAILED(hr)) return hr;
  return root->appendChild(group.get(), nullptr);
}

HRESULT Finish(IXMLDOMDocument* doc, IXMLDOMElement* root, const CString& path) {
  HRESULT hr = doc->putref_documentElement(root);
  if (FAILED(hr)) return hr;
  std::string bytes;
  hr = doc->saveBytes(&bytes);
  if (FAILED(hr)) return hr;
  return ReplaceFileAtomically(path, bytes) ? S_OK : E_FAIL;
}

}  // namespace

std::unique_ptr<CProgramGroup> ParseProgramGroups(IXMLDOMDocument* document) {
  if (!document) return nullptr;
  XmlPtr<IXMLDOMNode> root;
  if (document->selectSingleNode(L"groups", &root) != S_OK) return nullptr;
  auto program = std::make_unique<CProgramGroup>();
  XmlPtr<IXMLDOMNodeList> groups;
  if (root->selectNodes(L"group", &groups) != S_OK) return program;
  XmlPtr<IXMLDOMNode> g;
  while (groups->nextNode(&g) == S_OK) {
    auto group = std::make_unique<CChannelGroup>();
    XmlPtr<IXMLDOMElement> ge;
    if (g->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&ge)) == S_OK) ge->getAttribute(L"name", &group->m_strName);
    XmlPtr<IXMLDOMNodeList> uids;
    if (g->selectNodes(L"UID", &uids) == S_OK) {
      XmlPtr<IXMLDOMNode> u;
      while (uids->nextNode(&u) == S_OK) {
        auto ch = std::make_unique<CGChannelEx>();
        CString text;
        int32_t uid = -1;
        u->get_nodeTypedValue(&text);
        ch->m_nUid = ZANTITV::PROGRAM::TextToInt32(text, &uid) ? uid : -1;
        XmlPtr<IXMLDOMElement> ue;
        CString last;
        if (u->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&ue)) == S_OK &&
            ue->getAttribute(L"LastChannel", &last) == S_OK)
          ch->m_nLastChannel = StringToInt(last);
        group->m_Channels.push_back(std::move(ch));
      }
    }
    program->m_Groups.push_back(std::move(group));
  }
  return program;
}

std::unique_ptr<CProgramGroup> LoadProgramGroups(const CString& path) {
  XmlPtr<IXMLDOMDocument> doc;
  if (FAILED(CreateXMLDOMDocument(&doc))) return nullptr;
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (doc->load(path, &ok) != S_OK || ok != VARIANT_TRUE) return nullptr;
  return ParseProgramGroups(doc.get());
}

HRESULT SaveProgramGroups(const CProgramGroup* program, const CString& path) {
  if (!program) return E_POINTER;
  XmlPtr<IXMLDOMDocument> doc;
  XmlPtr<IXMLDOMElement> root;
  HRESULT hr = NewGroupsDocument(doc, root);
  if (FAILED(hr)) return hr;
  for (const auto& g : program->m_Groups) {
    XmlPtr<IXMLDOMElement> group;
    hr = AddGroup(doc.get(), root.get(), g->m_strName, group);
    if (FAILED(hr)) return hr;
    for (const auto& ch : g->m_Channels) {
      XmlPtr<IXMLDOMElement> uid;
      hr = doc->createElement(L"UID", &uid);
      if (FAILED(hr)) return hr;
      uid->put_nodeTypedValue(static_cast<LONG>(ch->m_nUid));
      if (ch->m_nLastChannel) {
        CString v;
        v.Format(L"%d", ch->m_nLastChannel);
        uid->setAttribute(L"LastChannel", v);
      }
      hr = group->appendChild(uid.get(), nullptr);
      if (FAILED(hr)) return hr;
    }
  }
  return Finish(doc.get(), root.get(), path);
}

HRESULT CProgramGroup::SaveDefault(const CString& path) const {
  XmlPtr<IXMLDOMDocument> doc;
  XmlPtr<IXMLDOMElement> root;
  HRESULT hr = NewGroupsDocument(doc, root);
  if (FAILED(hr)) return hr;
  for (const auto& name : m_strDefaultNames) {
    XmlPtr<IXMLDOMElement> group;
    hr = AddGroup(doc.get(), root.get(), name, group);
    if (FAILED(hr)) return hr;
  }
  return Finish(doc.get(), root.get(), path);
}
