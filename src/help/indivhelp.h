// The per-parameter help texts: one entry per parameter label of the main
// window, a title line and then text lines that begin with a blank (a
// single blank is an empty line).
#pragma once
#include <string>
#include <vector>

namespace vm {

struct IndivHelpEntry {
  int entry;                       // number in IndivHelpTable
  std::vector<std::string> lines;  // line 1 (the title) first
};

// Entries 1..66, 95 and 96, ascending.
const std::vector<IndivHelpEntry>& IndivHelpEntries();

}  // namespace vm
