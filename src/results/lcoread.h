// The LC output (".lco") that the light-curve program writes: a few header
// values of the computed model, the L2 it computed for the band, and a
// table of phases with the light of the system (mpage 1) or the radial
// velocities of both stars (mpage 2).
#pragma once
#include <string>

namespace vm {
struct App;

// Reads WorkDir / LCOFileName into MPAGE, the main window's L2 field (Text55)
// and, once the whole table is read, LCOResults; then shows the window of the
// output's kind (mpage 1 the light curve, 2 the radial velocities) with its
// header labels, caption and picture. A failure or refusal shows one message
// and returns false; LCOResults and both windows stay as they were then.
// A table cut short (a row that ends before its last column, or a table that
// runs to the end of the file) is refused.
bool ReadLCO(App& app);

// The message of an output whose mpage is neither 1 nor 2.
extern const char* const kLCOMpageMessage;
extern const char* const kLCOPhaseMessage;

}  // namespace vm
