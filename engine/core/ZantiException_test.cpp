// ZantiException_test.cpp: the engine's exception classes carry their text to the catcher.
#include "engine/core/ZantiException.h"

#include <gtest/gtest.h>

namespace {

TEST(CNullException, CaughtAsTheBaseWithItsText) {
  for (const wchar_t* text : {L"", L"no device", L"Gerät fehlt"}) {
    try {
      throw CNullException(text);
    } catch (const CZantiException& e) {
      EXPECT_STREQ(static_cast<LPCWSTR>(e.GetMessageText()), text);
    }
  }
}

}  // namespace
