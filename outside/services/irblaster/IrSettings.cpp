// IrSettings.cpp: the registry keys and values of the blaster, read and written in one place.
#include "outside/services/irblaster/IrSettings.h"

#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrProfile.h"
#include "platform/base/Utf.h"
#include "platform/registry/Registry.h"

namespace zoutside::irblaster {
namespace {

constexpr size_t kMaxDeviceName = 200;
constexpr DWORD kMaxText = 1024;

class Key {
 public:
  ~Key() {
    if (h_) RegCloseKey(h_);
  }
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

bool ReadText(HKEY key, const wchar_t* name, std::wstring* out) {
  WCHAR buf[kMaxText / sizeof(WCHAR) + 1] = {};
  DWORD type = 0, size = sizeof buf - sizeof(WCHAR);
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return false;
  }
  *out = buf;
  return true;
}

LSTATUS WriteText(HKEY key, const wchar_t* name, const std::wstring& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
}

LSTATUS WriteDword(HKEY key, const wchar_t* name, DWORD v) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

bool GoodProgramValues(const ProgramDeviceSettings& p) {
  if (p.inputSource && *p.inputSource != 2 && *p.inputSource != 3 && *p.inputSource != 11 && *p.inputSource != 12) {
    return false;
  }
  return !p.intervalSpeed || *p.intervalSpeed <= kMaxIrIntervalMs;
}

bool GoodBlasterValues(const BlasterDeviceSettings& b) {
  if (b.profile.empty() || b.profile.size() > 64 || b.profile.find_first_of(L"/\\") != std::wstring::npos ||
      b.profile[0] == L'.') {
    return false;
  }
  if (b.emitter != L"journal" && b.emitter != L"lircd" && b.emitter != L"stb") return false;
  if (b.emitter == L"stb" && b.box.empty()) return false;
  if (!b.box.empty() && !IsIrName(zplatform::base::detail::WideToUtf8(b.box.c_str()))) return false;
  return b.lircdSocket.empty() || (b.lircdSocket[0] == L'/' && b.lircdSocket.size() < 108);
}

}  // namespace

std::wstring DeviceSubkeyName(std::wstring_view name) {
  if (name.empty() || name.size() > kMaxDeviceName) return std::wstring();
  for (wchar_t c : name) {
    if (c == L'\\' || c < 0x20 || c == 0x7F) return std::wstring();
  }
  if (name.back() != L'#') name = name.size() > 2 ? name.substr(0, name.size() - 2) : std::wstring_view();
  return std::wstring(name);
}

bool BlasterInstalled() {
  Key k;
  return RegOpenKeyExW(HKEY_CURRENT_USER, kBlasterKey, 0, KEY_READ, k.out()) == ERROR_SUCCESS;
}

bool ReadBlasterDeviceSettings(const std::wstring& subkey, BlasterDeviceSettings* out) {
  Key k;
  if (subkey.empty() ||
      RegOpenKeyExW(HKEY_CURRENT_USER, (std::wstring(kDeviceKey) + L"\\" + subkey).c_str(), 0, KEY_READ, k.out()) !=
          ERROR_SUCCESS) {
    return false;
  }
  BlasterDeviceSettings s;
  if (!ReadText(k.get(), L"Profile", &s.profile)) return false;
  if (!ReadText(k.get(), L"Emitter", &s.emitter)) s.emitter = L"journal";
  ReadText(k.get(), L"LircdSocket", &s.lircdSocket);
  if (s.emitter == L"stb") ReadText(k.get(), L"Box", &s.box);
  if (!GoodBlasterValues(s)) return false;
  *out = std::move(s);
  return true;
}

LSTATUS WriteDeviceSettings(std::wstring_view displayName, const BlasterDeviceSettings* blaster,
                            const ProgramDeviceSettings& program) {
  const std::wstring subkey = DeviceSubkeyName(displayName);
  if (subkey.empty() || !GoodProgramValues(program) || (blaster && !GoodBlasterValues(*blaster))) {
    return ERROR_INVALID_PARAMETER;
  }
  Key device, app;
  const std::wstring devicePath = std::wstring(kDeviceKey) + L"\\" + subkey;
  LSTATUS rc = RegCreateKeyExW(HKEY_CURRENT_USER, devicePath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                               device.out(), nullptr);
  if (rc == ERROR_SUCCESS) {
    rc = RegCreateKeyExW(device.get(), kApplication, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, app.out(), nullptr);
  }
  if (rc == ERROR_SUCCESS && blaster) {
    rc = WriteText(device.get(), L"Profile", blaster->profile);
    if (rc == ERROR_SUCCESS) rc = WriteText(device.get(), L"Emitter", blaster->emitter);
    if (rc == ERROR_SUCCESS && !blaster->lircdSocket.empty()) rc = WriteText(device.get(), L"LircdSocket", blaster->lircdSocket);
    if (rc == ERROR_SUCCESS && !blaster->box.empty()) rc = WriteText(device.get(), L"Box", blaster->box);
  }
  // "InputSource" is text holding the number, as the program reads it.
  if (rc == ERROR_SUCCESS && program.inputSource) rc = WriteText(app.get(), L"InputSource", std::to_wstring(*program.inputSource));
  const struct {
    const wchar_t* name;
    const std::optional<DWORD>& value;
  } dwords[] = {{L"Digital", program.digital},
                {L"DisplayMode", program.displayMode},
                {L"IntervalSpeed", program.intervalSpeed},
                {L"HundredKey", program.hundredKey}};
  for (const auto& d : dwords) {
    if (rc == ERROR_SUCCESS && d.value) rc = WriteDword(app.get(), d.name, *d.value);
  }
  if (rc == ERROR_SUCCESS) rc = RegFlushKey(device.get());
  return rc;
}

}  // namespace zoutside::irblaster
