// ScreenHeadless.cpp: the screen backend for machines and tests without a display: nothing is
// shown and no input arrives but what SendInput brings.
#include "platform/win/ScreenBackend.h"

namespace zplatform::win::detail {
namespace {

class HeadlessScreen final : public ScreenBackend {
 public:
  bool NeedsPump() const override { return false; }
  uint32_t* FrameMemory(int, int) override { return nullptr; }
  void Present(const ScreenFrame&) override {}
  void Poll(std::vector<InputEvent>&) override {}
  void Wait(int) override {}
  void Wake() override {}
  void SetTitle(const std::wstring&) override {}
  bool Showing() const override { return true; }
  void SetCursor(int, bool) override {}
  void Raise() override {}
};

}  // namespace

std::unique_ptr<ScreenBackend> CreateHeadlessScreenBackend() { return std::make_unique<HeadlessScreen>(); }

}  // namespace zplatform::win::detail
