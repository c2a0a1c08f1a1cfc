// SatelliteInfo.cpp: satellite files: reading, position conversion, writing back.
#include "engine/program/SatelliteInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/program/Utf16XmlFile.h"
#include "engine/program/WholeFile.h"
#include "engine/program/XmlValue.h"
#include "platform/sys/FileApi.h"

namespace {

const wchar_t* const kPolarizations[] = {L"Horizontal", L"Vertical", L"LeftSpinWave", L"RightSpinWave"};
const wchar_t* const kFecs[] = {L"Auto", L"1/2", L"2/3", L"3/4", L"4/5", L"5/6", L"6/7",
                                L"7/8", L"1/4", L"1/3", L"2/5", L"3/5", L"8/9", L"9/10"};
constexpr double kPositionFactor = 10.0001;  // kept in both directions as the files expect

CString Text(IXMLDOMNode* node) {
  CString t;
  if (node) node->get_nodeTypedValue(&t);
  return t;
}

CComPtr<IXMLDOMNode> Select(IXMLDOMNode* from, const wchar_t* path) {
  CComPtr<IXMLDOMNode> n;
  from->selectSingleNode(path, &n);
  return n;
}

CString Attribute(IXMLDOMNode* node, const wchar_t* name) {
  CComPtr<IXMLDOMElement> e;
  CString v;
  if (node && node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&e)) == S_OK) e->getAttribute(name, &v);
  return v;
}

int Int32(IXMLDOMNode* node) {
  int32_t v = 0;
  return ZANTITV::PROGRAM::TextToInt32(Text(node), &v) ? v : 0;
}

// The number as the locale reads it ("C" here), else digits with "." as the separator.
double Degrees(const CString& text) {
  std::string s = CStringA(text).GetString();
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end && end != s.c_str() && *end == '\0') return v;
  double whole = 0, fraction = 0, scale = 0.1;
  size_t i = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) whole = whole * 10 + (s[i] - '0');
  if (i < s.size() && s[i] == '.')
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) fraction += (s[i] - '0') * scale;
  return whole + fraction;
}

HRESULT Append(IXMLDOMDocument* doc, IXMLDOMNode* parent, const wchar_t* name, const CString& text) {
  CComPtr<IXMLDOMElement> e;
  HRESULT hr = doc->createElement(name, &e);
  if (FAILED(hr)) return hr;
  e->put_nodeTypedValue(text);
  return parent->appendChild(e.p, nullptr);
}

CString Number(int v) {
  CString s;
  s.Format(L"%d", v);
  return s;
}

}  // namespace

CSatelliteInfo::CSatelliteInfo(const CSatelliteInfo& o)
    : m_bDeleted(o.m_bDeleted),
      m_bModified(o.m_bModified),
      m_nValue1(o.m_nValue1),
      m_nValue2(o.m_nValue2),
      m_nPosition(o.m_nPosition),
      m_strName(o.m_strName) {
  for (const auto& p : o.m_Programs) m_Programs.push_back(std::make_unique<CSatelliteProgram>(*p));
}

CSatelliteInfo& CSatelliteInfo::operator=(const CSatelliteInfo& o) {
  if (this == &o) return *this;
  m_strName = o.m_strName;
  m_nPosition = o.m_nPosition;
  m_nValue1 = o.m_nValue1;
  m_nValue2 = o.m_nValue2;
  m_Programs.resize(o.m_Programs.size());
  for (size_t i = 0; i < o.m_Programs.size(); ++i) {
    if (!m_Programs[i]) m_Programs[i] = std::make_unique<CSatelliteProgram>();
    *m_Programs[i] = *o.m_Programs[i];
  }
  return *this;
}

std::unique_ptr<CSatelliteInfo> ParseSatellite(IXMLDOMDocument* document) {
  if (!document) return nullptr;
  CComPtr<IXMLDOMNode> root = Select(document, L"Satellite");
  if (!root) return nullptr;
  auto sat = std::make_unique<CSatelliteInfo>();
  sat->m_strName = Attribute(root.p, L"Name");
  if (CComPtr<IXMLDOMNode> pos = Select(root.p, L"Position")) {
    CString longitude = Attribute(pos.p, L"Longitude");
    double tenths = std::trunc(Degrees(Text(pos.p)) * kPositionFactor);
    // A number no position can be (too large, infinite, not a number) leaves it at 0.
    if (std::isfinite(tenths) && std::fabs(tenths) < 1e9) {
      if (longitude == L"East") sat->m_nPosition = static_cast<int>(tenths);
      else if (longitude == L"West") sat->m_nPosition = 3600 - static_cast<int>(tenths);
    }
  }
  CComPtr<IXMLDOMNodeList> programs;
  if (root->selectNodes(L"Programs/Program", &programs) == S_OK) {
    CComPtr<IXMLDOMNode> p;
    while (programs->nextNode(&p) == S_OK) {
      auto tp = std::make_unique<CSatelliteProgram>();
      tp->m_nFrequency = Int32(Select(p.p, L"Frequency").p);
      tp->m_nSymbolRate = Int32(Select(p.p, L"SymbolRate").p);
      CString pol = Text(Select(p.p, L"Polarization").p);
      for (int i = 0; i < 4; ++i)
        if (pol == kPolarizations[i]) tp->m_nPolarization = i + 1;
      CString fec = Text(Select(p.p, L"FEC").p);
      for (int i = 0; i < 14; ++i)
        if (fec == kFecs[i]) tp->m_nFEC = i;
      sat->m_Programs.push_back(std::move(tp));
    }
  }
  return sat;
}

std::unique_ptr<CSatelliteInfo> LoadSatelliteFile(const CString& path) {
  CComPtr<IXMLDOMDocument> doc = ZANTITV::PROGRAM::LoadXmlFile(path);
  return doc ? ParseSatellite(doc.p) : nullptr;
}

std::unique_ptr<CSatelliteList> LoadSatelliteFolder(const CString& folder) {
  auto list = std::make_unique<CSatelliteList>();
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW(folder + L"*.xml", &found);
  if (search == INVALID_HANDLE_VALUE) return list;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CString path = folder + found.cFileName;
    auto sat = LoadSatelliteFile(path);
    if (!sat) continue;
    sat->m_strFilePath = path;
    auto at = std::find_if(list->begin(), list->end(), [&](const auto& s) { return s->m_nPosition > sat->m_nPosition; });
    list->insert(at, std::move(sat));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return list;
}

HRESULT SaveSatelliteFile(const CString& path, const CSatelliteInfo& sat) {
  CComPtr<IXMLDOMDocument> doc;
  HRESULT hr = ZANTITV::PROGRAM::NewUtf16Document(doc);
  if (FAILED(hr)) return hr;
  CComPtr<IXMLDOMElement> root;
  hr = doc->createElement(L"Satellite", &root);
  if (FAILED(hr)) return hr;
  root->setAttribute(L"Name", sat.m_strName);
  CComPtr<IXMLDOMElement> pos;
  hr = doc->createElement(L"Position", &pos);
  if (FAILED(hr)) return hr;
  bool west = sat.m_nPosition > 1799;
  pos->setAttribute(L"Longitude", west ? L"West" : L"East");
  pos->put_nodeTypedValue(west ? ZANTITV::PROGRAM::DoubleText(360 - sat.m_nPosition / 10.0)
                               : ZANTITV::PROGRAM::FloatText(static_cast<float>(sat.m_nPosition / 10.0)));
  root->appendChild(pos.p, nullptr);
  CComPtr<IXMLDOMElement> programs;
  hr = doc->createElement(L"Programs", &programs);
  if (FAILED(hr)) return hr;
  for (const auto& tp : sat.m_Programs) {
    CComPtr<IXMLDOMElement> p;
    hr = doc->createElement(L"Program", &p);
    if (FAILED(hr)) return hr;
    int pol = tp->m_nPolarization >= 1 && tp->m_nPolarization <= 4 ? tp->m_nPolarization : 1;
    int fec = tp->m_nFEC >= 1 && tp->m_nFEC <= 13 ? tp->m_nFEC : 0;
    if (FAILED(hr = Append(doc.p, p.p, L"Frequency", Number(tp->m_nFrequency))) ||
        FAILED(hr = Append(doc.p, p.p, L"Polarization", kPolarizations[pol - 1])) ||
        FAILED(hr = Append(doc.p, p.p, L"SymbolRate", Number(tp->m_nSymbolRate))) ||
        FAILED(hr = Append(doc.p, p.p, L"FEC", kFecs[fec])))
      return hr;
    programs->appendChild(p.p, nullptr);
  }
  root->appendChild(programs.p, nullptr);
  return ZANTITV::PROGRAM::SaveXmlFile(doc.p, root.p, path);
}

CString SafeSatelliteFileName(const CString& name) {
  CString safe;
  for (int i = 0; i < name.GetLength(); ++i) {
    wchar_t c = name[i];
    bool bad = c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F || (safe.IsEmpty() && c == L'.');
    safe += bad ? L'_' : c;
  }
  return safe.IsEmpty() ? CString(L"_") : safe;
}

std::vector<CString> SaveSatelliteFolder(const CString& folder, CSatelliteList& list) {
  std::vector<CString> failed;
  for (auto& sat : list) {
    if (!sat) continue;
    if (sat->m_bDeleted) {
      if (!sat->m_strFilePath.IsEmpty() && !ZANTITV::PROGRAM::DeleteFileIfPresent(sat->m_strFilePath))
        failed.push_back(sat->m_strFilePath);
      continue;
    }
    if (!sat->m_bModified) continue;
    if (sat->m_strFilePath.IsEmpty()) sat->m_strFilePath = folder + SafeSatelliteFileName(sat->m_strName) + L".xml";
    if (FAILED(SaveSatelliteFile(sat->m_strFilePath, *sat))) failed.push_back(sat->m_strFilePath);
  }
  return failed;
}
