// The copy of the main window's parameter fields into ModelParameters, made
// directly before a DC input file is written from the variables.
#pragma once

namespace vm {
struct App;

// Copies the fields and lists that the field map marks as read. False (after
// a message naming the field) when an integer field's value lies outside
// -32768..32767 or a number lies beyond the double range; nothing is
// changed then and the caller writes nothing.
bool ReadParmsFromForm(App& app);
}  // namespace vm
