// CardDeviceProgram.cpp: tuning digital programmes on the engine's front ends and reading
// them back: the interface of the class and input, the record form it takes, and the result
// rule of each class.
#include "engine/device/CardDevice.h"

#include "engine/core/DebugTrace.h"
#include "engine/core/InfoTracker.h"
#include "engine/core/device/EngineLookup.h"
#include "engine/device/ProgramRecordMap.h"
#include "engine/program/BaseProgramInfo.h"
#include "outside/engine/boundary/DigitalInterfaces.h"

namespace ZANTITV::DEVICE {

using PROGRAM::BaseProgramInfo;
using ZANTITV::LOG::Logger;
using namespace zanti::device;

namespace {

// Sends the programme in the record form Bytes; the engine's answer.
template <typename Bytes, typename Set>
HRESULT Tune(const BaseProgramInfo& program, void (*fill)(const BaseProgramInfo&, Bytes*), Set set) {
  Bytes record;
  fill(program, &record);
  return set(record);
}

// Reads one record form into program when the engine answers as `accept` wants.
template <typename Bytes, typename Get, typename Accept>
bool ReadInto(BaseProgramInfo* program, void (*read)(const Bytes&, BaseProgramInfo*), Get get, Accept accept) {
  Bytes record;
  if (!accept(get(&record))) return false;
  read(record, program);
  return true;
}

bool AnySuccess(HRESULT hr) { return SUCCEEDED(hr); }
bool ExactSOk(HRESULT hr) { return hr == S_OK; }

}  // namespace

bool CardDevice::OnCableInput() {
  int kind = 0, number = 0;
  return GetCurrentInSource(&kind, &number) && kind == 7;
}

// --- IsParsingProgramOK ---

BOOL CardDevice::IsParsingProgramOK(LONG* done) {
  BOOL result = 0;
  switch (Digital().family) {
    case DigitalFamily::kNone: return 0;
    case DigitalFamily::kTerrestrial:
      result = OnTerrestrial([&](auto* setting) { return AnySuccess(setting->IsParsingDone(done)); });
      if (Digital().hybridRules)
        Logger::Debug(m_pClassLogger, L"Device %s(%d) IsParsingProgramOK %ld(%d)", LogName(), LogNumber(),
                      static_cast<long>(done ? *done : 0), result);
      return result;
    case DigitalFamily::kAtsc:
      return Kept<IAtscSetting>() && Kept<IAtscSetting>()->IsParsingDone(done) == S_OK ? 1 : 0;
    case DigitalFamily::kDvbs:
      return Kept<IDvbsSetting>() && Kept<IDvbsSetting>()->IsParsingDone(done) == S_OK ? 1 : 0;
  }
  return 0;
}

// The terrestrial family's call (the methods both interfaces share): on a DVB-C input with the
// cable interface only (no fallback), else with the first terrestrial form; 0 without a
// digital graph or the interface.
// --- SetProgram ---

BOOL CardDevice::SetProgram(const BaseProgramInfo& program) {
  const DigitalTraits& digital = Digital();
  switch (digital.family) {
    case DigitalFamily::kNone: return 0;
    case DigitalFamily::kTerrestrial: {
      if (!m_pDigitalGraph || (digital.hybridRules && m_AnalogMode)) return 0;
      IDigitalGraph& graph = *m_pDigitalGraph.p;
      if (OnCableInput()) {
        CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(graph);
        if (!cable) return 0;
        if (digital.hybridRules) {
          const wchar_t* tag = L"ZANTITV::DEVICE::HybridTV::SetProgram";
          DebugTrace(L"[Debug][%s] Freqency = %d\n", tag, program.GetFrequency(0));
          DebugTrace(L"[Debug][%s] Symbolrate = %d\n", tag, program.SymbolRate);
          DebugTrace(L"[Debug][%s] Modulation = %d\n", tag, program.Modulation);
        }
        return SUCCEEDED(Tune<DvbcProgramRecordBytes>(program, FillDvbcRecord, [&](const auto& r) { return cable->SetProgram(r); })) ? 1 : 0;
      }
      HRESULT hr = E_NOINTERFACE;
      if (CComPtr<IDvbtSetting3> t3 = Lookup<IDvbtSetting3>(graph))
        hr = Tune<DvbtProgramRecord3Bytes>(program, FillDvbtRecord, [&](const auto& r) { return t3->SetProgram3(r); });
      else if (CComPtr<IDvbtSetting2> t2 = Lookup<IDvbtSetting2>(graph))
        hr = Tune<DvbtProgramRecord2Bytes>(program, FillDvbtRecord, [&](const auto& r) { return t2->SetProgram2(r); });
      else if (CComPtr<IDvbtSetting> t1 = Lookup<IDvbtSetting>(graph))
        hr = Tune<DvbtProgramRecordBytes>(program, FillDvbtRecord, [&](const auto& r) { return t1->SetProgram(r); });
      return SUCCEEDED(hr) ? 1 : 0;
    }
    case DigitalFamily::kAtsc: {
      if (m_AnalogMode) return 0;
      HRESULT hr = E_NOINTERFACE;
      if (IAtscSetting4* a4 = Kept<IAtscSetting4>()) {
        hr = Tune<AtscProgramRecord4Bytes>(program, FillAtscRecord, [&](const auto& r) { return a4->SetProgram4(r); });
      } else if (IAtscSetting3* a3 = Kept<IAtscSetting3>()) {
        hr = Tune<AtscProgramRecord3Bytes>(program, FillAtscRecord, [&](const auto& r) { return a3->SetProgram3(r); });
      } else if (IAtscSetting2* a2 = Kept<IAtscSetting2>()) {
        hr = Tune<AtscProgramRecord2Bytes>(program, FillAtscRecord, [&](const auto& r) { return a2->SetProgram2(r); });
      } else if (IAtscSetting* a1 = Kept<IAtscSetting>()) {
        // The first form carries no modulation: it goes to the signal interface first.
        if (m_pDigitalGraph) {
          if (CComPtr<IDtvSignalSetting2> signal = Lookup<IDtvSignalSetting2>(*m_pDigitalGraph.p)) {
            if (FAILED(signal->SetModulation(program.Modulation))) return 0;
          }
        }
        hr = Tune<AtscProgramRecordBytes>(program, FillAtscRecord, [&](const auto& r) { return a1->SetProgram(r); });
      }
      return hr == S_OK ? 1 : 0;
    }
    case DigitalFamily::kDvbs: {
      HRESULT hr = E_NOINTERFACE;
      if (IDvbsSetting2* s2 = Kept<IDvbsSetting2>())
        hr = Tune<DvbsProgramRecord2Bytes>(program, FillDvbsRecord, [&](const auto& r) { return s2->SetProgram2(r); });
      else if (IDvbsSetting* s1 = Kept<IDvbsSetting>())
        hr = Tune<DvbsProgramRecordBytes>(program, FillDvbsRecord, [&](const auto& r) { return s1->SetProgram(r); });
      return hr == S_OK ? 1 : 0;
    }
  }
  return 0;
}

// --- GetDVBTProgramInfoCount ---

BOOL CardDevice::GetDVBTProgramInfoCount(LONG* count) {
  const DigitalTraits& digital = Digital();
  BOOL result = 0;
  switch (digital.family) {
    case DigitalFamily::kNone: return 0;
    case DigitalFamily::kTerrestrial:
      if (m_pDigitalGraph) {
        IDigitalGraph& graph = *m_pDigitalGraph.p;
        if (OnCableInput()) {
          CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(graph);
          result = cable && SUCCEEDED(cable->GetProgramCount(count)) ? 1 : 0;
        } else if (CComPtr<IDvbtSetting2> t2 = Lookup<IDvbtSetting2>(graph)) {
          result = SUCCEEDED(t2->GetProgramCount2(count)) ? 1 : 0;
        } else if (CComPtr<IDvbtSetting> t1 = Lookup<IDvbtSetting>(graph)) {
          result = SUCCEEDED(t1->GetProgramCount(count)) ? 1 : 0;
        }
      }
      if (digital.hybridRules)
        Logger::Debug(m_pClassLogger, L"Device %s(%d) GetDVBTProgramInfoCount %ld(%d)", LogName(), LogNumber(),
                      static_cast<long>(count ? *count : 0), result);
      return result;
    case DigitalFamily::kAtsc: {
      HRESULT hr = E_NOINTERFACE;
      if (IAtscSetting4* a4 = Kept<IAtscSetting4>()) hr = a4->GetProgramCount4(count);
      else if (IAtscSetting3* a3 = Kept<IAtscSetting3>()) hr = a3->GetProgramCount3(count);
      else if (IAtscSetting2* a2 = Kept<IAtscSetting2>()) hr = a2->GetProgramCount2(count);
      else if (IAtscSetting* a1 = Kept<IAtscSetting>()) hr = a1->GetProgramCount(count);
      return SUCCEEDED(hr) ? 1 : 0;
    }
    case DigitalFamily::kDvbs:
      if (IDvbsSetting2* s2 = Kept<IDvbsSetting2>()) {
        const HRESULT hr = s2->GetProgramCount2(count);
        return (digital.exactCountOnSecondForm ? hr == S_OK : SUCCEEDED(hr)) ? 1 : 0;
      }
      if (IDvbsSetting* s1 = Kept<IDvbsSetting>()) return SUCCEEDED(s1->GetProgramCount(count)) ? 1 : 0;
      return 0;
  }
  return 0;
}

// --- GetCurrentProgram ---

BOOL CardDevice::ReadTerrestrialProgram(bool withThirdForm, BaseProgramInfo* program) {
  IDigitalGraph& graph = *m_pDigitalGraph.p;
  if (withThirdForm) {
    if (CComPtr<IDvbtSetting3> t3 = Lookup<IDvbtSetting3>(graph))
      return ReadInto<DvbtProgramRecord3Bytes>(program, ReadDvbtRecord, [&](auto* r) { return t3->GetCurrentProgram3(r); }, AnySuccess);
  }
  if (CComPtr<IDvbtSetting2> t2 = Lookup<IDvbtSetting2>(graph))
    return ReadInto<DvbtProgramRecord2Bytes>(program, ReadDvbtRecord, [&](auto* r) { return t2->GetCurrentProgram2(r); }, AnySuccess);
  if (CComPtr<IDvbtSetting> t1 = Lookup<IDvbtSetting>(graph))
    return ReadInto<DvbtProgramRecordBytes>(program, ReadDvbtRecord, [&](auto* r) { return t1->GetCurrentProgram(r); }, AnySuccess);
  return 0;
}

BOOL CardDevice::GetCurrentProgram(BaseProgramInfo* program) {
  if (!program) return 0;
  switch (Digital().family) {
    case DigitalFamily::kNone: return 0;
    case DigitalFamily::kTerrestrial: {
      if (!m_pDigitalGraph) return 0;
      if (OnCableInput()) {
        // A cable programme is never overwritten by a terrestrial read of the same graph.
        CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(*m_pDigitalGraph.p);
        return cable && ReadInto<DvbcProgramRecordBytes>(program, ReadDvbcRecord, [&](auto* r) { return cable->GetCurrentProgram(r); }, AnySuccess)
                   ? 1
                   : 0;
      }
      // DigitalTV's first pass (no third form) and its second (with it); HybridTV's one pass.
      BOOL read = ReadTerrestrialProgram(false, program);
      if (!Digital().hybridRules) read = ReadTerrestrialProgram(true, program) || read;
      return read;
    }
    case DigitalFamily::kAtsc: {
      if (IAtscSetting4* a4 = Kept<IAtscSetting4>())
        return ReadInto<AtscProgramRecord4Bytes>(program, ReadAtscRecord, [&](auto* r) { return a4->GetCurrentProgram4(r); }, ExactSOk);
      if (IAtscSetting3* a3 = Kept<IAtscSetting3>())
        return ReadInto<AtscProgramRecord3Bytes>(program, ReadAtscRecord, [&](auto* r) { return a3->GetCurrentProgram3(r); }, ExactSOk);
      if (IAtscSetting2* a2 = Kept<IAtscSetting2>())
        return ReadInto<AtscProgramRecord2Bytes>(program, ReadAtscRecord, [&](auto* r) { return a2->GetCurrentProgram2(r); }, ExactSOk);
      IAtscSetting* a1 = Kept<IAtscSetting>();
      if (!a1 || !ReadInto<AtscProgramRecordBytes>(program, ReadAtscRecord, [&](auto* r) { return a1->GetCurrentProgram(r); }, ExactSOk))
        return 0;
      // The first form carries no modulation: the signal interface knows the one in use.
      if (m_pDigitalGraph) {
        LONG modulation = 0;
        CComPtr<IDtvSignalSetting2> signal = Lookup<IDtvSignalSetting2>(*m_pDigitalGraph.p);
        if (signal && signal->GetModulation(&modulation) == S_OK) program->SetModulation(modulation);
      }
      return 1;
    }
    case DigitalFamily::kDvbs:
      if (IDvbsSetting2* s2 = Kept<IDvbsSetting2>())
        return ReadInto<DvbsProgramRecord2Bytes>(program, ReadDvbsRecord, [&](auto* r) { return s2->GetCurrentProgram2(r); }, ExactSOk);
      if (IDvbsSetting* s1 = Kept<IDvbsSetting>())
        return ReadInto<DvbsProgramRecordBytes>(program, ReadDvbsRecord, [&](auto* r) { return s1->GetCurrentProgram(r); }, ExactSOk);
      return 0;
  }
  return 0;
}

BOOL CardDevice::GetCurrentProgram(LONG index, BaseProgramInfo* program) {
  if (!program) return 0;
  switch (Digital().family) {
    case DigitalFamily::kNone: return 0;
    case DigitalFamily::kTerrestrial: {
      if (!m_pDigitalGraph) return 0;
      IDigitalGraph& graph = *m_pDigitalGraph.p;
      if (OnCableInput()) {
        CComPtr<IDvbcSetting> cable = Lookup<IDvbcSetting>(graph);
        return cable && ReadInto<DvbcProgramRecordBytes>(program, ReadDvbcRecord, [&](auto* r) { return cable->GetProgram(index, r); }, AnySuccess)
                   ? 1
                   : 0;
      }
      if (CComPtr<IDvbtSetting3> t3 = Lookup<IDvbtSetting3>(graph))
        return ReadInto<DvbtProgramRecord3Bytes>(program, ReadDvbtRecord, [&](auto* r) { return t3->GetProgram3(index, r); }, AnySuccess);
      if (CComPtr<IDvbtSetting2> t2 = Lookup<IDvbtSetting2>(graph))
        return ReadInto<DvbtProgramRecord2Bytes>(program, ReadDvbtRecord, [&](auto* r) { return t2->GetProgram2(index, r); }, AnySuccess);
      if (CComPtr<IDvbtSetting> t1 = Lookup<IDvbtSetting>(graph))
        return ReadInto<DvbtProgramRecordBytes>(program, ReadDvbtRecord, [&](auto* r) { return t1->GetProgram(index, r); }, AnySuccess);
      return 0;
    }
    case DigitalFamily::kAtsc:
      if (IAtscSetting4* a4 = Kept<IAtscSetting4>())
        return ReadInto<AtscProgramRecord4Bytes>(program, ReadAtscRecord, [&](auto* r) { return a4->GetProgram4(index, r); }, ExactSOk);
      if (IAtscSetting3* a3 = Kept<IAtscSetting3>())
        return ReadInto<AtscProgramRecord3Bytes>(program, ReadAtscRecord, [&](auto* r) { return a3->GetProgram3(index, r); }, ExactSOk);
      if (IAtscSetting2* a2 = Kept<IAtscSetting2>())
        return ReadInto<AtscProgramRecord2Bytes>(program, ReadAtscRecord, [&](auto* r) { return a2->GetProgram2(index, r); }, ExactSOk);
      if (IAtscSetting* a1 = Kept<IAtscSetting>())
        return ReadInto<AtscProgramRecordBytes>(program, ReadAtscRecord, [&](auto* r) { return a1->GetProgram(index, r); }, ExactSOk);
      return 0;
    case DigitalFamily::kDvbs:
      if (IDvbsSetting2* s2 = Kept<IDvbsSetting2>())
        return ReadInto<DvbsProgramRecord2Bytes>(program, ReadDvbsRecord, [&](auto* r) { return s2->GetProgram2(index, r); }, ExactSOk);
      if (IDvbsSetting* s1 = Kept<IDvbsSetting>())
        return ReadInto<DvbsProgramRecordBytes>(program, ReadDvbsRecord, [&](auto* r) { return s1->GetProgram(index, r); }, ExactSOk);
      return 0;
  }
  return 0;
}

}  // namespace ZANTITV::DEVICE
