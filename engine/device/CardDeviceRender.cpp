// CardDeviceRender.cpp: the renderer and decoder choice of the tuner device classes, and the
// colour-range tables they read once per device from the renderer of each source family.
#include "engine/device/CardDevice.h"

#include <string>

#include "engine/core/DeviceContract.h"
#include "engine/core/TextUtil.h"
#include "engine/core/device/EngineLookup.h"
#include "outside/engine/boundary/GraphInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

// The renderer codes that select a colour table; any other code selects the mixing renderer's.
constexpr int kOverlayRenderer = 1;
constexpr int kMixingRenderer = 3;
constexpr int kEnhancedRenderer = 4;
// Colour controls read into the tables; the tenth entry stays as the card record was made.
constexpr int kColorControlsRead = 9;

// The digital filled flag of a renderer family: overlay, mixing, enhanced.
int FamilyOf(bool overlay, int code) { return overlay ? 0 : code == kEnhancedRenderer ? 2 : 1; }
int CodeOfFamily(int family) {
  return family == 0 ? kOverlayRenderer : family == 2 ? kEnhancedRenderer : kMixingRenderer;
}

// One colour control's range, or false with nothing changed when the renderer cannot say.
bool ReadRange(IVideoRenderSetting* renderer, int control, ColorControlRange* range) {
  LONG minimum = 0, maximum = 0, step = 0, byDefault = 0, flags = 0;
  if (FAILED(renderer->GetColorRange(control, &minimum, &maximum, &step, &byDefault, &flags))) return false;
  *range = RangeFromRenderer(minimum, maximum, step, byDefault);
  return true;
}

}  // namespace

bool CardDevice::AnalogInputCurrent() const {
  if (!UsesAnalogGraph()) return false;
  return !m_Traits.analogNeedsGraph || m_pAnalogGraph != nullptr;
}

// --- renderer and decoder choice ---

BOOL CardDevice::SetTimeshiftMode(int mode) {
  CComPtr<IRenderSetting> render = AskCurrentInput<IRenderSetting>();
  return render && SUCCEEDED(render->SetTimeShiftMode(mode)) ? 1 : 0;
}

BOOL CardDevice::SetVideoRender(int code) {
  CComPtr<IRenderSetting> render = AskCurrentInput<IRenderSetting>();
  if (!render) return 0;
  const BOOL result = SUCCEEDED(render->SetVideoRenderer(code)) ? 1 : 0;
  if (m_Traits.logsVideoRender)
    Logger::Debug(m_pClassLogger, L"Device %s(%d) SetVideoRender %d(%d)", LogName(), LogNumber(), code, result);
  return result;
}

BOOL CardDevice::SetAudioRender(LONG mode) {
  if (!AnalogInputCurrent() || !m_pAnalogGraph) return 0;
  CComPtr<IAudioRenderSetting> audio = Ask<IAudioRenderSetting>(*m_pAnalogGraph.p);
  return audio && SUCCEEDED(audio->SetAudioRendererMode(mode)) ? 1 : 0;
}

BOOL CardDevice::SetVideoDecoder(LPCWSTR name) {
  if (!name) return 0;
  CComPtr<IRenderSetting> render = AskCurrentInput<IRenderSetting>();
  const std::u16string units = ToUtf16Units(name);
  return render && SUCCEEDED(render->SetVideoDecoder(0, units.c_str())) ? 1 : 0;
}

BOOL CardDevice::SetAudioDecoder(LPCWSTR name) {
  if (!name) return 0;
  CComPtr<IRenderSetting> render = AskCurrentInput<IRenderSetting>();
  const std::u16string units = ToUtf16Units(name);
  return render && SUCCEEDED(render->SetAudioDecoder(0, units.c_str())) ? 1 : 0;
}

BOOL CardDevice::SetOSDMode(int mode) {
  CComPtr<IRenderSettingEx> render = AskCurrentInput<IRenderSettingEx>();
  return render && SUCCEEDED(render->SetOsdMode(mode)) ? 1 : 0;
}

// --- colour ranges ---

BOOL CardDevice::InitColorControlRange(BOOL analog, int renderer) {
  bool analogPath = false;
  switch (m_Traits.colorRanges) {
    case ColorRangePath::kAnalogOnly:
      if (!analog) return 1;
      analogPath = true;
      break;
    case ColorRangePath::kDigitalOnly:
      if (analog) return 1;
      break;
    case ColorRangePath::kByFlag: analogPath = analog != 0; break;
    case ColorRangePath::kByCapableAndMode: analogPath = m_AnalogCapable && m_AnalogMode; break;
    case ColorRangePath::kByCapableAndFlag: analogPath = m_AnalogCapable && analog; break;
  }
  if (!analogPath) return InitDigitalColorRanges(renderer);
  if (!m_pAnalogGraph) return 0;
  if (!m_AnalogColorFilled) m_AnalogColorFilled = FillAnalogColorRanges();
  return 1;
}

// An analog source reads the same ranges whatever the renderer: one read fills all three tables.
// False when the renderer could not be had, so a later call asks again.
bool CardDevice::FillAnalogColorRanges() {
  CComPtr<IVideoRenderSetting> video = Lookup<IVideoRenderSetting>(*m_pAnalogGraph.p);
  CardInfo* card = m_pCardInfo.get();
  if (!video || !card) return false;
  for (int control = 0; control < kColorControlsRead; ++control) {
    ColorControlRange range;
    if (!ReadRange(video, control, &range)) continue;
    for (int code : {kOverlayRenderer, kMixingRenderer, kEnhancedRenderer}) card->SetColorRange(code, control, range);
  }
  return true;
}

void CardDevice::ReadDigitalColorRanges(IVideoRenderSetting* video, int code) {
  CardInfo* card = m_pCardInfo.get();
  if (!card) return;
  for (int control = 0; control < kColorControlsRead; ++control) {
    ColorControlRange range;
    if (ReadRange(video, control, &range)) card->SetDigitalColorRange(code, control, range);
  }
}

BOOL CardDevice::InitDigitalColorRanges(int renderer) {
  if (!m_pDigitalGraph) return 0;
  {
    CComPtr<IRenderSetting> render = LookupExact<IRenderSetting>(*m_pDigitalGraph.p);
    if (!render) return 0;
    render->SetVideoRenderer(renderer);  // the check below tells whether the renderer took it
  }
  // A blank device has no running graph: a preview is built for the reads and taken down again.
  // A preview that cannot be built fails this call only; the digital side stays usable.
  const bool built = m_pCurrentState && m_pCurrentState->GetStateID() == STATE_BLANK;
  if (built && FAILED(m_pDigitalGraph->BuildPreview())) return 0;
  BOOL result = 1;
  CComPtr<IVideoRenderSetting> video = Lookup<IVideoRenderSetting>(*m_pDigitalGraph.p);
  if (video) {
    const int code = renderer == 0 ? kMixingRenderer : renderer;
    LONG overlay = 0;
    if (FAILED(video->IsOverlay(&overlay))) {
      Logger::Debug(m_pClassLogger, L"InitColorControlRange::IsOverlay failed");
      result = 0;
    } else if ((overlay == 1 && code != kOverlayRenderer) || (overlay == 0 && code == kOverlayRenderer)) {
      result = 0;  // the renderer in use is not the one the code names
    } else if (const int family = FamilyOf(overlay != 0, code); !m_DigitalColorFilled[family]) {
      CComPtr<IGraphControl> control;
      if (family == 2) control = Lookup<IGraphControl>(*m_pDigitalGraph.p);
      if (control) control->Run();  // the enhanced renderer answers ranges only while running
      ReadDigitalColorRanges(video, CodeOfFamily(family));
      if (control) control->Stop();
      m_DigitalColorFilled[family] = true;
    }
    video.Release();
  }
  if (built) m_pDigitalGraph->DestroyMode();
  return result;
}

}  // namespace ZANTITV::DEVICE
