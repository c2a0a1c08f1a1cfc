// ScheduleProtocol.cpp: packet framing and the socket calls under it.
#include "outside/services/schedule/ScheduleProtocol.h"

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>

#include "outside/engine/boundary/Records.h"

namespace zoutside::schedule {
namespace {

void PutU32(std::string* out, uint32_t v) {
  BYTE bytes[4];
  zoutside::engine::le::Put32(bytes, v);
  out->append(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
// Does no bounds check: callers make sure that at + 4 bytes are there.
uint32_t GetU32(std::string_view s, size_t at) { return zoutside::engine::le::Get32(reinterpret_cast<const BYTE*>(s.data()) + at); }

}  // namespace

// The signed fields travel as their bit pattern, so -1 goes out as FF FF FF FF and comes back as
// -1. The size is not limited here; Send refuses more than kMaxPacket bytes.
std::string EncodePacket(const Packet& p) {
  std::string out;
  PutU32(&out, p.head);
  PutU32(&out, static_cast<uint32_t>(p.a));
  PutU32(&out, static_cast<uint32_t>(p.b));
  out += p.payload;
  return out;
}

bool DecodePacket(std::string_view bytes, Packet* p) {
  // Checked before any field is read, and *p stays untouched on failure. Exactly 12 bytes is a
  // valid packet with an empty payload.
  if (bytes.size() < kHeaderSize || bytes.size() > kMaxPacket) return false;
  p->head = GetU32(bytes, 0);
  p->a = static_cast<int32_t>(GetU32(bytes, 4));
  p->b = static_cast<int32_t>(GetU32(bytes, 8));
  p->payload.assign(bytes.substr(kHeaderSize));
  return true;
}

std::string EncodeEvent(uint32_t dispid, std::string_view payload) {
  std::string out;
  PutU32(&out, dispid);
  out += payload;
  return out;
}

// The header is 4 bytes here, not 12, so a receiver must know that it reads an event:
// OnInvokeCloseAP without a payload is 4 bytes long and DecodePacket would refuse it.
bool DecodeEvent(std::string_view bytes, uint32_t* dispid, std::string* payload) {
  if (bytes.size() < 4 || bytes.size() > kMaxPacket) return false;
  *dispid = GetU32(bytes, 0);
  payload->assign(bytes.substr(4));
  return true;
}

namespace {
bool Send(int fd, std::string_view bytes, int flags) {
  if (bytes.size() > kMaxPacket) return false;
  for (;;) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE that
    // would end the process.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | flags);
    if (n < 0 && errno == EINTR) continue;
    return n == static_cast<ssize_t>(bytes.size());
  }
}
}  // namespace

bool SendPacket(int fd, std::string_view bytes) { return Send(fd, bytes, 0); }

// The service's SendTo and FlushOutbox read errno after a failure: EAGAIN keeps the packet for
// later, other errors drop the client.
bool SendPacketNow(int fd, std::string_view bytes) { return Send(fd, bytes, MSG_DONTWAIT); }

bool ReceivePacket(int fd, std::string* bytes, int timeoutMs) {
  pollfd pfd{fd, POLLIN, 0};
  for (;;) {
    const int r = ::poll(&pfd, 1, timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    break;
  }
  // One byte more than allowed, so that an oversized packet shows as truncated.
  char buf[kMaxPacket + 1];
  for (;;) {
    // MSG_TRUNC makes recv return the packet's real length: for 9000 bytes n is 9000 though buf
    // holds 8193, and the next check refuses it.
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_TRUNC);
    if (n < 0 && errno == EINTR) continue;
    // 0 means that the peer closed the connection, or sent an empty packet; both count as failure.
    if (n <= 0 || static_cast<size_t>(n) > kMaxPacket) return false;
    bytes->assign(buf, static_cast<size_t>(n));
    return true;
  }
}

long PeerUid(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return -1;
  return static_cast<long>(cred.uid);
}

}  // namespace zoutside::schedule
