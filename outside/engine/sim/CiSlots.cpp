// CiSlots.cpp: the virtual CAMs of an entry's CI slots and both module interfaces over them.
#include "outside/engine/sim/CiSlots.h"

#include <algorithm>
#include <cstring>

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

namespace {

// Simulates the CAMs in an entry's CI slots and serves them through two interfaces: one pushes
// status and menu objects to callbacks for each slot, the other is polled and sees slot 0 only.
// The first interface opened starts the modules, timed steps bring them to ready, and the last one
// closed stops them. An open menu is a path of node ids per slot, moved by Open, Choose and Answer
// and announced by Shown. mutex_ guards this state and the helpers that don't lock expect it held,
// while callbacks and the ready listener run without it. generation_ retires work queued for an
// earlier run.
constexpr int kStatusNone = 0, kStatusInitialising = 1, kStatusNamed = 2, kStatusReady = 3;
constexpr BYTE kMmiMenu = 2, kMmiList = 3, kMmiText = 4, kMmiEnquiry = 5, kMmiClose = 9;
// The interface converts an answer into 128 bytes; nothing beyond is read.
constexpr size_t kAnswerBytes = 128;
constexpr LONG kMaxStandard = 4;

// An unknown type maps to close, so a node the interfaces cannot show ends the menu for a callback
// client.
BYTE MmiTypeOf(const std::string& type) {
  if (type == "menu") return kMmiMenu;
  if (type == "list") return kMmiList;
  if (type == "text") return kMmiText;
  if (type == "enquiry") return kMmiEnquiry;
  return kMmiClose;
}

// The number of header texts a menu or list carries: title, then subtitle, then bottom.
BYTE HeaderCount(const AirCamNode& n) {
  // The count is positional: a node with title and bottom but no subtitle still gives 3, because
  // the empty subtitle keeps its place.
  if (!n.bottom.empty()) return 3;
  if (!n.subtitle.empty()) return 2;
  return n.title.empty() ? 0 : 1;
}

}  // namespace

CiSlots::~CiSlots() { EndCi(); }

// The generation moves on under the lock, so a step already waiting for the mutex finds itself out
// of date. Cancelling comes after the lock is dropped, since it waits for running tasks and those
// may need the mutex. Steps are queued under this and deliveries under &status_, so both owners
// are cancelled.
void CiSlots::EndCi() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    readyChanged_ = nullptr;
    ++generation_;
  }
  Scheduler& s = Engine::Get().scheduler();
  s.Cancel(this);
  s.Cancel(&status_);
}

// An entry out of range leaves the earlier binding as it was. Slots beyond kMaxSlots are ignored,
// and keeping the shared air alive keeps the menu nodes that Current points into valid.
void CiSlots::BindCi(std::shared_ptr<const Air> air, int entry) {
  const auto entries = air->Entries();
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
  zplatform::sys::MutexLock lock(mutex_);
  air_ = air;
  slots_.clear();
  for (const AirCiSlot& s : entries[entry].entry->ci) {
    if (static_cast<int>(slots_.size()) == kMaxSlots) break;
    slots_.push_back(Slot{s, kStatusNone, {}});
  }
}

bool CiSlots::HasCi() const {
  zplatform::sys::MutexLock lock(mutex_);
  return !slots_.empty();
}

bool CiSlots::HasTwoSlots() const {
  zplatform::sys::MutexLock lock(mutex_);
  return slots_.size() == kMaxSlots;
}

// A module counts only once it is ready. A slot with caSystem 0 serves any system; otherwise the
// numbers must match.
bool CiSlots::Descrambles(int caSystem) const {
  zplatform::sys::MutexLock lock(mutex_);
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
    return s.status == kStatusReady && (s.air.caSystem == 0 || s.air.caSystem == caSystem);
  });
}

void CiSlots::OnReadyChanged(std::function<void()> changed) {
  zplatform::sys::MutexLock lock(mutex_);
  readyChanged_ = std::move(changed);
}

// Called when a module becomes ready and also when ready modules are stopped. The listener is
// copied under the lock and called after it, so it can query this object, for instance through
// Descrambles.
void CiSlots::NotifyReady() {
  std::function<void()> changed;
  {
    zplatform::sys::MutexLock lock(mutex_);
    changed = readyChanged_;
  }
  if (changed) changed();
}

// --- the modules ---

void CiSlots::StartModules() {
  // The second interface to open joins the running modules instead of restarting them.
  if (modulesStarted_) return;
  modulesStarted_ = true;
  const unsigned generation = ++generation_;
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
    const Slot& s = slots_[i];
    // An empty slot gets a single step that reports kStatusNone. An inserted one climbs from
    // initialising: with stepMs 100 and ready set, it is initialising at 100 ms, named at 200 and
    // ready at 300.
    const int first = s.air.inserted ? kStatusInitialising : kStatusNone;
    Engine::Get().scheduler().Post(s.air.stepMs, [this, generation, i, first] { Step(generation, i, first); }, this);
  }
}

// Returns whether a module was ready, so that the caller can notify once it has released the
// mutex. The new generation makes steps still queued return without effect.
bool CiSlots::StopModules() {
  const bool wasReady =
      std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.status == kStatusReady; });
  modulesStarted_ = false;
  ++generation_;
  for (Slot& s : slots_) s.status = kStatusNone;
  return wasReady;
}

// The module's name is given only from kStatusNamed on; before that it is empty, as it is for an
// empty slot.
RecordBytes<CaStatusData::kSize> CiSlots::StatusOf(int slot) const {
  const Slot& s = slots_[slot];
  return CaStatusData{static_cast<BYTE>(s.status), static_cast<BYTE>(slot), s.status >= kStatusNamed ? s.air.module : ""}
      .Serialize();
}

// Posted, not called directly, so the client's callback runs from the scheduler with its own copy
// of the data. The &status_ owner lets Close drop deliveries while the module steps, owned by
// this, go on for the polled interface.
void CiSlots::DeliverStatus(const RecordBytes<CaStatusData::kSize>& data) {
  Engine::Get().scheduler().Post(0, [this, data] {
    status_.Call([&](CaDataProc proc, void* user, LONG) { proc(data.bytes, user); });
  }, &status_);
}

// One stage of a module's start, which queues the next stage itself. The status values must stay
// consecutive and ascending, since the next one is status + 1.
void CiSlots::Step(unsigned generation, int slot, int status) {
  RecordBytes<CaStatusData::kSize> data;
  bool deliver = false;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (generation != generation_ || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[slot];
    s.status = status;
    // A module with ready unset stops at named: status 1 queues 2, and 2 < 2 fails. With ready
    // set, 2 queues 3 and 3 ends the chain. kStatusNone never advances.
    const bool more = status != kStatusNone && status < (s.air.ready ? kStatusReady : kStatusNamed);
    if (more)
      Engine::Get().scheduler().Post(s.air.stepMs, [this, generation, slot, status] { Step(generation, slot, status + 1); },
                                     this);
    data = StatusOf(slot);
    deliver = zantiOpen_;
  }
  if (deliver) DeliverStatus(data);
  if (status == kStatusReady) NotifyReady();
}

// --- menus ---

const AirCamNode* CiSlots::Current(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(slots_.size()) || slots_[slot].path.empty()) return nullptr;
  const auto menu = air_->camMenus.find(slots_[slot].air.menu);
  if (menu == air_->camMenus.end()) return nullptr;
  const auto node = menu->second.nodes.find(slots_[slot].path.back());
  return node == menu->second.nodes.end() ? nullptr : &node->second;
}

// Needs a ready module. Entering again while a menu is open drops the old path and starts over at
// the root.
HRESULT CiSlots::Open(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return E_INVALIDARG;
  Slot& s = slots_[slot];
  const auto menu = air_->camMenus.find(s.air.menu);
  if (s.status != kStatusReady || menu == air_->camMenus.end()) return E_UNEXPECTED;
  s.path = {menu->second.root};
  return S_OK;
}

// Moves through a menu or list; other node types are refused. From the path {root, a}, choice 0
// leaves {root}, and a second 0 leaves it empty, which closes the menu.
HRESULT CiSlots::Choose(int slot, BYTE choice) {
  const AirCamNode* node = Current(slot);
  if (!node || (node->type != "menu" && node->type != "list")) return E_UNEXPECTED;
  std::vector<std::string>& path = slots_[slot].path;
  if (choice == 0) {  // back: the object before, or the end of the menu
    path.pop_back();
    return S_OK;
  }
  // Choices count from 1, with 0 taken by back, so the last valid choice equals the number of
  // entries.
  if (choice > node->choices.size()) return E_INVALIDARG;
  const std::string& next = node->choices[choice - 1].next;
  if (next.empty()) path.clear();
  else path.push_back(next);
  return S_OK;
}

// A null text with length 0 counts as an empty answer; null with any other length is refused.
HRESULT CiSlots::Answer(int slot, const CaAnswerChar* text, BYTE length) {
  const AirCamNode* node = Current(slot);
  if (!node || node->type != "enquiry") return E_UNEXPECTED;
  if (!text && length) return E_POINTER;
  const char* chars = reinterpret_cast<const char*>(text);
  // Reading stops at the first NUL, at length or at 128 characters, whichever comes first: a
  // length of 200 reads no more than 128.
  std::string answer(chars ? chars : "", chars ? strnlen(chars, std::min<size_t>(length, kAnswerBytes)) : 0);
  // A node without a set answer accepts anything. Otherwise a mismatch goes to the wrong node, and
  // an empty target on either way ends the menu.
  const std::string next = node->answer.empty() || answer == node->answer ? node->next : node->wrong;
  std::fill(answer.begin(), answer.end(), '\0');  // the answer is usually a PIN
  std::vector<std::string>& path = slots_[slot].path;
  if (next.empty()) path.clear();
  else path.push_back(next);
  return S_OK;
}

// Starts as a close and is filled in only when a node is current, so an ended menu is reported as
// a close without a special case.
RecordBytes<CaMmiData::kSize> CiSlots::MmiOf(int slot) const {
  CaMmiData d;
  d.slot = static_cast<BYTE>(slot);
  d.type = kMmiClose;
  if (const AirCamNode* n = Current(slot)) {
    d.type = MmiTypeOf(n->type);
    d.title = n->title;
    if (d.type == kMmiMenu || d.type == kMmiList) {
      // The same field has two uses: the number of header texts for a menu or list, and the
      // hidden-input mark for an enquiry.
      d.headerOrHidden = HeaderCount(*n);
      d.subtitle = n->subtitle;
      d.bottom = n->bottom;
      for (const AirCamNode::Choice& c : n->choices) d.choices.push_back(c.text);
      d.countOrExpected = static_cast<BYTE>(std::min<size_t>(d.choices.size(), CaMmiData::kMaxChoices));
    } else if (d.type == kMmiEnquiry) {
      d.headerOrHidden = n->blind ? 0x80 : 0;
      d.countOrExpected = 1;
    }
  }
  return d.Serialize();
}

// Tells the client that the current object changed. The polled client gets flags to find, and the
// earlier acknowledgement lapses; the callback client gets a posted delivery, because the caller
// still holds the mutex here.
void CiSlots::Shown(int slot, Family family) {
  if (family == Family::kPolled) {
    displayPending_ = true;
    displayAcked_ = false;
    return;
  }
  const unsigned generation = generation_;
  Engine::Get().scheduler().Post(0, [this, generation, slot] { DeliverMmi(generation, slot); }, &status_);
}

void CiSlots::DeliverMmi(unsigned generation, int slot) {
  RecordBytes<CaMmiData::kSize> data;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (generation != generation_ || !zantiOpen_) return;
    // Built when the delivery runs, not when it was queued, so the client receives the object that
    // is current by then.
    data = MmiOf(slot);
    // A close ends the menu once it is told.
    if (data.bytes[0] == kMmiClose && slot < static_cast<int>(slots_.size())) slots_[slot].path.clear();
  }
  mmi_.Call([&](CaDataProc proc, void* user, LONG) { proc(data.bytes, user); });
}

// --- the module per slot ---

HRESULT CiSlots::IZantiCaSetting_Init() {
  std::vector<RecordBytes<CaStatusData::kSize>> current;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (slots_.empty()) return E_FAIL;
    if (zantiOpen_) return S_OK;
    zantiOpen_ = true;
    // Modules the polled interface started already tell where they are.
    if (modulesStarted_)
      for (int i = 0; i < static_cast<int>(slots_.size()); ++i) current.push_back(StatusOf(i));
    StartModules();
  }
  for (const auto& data : current) DeliverStatus(data);
  return S_OK;
}

HRESULT CiSlots::IZantiCaSetting_Close() {
  bool stopped = false;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!zantiOpen_) return S_OK;
    zantiOpen_ = false;
    for (Slot& s : slots_) s.path.clear();
    // The modules keep running while the polled interface is open, so only the last one to close
    // stops them.
    if (!pavoOpen_) stopped = StopModules();
  }
  // No lock held: a delivery running now may call back in; it finishes before this returns.
  Engine::Get().scheduler().Cancel(&status_);
  // Ready modules have gone, so the listener must look again at what can be descrambled; this
  // waits until the mutex is free.
  if (stopped) NotifyReady();
  return S_OK;
}

HRESULT CiSlots::IZantiCaSetting_SetStatusCallback(CaDataProc proc, void* user) {
  status_.Set(proc, user, 0);
  return S_OK;
}

HRESULT CiSlots::IZantiCaSetting_SetMmiCallback(CaDataProc proc, void* user) {
  mmi_.Set(proc, user, 0);
  return S_OK;
}

HRESULT CiSlots::IZantiCaSetting_EnterMenu(BYTE slot) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!zantiOpen_) return E_UNEXPECTED;
  const HRESULT hr = Open(slot);
  if (SUCCEEDED(hr)) Shown(slot, Family::kCallback);
  return hr;
}

// Ends the menu quietly: no close object is queued for the client that asked for it.
HRESULT CiSlots::IZantiCaSetting_CloseMenu(BYTE slot) {
  zplatform::sys::MutexLock lock(mutex_);
  if (slot >= slots_.size()) return E_INVALIDARG;
  slots_[slot].path.clear();
  return S_OK;
}

HRESULT CiSlots::IZantiCaSetting_SendAnswerText(BYTE slot, const CaAnswerChar* text, BYTE length) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!zantiOpen_) return E_UNEXPECTED;
  const HRESULT hr = Answer(slot, text, length);
  if (SUCCEEDED(hr)) Shown(slot, Family::kCallback);
  return hr;
}

HRESULT CiSlots::IZantiCaSetting_SendSelectedChoice(BYTE slot, BYTE choice) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!zantiOpen_) return E_UNEXPECTED;
  const HRESULT hr = Choose(slot, choice);
  if (SUCCEEDED(hr)) Shown(slot, Family::kCallback);
  return hr;
}

// --- the polled module ---

HRESULT CiSlots::IPavoCaSetting_Init() {
  zplatform::sys::MutexLock lock(mutex_);
  if (slots_.empty() || !slots_[0].air.inserted) return E_FAIL;
  pavoOpen_ = true;
  StartModules();
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_Close() {
  bool stopped = false;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!pavoOpen_) return S_OK;
    pavoOpen_ = false;
    displayPending_ = false;
    if (!slots_.empty()) slots_[0].path.clear();
    if (!zantiOpen_) stopped = StopModules();
  }
  if (stopped) NotifyReady();
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_IoControl(CaStatusBlockBytes* status) {
  if (!status) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  // Progress is the status as a whole percentage of ready: 0, 33, 66 or 100, so a named module
  // gives 2 * 100 / 3 = 66.
  const Slot& s = slots_[0];
  *status = CaStatusBlock{s.status * 100 / kStatusReady, s.air.inserted ? 1 : 0, s.air.caSystem}.Serialize();
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_MmiControl(CaMmiControlBlockBytes* control) {
  if (!control) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  // A choice or answer that ends the menu also marks the display pending; there is no node then,
  // so the client reads pending 1 with type 0.
  const AirCamNode* n = Current(0);
  *control = CaMmiControlBlock{displayPending_ ? 1 : 0, displayPending_ && n ? MmiTypeOf(n->type) : 0}.Serialize();
  return S_OK;
}

// Reading does not clear the pending mark; SetDisplayAck or CloseMmi does. With no menu open this
// fails.
HRESULT CiSlots::IPavoCaSetting_GetDisplay(CaDisplayBlockBytes* display) {
  if (!display) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  const AirCamNode* n = Current(0);
  if (!n) return E_FAIL;
  CaDisplayBlock d;
  const BYTE type = MmiTypeOf(n->type);
  if (type == kMmiText || type == kMmiClose) {
    d.showText = 1;
    d.texts = {n->title};
  } else if (type == kMmiEnquiry) {
    d.kind = 1;
    d.answerExpected = 1;
    d.answerLength = n->length;
    d.blind = n->blind ? 1 : 0;
    d.texts = {n->title};
  } else {
    // This block has its own kind numbers, not the MMI type codes: 2 for a menu, 3 for a list, 1
    // for an enquiry.
    d.kind = type == kMmiMenu ? 2 : 3;
    // All three headers go in, even when empty, so the choices start at the fourth text. itemCount
    // counts the choices alone, up to kMaxItems.
    d.texts = {n->title, n->subtitle, n->bottom};
    for (const AirCamNode::Choice& c : n->choices) d.texts.push_back(c.text);
    d.itemCount = static_cast<BYTE>(std::min<size_t>(n->choices.size(), CaDisplayBlock::kMaxItems));
  }
  *display = d.Serialize();
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_SetSystemId(LONG id) {
  zplatform::sys::MutexLock lock(mutex_);
  systemId_ = id;
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_CloseMmi() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  slots_[0].path.clear();
  displayPending_ = false;
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_EnterMenu() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  const HRESULT hr = Open(0);
  if (SUCCEEDED(hr)) Shown(0, Family::kPolled);
  return hr;
}

HRESULT CiSlots::IPavoCaSetting_SendAnswerText(const CaAnswerChar* text, BYTE length) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  const HRESULT hr = Answer(0, text, length);
  if (SUCCEEDED(hr)) Shown(0, Family::kPolled);
  return hr;
}

// Clears the pending mark and records the acknowledgement, which lasts until Shown announces the
// next object.
HRESULT CiSlots::IPavoCaSetting_SetDisplayAck() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  displayPending_ = false;
  displayAcked_ = true;
  return S_OK;
}

HRESULT CiSlots::IPavoCaSetting_GetDisplayAck() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  // S_FALSE also passes SUCCEEDED, so callers must compare with S_OK to learn whether the display
  // was acknowledged.
  return displayAcked_ ? S_OK : S_FALSE;
}

HRESULT CiSlots::IPavoCaSetting_SendSelectedChoice(BYTE choice) {
  zplatform::sys::MutexLock lock(mutex_);
  if (!pavoOpen_) return E_UNEXPECTED;
  const HRESULT hr = Choose(0, choice);
  if (SUCCEEDED(hr)) Shown(0, Family::kPolled);
  return hr;
}

// Both arguments are ignored; the result depends only on whether the interface is open.
HRESULT CiSlots::IPavoCaSetting_SendMisc(LONG, LONG) {
  zplatform::sys::MutexLock lock(mutex_);
  return pavoOpen_ ? S_OK : E_UNEXPECTED;
}

// --- two slots ---

HRESULT CiSlots::IDualCamSetting_SetCamStandard(LONG slot1, LONG slot2, LONG current, LONG fourth) {
  for (const LONG s : {slot1, slot2, current})
    if (s < 0 || s > kMaxStandard) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  standards_ = {slot1, slot2, current, fourth};
  return S_OK;
}

// Reports insertion as the air describes it, whether or not the modules were started; a slot the
// entry lacks reads 0.
HRESULT CiSlots::IDualCamSetting_GetSlotExistence(LONG* slot1, LONG* slot2) {
  if (!slot1 || !slot2) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *slot1 = !slots_.empty() && slots_[0].air.inserted ? 1 : 0;
  *slot2 = slots_.size() > 1 && slots_[1].air.inserted ? 1 : 0;
  return S_OK;
}

}  // namespace zoutside::engine
