// LavWriter.cpp: one part = one muxer with its encoders; audio goes through a sample FIFO so
// each encoder gets the frame size it wants, and through libswresample into its sample format.
#include "outside/engine/media/LavWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace zoutside::engine {

namespace detail {

// Encodes raw pictures and sound into one container file after another, each held by a LavPart
// that owns the muxer, the encoders and their buffers. Create opens the first part, then
// AddPicture and AddSound feed it until Finish closes it. Pictures go straight to Encode, while
// sound waits in the FIFO until DrainFifo can cut encoder frames from it; both end in the same
// muxer. SplitIfDue runs ClosePart before OpenPart, so a part is drained and has its trailer
// before the next one begins. mutex_ guards the part's state, and atomics carry size, time and
// failure to callers that take no lock.
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct LavPart {
  AVFormatContext* mux = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  // Both streams belong to mux and are freed with it, so the destructor leaves them alone.
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  SwrContext* resample = nullptr;
  AVAudioFifo* fifo = nullptr;  // interleaved S16 waiting for a whole encoder frame
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int audioFrameSize = 1024;
  // Bytes handed to the muxer: the split follows these, as a muxer may hold packets back for
  // a while before the file grows.
  uint64_t encoded = 0;
  bool headerWritten = false;
  std::string name;

  // Pointers may still be null when OpenPart gave up early. avformat_free_context does not close
  // the file behind pb, so pb is closed first, while mux can still reach it.
  ~LavPart() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    if (fifo) av_audio_fifo_free(fifo);
    swr_free(&resample);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (mux) {
      if (mux->pb) avio_closep(&mux->pb);
      avformat_free_context(mux);
    }
  }
};

}  // namespace detail

namespace {

using detail::AvError;
using detail::LavPart;

// Returns an opened encoder that the caller owns, or null with *error set. The settings must be in
// place before avcodec_open2, and mux must already exist because its format flags decide one of
// them.
AVCodecContext* OpenVideo(const RecordProfile& p, const AVFormatContext* mux, std::string* error) {
  const AVCodec* codec = avcodec_find_encoder_by_name(p.videoCodec.c_str());
  if (!codec) {
    *error = "no " + p.videoCodec + " encoder";
    return nullptr;
  }
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->width = p.width;
  c->height = p.height;
  // One tick is one frame, so AddPicture can use the frame number as pts: at 25 fps, frame 50 lies
  // at 2 s.
  c->time_base = AVRational{p.fpsDen, p.fpsNum};
  c->framerate = AVRational{p.fpsNum, p.fpsDen};
  c->pix_fmt = p.videoCodec == "mjpeg" ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
  // Standard-definition pixels are not square: without it players show 720x576 as 5:4.
  const Aspect pixel = PixelAspectOf(p.width, p.height, DisplayAspectOf(p.width, p.height, p.wide));
  c->sample_aspect_ratio = AVRational{pixel.num, pixel.den};
  c->gop_size = p.gop;
  if (p.videoBitRate > 0) c->bit_rate = p.videoBitRate;
  // The MPEG encoders' rate control strays from the mean by up to its tolerance, 4 Mbit by
  // default: far above the rate itself at disc and Windows Media rates.
  if (p.videoBitRate > 0 && p.videoCodec != "libx264") c->bit_rate_tolerance = static_cast<int>(p.videoBitRate / 4);
  if (p.videoMaxRate > 0) c->rc_max_rate = p.videoMaxRate;
  // Stuffing keeps the rate up on an easy picture, as the disc's players expect.
  if (p.constantRate) c->rc_min_rate = c->rc_max_rate = p.videoBitRate;
  if (p.videoBufferBits > 0) c->rc_buffer_size = static_cast<int>(p.videoBufferBits);
  // B-pictures make the encoder hold frames back and reorder them, so one Encode call may yield no
  // packet or several, and the end of a part needs a drain.
  if (p.videoCodec == "mpeg1video" || p.videoCodec == "mpeg2video") c->max_b_frames = 2;
  if (p.videoCodec == "libx264") {
    static const char* const kProfiles[] = {"baseline", "main", "high"};
    av_opt_set(c->priv_data, "preset", "veryfast", 0);
    if (p.h264Profile >= 0) av_opt_set(c->priv_data, "profile", kProfiles[p.h264Profile], 0);
    if (p.h264Level > 0) c->level = p.h264Level;
  }
  // Formats with this flag store the codec headers once in the container. The encoder then puts
  // them in its extradata, which avcodec_parameters_from_context copies to the stream.
  if (mux->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // One thread keeps SD cheap; high-definition pictures need the encoder's slice threads.
  c->thread_count = p.width > 720 ? 0 : 1;
  const int rc = avcodec_open2(c, codec, nullptr);
  if (rc < 0) {
    *error = p.videoCodec + ": " + AvError(rc);
    avcodec_free_context(&c);
  }
  return c;
}

AVCodecContext* OpenAudio(const RecordProfile& p, const AVFormatContext* mux, std::string* error) {
  const AVCodec* codec = avcodec_find_encoder_by_name(p.audioCodec.c_str());
  if (!codec) {
    *error = "no " + p.audioCodec + " encoder";
    return nullptr;
  }
  AVCodecContext* c = avcodec_alloc_context3(codec);
  c->sample_rate = p.sampleRate;
  av_channel_layout_default(&c->ch_layout, p.channels);
  // Starts from the first format the encoder lists and switches to interleaved S16 when that is
  // listed too, since the input already has it. An encoder that lists only planar float keeps
  // that, and the resampler converts.
  c->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  if (codec->sample_fmts)
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == AV_SAMPLE_FMT_S16) c->sample_fmt = *f;
  if (p.audioBitRate > 0) c->bit_rate = p.audioBitRate;
  c->time_base = AVRational{1, p.sampleRate};
  if (mux->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  const int rc = avcodec_open2(c, codec, nullptr);
  if (rc < 0) {
    *error = p.audioCodec + ": " + AvError(rc);
    avcodec_free_context(&c);
  }
  return c;
}

// Claims the name: fails when any file has it, so no recording overwrites another one.
bool ClaimName(const std::string& name, std::string* error) {
  // O_EXCL makes the test and the creation one step, so two writers after the same name cannot
  // both get it. The empty file stays as the claim until OpenPart opens it again through
  // avio_open.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = name + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

std::unique_ptr<LavWriter> LavWriter::Create(const RecordProfile& profile, const std::string& path, Options options,
                                             std::string* error) {
  // The writer must be declared before the lock. On failure locals are destroyed in reverse order,
  // so the mutex is free again when the destructor's Finish takes it.
  std::unique_ptr<LavWriter> writer(new LavWriter(profile, std::move(options)));
  zplatform::sys::MutexLock lock(writer->mutex_);
  writer->basePath_ = path;
  if (!writer->OpenPart(path, error)) return nullptr;
  return writer;
}

LavWriter::LavWriter(const RecordProfile& profile, Options options) : profile_(profile), options_(std::move(options)) {}

LavWriter::~LavWriter() { Finish(); }

std::string LavWriter::FileName() const {
  zplatform::sys::MutexLock lock(mutex_);
  return name_;
}

// Builds the part in a local LavPart and installs it only when every step has worked, so part_
// never points to a half-open file. Each step depends on ok, and a failing one leaves its reason
// in *error.
bool LavWriter::OpenPart(const std::string& name, std::string* error) {
  // Returns before the clean-up further down: a name that could not be claimed may be another
  // recording's file and must not be removed.
  if (!ClaimName(name, error)) return false;
  auto part = std::make_unique<LavPart>();
  part->name = name;
  bool ok = avformat_alloc_output_context2(&part->mux, nullptr, profile_.muxer.c_str(), name.c_str()) >= 0;
  if (!ok) *error = "no " + profile_.muxer + " muxer";
  // The delay a transport stream leaves between clock reference and decoding time; without it
  // its first pictures come late to a demuxer that follows its clock.
  if (ok && profile_.muxer == "mpegts") part->mux->max_delay = 700000;
  if (ok && profile_.HasVideo()) {
    part->video = OpenVideo(profile_, part->mux, error);
    ok = part->video != nullptr;
    if (ok) {
      part->videoStream = avformat_new_stream(part->mux, nullptr);
      avcodec_parameters_from_context(part->videoStream->codecpar, part->video);
      // This is only a hint to the muxer. avformat_write_header may settle on another time base,
      // which is why Encode rescales each packet.
      part->videoStream->time_base = part->video->time_base;
      part->videoStream->avg_frame_rate = part->video->framerate;
      part->videoStream->sample_aspect_ratio = part->video->sample_aspect_ratio;
      // The decoder-buffer size the program-stream muxers write into their headers.
      for (int i = 0; i < part->video->nb_coded_side_data; ++i) {
        const AVPacketSideData& side = part->video->coded_side_data[i];
        if (uint8_t* copy = av_stream_new_side_data(part->videoStream, side.type, side.size))
          std::memcpy(copy, side.data, side.size);
      }
      if (profile_.videoCodec == "rawvideo") part->videoStream->codecpar->codec_tag = MKTAG('I', '4', '2', '0');
    }
  }
  if (ok && profile_.HasAudio()) {
    part->audio = OpenAudio(profile_, part->mux, error);
    ok = part->audio != nullptr;
    if (ok) {
      part->audioStream = avformat_new_stream(part->mux, nullptr);
      avcodec_parameters_from_context(part->audioStream->codecpar, part->audio);
      part->audioStream->time_base = part->audio->time_base;
      const bool variable = part->audio->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
      // Fixed-size encoders need exactly their own count per frame, such as 1024 samples for AAC
      // or 1152 for MP2. PCM encoders take any count and report 0, so their sound goes in blocks
      // of 1024.
      part->audioFrameSize = part->audio->frame_size > 0 && !variable ? part->audio->frame_size : 1024;
      AVChannelLayout in{};
      av_channel_layout_default(&in, profile_.channels);
      // Rate and channel count are equal on both sides, so only the sample format changes and n
      // samples in give n out, which DrainFifo relies on.
      ok = swr_alloc_set_opts2(&part->resample, &part->audio->ch_layout, part->audio->sample_fmt,
                               part->audio->sample_rate, &in, AV_SAMPLE_FMT_S16, profile_.sampleRate, 0,
                               nullptr) >= 0 &&
           swr_init(part->resample) >= 0;
      part->fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_S16, profile_.channels, part->audioFrameSize * 4);
      if (!ok || !part->fifo) *error = "no sound conversion";
      ok = ok && part->fifo;
    }
  }
  if (ok) {
    const int rc = avio_open(&part->mux->pb, name.c_str(), AVIO_FLAG_WRITE);
    ok = rc >= 0;
    if (!ok) *error = name + ": " + AvError(rc);
  }
  if (ok) {
    AVDictionary* opts = nullptr;
    if (profile_.faststart) av_dict_set(&opts, "movflags", "+faststart", 0);
    const int rc = avformat_write_header(part->mux, &opts);
    av_dict_free(&opts);
    ok = rc >= 0;
    if (!ok) *error = "header: " + AvError(rc);
    part->headerWritten = ok;
  }
  if (!ok) {
    // Closes the file before its name is removed, which also gives up the claim on the name.
    part.reset();
    std::error_code ec;
    std::filesystem::remove(name, ec);
    return false;
  }
  part->frame = av_frame_alloc();
  part->packet = av_packet_alloc();
  part_ = std::move(part);
  name_ = name;
  // With -1 here, the next picture sets the part's zero time, and its frame 0 counts as later than
  // the last frame. Sound also starts again from sample 0.
  partStartNs_ = -1;
  lastFrame_ = -1;
  soundSamples_ = 0;
  partBytes_ = 0;
  Published();
  if (options_.partStarted) options_.partStarted(name);
  return true;
}

namespace {

// Sends one frame (null drains) and writes every packet the encoder gives back.
bool Encode(LavPart* part, AVCodecContext* codec, AVStream* stream, AVFrame* frame, bool flush,
            const std::function<void(double, uint64_t)>* keyframe) {
  // With an index, every stream is written as it comes (the index needs each keyframe's own
  // offset); mixing that with the interleaving queue would hold one stream back to the end.
  const bool direct = keyframe && *keyframe;
  // A null frame starts the drain: the encoder hands out what it holds, ends with AVERROR_EOF and
  // takes no more frames.
  if (avcodec_send_frame(codec, frame) < 0) return false;
  for (;;) {
    const int rc = avcodec_receive_packet(codec, part->packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    // Turns encoder ticks into stream ticks: from 1/25 to 1/90000, a pts of 25 becomes 90000.
    av_packet_rescale_ts(part->packet, codec->time_base, stream->time_base);
    // Written directly, nothing can move the B-pictures' first decoding times above zero
    // later: every stream starts a tenth of a second in.
    const int64_t lead = direct ? av_rescale_q(100000, AV_TIME_BASE_Q, stream->time_base) : 0;
    if (part->packet->pts != AV_NOPTS_VALUE) part->packet->pts += lead;
    if (part->packet->dts != AV_NOPTS_VALUE) part->packet->dts += lead;
    part->packet->stream_index = stream->index;
    part->encoded += static_cast<uint64_t>(part->packet->size);
    const bool key = codec == part->video && (part->packet->flags & AV_PKT_FLAG_KEY);
    if (key && keyframe && *keyframe) {
      // Takes the lead off again so that the index counts from the part's start. At 1/90000 the
      // lead is 9000 ticks, so a pts of 99000 is reported as 1.0 s.
      const double at =
          part->packet->pts == AV_NOPTS_VALUE ? 0.0 : double(part->packet->pts - lead) * av_q2d(stream->time_base);
      (*keyframe)(at, static_cast<uint64_t>(avio_tell(part->mux->pb)));
    }
    const int written =
        direct ? av_write_frame(part->mux, part->packet) : av_interleaved_write_frame(part->mux, part->packet);
    // av_write_frame leaves the packet with its caller, so the data is released here.
    // av_interleaved_write_frame takes the packet over and leaves it blank, so this call then
    // changes nothing.
    av_packet_unref(part->packet);
    if (written < 0) return false;
    if (flush) avio_flush(part->mux->pb);
  }
}

// Encodes whole encoder frames from the FIFO; with `all`, the rest too (the last frame short).
bool DrainFifo(LavPart* part, int64_t* samples, bool all, bool flush,
               const std::function<void(double, uint64_t)>* keyframe) {
  AVCodecContext* c = part->audio;
  while (av_audio_fifo_size(part->fifo) >= part->audioFrameSize || (all && av_audio_fifo_size(part->fifo) > 0)) {
    // With 2500 samples waiting and a frame size of 1024, two frames are encoded and 452 samples
    // stay for the next call, or go out as a short frame when `all` is set.
    const int n = std::min(av_audio_fifo_size(part->fifo), part->audioFrameSize);
    std::vector<int16_t> in(static_cast<size_t>(n) * c->ch_layout.nb_channels);
    void* inPlanes[1] = {in.data()};
    av_audio_fifo_read(part->fifo, inPlanes, n);
    AVFrame* f = part->frame;
    // AddPicture uses the same frame, so its last contents must go. The encoder holds its own
    // references to data it still needs, and the unref leaves those alone.
    av_frame_unref(f);
    f->nb_samples = n;
    f->format = c->sample_fmt;
    f->sample_rate = c->sample_rate;
    av_channel_layout_copy(&f->ch_layout, &c->ch_layout);
    if (av_frame_get_buffer(f, 0) < 0) return false;
    const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(in.data())};
    if (swr_convert(part->resample, f->data, n, src, n) < 0) return false;
    f->pts = *samples;
    *samples += n;
    if (!Encode(part, c, part->audioStream, f, flush, keyframe)) return false;
  }
  return true;
}

}  // namespace

// Later steps run even after one has failed: each call stands to the left of `&& ok`, so an
// earlier false cannot skip it. Afterwards part_ is null, and AddPicture and AddSound refuse input
// unless OpenPart installs a new part.
bool LavWriter::ClosePart() {
  if (!part_) return true;
  bool ok = true;
  const auto* index = &options_.keyframe;
  if (part_->video) ok = Encode(part_.get(), part_->video, part_->videoStream, nullptr, false, index) && ok;
  if (part_->audio) {
    // The rest of the FIFO goes in before the null frame, because the encoder accepts no sound
    // after it.
    ok = DrainFifo(part_.get(), &soundSamples_, true, false, index) && ok;
    ok = Encode(part_.get(), part_->audio, part_->audioStream, nullptr, false, index) && ok;
  }
  if (part_->headerWritten) ok = av_write_trailer(part_->mux) >= 0 && ok;
  avio_flush(part_->mux->pb);
  const uint64_t bytes = static_cast<uint64_t>(std::max<int64_t>(avio_tell(part_->mux->pb), 0));
  // seconds_ already includes the earlier parts, so this assigns and does not add.
  recordedNs_ = static_cast<int64_t>(seconds_.load() * 1e9);
  doneBytes_ += bytes;
  partBytes_ = 0;
  part_.reset();
  if (!ok) failed_ = true;
  return ok;
}

// Counts recorded seconds, not clock time: after a flush at 3.0 s, the next comes with the first
// picture or sound that brings seconds_ to 3.5.
void LavWriter::FlushIfDue() {
  constexpr double kFlushSeconds = 0.5;
  const double at = seconds_.load();
  if (!part_ || !part_->mux->pb || at - flushedAt_ < kFlushSeconds) return;
  avio_flush(part_->mux->pb);
  flushedAt_ = at;
}

// Copies the write position into the atomic that PartBytes and TotalBytes read. avio_tell also
// counts bytes still in its buffer, and a negative error result becomes 0.
void LavWriter::Published() {
  if (part_ && part_->mux->pb) partBytes_ = static_cast<uint64_t>(std::max<int64_t>(avio_tell(part_->mux->pb), 0));
}

// True means that part_ can take data, whether or not a split happened. With a limit of 1000000
// bytes, a file position of 400000 and 1020000 bytes encoded, the larger figure decides and the
// part ends.
bool LavWriter::SplitIfDue() {
  if (options_.splitBytes == 0 || std::max(partBytes_.load(), part_->encoded) < options_.splitBytes) return true;
  if (!ClosePart()) return false;
  std::error_code ec;
  std::string next;
  // The first number tried is 2, and numbers whose files exist are skipped. If the check itself
  // fails, exists returns false and ends the loop, and ClaimName then decides about the name.
  do next = PartFileName(basePath_, ++partNumber_);
  while (std::filesystem::exists(next, ec));
  std::string error;
  if (!OpenPart(next, &error)) {
    failed_ = true;
    return false;
  }
  return true;
}

bool LavWriter::AddPicture(const uint8_t* const planes[3], const int strides[3], int64_t ns) {
  zplatform::sys::MutexLock lock(mutex_);
  if (finished_ || !part_ || !part_->video) return false;
  // Parts split before a picture, so each starts with a keyframe.
  if (!SplitIfDue()) return false;
  if (partStartNs_ < 0) partStartNs_ = ns;
  // Rounds to the nearest frame slot: at 25 fps a picture 50 ms in gives 1.25 and slot 1, one 60
  // ms in gives 1.5 and slot 2.
  const int64_t frameNo = av_rescale(ns - partStartNs_, profile_.fpsNum, int64_t(profile_.fpsDen) * 1000000000);
  // A picture left out here still counts as success. Slots that get no picture stay as gaps in the
  // pts, so later pictures keep their time.
  if (frameNo <= lastFrame_) return true;
  lastFrame_ = frameNo;
  AVFrame* f = part_->frame;
  av_frame_unref(f);
  f->format = part_->video->pix_fmt;
  f->width = profile_.width;
  f->height = profile_.height;
  if (av_frame_get_buffer(f, 0) < 0) return false;
  const uint8_t* src[4] = {planes[0], planes[1], planes[2], nullptr};
  const int linesizes[4] = {strides[0], strides[1], strides[2], 0};
  av_image_copy(f->data, f->linesize, src, linesizes, AV_PIX_FMT_YUV420P, profile_.width, profile_.height);
  f->pts = frameNo;
  if (part_->video->pix_fmt == AV_PIX_FMT_YUVJ420P) f->color_range = AVCOL_RANGE_JPEG;
  const bool ok =
      Encode(part_.get(), part_->video, part_->videoStream, f, options_.flushEachPacket, &options_.keyframe);
  Published();
  // Counts to the end of the slot: frame 49 at 25 fps gives 2.0 s on top of the earlier parts.
  seconds_ = recordedNs_ / 1e9 + double(frameNo + 1) * profile_.fpsDen / profile_.fpsNum;
  FlushIfDue();
  if (!ok) failed_ = true;
  return ok;
}

bool LavWriter::AddSound(const int16_t* samples, size_t frames) {
  zplatform::sys::MutexLock lock(mutex_);
  if (finished_ || !part_ || !part_->audio) return false;
  // With video the split is left to AddPicture, which can start the new part on a picture; a part
  // with sound alone has to split here.
  if (!part_->video && !SplitIfDue()) return false;
  void* planes[1] = {const_cast<int16_t*>(samples)};
  if (av_audio_fifo_write(part_->fifo, planes, static_cast<int>(frames)) < static_cast<int>(frames)) return false;
  const bool ok = DrainFifo(part_.get(), &soundSamples_, false, options_.flushEachPacket, &options_.keyframe);
  Published();
  // Picture time rules when there is video. Otherwise encoded samples count, without those still
  // in the FIFO: 96000 at 48000 Hz make 2 s.
  if (!part_->video) seconds_ = recordedNs_ / 1e9 + double(soundSamples_) / profile_.sampleRate;
  FlushIfDue();
  if (!ok) failed_ = true;
  return ok;
}

// Repeated calls, the destructor's included, return the same verdict, which also covers failures
// recorded earlier while encoding or splitting.
bool LavWriter::Finish() {
  zplatform::sys::MutexLock lock(mutex_);
  if (finished_) return !failed_;
  finished_ = true;
  return ClosePart() && !failed_;
}

}  // namespace zoutside::engine
