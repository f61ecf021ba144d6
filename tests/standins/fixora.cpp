// Stand-in for the DC program: reads a parameter file on standard input and
// writes an output file on standard output.
#include <iostream>
#include <string>

int main() {
  std::string line;
  int n = 0;
  while (std::getline(std::cin, line)) ++n;
  std::cout << "stand-in DC output: " << n << " input lines\n";
  return 0;
}
