// TVDeviceFactory.cpp: enumeration, identification, probing, the naming and merging passes and
// the class choice.
#include "engine/device/TVDeviceFactory.h"

#include <new>
#include <optional>

#include "engine/core/DeviceContract.h"
#include "engine/core/InfoTracker.h"
#include "engine/device/DeviceClasses.h"
#include "outside/engine/boundary/BoardtagLibrary.h"
#include "outside/engine/boundary/CaptureInterfaces.h"
#include "outside/engine/boundary/HardwareInterfaces.h"
#include "outside/engine/boundary/PointerSlot.h"
#include "platform/base/Exception.h"
#include "platform/com/ClassTable.h"
#include "platform/sys/CodePage.h"

namespace ZANTITV::DEVICE {

using ZANTITV::LOG::Logger;

namespace {

constexpr LONG kNameSize = 128;

// An engine name (cut at its buffer, terminated) as wide text.
CString WideOf(char (&name)[kNameSize]) {
  // Must come before the conversion, which is told to read up to the terminator (length -1) and
  // would otherwise run past a completely filled buffer.
  name[kNameSize - 1] = 0;
  WCHAR wide[kNameSize] = {};
  // A failed conversion may leave partial text behind, so the name is made empty instead.
  if (MultiByteToWideChar(CP_ACP, 0, name, -1, wide, kNameSize) == 0) wide[0] = 0;
  wide[kNameSize - 1] = 0;
  return CString(wide);
}

// Accepts a partly filled array and sets each released slot to null, so a second call does
// nothing.
void ReleaseFilters(IUnknown* (&filters)[5]) {
  for (IUnknown*& f : filters)
    if (f) f->Release(), f = nullptr;
}

// Takes its argument by value because MakeUpper changes the string in place; the caller's text
// stays as it is.
CString Upper(CString text) { return text.MakeUpper(); }

// The entries after i whose device name is name, in order.
template <typename F>
void ForLaterWithName(std::vector<std::unique_ptr<CardInfo>>& list, size_t i, const CString& name, F each) {
  // Each name is compared only when its turn comes, so the callback may rename the entry it is
  // given without disturbing the walk.
  for (size_t j = i + 1; j < list.size(); ++j)
    if (list[j]->GetDeviceName() == name) each(*list[j]);
}

// Device names repeated across cards of one model get " #2", " #3"; a multi-entry card's
// other entries get the same suffix.
void NameAcrossCards(std::vector<std::unique_ptr<CardInfo>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    int counter = 2;
    // A copy, because the comparisons below need the name as it was before any renaming. Three
    // cards called "X" become "X", "X #2" and "X #3", and when the outer loop reaches "X #2" it
    // finds no more matches.
    const CString name = list[i]->GetDeviceName();
    const CString display = list[i]->GetDisplayName();
    for (size_t j = i + 1; j < list.size(); ++j) {
      CardInfo& other = *list[j];
      // Entries with the same display name belong to the same card and are left for
      // NameWithinCards.
      if (other.GetDeviceName() != name || other.GetDisplayName() == display) continue;
      CString suffix;
      suffix.Format(L" #%d", counter++);
      other.SetDeviceName(other.GetDeviceName() + suffix);
      if (!other.IsMultiEntryCard()) continue;
      // Searches the whole list for the card's other entries. The one just renamed no longer
      // matches name, so it doesn't get the suffix twice, and the counter rises once per card, not
      // per entry.
      for (auto& entry : list)
        if (entry->GetDeviceName() == name && entry->GetDisplayName() == other.GetDisplayName())
          entry->SetDeviceName(entry->GetDeviceName() + suffix);
    }
  }
}

// With counter 2 the display name gets "$2" and the device name " -2".
void AppendPart(CardInfo& entry, int counter) {
  CString display, device;
  display.Format(L"$%d", counter);
  device.Format(L" -%d", counter);
  entry.SetDisplayName(entry.GetDisplayName() + display);
  entry.SetDeviceName(entry.GetDeviceName() + device);
}

// Entries of one multi-entry card: merged under a leader, or told apart by "$n" and " -n".
void NameWithinCards(std::vector<std::unique_ptr<CardInfo>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    CardInfo& first = *list[i];
    if (!first.IsMultiEntryCard()) continue;
    const CString name = first.GetDeviceName();
    // The device name alone identifies entries of the same card here, because NameAcrossCards has
    // already made the names of different cards differ.
    size_t j = i + 1;
    while (j < list.size() && list[j]->GetDeviceName() != name) ++j;
    if (j == list.size()) continue;
    CardInfo& second = *list[j];
    const bool mergeable = TVDeviceFactory::CanMergeCards(first, second) != 0;
    int counter = 2;
    if (mergeable) {
      first.SetMergeFlags(1, 1);
      second.SetMergeFlags(1, second.GetMergeFlag());
    } else {
      // Three entries called "X" end up as "X -1", "X -2" and "X -3". Since all of them are
      // renamed, later rounds of the outer loop find no partner and number nothing again.
      first.SetDeviceName(first.GetDeviceName() + L" -1");
      first.SetDisplayName(first.GetDisplayName() + L"$1");
      AppendPart(second, counter++);
    }
    // Starts after the second entry, which is already handled, and searches with the saved name
    // because first may have been renamed above.
    ForLaterWithName(list, j, name, [&](CardInfo& later) {
      if (mergeable) later.SetMergeFlags(1, later.GetMergeFlag());
      else AppendPart(later, counter++);
    });
  }
}

}  // namespace

TVDeviceFactory::TVDeviceFactory() : m_pLogger(ZANTITV::LOG::GetLogger(L"TVDeviceFactory")) {}

TVDeviceFactory::~TVDeviceFactory() { ZANTITV::LOG::ReleaseLogger(m_pLogger); }

// Two entries can merge only if no kind of input occurs in both. Analog TV with composite fits
// DVB-T, giving 1; two entries that both have DVB-T give 0.
BOOL TVDeviceFactory::CanMergeCards(const CardInfo& a, const CardInfo& b) {
  if (a.HasAnalogTV() && b.HasAnalogTV()) return 0;
  const bool shared = (a.HasComposite() && b.HasComposite()) || (a.HasSVideo() && b.HasSVideo()) ||
                      (a.HasComponent() && b.HasComponent()) || (a.HasDVBT() && b.HasDVBT()) ||
                      (a.HasDVBC() && b.HasDVBC()) || (a.HasDVBS() && b.HasDVBS()) ||
                      (a.HasATSC() && b.HasATSC()) || (a.HasDMBTH() && b.HasDMBTH());
  return shared ? 0 : 1;
}

// The order of the tests decides for entries with several systems: analog with DVB-T and ATSC
// becomes HybridTV, and analog with ATSC and DVB-S becomes CATSCHybridTV. The combined classes
// must be tested before the plain ones, or AnalogTV would take them. An entry that fits no class
// gives null, which CreateDevices leaves out.
std::unique_ptr<TVDevice> MakeDeviceOfClass(const CardInfo& e) {
  const bool analog = e.HasAnalogSource() != 0;
  const bool terrestrial = e.HasDVBT() || e.HasDMBTH();
  if (analog && terrestrial) return std::make_unique<HybridTV>(e);
  if (e.HasATSC() && analog) return std::make_unique<CATSCHybridTV>(e);
  if (terrestrial) return std::make_unique<DigitalTV>(e);
  if (e.HasDVBS() && analog) return std::make_unique<CDVBSHybridTV>(e);
  if (analog) return std::make_unique<AnalogTV>(e);
  if (e.HasATSC()) return std::make_unique<CATSCTV>(e);
  if (e.HasDVBS()) return std::make_unique<CDVBSTV>(e);
  return nullptr;
}

// Opens the device briefly to read its hardware record into entry. Returns 1 only if a record was
// stored, and every path releases the filters it received.
BOOL TVDeviceFactory::ProbeDevice(CardInfo* entry) {
  const CString name = entry->GetName();  // held: the lines below use it after the call
  CComPtr<IVideoDeviceEnum> devices;
  if (FAILED(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))) ||
      !devices) {
    Logger::Error(m_pLogger, L"DeviceCreate Failed At CoCreateInstance(CLSID_ZantivoGraphMaster) : %s",
                  name.GetString());
    return 0;
  }
  IUnknown* filters[5] = {};
  char probeName[kNameSize] = {};
  // The entry counts from 0 and the engine from 1, so the entry with index 0 asks for device 1.
  const HRESULT probed = devices->ProbeVideoDeviceFilters(entry->GetIndex() + 1, filters, probeName, kNameSize);
  devices.Release();
  if (FAILED(probed)) {
    // A failed probe may still have filled some of the five slots, so those are released as well.
    ReleaseFilters(filters);
    Logger::Error(m_pLogger, L"%s(%d) device failed at \"GetVideoDeviceFilters\"", name.GetString(), entry->GetIndex());
    return 0;
  }
  probeName[kNameSize - 1] = 0;
  Logger::Debug(m_pLogger, L"Temp Builded %d Device", entry->GetIndex());

  CComPtr<IZantiApi> api;
  if (FAILED(CoCreateInstance(CLSID_ZantiAPI, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&api))) || !api) {
    ReleaseFilters(filters);
    return 0;
  }
  char display[kNameSize] = {};
  // The conversion fails if the name doesn't fit into 128 bytes, and an empty name is then passed
  // on.
  if (WideCharToMultiByte(CP_ACP, 0, entry->GetDisplayName(), -1, display, kNameSize, nullptr, nullptr) == 0)
    display[0] = 0;
  display[kNameSize - 1] = 0;
  DWORD slots[5];
  for (int i = 0; i < 5; ++i) slots[i] = PutPointerSlot32(filters[i]);
  bool read = false;
  if (SUCCEEDED(api->HWInitEx(probeName, display, slots))) {
    CComPtr<IHardwareInfoEx> ex;
    HardwareRecordBytes record;
    DWORD wordB = 0, wordC = 0;
    // The extended interface is tried first because it also gives capability words B and C. If it
    // is missing or fails, the plain call below reads the record and leaves those two words unset.
    if (SUCCEEDED(api->QueryInterface(IID_PPV_ARGS(&ex))) && ex &&
        SUCCEEDED(ex->GetHardwareInfoEx(&record, &wordB, &wordC))) {
      StoreHardwareRecord(entry, zoutside::engine::HardwareRecord::Parse(record).values);
      entry->SetCapabilityWordB(wordB);
      entry->SetCapabilityWordC(wordC);
      read = true;
    }
    ex.Release();
    if (!read && SUCCEEDED(api->GetHardwareInfo(&record))) {
      StoreHardwareRecord(entry, zoutside::engine::HardwareRecord::Parse(record).values);
      read = true;
    }
  }
  // A failed HWInitEx drops the entry: kept with empty words it would take the pending word B
  // meant for the next real device.
  api->Close();
  // The interface is closed and released before the filters whose pointers it was given in slots.
  api.Release();
  ReleaseFilters(filters);
  return read ? 1 : 0;
}

std::vector<std::unique_ptr<TVDevice>> TVDeviceFactory::CreateDevices(const CString& libraryPath, LPCWSTR nameFilter) {
  std::vector<std::unique_ptr<TVDevice>> result;
  // A word left over from an earlier enumeration must not reach the first device of this one.
  m_PendingWordB = 0;
  CComPtr<IVideoDeviceEnum> devices;
  if (FAILED(CoCreateInstance(CLSID_ZantivoGraphMaster, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))) ||
      !devices)
    return result;
  LONG count = 0;
  if (FAILED(devices->GetVideoDeviceCount(&count))) count = 0;
  Logger::Debug(m_pLogger, L"Found : %d Devices", count);
  std::optional<zoutside::engine::BoardtagLibrary> boardtag;
  // Held in an optional so that the library can be let go by reset once identification is done,
  // before the naming passes.
  boardtag.emplace(std::wstring(static_cast<LPCWSTR>(libraryPath)));
  if (!boardtag->Loaded()) return result;

  const CString filter = nameFilter ? Upper(CString(nameFilter)) : CString();
  std::vector<std::unique_ptr<CardInfo>> list;
  for (LONG i = 0; i < count; ++i) {
    char names[3][kNameSize] = {};
    HRESULT hr = E_FAIL;
    // An exception from one device costs only that device; the loop goes on with the next.
    try {
      hr = devices->GetVideoDeviceNameEx(i + 1, names[0], kNameSize, names[1], kNameSize, names[2], kNameSize);
    } catch (...) {
      Logger::Error(m_pLogger, L"GetVideoDeviceNameEx Capture COM ");
      continue;
    }
    if (FAILED(hr)) continue;
    // WideOf also terminates the three buffers in place, and Identify below reads two of them, so
    // this line has to stay ahead of it.
    const CString name = WideOf(names[0]), display = WideOf(names[1]), device = WideOf(names[2]);
    int cardId = 0, model = 0;
    if (!boardtag->Identify(names[0], names[1], &cardId, &model)) {
      Logger::Error(m_pLogger, L"%s Not Zantivo Card", static_cast<LPCWSTR>(name));
      continue;
    }
    Logger::Debug(m_pLogger, L"Check Device : %s", static_cast<LPCWSTR>(name));
    // Matches any part of the display name regardless of case. Rejecting here, before ProbeDevice,
    // means that unwanted devices are never opened.
    if (nameFilter && filter.Find(Upper(display)) < 0) continue;
    std::unique_ptr<CardInfo> entry(new (std::nothrow) CardInfo(i, name, display, device, cardId, model));
    if (!entry) {
      CMemoryException().ReportError();
      continue;
    }
    if (!ProbeDevice(entry.get())) continue;
    // An entry with pair flags leaves its word B for the next one that passes the probe, where it
    // replaces that entry's own word. If the first is paired with word 5, the second gets 5 and,
    // because of the else, passes nothing on, even when it has pair flags itself. The third keeps
    // its own.
    if (m_PendingWordB) {
      entry->SetCapabilityWordB(m_PendingWordB);
      m_PendingWordB = 0;
    } else if (entry->GetPairFlags()) {
      m_PendingWordB = entry->GetCapabilityWordB();
    }
    list.push_back(std::move(entry));
  }
  devices.Release();
  boardtag.reset();

  // This order is required: only after cards of one model have different names can NameWithinCards
  // take equal names as entries of one card.
  NameAcrossCards(list);
  NameWithinCards(list);
  for (const auto& entry : list)
    if (auto device = MakeDeviceOfClass(*entry)) result.push_back(std::move(device));
  return result;
}

}  // namespace ZANTITV::DEVICE
