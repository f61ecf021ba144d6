// The map that binds each main-window parameter field and list to its
// parameter. Readers, writers, the history and the dialogs use this table.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/formmodel.h"
#include "common/store.h"

namespace vm {

enum class FieldRead { No, Number, Integer };

struct FieldSpec {
  const char* control;     // e.g. "Text46"
  const char* label;       // caption of its label
  const char* variable;    // parameter name ("" when the field has no variable)
  FieldRead read;          // what ReadParmsFromForm does with it
  const char* designText;  // text when the window is created
  bool inLC, inDC;         // which parameter files carry it
  double ModelParameters::*dbl;  // the variable, when a double of ModelParameters
  int16 ModelParameters::*i16;   // the variable, when an int16 of ModelParameters
};

struct ListSpec {
  const char* control;     // "Combo1".."Combo7"
  const char* label;
  const char* variable;
  int offset;              // list index = variable - offset (MODE: -1, others 1, noise 0)
  const char* designText;
  int16 ModelParameters::*i16;   // the variable (none for the noise list)
};

// The 61 text fields in the order of the map.
const std::vector<FieldSpec>& MainFieldMap();
// The seven lists in the order of the map.
const std::vector<ListSpec>& MainListMap();
const FieldSpec* FindField(std::string_view control);
const ListSpec* FindList(std::string_view control);

// The variable a field or list is bound to in mp, or nullptr when it has
// none of that type (or the control is not in the map).
double* DoubleVar(ModelParameters& mp, const FieldSpec& f);
int16* IntVar(ModelParameters& mp, const FieldSpec& f);
int16* IntVar(ModelParameters& mp, const ListSpec& l);
double* DoubleVar(ModelParameters& mp, std::string_view control);
int16* IntVar(ModelParameters& mp, std::string_view control);
const double* DoubleVar(const ModelParameters& mp, std::string_view control);
const int16* IntVar(const ModelParameters& mp, std::string_view control);

// The number a main-window field holds for a copy into the store that
// refuses nothing (the critical-potential refresh at every keystroke, the
// switch to DC mode): FormModel::Number, and for a text that is not a
// number its leading number, as the file fields are read.
double FieldValue(const FormModel& m, const std::string& control);

}  // namespace vm
