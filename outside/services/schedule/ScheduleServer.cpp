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
#include "platform/base/CString.h"
#include "platform/base/WinError.h"

namespace zoutside::schedule {
namespace {

constexpr size_t kMaxClients = 16;
constexpr size_t kMaxPending = 16;
constexpr int32_t kUnset = -1;  // an error value the service does not give
constexpr int64_t kMaxSleepSeconds = 7 * 86400;
constexpr int64_t kProgramRestartSeconds = 60;

int64_t Now() { return static_cast<int64_t>(::time(nullptr)); }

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
  return zplatform::base::detail::WideToUtf16(zplatform::base::detail::Utf8ToWide(utf8));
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
    Entry e{std::move(s), {}, std::nullopt};
    e.facts = ReadFacts(e.stored.record);
    // Occurrences missed while no service ran are not fired late.
    e.nextFire = OccurrenceAtOrAfter(e.facts, now);
    entries_.push_back(std::move(e));
  }
}

ScheduleServer::~ScheduleServer() {
  for (Client& c : clients_) ::close(c.fd);
  ::close(listenFd_);
  ::unlink(options_.socketPath.c_str());
  if (lockFd_ >= 0) ::close(lockFd_);
}

void ScheduleServer::Run(const std::atomic<bool>& stop) {
  while (!stop) {
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
    const int r = ::poll(fds.data(), fds.size(), NextTimeoutMs(Now()));
    if (r > 0) {
      // Clients first, by index from the back, so that dropping one keeps the others' indexes.
      for (size_t i = clients_.size(); i-- > 0;) {
        if (!(fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        if (!Serve(&clients_[i])) {
          ::close(clients_[i].fd);
          clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      if (fds[0].revents & POLLIN) Accept();
    }
    FireDue(Now());
  }
}

int ScheduleServer::NextTimeoutMs(int64_t now) const {
  int64_t next = now + 1;
  for (const Entry& e : entries_) {
    if (e.nextFire) next = std::min(next, *e.nextFire);
  }
  if (sleepDeadline_) next = std::min(next, sleepDeadline_);
  // Times have one-second resolution; waking at most every 200 ms fires within that.
  return next <= now ? 0 : 200;
}

// Answers a refused peer and closes. What it sends is read and dropped until it goes (at most
// 200 ms): closing over unread packets would reset the connection and lose the answer, and a
// packet the peer sends just after connecting may still be on its way.
void ScheduleServer::RefusePeer(int fd, HRESULT hr) {
  SendPacket(fd, EncodePacket(Reply(hr)));
  ::shutdown(fd, SHUT_WR);
  char buf[256];
  for (int waited = 0; waited < 200; waited += 20) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) < 0 && errno != EINTR) break;
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    if (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) break;  // the peer went
  }
  ::close(fd);
}

void ScheduleServer::Accept() {
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  if (PeerUid(fd) != static_cast<long>(::geteuid())) return RefusePeer(fd, E_ACCESSDENIED);
  if (clients_.size() >= kMaxClients) return RefusePeer(fd, E_OUTOFMEMORY);
  clients_.push_back({fd, false});
}

bool ScheduleServer::Serve(Client* client) {
  std::string bytes;
  if (!ReceivePacket(client->fd, &bytes, 0)) return false;
  Packet request;
  if (!DecodePacket(bytes, &request)) return SendPacket(client->fd, EncodePacket(Reply(E_INVALIDARG)));
  if (!SendPacket(client->fd, EncodePacket(Handle(client, request)))) return false;
  // Events kept while no one listened follow the answer that made this client a listener.
  if (client->events && !pending_.empty()) {
    for (const std::string& ev : pending_) SendPacket(client->fd, ev);
    pending_.clear();
  }
  return true;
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
  for (const Entry& e : entries_) {
    if (self && e.stored.id == *self) continue;
    if (EntriesConflict(f, e.facts, now)) return kConflict;
  }
  return kOk;
}

Packet ScheduleServer::AddOrCheck(const Packet& rq, bool store) {
  const std::string record = *ToExtended(rq.payload);
  const RecordFacts f = ReadFacts(record);
  const bool taken = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.stored.id == f.id; });
  // A check of a stored entry (an edit about to be updated) is weighed against the others only.
  if (!store) {
    const ServiceError err = Decide(f, taken ? &f.id : nullptr);
    return err == kOk ? Reply(S_OK) : Refuse(err);
  }
  if (taken && !f.id.empty()) return Refuse(kIdTaken);
  if (const ServiceError err = Decide(f, nullptr); err != kOk) return Refuse(err);
  Entry e{{f.id, record}, f, OccurrenceAtOrAfter(f, Now())};
  if (!store_->Insert(e.stored)) return Reply(E_FAIL, kUnset);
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
  *it = Entry{stored, f, OccurrenceAtOrAfter(f, Now())};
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
  for (size_t i = 0; i < entries_.size();) {
    Entry& e = entries_[i];
    if (!e.nextFire || *e.nextFire > now) {
      ++i;
      continue;
    }
    const int64_t occurrence = *e.nextFire;
    Fire(&e, occurrence);
    e.nextFire = OccurrenceAtOrAfter(e.facts, occurrence + 1);
    ++i;
  }
}

void ScheduleServer::Fire(Entry* e, int64_t occurrence) {
  std::string record = e->stored.record;
  WriteOccurrence(&record, FieldsOfTime(occurrence),
                  FieldsOfTime(occurrence + static_cast<int64_t>(e->facts.durationMinutes) * 60));
  const std::string event = e->facts.hasChannelTexts ? EncodeEvent(kDispOnActiveScheduleEx, record)
                                                     : EncodeEvent(kDispOnActiveSchedule, ToBasic(record));
  const bool listened = std::any_of(clients_.begin(), clients_.end(), [](const Client& c) { return c.events; });
  if (listened) {
    Broadcast(event);
    return;
  }
  if (pending_.size() < kMaxPending) pending_.push_back(event);
  StartProgram();
}

void ScheduleServer::Broadcast(const std::string& event) {
  for (const Client& c : clients_) {
    if (c.events) SendPacket(c.fd, event);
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
