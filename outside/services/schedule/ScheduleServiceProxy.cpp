// ScheduleServiceProxy.cpp: calls over the socket, starting the daemon, and the event thread.
#include "outside/services/schedule/ScheduleServiceProxy.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "outside/common/UnixSocket.h"
#include "outside/services/schedule/ScheduleEndpoint.h"
#include "outside/services/schedule/ServiceRecord.h"
#include "platform/base/Utf.h"
#include "platform/com/Bstr.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Process.h"
#include "platform/sys/Sync.h"

namespace zoutside::schedule {
namespace {

// Pause between connection attempts while a started daemon comes up. With the 5000 ms start bound
// it gives at most 200 attempts.
constexpr int kRetryMs = 25;

// Splits the time because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000
// ns. A signal can end the sleep early and the rest is not made up, so callers must treat it as a
// pause, not a clock.
void SleepMs(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  ::nanosleep(&ts, nullptr);
}

// A connection to the daemon whose user is ours, or -1 (*hr says why).
int ConnectDaemon(HRESULT* hr) {
  // An empty path takes the same way out as a failed connect, so the caller sees one error for "no
  // daemon here".
  const std::string path = ScheduleSocketPath();
  const int fd = path.empty() ? -1 : zoutside::common::ConnectUnix(path, SOCK_SEQPACKET);
  if (fd < 0) {
    *hr = CO_E_SERVER_EXEC_FAILURE;
    return -1;
  }
  // The peer is checked before a single byte is sent, so no record or text goes to a socket served
  // under another user id.
  if (PeerUid(fd) != static_cast<long>(::geteuid())) {
    ::close(fd);
    *hr = E_ACCESSDENIED;
    return -1;
  }
  *hr = S_OK;
  return fd;
}

// Connects, starting the daemon as a local server is started on demand, within the bound. A
// daemon that ends at once (it could not listen, or another one won the race) ends the wait
// after one more try.
int ReachDaemon(HRESULT* hr) {
  int fd = ConnectDaemon(hr);
  // A socket held by another user is final: starting a daemon of our own would not free it.
  if (fd >= 0 || *hr == E_ACCESSDENIED) return fd;
  HANDLE process = nullptr;
  // On a failed start *hr still holds the CO_E_SERVER_EXEC_FAILURE that ConnectDaemon left, since
  // E_ACCESSDENIED has already returned above.
  if (!StartProgramFile(ScheduleDaemonPath(), &process)) return -1;
  bool ended = false;
  // Only the sleeps count towards the bound; time spent inside the connects comes on top.
  for (int waited = 0; waited < kStartTimeoutMs && !ended; waited += kRetryMs) {
    SleepMs(kRetryMs);
    // Asked before the connect, not after: when the process has ended, this round still makes its
    // attempt and finds the daemon that won the race.
    ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    fd = ConnectDaemon(hr);
    if (fd >= 0 || *hr == E_ACCESSDENIED) break;
  }
  // Gives up the handle only; the daemon runs on.
  CloseHandle(process);
  if (fd < 0 && *hr != E_ACCESSDENIED) *hr = CO_E_SERVER_EXEC_FAILURE;
  return fd;
}

// Takes the length from the BSTR itself, so embedded nulls survive. A null BSTR is an empty text,
// which TextCall sends like any other.
std::string Utf8OfBstr(BSTR s) {
  return s ? zplatform::base::detail::WideToUtf8(std::wstring_view(s, SysStringLen(s))) : std::string();
}

}  // namespace

CScheduleServiceProxy::CScheduleServiceProxy() = default;

// The event thread uses this object and its source_, so it must be joined before any member goes.
CScheduleServiceProxy::~CScheduleServiceProxy() {
  Uninitialize();
  if (fd_ >= 0) ::close(fd_);
}

// The older interface ids and IDispatch get the same vtable as IScheduleService. The cast matters
// because the class has a second interface base, so the pointer must be the one of the
// IScheduleService part.
void* CScheduleServiceProxy::QueryExtraInterface(REFIID riid) {
  if (riid == IID_IDispatch || riid == IID_IScheduleServiceOld1 || riid == IID_IScheduleServiceOld2 ||
      riid == IID_IScheduleServiceOld3) {
    return static_cast<IScheduleService*>(this);
  }
  return nullptr;
}

HRESULT CScheduleServiceProxy::Connect() {
  std::lock_guard lk(callMutex_);
  if (fd_ >= 0) return S_OK;
  HRESULT hr;
  fd_ = ReachDaemon(&hr);
  return fd_ >= 0 ? S_OK : hr;
}

// The lock covers the whole exchange, so a reply belongs to the request just sent; other callers
// wait meanwhile, through a daemon start if one is needed. The result is the service's own HRESULT
// from the reply head, or E_FAIL or E_ACCESSDENIED when no reply was had.
HRESULT CScheduleServiceProxy::Call(const Packet& request, Packet* reply) {
  std::lock_guard lk(callMutex_);
  const std::string bytes = EncodePacket(request);
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (fd_ < 0) {
      HRESULT hr;
      fd_ = ReachDaemon(&hr);
      if (fd_ < 0) return hr == E_ACCESSDENIED ? hr : E_FAIL;
    }
    if (!SendPacket(fd_, bytes)) {
      // The daemon is gone and never saw the request: reach it again and send it once more.
      ::close(fd_);
      fd_ = -1;
      continue;
    }
    std::string answer;
    if (!ReceivePacket(fd_, &answer, kCallTimeoutMs) || !DecodePacket(answer, reply)) {
      // Whether it was done is unknown; the caller hears a failure and may ask again.
      ::close(fd_);
      // The connection is given up even after a mere timeout: a late answer left on it would be
      // read as the reply to the next request.
      fd_ = -1;
      return E_FAIL;
    }
    return static_cast<HRESULT>(reply->head);
  }
  return E_FAIL;
}

// Shared by the basic and extended calls. The size alone says how many bytes are read from the
// caller's pointer, so it must match the op's record form.
HRESULT CScheduleServiceProxy::RecordCall(Op op, const BYTE* record, size_t size, int flag, int* pErr) {
  if (!record || !pErr) return E_POINTER;
  Packet reply;
  const HRESULT hr = Call({op, flag, 0, std::string(reinterpret_cast<const char*>(record), size)}, &reply);
  // The error value is set only when the service gave one.
  if (FAILED(hr) && reply.head == static_cast<uint32_t>(E_FAIL)) *pErr = reply.a;
  return hr;
}

// The index travels unchecked; the service judges its range and its failure code comes back as is.
// The caller's buffer is left alone on every failure.
HRESULT CScheduleServiceProxy::GetRecord(Op op, int index, BYTE* record, size_t size) {
  if (!record) return E_POINTER;
  Packet reply;
  const HRESULT hr = Call({op, index, 0, {}}, &reply);
  if (FAILED(hr)) return hr;
  // The record crosses by value: anything but the exact size is refused and nothing written.
  if (reply.payload.size() != size) return E_UNEXPECTED;
  std::memcpy(record, reply.payload.data(), size);
  return hr;
}

HRESULT CScheduleServiceProxy::TextCall(Op op, BSTR text) {
  const std::string utf8 = Utf8OfBstr(text);
  // The limit counts UTF-8 bytes, not characters: a character that encodes to three bytes uses
  // three of them.
  if (utf8.size() > kMaxTextBytes) return E_INVALIDARG;
  Packet reply;
  return Call({op, 0, 0, utf8}, &reply);
}

HRESULT CScheduleServiceProxy::GetCount(int* pCount) {
  if (!pCount) return E_POINTER;
  Packet reply;
  const HRESULT hr = Call({kGetCount, 0, 0, {}}, &reply);
  if (SUCCEEDED(hr)) *pCount = reply.a;
  return hr;
}

HRESULT CScheduleServiceProxy::Remove(BSTR recordId) { return TextCall(kRemove, recordId); }
HRESULT CScheduleServiceProxy::SetBeginAP(BSTR path) { return TextCall(kSetBeginAP, path); }

HRESULT CScheduleServiceProxy::SetWakeUp(int value) {
  Packet reply;
  return Call({kSetWakeUp, value, 0, {}}, &reply);
}

HRESULT CScheduleServiceProxy::GetSleepTime(int* pMode, int* pSeconds) {
  if (!pMode || !pSeconds) return E_POINTER;
  Packet reply;
  const HRESULT hr = Call({kGetSleepTime, 0, 0, {}}, &reply);
  // Both outputs are set together or not at all.
  if (SUCCEEDED(hr)) *pMode = reply.a, *pSeconds = reply.b;
  return hr;
}

HRESULT CScheduleServiceProxy::SetSleepTime(int mode, int seconds) {
  Packet reply;
  return Call({kSetSleepTime, mode, seconds, {}}, &reply);
}

HRESULT CScheduleServiceProxy::CancelSleepTime() {
  Packet reply;
  return Call({kCancelSleepTime, 0, 0, {}}, &reply);
}

// From here to GetScheduleEx each method only pairs an op with its record size. The two must
// change together, as the size decides how much caller memory is read or written.
HRESULT CScheduleServiceProxy::Update(const BYTE* r, int flag, int* e) { return RecordCall(kUpdate, r, kBasicRecordSize, flag, e); }
HRESULT CScheduleServiceProxy::Add(const BYTE* r, int* e) { return RecordCall(kAdd, r, kBasicRecordSize, 0, e); }
HRESULT CScheduleServiceProxy::CheckAdd(const BYTE* r, int* e) { return RecordCall(kCheckAdd, r, kBasicRecordSize, 0, e); }
HRESULT CScheduleServiceProxy::AddEx(const BYTE* r, int* e) { return RecordCall(kAddEx, r, kExtendedRecordSize, 0, e); }
HRESULT CScheduleServiceProxy::UpdateEx(const BYTE* r, int flag, int* e) {
  return RecordCall(kUpdateEx, r, kExtendedRecordSize, flag, e);
}
HRESULT CScheduleServiceProxy::GetSchedule(int i, BYTE* r) { return GetRecord(kGetSchedule, i, r, kBasicRecordSize); }
HRESULT CScheduleServiceProxy::GetScheduleEx(int i, BYTE* r) { return GetRecord(kGetScheduleEx, i, r, kExtendedRecordSize); }

// --- events ---

int CScheduleServiceProxy::OpenEventConnection() {
  HRESULT hr;
  const int fd = ReachDaemon(&hr);
  if (fd < 0) return -1;
  std::string answer;
  Packet reply;
  if (!SendPacket(fd, EncodePacket({kInitialize, 0, 0, {}})) || !ReceivePacket(fd, &answer, kCallTimeoutMs) ||
      !DecodePacket(answer, &reply) || FAILED(static_cast<HRESULT>(reply.head))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

HRESULT CScheduleServiceProxy::Initialize() {
  std::lock_guard lk(lifeMutex_);
  // A second call changes nothing and needs no second Uninitialize; starts are not counted.
  if (eventThread_.joinable()) return S_FALSE;
  // The thread blocks on its connection and on this, which Uninitialize signals.
  const int stopFd = ::eventfd(0, EFD_CLOEXEC);
  if (stopFd < 0) return E_FAIL;
  // The first connection is made here and not on the thread, so the caller learns at once when
  // there is no daemon.
  const int fd = OpenEventConnection();
  if (fd < 0) {
    ::close(stopFd);
    return E_FAIL;
  }
  // Must precede the thread: an earlier Uninitialize left it true, and the loop would end at once.
  stop_ = false;
  stopFd_ = stopFd;
  // The descriptors are captured by value. The thread must not take lifeMutex_ to read stopFd_,
  // because Uninitialize holds that lock while it joins.
  eventThread_ = std::thread([this, fd, stopFd] {
    int efd = fd;
    while (!stop_) {
      if (efd < 0) {
        // The daemon went away: reach it again (it is started when needed) and listen anew.
        efd = OpenEventConnection();
        if (efd < 0) {
          // Spaces out failed attempts, yet returns at once when Uninitialize signals.
          pollfd wait{stopFd, POLLIN, 0};
          ::poll(&wait, 1, 200);
          continue;
        }
      }
      std::string bytes;
      pollfd pfd[2] = {{efd, POLLIN, 0}, {stopFd, POLLIN, 0}};
      // The stop signal is never read off, so it stays readable: one written between the stop_
      // test and this poll still wakes it. Stop wins over a waiting event.
      if (::poll(pfd, 2, -1) <= 0 || pfd[1].revents != 0 || pfd[0].revents == 0) continue;
      uint32_t dispid = 0;
      std::string payload;
      // No wait is needed, as poll has reported the socket. A hang-up also arrives here, as a
      // failed receive, and leads to a reconnect.
      if (!ReceivePacket(efd, &bytes, 0) || !DecodeEvent(bytes, &dispid, &payload)) {
        ::close(efd);
        efd = -1;
        continue;
      }
      Raise(dispid, payload);
    }
    if (efd >= 0) ::close(efd);
  });
  return S_OK;
}

HRESULT CScheduleServiceProxy::Uninitialize() {
  std::lock_guard lk(lifeMutex_);
  if (!eventThread_.joinable()) return S_FALSE;
  // Set before the write, so the woken thread finds it true.
  stop_ = true;
  const uint64_t one = 1;
  if (::write(stopFd_, &one, sizeof one) < 0) {}  // one write cannot fill the counter
  // Waits for a sink call in progress. Only after it may stopFd_ be closed, or the thread could
  // poll a number already given to another file.
  eventThread_.join();
  ::close(stopFd_);
  stopFd_ = -1;
  return S_OK;
}

// A close request must carry no record at all; anything else that does not match is dropped
// silently.
void CScheduleServiceProxy::Raise(uint32_t dispid, const std::string& record) {
  // Only the three events, each with its record's exact size, reach the sinks.
  const bool close = dispid == kDispOnInvokeCloseAP && record.empty();
  const bool basic = dispid == kDispOnActiveSchedule && record.size() == kBasicRecordSize;
  const bool extended = dispid == kDispOnActiveScheduleEx && record.size() == kExtendedRecordSize;
  if (close || basic || extended) source_.Fire(dispid, record);
}

HRESULT CScheduleServiceProxy::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT CScheduleServiceProxy::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) { return source_.Find(riid, ppCP); }

HRESULT CreateScheduleService(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  CComPtr<CScheduleServiceProxy> proxy;
  // Attach takes over the reference from new. If Connect fails, the smart pointer releases the
  // proxy and *ppv stays null; otherwise QueryInterface adds the caller's own reference.
  proxy.Attach(new CScheduleServiceProxy());
  const HRESULT hr = proxy->Connect();
  if (FAILED(hr)) return hr;
  return proxy->QueryInterface(riid, ppv);
}

}  // namespace zoutside::schedule
