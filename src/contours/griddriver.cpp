#include "contours/griddriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/app.h"
#include "common/numtext.h"
#include "contours/contourfile.h"
#include "contours/setup.h"
#include "params/dcifile.h"
#include "platform/paths.h"
#include "platform/runner.h"
#include "results/dcoreader.h"

namespace vm {

namespace {

// A free parameter's fit: its adjustment key, its variable, the factor from
// the DC program's unit (T2 in 10000 K) to the variable's.
struct FreeParam {
  int code;
  int key;
  double ModelParameters::*var;
  double unit;
};
// In the order the free parameters are fitted: q, Omega1, i, T2.
const FreeParam kFitOrder[] = {
    {1, 25, &ModelParameters::RM, 1},
    {4, 23, &ModelParameters::Potential1, 1},
    {2, 16, &ModelParameters::XINCL, 1},
    {3, 20, &ModelParameters::TAVC, 10000},
};
constexpr int kL1Key = 31;
constexpr int kMaxLightCurves = 5;

void ProcessEvents(App& app) {
  if (app.hooks.processEvents) app.hooks.processEvents();
}

// Sets the key, runs, applies what `apply` takes of a good run, puts the key back.
template <class Apply>
bool FitRun(App& app, int key, ContourGridReport& report, std::string& problem, const Apply& apply) {
  std::string& k = app.s.adjust.AdjustKeys[static_cast<size_t>(key)];
  // Key "0" frees the parameter for this one run and "1" holds it again. It goes back before the
  // outcome is looked at, so a failed run too leaves no extra parameter free for the next one.
  k = "0";
  const bool ok = RunContourDC(app, report, problem);
  k = "1";
  if (ok) apply();
  return ok;
}

}  // namespace

// A Test run of 20 s allows 200 s, one of 3 s gets the floor of 60 s; a product that is not finite
// also gives 60.
double ContourRunTimeout(const App& app) {
  // The delay box counts in the estimate only.
  const double t = 10 * static_cast<double>(app.s.contour.ContourRunSeconds);
  return std::isfinite(t) && t > 60 ? t : 60;
}

bool RunContourDC(App& app, ContourGridReport& report, std::string& problem) {
  Store& s = app.s;
  if (!WriteContourInput(app, "Contour.dci")) {
    problem = "the DC input file Contour.dci was not written";
    return false;
  }
  const std::string dir = s.files.WorkDir;
  const WaitedRun run = RunProgramAndWait(app, kDCProgram, JoinPath(dir, "Contour.dci", s.files.StartDir),
                                          JoinPath(dir, "Contour.dco", s.files.StartDir), ContourRunTimeout(app));
  ++report.runs;
  report.runSeconds += run.seconds;
  if (!run.ok) {
    problem = run.problem;
    return false;
  }
  // The output this run wrote, also after Load DCO > Custom.
  s.files.DCOFileName = "Contour.dco";
  // A residual-sum line that is missing would leave the last output's sum.
  const double before = s.dcres.DCWres;
  // NaN is the mark for a sum that was not read; the old value goes back below, so the mark does
  // not stay in the store.
  s.dcres.DCWres = std::numeric_limits<double>::quiet_NaN();
  s.DCOReadFailed = kFalse;
  ReadDCO(app);
  const bool noSum = std::isnan(s.dcres.DCWres);
  if (noSum) s.dcres.DCWres = before;
  if (s.DCOReadFailed == kTrue) {
    problem = "the DC output Contour.dco could not be read or ends with an error line";
    return false;
  }
  if (noSum) {
    problem = "the DC output Contour.dco has no residual sum";
    return false;
  }
  return true;
}

ContourGridReport CalcContourGrid(App& app) {
  Store& s = app.s;
  ContourSetup& c = s.contour;
  ContourGrid& g = s.contourGrid;
  ContourGridReport report;
  const ContourParam *x, *y;
  // A box edited since the Test holds what the grid runs with.
  if (!ContourBoxesHoldNumbers(app)) return report;
  if (!FindContourAxes(app, x, y)) return report;
  const int m = c.ContourM, n = c.ContourN;
  if (m < 1 || n < 1 || m > ContourGrid::kSize || n > ContourGrid::kSize) {
    app.Message("Sorry, M and N must lie within 1 to 201.  Press any key ...");
    return report;
  }

  // Cleared at the end whatever happens, also when something throws.
  struct Active {
    int16& flag;
    explicit Active(int16& f) : flag(f) { flag = kTrue; }
    ~Active() { flag = kFalse; }
  } active(s.ContourRunActive);
  const ContourStartState before = SaveContourStartState(app);
  if (!WriteContourInput(app, "Contour0.dci")) {
    RestoreContourStartState(app, before);
    s.ContourRunActive = kFalse;
    app.Message("Sorry, the contour grid was not run: the starting model could not be written as Contour0.dci.");
    return report;
  }
  report.started = true;

  // The two free parameters and how a run's result is applied: the (q, i)
  // pair adds the corrections, every other pair takes the new values.
  std::vector<const FreeParam*> free;
  for (const FreeParam& f : kFitOrder)
    if (f.code != x->code && f.code != y->code) free.push_back(&f);
  const bool addCorrections = (x->code == 1 && y->code == 2);
  const double dX = m > 1 ? (c.ContourXMax - c.ContourXMin) / (m - 1) : 0;
  const double dY = n > 1 ? (c.ContourYMax - c.ContourYMin) / (n - 1) : 0;
  const int iterations = c.ContourIterations;
  g.ContourWresMin = 999;
  g.ContourWresMax = -999;

  for (int j = 0; j < m; ++j) {
    s.files.DCIFileName = "Contour0.dci";
    const bool reloaded = ReadDCIFile(app);
    s.files.DCIFileName = "Contour.dci";
    const double xv = c.ContourXMin + j * dX;
    s.mp.*(x->var) = xv;
    app.main.SetNumberText(x->mainBox, NumberText(xv), xv);
    for (int k = 0; k < n; ++k) {
      s.DCOReadFailed = kFalse;
      const double yv = c.ContourYMin + k * dY;
      s.mp.*(y->var) = yv;
      app.main.SetNumberText(y->mainBox, NumberText(yv), yv);
      // What the point's fits change, to undo them when it fails.
      const ModelParameters mpBefore = s.mp;
      const auto l1Before = s.curves.CurveL1;

      std::string problem = reloaded ? "" : "the starting model Contour0.dci could not be read";
      bool ok = reloaded;
      for (int it = 0; ok && it < iterations; ++it) {
        ok = FitRun(app, kL1Key, report, problem, [&] {
          const int curves = std::min<int>(s.curves.NumLCCurves, kMaxLightCurves);
          for (int r = 1; r <= curves; ++r) {
            double& l1 = s.curves.CurveL1[static_cast<size_t>(r + 2)];
            l1 = addCorrections ? l1 + s.dcres.DCCorrections[static_cast<size_t>(r)]
                                : s.dcres.DCNewValues[static_cast<size_t>(r)];
          }
        });
        ProcessEvents(app);
        for (const FreeParam* f : free) {
          if (!ok) break;
          ok = FitRun(app, f->key, report, problem, [&] {
            double& v = s.mp.*(f->var);
            v = addCorrections ? v + f->unit * s.dcres.DCCorrections[1] : f->unit * s.dcres.DCNewValues[1];
            if (addCorrections && f->code == 4 && (s.mp.MODE == 1 || s.mp.MODE == 3))
              s.mp.Potential2 = s.mp.Potential1;
          });
          ProcessEvents(app);
        }
      }
      if (ok) {
        ok = RunContourDC(app, report, problem);
        ProcessEvents(app);
      }

      const size_t uj = static_cast<size_t>(j), uk = static_cast<size_t>(k);
      if (!ok) {
        s.mp = mpBefore;
        s.curves.CurveL1 = l1Before;
        g.ContourWres[uj][uk] = ContourGrid::kFailedWres;
        g.ContourFlag[uj][uk] = ContourGrid::kFailedFlag;
        if (report.failedPoints++ == 0) report.firstProblem = problem;
      } else {
        const double w = s.dcres.DCWres;
        g.ContourWres[uj][uk] = w;
        g.ContourFlag[uj][uk] = 0;
        if (w < g.ContourWresMin) g.ContourWresMin = w;
        if (w > g.ContourWresMax) g.ContourWresMax = w;
      }
      s.DCOReadFailed = kFalse;
    }
  }

  c.ContourFailedPoints = report.failedPoints;
  // A grid whose every point failed holds nothing worth keeping: an earlier
  // file of the name stays as it was.
  const bool anyGood = report.failedPoints < m * n;
  const bool saved = anyGood && SaveContourData(app);
  // The data shown are now the file's: the plot names it, and the set-up
  // window's next resize keeps it as the output instead of a file loaded
  // before the grid.
  if (saved) s.files.ContourDataFileName = c.ContourOutputName;
  ShowContourWresRange(app);
  c.ContourDataPresent = kTrue;
  ResetContourTextColours(app);
  DefaultContourLevels(g);
  s.ContourRunActive = kFalse;
  // Each reload and read refilled the shown dialogs, but the fits after a
  // read (and the undoing of a failed point's fits) changed the data sets
  // and the model again: once more from what the grid leaves.
  app.RefillShownWindows(windowdata::Parameters);

  std::string text = "The contour grid is done: " + std::to_string(m * n) + " points, " +
                     std::to_string(report.failedPoints) + " of them failed.";
  if (report.failedPoints > 0) text += "  The first failed because " + report.firstProblem + ".";
  if (saved) text += "  It was saved as " + c.ContourOutputName + ".";
  if (!anyGood) {
    text += "  Every point failed, so nothing was written";
    text += c.ContourOutputName.empty() ? "." : ": " + c.ContourOutputName + " was left as it was.";
  }
  app.Message(text);
  return report;
}

void ContourStartCalcsClick(App& app) {
  if (app.s.ContourRunActive == kTrue) return;
  // The grid names its own files as it goes ("Contour0.dci" first); a grid
  // refused before its start keeps the current file's name.
  CalcContourGrid(app);
}

}  // namespace vm
