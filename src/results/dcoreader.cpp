#include "results/dcoreader.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "results/corrections.h"

namespace vm {

namespace {

constexpr int kMaxAdjusted = 15;   // AdjustedKeys holds elements 0..15
constexpr int kMaxTableRows = 20;  // the input-output table's rows 1..20
constexpr int kMaxDataSet = 7;     // data-set rows 1..7

bool Starts(const std::string& line, int from, const char* text) {
  const std::string t = text;
  return CutColumns(line, from, from + static_cast<int>(t.size()) - 1) == t;
}

// Where the program prints a number, a fit that diverged or overflowed
// prints "NaN", "Infinity" or asterisks (some runtimes "1.#INF"), which the
// lenient conversion would read as 0 or as a number the fit never gave.
bool HoldsNoNumber(const std::string& field) {
  std::string t = Trim(field);
  if (t.find_first_of("*#") != std::string::npos) return true;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.erase(0, 1);
  std::string head;
  for (char c : t.substr(0, 3)) head.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return head == "nan" || head == "inf";
}

// A number field of the current line (r's last line), `what` naming it for
// the message of a field that holds no number.
double Field(const TextReader& r, const std::string& line, int from, int to, const std::string& what) {
  const std::string field = CutColumns(line, from, to);
  if (HoldsNoNumber(field))
    throw FileError::Told(err::InvalidFileFormat, "Line " + std::to_string(r.LineNumber()) + ", " + what +
                                                      ", holds \"" + Trim(field) +
                                                      "\" instead of a number (a fit that diverged or overflowed).");
  return NumberValue(field);
}

int16 IntField(const TextReader& r, const std::string& line, int from, int to, const std::string& what) {
  auto v = RoundInt16(Field(r, line, from, to, what));
  if (!v) throw FileError(err::Overflow);
  return *v;
}

std::string OfRow(const char* what, int row) { return std::string(what) + " of table row " + std::to_string(row); }

// Parameter number of key-line position pos (1..41): the position less the
// separators before it, so a "0" on a separator counts as the key before it.
int KeyParameter(int pos) {
  if (pos <= 4) return pos;
  if (pos <= 9) return pos - 1;
  if (pos <= 17) return pos - 2;
  if (pos <= 23) return pos - 3;
  if (pos <= 29) return pos - 4;
  if (pos <= 35) return pos - 5;
  return pos - 6;
}

void ReadKeyLine(Store& s, const std::string& keys) {
  AdjustSelection& a = s.adjust;
  a.NumAdjusted = 0;
  for (int pos = 1; pos <= 41 && pos <= static_cast<int>(keys.size()); ++pos) {
    if (keys[static_cast<size_t>(pos - 1)] != '0') continue;
    if (a.NumAdjusted >= kMaxAdjusted) throw FileError(err::SubscriptOutOfRange);
    ++a.NumAdjusted;
    a.AdjustedKeys[static_cast<size_t>(a.NumAdjusted)] = static_cast<int16>(KeyParameter(pos));
  }
}

// One line of a band table: trimmed, its band number re-aligned to end in
// column 3, then the L2 of data set `row` from columns 4-13.
std::string ReadBandLine(Store& s, TextReader& r, int row) {
  std::string line = LTrim(r.LineInput());
  AlignFirstField(line, 3);
  if (row < 1 || row > kMaxDataSet) throw FileError(err::SubscriptOutOfRange);
  s.curves.CurveL2[static_cast<size_t>(row)] = Field(r, line, 4, 13, "the L2 of data set " + std::to_string(row));
  return line;
}

std::string ReadCorrelations(Store& s, TextReader& r, std::string cur) {
  r.LineInput();  // the heading of the columns
  auto& c = s.dcres.Correlation;
  for (int i = 1; i <= 10; ++i)
    for (int k = 1; k <= 10; ++k) c[static_cast<size_t>(i)][static_cast<size_t>(k)].clear();
  const int n = s.adjust.NumAdjusted;
  if (n > 25) throw FileError(err::SubscriptOutOfRange);
  for (int j = 1; j <= n; ++j) {
    std::string line = LTrim(r.LineInput());
    AlignFirstField(line, 13);
    for (int k = 1; k <= n; ++k) {
      const int from = 12 * (k - 1) + 2;
      const std::string what = "the correlation in row " + std::to_string(j) + ", column " + std::to_string(k);
      c[static_cast<size_t>(j)][static_cast<size_t>(k)] = FormatFixed(Field(r, line, from, from + 11, what), 9, 5);
    }
    cur = line;
  }
  return cur;
}

std::string ReadTable(Store& s, TextReader& r) {
  DCResults& d = s.dcres;
  r.LineInput();
  r.LineInput();
  for (int i = 1; i <= 8; ++i) {
    const size_t k = static_cast<size_t>(i);
    d.DCParamNumbers[k] = d.DCCurveNumbers[k] = 0;
    d.DCInputValues[k] = d.DCCorrections[k] = d.DCNewValues[k] = d.DCStdDevs[k] = 0;
  }
  for (int i = 1;; ++i) {
    std::string line = r.LineInput();
    if (line.size() < 5) return line;
    if (i > kMaxTableRows) throw FileError(err::SubscriptOutOfRange);
    const size_t k = static_cast<size_t>(i);
    d.DCParamNumbers[k] = IntField(r, line, 1, 2, OfRow("the parameter number", i));
    d.DCCurveNumbers[k] = IntField(r, line, 9, 9, OfRow("the curve", i));
    d.DCInputValues[k] = Field(r, line, 10, 27, OfRow("the input value", i));
    d.DCCorrections[k] = Field(r, line, 28, 45, OfRow("the correction", i));
    d.DCNewValues[k] = Field(r, line, 46, 63, OfRow("the output value", i));
    d.DCStdDevs[k] = Field(r, line, 64, 81, OfRow("the standard deviation", i));
  }
}

// Tests the current line against the marker rules in their order; a rule
// that reads on leaves its last line as the current one. `marker` is set
// when a rule applies. True once a "DOM1/DQ" line is met.
bool ApplyRules(Store& s, TextReader& r, std::string& cur, bool& marker) {
  if (Starts(cur, 2, "ADJUSTMENT")) {
    marker = true;
    cur = LTrim(r.LineInput());
    ReadKeyLine(s, cur);
  }
  if (Starts(LTrim(cur), 1, "IFVC1")) {
    marker = true;
    cur = LTrim(r.LineInput());
    s.dc.IFVC1 = IntField(r, cur, 1, 1, "IFVC1");
    s.dc.IFVC2 = IntField(r, cur, 8, 8, "IFVC2");
    s.dc.NLC = IntField(r, cur, 15, 15, "NLC");
    s.curves.NumLCCurves = s.dc.NLC;
  }
  if (Starts(LTrim(cur), 1, "band") && Starts(LTrim(cur), 52, "ops")) {
    marker = true;
    if (s.dc.IFVC1 == 1) cur = ReadBandLine(s, r, 1);
    if (s.dc.IFVC2 == 1) cur = ReadBandLine(s, r, 2);
  }
  if (Starts(LTrim(cur), 1, "band") && Starts(LTrim(cur), 53, "3rd")) {
    marker = true;
    const int n = s.curves.NumLCCurves;
    for (int j = 1; j <= n; ++j) cur = ReadBandLine(s, r, j + 2);
  }
  if (Starts(LTrim(cur), 1, "CORRELATION")) {
    marker = true;
    cur = ReadCorrelations(s, r, cur);
  }
  if (Starts(LTrim(cur), 1, "Input-Output in F")) {
    marker = true;
    cur = ReadTable(s, r);
  }
  if (Starts(cur, 4, "Sum(W*Res**2)")) {
    marker = true;
    const std::string item = r.ItemInput();
    s.dcres.DCWres = Field(r, item, 1, 27, "the Sum(W*Res**2) of the input values");
    s.dcres.DCWresPredicted = Field(r, item, 28, 63, "the predicted Sum(W*Res**2)");
  }
  if (!Starts(LTrim(cur), 1, "DOM1/DQ")) return false;
  marker = true;
  return true;
}

}  // namespace

DCOReadOutcome ReadDCOLines(Store& s, TextReader& r) {
  DCOReadOutcome out;
  std::string cur;
  try {
    // The first line is read even from an empty file: that is a read past its end.
    do {
      cur = r.LineInput();
      if (ApplyRules(s, r, cur, out.markerFound)) {
        out.endedAtMarker = true;
        out.lastLine = cur;
        return out;
      }
    } while (!r.AtEnd());
  } catch (const FileError& e) {
    out.error = e.number();
    out.shown = FileErrorShown(e);
    out.lastLine = cur;
    return out;
  }
  out.lastLine = cur;
  out.errLine = Starts(cur, 1, "*ERR*");
  if (out.errLine) out.markerFound = true;
  return out;
}

std::string DerivedFileName(const std::string& name, const std::string& extension) {
  if (name.size() <= 4) return name + extension;
  return name.substr(0, name.size() - 4) + extension;
}

namespace {

// What a read of a DC output may change (the keys, the curve counts and
// switches, L2 of the data sets, the results, the output's name): kept to
// be put back when the read fails (also by an allocation failure), so that
// a failed read leaves them and the windows as they were.
class DCOReadUndo {
 public:
  explicit DCOReadUndo(Store& s)
      : s_(s), adjust_(s.adjust), dc_(s.dc), curves_(s.curves), dcres_(s.dcres), name_(s.files.DCOFileName) {}
  DCOReadUndo(const DCOReadUndo&) = delete;
  DCOReadUndo& operator=(const DCOReadUndo&) = delete;
  ~DCOReadUndo() {
    if (kept_) return;
    s_.adjust = std::move(adjust_);
    s_.dc = dc_;
    s_.curves = std::move(curves_);
    s_.dcres = std::move(dcres_);
    s_.files.DCOFileName = std::move(name_);
  }
  void Keep() { kept_ = true; }

 private:
  Store& s_;
  AdjustSelection adjust_;
  DCSwitches dc_;
  CurveSettings curves_;
  DCResults dcres_;
  std::string name_;
  bool kept_ = false;
};

}  // namespace

bool ReadDCO(App& app) {
  Store& s = app.s;
  const bool quiet = s.ContourRunActive == kTrue;
  auto fail = [&](const std::string& message) {
    if (!quiet) app.Message(message);
    s.LoadFailed = kTrue;
    s.DCOReadFailed = kTrue;
    return false;
  };
  if (s.CustomDCO == kFalse && s.files.DCIFileName.empty()) {
    // No DC input file: there is no name to derive the output's from.
    return fail("Sorry, no DC input file is loaded, so there is no standard DC output to read.");
  }
  DCOReadOutcome out;
  std::string problem;
  {
    DCOReadUndo undo(s);
    if (s.CustomDCO == kFalse) s.files.DCOFileName = DerivedFileName(s.files.DCIFileName, ".dco");
    const std::string name = s.files.DCOFileName;
    try {
      TextReader r = TextReader::Open(JoinPath(s.files.WorkDir, name, s.files.StartDir));
      out = ReadDCOLines(s, r);
    } catch (const FileError& e) {
      out.error = e.number();
      out.shown = FileErrorShown(e);  // with the reason of a refusal (a file far too large)
    }
    if (out.error != 0) {
      problem = out.shown.empty() ? ErrorMessageShown(out.error) : out.shown;
    } else if (!out.markerFound) {
      // Another kind of file (the DC input file, which Load DCO > Custom
      // proposes after a load): taking it would only rename the old results.
      problem = "Sorry, " + name + " holds no DC output.  Please choose the output file of a DC run.";
    } else {
      undo.Keep();
    }
  }
  if (!problem.empty()) return fail(problem);
  // New results: every row can be applied once, and open windows show
  // the rows that Update applies.
  for (int i = 1; i <= kCorrectionRows; ++i) s.dcres.CorrectionApplied[static_cast<size_t>(i)] = 0;
  // The shown corrections and correlations windows, and the output's curve
  // counts and L2 of the data sets.
  app.RefillShownWindows(windowdata::Results | windowdata::Curves);
  if (out.errLine) {
    s.DCOReadFailed = kTrue;
    if (s.ContourRunActive == kFalse) {
      FormModel& m = app.Form("frmMessage");
      m.SetLabelCaption("Label2", out.lastLine);
      m.Show();
    }
  }
  return true;
}

void InstallDCOReader(App& app) {
  app.hooks.readDCO = [&app] { return ReadDCO(app); };
}

}  // namespace vm
