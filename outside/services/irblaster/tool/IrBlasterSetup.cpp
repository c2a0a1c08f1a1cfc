// IrBlasterSetup.cpp: zanti-irblaster-setup, the blaster's configuration tool: it sets the
// blaster up for a device in the user's registry, writing the blaster's own values and those
// the program reads.
//   zanti-irblaster-setup --device NAME [--profile FILE] [--emitter journal|lircd|stb]
//     [--lircd-socket PATH] [--box ID] [--input-source 2|3|11|12] [--digital N] [--display-mode N]
//     [--interval MS (at most 5000)] [--hundred-key N]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "outside/common/TextLines.h"
#include "outside/services/irblaster/IrBlasterInterfaces.h"
#include "outside/services/irblaster/IrSettings.h"
#include "platform/base/Utf.h"

namespace {

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "zanti-irblaster-setup: %s\n", why);
  std::fprintf(stderr,
               "usage: zanti-irblaster-setup --device NAME [--profile FILE] [--emitter journal|lircd|stb]\n"
               "         [--lircd-socket PATH] [--box ID] [--input-source 2|3|11|12] [--digital N] [--display-mode N]\n"
               "         [--interval MS] [--hundred-key N]\n");
  return 2;
}

std::wstring Wide(const char* s) { return zplatform::base::detail::Utf8ToWide(s); }

}  // namespace

int main(int argc, char** argv) {
  std::wstring device;
  zoutside::irblaster::BlasterDeviceSettings blaster{L"", L"journal", L"", L""};
  bool haveBlaster = false;
  zoutside::irblaster::ProgramDeviceSettings program;
  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    if (i + 1 >= argc) return Usage(("missing value after " + opt).c_str());
    const char* value = argv[++i];
    auto number = [&](std::optional<DWORD>* out, long hi) {
      const auto v = zoutside::common::ParseNumber(value, 0, hi);
      if (v) *out = static_cast<DWORD>(*v);
      return v.has_value();
    };
    bool ok = true;
    if (opt == "--device") device = Wide(value);
    else if (opt == "--profile") blaster.profile = Wide(value), haveBlaster = true;
    else if (opt == "--emitter") blaster.emitter = Wide(value), haveBlaster = true;
    else if (opt == "--lircd-socket") blaster.lircdSocket = Wide(value), haveBlaster = true;
    else if (opt == "--box") blaster.box = Wide(value), haveBlaster = true;
    else if (opt == "--input-source") ok = number(&program.inputSource, 12);
    else if (opt == "--digital") ok = number(&program.digital, 0x7FFFFFFF);
    else if (opt == "--display-mode") ok = number(&program.displayMode, 0x7FFFFFFF);
    else if (opt == "--interval") ok = number(&program.intervalSpeed, zoutside::irblaster::kMaxIrIntervalMs);
    else if (opt == "--hundred-key") ok = number(&program.hundredKey, 0x7FFFFFFF);
    else return Usage(("unknown option " + opt).c_str());
    if (!ok) return Usage(("bad value for " + opt).c_str());
  }
  if (device.empty()) return Usage("--device is needed");
  if (haveBlaster && blaster.profile.empty()) return Usage("--profile is needed with --emitter or --lircd-socket");
  const LSTATUS rc = zoutside::irblaster::WriteDeviceSettings(device, haveBlaster ? &blaster : nullptr, program);
  if (rc == ERROR_INVALID_PARAMETER) {
    return Usage("a value is out of range (input source 2, 3, 11 or 12; a plain profile file name; a device name "
                 "without backslashes; --box with --emitter stb)");
  }
  if (rc != ERROR_SUCCESS) {
    std::fprintf(stderr, "zanti-irblaster-setup: the registry refused the settings (error %ld)\n",
                 static_cast<long>(rc));
    return 1;
  }
  return 0;
}
