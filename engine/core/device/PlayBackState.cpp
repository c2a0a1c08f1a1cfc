// PlayBackState.cpp: file playback with its picture-in-picture preview, and DVD playback.
#include "engine/core/device/PlayBackState.h"

#include "engine/core/DebuggerOutput.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/core/device/RecordBlocks.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"
#include "platform/com/ClassTable.h"
#include "platform/win/WinUser.h"

namespace ZANTITV::DEVICE {

namespace text = zplatform::base;

namespace {

// PlayNextFile hands ToAnsi one less than this, 259, as its length argument; only graphs without
// the wide interface need it.
constexpr size_t kAnsiPath = 260;

// Both playback graphs come from the same COM class; the interface asked for tells them apart. A
// failure gives an empty pointer, which the callers test instead of an HRESULT.
template <typename I>
CComPtr<I> MakeGraph() {
  CComPtr<I> graph;
  if (FAILED(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))))
    graph.Release();
  return graph;
}

template <typename I, typename Call>
BOOL OnPip(PreviewState* preview, Call call) {
  if (!preview) return 0;
  CComPtr<I> p = Lookup<I>(*preview);
  return p && SUCCEEDED(call(p.p)) ? 1 : 0;
}

}  // namespace

// --- PlayBackState ---

PlayBackState::PlayBackState()
    : TVDeviceState(STATE_PLAYBACK),
      m_pLogger(ZANTITV::LOG::GetLogger(L"TVDevicePlayBackState")),
      m_pGraph(MakeGraph<IPlaybackGraph>()) {}

// The preview goes first, because it works on a capture graph borrowed from the device. The
// playback graph is then stopped, closed and released, in that order. The stop has to happen here:
// Act finds its control through this class's GetGraphInterface, which a base destructor could no
// longer reach.
PlayBackState::~PlayBackState() {
  if (m_pPreview) m_pPreview->ChangeAction(ACTION_STOP);
  m_pPreview.reset();
  Act(ACTION_STOP);
  if (m_pGraph) m_pGraph->CloseFile();
  m_pGraph.Release();
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

// The result is that of the base alone; what the preview answers is dropped. The base's copy also
// serves previews made later, which get it in FinishPIPPreview.
BOOL PlayBackState::SetCommParams(const CommParams& params) {
  if (m_pPreview) m_pPreview->SetCommParams(params);
  return TVDeviceState::SetCommParams(params);
}

// Builds nothing: the constructor made the graph and PlayNextFile opens the file. The context must
// be stored before SetPIPPreview, which passes it to the preview's own CreateStateMode.
BOOL PlayBackState::CreateStateMode(AudioCtrlContext* context, BOOL, int) {
  m_pAudioContext = context;
  return 1;
}

HRESULT PlayBackState::GetGraphInterface(REFIID iid, void** out) {
  return m_pGraph ? m_pGraph->GetGraphInterface(iid, out) : E_FAIL;
}

BOOL PlayBackState::ChangeAction(int action) { return Act(action); }

// Carries out an action from 0 to 2 and stores it only after the engine has accepted it, so a
// refused action leaves m_Action as it was. It is not virtual, and ChangeAction, PlayNextFile and
// the destructor share it.
BOOL PlayBackState::Act(int action) {
  if (!m_pGraph || action < 0 || action > ACTION_RUN) return 0;
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  if (!control) return 0;
  switch (action) {
    case ACTION_STOP:
      if (FAILED(control->Stop())) return 0;
      // The result is not looked at: a graph that stopped but would not rewind still counts as
      // stopped.
      control->SetPosition(0.0);
      break;
    case ACTION_PAUSE:
      if (FAILED(control->Pause())) return 0;
      break;
    default:
      if (FAILED(control->Run())) return 0;
      ApplyColorValues();
      // Only a run is passed on. Stopping or pausing the file leaves the preview as it is, and a
      // preview that fails to start does not make the file's run fail.
      if (m_pPreview) m_pPreview->ChangeAction(ACTION_RUN);
      break;
  }
  m_Action = action;
  return 1;
}

void PlayBackState::SetCaptureVolume(int percent) {
  if (m_pPreview) m_pPreview->SetCaptureVolume(percent);
}

// Replaces the list but leaves a file that is already open alone until the next PlayNextFile. An
// empty list is accepted here; PlayNextFile then answers 0.
BOOL PlayBackState::SetPlaybackParams(const std::vector<CString>& paths) {
  m_CurrentIndex = 0;
  m_Files.clear();
  for (const CString& path : paths) {
    m_Files.push_back(path);
    ZANTITV::LOG::Logger::Debug(m_pLogger, L"Playback(%d):%s", static_cast<int>(m_Files.size()),
                                static_cast<LPCWSTR>(path));
  }
  return 1;
}

BOOL PlayBackState::Is3dPresenterEnabled() {
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  LONG active = 0;
  if (!presenter || FAILED(presenter->IsActive(&active))) return 0;
  return active;
}

// Writes only the values that differ from what the presenter reports. The input format goes first
// and is not put back if the output mode is then refused.
BOOL PlayBackState::Set3dVideoCtrl(int inputFormat, int outputMode) {
  ZANTITV::BASE::WriteDebuggerOutput(L"[PlayBackState][Set3dVideoCtrl][ENTRY]");
  if (!m_pGraph) return 0;
  CComPtr<IStereoPresenter> presenter = Lookup<IStereoPresenter>(*this);
  if (!presenter) return 0;
  LONG currentInput = 0;
  LONG currentOutput = 0;
  presenter->GetInputFormat(&currentInput);
  presenter->GetOutputMode(&currentOutput);
  if (currentInput != inputFormat && FAILED(presenter->SetInputFormat(inputFormat))) return 0;
  // The lowest bit is always set in the value written: mode 4 goes out as 5, while the comparison
  // uses the plain 4.
  if (currentOutput != outputMode && FAILED(presenter->SetOutputMode(outputMode | 1))) return 0;
  return 1;
}

BOOL PlayBackState::SetPlaybackRealValue(double value) {
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  return control && SUCCEEDED(control->SetRate(value)) ? 1 : 0;
}

BOOL PlayBackState::SetPlaybackValue(LONG value) {
  CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this);
  return control && SUCCEEDED(control->SetValue(value)) ? 1 : 0;
}

// Stops and closes the current file, moves the index, opens the new file and then applies the
// picture settings and the mute to it. The index has moved even when opening fails, so a next call
// with step 1 goes on to the file after the failed one.
BOOL PlayBackState::PlayNextFile(IUnknown** filters, int step) {
  if (!m_pGraph || m_Files.empty()) return 0;
  if (CComPtr<IGraphControl> control = Lookup<IGraphControl>(*this)) control->Stop();
  // Read before CloseFile and set again after the new file is open, so the mute carries over from
  // file to file. When it cannot be read, the new file starts unmuted.
  BOOL mute = 0;
  if (!RendererGetMute(&mute)) mute = 0;
  Act(ACTION_STOP);
  m_pGraph->CloseFile();

  const int count = static_cast<int>(m_Files.size());
  m_CurrentIndex += step;
  // An index past either end goes to the opposite end, however far it overshoots. With three
  // files, index 2 and step 1 give 3 and so 0; index 0 and step -1 give -1 and so 2.
  if (m_CurrentIndex >= count) m_CurrentIndex = 0;
  if (m_CurrentIndex < 0) m_CurrentIndex = count - 1;
  const CString& path = m_Files[static_cast<size_t>(m_CurrentIndex)];

  HRESULT hr = E_FAIL;
  // The wide interface takes the path as UTF-16 and is the only way to open with 3D values.
  // Without an exact S_OK from the lookup, the file opens through the ANSI path and m_3dModeFlag
  // has no effect on the call.
  if (CComPtr<IWidePlayback> wide = LookupExact<IWidePlayback>(*this)) {
    const std::u16string path16 = text::WideToUtf16(static_cast<LPCWSTR>(path));
    // A stored mode of 2 is passed as 3; other values go through unchanged, so 1 stays 1.
    if (m_3dModeFlag)
      hr = wide->OpenFileW3d(filters, path16.c_str(), m_VideoMode[2] == 2 ? 3 : m_VideoMode[2], m_2dTo3d);
    else
      hr = wide->OpenFileW(filters, path16.c_str());
  } else {
    hr = m_pGraph->OpenFile(filters, ToAnsi(static_cast<LPCWSTR>(path), kAnsiPath - 1).c_str());
  }
  if (FAILED(hr)) {
    ZANTITV::LOG::Logger::Error(m_pLogger, L"Next Error(iPlaybackInitialize Failed!! %d %s\n", step,
                                static_cast<LPCWSTR>(path));
    return 0;
  }
  ApplyAspectRatioMode();
  ApplyColorValues();
  RendererSetMute(mute);
  Lookup<I2dTo3dConverter>(*this);
  return StereoAfterBuild(StereoTexts::kNone);
}

// An empty list counts as being at its end; with three files the answer is 1 from index 2 on.
// PlayNextFile wraps round, so a caller that wants to end after the list has to ask here first.
BOOL PlayBackState::IsLastFile() const {
  return m_Files.empty() || m_CurrentIndex >= static_cast<int>(m_Files.size()) - 1 ? 1 : 0;
}

// The range check also covers the empty list, where index 0 is not below size 0, and gives an
// empty string.
CString PlayBackState::GetCurrentFileName() const {
  if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(m_Files.size())) return CString();
  return m_Files[static_cast<size_t>(m_CurrentIndex)];
}

BOOL PlayBackState::SetPIPPreview(IDigitalGraph* digital, HWND window, BOOL run) {
  // The old preview must be gone before the new one is constructed. A plain assignment would build
  // the new one first, and the old one's destructor would then tear down its mode on a capture
  // graph that both may share.
  m_pPreview.reset();
  m_pPreview = std::make_unique<PreviewState>(digital);
  return FinishPIPPreview(window, run);
}

BOOL PlayBackState::SetPIPPreview(IAnalogGraph* analog, HWND window, BOOL run) {
  m_pPreview.reset();
  m_pPreview = std::make_unique<PreviewState>(analog);
  return FinishPIPPreview(window, run);
}

// The settings go in before the mode is built, the window after it. If the build fails, no preview
// is left, not even the earlier one.
BOOL PlayBackState::FinishPIPPreview(HWND window, BOOL run) {
  m_pPreview->SetCommParams(m_CommParams);
  if (!m_pPreview->CreateStateMode(m_pAudioContext, 1, 0)) {
    m_pPreview.reset();
    return 0;
  }
  m_pPreview->SetOwnerWindow(window);
  RECT client{};
  GetClientRect(window, &client);
  m_pPreview->SetWindowRect(client);
  // Muted before the run, so the preview does not sound over the file; SetPIPMute can change that
  // later.
  m_pPreview->SetMute(1);
  // Whether the run succeeded is not reported: 1 means only that the preview was built.
  // GetPIPAction tells its state.
  if (run) m_pPreview->ChangeAction(ACTION_RUN);
  return 1;
}

BOOL PlayBackState::ClosePIPPreview() {
  if (!m_pPreview) return 0;
  m_pPreview.reset();
  return 1;
}

BOOL PlayBackState::SetPIPVideoWindow(const HWND& window) { return m_pPreview ? m_pPreview->SetOwnerWindow(window) : 0; }

BOOL PlayBackState::ResizePIPVideoWindow(const RECT& rect) { return m_pPreview ? m_pPreview->SetWindowRect(rect) : 0; }

BOOL PlayBackState::GetPIPVideoWindow(HWND* window) {
  return OnPip<IGraphControl>(m_pPreview.get(), [&](IGraphControl* c) { return c->GetChildWindow(window); });
}

BOOL PlayBackState::GetPIPMute(BOOL* mute) { return m_pPreview ? m_pPreview->GetMute(mute) : 0; }

BOOL PlayBackState::SetPIPMute(BOOL mute) { return m_pPreview ? m_pPreview->SetMute(mute) : 0; }

BOOL PlayBackState::CanPIPKeepAspectRatio(LONG* can) {
  return OnPip<IVideoRenderSetting>(m_pPreview.get(), [&](IVideoRenderSetting* r) { return r->CanKeepAspect(can); });
}

BOOL PlayBackState::GetPIPKeepAspectRatio(LONG* keep) {
  return OnPip<IVideoRenderSetting>(m_pPreview.get(), [&](IVideoRenderSetting* r) { return r->GetKeepAspect(keep); });
}

BOOL PlayBackState::SetPIPAspectRatioMode(LONG mode) {
  return OnPip<IVideoRenderSetting>(m_pPreview.get(), [&](IVideoRenderSetting* r) { return r->SetAspectMode(mode); });
}

BOOL PlayBackState::SetPIPVideoDestPos(const RECT& rect) {
  return OnPip<IVideoPosition>(m_pPreview.get(), [&](IVideoPosition* p) {
    return p->SetDestination(rect.left, rect.top, rect.right, rect.bottom);
  });
}

// Without a preview this gives 0, the same value as a stopped one; GetPIPPreviewState tells the
// two apart.
int PlayBackState::GetPIPAction() const { return m_pPreview ? m_pPreview->GetAction() : 0; }

BOOL PlayBackState::SetPIPAction(int action) { return m_pPreview ? m_pPreview->ChangeAction(action) : 0; }

// Acts on the file's playback graph, not on the preview's.
BOOL PlayBackState::EnableAC3Support(BOOL enable) {
  CComPtr<IAc3Setting> ac3 = Lookup<IAc3Setting>(*this);
  return ac3 && SUCCEEDED(ac3->SetAc3Support(enable)) ? 1 : 0;
}

// --- PlayBackDvdState ---

PlayBackDvdState::PlayBackDvdState()
    : TVDeviceState(STATE_PLAYBACK_DVD), m_pLogger(ZANTITV::LOG::GetLogger(L"TVDevicePlayBackDvdState")) {}

// The graph is empty if CreateStateMode failed or never ran, and then only the logger is released.
// Otherwise BeforeClose comes after the stop and before Close.
PlayBackDvdState::~PlayBackDvdState() {
  if (m_pGraph) {
    ChangeAction(ACTION_STOP);
    m_pGraph->BeforeClose();
    m_pGraph->Close();
    m_pGraph.Release();
  }
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
}

BOOL PlayBackDvdState::CreateStateMode(AudioCtrlContext*, BOOL, int) {
  m_pGraph = MakeGraph<IDvdGraph>();
  if (!m_pGraph) return 0;
  // S_FALSE counts as failure here and at Start. A graph that did not initialise is only released;
  // one that initialised but did not start is closed first. Either way m_pGraph ends up empty, so
  // later actions answer 0.
  if (m_pGraph->Initialize() != S_OK) {
    m_pGraph.Release();
    return 0;
  }
  if (m_pGraph->Start() == S_OK) return 1;
  m_pGraph->Close();
  m_pGraph.Release();
  return 0;
}

HRESULT PlayBackDvdState::GetGraphInterface(REFIID iid, void** out) {
  return m_pGraph ? m_pGraph->GetGraphInterface(iid, out) : E_FAIL;
}

// Unlike file playback, a stop does not rewind, and a run sets no colour values. The action is
// stored only once the engine has accepted it.
BOOL PlayBackDvdState::ChangeAction(int action) {
  if (!m_pGraph || action < 0 || action > ACTION_RUN) return 0;
  CComPtr<IGraphControl> control = LookupExact<IGraphControl>(*this);
  if (!control) return 0;
  const HRESULT hr = action == ACTION_STOP ? control->Stop() : action == ACTION_PAUSE ? control->Pause() : control->Run();
  if (FAILED(hr)) return 0;
  m_Action = action;
  return 1;
}

}  // namespace ZANTITV::DEVICE
