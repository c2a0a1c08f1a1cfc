// ProgramRecordMap.cpp: programme records to and from the engine's record forms.
#include "engine/device/ProgramRecordMap.h"

#include <string>

#include "engine/program/ServiceTypes.h"
#include "platform/base/CString.h"

namespace zanti::device {

namespace {

using engine::AtscProgram;
using engine::DvbcProgram;
using engine::DvbsProgram;
using engine::DvbtProgram;
using ZANTITV::PROGRAM::AtscServiceTypeFromEngine;
using ZANTITV::PROGRAM::AtscServiceTypeToEngine;
using ZANTITV::PROGRAM::DvbServiceTypeFromEngine;
using ZANTITV::PROGRAM::DvbServiceTypeToEngine;

// The temporary wide string lives until the end of the full expression, which is long enough for
// CString to copy its characters.
CString Wide(const std::u16string& text) { return CString(zplatform::base::Utf16ToWide(text).c_str()); }

CString Decimal(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

// --- filling ---

// The tuning frequency and the ids every DVB record carries; the channel is not sent.
template <typename R>
void FillDvbIds(const BaseProgramInfo& p, R* r) {
  // GetFrequency(0) already includes the offset: 474000 with offset 166 goes out as 474166, so the
  // offset must not be added again.
  r->frequency = p.GetFrequency(0);
  r->networkId = p.networkid;
  r->transportStreamId = p.tstreamid;
  r->serviceId = p.serviceid;
  r->videoPid = p.selectvideo;
  r->audioPid = p.selectaudio;
  r->pmtPid = p.pmtid;
  r->pcrPid = p.pcrid;
  r->serviceType = DvbServiceTypeToEngine(p.servicetype);
}

// Builds one record with every value a terrestrial form may hold. The three FillDvbtRecord
// overloads share it, and Write picks the fields its form has room for.
DvbtProgram DvbtOf(const BaseProgramInfo& p) {
  DvbtProgram r;
  FillDvbIds(p, &r);
  r.bandwidth = p.frequency.bandwidth;
  r.videoType = p.videotype;  // written by the third form only
  r.audioType = p.audiotype;
  r.caSystemId = p.casystemid;
  return r;
}

// Both satellite forms are written from this one record, so a field added here reaches whichever
// form can carry it.
DvbsProgram DvbsOf(const BaseProgramInfo& p) {
  DvbsProgram r;
  FillDvbIds(p, &r);
  r.lnbLow = p.LnbLow;
  r.lnbHigh = p.LnbHigh;
  r.lnbSwitch = p.LnbSwitch;
  r.symbolRate = p.SymbolRate;
  r.polarisation = p.Polarisation;
  r.input = p.Input;
  return r;
}

// The first form has no physical channel to send (0) and no modulation.
AtscProgram AtscOf(const BaseProgramInfo& p, bool firstForm) {
  AtscProgram r;
  r.frequency = p.GetFrequency(0);
  r.rfChannel = firstForm ? 0 : p.RFCh;
  r.majorChannel = p.MajorCh;
  r.minorChannel = p.MinorCh;
  r.modulation = firstForm ? 0 : p.Modulation;
  r.videoPid = p.selectvideo;
  r.audioPid = p.selectaudio;
  r.serviceId = p.serviceid;
  r.transportStreamId = p.tstreamid;
  r.pmtPid = p.pmtid;
  r.pcrPid = p.pcrid;
  // The ATSC codes differ from the DVB ones: service type 6 is sent as 4 here but as 12 through
  // FillDvbIds, so the two mappings can't be swapped.
  r.serviceType = AtscServiceTypeToEngine(p.servicetype);
  return r;
}

// --- reading back ---

// What every read-back sets before the record's own fields.
void ReadCommon(int frequency, BaseProgramInfo* p) {
  // Runs before the record's own fields are read, because it clears values that some families then
  // set again.
  p->modified = 1;
  p->enable = 0;
  p->uid = 0;
  p->username = L"";
  p->selectservice = 0;
  p->overscan = 20;
  p->frequency.frequency = frequency;
  p->frequency.offset = 0;
  p->frequency.bandwidth = 0;
  // Only the satellite reader restores all six of these and the cable reader the symbol rate. For
  // the other families the zeros stay, so nothing from an earlier satellite reading survives.
  p->LnbLow = p->LnbHigh = p->LnbSwitch = 0;
  p->SymbolRate = p->Polarisation = p->Input = 0;
}

// Works for any record type with these member names, here the terrestrial, cable and satellite
// ones. Unlike FillDvbIds it also takes the channel, the scrambled flag and both names.
template <typename R>
void ReadDvbIds(const R& r, BaseProgramInfo* p) {
  // These three belong to ATSC numbering. They are overwritten so that a programme that held an
  // ATSC channel before doesn't keep it.
  p->MajorCh = -1;
  p->MinorCh = -1;
  p->RFCh = 0;
  // Both channel texts get the same decimal number: channel 25 gives "25" in each.
  p->ch = p->OrgChNo = Decimal(r.channel);
  p->networkid = r.networkId;
  p->tstreamid = r.transportStreamId;
  p->serviceid = r.serviceId;
  p->selectvideo = r.videoPid;
  p->selectaudio = r.audioPid;
  p->pmtid = r.pmtPid;
  p->pcrid = r.pcrPid;
  p->servicetype = DvbServiceTypeFromEngine(r.serviceType);
  p->isscramble = r.scrambled;
  p->provider = Wide(r.provider);
  p->programname = Wide(r.name);
}

// carriesTypes tells whether the form holds the stream types and the CA system id. When it is
// false the programme keeps its old three values instead of taking the record's defaults.
void ReadDvbt(const DvbtProgram& r, bool carriesTypes, BaseProgramInfo* p) {
  ReadCommon(r.frequency, p);
  ReadDvbIds(r, p);
  // Has to follow ReadCommon, which has just set the bandwidth to 0.
  p->frequency.bandwidth = r.bandwidth;
  p->Modulation = -1;
  if (carriesTypes) {
    p->videotype = r.videoType;
    p->audiotype = r.audioType;
    p->casystemid = r.caSystemId;
  }
}

// The satellite values are set after ReadCommon has zeroed them; the other order would lose them.
void ReadDvbs(const DvbsProgram& r, BaseProgramInfo* p) {
  ReadCommon(r.frequency, p);
  ReadDvbIds(r, p);
  p->LnbLow = r.lnbLow;
  p->LnbHigh = r.lnbHigh;
  p->LnbSwitch = r.lnbSwitch;
  p->SymbolRate = r.symbolRate;
  p->Polarisation = r.polarisation;
  p->Input = r.input;
  p->Modulation = -1;
}

// The modulation is a separate argument because the first form has none to read, so each caller
// says which value applies.
void ReadAtsc(const AtscProgram& r, int modulation, BaseProgramInfo* p) {
  ReadCommon(r.frequency, p);
  p->RFCh = r.rfChannel;
  p->MajorCh = r.majorChannel;
  p->MinorCh = r.minorChannel;
  // Major 7 and minor 1 give "7.1", the text both channel fields get.
  p->ch.Format(L"%d.%d", r.majorChannel, r.minorChannel);
  p->OrgChNo = p->ch;
  p->Modulation = modulation;
  p->selectvideo = r.videoPid;
  p->selectaudio = r.audioPid;
  p->serviceid = r.serviceId;
  p->tstreamid = r.transportStreamId;
  p->pmtid = r.pmtPid;
  p->pcrid = r.pcrPid;
  p->servicetype = AtscServiceTypeFromEngine(r.serviceType);
  p->isscramble = r.scrambled;
  // Without a short name the long name stands alone. With one, the space is added even if the long
  // name is empty, so "WXYZ" and "" give "WXYZ ".
  p->programname = r.shortName.empty() ? Wide(r.longName) : Wide(r.shortName) + L" " + Wide(r.longName);
}

}  // namespace

// --- DVB-T and DMB-TH ---

void FillDvbtRecord(const BaseProgramInfo& p, engine::DvbtProgramRecordBytes* out) { DvbtOf(p).Write(out); }
// The type of out chooses the overload and so the form; the values offered to Write are the same
// in all three.
void FillDvbtRecord(const BaseProgramInfo& p, engine::DvbtProgramRecord2Bytes* out) { DvbtOf(p).Write(out); }
void FillDvbtRecord(const BaseProgramInfo& p, engine::DvbtProgramRecord3Bytes* out) { DvbtOf(p).Write(out); }

void ReadDvbtRecord(const engine::DvbtProgramRecordBytes& b, BaseProgramInfo* p) { ReadDvbt(DvbtProgram::Read(b), false, p); }
void ReadDvbtRecord(const engine::DvbtProgramRecord2Bytes& b, BaseProgramInfo* p) { ReadDvbt(DvbtProgram::Read(b), false, p); }
// The third form is the only terrestrial one read with its stream types and CA system id.
void ReadDvbtRecord(const engine::DvbtProgramRecord3Bytes& b, BaseProgramInfo* p) { ReadDvbt(DvbtProgram::Read(b), true, p); }

// --- DVB-C: the one record that also sends the scrambled flag and the stream types ---

void FillDvbcRecord(const BaseProgramInfo& p, engine::DvbcProgramRecordBytes* out) {
  // Cable has a single form, so the record is built in place instead of in a shared helper.
  DvbcProgram r;
  FillDvbIds(p, &r);
  r.symbolRate = p.SymbolRate;
  r.modulation = p.Modulation;
  r.scrambled = p.isscramble;
  r.videoType = p.videotype;
  r.audioType = p.audiotype;
  r.caSystemId = p.casystemid;
  r.Write(out);
}

void ReadDvbcRecord(const engine::DvbcProgramRecordBytes& b, BaseProgramInfo* p) {
  const DvbcProgram r = DvbcProgram::Read(b);
  ReadCommon(r.frequency, p);
  ReadDvbIds(r, p);
  // Overrides the 0 that ReadCommon has just set, so it must come after that call.
  p->enable = 1;
  p->SymbolRate = r.symbolRate;
  p->Modulation = r.modulation;
  p->videotype = r.videoType;
  p->audiotype = r.audioType;
  p->casystemid = r.caSystemId;
}

// --- DVB-S ---

void FillDvbsRecord(const BaseProgramInfo& p, engine::DvbsProgramRecordBytes* out) { DvbsOf(p).Write(out); }
void FillDvbsRecord(const BaseProgramInfo& p, engine::DvbsProgramRecord2Bytes* out) { DvbsOf(p).Write(out); }
void ReadDvbsRecord(const engine::DvbsProgramRecordBytes& b, BaseProgramInfo* p) { ReadDvbs(DvbsProgram::Read(b), p); }
void ReadDvbsRecord(const engine::DvbsProgramRecord2Bytes& b, BaseProgramInfo* p) { ReadDvbs(DvbsProgram::Read(b), p); }

// --- ATSC ---

void FillAtscRecord(const BaseProgramInfo& p, engine::AtscProgramRecordBytes* out) { AtscOf(p, true).Write(out); }
void FillAtscRecord(const BaseProgramInfo& p, engine::AtscProgramRecord2Bytes* out) { AtscOf(p, false).Write(out); }

void FillAtscRecord(const BaseProgramInfo& p, engine::AtscProgramRecord3Bytes* out) {
  AtscProgram r = AtscOf(p, false);
  // Both limits matter: a list of 10 regions is cut to the 8 slots, and a list of 2 fills two
  // slots and leaves the others empty.
  for (size_t i = 0; i < p.ratings.size() && i < AtscProgram::kRatingSlots; ++i) r.ratings.push_back(p.ratings[i].ToRecord());
  r.Write(out);
}

void FillAtscRecord(const BaseProgramInfo& p, engine::AtscProgramRecord4Bytes* out) {
  AtscProgram r = AtscOf(p, false);
  // These entries already have the engine's type, so they are copied without the ToRecord step the
  // text ratings need.
  for (size_t i = 0; i < p.engineRatings.size() && i < AtscProgram::kRatingSlots; ++i)
    r.ratings2.push_back(p.engineRatings[i]);
  r.Write(out);
}

void ReadAtscRecord(const engine::AtscProgramRecordBytes& b, BaseProgramInfo* p) { ReadAtsc(AtscProgram::Read(b), 23, p); }

// From the second form on the record has its own modulation, which is passed through unchanged.
void ReadAtscRecord(const engine::AtscProgramRecord2Bytes& b, BaseProgramInfo* p) {
  const AtscProgram r = AtscProgram::Read(b);
  ReadAtsc(r, r.modulation, p);
}

void ReadAtscRecord(const engine::AtscProgramRecord3Bytes& b, BaseProgramInfo* p) {
  const AtscProgram r = AtscProgram::Read(b);
  ReadAtsc(r, r.modulation, p);
  // The record's list replaces the old one. Without the clear, each reading would append to the
  // regions of the one before.
  p->ratings.clear();
  for (const engine::RatingTextRecord& slot : r.ratings)
    p->ratings.push_back(ZANTITV::PROGRAM::ProgramRatingEntry::FromRecord(slot));
}

void ReadAtscRecord(const engine::AtscProgramRecord4Bytes& b, BaseProgramInfo* p) {
  const AtscProgram r = AtscProgram::Read(b);
  ReadAtsc(r, r.modulation, p);
  // Replaces the whole dimension list; the text ratings in p->ratings are left as they were.
  p->engineRatings = r.ratings2;
}

}  // namespace zanti::device
