// XMacro.h: makes an engine interface, its position-to-name table and its gate from one list.
// Each interface is one list LIST(M, I) of rows M(I, position, name, (params), (args)) in ascending position,
// with ReservedN rows for positions no caller uses, so the virtual functions sit in position
// order. ZE_INTERFACE expands the list into:
//   - the abstract struct (on IUnknown or on the form it continues) with its IID bound;
//   - zoutside::engine::MethodTable<I>, the position -> name rows for the journal and scripts;
//   - IfaceGate<Derived, I>, a mix-in whose every method journals the call, consults the
//     script and forwards to Derived's Iface_name(args); a method left out answers E_NOTIMPL
//     (and is journalled as such).
// Derived supplies Tag() (which object is called). The gate never holds a lock while the
// implementation runs.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>

#include "outside/engine/boundary/Gate.h"
#include "platform/com/Unknown.h"

namespace zoutside::engine {

struct MethodRow {
  int position;
  const char* name;
};

// Specialised for each interface by ZE_INTERFACE.
template <typename I>
struct MethodTable;

// The name at a position of I or of a form it continues, or null.
template <typename I>
constexpr const char* MethodNameOf(int position) {
  for (const MethodRow& row : MethodTable<I>::rows)
    if (row.position == position) return row.name;
  if constexpr (!std::is_same_v<typename MethodTable<I>::Continues, IUnknown>)
    return MethodNameOf<typename MethodTable<I>::Continues>(position);
  else
    return position == 0 ? "QueryInterface" : position == 1 ? "AddRef" : position == 2 ? "Release" : nullptr;
}


namespace detail {
// True when the rows run first, first + 1, ... without a gap.
template <size_t N>
constexpr bool Consecutive(const MethodRow (&rows)[N], int first) {
  for (size_t i = 0; i < N; ++i)
    if (rows[i].position != first + static_cast<int>(i)) return false;
  return true;
}

template <typename B>
constexpr int FirstPositionAfter() {
  if constexpr (std::is_same_v<B, IUnknown>)
    return 3;
  else
    return MethodTable<B>::rows[std::size(MethodTable<B>::rows) - 1].position + 1;
}

// The base gate: nothing to forward.
template <typename Derived, typename I>
struct IUnknownGate : I {};
}  // namespace detail

}  // namespace zoutside::engine

#define ZE_DETAIL_TAIL(...) __VA_OPT__(, ) __VA_ARGS__
#define ZE_DETAIL_PURE(I, pos, name, params, args) virtual HRESULT name params = 0;
#define ZE_DETAIL_ROW(I, pos, name, params, args) {pos, #name},

// Base is IUnknown or the interface this one continues.
#define ZE_INTERFACE(Iface, Base, LIST)                                                          \
  struct Iface : Base {                                                                          \
    LIST(ZE_DETAIL_PURE, Iface)                                                                  \
   protected:                                                                                    \
    ~Iface() = default;                                                                          \
  };                                                                                             \
  DECLARE_INTERFACE_IID(Iface, IID_##Iface);                                                     \
  template <>                                                                                    \
  struct zoutside::engine::MethodTable<Iface> {                                                  \
    using Continues = ::Base;                                                                       \
    static constexpr MethodRow rows[] = {LIST(ZE_DETAIL_ROW, Iface)};                            \
  };                                                                                             \
  static_assert(zoutside::engine::detail::Consecutive(                                           \
                    zoutside::engine::MethodTable<Iface>::rows,                                  \
                    zoutside::engine::detail::FirstPositionAfter<Base>()),                       \
                #Iface ": positions must follow on without a gap");                              \
  template <typename Derived, typename I = Iface>                                                \
  struct Iface##Gate : Base##Gate<Derived, I> {                                                  \
    using Interface = I;                                                                         \
    LIST(ZE_DETAIL_GATE_METHOD, Iface)                                                           \
  };

// The implementation of Iface method name is Derived::Iface_name (public, found in Derived or
// any of its bases); without one the method answers E_NOTIMPL.
#define ZE_DETAIL_GATE_METHOD(Iface, pos, name, params, args)                                  \
  HRESULT name params override {                                                               \
    Derived* self = static_cast<Derived*>(this);                                               \
    return ::zoutside::engine::detail::GateCall(                                               \
        self->Tag(), ::zplatform::com::IidOf<I>(), ::zplatform::com::IidOf<Iface>(), pos, #Iface,  \
        #name,                                                                                 \
        [&]() -> HRESULT {                                                                     \
          if constexpr (requires { self->Iface##_##name args; })                               \
            return self->Iface##_##name args;                                                  \
          else                                                                                 \
            return E_NOTIMPL;                                                                  \
        } ZE_DETAIL_TAIL args);                                                                \
  }

// Positions 3 to 10 unused, for the forms whose first method sits further on.
#define ZE_RESERVED_3_TO_10(M, I)                                                                \
  M(I, 3, Reserved3, (), ()) M(I, 4, Reserved4, (), ()) M(I, 5, Reserved5, (), ())               \
  M(I, 6, Reserved6, (), ()) M(I, 7, Reserved7, (), ()) M(I, 8, Reserved8, (), ())               \
  M(I, 9, Reserved9, (), ()) M(I, 10, Reserved10, (), ())

template <typename Derived, typename I>
using IUnknownGate = zoutside::engine::detail::IUnknownGate<Derived, I>;
