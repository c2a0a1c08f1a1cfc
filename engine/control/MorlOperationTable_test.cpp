// MorlOperationTable_test.cpp: every plain forward of the control object reaches the layer
// operation of its name once, with the device index and every argument unchanged, and passes
// the layer's answer back.
#include "engine/control/MorlOperationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control/MorlControl.h"
#include "engine/control/testing/MorlControlOver.h"
#include "engine/control/testing/RecordingDevice.h"
#include "outside/engine/testing/Harness.h"
#include "platform/base/testing/TempDir.h"

namespace {

using zanti::control::testing::ArgumentAt;
using zanti::control::testing::Fingerprint;
using zanti::control::testing::FingerprintAs;
using zanti::control::testing::RecordedCall;
using ZANTITV::CONTROL::Controllayer;
using ZANTITV::CONTROL::RecordParamsBytes;
using ZANTITV::CONTROL::TimeShiftBlockBytes;
using zoutside::engine::testing::Harness;

// The answer the recording layer gives, and what a test compares of an answer: scalars and
// pointers by value; records are only passed through.
template <typename R>
R Reply() {
  // The void case comes first, and if constexpr drops the branches that do not fit, so one
  // template serves operations that answer nothing, a scalar, a pointer or a record.
  if constexpr (std::is_void_v<R>) return;
  else if constexpr (std::is_arithmetic_v<R> || std::is_pointer_v<R>) return zanti::control::testing::Answer<R>();
  else
    return R{};
}
// A record prints as 0 whatever it holds, so two record answers compare equal; for those
// operations the name and argument checks carry the proof.
template <typename R>
uintptr_t Print(const R& value) {
  if constexpr (std::is_arithmetic_v<R> || std::is_pointer_v<R>)
    return Fingerprint(value);
  else
    return 0;
}
// The print of what call answers; 0 for an operation that answers nothing.
template <typename R, typename Call>
uintptr_t PrintOf(Call call) {
  // A void result cannot bind to the reference Print takes, so the callable itself is handed on
  // instead of its value.
  if constexpr (std::is_void_v<R>) return zanti::control::testing::ResultPrint<R>(call);
  else return Print(call());
}

// A layer whose every table operation notes its call (index first) and answers Answer<R>().
class RecordingLayer : public Controllayer {
 public:
  using Controllayer::Controllayer;
  // Filled in call order by the overrides below; the test empties it before each row.
  std::vector<RecordedCall> calls;

// types is a list in parentheses, so writing it after a macro name turns it into that macro's
// arguments. ZT_NOTE(BOOL, GetRRT, (LONG, BYTE*)) overrides GetRRT and notes {"GetRRT", {index,
// print of the LONG, print of the pointer}}. The override keyword stops the build when a name or
// signature no longer matches the layer.
#define ZT_NOTE(R, Name, types)                                                                          \
  R Name(ZC_PARAMS types) override {                                                                     \
    calls.push_back({#Name, std::vector<uintptr_t>{static_cast<uintptr_t>(index) ZT_NOTE_ARGS types}}); \
    return Reply<R>();                                                                                   \
  }
// Printed as the declared type t, the same way ZT_PRINT_ builds the expected value, so both sides
// go through one conversion.
#define ZT_NOTE_ARG_(t, a) FingerprintAs<t>(a)
// __VA_OPT__ leaves the comma out for an empty list: CancelEPGThread with () notes only the index.
#define ZT_NOTE_ARGS(...) __VA_OPT__(, ) ZC_EACH(ZT_NOTE_ARG_, ZC_COMMA, __VA_ARGS__)
// These two adapters drop the table columns a recording does not need, such as target, tag, log
// text and expression, so rows of different shapes end in the same override.
#define ZT_NOTE_F(R, Name, Target, tag, types, log) ZT_NOTE(R, Name, types)
#define ZT_NOTE_C(R, Name, tag, types, log, expr) ZT_NOTE(R, Name, types)
  ZANTI_LAYER_OPERATIONS(ZT_NOTE_F, ZT_NOTE_F, ZT_NOTE_C, ZT_NOTE)
  ZANTI_DIRECT_OPERATIONS(ZT_NOTE_F, ZT_NOTE_F, ZT_NOTE_C)
#define ZT_NOTE_T(Name, Method, types, log) ZT_NOTE(BOOL, Name, types)
  ZANTI_TELETEXT_OPERATIONS(ZT_NOTE_T)
#undef ZT_NOTE_T
#undef ZT_NOTE_F
#undef ZT_NOTE_C
  // The operations written by hand in the layer's families.
  ZT_NOTE(BOOL, SetTeletextCurrentCountry, (LPCWSTR))
  ZT_NOTE(BOOL, SearchTeletextText, (LPCWSTR, LONG, LONG))
  ZT_NOTE(int, GetAudioInputCount, (LONG*))
  ZT_NOTE(int, GetAudioInputName, (LONG, LPWSTR))
  ZT_NOTE(HRESULT, GetInterface, (REFIID, void**))
  ZT_NOTE(BOOL, Set3dParam, (BOOL, int, int))
  ZT_NOTE(BOOL, CancelEPGThread, ())
  ZT_NOTE(DWORD, StartEPGThread, ())
  ZT_NOTE(BOOL, GetCurrentEPGRating, (ZANTITV::CONTROL::RatingPairs*, LONG*, LONG*))
  ZT_NOTE(BOOL, GetCurrentEPGRating, (LONG*, LONG*, CString*, LONG))
  ZT_NOTE(BOOL, GetCurZonviewEPGRating, (LONG, ZANTITV::CONTROL::RatingPairs*, LONG*, LONG*))
  ZT_NOTE(BOOL, GetCurZonviewEPGRating, (LONG, CString*, LONG))
  ZT_NOTE(BOOL, GetCurDVBZonviewEPGRating, (LONG, LONG*))
  ZT_NOTE(BOOL, GetCurDVBEPGRating, (LONG*))
  ZT_NOTE(BOOL, GetRRTCount, (LONG*))
  ZT_NOTE(BOOL, GetRRT, (LONG, BYTE*))
#define ZT_NOTE_WITHOUT_INDEX(R, Name, types)                                           \
  R Name(ZT_PARAMS_WITHOUT_INDEX types) override {                                      \
    calls.push_back({#Name, std::vector<uintptr_t>{ZT_NOTE_ARGS_WITHOUT_INDEX types}}); \
    return Reply<R>();                                                                  \
  }
#define ZT_PARAMS_WITHOUT_INDEX(...) ZC_EACH(ZC_PARAM_, ZC_COMMA, __VA_ARGS__)
#define ZT_NOTE_ARGS_WITHOUT_INDEX(...) ZC_EACH(ZT_NOTE_ARG_, ZC_COMMA, __VA_ARGS__)
  ZANTI_MORL_LAYER_FORWARDS(ZT_NOTE_WITHOUT_INDEX)
  BOOL IsParsingEPG(int index) const override {
    // The operation is const while calls is an ordinary member, so noting the call needs the cast.
    const_cast<RecordingLayer*>(this)->calls.push_back({"IsParsingEPG", {static_cast<uintptr_t>(index)}});
    return Reply<BOOL>();
  }
};

using Control = zanti::control::testing::MorlControlOver<RecordingLayer>;

// The rows have no parameters with these names, so there the names the ZC_EACH lists hand out
// resolve to these enumerators, and ArgumentAt gets the position together with the type.
enum Position { a1 = 1, a2, a3, a4, a5, a6, a7, a8, a9, a10 };

// One forward to check: the expected operation name, the call to make, the prints the layer should
// note and the print of the expected answer.
struct Row {
  std::string name;
  std::function<uintptr_t(CMorlControl&, int)> call;
  std::vector<uintptr_t> arguments;
  uintptr_t answer;
};

#define ZT_ARG_(t, a) ArgumentAt<t>(a)
#define ZT_PRINT_(t, a) FingerprintAs<t>(ArgumentAt<t>(a))
#define ZT_CALL_ARGS(...) __VA_OPT__(, ) ZC_EACH(ZT_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZT_PRINTS(...) __VA_OPT__(, ) ZC_EACH(ZT_PRINT_, ZC_COMMA, __VA_ARGS__)
// The expected index 2 is written here and passed again by the test as row.call(control, 2); the
// two must change together. The trailing comma lets the expanded rows stand side by side in an
// initializer list.
#define ZT_ROW(R, Name, types)                                                                                 \
  Row{#Name,                                                                                                   \
      [](CMorlControl& c, int index) { return PrintOf<R>([&] { return c.Name(index ZT_CALL_ARGS types); }); }, \
      {uintptr_t{2} ZT_PRINTS types},                                                                          \
      PrintOf<R>([] { return Reply<R>(); })},

// For forwards that take no device index: the lambda ignores its second parameter and the expected
// list starts with the first real argument.
#define ZT_ROW_WITHOUT_INDEX(R, Name, types)                                                                     \
  Row{#Name,                                                                                                     \
      [](CMorlControl& c, int) { return PrintOf<R>([&] { return c.Name(ZT_CALL_ARGS_WITHOUT_INDEX types); }); }, \
      {ZT_PRINTS_WITHOUT_INDEX types},                                                                           \
      PrintOf<R>([] { return Reply<R>(); })},
// No leading comma here, because nothing stands before the first argument.
#define ZT_CALL_ARGS_WITHOUT_INDEX(...) ZC_EACH(ZT_ARG_, ZC_COMMA, __VA_ARGS__)
#define ZT_PRINTS_WITHOUT_INDEX(...) ZC_EACH(ZT_PRINT_, ZC_COMMA, __VA_ARGS__)

TEST(MorlForwards, EveryPlainForwardReachesTheLayerOperationOfItsNameWithItsArgumentsAndAnswer) {
  // Declared before the folder and the control, so it is destroyed after both of them.
  Harness h(R"({"cards": []})");
  zplatform::base::testing::TempDir folder("forwards");
  Control control;
  // A failed Init ends the test here, before any row uses control.layer.
  ASSERT_EQ(control.Init(nullptr, folder.path().wstring().c_str(), 1572, L"ZantiQuorvane", nullptr, L""), 1);
  const std::vector<Row> rows = {ZANTI_MORL_FORWARDS(ZT_ROW) ZANTI_MORL_LAYER_FORWARDS(ZT_ROW_WITHOUT_INDEX)};
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    // Drops whatever the previous row or Init noted, so the count below belongs to this row alone.
    control.layer->calls.clear();
    EXPECT_EQ(row.call(control, 2), row.answer) << row.name;
    // Must be an ASSERT: with no call noted, reading calls[0] below would be out of range.
    ASSERT_EQ(control.layer->calls.size(), 1u) << row.name;
    EXPECT_EQ(control.layer->calls[0].name, row.name);
    EXPECT_EQ(control.layer->calls[0].arguments, row.arguments) << row.name;
  }
}

}  // namespace
