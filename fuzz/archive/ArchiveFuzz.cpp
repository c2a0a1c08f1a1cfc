// ArchiveFuzz.cpp: reads records, strings, counts and times from arbitrary bytes; any input must
// end in an archive exception or a clean read, never a crash, a leak or a huge allocation.
#include <set>

#include "platform/base/Archive.h"
#include "platform/base/List.h"

namespace {

// Every record alive, so the harness frees each exactly once however the input links them.
std::set<CObject*> g_live;

// A record of the shape the system's record files hold: texts, a time, an integer and a list
// of further records (borrowed: the harness owns them all).
class CFuzzRecord : public CObject {
  DECLARE_SERIAL(CFuzzRecord)
 public:
  CFuzzRecord() { g_live.insert(this); }
  ~CFuzzRecord() override { g_live.erase(this); }
  void Serialize(CArchive& ar) override {
    ar >> title_ >> text_;
    zplatform::base::LoadTime(ar);
    ar >> value_;
    for (DWORD_PTR n = zplatform::base::ReadBoundedCount(ar, 2); n > 0; --n) {
      CFuzzRecord* p = nullptr;
      ar >> p;
      files_.AddTail(p);
    }
  }
  CString title_;
  CStringA text_;
  int value_ = 0;
  CPtrList files_;
};
IMPLEMENT_SERIAL(CFuzzRecord, CObject, 1)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMemFile file(data, static_cast<UINT>(size));
  {
    CArchive ar(&file, CArchive::load);
    try {
      for (;;) {
        CFuzzRecord* p = nullptr;
        ar >> p;
      }
    } catch (CArchiveException* e) {
      e->Delete();
    }
  }
  while (!g_live.empty()) delete *g_live.begin();
  return 0;
}
