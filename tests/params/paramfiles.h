// Helpers of the parameter-file tests: the hand-written fixtures and the
// lines of a CR LF text.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace vmtest {

// The bytes of tests/fixtures/<sub>/<name>, unchanged.
inline std::string FixtureText(const std::string& sub, const std::string& name) {
  std::ifstream in(FixtureDir() + "/" + sub + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string DCIFixture(const std::string& name) { return FixtureText("dci", name); }
inline std::string ObsFixture(const std::string& name) { return FixtureText("obs", name); }

// The lines of a text whose lines end with CR LF; a last line without one
// counts as well.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) {
      out.push_back(text.substr(pos));
      break;
    }
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

// The lines joined, each ended by CR LF.
inline std::string Join(const std::vector<std::string>& lines) {
  std::string t;
  for (const auto& l : lines) t += l + "\r\n";
  return t;
}

}  // namespace vmtest
