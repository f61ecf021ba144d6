// The contour grid driver ("Start Calcs"): for every point of the M by N
// grid of the two chosen parameters it puts X and Y at the point's values,
// re-fits the L1 of every light curve and the two free parameters of q, i,
// T2, Omega1 by single-parameter DC runs (n iterations of three runs), and
// takes the point's residual sum from one final run: M x N x (3n + 1) runs.
//
// Each run writes "Contour.dci" into the work folder, runs the DC program on
// it without a shell, waits for its end (with a time-out) and only then
// reads "Contour.dco". "Contour0.dci" holds the starting model and is
// reloaded before every column.
#pragma once
#include <string>

namespace vm {
struct App;

// How long each DC run of the grid may take before it is stopped: ten
// times the Test's run, and at least 60 s.
double ContourRunTimeout(const App& app);

struct ContourGridReport {
  bool started = false;   // the set-up was valid and "Contour0.dci" written
  int runs = 0;           // DC runs made
  int failedPoints = 0;
  double runSeconds = 0;  // the runs' measured durations, summed
  std::string firstProblem;  // why the first failed point failed
};

// One DC run of the grid with the model and keys as they stand. False when
// it failed: the input refused, the program not started, stopped at its
// time-out or ended with a failure status, its output unreadable, ending
// with "*ERR*", or without the residual-sum line (then `problem` says
// which). The output's values are in DCResults only after a good run.
bool RunContourDC(App& app, ContourGridReport& report, std::string& problem);

// The whole grid run (CalcContourGrid). Sets ContourRunActive for its
// length and clears it at the end, whatever the outcome. A failed run marks
// its point failed (residual 99, flag -1), leaves the point's other runs
// out and undoes what the point's earlier runs applied. At the end the grid
// is saved under the output name (not when every point failed: then no file
// is written and an earlier one stays as it was), the range is shown, the
// grid becomes the one the plot uses and a message says how many points
// failed and whether the grid was saved. Refuses
// (with the set-up check's message) codes outside 1..4, X equal to Y, and
// M or N outside 1..201, before anything changes; a refused "Contour0.dci"
// puts back what its write changed (ContourStartState).
ContourGridReport CalcContourGrid(App& app);

// "Start Calcs" (frmCalcContourData.Command3): the grid run, unless one is
// already running.
void ContourStartCalcsClick(App& app);

}  // namespace vm
