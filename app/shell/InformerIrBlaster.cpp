// InformerIrBlaster.cpp: CInformer's IR blaster side: the outside blaster object, its sends, and the
// per-device settings its configuration tool writes.
#include "app/shell/Informer.h"

#include <cwchar>

#include "engine/core/TextUtil.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/registry/RegKey.h"

namespace {

// "InputSource" is read into 100 bytes of UTF-16: a longer text does not fit and reads as 0.
constexpr int kMaxInputSourceLength = 100 / 2 - 1;

// Opens "<Device>\<device subkey>\<application>" for reading; false when a key is missing or
// the device name cannot name a subkey (empty, a separator, control characters).
bool OpenProgramKey(LPCWSTR application, LPCWSTR device, CRegKey* key) {
  const std::wstring subkey = zoutside::irblaster::DeviceSubkeyName(device ? device : L"");
  if (subkey.empty() || !application || !*application || std::wcschr(application, L'\\')) return false;
  const std::wstring path = std::wstring(zoutside::irblaster::kDeviceKey) + L"\\" + subkey + L"\\" + application;
  return key->Open(HKEY_CURRENT_USER, path.c_str(), KEY_READ) == ERROR_SUCCESS;
}

}  // namespace

// --- CInformer: the blaster object ---

int CInformer::InitIrBlaster() {
  using namespace zoutside::irblaster;
  if (!m_spIrBlaster) {
    IZantiIrBlaster* blaster = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                                reinterpret_cast<void**>(&blaster))))
      return 0;
    m_spIrBlaster.Attach(blaster);
    m_spIrBlaster->Initialize();
  }
  if (!LoadActiveDevice()) return 0;
  // The stored name, not the active name: the readers drop the instance tail themselves, and
  // dropping it twice would name another device.
  GetIrInputSource(m_strActiveId);
  GetDeviceInputSource(m_strActiveId);
  return 1;
}

void CInformer::ReleaseIrBlaster() { m_spIrBlaster.Release(); }

void CInformer::IrSendKey(LPCWSTR application, LPCWSTR device, LPCWSTR keyText, LPCWSTR secondText) {
  if (m_spIrBlaster) m_spIrBlaster->SendKey(application, device, keyText, secondText);
  m_strPendingKey.Empty();
  m_nPendingKeyState = 0;
}

void CInformer::IrSendPower(LPCWSTR application, LPCWSTR device) {
  if (m_spIrBlaster) m_spIrBlaster->SendPower(application, device);
  m_strPendingKey.Empty();
  m_nPendingKeyState = 0;
}

void CInformer::IrSendNumber(LPCWSTR application, LPCWSTR device, LONG step) {
  if (m_spIrBlaster) m_spIrBlaster->ChannelStep(application, device, step);
  m_nPendingKeyState = 0;
}

// --- CInformer: the blaster's settings ---

int CInformer::GetIrInputSource(LPCWSTR device) {
  m_nIrInputSource = 0;
  CRegKey key;
  CString text;
  if (!OpenProgramKey(zoutside::irblaster::kApplication, device, &key) ||
      key.QueryStringValue(L"InputSource", text) != ERROR_SUCCESS || text.GetLength() > kMaxInputSourceLength)
    return 0;
  const int source = StringToInt(text);
  if (source == 2 || source == 3 || source == 11 || source == 12) m_nIrInputSource = source;
  return m_nIrInputSource;
}

bool CInformer::ReadIrDword(LPCWSTR application, LPCWSTR device, LPCWSTR value, DWORD* out) {
  CRegKey key;
  return OpenProgramKey(application, device, &key) && key.QueryDWORDValue(value, *out) == ERROR_SUCCESS;
}

int CInformer::GetIrDigitCount(LPCWSTR application, LPCWSTR device) {
  DWORD digital = 0;
  if (!ReadIrDword(application, device, L"Digital", &digital)) return 0;
  return digital == 0 ? 2 : digital == 1 ? 3 : 4;
}

int CInformer::GetIrDisplayMode(LPCWSTR application, LPCWSTR device) {
  DWORD mode = 0;
  return ReadIrDword(application, device, L"DisplayMode", &mode) ? static_cast<int>(mode) : 0;
}

int CInformer::GetIrIntervalSpeed(LPCWSTR application, LPCWSTR device) {
  DWORD ms = 0;
  if (!ReadIrDword(application, device, L"IntervalSpeed", &ms)) return 0;
  return static_cast<int>(zoutside::irblaster::ClampIrIntervalMs(ms));
}

int CInformer::GetIrHundredKey(LPCWSTR application, LPCWSTR device) {
  DWORD hundred = 0;
  return ReadIrDword(application, device, L"HundredKey", &hundred) ? static_cast<int>(hundred) : 0;
}
