// Gate.h: what every interface method of the engine does before and after its implementation:
// ask the test script, run (or skip) the implementation, and journal the call with its
// arguments. Used by the gates that XMacro.h makes; the script and journal live in the engine.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "outside/engine/boundary/Export.h"
#include "platform/base/Guid.h"
#include "platform/base/WinError.h"
#include "platform/base/WinTypes.h"

namespace zoutside::engine {

// Which object a gate belongs to: the enumerated entry (0-based, -1 for none), the kind of
// object and its journal id (ids count from 1 per process, in creation order).
enum class ObjectKind { kNone, kDeviceEnum, kAnalogGraph, kDigitalGraph, kPlaybackGraph, kDvdGraph,
                        kFilter, kHardware, kLatencyTimer };
struct GateTag {
  int entry = -1;
  ObjectKind kind = ObjectKind::kNone;
  int object = 0;
};

namespace detail {

// What the script decides for one call.
struct ScriptVerdict {
  enum Kind { kRun, kFail, kOverride } kind = kRun;
  HRESULT code = S_OK;
};
// iid is the interface the caller holds; declared, when another, the form that declares the
// method (IAnalogTVSetting for row 13 called through IAnalogTVSettingEx). A script or a query
// for either reaches the call.
ZOUTSIDE_API ScriptVerdict ConsultScript(const GateTag& tag, const IID& iid, const IID& declared, int position);
ZOUTSIDE_API bool JournalWanted();
ZOUTSIDE_API void JournalCall(const GateTag& tag, const IID& iid, int position, const char* iface,
                              const char* method, std::string args, HRESULT result, bool skipped,
                              const IID& declared = IID_NULL);

ZOUTSIDE_API void AppendHex(std::string& out, const BYTE* bytes, size_t count);
ZOUTSIDE_API void AppendUtf16(std::string& out, const char16_t* text, size_t limit);

inline void AppendNumber(std::string& out, long long v) {
  char buf[32];
  // Small numbers read best in decimal; flags, styles and handles in hex.
  if (v > -65536 && v < 65536)
    std::snprintf(buf, sizeof buf, "%lld", v);
  else
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v) & (v < 0 ? 0xffffffffULL : ~0ULL));
  out += buf;
}

template <typename T>
concept ByteRecord = requires(const T& t) {
  { t.bytes[0] } -> std::convertible_to<BYTE>;
};

// One argument, as the journal shows it after the call: out-values are what the call left.
template <typename T>
void AppendArg(std::string& out, const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    out += v ? "1" : "0";
  } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
    AppendNumber(out, static_cast<long long>(v));
  } else if constexpr (std::is_floating_point_v<U>) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    out += buf;
  } else if constexpr (ByteRecord<U>) {
    AppendHex(out, v.bytes, sizeof v.bytes);
  } else if constexpr (std::is_same_v<U, RECT>) {
    out += '{';
    AppendNumber(out, v.left);
    out += ", ";
    AppendNumber(out, v.top);
    out += ", ";
    AppendNumber(out, v.right);
    out += ", ";
    AppendNumber(out, v.bottom);
    out += '}';
  } else if constexpr (std::is_same_v<U, HWND>) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(HandleToULong(v)));
    out += buf;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    if (!v) { out += "null"; return; }
    out += '"';
    out.append(v, strnlen(v, 260));
    out += '"';
  } else if constexpr (std::is_same_v<U, const char16_t*> || std::is_same_v<U, char16_t*>) {
    if (!v) { out += "null"; return; }
    out += '"';
    AppendUtf16(out, v, 260);
    out += '"';
  } else if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<U>>;
    if (!v) {
      out += "null";
    } else if constexpr (std::is_arithmetic_v<P> || ByteRecord<P> || std::is_same_v<P, RECT>) {
      out += "->";
      AppendArg(out, *v);
    } else if constexpr (std::is_pointer_v<P>) {
      out += *v ? "->obj" : "->null";
    } else {
      out += "ptr";
    }
  } else {
    out += "?";
  }
}

ZOUTSIDE_API void AppendGuid(std::string& out, const GUID& id);

template <typename T>
void AppendOne(std::string& out, const T& v) {
  if (!out.empty()) out += ", ";
  if constexpr (std::is_same_v<std::remove_cvref_t<T>, GUID>)
    AppendGuid(out, v);
  else
    AppendArg(out, v);
}

template <typename Run, typename... A>
HRESULT GateCall(const GateTag& tag, const IID& iid, const IID& declared, int position, const char* iface,
                 const char* method, Run&& run, const A&... args) {
  const ScriptVerdict verdict = ConsultScript(tag, iid, declared, position);
  HRESULT result = verdict.code;
  if (verdict.kind != ScriptVerdict::kFail) {
    result = run();
    if (verdict.kind == ScriptVerdict::kOverride) result = verdict.code;
  }
  if (JournalWanted()) {
    std::string text;
    (AppendOne(text, args), ...);
    JournalCall(tag, iid, position, iface, method, std::move(text), result, verdict.kind == ScriptVerdict::kFail,
                declared);
  }
  return result;
}

}  // namespace detail
}  // namespace zoutside::engine
