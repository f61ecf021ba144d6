#include "common/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace {

using vm::AlignFirstField;
using vm::DExpToE;
using vm::FormatDExp;
using vm::FormatDExpV;
using vm::FormatFixed;
using vm::GeneralText;
using vm::GeneralTextSingle;
using vm::NumberText;
using vm::NumberTextSingle;
using vm::NumberValue;
using vm::PadInt;
using vm::RoundInt16;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct TextCase {
  double x;
  const char* expected;
};

TEST(NumberText, Table) {
  const TextCase cases[] = {
      {0.5, " .5"},
      {-0.25, "-.25"},
      {232.5, " 232.5"},
      {2, " 2"},
      {1.0 / 3.0, " .333333333333333"},
      {2.0 / 3.0, " .666666666666667"},  // rounded, not truncated, to 15 digits
      {0, " 0"},
      {-0.0, " 0"},
      {100, " 100"},
      {-36.02, "-36.02"},
      {0.1 + 0.2, " .3"},  // 0.30000000000000004 rounds to 15 digits
      {1e-5, " .00001"},
      {999999999999999, " 999999999999999"},
      {123456789.125, " 123456789.125"},
      // Plain form down to 1e-15, exponent form below it.
      {1e-15, " .000000000000001"},
      {-1e-15, "-.000000000000001"},
      {1.5e-16, " 1.5E-16"},
      {-1.5e-16, "-1.5E-16"},
      // Plain form below 1e15, exponent form from it on.
      {1e15, " 1E+15"},
      {1234567890123456.0, " 1.23456789012346E+15"},
      {-2e20, "-2E+20"},
      {1e100, " 1E+100"},
      {DBL_MAX, " 1.79769313486232E+308"},
      {std::numeric_limits<double>::denorm_min(), " 4.94065645841247E-324"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.x), c.expected) << "x = " << c.x;
  }
}

TEST(NumberText, NotFiniteGivesFixedTexts) {
  EXPECT_EQ(NumberText(kNaN), " NaN");
  EXPECT_EQ(NumberText(-kNaN), " NaN");
  EXPECT_EQ(NumberText(kInf), " Inf");
  EXPECT_EQ(NumberText(-kInf), "-Inf");
  EXPECT_EQ(NumberTextSingle(kNaN), " NaN");
  EXPECT_EQ(NumberTextSingle(-kInf), "-Inf");
  EXPECT_EQ(GeneralText(kInf), "Inf");
  EXPECT_EQ(GeneralText(-kInf), "-Inf");
  EXPECT_EQ(GeneralText(kNaN), "NaN");
}

TEST(NumberTextSingle, Table) {
  const TextCase cases[] = {
      {0.1, " .1"},  // the float 0.100000001490116 shows as .1
      {1.0 / 3.0, " .3333333"},
      {3.14159265358979, " 3.141593"},
      {-2.5, "-2.5"},
      {0, " 0"},
      {-0.0, " 0"},
      {16777217, " 16777220"},  // float 16777216, seven digits
      {1e-16, " 1E-16"},
      {1e20, " 1E+20"},
      {1e-50, " 0"},     // below the single range
      {1e300, " 1E+300"},  // beyond the single range: digits of the double
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberTextSingle(c.x), c.expected) << "x = " << c.x;
  }
}

TEST(GeneralText, Table) {
  const TextCase cases[] = {
      {5, "5"},
      {0.03, "0.03"},
      {-1, "-1"},
      {0.1, "0.1"},
      {-0.25, "-0.25"},
      {0, "0"},
      {-0.0, "0"},
      {232.5, "232.5"},
      {32767, "32767"},
      {-32768, "-32768"},
      {1.0 / 3.0, "0.333333333333333"},
      {1.5e-16, "1.5E-16"},
      {-2e20, "-2E+20"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralText(c.x), c.expected) << "x = " << c.x;
  }
}

TEST(GeneralTextSingle, Table) {
  const TextCase cases[] = {
      {0.1, "0.1"},
      {1.0 / 3.0, "0.3333333"},
      {-0.7, "-0.7"},
      {12.5, "12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GeneralTextSingle(c.x), c.expected) << "x = " << c.x;
  }
}

struct ValueCase {
  const char* text;
  double expected;
};

TEST(NumberValue, Table) {
  const ValueCase cases[] = {
      {"", 0},
      {" 12.5abc", 12.5},
      {"1 000", 1000},
      {" .78963D-12", 7.8963e-13},
      {" .78963e-12", 7.8963e-13},
      {".78963d-12", 7.8963e-13},
      {"1E5", 1e5},
      {"1d2", 100},
      {"2e-3", 0.002},
      {"2E+3", 2000},
      {"-3.5", -3.5},
      {"+4", 4},
      {"5.", 5},
      {"-.5", -0.5},
      {"  -  .5", -0.5},     // blanks anywhere, also after the sign
      {"\t-1\n5", -15},      // tabs and line feeds too
      {"1 e 2", 100},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"--5", 0},
      {"e5", 0},
      {"1.2.3", 1.2},
      {"5-3", 5},
      {"1,5", 1},            // a comma is no decimal point
      {"12e", 12},           // exponent letter without digits ends the number
      {"12E+", 12},
      {"12d-x", 12},
      {"12ee5", 12},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"007", 7},
      {"0e999", 0},
      {"0.000000000000000000000000000001e30", 1},
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {"4.9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
      {"1.7976931348623157e308", DBL_MAX},
  };
  for (const auto& c : cases) {
    bool overflow = true;
    EXPECT_EQ(NumberValue(c.text, &overflow), c.expected) << "text \"" << c.text << "\"";
    EXPECT_FALSE(overflow) << "text \"" << c.text << "\"";
  }
}

TEST(NumberValue, BeyondDoubleRangeIsOverflowAndClipped) {
  const ValueCase cases[] = {
      {"1D999", DBL_MAX},
      {"-1e400", -DBL_MAX},
      {"1.8e308", DBL_MAX},
      {"1e99999999999999999999", DBL_MAX},
      {"1000e306", DBL_MAX},
      {"-0.001e312", -DBL_MAX},
  };
  for (const auto& c : cases) {
    bool overflow = false;
    EXPECT_EQ(NumberValue(c.text, &overflow), c.expected) << "text \"" << c.text << "\"";
    EXPECT_TRUE(overflow) << "text \"" << c.text << "\"";
  }
  // Without a flag the value is still clipped.
  EXPECT_EQ(NumberValue("1e400"), DBL_MAX);
}

TEST(NumberValue, BelowSmallestDoubleIsZeroWithoutOverflow) {
  for (const char* text : {"1e-400", "-1e-400", "2e-325", "1e-99999999999"}) {
    bool overflow = true;
    EXPECT_EQ(NumberValue(text, &overflow), 0.0) << text;
    EXPECT_FALSE(overflow) << text;
  }
}

TEST(NumberValue, ReadsBackNumberTextAndFormatDExp) {
  for (double x : {0.5, -0.25, 1.0 / 3.0, 232.5, 1.5e-16, -2e20, 7522.664328}) {
    EXPECT_NEAR(NumberValue(NumberText(x)), x, std::fabs(x) * 1e-14) << x;
  }
  for (double x : {1000.0, 1e-10, 100.0, 0.01, -1e5}) {
    std::string t = FormatDExpV(x, 13, 6);
    EXPECT_DOUBLE_EQ(NumberValue(DExpToE(t)), x) << t;
    EXPECT_DOUBLE_EQ(NumberValue(FormatDExpV(x, 13, 6)), x) << "D read directly";
  }
}

struct RoundCase {
  double v;
  std::optional<int16_t> expected;
};

TEST(RoundInt16, Table) {
  const RoundCase cases[] = {
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-3.5, -4},
      {0.5, 0},
      {1.5, 2},
      {-0.5, 0},
      {1.4, 1},
      {1.6, 2},
      {-1.6, -2},
      {0.49999999999999994, 0},
      {32767, 32767},
      {32767.4, 32767},
      {32767.5, std::nullopt},  // rounds to 32768
      {-32768, -32768},
      {-32768.5, -32768},       // half to the even -32768
      {-32768.6, std::nullopt},
      {-32769.5, std::nullopt},
      {1e10, std::nullopt},
      {-1e300, std::nullopt},
      {kNaN, std::nullopt},
      {kInf, std::nullopt},
      {-kInf, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundInt16(c.v), c.expected) << "v = " << c.v;
  }
}

struct FixedCase {
  double x;
  int16_t w;
  int16_t d;
  const char* expected;
};

TEST(FormatFixed, WorkedExamples) {
  const FixedCase cases[] = {
      {0.5, 7, 3, "   .500"},
      {0, 6, 3, " 0.000"},
      {90, 9, 3, "   90.000"},
      {-36.02, 10, 4, "  -36.0200"},
      {-0.25, 7, 3, "  -.250"},
      {0.125, 6, 2, "   .13"},
      {1.9999, 7, 2, "      2"},
      {0.12345, 6, 5, " .1234"},
      {0.1234, 6, 5, ".12340"},
      {7522.664328, 15, 6, "    7522.664328"},
      {1234.5678, 7, 3, " 1234.5"},
      {123456.7, 7, 3, "123456."},
      {1234567.1, 7, 3, " .1D+07"},
      {138472375, 10, 0, " 138472375"},
      {100, 6, 1, " 100.0"},
      {-100, 6, 1, "-100.0"},
      {0.5, 6, 3, "  .500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.expected)
        << "FormatFixed(" << c.x << ", " << c.w << ", " << c.d << ")";
  }
}

TEST(FormatFixed, EdgeCases) {
  const FixedCase cases[] = {
      // As many decimals as asked: rounding path, leading blank kept.
      {1.5, 3, 1, " 1."},
      {1.5, 4, 1, " 1.5"},
      // Rounded to a whole number: no point.
      {1.9999, 4, 2, "   2"},
      {-1.9999, 4, 2, "  -2"},
      // Halves round toward plus infinity.
      {2.5, 5, 0, "    3"},
      {-2.5, 5, 0, "   -2"},
      {-0.125, 6, 2, "  -.12"},
      {-0.006, 6, 2, "  -.01"},
      {-0.004, 6, 2, "     0"},  // rounds to zero: no minus sign
      // Too long by 1..d characters: cut; by d + 1 or more: exponent field.
      {1234567.1, 10, 3, "1234567.10"},
      {1234567890.1, 10, 3, " .1235D+10"},
      // With no decimals every overflow falls back.
      {1234567, 7, 0, " .1D+07"},
      {12345678, 7, 0, " .1D+08"},
      {-1234567, 8, 0, "-1234567"},
      // The zero-fill path may fill the width exactly.
      {12.5, 5, 2, "12.50"},
      {-0.0, 6, 3, " 0.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.expected)
        << "FormatFixed(" << c.x << ", " << c.w << ", " << c.d << ")";
  }
}

TEST(FormatFixed, NarrowFieldIsCutInsteadOfExponentFallback) {
  // The exponent field needs six columns; below that the text is cut.
  const FixedCase cases[] = {
      {1234567.1, 5, 3, "12345"},
      {123456, 5, 0, " 1234"},
      {99999.5, 5, 1, " 9999"},
      {-98765.4, 3, 1, "-98"},
      {5, 0, 1, ""},
      {5, -3, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.expected)
        << "FormatFixed(" << c.x << ", " << c.w << ", " << c.d << ")";
  }
}

TEST(FormatFixed, NotFiniteGivesNumberTextFittedToWidth) {
  const FixedCase cases[] = {
      {kNaN, 8, 3, "     NaN"},
      {kInf, 6, 2, "   Inf"},
      {-kInf, 10, 4, "      -Inf"},
      {kInf, 3, 2, " In"},
      {kNaN, 2, 0, " N"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.x, c.w, c.d), c.expected)
        << "FormatFixed(" << c.x << ", " << c.w << ", " << c.d << ")";
  }
}

TEST(FormatFixed, ScaledValueBeyondDoubleRangeKeepsTheNumber) {
  // 19 characters follow the point of "1.23456789012345E+300", so 10 and 18
  // decimals take the rounding path, where x * 10^d is infinite.
  const double x = 1.23456789012345e300;
  EXPECT_EQ(FormatFixed(x, 25, 10), "    1.23456789012345E+300");
  EXPECT_EQ(FormatFixed(-x, 30, 18), "        -1.23456789012345E+300");
  // Too long for the field: the usual cut.
  EXPECT_EQ(FormatFixed(x, 12, 18), " 1.234567890");
  // A negative decimal count whose 10^d underflows to zero.
  const std::string t = FormatFixed(123.0, 10, -400);
  EXPECT_EQ(t.find("NaN"), std::string::npos) << t;
  EXPECT_EQ(t, "       123");
}

struct DExpCase {
  double x;
  int16_t w;
  int16_t d;
  const char* expected;
};

TEST(FormatDExp, WorkedExamplesAndEdges) {
  const DExpCase cases[] = {
      {3.34425e-10, 13, 6, "  .334425D-09"},
      {232.5, 15, 10, " .232500000D+03"},
      {0, 8, 2, " .00D+00"},
      {0.01, 8, 2, " .10D-01"},
      {-0.00056, 10, 3, " -.560D-03"},
      // Zero branch up to a magnitude of 1e-16, both signs.
      {1e-16, 8, 2, " .00D+00"},
      {-1e-16, 8, 2, " .00D+00"},
      // Just above it: exponent -15 (the rounding path drops trailing zeros).
      {1.0000001e-16, 10, 3, "    .1D-15"},
      {-1.0000001e-16, 10, 3, "   -.1D-15"},
      {1.2345678, 13, 6, "  .123457D+01"},
      {-98765.4321, 13, 6, " -.987654D+05"},
      // Three-digit exponents make the text one column longer; never cut.
      {2e100, 12, 6, " .200000D+101"},
      {-2e100, 12, 6, "-.200000D+101"},
      // 10^309 is beyond the double range: the mantissa is still right.
      {1.7e308, 13, 6, " .170000D+309"},
      {-DBL_MAX, 13, 6, "-.179769D+309"},
      // Tiny magnitudes all take the zero branch.
      {2e-100, 12, 6, " .000000D+00"},
      {std::numeric_limits<double>::denorm_min(), 12, 6, " .000000D+00"},
      {kNaN, 8, 2, "     NaN"},
      {-kInf, 8, 2, "    -Inf"},
  };
  for (const auto& c : cases) {
    int16_t d = c.d;
    EXPECT_EQ(FormatDExp(c.x, c.w, d), c.expected)
        << "FormatDExp(" << c.x << ", " << c.w << ", " << c.d << ")";
  }
}

TEST(FormatDExp, DigitCountClippedAndWrittenBack) {
  int16_t d = 10;
  EXPECT_EQ(FormatDExp(232.5, 15, d), " .232500000D+03");
  EXPECT_EQ(d, 9);  // a D15.10 field carries 9 digits

  d = 3;
  EXPECT_EQ(FormatDExp(232.5, 15, d), "       .233D+03");
  EXPECT_EQ(d, 3);  // smaller counts stay

  d = 7;
  EXPECT_EQ(FormatDExp(0, 12, d), " .000000D+00");
  EXPECT_EQ(d, 6);  // written back on the zero branch too

  // The convenience form leaves nothing behind to write into.
  const int16_t keep = 10;
  EXPECT_EQ(FormatDExpV(232.5, 15, keep), " .232500000D+03");
}

TEST(FormatDExp, NarrowWidthTerminates) {
  // width - 6 is negative here; the mantissa field is cut, never recursed.
  int16_t d = 2;
  const std::string t = FormatDExp(1234.5, 5, d);
  EXPECT_EQ(d, -1);
  EXPECT_EQ(t, " D+04");
  d = 0;
  EXPECT_EQ(FormatDExp(1234.5, 0, d), "D+04");
  EXPECT_EQ(d, -6);
}

TEST(FormatDExp, PowersOfTenReadBack) {
  // Whether 1000 shows as 1.000000D+03 or .100000D+04 rests on the logarithm;
  // either text must be the same value.
  for (double x : {1e-15, 1e-3, 1.0, 10.0, 1000.0, 1e15, 1e100}) {
    std::string t = FormatDExpV(x, 13, 6);
    EXPECT_DOUBLE_EQ(NumberValue(DExpToE(t)), x) << t;
  }
}

struct PadCase {
  int16_t n;
  int16_t w;
  const char* pad;
  const char* expected;
};

TEST(PadInt, Table) {
  const PadCase cases[] = {
      {7, 3, " ", "  7"},
      {9, 2, "0", "09"},
      {12345, 2, "0", "12345"},  // never cut
      {-5, 3, "0", "0-5"},       // pad goes before the minus sign
      {0, 3, "0", "000"},
      {-32768, 8, " ", "  -32768"},
      {1, 3, "ab", "abab1"},     // the pad text is repeated, whatever its length
      {12, 2, "0", "12"},
      {12, 0, "0", "12"},
      {12, -4, "0", "12"},
      {3, 4, "", "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadInt(c.n, c.w, c.pad), c.expected)
        << "PadInt(" << c.n << ", " << c.w << ", \"" << c.pad << "\")";
  }
}

struct EditCase {
  const char* in;
  const char* expected;
};

TEST(DExpToE, Table) {
  const EditCase cases[] = {
      {".334425D-09", ".334425e-09"},
      {"1d5", "1e5"},
      {"DdD", "edD"},  // only the first one
      {"1.5d3D4", "1.5e3D4"},
      {"1.5E3", "1.5E3"},
      {"abc", "abc"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    std::string& r = DExpToE(s);
    EXPECT_EQ(&r, &s);
    EXPECT_EQ(s, c.expected) << "input \"" << c.in << "\"";
  }
}

struct AlignCase {
  std::string in;
  int16_t column;
  std::string expected;
};

TEST(AlignFirstField, Table) {
  const std::string longField(55, 'x');
  const std::string field50(50, 'x');
  const AlignCase cases[] = {
      {"1.5 2 3", 6, "   1.5 2 3"},
      {"1.5 2", 4, " 1.5 2"},
      {"1.5 2", 3, "1.5 2"},           // first field already ends at the column
      {"12345 6", 3, "12345 6"},       // or beyond it
      {" x", 4, "     x"},             // a leading blank: c blanks in front
      {"abc", 6, "abc"},               // one field, no blank
      {"", 6, ""},
      {longField + " y", 20, longField + " y"},  // first blank beyond column 50
      {field50 + " y", 20, field50 + " y"},
      {std::string(49, 'x') + " y", 50, " " + std::string(49, 'x') + " y"},
      {"1.5 2", 0, "1.5 2"},
      {"1.5 2", -5, "1.5 2"},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    std::string& r = AlignFirstField(s, c.column);
    EXPECT_EQ(&r, &s);
    EXPECT_EQ(s, c.expected) << "input \"" << c.in << "\", column " << c.column;
  }
}

TEST(AlignItemFirstField, ShiftedFieldsAlignTouchingFieldsStay) {
  const AlignCase cases[] = {
      {"3 0 1 1", 2, " 3 0 1 1"},               // leading blank lost: put back
      {"    3 0 1 1", 2, " 3 0 1 1"},           // extra blanks: re-aligned as the item input would
      {" 0-1 1 1", 2, " 0-1 1 1"},              // MODE 0 and IPB -1 touch: the file's columns
      {"  61000.00000   .5", 3, "  61000.00000   .5"},  // band and L1 touch
      {"        .95865-12.5243  1.00", 14, "        .95865-12.5243  1.00"},
      {"-1-1 1 1", 2, "-1-1 1 1"},              // nothing dropped: as it stands
      {"\t  7 x", 3, "  7 x"},
      {"  1.5 2", 0, "1.5 2"},                  // column 0: blanks dropped only
  };
  for (const auto& c : cases)
    EXPECT_EQ(vm::AlignItemFirstField(c.in, c.column), c.expected) << "\"" << c.in << "\", column " << c.column;
}

TEST(FieldHolds, DecimalAndExponentFields) {
  struct Case { double x; int16_t w, d; bool fixed, holds; };
  const Case cases[] = {
      {1234.5678, 7, 3, true, true},        // cut to " 1234.5": keeps what it shows
      {123456.7, 7, 3, true, true},         // "123456."
      {1234567.0001, 7, 3, true, false},    // rounding drops the point, the cut drops a digit: " 123456"
      {1234567.1, 7, 3, true, false},       // exponent fallback " .1D+07"
      {99999.9, 6, 2, true, true},          // "99999."
      {12345.67, 6, 2, true, false},        // " 12345.67" is three too long: exponent fallback
      {100000, 6, 2, true, false},          // " 0D+06"
      {2e15, 14, 5, true, false},           // exponent text "2E+15.00000"
      {1.5e15, 7, 3, true, false},          // cut inside the exponent: "1.5E+1"
      {1e-16, 7, 3, true, true},            // reads back as written
      {0.12345, 6, 5, true, true},          // " .1234"
      {-36.02, 10, 4, true, true},
      {NAN, 10, 4, true, false},
      {1e120, 13, 6, false, true},          // " .100000D+121" fills 13 columns
      {1e120, 8, 2, false, false},          // " .10D+121" is 9 wide
      {-5e98, 8, 2, false, true},
      {INFINITY, 13, 6, false, false},
      {1.7976931348623157e308, 10, 3, false, false},  // " .18D+309" fits but reads back beyond the range
      {1.7976931348623157e308, 13, 6, false, true},   // " .179769D+309" is below the top
      {1.7e308, 10, 3, false, true},                  // " .170D+309"
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.fixed ? vm::FixedFieldHolds(c.x, c.w, c.d) : vm::DExpFieldHolds(c.x, c.w, c.d), c.holds)
        << c.x << (c.fixed ? " F" : " D") << c.w << "." << c.d;
}

TEST(Trim, BlanksOnly) {
  EXPECT_EQ(vm::LTrim("  a b  "), "a b  ");
  EXPECT_EQ(vm::RTrim("  a b  "), "  a b");
  EXPECT_EQ(vm::Trim("  a b  "), "a b");
  EXPECT_EQ(vm::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vm::Trim("    "), "");
  EXPECT_EQ(vm::LTrim(""), "");
  EXPECT_EQ(vm::RTrim("   "), "");
}

TEST(NumberPrefixLength, Table) {
  struct Case { const char* text; size_t length; };
  const Case cases[] = {
      {"12.5", 4},   {"-.5e-3", 6}, {"1D+07", 5}, {"12e", 2},  {"12e+", 2}, {"7abc", 1},
      {".", 0},      {"+", 0},      {"", 0},      {" 1", 0},   {"1 2", 1},  {"3.", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(vm::NumberPrefixLength(c.text), c.length) << '"' << c.text << '"';
}

// A box's text is a number only when all of it reads as one; a typo is not
// taken for the number it begins with.
TEST(ReadBoxNumber, WholeTextOrRefused) {
  using K = vm::BoxNumberKind;
  struct Case { const char* text; K kind; double value; };
  const Case cases[] = {
      {" 12.5 ", K::Number, 12.5}, {"-3", K::Number, -3},     {"+4", K::Number, 4},
      {".5", K::Number, 0.5},      {"5.", K::Number, 5},       {"1D+07", K::Number, 1e7},
      {"2.5e-3", K::Number, 2.5e-3}, {"\t7\t", K::Number, 7}, {"", K::Number, 0},
      {"   ", K::Number, 0},       {"abc", K::NotANumber, 0},  {"9o", K::NotANumber, 0},
      {",5", K::NotANumber, 0},    {"1 2", K::NotANumber, 0},  {".", K::NotANumber, 0},
      {"1e", K::NotANumber, 0},    {"--1", K::NotANumber, 0},  {"1e999", K::BeyondRange, 0},
      {"-1D+400", K::BeyondRange, 0},
  };
  for (const Case& c : cases) {
    const vm::BoxNumber n = vm::ReadBoxNumber(c.text);
    EXPECT_EQ(n.kind, c.kind) << '"' << c.text << '"';
    if (c.kind == K::Number) EXPECT_DOUBLE_EQ(n.value, c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(vm::BoxNumberProblem("Period", " abc", vm::ReadBoxNumber(" abc")),
            "Sorry, the value of Period (\"abc\") is not a number.  Please correct it.");
  EXPECT_EQ(vm::BoxNumberProblem("Period", "1", vm::ReadBoxNumber("1")), "");
}

TEST(CutColumns, ShortLinesGiveWhatTheyHave) {
  EXPECT_EQ(vm::CutColumns("1 2 3", 3, 3), "2");
  EXPECT_EQ(vm::CutColumns("1.5  2.25", 2, 9), ".5  2.25");
  EXPECT_EQ(vm::CutColumns("abc", 2, 10), "bc");  // cut short by the line end
  EXPECT_EQ(vm::CutColumns("abc", 4, 6), "");     // wholly past the end
  EXPECT_EQ(vm::CutColumns("abc", 0, 2), "");
  EXPECT_EQ(vm::CutColumns("abc", 3, 2), "");
}

// Decimal separator ',' for the C++ side when no comma locale is installed.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class CommaLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8",
                             "fr_FR.utf8", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8",
                             "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        cLocale_ = name;
        break;
      }
    }
    previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  }
  void TearDown() override {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }
  std::string cLocale_;
  std::locale previous_;
};

TEST_F(CommaLocale, ConversionsKeepThePoint) {
  if (!cLocale_.empty()) {
    EXPECT_EQ(*std::localeconv()->decimal_point, ',') << cLocale_;
  }
  // The global C++ locale does use the comma now.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');

  EXPECT_EQ(NumberText(0.5), " .5");
  EXPECT_EQ(NumberText(-1234.25), "-1234.25");
  EXPECT_EQ(NumberText(1.5e-16), " 1.5E-16");
  EXPECT_EQ(NumberTextSingle(2.5), " 2.5");
  EXPECT_EQ(GeneralText(0.03), "0.03");
  EXPECT_EQ(NumberValue("12.5"), 12.5);
  EXPECT_EQ(NumberValue("12,5"), 12);
  EXPECT_EQ(NumberValue(" .78963D-12"), 7.8963e-13);
  EXPECT_EQ(FormatFixed(-36.02, 10, 4), "  -36.0200");
  EXPECT_EQ(FormatFixed(0.125, 6, 2), "   .13");
  EXPECT_EQ(FormatDExpV(3.34425e-10, 13, 6), "  .334425D-09");
}

}  // namespace
