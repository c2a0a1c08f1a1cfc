// ProgramGroup.cpp: reading and writing the group files.
#include "engine/program/ProgramGroup.h"

#include "engine/core/TextUtil.h"
#include "engine/program/Utf16XmlFile.h"
#include "engine/program/XmlValue.h"

namespace {

using ZANTITV::PROGRAM::NewUtf16Document;
using ZANTITV::PROGRAM::SaveXmlFile;

// Turns group files into CProgramGroup trees and back. Reading goes from LoadProgramGroups to
// ParseProgramGroups, which builds groups and channels from the "group" and "UID" elements. Both
// writers, SaveProgramGroups and SaveDefault, start with NewGroupsDocument, add groups through
// AddGroup and call SaveXmlFile last, so a step that fails earlier leaves the file on disk
// untouched.
HRESULT NewGroupsDocument(CComPtr<IXMLDOMDocument>& doc, CComPtr<IXMLDOMElement>& root) {
  HRESULT hr = NewUtf16Document(doc);
  if (FAILED(hr)) return hr;
  hr = doc->createElement(L"groups", &root);
  if (FAILED(hr)) return hr;
  return root->setAttribute(L"type", L"TV");
}

HRESULT AddGroup(IXMLDOMDocument* doc, IXMLDOMElement* root, const CString& name, CComPtr<IXMLDOMElement>& group) {
  HRESULT hr = doc->createElement(L"group", &group);
  if (FAILED(hr)) return hr;
  hr = group->setAttribute(L"name", name);
  if (FAILED(hr)) return hr;
  // The group joins the root while still empty; the caller then appends its UID elements to the
  // same node.
  return root->appendChild(group.p, nullptr);
}

}  // namespace

std::unique_ptr<CProgramGroup> ParseProgramGroups(IXMLDOMDocument* document) {
  if (!document) return nullptr;
  CComPtr<IXMLDOMNode> root;
  // A search without a match gives S_FALSE, which is no failure code, so the test is against S_OK.
  // Case counts: a root "Groups" is not found.
  if (document->selectSingleNode(L"groups", &root) != S_OK) return nullptr;
  auto program = std::make_unique<CProgramGroup>();
  CComPtr<IXMLDOMNodeList> groups;
  // A root without groups gives an empty program group, not null.
  if (root->selectNodes(L"group", &groups) != S_OK) return program;
  CComPtr<IXMLDOMNode> g;
  while (groups->nextNode(&g) == S_OK) {
    auto group = std::make_unique<CChannelGroup>();
    CComPtr<IXMLDOMElement> ge;
    // Without a name attribute the group stays and its name is empty.
    if (g->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&ge)) == S_OK) ge->getAttribute(L"name", &group->m_strName);
    CComPtr<IXMLDOMNodeList> uids;
    if (g->selectNodes(L"UID", &uids) == S_OK) {
      CComPtr<IXMLDOMNode> u;
      while (uids->nextNode(&u) == S_OK) {
        auto ch = std::make_unique<CGChannelEx>();
        CString text;
        int32_t uid = -1;
        u->get_nodeTypedValue(&text);
        // " 7 " gives 7 and "abc" gives -1; the channel is kept either way, so positions in the
        // group match the file.
        ch->m_nUid = ZANTITV::PROGRAM::TextToInt32(text, &uid) ? uid : -1;
        CComPtr<IXMLDOMElement> ue;
        CString last;
        // Without the attribute m_nLastChannel keeps its initial 0.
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
  CComPtr<IXMLDOMDocument> doc = ZANTITV::PROGRAM::LoadXmlFile(path);
  return doc ? ParseProgramGroups(doc.p) : nullptr;
}

HRESULT SaveProgramGroups(const CProgramGroup* program, const CString& path) {
  if (!program) return E_POINTER;
  CComPtr<IXMLDOMDocument> doc;
  CComPtr<IXMLDOMElement> root;
  HRESULT hr = NewGroupsDocument(doc, root);
  if (FAILED(hr)) return hr;
  for (const auto& g : program->m_Groups) {
    CComPtr<IXMLDOMElement> group;
    hr = AddGroup(doc.p, root.p, g->m_strName, group);
    if (FAILED(hr)) return hr;
    for (const auto& ch : g->m_Channels) {
      CComPtr<IXMLDOMElement> uid;
      hr = doc->createElement(L"UID", &uid);
      if (FAILED(hr)) return hr;
      uid->put_nodeTypedValue(static_cast<LONG>(ch->m_nUid));
      // Zero is left out of the file and comes back as the member's initial 0.
      if (ch->m_nLastChannel) {
        CString v;
        v.Format(L"%d", ch->m_nLastChannel);
        uid->setAttribute(L"LastChannel", v);
      }
      hr = group->appendChild(uid.p, nullptr);
      if (FAILED(hr)) return hr;
    }
  }
  return SaveXmlFile(doc.p, root.p, path);
}

void CProgramGroup::SetDefaultNames(const CString& first, const CString& other) {
  m_strDefaultNames[0] = first;
  // With "Fav" and "List" the four names are "Fav", "List 1", "List 2" and "List 3".
  for (int i = 1; i < 4; ++i) m_strDefaultNames[i].Format(L"%s %d", other.GetString(), i);
}

HRESULT CProgramGroup::SaveDefault(const CString& path) const {
  CComPtr<IXMLDOMDocument> doc;
  CComPtr<IXMLDOMElement> root;
  HRESULT hr = NewGroupsDocument(doc, root);
  if (FAILED(hr)) return hr;
  // Writes the default names alone; m_Groups plays no part. Names that were not set give four
  // groups with empty names.
  for (const auto& name : m_strDefaultNames) {
    CComPtr<IXMLDOMElement> group;
    hr = AddGroup(doc.p, root.p, name, group);
    if (FAILED(hr)) return hr;
  }
  return SaveXmlFile(doc.p, root.p, path);
}
