// The LC output (".lco") that the light-curve program writes: a few header
// values of the computed model, the L2 it computed for the band, and a
// table of phases with the light of the system (mpage 1) or the radial
// velocities of both stars (mpage 2).
#pragma once
#include <string>

namespace vm {
struct App;

// Reads WorkDir / LCOFileName into LCOResults and MPAGE, writes the computed
// L2 into the main window's L2 field (Text55), refreshes the header labels
// of both plot windows, and draws the light-curve or radial-velocity plot.
// A failure closes the file and shows one message; nothing is drawn then.
void ReadLCO(App& app);

// The message of an output whose mpage is neither 1 nor 2.
extern const char* const kLCOMpageMessage;
extern const char* const kLCOPhaseMessage;

}  // namespace vm
