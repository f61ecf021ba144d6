#include "params/critpot.h"

#include "common/app.h"

namespace vm {

// Filled by the critical-potentials work; the field rules call it already.
void UpdateCritPotentials(App& app) { (void)app; }

}  // namespace vm
