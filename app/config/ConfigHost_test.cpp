// ConfigHost_test.cpp: the system host shows its boxes on the screen, through the window layer.
#include "app/config/ConfigHost.h"

#include <gtest/gtest.h>

#include "app/config/testing/BoxAnswer.h"

namespace zanti::config::testing {
namespace {

TEST(SystemConfigHost, ErrorAndPlainBoxesAppearOnTheScreen) {
  struct Case {
    bool error;
    LPCWSTR caption;
  } cases[] = {{true, L"Zantivo Media Player"}, {false, L"Registry export"}};
  auto host = MakeSystemConfigHost();
  for (const auto& c : cases) {
    BoxAnswer answer;
    if (c.error) {
      host->ShowError(L"Creates user register keys fail HKEY_CURRENT_USER!", c.caption);
    } else {
      host->ShowBox(L"Error while creating the file", c.caption, MB_OK);
    }
    EXPECT_EQ(answer.Captions(), std::vector<std::wstring>{c.caption});
  }
}

}  // namespace
}  // namespace zanti::config::testing
