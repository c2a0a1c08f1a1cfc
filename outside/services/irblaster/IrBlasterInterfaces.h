// IrBlasterInterfaces.h: the boundary of the IR blaster: its class and interface as the
// program's set-top-box client binds them, the registry keys its settings live under, and the
// bound on the pause the client waits between keys.
#pragma once

#include "platform/com/Unknown.h"

namespace zoutside::irblaster {

inline constexpr CLSID CLSID_ZantiIrBlaster = zplatform::base::GuidFromText("{3DFE5027-F2D5-49D7-99B3-E9C5AAF57C39}");
inline constexpr IID IID_IZantiIrBlaster = zplatform::base::GuidFromText("{AFBBD8DD-3CB6-4364-81FD-F024FF3C7460}");

// HKCU: the blaster's own key. It exists once the blaster is set up; without it the class
// cannot be created, as on a machine without a blaster.
inline constexpr const wchar_t* kBlasterKey = L"Software\\Zantivo IR Blaster";
// HKCU: one subkey per device (its name without the instance tail), holding the blaster's own
// values ("Profile", "Emitter", "LircdSocket") and a subkey per application with the values the
// program reads ("InputSource", "Digital", "DisplayMode", "IntervalSpeed", "HundredKey").
inline constexpr const wchar_t* kDeviceKey = L"Software\\Zantivo IR Blaster\\Device";
inline constexpr const wchar_t* kApplication = L"ZantiQuorvane";

// The client waits "IntervalSpeed" milliseconds on its user-interface thread before each key;
// a larger value would freeze the program, so waits are bounded by this.
inline constexpr DWORD kMaxIrIntervalMs = 5000;
constexpr DWORD ClampIrIntervalMs(DWORD ms) { return ms > kMaxIrIntervalMs ? kMaxIrIntervalMs : ms; }

}  // namespace zoutside::irblaster

// The blaster's interface: its four operations in this order. Texts are the caller's; the
// application name is "ZantiQuorvane", the device name the display name of the device the box
// feeds. Failures: E_INVALIDARG for a null or malformed argument, HRESULT_FROM_WIN32
// (ERROR_FILE_NOT_FOUND) for a device without settings or profile, HRESULT_FROM_WIN32
// (ERROR_NOT_FOUND) for a key the profile lacks, E_FAIL when the emitter
// could not send; nothing is sent unless every key of the request is known.
struct IZantiIrBlaster : IUnknown {
  // Loads nothing yet; S_OK (also when called again).
  virtual HRESULT Initialize() = 0;
  // Key text: digits (each sent in turn, "." the separator), "OK", "100", or empty for the
  // separator key; at most 16 characters; "100" is the profile's hundred key when it has one,
  // else three digits. A non-empty second text names one more key of the
  // profile (for example "STBRec"), sent after the first.
  virtual HRESULT SendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) = 0;
  virtual HRESULT SendPower(LPCWSTR application, LPCWSTR device) = 0;
  // step 0: channel up, 1: channel down; any other step is E_INVALIDARG.
  virtual HRESULT ChannelStep(LPCWSTR application, LPCWSTR device, LONG step) = 0;
};
DECLARE_INTERFACE_IID(IZantiIrBlaster, zoutside::irblaster::IID_IZantiIrBlaster);
