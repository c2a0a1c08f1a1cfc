// ControllayerGuide.cpp: guide lists, the collection thread and its pause, and the guide cache.
#include "engine/control/ControllayerGuide.h"

#include <string>

#include "engine/program/ArchiveBytes.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/com/CoInit.h"
#include "platform/sys/CTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FileApi.h"
#include "platform/sys/FileReplace.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"

namespace ZANTITV::CONTROL {

using ZANTITV::DEVICE::TVDevice;

namespace {

// Twenty steps of 50 ms delay the first pass by about a second.
constexpr int kStartDelaySteps = 20;
constexpr DWORD kStartDelayStepMs = 50;
constexpr DWORD kPassPauseMs = 1000;
constexpr int kArchiveBuffer = 4096;

// Loading and saving both build the path here, so they cannot disagree about the file.
CString CachePath(LPCWSTR folder) {
  CString path;
  // "/" serves every file call here; CFile takes no "\\".
  path.Format(L"%s/%s", folder ? folder : L"", L"epg.dat");
  return path;
}

}  // namespace

// --- GuideLists ---

int GuideLists::GetCount() const {
  // The lock guards the vector, not the lists in it. Each list sits in its own allocation, so
  // pointers handed out stay good when the vector grows.
  zplatform::sys::MutexLock lock(m_Lock);
  return static_cast<int>(m_Lists.size());
}

CEpgList* GuideLists::GetAt(int index) const {
  zplatform::sys::MutexLock lock(m_Lock);
  if (index < 0 || static_cast<size_t>(index) >= m_Lists.size()) return nullptr;
  return m_Lists[static_cast<size_t>(index)].get();
}

// Search and append share one lock, so two threads asking for the same key cannot both add a list.
// The key is the pair: one service id on two frequencies gets two lists.
CEpgList* GuideLists::FindOrAppend(int frequency, int serviceId) {
  zplatform::sys::MutexLock lock(m_Lock);
  for (const auto& list : m_Lists)
    if (list->m_nFrequency == frequency && list->m_nServiceId == serviceId) return list.get();
  auto list = std::make_unique<CEpgList>();
  list->m_nFrequency = frequency;
  list->m_nServiceId = serviceId;
  m_Lists.push_back(std::move(list));
  return m_Lists.back().get();
}

// Takes ownership and does not look for an equal key. If two lists share a key, FindOrAppend
// answers the earlier one.
void GuideLists::Append(std::unique_ptr<CEpgList> list) {
  zplatform::sys::MutexLock lock(m_Lock);
  m_Lists.push_back(std::move(list));
}

// Copying the pointers lets a caller walk the lists without holding the lock through slow work
// such as storing.
std::vector<CEpgList*> GuideLists::Snapshot() const {
  zplatform::sys::MutexLock lock(m_Lock);
  std::vector<CEpgList*> lists;
  for (const auto& list : m_Lists) lists.push_back(list.get());
  return lists;
}

// --- the lists ---

ControllayerGuide::ControllayerGuide()
    : m_hStopEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_hResume(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      m_hIdle(CreateEventW(nullptr, TRUE, TRUE, nullptr)) {}

ControllayerGuide::~ControllayerGuide() {
  // Must come first: the thread uses the events closed below and the lists destroyed with this
  // object.
  StopCollection();
  for (HANDLE h : {m_hStopEvent, m_hResume, m_hIdle})
    if (h) CloseHandle(h);
}

void ControllayerGuide::Entry(LPCWSTR name) const {
  if (ZANTITV::LOG::Logger* logger = Devices().LayerLogger()) logger->Debug(L"[ENTRY]%s", name);
}

GuideLists* ControllayerGuide::GetEpgList() {
  Entry(L"GetEpgList");
  return &m_Lists;
}

void ControllayerGuide::AddEPG(CEpgEntry* entry) {
  Entry(L"AddEPG");
  // Read once, so the null test and the use see the same list even if another thread selects a
  // program in between.
  CEpgList* current = m_pCurrent.load();
  if (current && entry) current->AddEntry(*entry);
}

// The context must be a ControllayerGuide pointer turned into void*. A pointer to a derived class
// with several bases may hold a different address, and the cast cannot detect that.
void ControllayerGuide::EpgEventCallback(CEpgEntry* entry, void* context) {
  if (context) static_cast<ControllayerGuide*>(context)->AddEPG(entry);
}

BOOL ControllayerGuide::GetNowNextEPG(CEpgEntry* now, CEpgEntry* next) {
  Entry(L"GetNowNextEPG");
  CEpgList* current = m_pCurrent.load();
  if (!current || !now || !next) return 0;
  const int64_t t = static_cast<int64_t>(CTime::GetCurrentTime().GetTime());
  const int count = current->GetCount();
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CEpgEntry> event = current->GetEntry(i);
    // Both ends count as inside. At exactly 11:00, an event from 10:00 to 11:00 still matches, and
    // it wins over one starting at 11:00 if it stands earlier in the list.
    if (!event || event->m_tStart > t || event->m_tEnd < t) continue;
    now->Assign(*event);
    std::unique_ptr<CEpgEntry> following = current->GetEntry(i + 1);
    // The caller's now record is already filled at this point although the answer is 0; 1 means
    // that both records are filled. The next event is the following one in list order.
    if (!following) return 0;
    next->Assign(*following);
    return 1;
  }
  return 0;
}

void ControllayerGuide::SelectGuideForProgram(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program,
                                              BOOL startGuide) {
  // A service type of 0 leaves the current list and any running collection as they were.
  if (program.GetServiceType() == 0) return;
  // Must precede the start, which refuses without a current list and takes its frequency from it.
  m_pCurrent.store(m_Lists.FindOrAppend(program.GetFrequency(0), program.GetServiceId()));
  if (startGuide) StartEPGThread(index);
}

// --- the collection thread ---

struct ControllayerGuide::StartBlock {
  // Plain pointers, so the guide and the device must outlive the thread; the guide's destructor
  // waits for it.
  ControllayerGuide* guide;
  TVDevice* device;
  int frequency;  // the current list's key when the collection began
};

// Answers 0 when refused. On success it is ResumeThread's previous suspend count, 1 for a thread
// created suspended.
DWORD ControllayerGuide::StartEPGThread(int index) {
  Entry(L"StartEPGThread");
  // The device is looked up before the lock, as in Cancel: a layer that unloads a device
  // under its own lock cancels through here.
  TVDevice* device = Devices().CheckedDevice(index);
  zplatform::sys::MutexLock lock(m_ControlLock);
  // One collection runs at a time, whichever device it serves.
  if (m_pServed.load()) return 0;
  CEpgList* current = m_pCurrent.load();
  if (!device || !current) return 0;
  // A thread that ended by itself leaves its handle open; it is closed here before m_hThread is
  // overwritten.
  JoinEndedThread();
  // A cancel that came after the last thread had seen its flag leaves the event set.
  ResetEvent(m_hStopEvent);
  // The frequency is fixed now: a later tuning of another device changes the current list,
  // and this device's events must stay under its own frequency.
  auto* block = new StartBlock{this, device, current->m_nFrequency};
  // Created suspended so that the handle, the served device and the run flag are in place before
  // it runs. Otherwise it could find the flag at 0, end and clear m_pServed, and the store below
  // would then mark a dead thread as running.
  HANDLE thread = CreateThread(nullptr, 0, &EpgThreadProc, block, CREATE_SUSPENDED, nullptr);
  if (!thread) {
    // The block passes to the thread only if creation succeeds.
    delete block;
    return 0;
  }
  {
    zplatform::sys::MutexLock pause(m_PauseLock);
    // Pauses left over from the previous thread must not hold up this one.
    m_PauseCount = 0;
    SetEvent(m_hResume);
    SetEvent(m_hIdle);
  }
  m_hThread = thread;
  m_pServed.store(device);
  m_RunFlag.store(1);
  return ResumeThread(thread);
}

BOOL ControllayerGuide::IsParsingEPG(int index) const {
  Entry(L"IsParsingEPG");
  TVDevice* device = Devices().CheckedDevice(index);
  return device && m_pServed.load() == device ? 1 : 0;
}

// Answers 1 for any index the layer accepts, even if nothing was being collected, and leaves
// another device's collection alone. It returns once the thread has ended, so the collection
// thread must not call it.
BOOL ControllayerGuide::CancelEPGThread(int index) {
  Entry(L"CancelEPGThread");
  TVDevice* device = Devices().CheckedDevice(index);
  if (!device) return 0;
  zplatform::sys::MutexLock lock(m_ControlLock);
  if (m_pServed.load() == device) {
    DropRunFlag();
    JoinEndedThread();
  }
  return 1;
}

void ControllayerGuide::StopCollection() {
  zplatform::sys::MutexLock lock(m_ControlLock);
  if (m_pServed.load()) DropRunFlag();
  // Runs even when no device is served, to close the handle of a thread that ended by itself.
  JoinEndedThread();
}

void ControllayerGuide::DropRunFlag() {
  {
    // Under the pause lock, so a thread that is about to pause cannot miss the change.
    zplatform::sys::MutexLock pause(m_PauseLock);
    // Cleared before the events are set, so a thread they wake finds the flag already at 0.
    m_RunFlag.store(0);
    SetEvent(m_hResume);
  }
  SetEvent(m_hStopEvent);
}

void ControllayerGuide::JoinEndedThread() {
  if (!m_hThread) return;
  // Callers hold m_ControlLock during this wait, so the collection thread must never take that
  // lock or neither side could go on.
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
}

// Pauses nest, and the count before the call is returned. Two suspends answer 0 and 1, then two
// resumes answer 2 and 1, and only the last lets the thread go on. With no collection the answer
// is -1 as a DWORD.
DWORD ControllayerGuide::SuspendEPGThread() {
  DWORD previous = 0;
  {
    // Released before the wait below, because the thread needs this lock to set m_hIdle.
    zplatform::sys::MutexLock lock(m_PauseLock);
    if (!m_pServed.load()) return static_cast<DWORD>(-1);
    previous = static_cast<DWORD>(m_PauseCount++);
    ResetEvent(m_hResume);
  }
  // The thread sets it at its next safe point, or when it ends.
  WaitForSingleObject(m_hIdle, INFINITE);
  return previous;
}

DWORD ControllayerGuide::ResumeEPGThread() {
  zplatform::sys::MutexLock lock(m_PauseLock);
  if (!m_pServed.load()) return static_cast<DWORD>(-1);
  const DWORD previous = static_cast<DWORD>(m_PauseCount);
  // A resume without a matching suspend changes nothing, as the count never drops below 0.
  if (m_PauseCount > 0 && --m_PauseCount == 0) SetEvent(m_hResume);
  return previous;
}

// True means the thread may work and m_hIdle is reset; false means it must end. The loop looks
// again after each wake-up because a new suspend may have come in before the lock was retaken.
bool ControllayerGuide::AtSafePoint() {
  for (;;) {
    {
      zplatform::sys::MutexLock lock(m_PauseLock);
      SetEvent(m_hIdle);
      // Tested before the pause count, so a thread cancelled while paused ends even though its
      // pauses were never undone.
      if (!m_RunFlag.load()) return false;
      if (m_PauseCount == 0) {
        // Done under the same lock as the count test: a suspend before it is seen in the count,
        // and a suspend after it finds the event reset and waits for the next safe point.
        ResetEvent(m_hIdle);
        return true;
      }
    }
    WaitForSingleObject(m_hResume, INFINITE);
  }
}

void ControllayerGuide::LeaveWork() {
  zplatform::sys::MutexLock lock(m_PauseLock);
  // Without this, a suspend during the pause between passes would wait until the next pass reached
  // a safe point.
  SetEvent(m_hIdle);
}

DWORD WINAPI ControllayerGuide::EpgThreadProc(LPVOID parameter) {
  std::unique_ptr<StartBlock> block(static_cast<StartBlock*>(parameter));
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  ControllayerGuide* guide = block->guide;
  guide->ParsingEPG(block->device, block->frequency);
  // CoUninitialize may balance only a successful initialization.
  if (SUCCEEDED(com)) CoUninitialize();
  guide->m_RunFlag.store(0);
  {
    zplatform::sys::MutexLock lock(guide->m_PauseLock);
    // Cleared together with setting m_hIdle under the lock, so a suspend either finds no
    // collection or is released from its wait.
    guide->m_pServed.store(nullptr);
    SetEvent(guide->m_hIdle);
  }
  return 0;
}

void ControllayerGuide::ParsingEPG(TVDevice* device, int frequency) {
  for (int step = 0; step < kStartDelaySteps; ++step) {
    // The stop event cuts the delay short: a cancel need not wait out a 50 ms step.
    WaitForSingleObject(m_hStopEvent, kStartDelayStepMs);
    if (!m_RunFlag.load()) return;
  }
  // A cancel just before this loses its event but not its flag, which the loop reads next. A
  // cancel after it leaves the event set for the wait below.
  ResetEvent(m_hStopEvent);
  while (m_RunFlag.load()) {
    OnePass(device, frequency);
    LeaveWork();
    // A timeout starts another pass; a signalled stop event ends the collection at once.
    if (!m_RunFlag.load() || WaitForSingleObject(m_hStopEvent, kPassPauseMs) == WAIT_OBJECT_0) break;
  }
}

void ControllayerGuide::OnePass(TVDevice* device, int frequency) {
  if (!AtSafePoint()) return;
  LONG count = 0;
  if (!device->GetEPGEventCount(&count)) return;
  for (LONG j = 0; j < count; ++j) {
    // Checked for each event, so a suspend or cancel waits for at most one event's work.
    if (!AtSafePoint()) return;
    // A fresh record per event, so no field a record form leaves alone keeps the last event's.
    CEpgEntry event;
    LONG serviceId = 0;
    // An event the device cannot deliver is skipped and the rest of the pass goes on.
    if (!device->GetEPGEvent(j, &event, &serviceId)) continue;
    // Filed by the event's own service id, so one pass can fill lists for services that were never
    // selected.
    m_Lists.FindOrAppend(frequency, static_cast<int>(serviceId))->AddEntry(event);
  }
}

// --- the cache ---

void ControllayerGuide::SerializeEpgList(CArchive& ar) {
  Entry(L"SerializeEpgList");
  if (ar.IsStoring()) {
    const std::vector<CEpgList*> lists = m_Lists.Snapshot();
    ar << static_cast<LONGLONG>(lists.size());
    // The cast selects the archive's object form, which writes the class along with the data;
    // ReadClass depends on that when loading.
    for (CEpgList* list : lists) ar << static_cast<const CObject*>(list);
    return;
  }
  LONGLONG count = 0;
  ar >> count;
  // The count is only what the file claims, so nothing is allocated from it, and a negative one
  // reads nothing.
  for (LONGLONG read = 0; read < count; ++read) {
    UINT schema = 0;
    DWORD objectTag = 0;
    CRuntimeClass* cls = ar.ReadClass(nullptr, &schema, &objectTag);
    if (!cls) {
      if (objectTag == 0) return;  // a null object ends the lists
      // A reference to an object read before: every list is owned once.
      AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // Only the guide's own classes are made from the file: it is outside input, and any other
    // class the program knows could do anything when made.
    if (cls != RUNTIME_CLASS(CEpgList) && cls != RUNTIME_CLASS(CEpgEntry) && cls != RUNTIME_CLASS(CEpgAtscCAEntry))
      AfxThrowArchiveException(CArchiveException::badClass);
    std::unique_ptr<CObject> object(cls->CreateObject());
    // Numbered as nothing: no later reference can reach an object that may be deleted here.
    ar.MapObject(nullptr);
    // Set by hand because the object is not read through the archive's own object reader, which
    // would otherwise pass on the stored version.
    ar.SetObjectSchema(schema);
    object->Serialize(ar);
    // Only a list is kept. A loose entry is read just to move the archive past it, then freed, as
    // is an object whose Serialize throws.
    if (cls == RUNTIME_CLASS(CEpgList)) m_Lists.Append(std::unique_ptr<CEpgList>(static_cast<CEpgList*>(object.release())));
  }
}

void ControllayerGuide::LoadGuideCache(LPCWSTR folder) {
  const CString path = CachePath(folder);
  // Until a program is selected again, GetNowNextEPG answers 0 and no collection can start.
  m_pCurrent.store(nullptr);
  CFile file;
  CFileException openError;
  // A cache that is missing or cannot be opened is no error; the lists stay as they are.
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &openError)) return;
  bool damaged = false;
  try {
    CArchive ar(&file, CArchive::load, kArchiveBuffer);
    SerializeEpgList(ar);
    // Inside the try block, so a failure while closing also marks the file as damaged.
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    damaged = true;
  }
  // Closes the file without throwing, and before the deletion, which Windows refuses while this
  // handle is open. Lists read before the damage was met stay in memory.
  file.Abort();
  if (damaged) DeleteFileW(path);
}

BOOL ControllayerGuide::SaveGuideCache(LPCWSTR folder) {
  // Stops the thread so that it adds no events while the lists are stored. The collection is not
  // started again here.
  StopCollection();
  const CString path = CachePath(folder);
  std::string bytes;
  try {
    // Everything is built in memory first, so a failure while storing leaves the old cache file
    // untouched.
    bytes = ZANTITV::PROGRAM::StoreToBytes([this](CArchive& ar) { SerializeEpgList(ar); });
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
  return zplatform::sys::ReplaceFileContents(path, bytes);
}

// --- ratings ---

namespace {

template <typename Call>
BOOL OnDevice(TVDevice* device, Call call) {
  return device ? call(*device) : 0;
}

}  // namespace

BOOL ControllayerGuide::GetCurrentEPGRating(int index, std::vector<std::pair<int, int>>* pairs, LONG* count,
                                            LONG* region) {
  Entry(L"GetCurrentEPGRating");
  return OnDevice(Devices().CheckedDevice(index),
                  [&](TVDevice& d) { return d.GetCurrentEPGRating(pairs, count, region); });
}

// Logs the same name as the form that fills pairs, so the entry line does not tell which of the
// two ran.
BOOL ControllayerGuide::GetCurrentEPGRating(int index, LONG* start, LONG* end, CString* rating, LONG region) {
  Entry(L"GetCurrentEPGRating");
  return OnDevice(Devices().CheckedDevice(index),
                  [&](TVDevice& d) { return d.GetCurrentEPGRating(start, end, rating, region); });
}

BOOL ControllayerGuide::GetCurZonviewEPGRating(int index, LONG window, std::vector<std::pair<int, int>>* pairs,
                                               LONG* count, LONG* region) {
  Entry(L"GetCurZonviewEPGRating");
  return OnDevice(Devices().CheckedDevice(index),
                  [&](TVDevice& d) { return d.GetCurZonviewEPGRating(window, pairs, count, region); });
}

BOOL ControllayerGuide::GetCurZonviewEPGRating(int index, LONG window, CString* rating, LONG region) {
  Entry(L"GetCurZonviewEPGRating");
  return OnDevice(Devices().CheckedDevice(index),
                  [&](TVDevice& d) { return d.GetCurZonviewEPGRating(window, rating, region); });
}

BOOL ControllayerGuide::GetCurDVBZonviewEPGRating(int index, LONG window, LONG* rating) {
  Entry(L"GetCurDVBZonviewEPGRating");
  return OnDevice(Devices().CheckedDevice(index), [&](TVDevice& d) { return d.GetCurDVBZonviewEPGRating(window, rating); });
}

BOOL ControllayerGuide::GetCurDVBEPGRating(int index, LONG* rating) {
  Entry(L"GetCurDVBEPGRating");
  return OnDevice(Devices().CheckedDevice(index), [&](TVDevice& d) { return d.GetCurDVBEPGRating(rating); });
}

BOOL ControllayerGuide::GetRRTCount(int index, LONG* count) {
  Entry(L"GetRRTCount");
  return OnDevice(Devices().CheckedDevice(index), [&](TVDevice& d) { return d.GetRRTCount(count); });
}

BOOL ControllayerGuide::GetRRT(int index, LONG table, BYTE* buffer) {
  Entry(L"GetRRT");
  return OnDevice(Devices().CheckedDevice(index), [&](TVDevice& d) { return d.GetRRT(table, buffer); });
}

}  // namespace ZANTITV::CONTROL
