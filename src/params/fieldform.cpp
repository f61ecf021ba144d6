#include "params/fieldform.h"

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

}  // namespace vm
