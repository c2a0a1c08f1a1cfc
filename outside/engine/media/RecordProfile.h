// RecordProfile.h: what a record parameter block asks the writer for: container, encoders,
// picture size, frame rate and bit rates, read from the block's layout for its format id.
// Plain data; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "outside/engine/boundary/Export.h"
#include "outside/engine/boundary/Records.h"

namespace zoutside::engine {

struct RecordProfile {
  std::string muxer;          // libavformat's short name
  std::string videoCodec;     // libavcodec's encoder name; empty: sound only
  int width = 0;
  int height = 0;
  int fpsNum = 25;
  int fpsDen = 1;
  int64_t videoBitRate = 0;   // bit/s; 0 leaves the encoder's own choice (raw, lossless)
  int64_t videoMaxRate = 0;   // bit/s, with videoBufferBits the decoder buffer it must fit
  int64_t videoBufferBits = 0;
  bool constantRate = false;  // never below videoBitRate either (the disc formats that say so)
  int gop = 12;               // frames from one keyframe to the next
  int h264Profile = -1;       // 0 baseline, 1 main, 2 high; -1 the encoder's default
  int h264Level = 0;          // level times ten (31 for 3.1); 0 the encoder's choice
  std::string audioCodec;     // empty: pictures only
  int sampleRate = 48000;
  int channels = 2;
  int sampleBits = 16;        // of the source; PCM writes it as it is
  int64_t audioBitRate = 0;   // bit/s; 0 for PCM
  bool faststart = false;     // index at the front (MP4)
  bool wide = false;          // the source is a 16:9 picture (else 4:3, or its own shape in HD)

  bool HasVideo() const { return !videoCodec.empty(); }
  bool HasAudio() const { return !audioCodec.empty(); }
};

// A picture's shape as a ratio.
struct Aspect {
  int num = 1;
  int den = 1;
};

// How a width x height picture is shown: 16:9 for a wide source or a picture of that shape
// (high definition), else 4:3.
ZOUTSIDE_API Aspect DisplayAspectOf(int width, int height, bool wide);
// The pixel shape that shows a width x height picture at `display`, in lowest terms.
ZOUTSIDE_API Aspect PixelAspectOf(int width, int height, Aspect display);

// The profile of a wide record block; false with *why naming the field for a block no
// writer can make (unknown format id or compressor, sizes or rates out of range).
// Format ids above 10 (and negative ones) record the time-shift transport stream.
ZOUTSIDE_API bool ProfileOfParams(const RecordParams& params, RecordProfile* profile, std::string* why);

// The time-shift buffer: MPEG-2 video and MPEG audio in a transport stream at that size;
// videoKbit 0 takes 8 Mbit/s (15 above SD), audioKbit 0 takes 192 kbit/s.
ZOUTSIDE_API RecordProfile TimeShiftProfile(int width, int height, int videoKbit = 0, int audioKbit = 0);

// "name.ext" with "_<n>" before the extension; n 1 gives the name itself.
ZOUTSIDE_API std::string PartFileName(const std::string& path, int part);

// The path itself when no file has it, else the first "<stem>_<n>" free from n 2 on, so a new
// recording never overwrites another one.
ZOUTSIDE_API std::string FreeFileName(const std::string& path);

}  // namespace zoutside::engine
