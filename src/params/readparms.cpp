#include "params/readparms.h"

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
    // What code wrote into the field stands for the value it was written
    // from; a typed text must be a number.
    const BoxNumber n = m.Number(f.control);
    if (!n.ok()) {
      app.Message(BoxNumberProblem(Trim(f.label), m.Text(f.control), n));
      return false;
    }
    if (f.read == FieldRead::Number) {
      if (f.dbl) mp.*f.dbl = n.value;
      continue;
    }
    const auto i = RoundInt16(n.value);
    if (!i) {
      app.Message("Sorry, the value of " + Trim(f.label) + " is outside -32768 to 32767.  Please correct it.");
      return false;
    }
    if (f.i16) mp.*f.i16 = *i;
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
