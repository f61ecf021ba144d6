// What a dialog's opener wrote into its boxes from the stored values. The
// boxes show rounded texts (three decimals of a light, two of a degree), so
// OK stores a box only when its text is no longer the one written at the
// opening: a dialog opened and closed with OK changes nothing.
//
// The texts are the window model's records of texts written by code (see
// FormModel::SetRecordedText): they are forgotten at each opening and when
// the window is created anew (its close box destroys it).
#pragma once
#include <string>

#include "common/formmodel.h"

namespace vm {

// Forgets every text written into the window's boxes so far.
void ForgetOpenedTexts(FormModel& f);
// Writes the box's text (raising its change event as SetText does) and
// remembers it as the text the box showed at the opening.
void WriteOpenedText(FormModel& f, const std::string& box, const std::string& text);
// Whether OK must store the box: its text differs from the one written at
// the opening, or none was written (a row the opener left out).
bool TextEditedSinceOpened(const FormModel& f, const std::string& box);

}  // namespace vm
