// CaptureGraph.cpp: builds, modes and services of the sim's capture graphs.
#include "outside/engine/sim/CaptureGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "outside/engine/sim/Filter.h"
#include "outside/engine/boundary/Records.h"
#include "platform/base/Utf.h"
#include "platform/sys/Clock.h"

namespace zoutside::engine {

namespace {
// Takes a capture graph from its build over one entry, through one mode at a time (preview, record
// or time shift), to its teardown; the analog and digital graphs add their tuners and interface
// checks on top. A mode starts with action_ 0, and Run, Pause and Stop move it to 2, 1 and 0.
// mutex_ guards the mode and its clock, liveMutex_ the running preview; where both are held,
// liveMutex_ is taken first. Recordings and time shifts go to the media backend when it records,
// else to simulated files.
constexpr DWORD kAnalogA = 0x6000000F;  // analog TV, FM, S-Video, composite, component, 2nd radio
constexpr DWORD kAnalogB = 0x5;         // HDMI, D-Sub
// Bits 4 to 7 and bit 24. One of them is enough for EntryOfBlock: an entry with capA 0x10 fits a
// digital graph, one with 0x1 does not.
constexpr DWORD kDigitalA = 0x010000F0;  // DVB-T, DVB-S, DVB-C, ATSC, DMB-TH
constexpr ULONGLONG kTickMs = 1000;

std::string Utf16ToUtf8(std::u16string_view s) {
  namespace t = zplatform::base;
  return t::WideToUtf8(t::Utf16ToWide(s));
}

std::u16string Utf8ToUtf16(const std::string& s) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(s));
}

// The entry a capture block names through its filter slots, if its capabilities fit.
int EntryOfBlock(const CaptureBlockBytes* block, bool digital) {
  if (!block) return -1;
  const CaptureBlock parsed = CaptureBlock::Parse(*block);
  const int entry = Filter::EntryOfSlots(parsed.filterSlots.data());
  if (entry < 0) return -1;
  // Held until the end of the function, so that the entry looked at below stays alive if the
  // engine switches to another air.
  const auto air = Engine::Get().CurrentAir();
  const auto entries = air->Entries();
  if (entry >= static_cast<int>(entries.size())) return -1;
  const AirEntry& e = *entries[entry].entry;
  if (!e.plugged) return -1;  // its filters outlived the device
  const bool fits = digital ? (e.capA & kDigitalA) != 0 : ((e.capA & kAnalogA) != 0 || (e.capB & kAnalogB) != 0);
  return fits ? entry : -1;
}

// Does nothing for an entry outside the current air. Both graphs pass themselves twice, once as
// text services and once as teletext pages.
void BindTextServicesOf(TextServices* services, TeletextPages* pages, int entry) {
  const auto air = Engine::Get().CurrentAir();
  const auto entries = air->Entries();
  if (entry < 0 || entry >= static_cast<int>(entries.size())) return;
  services->BindTextServices(*entries[entry].entry);
  pages->BindPages(*entries[entry].entry);
}

// The four interfaces whose offer depends on the build or the mode; OffersService lets others
// through.
bool IsService(REFIID riid) {
  return IsEqualIID(riid, IID_IGraphControl) || IsEqualIID(riid, IID_IRecordFile) ||
         IsEqualIID(riid, IID_IRecordFileW) || IsEqualIID(riid, IID_ITimeShiftSeek);
}
}  // namespace

// --- GraphServices ---

GraphServices::~GraphServices() {
  EndLive();
  // The tick's lambda holds a plain this, so a pending one must be gone before the object is.
  Engine::Get().scheduler().Cancel(&tickPending_);
  Engine::Get().scheduler().Cancel(owner_);
}

bool GraphServices::Built() const {
  zplatform::sys::MutexLock lock(mutex_);
  return built_;
}

HRESULT GraphServices::BuildOver(const CaptureBlockBytes* block, bool digital, int* entry) {
  if (!block) return E_POINTER;
  const int found = EntryOfBlock(block, digital);
  zplatform::sys::MutexLock lock(mutex_);
  // Tested before the entry, so a second build answers E_UNEXPECTED even for a block that fits
  // nothing. The caller's entry is written on success alone, and a failed build leaves the earlier
  // one in place.
  if (built_) return E_UNEXPECTED;
  if (found < 0) return E_INVALIDARG;
  *entry = found;
  built_ = true;
  return S_OK;
}

// Succeeds on a built graph even when no mode is set; the graph stays built and can start another
// mode.
HRESULT GraphServices::TearDownMode() {
  if (!Built()) return E_UNEXPECTED;
  EndMode();
  return S_OK;
}

GraphMode GraphServices::Mode() const {
  zplatform::sys::MutexLock lock(mutex_);
  return mode_;
}

// A time shift offers IRecordFile for its name and size but not IRecordFileW, and the seek
// interface goes with the time shift alone.
bool GraphServices::OffersService(REFIID riid) const {
  if (!IsService(riid)) return true;
  zplatform::sys::MutexLock lock(mutex_);
  if (IsEqualIID(riid, IID_IGraphControl)) return built_;
  if (IsEqualIID(riid, IID_IRecordFile)) return mode_ == GraphMode::kRecord || mode_ == GraphMode::kTimeShift;
  if (IsEqualIID(riid, IID_IRecordFileW)) return mode_ == GraphMode::kRecord;
  if (IsEqualIID(riid, IID_ITimeShiftSeek)) return mode_ == GraphMode::kTimeShift;
  return true;
}

// Sets the mode without showing a picture; that starts in StartLive once Run has set action_ to 2.
HRESULT GraphServices::StartPreview() {
  zplatform::sys::MutexLock lock(mutex_);
  if (!built_) return E_UNEXPECTED;
  if (mode_ != GraphMode::kNone) return E_UNEXPECTED;
  mode_ = GraphMode::kPreview;
  action_ = 0;
  return S_OK;
}

// The look is fetched before mutex_ is taken. The mode is set after the file or media recording
// has started, so a failed start leaves the graph without a mode and free to try again.
HRESULT GraphServices::StartRecord(const RecordParams& params, LONG splitMb) {
  const bool media = CurrentMediaBackend().Records();
  const ChannelLook look = media ? CurrentLook() : ChannelLook{};
  zplatform::sys::MutexLock lock(mutex_);
  if (!built_ || mode_ != GraphMode::kNone) return E_UNEXPECTED;
  // Widened before the multiplication, as 4096 MB no longer fits in 32 bits. 2 MB gives 2097152
  // bytes; zero or a negative value gives 0.
  const uint64_t split = splitMb > 0 ? static_cast<uint64_t>(splitMb) * 1048576 : 0;
  if (media) {
    const HRESULT hr = StartMediaRecord(look, params, split);
    if (FAILED(hr)) return hr;
  } else if (!record_.Start(Utf16ToUtf8(params.fileName), params.BytesPerSecond(), split)) {
    return E_INVALIDARG;
  }
  mode_ = GraphMode::kRecord;
  action_ = 0;
  recordPaused_ = false;
  return S_OK;
}

// A null block leaves the tuned channel's picture size and the default rates; the digital graph
// calls it that way.
HRESULT GraphServices::StartTimeShift(const std::string& path, bool keepFile, const RecordParams* block) {
  const bool media = CurrentMediaBackend().Records();
  ChannelLook look = media ? CurrentLook() : ChannelLook{};
  // The MPEG layouts name the buffer's picture size and rate (the time-shift quality chose them).
  TimeShiftRates rates;
  if (block && block->formatId >= 0 && block->formatId <= 4) {
    const int32_t width = block->ParamAt(524), height = block->ParamAt(528);
    rates.videoKbit = block->ParamAt(540);
    rates.audioKbit = block->ParamAt(568);
    // Both sides must be even and within range, or the look keeps its own size: 720 by 576 is
    // taken over, 721 by 576 is not. The rates are taken either way.
    if (width >= 16 && height >= 16 && width <= 1920 && height <= 1088 && width % 2 == 0 && height % 2 == 0) {
      look.width = width;
      look.height = height;
    }
  }
  zplatform::sys::MutexLock lock(mutex_);
  if (!built_ || mode_ != GraphMode::kNone) return E_UNEXPECTED;
  if (path.empty()) return E_INVALIDARG;
  if (media) {
    const HRESULT hr = StartMediaTimeShift(look, rates, path, keepFile);
    if (FAILED(hr)) return hr;
  } else {
    // Creates the file or empties an existing one, which also proves that the path can be written.
    // Its name is kept for EndModeState to remove.
    std::ofstream create(path, std::ios::binary | std::ios::trunc);
    if (!create) return E_INVALIDARG;
    shiftFile_ = path;
  }
  keepShiftFile_ = keepFile;
  bufferMs_ = playMs_ = 0;
  playerPaused_ = false;
  // The clock starts here, so time before the mode is not counted into the buffer.
  clockAt_ = GetTickCount64();
  mode_ = GraphMode::kTimeShift;
  action_ = 0;
  return S_OK;
}

void GraphServices::EndMode() {
  // The growth chain belongs to the mode; a new mode starts its own.
  Engine::Get().scheduler().Cancel(&tickPending_);
  EndModeState();
  // After the mode is gone, so that a run racing with this cannot start a preview again.
  EndLive();
}

void GraphServices::EndModeState() {
  // Ended outside the lock: their streaming threads are joined.
  std::unique_ptr<Recording> recording;
  std::unique_ptr<TimeShift> shift;
  // Locked after the two pointers are declared: locals are destroyed in reverse order, so the lock
  // is released before the recording and the time shift go.
  zplatform::sys::MutexLock lock(mutex_);
  recording = std::move(mediaRecord_);
  shift = std::move(mediaShift_);
  record_.Close();
  // Set for the simulated time shift alone; a media one was given keepFile at its start. A failed
  // removal is ignored through ec.
  if (!shiftFile_.empty() && !keepShiftFile_) {
    std::error_code ec;
    std::filesystem::remove(shiftFile_, ec);
  }
  shiftFile_.clear();
  mode_ = GraphMode::kNone;
  action_ = 0;
  // A cancelled tick cannot clear this itself, and a flag left set would keep ScheduleTick from
  // starting the next recording's chain.
  tickPending_ = false;
  SetRunning(false);
}

// Clears built_ last, after which BuildOver accepts a new block. Calling it on a graph that was
// not built does no harm, so the destructors can call it after a DestroyGraph.
void GraphServices::EndGraph() {
  EndMode();
  Engine::Get().scheduler().Cancel(owner_);
  zplatform::sys::MutexLock lock(mutex_);
  built_ = false;
}

// The caller holds mutex_ and calls this before changing mode, action or pause, so that the time
// since the last call counts under the old state. With the buffer at 5000 ms, the player at 3000
// and 2000 ms gone, a running time shift comes to 7000 and 5000; with the player paused it comes
// to 7000 and 3000.
void GraphServices::AdvanceClock() {
  const ULONGLONG now = GetTickCount64();
  const ULONGLONG dt = now - clockAt_;
  // Moved on even when nothing is counted, so that stopped time is dropped and not added at the
  // next Run.
  clockAt_ = now;
  if (suspended_ || mode_ != GraphMode::kTimeShift || action_ == 0) return;
  bufferMs_ += dt;
  if (action_ == 2 && !playerPaused_) playMs_ = std::min(playMs_ + dt, bufferMs_);
}

void GraphServices::ScheduleTick() {
  // Caller holds mutex_; one tick chain per graph.
  if (tickPending_) return;
  // The address of this flag is also the key under which the tick is cancelled.
  tickPending_ = true;
  Engine::Get().scheduler().Post(kTickMs, [this] { OnTick(); }, &tickPending_);
}

// One step of the recording's growth, once a second. The chain goes on while the recording is
// paused through IRecordFile, so its Resume need not restart it; it ends by itself when the graph
// is paused, stopped or suspended, and Run or the power Resume starts it again.
void GraphServices::OnTick() {
  HWND wnd = nullptr;
  LONG msg = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    tickPending_ = false;
    if (suspended_ || mode_ != GraphMode::kRecord || action_ != 2) return;
    if (!recordPaused_ && record_.Tick()) {
      wnd = changeWnd_;
      msg = changeMsg_;
    }
    ScheduleTick();
    // Posted under the lock, so no notice follows a registration that has ended.
    if (wnd) Engine::Get().poster().Post(wnd, static_cast<UINT>(msg), 0, 0);
  }
}

// Leaves mode_ and action_ as they are, so that Resume can pick up where the graph was. A second
// suspend is refused.
HRESULT GraphServices::IDevicePowerSetting_Suspend() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (suspended_) return E_UNEXPECTED;
    AdvanceClock();  // the time shift counts up to the suspend, not through it
    suspended_ = true;
    SetRunning(false);
  }
  // Called with mutex_ released, since a running OnTick needs that lock too.
  Engine::Get().scheduler().Cancel(&tickPending_);
  {
    zplatform::sys::MutexLock lock(mutex_);
    // Without this, Resume would take the cancelled tick for a pending one and the recording would
    // stop growing.
    tickPending_ = false;
  }
  EndLive();
  return S_OK;
}

HRESULT GraphServices::IDevicePowerSetting_Resume() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (!suspended_) return E_UNEXPECTED;
    suspended_ = false;
    // Starts counting afresh. After a minute's suspend the buffer would otherwise jump by 60000 ms
    // at the next AdvanceClock.
    clockAt_ = GetTickCount64();
    if (action_ == 2) {
      SetRunning(true);
      if (mode_ == GraphMode::kRecord) ScheduleTick();
    }
  }
  StartLive();
  return S_OK;
}

void GraphServices::QueueEvent(LONG code, LONG param1, LONG param2) { events_.Queue(code, param1, param2); }

bool GraphServices::PreviewRuns() const {
  zplatform::sys::MutexLock lock(mutex_);
  return mode_ == GraphMode::kPreview && action_ == 2 && !suspended_;
}

// Does nothing when a preview is already live or the graph is not a running preview, so Run and
// Resume call it in whatever mode they are.
void GraphServices::StartLive() {
  zplatform::sys::MutexLock live(liveMutex_);
  // Checked under liveMutex_, so a stop or suspend that ends the preview cannot be overtaken.
  if (live_ || !PreviewRuns()) return;
  live_ = CurrentMediaBackend().StartPreview(CurrentLook(), renderer_.Slot());
  // A new preview knows nothing of levels set before it began, so they are handed over at once.
  ApplyLiveSettings();
}

// The caller holds liveMutex_, and mutex_ is taken inside for the recording and time shift. Mute
// goes out as a volume of -10000 while the stored volume stays, so unmuting brings back the old
// level.
void GraphServices::ApplyLiveSettings() {
  LONG volume = 0, balance = 0, channel = 0, mute = 0;
  audio_.GetVolume(&volume);
  audio_.GetBalance(&balance);
  IVideoRenderSetting_GetAudioChannel(&channel);
  RendererSettings::IVideoRenderSetting_GetMute(&mute);
  // The sound of a recording's preview and of the time-shift player follows the same levels.
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (mediaRecord_) mediaRecord_->SetAudio(mute ? -10000 : volume, balance, channel);
    if (mediaShift_) mediaShift_->SetAudio(mute ? -10000 : volume, balance, channel);
  }
  if (!live_) return;
  live_->SetAudio(mute ? -10000 : volume, balance, channel);
  // Starting values for controls whose stored setting is not filled in by the loop.
  LONG colours[4] = {128, 128, 0, 128};
  for (LONG c = 0; c < 4; ++c) {
    LONG flags = 0;
    IVideoRenderSetting_GetColor(c, &colours[c], &flags);
  }
  // The last two go out in swapped order: control 3 before control 2.
  live_->SetColour(colours[0], colours[1], colours[3], colours[2]);
}

void GraphServices::EndLive() {
  // Outlives the inner block, so the preview is destroyed after liveMutex_ has been released.
  std::unique_ptr<LivePreview> ending;
  {
    zplatform::sys::MutexLock live(liveMutex_);
    ending = std::move(live_);
  }
}

// One look serves the preview, the recording and the time shift, so the three change to the same
// channel. It takes both locks, so the caller must hold neither.
void GraphServices::RetuneLive() {
  zplatform::sys::MutexLock live(liveMutex_);
  const ChannelLook look = CurrentLook();
  if (live_) live_->Tune(look);
  // A recording or time shift records the new channel from now on.
  zplatform::sys::MutexLock lock(mutex_);
  if (mediaRecord_) mediaRecord_->Tune(look);
  if (mediaShift_) mediaShift_->Tune(look);
}

HRESULT GraphServices::IGraphControl_Run() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (mode_ == GraphMode::kNone || suspended_) return E_UNEXPECTED;
    // Before action_ changes: five seconds spent stopped are dropped because action_ is still 0
    // here.
    AdvanceClock();
    action_ = 2;
    playerPaused_ = false;
    ApplyMediaAction();
    SetRunning(true);
    if (mode_ == GraphMode::kRecord) ScheduleTick();
  }
  StartLive();
  // Needed beyond StartLive, which returns early for a recording or time shift; their sound gets
  // its levels here.
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return S_OK;
}

// In a running time shift action_ stays 2 and playerPaused_ holds the picture. From a stop it
// becomes 1, and AdvanceClock then fills the buffer while the player stands still.
HRESULT GraphServices::IGraphControl_Pause() {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ == GraphMode::kNone || suspended_) return E_UNEXPECTED;
  AdvanceClock();
  // Time shift: the player pauses, the buffer goes on filling.
  if (mode_ == GraphMode::kTimeShift && action_ == 2)
    playerPaused_ = true;
  else
    action_ = 1;
  ApplyMediaAction();
  SetRunning(false);
  return S_OK;
}

// The mode survives a stop, so Run can start it again. The preview ends after mutex_ is released,
// keeping to the lock order.
HRESULT GraphServices::IGraphControl_Stop() {
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (mode_ == GraphMode::kNone || suspended_) return E_UNEXPECTED;
    AdvanceClock();
    action_ = 0;
    ApplyMediaAction();
    SetRunning(false);
  }
  EndLive();
  return S_OK;
}

HRESULT GraphServices::IGraphControl_SetNotifyWindow(HWND wnd, LONG msg) {
  events_.SetWindow(wnd, msg);
  return S_OK;
}

HRESULT GraphServices::IGraphControl_GetEvent(LONG* code, LONG* param1, LONG* param2) {
  return events_.Next(code, param1, param2);
}

HRESULT GraphServices::IGraphControl_SetOwner(HWND owner, LONG visible, LONG style) {
  return renderer_.SetOwner(owner, visible, style);
}

HRESULT GraphServices::IGraphControl_GetChildWindow(HWND* wnd) { return renderer_.Window(wnd); }

HRESULT GraphServices::IGraphControl_SetWindowRect(LONG left, LONG top, LONG right, LONG bottom) {
  return renderer_.SetRect(left, top, right, bottom);
}

HRESULT GraphServices::IGraphControl_GetWindowRect(RECT* rect) { return renderer_.GetRect(rect); }

HRESULT GraphServices::IGraphControl_GetVolume(LONG* volume) { return audio_.GetVolume(volume); }

// Stores the value first, then lets ApplyLiveSettings read the stored levels back and send them to
// whatever is running. With nothing running the value waits for the next Run. The other level and
// colour setters work the same way.
HRESULT GraphServices::IGraphControl_SetVolume(LONG volume) {
  const HRESULT hr = audio_.SetVolume(volume);
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return hr;
}

HRESULT GraphServices::IGraphControl_GetBalance(LONG* balance) { return audio_.GetBalance(balance); }

HRESULT GraphServices::IGraphControl_SetBalance(LONG balance) {
  const HRESULT hr = audio_.SetBalance(balance);
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return hr;
}

HRESULT GraphServices::IVideoRenderSetting_SetMute(LONG mute) {
  // Named with its class, because the plain name would call this override again.
  const HRESULT hr = RendererSettings::IVideoRenderSetting_SetMute(mute);
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return hr;
}

HRESULT GraphServices::IVideoRenderSetting_SetAudioChannel(LONG channel) {
  const HRESULT hr = RendererSettings::IVideoRenderSetting_SetAudioChannel(channel);
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return hr;
}

HRESULT GraphServices::IVideoRenderSetting_SetColor(LONG control, LONG value, LONG flags) {
  const HRESULT hr = RendererSettings::IVideoRenderSetting_SetColor(control, value, flags);
  zplatform::sys::MutexLock live(liveMutex_);
  ApplyLiveSettings();
  return hr;
}

// A preview answers 0. A media recording's length is cut to whole seconds, so 12.7 comes back as
// 12.0. A time shift is refused here and answers through ITimeShiftSeek.
HRESULT GraphServices::IGraphControl_GetDuration(double* seconds) {
  if (!seconds) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ == GraphMode::kNone || mode_ == GraphMode::kTimeShift) return E_UNEXPECTED;
  if (mode_ == GraphMode::kRecord)
    *seconds = mediaRecord_ ? static_cast<double>(static_cast<uint64_t>(mediaRecord_->Seconds()))
                            : static_cast<double>(record_.Seconds());
  else
    *seconds = 0.0;
  return S_OK;
}

HRESULT GraphServices::IGraphControl_GetPosition(double* seconds) { return IGraphControl_GetDuration(seconds); }

// A live source has no position to move to.
HRESULT GraphServices::IGraphControl_SetPosition(double) { return E_NOTIMPL; }

HRESULT GraphServices::IRecordFile_GetStatus(LONG* status) {
  if (!status) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  // A recording whose file cannot grow any more (a full disk) is not recording.
  const bool failed = mediaRecord_ && mediaRecord_->Failed();
  *status = mode_ == GraphMode::kRecord && action_ == 2 && !recordPaused_ && !suspended_ && !failed ? 1 : 0;
  return S_OK;
}

// Pauses the file alone: action_ stays 2, so the graph goes on running while the recording stands
// still.
HRESULT GraphServices::IRecordFile_Pause() {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kRecord || action_ != 2 || recordPaused_ || suspended_) return E_UNEXPECTED;
  recordPaused_ = true;
  ApplyMediaAction();
  return S_OK;
}

HRESULT GraphServices::IRecordFile_Resume() {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kRecord || !recordPaused_ || suspended_) return E_UNEXPECTED;
  recordPaused_ = false;
  ApplyMediaAction();
  return S_OK;
}

// The size counts the terminating zero: a name of 8 bytes needs a size of 9. A smaller buffer gets
// E_INVALIDARG and is left untouched, not given a cut name.
HRESULT GraphServices::IRecordFile_GetFileName(char* name, LONG size) {
  if (!name || size < 1) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  const std::string current = CurrentFileName();
  if (current.empty()) return E_UNEXPECTED;
  if (current.size() >= static_cast<size_t>(size)) return E_INVALIDARG;
  std::memcpy(name, current.c_str(), current.size() + 1);
  return S_OK;
}

HRESULT GraphServices::IRecordFileW_GetFileNameW(char16_t* name, LONG size) {
  if (!name || size < 1) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  // A time shift counts as having no name here, in line with OffersService, which withholds this
  // interface in that mode.
  const std::string current = mode_ == GraphMode::kTimeShift ? std::string() : CurrentFileName();
  if (current.empty()) return E_UNEXPECTED;
  const std::u16string wide = Utf8ToUtf16(current);
  if (wide.size() >= static_cast<size_t>(size)) return E_INVALIDARG;
  std::copy(wide.begin(), wide.end(), name);
  name[wide.size()] = 0;
  return S_OK;
}

// A simulated time shift has no size to report and gets E_UNEXPECTED.
HRESULT GraphServices::IRecordFile_GetFileSize(LONGLONG* bytes) {
  if (!bytes) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  // The time-shift buffer's size, where a real one is written (the size check reads it).
  if (mode_ == GraphMode::kTimeShift && mediaShift_) {
    *bytes = static_cast<LONGLONG>(mediaShift_->FileSize());
    return S_OK;
  }
  if (mode_ != GraphMode::kRecord) return E_UNEXPECTED;
  *bytes = static_cast<LONGLONG>(mediaRecord_ ? mediaRecord_->FileSize() : record_.Size());
  return S_OK;
}

// Both a graph that is not recording and a failed query of the disk come back as E_FAIL.
HRESULT GraphServices::IRecordFile_GetFreeBytes(LONGLONG* bytes) {
  if (!bytes) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  uint64_t free = 0;
  if (mode_ != GraphMode::kRecord || !RecordFile::FreeBytesAt(CurrentFileName(), &free)) return E_FAIL;
  *bytes = static_cast<LONGLONG>(free);
  return S_OK;
}

HRESULT GraphServices::IRecordFile_SetChangeNotify(HWND wnd, LONG msg) {
  zplatform::sys::MutexLock lock(mutex_);
  changeWnd_ = wnd;
  changeMsg_ = msg;
  return S_OK;
}

HRESULT GraphServices::ITimeShiftSeek_GetDuration(DWORD* seconds) {
  if (!seconds) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kTimeShift) return E_UNEXPECTED;
  // Brings the buffer up to now before it is read; otherwise the answer would be as old as the
  // last call.
  AdvanceClock();
  *seconds = static_cast<DWORD>(mediaShift_ ? static_cast<ULONGLONG>(mediaShift_->Duration()) : bufferMs_ / 1000);
  return S_OK;
}

// A media position is rounded and not let below zero, so 9.6 gives 10; the simulated one is cut,
// so 7999 ms gives 7.
HRESULT GraphServices::ITimeShiftSeek_GetPosition(DWORD* seconds) {
  if (!seconds) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kTimeShift) return E_UNEXPECTED;
  AdvanceClock();
  // The keyframe a seek lands on lies a little before the time asked for: to the nearest second.
  *seconds = static_cast<DWORD>(mediaShift_ ? std::llround(std::max(0.0, mediaShift_->Position())) : playMs_ / 1000);
  return S_OK;
}

HRESULT GraphServices::ITimeShiftSeek_SetPosition(DWORD seconds) {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kTimeShift) return E_UNEXPECTED;
  AdvanceClock();
  if (mediaShift_) return mediaShift_->Seek(seconds);
  // Widened before multiplying, so a large value cannot wrap. A seek past the end lands on the
  // end: 10 seconds into a 7000 ms buffer gives 7000.
  playMs_ = std::min<ULONGLONG>(ULONGLONG(seconds) * 1000, bufferMs_);
  return S_OK;
}

// Counts the time played so far and then holds the player. action_ is not touched, so a running
// buffer goes on filling.
HRESULT GraphServices::ITimeShiftSeek_Pause() {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kTimeShift) return E_UNEXPECTED;
  AdvanceClock();
  playerPaused_ = true;
  ApplyMediaAction();
  return S_OK;
}

HRESULT GraphServices::ITimeShiftSeek_Resume() {
  zplatform::sys::MutexLock lock(mutex_);
  if (mode_ != GraphMode::kTimeShift) return E_UNEXPECTED;
  AdvanceClock();
  playerPaused_ = false;
  ApplyMediaAction();
  return S_OK;
}

// --- AnalogGraph ---

AnalogGraph::~AnalogGraph() {
  StopRds();  // its sends ask this graph's tuner
  // The watch's callback calls RetuneLive, so it is ended before the graph is taken down.
  boxWatch_.Reset();
  EndGraph();
}

// The tuner only on an entry with analog TV or FM (or a second radio input); the HD input only
// with component or HDMI.
namespace {
// Set while the effect interface hands out the enhancement, the one way it is reached.
thread_local bool t_handingEffect = false;
}  // namespace

bool AnalogGraph::Offers(REFIID riid) {
  if (IsEqualIID(riid, IID_IRdsSetting)) return HasFm();
  if (IsEqualIID(riid, IID_IAudioEffectSetting)) return Built();
  // The flag is thread_local, so a direct query on another thread is refused even while GetEffect
  // is running.
  if (IsEqualIID(riid, IID_ISonabloomSetting)) return t_handingEffect && HasEnhancement();
  const bool tuner = IsEqualIID(riid, IID_IAnalogTVSetting) || IsEqualIID(riid, IID_IAnalogTVSettingEx);
  const bool hd = IsEqualIID(riid, IID_IHDInputSetting);
  if (tuner || hd) {
    const auto air = Engine::Get().CurrentAir();
    const auto entries = air->Entries();
    // The index is checked against the air as it is now, which may have fewer entries than at the
    // build.
    if (tag_.entry < 0 || tag_.entry >= static_cast<int>(entries.size())) return false;
    const AirEntry& e = *entries[tag_.entry].entry;
    // The tuner needs one of bits 0, 1 and 30 of capA; the HD input needs bit 29 of capA or bit 0
    // of capB.
    return tuner ? (e.capA & (1u << 0 | 1u << 1 | 1u << 30)) != 0 : ((e.capA & (1u << 29)) || (e.capB & 1u));
  }
  if (!OffersEncoder(Profile(), riid)) return false;
  return OffersService(riid);
}

// The parts are bound after BuildOver has accepted the block and set tag_.entry, which each bind
// uses.
HRESULT AnalogGraph::IAnalogGraph_BuildGraph(const CaptureBlockBytes* block) {
  const HRESULT hr = BuildOver(block, false, &tag_.entry);
  if (SUCCEEDED(hr)) {
    Bind(Engine::Get().CurrentAir(), tag_.entry);
    BindInputs(Engine::Get().CurrentAir(), tag_.entry);
    const auto entries = Engine::Get().CurrentAir()->Entries();
    BindFormats(*entries.at(tag_.entry).entry);
    BindLists(*entries.at(tag_.entry).entry, Profile());
    BindEffects(*entries.at(tag_.entry).entry);
    BindTextServicesOf(this, this, tag_.entry);
    // Started last, so that a retune it sets off finds the parts already bound.
    boxWatch_.Start([this] { RetuneLive(); });
  }
  return hr;
}

HRESULT AnalogGraph::IAudioEffectSetting_GetEffect(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!IsEqualIID(iid, IID_ISonabloomSetting)) return E_NOINTERFACE;
  // Offers lets the enhancement through while this is set, so it has to surround the lookup and be
  // cleared whatever the result.
  t_handingEffect = true;
  const HRESULT hr = Lookup(iid, out);
  t_handingEffect = false;
  return hr;
}

HRESULT AnalogGraph::IAnalogGraph_DestroyGraph() {
  boxWatch_.Reset();
  EndGraph();
  return S_OK;
}

HRESULT AnalogGraph::IAnalogGraph_BuildPreview(LONG, LONG, LONG, LONG) { return StartPreview(); }

HRESULT AnalogGraph::IAnalogGraph_BuildRecord(LONG, LONG, LONG, LONG, LONG splitMb, NarrowRecordParamsBytes params,
                                              LONG) {
  return StartRecord(NarrowRecordParams::Parse(params).Widened(), splitMb);
}

HRESULT AnalogGraph::IAnalogGraph_BuildTimeShift(LONG, LONG, LONG, LONG, NarrowRecordParamsBytes params,
                                                 TimeShiftBlockBytes block) {
  const RecordParams wide = NarrowRecordParams::Parse(params).Widened();
  // The widened block goes along, so its picture size and rates can replace the channel's. A
  // keepFile value other than 1 means the file is removed at the end.
  return StartTimeShift(Utf16ToUtf8(wide.fileName), TimeShiftBlock::Parse(block).keepFile == 1, &wide);
}

HRESULT AnalogGraph::IAnalogGraph_DestroyMode() { return TearDownMode(); }

HRESULT AnalogGraph::IAnalogGraph_GetGraphInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // The result was cleared above, so a graph that is not built gives null together with
  // E_UNEXPECTED.
  return Built() ? Lookup(iid, out) : E_UNEXPECTED;
}

HRESULT AnalogGraph::IWideCaptureAnalog_BuildRecordW(LONG, LONG, LONG, LONG, LONG splitMb, RecordParamsBytes params,
                                                     LONG) {
  return StartRecord(RecordParams::Parse(params), splitMb);
}

HRESULT AnalogGraph::IWideCaptureAnalog_BuildTimeShiftW(LONG, LONG, LONG, LONG, RecordParamsBytes params,
                                                        TimeShiftBlockBytes block) {
  const RecordParams wide = RecordParams::Parse(params);
  return StartTimeShift(Utf16ToUtf8(wide.fileName), TimeShiftBlock::Parse(block).keepFile == 1, &wide);
}

HRESULT AnalogGraph::IWaveInPreview_BuildPreviewWaveIn(LONG, LONG, LONG, LONG, LONG) { return StartPreview(); }

HRESULT AnalogGraph::IAnalogTVSetting_TuneChannel(LONG channel) {
  const HRESULT hr = AnalogTuner::IAnalogTVSetting_TuneChannel(channel);
  // Reached when the tuner has accepted the channel; a refused one leaves a running picture or
  // recording as it is. The three overrides below follow the same rule.
  if (SUCCEEDED(hr)) Retuned();
  return hr;
}

HRESULT AnalogGraph::IAnalogTVSetting_TuneFrequency(LONG khz) {
  const HRESULT hr = AnalogTuner::IAnalogTVSetting_TuneFrequency(khz);
  if (SUCCEEDED(hr)) Retuned();
  return hr;
}

HRESULT AnalogGraph::IAnalogTVSetting_SetTunerMode(LONG mode) {
  const HRESULT hr = AnalogTuner::IAnalogTVSetting_SetTunerMode(mode);
  if (SUCCEEDED(hr)) Retuned();
  return hr;
}

HRESULT AnalogGraph::IAnalogTVSetting_SelectInput(LONG engineCode, LONG number) {
  const HRESULT hr = AnalogTuner::IAnalogTVSetting_SelectInput(engineCode, number);
  if (SUCCEEDED(hr)) Retuned();
  return hr;
}

// --- DigitalGraph ---

DigitalGraph::~DigitalGraph() {
  // Comes before EndGraph because the ready callback set in the build calls RetuneLive on this
  // graph.
  EndCi();
  EndGraph();
}

// Each front end only on an entry of its system, DVB-C only while that is the current system;
// the ATSC modulation with ATSC.
bool DigitalGraph::Offers(REFIID riid) {
  struct Family {
    const IID* iid;
    const char* family;
  };
  // An interface in this table needs its family on the entry; one that is not listed falls through
  // to the encoder and mode checks at the end.
  static const Family kFamilies[] = {
      {&IID_IDvbtSetting, "dvbt"}, {&IID_IDvbtSetting2, "dvbt"}, {&IID_IDvbtSetting3, "dvbt"},
      {&IID_IDvbcSetting, "dvbc"}, {&IID_IAtscSetting, "atsc"},  {&IID_IAtscSetting2, "atsc"},
      {&IID_IAtscSetting3, "atsc"}, {&IID_IAtscSetting4, "atsc"}, {&IID_IDtvSignalSetting2, "atsc"},
      {&IID_IDvbsSetting, "dvbs"}, {&IID_IDvbsSetting2, "dvbs"}, {&IID_IRrtSetting, "atsc"},
      {&IID_IAtscEpgSetting, "atsc"}, {&IID_IAtscEpgSetting2, "atsc"}, {&IID_IAtscEpgSetting3, "atsc"},
      {&IID_IZonviewRatingSetting2, "atsc"}, {&IID_IDiSEqCSetting, "dvbs"},
      {&IID_IDvbsScanSetting, "dvbs"}, {&IID_IDvbsScanSetting2, "dvbs"}, {&IID_IDvbsScanSetting3, "dvbs"},
      {&IID_IDvbcBlindScanSetting, "dvbc"}, {&IID_IDvbcBlindScanSetting2, "dvbc"},
  };
  // Both module interfaces with a CI slot, the CAM standards with two.
  if (IsEqualIID(riid, IID_IPavoCaSetting) || IsEqualIID(riid, IID_IZantiCaSetting)) return Built() && HasCi();
  if (IsEqualIID(riid, IID_IDualCamSetting)) return Built() && HasTwoSlots();
  // The DVB guide on every DVB entry.
  if (IsEqualIID(riid, IID_IDvbEpgSetting) || IsEqualIID(riid, IID_IDvbEpgSetting2))
    return HasFamily("dvbt") || HasFamily("dvbc") || HasFamily("dvbs");
  for (const Family& f : kFamilies) {
    if (!IsEqualIID(riid, *f.iid)) continue;
    if (!HasFamily(f.family)) return false;
    LONG system = 0;
    // Compares the table's own address, so the current-system test applies to that one row; the
    // blind scan rows need just the family.
    return f.iid != &IID_IDvbcSetting || (SUCCEEDED(IDtvSystemSetting_GetCurrentSystem(&system)) && system == 64);
  }
  if (!OffersEncoder(Profile(), riid)) return false;
  return OffersService(riid);
}

std::vector<std::string> DigitalGraph::SubtitlePages() const {
  // Held while service is in use; the pages are copied out before it goes.
  std::shared_ptr<const Air> air;
  const AirService* service = nullptr;
  return TunedService(&air, &service) ? service->subtitles : std::vector<std::string>{};
}

std::vector<AirCaption> DigitalGraph::TunedCaptions() const {
  std::shared_ptr<const Air> air;
  const AirService* service = nullptr;
  return TunedService(&air, &service) ? service->captions : std::vector<AirCaption>{};
}

HRESULT DigitalGraph::IDigitalGraph_BuildGraph(const CaptureBlockBytes* block) {
  const HRESULT hr = BuildOver(block, true, &tag_.entry);
  if (SUCCEEDED(hr)) {
    BindInputs(Engine::Get().CurrentAir(), tag_.entry);
    BindFrontend(Engine::Get().CurrentAir(), tag_.entry);
    const auto entries = Engine::Get().CurrentAir()->Entries();
    BindFormats(*entries.at(tag_.entry).entry, true);
    BindLists(*entries.at(tag_.entry).entry, Profile());
    BindTextServicesOf(this, this, tag_.entry);
    BindCi(Engine::Get().CurrentAir(), tag_.entry);
    // A module that becomes ready (or stops) opens or closes a running scrambled picture.
    OnReadyChanged([this] { RetuneLive(); });
  }
  return hr;
}

// A scrambled service shows as scrambled unless a module descrambles its system. The answer can
// change without a retune, which is why the ready callback calls RetuneLive to ask again.
ChannelLook DigitalGraph::CurrentLook() const {
  ChannelLook look = TunedLook();
  std::shared_ptr<const Air> air;
  const AirService* service = nullptr;
  if (TunedService(&air, &service)) look.scrambled = service->scrambled && !Descrambles(service->caSystem);
  return look;
}

HRESULT DigitalGraph::IDigitalGraph_DestroyGraph() {
  EndGraph();
  return S_OK;
}

HRESULT DigitalGraph::IDigitalGraph_BuildPreview() { return StartPreview(); }

HRESULT DigitalGraph::IDigitalGraph_BuildRecord(NarrowRecordParamsBytes params, LONG splitMb, LONG) {
  return StartRecord(NarrowRecordParams::Parse(params).Widened(), splitMb);
}

HRESULT DigitalGraph::IDigitalGraph_BuildTimeShift(TimeShiftBlockBytes block, const char* fileName) {
  if (!fileName) return E_POINTER;
  // Reads at most 260 bytes of the name. No record block is passed, so the buffer keeps the
  // channel's own picture size.
  return StartTimeShift(std::string(fileName, strnlen(fileName, 260)), TimeShiftBlock::Parse(block).keepFile == 1);
}

HRESULT DigitalGraph::IDigitalGraph_DestroyMode() { return TearDownMode(); }

HRESULT DigitalGraph::IDigitalGraph_GetGraphInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return Built() ? Lookup(iid, out) : E_UNEXPECTED;
}

HRESULT DigitalGraph::IWideCaptureDigital_BuildRecordW(RecordParamsBytes params, LONG splitMb, LONG) {
  return StartRecord(RecordParams::Parse(params), splitMb);
}

HRESULT DigitalGraph::IWideCaptureDigital_BuildTimeShiftW(TimeShiftBlockBytes block, const char16_t* fileName) {
  if (!fileName) return E_POINTER;
  // Counts UTF-16 units up to the terminator or 260, whichever comes first; an empty name is
  // refused later by StartTimeShift.
  size_t n = 0;
  while (n < 260 && fileName[n]) ++n;
  return StartTimeShift(Utf16ToUtf8(std::u16string_view(fileName, n)), TimeShiftBlock::Parse(block).keepFile == 1);
}

}  // namespace zoutside::engine
