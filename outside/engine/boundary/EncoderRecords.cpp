// EncoderRecords.cpp: the little-endian serialisers of the encoder interfaces' entries.
#include "outside/engine/boundary/EncoderRecords.h"

namespace zoutside::engine {

namespace {
// Turns codec names, wave formats and media profiles into fixed-size byte blocks and back, one
// field at a time at fixed offsets, so that struct padding never enters the layout. The local
// helpers handle 16-bit values and GUIDs, while the le helpers handle 32-bit values and text. Each
// Parse reads the same offsets that its Serialize writes, so an offset must change in both
// together.
void Put16(BYTE* at, WORD v) {
  at[0] = static_cast<BYTE>(v);
  at[1] = static_cast<BYTE>(v >> 8);
}
// The shift binds tighter than the OR and both bytes widen to int first, so no bits are lost
// before the cast: bytes 0x34, 0x12 give 0x1234.
WORD Get16(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

// The first three GUID fields are numbers and go low byte first, but Data4 is a plain byte array
// and is copied in order. The total is 4 + 2 + 2 + 8 = 16 bytes.
void PutGuid(BYTE* at, const GUID& g) {
  le::Put32(at, g.Data1);
  Put16(at + 4, g.Data2);
  Put16(at + 6, g.Data3);
  std::memcpy(at + 8, g.Data4, 8);
}
GUID GetGuid(const BYTE* at) {
  GUID g{};
  g.Data1 = le::Get32(at);
  g.Data2 = Get16(at + 4);
  g.Data3 = Get16(at + 6);
  std::memcpy(g.Data4, at + 8, 8);
  return g;
}
}  // namespace

// --- CodecNameEntry ---

RecordBytes<CodecNameEntry::kSize> CodecNameEntry::Serialize() const {
  RecordBytes<kSize> b;
  // The text helper is given a length in UTF-16 units, not bytes, hence 256 / 2 = 128.
  le::PutText16(b.bytes, kSize / 2, name);
  return b;
}

CodecNameEntry CodecNameEntry::Parse(const RecordBytes<kSize>& b) { return {le::GetText16(b.bytes, kSize / 2)}; }

// --- WaveFormatRecord ---

RecordBytes<WaveFormatRecord::kSize> WaveFormatRecord::Serialize() const {
  // The byte rate and block alignment are written as they stand, not worked out from the other
  // fields, so the caller must keep them consistent. The defaults agree: 2 channels * 16 bits / 8
  // = 4 bytes a block, and 48000 * 4 = 192000 bytes a second.
  RecordBytes<kSize> b;
  Put16(b.bytes, formatTag);
  Put16(b.bytes + 2, channels);
  le::Put32(b.bytes + 4, samplesPerSecond);
  le::Put32(b.bytes + 8, bytesPerSecond);
  Put16(b.bytes + 12, blockAlign);
  Put16(b.bytes + 14, bitsPerSample);
  Put16(b.bytes + 16, extraSize);
  return b;
}

WaveFormatRecord WaveFormatRecord::Parse(const RecordBytes<kSize>& b) {
  // The values fill the members by position, so their order must follow the declaration order in
  // the struct; swapping two members of the same width there would still compile but mix up the
  // fields here.
  return {Get16(b.bytes), Get16(b.bytes + 2), le::Get32(b.bytes + 4), le::Get32(b.bytes + 8),
          Get16(b.bytes + 12), Get16(b.bytes + 14), Get16(b.bytes + 16)};
}

// --- WmfProfileInfo ---

RecordBytes<WmfProfileInfo::kSize> WmfProfileInfo::Serialize() const {
  RecordBytes<kSize> b;
  // The GUID fills bytes 4 to 19, right up to the name at 20. Bytes 0 to 3 belong to no field, and
  // Parse skips them.
  PutGuid(b.bytes + 4, profile);
  le::PutText16(b.bytes + 20, 256, name);
  // The text lengths are in units of two bytes, which fixes the offsets that follow: 20 + 256 * 2
  // = 532 and 532 + 512 * 2 = 1556.
  le::PutText16(b.bytes + 532, 512, description);
  le::PutI32(b.bytes + 1556, hasVideo);
  le::PutI32(b.bytes + 1560, width);
  le::PutI32(b.bytes + 1564, height);
  le::PutI32(b.bytes + 1568, videoBitRate);
  le::PutI32(b.bytes + 1572, hasAudio);
  le::PutI32(b.bytes + 1576, sampleRate);
  // These two 16-bit values share one four-byte step, so the audio bit rate lands at 1584 and ends
  // the record at 1588.
  Put16(b.bytes + 1580, bitsPerSample);
  Put16(b.bytes + 1582, channels);
  le::PutI32(b.bytes + 1584, audioBitRate);
  return b;
}

WmfProfileInfo WmfProfileInfo::Parse(const RecordBytes<kSize>& b) {
  WmfProfileInfo p;
  p.profile = GetGuid(b.bytes + 4);
  p.name = le::GetText16(b.bytes + 20, 256);
  p.description = le::GetText16(b.bytes + 532, 512);
  p.hasVideo = le::GetI32(b.bytes + 1556);
  p.width = le::GetI32(b.bytes + 1560);
  p.height = le::GetI32(b.bytes + 1564);
  p.videoBitRate = le::GetI32(b.bytes + 1568);
  p.hasAudio = le::GetI32(b.bytes + 1572);
  p.sampleRate = le::GetI32(b.bytes + 1576);
  p.bitsPerSample = Get16(b.bytes + 1580);
  p.channels = Get16(b.bytes + 1582);
  p.audioBitRate = le::GetI32(b.bytes + 1584);
  return p;
}

}  // namespace zoutside::engine
