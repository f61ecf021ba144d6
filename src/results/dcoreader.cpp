#include "results/dcoreader.h"

#include <cmath>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

namespace {

constexpr int kMaxAdjusted = 15;   // AdjustedKeys holds elements 0..15
constexpr int kMaxTableRows = 20;  // the input-output table's rows 1..20
constexpr int kMaxDataSet = 7;     // data-set rows 1..7

bool Starts(const std::string& line, int from, const char* text) {
  const std::string t = text;
  return CutColumns(line, from, from + static_cast<int>(t.size()) - 1) == t;
}

double Field(const std::string& line, int from, int to) { return NumberValue(CutColumns(line, from, to)); }

int16 IntField(const std::string& line, int from, int to) {
  auto v = RoundInt16(Field(line, from, to));
  if (!v) throw FileError(err::Overflow);
  return *v;
}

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
  s.curves.CurveL2[static_cast<size_t>(row)] = Field(line, 4, 13);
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
      c[static_cast<size_t>(j)][static_cast<size_t>(k)] = FormatFixed(Field(line, from, from + 11), 9, 5);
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
    d.DCParamNumbers[k] = IntField(line, 1, 2);
    d.DCCurveNumbers[k] = IntField(line, 9, 9);
    d.DCInputValues[k] = Field(line, 10, 27);
    d.DCCorrections[k] = Field(line, 28, 45);
    d.DCNewValues[k] = Field(line, 46, 63);
    d.DCStdDevs[k] = Field(line, 64, 81);
  }
}

// Tests the current line against the marker rules in their order; a rule
// that reads on leaves its last line as the current one. True once a
// "DOM1/DQ" line is met.
bool ApplyRules(Store& s, TextReader& r, std::string& cur) {
  if (Starts(cur, 2, "ADJUSTMENT")) {
    cur = LTrim(r.LineInput());
    ReadKeyLine(s, cur);
  }
  if (Starts(LTrim(cur), 1, "IFVC1")) {
    cur = LTrim(r.LineInput());
    s.dc.IFVC1 = IntField(cur, 1, 1);
    s.dc.IFVC2 = IntField(cur, 8, 8);
    s.dc.NLC = IntField(cur, 15, 15);
    s.curves.NumLCCurves = s.dc.NLC;
  }
  if (Starts(LTrim(cur), 1, "band") && Starts(LTrim(cur), 52, "ops")) {
    if (s.dc.IFVC1 == 1) cur = ReadBandLine(s, r, 1);
    if (s.dc.IFVC2 == 1) cur = ReadBandLine(s, r, 2);
  }
  if (Starts(LTrim(cur), 1, "band") && Starts(LTrim(cur), 53, "3rd")) {
    const int n = s.curves.NumLCCurves;
    for (int j = 1; j <= n; ++j) cur = ReadBandLine(s, r, j + 2);
  }
  if (Starts(LTrim(cur), 1, "CORRELATION")) cur = ReadCorrelations(s, r, cur);
  if (Starts(LTrim(cur), 1, "Input-Output in F")) cur = ReadTable(s, r);
  if (Starts(cur, 4, "Sum(W*Res**2)")) {
    const std::string item = r.ItemInput();
    s.dcres.DCWres = Field(item, 1, 27);
    s.dcres.DCWresPredicted = Field(item, 28, 63);
  }
  return Starts(LTrim(cur), 1, "DOM1/DQ");
}

}  // namespace

DCOReadOutcome ReadDCOLines(Store& s, TextReader& r) {
  DCOReadOutcome out;
  std::string cur;
  try {
    // The first line is read even from an empty file: that is a read past its end.
    do {
      cur = r.LineInput();
      if (ApplyRules(s, r, cur)) {
        out.endedAtMarker = true;
        out.lastLine = cur;
        return out;
      }
    } while (!r.AtEnd());
  } catch (const FileError& e) {
    out.error = e.number();
    out.lastLine = cur;
    return out;
  }
  out.lastLine = cur;
  out.errLine = Starts(cur, 1, "*ERR*");
  return out;
}

std::string DerivedFileName(const std::string& name, const std::string& extension) {
  if (name.size() <= 4) return name + extension;
  return name.substr(0, name.size() - 4) + extension;
}

void ReadDCO(App& app) {
  Store& s = app.s;
  const bool quiet = s.ContourRunActive == kTrue;
  auto fail = [&](const std::string& message) {
    if (!quiet) app.Message(message);
    s.LoadFailed = kTrue;
    s.DCOReadFailed = kTrue;
  };
  if (s.CustomDCO == kFalse) {
    if (s.files.DCIFileName.empty()) {
      // No DC input file: there is no name to derive the output's from.
      fail("Sorry, no DC input file is loaded, so there is no standard DC output to read.");
      return;
    }
    s.files.DCOFileName = DerivedFileName(s.files.DCIFileName, ".dco");
  }
  DCOReadOutcome out;
  std::string shown;
  try {
    TextReader r = TextReader::Open(JoinPath(s.files.WorkDir, s.files.DCOFileName, s.files.StartDir));
    out = ReadDCOLines(s, r);
  } catch (const FileError& e) {
    out.error = e.number();
    shown = FileErrorShown(e);  // with the reason of a refusal (a file far too large)
  }
  if (out.error != 0) {
    fail(shown.empty() ? ErrorMessageShown(out.error) : shown);
    return;
  }
  if (out.errLine) {
    s.DCOReadFailed = kTrue;
    if (s.ContourRunActive == kFalse) {
      FormModel& m = app.Form("frmMessage");
      m.SetLabelCaption("Label2", out.lastLine);
      m.Show();
    }
  }
}

void InstallDCOReader(App& app) {
  app.hooks.readDCO = [&app] { ReadDCO(app); };
}

}  // namespace vm
