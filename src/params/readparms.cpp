#include "params/readparms.h"

#include <cmath>
#include <string>

#include "common/app.h"
#include "common/numtext.h"
#include "params/fieldmap.h"

namespace vm {

bool ReadParmsFromForm(App& app) {
  const FormModel& m = app.main;
  // Built on a copy so that a refused field leaves every variable as it was.
  ModelParameters mp = app.s.mp;
  for (const FieldSpec& f : MainFieldMap()) {
    if (f.read == FieldRead::No) continue;
    bool overflow = false;
    const double v = NumberValue(m.Text(f.control), &overflow);
    // Beyond the double range the conversion gives the largest double,
    // which no file could hold as the value the user typed.
    if (overflow || !std::isfinite(v)) {
      app.Message("Sorry, the value of " + Trim(f.label) +
                  " is beyond the range of numbers this program holds.  Please correct it.");
      return false;
    }
    if (f.read == FieldRead::Number) {
      if (f.dbl) mp.*f.dbl = v;
      continue;
    }
    const auto n = RoundInt16(v);
    if (!n) {
      app.Message("Sorry, the value of " + Trim(f.label) + " is outside -32768 to 32767.  Please correct it.");
      return false;
    }
    if (f.i16) mp.*f.i16 = *n;
  }
  // The lists that the copy reads: the selected position is the code.
  for (const char* list : {"Combo6", "Combo2", "Combo1", "Combo3"}) {
    const ListSpec& l = *FindList(list);
    *IntVar(mp, l) = static_cast<int16>(m.ListIndex(l.control) + l.offset);
  }
  app.s.mp = mp;
  return true;
}

}  // namespace vm
