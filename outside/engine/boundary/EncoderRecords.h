// EncoderRecords.h: the entries of the arrays the encoder interfaces hand out: a codec name, a
// packed WAVEFORMATEX and a Windows Media profile, each with its little-endian serialiser.
#pragma once

#include "outside/engine/boundary/Records.h"
#include "platform/base/Guid.h"

namespace zoutside::engine {

// A codec name entry: 128 UTF-16 units, terminated inside.
struct ZOUTSIDE_API CodecNameEntry {
  static constexpr size_t kSize = 256;
  std::u16string name;

  RecordBytes<kSize> Serialize() const;
  static CodecNameEntry Parse(const RecordBytes<kSize>& b);
};

// WAVEFORMATEX as packed 18 bytes: tag, channels (16-bit), rate, byte rate (32-bit), block
// alignment, bits per sample, extra size (16-bit).
struct ZOUTSIDE_API WaveFormatRecord {
  static constexpr size_t kSize = 18;
  WORD formatTag = 1;
  WORD channels = 2;
  DWORD samplesPerSecond = 48000;
  DWORD bytesPerSecond = 192000;
  WORD blockAlign = 4;
  WORD bitsPerSample = 16;
  WORD extraSize = 0;

  RecordBytes<kSize> Serialize() const;
  static WaveFormatRecord Parse(const RecordBytes<kSize>& b);
};

// A Windows Media profile (1588 bytes): GUID at 4, name (256 units) at 20, description (512) at
// 532, video flag, width, height, bit rate at 1556-1568, audio flag and rate at 1572 and 1576,
// bits and channels (16-bit) at 1580 and 1582, audio bit rate at 1584.
struct ZOUTSIDE_API WmfProfileInfo {
  static constexpr size_t kSize = 1588;
  GUID profile{};
  std::u16string name;
  std::u16string description;
  int32_t hasVideo = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t videoBitRate = 0;
  int32_t hasAudio = 0;
  int32_t sampleRate = 0;
  WORD bitsPerSample = 0;
  WORD channels = 0;
  int32_t audioBitRate = 0;

  RecordBytes<kSize> Serialize() const;
  static WmfProfileInfo Parse(const RecordBytes<kSize>& b);
};

static_assert(sizeof(RecordBytes<CodecNameEntry::kSize>) == 256 && sizeof(RecordBytes<WaveFormatRecord::kSize>) == 18 &&
              sizeof(RecordBytes<WmfProfileInfo::kSize>) == 1588 && 532 + 1024 == 1556);

}  // namespace zoutside::engine
