/*
 * Records opening texts per box in the form model for a later comparison.
 */
#include "mainwin/openedtexts.h"

namespace vm {

void ForgetOpenedTexts(FormModel& f) { f.openedTexts.clear(); }

void WriteOpenedText(FormModel& f, const std::string& box, const std::string& text) {
  f.SetText(box, text);
  f.openedTexts[box] = text;
}

bool TextEditedSinceOpened(const FormModel& f, const std::string& box) {
  const auto t = f.openedTexts.find(box);
  // Compares characters, not values: "1.50" retyped as "1.5" counts as edited.
  return t == f.openedTexts.end() || t->second != f.Text(box);
}

}  // namespace vm
