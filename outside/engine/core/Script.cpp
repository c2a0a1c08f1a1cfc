// Script.cpp: the scripted answers of the engine.
#include "outside/engine/core/Script.h"

namespace zoutside::engine {

// Holds three lists behind one mutex and answers lookups by walking them in the order the entries
// were added, so the first match wins. Consult is the only lookup that changes state: it counts a
// matching rule down, while the other two just read. Clear empties all three lists.
void Script::Add(ScriptRule rule) {
  zplatform::sys::MutexLock lock(mutex_);
  // Consult takes codes.front(), so a stored rule must have at least one code.
  if (rule.codes.empty()) rule.codes.push_back(E_FAIL);
  if (rule.codes.size() > 1) rule.remaining = static_cast<int>(rule.codes.size());
  rules_.push_back(std::move(rule));
}

void Script::Withhold(Selector selector, const IID& iid) {
  zplatform::sys::MutexLock lock(mutex_);
  withheld_.push_back({selector, iid});
}

void Script::FailCreation(const CLSID& clsid, HRESULT code) {
  zplatform::sys::MutexLock lock(mutex_);
  failed_.push_back({clsid, code});
}

void Script::Clear() {
  zplatform::sys::MutexLock lock(mutex_);
  rules_.clear();
  withheld_.clear();
  failed_.clear();
}

detail::ScriptVerdict Script::Consult(const GateTag& tag, const IID& iid, const IID& declared, int position) {
  zplatform::sys::MutexLock lock(mutex_);
  for (ScriptRule& rule : rules_) {
    const bool named = IsEqualIID(rule.iid, iid) || IsEqualIID(rule.iid, declared);
    if (rule.remaining == 0 || rule.position != position || !named || !rule.selector.Matches(tag)) continue;
    HRESULT code = rule.codes.front();
    // With three codes remaining starts at 3, so the calls read index 0, 1 and 2. At 0 the rule is
    // skipped above and a later matching rule can answer.
    if (rule.codes.size() > 1) code = rule.codes[rule.codes.size() - static_cast<size_t>(rule.remaining)];
    if (rule.remaining > 0) --rule.remaining;
    detail::ScriptVerdict verdict;
    verdict.code = code;
    const bool fail = rule.mode == ScriptRule::kFail || (rule.mode == ScriptRule::kBySign && FAILED(code));
    verdict.kind = fail ? detail::ScriptVerdict::kFail : detail::ScriptVerdict::kOverride;
    return verdict;
  }
  return {};
}

bool Script::IsWithheld(const GateTag& tag, const IID& iid) const {
  zplatform::sys::MutexLock lock(mutex_);
  for (const Withheld& w : withheld_)
    if (IsEqualIID(w.iid, iid) && w.selector.Matches(tag)) return true;
  return false;
}

HRESULT Script::CreationResult(const CLSID& clsid) const {
  zplatform::sys::MutexLock lock(mutex_);
  // Failing the same class twice keeps the first code until Clear.
  for (const FailedClass& f : failed_)
    if (IsEqualGUID(f.clsid, clsid)) return f.code;
  return S_OK;
}

}  // namespace zoutside::engine
