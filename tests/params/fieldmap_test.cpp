// The field map's bindings of controls to variables.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "params/fieldmap.h"

using namespace vm;

namespace {

// Each case names at most one pointer, and both lookups run on it, so a control bound to a double
// must also give null from IntVar, and the other way round. An unknown name gives null from both.
TEST(FieldMap, ControlsReachTheirVariables) {
  ModelParameters mp;
  struct Case { const char* control; double* dbl; int16* i16; };
  const Case cases[] = {
      {"Text46", &mp.Potential1, nullptr}, {"Text47", &mp.Potential2, nullptr},
      {"Text48", &mp.RM, nullptr},         {"Text42", &mp.TAVH, nullptr},
      {"Text4", &mp.MH, nullptr},          {"Text20", &mp.PHSTRT, nullptr},
      {"Text02", nullptr, &mp.NREF},       {"Text2", nullptr, &mp.N1L},
      {"Combo5", nullptr, &mp.MPAGE},      {"Combo6", nullptr, &mp.MREF},
      {"Combo2", nullptr, &mp.LD},         {"Combo1", nullptr, &mp.JDPHS},
      {"Combo3", nullptr, &mp.MODE},       {"Combo4", nullptr, &mp.BandNumber},
      // No variable: the file buffer's fields, the noise list, ISYM.
      {"Text14", nullptr, nullptr},        {"Text54", nullptr, nullptr},
      {"Combo7", nullptr, nullptr},        {"Text1", nullptr, nullptr},
      {"NoSuchControl", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleVar(mp, c.control), c.dbl) << c.control;
    EXPECT_EQ(IntVar(mp, c.control), c.i16) << c.control;
    // A lookup through a const model must give the same addresses as one through the mutable
    // model.
    const ModelParameters& read = mp;
    EXPECT_EQ(DoubleVar(read, c.control), c.dbl) << c.control;
    EXPECT_EQ(IntVar(read, c.control), c.i16) << c.control;
  }
}

// A named variable has exactly one member pointer, an unnamed one none, and
// no two controls share a variable.
TEST(FieldMap, EveryNamedVariableIsBoundOnce) {
  ModelParameters mp;
  std::set<const void*> seen;
  for (const FieldSpec& f : MainFieldMap()) {
    const int bound = (f.dbl ? 1 : 0) + (f.i16 ? 1 : 0);
    // ISYM has a variable name yet no member pointer, so it counts with the unnamed fields.
    if (std::string(f.variable).empty() || std::string(f.variable) == "ISYM")
      EXPECT_EQ(bound, 0) << f.control;
    else
      EXPECT_EQ(bound, 1) << f.control;
    // Both pointer types go into one set as plain addresses; insert gives false in second when an
    // earlier control had that address.
    const void* p = DoubleVar(mp, f) ? static_cast<const void*>(DoubleVar(mp, f)) : IntVar(mp, f);
    if (p) {
      EXPECT_TRUE(seen.insert(p).second) << f.control;
    }
  }
  for (const ListSpec& l : MainListMap()) {
    // seen still holds the text fields' addresses, so a list that shares a variable with a text
    // field fails too.
    EXPECT_EQ(l.i16 != nullptr, !std::string(l.variable).empty()) << l.control;
    if (const int16* p = IntVar(mp, l)) {
      EXPECT_TRUE(seen.insert(p).second) << l.control;
    }
  }
}

}  // namespace
