/*
 * Keeps two constant tables, one for text fields and one for lists, and resolves a control name to
 * the ModelParameters member bound to it. A lookup finds the row by name, takes the member pointer
 * stored there and applies it to the ModelParameters object the caller passes. The tables
 * therefore hold no parameter values themselves, and the same row serves any such object. A
 * missing row or binding comes back as nullptr, which callers have to expect.
 */
#include "params/fieldmap.h"

namespace vm {

// The table is built at the first call and never changes afterwards, so references to it and
// pointers to its rows stay valid until the static is destroyed at program exit.
const std::vector<FieldSpec>& MainFieldMap() {
  // Values are matched to FieldSpec members by position. The two flags are inLC, then inDC; both
  // are bool, so swapping them would compile and silently change which files carry the field. A
  // row binds at most one of the two member pointers. FieldRead::No does not mean unbound: Text4,
  // Text20 and Text21 are bound to a double, while Text1 names ISYM but has no member pointer, so
  // DoubleVar and IntVar give nullptr for it.
  static const std::vector<FieldSpec> map = {
    {"Text1", "ISYM", "ISYM", FieldRead::No, "0", false, true, nullptr, nullptr},
    {"Text02", "nref", "NREF", FieldRead::Integer, "1", true, true, nullptr, &ModelParameters::NREF},
    {"Text04", "ifsmv1", "IFSMV1", FieldRead::Integer, "0", true, true, nullptr, &ModelParameters::IFSMV1},
    {"Text05", "ifsmv2", "IFSMV2", FieldRead::Integer, "0", true, true, nullptr, &ModelParameters::IFSMV2},
    {"Text06", "icor1", "ICOR1", FieldRead::Integer, "1", true, true, nullptr, &ModelParameters::ICOR1},
    {"Text07", "icor2", "ICOR2", FieldRead::Integer, "1", true, true, nullptr, &ModelParameters::ICOR2},
    {"Text10", "J.D. zero", "HJD0", FieldRead::Number, "7522.664328", true, true, &ModelParameters::HJD0, nullptr},
    {"Text11", "Period", "PERIOD", FieldRead::Number, "232.5", true, true, &ModelParameters::PERIOD, nullptr},
    {"Text12", "dP/dt", "DPDT", FieldRead::Number, "0.334425e-09", true, true, &ModelParameters::DPDT, nullptr},
    {"Text13", "Ph.shift", "PSHIFT", FieldRead::Number, "0.0000", true, true, &ModelParameters::PSHIFT, nullptr},
    {"Text14", "fract. sd.", "", FieldRead::No, "0.0000", true, false, nullptr, nullptr},
    {"Text16", "seed", "", FieldRead::No, "138472375", true, false, nullptr, nullptr},
    {"Text17", "JD start", "", FieldRead::No, "7523.000000", true, false, nullptr, nullptr},
    {"Text18", "JD stop", "", FieldRead::No, "7923.000000", true, false, nullptr, nullptr},
    {"Text19", "JD incr", "", FieldRead::No, "10.000000", true, false, nullptr, nullptr},
    {"Text20", "Ph. start", "PHSTRT", FieldRead::No, "0.000", true, false, &ModelParameters::PHSTRT, nullptr},
    {"Text21", "Ph. stop", "PHSTOP", FieldRead::No, "1.200", true, false, &ModelParameters::PHSTOP, nullptr},
    {"Text22", "Ph. incr.", "", FieldRead::No, "0.002", true, false, nullptr, nullptr},
    {"Text23", "Ph. norm.", "", FieldRead::No, "0.250", true, false, nullptr, nullptr},
    {"Text25", "IPB", "IPB", FieldRead::Integer, "0", true, true, nullptr, &ModelParameters::IPB},
    {"Text26", "IFAT1", "IFAT1", FieldRead::Integer, "1", true, true, nullptr, &ModelParameters::IFAT1},
    {"Text27", "IFAT2", "IFAT2", FieldRead::Integer, "1", true, true, nullptr, &ModelParameters::IFAT2},
    {"Text28", "N1", "N1", FieldRead::Integer, "30", true, true, nullptr, &ModelParameters::N1},
    {"Text29", "N2", "N2", FieldRead::Integer, "30", true, true, nullptr, &ModelParameters::N2},
    {"Text2", "N1L", "N1L", FieldRead::Integer, "15", false, true, nullptr, &ModelParameters::N1L},
    {"Text3", "N2L", "N2L", FieldRead::Integer, "15", false, true, nullptr, &ModelParameters::N2L},
    {"Text30", "Arg.Per.", "PER", FieldRead::Number, "5.235", true, true, &ModelParameters::PER, nullptr},
    {"Text31", "dPer/dt", "DPERDT", FieldRead::Number, "0.78963e-12", true, true, &ModelParameters::DPERDT, nullptr},
    {"Text32", "THE", "THE", FieldRead::Number, "0.00", true, true, &ModelParameters::THE, nullptr},
    {"Text33", "V unit (km/s)", "VUNIT", FieldRead::Number, "100", true, true, &ModelParameters::VUNIT, nullptr},
    {"Text34", "eccen.", "E", FieldRead::Number, "0.000", true, true, &ModelParameters::E, nullptr},
    {"Text35", "s.m. axis", "A", FieldRead::Number, "351.59", true, true, &ModelParameters::A, nullptr},
    {"Text36", "F1", "F1", FieldRead::Number, "1.000", true, true, &ModelParameters::F1, nullptr},
    {"Text37", "F2", "F2", FieldRead::Number, "1.000", true, true, &ModelParameters::F2, nullptr},
    {"Text38", "Vgamma", "VGA", FieldRead::Number, "-36.0200", true, true, &ModelParameters::VGA, nullptr},
    {"Text39", "Inclination", "XINCL", FieldRead::Number, "90.000", true, true, &ModelParameters::XINCL, nullptr},
    {"Text40", "g1", "GR1", FieldRead::Number, "0.320", true, true, &ModelParameters::GR1, nullptr},
    {"Text41", "g2", "GR2", FieldRead::Number, "0.320", true, true, &ModelParameters::GR2, nullptr},
    {"Text4", "[M/H]", "MH", FieldRead::No, "0.00", true, true, &ModelParameters::MH, nullptr},
    {"Text42", "T1 (°K)", "TAVH", FieldRead::Number, "5300", true, true, &ModelParameters::TAVH, nullptr},
    {"Text43", "T2 (°K)", "TAVC", FieldRead::Number, "4521", true, true, &ModelParameters::TAVC, nullptr},
    {"Text44", "Alb.1", "ALB1", FieldRead::Number, "0.500", true, true, &ModelParameters::ALB1, nullptr},
    {"Text45", "Alb.2 ", "ALB2", FieldRead::Number, "0.500", true, true, &ModelParameters::ALB2, nullptr},
    {"Text46", "Pot'l 1", "Potential1", FieldRead::Number, "6.1624", true, true, &ModelParameters::Potential1, nullptr},
    {"Text47", "Pot'l 2", "Potential2", FieldRead::Number, "9.0092", true, true, &ModelParameters::Potential2, nullptr},
    {"Text48", "M2 / M1", "RM", FieldRead::Number, "0.76115", true, true, &ModelParameters::RM, nullptr},
    {"Text49", "x1(bol)", "XBOL1", FieldRead::Number, "0.743", true, true, &ModelParameters::XBOL1, nullptr},
    {"Text50", "x2(bol)", "XBOL2", FieldRead::Number, "0.638", true, true, &ModelParameters::XBOL2, nullptr},
    {"Text51", "y1(bol)", "YBOL1", FieldRead::Number, "0.069", true, true, &ModelParameters::YBOL1, nullptr},
    {"Text52", "y2(bol)", "YBOL2", FieldRead::Number, "0.173", true, true, &ModelParameters::YBOL2, nullptr},
    {"Text53", "WaveL (µm)", "", FieldRead::No, "0.440", true, false, nullptr, nullptr},
    {"Text54", "L1", "", FieldRead::No, "7.84139", true, false, nullptr, nullptr},
    {"Text55", "L2", "", FieldRead::No, "0.90038", true, false, nullptr, nullptr},
    {"Text56", "x1", "", FieldRead::No, "0.535", true, false, nullptr, nullptr},
    {"Text57", "x2", "", FieldRead::No, "0.535", true, false, nullptr, nullptr},
    {"Text58", "y1", "", FieldRead::No, "0.281", true, false, nullptr, nullptr},
    {"Text59", "y2", "", FieldRead::No, "0.281", true, false, nullptr, nullptr},
    {"Text60", "el 3", "", FieldRead::No, "0.00", true, false, nullptr, nullptr},
    {"Text61", "opsf", "", FieldRead::No, "0.00", true, false, nullptr, nullptr},
    {"Text62", "m zero", "", FieldRead::No, "0.00", true, false, nullptr, nullptr},
    {"Text63", "factor", "", FieldRead::No, "1.000", true, false, nullptr, nullptr},
  };
  return map;
}

const std::vector<ListSpec>& MainListMap() {
  // The fourth value converts between variable and list position. MODE 3 with offset -1 sits at
  // index 4, leaving index 0 for MODE -1; BandNumber 6 with offset 1 sits at index 5. Changing an
  // offset or the order of a list's entries alone would select the wrong entry.
  static const std::vector<ListSpec> map = {
      {"Combo5", "mpage", "MPAGE", 1, "1:LC", &ModelParameters::MPAGE},
      {"Combo6", "mref", "MREF", 1, "1: simple", &ModelParameters::MREF},
      {"Combo2", "Limb dark", "LD", 1, "2: log", &ModelParameters::LD},
      {"Combo1", "JDPHS", "JDPHS", 1, "2: phase", &ModelParameters::JDPHS},
      {"Combo7", "noise", "", 0, "0: no", nullptr},
      {"Combo3", "MODE", "MODE", -1, "3: overcontact", &ModelParameters::MODE},
      {"Combo4", "band", "BandNumber", 1, "6: B", &ModelParameters::BandNumber},
  };
  return map;
}

// The whole name is compared, case included, so "Text2" does not match the row of "Text20".
const FieldSpec* FindField(std::string_view control) {
  // Iterating by reference matters: the address returned must be that of the row in the table, not
  // of a loop copy that ends with the iteration.
  for (const auto& f : MainFieldMap())
    if (control == f.control) return &f;
  return nullptr;
}

const ListSpec* FindList(std::string_view control) {
  for (const auto& l : MainListMap())
    if (control == l.control) return &l;
  return nullptr;
}

// The null test has to come first, because applying a null member pointer is undefined. The result
// points into mp, so writing through it changes that object, and it must not outlive it. For
// Text02, bound to NREF as an int16, this gives nullptr and IntVar gives &mp.NREF.
double* DoubleVar(ModelParameters& mp, const FieldSpec& f) { return f.dbl ? &(mp.*f.dbl) : nullptr; }
int16* IntVar(ModelParameters& mp, const FieldSpec& f) { return f.i16 ? &(mp.*f.i16) : nullptr; }
int16* IntVar(ModelParameters& mp, const ListSpec& l) { return l.i16 ? &(mp.*l.i16) : nullptr; }

// Lists are not searched, since a ListSpec can bind only an int16. The parameter history
// dereferences this result without a test, so each control it tracks must keep its double binding
// in the table.
double* DoubleVar(ModelParameters& mp, std::string_view control) {
  const FieldSpec* f = FindField(control);
  return f ? DoubleVar(mp, *f) : nullptr;
}

// Fields are tried before lists. A name found among the fields ends the search even when its row
// has no int16, so a field and a list must not share a control name.
int16* IntVar(ModelParameters& mp, std::string_view control) {
  if (const FieldSpec* f = FindField(control)) return IntVar(mp, *f);
  if (const ListSpec* l = FindList(control)) return IntVar(mp, *l);
  return nullptr;
}

// The cast selects the overload for a non-const object; passing mp unchanged would call this same
// function again without end. Nothing is written through it, and the address goes back as a
// pointer to const.
const double* DoubleVar(const ModelParameters& mp, std::string_view control) {
  return DoubleVar(const_cast<ModelParameters&>(mp), control);
}

const int16* IntVar(const ModelParameters& mp, std::string_view control) {
  return IntVar(const_cast<ModelParameters&>(mp), control);
}

// The caller gets a number either way and is not told which path produced it. Code that must
// refuse a malformed entry has to test FormModel::Number itself.
double FieldValue(const FormModel& m, const std::string& control) {
  const BoxNumber n = m.Number(control);
  return n.ok() ? n.value : NumberValue(m.Text(control));
}

}  // namespace vm
