// NativeSelector.cpp: the country index reader and the two channel-plan readers.
#include "engine/program/NativeSelector.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/TextUtil.h"
#include "engine/program/FileScrambler.h"
#include "engine/core/DebugTrace.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/LocaleNames.h"
#include "engine/program/ProgramSettings.h"
#include "engine/program/WholeFile.h"
#include "engine/program/XmlDocument.h"

namespace ZANTITV::PROGRAM {
namespace {

constexpr int kFallbackChannels = 150;

// The section and the entry "id" of a source kind and sub-kind; empty when there is none.
void PlanWords(int sourceKind, int subKind, int tvOut, CString* section, CString* entry, CString* tvWord) {
  section->Empty();
  entry->Empty();
  tvWord->Empty();
  if (sourceKind > 4) {
    *section = L"digitals";
    switch (subKind) {
      case 5: *entry = L"dvb-t"; break;
      case 6: *entry = L"dvb-s"; break;
      case 7: *entry = L"dvb-c"; break;
      case 8: *entry = L"atsc"; break;
      case 9: *entry = L"atsc-qam"; break;
      case 10: *entry = L"dmb-th"; break;
      default: break;
    }
    return;
  }
  *section = L"analogs";
  if (sourceKind == 4) *entry = L"fm";
  else if (sourceKind == 1) *entry = subKind == 2 ? L"air" : subKind == 3 ? L"air+cable" : L"cable";
  static const wchar_t* const kWords[] = {L"ntsc", L"pal", L"secam"};
  if (tvOut >= 0 && tvOut <= 2) *tvWord = kWords[tvOut];
}

CString RegionName(const NativeCountry& c, int index) {
  return index >= 0 && index < static_cast<int>(c.regions.size()) ? c.regions[static_cast<size_t>(index)] : CString();
}

CComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* n) {
  CComPtr<IXMLDOMNode> c;
  n->get_firstChild(&c);
  return c;
}
// Moves n to its next sibling (null at the end).
void Step(CComPtr<IXMLDOMNode>& n) {
  CComPtr<IXMLDOMNode> next;
  n->get_nextSibling(&next);
  n.Attach(next.Detach());
}
CComPtr<IXMLDOMNode> Next(IXMLDOMNode* n) {
  CComPtr<IXMLDOMNode> c;
  n->get_nextSibling(&c);
  return c;
}

bool EntryMatches(IXMLDOMNode* entry, const CString& word, const CString& tvWord) {
  if (GetXmlAttribute(entry, L"id") != word) return false;
  CString tvout = GetXmlAttribute(entry, L"tvout");
  tvout.MakeLower();
  return tvWord.IsEmpty() || tvout.Find(tvWord) >= 0;
}

// Walks the entries of every section with the chosen name.
template <typename Visit>
void WalkEntries(XmlDocument& doc, const CString& section, Visit visit) {
  while (!doc.IsChildrenEnd()) {
    CComPtr<IXMLDOMNode> s;
    s.Attach(doc.NextChild());
    if (!s || GetXmlNodeName(s.p) != section) continue;
    for (CComPtr<IXMLDOMNode> e = FirstChild(s.p); e; Step(e)) visit(e.p);
  }
}

// An analog plan nobody describes: channels 1 to 150, each with the frequency -1 (unknown).
template <typename Entry>
void FillFallbackPlan(std::vector<Entry>* plan) {
  for (int n = 1; n <= kFallbackChannels; ++n) {
    Entry e;
    e.number = n;
    e.frequency.frequency = -1;
    plan->push_back(e);
  }
}

}  // namespace

int TvOutStandardFromText(const CString& text) {
  CString t = text;
  t.MakeLower();
  if (t.Find(L"ntsc") >= 0) return 0;
  if (t.Find(L"pal") >= 0) return 1;
  if (t.Find(L"secam") >= 0) return 2;
  return -1;
}

bool NativeCountry::HasTvOutStandard(int standard) const {
  if (standard == -1) return true;
  for (const auto& t : tvouts)
    if (TvOutStandardFromText(t) == standard) return true;
  return false;
}

NativeSelector::NativeSelector(const CString& folder)
    : m_pLogger(ZANTITV::LOG::GetLogger(L"NativeSelector")), m_Folder(folder) {}

NativeSelector::~NativeSelector() {
  m_Countries.clear();
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

int NativeSelector::LoadNativeIndex() {
  CString path = m_Folder + L"NativeIndex.xml";
  XmlDocument doc;
  if (!doc.Load(path)) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"Open XML ERROR : %s", path.GetString());
    return 0;
  }
  if (!doc.SelectRoot(L"countries")) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"XML ROOT (%s) Not Found", L"countries");
    return 0;
  }
  int any = doc.IsChildrenEnd() ? 0 : 1;
  while (!doc.IsChildrenEnd()) {
    CComPtr<IXMLDOMNode> e;
    e.Attach(doc.NextChild());
    if (!e) continue;
    CString idText = GetXmlAttribute(e.p, L"id");
    CComPtr<IXMLDOMNode> first = FirstChild(e.p);
    if (idText.IsEmpty() || !first) continue;
    auto c = std::make_unique<NativeCountry>();
    c->id = StringToInt(idText);
    c->iso3 = GetXmlAttribute(e.p, L"iso3");
    for (CComPtr<IXMLDOMNode> f = first; f; Step(f)) {
      CString n = GetXmlNodeName(f.p);
      if (n == L"name") {
        c->name = GetXmlNodeTypedText(f.p);
        // The system's own name of the country is shown; the index's text where it has none.
        if (!::GetCountryName(c->id, c->displayName) && c->displayName.IsEmpty()) c->displayName = c->name;
      } else if (n == L"native") {
        c->native = GetXmlNodeBool(f.p) ? 1 : 0;
      } else if (n == L"macrovision") {
        c->macrovision = GetXmlNodeInt(f.p) > 0 ? 1 : 0;
      } else if (n == L"ac3") {
        c->ac3 = GetXmlNodeInt(f.p) > 0 ? 1 : 0;
      } else if (n == L"audio") {
        c->audioMin = StringToInt(GetXmlAttribute(f.p, L"min"));
        c->audioMax = StringToInt(GetXmlAttribute(f.p, L"max"));
        c->audioStandard = GetXmlNodeInt(f.p);
      } else if (n == L"regions") {
        GetXmlChildTexts(f.p, &c->regions);
      } else if (n == L"tvouts") {
        GetXmlChildTexts(f.p, &c->tvouts);
      } else if (n == L"video") {
        c->videoStandard = StringToInt(GetXmlAttribute(f.p, L"default"));
      } else if (n == L"cablechannelplans") {
        c->cableChannelPlans = GetXmlNodeInt(f.p) > 0 ? 1 : 0;
      }
    }
    m_Countries.emplace(c->id, std::move(c));  // the first of a repeated id stays
  }
  return any;
}

const NativeCountry* NativeSelector::Find(int id) const {
  auto it = m_Countries.find(id);
  return it == m_Countries.end() ? nullptr : it->second.get();
}

std::vector<const NativeCountry*> NativeSelector::GetCountries() const {
  std::vector<const NativeCountry*> out;
  for (const auto& [id, c] : m_Countries) out.push_back(c.get());
  return out;
}

const wchar_t* NativeSelector::GetCountryName(int id) const {
  const NativeCountry* c = Find(id);
  return c ? c->name.GetString() : nullptr;
}

std::vector<CString> NativeSelector::GetCountryTvOuts(int id) const {
  const NativeCountry* c = Find(id);
  return c ? c->tvouts : std::vector<CString>();
}
std::vector<CString> NativeSelector::GetCountryRegions(int id) const {
  const NativeCountry* c = Find(id);
  return c ? c->regions : std::vector<CString>();
}
int NativeSelector::GetCountryMacrovision(int id) const { const NativeCountry* c = Find(id); return c ? c->macrovision : 0; }
int NativeSelector::GetCountryAc3(int id) const { const NativeCountry* c = Find(id); return c ? c->ac3 : 0; }
int NativeSelector::GetCountryCableChannelPlans(int id) const { const NativeCountry* c = Find(id); return c ? c->cableChannelPlans : 0; }
int NativeSelector::GetCountryAudioMax(int id) const { const NativeCountry* c = Find(id); return c ? c->audioMax : 0; }
int NativeSelector::GetCountryAudioMin(int id) const { const NativeCountry* c = Find(id); return c ? c->audioMin : 0; }
int NativeSelector::GetCountryVideoStandard(int id) const { const NativeCountry* c = Find(id); return c ? c->videoStandard : 1; }
int NativeSelector::GetCountryAudioStandard(int id) const { const NativeCountry* c = Find(id); return c ? c->audioStandard : 1; }

std::vector<ChannelPlanEntry> NativeSelector::GetContryChannels(int id, int sourceKind, int subKind, int regionIndex,
                                                                int tvOut) const {
  const NativeCountry* c = Find(id);
  if (!c) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"GetContryChannels Throw Invalid_argument Error");
    throw std::invalid_argument("Unabled to find the Country");
  }
  std::vector<ChannelPlanEntry> plan;
  if (c->IsRegionIndexValid(regionIndex) && c->HasTvOutStandard(tvOut) && c->native == 1)
    plan = ReadChannelPlan(*c, sourceKind, subKind, regionIndex, tvOut);
  if (plan.empty() && sourceKind < 5) FillFallbackPlan(&plan);
  return plan;
}

std::vector<ChannelPlanEntry> NativeSelector::ReadChannelPlan(const NativeCountry& c, int sourceKind, int subKind,
                                                              int regionIndex, int tvOut) const {
  std::vector<ChannelPlanEntry> plan;
  std::string enciphered, plain;
  if (!ReadWholeFile(m_Folder + c.GetName() + L".xml", &enciphered)) return plan;
  if (UnscrambleBytes(enciphered, &plain, GetListFileKey()) != 1) return plan;
  CString section, word, tvWord;
  PlanWords(sourceKind, subKind, tvOut, &section, &word, &tvWord);
  if (section.IsEmpty() || word.IsEmpty()) return plan;
  CString region = RegionName(c, regionIndex);
  XmlDocument doc;
  if (!doc.LoadBytes(plain) || !doc.SelectRoot(L"native")) return plan;
  WalkEntries(doc, section, [&](IXMLDOMNode* entry) {
    if (c.id == 7 && GetXmlAttribute(entry, L"region") != region) return;
    if (!EntryMatches(entry, word, tvWord)) return;
    std::vector<ChannelPlanEntry> channels;
    for (CComPtr<IXMLDOMNode> ch = FirstChild(entry); ch; Step(ch)) {
      CComPtr<IXMLDOMNode> nameNode = FirstChild(ch.p);
      CComPtr<IXMLDOMNode> freqNode = nameNode ? Next(nameNode.p) : CComPtr<IXMLDOMNode>();
      if (!freqNode) continue;
      ChannelPlanEntry e;
      e.number = StringToInt(GetXmlAttribute(ch.p, L"id"));
      e.frequency.frequency = GetXmlNodeInt(freqNode.p);
      e.frequency.bandwidth = StringToInt(GetXmlAttribute(freqNode.p, L"bandwidth"));
      e.frequency.text = GetXmlNodeTypedText(nameNode.p);
      channels.push_back(e);
    }
    plan = std::move(channels);
  });
  return plan;
}

std::vector<ChannelPlanEntryEx> NativeSelector::GetCountryChannelsEx(int id, int sourceKind, int subKind, int regionIndex,
                                                                     int tvOut, const CString& regionName,
                                                                     const CString& provider) const {
  const NativeCountry* c = Find(id);
  if (!c) {
    DebugTrace(L"[Error][%s] %s\n", L"ZANTITV::PROGRAM::NativeSelector::GetCountryChannelsEx", L"Unable to find the Country");
    throw std::invalid_argument("Unable to find the country");
  }
  std::vector<ChannelPlanEntryEx> plan;
  if (c->IsRegionIndexValid(regionIndex) && c->HasTvOutStandard(tvOut) && c->native == 1)
    plan = ReadChannelPlanEx(*c, sourceKind, subKind, regionIndex, tvOut, regionName, provider);
  if (plan.empty() && sourceKind < 5) FillFallbackPlan(&plan);
  return plan;
}

std::vector<ChannelPlanEntryEx> NativeSelector::ReadChannelPlanEx(const NativeCountry& c, int sourceKind, int subKind,
                                                                  int /*regionIndex*/, int tvOut,
                                                                  const CString& regionName,
                                                                  const CString& provider) const {
  std::vector<ChannelPlanEntryEx> plan;
  CString path = m_Folder + (subKind == 7 ? L"DVBC/" : L"") + c.GetName() + L".xml";
  CString section, word, tvWord;
  PlanWords(sourceKind, subKind, tvOut, &section, &word, &tvWord);
  if (section.IsEmpty() || word.IsEmpty()) return plan;
  XmlDocument doc;
  if (!doc.Load(path) || !doc.SelectRoot(L"native")) return plan;
  const bool filtered = c.id == 7 && subKind == 7;
  const bool collectAll = filtered && (regionName.IsEmpty() || provider.IsEmpty());
  WalkEntries(doc, section, [&](IXMLDOMNode* entry) {
    CString entryRegion = GetXmlAttribute(entry, L"region");
    CString entryProvider = GetXmlAttribute(entry, L"provider");
    if (filtered && !collectAll && (entryRegion != regionName || entryProvider != provider)) return;
    if (!EntryMatches(entry, word, tvWord)) return;
    std::vector<ChannelPlanEntryEx> channels;
    for (CComPtr<IXMLDOMNode> ch = FirstChild(entry); ch; Step(ch)) {
      ChannelPlanEntryEx e;
      e.number = StringToInt(GetXmlAttribute(ch.p, L"id"));
      for (CComPtr<IXMLDOMNode> f = FirstChild(ch.p); f; Step(f)) {
        CString n = GetXmlNodeName(f.p);
        if (n == L"frequency") {
          e.frequency.frequency = GetXmlNodeInt(f.p);
          e.frequency.bandwidth = StringToInt(GetXmlAttribute(f.p, L"bandwidth"));
          e.frequency.offset = StringToInt(GetXmlAttribute(f.p, L"offset"));
        } else if (n == L"SymbolRate") {
          e.symbolRate = GetXmlNodeInt(f.p);
        } else if (n == L"QAM") {
          e.qam = GetXmlNodeInt(f.p);
        } else if (n == L"name") {
          e.frequency.text = GetXmlAttribute(f.p, L"name");
          e.name = e.frequency.text;
        }
      }
      e.region = entryRegion;
      e.provider = entryProvider;
      channels.push_back(e);
    }
    if (collectAll) plan.insert(plan.end(), channels.begin(), channels.end());
    else plan = std::move(channels);
  });
  return plan;
}

}  // namespace ZANTITV::PROGRAM
