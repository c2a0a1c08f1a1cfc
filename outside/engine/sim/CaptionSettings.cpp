// CaptionSettings.cpp: the caption service choices and the caption dump.
#include "outside/engine/sim/CaptionSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/CString.h"
#include "platform/base/FdIo.h"
#include "platform/base/Utf.h"

namespace zoutside::engine {

namespace {
// Checks and stores the caption choices and writes the matching captions to the dump file. The
// setters test the range before they store, so a refused value leaves the earlier one in force.
// Naming a file with a non-zero start leads straight into DumpState, which copies the path and
// builds the text under mutex_ and writes after releasing it, so a slow disk does not hold up the
// setters.
constexpr size_t kMaxPath = 260;
constexpr LONG kAttributes = 16;

// A dump goes only into a folder that exists, and never replaces a folder.
bool DumpPathUsable(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const std::string name = p.filename().string();
  if (name.empty() || name == "." || name == "..") return false;
  std::error_code ec;
  if (!fs::is_directory(p.has_parent_path() ? p.parent_path() : fs::path("."), ec)) return false;
  // symlink_status looks at the link itself, so a link to a folder passes here and is replaced by
  // the rename.
  return !fs::is_directory(fs::symlink_status(p, ec));
}

// The whole text into path by a temporary file beside it and a rename; the file keeps what it
// held when any step fails.
bool WriteWhole(const std::string& path, const std::string& text) {
  // Beside the target because rename cannot cross file systems; mkstemp replaces the X's with an
  // unused name.
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = zplatform::base::WriteAll(fd, text.data(), text.size());
  // close stands first so that the descriptor is closed even after a failed write.
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}
}  // namespace

HRESULT CaptionSettings::ICaptionServiceSetting_SetAnalogServiceType(LONG type) {
  if (type < 1 || type > 8) return E_INVALIDARG;
  return Write(analog_, type);
}

HRESULT CaptionSettings::ICaptionServiceSetting_SetDigitalServiceType(LONG type) {
  if (type < 1 || type > 63) return E_INVALIDARG;
  return Write(digital_, type);
}

HRESULT CaptionSettings::ICaptionServiceSetting_SetDigitalAttribute(LONG attribute, LONG value) {
  if (attribute < 0 || attribute >= kAttributes) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  attributes_[attribute] = value;
  return S_OK;
}

HRESULT CaptionSettings::ICaptionServiceSetting_SetUsedMode(LONG mode) {
  if (mode != kLine21 && mode != kDigital) return E_INVALIDARG;
  return Write(mode_, mode);
}

HRESULT CaptionSettings::ICaptionFileSetting_SetCCFileNameW(const char16_t* path, LONG start, LONG) {
  if (!path) return E_POINTER;
  size_t length = 0;
  while (length < kMaxPath && path[length]) ++length;
  // The count stops at 260, so the longest accepted name has 259 units.
  if (length == 0 || length >= kMaxPath) return E_INVALIDARG;
  namespace t = zplatform::base::detail;
  const std::string utf8 = t::WideToUtf8(t::Utf16ToWide(std::u16string_view(path, length)));
  if (!start) {
    std::lock_guard lock(mutex_);
    dumpPath_.clear();
    return S_OK;
  }
  if (!DumpPathUsable(utf8)) return E_INVALIDARG;
  {
    std::lock_guard lock(mutex_);
    dumpPath_ = utf8;
  }
  return ICaptionSetting_DumpState();
}

HRESULT CaptionSettings::ICaptionSetting_DumpState() {
  // Asked before mutex_ is taken, since the graphs override TunedCaptions with code of their own.
  const std::vector<AirCaption> captions = TunedCaptions();
  std::string path, text;
  {
    std::lock_guard lock(mutex_);
    if (dumpPath_.empty()) return E_UNEXPECTED;
    path = dumpPath_;
    text = DumpText(captions);
  }
  return WriteWhole(path, text) ? S_OK : E_FAIL;
}

// The caller holds mutex_. In mode 0 with analog_ 1, the captions with cc 1 are taken; without a
// match the text is empty and still replaces the dump.
std::string CaptionSettings::DumpText(const std::vector<AirCaption>& captions) const {
  std::string text;
  for (const AirCaption& c : captions)
    if (mode_ == kLine21 ? c.cc == analog_ : c.dtvcc == digital_) text += c.text + "\n";
  return text;
}

}  // namespace zoutside::engine
