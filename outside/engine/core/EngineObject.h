// EngineObject.h: the base of every engine object: reference counting (the platform's
// CRefCounted), QueryInterface over its gates (and the forms they continue), the script's
// withheld interfaces, the live table and the journal of QueryInterface calls.
//   class AnalogGraph : public EngineObject<AnalogGraph, IAnalogGraphGate<AnalogGraph>, ...>
// Derived may override Offers() to decline an interface in its present state.
#pragma once

#include <type_traits>

#include "outside/engine/core/Engine.h"
#include "platform/com/UnknownImpl.h"

namespace zoutside::engine {

template <typename Derived, typename FirstGate, typename... Gates>
class EngineObject : public zplatform::com::CRefCounted<FirstGate, Gates...>, public LiveObject {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    void* p = nullptr;
    if (IsEqualIID(riid, IID_IUnknown)) {
      p = static_cast<IUnknown*>(static_cast<typename FirstGate::Interface*>(this));
    } else if (!Engine::Get().script().IsWithheld(tag_, riid) && Offers(riid)) {
      p = Match<FirstGate>(riid);
      ((p = p ? p : Match<Gates>(riid)), ...);
    }
    *ppv = p;
    const HRESULT hr = p ? S_OK : E_NOINTERFACE;
    if (p) this->AddRef();
    if (detail::JournalWanted()) {
      std::string args;
      detail::AppendOne(args, riid);
      args += p ? ", ->obj" : ", ->null";
      detail::JournalCall(tag_, IID_IUnknown, 0, "IUnknown", "QueryInterface", std::move(args), hr, false);
    }
    return hr;
  }
  ULONG RefCount() const override { return this->References(); }
  using LiveObject::Tag;

  // A lookup by IID (graph method 10 and kin): the same answer as QueryInterface.
  HRESULT Lookup(REFIID riid, void** out) {
    if (!out) return E_POINTER;
    return QueryInterface(riid, out);
  }

 protected:
  EngineObject(ObjectKind kind, int entry) : LiveObject(kind, entry) {}
  ~EngineObject() override = default;
  // Default offers every interface the gates make; override to decline by state.
  virtual bool Offers(REFIID) { return true; }
  IUnknown* Unknown() { return static_cast<typename FirstGate::Interface*>(this); }

 private:
  // The gate's interface or one of the forms it continues.
  template <typename Gate>
  void* Match(REFIID riid) {
    return MatchChain<typename Gate::Interface>(static_cast<typename Gate::Interface*>(this), riid);
  }
  template <typename I>
  static void* MatchChain(I* p, REFIID riid) {
    if (IsEqualIID(riid, zplatform::com::IidOf<I>())) return p;
    using Base = typename MethodTable<I>::Continues;
    if constexpr (std::is_same_v<Base, IUnknown>)
      return nullptr;
    else
      return MatchChain<Base>(static_cast<Base*>(p), riid);
  }
};

}  // namespace zoutside::engine
