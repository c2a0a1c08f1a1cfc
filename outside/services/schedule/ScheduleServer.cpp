// ScheduleServer.cpp: the service loop: accept, answer, fire, count down the sleep timer.
#include "outside/services/schedule/ScheduleServer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "outside/common/UnixSocket.h"
#include "outside/services/schedule/ScheduleEndpoint.h"
#include "platform/base/Utf.h"
#include "platform/base/WinError.h"

namespace zoutside::schedule {
namespace {

constexpr size_t kMaxClients = 16;
constexpr size_t kMaxPending = 16;
constexpr size_t kMaxRefused = 32;
// Packets kept for a client whose queue is full; more than this and it is dropped.
constexpr size_t kMaxOutbox = 64;
constexpr int32_t kUnset = -1;  // an error value the service does not give
constexpr int64_t kMaxSleepSeconds = 7 * 86400;
constexpr int64_t kProgramRestartSeconds = 60;

int64_t Now() { return static_cast<int64_t>(::time(nullptr)); }

int64_t NowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

Packet Reply(HRESULT hr, int32_t v1 = 0, int32_t v2 = 0, std::string payload = {}) {
  return {static_cast<uint32_t>(hr), v1, v2, std::move(payload)};
}
// A failing record call with its error value.
Packet Refuse(ServiceError err) { return Reply(E_FAIL, err); }

bool IsRecordOp(uint32_t op, bool* extended) {
  *extended = op == kAddEx || op == kUpdateEx;
  return op == kAdd || op == kAddEx || op == kUpdate || op == kUpdateEx || op == kCheckAdd;
}

std::u16string Utf16Of(const std::string& utf8) {
  return zplatform::base::WideToUtf16(zplatform::base::Utf8ToWide(utf8));
}

std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out(real);
  ::free(real);
  return out;
}

}  // namespace

std::unique_ptr<ScheduleServer> ScheduleServer::Create(const Options& options, std::string* error) {
  // The lock beside the socket keeps a second service (started by a second client at the same
  // moment) from replacing the first one's socket.
  const std::string lockPath = options.socketPath + ".lock";
  const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    *error = "another schedule service holds " + options.socketPath;
    if (lockFd >= 0) ::close(lockFd);
    return nullptr;
  }
  auto store = ScheduleStore::Open(options.dbPath, error);
  if (!store) {
    ::close(lockFd);
    return nullptr;
  }
  ::unlink(options.socketPath.c_str());  // left by a service that died; the lock is ours
  const mode_t old = ::umask(0077);
  const int fd = zoutside::common::ListenUnix(options.socketPath, SOCK_SEQPACKET, 8);
  ::umask(old);
  if (fd < 0) {
    *error = "cannot listen on " + options.socketPath;
    ::close(lockFd);
    return nullptr;
  }
  std::unique_ptr<ScheduleServer> server(new ScheduleServer(options, std::move(store), fd));
  server->lockFd_ = lockFd;
  return server;
}

ScheduleServer::ScheduleServer(const Options& options, std::unique_ptr<ScheduleStore> store, int listenFd)
    : options_(options), store_(std::move(store)), listenFd_(listenFd) {
  const int64_t now = Now();
  for (StoredEntry& s : store_->Load()) {
    Entry e{std::move(s), {}, std::nullopt, {}};
    e.facts = ReadFacts(e.stored.record);
    e.span = SpanOf(e.facts);
    // Occurrences missed while no service ran are not fired late.
    e.nextFire = OccurrenceAtOrAfter(e.facts, now);
    Added(e);
    entries_.push_back(std::move(e));
  }
}

void ScheduleServer::Added(const Entry& e) {
  ids_.insert(e.stored.id);
  if (e.nextFire) earliestFire_ = std::min(earliestFire_, *e.nextFire);
}

ScheduleServer::~ScheduleServer() {
  for (Client& c : clients_) ::close(c.fd);
  for (Refused& c : refused_) ::close(c.fd);
  ::close(listenFd_);
  ::unlink(options_.socketPath.c_str());
  if (lockFd_ >= 0) ::close(lockFd_);
}

void ScheduleServer::Run(const std::atomic<bool>& stop) {
  while (!stop) {
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    for (const Client& c : clients_)
      fds.push_back({c.fd, static_cast<short>(c.outbox.empty() ? POLLIN : POLLIN | POLLOUT), 0});
    const size_t firstRefused = fds.size();
    for (const Refused& c : refused_) fds.push_back({c.fd, POLLIN, 0});
    const int r = ::poll(fds.data(), fds.size(), refused_.empty() ? NextTimeoutMs(Now()) : std::min(NextTimeoutMs(Now()), 20));
    DrainRefused(fds, firstRefused);
    if (r > 0) {
      // Clients first, by index from the back, so that dropping one keeps the others' indexes.
      for (size_t i = clients_.size(); i-- > 0;) {
        if (fds[i + 1].revents & POLLOUT) FlushOutbox(&clients_[i]);
        if (!(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        if (!Serve(&clients_[i])) clients_[i].gone = true;
      }
      DropGoneClients();
      if (fds[0].revents & POLLIN) Accept();
    }
    FireDue(Now());
    DropGoneClients();
    SyncStore(r == 0);
  }
  if (store_->Unsynced()) store_->Sync();
}

// Changes are handed to the disk once the service is idle, and at least every second while it
// is busy; the store's syncer writes them without holding up the loop.
void ScheduleServer::SyncStore(bool idle) {
  if (!store_->Unsynced()) {
    unsyncedSinceMs_ = -1;
    return;
  }
  const int64_t now = NowMs();
  if (unsyncedSinceMs_ < 0) unsyncedSinceMs_ = now;
  if (!idle && now - unsyncedSinceMs_ < 1000) return;
  store_->RequestSync();
  unsyncedSinceMs_ = -1;
}

void ScheduleServer::DropGoneClients() {
  for (size_t i = clients_.size(); i-- > 0;) {
    if (!clients_[i].gone) continue;
    ::close(clients_[i].fd);
    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ScheduleServer::SendTo(Client* client, const std::string& bytes) {
  if (client->gone) return;
  if (client->outbox.empty() && SendPacketNow(client->fd, bytes)) return;
  if (client->outbox.empty() && errno != EAGAIN && errno != EWOULDBLOCK) {
    client->gone = true;
    return;
  }
  if (client->outbox.size() >= kMaxOutbox) {
    fprintf(stderr, "zanti-schedule: a client does not read what it is sent; dropped\n");
    client->gone = true;
    return;
  }
  client->outbox.push_back(bytes);
}

void ScheduleServer::FlushOutbox(Client* client) {
  while (!client->gone && !client->outbox.empty()) {
    if (!SendPacketNow(client->fd, client->outbox.front())) {
      if (errno != EAGAIN && errno != EWOULDBLOCK) client->gone = true;
      return;
    }
    client->outbox.pop_front();
  }
}

int ScheduleServer::NextTimeoutMs(int64_t now) const {
  int64_t next = std::min(now + 1, earliestFire_);
  if (sleepDeadline_) next = std::min(next, sleepDeadline_);
  // Times have one-second resolution; waking at most every 200 ms fires within that.
  return next <= now ? 0 : 200;
}

// Answers a refused peer; it is closed by the loop once it went or 200 ms passed: closing over
// unread packets would reset the connection and lose the answer, and a packet the peer sends
// just after connecting may still be on its way. The loop never waits for it.
void ScheduleServer::RefusePeer(int fd, HRESULT hr) {
  SendPacketNow(fd, EncodePacket(Reply(hr)));
  ::shutdown(fd, SHUT_WR);
  if (refused_.size() >= kMaxRefused) {
    ::close(fd);  // a flood of connections: no answer is kept for the later ones
    return;
  }
  refused_.push_back({fd, NowMs() + 200});
}

// Reads and drops what refused peers send; closes those that went or whose time is up.
void ScheduleServer::DrainRefused(const std::vector<pollfd>& fds, size_t first) {
  const int64_t now = NowMs();
  char buf[256];
  for (size_t i = refused_.size(); i-- > 0;) {
    const bool ready = first + i < fds.size() && (fds[first + i].revents & (POLLIN | POLLHUP | POLLERR));
    bool done = now >= refused_[i].closeAtMs;
    if (ready && !done) done = ::recv(refused_[i].fd, buf, sizeof buf, MSG_DONTWAIT) <= 0;
    if (!done) continue;
    ::close(refused_[i].fd);
    refused_.erase(refused_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ScheduleServer::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  if (PeerUid(fd) != static_cast<long>(::geteuid())) return RefusePeer(fd, E_ACCESSDENIED);
  if (clients_.size() >= kMaxClients) return RefusePeer(fd, E_OUTOFMEMORY);
  clients_.push_back(Client{fd, false, false, {}});
}

bool ScheduleServer::Serve(Client* client) {
  std::string bytes;
  if (!ReceivePacket(client->fd, &bytes, 0)) return false;
  Packet request;
  if (!DecodePacket(bytes, &request)) {
    SendTo(client, EncodePacket(Reply(E_INVALIDARG)));
    return !client->gone;
  }
  SendTo(client, EncodePacket(Handle(client, request)));
  // Events kept while no one listened follow the answer that made this client a listener.
  if (client->events && !pending_.empty() && !client->gone) {
    for (const std::string& ev : pending_) SendTo(client, ev);
    pending_.clear();
  }
  return !client->gone;
}

Packet ScheduleServer::Handle(Client* client, const Packet& rq) {
  if (client->events && rq.head != kUninitialize) return Reply(E_UNEXPECTED);
  bool extended = false;
  if (IsRecordOp(rq.head, &extended)) {
    if (rq.payload.size() != (extended ? kExtendedRecordSize : kBasicRecordSize)) return Reply(E_INVALIDARG);
    if (rq.head == kUpdate || rq.head == kUpdateEx) return Update(rq);
    return AddOrCheck(rq, rq.head != kCheckAdd);
  }
  const int64_t now = Now();
  switch (rq.head) {
    case kGetCount: return Reply(S_OK, static_cast<int32_t>(entries_.size()));
    case kGetSchedule:
    case kGetScheduleEx: return Get(rq);
    case kRemove: return Remove(rq);
    case kInitialize: client->events = true; return Reply(S_OK);
    case kUninitialize: client->events = false; return Reply(S_OK);
    case kSetWakeUp:
      return store_->SetSetting("wakeup", std::to_string(rq.a)) ? Reply(S_OK) : Reply(E_FAIL);
    case kSetBeginAP: return SetBeginAP(rq);
    case kGetSleepTime:
      return Reply(S_OK, sleepDeadline_ ? sleepMode_ : 0,
                   sleepDeadline_ ? static_cast<int32_t>(std::max<int64_t>(sleepDeadline_ - now, 0)) : 0);
    case kSetSleepTime:
      if (rq.a < 0 || rq.a > 5 || rq.b <= 0 || rq.b > kMaxSleepSeconds) return Reply(E_INVALIDARG);
      sleepMode_ = rq.a;
      sleepDeadline_ = now + rq.b;
      return Reply(S_OK);
    case kCancelSleepTime: sleepDeadline_ = 0; sleepMode_ = 0; return Reply(S_OK);
    default: return Reply(E_NOTIMPL);
  }
}

ServiceError ScheduleServer::Decide(const RecordFacts& f, const std::u16string* self) const {
  const int64_t now = Now();
  if (const ServiceError err = CheckEntry(f, now); err != kOk) return err;
  const EntrySpan span = SpanOf(f);
  for (const Entry& e : entries_) {
    if (!span.Meets(e.span) || e.facts.deviceNumber != f.deviceNumber) continue;
    if (self && e.stored.id == *self) continue;
    if (EntriesConflict(f, e.facts, now)) return kConflict;
  }
  return kOk;
}

Packet ScheduleServer::AddOrCheck(const Packet& rq, bool store) {
  const std::string record = *ToExtended(rq.payload);
  const RecordFacts f = ReadFacts(record);
  const bool taken = ids_.count(f.id) != 0;
  // A check of a stored entry (an edit about to be updated) is weighed against the others only.
  if (!store) {
    const ServiceError err = Decide(f, taken ? &f.id : nullptr);
    return err == kOk ? Reply(S_OK) : Refuse(err);
  }
  if (taken && !f.id.empty()) return Refuse(kIdTaken);
  if (const ServiceError err = Decide(f, nullptr); err != kOk) return Refuse(err);
  Entry e{{f.id, record}, f, OccurrenceAtOrAfter(f, Now()), SpanOf(f)};
  if (!store_->Insert(e.stored)) return Reply(E_FAIL, kUnset);
  Added(e);
  entries_.push_back(std::move(e));
  return Reply(S_OK);
}

Packet ScheduleServer::Update(const Packet& rq) {
  const std::string record = *ToExtended(rq.payload);
  const RecordFacts f = ReadFacts(record);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.stored.id == f.id; });
  if (f.id.empty()) return Refuse(kEmptyId);
  if (it == entries_.end()) return Refuse(kUnknownId);
  if (const ServiceError err = Decide(f, &f.id); err != kOk) return Refuse(err);
  const StoredEntry stored{f.id, record};
  if (!store_->Update(stored)) return Reply(E_FAIL, kUnset);
  *it = Entry{stored, f, OccurrenceAtOrAfter(f, Now()), SpanOf(f)};
  Added(*it);
  return Reply(S_OK);
}

Packet ScheduleServer::Get(const Packet& rq) {
  if (rq.a < 0 || static_cast<size_t>(rq.a) >= entries_.size()) return Reply(E_INVALIDARG);
  const std::string& record = entries_[static_cast<size_t>(rq.a)].stored.record;
  return Reply(S_OK, 0, 0, rq.head == kGetScheduleEx ? record : ToBasic(record));
}

Packet ScheduleServer::Remove(const Packet& rq) {
  if (rq.payload.size() > kMaxTextBytes) return Reply(E_INVALIDARG);
  const std::u16string id = Utf16Of(rq.payload);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.stored.id == id; });
  if (it == entries_.end()) return Reply(E_INVALIDARG);
  if (!store_->Remove(id)) return Reply(E_FAIL);
  ids_.erase(id);
  entries_.erase(it);
  return Reply(S_OK);
}

Packet ScheduleServer::SetBeginAP(const Packet& rq) {
  if (rq.payload.size() > kMaxTextBytes) return Reply(E_INVALIDARG);
  if (rq.payload.empty()) return store_->SetSetting("beginap", "") ? Reply(S_OK) : Reply(E_FAIL);
  // Only the installed program may be named; the service never runs a path a client chose.
  const std::string real = RealPath(rq.payload), allowed = RealPath(options_.allowedProgram);
  if (real.empty() || allowed.empty() || real != allowed) return Reply(E_ACCESSDENIED);
  return store_->SetSetting("beginap", real) ? Reply(S_OK) : Reply(E_FAIL);
}

void ScheduleServer::FireDue(int64_t now) {
  if (sleepDeadline_ && sleepDeadline_ <= now) {
    // The after-action is simulated: the program is asked to close, the machine stays on.
    fprintf(stderr, "zanti-schedule: sleep timer ran out (mode %d); asking the program to close\n", sleepMode_);
    sleepDeadline_ = 0;
    Broadcast(EncodeEvent(kDispOnInvokeCloseAP, {}));
  }
  // Nothing is due before the earliest next start: the loop runs after every request, and a
  // walk of a long schedule each time would make adding timers quadratic.
  if (earliestFire_ > now) return;
  int64_t earliest = std::numeric_limits<int64_t>::max();
  for (Entry& e : entries_) {
    if (e.nextFire && *e.nextFire <= now) {
      const int64_t occurrence = *e.nextFire;
      Fire(&e, occurrence);
      e.nextFire = OccurrenceAtOrAfter(e.facts, occurrence + 1);
    }
    if (e.nextFire) earliest = std::min(earliest, *e.nextFire);
  }
  earliestFire_ = earliest;
}

void ScheduleServer::Fire(Entry* e, int64_t occurrence) {
  std::string record = e->stored.record;
  WriteOccurrence(&record, FieldsOfTime(occurrence),
                  FieldsOfTime(occurrence + static_cast<int64_t>(e->facts.durationMinutes) * 60));
  const std::string event = e->facts.hasChannelTexts ? EncodeEvent(kDispOnActiveScheduleEx, record)
                                                     : EncodeEvent(kDispOnActiveSchedule, ToBasic(record));
  const bool listened =
      std::any_of(clients_.begin(), clients_.end(), [](const Client& c) { return c.events && !c.gone; });
  if (listened) {
    Broadcast(event);
    return;
  }
  if (pending_.size() < kMaxPending) pending_.push_back(event);
  StartProgram();
}

void ScheduleServer::Broadcast(const std::string& event) {
  for (Client& c : clients_) {
    if (c.events) SendTo(&c, event);
  }
}

void ScheduleServer::StartProgram() {
  const auto path = store_->GetSetting("beginap");
  const int64_t now = Now();
  if (!path || path->empty() || now - programStarted_ < kProgramRestartSeconds) return;
  // Checked again: the stored path must still be the installed program.
  if (RealPath(*path) != RealPath(options_.allowedProgram)) return;
  programStarted_ = now;
  if (!StartProgramFile(*path, nullptr)) fprintf(stderr, "zanti-schedule: cannot start %s\n", path->c_str());
}

}  // namespace zoutside::schedule
