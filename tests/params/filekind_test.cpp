// Telling an LC input file from a DC input file by its first lines, so a
// save of one kind never replaces a file of the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/paramfiles.h"

namespace {

TEST(FileKind, EachInputLayoutIsTellableFromTheOtherKindAndFromOtherFiles) {
  struct Row {
    const char* sub;
    const char* name;
    bool lc, dc;
  };
  const std::vector<Row> rows = {
      {"lci", "current.lci", true, false}, {"lci", "old.lci", true, false},
      {"dci", "full.dci", false, true},    {"dci", "old.dci", false, true},
      {"dci", "old_full.dci", false, true}, {"dco", "sample.dco", false, false},
      {"obs", "header_crlf.csv", false, false}, {"obs", "weights.txt", false, false},
      {"obs", "extras.dat", false, false},
  };
  for (const Row& r : rows) {
    const std::string crlf = vmtest::FixtureText(r.sub, r.name);
    ASSERT_FALSE(crlf.empty()) << r.name;
    std::string lf;
    for (const std::string& l : vmtest::Lines(crlf)) lf += l + "\n";
    for (const std::string* text : {&crlf, static_cast<const std::string*>(&lf)}) {
      SCOPED_TRACE(std::string(r.name) + (text == &lf ? " (LF)" : " (CR LF)"));
      EXPECT_EQ(vm::LooksLikeLCIText(*text), r.lc);
      EXPECT_EQ(vm::LooksLikeDCIText(*text), r.dc);
    }
  }
  // Cut short, or with a first line of another shape, neither is recognised.
  const std::vector<std::string> lci = vmtest::Lines(vmtest::FixtureText("lci", "current.lci"));
  const std::vector<std::string> dci = vmtest::Lines(vmtest::DCIFixture("full.dci"));
  const std::vector<std::string> others = {
      "",
      vmtest::Join({lci.begin(), lci.begin() + 4}),
      vmtest::Join({dci.begin(), dci.begin() + 9}),
      "1 1 1 0 0 1 1\r\n" + vmtest::Join({lci.begin() + 1, lci.end()}),    // seven switches
      "1 1 1 0 0 1 1 x\r\n" + vmtest::Join({lci.begin() + 1, lci.end()}),  // not a number
      " .10D-01 .20D-01 x\r\n" + vmtest::Join({dci.begin() + 1, dci.end()}),
      vmtest::Join({dci.begin(), dci.begin() + 3}) + " 1121 1111\r\n" + vmtest::Join({dci.begin() + 4, dci.end()}),
  };
  for (size_t i = 0; i < others.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    EXPECT_FALSE(vm::LooksLikeLCIText(others[i]));
    EXPECT_FALSE(vm::LooksLikeDCIText(others[i]));
  }
}

}  // namespace
