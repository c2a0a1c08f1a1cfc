// fuzz_skin_pages.cpp: a skin whose pages file is the fuzzer's input, read as page layouts and
// tabs in and out of the wizard and under both country rules.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/skin/ResHolder.h"

namespace {

void WriteFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void WriteText(const std::string& path, const std::string& text) { WriteFile(path, text.data(), text.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string f = std::string(base && *base ? base : "/tmp") + "/fuzz_skin_" + std::to_string(::getpid());
    ::mkdir(f.c_str(), 0700);
    WriteText(f + "/Res.xml",
              "<resource><language id=\"0x0409\" asratio=\"5_4\"><strings>s.xml</strings>"
              "<images>i.xml</images><pages>p.xml</pages></language></resource>");
    WriteText(f + "/s.xml", "<resource><language id=\"0x0409\"><strings><text id=\"12\" cached=\"1\">a</text>"
                            "<text id=\"405\" cached=\"0\">:</text></strings></language></resource>");
    WriteText(f + "/i.xml", "<resource><images/></resource>");
    return f;
  }();
  WriteFile(folder + "/p.xml", data, size);
  CResHolder holder(CString(folder.c_str()), L"Res.xml", 1033, 0);
  if (!holder.Init()) return 0;
  for (int country : {1, 61}) {
    holder.SetCountryCode(country);
    for (int page : {1, 122, 130, 174}) {
      for (BOOL wizard : {FALSE, TRUE}) {
        CUiCtrlList list;
        holder.LoadPageLayout(page, &list, wizard);
        CUiTabCtrlList tabs;
        holder.LoadPageTabs(page, wizard, &tabs);
      }
    }
  }
  return 0;
}
