// ScheduleProtocol.h: the packets between the schedule service and its clients over the
// SOCK_SEQPACKET socket "schedule.sock" of the per-user runtime folder. One packet per message,
// at most kMaxPacket bytes, little-endian:
//   request  op (u32), a (i32), b (i32), payload (a record's bytes, or UTF-8 text)
//   reply    result (HRESULT as i32), v1 (i32), v2 (i32), payload
//   event    dispid (u32), payload (the record of the firing entry)
// Ops are the interface positions of IScheduleService. A connection that sends kInitialize
// becomes an event connection: it receives events and sends nothing more but kUninitialize.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zoutside::schedule {

inline constexpr size_t kMaxPacket = 8192;
inline constexpr size_t kHeaderSize = 12;
inline constexpr size_t kMaxTextBytes = 4096;

enum Op : uint32_t {
  kGetCount = 1,
  kRemove = 2,
  kInitialize = 7,
  kUninitialize = 8,
  kSetWakeUp = 10,
  kSetBeginAP = 12,
  kGetSleepTime = 13,
  kSetSleepTime = 14,
  kCancelSleepTime = 15,
  kUpdate = 22,
  kAdd = 23,
  kGetSchedule = 25,
  kCheckAdd = 26,
  kAddEx = 27,
  kGetScheduleEx = 28,
  kUpdateEx = 30,
};

// Dispatch ids of the event interface.
inline constexpr uint32_t kDispOnInvokeCloseAP = 3;
inline constexpr uint32_t kDispOnActiveSchedule = 5;
inline constexpr uint32_t kDispOnActiveScheduleEx = 6;

struct Packet {
  uint32_t head = 0;  // op, result or dispid
  int32_t a = 0, b = 0;
  std::string payload;
};

std::string EncodePacket(const Packet& p);
// False for fewer than kHeaderSize or more than kMaxPacket bytes.
bool DecodePacket(std::string_view bytes, Packet* p);
// Events carry only a dispid and the payload.
std::string EncodeEvent(uint32_t dispid, std::string_view payload);
bool DecodeEvent(std::string_view bytes, uint32_t* dispid, std::string* payload);

// One packet on a SOCK_SEQPACKET descriptor; false on any failure (a torn or oversized
// packet counts as one). ReceivePacket waits at most timeoutMs (-1: no limit).
bool SendPacket(int fd, std::string_view bytes);
// The same without waiting: false also when the peer's queue is full (a peer not reading).
bool SendPacketNow(int fd, std::string_view bytes);
bool ReceivePacket(int fd, std::string* bytes, int timeoutMs);
// The user id of the peer of a connected Unix socket, or -1.
long PeerUid(int fd);

}  // namespace zoutside::schedule
