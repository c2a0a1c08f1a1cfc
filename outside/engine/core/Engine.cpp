// Engine.cpp: the process's engine and the gates' hooks into it.
#include "outside/engine/core/Engine.h"

#include <cstdlib>
#include <string>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/media/MediaBackend.h"
#include "platform/base/Utf.h"
#include "platform/sys/DriverList.h"
#include "platform/sys/Module.h"
#include "platform/sys/Time.h"
#include "platform/win/DeviceNotify.h"

namespace zoutside::engine {

namespace {
constexpr DWORD kDigitalCapabilities = 0x010000F0;  // DVB-T, DVB-S, DVB-C, ATSC, DMB-TH

// ZANTI_ENGINE_AIR, else air/default.json beside the program.
std::string DefaultAirPath() {
  if (const char* env = std::getenv("ZANTI_ENGINE_AIR"); env && *env) return env;
  WCHAR path[4096] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, 4096);
  std::string program = zplatform::base::WideToUtf8(std::wstring_view(path, n));
  const size_t slash = program.rfind('/');
  return (slash == std::string::npos ? std::string(".") : program.substr(0, slash)) + "/air/default.json";
}
}  // namespace

long long NowSeconds() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  const unsigned long long ticks = (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  return static_cast<long long>(ticks / 10000000ULL) - 11644473600LL;
}

LiveObject::LiveObject(ObjectKind kind, int entry) {
  tag_.kind = kind;
  tag_.entry = entry;
  tag_.object = Engine::Get().Register(this);
  Engine::Get().journal().Note(JournalEntry::kLife, tag_, "+");
}

LiveObject::~LiveObject() {
  Engine::Get().Unregister(this);
  Engine::Get().journal().Note(JournalEntry::kLife, tag_, "-");
}

Engine& Engine::Get() {
  // Objects may be released from static teardown: the engine outlives them all.
  static Engine* engine = new Engine;
  return *engine;
}

Engine::Engine() {
  Air air = LoadAirFile(DefaultAirPath());
  air.receivedAt = NowSeconds();
  entries_.resize(air.Entries().size());
  air_ = std::make_shared<const Air>(std::move(air));
  // Each card of the air is a present media device with one driver, named after the card
  // (its third name) and versioned 1.0.<card id>.0.
  SetMediaDriverSource([this] {
    std::vector<MediaDriverInfo> drivers;
    for (const AirCard& card : CurrentAir()->cards) {
      if (card.entries.empty()) continue;
      const auto& names = card.entries.front().names;
      const std::string& name = names[2].empty() ? names[0] : names[2];
      drivers.push_back({zplatform::base::Utf8ToWide(name),
                         (1ULL << 48) | (static_cast<ULONGLONG>(card.boardtag.cardId & 0xFFFF) << 16)});
    }
    return drivers;
  });
  // A missing media element shows when the program starts, not at its first picture.
  StartMediaBackend();
}

std::shared_ptr<const Air> Engine::CurrentAir() const {
  zplatform::sys::MutexLock lock(mutex_);
  return air_;
}

void Engine::SetAir(Air air) {
  air.receivedAt = NowSeconds();
  zplatform::sys::MutexLock lock(mutex_);
  entries_.assign(air.Entries().size(), EntryState());
  air_ = std::make_shared<const Air>(std::move(air));
}

bool Engine::PlugEntry(int entry, bool plugged) {
  std::wstring name;
  bool digital = false;
  {
    zplatform::sys::MutexLock lock(mutex_);
    Air air = *air_;
    int index = 0;
    AirEntry* found = nullptr;
    for (AirCard& card : air.cards)
      for (AirEntry& e : card.entries)
        if (index++ == entry) found = &e;
    if (!found || found->plugged == plugged) return false;
    found->plugged = plugged;
    // The interface path names the card's display name, as a device path names its device.
    name = L"\\\\?\\zanti#" + zplatform::base::Utf8ToWide(found->names[0]) + L"#" + std::to_wstring(entry);
    digital = (found->capA & kDigitalCapabilities) != 0;
    air_ = std::make_shared<const Air>(std::move(air));
  }
  // Sent, not posted, so no engine lock may be held while it runs.
  const WPARAM event = plugged ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
  scheduler_.Post(0, [event, digital, name] {
    AnnounceDeviceInterface(event, digital ? KSCATEGORY_BDA_RECEIVER_COMPONENT : KSCATEGORY_CAPTURE,
                                      name.c_str());
  }, this);
  return true;
}

int Engine::Register(LiveObject* object) {
  zplatform::sys::MutexLock lock(mutex_);
  const int id = nextObject_++;
  live_[id] = object;
  return id;
}

void Engine::Unregister(LiveObject* object) {
  zplatform::sys::MutexLock lock(mutex_);
  live_.erase(object->Tag().object);
}

std::vector<LiveInfo> Engine::LiveObjects() const {
  zplatform::sys::MutexLock lock(mutex_);
  std::vector<LiveInfo> out;
  for (const auto& [id, object] : live_) out.push_back({object->Tag(), object->RefCount()});
  return out;
}

size_t Engine::QueueGraphEvent(const Selector& selector, LONG code, LONG param1, LONG param2) {
  std::vector<LiveObject*> targets;
  {
    zplatform::sys::MutexLock lock(mutex_);
    for (const auto& [id, object] : live_)
      if (selector.Matches(object->Tag())) targets.push_back(object);
  }
  // The test holds its graphs, so none goes away meanwhile.
  size_t queued = 0;
  for (LiveObject* object : targets) queued += object->QueueGraphEvent(code, param1, param2) ? 1 : 0;
  return queued;
}

namespace detail {

ScriptVerdict ConsultScript(const GateTag& tag, const IID& iid, const IID& declared, int position) {
  return Engine::Get().script().Consult(tag, iid, declared, position);
}

bool JournalWanted() { return Engine::Get().journal().Enabled(); }

void JournalCall(const GateTag& tag, const IID& iid, int position, const char* iface, const char* method,
                 std::string args, HRESULT result, bool skipped, const IID& declared) {
  JournalEntry e;
  e.tag = tag;
  e.iid = iid;
  e.declared = declared;
  e.position = position;
  e.iface = iface;
  e.method = method;
  e.args = std::move(args);
  e.result = result;
  e.skipped = skipped;
  Engine::Get().journal().Add(std::move(e));
}

}  // namespace detail
}  // namespace zoutside::engine
