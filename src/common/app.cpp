/*
 * Builds window models on first use and runs commands by name with one shared error path. Act
 * passes a registered handler to RunGuarded, which turns an allocation failure into a message
 * through ShowFileError and Message. Without a message service that text is dropped.
 */
#include "common/app.h"

#include <new>
#include <stdexcept>

#include "common/errors.h"

namespace vm {

FormModel& App::Form(const std::string& name) {
  auto it = forms.find(name);
  if (it != forms.end()) return *it->second;
  auto d = designs.find(name);
  if (d == designs.end()) throw std::logic_error("no design for window " + name);
  auto f = std::make_unique<FormModel>(name);
  d->second(*f);
  FormModel& ref = *f;
  // Stored before the listeners run, so a listener asking Form for this name gets this model, not
  // a second one.
  forms[name] = std::move(f);
  // A copy: a listener may add or remove listeners.
  const auto listeners = formCreatedListeners;
  for (const auto& [handle, listener] : listeners) listener(ref);
  return ref;
}

int App::AddFormCreatedListener(std::function<void(FormModel&)> listener) {
  const int handle = nextListenerHandle++;
  formCreatedListeners[handle] = std::move(listener);
  return handle;
}

void App::Act(const std::string& name) {
  if (s.ContourRunActive == kTrue) return;
  auto it = actions.find(name);
  if (it != actions.end() && it->second) RunGuarded(*this, it->second);
}

bool RunGuarded(const App& app, const std::function<void()>& command) {
  try {
    command();
    // Only std::bad_alloc is caught here; other exceptions pass on to the caller.
    return true;
  } catch (const std::bad_alloc&) {
    ShowFileError(app, err::OutOfMemory);
    return false;
  }
}

void App::RefillShownWindows(unsigned rewritten) {
  // FormExists must be tested before Form, which would otherwise create the window.
  for (const WindowFill& d : windowFills)
    if ((d.shows & rewritten) != 0 && FormExists(d.form) && Form(d.form).Shown() && d.fill) d.fill();
}

void App::Message(const std::string& text) const {
  if (messages) messages->Show(text, "Velmora");
}

void ShowFileError(const App& app, const FileError& e) { app.Message(FileErrorShown(e)); }
void ShowFileError(const App& app, int number) { app.Message(ErrorMessageShown(number)); }

}  // namespace vm
