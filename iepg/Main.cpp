// Main.cpp: the iEPG handler's one application object and its entry.
#include "iepg/ZantiIEPGApp.h"

namespace {
CZantiIEPGApp theApp;
}  // namespace

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
