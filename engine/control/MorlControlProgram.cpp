// MorlControlProgram.cpp: switching a device to a programme and keeping the per-device
// settings of its record in step with the device.
#include <utility>

#include "engine/control/MorlControl.h"
#include "engine/core/SourceKind.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"

using ZANTITV::PROGRAM::BaseProgramInfo;
using ZANTITV::PROGRAM::DeviceVideoSettings;

using namespace morl_codes;

namespace {
// Stereo and mono are both tested as bits of the offered modes and set as modes. 64 is only set,
// as the last resort for audio standard 3.
constexpr LONG kStereo = 2, kMono = 1, kLanguageC = 64;
// Analog video standards of 525 lines (NTSC-M, NTSC-J, NTSC-4.43, PAL-M, PAL-N, PAL-60, PAL-N combination).
constexpr LONG k525LineStandards = 0x100E07;
}  // namespace

// Takes the first choice that fits: the asked mode if it shares a bit with the offered ones, then
// stereo, then mono, then 64 for audio standard 3. With mode 4 and available 3, 4 & 3 is 0, so
// stereo is set. If nothing fits, the device keeps its mode. The record must exist, since the last
// branch reads it unchecked.
void CMorlControl::ApplyAnalogAudioMode(int index, int mode, LONG available) {
  if (mode > 0 && (mode & available) != 0) {
    CString line;
    line.Format(L"[Debug][%s] %s %d\n", L"CMorlControl::SetProgram", L"PreverAudioMode", mode);
    OutputDebugStringW(line);
    m_pControllayer->SetAnalogAudioModes(index, mode);
  } else if (available & kStereo) {
    m_pControllayer->SetAnalogAudioModes(index, kStereo);
  } else if (available & kMono) {
    m_pControllayer->SetAnalogAudioModes(index, kMono);
  } else if (Record(index)->m_nAudioStandard == 3) {
    m_pControllayer->SetAnalogAudioModes(index, kLanguageC);
  }
}

// The programme's audio mode is a stream number counted from 1, so mode 2 asks for the PID at
// position 1. Mode 0 or a number beyond the count leaves the stream as it is. The PID stored in
// the programme is used only when the device cannot tell its stream count.
void CMorlControl::ApplyDigitalAudio(int index, const BaseProgramInfo& program) {
  const int mode = program.GetAudioMode();
  LONG count = 0;
  if (m_pControllayer->GetDigitalAudioCount(index, &count) == 1) {
    if (mode != 0 && mode <= count) {
      LONG pid = 0, second = 0;
      if (m_pControllayer->GetAudioPID(index, mode - 1, &pid, &second, nullptr) == 1)
        m_pControllayer->SetAudioPID(index, pid);
    }
  } else if (program.selectaudio > 0) {
    m_pControllayer->SetAudioPID(index, program.selectaudio);
  }
  // The programme's information arrives shortly after tuning; the wait is bounded.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // Five polls with 100 ms after each failed one make at most about half a second. Running out
    // of attempts is not reported, and the caller is still holding the device's turn and its
    // silence meanwhile.
    LONG parsed = 0;
    if (m_pControllayer->CheckProgramParsingOK(index, &parsed, nullptr) && parsed) break;
    Sleep(100);
  }
}

int CMorlControl::SetProgram(const int& index, const BaseProgramInfo& program, const BOOL& startGuide,
                             const int& viewState) {
  // The turn is held in a local until the tuning has returned, so tunings of the same device that
  // take a turn do not interleave.
  const auto turn = m_Turns.Take(index);
  return TuneInTurn(index, program, startGuide, viewState);
}

int CMorlControl::SetProgram(TuneTicket& ticket, const BaseProgramInfo& program, const BOOL& startGuide,
                             const int& viewState) {
  // The ticket takes the place of the index: the turn is claimed with it, and the device comes
  // from ticket.Index(), so the two cannot disagree.
  const auto turn = m_Turns.Take(ticket);
  return TuneInTurn(ticket.Index(), program, startGuide, viewState);
}

// The body shared by both SetProgram overloads; it takes no turn itself, so a caller must already
// hold the one for index. It silences the device, tunes, applies the settings that go with the
// programme and lifts the silence. A missing record or layer gives 0 before anything is touched.
int CMorlControl::TuneInTurn(int index, const BaseProgramInfo& program, BOOL startGuide, int viewState) {
  CDeviceStateInfo* r = Record(index);
  if (!r || !m_pControllayer) return 0;
  LONG available = 0;
  // An unreadable answer counts as no mode offered, which leaves only the audio standard to decide
  // in ApplyAnalogAudioMode.
  if (m_pControllayer->GetAvailableTVAudioModes(index, &available) != 1) available = 0;
  // A digital device that is neither running nor in playback is not tuned. The programme is only
  // put in its record, to be tuned when the device runs, and the answer is still 1.
  if (IsDigitalSource(r->m_nSourceKind) && m_pControllayer->GetCurrentAction(index) != kRun &&
      m_pControllayer->GetCurrentStateID(index) != kPlayback) {
    *r->m_pProgram = program;
    return 1;
  }
  const bool pip = viewState == kPipView;
  BOOL wasMuted = FALSE;
  bool silenced = false;
  // Only a sound that was read as unmuted is silenced. If the mute cannot be read or the user has
  // set it, silenced stays false and the end of the method leaves the mute alone.
  if (pip ? m_pControllayer->GetPIPMute(index, &wasMuted) == 1 : m_pControllayer->GetMute(index, &wasMuted) == 1) {
    if (!wasMuted) {
      pip ? m_pControllayer->SetPIPMute(index, TRUE) : m_pControllayer->SetMute(index, TRUE);
      silenced = true;
    }
  }
  // The record takes the new programme only after a successful tuning, so after a failure it still
  // names the previous one.
  const int result = m_pControllayer->SetInChannel(index, program, startGuide);
  if (result != 0) {
    *r->m_pProgram = program;
    // Goes straight to the layer instead of through this class's SetOverScanSize, which would
    // write the programme's own size over the one remembered for the device.
    m_pControllayer->SetOverScanSize(index, m_bPerProgramOverscan ? program.GetOverScanSize()
                                                                  : r->m_CommParams.m_OverscanSize);
    // The settings are looked up by overlay and display device. 1 is the value used if IsOverlay
    // does not supply one.
    LONG overlay = 1;
    m_pControllayer->IsOverlay(index, &overlay);
    DeviceVideoSettings settings;
    const bool found = program.FindVideoSettings(overlay, m_pControllayer->GetDeviceDisplayName(index), &settings) != 0;
    if (m_bPerProgramColor) {
      // The position in the array is the control number passed below, so the order brightness,
      // contrast, hue, saturation, sharpness matters. A programme without settings gets the
      // device's defaults, so the colours of the previous programme do not carry over.
      const LONG values[5] = {found ? settings.brightness : r->m_DefaultColors[0],
                              found ? settings.contrast : r->m_DefaultColors[1],
                              found ? settings.hue : r->m_DefaultColors[2],
                              found ? settings.saturation : r->m_DefaultColors[3],
                              found ? settings.sharpness : r->m_DefaultColors[4]};
      for (LONG control = 0; control < 5; ++control) SetColorControlValues(index, control, values[control], 2);
    }
    // Without stored settings there is no value to apply, so noise reduction stays as it was.
    if (found) m_pControllayer->EnableNoiseReduction(index, settings.NREnabled);
    if (IsAnalogSource(r->m_nSourceKind)) {
      r->m_pProgram->SetAudioMode(program.GetAudioMode());
      ApplyAnalogAudioMode(index, program.GetAudioMode(), available);
      // Remembered for RestoreAnalogAudioMode, which acts only while the device still offers
      // exactly these modes. The value was read before the tuning.
      r->m_nAudioModes = available;
    } else {
      ApplyDigitalAudio(index, program);
    }
  }
  // Reached after success and failure alike. A return added between the muting and this line would
  // leave the device silent.
  if (silenced) pip ? m_pControllayer->SetPIPMute(index, FALSE) : m_pControllayer->SetMute(index, FALSE);
  return result;
}

// The values are written to the records before the device is asked, so they stay even if the layer
// refuses the country. For a combo card the other half's record is updated too, while the device
// call goes to index alone.
int CMorlControl::SetCountry(int index, int country, int audioStandard, int tunerTVFormat) {
  CDeviceStateInfo* r = Record(index);
  if (!r) return 0;
  for (CDeviceStateInfo* each : {r, IsComboDevice(index) ? Record(GetComboPartner(index)) : nullptr}) {
    if (!each) continue;
    each->m_nCountry = country;
    each->m_nAudioStandard = audioStandard;
    each->m_nTunerTVFormat = tunerTVFormat;
  }
  const int result = m_pControllayer->SetCountry(index, country);
  if (!IsAnalogTvSource(r->m_nSourceKind)) return result;
  // The tuner format follows only after an accepted country; a refusal is answered with 0.
  return result == 1 ? m_pControllayer->SetTunerTVFormat(index, tunerTVFormat) : 0;
}

// A new format needs the channel tuned again, so the stored programme's frequency is sent once
// more and that tuning's result becomes the answer. A frequency of 0 means there is nothing to
// retune. The turn keeps this apart from a SetProgram on the same device.
int CMorlControl::SetTunerTVFormat(int index, int format) {
  if (!m_pControllayer) return 0;
  const auto turn = m_Turns.Take(index);
  const int result = m_pControllayer->SetTunerTVFormat(index, format);
  const CDeviceStateInfo* r = Record(index);
  if (result != 1 || !r) return result;
  const int frequency = r->m_pProgram->GetFrequency(0);
  if (frequency == 0) return result;
  return m_pControllayer->SetInChannel(index, static_cast<DWORD>(frequency));
}

// For an external video source the accepted format also decides the line count kept in the record.
// 0x200 shares a bit with the 525-line mask and gives 1; 0x10 shares none and gives 0.
int CMorlControl::SetDecoderTVFormat(int index, int format) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->SetDecoderTVFormat(index, format);
  CDeviceStateInfo* r = Record(index);
  if (result == 1 && r && IsExternalVideoSource(r->m_nSourceKind))
    r->m_CommParams.m_Is525Lines = (format & k525LineStandards) != 0 ? 1 : 0;
  return result;
}

int CMorlControl::SetAspectRatioMode(int index, LONG mode) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->SetAspectRatioMode(index, mode);
  if (result == 1 && Record(index)) Record(index)->m_CommParams.m_AspectRatioMode = mode;
  return result;
}

// The size is remembered only once the layer has accepted it. TuneInTurn applies it again after a
// tuning when overscan is not kept per programme.
int CMorlControl::SetOverScanSize(int index, LONG size) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->SetOverScanSize(index, size);
  if (result == 1 && Record(index)) Record(index)->m_CommParams.m_OverscanSize = size;
  return result;
}

int CMorlControl::SetColorControlValues(const int& index, const LONG& control, const LONG& value, const LONG& flags) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->SetColorControlValues(index, &control, &value, &flags);
  // The layer judges the control number first; the range check protects the five-element array in
  // the record, so another control can be set but is not remembered.
  if (result == 1 && control >= 0 && control < 5 && Record(index))
    Record(index)->m_CommParams.m_ColorValues[control] = value;
  return result;
}

// Only channels 1 to 199 count as an answer. On failure the caller's value stays untouched, and
// channel may be null when only the yes or no matters.
int CMorlControl::GetCurrentChannel(int index, LONG* channel) {
  if (!m_pControllayer) return 0;
  LONG value = 0;
  if (m_pControllayer->GetCurrentChannel(index, &value) != 1 || value < 1 || value > 199) return 0;
  if (channel) *channel = value;
  return 1;
}

int CMorlControl::GetTunerInputType(int index, LONG* type, LONG input) {
  if (!m_pControllayer) return 0;
  // Starts outside the two valid flags, so a layer that reports success without filling it in is
  // refused below.
  LONG flag = -1;
  const int result = m_pControllayer->GetTunerInputType(index, input, &flag);
  if (result == 0) return 0;
  if (flag != 0 && flag != 1) return 0;
  // The layer's flag 1 is type 1 and its flag 0 is type 2; SetTunerInputType maps them back the
  // same way.
  if (type) *type = flag == 1 ? 1 : 2;
  return result;
}

int CMorlControl::SetTunerInputType(int index, LONG type, LONG input) {
  if (!m_pControllayer) return 0;
  if (type != 1 && type != 2) return 0;
  return m_pControllayer->SetTunerInputType(index, input, type == 1 ? 1 : 0);
}

// Lets the device step to its next audio mode, then reads back what it chose and stores that in
// the caller's programme and the record's. A later tuning to either then asks for the same sound.
// The answer is the layer's, even if the read-back fails.
int CMorlControl::SetNextAudioMode(int index, BaseProgramInfo* program) {
  if (!m_pControllayer) return 0;
  const int result = m_pControllayer->SetNextAudioMode(index);
  CDeviceStateInfo* r = Record(index);
  if (result != 1 || !r) return result;
  const int kind = r->m_nSourceKind;
  if (kind < 1 || kind > 12 || kind == 9) return result;
  if (IsDigitalSource(kind)) {
    LONG pid = 0, current = 0;
    // PID and position are both read before anything is stored, so the programmes do not end up
    // with one new and one old value. program is checked because the loop dereferences both
    // entries.
    if (program && m_pControllayer->GetAudioPID(index, &pid) == 1 &&
        m_pControllayer->GetAudioCurrentIndex(index, &current) == 1) {
      for (BaseProgramInfo* p : {program, r->m_pProgram.get()}) {
        p->SetSelectAudio(pid);
        // The device counts streams from 0 and the programme from 1, with 0 meaning no choice.
        // Position 2 is stored as 3, which ApplyDigitalAudio turns back into 2.
        p->SetAudioMode(current + 1);
      }
    }
  } else {
    // The analog decoder reports the new mode shortly after the change.
    Sleep(100);
    LONG current = 0;
    if (m_pControllayer->GetAudioCurrentIndex(index, &current) == 1) {
      // For analog sound the reported value is the mode itself, so nothing is added here.
      if (program) program->SetAudioMode(current);
      r->m_pProgram->SetAudioMode(current);
    }
  }
  return result;
}

// Sets the stored programme's audio mode again on an analog TV device, with the same fallbacks as
// ApplyAnalogAudioMode. It returns 0 without setting anything when the source is of another kind
// or the offered modes differ from the remembered ones, and 1 otherwise, even if no mode had to be
// set.
int CMorlControl::RestoreAnalogAudioMode(int index) {
  CDeviceStateInfo* r = Record(index);
  if (!r || !r->m_pProgram || !IsAnalogTvSource(r->m_nSourceKind)) return 0;
  const int mode = r->m_pProgram->GetAudioMode();
  LONG available = 0;
  if (m_pControllayer->GetAvailableTVAudioModes(index, &available) != 1) return 0;
  if (available != r->m_nAudioModes) return 0;
  if (mode != 0 && (mode & available) != 0) {
    LONG current = 0;
    // The mode is written only when the device reports a different one, so a device already in it
    // is left undisturbed.
    if (m_pControllayer->GetAudioCurrentIndex(index, &current) == 1 && current != mode)
      m_pControllayer->SetAnalogAudioModes(index, mode);
  } else if (available & kStereo) {
    m_pControllayer->SetAnalogAudioModes(index, kStereo);
  } else if (available & kMono) {
    m_pControllayer->SetAnalogAudioModes(index, kMono);
  } else if (r->m_nAudioStandard == 3) {
    m_pControllayer->SetAnalogAudioModes(index, kLanguageC);
  }
  r->m_nAudioModes = available;
  return 1;
}

// Returns 1 after switching captions off, 0 after switching them on and -1 if the device has none.
// A state that cannot be read is treated as off.
int CMorlControl::ToggleClosedCaption(int index) {
  LONG supported = 0, enabled = 0;
  if (m_pControllayer->IsSupportClosedCaption(index, &supported) != 1 || supported != 1) return -1;
  if (m_pControllayer->IsClosedCaptionEnable(index, &enabled) == 1 && enabled) {
    m_pControllayer->EnableClosedCaption(index, 0);
    return 1;
  }
  m_pControllayer->EnableClosedCaption(index, 1);
  return 0;
}

// Answers -1 for a refusal, 1 for subtitles off and page + 2 for a page on show, so page 0 gives 2
// and cannot be mistaken for off. Page -1 asks for the next page.
int CMorlControl::SwitchDvbSubtitle(int index, int page) {
  LONG supported = 0, enabled = 0, count = 0;
  if (m_pControllayer->IsDVBSubtitleSupported(index, &supported) != 1 || supported != 1) return -1;
  const bool haveCount = m_pControllayer->GetDVBSubtitlePageCount(index, &count) == 1 && count > 0;
  if (m_pControllayer->IsDVBSubtitleEnable(index, &enabled) != 1 || enabled != 1) {
    // Off and without pages there is nothing to switch on, so the state stays off and is reported
    // so.
    if (!haveCount) return 1;
    // Off and asked for the next page: the first one. Any other page is shown as asked.
    const LONG first = page < 0 ? 0 : page;
    m_pControllayer->EnableDVBSubtitle(index, 1);
    m_pControllayer->SetDVBSubtitlePage(index, first);
    return first + 2;
  }
  // Subtitles are on but the pages are gone or cannot be counted, so they are switched off.
  if (!haveCount) {
    m_pControllayer->EnableDVBSubtitle(index, 0);
    return 1;
  }
  LONG next = page;
  if (page == -1) {
    LONG current = 0;
    m_pControllayer->GetDVBSubtitleCurrentPage(index, &current);
    next = current + 1;
    // Stepping past the last page switches off instead of wrapping. With three pages, page 2 gives
    // next 3, which is not below the count.
    if (next >= count) {
      m_pControllayer->EnableDVBSubtitle(index, 0);
      return 1;
    }
  } else if (page < 0 || page >= count) {
    // A page outside the range is refused before any change, so the current page stays on show.
    return -1;
  }
  m_pControllayer->SetDVBSubtitlePage(index, next);
  return next + 2;
}

// Chooses between captions and DVB subtitles by the source kind in the record's parameters. The
// answers are those of the method it calls, plus -2 for analog or external video whose format
// carries no captions here and -1 for a missing record or another kind of source.
int CMorlControl::SwitchSubtitle(int index, int page) {
  CDeviceStateInfo* r = Record(index);
  if (!r) return -1;
  const int kind = r->m_CommParams.GetSourceKind();
  if (IsAnalogTvSource(kind) || IsExternalVideoSource(kind)) {
    if (r->m_CommParams.m_Is525Lines) return ToggleClosedCaption(index);
    // Without the 525-line flag the format decides, and only exactly 0x200 is accepted. It comes
    // from the programme for analog TV and from the decoder for external video; a failed read
    // leaves 0 and so leads to -2.
    LONG format = 0;
    if (IsAnalogTvSource(kind))
      format = r->m_pProgram->GetTVFormat();
    else if (m_pControllayer->GetDecoderTVFormat(index, &format) != 1)
      format = 0;
    return format == 0x200 ? ToggleClosedCaption(index) : -2;
  }
  if (IsDigitalSource(kind)) {
    if (r->m_CommParams.m_EngineSourceCode == 8) return ToggleClosedCaption(index);
    return SwitchDvbSubtitle(index, page);
  }
  return -1;
}

// Returns 1 when there is nothing to do: the device offers no such switch, no system is wanted, or
// it is already on. 0 means a failed read, a system the device does not support or a refusal by
// the layer.
int CMorlControl::SwitchDtvSystem(int index, bool dual, LONG wanted) {
  if (!m_pControllayer) return 0;
  LONG offered = 0;
  const BOOL asked = dual ? m_pControllayer->IsDualDtvSystem(index, &offered)
                          : m_pControllayer->IsMultiDtvSystem(index, &offered);
  if (asked != 1 || !offered) return 1;
  LONG supported = 0, current = 0;
  if (m_pControllayer->GetSupportDtvSystem(index, &supported) != 1) return 0;
  if (m_pControllayer->GetDtvSystem(index, &current) != 1) return 0;
  if (wanted == 0 || wanted == current) return 1;
  return wanted & supported ? m_pControllayer->SetDtvSystem(index, wanted) : 0;
}

// Turns a source kind into the bit of its system, for example kind 6 into 0x20. A kind not in the
// table leaves 0, which SwitchDtvSystem takes as no wish to switch.
int CMorlControl::SetDtvSystemBySource(int index, int kind) {
  static constexpr std::pair<int, LONG> kSystems[] = {{5, 0x10}, {6, 0x20}, {7, 0x40}, {8, 0x80}, {10, 0x1000000}};
  LONG wanted = 0;
  for (const auto& [k, bit] : kSystems)
    if (k == kind) wanted = bit;
  return SwitchDtvSystem(index, false, wanted);
}

// The dual switch knows only kinds 5 and 10; any other kind asks for nothing.
int CMorlControl::SetDualDtvSystem(int index, int kind) {
  return SwitchDtvSystem(index, true, kind == 5 ? 0x10 : kind == 10 ? 0x1000000 : 0);
}

int CMorlControl::IsMultiDtvSystem(int index) {
  LONG multi = 0;
  if (!m_pControllayer || m_pControllayer->IsMultiDtvSystem(index, &multi) != 1) return 0;
  return multi;
}
