/*
 * Turns a comma-separated file of observations into the phase and value arrays that the plot
 * windows draw. A load first reads and parses the whole file into a local result, then turns
 * abscissae that look like times into phases, and only then copies the points into the store. A
 * failed read or parse therefore leaves the stored points as they were. The copy comes before the
 * redraw because the drawing code takes points, counts and PlotContent from the store.
 */
#include "results/plotdata.h"

#include <algorithm>
#include <cmath>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "params/obsdata.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "results/plotwindows.h"

namespace vm {

namespace {

// The points just read as phases: times are converted with the ephemeris
// the variables hold; without a period they stay as read.
void ToPhases(App& app, std::vector<double>& x, const std::string& name) {
  // The choice is made once for the whole file, so its points are either all converted or all left
  // alone.
  if (!AbscissaeAreTimes(x)) return;
  const ModelParameters& mp = app.s.mp;
  // Dividing by such a period would give no usable phase; after the message the load still goes on
  // and succeeds.
  if (mp.PERIOD == 0 || !std::isfinite(mp.PERIOD)) {
    app.Message("The points of " + name +
                " look like times, but the period is 0, so they cannot be turned into phases: they are drawn "
                "as read.  Load or save a parameter file with the ephemeris first.");
    return;
  }
  for (double& t : x) t = PhaseOfTime(t, mp.HJD0, mp.PERIOD, mp.PSHIFT);
}

// Reads and checks the whole file; shows the one message of a failure.
bool ReadPoints(App& app, const std::string& name, int limit, PlotPointsFile& out) {
  std::string text;
  try {
    text = ReadWholeFile(JoinPath(app.s.files.WorkDir, name, app.s.files.StartDir));
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }
  out = ParsePlotPoints(text, limit);
  switch (out.status) {
    case PlotPointsFile::Status::Ok: return true;
    case PlotPointsFile::Status::Error: ShowFileError(app, out.errorNumber); return false;
    case PlotPointsFile::Status::UnsupportedShape:
      app.Message("Sorry, " + name +
                  " is not a file of observed points this window reads: its first line must hold a time or "
                  "phase and a value (and at most two more items) separated by 1 to 3 commas.");
      return false;
    case PlotPointsFile::Status::NotANumber:
      app.Message("Sorry, line " + std::to_string(out.badLine) + " of " + name + " holds \"" + out.badItem +
                  "\" where a number belongs.");
      return false;
  }
  return false;
}

}  // namespace

PlotPointsFile ParsePlotPoints(std::string_view text, int limit) {
  PlotPointsFile out;
  const std::string clean = ObservationLineEnds(text);
  const std::string_view all(clean);
  size_t pos = 0;
  std::string_view first;
  if (!NextObservationLine(all, pos, first)) {
    out.status = PlotPointsFile::Status::Error;
    out.errorNumber = err::PastEndOfFile;
    return out;
  }
  out.commas = static_cast<int>(std::count(first.begin(), first.end(), ','));
  if (out.commas < 1 || out.commas > 3) {
    out.status = PlotPointsFile::Status::UnsupportedShape;
    return out;
  }
  const size_t per = static_cast<size_t>(out.commas) + 1;
  // No more items than the limit's records are ever collected.
  std::vector<ObservationItem> items;
  if (!CollectObservationItems(all, 0, per * static_cast<size_t>(limit), items)) {
    out.status = PlotPointsFile::Status::Error;
    out.errorNumber = err::SubscriptOutOfRange;
    return out;
  }
  // With two commas in the first line per is 3, so 7 items would leave a third record holding one
  // item, which counts as reading past the end.
  if (items.empty() || items.size() % per != 0) {
    out.status = PlotPointsFile::Status::Error;
    out.errorNumber = err::PastEndOfFile;
    return out;
  }
  const size_t records = items.size() / per;
  out.x.reserve(records);
  out.y.reserve(records);
  for (size_t r = 0; r < records; ++r) {
    double v[2] = {0, 0};
    for (size_t k = 0; k < 2; ++k) {
      // With per 3, record 2 takes items 6 and 7; item 8 is passed over without a check that it is
      // a number.
      const ObservationItem& it = items[r * per + k];
      if (!StrictNumber(it.text, v[k])) {
        out.status = PlotPointsFile::Status::NotANumber;
        out.badLine = it.line;
        out.badItem = std::string(it.text);
        // Records before the bad one were already added, so they are dropped and a failed result
        // carries no points.
        out.x.clear();
        out.y.clear();
        return out;
      }
    }
    out.x.push_back(v[0]);
    out.y.push_back(v[1]);
  }
  return out;
}

bool AbscissaeAreTimes(const std::vector<double>& x) {
  double lo = 999, hi = -999;
  for (double v : x) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // Points from -0.25 to 1.25 span 1.5 and stay phases, while points from 0.3 to 0.9 count as
  // times because 0.3 is above 0.2.
  return hi - lo > 1.51 || lo > 0.2 || hi < 0.8;
}

double PhaseOfTime(double t, double hjd0, double period, double pshift) {
  const double v = (t - hjd0) / period;
  // A time a quarter period before hjd0 gives v = -0.25, floor -1 and so 0.75 before the shift;
  // the result starts at pshift, not at 0.
  return v - std::floor(v) + pshift;
}

bool LoadLCDataFile(App& app) {
  Store& s = app.s;
  PlotPointsFile f;
  if (!ReadPoints(app, s.files.LCDataFileName, PlotObservedData::kMaxLC, f)) return false;
  ToPhases(app, f.x, s.files.LCDataFileName);
  PlotObservedData& p = s.plotData;
  // Stored points start at index 1, as the drawing loops expect; entries beyond the new count are
  // not cleared, so the count must be set with them.
  for (size_t k = 0; k < f.x.size(); ++k) {
    p.LCDataX[k + 1] = f.x[k];
    p.LCDataY[k + 1] = f.y[k];
  }
  p.LCPointCount = static_cast<int16>(f.x.size());
  s.plot.PlotContent = 3;
  PlotWindow(app, kPlotLC).Show();
  RedrawLC(app);
  return true;
}

bool LoadRVDataFile(App& app) {
  Store& s = app.s;
  const int j = s.RVDataSet;
  // Any other data set ends the load without a message, before it can index the per-star arrays.
  if (j != 1 && j != 2) return false;
  const auto jj = static_cast<size_t>(j);
  const std::string& name = s.files.RVDataFileName[jj];
  PlotPointsFile f;
  if (!ReadPoints(app, name, PlotObservedData::kMaxRV, f)) return false;
  ToPhases(app, f.x, name);
  PlotObservedData& p = s.plotData;
  for (size_t k = 0; k < f.x.size(); ++k) {
    p.RVDataX[jj][k + 1] = f.x[k];
    p.RVDataY[jj][k + 1] = f.y[k];
  }
  p.RVPointCount[jj] = static_cast<int16>(f.x.size());
  // PlotRV skips a star without this mark; the other star's points and mark stay, so both sets can
  // be drawn together.
  p.RVDataLoaded[jj] = kTrue;
  s.plot.PlotContent = 3;
  PlotWindow(app, kPlotRV).Show();
  RedrawRV(app);
  PlotWindow(app, kPlotRV).SetLabelCaption("Label25", RVDataFileText(s));
  return true;
}

}  // namespace vm
