// CardDevice.cpp: initialisation, teardown, state changes and the picture-in-picture preview of
// the tuner device classes, read through their traits.
#include "engine/device/CardDevice.h"

#include <cstring>
#include <new>

#include "engine/core/DeviceContract.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/BlankState.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/PreviewState.h"
#include "engine/core/device/RecordState.h"
#include "engine/core/device/TimeShiftState.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "outside/engine/boundary/TunerInterfaces.h"
#include "platform/base/Exception.h"
#include "platform/com/ClassTable.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

// Kept interfaces in the order they are taken; the first of each set is required.
constexpr const IID* kAtscKept[] = {&IID_IAtscSetting,     &IID_IAtscSetting2,    &IID_IAtscSetting3,
                                    &IID_IAtscSetting4,    &IID_IAtscEpgSetting,  &IID_IAtscEpgSetting2,
                                    &IID_IAtscEpgSetting3};
// Released guide interfaces first, then the settings.
constexpr int kAtscReleaseOrder[] = {4, 5, 6, 0, 1, 2, 3};
// DVB-S: the settings, its second form, then one guide interface (second form preferred).
constexpr int kDvbsReleaseOrder[] = {2, 0, 1};

// Both graph kinds come from the same COM class; G only selects the interface asked for. A failed
// creation gives null, which callers have to test.
template <typename G>
CComPtr<G> MakeGraph() {
  CComPtr<G> graph;
  if (FAILED(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph))))
    graph.Release();
  return graph;
}

// The interface of this IID from the digital graph, below 0 counting as not answered.
CComPtr<IUnknown> TakeKept(IDigitalGraph* graph, const IID& iid) {
  CComPtr<IUnknown> p;
  if (FAILED(graph->GetGraphInterface(iid, reinterpret_cast<void**>(&p)))) p.Release();
  return p;
}

// Worked out once, in the constructor, from the card's sources. A missing card or a rule of kNone
// counts as not capable.
BYTE AnalogCapableOf(const CardInfo* card, AnalogCapableRule rule) {
  if (!card) return 0;
  switch (rule) {
    case AnalogCapableRule::kAnyAnalogSource: return card->HasAnalogSource() ? 1 : 0;
    case AnalogCapableRule::kExternalInput: return card->HasExternalInput() ? 1 : 0;
    case AnalogCapableRule::kNone: break;
  }
  return 0;
}

}  // namespace

CardDevice::CardDevice(const CardInfo& card, const DeviceTraits& traits)
    : TVDevice(card),
      m_Traits(traits),
      m_pClassLogger(ZANTITV::LOG::GetLogger(traits.loggerName)),
      m_AnalogCapable(AnalogCapableOf(m_pCardInfo.get(), traits.analogCapable)),
      m_AnalogMode(traits.analogModeAtStart) {}

CardDevice::~CardDevice() {
  if (m_Traits.destroyLine) {
    if (m_Traits.destroyLineNamed)
      Logger::Debug(m_pClassLogger, L"Device %s(%d) %s", LogName(), LogNumber(), m_Traits.destroyLine);
    else
      Logger::Debug(m_pClassLogger, L"%s", m_Traits.destroyLine);
  }
  DeviceUninitial();
  // Goes last, because the line above and the teardown still come before the logger may be given
  // up.
  ZANTITV::LOG::ReleaseLogger(m_pClassLogger);
}

// Says which graph counts as "already initialised" for this device class. With kAnalog a digital
// graph alone doesn't block DeviceInitial, and the other way round.
bool CardDevice::GuardHolds() const {
  switch (m_Traits.guard) {
    case InitGuard::kAnalog: return m_pAnalogGraph != nullptr;
    case InitGuard::kDigital: return m_pDigitalGraph != nullptr;
    case InitGuard::kEither: break;
  }
  return m_pAnalogGraph != nullptr || m_pDigitalGraph != nullptr;
}

CaptureBlockBytes CardDevice::CaptureBlockOf() const {
  zoutside::engine::CaptureBlock block;
  for (int i = 0; i < 5; ++i) block.filterSlots[i] = PutPointerSlot32(m_pCaptureFilters[i]);
  // The length is bounded by the array, so a name that fills it without a terminator is still read
  // correctly.
  block.nameA.assign(m_EngineName1, strnlen(m_EngineName1, sizeof m_EngineName1));
  block.nameB.assign(m_EngineName2, strnlen(m_EngineName2, sizeof m_EngineName2));
  return block.Serialize();
}

// Runs the build steps the traits name, then installs a blank state; a device counts as ready only
// when both worked. A repeated call logs an error, changes nothing and still answers 1.
BOOL CardDevice::DeviceInitial(BYTE force) {
  if (GuardHolds()) {
    Logger::Error(m_pClassLogger, L"%s", m_Traits.guardLine);
    return 1;
  }
  if (m_Traits.initialLine) Logger::Debug(m_pClassLogger, L"%s", m_Traits.initialLine);
  // Attach takes over the reference without adding one; DeviceUninitial gives it back through
  // ReleaseZantiAPI.
  m_pHWInterface.Attach(GetZantiAPI());
  if (m_Traits.hardwareRequired && !m_pHWInterface) return 0;

  // The card is read on the first successful analog build, or again when forced. StepAnalog clears
  // the flag only after reading, so a build that fails leaves the read due for the next attempt.
  const bool readCard = m_FirstInitial != 0 || force != 0;
  bool ok = true;
  switch (m_Traits.steps) {
    case InitSteps::kAnalog: ok = StepAnalog(readCard); break;
    case InitSteps::kDigital: ok = StepDigital(); break;
    case InitSteps::kAnalogThenDigital: ok = StepAnalog(readCard) && StepDigital(); break;
    case InitSteps::kAtscThenAnalog:
    case InitSteps::kDvbsThenAnalog:
      // The digital side goes first, and its failure skips the analog step. A card that isn't
      // analog capable passes under kWhenAnalogCapable without building an analog graph, and that
      // counts as success.
      ok = StepKept() &&
           (m_Traits.analogStep == AnalogStep::kWhenAnalogCapable && !m_AnalogCapable ? true : StepAnalog(readCard));
      break;
  }
  // Stays null both when a step failed and when the allocation did, so the two failures share one
  // cleanup below.
  std::unique_ptr<TVDeviceState> blank;
  if (ok) {
    blank.reset(new (std::nothrow) BlankState());
    // Reported, and answered as the failure it is: a device without a state cannot work.
    if (!blank) CMemoryException().ReportError();
  }
  if (!blank) {
    // Nothing half-made stays behind: a graph left over would make the next call "initialised".
    DeviceUninitial();
    return 0;
  }
  m_pCurrentState = std::move(blank);
  return 1;
}

// The graph is held locally until BuildGraph succeeds. Storing it earlier would make GuardHolds
// report an initialised device after a failed build.
bool CardDevice::StepAnalog(bool readCard) {
  CComPtr<IAnalogGraph> graph = MakeGraph<IAnalogGraph>();
  if (!graph) return false;
  const CaptureBlockBytes block = CaptureBlockOf();
  if (FAILED(graph->BuildGraph(&block))) return false;
  m_pAnalogGraph = graph;
  if (readCard) {
    ReadCard();
    m_FirstInitial = 0;
  }
  return true;
}

bool CardDevice::StepDigital() {
  CComPtr<IDigitalGraph> graph = MakeGraph<IDigitalGraph>();
  if (!graph) return false;
  const CaptureBlockBytes block = CaptureBlockOf();
  if (FAILED(graph->BuildGraph(&block))) return false;
  m_pDigitalGraph = graph;
  return true;
}

// Builds the digital graph and takes the extra interfaces the device class hands out. Only the
// first one is required; others that don't answer stay null in their slot.
bool CardDevice::StepKept() {
  CComPtr<IDigitalGraph> graph = MakeGraph<IDigitalGraph>();
  if (!graph) return true;  // goes on without the digital side
  const CaptureBlockBytes block = CaptureBlockOf();
  if (FAILED(graph->BuildGraph(&block))) return false;
  if (m_Traits.kept == KeptSet::kAtsc) {
    for (int i = 0; i < kKeptSlots; ++i) {
      m_Kept[i] = TakeKept(graph, *kAtscKept[i]);
      // The graph isn't in m_pDigitalGraph yet, so DeviceUninitial would not find it; it has to be
      // destroyed here before the local pointer drops it.
      if (i == 0 && !m_Kept[0]) return graph->DestroyGraph(), false;
    }
  } else {
    m_Kept[0] = TakeKept(graph, IID_IDvbsSetting);
    if (!m_Kept[0]) return graph->DestroyGraph(), false;
    m_Kept[1] = TakeKept(graph, IID_IDvbsSetting2);
    m_Kept[2] = TakeKept(graph, IID_IDvbEpgSetting2);
    // Slot 2 holds either form of the guide interface. This flag records which, so
    // GetKeptInterface never hands one out under the other's IID.
    m_KeptEpg2 = m_Kept[2] != nullptr;
    if (!m_KeptEpg2) m_Kept[2] = TakeKept(graph, IID_IDvbEpgSetting);
  }
  m_pDigitalGraph = graph;
  return true;
}

// Copies what the analog graph reports about formats and inputs into the card info. Needs
// m_pAnalogGraph set, which is why StepAnalog stores the graph first.
void CardDevice::ReadCard() {
  CComPtr<IAnalogTVSetting> tv = Lookup<IAnalogTVSetting>(*m_pAnalogGraph.p);
  CardInfo* card = m_pCardInfo.get();
  if (!tv || !card) return;
  if (m_Traits.formats == FormatRead::kDecoderTunerAndModes) {
    // These are stored whether or not the reads succeed, so a call that fails without writing
    // records -1. The other branch leaves the card's old value in place on failure.
    LONG decoder = -1, tuner = -1, modes = -1;
    const HRESULT d = tv->GetDecoderFormatMask(&decoder);
    const HRESULT t = tv->GetTunerFormatMask(&tuner);
    const HRESULT m = tv->GetTunerModeMask(&modes);
    card->SetDecoderAvailableTVFormats(decoder);
    card->SetTunerAvailableTVFormats(tuner);
    card->SetTunerAvailableModes(modes);
    if (m_Traits.logsFormatReads) {
      Logger::Debug(m_pClassLogger, L"Device %s(%d) GetDecoderAvailableTVFormats %d(%d)", LogName(), LogNumber(),
                    decoder, SUCCEEDED(d) ? 1 : 0);
      Logger::Debug(m_pClassLogger, L"Device %s(%d) GetTunerAvailableTVFormats %d(%d)", LogName(), LogNumber(), tuner,
                    SUCCEEDED(t) ? 1 : 0);
      Logger::Debug(m_pClassLogger, L"Device %s(%d) GetTunerAvailableModes %d(%d)", LogName(), LogNumber(), modes,
                    SUCCEEDED(m) ? 1 : 0);
    }
  } else {
    LONG decoder = 0;
    if (SUCCEEDED(tv->GetDecoderFormatMask(&decoder))) card->SetDecoderAvailableTVFormats(decoder);
  }
  const bool count = m_Traits.inputCounts == InputCountRule::kAlways ||
                     (m_Traits.inputCounts == InputCountRule::kAnalogVideoSource && card->HasAnalogVideoSource()) ||
                     (m_Traits.inputCounts == InputCountRule::kExternalInput && card->HasExternalInput());
  if (!count) return;
  for (int slot = 0; slot < static_cast<int>(kCountedInputTypes.size()); ++slot) {
    // Slots whose input the card doesn't have are skipped and keep their present count, as do
    // those whose query fails.
    if (!HasInputOfSlot(*card, slot)) continue;
    LONG n = 0;
    if (SUCCEEDED(tv->GetInputCount(kCountedInputTypes[slot], &n))) card->SetInputCount(slot, n);
  }
}

// DestroyGraph needs a live reference, so it comes before Release. With no graph this does
// nothing, which lets teardown run after a half-finished initialisation.
void CardDevice::ReleaseAnalog() {
  if (!m_pAnalogGraph) return;
  m_pAnalogGraph->DestroyGraph();
  m_pAnalogGraph.Release();
}

void CardDevice::ReleaseDigital() {
  if (!m_pDigitalGraph) return;
  m_pDigitalGraph->DestroyGraph();
  m_pDigitalGraph.Release();
}

void CardDevice::ReleaseKept() {
  if (m_Traits.kept == KeptSet::kAtsc)
    for (int i : kAtscReleaseOrder) m_Kept[i].Release();
  else if (m_Traits.kept == KeptSet::kDvbs)
    for (int i : kDvbsReleaseOrder) m_Kept[i].Release();
  m_KeptEpg2 = false;
}

// Returns a borrowed pointer: no reference is added, so the caller must not release it, and it
// must not be used after DeviceUninitial. Null means the IID isn't one of this device's set or the
// graph didn't answer for it.
IUnknown* CardDevice::GetKeptInterface(REFIID iid) const {
  if (m_Traits.kept == KeptSet::kAtsc) {
    for (int i = 0; i < kKeptSlots; ++i)
      if (IsEqualIID(iid, *kAtscKept[i])) return m_Kept[i];
  } else if (m_Traits.kept == KeptSet::kDvbs) {
    if (IsEqualIID(iid, IID_IDvbsSetting)) return m_Kept[0];
    if (IsEqualIID(iid, IID_IDvbsSetting2)) return m_Kept[1];
    // Only the form actually held is answered; asking for the other gives null.
    if (IsEqualIID(iid, IID_IDvbEpgSetting2)) return m_KeptEpg2 ? m_Kept[2].p : nullptr;
    if (IsEqualIID(iid, IID_IDvbEpgSetting)) return m_KeptEpg2 ? nullptr : m_Kept[2].p;
  }
  return nullptr;
}

// Serves the destructor, failed initialisation and normal shutdown alike, so it has to cope with
// any mix of missing parts.
BOOL CardDevice::DeviceUninitial() {
  // The engine calls back into this device until the guide pushes are removed.
  if (m_EpgRegistered) UnregisterEPGCallback();
  // States are constructed with a graph pointer, so the state goes before the graphs are
  // destroyed.
  m_pCurrentState.reset();
  // Here both graphs are destroyed first, then the hardware interface is given back, and only then
  // are the graph references dropped. The other path finishes each graph completely before
  // releasing the hardware.
  if (m_Traits.teardown == Teardown::kHardwareBetween) {
    if (m_pAnalogGraph) m_pAnalogGraph->DestroyGraph();
    if (m_pDigitalGraph) m_pDigitalGraph->DestroyGraph();
    ReleaseZantiAPI();
    m_pAnalogGraph.Release();
    m_pDigitalGraph.Release();
    return 1;
  }
  ReleaseAnalog();
  ReleaseKept();
  ReleaseDigital();
  ReleaseZantiAPI();
  return 1;
}

bool CardDevice::UsesAnalogGraph() const {
  switch (m_Traits.graph) {
    case GraphChoice::kAnalog: return true;
    case GraphChoice::kDigital: return false;
    case GraphChoice::kAnalogByMode: return m_AnalogMode != 0;
    // Needs a capable card as well as analog mode; the return below tests both.
    case GraphChoice::kAnalogByCapableAndMode: break;
  }
  return m_AnalogCapable != 0 && m_AnalogMode != 0;
}

// Replaces the current state by the one for this code, built on the graph UsesAnalogGraph selects.
// The second argument is ignored.
BOOL CardDevice::ChangeState2(int code, int) {
  CommParams params;
  const bool hadState = m_pCurrentState != nullptr;
  if (hadState) {
    // Copied out before the reset, which destroys the state they come from. The old state is gone
    // before the new one is built, so the two never work on one graph together.
    params = m_pCurrentState->GetCommParams();
    m_pCurrentState.reset();
  }
  const bool analog = UsesAnalogGraph();
  IAnalogGraph* a = m_pAnalogGraph;
  IDigitalGraph* d = m_pDigitalGraph;
  std::unique_ptr<TVDeviceState> next;
  switch (code) {
    case STATE_BLANK: next.reset(new (std::nothrow) BlankState()); break;
    case STATE_PREVIEW:
      next.reset(analog ? new (std::nothrow) PreviewState(a) : new (std::nothrow) PreviewState(d));
      break;
    case STATE_RECORD: next.reset(analog ? new (std::nothrow) RecordState(a) : new (std::nothrow) RecordState(d)); break;
    case STATE_TIMESHIFT:
      next.reset(analog ? new (std::nothrow) TimeShiftState(a) : new (std::nothrow) TimeShiftState(d));
      break;
    case STATE_PLAYBACK: next.reset(new (std::nothrow) PlayBackState()); break;
    case STATE_PLAYBACK_DVD: next.reset(new (std::nothrow) PlayBackDvdState()); break;
    default: break;
  }
  // Taken before the fallback below. An unknown code therefore answers 0, although the device has
  // by then moved to blank and lost its former state.
  const BOOL result = next ? 1 : 0;
  // A device is never left without a state: a code that made none falls back to blank.
  if (!next) next.reset(new (std::nothrow) BlankState());
  // With no former state there is nothing to carry over, and the new state keeps its own
  // parameters.
  if (next && hadState) next->SetCommParams(params);
  m_pCurrentState = std::move(next);
  if (m_Traits.logsChangeState2)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) ChangeState2 %d(%d)", LogName(), LogNumber(), code, result);
  return result;
}

// Works only during playback. A PlayBackState is created without a graph, so the live picture's
// graph has to be passed in here, chosen by the same rule as in ChangeState2.
BOOL CardDevice::SetPIPPreview(HWND window, BOOL autoRun) {
  if (!m_pCurrentState || m_pCurrentState->GetStateID() != STATE_PLAYBACK) return 0;
  // The state ID alone doesn't prove the type; the cast does, and a mismatch answers 0.
  auto* playback = dynamic_cast<PlayBackState*>(m_pCurrentState.get());
  if (!playback) return 0;
  if (UsesAnalogGraph()) return playback->SetPIPPreview(m_pAnalogGraph.p, window, autoRun);
  return playback->SetPIPPreview(m_pDigitalGraph.p, window, autoRun);
}

}  // namespace ZANTITV::DEVICE
