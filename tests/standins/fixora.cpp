// Stand-in for the DC program: reads a parameter file on standard input and
// writes an output file on standard output. For now the output only shows
// what it read: its first line and how many lines there were.
#include <cstdlib>
#include <iostream>
#include <string>

#include "surface.h"  // contour tests

int main() {
  if (std::getenv(standin::kSurfaceEnv)) return standin::SurfaceMain();  // contour tests
  std::string line, first;
  int n = 0;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (n == 0) first = line;
    ++n;
  }
  std::cout << "Fixora stand-in output\n"
            << "first input line: " << first << "\n"
            << "input lines: " << n << "\n";
  return 0;
}
