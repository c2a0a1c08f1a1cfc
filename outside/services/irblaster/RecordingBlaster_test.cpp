// RecordingBlaster_test.cpp: the stand-in records what the calling code sent, in order and with
// its arguments, and its box shows a signal after the scripted number of power keys.
#include "outside/services/irblaster/testing/RecordingBlaster.h"

#include <gtest/gtest.h>

#include "platform/com/ClassTable.h"
#include "platform/com/CoInit.h"
#include "platform/com/ComPtr.h"

using namespace zoutside::irblaster;
using zoutside::irblaster::testing::ScopedRecordingBlaster;

TEST(RecordingBlaster, RecordsEachCallAndModelsTheSignal) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    ScopedRecordingBlaster scope({S_OK, 2});
    ASSERT_EQ(scope.registered(), S_OK);
    CComPtr<IZantiIrBlaster> blaster;
    ASSERT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                               reinterpret_cast<void**>(&blaster)),
              S_OK);
    auto* fake = scope.Last();
    blaster->Initialize();
    blaster->SendPower(L"ZantiQuorvane", L"Card#1");
    EXPECT_FALSE(fake->SignalPresent());
    blaster->SendPower(L"ZantiQuorvane", L"Card#1");
    EXPECT_TRUE(fake->SignalPresent());
    blaster->SendKey(L"ZantiQuorvane", L"Card#1", L"12", L"STBRec");
    blaster->ChannelStep(L"ZantiQuorvane", L"Card#1", 1);
    const auto calls = fake->Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].operation, "Initialize");
    EXPECT_EQ(calls[3].operation, "SendKey");
    EXPECT_EQ(calls[3].keyText, L"12");
    EXPECT_EQ(calls[3].secondText, L"STBRec");
    EXPECT_EQ(calls[4].step, 1);
    EXPECT_EQ(calls[4].device, L"Card#1");
  }
  CComPtr<IZantiIrBlaster> none;  // out of scope: no blaster, as on a machine without one
  EXPECT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                             reinterpret_cast<void**>(&none)),
            REGDB_E_CLASSNOTREG);
  CoUninitialize();
}

// The scripted result is the answer of the sends only: Initialize always succeeds.
TEST(RecordingBlaster, ScriptedResultAnswersTheSendsAndNotInitialize) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  for (HRESULT result : {S_OK, E_FAIL, HRESULT_FROM_WIN32(ERROR_NOT_FOUND)}) {
    ScopedRecordingBlaster scope({result, 1});
    CComPtr<IZantiIrBlaster> blaster;
    ASSERT_EQ(CoCreateInstance(CLSID_ZantiIrBlaster, nullptr, CLSCTX_LOCAL_SERVER, IID_IZantiIrBlaster,
                               reinterpret_cast<void**>(&blaster)),
              S_OK);
    EXPECT_EQ(blaster->Initialize(), S_OK) << result;
    EXPECT_EQ(blaster->SendPower(L"ZantiQuorvane", L"Card#1"), result);
    EXPECT_EQ(blaster->SendKey(L"ZantiQuorvane", L"Card#1", L"12", L""), result);
    EXPECT_EQ(blaster->ChannelStep(L"ZantiQuorvane", L"Card#1", 0), result);
    const auto calls = scope.Last()->Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "Initialize");
    EXPECT_EQ(calls[1].operation, "SendPower");
  }
  CoUninitialize();
}
