// BaseProgramInfo.cpp: defaults, reset, blind-scan construction and lookups.
#include "engine/program/BaseProgramInfo.h"

#include <cstring>

#include "engine/core/TextUtil.h"
#include "engine/program/ServiceTypes.h"

namespace ZANTITV::PROGRAM {
namespace {

// Builds programme records from blind-scan bytes, resets and copies them, and converts rating
// texts between fixed UTF-16 members and CString. The record constructor reads numbers and texts
// through bounds-checked little-endian helpers, so a short record yields zeros and empty texts.
// Rating texts are written through one helper that cuts and zero-fills. Setters here raise the
// modified flag, while CopyTo clears it on the target.
int32_t ReadInt(const uint8_t* p, size_t length, size_t offset) {
  if (offset + 4 > length) return 0;
  // The top byte is widened to unsigned first, because shifting it into the sign bit of an int
  // could overflow.
  return static_cast<int32_t>(p[offset] | (p[offset + 1] << 8) | (p[offset + 2] << 16) | (static_cast<uint32_t>(p[offset + 3]) << 24));
}

// Zero-terminated UTF-16 at offset, stopping at the end of the record.
CString ReadText(const uint8_t* p, size_t length, size_t offset) {
  std::u16string units;
  // Needs two whole bytes per unit, so an odd last byte is ignored and a text without a terminator
  // ends with the record.
  for (size_t o = offset; o + 2 <= length; o += 2) {
    char16_t u = static_cast<char16_t>(p[o] | (p[o + 1] << 8));
    if (!u) break;
    units.push_back(u);
  }
  return ProgramRatingEntry::GetText(units.c_str(), units.size() + 1);
}

std::u16string MemberText(const char16_t* member, size_t units) {
  size_t n = 0;
  while (n < units && member[n]) ++n;
  return std::u16string(member, n);
}
void SetMember(char16_t* member, size_t units, const std::u16string& text) {
  // Clearing the whole member supplies the terminator and leaves no old text behind, so equal
  // texts give equal bytes.
  std::memset(member, 0, units * sizeof(char16_t));
  size_t n = std::min(text.size(), units - 1);
  // When the text is cut, a high surrogate left as the last unit would have lost its partner, so
  // it is dropped as well.
  if (n > 0 && n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00) --n;
  std::memcpy(member, text.data(), n * sizeof(char16_t));
}
}  // namespace

// --- ProgramRatingEntry ---

void ProgramRatingEntry::SetText(char16_t* member, size_t units, const CString& text) {
  SetMember(member, units, ToUtf16Units(text));
}

// Stops at a zero or after units, so a member without a terminator is not overrun. A surrogate
// pair becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An
// unpaired surrogate passes through as it is.
CString ProgramRatingEntry::GetText(const char16_t* member, size_t units) {
  CString out;
  for (size_t i = 0; i < units && member[i]; ++i) {
    uint32_t c = member[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units && member[i + 1] >= 0xDC00 && member[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (member[i + 1] - 0xDC00);
      ++i;
    }
    out += static_cast<wchar_t>(c);
  }
  return out;
}

zoutside::engine::RatingTextRecord ProgramRatingEntry::ToRecord() const {
  zoutside::engine::RatingTextRecord r;
  r.region = region;
  r.regionName = MemberText(RegionName, 35);
  r.abbreviation = MemberText(AbbrevRating, 11);
  r.rating = MemberText(Rating, 153);
  r.description = MemberText(RatingDesc, 19);
  return r;
}

// The unit counts must match the member sizes in the header, because SetMember clears that many
// units whatever the length of the text.
ProgramRatingEntry ProgramRatingEntry::FromRecord(const zoutside::engine::RatingTextRecord& r) {
  ProgramRatingEntry e;
  e.region = r.region;
  SetMember(e.RegionName, 35, r.regionName);
  SetMember(e.AbbrevRating, 11, r.abbreviation);
  SetMember(e.Rating, 153, r.rating);
  SetMember(e.RatingDesc, 19, r.description);
  return e;
}

// --- BaseProgramInfo ---

BaseProgramInfo::BaseProgramInfo(const void* blindScanRecord, size_t length) {
  const auto* p = static_cast<const uint8_t*>(blindScanRecord);
  // With length 0 every read below fails its bounds check, so a null record is never dereferenced
  // and gives zeros.
  if (!p) length = 0;
  frequency.frequency = ReadInt(p, length, 0);
  LnbLow = ReadInt(p, length, 4);
  LnbHigh = ReadInt(p, length, 8);
  LnbSwitch = ReadInt(p, length, 12);
  SymbolRate = ReadInt(p, length, 16);
  Polarisation = ReadInt(p, length, 20);
  Input = ReadInt(p, length, 24);
  networkid = ReadInt(p, length, 28);
  tstreamid = ReadInt(p, length, 32);
  serviceid = ReadInt(p, length, 36);
  ch.Format(L"%d", ReadInt(p, length, 40));
  OrgChNo = ch;
  selectvideo = ReadInt(p, length, 44);
  selectaudio = ReadInt(p, length, 48);
  pmtid = ReadInt(p, length, 52);
  pcrid = ReadInt(p, length, 56);
  // The record holds a DVB service type, which is mapped to the engine's own numbering; 1 becomes
  // 2, for example.
  servicetype = DvbServiceTypeFromEngine(ReadInt(p, length, 60));
  isscramble = ReadInt(p, length, 64);
  if (p) {
    provider = ReadText(p, length, 588);
    programname = ReadText(p, length, 1108);
  }
  overscan = 20;
}

void BaseProgramInfo::Reset() {
  // A default-made record supplies the values, so the defaults are stated only in the header.
  // Fields not assigned below, such as the satellite name, DiSEqC commands, ratings and video
  // settings, keep their contents.
  BaseProgramInfo d;
  modified = 1;
  enable = d.enable;
  uid = d.uid;
  ch = d.ch;
  OrgChNo = d.OrgChNo;
  MajorCh = d.MajorCh;
  MinorCh = d.MinorCh;
  RFCh = d.RFCh;
  provider = d.provider;
  programname = d.programname;
  username = d.username;
  selectservice = d.selectservice;
  selectvideo = d.selectvideo;
  selectaudio = d.selectaudio;
  serviceid = d.serviceid;
  networkid = d.networkid;
  tstreamid = d.tstreamid;
  pmtid = d.pmtid;
  pcrid = d.pcrid;
  isscramble = d.isscramble;
  overscan = d.overscan;
  servicetype = d.servicetype;
  // Set one by one, because assigning the whole struct would also wipe frequency.text.
  frequency.frequency = 0;
  frequency.offset = 0;
  frequency.bandwidth = 0;
  LnbLow = LnbHigh = LnbSwitch = SymbolRate = Polarisation = Input = 0;
  videostandard = d.videostandard;
  SwitchInput = d.SwitchInput;
  audiomode = d.audiomode;
  Modulation = d.Modulation;
}

void BaseProgramInfo::CopyTo(const BaseProgramInfo& source, BaseProgramInfo& target) {
  target = source;
  // Must follow the assignment, which copies the source's flag too.
  target.modified = 0;
}

void BaseProgramInfo::SetChNo(int v) {
  ch.Format(L"%d", v);
  modified = 1;
}

void BaseProgramInfo::SetOrgChNo(int v) {
  OrgChNo.Format(L"%d", v);
  modified = 1;
}

void BaseProgramInfo::SetSwitchCommand(const DiseqcCommandRecord& r) {
  SwitchCmdRID = r.sequence;
  SwitchCmdLen = r.length;
  // Copies all eight bytes whatever r.length says; the length is only stored beside them.
  std::memcpy(SwitchCmd, r.message.data(), sizeof SwitchCmd);
  modified = 1;
}

void BaseProgramInfo::SetMotorCommand(const DiseqcCommandRecord& r) {
  MotorCmdRID = r.sequence;
  MotorCmdLen = r.length;
  std::memcpy(MotorCmd, r.message.data(), sizeof MotorCmd);
  modified = 1;
}

void BaseProgramInfo::GetDiseqcSwitchCommand(DiseqcCommandRecord* out) const {
  if (!out) return;
  out->sequence = SwitchCmdRID;
  out->length = SwitchCmdLen;
  std::memcpy(out->message.data(), SwitchCmd, sizeof SwitchCmd);
}

void BaseProgramInfo::GetDiseqcMotorCommand(DiseqcCommandRecord* out) const {
  if (!out) return;
  out->sequence = MotorCmdRID;
  out->length = MotorCmdLen;
  std::memcpy(out->message.data(), MotorCmd, sizeof MotorCmd);
}

void BaseProgramInfo::SetDeviceVideoSettings(int overlay, const DeviceVideoSettings& settings) {
  auto& list = overlay ? overlaySettings : rendererSettings;
  // Raised even when the new values equal the old ones.
  modified = 1;
  for (auto& e : list) {
    if (e.devicename == settings.devicename) {
      e = settings;
      return;
    }
  }
  list.push_back(settings);
}

CString BaseProgramInfo::GetDisplayName() const {
  if (!username.IsEmpty()) return username;
  if (!programname.IsEmpty()) return programname;
  return provider;
}

int BaseProgramInfo::FindVideoSettings(int overlay, const CString& deviceName, DeviceVideoSettings* out) const {
  const auto& list = overlay ? overlaySettings : rendererSettings;
  for (const auto& e : list) {
    if (e.devicename == deviceName) {
      // A null out turns the call into a plain test for presence.
      if (out) *out = e;
      return 1;
    }
  }
  return 0;
}

}  // namespace ZANTITV::PROGRAM
