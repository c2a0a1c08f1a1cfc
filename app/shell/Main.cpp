// Main.cpp: the program's entry point.
#include <cstdio>

int main() {
  std::fprintf(stderr,
               "ZantiQuorvane: the application shell is not built yet; nothing to show.\n");
  return 0;
}
