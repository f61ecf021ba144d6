// Observed points for the plots: comma-separated files of time or phase,
// value and optional further items, read for the light-curve window
// (LoadLCDataFile) and for one radial-velocity curve (LoadRVDataFile).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vm {
struct App;

// The points of one file, before they are stored.
struct PlotPointsFile {
  enum class Status { Ok, UnsupportedShape, NotANumber, Error };
  Status status = Status::Ok;
  int errorNumber = 0;  // Error: 62 (empty file, a record cut short), 9 (beyond the limit)
  int commas = 0;       // of the first line: the record shape
  int badLine = 0;      // NotANumber: the line (1-based) and its item
  std::string badItem;
  std::vector<double> x, y;
};

// The first line's commas (1 to 3) give the items per record; the items
// then run on across lines (blank lines skipped). Only the first two items
// of a record are used, and both must be numbers. More than `limit`
// records is error 9.
PlotPointsFile ParsePlotPoints(std::string_view text, int limit);

// Times or phases: the abscissae are times when their range is above 1.51,
// their smallest above 0.2 or their largest below 0.8.
bool AbscissaeAreTimes(const std::vector<double>& x);
// frac((t - hjd0) / period) + pshift, frac rounding towards minus infinity.
double PhaseOfTime(double t, double hjd0, double period, double pshift);

// Read WorkDir / LCDataFileName (RVDataFileName(RVDataSet)) completely, then
// store the points, set PlotContent 3, turn times into phases and redraw.
// A failure shows one message and changes nothing; false then.
bool LoadLCDataFile(App& app);
bool LoadRVDataFile(App& app);

}  // namespace vm
