// The LC output (".lco") that the light-curve program writes: a few header
// values of the computed model, the L2 it computed for the band, and a
// table of phases with the light of the system (mpage 1) or the radial
// velocities of both stars (mpage 2).
#pragma once
#include <string>

#include "common/app.h"

namespace vm {

// Reads WorkDir / LCOFileName whole. Only a read whose table is complete
// is kept: it sets MPAGE and the main window's L2 field (Text55), replaces
// the output of its kind (mpage 1 the light curve, 2 the radial
// velocities) and shows that window with its header labels, caption and
// picture. A failure or refusal shows one message and changes nothing:
// MPAGE, the L2 field, both windows and the outputs they draw stay as they
// were. A table cut short (a row that ends before its last column, or a
// table that runs to the end of the file) is refused.
LCOReadResult ReadLCO(App& app);

// The message of an output whose mpage is neither 1 nor 2.
extern const char* const kLCOMpageMessage;
extern const char* const kLCOPhaseMessage;

}  // namespace vm
