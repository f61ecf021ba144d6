#include "mainwin/openedtexts.h"

#include <map>

namespace vm {

namespace {

// By window model. An entry of a destroyed window is harmless: a window
// made at the same address forgets it when it is opened or created.
std::map<const FormModel*, std::map<std::string, std::string>>& Opened() {
  static std::map<const FormModel*, std::map<std::string, std::string>> m;
  return m;
}

}  // namespace

void ForgetOpenedTexts(const FormModel& f) { Opened().erase(&f); }

void WriteOpenedText(FormModel& f, const std::string& box, const std::string& text) {
  f.SetText(box, text);
  Opened()[&f][box] = text;
}

bool TextEditedSinceOpened(const FormModel& f, const std::string& box) {
  const auto w = Opened().find(&f);
  if (w == Opened().end()) return true;
  const auto t = w->second.find(box);
  return t == w->second.end() || t->second != f.Text(box);
}

}  // namespace vm
