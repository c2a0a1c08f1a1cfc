// BaseProgramInfo.h: one programme (channel) record with its tuning values and attributes.
// Owned by its programme list (ProgramInfos) or by whoever made it; copied by value between the
// device layer, the control layer, the scans and the pages. Fields named as in the list file
// are read and written directly by the list reader, the scans and the device classes; such
// writes leave the modified flag alone, while the setters below marked "modifies" raise it.
// Not thread-safe: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "outside/engine/boundary/Records.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

namespace ZANTITV::PROGRAM {

// The frequency record: the tuning value is frequency + offset unless the raw value is asked.
struct ProgramFrequency {
  int frequency = 0;
  int offset = 0;
  int bandwidth = 0;
  CString text;  // travels with the numbers; never stored in the list file
};

struct DeviceVideoSettings {
  CString devicename;
  int brightness = 0;
  int contrast = 0;
  int hue = 0;
  int saturation = 0;
  int sharpness = 0;
  int NREnabled = 0;
};

// A content-advisory record in text form, held with its texts in fixed members as the list
// reader fills them (a text longer than its member is cut, terminator included). Its bytes go
// to and from the engine only through the boundary's RatingTextRecord.
struct ProgramRatingEntry {
  int32_t region = 0;
  char16_t RegionName[35] = {};
  char16_t AbbrevRating[11] = {};
  char16_t Rating[153] = {};
  char16_t RatingDesc[19] = {};

  static void SetText(char16_t* member, size_t units, const CString& text);
  static CString GetText(const char16_t* member, size_t units);
  zoutside::engine::RatingTextRecord ToRecord() const;
  static ProgramRatingEntry FromRecord(const zoutside::engine::RatingTextRecord& record);
};

// The engine's content-advisory record in dimension form and the DiSEqC send record are the
// boundary's own records.
using EngineRatingRecord = zoutside::engine::RatingDimensionRecord;
using DiseqcCommandRecord = zoutside::engine::DiseqcCommand;

class BaseProgramInfo : public BASE::Object {
 public:
  BaseProgramInfo() = default;
  BaseProgramInfo(const BaseProgramInfo&) = default;
  BaseProgramInfo& operator=(const BaseProgramInfo&) = default;
  // From the DVB-S blind scan's record of a found service: record holds length bytes, of
  // which only what lies inside is read (texts at 588 and 1108 stop at the end).
  BaseProgramInfo(const void* blindScanRecord, size_t length);
  virtual ~BaseProgramInfo() = default;

  LPCWSTR GetClassName() const override { return L"BaseProgramInfo"; }

  // Modified flag on; every field from enable to Modulation back to its default.
  void Reset();
  // Copies every field into target and clears the target's modified flag.
  static void CopyTo(const BaseProgramInfo& source, BaseProgramInfo& target);

  // --- setters that modify ---
  void SetEnable(int v) { enable = v; modified = 1; }
  void SetUid(int v) { uid = v; modified = 1; }
  void SetChNo(int v);
  void SetChannel(const CString& v) { ch = v; modified = 1; }
  void SetOrgChNo(const CString& v) { OrgChNo = v; modified = 1; }
  void SetOrgChNo(int v);
  void SetProgramName(const CString& v) { programname = v; modified = 1; }
  void SetUserName(const CString& v) { username = v; modified = 1; }
  void SetSelectVideo(int v) { selectvideo = v; modified = 1; }
  void SetSelectAudio(int v) { selectaudio = v; modified = 1; }
  void SetServiceId(int v) { serviceid = v; modified = 1; }
  void SetNetworkId(int v) { networkid = v; modified = 1; }
  void SetTStreamId(int v) { tstreamid = v; modified = 1; }
  void SetPcrId(int v) { pcrid = v; modified = 1; }
  void SetOverscan(int v) { overscan = v; modified = 1; }
  void SetFrequency(int v) { frequency.frequency = v; modified = 1; }
  void SetBandwidth(int v) { frequency.bandwidth = v; modified = 1; }
  void SetLnbLow(int v) { LnbLow = v; modified = 1; }
  void SetLnbHigh(int v) { LnbHigh = v; modified = 1; }
  void SetLnbSwitch(int v) { LnbSwitch = v; modified = 1; }
  void SetSymbolRate(int v) { SymbolRate = v; modified = 1; }
  void SetPolarisation(int v) { Polarisation = v; modified = 1; }
  void SetInput(int v) { Input = v; modified = 1; }
  void SetSwitchInput(int v) { SwitchInput = static_cast<BYTE>(v); modified = 1; }
  void SetAudioMode(int v) { audiomode = v; modified = 1; }
  void SetRFCh(int v) { RFCh = v; modified = 1; }
  void SetModulation(int v) { Modulation = v; modified = 1; }
  void SetServiceType(int v) { servicetype = v; modified = 1; }
  void SetTVFormat(int v) { videostandard = v; modified = 1; }
  void SetSwitchCommand(const DiseqcCommandRecord& r);
  void SetMotorCommand(const DiseqcCommandRecord& r);
  // An entry of the same device name takes the values, else a copy is appended.
  void SetDeviceVideoSettings(int overlay, const DeviceVideoSettings& settings);

  // --- setters that leave the flag alone ---
  void SetSatelliteName(const CString& v) { SatelliteName = v; }
  void SetScramble(int v) { isscramble = v; }
  void SetLNBTone(int v) { LNBTone = v; }
  void SetFrequencyOffset(int v) { frequency.offset = v; }

  // --- getters ---
  CString GetChNo() const { return ch; }
  CString GetOrgChNo() const { return OrgChNo; }
  CString GetProgramName() const { return programname; }
  CString GetProvider() const { return provider; }
  CString GetSatelliteName() const { return SatelliteName; }
  int GetEnable() const { return enable; }
  int GetUid() const { return uid; }
  int GetServiceId() const { return serviceid; }
  int GetServiceType() const { return servicetype; }
  int GetTVFormat() const { return videostandard; }
  int GetAudioMode() const { return audiomode; }
  int GetOverScanSize() const { return overscan; }
  int GetModulation() const { return Modulation; }
  int GetSwitchInput() const { return SwitchInput; }
  int GetBaseFrequency() const { return frequency.frequency; }
  int GetFrequencyOffset() const { return frequency.offset; }
  int IsNotScrambled() const { return isscramble == 0 ? 1 : 0; }
  // Raw (nonzero) gives frequency, 0 gives frequency + offset.
  int GetFrequency(int raw) const { return raw ? frequency.frequency : frequency.frequency + frequency.offset; }
  int GetChannelNumber(int raw) const { return GetFrequency(raw); }
  // username, else programname, else provider, else "".
  CString GetDisplayName() const;
  // 1 and the entry copied when the device's settings are in the chosen list; 0 and out
  // untouched otherwise. overlay nonzero searches the overlay list, 0 the renderer list.
  int FindVideoSettings(int overlay, const CString& deviceName, DeviceVideoSettings* out) const;
  void GetDiseqcSwitchCommand(DiseqcCommandRecord* out) const;
  void GetDiseqcMotorCommand(DiseqcCommandRecord* out) const;

  // --- fields, in the list file's names ---
  int modified = 1;
  int enable = 0;
  int uid = 0;
  CString ch = L"0";
  CString OrgChNo = L"0";
  int MajorCh = -1;
  int MinorCh = -1;
  int RFCh = 0;
  CString provider;
  CString programname;
  CString username;
  int selectservice = 0;
  int selectvideo = 0;
  int selectaudio = 0;
  int serviceid = 0;
  int networkid = 0;
  int tstreamid = 0;
  int pmtid = 0;
  int pcrid = 0;
  int isscramble = 0;
  int overscan = 0;
  int servicetype = 0;
  ProgramFrequency frequency;
  int LnbLow = 0;
  int LnbHigh = 0;
  int LnbSwitch = 0;
  int SymbolRate = 0;
  int Polarisation = 0;
  int Input = 0;
  int videostandard = 16;  // PAL B
  BYTE SwitchInput = 255;
  int audiomode = 0;
  int Modulation = -1;
  int videotype = 0;
  int audiotype = 0;
  int casystemid = 0;
  int LNBTone = 0;
  int SwitchCmdRID = 0;
  int SwitchCmdLen = 0;
  BYTE SwitchCmd[8] = {};
  int MotorCmdRID = 0;
  int MotorCmdLen = 0;
  BYTE MotorCmd[8] = {};
  CString SatelliteName;
  std::vector<DeviceVideoSettings> overlaySettings;   // "device" elements
  std::vector<DeviceVideoSettings> rendererSettings;  // "devicevmr" elements
  std::vector<ProgramRatingEntry> ratings;            // at most 8 are stored
  std::vector<EngineRatingRecord> engineRatings;      // never stored
};

}  // namespace ZANTITV::PROGRAM
