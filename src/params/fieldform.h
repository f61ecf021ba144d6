// How a value is shown in its main-window field when a reader, the history
// or a writer's adjustment puts it there: one of the number texts of the
// parameter files with its width and decimals.
#pragma once
#include <string>

#include "common/store.h"

namespace vm {

enum class Show {
  None,        // the layout does not carry the field
  Pad,         // integer right-justified in w columns
  Fixed,       // FormatFixed(w, d)
  LTrimFixed,  // FormatFixed(w, d) without its leading blanks
  DExp,        // FormatDExp(w, d)
  Lead,        // the first w characters of the number text
  List,        // a list position, not a text
};

struct FieldForm {
  Show show = Show::None;
  int16 w = 0, d = 0;
};

// Short forms for the tables of the readers and the history.
namespace forms {
constexpr FieldForm F(int16 w, int16 d) { return {Show::Fixed, w, d}; }
constexpr FieldForm T(int16 w, int16 d) { return {Show::LTrimFixed, w, d}; }
constexpr FieldForm D(int16 w, int16 d) { return {Show::DExp, w, d}; }
constexpr FieldForm G(int16 n) { return {Show::Lead, n, 0}; }
constexpr FieldForm I(int16 w) { return {Show::Pad, w, 0}; }
constexpr FieldForm kList{Show::List, 0, 0};
constexpr FieldForm kNone{Show::None, 0, 0};
}  // namespace forms

// The field text of v in form f; empty for None and List.
std::string FieldText(const FieldForm& f, double v);

// Why a parameter-file writer cannot put v into its field of form f (Fixed:
// F w.d, DExp: D w.d), so that the file would not give it back; empty when
// it can. `name` names the field in the message.
std::string FileFieldProblem(const std::string& name, double v, const FieldForm& f);

// Why v, once a load has shown it in its main-window field of form f, would
// not come back from that field (to the text's own precision) into the next
// save; empty when it would. A decimal or leading-characters field whose
// text falls back to an exponent must give v back exactly (a fallback with
// one or no mantissa digit does not).
std::string ShownFieldProblem(const std::string& name, double v, const FieldForm& f);

}  // namespace vm
