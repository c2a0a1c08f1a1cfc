// Main.cpp: the program's entry point: runs the one application object.
#include "app/shell/ZantiMorlApp.h"
#include "outside/services/schedule/ScheduleServiceProxy.h"
#include "platform/com/ClassTable.h"
#include "platform/win/SystemNotify.h"

int main(int argc, char** argv) {
  // Before any thread starts: without a session bus, the screen library would fork a bus
  // launcher from a threaded program.
  zplatform::win::KeepSessionBusUnstarted();
  // The schedule service is reached as a local server; its class starts the daemon on demand.
  zplatform::com::RegisterClassTable(&zoutside::schedule::kScheduleServiceClass, 1, nullptr);
  static CZantiMorlApp theApp;
  return AfxWinMain(argc, argv);
}
