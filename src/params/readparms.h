// The copy of the main window's parameter fields into ModelParameters, made
// directly before a DC input file is written from the variables.
#pragma once

namespace vm {
struct App;

// Copies the fields and lists that the field map marks as read; a field that
// code wrote and nobody edited gives the value it was written from
// (FormModel::Number). False (after a message naming the field) when a
// field's text is not a number, an integer field's value lies outside
// -32768..32767 or a number lies beyond the double range; nothing is
// changed then and the caller writes nothing.
bool ReadParmsFromForm(App& app);
}  // namespace vm
