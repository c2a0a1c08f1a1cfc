// ProgramRecordMap.h: a programme (channel) record as the digital front ends take it and give
// it back: one fill and one read per engine record form (service types through
// ServiceTypes.h). Pure functions, any thread.
#pragma once

#include "engine/program/BaseProgramInfo.h"
#include "outside/engine/boundary/ProgramRecords.h"

namespace zanti::device {

using ZANTITV::PROGRAM::BaseProgramInfo;
namespace engine = zoutside::engine;

// One function name per family: forms of different families may share a size (the second
// DVB-S form and the third DVB-T form are both 1628 bytes).

// The zero-filled engine record of the programme: tuning frequency (frequency + offset),
// tuning values and ids; the names are not sent. The rating forms take the first 8 regions of
// the programme's list of their form.
void FillDvbtRecord(const BaseProgramInfo& program, engine::DvbtProgramRecordBytes* out);
void FillDvbtRecord(const BaseProgramInfo& program, engine::DvbtProgramRecord2Bytes* out);
void FillDvbtRecord(const BaseProgramInfo& program, engine::DvbtProgramRecord3Bytes* out);
void FillDvbcRecord(const BaseProgramInfo& program, engine::DvbcProgramRecordBytes* out);
void FillDvbsRecord(const BaseProgramInfo& program, engine::DvbsProgramRecordBytes* out);
void FillDvbsRecord(const BaseProgramInfo& program, engine::DvbsProgramRecord2Bytes* out);
void FillAtscRecord(const BaseProgramInfo& program, engine::AtscProgramRecordBytes* out);
void FillAtscRecord(const BaseProgramInfo& program, engine::AtscProgramRecord2Bytes* out);
void FillAtscRecord(const BaseProgramInfo& program, engine::AtscProgramRecord3Bytes* out);
void FillAtscRecord(const BaseProgramInfo& program, engine::AtscProgramRecord4Bytes* out);

// The engine's answer into the programme: the record's fields, and the fields a programme
// read from the air starts with (modified, not enabled unless from a DVB-C record, no user
// name, overscan 20, offset 0, the values the record's system lacks cleared). Fields the
// record does not carry keep their values; ATSC records keep provider and network id.
void ReadDvbtRecord(const engine::DvbtProgramRecordBytes& record, BaseProgramInfo* program);
void ReadDvbtRecord(const engine::DvbtProgramRecord2Bytes& record, BaseProgramInfo* program);
void ReadDvbtRecord(const engine::DvbtProgramRecord3Bytes& record, BaseProgramInfo* program);
void ReadDvbcRecord(const engine::DvbcProgramRecordBytes& record, BaseProgramInfo* program);
void ReadDvbsRecord(const engine::DvbsProgramRecordBytes& record, BaseProgramInfo* program);
void ReadDvbsRecord(const engine::DvbsProgramRecord2Bytes& record, BaseProgramInfo* program);
// The first form carries no modulation: the programme gets 23 (8VSB).
void ReadAtscRecord(const engine::AtscProgramRecordBytes& record, BaseProgramInfo* program);
void ReadAtscRecord(const engine::AtscProgramRecord2Bytes& record, BaseProgramInfo* program);
void ReadAtscRecord(const engine::AtscProgramRecord3Bytes& record, BaseProgramInfo* program);
void ReadAtscRecord(const engine::AtscProgramRecord4Bytes& record, BaseProgramInfo* program);

}  // namespace zanti::device
