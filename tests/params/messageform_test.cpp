// One form for the readers' messages: the error table's text exactly, two
// blanks, then where in the file (line and field).
#include <gtest/gtest.h>

#include <regex>

#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

namespace {

// Line n (1-based) of a CR LF text replaced.
std::string WithLine(const std::string& text, size_t n, const std::string& line) {
  std::vector<std::string> lines = vmtest::Lines(text);
  lines.at(n - 1) = line;
  return vmtest::Join(lines);
}

TEST(MessageForm, LcAndDcReadersShareOneForm) {
  MainFixture f;
  // N1 (columns 9 to 11 of line 4 of the LC file, of line 9 of the DC file)
  // does not fit a 16-bit integer.
  const std::string lci = vmtest::FixtureText("lci", "current.lci");
  const std::string lciLine4 = vmtest::Lines(lci).at(3);
  f.dir.write("n1.lci", WithLine(lci, 4, " 2 1 0 19e9" + lciLine4.substr(11)));
  const std::string dci = vmtest::DCIFixture("full.dci");
  const std::string dciLine9 = vmtest::Lines(dci).at(8);
  f.dir.write("n1.dci", WithLine(dci, 9, " 2 0 1 19e9" + dciLine9.substr(11)));

  EXPECT_FALSE(vm::LoadLCIFile(f.app, f.dir.path(), "n1.lci", nullptr));
  EXPECT_FALSE(vm::LoadDCIFile(f.app, f.dir.path(), "n1.dci", nullptr));
  ASSERT_EQ(f.msgs.shown.size(), 2u);
  const std::regex form(R"(Error 6: Overflow\.  Line [49], .*N1.*)");
  for (const std::string& m : f.msgs.shown) EXPECT_TRUE(std::regex_match(m, form)) << m;

  // A MODE that its list cannot show (line 4 of the LC file, 9 of the DC file).
  f.msgs.shown.clear();
  f.dir.write("mode.lci", WithLine(lci, 4, " 9" + lciLine4.substr(2)));
  f.dir.write("mode.dci", WithLine(dci, 9, " 9" + dciLine9.substr(2)));
  EXPECT_FALSE(vm::LoadLCIFile(f.app, f.dir.path(), "mode.lci", nullptr));
  EXPECT_FALSE(vm::LoadDCIFile(f.app, f.dir.path(), "mode.dci", nullptr));
  ASSERT_EQ(f.msgs.shown.size(), 2u);
  const std::regex listForm(R"(Error 321: Invalid file format\.  Line [49], .*MODE.* 9.*)");
  for (const std::string& m : f.msgs.shown) EXPECT_TRUE(std::regex_match(m, listForm)) << m;
}

}  // namespace
