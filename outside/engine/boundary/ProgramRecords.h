// ProgramRecords.h: the programme records a digital front end is tuned with and answers in,
// one value type per family (DVB-T, DVB-C, DVB-S, ATSC) with a serialiser per record form, and
// the satellite blind scan's record of a found service. Every number is a little-endian int32;
// texts are cut to their field with a terminator inside and read only up to the field's end
// (8-bit fields carry UTF-8, the ANSI page here).
#pragma once

#include <tuple>
#include <vector>

#include "outside/engine/boundary/Records.h"

namespace zoutside::engine {

using DvbtProgramRecordBytes = RecordBytes<828>;
using DvbtProgramRecord2Bytes = RecordBytes<1608>;
using DvbtProgramRecord3Bytes = RecordBytes<1628>;
using DvbcProgramRecordBytes = RecordBytes<1632>;
using DvbsProgramRecordBytes = RecordBytes<848>;
using DvbsProgramRecord2Bytes = RecordBytes<1628>;
using AtscProgramRecordBytes = RecordBytes<324>;
using AtscProgramRecord2Bytes = RecordBytes<604>;
using AtscProgramRecord3Bytes = RecordBytes<4132>;
using AtscProgramRecord4Bytes = RecordBytes<4196>;

// A DVB-T (and DMB-TH) programme. Numbers 0-44 in every form; video type, audio type and CA
// system at 48-56 only in the third form. Texts: 8-bit at 308 and 568 (first form), UTF-16 of
// 260 units at 568 and 1088 (second) or 588 and 1108 (third).
struct ZOUTSIDE_API DvbtProgram {
  int32_t frequency = 0;
  int32_t bandwidth = 0;
  int32_t networkId = 0;
  int32_t transportStreamId = 0;
  int32_t serviceId = 0;
  int32_t channel = 0;
  int32_t videoPid = 0;
  int32_t audioPid = 0;
  int32_t pmtPid = 0;
  int32_t pcrPid = 0;
  int32_t serviceType = 0;  // broadcast code
  int32_t scrambled = 0;
  int32_t videoType = 0;
  int32_t audioType = 0;
  int32_t caSystemId = 0;
  std::u16string provider;
  std::u16string name;

  void Write(DvbtProgramRecordBytes* out) const;
  void Write(DvbtProgramRecord2Bytes* out) const;
  void Write(DvbtProgramRecord3Bytes* out) const;
  static DvbtProgram Read(const DvbtProgramRecordBytes& b);
  static DvbtProgram Read(const DvbtProgramRecord2Bytes& b);
  static DvbtProgram Read(const DvbtProgramRecord3Bytes& b);

  auto Numbers() { return std::tie(frequency, bandwidth, networkId, transportStreamId, serviceId, channel, videoPid,
                                    audioPid, pmtPid, pcrPid, serviceType, scrambled); }
};

// A DVB-C programme (1632 bytes): sixteen numbers from 0, UTF-16 provider at 592 and name at
// 1112 (260 units each).
struct ZOUTSIDE_API DvbcProgram {
  int32_t frequency = 0;
  int32_t symbolRate = 0;
  int32_t modulation = 0;
  int32_t networkId = 0;
  int32_t transportStreamId = 0;
  int32_t serviceId = 0;
  int32_t channel = 0;
  int32_t videoPid = 0;
  int32_t audioPid = 0;
  int32_t pmtPid = 0;
  int32_t pcrPid = 0;
  int32_t serviceType = 0;
  int32_t scrambled = 0;
  int32_t videoType = 0;
  int32_t audioType = 0;
  int32_t caSystemId = 0;
  std::u16string provider;
  std::u16string name;

  void Write(DvbcProgramRecordBytes* out) const;
  static DvbcProgram Read(const DvbcProgramRecordBytes& b);

  auto Numbers() { return std::tie(frequency, symbolRate, modulation, networkId, transportStreamId, serviceId, channel,
                                    videoPid, audioPid, pmtPid, pcrPid, serviceType, scrambled, videoType, audioType,
                                    caSystemId); }
};

// A DVB-S programme: seventeen numbers from 0 (kHz: the downlink frequency, and the LNB values
// x 1000); texts 8-bit at 328 and 588 (first form) or UTF-16 of 260 units at 588 and 1108
// (second form).
struct ZOUTSIDE_API DvbsProgram {
  int32_t frequency = 0;
  int32_t lnbLow = 0;
  int32_t lnbHigh = 0;
  int32_t lnbSwitch = 0;
  int32_t symbolRate = 0;
  int32_t polarisation = 0;
  int32_t input = 0;
  int32_t networkId = 0;
  int32_t transportStreamId = 0;
  int32_t serviceId = 0;
  int32_t channel = 0;
  int32_t videoPid = 0;
  int32_t audioPid = 0;
  int32_t pmtPid = 0;
  int32_t pcrPid = 0;
  int32_t serviceType = 0;
  int32_t scrambled = 0;
  std::u16string provider;
  std::u16string name;

  void Write(DvbsProgramRecordBytes* out) const;
  void Write(DvbsProgramRecord2Bytes* out) const;
  static DvbsProgram Read(const DvbsProgramRecordBytes& b);
  static DvbsProgram Read(const DvbsProgramRecord2Bytes& b);

  auto Numbers() { return std::tie(frequency, lnbLow, lnbHigh, lnbSwitch, symbolRate, polarisation, input, networkId,
                                    transportStreamId, serviceId, channel, videoPid, audioPid, pmtPid, pcrPid,
                                    serviceType, scrambled); }
};

// The satellite blind scan's record of a found service has the second DVB-S form's layout,
// with the carrier's IF (kHz) at 0.
using SatelliteScanRecordBytes = DvbsProgramRecord2Bytes;

// An ATSC programme. First form (324): twelve numbers from 0 without a modulation, 8-bit short
// name (15 bytes) at 48 and long name (261) at 63. Later forms: thirteen numbers with the
// modulation at 16, UTF-16 short name (15 units) at 52 and long name (261) at 82; the third
// form adds eight text-form rating slots at 604, the fourth eight dimension-form slots.
struct ZOUTSIDE_API AtscProgram {
  static constexpr size_t kRatingSlots = 8;
  int32_t frequency = 0;
  int32_t rfChannel = 0;
  int32_t majorChannel = 0;
  int32_t minorChannel = 0;
  int32_t modulation = 0;  // not in the first form
  int32_t videoPid = 0;
  int32_t audioPid = 0;
  int32_t serviceId = 0;
  int32_t transportStreamId = 0;
  int32_t pmtPid = 0;
  int32_t pcrPid = 0;
  int32_t serviceType = 0;  // ATSC code
  int32_t scrambled = 0;
  std::u16string shortName;
  std::u16string longName;
  std::vector<RatingTextRecord> ratings;        // third form; at most 8 are written
  std::vector<RatingDimensionRecord> ratings2;  // fourth form; at most 8 are written

  void Write(AtscProgramRecordBytes* out) const;
  void Write(AtscProgramRecord2Bytes* out) const;
  void Write(AtscProgramRecord3Bytes* out) const;
  void Write(AtscProgramRecord4Bytes* out) const;
  static AtscProgram Read(const AtscProgramRecordBytes& b);
  static AtscProgram Read(const AtscProgramRecord2Bytes& b);
  // The slots read back are those whose region is above 0.
  static AtscProgram Read(const AtscProgramRecord3Bytes& b);
  static AtscProgram Read(const AtscProgramRecord4Bytes& b);
};

static_assert(sizeof(DvbtProgramRecordBytes) == 828 && sizeof(DvbtProgramRecord2Bytes) == 1608 &&
              sizeof(DvbtProgramRecord3Bytes) == 1628 && sizeof(DvbcProgramRecordBytes) == 1632 &&
              sizeof(DvbsProgramRecordBytes) == 848 && sizeof(DvbsProgramRecord2Bytes) == 1628 &&
              sizeof(AtscProgramRecordBytes) == 324 && sizeof(AtscProgramRecord2Bytes) == 604 &&
              sizeof(AtscProgramRecord3Bytes) == 4132 && sizeof(AtscProgramRecord4Bytes) == 4196);
static_assert(604 + 8 * RatingTextRecord::kSize == 4124 && 604 + 8 * RatingDimensionRecord::kSize == 4188);

}  // namespace zoutside::engine
