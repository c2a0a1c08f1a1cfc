// TableRows.h: a layer operation table's rows as test data (name, target, entry line, a call
// with the positional arguments, their fingerprints and the recording fake's answer), and a
// layer holding one recording device, so each table's test walks its rows the same way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/control/Controllayer.h"
#include "engine/control/testing/RecordingDevice.h"
#include "engine/device/testing/LogCapture.h"
#include "platform/base/testing/TempDir.h"

namespace zanti::control::testing {

// The argument positions a row's tail names (a1 the first after the device index).
enum Position { a1 = 1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14 };

struct TableRow {
  std::string name;
  std::string target;  // the device or state operation of F and S rows
  std::wstring entry;  // the entry line without its arguments
  char kind;
  std::function<uintptr_t(ZANTITV::CONTROL::Controllayer&, int)> call;  // with ArgumentAt's arguments
  std::vector<uintptr_t> arguments;                                     // their fingerprints
  uintptr_t answer;                                                     // the recording fake's answer
};

// A layer whose only device is a Device (a recording fake), with the layer's log captured.
template <typename Device>
class LayerWithDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<Device>();
    device_ = device.get();
    layer_.AddDevice(std::move(device));
  }

  zanti::device::testing::LogCapture log_;  // before the layer, which takes its logger when made
  zplatform::base::testing::TempDir folder_{"layer"};
  ZANTITV::CONTROL::Controllayer layer_{CString(folder_.path().wstring().c_str())};
  Device* device_ = nullptr;
};

}  // namespace zanti::control::testing

// Row makers for a table's F, S and C rows: ZT_F, ZT_S and ZT_C.
#define ZT_ARG_(t, a) ::zanti::control::testing::ArgumentAt<t>(::zanti::control::testing::a)
#define ZT_PRINT_(t, a) ::zanti::control::testing::FingerprintAs<t>(ZT_ARG_(t, a))
#define ZT_CALL_ARGS(...) __VA_OPT__(, ) ZC_EACH(ZT_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZT_PRINTS(...) ZC_EACH(ZT_PRINT_, ZC_COMMA, __VA_ARGS__)
#define ZT_ROW(kind, R, Name, Target, tag, types)                                                               \
  ::zanti::control::testing::TableRow{                                                                          \
      #Name,                                                                                                    \
      Target,                                                                                                   \
      L"[" #tag "]" #Name,                                                                                      \
      kind,                                                                                                     \
      [](ZANTITV::CONTROL::Controllayer& layer, int index) {                                                    \
        return ::zanti::control::testing::ResultPrint<R>([&] { return layer.Name(index ZT_CALL_ARGS types); }); \
      },                                                                                                        \
      {ZT_PRINTS types},                                                                                        \
      ::zanti::control::testing::AnswerPrint<R>()},
#define ZT_F(R, Name, Target, tag, types, log) ZT_ROW('F', R, Name, #Target, tag, types)
#define ZT_S(R, Name, Target, tag, types, log) ZT_ROW('S', R, Name, #Target, tag, types)
#define ZT_C(R, Name, tag, types, log, expr) ZT_ROW('C', R, Name, "", tag, types)
