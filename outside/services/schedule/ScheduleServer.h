// ScheduleServer.h: the schedule service daemon's core: its socket, its store, the entries it
// fires, the sleep timer, the wake-up value and the program to start. One thread runs Run();
// everything here belongs to it. Clients of other users are refused at accept.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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
  };
  struct Client {
    int fd = -1;
    bool events = false;
  };
  ScheduleServer(const Options& options, std::unique_ptr<ScheduleStore> store, int listenFd);

  void Accept();
  void RefusePeer(int fd, HRESULT hr);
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
  void StartProgram();
  int NextTimeoutMs(int64_t now) const;

  Options options_;
  std::unique_ptr<ScheduleStore> store_;
  int listenFd_;
  int lockFd_ = -1;  // flock held while the service runs
  std::vector<Client> clients_;
  std::vector<Entry> entries_;
  int32_t sleepMode_ = 0;
  int64_t sleepDeadline_ = 0;          // 0: no sleep timer
  std::vector<std::string> pending_;   // events waiting for a client to start
  int64_t programStarted_ = 0;         // when the program was last started for an event
};

}  // namespace zoutside::schedule
