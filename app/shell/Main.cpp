// Main.cpp: the program's entry point.
#include <clocale>
#include <cstdio>

#include "app/shell/ZantiMorlApp.h"

int main() {
  std::setlocale(LC_ALL, "");
  CZantiMorlApp app;
  app.InitLogTracker();
  if (ZANTITV::LOG::Logger* root = app.GetRootLogger()) root->Warn(L"Application shell is not built yet");
  std::fprintf(stderr, "ZantiQuorvane: the application shell is not built yet; nothing to show.\n");
  return app.ExitInstance();
}
