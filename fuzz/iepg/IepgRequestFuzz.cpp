// IepgRequestFuzz.cpp: any programme file goes through the style-sheet conversion and, when it
// gave a request, the watch-request read; both must end in a result, never a crash, a leak or
// a hang.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "iepg/IEPG.h"
#include "iepg/ZantiIEPGApp.h"
#include "platform/com/CoInit.h"

namespace {

// The base conversion with the installed style sheet of the source tree.
class FuzzConverter : public CIEPG {
 public:
  FuzzConverter() : CIEPG(L"" ZANTI_SOURCE_DIR L"/data/ZantiIEPG") { SetXslFile(L"Razir.izi"); }
  HRESULT RegisterFileTypes() override { return E_FAIL; }
};

struct Scratch {
  Scratch() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zanti-iepg-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    CoInitialize(nullptr);
  }
  std::string dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  static CZantiIEPGApp app;
  if (scratch.dir.empty()) return 0;
  const std::string input = scratch.dir + "/in.tvvi";
  const std::string output = scratch.dir + "/out.iepg";
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  std::filesystem::remove(output);
  const std::wstring in(input.begin(), input.end());
  const std::wstring out(output.begin(), output.end());
  FuzzConverter converter;
  if (SUCCEEDED(converter.ConvertFile(in.c_str(), out.c_str()))) {
    IepgWatchInfo info;
    app.ReadWatchRequest(&info, out.c_str());
  }
  return 0;
}
