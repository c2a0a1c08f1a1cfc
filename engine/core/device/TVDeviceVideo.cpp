// TVDeviceVideo.cpp: the device base's operations on the video side of the current state's
// graph: window, picture-in-picture, renderer, picture, positions and files.
#include "engine/core/device/TVDevice.h"

#include "engine/core/DebuggerOutput.h"
#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TimeShiftState.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {
constexpr LONG kChildWindowStyle = 0x42000000;  // WS_CHILD | WS_CLIPCHILDREN
// Capacity in characters of the path buffers, terminator included, so the longest name that fits
// is 259. For UTF-8 text the unit is the byte, and a name with accented or Cyrillic letters
// reaches the limit with fewer letters.
constexpr size_t kPathChars = 260;
}  // namespace

// The picture-in-picture and file-list operations reach the playback state through this. The state
// code is the only evidence for the static_cast, so a state that reports STATE_PLAYBACK must
// really be a PlayBackState. The pointer is borrowed: the device replaces its state on a mode
// change, so it is fetched again for each operation and must not be stored.
PlayBackState* TVDevice::PlaybackState() const {
  return GetCurrentStateID() == STATE_PLAYBACK ? static_cast<PlayBackState*>(m_pCurrentState.get()) : nullptr;
}

// --- video window ---

HWND TVDevice::GetChildWindow() {
  HWND window = nullptr;
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->GetChildWindow(&window); });
  // The log takes the low 32 bits of the handle, which are the significant ones for window handles
  // even in a 64-bit process.
  Logger::Debug(m_pLogger, L"Device %s(%d) GetChildWindow %d(%d)", LogName(), LogNumber(),
                static_cast<int>(HandleToULong(window)), result);
  // The handle is returned only when the engine accepted the call, so a value left behind by a
  // failed call does not reach the caller.
  return result ? window : nullptr;
}

BOOL TVDevice::SetVideoWindow(HWND owner) {
  // The child style ties the video window to the owner's client area, and its clipping bit keeps
  // drawing off any windows nested inside it.
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->SetOwner(owner, -1, kChildWindowStyle); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetVideoWindow %d(%d)", LogName(), LogNumber(),
                static_cast<int>(HandleToULong(owner)), result);
  return result;
}

// The arguments are edges, not a size, and go to the engine unchanged. The log converts the last
// two: edges 10, 20, 650, 500 are written as 10.20.640.480.
BOOL TVDevice::SetVideoWindowSize(LONG left, LONG top, LONG right, LONG bottom) {
  const BOOL result =
      Forward<IGraphControl>([&](IGraphControl* c) { return c->SetWindowRect(left, top, right, bottom); });
  if (result) ZANTITV::BASE::WriteDebuggerOutput(L"SetVideoRect Succeeded!!");
  Logger::Debug(m_pLogger, L"Device %s(%d) SetVideoWindowSize %d.%d.%d.%d(%d)", LogName(), LogNumber(), left, top,
                right - left, bottom - top, result);
  return result;
}

BOOL TVDevice::GetVideoWindowPos(RECT* rect) {
  return Forward<IGraphControl>([&](IGraphControl* c) { return c->GetWindowRect(rect); });
}

// --- picture-in-picture ---

HWND TVDevice::GetPIPVideoWindow() {
  // Null covers three cases: the device is not in playback, the playback state refused, or it
  // accepted but gave no window.
  PlayBackState* play = PlaybackState();
  HWND window = nullptr;
  return play && play->GetPIPVideoWindow(&window) ? window : nullptr;
}

// From here to SetPIPAction the work is done by the playback state, not by Forward on the device's
// own graph. In any other mode these calls answer 0 and leave their output arguments untouched.
BOOL TVDevice::ClosePIPPreview() { return PlaybackState() ? PlaybackState()->ClosePIPPreview() : 0; }

BOOL TVDevice::SetPIPVideoWindow(HWND owner) { return PlaybackState() ? PlaybackState()->SetPIPVideoWindow(owner) : 0; }

BOOL TVDevice::ResizePIPVideoWindow(LONG left, LONG top, LONG right, LONG bottom) {
  // The four values are edges in RECT order, so right and bottom must not be passed as width and
  // height.
  return PlaybackState() ? PlaybackState()->ResizePIPVideoWindow(RECT{left, top, right, bottom}) : 0;
}

BOOL TVDevice::CanPIPKeepAspectRatio(LONG* can) { return PlaybackState() ? PlaybackState()->CanPIPKeepAspectRatio(can) : 0; }

BOOL TVDevice::GetPIPKeepAspectRatio(LONG* keep) {
  return PlaybackState() ? PlaybackState()->GetPIPKeepAspectRatio(keep) : 0;
}

BOOL TVDevice::SetPIPAspectRatioMode(LONG mode) { return PlaybackState() ? PlaybackState()->SetPIPAspectRatioMode(mode) : 0; }

BOOL TVDevice::SetPIPVideoDestPos(const RECT& rect) { return PlaybackState() ? PlaybackState()->SetPIPVideoDestPos(rect) : 0; }

// The 0 given outside playback has the same value as ACTION_STOP, so it does not by itself show
// that a picture-in-picture exists.
int TVDevice::GetPIPAction() { return PlaybackState() ? PlaybackState()->GetPIPAction() : 0; }

BOOL TVDevice::SetPIPAction(int action) { return PlaybackState() ? PlaybackState()->SetPIPAction(action) : 0; }

// --- renderer and decoder ---

BOOL TVDevice::IsOverlay(LONG* overlay) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->IsOverlay(overlay); });
  Logger::Debug(m_pLogger, L"Device %s(%d) IsOverlay %d(%d)", LogName(), LogNumber(), overlay ? *overlay : 0, result);
  return result;
}

BOOL TVDevice::GetColorKey(DWORD* key) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetColorKey(key); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetColorKey %d(%d)", LogName(), LogNumber(),
                static_cast<int>(key ? *key : 0), result);
  return result;
}

BOOL TVDevice::GetDXVAMode(LONG* on) {
  // Cleared before the engine is asked, so a caller that ignores the result reads "off" when no
  // renderer answers.
  if (on) *on = 0;
  LONG mode = 0;
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetAccelerationMode(&mode); });
  // The renderer's mode number is reduced to a flag: a mode of 3 comes out as 1.
  // GetDecoderDXVAMode, in contrast, hands the decoder's number on as it is.
  if (result && on) *on = mode != 0 ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) GetDXVAMode %d(%d)", LogName(), LogNumber(), on ? *on : 0, result);
  return result;
}

BOOL TVDevice::CanKeepAspectRatio(LONG* can) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->CanKeepAspect(can); });
  Logger::Debug(m_pLogger, L"Device %s(%d) CanKeepAspectRatio %d(%d)", LogName(), LogNumber(), can ? *can : 0, result);
  return result;
}

BOOL TVDevice::GetKeepAspectRatio(LONG* keep) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetKeepAspect(keep); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetKeepAspectRatio %d(%d)", LogName(), LogNumber(), keep ? *keep : 0,
                result);
  return result;
}

BOOL TVDevice::SetAspectRatioMode(LONG mode) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->SetAspectMode(mode); });
  if (result) {
    // GetCommParams returns a copy, so the change counts only once it is written back with
    // SetCommParams. It is stored only after the renderer accepted it, which keeps a refused mode
    // away from ApplyAspectRatioMode, the step that sends the stored mode to a renderer. The state
    // can be used without a test because a successful Forward needed its graph.
    CommParams params = m_pCurrentState->GetCommParams();
    params.m_AspectRatioMode = mode;
    m_pCurrentState->SetCommParams(params);
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) SetAspectRatioMode %d(%d)", LogName(), LogNumber(), mode, result);
  return result;
}

// ZoomTo43 sets the same destination rectangle of the renderer, so whichever of the two is called
// later decides where the picture lies.
BOOL TVDevice::SetVideoDestPos(const RECT& rect) {
  return Forward<IVideoPosition>(
      [&](IVideoPosition* p) { return p->SetDestination(rect.left, rect.top, rect.right, rect.bottom); });
}

BOOL TVDevice::GetDecoderDXVAMode(LONG* mode) {
  const BOOL result =
      Forward<IVideoDecoderSetting>([&](IVideoDecoderSetting* d) { return d->GetAccelerationMode(mode); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetDXVAMode %d(%d)", LogName(), LogNumber(), mode ? *mode : 0, result);
  return result;
}

// --- picture ---

BOOL TVDevice::ZoomTo43(BOOL on) {
  // One interface pointer serves the source check and the change of destination. Without it there
  // is no picture to place, and the answer is 0.
  CComPtr<IVideoPosition> position = StateInterface<IVideoPosition>();
  if (!position) return 0;
  LONG l = 0, t = 0, r = 0, b = 0;
  const bool read = SUCCEEDED(position->GetSourceRect(&l, &t, &r, &b));
  // Only a 16:9 source is handled. Whole-number division gives some tolerance: 1920x1080 gives 120
  // and 120, 1366x768 gives 85 and 85, while 720x576 gives 45 and 64 and is refused. The test
  // stands before the off branch, so it applies to switching off too. When the source rectangle
  // cannot be read, the test is skipped and the operation goes on.
  if (read && (r - l) / 16 != (b - t) / 9) return 0;
  // Switching off needs no window size, because the renderer goes back to its own default
  // destination.
  if (!on) return SUCCEEDED(position->ResetDestination()) ? 1 : 0;
  CComPtr<IGraphControl> control = StateInterface<IGraphControl>();
  RECT window{};
  if (!control || FAILED(control->GetWindowRect(&window))) return 0;
  // Only the window's width and height are used, since the destination is measured from the
  // window's own corner and not from its position on the screen.
  const RECT d = ZoomTo43Destination(window.right - window.left, window.bottom - window.top);
  return SUCCEEDED(position->SetDestination(d.left, d.top, d.right, d.bottom)) ? 1 : 0;
}

// Enlarges a 16:9 picture until its middle 4:3 part spans the full window width; the sides fall
// outside. A 1024x768 window gives h = 768, w = 1365, left = -170 and top = 0, so the rectangle is
// (-170, 0, 1195, 768). Each division drops its remainder, and right and bottom are built from
// left and top so that the size stays exactly w by h.
RECT ZoomTo43Destination(LONG width, LONG height) {
  const LONG h = width * 3 / 4;
  const LONG w = h * 16 / 9;
  const LONG left = (width - w) / 2;
  // The picture is aligned to the bottom edge, not centred. A 1920x1080 window gives h = 1440 and
  // top = -360, so the upper 360 rows are cut off; a 1280x1024 window gives h = 960 and top = 64,
  // so the upper 64 rows stay uncovered.
  const LONG top = height - h;
  return RECT{left, top, left + w, top + h};
}

BOOL TVDevice::GetSourceRatio(float* ratio) {
  LONG l = 0, t = 0, r = 0, b = 0;
  if (!Forward<IVideoPosition>([&](IVideoPosition* p) { return p->GetSourceRect(&l, &t, &r, &b); })) return 0;
  if (b - t == 0) return 0;  // no picture size: no ratio rather than a division by zero
  // Width over height, so 1920x1080 gives about 1.78. A null ratio is accepted, and the call then
  // only reports whether a ratio exists.
  if (ratio) *ratio = static_cast<float>(static_cast<double>(r - l) / static_cast<double>(b - t));
  return 1;
}

BOOL TVDevice::GetSourcePosition(RECT* rect) {
  // The addresses of the four members are passed to the engine below, so a null rectangle has to
  // be turned away first. It is then cleared, which leaves an empty rectangle when no graph
  // answers.
  if (!rect) return 0;
  *rect = RECT{};
  return Forward<IVideoPosition>(
      [&](IVideoPosition* p) { return p->GetSourceRect(&rect->left, &rect->top, &rect->right, &rect->bottom); });
}

BOOL TVDevice::CanCaptureImage(LONG* can) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetCaptureCapability(can); });
  // A renderer able to capture still gets the answer "no" unless the state is running, so a paused
  // or stopped picture cannot be captured. The result stays 1 because the question itself was
  // answered; callers must test both the result and the flag, as the two capture methods do.
  if (result && can && *can && m_pCurrentState->GetAction() != ACTION_RUN) *can = 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) CanCaptureImage %d(%d)", LogName(), LogNumber(), can ? *can : 0, result);
  return result;
}

BOOL TVDevice::CaptureImage(BYTE** dib) {
  LONG can = 0;
  BOOL result = 0;
  if (CanCaptureImage(&can) && can) {
    CComPtr<IVideoRenderSetting> renderer;
    // Only S_OK counts as success, both for the interface and for the capture. S_FALSE, which
    // SUCCEEDED would accept, is treated as no image. The state exists here because
    // CanCaptureImage has just had an answer from its graph.
    if (m_pCurrentState->GetGraphInterface(IID_IVideoRenderSetting, reinterpret_cast<void**>(&renderer)) == S_OK &&
        renderer)
      result = renderer->CaptureImage(dib) == S_OK ? 1 : 0;
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) CaptureImage (%d)", LogName(), LogNumber(), result);
  return result;
}

BOOL TVDevice::CaptureImage2File(const CString& path) {
  LONG can = 0;
  BOOL result = 0;
  if (CanCaptureImage(&can) && can) {
    std::string narrow = zplatform::base::WideToUtf8(static_cast<LPCWSTR>(path));
    // The length is counted in UTF-8 bytes after the conversion: 130 Cyrillic letters make 260
    // bytes and are refused, although the original text is well below 260 characters. The emptied
    // string then skips the capture, and the result stays 0.
    if (narrow.size() >= kPathChars) narrow.clear();  // a path that does not fit is not cut to another one
    if (!narrow.empty())
      result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) {
        return r->CaptureImageToFile(narrow.c_str(), static_cast<LONG>(kPathChars));
      });
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) CaptureImage2File %s(%d)", LogName(), LogNumber(),
                static_cast<LPCWSTR>(path), result);
  return result;
}

BOOL TVDevice::SetOverScanSize(LONG size) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->SetOverscan(size); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetOverScanSize %d(%d)", LogName(), LogNumber(), size, result);
  return result;
}

BOOL TVDevice::GetOverScanSize(LONG* size) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetOverscan(size); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetOverScanSize %d(%d)", LogName(), LogNumber(), size ? *size : 0, result);
  return result;
}

BOOL TVDevice::GetColorControlRange(LONG property, LONG* minimum, LONG* maximum, LONG* step, LONG* byDefault,
                                    LONG* flags) {
  const BOOL result = Forward<IVideoRenderSetting>(
      [&](IVideoRenderSetting* r) { return r->GetColorRange(property, minimum, maximum, step, byDefault, flags); });
  // A null output pointer is logged as 0. The casts to long match the %ld format however wide LONG
  // is on the platform.
  auto v = [](const LONG* p) { return static_cast<long>(p ? *p : 0); };
  Logger::Debug(m_pLogger, L"Device %s(%d) GetColorControlRange %ld.%ld.%ld.%ld.%ld.%ld(%d)", LogName(), LogNumber(),
                static_cast<long>(property), v(minimum), v(maximum), v(step), v(byDefault), v(flags), result);
  return result;
}

BOOL TVDevice::GetColorControlValues(LONG property, LONG* value, LONG* flags) {
  const BOOL result =
      Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetColor(property, value, flags); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetColorControlValues %ld.%ld.%ld(%d)", LogName(), LogNumber(),
                static_cast<long>(property), static_cast<long>(value ? *value : 0),
                static_cast<long>(flags ? *flags : 0), result);
  return result;
}

BOOL TVDevice::SetColorControlValues(const LONG* property, const LONG* value, const LONG* flags) {
  // All three values are read through their pointers in the call and in the log, so a missing one
  // ends the operation before either.
  if (!property || !value || !flags) return 0;
  const BOOL result =
      Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->SetColor(*property, *value, *flags); });
  // Indexes 0 to 4 are the entries kept in the common parameters. The renderer may accept another
  // property; it then takes effect but is not remembered. As with the aspect ratio, the value is
  // stored only after acceptance, so that ApplyColorValues does not send a refused one later.
  if (result && *property >= 0 && *property < 5) {
    CommParams params = m_pCurrentState->GetCommParams();
    params.m_ColorValues[*property] = *value;
    m_pCurrentState->SetCommParams(params);
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) SetColorControlValues %ld.%ld.%ld(%d)", LogName(), LogNumber(),
                static_cast<long>(*property), static_cast<long>(*value), static_cast<long>(*flags), result);
  return result;
}

BOOL TVDevice::GetVideoInfo(zoutside::engine::VideoInfoBlockBytes* info) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetVideoInfo(info); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetVideoInfo(%d)", LogName(), LogNumber(), result);
  return result;
}

// --- deinterlacing and noise reduction ---

#define ZANTI_PROCESS_OP(Name, Type, Call, ValueOf)                                                         \
  BOOL TVDevice::Name(Type v) {                                                                             \
    const BOOL result = Forward<IVideoProcessSetting>([&](IVideoProcessSetting* p) { return p->Call(v); }); \
    Logger::Debug(m_pLogger, L"Device %s(%d) " L## #Name L" %d(%d)", LogName(), LogNumber(),                \
                  static_cast<int>(ValueOf), result);                                                       \
    return result;                                                                                          \
  }
// Each use defines one TVDevice method that forwards its argument and logs it. The last argument
// is the logged value and must be written in terms of v, the parameter name inside the macro:
// queries take a pointer and log 0 for null, while the setters log the value itself. The method
// name is also pasted into the log text, so renaming a method changes its log line.
ZANTI_PROCESS_OP(IsDeinterlaceSupported, LONG*, IsDeinterlaceSupported, v ? *v : 0)
ZANTI_PROCESS_OP(IsDeinterlaceEnable, LONG*, IsDeinterlaceEnabled, v ? *v : 0)
ZANTI_PROCESS_OP(EnableDeinterlace, LONG, EnableDeinterlace, v)
ZANTI_PROCESS_OP(IsNoiseReductionSupported, LONG*, IsNoiseReductionSupported, v ? *v : 0)
ZANTI_PROCESS_OP(IsNoiseReductionEnable, LONG*, IsNoiseReductionEnabled, v ? *v : 0)
ZANTI_PROCESS_OP(EnableNoiseReduction, LONG, EnableNoiseReduction, v)
#undef ZANTI_PROCESS_OP

// --- playback position ---

BOOL TVDevice::GetDuration(double* seconds) {
  const int code = GetCurrentStateID();
  BOOL result = 0;
  // In time shift the length comes from the seek interface as a whole number and is widened to
  // double; the other modes ask the graph, which answers in double directly. State code 0 asks
  // nothing and returns 0.
  if (code == STATE_TIMESHIFT) {
    DWORD value = 0;
    result = Forward<ITimeShiftSeek>([&](ITimeShiftSeek* s) { return s->GetDuration(&value); });
    if (result && seconds) *seconds = static_cast<double>(value);
  } else if (code != 0) {
    result = Forward<IGraphControl>([&](IGraphControl* c) { return c->GetDuration(seconds); });
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) GetDuration %f(%d)", LogName(), LogNumber(), seconds ? *seconds : 0.0, result);
  return result;
}

BOOL TVDevice::GetCurrentPosition(double* seconds) {
  const int code = GetCurrentStateID();
  BOOL result = 0;
  if (code == STATE_RECORD || code == STATE_PLAYBACK) {
    result = Forward<IGraphControl>([&](IGraphControl* c) { return c->GetPosition(seconds); });
    if (result && code == STATE_RECORD && seconds) {
      const int minutes = static_cast<RecordState*>(m_pCurrentState.get())->GetScheduledDuration();
      // A recording with a scheduled length reports the time left, not the time passed: 30 minutes
      // scheduled and 600 seconds recorded give 30 * 60 - 600 = 1200. Without a schedule the
      // elapsed time stays as it is. The log shows the converted value.
      if (minutes > 0) *seconds = minutes * 60.0 - *seconds;
    }
  } else if (code == STATE_TIMESHIFT) {
    // The seek interface works in whole numbers, so the position is read into a local and copied
    // out only on success; a failed call leaves the caller's value alone.
    DWORD value = 0;
    result = Forward<ITimeShiftSeek>([&](ITimeShiftSeek* s) { return s->GetPosition(&value); });
    if (result && seconds) *seconds = static_cast<double>(value);
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) GetCurrentPosition %f(%d)", LogName(), LogNumber(),
                seconds ? *seconds : 0.0, result);
  return result;
}

BOOL TVDevice::SetCurrentPosition(double seconds) {
  const int code = GetCurrentStateID();
  BOOL result = 0;
  if (code == STATE_TIMESHIFT) {
    // The fraction is dropped, so 12.9 seeks to 12. Negative values and NaN fail the comparison
    // and become 0, which keeps a negative number from turning into a huge unsigned position.
    const DWORD at = seconds > 0 ? static_cast<DWORD>(static_cast<int32_t>(seconds)) : 0;
    result = Forward<ITimeShiftSeek>([&](ITimeShiftSeek* s) { return s->SetPosition(at); });
  } else if (code != 0) {
    result = Forward<IGraphControl>([&](IGraphControl* c) { return c->SetPosition(seconds); });
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) SetCurrentPosition %f(%d)", LogName(), LogNumber(), seconds, result);
  return result;
}

// --- recorded and played files ---

BOOL TVDevice::SetFileChangeNotified(HWND window, UINT message) {
  const int code = GetCurrentStateID();
  BOOL result = 0;
  // Only the recording and time-shift modes are asked for the record-file interface; elsewhere the
  // result is 0 and no notification is registered.
  if (code == STATE_RECORD || code == STATE_TIMESHIFT)
    result = Forward<IRecordFile>([&](IRecordFile* f) { return f->SetChangeNotify(window, static_cast<LONG>(message)); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetFileChangeNotified %x.%d(%d)", LogName(), LogNumber(),
                HandleToULong(window), static_cast<int>(message), result);
  return result;
}

BOOL TVDevice::GetFileSize(LONGLONG* bytes) {
  BOOL result = 0;
  if (GetCurrentStateID() == STATE_RECORD)
    result = Forward<IRecordFile>([&](IRecordFile* f) { return f->GetFileSize(bytes); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetFileSize (%d)", LogName(), LogNumber(), result);
  return result;
}

BOOL TVDevice::GetFileName(CString* name) {
  BOOL result = 0;
  switch (GetCurrentStateID()) {
    case STATE_RECORD: {
      // The wide interface is preferred because it needs no code-page conversion. The narrow one
      // is tried only when the wide one is absent: if the wide call itself fails, the result is 0
      // and there is no second attempt.
      if (CComPtr<IRecordFileW> wide = StateInterface<IRecordFileW>()) {
        char16_t buffer[kPathChars] = {};
        if (SUCCEEDED(wide->GetFileNameW(buffer, static_cast<LONG>(kPathChars)))) {
          // The last element is forced to zero so that the conversion below stops inside the
          // buffer even when the engine filled it completely. A null name skips only the copy, and
          // the result is still 1.
          buffer[kPathChars - 1] = 0;
          if (name) *name = CString(zplatform::base::Utf16ToWide(buffer).c_str());
          result = 1;
        }
      } else if (CComPtr<IRecordFile> narrow = StateInterface<IRecordFile>()) {
        char buffer[kPathChars] = {};
        if (SUCCEEDED(narrow->GetFileName(buffer, static_cast<LONG>(kPathChars)))) {
          buffer[kPathChars - 1] = 0;
          if (name) *name = CString(zplatform::base::Utf8ToWide(buffer).c_str());
          result = 1;
        }
      }
      break;
    }
    case STATE_TIMESHIFT:
      if (name) *name = static_cast<TimeShiftState*>(m_pCurrentState.get())->GetTimeShiftFileName();
      break;
    case STATE_PLAYBACK:
      // PlaybackState() repeats the test this switch has just made, so it cannot be null in this
      // case.
      if (name) *name = PlaybackState()->GetCurrentFileName();
      break;
    default:
      break;
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) GetFileName %s(%d)", LogName(), LogNumber(),
                name ? static_cast<LPCWSTR>(*name) : L"", result);
  return result;
}

// The result says only whether the device is in playback; the count itself may be anything the
// state reports. The same holds for GetCurrentFileNum and IsEndofPlayCounter, where "not the last
// file" comes back as result 1 with a value of 0.
BOOL TVDevice::GetTotalFileNums(LONG* count) {
  PlayBackState* play = PlaybackState();
  if (play && count) *count = play->GetFileCount();
  const BOOL result = play ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) GetTotalFileNums %d(%d)", LogName(), LogNumber(), count ? *count : 0, result);
  return result;
}

BOOL TVDevice::GetCurrentFileNum(LONG* number) {
  PlayBackState* play = PlaybackState();
  if (play && number) *number = play->GetCurrentFileNumber();
  const BOOL result = play ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) GetCurrentFileNum %d(%d)", LogName(), LogNumber(), number ? *number : 0,
                result);
  return result;
}

BOOL TVDevice::IsEndofPlayCounter(LONG* last) {
  PlayBackState* play = PlaybackState();
  if (play && last) *last = play->IsLastFile();
  const BOOL result = play ? 1 : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) IsEndofPlayCounter %d(%d)", LogName(), LogNumber(), last ? *last : 0, result);
  return result;
}

BOOL TVDevice::PlayNext(int step) {
  PlayBackState* play = PlaybackState();
  // The device's capture filters are passed along because they belong to the device and not to the
  // playback state. A return of 0 means either that the device is not playing or that the state
  // could not make the step.
  const BOOL result = play ? play->PlayNextFile(m_pCaptureFilters, step) : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) PlayNext %d(%d)", LogName(), LogNumber(), step, result);
  return result;
}

BOOL TVDevice::CheckRecordTime() {
  // The state test comes first, so the state pointer is used only when a record state is present.
  const BOOL result = GetCurrentStateID() == STATE_RECORD ? m_pCurrentState->CheckRecordTime() : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) CheckRecordTime (%d)", LogName(), LogNumber(), result);
  return result;
}

BOOL TVDevice::CheckSpace(int limitMb) {
  // The return value carries three answers: 0 for short, 1 for enough and -1 for unread, so it
  // must not be compared with 1 or reduced to a flag. With a limit of 500, a free space of 499
  // whole megabytes and a remainder gives 0. States without a check of their own also answer 0, as
  // does a device without a state, so 0 means "short" only in a mode that records.
  const BOOL result = m_pCurrentState ? m_pCurrentState->CheckSpace(limitMb) : 0;
  Logger::Debug(m_pLogger, L"Device %s(%d) CheckSpace %d(%d)", LogName(), LogNumber(), limitMb, result);
  return result;
}

// --- enhanced renderer ---

BOOL TVDevice::IsEvr(LONG* present) {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->IsPresent(present); });
}
BOOL TVDevice::EvrRepaintVideo() {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->Repaint(); });
}
BOOL TVDevice::EvrSetFullScreen(LONG on) {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->SetFullScreen(on); });
}
BOOL TVDevice::EvrGetFullScreen(LONG* on) {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->GetFullScreen(on); });
}
BOOL TVDevice::EvrSetNonLinerStretch(LONG on) {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->SetNonLinearStretch(on); });
}
BOOL TVDevice::EvrGetNonLinerStretch(LONG* on) {
  return Forward<IEvrSetting>([&](IEvrSetting* e) { return e->GetNonLinearStretch(on); });
}


// Finds the preview state held inside the playback state. Null means that the device is not in
// playback or that playback has no preview at the moment; the six methods below then answer 0.
PreviewState* TVDevice::PipPreview() const { return PlaybackState() ? PlaybackState()->GetPIPPreviewState() : nullptr; }

// These calls go to the preview state's own methods, so they act on the small picture, while the
// methods without "Pip" in their names act on the device's main graph.
BOOL TVDevice::IsPipEvr(LONG* present) { return PipPreview() ? PipPreview()->IsEvr(present) : 0; }
BOOL TVDevice::EvrRepaintPipVideo() { return PipPreview() ? PipPreview()->EvrRepaintVideo() : 0; }
BOOL TVDevice::EvrSetPipFullScreen(LONG on) { return PipPreview() ? PipPreview()->EvrSetFullScreen(on) : 0; }
BOOL TVDevice::EvrGetPipFullScreen(LONG* on) { return PipPreview() ? PipPreview()->EvrGetFullScreen(on) : 0; }
BOOL TVDevice::EvrSetPipNonLinerStretch(LONG on) { return PipPreview() ? PipPreview()->EvrSetNonLinerStretch(on) : 0; }
BOOL TVDevice::EvrGetPipNonLinerStretch(LONG* on) { return PipPreview() ? PipPreview()->EvrGetNonLinerStretch(on) : 0; }

// The index selects the picture and is handed to the engine unchanged in this and the following
// five methods; nothing here limits its range.
BOOL TVDevice::IsZonviewEvr(LONG index, LONG* present) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->IsPresent(index, present); });
}
BOOL TVDevice::EvrRepaintZonviewVideo(LONG index) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->Repaint(index); });
}
BOOL TVDevice::EvrSetZonviewFullScreen(LONG index, LONG on) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->SetFullScreen(index, on); });
}
BOOL TVDevice::EvrGetZonviewFullScreen(LONG index, LONG* on) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->GetFullScreen(index, on); });
}
BOOL TVDevice::EvrSetZonviewNonLinerStretch(LONG index, LONG on) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->SetNonLinearStretch(index, on); });
}
BOOL TVDevice::EvrGetZonviewNonLinerStretch(LONG index, LONG* on) {
  return Forward<IZonviewEvrSetting>([&](IZonviewEvrSetting* e) { return e->GetNonLinearStretch(index, on); });
}

}  // namespace ZANTITV::DEVICE
