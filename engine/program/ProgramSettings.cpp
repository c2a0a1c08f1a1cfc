// ProgramSettings.cpp: the settings seam with its defaults.
#include "engine/program/ProgramSettings.h"

#include <mutex>
#include "platform/sys/ThreadSafety.h"

namespace ZANTITV::PROGRAM {
namespace {
// Supplies the list-file key from a replaceable reader function guarded by one mutex, with a
// built-in default when it yields nothing.
zplatform::sys::Mutex g_mutex;
std::function<CString()> g_keySource GUARDED_BY(g_mutex);
}  // namespace

CString GetListFileKey() {
  std::function<CString()> source;
  {
    // The reader is copied under the lock but called after its release.
    zplatform::sys::MutexLock lock(g_mutex);
    source = g_keySource;
  }
  CString key = source ? source() : CString();
  return key.IsEmpty() ? CString(kDefaultListFileKey) : key;
}

void SetListFileKeySource(std::function<CString()> source) {
  zplatform::sys::MutexLock lock(g_mutex);
  g_keySource = std::move(source);
}

}  // namespace ZANTITV::PROGRAM
