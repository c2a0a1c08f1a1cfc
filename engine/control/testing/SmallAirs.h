// SmallAirs.h: small virtual airs written in a test: the cards' JSON joined into one air, and
// the air parsed (a parse error fails the test).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outside/engine/air/AirJson.h"

namespace zanti::control::testing {

inline std::string AirOf(const std::vector<std::string>& cards) {
  std::string text = R"({"cards": [)";
  for (size_t i = 0; i < cards.size(); ++i) text += (i ? ", " : "") + cards[i];
  return text + "]}";
}

inline zoutside::engine::Air Parsed(const std::string& text) {
  zoutside::engine::Air air;
  std::vector<std::string> errors;
  EXPECT_TRUE(zoutside::engine::ParseAir(text, &air, &errors)) << (errors.empty() ? "" : errors[0]);
  return air;
}

}  // namespace zanti::control::testing
