// ScheduleService_test.cpp: the schedule service as the program reaches it: the class created
// as a local server, the real zanti-schedule daemon started on demand, records by value,
// events through the connection point, a daemon killed and reached again, foreign peers, and
// clients that stop reading or hold connections without end.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "outside/common/UnixSocket.h"
#include "outside/services/schedule/ScheduleEventSource.h"
#include "outside/services/schedule/ScheduleProtocol.h"
#include "outside/services/schedule/ScheduleServiceProxy.h"
#include "outside/services/schedule/testing/TestRecords.h"
#include "platform/base/testing/ScopedEnv.h"
#include "platform/base/testing/TempDir.h"
#include "platform/com/Bstr.h"
#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"

namespace zoutside::schedule {
namespace {

using testing::EntrySpec;
using testing::Spec;
using testing::MakeBasic;
using testing::MakeExtended;
using zplatform::base::testing::ScopedEnv;
using zplatform::base::testing::TempDir;

// The pointer lives only as long as the string. Passing a temporary, as the tests do with
// MakeBasic, holds until the end of the full call expression.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

// Records what the service raises, for a test to wait on.
class RecordingSink : public zplatform::com::CDispatchSink {
 public:
  // For a close request the record stays empty.
  struct Event {
    DISPID id;
    std::string record;
  };
  RecordingSink() : CDispatchSink(DIID_IScheduleServiceEvents) {
    // Both schedule events share one handler that differs in the record size expected. The id is
    // captured by value because the handler outlives the loop.
    for (DISPID id : {5, 6}) {
      AddMethod(id, id == 5 ? L"OnActiveSchedule" : L"OnActiveScheduleEx", {VT_VARIANT}, [this, id](VARIANT* args, VARIANT*) {
        std::string bytes;
        RecordFromVariant(args[0], id == 5 ? kBasicRecordSize : kExtendedRecordSize, &bytes);
        Push({id, bytes});
        return S_OK;
      });
    }
    AddMethod(3, L"OnInvokeCloseAP", {}, [this](VARIANT*, VARIANT*) {
      Push({3, {}});
      return S_OK;
    });
  }
  // The first event within the bound, if any.
  std::optional<Event> Wait(int ms) {
    // Handlers run on the proxy's event thread, so the list is shared under the mutex. The
    // predicate is tested before waiting, so an event that came earlier is returned at once.
    std::unique_lock lk(mutex_);
    if (!cv_.wait_for(lk, std::chrono::milliseconds(ms), [&] { return !events_.empty(); })) return std::nullopt;
    Event e = events_.front();
    // Taken off the list, so the next Wait sees only later events.
    events_.erase(events_.begin());
    return e;
  }

 private:
  void Push(Event e) {
    std::lock_guard lk(mutex_);
    events_.push_back(std::move(e));
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Event> events_;
};

// Each test has its own folder, socket and database, and so its own daemon. The daemon is started
// by the first Create and stopped in TearDown, before the members restore the environment and
// remove the folder.
class ScheduleServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The socket path must fit an address: a short folder name below TMPDIR.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    registered_ = zplatform::com::RegisterClassTable(&kScheduleServiceClass, 1, &cookie_);
  }
  void TearDown() override {
    // Goes first, while the folder with the socket and the database still exists.
    StopDaemon();
    if (SUCCEEDED(registered_)) zplatform::com::RevokeClassTable(&cookie_, 1);
    CoUninitialize();
  }

  // Fails the test without ending it and may return null, hence the ASSERT_TRUE after each use.
  CComPtr<IScheduleService> Create() {
    CComPtr<IScheduleService> service;
    EXPECT_EQ(CoCreateInstance(CLSID_ScheduleService, nullptr, CLSCTX_LOCAL_SERVER, IID_IScheduleService,
                               reinterpret_cast<void**>(&service)),
              S_OK);
    return service;
  }
  // The daemon's process id, read from a connection's peer credentials; 0 when none answers.
  pid_t DaemonPid() {
    const int fd = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
    if (fd < 0) return 0;
    ucred cred{};
    socklen_t len = sizeof cred;
    getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len);
    ::close(fd);
    return cred.pid;
  }
  void KillDaemon(int sig) {
    const pid_t pid = DaemonPid();
    if (pid <= 0) return;
    ::kill(pid, sig);
    // Bounded: the daemon is our child (started by the proxy), so it is reaped here.
    for (int i = 0; i < 200 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) ::usleep(10000);
  }
  void StopDaemon() { KillDaemon(SIGTERM); }
  // A service with events on and a recording sink connected; Disconnect undoes it. The sink
  // first, as the program connects it: events kept while no one listened come right after the
  // answer to Initialize, and reach only the sinks connected by then.
  CComPtr<RecordingSink> Subscribe(IScheduleService* service) {
    CComPtr<RecordingSink> sink;
    sink.Attach(new RecordingSink());
    EXPECT_TRUE(AfxConnectionAdvise(service, DIID_IScheduleServiceEvents, sink, TRUE, &sinkCookie_));
    EXPECT_EQ(service->Initialize(), S_OK);
    return sink;
  }
  // Takes the sink off before the event thread ends, so an event arriving in between finds no sink
  // to call.
  void Disconnect(IScheduleService* service, RecordingSink* sink) {
    AfxConnectionUnadvise(service, DIID_IScheduleServiceEvents, sink, TRUE, sinkCookie_);
    service->Uninitialize();
  }
  DWORD sinkCookie_ = 0;

  // Declaration order matters: socket_ is built from dir_, and the two variables from both. They
  // must be set before the first Create, as the daemon it starts inherits them.
  TempDir dir_{"zs"};
  std::string socket_ = dir_.Narrow("s.sock");
  ScopedEnv socketEnv_{"ZANTI_SCHEDULE_SOCKET", socket_.c_str()};
  ScopedEnv dbEnv_{"ZANTI_SCHEDULE_DB", dir_.Narrow("schedule.db").c_str()};
  // Starts as a failure, so TearDown revokes the class table only after a registration that
  // worked.
  HRESULT registered_ = E_FAIL;
  DWORD cookie_ = 0;
};

TEST_F(ScheduleServiceTest, AddsChecksUpdatesListsAndRemoves) {
  auto service = Create();
  ASSERT_TRUE(service);
  const std::string first = MakeBasic(Spec().Id(u"SI_A"));
  // A value the service is not expected to give, so an error left unwritten would show.
  int err = -5;
  // Checking stores nothing: the Add of the same id right after it succeeds, and the count is 1,
  // not 2.
  EXPECT_EQ(service->CheckAdd(Bytes(first), &err), S_OK);
  EXPECT_EQ(service->Add(Bytes(first), &err), S_OK);
  int count = 0;
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  // Filled with a pattern, so a byte the call failed to write would break the comparison.
  std::string back(kBasicRecordSize, '\x55');
  ASSERT_EQ(service->GetSchedule(0, reinterpret_cast<BYTE*>(back.data())), S_OK);
  EXPECT_EQ(back, first);

  // Each row breaks one rule, except the first, which also meets the device and time of the stored
  // entry. Its wanted kIdTaken shows that the id is judged before the conflict.
  struct Row {
    const char* what;
    std::string record;
    int want;
  } refused[] = {
      {"same id again", first, kIdTaken},
      {"same device and time", MakeBasic(Spec().Id(u"SI_B")), kConflict},
      {"no duration", MakeBasic(Spec().Id(u"SI_C").Duration(0)), kNoDuration},
      {"start passed", MakeBasic(Spec().Id(u"SI_D").Start(::time(nullptr) - 600)), kStartPassed},
  };
  for (const Row& row : refused) {
    // Reset for each row, or the error of the row before could pass for this one's.
    err = -5;
    EXPECT_EQ(service->Add(Bytes(row.record), &err), E_FAIL) << row.what;
    EXPECT_EQ(err, row.want) << row.what;
  }
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  // Checking the stored entry itself (an edit) weighs it against the others, not against itself.
  err = -5;
  EXPECT_EQ(service->CheckAdd(Bytes(MakeBasic(Spec().Id(u"SI_A").Duration(45))), &err), S_OK);

  // An extended entry on another device, then updated to a longer duration.
  const std::string ext = MakeExtended(Spec().Id(u"SI_E").Device(u"Other").Channel(u"12"));
  // The other device keeps this entry clear of SI_A's time. As the second one added it is listed
  // at index 1.
  EXPECT_EQ(service->AddEx(Bytes(ext), &err), S_OK);
  const std::string longer = MakeExtended(Spec().Id(u"SI_E").Device(u"Other").Duration(90).Channel(u"12"));
  EXPECT_EQ(service->UpdateEx(Bytes(longer), -1, &err), S_OK);
  std::string extBack(kExtendedRecordSize, '\0');
  ASSERT_EQ(service->GetScheduleEx(1, reinterpret_cast<BYTE*>(extBack.data())), S_OK);
  EXPECT_EQ(extBack, longer);
  err = -5;
  EXPECT_EQ(service->Update(Bytes(MakeBasic(Spec().Id(u"SI_NONE"))), -1, &err), E_FAIL);
  EXPECT_EQ(err, kUnknownId);
  // Two entries are stored, at indexes 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(service->GetSchedule(2, reinterpret_cast<BYTE*>(back.data())), E_INVALIDARG);

  BSTR id = SysAllocString(L"SI_A");
  EXPECT_EQ(service->Remove(id), S_OK);
  // A second removal is an error, not a silent success. The count of 1 below is SI_E, which must
  // be untouched.
  EXPECT_EQ(service->Remove(id), E_INVALIDARG);
  SysFreeString(id);
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
}

TEST_F(ScheduleServiceTest, AnOccurrenceFiresAtItsStartWithTheRecord) {
  auto service = Create();
  ASSERT_TRUE(service);
  auto sink = Subscribe(service);
  // Far enough ahead not to be refused as passed, near enough for a short test. The wait of 6 s
  // leaves about 4 s of slack for a busy machine.
  const int64_t start = ::time(nullptr) + 2;
  int err = 0;
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_F").Start(start))), &err), S_OK);
  const auto event = sink->Wait(6000);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->id, 5);
  ASSERT_EQ(event->record.size(), kBasicRecordSize);
  // Event 5 carries a basic record; turning it into the extended form lets one set of offsets read
  // it.
  const std::string ext = *ToExtended(event->record);
  EXPECT_EQ(ReadText(ext, ext::kRecordId), u"SI_F");
  // Fields are 32-bit, so byte 16 is the fifth one, index 4, which matches element 4 of
  // FieldsOfTime.
  EXPECT_EQ(ReadI32(ext, ext::kOccurrenceStart + 16), FieldsOfTime(start)[4]);  // minute
  Disconnect(service, sink);
}

TEST_F(ScheduleServiceTest, AnEntryMovedLaterOrRemovedDoesNotFireAtItsOldStart) {
  auto service = Create();
  ASSERT_TRUE(service);
  auto sink = Subscribe(service);
  // Read once, so the three starts keep their distance: two at now + 2 that must not fire, and one
  // at now + 4 that must. Separate devices keep the equal starts from conflicting.
  const int64_t now = ::time(nullptr);
  int err = 0;
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_R").Start(now + 2))), &err), S_OK);
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_U").Device(u"Second").Start(now + 2))), &err), S_OK);
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_L").Device(u"Third").Start(now + 4))), &err), S_OK);
  BSTR id = SysAllocString(L"SI_R");
  EXPECT_EQ(service->Remove(id), S_OK);
  SysFreeString(id);
  ASSERT_EQ(service->Update(Bytes(MakeBasic(Spec().Id(u"SI_U").Device(u"Second").Start(now + 600))), -1, &err), S_OK);
  // SI_L comes last by time, so a wrong firing of SI_R or SI_U would arrive first and fail the id
  // check below.
  const auto event = sink->Wait(8000);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(ReadText(*ToExtended(event->record), ext::kRecordId), u"SI_L");
  // Catches an old start that fires late, after SI_L.
  EXPECT_FALSE(sink->Wait(1500).has_value());
  Disconnect(service, sink);
}

TEST_F(ScheduleServiceTest, AnOccurrenceNoOneHeardWaitsForTheNextListener) {
  auto service = Create();
  ASSERT_TRUE(service);
  int err = 0;
  // No Initialize has been called yet, so the daemon has no listener when this start comes.
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_P").Start(::time(nullptr) + 1))), &err), S_OK);
  // Bounded real wait until the occurrence has fired with no listener.
  timespec pause{2, 200000000};
  nanosleep(&pause, nullptr);
  auto sink = Subscribe(service);
  // The event was kept and should come with the subscription, so this bound covers delivery only,
  // not a start still ahead.
  const auto event = sink->Wait(3000);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->id, 5);
  EXPECT_EQ(ReadText(*ToExtended(event->record), ext::kRecordId), u"SI_P");
  Disconnect(service, sink);
}

TEST_F(ScheduleServiceTest, SleepTimerRunsOutIntoACloseRequest) {
  auto service = Create();
  ASSERT_TRUE(service);
  auto sink = Subscribe(service);
  // Values of -1 prove that the zeros below were written by the call.
  int mode = -1, seconds = -1;
  ASSERT_EQ(service->GetSleepTime(&mode, &seconds), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(seconds, 0);
  // A mode needs a time: zero seconds is refused rather than taken as a cancel.
  EXPECT_EQ(service->SetSleepTime(2, 0), E_INVALIDARG);
  ASSERT_EQ(service->SetSleepTime(2, 600), S_OK);
  ASSERT_EQ(service->GetSleepTime(&mode, &seconds), S_OK);
  EXPECT_EQ(mode, 2);
  // The service reports what remains, not what was set, so the test allows up to 9 s to have
  // passed.
  EXPECT_GT(seconds, 590);
  ASSERT_EQ(service->CancelSleepTime(), S_OK);
  ASSERT_EQ(service->GetSleepTime(&mode, &seconds), S_OK);
  EXPECT_EQ(seconds, 0);
  // One second is the whole timer. The bound of 4 s then leaves about 3 s for the close request to
  // arrive.
  ASSERT_EQ(service->SetSleepTime(1, 1), S_OK);
  const auto event = sink->Wait(4000);
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->id, 3);
  Disconnect(service, sink);
}

TEST_F(ScheduleServiceTest, KilledDaemonLosesNothingAndIsReachedAgain) {
  auto service = Create();
  ASSERT_TRUE(service);
  int err = 0;
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_K"))), &err), S_OK);
  const pid_t first = DaemonPid();
  // SIGKILL cannot be handled, so the daemon has no chance to save on its way out: the entry must
  // already be in the store when Add returns.
  KillDaemon(SIGKILL);
  int count = 0;
  // The proxy still holds the dead connection. Its send fails, so it starts a daemon and sends the
  // request a second time, and the caller sees only success.
  ASSERT_EQ(service->GetCount(&count), S_OK);  // the proxy starts a new daemon
  EXPECT_EQ(count, 1);
  EXPECT_NE(DaemonPid(), first);
  std::string back(kBasicRecordSize, '\0');
  ASSERT_EQ(service->GetSchedule(0, reinterpret_cast<BYTE*>(back.data())), S_OK);
  // The expected record takes its start from the one read back, since the default may depend on
  // when it is built. The comparison thus covers the other fields, not the start itself.
  EXPECT_EQ(back, MakeBasic(Spec().Id(u"SI_K").Start(*TimeOfFields(ReadFacts(*ToExtended(back)).start))));
}

TEST_F(ScheduleServiceTest, MalformedAndOversizedRequestsChangeNothing) {
  auto service = Create();
  ASSERT_TRUE(service);
  // A raw connection, because the proxy would never send these: it fixes the record sizes and
  // checks the text length itself.
  const int fd = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
  ASSERT_GE(fd, 0);
  const std::vector<std::string> bad = {
      std::string("\x17\x00\x00", 3),                                              // shorter than a header
      EncodePacket({kAdd, 0, 0, std::string(kBasicRecordSize - 1, '\0')}),          // wrong record size
      EncodePacket({kAddEx, 0, 0, MakeBasic(Spec().Id(u"SI_X"))}),                      // basic record as extended
      EncodePacket({kRemove, 0, 0, std::string(kMaxTextBytes + 1, 'a')}),            // oversized text
      EncodePacket({99, 0, 0, {}}),                                                  // no such op
  };
  // All of them go over one connection, so a refusal must answer and leave the connection usable
  // for the next request.
  for (const std::string& request : bad) {
    ASSERT_TRUE(SendPacket(fd, request));
    std::string answer;
    Packet reply;
    ASSERT_TRUE(ReceivePacket(fd, &answer, 2000));
    ASSERT_TRUE(DecodePacket(answer, &reply));
    EXPECT_TRUE(FAILED(static_cast<HRESULT>(reply.head))) << request.size();
  }
  // A packet over the limit is refused whole: the connection is dropped.
  ASSERT_TRUE(::send(fd, std::string(kMaxPacket + 100, '\x17').data(), kMaxPacket + 100, MSG_NOSIGNAL) > 0);
  std::string answer;
  EXPECT_FALSE(ReceivePacket(fd, &answer, 2000));
  ::close(fd);
  // Starts at -1, so the 0 expected must come from the service, still answering others after the
  // drop.
  int count = -1;
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
}

// A subscriber that sends requests and never reads its answers, and more idle connections than
// the service takes: the others are still answered and the timers still fire.
TEST_F(ScheduleServiceTest, AFrozenSubscriberAndIdleConnectionsStallNothing) {
  auto service = Create();
  ASSERT_TRUE(service);
  // The healthy subscriber, whose event at the end shows that the frozen one did not hold up the
  // timers.
  auto sink = Subscribe(service);
  const int frozen = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
  ASSERT_GE(frozen, 0);
  ASSERT_TRUE(SendPacket(frozen, EncodePacket({kInitialize, 0, 0, {}})));
  const std::string ask = EncodePacket({kGetCount, 0, 0, {}});
  int sent = 0;
  // The time limit ends the flood if the service neither drops the connection nor lets it fill for
  // good.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       std::chrono::steady_clock::now() < until;) {
    // Never blocks, or a full queue would stall the test itself and hide what the service does.
    if (::send(frozen, ask.data(), ask.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(ask.size())) {
      ++sent;
    } else if (errno == EAGAIN) {
      ::usleep(1000);  // the service reads on; its answers pile up here
    } else {
      break;  // the service dropped the connection
    }
  }
  // Proves that the flood was really taken in; a connection lost after a few requests would test
  // nothing.
  EXPECT_GT(sent, 100);
  std::vector<int> idle;
  // Held open and silent until the end. A failed connect is simply not kept, as the service may
  // turn some away.
  for (int i = 0; i < 40; ++i) {
    const int fd = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
    if (fd >= 0) idle.push_back(fd);
  }

  int count = -1;
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  int err = 0;
  // Added through the proxy's older connection while the flood and the idle ones are still open.
  ASSERT_EQ(service->Add(Bytes(MakeBasic(Spec().Id(u"SI_Z").Start(::time(nullptr) + 2))), &err), S_OK);
  const auto event = sink->Wait(6000);
  ASSERT_TRUE(event.has_value()) << "the timer fired";
  EXPECT_EQ(ReadText(*ToExtended(event->record), ext::kRecordId), u"SI_Z");
  Disconnect(service, sink);
  for (int fd : idle) ::close(fd);
  ::close(frozen);
}

TEST_F(ScheduleServiceTest, ProgramToStartMustBeTheInstalledOne) {
  auto service = Create();
  ASSERT_TRUE(service);
  // A wrong program, the right name in another folder, and a relative path: a matching file name
  // alone must not be enough.
  for (const wchar_t* path : {L"/bin/sh", L"/nonexistent/ZantiQuorvane", L"../ZantiQuorvane"}) {
    BSTR b = SysAllocString(path);
    EXPECT_EQ(service->SetBeginAP(b), E_ACCESSDENIED) << path;
    SysFreeString(b);
  }
  // An ordinary call still works after the three refusals.
  EXPECT_EQ(service->SetWakeUp(1), S_OK);
}

TEST_F(ScheduleServiceTest, AnotherUsersProcessIsRefused) {
  // Only root can take on another user id in the child.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  auto service = Create();
  ASSERT_TRUE(service);
  // Open the way to the socket, so that only the service's own check stands in between.
  ::chmod(dir_.path().c_str(), 0711);
  ::chmod(socket_.c_str(), 0777);
  // The child reports through its exit code and leaves with _exit, so it runs no fixture cleanup;
  // otherwise it would stop the daemon and remove the folder its parent still uses.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(10);
    const int fd = zoutside::common::ConnectUnix(socket_, SOCK_SEQPACKET);
    if (fd < 0) _exit(errno == EACCES ? 20 : 11);  // 20: a folder above TMPDIR's bars the way
    // The result is ignored on purpose, since the refusal may already have been sent at accept.
    // The answer read next decides.
    SendPacket(fd, EncodePacket({kAdd, 0, 0, MakeBasic(Spec().Id(u"SI_EVIL"))}));
    std::string answer;
    Packet reply;
    if (!ReceivePacket(fd, &answer, 5000) || !DecodePacket(answer, &reply)) _exit(12);
    _exit(static_cast<HRESULT>(reply.head) == E_ACCESSDENIED ? 0 : 13);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Code 20 says the connect never reached the service, so the run proves nothing either way and
  // is skipped, not failed.
  if (WEXITSTATUS(status) == 20) GTEST_SKIP() << "the temporary folder cannot be reached by another user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Besides the refusal itself, the entry sent by the child must not have been stored.
  int count = -1;
  ASSERT_EQ(service->GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(ScheduleServiceTest, CreationFailsClearlyWhenNoServiceCanStart) {
  // Overrides the fixture's socket path for this test only, with one in a folder that does not
  // exist, and puts the old value back at the end of the scope.
  ScopedEnv unreachable("ZANTI_SCHEDULE_SOCKET", dir_.Narrow("missing/folder/s.sock").c_str());
  // A non-null start value shows that a failed creation clears the output. It is a plain pointer,
  // so nothing tries to release it.
  IScheduleService* service = reinterpret_cast<IScheduleService*>(0x1);
  EXPECT_EQ(CoCreateInstance(CLSID_ScheduleService, nullptr, CLSCTX_LOCAL_SERVER, IID_IScheduleService,
                             reinterpret_cast<void**>(&service)),
            CO_E_SERVER_EXEC_FAILURE);
  EXPECT_EQ(service, nullptr);
}

}  // namespace
}  // namespace zoutside::schedule
