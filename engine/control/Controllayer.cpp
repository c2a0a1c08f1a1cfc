// Controllayer.cpp: construction and destruction, device loading and unloading, the device
// index and the hooks the guide family supplies.
#include "engine/control/Controllayer.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <utility>

#include "engine/core/InfoTracker.h"
#include "engine/device/CardDevice.h"
#include "engine/device/TVDeviceFactory.h"
#include "platform/base/Exception.h"
#include "platform/sys/KernelObject.h"
#include "platform/sys/Sync.h"

namespace ZANTITV::CONTROL {

using ZANTITV::DEVICE::TVDevice;
using ZANTITV::LOG::Logger;

namespace {

// Holds the named device mutex for one load or unload.
class DeviceMutexHold {
 public:
  explicit DeviceMutexHold(HANDLE mutex) : mutex_(mutex) {
    const DWORD wait = mutex_ ? WaitForSingleObject(mutex_, INFINITE) : WAIT_FAILED;
    owned_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
  }
  ~DeviceMutexHold() {
    if (owned_) ReleaseMutex(mutex_);
  }
  DeviceMutexHold(const DeviceMutexHold&) = delete;
  DeviceMutexHold& operator=(const DeviceMutexHold&) = delete;

 private:
  HANDLE mutex_;
  bool owned_ = false;
};

}  // namespace

Controllayer::Controllayer(const CString& guideFolder)
    : m_hDeviceMutex(CreateMutexW(nullptr, FALSE, L"ZantiInitDevice")),
      m_pLogger(ZANTITV::LOG::GetLogger(L"Controllayer")),
      m_EpgCachePath(std::filesystem::path(static_cast<LPCWSTR>(guideFolder)) / L"epg.dat") {
  LoadGuideCache(m_EpgCachePath.parent_path().wstring().c_str());
}

Controllayer::~Controllayer() {
  Logger::Debug(m_pLogger, L"[ENTRY]~Controllayer()");
  UnloadDevices();
  if (m_pAudioContext) FreeAudioCtrl(m_pAudioContext);
  m_pAudioContext = nullptr;
  m_pDefaultWaveOut = nullptr;
  SaveGuideCache(m_EpgCachePath.parent_path().wstring().c_str());
  ZANTITV::LOG::ReleaseLogger(m_pLogger);
  m_pLogger = nullptr;
  if (m_hDeviceMutex) CloseHandle(m_hDeviceMutex);
}


bool Controllayer::CheckDeviceIndex(int index) const {
  zplatform::sys::MutexLock lock(devicesLock_);
  return static_cast<unsigned>(index) < m_Devices.size();
}

TVDevice* Controllayer::CheckedDevice(int index) const {
  zplatform::sys::MutexLock lock(devicesLock_);
  return static_cast<unsigned>(index) < m_Devices.size() ? m_Devices[static_cast<size_t>(index)].get() : nullptr;
}

int Controllayer::DeviceCount() const {
  zplatform::sys::MutexLock lock(devicesLock_);
  return static_cast<int>(m_Devices.size());
}

int Controllayer::GetDeviceNum() const {
  Logger::Debug(m_pLogger, L"[ENTRY]GetDeviceNum");
  return DeviceCount();
}

CString Controllayer::GetDeviceName(int index) const {
  Logger::Debug(m_pLogger, L"[ENTRY]GetDeviceName");
  TVDevice* device = CheckedDevice(index);
  return device ? device->GetDeviceName() : CString();
}

CString Controllayer::GetDeviceDisplayName(int index) const {
  Logger::Debug(m_pLogger, L"[ENTRY]GetDeviceDisplayName");
  TVDevice* device = CheckedDevice(index);
  return device ? device->GetDeviceDisplayName() : CString();
}

int Controllayer::CreateDevice(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]CreateDevice");
  TVDevice* device = CheckedDevice(index);
  return device ? device->DeviceInitial(0) : 0;
}

void Controllayer::ReleaseDevice(int index) {
  if (TVDevice* device = CheckedDevice(index)) device->DeviceUninitial();
}

int Controllayer::LoadDevices(LPCWSTR nameFilter, LPCWSTR /*activeDevice*/) {
  Logger::Debug(m_pLogger, L"[ENTRY]LoadDevices");
  std::unique_ptr<ZANTITV::DEVICE::TVDeviceFactory> factory;
  try {
    factory = std::make_unique<ZANTITV::DEVICE::TVDeviceFactory>();
  } catch (const std::bad_alloc&) {
    CMemoryException(FALSE).ReportError();
    return 0;
  }
  Logger::Debug(m_pLogger, L"LoadDevices : Alloc device factory ok!!");
  DeviceMutexHold hold(m_hDeviceMutex);
  // The library is a fixed setting beside the program, never a path built from a system
  // folder that the environment could point elsewhere.
  std::vector<std::unique_ptr<TVDevice>> found = factory->CreateDevices(m_BoardtagPath, nameFilter);
  Logger::Debug(m_pLogger, L"LoadDevices : Detected Zantivo tv tuner cards : %d", static_cast<int>(found.size()));
  std::vector<CardInfo> loaded;
  {
    zplatform::sys::MutexLock lock(devicesLock_);
    for (const auto& device : m_Devices) {
      CardInfo card;
      device->GetCardInfo(&card);
      loaded.push_back(card);
    }
  }
  std::vector<CardInfo> named = loaded;  // and those this call adds
  for (auto& device : found) {
    if (nameFilter) NameSecondCardOfModel(device.get(), loaded, named);
    CardInfo card;
    device->GetCardInfo(&card);
    bool already = false;
    for (const CardInfo& other : loaded) already = already || card.IsSameCard(other);
    if (already || device->DeviceCreate() != 1 || device->DeviceInitial(0) != 1) {
      device->DeviceUninitial();
      continue;
    }
    if (nameFilter) device->DeviceUninitial();
    device->SetEPGCallback(&ControllayerGuide::EpgEventCallback, static_cast<ControllayerGuide*>(this));
    named.push_back(card);
    zplatform::sys::MutexLock lock(devicesLock_);
    m_Devices.push_back(std::move(device));
  }
  return 1;
}

// A card that arrives alone is named without the factory's pass over all cards, so a second
// card of a loaded model comes with the same device name and would count as loaded already.
// Its own display name tells it apart: it takes the smallest " #n" no loaded card of the model
// holds (a removed card leaves gaps, so counting the cards could repeat a name still loaded),
// the same for every entry of that card.
void Controllayer::NameSecondCardOfModel(TVDevice* device, const std::vector<CardInfo>& loaded,
                                         const std::vector<CardInfo>& named) {
  CardInfo card;
  device->GetCardInfo(&card);
  const CString name = card.GetDeviceName();
  const CString prefix = name + L" #";
  for (const CardInfo& other : loaded)
    if (other.GetDisplayName() == card.GetDisplayName()) return;  // the same card
  std::vector<int> taken;  // suffix numbers held by cards of this model; the bare name is 1
  for (const CardInfo& other : named) {
    const CString otherName = other.GetDeviceName();
    if (otherName != name && otherName.Find(prefix) != 0) continue;
    if (other.GetDisplayName() == card.GetDisplayName()) {
      device->SetDeviceName(otherName);  // another entry of this card came first
      return;
    }
    taken.push_back(otherName == name ? 1 : std::wcstol(otherName.Mid(prefix.GetLength()), nullptr, 10));
  }
  if (taken.empty()) return;
  int number = 2;
  while (std::find(taken.begin(), taken.end(), number) != taken.end()) ++number;
  CString suffix;
  suffix.Format(L" #%d", number);
  device->SetDeviceName(name + suffix);
}

std::unique_ptr<TVDevice> Controllayer::TakeDevice(size_t position) {
  zplatform::sys::MutexLock lock(devicesLock_);
  if (position >= m_Devices.size()) return nullptr;
  std::unique_ptr<TVDevice> device = std::move(m_Devices[position]);
  m_Devices.erase(m_Devices.begin() + static_cast<std::ptrdiff_t>(position));
  return device;
}

void Controllayer::UnloadDevices(int index) {
  Logger::Debug(m_pLogger, L"[ENTRY]UnloadDevices");
  DeviceMutexHold hold(m_hDeviceMutex);
  if (!CheckDeviceIndex(index)) return;
  StopGuideCollection(index);
  TakeDevice(static_cast<size_t>(index)).reset();
}

void Controllayer::UnloadDevices() {
  Logger::Debug(m_pLogger, L"[ENTRY]UnloadDevices");
  DeviceMutexHold hold(m_hDeviceMutex);
  // Index order, as one unload after another: each device's collection ends before it goes.
  while (CheckDeviceIndex(0)) {
    StopGuideCollection(0);
    TakeDevice(0).reset();
  }
}

void Controllayer::AddDevice(std::unique_ptr<TVDevice> device) {
  device->SetEPGCallback(&ControllayerGuide::EpgEventCallback, static_cast<ControllayerGuide*>(this));
  zplatform::sys::MutexLock lock(devicesLock_);
  m_Devices.push_back(std::move(device));
}

ZANTITV::DEVICE::CardDevice* Controllayer::AsCard(TVDevice* device) {
  return dynamic_cast<ZANTITV::DEVICE::CardDevice*>(device);
}

BOOL Controllayer::StoreWindow(HWND* out, HWND window) {
  if (out) *out = window;
  return window ? 1 : 0;
}

}  // namespace ZANTITV::CONTROL
