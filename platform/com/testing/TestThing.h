// TestThing.h: a small COM class for the COM tests, counting live objects so leaks show.
#pragma once

#include "platform/com/UnknownImpl.h"

// {6A1F3C2E-0B7D-4E59-9C1A-2F4B8D6E0A11}
inline constexpr IID IID_ITestThing = zplatform::base::GuidFromText("{6A1F3C2E-0B7D-4E59-9C1A-2F4B8D6E0A11}");
// {6A1F3C2E-0B7D-4E59-9C1A-2F4B8D6E0A12}
inline constexpr IID IID_ITestOther = zplatform::base::GuidFromText("{6A1F3C2E-0B7D-4E59-9C1A-2F4B8D6E0A12}");

struct ITestThing : IUnknown {
  virtual int GetValue() = 0;
};
struct ITestOther : IUnknown {
  virtual int Twice() = 0;
};
DECLARE_INTERFACE_IID(ITestThing, IID_ITestThing);
DECLARE_INTERFACE_IID(ITestOther, IID_ITestOther);

namespace zplatform::com::testing {

class CTestThing : public CUnknownImpl<ITestThing, ITestOther> {
 public:
  explicit CTestThing(int value = 7) : value_(value) { ++s_live; }
  int GetValue() override { return value_; }
  int Twice() override { return 2 * value_; }
  // Objects alive now, for leak checks.
  static int s_live;

 private:
  ~CTestThing() override { --s_live; }
  int value_;
};

// Creation function for class tables: a CTestThing answering riid.
HRESULT CreateTestThing(REFIID riid, void** ppv);

}  // namespace zplatform::com::testing
