// The contour data file: five quoted comment lines, the X axis line (code,
// minimum, maximum, M), the Y axis line (code, minimum, maximum, N,
// iterations), then one line per grid point with the X index outermost:
// residual sum and flag. CR LF line ends. A failed point is written
// "99,-1": the reader leaves it out of the minimum and maximum, the
// interpolation gives it no value.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/store.h"

namespace vm {
struct App;

// The file's lines (without line ends) from the axes of `c` and the grid.
// Call only with M and N within 1..201.
std::vector<std::string> FormatContourFile(const ContourSetup& c, const ContourGrid& g);

// What a contour data file holds, before it is applied.
struct ContourFileContents {
  int16 xParam = 0, yParam = 0, m = 0, n = 0, iterations = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  bool withFlags = false;     // two items per grid line (else the residual sum alone)
  std::vector<double> wres;   // [i * n + j]
  std::vector<int16> flags;   // when withFlags
};
// Reads and checks the whole text. Throws FileError: 62 for a file shorter
// than its grid, 9 for a parameter code outside 1..4 or M or N outside 1..201, 6 for a whole number beyond
// 16 bits, 321 for an item that is not a number or grid lines of another
// shape than the first. Lines beyond the M x N grid lines are not read.
ContourFileContents ParseContourFile(std::string_view text);

// Whether a text is contour data: its first line is the header's first.
bool IsContourDataText(const std::string& text);

// The output file a grid run may replace: a name that is free, or a file
// that already holds contour data. Any other existing file (the DC input
// file whose name the chooser still proposes, an observation file) would be
// lost at the end of the run: its refusal message, else "".
std::string ContourOutputRefusal(const std::string& path, const std::string& name);

// SaveContourData: writes the grid to the work folder under the output
// name (ContourOutputName, shown in the set-up window's Label18). A file is
// replaced only by a complete write. False after a message.
bool SaveContourData(App& app);

// LoadContourFile: reads JoinPath(WorkDir, ContourDataFileName) (the output
// name when that is empty) into a buffer; only a complete, valid read is
// applied: axes, counts, iterations and grid into the store, minimum and
// maximum, the set-up window refreshed, ContourDataPresent := -1, the
// text colours reset and the default levels. A failure shows its message
// and changes nothing. True when applied.
bool LoadContourFile(App& app);

// The default-level rule from ContourWresMin: ContourDecimals, MinContour,
// MaxContour (5.67 gives 2, 5.67 and 22.68). A minimum that is not a
// positive number gives 2 decimals, the minimum (0 when not finite) and the
// maximum, or the minimum + 1 when that is not above it.
void DefaultContourLevels(ContourGrid& g);

}  // namespace vm
