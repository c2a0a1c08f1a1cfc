// IrBlaster.cpp: the four operations over settings, profile and emitter.
#include "outside/services/irblaster/IrBlaster.h"

#include "outside/common/ProgramFolder.h"
#include "outside/common/TextLines.h"
#include "outside/services/irblaster/IrBlasterTrace_private.h"
#include "outside/services/irblaster/IrProfile.h"
#include "outside/services/irblaster/JournalEmitter.h"
#include "outside/services/irblaster/LircdEmitter.h"
#include "outside/services/irblaster/SetTopBoxEmitter.h"
#include "platform/base/Utf.h"
#include "platform/com/ComPtr.h"

namespace zoutside::irblaster {
namespace {

// Turns a client's request into key names, looks them up in the device's profile and passes them
// to an emitter one by one. SendKey, SendPower and ChannelStep all end in Send, which needs the
// settings first, as they name both the profile and the emitter. SendKey may call Send twice, for
// a profile without a hundred key. Nothing is emitted until the whole list is resolved.
constexpr size_t kMaxKeyText = 16;

// A null text becomes an empty one, which is why SendKey accepts a null secondText.
std::string Narrow(LPCWSTR s) { return zplatform::base::detail::WideToUtf8(s ? s : L""); }

}  // namespace

bool KeysOfText(std::wstring_view text, bool hasHundredKey, std::vector<std::string>* keys) {
  if (text.size() > kMaxKeyText) return false;
  // Must come before the digit loop, which would accept an empty text with no keys at all, and
  // Send would then report success without sending.
  if (text.empty()) {
    keys->push_back("SEP");
    return true;
  }
  if (text == L"OK") {
    keys->push_back("OK");
    return true;
  }
  // Only the exact text counts: "1100" goes out as the digits 1, 1, 0, 0.
  if (text == L"100" && hasHundredKey) {
    keys->push_back("100");
    return true;
  }
  // Gathered apart so that a text such as "12a" leaves *keys as it was.
  std::vector<std::string> out;
  for (wchar_t c : text) {
    if (c >= L'0' && c <= L'9') out.push_back(std::string(1, static_cast<char>(c)));
    else if (c == L'.') out.push_back("SEP");
    else return false;
  }
  keys->insert(keys->end(), out.begin(), out.end());
  return true;
}

CIrBlaster::CIrBlaster(std::string profileFolder)
    : profileFolder_(profileFolder.empty() ? zoutside::common::ProgramFolder() + "/irblaster" : std::move(profileFolder)) {}

HRESULT CIrBlaster::Initialize() { return S_OK; }

std::unique_ptr<IrEmitter> CIrBlaster::EmitterFor(const BlasterDeviceSettings& settings) const {
  if (settings.emitter == L"stb") return std::make_unique<CSetTopBoxEmitter>(Narrow(settings.box.c_str()));
  if (settings.emitter == L"lircd") {
    return std::make_unique<CLircdEmitter>(settings.lircdSocket.empty() ? kDefaultLircdSocket
                                                                        : Narrow(settings.lircdSocket.c_str()));
  }
  // Any other emitter name, an empty one included, ends up at the journal.
  return std::make_unique<CJournalEmitter>();
}

HRESULT CIrBlaster::Send(LPCWSTR application, LPCWSTR device, const std::vector<std::string>& keys) {
  // The application name is checked but not used further; the settings are found by the device
  // alone.
  if (!application || !*application || !device) return E_INVALIDARG;
  const std::wstring subkey = DeviceSubkeyName(device);
  if (subkey.empty()) return E_INVALIDARG;
  BlasterDeviceSettings settings;
  IrProfile profile;
  if (!ReadBlasterDeviceSettings(subkey, &settings) ||
      !LoadIrProfile(profileFolder_ + "/" + Narrow(settings.profile.c_str()), &profile)) {
    ZIRBLASTER_TRACE("no settings or profile for \"%s\"", Narrow(subkey.c_str()).c_str());
    return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  }
  // Every key must be known before the first goes out: half a channel number is worse than none.
  std::vector<IrKey> out;
  for (const std::string& k : keys) {
    const auto it = profile.keys.find(k);
    // SendKey relies on this code being distinct from the one for missing settings: only this one
    // makes it try again.
    if (it == profile.keys.end()) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    out.push_back({Narrow(subkey.c_str()), k, profile.remote, it->second.button, it->second.code});
  }
  const auto emitter = EmitterFor(settings);
  for (const IrKey& key : out) {
    // Stops at the first failure; keys emitted before it are not taken back.
    if (!emitter->Emit(key)) return E_FAIL;
  }
  return S_OK;
}

HRESULT CIrBlaster::SendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) {
  if (!keyText) return E_INVALIDARG;
  // Whether the profile has a hundred key is known only with the profile: try it first.
  std::vector<std::string> keys;
  const std::string second = Narrow(secondText);
  if (!second.empty() && !IsIrName(second)) return E_INVALIDARG;
  if (!KeysOfText(keyText, true, &keys)) return E_INVALIDARG;
  if (!second.empty()) keys.push_back(second);
  HRESULT hr = Send(application, device, keys);
  // keys is never empty here, since KeysOfText adds at least one key when it succeeds. If the
  // second key was the unknown one, the retry fails the same way and still sends nothing.
  if (hr == HRESULT_FROM_WIN32(ERROR_NOT_FOUND) && keys.front() == "100") {
    // KeysOfText appends, so without this the list would keep "100" in front of the digits.
    keys.clear();
    KeysOfText(keyText, false, &keys);
    if (!second.empty()) keys.push_back(second);
    hr = Send(application, device, keys);
  }
  return hr;
}

HRESULT CIrBlaster::SendPower(LPCWSTR application, LPCWSTR device) { return Send(application, device, {"POWER"}); }

HRESULT CIrBlaster::ChannelStep(LPCWSTR application, LPCWSTR device, LONG step) {
  if (step != 0 && step != 1) return E_INVALIDARG;
  return Send(application, device, {step == 0 ? "CHUP" : "CHDOWN"});
}

HRESULT CreateIrBlaster(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!BlasterInstalled()) return REGDB_E_CLASSNOTREG;
  CComPtr<IZantiIrBlaster> blaster;
  // Attach takes over the new object's first reference, and QueryInterface gives the caller one of
  // its own. If riid is not supported, the release of blaster frees the object.
  blaster.Attach(new CIrBlaster());
  return blaster->QueryInterface(riid, ppv);
}

}  // namespace zoutside::irblaster
