// The LC input file (".lci"): the writer (current layout), the layout check
// and the readers of the current and the old layout.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "common/store.h"

namespace vm {
struct App;
class FormModel;

// Every value an LC input file carries, as the readers convert it and the
// writer takes it from the window. Temperatures in units of 10000 K, as in
// the file; spot angles in radians.
struct LCIValues {
  bool oldLayout = false;
  // line 1 (mpage is not in the old layout)
  int16 mpage = 0, nref = 0, mref = 0, ifsmv1 = 0, ifsmv2 = 0, icor1 = 0, icor2 = 0, ld = 0;
  // line 2
  int16 jdphs = 0;
  double hjd0 = 0, period = 0, dpdt = 0, pshift = 0, noiseSd = 0;
  int16 noise = 0;
  double seed = 0;
  // line 3
  double jdStart = 0, jdStop = 0, jdIncr = 0, phStart = 0, phStop = 0, phIncr = 0, phNorm = 0;
  // line 4
  int16 mode = 0, ipb = 0, ifat1 = 0, ifat2 = 0, n1 = 0, n2 = 0;
  double per = 0, dperdt = 0, the = 0, vunit = 0;
  // line 5 ([M/H] is not in the old layout)
  double e = 0, a = 0, f1 = 0, f2 = 0, vga = 0, xincl = 0, gr1 = 0, gr2 = 0, mh = 0;
  // line 6
  double t1 = 0, t2 = 0, alb1 = 0, alb2 = 0, pot1 = 0, pot2 = 0, rm = 0, xbol1 = 0, xbol2 = 0,
         ybol1 = 0, ybol2 = 0;
  // line 7 (the old layout has no band number)
  int16 band = 0;
  double l1 = 0, l2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0, el3 = 0, opsf = 0, zero = 0, factor = 0,
         wavelength = 0;
  // spots: [star 1..2][spot 1..10] latitude, longitude, radius, temperature factor
  int16 numSpots[3] = {0, 0, 0};
  double spot[3][11][4] = {};
};

// A file that cannot be loaded, or a window value that cannot be written;
// what() is the one message shown.
class LCIError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The run-time error's message followed by where in the file it was met.
  LCIError(const std::string& where, int errorNumber);
};

// Writes JoinPath(folder, name, StartDir) from the main window (CR LF line
// ends, written whole or not at all). True on success. Refusals (the
// potential check, a value its field cannot hold, more than 10 spots) and
// file errors show their message and return false; the previous file then
// stays as it was. WorkDir, the file name and the caption are the caller's.
bool WriteLCIFile(App& app, const std::string& folder, const std::string& name);

// Loads an LC input file of either layout. The whole file is read and
// checked first; on failure one message, LoadFailed := -1, false, and
// nothing else changes. On success WorkDir and LCIFileName are set, the
// values applied to the store and the main window, *oldLayout tells the
// layout, and true is returned. The caption and the edit marks are the
// caller's.
bool LoadLCIFile(App& app, const std::string& folder, const std::string& name, bool* oldLayout);

// The steps, on the file's text (no window, no store).
// Layout check: true for the old layout (fifth line shorter than 75
// characters). Throws LCIError.
bool CheckLCIFormat(const std::string& fileText);
// Whether a text is recognisably an LC input file of either layout, so
// that a save of another kind does not replace it: at least five lines, the
// first of them eight whole numbers (mpage and the switches). Throws nothing.
bool LooksLikeLCIText(const std::string& fileText);
// Reads the current or the old layout into values. Throws LCIError.
LCIValues ReadLCIFile(const std::string& fileText);
LCIValues ReadOldLCIFile(const std::string& fileText);

// The writer's side: the values as the main window and the spot table hold
// them (throws LCIError naming the field when a value cannot be written:
// a 16-bit overflow, an integer wider than its field, more than 10 spots),
// and the lines of the file for them.
LCIValues LCIValuesFromWindow(const FormModel& main, const SpotTable& spots);
std::vector<std::string> FormatLCILines(const LCIValues& v);

}  // namespace vm
