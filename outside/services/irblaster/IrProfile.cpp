// IrProfile.cpp: the profile parser; each field checked, a bad line skipped and counted.
#include "outside/services/irblaster/IrProfile.h"

#include "outside/common/BoundedRead.h"
#include "outside/common/TextLines.h"

namespace zoutside::irblaster {
namespace {

using zoutside::common::NextWord;
using zoutside::common::TrimBlanks;

bool ParseLine(std::string_view line, IrProfile* p) {
  std::string_view rest = line;
  const std::string_view verb = NextWord(&rest);
  if (verb == "name") {
    const std::string_view name = TrimBlanks(rest);
    if (name.empty() || name.size() > kMaxIrName) return false;
    for (char c : name) {
      if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    p->name = std::string(name);
    return true;
  }
  if (verb == "remote") {
    const std::string_view remote = NextWord(&rest);
    if (!IsIrName(remote) || !TrimBlanks(rest).empty()) return false;
    p->remote = std::string(remote);
    return true;
  }
  if (verb != "key" || p->keys.size() >= kMaxProfileKeys) return false;
  const std::string_view key = NextWord(&rest), button = NextWord(&rest), code = NextWord(&rest);
  if (!IsIrName(key) || !IsIrName(button) || !TrimBlanks(rest).empty()) return false;
  IrButton b{std::string(button), 0};
  if (!code.empty()) {
    const auto v = zoutside::common::ParseNumber(code, 0, 0xFFFFFFFF, true);  // a raw code is 32 bits
    if (!v) return false;
    b.code = static_cast<uint32_t>(*v);
  }
  p->keys[std::string(key)] = b;
  return true;
}

}  // namespace

bool IsIrName(std::string_view s) { return zoutside::common::IsPlainName(s, kMaxIrName); }

bool ParseIrProfile(std::string_view text, IrProfile* out) {
  IrProfile p;
  const bool ok = zoutside::common::ForEachEntryLine(text, "ZANTIIR PROFILE 1", kMaxProfileLine, &p.skippedLines,
                                                     [&](std::string_view line) { return ParseLine(line, &p); });
  if (!ok || p.remote.empty()) return false;
  *out = std::move(p);
  return true;
}

bool LoadIrProfile(const std::string& path, IrProfile* out) {
  std::string text;
  if (zoutside::common::ReadBoundedFile(path, kMaxProfileBytes, &text) != zoutside::common::ReadStatus::kRead) {
    return false;
  }
  return ParseIrProfile(text, out);
}

}  // namespace zoutside::irblaster
