// MediaProbe.cpp: ffprobe run with the file as its own argument (no shell), its flat output read.
#include "outside/engine/testing/MediaProbe.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/base/Utf.h"

// Starts ffprobe as a child process, collects its standard output and reduces the text to a map,
// packet totals or a duration. Probe, VideoPackets and ReadableSeconds go through Run, which
// succeeds only on exit status 0; when it fails they return their empty or zero result. Each call
// spawns its own process and keeps nothing for the next one.
extern char** environ;

namespace zoutside::engine::testing {

namespace {

// The program's standard output, or false when it cannot run or fails.
bool Run(std::vector<std::string> args, std::string* out) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes into the pipe, while its error text goes to /dev/null so it cannot mix with
  // the lines the callers parse.
  posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
  std::vector<char*> argv;
  // argv points into the strings of args, which is taken by value so they are writable and outlive
  // the spawn. The array must end in a null pointer.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end before reading: read returns 0 only once no writer is
  // left, so the loop below would otherwise never end.
  close(pipeFd[1]);
  if (rc != 0) {
    close(pipeFd[0]);
    return false;
  }
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  // Waiting comes after the pipe is drained. A child with more output than the pipe holds blocks
  // until someone reads, so waiting first could hang both sides.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::u16string Utf16(const std::string& text) {
  namespace t = zplatform::base;
  return t::WideToUtf16(t::Utf8ToWide(text));
}

std::string MediaMissing(bool needProbe) {
  std::string missing;
  if (!GstMediaAvailable(&missing)) return "GStreamer elements missing: " + missing;
  std::string version;
  // ffprobe is tested by running it; the version text is dropped and only the exit status counts.
  if (needProbe && !Run({"ffprobe", "-version"}, &version)) return "no ffprobe (package ffmpeg)";
  return "";
}

std::map<std::string, std::string> Probe(const std::string& path) {
  std::map<std::string, std::string> out;
  std::string text;
  const char* const entries =
      "format=format_name,duration:stream=codec_type,codec_name,width,height,sample_rate,channels,"
      "sample_aspect_ratio,display_aspect_ratio,level,bit_rate";
  if (!Run({"ffprobe", "-v", "error", "-show_entries", entries, "-of", "flat", path}, &text))
    return out;
  std::map<std::string, std::string> raw;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // A last line without a newline is still taken, and at then lands on text.size() to end the
    // loop.
    at = end == std::string::npos ? text.size() : end + 1;
    // Only the first '=' splits, so a value may contain more of them.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = line.substr(eq + 1);
    // Flat output quotes strings but not numbers: codec_name="h264" is stored as h264, width=640
    // as it is. The size check keeps a lone quote from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    raw[line.substr(0, eq)] = value;
  }
  int streams = 0;
  // Stream indices run from 0 without gaps, so the first one lacking a codec_type ends the loop
  // and equals the count.
  for (; raw.count("streams.stream." + std::to_string(streams) + ".codec_type"); ++streams) {
    const std::string prefix = "streams.stream." + std::to_string(streams) + ".";
    const std::string type = raw[prefix + "codec_type"];
    // A key already set by an earlier stream of the same type is kept, so a second audio track
    // does not overwrite audio.channels.
    for (const char* key : {"codec_name", "width", "height", "sample_rate", "channels", "sample_aspect_ratio",
                            "display_aspect_ratio", "level", "bit_rate"})
      if (!out.count(type + "." + key) && raw.count(prefix + key)) out[type + "." + key] = raw[prefix + key];
  }
  out["streams"] = std::to_string(streams);
  // Indexing raw gives an empty string for an absent entry, so both format keys exist after a
  // successful run.
  out["format.format_name"] = raw["format.format_name"];
  out["format.duration"] = raw["format.duration"];
  return out;
}

PacketCount VideoPackets(const std::string& path) {
  PacketCount count;
  std::string text;
  if (!Run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=size", "-of", "csv=p=0", path},
           &text))
    return count;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.empty()) continue;
    ++count.packets;
    count.bytes += std::stoull(line);
  }
  return count;
}

double ReadableSeconds(const std::string& path) {
  // Audio is asked only when no video packet had a timestamp.
  for (const char* stream : {"v:0", "a:0"}) {
    std::string text;
    if (!Run({"ffprobe", "-v", "quiet", "-select_streams", stream, "-show_entries", "packet=pts_time,duration_time",
              "-of", "csv=p=0", path},
             &text))
      return 0;
    // -1 marks that no timed packet was seen yet.
    double first = -1, last = 0;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      const size_t comma = line.find(',');
      // A line starting with N is "N/A", a packet without a timestamp, and cannot be placed in
      // time.
      if (line.empty() || line[0] == 'N' || comma == std::string::npos) continue;
      const double pts = std::atof(line.c_str());
      const double duration = line[comma + 1] == 'N' ? 0 : std::atof(line.c_str() + comma + 1);
      // Packets come in decoding order, so timestamps may go back and both ends need a comparison.
      // Starts 0, 0.08, 0.04 with 0.04 each give first 0, last 0.12, result 0.12.
      if (first < 0 || pts < first) first = pts;
      last = std::max(last, pts + duration);
    }
    if (first >= 0) return last - first;
  }
  return 0;
}

double Ratio(const std::string& text) {
  const size_t colon = text.find(':');
  // Both sides must be present: ":3" and "4:" give 0, and so does a zero denominator below.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return 0;
  const double den = std::atof(text.c_str() + colon + 1);
  return den > 0 ? std::atof(text.substr(0, colon).c_str()) / den : 0;
}

}  // namespace zoutside::engine::testing
