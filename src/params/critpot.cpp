#include "params/critpot.h"

#include "common/app.h"

namespace vm {

// Filled by the critical-potentials work; the field rules call it already.
void UpdateCritPotentials(App& app) { (void)app; }

}  // namespace vm

namespace vm {
bool CheckPotentials(App& app, bool dcWriter) {
  (void)app;
  (void)dcWriter;
  return true;
}
}  // namespace vm
