#include "common/numtext.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vm {

namespace {

// A finite non-zero number rounded to a count of significant digits:
// value = d1.d2d3... x 10^exp, trailing zeros of the digits removed.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
};

// Parses the output of to_chars in scientific form ("-1.2345e+07").
Decimal ParseScientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  if (p != last && *p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (p != last) {
    ++p;  // 'e'
    int sign = 1;
    if (p != last && (*p == '+' || *p == '-')) {
      if (*p == '-') sign = -1;
      ++p;
    }
    int e = 0;
    for (; p != last; ++p) e = e * 10 + (*p - '0');
    d.exp = sign * e;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

Decimal ToDecimal(double x, int significant) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                         significant - 1);
  return ParseScientific(buf, r.ptr);
}

Decimal ToDecimal(float x, int significant) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                         significant - 1);
  return ParseScientific(buf, r.ptr);
}

// Plain text for magnitudes 1e-15 <= |x| < 1e15 (for every magnitude when
// fixedOnly), exponent form otherwise.
std::string Layout(const Decimal& d, double magnitude, bool fixedOnly = false) {
  std::string t = d.negative ? "-" : " ";
  const std::string& g = d.digits;
  if (fixedOnly || (magnitude >= 1e-15 && magnitude < 1e15)) {
    if (d.exp >= 0) {
      const size_t intLen = static_cast<size_t>(d.exp) + 1;
      if (g.size() <= intLen) {
        t += g;
        t.append(intLen - g.size(), '0');
      } else {
        t += g.substr(0, intLen);
        t += '.';
        t += g.substr(intLen);
      }
    } else {
      t += '.';
      t.append(static_cast<size_t>(-d.exp - 1), '0');
      t += g;
    }
    return t;
  }
  t += g[0];
  if (g.size() > 1) {
    t += '.';
    t += g.substr(1);
  }
  t += 'E';
  t += d.exp < 0 ? '-' : '+';
  const std::string e = std::to_string(d.exp < 0 ? -d.exp : d.exp);
  if (e.size() < 2) t += '0';
  t += e;
  return t;
}

// Fixed texts for values that no digit conversion may see.
std::string SpecialText(double x) {
  if (std::isnan(x)) return " NaN";
  return x < 0 ? "-Inf" : " Inf";
}

std::string WithoutLeadingBlank(std::string t) {
  if (!t.empty() && t[0] == ' ') t.erase(0, 1);
  return t;
}

std::string GeneralFromNumberText(const std::string& numberText) {
  std::string t = WithoutLeadingBlank(numberText);
  if (!t.empty() && t[0] == '.') {
    t.insert(0, 1, '0');
  } else if (t.size() > 1 && t[0] == '-' && t[1] == '.') {
    t.insert(1, 1, '0');
  }
  return t;
}

// Right-justified in the width, cut to it when longer.
std::string FitToWidth(const std::string& t, int w) {
  if (w <= 0) return std::string();
  const int n = w - static_cast<int>(t.size());
  if (n >= 0) return std::string(static_cast<size_t>(n), ' ') + t;
  return t.substr(0, static_cast<size_t>(w));
}

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int16_t ClampInt16(int v) {
  return static_cast<int16_t>(std::clamp(v, int{INT16_MIN}, int{INT16_MAX}));
}

}  // namespace

std::string NumberText(double x) {
  if (!std::isfinite(x)) return SpecialText(x);
  if (x == 0) return " 0";
  return Layout(ToDecimal(x, 15), std::fabs(x));
}

std::string NumberTextSingle(double x) {
  if (!std::isfinite(x)) return SpecialText(x);
  // A value beyond the single range cannot be rounded to a float; its
  // seven leading digits are still the best text for it.
  if (std::fabs(x) > FLT_MAX) return Layout(ToDecimal(x, 7), std::fabs(x));
  const float f = static_cast<float>(x);
  if (f == 0) return " 0";
  return Layout(ToDecimal(f, 7), std::fabs(static_cast<double>(f)));
}

std::string GeneralText(double x) { return GeneralFromNumberText(NumberText(x)); }

std::string GeneralTextSingle(double x) {
  return GeneralFromNumberText(NumberTextSingle(x));
}

namespace {

// The number at the start of s, by the grammar of the parameter files:
// sign, digits, point and digits, and an exponent letter (E or D) that
// counts only when digits follow it.
struct NumberScan {
  size_t end = 0;  // where the number ends; 0 when s has none
  bool negative = false;
  std::string mantissa;  // all digits, point left out
  long long intDigits = 0;
  long long exponent = 0;
};

NumberScan ScanNumber(std::string_view s) {
  NumberScan r;
  size_t i = 0;
  const size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    r.negative = s[i] == '-';
    ++i;
  }
  while (i < n && IsDigit(s[i])) r.mantissa.push_back(s[i++]);
  r.intDigits = static_cast<long long>(r.mantissa.size());
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && IsDigit(s[i])) r.mantissa.push_back(s[i++]);
  }
  if (r.mantissa.empty()) return r;
  r.end = i;

  if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    size_t j = i + 1;
    int sign = 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-') sign = -1;
      ++j;
    }
    // Without digits the letter is not part of the number.
    if (j < n && IsDigit(s[j])) {
      for (; j < n && IsDigit(s[j]); ++j) {
        // Far beyond any double; saturating keeps the arithmetic exact.
        if (r.exponent < 1000000) r.exponent = r.exponent * 10 + (s[j] - '0');
      }
      r.exponent *= sign;
      r.end = j;
    }
  }
  return r;
}

}  // namespace

size_t NumberPrefixLength(std::string_view text) { return ScanNumber(text).end; }

bool StrictNumber(std::string_view s, double& out) {
  if (s.empty() || NumberPrefixLength(s) != s.size()) return false;
  bool overflow = false;
  const double v = NumberValue(s, &overflow);
  if (overflow || !std::isfinite(v)) return false;
  out = v;
  return true;
}

BoxNumber ReadBoxNumber(std::string_view text) {
  std::string t;
  for (char c : text) t.push_back(c == '\t' ? ' ' : c);
  t = Trim(t);
  if (t.empty()) return {};
  if (NumberPrefixLength(t) != t.size()) return {BoxNumberKind::NotANumber, 0};
  // All of it reads as a number: only the range can refuse it now.
  double v = 0;
  if (!StrictNumber(t, v)) return {BoxNumberKind::BeyondRange, 0};
  return {BoxNumberKind::Number, v};
}

std::string BoxNumberProblem(const std::string& name, std::string_view text, const BoxNumber& n) {
  switch (n.kind) {
    case BoxNumberKind::Number: break;
    case BoxNumberKind::NotANumber:
      return "Sorry, the value of " + name + " (\"" + Trim(text) + "\") is not a number.  Please correct it.";
    case BoxNumberKind::BeyondRange:
      return "Sorry, the value of " + name + " is beyond the range of numbers this program holds.  Please correct it.";
  }
  return {};
}

double NumberValue(std::string_view text, bool* overflow) {
  if (overflow) *overflow = false;
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) s.push_back(c);
  }

  const NumberScan scan = ScanNumber(s);
  const bool negative = scan.negative;
  const std::string& mantissa = scan.mantissa;
  const long long intDigits = scan.intDigits;
  const long long exponent = scan.exponent;
  if (mantissa.empty()) return 0;

  const size_t firstNonZero = mantissa.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0;
  const size_t lastNonZero = mantissa.find_last_not_of('0');
  // Decimal exponent of the leading significant digit.
  const long long sciExp =
      exponent + intDigits - 1 - static_cast<long long>(firstNonZero);

  const double huge = negative ? -DBL_MAX : DBL_MAX;
  if (sciExp > 400) {
    if (overflow) *overflow = true;
    return huge;
  }
  if (sciExp < -400) return 0;

  std::string canon = negative ? "-" : "";
  canon += mantissa[firstNonZero];
  if (lastNonZero > firstNonZero) {
    canon += '.';
    canon.append(mantissa, firstNonZero + 1, lastNonZero - firstNonZero);
  }
  canon += 'e';
  canon += std::to_string(sciExp);

  double v = 0;
  const auto r = std::from_chars(canon.data(), canon.data() + canon.size(), v,
                                 std::chars_format::scientific);
  if (r.ec == std::errc::result_out_of_range) {
    if (sciExp > 0) {
      if (overflow) *overflow = true;
      return huge;
    }
    return 0;
  }
  if (r.ec != std::errc()) return 0;
  if (std::isinf(v)) {
    if (overflow) *overflow = true;
    return huge;
  }
  return v;
}

std::optional<int16_t> RoundInt16(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  double r = std::floor(v);
  const double frac = v - r;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<int16_t>(r);
}

std::string FixedNumberText(double x) {
  if (!std::isfinite(x)) return SpecialText(x);
  if (x == 0) return " 0";
  return Layout(ToDecimal(x, 15), std::fabs(x), true);
}

namespace {

std::string FormatFixedFrom(double x, int16_t width, int16_t decimals, std::string (*numberText)(double)) {
  const int w = width;
  const int d = decimals;
  if (!std::isfinite(x)) return FitToWidth(NumberText(x), w);

  std::string t = WithoutLeadingBlank(numberText(x));
  const size_t point = t.find('.');
  int a;
  if (point == std::string::npos) {
    t += '.';
    a = 0;
  } else {
    a = static_cast<int>(t.size() - point - 1);
  }
  if (a < d) {
    t.append(static_cast<size_t>(d - a), '0');
  } else {
    const double p = std::pow(10.0, d);
    const double r = std::floor(x * p + 0.5) / p;
    // Where x * 10^d leaves the double range the number has no digits left
    // to round; its own text stands.
    t = numberText(std::isfinite(r) ? r : x);
  }

  const int n = w - static_cast<int>(t.size());
  if (n >= 0) return std::string(static_cast<size_t>(n), ' ') + t;
  // The exponent fallback needs six columns; a narrower field is cut so the
  // fallback cannot recurse without end.
  if (-n < d + 1 || w < 6) return t.substr(0, static_cast<size_t>(std::max(w, 0)));
  return FormatDExpV(x, width, static_cast<int16_t>(w - 6));
}

}  // namespace

std::string FormatFixed(double x, int16_t width, int16_t decimals) {
  return FormatFixedFrom(x, width, decimals, NumberText);
}

std::string FormatFixedNoExponent(double x, int16_t width, int16_t decimals) {
  return FormatFixedFrom(x, width, decimals, FixedNumberText);
}

std::string FormatDExp(double x, int16_t width, int16_t& digits) {
  if (digits > width - 6) digits = ClampInt16(width - 6);
  const int d = digits;
  const int w = width;
  std::string t;
  if (!std::isfinite(x)) {
    t = NumberText(x);
  } else if (std::fabs(x) <= 1e-16) {
    t.assign(1, '.');
    t.append(static_cast<size_t>(std::max(d, 0)), '0');
    t += "D+00";
  } else {
    const int e =
        static_cast<int>(std::floor(std::log(std::fabs(x)) / std::log(10.0))) + 1;
    const double p = std::pow(10.0, e);
    double m;
    if (std::isinf(p)) {
      // 10^309 is beyond the double range: divide in two steps.
      m = (x / 10.0) / std::pow(10.0, e - 1);
    } else {
      m = x / p;
    }
    t = FormatFixed(m, ClampInt16(d + 2), static_cast<int16_t>(d));
    if (e < 0) {
      t += "D-" + PadInt(static_cast<int16_t>(-e), 2, "0");
    } else {
      t += "D+" + PadInt(static_cast<int16_t>(e), 2, "0");
    }
  }
  const int n = w - static_cast<int>(t.size());
  if (n > 0) t.insert(0, static_cast<size_t>(n), ' ');
  return t;
}

std::string PadInt(int16_t n, int16_t width, std::string_view pad) {
  const std::string t = WithoutLeadingBlank(NumberText(n));
  std::string r;
  for (int k = static_cast<int>(t.size()); k < width; ++k) r += pad;
  return r + t;
}

std::string& DExpToE(std::string& s) {
  const size_t k = s.find_first_of("Dd");
  if (k != std::string::npos) s[k] = 'e';
  return s;
}

std::string& AlignFirstField(std::string& s, int16_t column) {
  int p = 51;
  const size_t limit = std::min<size_t>(s.size(), 50);
  for (size_t k = 0; k < limit; ++k) {
    if (s[k] == ' ') {
      p = static_cast<int>(k) + 1;
      break;
    }
  }
  const int count = column - (p - 1);
  if (count > 0) s.insert(0, static_cast<size_t>(count), ' ');
  return s;
}

std::string AlignItemFirstField(std::string_view raw, int16_t column) {
  size_t b = 0;
  while (b < raw.size() && (raw[b] == ' ' || raw[b] == '\t')) ++b;
  std::string item(raw.substr(b));
  if (column <= 0) return item;
  size_t p = 0;
  while (p < item.size() && p < 50 && item[p] != ' ') ++p;
  if (b > 0) {
    // Touching: wider than its column, or two numbers in one run.
    const std::string_view run(item.data(), p);
    const size_t first = NumberPrefixLength(run);
    const bool two = first > 0 && first < run.size() && NumberPrefixLength(run.substr(first)) > 0;
    if (p > static_cast<size_t>(column) || two) return std::string(raw);
  }
  AlignFirstField(item, column);
  return item;
}

bool FixedFieldHolds(double x, int16_t width, int16_t decimals) {
  if (!std::isfinite(x)) return false;
  // Integer digits that leave room for the sign, the point and the
  // decimals always fit (at most the last decimal is cut): the common case,
  // decided without formatting (an observation block has up to 9000 lines).
  const double ax = std::fabs(x);
  if ((ax == 0 || ax >= 1e-15) && decimals >= 0 && width - decimals - 2 >= 0 &&
      ax < std::pow(10.0, width - decimals - 2))
    return true;
  const std::string t = FormatFixed(x, width, decimals);
  // Exponent text of a large number (from 1e15 on) is no decimal text.
  if (t.find_first_of("Dd") != std::string::npos || t.find("E+") != std::string::npos) return false;
  // The decimals the text shows, up to the first character after them.
  int shown = 0;
  const size_t point = t.find('.');
  if (point != std::string::npos)
    for (size_t k = point + 1; k < t.size() && IsDigit(t[k]); ++k) ++shown;
  bool overflow = false;
  const double y = NumberValue(t, &overflow);
  if (overflow) return false;
  // A cut keeps whole decimals of the rounded value: it is off by less than
  // one unit of its last shown decimal plus the rounding to `decimals`.
  const double tol = (std::pow(10.0, -shown) + 0.5 * std::pow(10.0, -decimals)) * (1 + 1e-9) +
                     std::fabs(x) * 1e-15;
  return std::fabs(y - x) <= tol;
}

bool DExpFieldHolds(double x, int16_t width, int16_t digits) {
  if (!std::isfinite(x)) return false;
  const std::string text = FormatDExp(x, width, digits);
  if (text.size() > static_cast<size_t>(std::max<int>(width, 0))) return false;
  // The mantissa's digits round up near the top of the range: ".18D+309"
  // would not read back as a number.
  bool overflow = false;
  NumberValue(text, &overflow);
  return !overflow;
}

std::string CutColumns(std::string_view s, int from, int to) {
  if (from < 1 || from > static_cast<int>(s.size()) || to < from) return {};
  return std::string(s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
}

std::string LTrim(std::string_view s) {
  const size_t k = s.find_first_not_of(' ');
  return k == std::string_view::npos ? std::string() : std::string(s.substr(k));
}

std::string RTrim(std::string_view s) {
  const size_t k = s.find_last_not_of(' ');
  return k == std::string_view::npos ? std::string() : std::string(s.substr(0, k + 1));
}

std::string Trim(std::string_view s) { return RTrim(LTrim(s)); }

}  // namespace vm
