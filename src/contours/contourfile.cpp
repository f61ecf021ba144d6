/*
 * Turns the store's axes and residual grid into the text of a contour data file and back, and
 * guards the file a grid run would replace. Saving formats all lines first and then hands them to
 * one atomic write. Loading parses the text into a separate ContourFileContents, which is copied
 * into the store after the whole text has passed its checks; the copy also finds the minimum and
 * maximum from which the default contour levels are set. Both directions must agree on line order
 * and on the X index running outermost.
 */
#include "contours/contourfile.h"

#include <cmath>
#include <filesystem>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "contours/setup.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

namespace {

const char* const kHeader[5] = {
    "This is a datafile of DC output of Wres = Sum (wr^2) in a grid of values.'",
    "There need to be 5 comment lines in the header part.",
    "First data line: Xvar_IDnum, Xvar_min, Xvar_max, Xvar_M  ==> Code for IDnum: 1=M2M1, 2=Inclin, 3=T2, 4=Potl1",
    "Second data line: Yvar_IDnum, Yvar_min, Yvar_max, Yvar_N, n_iterations%",
    "Subsequent lines are Wres(1,1), Wres(1,2), .. Wres(Xvar_M,1), ..Wres(Xvar_M, Yvar_N)",
};

// Numbers as plain text: 15 significant digits, "." whatever the locale,
// exponent form where needed.
std::string Num(double v) { return GeneralText(v); }

std::string Where(int line) { return "Line " + std::to_string(line) + "."; }

// The items of a line: separated by commas, leading blanks dropped.
std::vector<std::string> Items(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  // Yields at least one item: an empty line gives one empty item, and "3,4," gives three with the
  // last one empty. Callers can therefore compare counts strictly, and NumberItem refuses the
  // empty ones.
  while (true) {
    const size_t c = line.find(',', i);
    out.push_back(LTrim(line.substr(i, c == std::string::npos ? std::string::npos : c - i)));
    if (c == std::string::npos) break;
    i = c + 1;
  }
  return out;
}

// NumberValue alone ignores what follows the leading number and would take "12x" as 12, so the
// prefix length must first cover the whole trimmed item. Blanks around the number are accepted.
double NumberItem(const std::string& item, int line) {
  const std::string t = Trim(item);
  if (t.empty() || NumberPrefixLength(t) != t.size()) throw FileError(err::InvalidFileFormat, Where(line));
  bool overflow = false;
  const double v = NumberValue(t, &overflow);
  if (overflow) throw FileError(err::Overflow, Where(line));
  return v;
}

// A fraction is rounded, halves to even, rather than refused: "2.5" gives 2. 40000 exceeds 16 bits
// and is reported as an overflow.
int16 WholeItem(const std::string& item, int line) {
  const auto n = RoundInt16(NumberItem(item, line));
  if (!n) throw FileError(err::Overflow, Where(line));
  return *n;
}

}  // namespace

// Values go out with 15 significant digits, so a reloaded grid can differ from the one in memory
// beyond the 15th.
std::vector<std::string> FormatContourFile(const ContourSetup& c, const ContourGrid& g) {
  std::vector<std::string> lines;
  for (const char* h : kHeader) lines.push_back(std::string("\"") + h + "\"");
  lines.push_back(std::to_string(c.ContourXParam) + "," + Num(c.ContourXMin) + "," + Num(c.ContourXMax) + "," +
                  std::to_string(c.ContourM));
  lines.push_back(std::to_string(c.ContourYParam) + "," + Num(c.ContourYMin) + "," + Num(c.ContourYMax) + "," +
                  std::to_string(c.ContourN) + "," + std::to_string(c.ContourIterations));
  for (int i = 0; i < c.ContourM; ++i)
    for (int j = 0; j < c.ContourN; ++j) {
      const size_t ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
      // The flag alone decides; whatever residual sum the grid holds for a failed point is not
      // written.
      if (g.Failed(i, j))
        lines.push_back(Num(ContourGrid::kFailedWres) + "," + std::to_string(ContourGrid::kFailedFlag));
      else
        lines.push_back(Num(g.ContourWres[ui][uj]) + "," + std::to_string(g.ContourFlag[ui][uj]));
    }
  return lines;
}

ContourFileContents ParseContourFile(std::string_view text) {
  TextReader in = TextReader::FromText(std::string(text));
  std::vector<std::string> lines;
  while (!in.AtEnd()) lines.push_back(in.LineInput());
  // Fetches by file line number and turns a missing line into a FileError, so a file that is too
  // short is noticed when the first absent line is asked for.
  auto line = [&](int k) -> const std::string& {  // 1-based
    if (k > static_cast<int>(lines.size())) throw FileError(err::PastEndOfFile, Where(k));
    return lines[static_cast<size_t>(k - 1)];
  };
  ContourFileContents c;
  const auto x = Items(line(6));
  const auto y = Items(line(7));
  // The counts must be settled before the items are indexed below.
  if (x.size() != 4) throw FileError(err::InvalidFileFormat, Where(6));
  if (y.size() != 5) throw FileError(err::InvalidFileFormat, Where(7));
  c.xParam = WholeItem(x[0], 6);
  c.xMin = NumberItem(x[1], 6);
  c.xMax = NumberItem(x[2], 6);
  c.m = WholeItem(x[3], 6);
  c.yParam = WholeItem(y[0], 7);
  c.yMin = NumberItem(y[1], 7);
  c.yMax = NumberItem(y[2], 7);
  c.n = WholeItem(y[3], 7);
  c.iterations = WholeItem(y[4], 7);
  // Codes name the axes (their titles are looked up by them).
  if (c.xParam < 1 || c.xParam > 4) throw FileError(err::SubscriptOutOfRange, Where(6));
  if (c.yParam < 1 || c.yParam > 4) throw FileError(err::SubscriptOutOfRange, Where(7));
  // These bounds also protect what follows: they keep the point count at 40401 or less, and the
  // loader indexes its fixed 201 x 201 grid by m and n without another check.
  if (c.m < 1 || c.m > ContourGrid::kSize) throw FileError(err::SubscriptOutOfRange, Where(6));
  if (c.n < 1 || c.n > ContourGrid::kSize) throw FileError(err::SubscriptOutOfRange, Where(7));

  // The first grid line tells the shape of all of them.
  const size_t perLine = Items(line(8)).size();
  if (perLine > 2) throw FileError(err::InvalidFileFormat, Where(8));
  c.withFlags = perLine == 2;
  const int points = c.m * c.n;
  c.wres.resize(static_cast<size_t>(points));
  if (c.withFlags) c.flags.resize(static_cast<size_t>(points));
  for (int k = 0; k < points; ++k) {
    const int at = 8 + k;
    const auto items = Items(line(at));
    if (items.size() != perLine) throw FileError(err::InvalidFileFormat, Where(at));
    c.wres[static_cast<size_t>(k)] = NumberItem(items[0], at);
    if (c.withFlags) c.flags[static_cast<size_t>(k)] = WholeItem(items[1], at);
  }
  // Lines beyond the grid are not read.
  return c;
}

// Compares only the start of the text, so the kind of line end does not matter; a text shorter
// than the header line gives false.
bool IsContourDataText(const std::string& text) {
  const std::string first = std::string("\"") + kHeader[0] + "\"";
  return text.compare(0, first.size(), first) == 0;
}

std::string ContourOutputRefusal(const std::string& path, const std::string& name) {
  std::error_code ec;
  // Only a definite "does not exist" counts as free. When the check itself fails, the reading
  // below decides, and a file that cannot be read is refused.
  if (!std::filesystem::exists(path, ec) && !ec) return "";
  try {
    if (IsContourDataText(ReadWholeFile(path))) return "";
  } catch (const FileError&) {
    // Unreadable: not known to be contour data.
  }
  return "Sorry, " + name + " is not a contour data file, and the grid run would write over it.  " +
         "Choose another name with 'Set Output File'.";
}

bool SaveContourData(App& app) {
  const Store& s = app.s;
  const ContourSetup& c = s.contour;
  if (c.ContourOutputName.empty()) {
    app.Message("Sorry, the contour data were not saved: no output file was chosen.  Click 'Set Output File'.");
    return false;
  }
  // FormatContourFile indexes the grid by M and N unchecked, so they must be within range before
  // it is called.
  if (c.ContourM < 1 || c.ContourM > ContourGrid::kSize || c.ContourN < 1 || c.ContourN > ContourGrid::kSize) {
    app.Message("Sorry, the contour data were not saved: M and N must lie within 1 to 201.");
    return false;
  }
  try {
    WriteLinesAtomic(JoinPath(s.files.WorkDir, c.ContourOutputName, s.files.StartDir),
                     FormatContourFile(c, s.contourGrid));
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }
  return true;
}

void DefaultContourLevels(ContourGrid& g) {
  const double m = g.ContourWresMin;
  // Written as !(m > 0) so that NaN lands here too; the logarithm below needs a positive finite
  // minimum.
  if (!(m > 0) || !std::isfinite(m)) {
    g.ContourDecimals = 2;
    g.MinContour = std::isfinite(m) ? m : 0;
    const double top = g.ContourWresMax;
    g.MaxContour = std::isfinite(top) && top > g.MinContour ? top : g.MinContour + 1;
    return;
  }
  // Keeps the leading digits of the minimum, cut off rather than rounded. For 0.01234, q is about
  // -1.91 and e is -3, giving 3 decimals, levels from 0.012 and a top of 0.048. From 1000 upwards
  // the decimals turn negative: 5678 gives -1, 5670 and 22680.
  const double q = std::log(m) / std::log(10.0);
  const int e = static_cast<int>(std::trunc(q)) - 2;
  g.ContourDecimals = static_cast<int16>(-e);
  const double p = std::pow(10.0, e);
  g.MinContour = p * std::trunc(m / p);
  g.MaxContour = 4 * g.MinContour;
}

bool LoadContourFile(App& app) {
  Store& s = app.s;
  if (s.files.ContourDataFileName.empty()) s.files.ContourDataFileName = s.contour.ContourOutputName;
  // Filled completely before the axes or the grid in the store are touched, so a file that breaks
  // off midway cannot leave a mixture of old and new points.
  ContourFileContents f;
  std::string text;
  try {
    text = ReadWholeFile(JoinPath(s.files.WorkDir, s.files.ContourDataFileName, s.files.StartDir));
  } catch (const FileError& e) {
    ShowFileError(app, e);  // the table's text, as every reader shows it (no path)
    return false;
  }
  try {
    f = ParseContourFile(text);
  } catch (const FileError& e) {
    app.Message(e.what());  // with the line at fault
    return false;
  }
  ContourSetup& c = s.contour;
  ContourGrid& g = s.contourGrid;
  c.ContourXParam = f.xParam;
  c.ContourXMin = f.xMin;
  c.ContourXMax = f.xMax;
  c.ContourM = f.m;
  c.ContourYParam = f.yParam;
  c.ContourYMin = f.yMin;
  c.ContourYMax = f.yMax;
  c.ContourN = f.n;
  c.ContourIterations = f.iterations;
  g.ContourWresMin = 999;
  g.ContourWresMax = -999;
  for (int i = 0; i < f.m; ++i)
    for (int j = 0; j < f.n; ++j) {
      const size_t k = static_cast<size_t>(i * f.n + j);
      const size_t ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
      g.ContourWres[ui][uj] = f.wres[k];
      // Without flags in the file, other flags from the earlier grid stay as they are; just the
      // failed mark is cleared, since it would hide a value that was read.
      if (f.withFlags) g.ContourFlag[ui][uj] = f.flags[k];
      // A failed mark left by an earlier grid does not belong to this value.
      else if (g.ContourFlag[ui][uj] == ContourGrid::kFailedFlag) g.ContourFlag[ui][uj] = 0;
      // Must come after the flag is settled; otherwise the 99 of a failed point could become the
      // maximum.
      if (g.Failed(i, j)) continue;
      if (f.wres[k] < g.ContourWresMin) g.ContourWresMin = f.wres[k];
      if (f.wres[k] > g.ContourWresMax) g.ContourWresMax = f.wres[k];
    }
  RefreshContourSetupWindow(app);
  c.ContourDataPresent = kTrue;
  ResetContourTextColours(app);
  // Works from the minimum and maximum gathered in the loop above, so it has to follow it.
  DefaultContourLevels(g);
  return true;
}

}  // namespace vm
