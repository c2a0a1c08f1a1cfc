// KeyMap.cpp: the key-map parser; every field checked, a bad line skipped and counted.
#include "outside/services/remote/KeyMap.h"

#include <optional>

#include "outside/common/BoundedRead.h"
#include "outside/common/TextLines.h"
#include "outside/services/remote/RemoteInterfaces.h"

namespace zoutside::remote {
namespace {

using zoutside::common::NextWord;
using zoutside::common::TrimBlanks;

std::optional<long> Number(std::string_view s, long lo, long hi) { return zoutside::common::ParseNumber(s, lo, hi, true); }

// The virtual keys a remote that acts as a keyboard sends, by their Windows names.
struct VkName {
  const char* name;
  unsigned vk;
};
constexpr VkName kVkNames[] = {
    {"VK_BROWSER_BACK", 0xA6},     {"VK_BROWSER_FORWARD", 0xA7}, {"VK_BROWSER_REFRESH", 0xA8},
    {"VK_BROWSER_STOP", 0xA9},     {"VK_BROWSER_SEARCH", 0xAA},  {"VK_BROWSER_FAVORITES", 0xAB},
    {"VK_BROWSER_HOME", 0xAC},     {"VK_VOLUME_MUTE", 0xAD},     {"VK_VOLUME_DOWN", 0xAE},
    {"VK_VOLUME_UP", 0xAF},        {"VK_MEDIA_NEXT_TRACK", 0xB0}, {"VK_MEDIA_PREV_TRACK", 0xB1},
    {"VK_MEDIA_STOP", 0xB2},       {"VK_MEDIA_PLAY_PAUSE", 0xB3}, {"VK_LAUNCH_MAIL", 0xB4},
    {"VK_LAUNCH_MEDIA_SELECT", 0xB5}, {"VK_LAUNCH_APP1", 0xB6},  {"VK_LAUNCH_APP2", 0xB7},
    {"VK_SLEEP", 0x5F},            {"VK_APPS", 0x5D},            {"VK_PLAY", 0xFA},
    {"VK_ZOOM", 0xFB},             {"VK_F13", 0x7C},             {"VK_F14", 0x7D},
    {"VK_F15", 0x7E},              {"VK_F16", 0x7F},             {"VK_F17", 0x80},
    {"VK_F18", 0x81},              {"VK_F19", 0x82},             {"VK_F20", 0x83},
    {"VK_F21", 0x84},              {"VK_F22", 0x85},             {"VK_F23", 0x86},
    {"VK_F24", 0x87},
};

std::optional<unsigned> VirtualKey(std::string_view s) {
  for (const VkName& n : kVkNames) {
    if (s == n.name) return n.vk;
  }
  if (auto v = Number(s, 1, 254)) return static_cast<unsigned>(*v);
  return std::nullopt;
}

bool GoodButtonName(std::string_view s) { return zoutside::common::IsPlainName(s, kMaxLircName); }

bool GoodSocketPath(std::string_view s) {
  // Absolute, naming a file (not a folder), and short enough for a socket address (108 bytes).
  if (s.size() < 2 || s.front() != '/' || s.back() == '/' || s.size() > 107) return false;
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool ParseLine(std::string_view line, size_t entries, KeyMap* map) {
  std::string_view rest = line;
  const std::string_view verb = NextWord(&rest);
  if (verb == "lircd") {
    const std::string_view path = TrimBlanks(rest);
    if (!GoodSocketPath(path)) return false;
    map->lircdSocket = std::string(path);
    return true;
  }
  if (verb != "key" && verb != "lirc") return false;
  if (entries >= kMaxKeyMapEntries) return false;
  const std::string_view what = NextWord(&rest);
  const auto code = Number(NextWord(&rest), kFirstRemoteKey, kLastRemoteKey);
  if (!code || !TrimBlanks(rest).empty()) return false;
  if (verb == "key") {
    const auto vk = VirtualKey(what);
    if (!vk) return false;
    map->keys[*vk] = static_cast<int>(*code);
  } else {
    if (!GoodButtonName(what)) return false;
    map->buttons[std::string(what)] = static_cast<int>(*code);
  }
  return true;
}

}  // namespace

bool ParseKeyMap(std::string_view text, KeyMap* out) {
  KeyMap map;
  const bool ok = zoutside::common::ForEachEntryLine(text, "ZANTIREMOTE KEYMAP 1", kMaxKeyMapLine, &map.skippedLines,
                                                     [&](std::string_view line) {
    return ParseLine(line, map.keys.size() + map.buttons.size(), &map);
  });
  if (!ok) return false;
  *out = std::move(map);
  return true;
}

bool LoadKeyMap(const std::string& path, KeyMap* out) {
  std::string text;
  if (zoutside::common::ReadBoundedFile(path, kMaxKeyMapBytes, &text) != zoutside::common::ReadStatus::kRead) {
    return false;
  }
  return ParseKeyMap(text, out);
}

}  // namespace zoutside::remote
