// RecordingDevice.h: a device that notes every forwarded call the layer's table makes (the
// operation and a fingerprint of each argument) and answers a value the test can tell apart,
// so the table's rows can be checked one by one without an engine. Also the argument values
// and fingerprints the table tests use.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/control/LayerOperationTable.h"
#include "engine/core/device/testing/TestDevice.h"
#include "engine/program/BaseProgramInfo.h"
#include "engine/program/WmfProfileManager.h"

namespace zanti::control::testing {

// A record passed by value (a rectangle, a service record): compared by its bytes.
template <typename T>
constexpr bool kByValueRecord = std::is_class_v<T> && !std::is_reference_v<T>;

// What one argument (or a result) is, for comparison: a reference by the object's address, a
// pointer by its value, everything else by its value.
template <typename T>
uintptr_t Fingerprint(T&& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_pointer_v<V>)
    return reinterpret_cast<uintptr_t>(value);
  else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>)
    return static_cast<uintptr_t>(value);
  else
    return reinterpret_cast<uintptr_t>(&value);
}
// The fingerprint of an argument of declared type T; a record by value by a hash of its bytes.
template <typename T>
uintptr_t FingerprintAs(const std::remove_reference_t<T>& value) {
  if constexpr (kByValueRecord<T>) {
    uintptr_t hash = 1469598103934665603u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) hash = (hash ^ bytes[i]) * 1099511628211u;
    return hash;
  } else if constexpr (std::is_reference_v<T>) {
    return reinterpret_cast<uintptr_t>(&value);
  } else {
    return Fingerprint(value);
  }
}

// The argument at a position (1-based): numbers give the position, pointers point into memory
// of their own per position (zeroed, never a real object), references name an object per
// position, records by value have every byte set to the position, function pointers are null.
template <typename T>
T ArgumentAt(int position) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_reference_v<T>) {
    static V objects[15];
    return objects[position];
  } else if constexpr (kByValueRecord<T>) {
    V value{};
    std::memset(static_cast<void*>(&value), position, sizeof value);
    return value;
  } else if constexpr (std::is_pointer_v<V> && std::is_function_v<std::remove_pointer_t<V>>) {
    return nullptr;
  } else if constexpr (std::is_pointer_v<V>) {
    alignas(64) static unsigned char memory[15 * 64] = {};
    return reinterpret_cast<V>(memory + 64 * position);
  } else {
    return static_cast<V>(position);
  }
}

// The answer the device gives: 7, or a pointer value the layer only passes on; nothing for void.
template <typename R>
R Answer() {
  if constexpr (std::is_void_v<R>)
    return;
  else if constexpr (std::is_pointer_v<R>)
    return reinterpret_cast<R>(uintptr_t{0x7000});
  else
    return static_cast<R>(7);
}
// The fingerprint of what call answers, 0 when it answers nothing.
template <typename R, typename Call>
uintptr_t ResultPrint(Call call) {
  if constexpr (std::is_void_v<R>) {
    call();
    return 0;
  } else {
    return Fingerprint(call());
  }
}
template <typename R>
uintptr_t AnswerPrint() {
  return ResultPrint<R>([] { return Answer<R>(); });
}

struct RecordedCall {
  std::string name;
  std::vector<uintptr_t> arguments;
};

// ZC_RECORD_F records one row's call on a fake that has `calls`; other tables' fakes use it too.
#define ZC_RECORD_ARG_(t, a) ::zanti::control::testing::FingerprintAs<t>(a)
#define ZC_RECORD_PARAMS(...) ZC_EACH(ZC_PARAM_, ZC_COMMA, __VA_ARGS__)
#define ZC_RECORD_ARGS(...) ZC_EACH(ZC_RECORD_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZC_RECORD_F(R, Name, Target, tag, types, log)                            \
  R Target(ZC_RECORD_PARAMS types) override {                                   \
    calls.push_back({#Target, std::vector<uintptr_t>{ZC_RECORD_ARGS types}});   \
    return ::zanti::control::testing::Answer<R>();                               \
  }
#define ZC_RECORD_NONE(...)

class RecordingDevice : public zanti::device::testing::TestDevice {
 public:
  RecordingDevice() : TestDevice(CardInfo()) {}

  std::vector<RecordedCall> calls;

  ZANTI_LAYER_OPERATIONS(ZC_RECORD_F, ZC_RECORD_NONE, ZC_RECORD_NONE, ZC_RECORD_NONE)
};

}  // namespace zanti::control::testing
