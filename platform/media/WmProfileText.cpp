// WmProfileText.cpp: the profile's text form. One "key value" line per field, a "stream" line
// opening each stream and "end" closing it; unknown keys, missing fields or bad numbers make the
// whole text invalid, so a damaged file never loads as a different profile.
#include "platform/media/WmObjects_private.h"

#include <cwchar>
#include <map>

namespace zplatform::media::detail {
namespace {

constexpr const wchar_t* kHeader = L"ZantiWMProfile 1";
constexpr size_t kMaxStreams = 63;
constexpr size_t kMaxFormatBytes = 4096;

std::wstring Escape(const std::wstring& s) {
  std::wstring out;
  for (wchar_t c : s) {
    if (c == L'\\') out += L"\\\\";
    else if (c == L'\n') out += L"\\n";
    else if (c == L'\r') out += L"\\r";
    else out += c;
  }
  return out;
}

std::optional<std::wstring> Unescape(const std::wstring& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != L'\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    if (s[i] == L'\\') out += L'\\';
    else if (s[i] == L'n') out += L'\n';
    else if (s[i] == L'r') out += L'\r';
    else return std::nullopt;
  }
  return out;
}

std::wstring GuidText(REFGUID g) {
  WCHAR buf[39];
  StringFromGUID2(g, buf, 39);
  return buf;
}

std::optional<GUID> ParseGuid(const std::wstring& s) {
  GUID g;
  if (FAILED(CLSIDFromString(s.c_str(), &g))) return std::nullopt;
  return g;
}

std::optional<QWORD> ParseNumber(const std::wstring& s, QWORD max) {
  if (s.empty() || s.size() > 20) return std::nullopt;
  QWORD v = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return std::nullopt;
    const QWORD digit = static_cast<QWORD>(c - L'0');
    if (v > (max - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  return v;
}

std::wstring Hex(const std::vector<BYTE>& bytes) {
  static const wchar_t* digits = L"0123456789ABCDEF";
  std::wstring out;
  for (BYTE b : bytes) out += digits[b >> 4], out += digits[b & 15];
  return out;
}

std::optional<std::vector<BYTE>> ParseHex(const std::wstring& s) {
  if (s.size() % 2 || s.size() / 2 > kMaxFormatBytes) return std::nullopt;
  auto nibble = [](wchar_t c) -> int {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
  };
  std::vector<BYTE> out;
  for (size_t i = 0; i < s.size(); i += 2) {
    const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<BYTE>(hi << 4 | lo));
  }
  return out;
}

void Line(std::wstring* out, const wchar_t* key, const std::wstring& value) {
  *out += key;
  *out += L' ';
  *out += value;
  *out += L'\n';
}
void Line(std::wstring* out, const wchar_t* key, QWORD value) { Line(out, key, std::to_wstring(value)); }

// Reads the stream fields of one "stream" ... "end" block.
bool ParseStreamField(const std::wstring& key, const std::wstring& value, StreamData* s) {
  if (key == L"prop") {
    // "prop <type> <value> <escaped name>"
    const size_t a = value.find(L' '), b = a == std::wstring::npos ? a : value.find(L' ', a + 1);
    if (b == std::wstring::npos) return false;
    const auto type = ParseNumber(value.substr(0, a), 6);
    const auto v = ParseNumber(value.substr(a + 1, b - a - 1), ~QWORD{0});
    const auto name = Unescape(value.substr(b + 1));
    if (!type || !v || !name || name->empty()) return false;
    const auto t = static_cast<WMT_ATTR_DATATYPE>(*type);
    if (t != WMT_TYPE_DWORD && t != WMT_TYPE_BOOL && t != WMT_TYPE_QWORD) return false;
    if (t != WMT_TYPE_QWORD && *v > 0xFFFFFFFFu) return false;
    s->properties.push_back({*name, t, *v});
    return true;
  }
  std::map<std::wstring, std::wstring*> texts = {{L"name", &s->name}, {L"connection", &s->connection},
                                                 {L"language", &s->language}};
  if (auto it = texts.find(key); it != texts.end()) {
    const auto t = Unescape(value);
    return t && (*it->second = *t, true);
  }
  std::map<std::wstring, GUID*> guids = {{L"type", &s->streamType}, {L"subtype", &s->subtype}, {L"formattype", &s->formatType}};
  if (auto it = guids.find(key); it != guids.end()) {
    const auto g = ParseGuid(value);
    return g && (*it->second = *g, true);
  }
  if (key == L"format") {
    const auto bytes = ParseHex(value);
    return bytes && (s->format = *bytes, true);
  }
  if (key == L"keyspacing") {
    const auto v = ParseNumber(value, 0x7FFFFFFFFFFFFFFFull);
    return v && (s->maxKeyFrameSpacing = static_cast<LONGLONG>(*v), true);
  }
  const auto v = ParseNumber(value, 0xFFFFFFFFu);
  if (!v) return false;
  const DWORD d = static_cast<DWORD>(*v);
  if (key == L"number") return d >= 1 && d <= 63 && (s->number = static_cast<WORD>(d), true);
  if (key == L"bitrate") return s->bitrate = d, true;
  if (key == L"bufferwindow") return s->bufferWindow = d, true;
  if (key == L"fixedsize") return d <= 1 && (s->fixedSizeSamples = static_cast<BOOL>(d), true);
  if (key == L"temporal") return d <= 1 && (s->temporalCompression = static_cast<BOOL>(d), true);
  if (key == L"samplesize") return s->sampleSize = d, true;
  if (key == L"quality") return d <= 100 && (s->quality = d, true);
  return false;
}

}  // namespace

std::wstring ProfileToText(const ProfileData& p) {
  std::wstring out = kHeader;
  out += L'\n';
  Line(&out, L"version", static_cast<QWORD>(p.version));
  Line(&out, L"id", GuidText(p.id));
  Line(&out, L"name", Escape(p.name));
  Line(&out, L"description", Escape(p.description));
  for (const StreamData& s : p.streams) {
    out += L"stream\n";
    Line(&out, L"type", GuidText(s.streamType));
    Line(&out, L"number", s.number);
    Line(&out, L"name", Escape(s.name));
    Line(&out, L"connection", Escape(s.connection));
    Line(&out, L"language", Escape(s.language));
    Line(&out, L"bitrate", s.bitrate);
    Line(&out, L"bufferwindow", s.bufferWindow);
    Line(&out, L"subtype", GuidText(s.subtype));
    Line(&out, L"fixedsize", s.fixedSizeSamples ? 1 : 0);
    Line(&out, L"temporal", s.temporalCompression ? 1 : 0);
    Line(&out, L"samplesize", s.sampleSize);
    Line(&out, L"formattype", GuidText(s.formatType));
    Line(&out, L"format", Hex(s.format));
    Line(&out, L"keyspacing", static_cast<QWORD>(s.maxKeyFrameSpacing));
    Line(&out, L"quality", s.quality);
    for (const StreamProperty& prop : s.properties) {
      Line(&out, L"prop", std::to_wstring(prop.type) + L' ' + std::to_wstring(prop.value) + L' ' + Escape(prop.name));
    }
    out += L"end\n";
  }
  return out;
}

std::optional<ProfileData> ProfileFromText(const std::wstring& text) {
  ProfileData p;
  StreamData* stream = nullptr;
  bool header = false, sawVersion = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find(L'\n', pos);
    if (nl == std::wstring::npos) nl = text.size();
    const std::wstring line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!header) {
      if (line != kHeader) return std::nullopt;
      header = true;
      continue;
    }
    if (line == L"stream") {
      if (stream || p.streams.size() == kMaxStreams) return std::nullopt;
      stream = &p.streams.emplace_back();
      continue;
    }
    if (line == L"end") {
      if (!stream || stream->number == 0 || (stream->streamType != WMMEDIATYPE_Video && stream->streamType != WMMEDIATYPE_Audio)) {
        return std::nullopt;
      }
      stream = nullptr;
      continue;
    }
    const size_t sp = line.find(L' ');
    if (sp == std::wstring::npos) return std::nullopt;
    const std::wstring key = line.substr(0, sp), value = line.substr(sp + 1);
    if (stream) {
      if (!ParseStreamField(key, value, stream)) return std::nullopt;
    } else if (key == L"version") {
      const auto v = ParseNumber(value, 0xFFFFFFFFu);
      if (!v || (*v != WMT_VER_4_0 && *v != WMT_VER_7_0 && *v != WMT_VER_8_0 && *v != WMT_VER_9_0)) return std::nullopt;
      p.version = static_cast<WMT_VERSION>(*v);
      sawVersion = true;
    } else if (key == L"id") {
      const auto g = ParseGuid(value);
      if (!g) return std::nullopt;
      p.id = *g;
    } else if (key == L"name" || key == L"description") {
      const auto t = Unescape(value);
      if (!t) return std::nullopt;
      (key == L"name" ? p.name : p.description) = *t;
    } else {
      return std::nullopt;
    }
  }
  if (!header || !sawVersion || stream) return std::nullopt;
  return p;
}

}  // namespace zplatform::media::detail
