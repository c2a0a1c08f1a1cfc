// Controllayer.h: the engine's single entry for the interface side: loads the tuner devices,
// names each by its index, carries every operation to the device, its state or the audio
// endpoint library, and keeps the 3D settings that every new state receives.
// Controllayer: one per program run, made and deleted by the control object. Its operations run
// on the caller's thread (UI, device-initialisation and conditional-access threads); loading and
// unloading hold the named mutex "ZantiInitDevice", so that a load and an unload (also of another
// process of this user) never overlap. The list itself is guarded by devicesLock_, so a hot-plug
// load never moves it under a reader on another thread; a device is deleted outside that lock,
// after its guide collection ended, and only on the thread that runs the operations. Every
// operation that takes
// a device index tests it, also those whose callers are trusted to pass a loaded device's index.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/Mixorel.h"
#include "engine/control/ControllayerDirect.h"
#include "engine/control/ControllayerDiseqc.h"
#include "engine/control/ControllayerDxva.h"
#include "engine/control/ControllayerGuide.h"
#include "engine/control/ControllayerText.h"
#include "engine/control/LayerDevices.h"
#include "engine/control/LayerOperationTable.h"
#include "engine/core/CardInfo.h"
#include "engine/core/CommParams.h"
#include "engine/core/Logger.h"
#include "engine/core/device/InSourceEntry.h"
#include "engine/core/device/TVDevice.h"
#include "engine/core/device/TVDeviceState.h"
#include "outside/engine/boundary/Records.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"
#include "platform/sys/ThreadSafety.h"

class CEpgEntry;

namespace ZANTITV::PROGRAM {
class BaseProgramInfo;
struct WmfProfileInfo;
}  // namespace ZANTITV::PROGRAM

namespace ZANTITV::DEVICE {
class CardDevice;
}

namespace ZANTITV::CONTROL {

using zoutside::engine::RecordParamsBytes;
using zoutside::engine::TimeShiftBlockBytes;

class Controllayer : public LayerDevices,
                     public ControllayerGuide,
                     public ControllayerDiseqc,
                     public ControllayerDxva,
                     public ControllayerText,
                     public ControllayerDirect {
 public:
  // guideFolder: where the guide cache "epg.dat" is kept (read here, written at destruction).
  explicit Controllayer(const CString& guideFolder);
  // Unloads every device, frees the audio context, writes the guide cache.
  virtual ~Controllayer();
  Controllayer(const Controllayer&) = delete;
  Controllayer& operator=(const Controllayer&) = delete;

  // --- devices and their index ---
  // True when index is below the number of loaded devices (compared unsigned); no entry line.
  virtual bool CheckDeviceIndex(int index) const;
  // Appends the cards found now that are not loaded yet, created and initialised; with a name
  // filter (a card that arrived while running) only cards whose display name it contains, and
  // those are left uninitialised for CreateDevice. 1, also when none was added; 0 only when
  // the factory cannot be made. activeDevice is accepted and not used.
  virtual int LoadDevices(LPCWSTR nameFilter, LPCWSTR activeDevice);
  // Deletes the device at index (its guide collection stopped first); later devices move down
  // by one. An index outside the list does nothing.
  virtual void UnloadDevices(int index);
  virtual void UnloadDevices();
  // The audio context and the default wave-out device, whose volume and mute changes are posted
  // to window with message. 1 in every case; without a context the volume operations stay off.
  virtual int CreadSoundControl(HWND window, UINT message, LPCWSTR displayName, LPCWSTR iconPath);
  virtual int GetDeviceNum() const;
  // "" for an index that fails the test.
  virtual CString GetDeviceName(int index) const;
  virtual CString GetDeviceDisplayName(int index) const;
  // Initialises a loaded device (DeviceInitial 0) and answers its result; 0 outside the list.
  int CreateDevice(int index);
  // Uninitialises a loaded device, which stays in the list; nothing outside the list.
  void ReleaseDevice(int index);

  // --- the operation table (LayerOperationTable.h), in interface order ---
#define ZC_DECLARE_F(R, Name, Target, tag, types, log) virtual R Name(ZC_PARAMS types);
#define ZC_DECLARE_C(R, Name, tag, types, log, expr) virtual R Name(ZC_PARAMS types);
#define ZC_DECLARE_H(R, Name, types) virtual R Name(ZC_PARAMS types);
  ZANTI_LAYER_OPERATIONS(ZC_DECLARE_F, ZC_DECLARE_F, ZC_DECLARE_C, ZC_DECLARE_H)
#undef ZC_DECLARE_F
#undef ZC_DECLARE_C
#undef ZC_DECLARE_H

  // No entry line: the window and class names of the layer.
  virtual CString GetWinName() const { return L"ControllayerWin"; }
  virtual CString GetClassName() const { return L"Controllayer"; }

  // --- the audio endpoint library ---
  // The default wave-out device's volume 0-100; -1 without one or when the library fails.
  virtual int GetAudioVolume();
  // Moves the volume by delta within 0-100, hands it to every device's state first, and answers
  // the library's result; 0 without a default device.
  virtual int AddAudioVolume(int delta);
  // Lists are appended to (never cleared); nothing without an audio context.
  virtual void GetWaveInAudioDeviceNames(std::vector<CString>* names);
  virtual void GetWaveInAudioDeviceInputs(LPCWSTR deviceName, std::vector<CString>* inputs, int* selection);
  virtual int GetWaveInAudioDeviceVolume(LPCWSTR deviceName, LPCWSTR lineName, int* volume);
  virtual void GetWaveOutAudioDeviceNames(std::vector<CString>* names);
  virtual void GetWaveOutAudioDeviceInputs(LPCWSTR deviceName, std::vector<CString>* inputs);
  virtual int GetWaveOutAudioDeviceVolume(LPCWSTR deviceName, LPCWSTR controlName, int* volume);
  // buffer128: at least 128 characters; playback nonzero asks for the playback device.
  virtual int GetAudioDefaultDeviceName(int playback, LPWSTR buffer128);
  virtual int GetAudioInputCount(int index, LONG* count);
  virtual int GetAudioInputName(int index, LONG input, LPWSTR name128);  // no entry line

  // --- LayerDevices ---
  ZANTITV::DEVICE::TVDevice* CheckedDevice(int index) const override;
  int DeviceCount() const override;  // GetDeviceNum without its entry line
  ZANTITV::LOG::Logger* LayerLogger() const override { return m_pLogger; }

  // The guide cache file, formed from the folder given at construction.
  const std::filesystem::path& GuideCachePath() const { return m_EpgCachePath; }
  // The card-identification library LoadDevices asks (a setting, never from outside input).
  void SetBoardtagLibraryPath(const CString& path) { m_BoardtagPath = path; }
  // Appends a device made elsewhere (a simulated card), as LoadDevices would after its checks.
  void AddDevice(std::unique_ptr<ZANTITV::DEVICE::TVDevice> device);
  AudioCtrlContext* AudioContext() const { return m_pAudioContext; }

 protected:
  // The families reach the devices through the layer itself.
  const LayerDevices& Devices() const override { return *this; }
  // Stops the guide collection of the device at index and returns when it has ended.
  virtual void StopGuideCollection(int index) { CancelEPGThread(index); }
  // After a digital programme was tuned: select (or make) its guide list and, with startGuide,
  // start collecting for the device at index.
  virtual void SelectGuideForProgram(int index, const ZANTITV::PROGRAM::BaseProgramInfo& program, BOOL startGuide) {
    ControllayerGuide::SelectGuideForProgram(index, program, startGuide);
  }

  AudioEndpoint* MainOutput() const override { return m_pDefaultWaveOut; }

 private:
  static ZANTITV::DEVICE::CardDevice* AsCard(ZANTITV::DEVICE::TVDevice* device);
  static BOOL StoreWindow(HWND* out, HWND window);
  static LONG ValueOf(const LONG* value) { return value ? *value : 0; }
  // The default wave-out device's volume, or -1.
  int ReadDefaultVolume();
  void NameSecondCardOfModel(ZANTITV::DEVICE::TVDevice* device, const std::vector<CardInfo>& loaded,
                             const std::vector<CardInfo>& named);
  // Takes the device at position out of the list (the caller deletes it).
  std::unique_ptr<ZANTITV::DEVICE::TVDevice> TakeDevice(size_t position);

  HANDLE m_hDeviceMutex = nullptr;  // "ZantiInitDevice"
  ZANTITV::LOG::Logger* m_pLogger = nullptr;
  AudioCtrlContext* m_pAudioContext = nullptr;
  AudioEndpoint* m_pDefaultWaveOut = nullptr;  // owned by the audio context
  std::filesystem::path m_EpgCachePath;
  CString m_BoardtagPath = L"Boardtag.dll";
  mutable zplatform::sys::Mutex devicesLock_;
  std::vector<std::unique_ptr<ZANTITV::DEVICE::TVDevice>> m_Devices GUARDED_BY(devicesLock_);
};

}  // namespace ZANTITV::CONTROL
