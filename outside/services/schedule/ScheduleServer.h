// ScheduleServer.h: the schedule service daemon's core: its socket, its store, the entries it
// fires, the sleep timer, the wake-up value and the program to start. One thread runs Run();
// everything here belongs to it. Clients of other users are refused at accept. The service never
// waits on a client: what a client's queue has no room for waits in its outbox, and one that
// lets its outbox fill (it stopped reading) is dropped.
#pragma once

#include <poll.h>

#include <atomic>
#include <deque>
#include <limits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "outside/services/schedule/ScheduleProtocol.h"
#include "outside/services/schedule/ScheduleRules.h"
#include "outside/services/schedule/ScheduleStore.h"
#include "platform/base/WinTypes.h"

namespace zoutside::schedule {

class ScheduleServer {
 public:
  struct Options {
    std::string socketPath;
    std::string dbPath;
    // The one program SetBeginAP may name (the installed ZantiQuorvane); empty: none.
    std::string allowedProgram;
  };
  // Opens the store and listens. nullptr with *error when either fails, or when another
  // service answers on the socket already.
  static std::unique_ptr<ScheduleServer> Create(const Options& options, std::string* error);
  ~ScheduleServer();

  // Serves until stop becomes true (checked at least every 200 ms).
  void Run(const std::atomic<bool>& stop);

 private:
  struct Entry {
    StoredEntry stored;
    RecordFacts facts;
    std::optional<int64_t> nextFire;
    EntrySpan span;  // of facts, kept so that a new entry skips those it cannot meet
  };
  struct Client {
    int fd = -1;
    bool events = false;
    bool gone = false;  // a send failed or the outbox overflowed: closed and removed by the loop
    std::deque<std::string> outbox;  // packets its queue had no room for yet, in order
  };
  struct Refused {
    int fd = -1;
    int64_t closeAtMs = 0;  // monotonic
  };
  ScheduleServer(const Options& options, std::unique_ptr<ScheduleStore> store, int listenFd);

  void Accept();
  void RefusePeer(int fd, HRESULT hr);
  void DrainRefused(const std::vector<pollfd>& fds, size_t first);
  // False when the client is to be dropped.
  bool Serve(Client* client);
  Packet Handle(Client* client, const Packet& request);
  Packet AddOrCheck(const Packet& request, bool store);
  Packet Update(const Packet& request);
  Packet Get(const Packet& request);
  Packet Remove(const Packet& request);
  Packet SetBeginAP(const Packet& request);
  ServiceError Decide(const RecordFacts& facts, const std::u16string* self) const;

  void FireDue(int64_t now);
  void Fire(Entry* entry, int64_t occurrence);
  void Broadcast(const std::string& event);
  // Sends without waiting, keeping in the outbox what the client's queue has no room for; a
  // client whose outbox overflows, or whose socket fails, is marked gone.
  void SendTo(Client* client, const std::string& bytes);
  void FlushOutbox(Client* client);
  void DropGoneClients();
  void SyncStore(bool idle);
  void StartProgram();
  int NextTimeoutMs(int64_t now) const;
  // Files a new or changed entry in the id set and the earliest start.
  void Added(const Entry& entry);

  Options options_;
  std::unique_ptr<ScheduleStore> store_;
  int listenFd_;
  int lockFd_ = -1;  // flock held while the service runs
  std::vector<Client> clients_;
  std::vector<Refused> refused_;  // answered, closed once they went or their time is up
  // A deque: an add never moves the whole table to grow it, so no add pays for the ones before.
  std::deque<Entry> entries_;
  std::unordered_set<std::u16string> ids_;  // of entries_
  // No entry's next start is earlier (an entry removed or changed since may leave it earlier
  // than any: the next FireDue walks and sets it exactly).
  int64_t earliestFire_ = std::numeric_limits<int64_t>::max();
  int32_t sleepMode_ = 0;
  int64_t sleepDeadline_ = 0;          // 0: no sleep timer
  std::vector<std::string> pending_;   // events waiting for a client to start
  int64_t programStarted_ = 0;         // when the program was last started for an event
  int64_t unsyncedSinceMs_ = -1;       // when the store's oldest unsynced change was seen
};

}  // namespace zoutside::schedule
