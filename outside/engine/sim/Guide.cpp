// Guide.cpp: the sim's guide, ratings and rating-region tables.
#include "outside/engine/sim/Guide.h"

#include <memory>

#include "outside/engine/core/Engine.h"
#include "outside/engine/sim/RrtFile.h"
#include "platform/base/CString.h"

namespace zoutside::engine {

namespace {
// A registration only schedules its push: the guide goes out from a scheduler task this long
// afterwards, not from inside the Register call.
constexpr ULONGLONG kPushDelayMs = 100;
constexpr ULONGLONG kTableCheckMs = 1000;
constexpr LONG kEventCode = 1026;

std::u16string Utf16(const std::string& s) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(s));
}

// receivedAt is in seconds and e.start in minutes after it: receivedAt 1000000 with start 30 gives
// 1001800. The 60LL keeps the sum in 64 bits until the final narrowing to 32.
int32_t StartOf(const Air& air, const AirEvent& e) { return static_cast<int32_t>(air.receivedAt + e.start * 60LL); }
// The end is exclusive in PresentAndNext. With receivedAt 1000000, start 30 and 45 minutes it is
// 1000000 + 75 * 60 = 1004500.
int32_t EndOf(const Air& air, const AirEvent& e) {
  return static_cast<int32_t>(air.receivedAt + (e.start + static_cast<long long>(e.minutes)) * 60LL);
}

DvbEvent AsDvb(const Air& air, const AirCarrier& c, const AirService& s, const AirEvent& e) {
  DvbEvent d;
  d.programId = s.sid;
  d.rating = e.rating;
  d.start = StartOf(air, e);
  d.end = EndOf(air, e);
  d.channel = c.channel;
  d.name = Utf16(e.title);
  d.shortText = Utf16(e.text);
  d.extendedText = Utf16(e.extended);
  return d;
}

AtscEvent AsAtsc(const Air& air, const AirService& s, const AirEvent& e) {
  AtscEvent a;
  a.programId = s.sid;
  a.start = StartOf(air, e);
  a.end = EndOf(air, e);
  a.title = Utf16(e.title);
  a.description = Utf16(e.text);
  // Each rating feeds two lists, one with its texts and one with its dimension pairs, so the same
  // index in ratings and ratings2 means the same rating.
  for (const AirRating& r : e.ratings) {
    RatingTextRecord text;
    text.region = r.region;
    text.regionName = Utf16(r.regionName);
    text.abbreviation = Utf16(r.abbreviation);
    text.rating = Utf16(r.text);
    text.description = Utf16(r.description);
    a.ratings.push_back(text);
    RatingDimensionRecord dims;
    dims.region = r.region;
    dims.pairs = r.pairs;
    dims.description = Utf16(r.description);
    a.ratings2.push_back(dims);
  }
  return a;
}

// One number per table, in the air's order: region 1, version 5 gives 1 << 8 | 5 = 261. Comparing
// two such lists therefore shows a new version, an added or removed table, or a changed order.
std::vector<int> VersionsOf(const Air& air) {
  std::vector<int> versions;
  for (const AirRrt& t : air.rrt) versions.push_back(t.region << 8 | t.version);
  return versions;
}
}  // namespace

// Queued pushes and table checks hold a raw this, so they are posted with this as their key and
// cancelled here before the members go away.
Guide::~Guide() {
  dvb_.Set(nullptr, nullptr, 0);
  dvb2_.Set(nullptr, nullptr, 0);
  atsc_.Set(nullptr, nullptr, 0);
  atsc2_.Set(nullptr, nullptr, 0);
  atsc3_.Set(nullptr, nullptr, 0);
  Engine::Get().scheduler().Cancel(this);
}

// A negative window means the tuned service itself; zero or more is looked up through view_ and
// must land inside the carrier's services (with three services, 0 to 2). Answers false when
// nothing is tuned or the window has no such service, and then out's carrier and service are not
// set. On success, service points into the carrier's list rather than at a copy.
bool Guide::EventsOf(LONG window, Events* out) const {
  const AirCarrier* carrier = nullptr;
  int service = 0;
  if (!frontend_->TunedServices(&out->air, &carrier, &service)) return false;
  if (window >= 0) {
    service = view_->ServiceOfWindow(window);
    if (service < 0 || service >= static_cast<int>(carrier->services.size())) return false;
  }
  out->carrier = carrier;
  out->service = &carrier->services[service];
  return true;
}

// Either index stays -1 when no event fits. The clock is read once, so both loops judge by the
// same moment. An event that ends exactly now is over, and one that starts exactly now is present;
// where events overlap, the later index wins.
void Guide::PresentAndNext(const Events& e, int* present, int* next) {
  *present = *next = -1;
  const long long now = NowSeconds();
  const auto& guide = e.service->guide;
  for (size_t i = 0; i < guide.size(); ++i)
    if (StartOf(*e.air, guide[i]) <= now && now < EndOf(*e.air, guide[i])) *present = static_cast<int>(i);
  // The guide need not be sorted: this takes the earliest start after now, and the lower index on
  // a tie. With now 1000 and starts 1600, 1300, 1300 the answer is index 1.
  for (size_t i = 0; i < guide.size(); ++i) {
    const long long start = StartOf(*e.air, guide[i]);
    if (start > now && (*next < 0 || start < StartOf(*e.air, guide[*next]))) *next = static_cast<int>(i);
  }
}

// Nothing tuned counts as zero events with S_OK, whereas the calls that fetch an event answer
// E_FAIL in that state.
HRESULT Guide::EventCount(LONG* count) {
  if (!count) return E_POINTER;
  Events e;
  *count = EventsOf(-1, &e) ? static_cast<LONG>(e.service->guide.size()) : 0;
  return S_OK;
}

// Bytes picks the record layout through the Write overload; the lookup is the same for each form.
template <typename Bytes>
HRESULT Guide::DvbEventAt(LONG index, Bytes* event) {
  if (!event) return E_POINTER;
  Events e;
  if (!EventsOf(-1, &e)) return E_FAIL;
  if (index < 0 || index >= static_cast<LONG>(e.service->guide.size())) return E_INVALIDARG;
  AsDvb(*e.air, *e.carrier, *e.service, e.service->guide[index]).Write(event);
  return S_OK;
}

template <typename Bytes>
HRESULT Guide::DvbPresentFollowing(Bytes* present, Bytes* following) {
  if (!present || !following) return E_POINTER;
  Events e;
  if (!EventsOf(-1, &e)) return E_FAIL;
  int now = -1, next = -1;
  PresentAndNext(e, &now, &next);
  // A present event is required, so a gap in the guide fails even when a following event exists. A
  // missing following event is no failure and leaves a cleared record.
  if (now < 0) return E_FAIL;
  AsDvb(*e.air, *e.carrier, *e.service, e.service->guide[now]).Write(present);
  *following = {};
  if (next >= 0) AsDvb(*e.air, *e.carrier, *e.service, e.service->guide[next]).Write(following);
  return S_OK;
}

template <typename Bytes>
HRESULT Guide::AtscEventAt(LONG index, Bytes* event) {
  if (!event) return E_POINTER;
  Events e;
  if (!EventsOf(-1, &e)) return E_FAIL;
  if (index < 0 || index >= static_cast<LONG>(e.service->guide.size())) return E_INVALIDARG;
  AsAtsc(*e.air, *e.service, e.service->guide[index]).Write(event);
  return S_OK;
}

// window goes to EventsOf as it is, so a negative one asks for the tuned service.
template <typename Bytes>
HRESULT Guide::AtscCurrentNext(LONG window, Bytes* current, Bytes* next) {
  if (!current || !next) return E_POINTER;
  Events e;
  if (!EventsOf(window, &e)) return E_FAIL;
  int now = -1, after = -1;
  PresentAndNext(e, &now, &after);
  if (now < 0) return E_FAIL;
  AsAtsc(*e.air, *e.service, e.service->guide[now]).Write(current);
  *next = {};
  if (after >= 0) AsAtsc(*e.air, *e.service, e.service->guide[after]).Write(next);
  return S_OK;
}

HRESULT Guide::IZonviewRatingSetting_GetDvbRating(LONG index, ZonviewRatingRecordBytes* present,
                                                  ZonviewRatingRecordBytes* following) {
  if (!present || !following) return E_POINTER;
  Events e;
  // index is a window here. Negative values are refused first because EventsOf would take them as
  // the tuned service. An untuned graph also ends here, with E_INVALIDARG rather than E_FAIL.
  if (index < 0 || !EventsOf(index, &e)) return E_INVALIDARG;
  int now = -1, next = -1;
  PresentAndNext(e, &now, &next);
  if (now < 0) return E_FAIL;
  auto record = [&](const AirEvent& ev) {
    return ZonviewRatingRecord{e.service->sid, StartOf(*e.air, ev), EndOf(*e.air, ev), ev.rating}.Serialize();
  };
  *present = record(e.service->guide[now]);
  *following = next >= 0 ? record(e.service->guide[next]) : ZonviewRatingRecordBytes{};
  return S_OK;
}

// The forms the interfaces ask for.
template HRESULT Guide::DvbEventAt(LONG, DvbEventRecordBytes*);
// The template bodies live in this .cpp, so other sources can link only to the forms instantiated
// here; a new record form needs its own line.
template HRESULT Guide::DvbEventAt(LONG, DvbEventRecord2Bytes*);
template HRESULT Guide::DvbPresentFollowing(DvbEventRecordBytes*, DvbEventRecordBytes*);
template HRESULT Guide::DvbPresentFollowing(DvbEventRecord2Bytes*, DvbEventRecord2Bytes*);
template HRESULT Guide::AtscEventAt(LONG, AtscEventRecordBytes*);
template HRESULT Guide::AtscEventAt(LONG, AtscEventRecord2Bytes*);
template HRESULT Guide::AtscEventAt(LONG, AtscEventRecord3Bytes*);
template HRESULT Guide::AtscCurrentNext(LONG, AtscEventRecord2Bytes*, AtscEventRecord2Bytes*);
template HRESULT Guide::AtscCurrentNext(LONG, AtscEventRecord3Bytes*, AtscEventRecord3Bytes*);

// --- pushes ---

template <typename Proc, typename Bytes>
HRESULT Guide::Register(CallbackSlot<Proc>& slot, Proc proc, LONG enable, LONG argument, void* context) {
  // Either a zero enable or a null proc ends the registration.
  if (!enable || !proc) {
    slot.Set(nullptr, nullptr, 0);
    return S_OK;
  }
  slot.Set(proc, context, argument);
  // The tuning is read when the task runs, not at registration. If nothing is tuned by then the
  // push is dropped without a retry. The slot is captured by reference, so it has to be a member
  // that lives as long as this.
  Engine::Get().scheduler().Post(kPushDelayMs, [this, &slot] {
    Events e;
    if (!EventsOf(-1, &e)) return;
    for (size_t i = 0; i < e.service->guide.size(); ++i) {
      Bytes record;
      if constexpr (std::is_same_v<Proc, DvbEpgProc> || std::is_same_v<Proc, DvbEpgProc2>)
        AsDvb(*e.air, *e.carrier, *e.service, e.service->guide[i]).Write(&record);
      else
        AsAtsc(*e.air, *e.service, e.service->guide[i]).Write(&record);
      // Each event goes through the slot instead of a captured proc, so the loop can end between
      // two events once Call answers false.
      if (!slot.Call([&](Proc p, void* ctx, LONG arg) { p(kEventCode, 1, arg, record, ctx); })) return;
    }
  }, this);
  return S_OK;
}

HRESULT Guide::IDvbEpgSetting_RegisterEventCallback(DvbEpgProc proc, LONG enable, LONG, LONG argument, void* context) {
  return Register<DvbEpgProc, DvbEventRecordBytes>(dvb_, proc, enable, argument, context);
}
HRESULT Guide::IDvbEpgSetting2_RegisterEventCallback2(DvbEpgProc2 proc, LONG enable, LONG, LONG argument, void* context) {
  return Register<DvbEpgProc2, DvbEventRecord2Bytes>(dvb2_, proc, enable, argument, context);
}
HRESULT Guide::IAtscEpgSetting_RegisterEventCallback(AtscEpgProc proc, LONG enable, LONG argument, void* context) {
  return Register<AtscEpgProc, AtscEventRecordBytes>(atsc_, proc, enable, argument, context);
}
HRESULT Guide::IAtscEpgSetting2_RegisterEventCallback2(AtscEpgProc2 proc, LONG enable, LONG argument, void* context) {
  return Register<AtscEpgProc2, AtscEventRecord2Bytes>(atsc2_, proc, enable, argument, context);
}
HRESULT Guide::IAtscEpgSetting3_RegisterEventCallback3(AtscEpgProc3 proc, LONG enable, LONG argument, void* context) {
  return Register<AtscEpgProc3, AtscEventRecord3Bytes>(atsc3_, proc, enable, argument, context);
}

// --- rating-region tables ---

HRESULT Guide::IRrtSetting_GetRrtCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(Engine::Get().CurrentAir()->rrt.size());
  return S_OK;
}

HRESULT Guide::IRrtSetting_GetRrt(LONG index, BYTE* table) {
  if (!table) return E_POINTER;
  const auto air = Engine::Get().CurrentAir();
  // The count and this call each take the current air, so an index from an earlier count may be
  // out of range here if the air has changed.
  if (index < 0 || index >= static_cast<LONG>(air->rrt.size())) return E_INVALIDARG;
  RrtOf(air->rrt[index]).Write(table);
  return S_OK;
}

// Both callers hold mutex_, which guards the path and the versions. The versions change only after
// a successful write.
bool Guide::WriteTables(const Air& air) {
  if (rrtPath_.empty()) return false;
  if (!WriteRrtFile(air.rrt, CString(zplatform::base::Utf8ToWide(rrtPath_).c_str()))) return false;
  rrtVersions_ = VersionsOf(air);
  return true;
}

HRESULT Guide::IAtscSetting3_SetRrtStoragePath(const char16_t* path) {
  if (!path) return E_POINTER;
  // The scan stops at 260 units even without a terminator, so a longer path is cut to its first
  // 260.
  size_t n = 0;
  while (n < 260 && path[n]) ++n;
  namespace t = zplatform::base;
  zplatform::sys::MutexLock lock(mutex_);
  // The path is kept even when the write below fails, and later table checks use it again.
  rrtPath_ = t::WideToUtf8(t::Utf16ToWide(std::u16string_view(path, n)));
  return WriteTables(*Engine::Get().CurrentAir()) ? S_OK : E_INVALIDARG;
}

HRESULT Guide::IAtscSetting3_SetRrtChangeNotify(HWND wnd, LONG msg) {
  zplatform::sys::MutexLock lock(mutex_);
  rrtWnd_ = wnd;
  rrtMsg_ = static_cast<UINT>(msg);
  // Sets the baseline, so that only later changes are announced. Versions recorded by an earlier
  // write are kept.
  if (rrtVersions_.empty()) rrtVersions_ = VersionsOf(*Engine::Get().CurrentAir());
  // checking_ allows a single chain of checks; registering again while it runs only replaces the
  // window and message.
  if (wnd && !checking_) {
    checking_ = true;
    Engine::Get().scheduler().Post(kTableCheckMs, [this] { CheckTables(); }, this);
  }
  return S_OK;
}

void Guide::CheckTables() {
  HWND wnd = nullptr;
  UINT msg = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    // A null window ends the chain at its next check. Clearing checking_ under the same lock lets
    // a later registration start a new one.
    if (!rrtWnd_) {
      checking_ = false;
      return;
    }
    const auto air = Engine::Get().CurrentAir();
    if (VersionsOf(*air) != rrtVersions_) {
      // Without a path, or when the write fails, the versions are still taken over, so one change
      // (say 261 to 262) gives one notice and not another at each check.
      if (!WriteTables(*air)) rrtVersions_ = VersionsOf(*air);
      wnd = rrtWnd_;
      msg = rrtMsg_;
    }
    // Each check posts the next one, which keeps the chain going while a window is registered.
    Engine::Get().scheduler().Post(kTableCheckMs, [this] { CheckTables(); }, this);
    // Posted under the lock, so no notice follows a registration that has ended.
    if (wnd) Engine::Get().poster().Post(wnd, msg, 0, 0);
  }
}

}  // namespace zoutside::engine
