// The program that holds the test programs' precompiled header (cmake/Pch.cmake); never run.
int main() {
  return 0;
}
