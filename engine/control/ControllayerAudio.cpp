// ControllayerAudio.cpp: the layer's operations over the audio endpoint library and the audio
// inputs of the devices.
#include "engine/control/Controllayer.h"

#include <algorithm>
#include <cwchar>

namespace ZANTITV::CONTROL {

using ZANTITV::DEVICE::TVDevice;
using ZANTITV::LOG::Logger;

namespace {

// A null on either side makes the names unequal, even null against null, so an unnamed device or
// control is never matched and wcscmp is never handed a null.
bool SameName(LPCWSTR a, LPCWSTR b) { return a && b && std::wcscmp(a, b) == 0; }

// Each wave-in (or wave-out) device named deviceName, opened, in list order.
template <typename Visit>
void ForEachNamedDevice(AudioCtrlContext* context, bool waveOut, LPCWSTR deviceName, Visit visit) {
  // Names need not be unique, so the walk goes on past the first match until visit returns true. A
  // device that fails to open is passed over without visit being called.
  if (!context) return;
  const int count = waveOut ? GetAudioWaveOutDeviceNum(context) : GetAudioWaveInDeviceNum(context);
  for (int i = 0; i < count; ++i) {
    LPCWSTR name = waveOut ? GetAudioWaveOutDeviceName(context, i) : GetAudioWaveInDeviceName(context, i);
    if (!SameName(name, deviceName)) continue;
    AudioEndpoint* device =
        waveOut ? OpenAudioWaveOutDevice(context, i, nullptr, nullptr) : OpenAudioWaveInDevice(context, i);
    if (device && visit(device)) return;
  }
}

// Null names are skipped, so a position in the list can differ from the library's device index:
// with device 1 of 0-2 unnamed, device 2 adds the second name.
void AppendDeviceNames(AudioCtrlContext* context, bool waveOut, std::vector<CString>* names) {
  if (!context || !names) return;
  const int count = waveOut ? GetAudioWaveOutDeviceNum(context) : GetAudioWaveInDeviceNum(context);
  for (int i = 0; i < count; ++i)
    if (LPCWSTR name = waveOut ? GetAudioWaveOutDeviceName(context, i) : GetAudioWaveInDeviceName(context, i))
      names->push_back(name);
}

// The first control named lineName on a device of that name that opens, read; 0 when none.
int ReadNamedControl(AudioCtrlContext* context, bool waveOut, LPCWSTR deviceName, LPCWSTR lineName, int* volume) {
  int result = 0;
  ForEachNamedDevice(context, waveOut, deviceName, [&](AudioEndpoint* device) {
    const int controls = GetMixorelNum(device);
    for (int c = 0; c < controls; ++c) {
      if (!SameName(GetMixorelName(device, c), lineName)) continue;
      AudioLineControl* control = OpenMixorel(device, c, nullptr, 0);
      // A control that fails to open does not end the search; a later control of the same name, or
      // a later device, may still answer.
      if (!control) continue;
      int percent = 0;
      result = GetAudioCtrlVolume(control, &percent);
      // The caller's volume is written only on result 1, so on failure it keeps its earlier value.
      if (result == 1 && volume) *volume = percent;
      // Ends the search even when the read failed; the failed result is then what the caller gets.
      return true;
    }
    return false;
  });
  return result;
}

}  // namespace

int Controllayer::CreadSoundControl(HWND window, UINT message, LPCWSTR displayName, LPCWSTR iconPath) {
  Logger::Debug(m_pLogger, L"[ENTRY]CreadSoundControl");
  if (m_pAudioContext) return 1;  // made once; a second call would leak the first context
  m_pAudioContext = InitAudioCtrl();
  // The context is still null here, so a later call tries again. Once a context exists, later
  // calls return early, even if no default device was opened, and their window and message are
  // ignored.
  if (!m_pAudioContext) return 1;
  m_pDefaultWaveOut = OpenAudioWaveOutDefaultDevice(m_pAudioContext, displayName, iconPath);
  if (m_pDefaultWaveOut) SetAudioWaveOutNotifyHandle(m_pDefaultWaveOut, window, message);
  return 1;
}

int Controllayer::ReadDefaultVolume() {
  int percent = 0;
  // The leading :: is needed because the member GetAudioVolume hides the library function of that
  // name. -1 keeps failure apart from a true volume of 0.
  if (!m_pDefaultWaveOut || !::GetAudioVolume(m_pDefaultWaveOut, &percent)) return -1;
  return percent;
}

int Controllayer::GetAudioVolume() {
  Logger::Debug(m_pLogger, L"[ENTRY]GetAudioVolume");
  return ReadDefaultVolume();
}

int Controllayer::AddAudioVolume(int delta) {
  Logger::Debug(m_pLogger, L"[ENTRY]AddAudioVolume");
  int v = ReadDefaultVolume();
  if (v < 0) return 0;
  // Clamps to 0-100: from 95, +10 gives 100; from 30, -10 gives 20 and -50 gives 0. The negation
  // is done in long long because the lowest int has no positive int counterpart.
  if (delta > 0)
    v = std::min(v + delta, 100);
  else
    v = v > -static_cast<long long>(delta) ? v + delta : 0;
  // CheckedDevice returns null past the last index, which ends the loop. It locks the list per
  // lookup, so the lock is not held during SetCaptureVolume.
  for (int i = 0; TVDevice* device = CheckedDevice(i); ++i)
    if (ZANTITV::DEVICE::TVDeviceState* state = device->GetCurrentState()) state->SetCaptureVolume(v);
  return ::SetAudioVolume(m_pDefaultWaveOut, static_cast<UINT>(v));
}

void Controllayer::GetWaveInAudioDeviceNames(std::vector<CString>* names) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveInAudioDeviceNames");
  AppendDeviceNames(m_pAudioContext, false, names);
}

void Controllayer::GetWaveOutAudioDeviceNames(std::vector<CString>* names) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveOutAudioDeviceNames");
  AppendDeviceNames(m_pAudioContext, true, names);
}

void Controllayer::GetWaveInAudioDeviceInputs(LPCWSTR deviceName, std::vector<CString>* inputs, int* selection) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveInAudioDeviceInputs");
  // Set before the search, so the selection is 0 even without a context or a matching device.
  if (selection) *selection = 0;
  ForEachNamedDevice(m_pAudioContext, false, deviceName, [&](AudioEndpoint* device) {
    // Only the first control's name is reported for a wave-in device, unlike the wave-out version,
    // which lists them all.
    if (GetMixorelNum(device) > 0 && inputs)
      if (LPCWSTR name = GetMixorelName(device, 0)) inputs->push_back(name);
    return false;
  });
}

void Controllayer::GetWaveOutAudioDeviceInputs(LPCWSTR deviceName, std::vector<CString>* inputs) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveOutAudioDeviceInputs");
  ForEachNamedDevice(m_pAudioContext, true, deviceName, [&](AudioEndpoint* device) {
    const int controls = GetMixorelNum(device);
    for (int c = 0; c < controls && inputs; ++c)
      if (LPCWSTR name = GetMixorelName(device, c)) inputs->push_back(name);
    // Returning false keeps the walk going, so the controls of several devices sharing the name
    // land in one list.
    return false;
  });
}

int Controllayer::GetWaveInAudioDeviceVolume(LPCWSTR deviceName, LPCWSTR lineName, int* volume) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveInAudioDeviceVolume");
  return ReadNamedControl(m_pAudioContext, false, deviceName, lineName, volume);
}

int Controllayer::GetWaveOutAudioDeviceVolume(LPCWSTR deviceName, LPCWSTR controlName, int* volume) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetWaveOutAudioDeviceVolume");
  return ReadNamedControl(m_pAudioContext, true, deviceName, controlName, volume);
}

int Controllayer::GetAudioDefaultDeviceName(int playback, LPWSTR buffer128) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetAudioDefaultDeviceName");
  if (!m_pAudioContext || !buffer128) return 0;
  // The address passed is that of this function's own copy of the pointer, so the caller's pointer
  // cannot change; 128 is the capacity the caller must provide.
  return GetAudioCtrlDefaultDeviceName(m_pAudioContext, playback != 0, &buffer128, 128);
}

int Controllayer::GetAudioInputCount(int index, LONG* count) {
  Logger::Debug(m_pLogger, L"[ENTRY]GetAudioInputCount");
  // This index counts the layer's loaded tuner devices, not audio endpoints, so the call works
  // without an audio context. Outside the list the answer is 0 and count is left untouched.
  TVDevice* device = CheckedDevice(index);
  return device ? device->GetAudioInputCount(count) : 0;
}

int Controllayer::GetAudioInputName(int index, LONG input, LPWSTR name128) {
  TVDevice* device = CheckedDevice(index);
  return device ? device->GetAudioInputName(input, name128) : 0;
}

}  // namespace ZANTITV::CONTROL
