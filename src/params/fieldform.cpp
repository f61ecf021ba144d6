/*
 * Turns a parameter value into the text for its field, and tests whether such a text can give the
 * value back. Both checks return an empty string for a value that fits and otherwise a message
 * quoting the text. They differ in their target: FileFieldProblem tests a column of a parameter
 * file, while ShownFieldProblem formats through FieldText and reads the result again.
 */
#include "params/fieldform.h"

#include <cmath>

#include "common/numtext.h"

namespace vm {

std::string FieldText(const FieldForm& f, double v) {
  switch (f.show) {
    case Show::Pad: return PadInt(static_cast<int16>(v), f.w, " ");
    case Show::Fixed: return FormatFixed(v, f.w, f.d);
    case Show::LTrimFixed: return LTrim(FormatFixed(v, f.w, f.d));
    case Show::DExp: return FormatDExpV(v, f.w, f.d);
    case Show::Lead: return NumberText(v).substr(0, static_cast<size_t>(f.w));
    case Show::None:
    case Show::List: break;
  }
  return {};
}

std::string FileFieldProblem(const std::string& name, double v, const FieldForm& f) {
  // Every form other than Fixed is handled as DExp here, so callers must pass one of those two.
  const bool fixed = f.show == Show::Fixed;
  const std::string form = (fixed ? "F" : "D") + std::to_string(f.w) + "." + std::to_string(f.d);
  if (!std::isfinite(v)) return name + " is not a number the file can hold (infinite or undefined).";
  if (fixed ? FixedFieldHolds(v, f.w, f.d) : DExpFieldHolds(v, f.w, f.d)) return {};
  const std::string text = fixed ? FormatFixed(v, f.w, f.d) : FormatDExpV(v, f.w, f.d);
  std::string why = name + " (" + GeneralText(v) + ") does not fit its " + form + " field: ";
  if (!fixed && text.size() > static_cast<size_t>(f.w))
    return why + "its text \"" + Trim(text) + "\" is wider than " + std::to_string(f.w) + " columns.";
  if (!fixed)
    return why + "its text \"" + Trim(text) + "\" would read back beyond the range of numbers this program holds.";
  if (text.find_first_of("DE") != std::string::npos)
    return why + "it would be written in exponent form (\"" + Trim(text) + "\"), which a decimal field does not hold.";
  return why + "it would be written as \"" + Trim(text) + "\" and read back as " + GeneralText(NumberValue(text)) +
         ".";
}

std::string ShownFieldProblem(const std::string& name, double v, const FieldForm& f) {
  // An exponent field keeps its digits whatever the magnitude; integers and
  // lists are checked where they are taken.
  if (f.show == Show::None || f.show == Show::List || f.show == Show::Pad || f.show == Show::DExp ||
      !std::isfinite(v))
    return {};
  const std::string text = FieldText(f, v);
  bool overflow = false;
  const double y = NumberValue(text, &overflow);
  bool holds = !overflow;
  if (holds && text.find_first_of("DdEe") != std::string::npos) {
    holds = std::fabs(y - v) <= std::fabs(v) * 1e-12;
  } else if (holds) {
    // Rounded to the form's decimals, then perhaps cut: off by less than
    // one and a half units of the last decimal the text shows.
    int shown = 0;
    const size_t point = text.find('.');
    if (point != std::string::npos)
      for (size_t k = point + 1; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++shown;
    // With three decimals shown the limit is about 0.0015: 0.3204 shown as 0.320 is off by 0.0004
    // and passes. Without a decimal point the limit is about 1.5, so a Lead text that loses whole
    // digits fails: 12345678 cut to 1234567 is off by millions. The last term allows for
    // floating-point rounding in large values.
    holds = std::fabs(y - v) <= 1.5 * std::pow(10.0, -shown) * (1 + 1e-9) + std::fabs(v) * 1e-15;
  }
  if (holds) return {};
  return name + " (" + GeneralText(v) + ") would show in its main-window field after a load as \"" + Trim(text) +
         "\", which the next save would read as " + GeneralText(y) + ".";
}

}  // namespace vm
