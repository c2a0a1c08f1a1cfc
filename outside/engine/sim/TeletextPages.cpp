// TeletextPages.cpp: the sim's teletext pages and page event.
#include "outside/engine/sim/TeletextPages.h"

#include <algorithm>
#include <cstring>

#include "outside/engine/core/Engine.h"

namespace zoutside::engine {

// Keeps the teletext settings and plays page events to one registered callback through tasks on
// the engine scheduler. Registering a callback or switching teletext moves a round number on; once
// both are in place two task chains start, one for first arrivals and one for subpage rotation.
// Each task carries the round it was posted in and ends its chain when the round has moved on.
// State is read under mutex_, but the callback runs after it is released, so the callback may call
// the settings itself. Destruction clears the slot first and then cancels the tasks posted with
// this object as their owner.
TeletextPages::~TeletextPages() {
  slot_.Set(nullptr, nullptr, 0);
  Engine::Get().scheduler().Cancel(this);
}

void TeletextPages::BindPages(const AirEntry& entry) {
  zplatform::sys::MutexLock lock(mutex_);
  pages_ = entry.teletextPages;
  text_ = entry.teletextText;
  rotation_.clear();
  auto hundred = std::find(pages_.begin(), pages_.end(), 100);
  // Moves 100 to the front and leaves the others in their given order: 300, 100, 888 becomes 100,
  // 300, 888.
  if (hundred != pages_.end()) std::rotate(pages_.begin(), hundred, hundred + 1);
}

void TeletextPages::OnTeletextEnabled(bool on) {
  {
    zplatform::sys::MutexLock lock(mutex_);
    on_ = on;
    // Switching off moves the round on too, so tasks already queued find an old round when they
    // run and stop.
    ++round_;
  }
  if (on) ScheduleArrivals();
}

void TeletextPages::ScheduleArrivals() {
  unsigned round = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    // Both enabling and registering come here, so the chains start with whichever of the two
    // happens last.
    if (!on_ || !slot_.Registered()) return;
    round = round_;
  }
  Engine::Get().scheduler().Post(kArrivalMs, [this, round] { Arrive(round, 0); }, this);
  Engine::Get().scheduler().Post(kRotateMs, [this, round] { Rotate(round); }, this);
}

LONG TeletextPages::FirstSubpage(int page) const {
  auto it = text_.find(page);
  return it != text_.end() && it->second.size() > 1 ? 1 : 0;
}

void TeletextPages::Rotate(unsigned round) {
  std::vector<std::pair<int, LONG>> shown;
  {
    zplatform::sys::MutexLock lock(mutex_);
    if (round != round_ || !on_) return;
    for (int page : pages_) {
      auto it = text_.find(page);
      if (it == text_.end() || it->second.size() < 2) continue;
      LONG& sub = rotation_.try_emplace(page, 1).first->second;
      // Steps through 1 to the subpage count and wraps: with three subpages 1 gives 2, 2 gives 3,
      // and 3 % 3 + 1 gives 1. The stored value starts at 1 because that subpage was shown on
      // arrival.
      sub = sub % static_cast<LONG>(it->second.size()) + 1;
      shown.emplace_back(page, sub);
    }
  }
  // Works from the copy in shown, since mutex_ must not be held while the callback runs. A call
  // that does not go through ends the chain.
  for (const auto& shownPage : shown)
    if (!slot_.Call([&](TeletextPageProc proc, void* context, LONG) {
          proc(1, shownPage.first, shownPage.second, context);
        }))
      return;
  // When no page has two or more subpages, nothing is posted again and rotation ends after this
  // first run.
  if (!shown.empty()) Engine::Get().scheduler().Post(kRotateMs, [this, round] { Rotate(round); }, this);
}

void TeletextPages::Arrive(unsigned round, size_t next) {
  int page = 0;
  LONG sub = 0;
  {
    zplatform::sys::MutexLock lock(mutex_);
    // The index passes the last page once all have arrived, which ends the chain; an empty page
    // list ends it on the first task.
    if (round != round_ || !on_ || next >= pages_.size()) return;
    page = pages_[next];
    sub = FirstSubpage(page);
  }
  const bool live = slot_.Call([page, sub](TeletextPageProc proc, void* context, LONG) { proc(1, page, sub, context); });
  if (live) Engine::Get().scheduler().Post(kArrivalMs, [this, round, next] { Arrive(round, next + 1); }, this);
}

HRESULT TeletextPages::ITeletextSetting_SetPageEventCallback(TeletextPageProc proc, void* context) {
  slot_.Set(proc, context, 0);
  if (proc) {
    {
      zplatform::sys::MutexLock lock(mutex_);
      // A callback replaced while teletext stays on would otherwise leave the earlier chains
      // running beside the new ones.
      ++round_;
    }
    ScheduleArrivals();
  }
  return S_OK;
}

HRESULT TeletextPages::ITeletextCountrySetting_SetCountry(const char16_t* name) {
  if (!name) return E_POINTER;
  // Stops at the terminator or after 64 characters, so a longer name is kept cut.
  size_t n = 0;
  while (n < 64 && name[n]) ++n;
  zplatform::sys::MutexLock lock(mutex_);
  country_.assign(name, n);
  return S_OK;
}

HRESULT TeletextPages::Set(LONG TeletextPages::*field, LONG v) {
  zplatform::sys::MutexLock lock(mutex_);
  this->*field = v;
  return S_OK;
}

HRESULT TeletextPages::Get(LONG TeletextPages::*field, LONG* out) {
  if (!out) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *out = this->*field;
  return S_OK;
}

HRESULT TeletextPages::ITeletextSetting_SetCurrentPage(LONG page, LONG subpage) {
  if (page < 100 || page > 899 || subpage < 0 || subpage > 79) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  page_ = page;
  subpage_ = subpage;
  return S_OK;
}

HRESULT TeletextPages::ITeletextSetting_GetCurrentPage(LONG* page, LONG* subpage) {
  if (!page || !subpage) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *page = page_;
  *subpage = subpage_;
  return S_OK;
}

HRESULT TeletextPages::ITeletextSetting_SetAlpha(float alpha) {
  // The negated form also refuses NaN, for which both comparisons are false.
  if (!(alpha >= 0.0f && alpha <= 1.0f)) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  alpha_ = alpha;
  return S_OK;
}

HRESULT TeletextPages::ITeletextSetting_GetAlpha(float* alpha) {
  if (!alpha) return E_POINTER;
  zplatform::sys::MutexLock lock(mutex_);
  *alpha = alpha_;
  return S_OK;
}

HRESULT TeletextPages::ITeletextSetting_JumpPage(LONG type) {
  zplatform::sys::MutexLock lock(mutex_);
  // Comes before the check for an empty list, so page 100 can be chosen even when the entry
  // carries no pages.
  if (type == 2) return page_ = 100, subpage_ = 0, S_OK;
  if ((type != 0 && type != 1) || pages_.empty()) return E_INVALIDARG;
  std::vector<int> sorted = pages_;
  std::sort(sorted.begin(), sorted.end());
  if (type == 0) {
    // The current page need not be a carried one. With 100, 300 and 888, both 300 and 500 step to
    // 888, and 888 finds nothing higher and wraps to 100.
    auto it = std::upper_bound(sorted.begin(), sorted.end(), page_);
    page_ = it == sorted.end() ? sorted.front() : *it;
  } else {
    // Finds the first page not below the current one, so the page before it is strictly lower: 300
    // steps back to 100, and 100 wraps to 888.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), page_);
    page_ = it == sorted.begin() ? sorted.back() : *(it - 1);
  }
  subpage_ = 0;
  return S_OK;
}

namespace {
bool Holds(const std::string& text, const std::string& needle, bool matchCase) {
  if (matchCase) return text.find(needle) != std::string::npos;
  // Folds only A to Z, so the result does not depend on the locale and other bytes are compared as
  // they are.
  auto lower = [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  std::string t(text.size(), 0), n(needle.size(), 0);
  std::transform(text.begin(), text.end(), t.begin(), lower);
  std::transform(needle.begin(), needle.end(), n.begin(), lower);
  return t.find(n) != std::string::npos;
}
}  // namespace

HRESULT TeletextPages::ITeletextSetting_SearchText(const char* text, LONG backward, LONG matchCase) {
  if (!text) return E_POINTER;
  const std::string needle(text, strnlen(text, 256));
  if (needle.empty()) return E_INVALIDARG;
  zplatform::sys::MutexLock lock(mutex_);
  std::vector<int> order = pages_;
  std::sort(order.begin(), order.end());
  if (backward) std::reverse(order.begin(), order.end());
  // From the page after the current one round to the current one.
  auto after = std::find_if(order.begin(), order.end(),
                            [&](int p) REQUIRES(mutex_) { return backward ? p < page_ : p > page_; });
  // With 100, 101, 200 and page 101 current, forward order becomes 200, 100, 101 and backward
  // order 100, 200, 101. When no page lies beyond the current one, the sorted order already starts
  // at the right place.
  std::rotate(order.begin(), after, order.end());
  for (int page : order) {
    auto it = text_.find(page);
    if (it == text_.end()) continue;
    for (size_t i = 0; i < it->second.size(); ++i) {
      if (!Holds(it->second[i], needle, matchCase != 0)) continue;
      page_ = page;
      // Subpages count from 1 while i counts from 0, so a hit in the second of three gives 2; a
      // single page gives 0.
      subpage_ = it->second.size() > 1 ? static_cast<LONG>(i + 1) : 0;
      return S_OK;
    }
  }
  return S_FALSE;
}

}  // namespace zoutside::engine
