// TVDeviceAudio.cpp: the device base's audio operations, the input list and the services
// carried in the signal (subtitles, teletext, MHEG-5, captions, RDS).
#include "engine/core/device/TVDevice.h"

#include <cstring>

#include "engine/core/SourceKind.h"
#include "engine/core/device/PlayBackState.h"
#include "engine/core/device/RecordBlocks.h"
#include "outside/engine/boundary/GraphInterfaces.h"
#include "outside/engine/boundary/RenderInterfaces.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {
// Passes the device's audio, subtitle, teletext, caption, MHEG-5 and RDS calls on to whatever
// state is current. Mute calls go to the state object itself, picture-in-picture mute and AC3 go
// through PlaybackState(), and the remaining calls use Forward or ForwardIn to find an interface
// in the state's graph and run a small lambda on it. ForwardIn adds a check of the state ID, which
// keeps a service to preview or recording. With no state the answer is 0 or a null pointer. The
// input list stands apart: it is built from the card record and needs no state.
constexpr int kAnyState = -1;
// Nine bytes of page text plus the closing zero that GetDVBSubtitlePage relies on.
constexpr size_t kSubtitlePageText = 10;

// The index is the source kind, so the order must follow the SOURCE_ numbers; entry 0 is the same
// text that both lookups give for a kind out of range.
const wchar_t* const kKindNames[14] = {L"Unknow",   L"Analog TV", L"Composite", L"S-Video",  L"FM Radio",
                                       L"DVB-T",    L"DVB-S",     L"DVB-C",     L"ATSC",     L"ATSC QAM",
                                       L"DMBTH",    L"Component", L"HDMI",      L"D-Sub"};
}  // namespace

// Stops at kind 8 although the table goes on: 8 gives "ATSC", while 9 gives "Unknow" here and
// "ATSC QAM" in GetSourceTypeNameEx.
CString GetSourceTypeName(int kind) { return kind >= 1 && kind <= 8 ? kKindNames[kind] : L"Unknow"; }

// Covers the whole table, so 13 gives "D-Sub"; 14 and -1 fall back before the array is indexed.
CString GetSourceTypeNameEx(const int& kind) { return kind >= 1 && kind <= 13 ? kKindNames[kind] : L"Unknow"; }

// Runs the call only in one of two states. A caller that wants a single state passes its code
// twice, and kAnyState as the first code lifts the limit; the second code is then not looked at.
template <typename I, typename Call>
BOOL TVDevice::ForwardIn(int code1, int code2, Call call) {
  // Read once, so that both comparisons judge the same state.
  const int code = GetCurrentStateID();
  // State 0 is refused even with kAnyState. With STATE_PREVIEW and STATE_RECORD as codes, a
  // time-shift state ends here with 0 and the graph sees no call.
  if (code == 0 || (code1 != kAnyState && code != code1 && code != code2)) return 0;
  return Forward<I>(call);
}

// --- audio ---

BOOL TVDevice::GetMute(BOOL* mute) { return m_pCurrentState ? m_pCurrentState->GetMute(mute) : 0; }

// The state chooses where the mute lands; TVDeviceState::SetMute takes the card's audio line or
// the renderer, depending on its parameters.
BOOL TVDevice::SetMute(BOOL mute) { return m_pCurrentState ? m_pCurrentState->SetMute(mute) : 0; }

// Without a playback state the answer is 0 and *mute keeps the caller's value.
BOOL TVDevice::GetPIPMute(BOOL* mute) { return PlaybackState() ? PlaybackState()->GetPIPMute(mute) : 0; }

BOOL TVDevice::SetPIPMute(BOOL mute) { return PlaybackState() ? PlaybackState()->SetPIPMute(mute) : 0; }

// The log line reads *volume after the call, so it shows the new value on success and the caller's
// old one when nothing was written. The null check covers the log; the pointer itself is passed on
// as it came.
BOOL TVDevice::GetAudioVolume(LONG* volume) {
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->GetVolume(volume); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetAudioVolume %d(%d)", LogName(), LogNumber(), volume ? *volume : 0, result);
  return result;
}

// No range check here: the value reaches the graph as given, and its refusal comes back as 0. For
// example, -2000 is set and then read back as -2000.
BOOL TVDevice::SetAudioVolume(LONG volume) {
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->SetVolume(volume); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetAudioVolume %d(%d)", LogName(), LogNumber(), volume, result);
  return result;
}

BOOL TVDevice::GetAudioBalance(LONG* balance) {
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->GetBalance(balance); });
  Logger::Debug(m_pLogger, L"Device %s(%d) GetAudioBalance %d(%d)", LogName(), LogNumber(), balance ? *balance : 0,
                result);
  return result;
}

// Like the volume, the balance goes to IGraphControl unaltered and a refusal shows in the result.
BOOL TVDevice::SetAudioBalance(LONG balance) {
  const BOOL result = Forward<IGraphControl>([&](IGraphControl* c) { return c->SetBalance(balance); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetAudioBalance %d(%d)", LogName(), LogNumber(), balance, result);
  return result;
}

// Channel choice belongs to the renderer's interface, not to IGraphControl as volume and balance
// do. Negative values are passed on too; -1 is a value the graph accepts.
BOOL TVDevice::SetAudioChannel(LONG channel) {
  const BOOL result = Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->SetAudioChannel(channel); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetAudioChannel %d(%d)", LogName(), LogNumber(), channel, result);
  return result;
}

// Writes no log line, unlike SetAudioChannel.
BOOL TVDevice::GetAudioChannel(LONG* channel) {
  return Forward<IVideoRenderSetting>([&](IVideoRenderSetting* r) { return r->GetAudioChannel(channel); });
}

// Needs a playback state; otherwise 0, with nothing remembered for a later one.
BOOL TVDevice::EnableAC3Support(BOOL enable) { return PlaybackState() ? PlaybackState()->EnableAC3Support(enable) : 0; }

// --- inputs ---

std::vector<InSourceEntry> TVDevice::GetInSources() {
  std::vector<InSourceEntry> list;
  // Without a card record the list stays empty, and the call is still logged.
  if (m_pCardInfo) {
    const CardInfo& c = *m_pCardInfo;
    // For inputs a card has once at most: the number is fixed at 1 and the record's input counts
    // are not consulted.
    auto one = [&](BOOL has, int kind) {
      if (has) list.emplace_back(GetSourceTypeNameEx(kind), kind, 1);
    };
    // Input counts are kept in the record by slot: S-Video, composite, component, HDMI, D-Sub.
    auto each = [&](BOOL has, int kind, int slot) {
      if (!has) return;
      // Numbers start at 1. A composite count of 2 gives entries 1 and 2 of the same name and
      // kind, and a capability whose count is 0 gives none.
      for (int n = 1; n <= c.GetInputCount(slot); ++n) list.emplace_back(GetSourceTypeNameEx(kind), kind, n);
    };
    // The order of these calls is the order callers receive, and it differs from the order of the
    // kinds: DVB-T (5) comes before composite (2). The tests compare the full sequence. SOURCE
    // kind 9, ATSC QAM, has no call here.
    one(c.HasAnalogTV(), SOURCE_ANALOG_TV);
    one(c.HasDVBT(), SOURCE_DVBT);
    one(c.HasDVBS(), SOURCE_DVBS);
    one(c.HasDVBC(), SOURCE_DVBC);
    one(c.HasATSC(), SOURCE_ATSC);
    // Spelled "DMB-TH" here, whereas GetSourceTypeNameEx gives "DMBTH" for the same kind, so match
    // entries by kind and not by name.
    if (c.HasDMBTH()) list.emplace_back(L"DMB-TH", SOURCE_DMBTH, 1);
    // Slot and kind run differently: composite is slot 1 and S-Video slot 0. Swapping the last
    // arguments would list one with the other's count.
    each(c.HasComposite(), SOURCE_COMPOSITE, 1);
    each(c.HasSVideo(), SOURCE_SVIDEO, 0);
    each(c.HasComponent(), SOURCE_COMPONENT, 2);
    each(c.HasHDMI(), SOURCE_HDMI, 3);
    one(c.HasFMRadio(), SOURCE_FM_RADIO);
    each(c.HasDSub(), SOURCE_DSUB, 4);
  }
  Logger::Debug(m_pLogger, L"Device %s(%d) GetInSources", LogName(), LogNumber());
  return list;
}

// --- DVB subtitles ---

#define ZANTI_TEXT_OP(Name, Iface, Type, Call, ValueOf, Code1, Code2)                              \
  BOOL TVDevice::Name(Type v) {                                                                    \
    const BOOL result = ForwardIn<Iface>(Code1, Code2, [&](Iface* p) { return p->Call(v); });     \
    Logger::Debug(m_pLogger, L"Device %s(%d) " L## #Name L" %d(%d)", LogName(), LogNumber(),       \
                  static_cast<int>(ValueOf), result);                                              \
    return result;                                                                                 \
  }
// Each line defines a complete method. EnableTeletext(1), for instance, runs Enable(1) on
// ITeletextControl and logs the 1. The fifth argument is evaluated after the call, so a query logs
// its answer, and its null test keeps the log from reading through a null pointer. The last two
// arguments are the state limit: DVB subtitles work in preview and recording, MHEG-5 and RDS in
// preview, teletext and captions in any state.
ZANTI_TEXT_OP(IsDVBSubtitleSupported, IDvbSubtitleSetting, LONG*, IsSupported, v ? *v : 0, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(IsDVBSubtitleEnable, IDvbSubtitleSetting, LONG*, IsEnabled, v ? *v : 0, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(EnableDVBSubtitle, IDvbSubtitleSetting, LONG, Enable, v, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(SetDVBSubtitlePage, IDvbSubtitleSetting, LONG, SetPage, v, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(GetDVBSubtitleCurrentPage, IDvbSubtitleSetting, LONG*, GetPage, v ? *v : 0, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(GetDVBSubtitlePageCount, IDvbSubtitleSetting, LONG*, GetPageCount, v ? *v : 0, STATE_PREVIEW, STATE_RECORD)
ZANTI_TEXT_OP(IsSupportTeletext, ITeletextControl, LONG*, IsSupported, v ? *v : 0, kAnyState, kAnyState)
ZANTI_TEXT_OP(IsTeletextEnable, ITeletextControl, LONG*, IsEnabled, v ? *v : 0, kAnyState, kAnyState)
ZANTI_TEXT_OP(EnableTeletext, ITeletextControl, LONG, Enable, v, kAnyState, kAnyState)
ZANTI_TEXT_OP(IsSupportMHEG5, IMheg5Setting, LONG*, IsSupported, v ? *v : 0, STATE_PREVIEW, STATE_PREVIEW)
ZANTI_TEXT_OP(IsMHEG5Enable, IMheg5Setting, LONG*, IsEnabled, v ? *v : 0, STATE_PREVIEW, STATE_PREVIEW)
ZANTI_TEXT_OP(IsClosedCaptionSupported, ICaptionSetting, LONG*, IsSupported, v ? *v : 0, kAnyState, kAnyState)
ZANTI_TEXT_OP(IsClosedCaptionEnable, ICaptionSetting, LONG*, IsEnabled, v ? *v : 0, kAnyState, kAnyState)
ZANTI_TEXT_OP(EnableClosedCaption, ICaptionSetting, LONG, Enable, v, kAnyState, kAnyState)
ZANTI_TEXT_OP(IsRdsSupported, IRdsSetting, LONG*, IsSupported, v ? *v : 0, STATE_PREVIEW, STATE_PREVIEW)
ZANTI_TEXT_OP(IsRdsAvailable, IRdsSetting, LONG*, IsAvailable, v ? *v : 0, STATE_PREVIEW, STATE_PREVIEW)
ZANTI_TEXT_OP(ActiveRds, IRdsSetting, LONG, Activate, v, STATE_PREVIEW, STATE_PREVIEW)
ZANTI_TEXT_OP(IsRdsActive, IRdsSetting, LONG*, IsActive, v ? *v : 0, STATE_PREVIEW, STATE_PREVIEW)
#undef ZANTI_TEXT_OP

BOOL TVDevice::GetDVBSubtitlePage(LONG index, CString* text) {
  // Zeroed first, so a refused call leaves an empty text for the copy below.
  SubtitlePageTextBytes page{};
  const BOOL result = ForwardIn<IDvbSubtitleSetting>(STATE_PREVIEW, STATE_RECORD, [&](IDvbSubtitleSetting* s) {
    return s->GetPageText(index, &page);
  });
  char buffer[kSubtitlePageText] = {};
  // Copies one byte less than the buffer holds; the last one stays zero and ends the string for
  // Utf8ToWide, even when the page fills all nine.
  std::memcpy(buffer, page.bytes, kSubtitlePageText - 1);
  // The caller's text changes on success alone. After a failure the log line below prints whatever
  // it held before.
  if (result && text) *text = CString(zplatform::base::Utf8ToWide(buffer).c_str());
  Logger::Debug(m_pLogger, L"Device %s(%d) GetDVBSubtitlePage %d-%s(%d)", LogName(), LogNumber(), index,
                text ? static_cast<LPCWSTR>(*text) : L"", result);
  return result;
}

// --- teletext, MHEG-5 and captions ---

ITeletextControl* TVDevice::GetTeletextCtrl() {
  // Detach hands the reference to the caller, who must Release it; a plain return of the pointer
  // would lose it when p goes out of scope. Null without a state.
  CComPtr<ITeletextControl> p = StateInterface<ITeletextControl>();
  Logger::Debug(m_pLogger, L"Device %s(%d) GetTeletextCtrl", LogName(), LogNumber());
  return p.Detach();
}

// Null outside preview. Otherwise the caller owns one reference, as with GetTeletextCtrl.
IMheg5Setting* TVDevice::GetMHEG5Ctrl() {
  CComPtr<IMheg5Setting> p;
  if (GetCurrentStateID() == STATE_PREVIEW) p = StateInterface<IMheg5Setting>();
  Logger::Debug(m_pLogger, L"Device %s(%d) GetMHEG5Ctrl", LogName(), LogNumber());
  return p.Detach();
}

// Preview only; during time shift it answers 0 before the graph is asked.
BOOL TVDevice::EnableMHEG5(LONG enable) {
  const BOOL result =
      ForwardIn<IMheg5Setting>(STATE_PREVIEW, STATE_PREVIEW, [&](IMheg5Setting* m) { return m->Enable(enable); });
  Logger::Debug(m_pLogger, L"Device %s(%d) IsMHEG5Enable %d(%d)", LogName(), LogNumber(), enable, result);
  return result;
}

// The interface itself is handed out in preview alone, while EnableClosedCaption and its queries
// are forwarded in any state. The caller releases it.
ICaptionSetting* TVDevice::GetClosedCaptionCtrl() {
  CComPtr<ICaptionSetting> p;
  if (GetCurrentStateID() == STATE_PREVIEW) p = StateInterface<ICaptionSetting>();
  Logger::Debug(m_pLogger, L"Device %s(%d) GetClosedCaptionCtrl", LogName(), LogNumber());
  return p.Detach();
}

// Recording only, and a dump file must have been named through SetCCFileNameW first; until then
// the answer is 0.
BOOL TVDevice::SetCCDumpState(LONG state) {
  const BOOL result =
      ForwardIn<ICaptionSetting>(STATE_RECORD, STATE_RECORD, [&](ICaptionSetting* c) { return c->DumpState(); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetCCDumpState %d(%d)", LogName(), LogNumber(), state, result);
  return result;
}

BOOL TVDevice::SetCCFileNameW(const CString& path, LONG value1, LONG value2) {
  // The interface takes 16-bit units, so the wide path is converted. The string is a local because
  // the pointer passed below must stay valid until the call returns.
  const std::u16string units = zplatform::base::WideToUtf16(static_cast<LPCWSTR>(path));
  const BOOL result = ForwardIn<ICaptionFileSetting>(STATE_RECORD, STATE_RECORD, [&](ICaptionFileSetting* c) {
    return c->SetCCFileNameW(units.c_str(), value1, value2);
  });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetCCFileNameW (%d)", LogName(), LogNumber(), result);
  return result;
}

// The first argument is ignored: with (7, 2) the graph sees just the 2. It also judges the range,
// so a type of 9 comes back as 0.
BOOL TVDevice::SetCCServiceType(LONG, LONG type) {
  const BOOL result = Forward<ICaptionServiceSetting>([&](ICaptionServiceSetting* c) { return c->SetAnalogServiceType(type); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetCCServiceType %d(%d)", LogName(), LogNumber(), type, result);
  return result;
}

// Same shape as SetCCServiceType for the digital services, where 63 is accepted and 64 refused.
BOOL TVDevice::SetDTVCCServiceType(LONG, LONG type) {
  const BOOL result =
      Forward<ICaptionServiceSetting>([&](ICaptionServiceSetting* c) { return c->SetDigitalServiceType(type); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetDTVCCServiceType %d(%d)", LogName(), LogNumber(), type, result);
  return result;
}

// Attribute and value travel as a pair, and no state limit applies.
BOOL TVDevice::SetDTVCCAttribute(LONG, LONG attribute, LONG value) {
  const BOOL result = Forward<ICaptionServiceSetting>(
      [&](ICaptionServiceSetting* c) { return c->SetDigitalAttribute(attribute, value); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetDTVCCAttribute Attribute=%d & lParam=%d(%d)", LogName(), LogNumber(),
                attribute, value, result);
  return result;
}

// Not tied to a state either; a mode the graph refuses, such as 5, gives 0.
BOOL TVDevice::SetCCUsedMode(LONG, LONG mode) {
  const BOOL result = Forward<ICaptionServiceSetting>([&](ICaptionServiceSetting* c) { return c->SetUsedMode(mode); });
  Logger::Debug(m_pLogger, L"Device %s(%d) SetCCUsedMode lMode=%d (%d)", LogName(), LogNumber(), mode, result);
  return result;
}

// --- RDS ---

BOOL TVDevice::SetNotifyRdsEvent(HWND window, UINT message) {
  // RDS notices can be set up in preview only. The message number is cast because the interface
  // takes a LONG.
  const BOOL result = ForwardIn<IRdsSetting>(STATE_PREVIEW, STATE_PREVIEW, [&](IRdsSetting* r) {
    return r->SetNotify(window, static_cast<LONG>(message));
  });
  // HandleToULong keeps the low 32 bits of the handle, which is the width %x expects.
  Logger::Debug(m_pLogger, L"Device %s(%d) SetNotifyRdsEvent %x(%d)", LogName(), LogNumber(), HandleToULong(window),
                result);
  return result;
}

}  // namespace ZANTITV::DEVICE
