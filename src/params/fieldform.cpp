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
  const bool fixed = f.show == Show::Fixed;
  const std::string form = (fixed ? "F" : "D") + std::to_string(f.w) + "." + std::to_string(f.d);
  if (!std::isfinite(v)) return name + " is not a number the file can hold (infinite or undefined).";
  if (fixed ? FixedFieldHolds(v, f.w, f.d) : DExpFieldHolds(v, f.w, f.d)) return {};
  const std::string text = fixed ? FormatFixed(v, f.w, f.d) : FormatDExpV(v, f.w, f.d);
  std::string why = name + " (" + GeneralText(v) + ") does not fit its " + form + " field: ";
  if (!fixed) return why + "its text \"" + Trim(text) + "\" is wider than " + std::to_string(f.w) + " columns.";
  if (text.find_first_of("DE") != std::string::npos)
    return why + "it would be written in exponent form (\"" + Trim(text) + "\"), which a decimal field does not hold.";
  return why + "it would be written as \"" + Trim(text) + "\" and read back as " + GeneralText(NumberValue(text)) +
         ".";
}

}  // namespace vm
