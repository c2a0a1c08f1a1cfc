// CoreAudio.cpp: the endpoint, topology, volume and session objects, built once over the
// back-end seam, and the hub that turns back-end reports into COM callbacks.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/com/UnknownImpl.h"
#include "platform/coreaudio/AudioBackend.h"
#include "platform/coreaudio/AudioPolicy.h"
#include "platform/coreaudio/CoreAudioTrace_private.h"
#include "platform/coreaudio/DeviceTopology.h"
#include "platform/coreaudio/EndpointVolume.h"
#include "platform/coreaudio/MMDeviceApi.h"
#include "platform/sys/ThreadSafety.h"

// --- property values ---

void PropVariantInit(PROPVARIANT* pvar) {
  // Zero is also VT_EMPTY, so a PropVariantClear that follows finds nothing to free.
  if (pvar) std::memset(pvar, 0, sizeof(*pvar));
}

HRESULT PropVariantClear(PROPVARIANT* pvar) {
  if (!pvar) return E_POINTER;
  // CoTaskMemFree matches the CoTaskMemAlloc in TaskString. The zeroing below drops the pointer
  // and the type, so clearing twice does not free twice.
  if (pvar->vt == VT_LPWSTR) CoTaskMemFree(pvar->pwszVal);
  std::memset(pvar, 0, sizeof(*pvar));
  return S_OK;
}

namespace zplatform::coreaudio {
namespace {

// Levels may sit this far outside a range from single-precision rounding and still count as in.
constexpr float kRangeSlackDb = 0.001f;

// Copies the text with its terminator into memory the caller must release with CoTaskMemFree.
// Empty text still allocates one character, so a null result means out of memory and not an empty
// string.
LPWSTR TaskString(const std::wstring& s) {
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((s.size() + 1) * sizeof(WCHAR)));
  if (out) std::memcpy(out, s.c_str(), (s.size() + 1) * sizeof(WCHAR));
  return out;
}

using detail::WarnOnce;
using zplatform::com::CUnknownImpl;

// Holds what the callbacks are registered for and delivers the back-end's reports to them.
// One per enumerator; every object made from that enumerator shares it.
class Hub final : public BackendListener {
 public:
  // The back-end keeps a plain pointer to the hub, hence the matching RemoveListener in the
  // destructor. That call waits for a report running on another thread, so the lists are not
  // destroyed while a report is using them.
  explicit Hub(std::shared_ptr<Backend> backend) : backend_(std::move(backend)) { backend_->AddListener(this); }
  // The callbacks still registered are released with the lists.
  ~Hub() { backend_->RemoveListener(this); }
  Backend& backend() { return *backend_; }

  // Every reference the hub drops leaves its lock first: a callback's last release may call
  // back into the hub to unregister.
  void AddControlCallback(ControlId control, IControlChangeNotify* notify) {
    COREAUDIO_TRACE("RegisterControlChangeCallback(control %u, %p)", control, static_cast<void*>(notify));
    // Taking the reference before the lock keeps the callback's AddRef outside mutex_.
    CComPtr<IControlChangeNotify> held(notify);
    zplatform::sys::MutexLock lock(mutex_);
    // Duplicates are kept: a callback registered twice for one control is notified twice per
    // change, and a single RemoveControlCallback drops both entries.
    controls_[control].push_back(std::move(held));
  }
  // True when the callback was registered for one of the controls.
  bool RemoveControlCallback(std::initializer_list<ControlId> ids, IControlChangeNotify* notify) {
    COREAUDIO_TRACE("UnregisterControlChangeCallback(%p)", static_cast<void*>(notify));
    // Declared outside the locked block so that it is destroyed, and the callbacks released, after
    // mutex_ is free.
    std::vector<CComPtr<IControlChangeNotify>> dropped;
    {
      zplatform::sys::MutexLock lock(mutex_);
      for (ControlId id : ids) {
        // Part passes its volume and mute ids as they stand, and 0 marks a control the part does
        // not have.
        if (id == 0) continue;
        auto& list = controls_[id];
        // The whole list is searched because the same callback may appear more than once; erase
        // returns the next position, so the iterator moves on only when nothing was removed.
        for (auto it = list.begin(); it != list.end();) {
          if (it->p == notify) {
            dropped.push_back(std::move(*it));
            it = list.erase(it);
          } else {
            ++it;
          }
        }
      }
    }
    return !dropped.empty();
  }
  void AddSessionCallback(const std::wstring& endpoint, IAudioSessionEvents* events) {
    COREAUDIO_TRACE("RegisterAudioSessionNotification(%ls, %p)", endpoint.c_str(), static_cast<void*>(events));
    CComPtr<IAudioSessionEvents> held(events);  // released once the lock is left when not kept
    zplatform::sys::MutexLock lock(mutex_);
    auto& list = sessions_[endpoint];
    // Unlike control callbacks, a session callback is listed once per endpoint. A repeated
    // registration changes nothing, and one removal ends it.
    if (std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.p == events; }) != list.end()) return;
    list.push_back(std::move(held));
  }
  bool RemoveSessionCallback(const std::wstring& endpoint, IAudioSessionEvents* events) {
    COREAUDIO_TRACE("UnregisterAudioSessionNotification(%ls, %p)", endpoint.c_str(), static_cast<void*>(events));
    CComPtr<IAudioSessionEvents> dropped;  // released once the lock is left
    zplatform::sys::MutexLock lock(mutex_);
    auto& list = sessions_[endpoint];
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.p == events; });
    if (it == list.end()) return false;
    dropped = std::move(*it);
    list.erase(it);
    return true;
  }

  // Copies the list under the lock and calls out after leaving it, so a callback can register or
  // unregister through the hub without deadlock. The copies hold references, so a callback removed
  // during delivery stays alive and can still receive this one call.
  void OnControlChanged(ControlId control) override {
    std::vector<CComPtr<IControlChangeNotify>> targets;
    {
      zplatform::sys::MutexLock lock(mutex_);
      auto it = controls_.find(control);
      if (it == controls_.end()) return;
      targets = it->second;
    }
    // A report carries only the control id, so there is no sender process or event context to pass
    // on.
    for (auto& n : targets) n->OnNotify(0, nullptr);
  }
  // Works like OnControlChanged, but looks up by endpoint id and passes the new level and mute
  // along. The context is null, so a client cannot tell its own change from another's by it.
  void OnSessionChanged(const std::wstring& endpointId, const SessionState& state) override {
    std::vector<CComPtr<IAudioSessionEvents>> targets;
    {
      zplatform::sys::MutexLock lock(mutex_);
      auto it = sessions_.find(endpointId);
      if (it == sessions_.end()) return;
      targets = it->second;
    }
    for (auto& e : targets) e->OnSimpleVolumeChanged(state.level, state.mute ? TRUE : FALSE, nullptr);
  }

 private:
  // Shared ownership keeps this back-end alive for the hub's objects even after UseBackend has put
  // another in its place.
  std::shared_ptr<Backend> backend_;
  // A report arrives with the back-end's listener lock held and then takes this one. Do not call
  // the back-end while holding mutex_, or the two locks could be taken in opposite orders.
  zplatform::sys::Mutex mutex_;
  std::map<ControlId, std::vector<CComPtr<IControlChangeNotify>>> controls_ GUARDED_BY(mutex_);
  std::map<std::wstring, std::vector<CComPtr<IAudioSessionEvents>>> sessions_ GUARDED_BY(mutex_);
};

using HubRef = std::shared_ptr<Hub>;

// The program's session texts, per endpoint id: one session per program, whoever asks.
zplatform::sys::Mutex g_sessionTextMutex;
// Held for the whole process and not per hub, so objects made from different enumerators see the
// same texts.
std::map<std::wstring, std::wstring> g_displayNames GUARDED_BY(g_sessionTextMutex);
std::map<std::wstring, std::wstring> g_iconPaths GUARDED_BY(g_sessionTextMutex);

// --- controls ---

bool InRange(const ChannelRange& r, float db) { return db >= r.minDb - kRangeSlackDb && db <= r.maxDb + kRangeSlackDb; }
// Used after InRange has accepted a value, to trim what the slack let through. With a range of -96
// to 0 dB, 0.0005 passes and becomes 0, while 0.5 is refused. NaN fails both comparisons in
// InRange and is refused too.
float Clamp(const ChannelRange& r, float db) { return std::clamp(db, r.minDb, r.maxDb); }

// Keeps only the control id and asks the back-end again on each call, so changes made elsewhere
// are seen. A false answer to a read is reported as AUDCLNT_E_DEVICE_INVALIDATED, a refused write
// as E_FAIL.
class VolumeLevel final : public CUnknownImpl<IAudioVolumeLevel> {
 public:
  VolumeLevel(HubRef hub, ControlId id) : hub_(std::move(hub)), id_(id) {}

  HRESULT GetChannelCount(UINT* pc) override {
    if (!pc) return E_POINTER;
    std::vector<ChannelRange> ranges;
    if (!hub_->backend().ChannelRanges(id_, &ranges)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *pc = static_cast<UINT>(ranges.size());
    return S_OK;
  }
  HRESULT GetLevelRange(UINT ch, float* minDb, float* maxDb, float* step) override {
    if (!minDb || !maxDb || !step) return E_POINTER;
    std::vector<ChannelRange> ranges;
    if (!hub_->backend().ChannelRanges(id_, &ranges)) return AUDCLNT_E_DEVICE_INVALIDATED;
    // Channels count from 0, so with two channels 0 and 1 are valid and 2 is refused. The outputs
    // are written only after this check.
    if (ch >= ranges.size()) return E_INVALIDARG;
    *minDb = ranges[ch].minDb;
    *maxDb = ranges[ch].maxDb;
    *step = ranges[ch].stepDb;
    return S_OK;
  }
  HRESULT GetLevel(UINT ch, float* db) override {
    if (!db) return E_POINTER;
    std::vector<float> levels;
    if (!hub_->backend().Levels(id_, &levels)) return AUDCLNT_E_DEVICE_INVALIDATED;
    if (ch >= levels.size()) return E_INVALIDARG;
    *db = levels[ch];
    return S_OK;
  }
  // The back-end takes one level per channel at once, so this reads the current levels, replaces
  // one and writes them all back. With levels -10 and -20, setting channel 1 to -6 sends -10 and
  // -6.
  HRESULT SetLevel(UINT ch, float db, LPCGUID) override {
    std::vector<ChannelRange> ranges;
    std::vector<float> levels;
    if (!hub_->backend().ChannelRanges(id_, &ranges) || !hub_->backend().Levels(id_, &levels)) return AUDCLNT_E_DEVICE_INVALIDATED;
    // Ranges and levels come from two separate calls whose counts could differ, so the index is
    // checked against both before either is used.
    if (ch >= ranges.size() || ch >= levels.size() || !InRange(ranges[ch], db)) return E_INVALIDARG;
    levels[ch] = Clamp(ranges[ch], db);
    return hub_->backend().SetLevels(id_, levels) ? S_OK : E_FAIL;
  }
  // The one level must fit the range of each channel. SetLevels is called after the loop, so a
  // single misfit leaves the volume as it was.
  HRESULT SetLevelUniform(float db, LPCGUID) override {
    std::vector<ChannelRange> ranges;
    if (!hub_->backend().ChannelRanges(id_, &ranges)) return AUDCLNT_E_DEVICE_INVALIDATED;
    std::vector<float> levels;
    for (const ChannelRange& r : ranges) {
      if (!InRange(r, db)) return E_INVALIDARG;
      levels.push_back(Clamp(r, db));
    }
    return hub_->backend().SetLevels(id_, levels) ? S_OK : E_FAIL;
  }
  HRESULT SetLevelAllChannels(float levelsDb[], ULONG count, LPCGUID) override {
    // A null array with a count of 0 passes here and is then judged by the count check below.
    if (!levelsDb && count) return E_POINTER;
    std::vector<ChannelRange> ranges;
    if (!hub_->backend().ChannelRanges(id_, &ranges)) return AUDCLNT_E_DEVICE_INVALIDATED;
    // The count must match exactly; this also keeps the loop inside both arrays.
    if (count != ranges.size()) return E_INVALIDARG;
    std::vector<float> levels;
    for (ULONG i = 0; i < count; ++i) {
      // Values are gathered first and sent together, so a bad value in the last channel does not
      // leave the earlier ones changed.
      if (!InRange(ranges[i], levelsDb[i])) return E_INVALIDARG;
      levels.push_back(Clamp(ranges[i], levelsDb[i]));
    }
    return hub_->backend().SetLevels(id_, levels) ? S_OK : E_FAIL;
  }

 private:
  HubRef hub_;
  ControlId id_;
};

class MuteControl final : public CUnknownImpl<IAudioMute> {
 public:
  MuteControl(HubRef hub, ControlId id) : hub_(std::move(hub)), id_(id) {}
  // BOOL is an integer, so any nonzero value mutes, not just TRUE.
  HRESULT SetMute(BOOL muted, LPCGUID) override { return hub_->backend().SetMute(id_, muted != FALSE) ? S_OK : AUDCLNT_E_DEVICE_INVALIDATED; }
  HRESULT GetMute(BOOL* pb) override {
    if (!pb) return E_POINTER;
    // The back-end fills a local, so the caller's variable keeps its value when the read fails.
    bool m = false;
    if (!hub_->backend().Mute(id_, &m)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *pb = m ? TRUE : FALSE;
    return S_OK;
  }

 private:
  HubRef hub_;
  ControlId id_;
};

// The selection is held in this object alone: SetSelection does not reach the back-end, and
// another activation starts again from the part's first input.
class InputSelector final : public CUnknownImpl<IAudioInputSelector> {
 public:
  explicit InputSelector(UINT first) : selected_(first) {}
  HRESULT GetSelection(UINT* p) override {
    if (!p) return E_POINTER;
    *p = selected_;
    return S_OK;
  }
  HRESULT SetSelection(UINT id, LPCGUID) override {
    selected_ = id;
    return S_OK;
  }

 private:
  UINT selected_;
};

// --- topology ---

struct TopologyData {
  // Keeps the hub, and through it the back-end, alive for as long as a part, list or topology
  // object refers to this data.
  HubRef hub;
  // Filled once by Device::Activate and shared as const from then on, so parts can read it from
  // several threads without a lock. It does not follow later changes.
  TopologyRecord record;
};
using TopologyRef = std::shared_ptr<const TopologyData>;

class DeviceTopology;

// The two read calls of a COM list over copied items (the parts list, the device collection).
template <class T>
HRESULT ListCount(const std::vector<T>& items, UINT* count) {
  if (!count) return E_POINTER;
  *count = static_cast<UINT>(items.size());
  return S_OK;
}
// A new Object(owner, items[i]) as *out; *out null on any failure.
template <class Object, class Owner, class T, class Out>
HRESULT ListItem(const Owner& owner, const std::vector<T>& items, UINT i, Out** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The output is already null at this point, so a caller that ignores the error finds no stale
  // pointer.
  if (i >= items.size()) return E_INVALIDARG;
  // The new object starts with one reference, which passes to the caller. An item is a part index
  // for PartsList and an endpoint record for Collection.
  auto* object = new (std::nothrow) Object(owner, items[i]);
  if (!object) return E_OUTOFMEMORY;
  *out = static_cast<Out*>(object);
  return S_OK;
}

// A part; a connector part answers IConnector as well.
class Part final : public CUnknownImpl<IPart>, public IConnector {
 public:
  // The index must be valid in the shared record, as rec() does not check it. It comes from the
  // record's own links, its connector list or the search in GetPartById.
  Part(TopologyRef topo, int index) : topo_(std::move(topo)), index_(index) {}
  // One count for both faces; IConnector only on a connector part.
  HRESULT QueryInterface(REFIID iid, void** ppv) override { return CUnknownImpl::QueryInterface(iid, ppv); }
  // AddRef and Release are inherited through both IPart and IConnector. These overrides serve both
  // bases, so a reference taken through one can be dropped through the other.
  ULONG AddRef() override { return CUnknownImpl::AddRef(); }
  ULONG Release() override { return CUnknownImpl::Release(); }

 protected:
  // The cast must come before the conversion to void*, because the IConnector base lies at another
  // address than the start of the object. A subunit answers null, so it does not offer the
  // interface.
  void* QueryExtraInterface(REFIID iid) override {
    return iid == IID_IConnector && rec().isConnector ? static_cast<IConnector*>(this) : nullptr;
  }

 public:
  // IPart
  HRESULT GetName(LPWSTR* name) override {
    if (!name) return E_POINTER;
    *name = TaskString(rec().name);
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  // This is the id stored in the record, not the position in the parts array; GetPartById
  // translates it back.
  HRESULT GetLocalId(UINT* id) override {
    if (!id) return E_POINTER;
    *id = rec().localId;
    return S_OK;
  }
  HRESULT GetPartType(PartType* t) override {
    if (!t) return E_POINTER;
    *t = rec().isConnector ? Connector : Subunit;
    return S_OK;
  }
  // A part with nothing upstream gives E_NOTFOUND instead of an empty list; see List.
  HRESULT EnumPartsIncoming(IPartsList** parts) override { return List(rec().incoming, parts); }
  HRESULT EnumPartsOutgoing(IPartsList** parts) override { return List(rec().outgoing, parts); }
  HRESULT GetTopologyObject(IDeviceTopology** t) override;
  // The interface is offered only if the part has the matching control, that is, a nonzero id or
  // the selector flag. A mute request on a part with volume alone therefore ends in E_NOINTERFACE.
  HRESULT Activate(DWORD, REFIID iid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (iid == IID_IAudioVolumeLevel && rec().volume) {
      *ppv = static_cast<IAudioVolumeLevel*>(new (std::nothrow) VolumeLevel(topo_->hub, rec().volume));
    } else if (iid == IID_IAudioMute && rec().mute) {
      *ppv = static_cast<IAudioMute*>(new (std::nothrow) MuteControl(topo_->hub, rec().mute));
    } else if (iid == IID_IAudioInputSelector && rec().inputSelector) {
      // Selections are given as local ids, while incoming holds positions. If incoming starts with
      // 3 and parts[3] has local id 42, the selector starts at 42; a part without inputs starts at
      // 0.
      const UINT first = rec().incoming.empty() ? 0 : topo_->record.parts[static_cast<size_t>(rec().incoming[0])].localId;
      *ppv = static_cast<IAudioInputSelector*>(new (std::nothrow) InputSelector(first));
    } else {
      return E_NOINTERFACE;
    }
    // Casting a null pointer leaves it null, so this one test covers a failed allocation in each
    // branch above.
    return *ppv ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT RegisterControlChangeCallback(REFGUID iid, IControlChangeNotify* notify) override {
    if (!notify) return E_POINTER;
    ControlId id = 0;
    // The interface id tells which of the part's controls to watch. Any other id, or a control
    // this part lacks, leaves id at 0 and is refused before it reaches the hub.
    if (iid == IID_IAudioVolumeLevel) id = rec().volume;
    else if (iid == IID_IAudioMute) id = rec().mute;
    if (id == 0) return E_INVALIDARG;
    topo_->hub->AddControlCallback(id, notify);
    return S_OK;
  }
  HRESULT UnregisterControlChangeCallback(IControlChangeNotify* notify) override {
    if (!notify) return E_POINTER;
    // The caller does not say which control it registered for, so both are searched and one call
    // ends both registrations.
    return topo_->hub->RemoveControlCallback({rec().volume, rec().mute}, notify) ? S_OK : E_NOTFOUND;
  }

  // IConnector
  HRESULT GetType(ConnectorType* t) override {
    // The records carry no connector type, so each connector gives the same answer.
    if (!t) return E_POINTER;
    *t = Physical_External;
    return S_OK;
  }
  HRESULT GetDataFlow(DataFlow* f) override {
    if (!f) return E_POINTER;
    *f = rec().flowOut ? Out : In;
    return S_OK;
  }
  // Part 0 is a valid target, so only a negative index means not connected.
  HRESULT IsConnected(BOOL* b) override {
    if (!b) return E_POINTER;
    *b = rec().connectedTo >= 0 ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetConnectedTo(IConnector** to) override {
    if (!to) return E_POINTER;
    *to = nullptr;
    if (rec().connectedTo < 0) return E_NOTFOUND;
    // The other end lies in the same record, so the new part shares this topology and nothing is
    // read from the back-end.
    auto* p = new (std::nothrow) Part(topo_, rec().connectedTo);
    if (!p) return E_OUTOFMEMORY;
    *to = static_cast<IConnector*>(p);
    return S_OK;
  }

 private:
  // The reference points into the shared record and stays valid as long as this part holds topo_.
  const PartRecord& rec() const { return topo_->record.parts[static_cast<size_t>(index_)]; }
  HRESULT List(const std::vector<int>& which, IPartsList** parts);

  TopologyRef topo_;
  int index_;
};

// Holds its own copy of the indexes together with the topology, so the list outlives the part it
// came from.
class PartsList final : public CUnknownImpl<IPartsList> {
 public:
  PartsList(TopologyRef topo, std::vector<int> parts) : topo_(std::move(topo)), parts_(std::move(parts)) {}
  HRESULT GetCount(UINT* c) override { return ListCount(parts_, c); }
  // Each call makes a new Part, so asking twice for the same index gives two objects; compare
  // parts by local id, not by pointer.
  HRESULT GetPart(UINT i, IPart** part) override { return ListItem<Part>(topo_, parts_, i, part); }

 private:
  TopologyRef topo_;
  std::vector<int> parts_;
};

// Defined here because it needs the complete PartsList, which in turn needs Part. An empty link
// list is answered with E_NOTFOUND, so lists handed out from here hold at least one part.
HRESULT Part::List(const std::vector<int>& which, IPartsList** parts) {
  if (!parts) return E_POINTER;
  *parts = nullptr;
  if (which.empty()) return E_NOTFOUND;
  *parts = new (std::nothrow) PartsList(topo_, which);
  return *parts ? S_OK : E_OUTOFMEMORY;
}

class DeviceTopology final : public CUnknownImpl<IDeviceTopology> {
 public:
  explicit DeviceTopology(TopologyRef topo) : topo_(std::move(topo)) {}
  HRESULT GetConnectorCount(UINT* c) override {
    if (!c) return E_POINTER;
    *c = static_cast<UINT>(topo_->record.connectors.size());
    return S_OK;
  }
  HRESULT GetConnector(UINT i, IConnector** con) override {
    if (!con) return E_POINTER;
    *con = nullptr;
    if (i >= topo_->record.connectors.size()) return E_INVALIDARG;
    // Connector numbers are not part positions: if connectors holds only 4, connector 0 is
    // parts[4].
    auto* p = new (std::nothrow) Part(topo_, topo_->record.connectors[i]);
    if (!p) return E_OUTOFMEMORY;
    *con = static_cast<IConnector*>(p);
    return S_OK;
  }
  // Searches by the record's local id and opens the part by its position. If two parts shared an
  // id, the first would be returned.
  HRESULT GetPartById(UINT id, IPart** part) override {
    if (!part) return E_POINTER;
    *part = nullptr;
    const auto& parts = topo_->record.parts;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].localId != id) continue;
      auto* p = new (std::nothrow) Part(topo_, static_cast<int>(i));
      if (!p) return E_OUTOFMEMORY;
      *part = static_cast<IPart*>(p);
      return S_OK;
    }
    return E_NOTFOUND;
  }

 private:
  TopologyRef topo_;
};

// The new object shares this part's snapshot, so its ids and links agree with the part; the
// back-end is not asked again.
HRESULT Part::GetTopologyObject(IDeviceTopology** t) {
  if (!t) return E_POINTER;
  *t = new (std::nothrow) DeviceTopology(topo_);
  return *t ? S_OK : E_OUTOFMEMORY;
}

// --- endpoint volume ---

class EndpointVolume final : public CUnknownImpl<IAudioEndpointVolume> {
 public:
  // Either id may be 0 for a missing control; the methods that need it then answer
  // AUDCLNT_E_DEVICE_INVALIDATED.
  EndpointVolume(HubRef hub, ControlId volume, ControlId mute) : hub_(std::move(hub)), volume_(volume), mute_(mute) {}
  HRESULT GetChannelCount(UINT* c) override {
    if (!c) return E_POINTER;
    std::vector<ChannelRange> r;
    if (!Ranges(&r)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *c = static_cast<UINT>(r.size());
    return S_OK;
  }
  // The first channel's range decides for the whole endpoint, and all channels get the same level,
  // so any balance between them is lost. Ranges refuses an empty list, which makes r[0] valid.
  HRESULT SetMasterVolumeLevel(float db, LPCGUID) override {
    std::vector<ChannelRange> r;
    if (!Ranges(&r)) return AUDCLNT_E_DEVICE_INVALIDATED;
    if (!InRange(r[0], db)) return E_INVALIDARG;
    return hub_->backend().SetLevels(volume_, std::vector<float>(r.size(), Clamp(r[0], db))) ? S_OK : E_FAIL;
  }
  HRESULT SetMasterVolumeLevelScalar(float level, LPCGUID ctx) override {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(level >= 0.0f && level <= 1.0f)) return E_INVALIDARG;
    std::vector<ChannelRange> r;
    if (!Ranges(&r)) return AUDCLNT_E_DEVICE_INVALIDATED;
    // The scalar runs evenly in amplitude, not in decibels, so both ends are converted with
    // 10^(dB/20). For -96 to 0 dB, lo is about 0.000016 and hi is 1; a level of 0.5 gives an
    // amplitude near 0.5, or about -6.02 dB.
    const double lo = std::pow(10.0, r[0].minDb / 20.0), hi = std::pow(10.0, r[0].maxDb / 20.0);
    // At 0 or 1 the rounded result may fall just outside the range; the slack and clamping in
    // SetMasterVolumeLevel absorb that.
    return SetMasterVolumeLevel(static_cast<float>(20.0 * std::log10(lo + (hi - lo) * level)), ctx);
  }
  HRESULT GetMasterVolumeLevel(float* db) override {
    if (!db) return E_POINTER;
    std::vector<float> levels;
    if (!volume_ || !hub_->backend().Levels(volume_, &levels) || levels.empty()) return AUDCLNT_E_DEVICE_INVALIDATED;
    *db = *std::max_element(levels.begin(), levels.end());
    return S_OK;
  }
  HRESULT GetMasterVolumeLevelScalar(float* level) override {
    if (!level) return E_POINTER;
    std::vector<ChannelRange> r;
    float db = 0;
    if (!Ranges(&r) || FAILED(GetMasterVolumeLevel(&db))) return AUDCLNT_E_DEVICE_INVALIDATED;
    // The inverse of SetMasterVolumeLevelScalar. On a range of -96 to 0 dB, -20 dB is an amplitude
    // of 0.1 and reads as about 0.1. Levels outside the range are clamped to 0 or 1.
    const double lo = std::pow(10.0, r[0].minDb / 20.0), hi = std::pow(10.0, r[0].maxDb / 20.0);
    *level = static_cast<float>(std::clamp((std::pow(10.0, db / 20.0) - lo) / (hi - lo), 0.0, 1.0));
    return S_OK;
  }
  // Testing mute_ first keeps id 0, which names no control, from being sent to the back-end.
  HRESULT SetMute(BOOL m, LPCGUID) override { return mute_ && hub_->backend().SetMute(mute_, m != FALSE) ? S_OK : AUDCLNT_E_DEVICE_INVALIDATED; }
  HRESULT GetMute(BOOL* pb) override {
    if (!pb) return E_POINTER;
    bool m = false;
    if (!mute_ || !hub_->backend().Mute(mute_, &m)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *pb = m ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetVolumeRange(float* minDb, float* maxDb, float* step) override {
    if (!minDb || !maxDb || !step) return E_POINTER;
    std::vector<ChannelRange> r;
    if (!Ranges(&r)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *minDb = r[0].minDb;
    *maxDb = r[0].maxDb;
    *step = r[0].stepDb;
    return S_OK;
  }

 private:
  // Succeeds only with a volume control, an answer from the back-end and at least one channel.
  // Callers rely on the last condition when they read r[0].
  bool Ranges(std::vector<ChannelRange>* r) { return volume_ && hub_->backend().ChannelRanges(volume_, r) && !r->empty(); }
  HubRef hub_;
  ControlId volume_, mute_;
};

// --- sessions ---

bool IsProgramSession(LPCGUID id, DWORD flags) {
  // The null test must come first, since the id is dereferenced after it. Null and GUID_NULL mean
  // the same session.
  if ((id == nullptr || *id == GUID_NULL) && flags == 0) return true;
  WarnOnce("IAudioSessionManager: only the program's own session is offered");
  return false;
}

class SimpleVolume final : public CUnknownImpl<ISimpleAudioVolume> {
 public:
  SimpleVolume(HubRef hub, std::wstring endpoint) : hub_(std::move(hub)), endpoint_(std::move(endpoint)) {}
  HRESULT SetMasterVolume(float level, LPCGUID) override {
    COREAUDIO_TRACE("ISimpleAudioVolume::SetMasterVolume(%ls, %f)", endpoint_.c_str(), static_cast<double>(level));
    // NaN fails both comparisons and is refused here too, before the back-end is asked.
    if (!(level >= 0.0f && level <= 1.0f)) return E_INVALIDARG;
    return hub_->backend().SetSessionLevel(endpoint_, level) ? S_OK : AUDCLNT_E_DEVICE_INVALIDATED;
  }
  HRESULT GetMasterVolume(float* level) override {
    if (!level) return E_POINTER;
    SessionState s;
    // The back-end returns level and mute together, and each getter picks the one it needs.
    if (!hub_->backend().Session(endpoint_, &s)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *level = s.level;
    return S_OK;
  }
  HRESULT SetMute(BOOL m, LPCGUID) override {
    COREAUDIO_TRACE("ISimpleAudioVolume::SetMute(%ls, %d)", endpoint_.c_str(), m);
    return hub_->backend().SetSessionMute(endpoint_, m != FALSE) ? S_OK : AUDCLNT_E_DEVICE_INVALIDATED;
  }
  HRESULT GetMute(BOOL* pb) override {
    if (!pb) return E_POINTER;
    SessionState s;
    if (!hub_->backend().Session(endpoint_, &s)) return AUDCLNT_E_DEVICE_INVALIDATED;
    *pb = s.mute ? TRUE : FALSE;
    return S_OK;
  }

 private:
  HubRef hub_;
  std::wstring endpoint_;
};

// Keeps no session data of its own: texts live in the shared maps and callbacks in the hub. Two
// controls for one endpoint therefore read the same names.
class SessionControl final : public CUnknownImpl<IAudioSessionControl> {
 public:
  SessionControl(HubRef hub, std::wstring endpoint) : hub_(std::move(hub)), endpoint_(std::move(endpoint)) {}
  HRESULT GetState(AudioSessionState* s) override {
    if (!s) return E_POINTER;
    WarnOnce("IAudioSessionControl::GetState: the session always reads inactive");
    *s = AudioSessionStateInactive;
    return S_OK;
  }
  HRESULT GetDisplayName(LPWSTR* v) override { return Get(&g_displayNames, v); }
  HRESULT SetDisplayName(LPCWSTR v, LPCGUID) override { return Set(&g_displayNames, v); }
  HRESULT GetIconPath(LPWSTR* v) override { return Get(&g_iconPaths, v); }
  HRESULT SetIconPath(LPCWSTR v, LPCGUID) override { return Set(&g_iconPaths, v); }
  HRESULT GetGroupingParam(GUID* g) override {
    if (!g) return E_POINTER;
    *g = GUID_NULL;
    return S_OK;
  }
  HRESULT SetGroupingParam(LPCGUID, LPCGUID) override {
    WarnOnce("IAudioSessionControl::SetGroupingParam: the grouping is accepted and ignored");
    return S_OK;
  }
  HRESULT RegisterAudioSessionNotification(IAudioSessionEvents* e) override {
    if (!e) return E_POINTER;
    // The hub files the callback under the endpoint id, so it stays registered after this object
    // is gone, as long as the hub lives. Another control for the endpoint from the same enumerator
    // can remove it.
    hub_->AddSessionCallback(endpoint_, e);
    return S_OK;
  }
  HRESULT UnregisterAudioSessionNotification(IAudioSessionEvents* e) override {
    if (!e) return E_POINTER;
    return hub_->RemoveSessionCallback(endpoint_, e) ? S_OK : E_NOTFOUND;
  }

 private:
  // texts: g_displayNames or g_iconPaths, read and written under their mutex.
  HRESULT Get(std::map<std::wstring, std::wstring>* texts, LPWSTR* v) {
    if (!v) return E_POINTER;
    // Held while the text is copied, so a setter on another thread cannot change it midway. The
    // lookup adds an empty entry for an endpoint without a text, which then reads as an empty
    // string and not as an error.
    zplatform::sys::MutexLock lock(g_sessionTextMutex);
    *v = TaskString((*texts)[endpoint_]);
    return *v ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Set(std::map<std::wstring, std::wstring>* texts, LPCWSTR v) {
    // Null is refused, but an empty string is accepted and blanks the text. The map stores a copy,
    // so the caller may free its own afterwards.
    if (!v) return E_POINTER;
    zplatform::sys::MutexLock lock(g_sessionTextMutex);
    (*texts)[endpoint_] = v;
    return S_OK;
  }
  HubRef hub_;
  std::wstring endpoint_;
};

class SessionManager final : public CUnknownImpl<IAudioSessionManager> {
 public:
  SessionManager(HubRef hub, std::wstring endpoint) : hub_(std::move(hub)), endpoint_(std::move(endpoint)) {}
  HRESULT GetAudioSessionControl(LPCGUID id, DWORD flags, IAudioSessionControl** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The output was cleared above, so a refused session id leaves null and not an old pointer.
    if (!IsProgramSession(id, flags)) return E_INVALIDARG;
    *out = new (std::nothrow) SessionControl(hub_, endpoint_);
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetSimpleAudioVolume(LPCGUID id, DWORD flags, ISimpleAudioVolume** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsProgramSession(id, flags)) return E_INVALIDARG;
    *out = new (std::nothrow) SimpleVolume(hub_, endpoint_);
    return *out ? S_OK : E_OUTOFMEMORY;
  }

 private:
  HubRef hub_;
  std::wstring endpoint_;
};

// --- endpoints ---

class PropertyStore final : public CUnknownImpl<IPropertyStore> {
 public:
  // With readable false the store acts as if it were empty: the count is 0, GetAt refuses index 0,
  // and GetValue succeeds with VT_EMPTY.
  PropertyStore(std::wstring name, bool readable) : name_(std::move(name)), readable_(readable) {}
  HRESULT GetCount(DWORD* c) override {
    if (!c) return E_POINTER;
    *c = readable_ ? 1 : 0;
    return S_OK;
  }
  HRESULT GetAt(DWORD i, PROPERTYKEY* key) override {
    if (!key) return E_POINTER;
    if (!readable_ || i != 0) return E_INVALIDARG;
    *key = PKEY_Device_FriendlyName;
    return S_OK;
  }
  HRESULT GetValue(REFPROPERTYKEY key, PROPVARIANT* pv) override {
    if (!pv) return E_POINTER;
    // Old contents are overwritten without being freed, so a caller reusing the variable must
    // clear it first. A key the store does not hold leaves VT_EMPTY and still returns S_OK.
    PropVariantInit(pv);
    if (readable_ && key.fmtid == PKEY_Device_FriendlyName.fmtid && key.pid == PKEY_Device_FriendlyName.pid) {
      pv->pwszVal = TaskString(name_);
      if (!pv->pwszVal) return E_OUTOFMEMORY;
      // The type is set only once the text exists; after a failed allocation the value is still
      // VT_EMPTY and owns nothing.
      pv->vt = VT_LPWSTR;
    }
    return S_OK;
  }
  // Opened for reading only, so writes are refused as Windows refuses them.
  HRESULT SetValue(REFPROPERTYKEY, const PROPVARIANT*) override { return STG_E_ACCESSDENIED; }
  HRESULT Commit() override { return STG_E_ACCESSDENIED; }

 private:
  std::wstring name_;
  bool readable_;
};

// Works from a copy of the endpoint record taken when it was looked up. Name and state stay as
// they were then, while Activate asks the back-end for the topology and the session.
class Device final : public CUnknownImpl<IMMDevice> {
 public:
  Device(HubRef hub, EndpointRecord rec) : hub_(std::move(hub)), rec_(std::move(rec)) {}
  HRESULT Activate(REFIID iid, DWORD, PROPVARIANT*, void** ppv) override {
    COREAUDIO_TRACE("IMMDevice::Activate(%ls, %08X)", rec_.id.c_str(), static_cast<unsigned>(iid.Data1));
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (iid == IID_IDeviceTopology) {
      auto data = std::make_shared<TopologyData>();
      data->hub = hub_;
      // The record tells the two failures apart: an endpoint marked as having no topology gives
      // E_NOINTERFACE, while one that should have it is reported as invalidated.
      if (!hub_->backend().Topology(rec_.id, &data->record)) return rec_.hasTopology ? AUDCLNT_E_DEVICE_INVALIDATED : E_NOINTERFACE;
      *ppv = static_cast<IDeviceTopology*>(new (std::nothrow) DeviceTopology(std::move(data)));
    } else if (iid == IID_IAudioSessionManager) {
      SessionState s;
      if (rec_.flow != Flow::Render || !rec_.hasSession) return E_NOINTERFACE;
      // The values read are dropped; the call only tests that the session can still be reached
      // before a manager is handed out.
      if (!hub_->backend().Session(rec_.id, &s)) return AUDCLNT_E_DEVICE_INVALIDATED;
      *ppv = static_cast<IAudioSessionManager*>(new (std::nothrow) SessionManager(hub_, rec_.id));
    } else if (iid == IID_IAudioEndpointVolume) {
      // Only the volume id is required. With masterMute at 0 the object is still made, and its
      // mute calls fail.
      if (!rec_.masterVolume) return E_NOINTERFACE;
      *ppv = static_cast<IAudioEndpointVolume*>(new (std::nothrow) EndpointVolume(hub_, rec_.masterVolume, rec_.masterMute));
    } else {
      return E_NOINTERFACE;
    }
    return *ppv ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT OpenPropertyStore(DWORD access, IPropertyStore** store) override {
    if (!store) return E_POINTER;
    *store = nullptr;
    // The mode must equal STGM_READ exactly, in keeping with the store's refusal of writes.
    if (access != STGM_READ) return E_ACCESSDENIED;
    *store = new (std::nothrow) PropertyStore(rec_.name, rec_.nameReadable);
    return *store ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetId(LPWSTR* id) override {
    if (!id) return E_POINTER;
    *id = TaskString(rec_.id);
    return *id ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetState(DWORD* s) override {
    if (!s) return E_POINTER;
    *s = rec_.state;
    return S_OK;
  }

 private:
  HubRef hub_;
  EndpointRecord rec_;
};

// A snapshot of the endpoints that matched when it was made, so count and order stay fixed while
// devices come and go. Each Item call makes a new Device with its own copy of the record.
class Collection final : public CUnknownImpl<IMMDeviceCollection> {
 public:
  Collection(HubRef hub, std::vector<EndpointRecord> recs) : hub_(std::move(hub)), recs_(std::move(recs)) {}
  HRESULT GetCount(UINT* c) override { return ListCount(recs_, c); }
  HRESULT Item(UINT i, IMMDevice** d) override { return ListItem<Device>(hub_, recs_, i, d); }

 private:
  HubRef hub_;
  std::vector<EndpointRecord> recs_;
};

class Enumerator final : public CUnknownImpl<IMMDeviceEnumerator> {
 public:
  explicit Enumerator(HubRef hub) : hub_(std::move(hub)) {}
  HRESULT EnumAudioEndpoints(EDataFlow flow, DWORD mask, IMMDeviceCollection** out) override {
    COREAUDIO_TRACE("EnumAudioEndpoints(%d, %#x)", static_cast<int>(flow), mask);
    if (!out) return E_POINTER;
    *out = nullptr;
    // State bits outside DEVICE_STATEMASK_ALL are refused. A mask of 0 is accepted, but no state
    // can match it, so the collection comes out empty.
    if (flow < eRender || flow > eAll || (mask & ~DWORD(DEVICE_STATEMASK_ALL)) != 0) return E_INVALIDARG;
    std::vector<EndpointRecord> picked;
    for (EndpointRecord& r : hub_->backend().Endpoints()) {
      // For one direction both sides must agree: with eCapture the left side is false, which
      // matches records that are not Render. eAll skips the comparison.
      const bool flowMatches = flow == eAll || (flow == eRender) == (r.flow == Flow::Render);
      // The records belong to a temporary list that lives until the loop ends, so they can be
      // moved out instead of copied.
      if (flowMatches && (r.state & mask) != 0) picked.push_back(std::move(r));
    }
    *out = new (std::nothrow) Collection(hub_, std::move(picked));
    return *out ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetDefaultAudioEndpoint(EDataFlow flow, ERole role, IMMDevice** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // eAll is refused because a default belongs to one direction. The role must be a known one but
    // does not affect which endpoint is chosen.
    if ((flow != eRender && flow != eCapture) || role < eConsole || role > eCommunications) return E_INVALIDARG;
    auto id = hub_->backend().DefaultEndpoint(flow == eRender ? Flow::Render : Flow::Capture);
    if (!id) return E_NOTFOUND;
    // GetDevice lists the endpoints again, so a default that vanished in between gives E_NOTFOUND.
    return GetDevice(id->c_str(), out);
  }
  HRESULT GetDevice(LPCWSTR id, IMMDevice** out) override {
    COREAUDIO_TRACE("GetDevice(%ls)", id ? id : L"(null)");
    if (!id || !out) return E_POINTER;
    *out = nullptr;
    for (EndpointRecord& r : hub_->backend().Endpoints()) {
      // Ids are compared exactly, including letter case.
      if (r.id != id) continue;
      *out = new (std::nothrow) Device(hub_, std::move(r));
      return *out ? S_OK : E_OUTOFMEMORY;
    }
    return E_NOTFOUND;
  }

 private:
  HubRef hub_;
};

}  // namespace
}  // namespace zplatform::coreaudio

HRESULT CreateMMDeviceEnumerator(REFIID iid, void** ppv) {
  using namespace zplatform::coreaudio;
  COREAUDIO_TRACE("CreateMMDeviceEnumerator(%08X)", static_cast<unsigned>(iid.Data1));
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Checked before CurrentBackend, so a request for a wrong interface does not trigger the choice
  // of a back-end.
  if (iid != IID_IUnknown && iid != IID_IMMDeviceEnumerator) return E_NOINTERFACE;
  auto backend = CurrentBackend();
  if (!backend) return REGDB_E_CLASSNOTREG;
  // Each enumerator gets a hub of its own, so a callback registered through one cannot be removed
  // through another, even when both share a back-end. The back-end is fixed here; a later
  // UseBackend affects only enumerators made after it.
  auto* e = new (std::nothrow) Enumerator(std::make_shared<Hub>(std::move(backend)));
  if (!e) return E_OUTOFMEMORY;
  *ppv = static_cast<IMMDeviceEnumerator*>(e);
  return S_OK;
}

// The enumerator joins the class table when the platform library loads, for CoCreateInstance.
namespace {
// The initialiser exists for its side effect, and the bool records whether registration succeeded.
// The entry is static, so the pointer passed on stays valid after the lambda returns.
const bool g_enumeratorRegistered = [] {
  static const zplatform::com::ClassEntry entries[] = {{&CLSID_MMDeviceEnumerator, CLSCTX_INPROC_SERVER, &CreateMMDeviceEnumerator}};
  return SUCCEEDED(zplatform::com::RegisterClassTable(entries, 1, nullptr));
}();
}  // namespace
