/*
 * Passes each call to the FormModel's recorded texts and keeps no state itself: forget, write,
 * then test at OK.
 */
#include "mainwin/openedtexts.h"

namespace vm {

void ForgetOpenedTexts(FormModel& f) { f.ForgetRecordedTexts(); }

void WriteOpenedText(FormModel& f, const std::string& box, const std::string& text) {
  f.SetRecordedText(box, text);
}

bool TextEditedSinceOpened(const FormModel& f, const std::string& box) {
  return !f.ShowsRecordedText(box);
}

}  // namespace vm
