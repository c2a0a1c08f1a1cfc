// rrt_file.cpp: writes the rating-region table file the install ships ("RRT.dat") from the
// rating tables of a virtual air, in the engine's own layout.
//   rrt_file <air.json> <RRT.dat>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "outside/engine/air/AirJson.h"
#include "outside/engine/sim/RrtFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rrt_file <air.json> <RRT.dat>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  zoutside::engine::Air air;
  std::vector<std::string> errors;
  if (!in || !zoutside::engine::ParseAir(text.str(), &air, &errors)) {
    std::cerr << argv[1] << ": cannot be read as an air\n";
    for (const std::string& e : errors) std::cerr << "  " << e << "\n";
    return 1;
  }
  if (air.rrt.empty()) {
    std::cerr << argv[1] << ": no rating tables\n";
    return 1;
  }
  if (!zoutside::engine::WriteRrtFile(air.rrt, CString(argv[2]))) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
