// ProgramSettings.cpp: the settings seam with its defaults.
#include "engine/program/ProgramSettings.h"

#include <mutex>

namespace ZANTITV::PROGRAM {
namespace {
std::mutex g_mutex;
std::function<CString()> g_keySource;  // guarded by g_mutex
}  // namespace

CString GetListFileKey() {
  std::function<CString()> source;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    source = g_keySource;
  }
  CString key = source ? source() : CString();
  return key.IsEmpty() ? CString(kDefaultListFileKey) : key;
}

void SetListFileKeySource(std::function<CString()> source) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_keySource = std::move(source);
}

}  // namespace ZANTITV::PROGRAM
