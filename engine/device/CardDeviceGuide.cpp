// CardDeviceGuide.cpp: the programme guide of the digital device classes: pushed and polled
// events in every engine record form, the ATSC content advisories and DVB parental ratings of
// the current event, and the engine's rating-region tables.
#include "engine/device/CardDevice.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/program/EpgList.h"
#include "outside/engine/boundary/DigitalInterfaces.h"
#include "outside/engine/boundary/GuideInterfaces.h"
#include "platform/sys/StringFold.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;
namespace engine = zoutside::engine;

namespace {

// The DVB guide's register argument that the engine expects beside the enable flag.
constexpr LONG kDvbRegisterConstant = 2;
// A push is taken when its code is 1026 and its sub-code is 1; OnEngineEpgEvent drops any other
// pair.
constexpr LONG kGuideEventCode = 1026;
constexpr LONG kGuideEventSubCode = 1;
// Byte offset of the first rating slot inside an ATSC event record. RatingSlots adds it to the raw
// bytes, so it has to stay in step with the record layout.
constexpr size_t kAtscRatingSlotsAt = 1052;

// The text passes through c_str(), so it ends at the first zero character.
CString Wide(const std::u16string& text) { return CString(zplatform::base::Utf16ToWide(text).c_str()); }

// Text in precomposed form; text the fold refuses is kept as it came.
CString Precomposed(const CString& text) {
  if (text.IsEmpty()) return CString();
  const int length = text.GetLength();
  // With a null target and size 0 the call just returns the length it needs. The source length is
  // explicit, so no terminator is counted; the wstring below brings its own.
  const int needed = FoldStringW(MAP_PRECOMPOSED, text.GetString(), length, nullptr, 0);
  if (needed <= 0) return text;
  std::wstring folded(static_cast<size_t>(needed), L'\0');
  if (FoldStringW(MAP_PRECOMPOSED, text.GetString(), length, folded.data(), needed) <= 0) return text;
  // Built from c_str(), so zero characters left at the end of the buffer are dropped. Example:
  // "Cafe" followed by U+0301 is five characters and comes out as the four of "Café".
  return CString(folded.c_str());
}

// Polled events store their texts in precomposed form, pushed ones as they came.
CString EventText(const CString& text, bool fold) { return fold ? Precomposed(text) : text; }

// Times, texts, rating and channel of a DVB event; the id of its programme.
template <typename Bytes>
LONG FillDvb(const Bytes& b, bool fold, CEpgEntry* e) {
  // Read accepts both DVB record forms, which lets one template serve them.
  const engine::DvbEvent d = engine::DvbEvent::Read(b);
  e->m_tStart = d.start;
  e->m_tEnd = d.end;
  e->m_strTitle = EventText(Wide(d.name), fold);
  // The blank line between the parts is added even when they are empty, so an event without any
  // text gets "\r\n\r\n" and not an empty description. The fold runs over the joined text.
  e->m_strDescription = EventText(Wide(d.shortText) + L"\r\n\r\n" + Wide(d.extendedText), fold);
  e->m_nRating = d.rating;
  e->m_nValue = d.channel;
  return d.programId;
}

// Times and texts of an ATSC event; the id of its programme.
LONG FillAtsc(const engine::AtscEvent& a, bool fold, CEpgEntry* e) {
  // Rating, value and advisories of the entry are not touched here; callers that want the
  // advisories fill them themselves.
  e->m_tStart = a.start;
  e->m_tEnd = a.end;
  e->m_strTitle = EventText(Wide(a.title), fold);
  e->m_strDescription = EventText(Wide(a.description), fold);
  return a.programId;
}

// What a pushed event gives its entry; the content advisories of the ATSC forms are not taken.
void FillPushed(const DvbEventRecordBytes& b, CEpgEntry* e) { FillDvb(b, false, e); }
void FillPushed(const DvbEventRecord2Bytes& b, CEpgEntry* e) { FillDvb(b, false, e); }
// Takes the ATSC record forms. The two plain overloads above win for the DVB records, because a
// non-template function is preferred on an equal match.
template <typename Bytes>
void FillPushed(const Bytes& b, CEpgEntry* e) {
  FillAtsc(engine::AtscEvent::Read(b), false, e);
}

// A polled event; the ATSC rating forms replace the entry's advisories with the slots before
// the first empty one.
LONG FillPolled(const DvbEventRecordBytes& b, CEpgEntry* e) { return FillDvb(b, true, e); }
LONG FillPolled(const DvbEventRecord2Bytes& b, CEpgEntry* e) { return FillDvb(b, true, e); }
// The first ATSC form leaves the advisory list of the entry alone, so what the caller had in it
// stays.
LONG FillPolled(const AtscEventRecordBytes& b, CEpgEntry* e) { return FillAtsc(engine::AtscEvent::Read(b), true, e); }
LONG FillPolled(const AtscEventRecord2Bytes& b, CEpgEntry* e) {
  const engine::AtscEvent a = engine::AtscEvent::Read(b);
  // Cleared first, so an entry used for several events does not collect the advisories of all of
  // them. This happens only after the engine has delivered a record.
  e->DeleteAllCAEntries();
  for (const engine::RatingTextRecord& slot : a.ratings)
    e->AddCAFromRatingEntry(PROGRAM::ProgramRatingEntry::FromRecord(slot));
  return FillAtsc(a, true, e);
}
LONG FillPolled(const AtscEventRecord3Bytes& b, CEpgEntry* e) {
  const engine::AtscEvent a = engine::AtscEvent::Read(b);
  e->DeleteAllCAEntries();
  // This form carries number pairs per region where the second form carries texts, hence the other
  // list and the other Add method.
  for (const engine::RatingDimensionRecord& slot : a.ratings2) e->AddCAFromEngineRecord(slot);
  return FillAtsc(a, true, e);
}

// The filled rating slots of an ATSC event's record (region 1 or above), wherever they sit.
template <typename Record, typename Bytes>
std::vector<Record> RatingSlots(const Bytes& event) {
  // The slots are read from the raw bytes and not from AtscEvent, whose list ends at the first
  // empty slot. With regions 1, 2, empty and 4 this returns three slots, while a polled entry
  // takes two.
  return engine::detail::GetRatingSlots<Record>(event.bytes + kAtscRatingSlotsAt, engine::AtscEvent::kRatingSlots,
                                                false);
}

// The first filled region's pairs appended; 0 without one.
BOOL FirstRegionPairs(const AtscEventRecord3Bytes& current, std::vector<std::pair<int, int>>* pairs, LONG* count,
                      LONG* region) {
  const auto slots = RatingSlots<engine::RatingDimensionRecord>(current);
  // Everything is checked before the first write, so a 0 leaves all three outputs as they were.
  if (slots.empty() || !pairs || !count || !region) return 0;
  const engine::RatingDimensionRecord& first = slots.front();
  *region = first.region;
  *count = static_cast<LONG>(std::min<size_t>(first.pairs.size(), engine::RatingDimensionRecord::kMaxPairs));
  // The pairs go behind what the list already holds, and count covers the new ones only: a list
  // with one pair and a region with two ends with three pairs and a count of 2.
  for (LONG i = 0; i < *count; ++i) pairs->emplace_back(first.pairs[i][0], first.pairs[i][1]);
  return 1;
}

// The rating text of the wanted region; 0 when no slot has it.
BOOL RegionRatingText(const AtscEventRecord2Bytes& current, CString* rating, LONG region) {
  for (const engine::RatingTextRecord& slot : RatingSlots<engine::RatingTextRecord>(current)) {
    // Empty slots were left out by RatingSlots, so asking for region 0 finds nothing.
    if (slot.region != region) continue;
    // A matching slot without a place for its text counts as a failure, too.
    if (!rating) return 0;
    *rating = Wide(slot.rating);
    return 1;
  }
  return 0;
}

// The engine takes a plain function, so the device travels as the context pointer. RegisterGuide
// passes its CardDevice pointer, and the cast back must name that same type. A null context drops
// the event.
template <typename Bytes>
void EpgEventThunk(LONG code, LONG subCode, LONG value, Bytes event, void* context) {
  if (context) static_cast<CardDevice*>(context)->OnEngineEpgEvent(code, subCode, value, event);
}

// One guide form: its event record and its register, count and by-index methods.
template <typename I>
struct GuideForm;
template <>
struct GuideForm<IDvbEpgSetting2> {
  using Event = DvbEventRecord2Bytes;
  // The DVB forms take one argument more than the ATSC ones, the constant between the enable flag
  // and the caller's argument. The common signature hides that difference from RegisterGuide.
  static HRESULT Register(IDvbEpgSetting2* g, LONG enable, LONG argument, void* context) {
    return g->RegisterEventCallback2(&EpgEventThunk<Event>, enable, kDvbRegisterConstant, argument, context);
  }
  static HRESULT Count(IDvbEpgSetting2* g, LONG* count) { return g->GetEventCount2(count); }
  static HRESULT Get(IDvbEpgSetting2* g, LONG index, Event* event) { return g->GetEvent2(index, event); }
};
template <>
struct GuideForm<IDvbEpgSetting> {
  using Event = DvbEventRecordBytes;
  static HRESULT Register(IDvbEpgSetting* g, LONG enable, LONG argument, void* context) {
    return g->RegisterEventCallback(&EpgEventThunk<Event>, enable, kDvbRegisterConstant, argument, context);
  }
  static HRESULT Count(IDvbEpgSetting* g, LONG* count) { return g->GetEventCount(count); }
  static HRESULT Get(IDvbEpgSetting* g, LONG index, Event* event) { return g->GetEvent(index, event); }
};
template <>
struct GuideForm<IAtscEpgSetting3> {
  using Event = AtscEventRecord3Bytes;
  // No constant here; otherwise the same contract as the DVB forms, so that generic code can call
  // any of them.
  static HRESULT Register(IAtscEpgSetting3* g, LONG enable, LONG argument, void* context) {
    return g->RegisterEventCallback3(&EpgEventThunk<Event>, enable, argument, context);
  }
  static HRESULT Count(IAtscEpgSetting3* g, LONG* count) { return g->GetEventCount3(count); }
  static HRESULT Get(IAtscEpgSetting3* g, LONG index, Event* event) { return g->GetEvent3(index, event); }
};
template <>
struct GuideForm<IAtscEpgSetting2> {
  using Event = AtscEventRecord2Bytes;
  static HRESULT Register(IAtscEpgSetting2* g, LONG enable, LONG argument, void* context) {
    return g->RegisterEventCallback2(&EpgEventThunk<Event>, enable, argument, context);
  }
  static HRESULT Count(IAtscEpgSetting2* g, LONG* count) { return g->GetEventCount2(count); }
  static HRESULT Get(IAtscEpgSetting2* g, LONG index, Event* event) { return g->GetEvent2(index, event); }
};
template <>
struct GuideForm<IAtscEpgSetting> {
  using Event = AtscEventRecordBytes;
  static HRESULT Register(IAtscEpgSetting* g, LONG enable, LONG argument, void* context) {
    return g->RegisterEventCallback(&EpgEventThunk<Event>, enable, argument, context);
  }
  static HRESULT Count(IAtscEpgSetting* g, LONG* count) { return g->GetEventCount(count); }
  static HRESULT Get(IAtscEpgSetting* g, LONG index, Event* event) { return g->GetEvent(index, event); }
};

// Strips the pointer from the type of a guide argument, so a generic lambda can write
// FormOf<decltype(guide)> and get the methods and the record type that belong to that interface.
template <typename P>
using FormOf = GuideForm<std::remove_pointer_t<P>>;

}  // namespace

// --- pushed events ---

template <typename EventBytes>
void CardDevice::OnEngineEpgEvent(LONG code, LONG subCode, LONG, const EventBytes& event) {
  // The event's own value, the unnamed third argument, is ignored. Without an application callback
  // the event is dropped before anything is parsed.
  if (code != kGuideEventCode || subCode != kGuideEventSubCode || !m_pEpgCallback) return;
  // The entry lives on the stack and is gone after the callback returns, so the application has to
  // copy what it wants to keep.
  CEpgEntry entry;
  FillPushed(event, &entry);
  m_pEpgCallback(&entry, m_pEpgContext);
}

// The template body is in this source file, so these instantiations are what lets other sources,
// the guide test among them, link against it. A new record form needs its line here as well.
template void CardDevice::OnEngineEpgEvent(LONG, LONG, LONG, const DvbEventRecordBytes&);
template void CardDevice::OnEngineEpgEvent(LONG, LONG, LONG, const DvbEventRecord2Bytes&);
template void CardDevice::OnEngineEpgEvent(LONG, LONG, LONG, const AtscEventRecordBytes&);
template void CardDevice::OnEngineEpgEvent(LONG, LONG, LONG, const AtscEventRecord2Bytes&);
template void CardDevice::OnEngineEpgEvent(LONG, LONG, LONG, const AtscEventRecord3Bytes&);

// Runs the call on the newest guide interface that the device's digital family offers. The answer
// says whether there was an interface to call, not whether the engine accepted the call; callers
// that care keep the HRESULT themselves.
template <typename Call>
bool CardDevice::OnGuide(Call call) {
  switch (Digital().family) {
    case DigitalFamily::kNone: return false;
    case DigitalFamily::kTerrestrial:
    case DigitalFamily::kDvbs: {
      CComPtr<IDvbEpgSetting2> second;
      CComPtr<IDvbEpgSetting> first;
      DvbGuideOf(second, first);
      // The comma discards what the call returns and yields true. The smart pointers of this block
      // hold the interface until the call is over.
      if (second) return call(second.p), true;
      if (first) return call(first.p), true;
      return false;
    }
    case DigitalFamily::kAtsc:
      // Third form first, then the second, then the first. The event record type follows from the
      // form picked, so an older engine gives entries with less in them: pairs, texts or no
      // advisories.
      if (IAtscEpgSetting3* a3 = Kept<IAtscEpgSetting3>()) return call(a3), true;
      if (IAtscEpgSetting2* a2 = Kept<IAtscEpgSetting2>()) return call(a2), true;
      if (IAtscEpgSetting* a1 = Kept<IAtscEpgSetting>()) return call(a1), true;
      return false;
  }
  return false;
}

// The flag follows the request and not the engine's answer. Without a guide interface the lambda
// does not run, and the flag keeps its value.
void CardDevice::RegisterGuide(LONG enable, LONG argument) {
  // Removal passes a null context, so an event that still arrived with it would end in the thunk
  // instead of reaching this device.
  void* context = enable ? this : nullptr;
  // The engine's answer is not looked at: a registration it refused simply pushes nothing.
  if (OnGuide([&](auto* guide) { FormOf<decltype(guide)>::Register(guide, enable, argument, context); }))
    m_EpgRegistered = enable != 0;
}

void CardDevice::RegisterEPGCallback(LONG argument) { RegisterGuide(1, argument); }

void CardDevice::UnregisterEPGCallback() { RegisterGuide(0, 0); }

// Both results stay empty for a family that is neither satellite nor terrestrial, or when the
// terrestrial graph is missing. The second form wins wherever both are set, as the callers test it
// first.
void CardDevice::DvbGuideOf(CComPtr<IDvbEpgSetting2>& second, CComPtr<IDvbEpgSetting>& first) {
  if (Digital().family == DigitalFamily::kDvbs) {
    second = Kept<IDvbEpgSetting2>();
    first = Kept<IDvbEpgSetting>();
  } else if (Digital().family == DigitalFamily::kTerrestrial && m_pDigitalGraph) {
    // The terrestrial guide is looked up in the graph at every call, while the satellite one comes
    // from the kept interfaces. The first form is asked for only when the second is missing.
    second = Lookup<IDvbEpgSetting2>(*m_pDigitalGraph.p);
    if (!second) first = Lookup<IDvbEpgSetting>(*m_pDigitalGraph.p);
  }
}

// --- polled events ---

BOOL CardDevice::GetEPGEventCount(LONG* count) {
  // Starts as a failure, so a device without a guide answers 0 with the same comparison below.
  HRESULT hr = E_NOINTERFACE;
  OnGuide([&](auto* guide) { hr = FormOf<decltype(guide)>::Count(guide, count); });
  // Exactly S_OK: S_FALSE is a success code for COM but means no count here.
  return hr == S_OK ? 1 : 0;
}

BOOL CardDevice::GetEPGEvent(LONG index, CEpgEntry* entry, LONG* programId) {
  if (!entry) return 0;
  BOOL result = 0;
  OnGuide([&](auto* guide) {
    // The record type depends on the interface OnGuide picked, and that type selects the
    // FillPolled overload below.
    typename FormOf<decltype(guide)>::Event record;
    if (FormOf<decltype(guide)>::Get(guide, index, &record) != S_OK) return;  // the entry stays as it was
    const LONG id = FillPolled(record, entry);
    // The id is optional and written only after the entry has been filled.
    if (programId) *programId = id;
    result = 1;
  });
  return result;
}

// --- ratings of the current event ---

BOOL CardDevice::GetCurrentEPGRating(std::vector<std::pair<int, int>>* pairs, LONG* count, LONG* region) {
  // Pairs exist in the third form alone, so there is no falling back to an older interface as
  // OnGuide does.
  IAtscEpgSetting3* a3 = Digital().family == DigitalFamily::kAtsc ? Kept<IAtscEpgSetting3>() : nullptr;
  if (!a3) return 0;
  AtscEventRecord3Bytes current, next;
  if (a3->GetCurrentNext3(&current, &next) != S_OK) return 0;
  return FirstRegionPairs(current, pairs, count, region);
}

// The text variant. With no second-form interface the outputs stay as they were; when the engine
// refuses the query, the times are set to 0.
BOOL CardDevice::GetCurrentEPGRating(LONG* start, LONG* end, CString* rating, LONG region) {
  IAtscEpgSetting2* a2 = Digital().family == DigitalFamily::kAtsc ? Kept<IAtscEpgSetting2>() : nullptr;
  if (!a2) return 0;
  AtscEventRecord2Bytes current, next;
  if (a2->GetCurrentNext2(&current, &next) != S_OK) {
    if (start) *start = 0;
    if (end) *end = 0;
    return 0;
  }
  // The times are taken straight from the record, at bytes 4 and 8, before the region is looked
  // up. They are therefore valid for the current event even when the result is 0 because no slot
  // has the region.
  if (start) *start = engine::le::GetI32(current.bytes + 4);
  if (end) *end = engine::le::GetI32(current.bytes + 8);
  return RegionRatingText(current, rating, region);
}

BOOL CardDevice::GetCurZonviewEPGRating(LONG window, std::vector<std::pair<int, int>>* pairs, LONG* count,
                                        LONG* region) {
  // Tested before the first log line, so a device of another family leaves no trace in the log.
  // Past this point each way out writes the result line.
  if (Digital().family != DigitalFamily::kAtsc) return 0;
  Logger::Debug(m_pClassLogger, L"[ENTRY]GetCurZonviewEPGRating");
  BOOL result = 0;
  if (m_pDigitalGraph) {
    // The view interface is looked up for each query and released at the end of the if. A graph
    // without one gives 0.
    if (CComPtr<IZonviewRatingSetting2> view = Lookup<IZonviewRatingSetting2>(*m_pDigitalGraph.p)) {
      AtscEventRecord3Bytes current, next;
      if (view->GetAtscEvents3(window, &current, &next) == S_OK) result = FirstRegionPairs(current, pairs, count, region);
    }
  }
  Logger::Debug(m_pClassLogger, L"GetCurZonviewEPGRating(bRetval=%d)", result);
  return result;
}

BOOL CardDevice::GetCurZonviewEPGRating(LONG window, CString* rating, LONG region) {
  if (Digital().family != DigitalFamily::kAtsc) return 0;
  Logger::Debug(m_pClassLogger, L"[ENTRY]GetCurZonviewEPGRating");
  BOOL result = 0;
  if (m_pDigitalGraph) {
    // The text variant uses the older view interface and the second record form, just as the
    // current-event queries split into pairs and texts.
    if (CComPtr<IZonviewRatingSetting> view = Lookup<IZonviewRatingSetting>(*m_pDigitalGraph.p)) {
      AtscEventRecord2Bytes current, next;
      if (view->GetAtscEvents(window, &current, &next) == S_OK) result = RegionRatingText(current, rating, region);
    }
  }
  Logger::Debug(m_pClassLogger, L"GetCurZonviewEPGRating(bRetval=%d)", result);
  return result;
}

BOOL CardDevice::GetCurDVBZonviewEPGRating(LONG window, LONG* rating) {
  // For the terrestrial family alone; a satellite device answers 0 although it has a DVB guide.
  if (Digital().family != DigitalFamily::kTerrestrial || !m_pDigitalGraph) return 0;
  CComPtr<IZonviewRatingSetting> view = Lookup<IZonviewRatingSetting>(*m_pDigitalGraph.p);
  if (!view) return 0;
  ZonviewRatingRecordBytes present, following;
  if (view->GetDvbRating(window, &present, &following) != S_OK) return 0;
  if (rating) *rating = engine::ZonviewRatingRecord::Parse(present).rating;
  return 1;
}

BOOL CardDevice::GetCurDVBEPGRating(LONG* rating) {
  if (Digital().family != DigitalFamily::kTerrestrial) return 0;
  CComPtr<IDvbEpgSetting2> second;
  CComPtr<IDvbEpgSetting> first;
  DvbGuideOf(second, first);
  // Filled from whichever form exists and handed out at the very end, so a refused query leaves
  // the caller's value alone.
  LONG parental = 0;
  if (second) {
    DvbEventRecord2Bytes present, following;
    // Any answer but S_OK is a failure, because the record would then hold no rating of the
    // present event.
    if (second->GetPresentFollowing2(&present, &following) != S_OK) return 0;
    // The parental rating sits at byte 8 in both DVB record forms. In the ATSC record the same
    // offset holds the end time, so the two readers cannot be exchanged.
    parental = engine::le::GetI32(present.bytes + 8);
  } else if (first) {
    DvbEventRecordBytes present, following;
    if (first->GetPresentFollowing(&present, &following) != S_OK) return 0;
    parental = engine::le::GetI32(present.bytes + 8);
  } else {
    return 0;
  }
  if (rating) *rating = parental;
  return 1;
}

// --- rating-region tables ---

BOOL CardDevice::SetRRTStoragePath(LPCWSTR path) {
  IAtscSetting3* a3 = Digital().family == DigitalFamily::kAtsc ? Kept<IAtscSetting3>() : nullptr;
  // A null path is refused before the conversion below would read it.
  if (!a3 || !path) return 0;
  const std::u16string wide = zplatform::base::WideToUtf16(path);
  // Setters accept any success code, S_FALSE included, unlike the queries that insist on S_OK. The
  // converted path is a local, so the pointer is valid during this call only.
  return SUCCEEDED(a3->SetRrtStoragePath(wide.c_str())) ? 1 : 0;
}

BOOL CardDevice::SetNotifyRRTChange(HWND window, UINT message) {
  IAtscSetting3* a3 = Digital().family == DigitalFamily::kAtsc ? Kept<IAtscSetting3>() : nullptr;
  if (!a3) return 0;
  return SUCCEEDED(a3->SetRrtChangeNotify(window, static_cast<LONG>(message))) ? 1 : 0;
}

// Frame for the table queries: family check, entry line, fresh lookup, the call, result line. The
// name is used in both log lines, so it must be the public method's name for them to match.
template <typename Call>
BOOL CardDevice::OnRrt(LPCWSTR name, Call call) {
  if (Digital().family != DigitalFamily::kAtsc) return 0;
  Logger::Debug(m_pClassLogger, L"[ENTRY]%s", name);
  BOOL result = 0;
  if (m_pDigitalGraph) {
    CComPtr<IRrtSetting> rrt = Lookup<IRrtSetting>(*m_pDigitalGraph.p);
    // The call is skipped when the lookup found nothing. Any code but S_OK becomes 0, positive
    // ones too.
    result = rrt && call(rrt.p) == S_OK ? 1 : 0;
  }
  Logger::Debug(m_pClassLogger, L"%s(bRetval=%d)", name, result);
  return result;
}

BOOL CardDevice::GetRRTCount(LONG* count) {
  return OnRrt(L"GetRRTCount", [&](IRrtSetting* rrt) { return rrt->GetRrtCount(count); });
}

BOOL CardDevice::GetRRT(LONG index, BYTE* table) {
  // A null table becomes E_POINTER without asking the engine, which OnRrt turns into 0 and still
  // logs. Otherwise the buffer must hold a whole table record; the tests use RrtRecord::kSize
  // bytes.
  return OnRrt(L"GetRRT", [&](IRrtSetting* rrt) { return table ? rrt->GetRrt(index, table) : E_POINTER; });
}

}  // namespace ZANTITV::DEVICE
