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
  const std::string lci = vmtest::FixtureText("lci", "current.lci");
  const std::string lciLine4 = vmtest::Lines(lci).at(3);
  const std::string dci = vmtest::DCIFixture("full.dci");
  const std::string dciLine9 = vmtest::Lines(dci).at(8);
  // The same fault on line 4 of the LC file and line 9 of the DC file.
  const struct {
    const char* what;
    std::string lciStart, dciStart;  // the line's first columns, replaced
    const char* form;
  } cases[] = {
      {"an N1 beyond 16 bits", " 2 1 0 19e9", " 2 0 1 19e9", R"(Error 6: Overflow\.  Line [49], .*N1.*)"},
      {"a MODE its list cannot show", " 9", " 9", R"(Error 321: Invalid file format\.  Line [49], .*MODE.* 9.*)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MainFixture f;
    f.dir.write("bad.lci", WithLine(lci, 4, c.lciStart + lciLine4.substr(c.lciStart.size())));
    f.dir.write("bad.dci", WithLine(dci, 9, c.dciStart + dciLine9.substr(c.dciStart.size())));
    EXPECT_FALSE(vm::LoadLCIFile(f.app, f.dir.path(), "bad.lci", nullptr));
    EXPECT_FALSE(vm::LoadDCIFile(f.app, f.dir.path(), "bad.dci", nullptr));
    ASSERT_EQ(f.msgs.shown.size(), 2u);
    for (const std::string& m : f.msgs.shown) EXPECT_TRUE(std::regex_match(m, std::regex(c.form))) << m;
  }
}

}  // namespace
