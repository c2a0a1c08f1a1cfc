// Main.cpp: the program's entry point: runs the one application object.
#include "app/shell/ZantiMorlApp.h"
#include "outside/services/schedule/ScheduleServiceProxy.h"
#include "platform/com/ClassTable.h"

int main(int argc, char** argv) {
  // The schedule service is reached as a local server; its class starts the daemon on demand.
  zplatform::com::RegisterClassTable(&zoutside::schedule::kScheduleServiceClass, 1, nullptr);
  static CZantiMorlApp theApp;
  return AfxWinMain(argc, argv);
}
