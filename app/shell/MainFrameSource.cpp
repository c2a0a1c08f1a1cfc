// MainFrameSource.cpp: the frame's input source changes, the capture parameters of an input
// kind, and the picture-in-picture view of a device.
#include <algorithm>
#include <cwctype>
#include <memory>
#include <new>
#include <vector>

#include "app/shell/FrameActionSupport.h"
#include "app/shell/MainFrame.h"
#include "engine/core/SourceKind.h"
#include "engine/program/ProgramInfos.h"
#include "ui/pages/framework/VideoWnd.h"

using zanti::shell::actions::DeviceKey;
using zanti::shell::actions::MoreThanOneWindow;
using zanti::shell::actions::ValueOr;
namespace vs = video_state;

namespace {


// Used to compare audio device names without regard to case. Characters are converted one by one
// under the current C locale.
CString Upper(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i])));
  return out;
}

}  // namespace

// --- source change ---

int CMainFrame::ChangeSource(const RECT* pRect, int nKind, int nIndex, BOOL bRadio, BOOL bOfferScan) {
  // Set before the source change and tested after it, so clearing the flag in between skips
  // StartInitCICAEx.
  m_bStartCicaAfterSource = 1;
  // A failure ends here without a preview, although SetInputSource may already have stopped the
  // old one.
  if (!SetInputSource(nKind, nIndex, bRadio, bOfferScan)) return 0;
  CheckCamStandard(TRUE);
  if (m_bStartCicaAfterSource) StartInitCICAEx();
  const int result = StartPreview(pRect);
  m_bMultiView = MoreThanOneWindow(*this);
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return result;
  // Stays 0 when the key or the code cannot be read, and then no rating handling starts below.
  DWORD country = 0;
  {
    DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
    if (key) m_pConfigure->GetCountryCode(key.get(), &country);
  }
  if (nKind == SOURCE_DVBT || nKind == SOURCE_ATSC || nKind == SOURCE_ATSC_QAM) {
    const int device = view->m_nDeviceId;
    if (country == 1 || country == 2) {
      // Registered before the present tables are read, so a change during the reading is reported
      // as well. The notice is a window message and therefore needs a window.
      if (GetSafeHwnd()) m_MorlControl.SetNotifyRRTChange(device, GetSafeHwnd(), zanti::msg::kRatingTables);
      LONG count = 0;
      ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
      if (layer) layer->GetRRTCount(device, &count);
      std::vector<BYTE> record(RatingRegionTable::kRecordSize);
      for (LONG i = 0; layer && i < count; ++i) {
        // One buffer serves all tables; clearing it keeps bytes of the previous table out of the
        // next.
        std::fill(record.begin(), record.end(), BYTE{0});
        if (layer->GetRRT(device, i, record.data())) StoreRatingRegionTable(record.data());
      }
      SetParentalTimer(TRUE);
    } else if (country == 61) {
      SetParentalTimer(TRUE);
    }
  }
  // The result is the preview's alone; rating tables that could not be read do not change it.
  return result;
}

// Stops the current view's device, selects the input and then stores it in the view and the
// settings. It returns 0 without a view or when the engine refuses the input. In the latter case
// the view keeps its old kind and index, but the stopped device is not started again.
int CMainFrame::SetInputSource(int nKind, int nIndex, BOOL bRadio, BOOL bOfferScan) {
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view) return 0;
  StopHdFormatWatch();
  if (view->m_nState != vs::kBlank) StopDevice();
  // Fetched again so that no pointer from before StopDevice is used.
  view = GetCurrentVideoWindow();
  if (!view) return 0;
  CommParams params;
  // The input is already selected, so only its parameters are renewed and SetInSource is left out.
  if (view->m_nSourceKind == nKind && view->m_nInputIndex == nIndex) {
    BuildInputSourceSettings(nKind, &params);
    m_MorlControl.SetCommParams(view->m_nDeviceId, params);
    if (nKind == SOURCE_ANALOG_TV) ApplyDeviceCountry(view->m_nDeviceId);
  } else {
    BuildInputSourceSettings(nKind, &params);
    int device = view->m_nDeviceId;
    // A paired view on a combo device can move to the other half. If the present device does not
    // list this kind with this number and a partner exists (id 0 or above), the view takes the
    // partner's id, and the calls below address that device.
    if (view->m_bPaired && m_MorlControl.IsComboDevice(device)) {
      const auto sources = m_MorlControl.GetInSources(device, FALSE);
      const bool here = std::any_of(sources.begin(), sources.end(), [&](const auto& entry) {
        return entry.m_SourceKind == nKind && entry.m_Number == nIndex;
      });
      const int partner = m_MorlControl.GetComboPartner(device);
      if (!here && partner >= 0) view->m_nDeviceId = device = partner;
    }
    {
      DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
      DWORD country = 0;
      // The country is passed on only when it was read and differs from the one the engine has,
      // which spares a needless change.
      if (key && m_pConfigure->GetCountryCode(key.get(), &country) == 0 &&
          static_cast<int>(country) != m_MorlControl.GetStateCountry(device))
        m_MorlControl.SetStateCountry(device, static_cast<int>(country));
    }
    InSourceBlock block;
    block.params = params;
    block.waveIn = params.m_WaveIn;
    if (!m_MorlControl.SetInSource(device, nKind, &block, nIndex)) return 0;
  }

  // Name and key are taken only now because the view may have moved to the partner device above.
  const CString deviceName = GetCurrentDeviceName();
  DeviceKey key(m_pConfigure.get(), deviceName);
  // Set before ApplyKindSettings, whose digital branch reads it to pick the time-shift mode. The
  // analog, external and FM branches there overwrite it with their own value.
  view->m_bNoVideo = bRadio ? 1 : 0;
  view->m_nSourceKind = nKind;
  view->m_nInputIndex = nIndex;
  m_pChannelEntry.reset();
  ApplyKindSettings(view, key.get(), deviceName, nKind, bOfferScan);
  // On a combo device the input is remembered only once the view's device is ready; on others it
  // is remembered at once.
  if (key && (!m_MorlControl.IsComboDevice(view->m_nDeviceId) || view->m_bDeviceReady)) {
    m_pConfigure->SetInputSource(key.get(), static_cast<DWORD>(nKind));
    m_pConfigure->SetInputSourceIdx(key.get(), static_cast<DWORD>(nIndex));
  }
  view->m_bHdHidden = 0;
  // Takes up the watch that was stopped at the start of the function.
  StartHdFormatWatch(1000);
  return 1;
}

// The per-kind settings of a newly selected input: switches, renderers and the channel list.
// bOfferScan: the caller's wish for the scan offer on an empty list (not from a scan page, a
// timer recording or the start-up).
void CMainFrame::ApplyKindSettings(CVideoWnd* view, CRegKey* key, const CString& deviceName, int nKind,
                                   BOOL bOfferScan) {
  const int device = view->m_nDeviceId;
  ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
  // Shared by the branches below, which call it last. OSD mode is 0 for renderer 1 and 1 for every
  // other renderer.
  const auto renderers = [&] {
    if (!layer) return;
    layer->SetVideoRender(device, m_nVideoRender);
    layer->SetOSDMode(device, m_nVideoRender == 1 ? 0 : 1);
    layer->SetAudioRender(device, m_nAudioRender);
  };
  const auto timeshiftMode = [&](int mode) {
    if (layer) layer->SetTimeshiftMode(device, mode);
  };
  // True only if the switch could be read and is exactly 1. A missing key or value counts as off,
  // which turns the per-program setting on in the callers that negate it.
  const auto global = [&](auto getter) {
    DWORD value = 0;
    return key && (m_pConfigure.get()->*getter)(key, &value) == 0 && value == 1;
  };
  switch (nKind) {
    case SOURCE_ANALOG_TV: {
      view->m_bNoVideo = 0;
      DWORD analog = 0;
      if (key) m_pConfigure->GetAnalogSourceType(key, &analog);
      // A stored type of 0, also the value when nothing could be read, gives tuner input type 1;
      // any other gives 2.
      m_MorlControl.SetTunerInputType(device, analog == 0 ? 1 : 2, 1);
      m_MorlControl.m_bPerProgramOverscan = !global(&CMorlConfigure::GetGlobalAnalogOverscan);
      m_MorlControl.m_bPerProgramColor = !global(&CMorlConfigure::GetGlobalAnalogColor);
      SwitchProgramList(deviceName, nKind, bOfferScan);
      timeshiftMode(m_nTimeshiftMode);
      renderers();
      break;
    }
    case SOURCE_COMPOSITE:
    case SOURCE_SVIDEO:
    case SOURCE_COMPONENT:
    case SOURCE_HDMI:
    case SOURCE_DSUB: {
      view->m_bNoVideo = 0;
      // External inputs have no channels, so the list of the previous input must not stay attached
      // to the view.
      view->m_pProgramList = nullptr;
      // The D-Sub input has no format setting here, so the decoder's TV format is left as it is.
      if (nKind != SOURCE_DSUB) {
        DWORD format = 0;
        if (key) {
          if (nKind == SOURCE_COMPOSITE) m_pConfigure->GetCompositeFormat(key, &format);
          else if (nKind == SOURCE_SVIDEO) m_pConfigure->GetSVideoFormat(key, &format);
          else if (nKind == SOURCE_COMPONENT) m_pConfigure->GetComponentFormat(key, &format);
          else m_pConfigure->GetHdmiFormat(key, &format);
        }
        m_MorlControl.SetDecoderTVFormat(device, static_cast<int>(format));
      }
      m_MorlControl.m_bPerProgramOverscan = false;
      m_MorlControl.m_bPerProgramColor = false;
      timeshiftMode(m_nTimeshiftMode);
      renderers();
      break;
    }
    case SOURCE_FM_RADIO:
      view->m_bNoVideo = 1;
      m_MorlControl.m_bPerProgramOverscan = false;
      m_MorlControl.m_bPerProgramColor = false;
      SwitchProgramList(deviceName, nKind, bOfferScan);
      timeshiftMode(m_nTimeshiftMode);
      renderers();
      break;
    case SOURCE_DVBT:
    case SOURCE_DVBS:
    case SOURCE_DVBC:
    case SOURCE_ATSC:
    case SOURCE_DMBTH: {
      m_MorlControl.m_bPerProgramOverscan = !global(&CMorlConfigure::GetGlobalDigitalOverscan);
      m_MorlControl.m_bPerProgramColor = !global(&CMorlConfigure::GetGlobalDigitalColor);
      SwitchProgramList(deviceName, nKind, bOfferScan);
      // Radio on a digital input gets time-shift mode 0; television gets the frame's mode.
      timeshiftMode(view->m_bNoVideo ? 0 : m_nTimeshiftMode);
      renderers();
      // HasNativeCountryName takes a pointer to a modifiable int, which the const device cannot
      // supply.
      int copy = device;
      m_MorlControl.EnableAC3Support(device, HasNativeCountryName(&copy));
      break;
    }
    default:  // ATSC QAM (9) has no settings of its own here
      break;
  }
}

// --- capture parameters ---

void CMainFrame::BuildInputSourceSettings(int nKind, CommParams* pParams) {
  // Fills the parameters for the current view's device; SetInputSource passes them to the engine.
  // Without a view, target or configuration it returns silently and *pParams keeps what it held.
  CVideoWnd* view = GetCurrentVideoWindow();
  if (!view || !pParams || !m_pConfigure) return;
  const int device = view->m_nDeviceId;
  CardInfo card;
  m_MorlControl.GetCardInfo(device, &card, FALSE);
  DeviceKey deviceKey(m_pConfigure.get(), card.GetDisplayName());
  CRegKey* key = deviceKey.get();
  CommParams& p = *pParams;
  p.m_ReservedA = 0;
  p.m_AspectRatioMode = 0;
  p.m_ReservedC = 1;
  // Returns the fallback on any failure, even if the getter has already written to v.
  const auto value = [&](auto getter, DWORD fallback) {
    DWORD v = fallback;
    return key && (m_pConfigure.get()->*getter)(key, &v) == 0 ? v : fallback;
  };
  const auto text = [&](auto getter) {
    CString v;
    if (key) (m_pConfigure.get()->*getter)(key, v);
    return v;
  };

  // audio path
  const bool hdDefault = value(&CMorlConfigure::GetIsHDUseDefault, 1) != 0;
  // Sound comes from the capture device itself (m_DeviceAudio 1) unless loopback or wave-in
  // recording is chosen. The steps below may still return to device audio when no matching input
  // turns up.
  const bool loopback = value(&CMorlConfigure::GetIsLoopbackDevice, 0) == 1;
  bool waveIn = false;
  if (nKind == SOURCE_COMPOSITE || nKind == SOURCE_SVIDEO) waveIn = value(&CMorlConfigure::GetIsSDUseWaveIn, 0) == 1;
  else if (nKind == SOURCE_COMPONENT || nKind == SOURCE_HDMI || nKind == SOURCE_DSUB)
    waveIn = value(&CMorlConfigure::GetIsHDUseWaveIn, 0) == 1;
  // D-Sub uses wave-in whenever the default device is wanted. With nothing stored, hdDefault is
  // true, so waveIn becomes true and m_DeviceAudio becomes 0.
  if (nKind == SOURCE_DSUB && hdDefault) waveIn = true;
  p.m_DeviceAudio = (loopback || waveIn) ? 0 : 1;
  if (p.m_DeviceAudio == 0) {
    // Wave-in wins over loopback: with both switched on, the loopback settings are not read.
    if (loopback && !waveIn) {
      p.m_LoopbackPlayDevice = text(&CMorlConfigure::GetLoopbackPlaybackDevice);
      p.m_LoopbackPlayInput = text(&CMorlConfigure::GetLoopbackPlaybackInput);
      p.m_LoopbackPlayVolume = static_cast<int>(value(&CMorlConfigure::GetLoopbackPlaybackVolume, 0));
      p.m_RecordDevice = text(&CMorlConfigure::GetLoopbackRecordDevice);
      p.m_RecordInput = text(&CMorlConfigure::GetLoopbackRecordInput);
      p.m_RecordVolume = static_cast<int>(value(&CMorlConfigure::GetLoopbackRecordVolume, 0));
    }
    if (waveIn)
      p.m_RecordDevice = (nKind == SOURCE_COMPOSITE || nKind == SOURCE_SVIDEO)
                             ? text(&CMorlConfigure::GetWaveInSDRecordDevice)
                             : text(&CMorlConfigure::GetWaveInHDRecordDevice);
    p.m_hMainWnd = GetSafeHwnd();
    // For D-Sub the system's default recording device replaces the stored name. If there is no
    // wave-in device or no default name, sound goes back to the capture device.
    if (nKind == SOURCE_DSUB && hdDefault) {
      std::vector<CString> names;
      if (ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer()) layer->GetWaveInAudioDeviceNames(&names);
      WCHAR name[128] = {};
      ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
      if (!names.empty() && layer && layer->GetAudioDefaultDeviceName(0, name)) {
        p.m_RecordDevice = name;
      } else {
        waveIn = false;
        p.m_DeviceAudio = 1;
      }
    }
    // Tested again because the D-Sub step may just have returned to device audio.
    if (p.m_DeviceAudio == 0) {
      p.m_AudioInputIndex = 0;
      LONG inputs = 0;
      ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
      if (layer) layer->GetAudioInputCount(device, &inputs);
      const CString wanted = Upper(p.m_RecordDevice);
      // Inputs are numbered from 1, and 0 means no match. The input's name must occur inside the
      // recording device's name, not the other way round: input "Line In" matches device "LINE IN
      // (Card)". The first match counts.
      for (LONG i = 1; layer && i <= inputs; ++i) {
        WCHAR input[128] = {};
        if (!layer->GetAudioInputName(device, i, input)) break;
        const CString upper = Upper(input);
        // An empty name would be found at position 0 of any text, so it has to be excluded.
        if (!upper.IsEmpty() && wanted.Find(upper) >= 0) {
          p.m_AudioInputIndex = static_cast<int>(i);
          break;
        }
      }
      if (p.m_AudioInputIndex == 0) {
        // With no match, D-Sub falls back to the first input if there is one; every other kind
        // returns to device audio, loopback included.
        if (nKind == SOURCE_DSUB && inputs >= 1) {
          p.m_AudioInputIndex = 1;
          waveIn = true;
          p.m_DeviceAudio = 0;
        } else {
          waveIn = false;
          p.m_DeviceAudio = 1;
        }
      }
    }
  }
  // Written last because the fallbacks above may have changed waveIn.
  p.m_WaveIn = waveIn ? 1 : 0;

  // 525 lines
  if (nKind == SOURCE_COMPOSITE || nKind == SOURCE_SVIDEO || nKind == SOURCE_COMPONENT || nKind == SOURCE_HDMI) {
    DWORD format = 0;
    if (nKind == SOURCE_COMPOSITE) format = value(&CMorlConfigure::GetCompositeFormat, 0);
    else if (nKind == SOURCE_SVIDEO) format = value(&CMorlConfigure::GetSVideoFormat, 0);
    else if (nKind == SOURCE_COMPONENT) format = value(&CMorlConfigure::GetComponentFormat, 0);
    else format = value(&CMorlConfigure::GetHdmiFormat, 0);
    // Only the low three bits count: format 1 gives 1, while 16 gives 0 because 16 & 7 is 0. A
    // missing format reads as 0 and also gives 0.
    p.m_Is525Lines = (format & 7) != 0 ? 1 : 0;
  } else {
    p.m_Is525Lines = static_cast<int>(value(&CMorlConfigure::GetIsNTSC, 0));
  }

  FillOverscanAndColour(device, card, key, nKind, &p);
  p.SetSourceKind(nKind);
  p.m_ReservedB = 0;
}

// Overscan and the five colour values of the renderer, from the Digital or the Analog values;
// missing colours come from the card's colour ranges and are stored for the next time.
void CMainFrame::FillOverscanAndColour(int device, const CardInfo& card, CRegKey* key, int nKind, CommParams* p) {
  const bool digital = IsDigitalSource(nKind) != 0;
  int colourDevice = device;
  CardInfo colourCard = card;
  const bool hasFamily = digital ? (card.HasDVBT() || card.HasDVBS() || card.HasDVBC() || card.HasATSC() ||
                                    card.HasDMBTH())
                                 : card.HasAnalogVideoSource() != 0;
  // If a combo device's own card lacks the wanted family, analog or digital, the partner's card
  // supplies the colour ranges. Overscan and stored colours still use the key passed in.
  if (!hasFamily && m_MorlControl.IsComboDevice(device)) {
    const int partner = m_MorlControl.GetComboPartner(device);
    if (partner >= 0) {
      colourDevice = partner;
      m_MorlControl.GetCardInfo(partner, &colourCard, FALSE);
    }
  }
  DWORD overscan = 0;
  if (key) {
    if (digital) m_pConfigure->GetDigitalTvOverscan(key, &overscan);
    else m_pConfigure->GetAnalogTvOverscan(key, &overscan);
  }
  p->m_OverscanSize = static_cast<int>(overscan);
  using Get = LONG (CMorlConfigure::*)(CRegKey*, int*, int*, int*, int*, int*);
  using Set = LONG (CMorlConfigure::*)(CRegKey*, int, int, int, int, int);
  // Getter and setter are picked as a pair, so defaults stored below are found again by the same
  // getter next time. Renderers other than 1 and 4 share the VMR values.
  Get get = nullptr;
  Set set = nullptr;
  if (m_nVideoRender == 1) {
    get = digital ? &CMorlConfigure::GetDigitalColor : &CMorlConfigure::GetAnalogColor;
    set = digital ? &CMorlConfigure::SetDigitalColor : &CMorlConfigure::SetAnalogColor;
  } else if (m_nVideoRender == 4) {
    get = digital ? &CMorlConfigure::GetDigitalColorEVR : &CMorlConfigure::GetAnalogColorEVR;
    set = digital ? &CMorlConfigure::SetDigitalColorEVR : &CMorlConfigure::SetAnalogColorEVR;
  } else {
    get = digital ? &CMorlConfigure::GetDigitalColorVMR : &CMorlConfigure::GetAnalogColorVMR;
    set = digital ? &CMorlConfigure::SetDigitalColorVMR : &CMorlConfigure::SetAnalogColorVMR;
  }
  int* c = p->m_ColorValues;
  if (key && (m_pConfigure.get()->*get)(key, &c[0], &c[1], &c[2], &c[3], &c[4]) == 0) return;
  ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer();
  // The engine has to set up the ranges before the card information is read again below, as the
  // defaults are taken from that second reading. If it fails, nothing is stored.
  if (!layer || layer->InitColorControlRange(colourDevice, digital ? 0 : 1, m_nVideoRender) != 1) return;
  m_MorlControl.GetCardInfo(colourDevice, &colourCard, FALSE);
  // Must follow the same split as the getter choice above: renderer 2, for example, uses the VMR
  // values and therefore class 3.
  const int rendererClass = m_nVideoRender == 1 ? 1 : (m_nVideoRender == 4 ? 4 : 3);
  for (int control = 0; control < 5; ++control)
    c[control] = digital ? colourCard.GetDigitalColorRange(rendererClass, control).m_Default
                         : colourCard.GetColorRange(rendererClass, control).m_Default;
  if (key) (m_pConfigure.get()->*set)(key, c[0], c[1], c[2], c[3], c[4]);
}

// --- picture in picture ---

int CMainFrame::OpenPip(const RECT* pRect) {
  // Adds a second view on the current view's device and makes it the current one. It takes its
  // input and channel from view 0 if that has a source, otherwise from the device's settings.
  CVideoWnd* owner = GetCurrentVideoWindow();
  if (!owner) return 0;
  const int device = owner->m_nDeviceId;
  // Held by a smart pointer until the key is known to exist, so the early return frees the view.
  std::unique_ptr<CVideoWnd> made(new (std::nothrow) CVideoWnd(device, &m_MorlControl, GetPageHost(), -1));
  if (!made) return 0;
  DeviceKey key(m_pConfigure.get(), GetCurrentDeviceName());
  // Without the device's settings no view is added: an empty current view would be left over.
  if (!key) return 0;
  // From here on m_VideoWnds and the owner's m_pPipWnd hold a plain pointer, and ClosePip is what
  // deletes the view.
  CVideoWnd* pip = made.release();
  owner->m_pPipWnd = pip;
  m_VideoWnds.push_back(pip);
  // The new view must be current before SetInputSource below, which works on the current view.
  m_nCurrentIndex = static_cast<int>(m_VideoWnds.size()) - 1;

  CVideoWnd* first = GetVideoWindowAt(0);
  if (first && first->m_nSourceKind != 0) {
    const int kind = first->m_nSourceKind;
    pip->m_nPrevProgramUid = first->m_nPrevProgramUid;
    pip->m_nSourceKind = kind;
    pip->m_nInputIndex = first->m_nInputIndex;
    pip->m_pProgramList = first->m_pProgramList;
    if (kind == SOURCE_FM_RADIO) {
      pip->m_bNoVideo = 1;
    } else if (IsDigitalSource(kind) && pip->m_pProgramList) {
      CString tvList;
      m_pConfigure->GetProgramInfoFileName(key.get(), kind, tvList, 0);
      // A digital kind can have a television list and a radio list. The view counts as radio when
      // its list's file is not the television file.
      pip->m_bNoVideo = pip->m_pProgramList->GetFilePath() != tvList ? 1 : 0;
    } else {
      pip->m_bNoVideo = 0;
    }
    DWORD uid = 0;
    if (m_pConfigure->GetSourceCh(key.get(), kind, &uid, pip->m_bNoVideo) == 0)
      pip->m_nProgramUid = static_cast<int>(uid);
  } else {
    DWORD kind = 0, index = 1;
    // An unreadable kind, 0 or a value above 13 is replaced by the kind the engine reports for the
    // device. The index stays 1 if it cannot be read.
    if (m_pConfigure->GetInputSource(key.get(), &kind) != 0 || kind == 0 || kind > 13)
      kind = static_cast<DWORD>(m_MorlControl.GetSourceKind(device));
    m_pConfigure->GetInputSourceIdx(key.get(), &index);
    SetInputSource(static_cast<int>(kind), static_cast<int>(index), kind == SOURCE_FM_RADIO, FALSE);
  }

  pip->SetStateFlag(vs::kPip, TRUE);
  pip->m_nState = vs::kPip;
  if (ZANTITV::CONTROL::Controllayer* layer = m_MorlControl.Layer()) layer->SetOSDMode(device, 0);
  // The window has to exist before SetPIPPreview, which is given its handle.
  CreateVideoWindow(pRect);
  PlaceVideoWindow(m_nCurrentIndex, pRect);
  // The audio mode timer and the format watch rest while the second picture is set up, and are
  // started again at the end.
  StopAudioModeTimer();
  StopHdFormatWatch();
  if (!m_MorlControl.SetPIPPreview(device, pip->GetSafeHwnd(), 1)) return 0;
  const CRect& r = pip->m_rcVideo;
  m_MorlControl.ResizePIPVideoWindow(device, r.left, r.top, r.right, r.bottom);
  pip->ApplyAspectMode(m_nAspectRatioMode);
  if (pip->GetSafeHwnd()) pip->Invalidate();
  if (ValueOr([&](DWORD* v) { return m_pConfigure->GetZantiLogoEnable(v); }, 0) != 0) pip->ShowLogo(TRUE);
  if (pip->m_pProgramList) {
    try {
      // Find throws when the remembered programme is not in the list. The handler then looks for a
      // neighbour with FindNext and calls ChannelDown; with an empty list the id stays unchanged.
      const ZANTITV::PROGRAM::BaseProgramInfo* program = pip->m_pProgramList->Find(pip->m_nProgramUid, m_nLookupMode);
      TuneInBackground(pip, *program, -1, false, false);
    } catch (const std::invalid_argument&) {
      try {
        pip->m_nProgramUid = pip->m_pProgramList->FindNext(0, pip->m_nProgramUid, 0, m_nLookupMode)->GetUid();
      } catch (const std::invalid_argument&) {
        // an empty list: nothing to show
      }
      ChannelDown();
    }
  }
  StartAudioModeTimer();
  StartHdFormatWatch(1000);
  CheckParentalControl(m_nCurrentIndex);
  return 1;
}

// nIndex is the owner's position, not that of the small view. A view without a picture-in-picture
// view gives 0.
int CMainFrame::ClosePip(int nIndex) {
  CVideoWnd* view = GetVideoWindowAt(nIndex);
  if (!view || !view->m_pPipWnd) return 0;
  CVideoWnd* pip = view->m_pPipWnd;
  // Puts the OSD mode back to the one the renderer calls for, since OpenPip set it to 0.
  if (CVideoWnd* current = GetCurrentVideoWindow(); current && m_MorlControl.Layer())
    m_MorlControl.Layer()->SetOSDMode(current->m_nDeviceId, m_nVideoRender == 1 ? 0 : 1);
  // Must happen while the view still exists; external inputs have no programme to save.
  if (!IsExternalVideoSource(pip->m_nSourceKind)) SaveViewProgram(pip);
  const int result = m_MorlControl.ClosePIPPreview(pip->m_nDeviceId);
  const auto at = std::find(m_VideoWnds.begin(), m_VideoWnds.end(), pip);
  // The position is taken before the erase so that the current index can be corrected. With the
  // owner at 0 and the closed view current at 1, the index drops to 0; a current view at 2 moves
  // to 1.
  const int removed = static_cast<int>(at - m_VideoWnds.begin());
  if (at != m_VideoWnds.end()) m_VideoWnds.erase(at);
  if (pip->GetSafeHwnd()) pip->DestroyWindow();
  delete pip;
  // Cleared because the view it pointed to has just been deleted; ReturnFromPip compares this
  // pointer to find an owner.
  view->m_pPipWnd = nullptr;
  // The current view stays current; the index follows it down the list.
  if (m_nCurrentIndex > removed) --m_nCurrentIndex;
  else if (m_nCurrentIndex >= GetVideoWindowCount()) m_nCurrentIndex = GetVideoWindowCount() - 1;
  m_bMultiView = MoreThanOneWindow(*this);
  return result;
}

// Closes the current view if it is some view's picture-in-picture view and makes the owner current
// with sound, unless the main mute is on. Otherwise it returns 0 and closes nothing.
int CMainFrame::ReturnFromPip() {
  CVideoWnd* current = GetCurrentVideoWindow();
  int result = 0;
  for (int i = 0; current && i < GetVideoWindowCount(); ++i) {
    CVideoWnd* owner = GetVideoWindowAt(i);
    if (!owner || owner->m_pPipWnd != current) continue;
    result = ClosePip(i);
    // i still names the owner, because OpenPip appends the small view behind it and removing that
    // does not shift earlier positions.
    m_nCurrentIndex = i;
    if (!m_bMainMute) m_MorlControl.SetMute(owner->m_nDeviceId, FALSE);
    // The loop has to end here, as ClosePip has deleted the view that current points to.
    break;
  }
  m_bMultiView = MoreThanOneWindow(*this);
  return result;
}
