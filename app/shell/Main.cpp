// Main.cpp: the program's entry point: runs the one application object.
#include "app/shell/ZantiMorlApp.h"

int main(int argc, char** argv) {
  static CZantiMorlApp theApp;
  return AfxWinMain(argc, argv);
}
