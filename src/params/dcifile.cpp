/*
 * Reads, checks and writes the DC input file, a text file of fixed columns, and moves its contents
 * between the file, the Store and the main window's fields. A load cuts the text into a separate
 * DCIContents, in the current or the old layout, and ApplyDCIContents copies that into the Store
 * once the whole text has been accepted. A save works the other way: DCIWriteProblem looks for
 * values the columns could not give back, CheckPotentials tests the potentials, FormatDCIFile
 * builds the lines, and the mode and fields change after the file is written. Reader and writer
 * share row numbers, with rows 1 and 2 for the RV curves and rows 3 to 7 for the light curves. A
 * column width changed on one side must change on the other, and in the checks as well.
 */
#include "params/dcifile.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <tuple>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "mainwin/mainwindow.h"
#include "params/critpot.h"
#include "params/fieldform.h"
#include "params/fieldmap.h"
#include "params/history.h"
#include "params/obsdata.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

namespace {

// ---- The header fields of lines 7 to 11 ----------------------------------
//
// One table serves both layouts and both directions of the reader: the cut
// (columns per layout), the conversion and how its field or list shows it;
// the variable, its name and a list's offset are the field map's. The order is the order of the fields in the file, which is
// also the order in which a load writes them.

enum class Conv { Number, DNumber, Integer };
// One entry drives both ReadLayout, which cuts and converts the piece, and ApplyDCIContents, which
// shows it. The writer has its columns spelled out in FormatDCIFile, so an entry's columns must
// agree with the widths there.
struct HeaderField {
  int line;
  const char* control;  // the field or list; its variable is the field map's
  int from, to;        // current layout
  int oldFrom, oldTo;  // old layout; 0 when the old layout has no such field
  Conv conv;
  // The two temperatures use 10000: a file value of 0.5800 becomes 5800 in the variable, and
  // FormatDCIFile divides by 10000 again.
  double scale;  // file value times scale gives the variable
  // These are forms for the screen and not for the file. They may show fewer digits than were
  // read, so ApplyDCIContents hands the full value over along with the text.
  FieldForm disp, oldDisp;
  // Zero marks a plain number field. ReadLayout and ApplyDCIContents both test this to choose
  // between a list position and a text.
  int listItems = 0;  // a list: how many entries it has
};

using namespace forms;
constexpr FieldForm I1 = I(1), I2 = I(2), I3 = I(3), LIST = kList;

// Entries must stay grouped by ascending line number, because ReadLayout fetches a new line from
// the text whenever the number changes and cannot go back. An entry out of place would consume a
// line belonging to something else.
const std::vector<HeaderField>& HeaderFields() {
  static const std::vector<HeaderField> t = {
      {7, "Text02", 1, 1, 1, 1, Conv::Integer, 1, I1, I1},
      {7, "Combo6", 3, 3, 3, 3, Conv::Integer, 1, LIST, LIST, 2},
      {7, "Text04", 5, 5, 5, 5, Conv::Integer, 1, I1, I1},
      {7, "Text05", 7, 7, 7, 7, Conv::Integer, 1, I1, I1},
      {7, "Text06", 9, 9, 9, 9, Conv::Integer, 1, I1, I1},
      {7, "Text07", 11, 11, 11, 11, Conv::Integer, 1, I1, I1},
      {7, "Combo2", 13, 13, 13, 13, Conv::Integer, 1, LIST, LIST, 3},

      {8, "Combo1", 1, 1, 1, 1, Conv::Integer, 1, LIST, LIST, 2},
      {8, "Text10", 2, 16, 2, 16, Conv::Number, 1, F(15, 4), F(15, 6)},
      {8, "Text11", 17, 33, 17, 31, Conv::DNumber, 1, G(8), G(8)},
      {8, "Text12", 34, 47, 32, 44, Conv::DNumber, 1, D(12, 5), D(12, 5)},
      {8, "Text13", 48, 57, 45, 54, Conv::Number, 1, F(8, 4), F(8, 4)},

      {9, "Combo3", 1, 2, 1, 2, Conv::Integer, 1, LIST, LIST, 8},
      {9, "Text25", 3, 4, 3, 4, Conv::Integer, 1, I2, I2},
      {9, "Text26", 5, 6, 5, 6, Conv::Integer, 1, I2, I2},
      {9, "Text27", 7, 8, 7, 8, Conv::Integer, 1, I2, I2},
      {9, "Text28", 9, 11, 9, 11, Conv::Integer, 1, I3, I3},
      {9, "Text29", 12, 14, 12, 14, Conv::Integer, 1, I3, I3},
      {9, "Text2", 15, 17, 15, 17, Conv::Integer, 1, I3, I3},
      {9, "Text3", 18, 20, 18, 20, Conv::Integer, 1, I3, I3},
      {9, "Text30", 21, 33, 21, 33, Conv::Number, 1, F(7, 3), F(7, 3)},
      {9, "Text31", 34, 45, 34, 45, Conv::DNumber, 1, D(12, 5), D(12, 5)},
      {9, "Text32", 46, 53, 46, 52, Conv::Number, 1, F(7, 4), F(7, 4)},
      {9, "Text33", 54, 62, 53, 61, Conv::Number, 1, F(6, 2), F(6, 2)},

      {10, "Text34", 1, 6, 1, 6, Conv::Number, 1, F(6, 3), F(6, 3)},
      {10, "Text35", 7, 19, 7, 16, Conv::DNumber, 1, F(8, 4), F(8, 3)},
      {10, "Text36", 20, 29, 17, 26, Conv::Number, 1, F(6, 3), F(6, 3)},
      {10, "Text37", 30, 39, 27, 36, Conv::Number, 1, F(6, 3), F(6, 3)},
      {10, "Text38", 40, 49, 37, 46, Conv::Number, 1, F(7, 3), F(7, 3)},
      {10, "Text39", 50, 58, 47, 55, Conv::Number, 1, F(7, 3), F(7, 3)},
      {10, "Text40", 59, 65, 56, 62, Conv::Number, 1, F(6, 3), F(6, 3)},
      {10, "Text41", 66, 72, 63, 69, Conv::Number, 1, F(6, 3), F(6, 3)},
      {10, "Text4", 73, 79, 0, 0, Conv::Number, 1, F(6, 3), F(6, 3)},

      {11, "Text42", 1, 7, 1, 7, Conv::Number, 10000, F(7, 0), F(7, 1)},
      {11, "Text43", 8, 15, 8, 15, Conv::Number, 10000, F(7, 0), F(7, 1)},
      {11, "Text44", 16, 22, 16, 22, Conv::Number, 1, F(6, 3), F(6, 3)},
      {11, "Text45", 23, 29, 23, 29, Conv::Number, 1, F(6, 3), F(6, 3)},
      {11, "Text46", 30, 42, 30, 41, Conv::DNumber, 1, G(7), G(7)},
      {11, "Text47", 43, 55, 42, 53, Conv::DNumber, 1, G(7), G(7)},
      {11, "Text48", 56, 68, 54, 63, Conv::DNumber, 1, F(8, 5), F(8, 5)},
      {11, "Text49", 69, 75, 64, 70, Conv::Number, 1, F(6, 3), F(6, 3)},
      {11, "Text50", 76, 82, 73, 79, Conv::Number, 1, F(6, 3), F(6, 3)},
      {11, "Text51", 83, 89, 80, 86, Conv::Number, 1, F(6, 3), F(6, 3)},
      {11, "Text52", 90, 96, 87, 93, Conv::Number, 1, F(6, 3), F(6, 3)},
  };
  return t;
}

// The field map's binding of a header field's control.
const char* VariableName(const HeaderField& f) {
  // Number fields are found first, then lists. The list lookup is dereferenced without a test, so
  // a control named in the table must exist in the field map as one or the other.
  if (const FieldSpec* s = FindField(f.control)) return s->variable;
  return FindList(f.control)->variable;
}
// A list's position for a value.
int ListPosition(const HeaderField& f, int value) { return value - FindList(f.control)->offset; }

// ---- Reading items --------------------------------------------------------

// The sequential item input over the file's text: an item ends at the line
// end (a comma, which would end it early, is refused). Leading blanks are
// kept here (the reader drops them itself) so that a line whose first two
// fields touch can still be read at its own columns.
class ItemCursor {
 public:
  // Holds a view and no copy, so the text must outlive the cursor.
  explicit ItemCursor(std::string_view t) : t_(t) {}
  std::string Next(const char* what) {
    // A line end at the very end of the text does not yield a further empty item: the next call
    // fails here instead. The caller's `what` names the thing that was expected, for the message.
    if (pos_ >= t_.size()) throw FileError(err::PastEndOfFile, std::string("No ") + what + ".");
    // The number is fixed before anything can be refused, so that line() and the comma message
    // both name the item being read, while curLine_ already counts towards the next one.
    line_ = curLine_;
    size_t end = pos_;
    while (end < t_.size() && t_[end] != ',' && t_[end] != '\r' && t_[end] != '\n') ++end;
    std::string item(t_.substr(pos_, end - pos_));
    // No line of this file holds a comma: one would end the line's item
    // there and shift every later line and field (an observation file name
    // is the usual cause).
    if (end < t_.size() && t_[end] == ',')
      throw FileError(err::InvalidFileFormat,
                      "Line " + std::to_string(line_) + " holds a comma, which a DC input file has nowhere.");
    // CR LF, a lone LF and a lone CR are each taken as one line end.
    if (end < t_.size() && t_[end] == '\r') ++end;
    if (end < t_.size() && t_[end] == '\n') ++end;
    ++curLine_;
    pos_ = end;
    return item;
  }
  int line() const { return line_; }

 private:
  std::string_view t_;
  size_t pos_ = 0;
  int line_ = 0, curLine_ = 1;
};

std::string DropLeadingBlanks(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return s.substr(i);
}

std::string Where(int line, const std::string& field) {
  return "Line " + std::to_string(line) + ", " + field + ".";
}

// Turns one cut piece into a finite number or throws Overflow with the line and field in the
// message. With `dexp` set, a D exponent is rewritten to E first, so 1.000D+01 reads as 10.
double ToNumber(std::string text, bool dexp, int line, const std::string& field) {
  if (dexp) DExpToE(text);
  bool overflow = false;
  double v = NumberValue(text, &overflow);
  if (overflow || !std::isfinite(v)) throw FileError(err::Overflow, Where(line, field));
  return v;
}

// Goes through a double, so range and rounding are decided by RoundInt16. A text such as 40000 is
// a valid number but lies beyond 32767 and raises Overflow.
int16 ToInteger(const std::string& text, int line, const std::string& field) {
  double v = ToNumber(text, false, line, field);
  std::optional<int16> i = RoundInt16(v);
  if (!i) throw FileError(err::Overflow, Where(line, field));
  return *i;
}

// For fields stored in exponent form whose variable is an integer, such as opsf: the caller has
// converted the text already, and the range test remains.
int16 ToInteger(double v, int line, const std::string& field) {
  std::optional<int16> i = RoundInt16(v);
  if (!i) throw FileError(err::Overflow, Where(line, field));
  return *i;
}

[[noreturn]] void Refuse(int line, const std::string& field, const std::string& why) {
  throw FileError(err::InvalidFileFormat, "Line " + std::to_string(line) + ", " + field + ": " + why);
}

// The column of adjustment key k (1..35) in line 4: seven groups, each
// after one blank.
int KeyColumn(int k) {
  // The offset grows by one for each blank passed. Key 4 stands in column 5, key 5 in column 7
  // because column 6 is blank, and key 35 in column 42, which leaves column 43 blank before IFDER
  // in column 44.
  if (k <= 4) return k + 1;
  if (k <= 8) return k + 2;
  if (k <= 15) return k + 3;
  if (k <= 20) return k + 4;
  if (k <= 25) return k + 5;
  if (k <= 30) return k + 6;
  return k + 7;
}

bool StartsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

// The value by which a line of an observation block is taken for its end
// marker (below -1000): the first nine characters after the leading blanks,
// rounded. False when it does not fit 32 bits (Error 6).
bool MarkerValue(const std::string& raw, int64_t& v) {
  bool overflow = false;
  // The view points into a temporary string that lives until the end of this statement, so it must
  // not be kept. For a line "  -10002." the nine characters hold the whole text and give -10002.
  const double v9 = NumberValue(std::string_view(DropLeadingBlanks(raw)).substr(0, 9), &overflow);
  const double vr = std::nearbyint(v9);
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused too. The conversion to an integer below needs a value in range.
  if (overflow || !(vr >= -2147483648.0 && vr <= 2147483647.0)) return false;
  v = static_cast<int64_t>(vr);
  return true;
}

void ReadLayout(std::string_view text, const DCIReadSetup& setup, bool old, DCIContents& out) {
  // Clears what an earlier read left, since `adjusted` and the observation vectors are appended to
  // and `present` is only ever set to true.
  out = DCIContents{};
  out.oldLayout = old;
  ItemCursor in(text);
  // Fetches header line k, aligns its first field to that line's width and keeps the result in
  // `out`, where the returned reference points. Calls must come in the order of the lines, because
  // k only labels the line and does not seek it.
  auto headerLine = [&](int k) -> const std::string& {
    std::string raw = in.Next(("line " + std::to_string(k)).c_str());
    out.inputLine[static_cast<size_t>(k)] = AlignItemFirstField(raw, setup.firstFieldWidth[static_cast<size_t>(k)]);
    return out.inputLine[static_cast<size_t>(k)];
  };

  // Lines 1 to 3: the 27 increments, eight, ten and nine to a line.
  {
    int del = 1;
    const int perLine[3] = {8, 10, 9};
    for (int k = 1; k <= 3; ++k) {
      const std::string& s = headerLine(k);
      for (int j = 1; j <= perLine[k - 1]; ++j, ++del)
        out.inc.DEL[static_cast<size_t>(del)] =
            ToNumber(CutColumns(s, 8 * j - 7, 8 * j), true, in.line(), "DEL" + std::to_string(del));
    }
  }

  // Line 4: the keys, the adjusted list, the print switches and lambda.
  {
    const std::string& s = headerLine(4);
    const int line = in.line();
    for (int k = 1; k <= 35; ++k) {
      // Key 30 has no parameter, so its column is not checked and out.keys[30] stays unset. The
      // list of adjusted keys below takes the program's own key 30 from the setup instead.
      if (k == 30) continue;
      std::string key = CutColumns(s, KeyColumn(k), KeyColumn(k));
      if (key != "0" && key != "1")
        Refuse(line, "adjustment key " + std::to_string(k), "\"" + key + "\" is neither 0 nor 1.");
      out.keys[static_cast<size_t>(k)] = key;
    }
    // A key of "0" means the parameter is adjusted and "1" that it is held. The numbers are
    // collected in ascending order, and the list has room for 15.
    for (int k = 1; k <= 35; ++k) {
      const std::string& key = k == 30 ? setup.key30 : out.keys[static_cast<size_t>(k)];
      if (key != "0") continue;
      if (out.adjusted.size() == 15)
        throw FileError(err::SubscriptOutOfRange, Where(line, "a 16th adjusted parameter (key " + std::to_string(k) + ")"));
      out.adjusted.push_back(static_cast<int16>(k));
    }
    out.dc.IFDER = ToInteger(CutColumns(s, 44, 44), line, "IFDER");
    out.dc.IFM = ToInteger(CutColumns(s, 46, 46), line, "IFM");
    out.dc.IFR = ToInteger(CutColumns(s, 48, 48), line, "IFR");
    out.dc.XLAMDA = ToNumber(CutColumns(s, 49, 58), false, line, "XLAMDA");
  }

  // Line 5: the two adjustable spots.
  {
    const std::string& s = headerLine(5);
    const int line = in.line();
    out.SpotAStar = ToInteger(CutColumns(s, 1, 3), line, "spot A star");
    out.SpotANumber = ToInteger(CutColumns(s, 4, 6), line, "spot A number");
    out.SpotBStar = ToInteger(CutColumns(s, 7, 9), line, "spot B star");
    out.SpotBNumber = ToInteger(CutColumns(s, 10, 12), line, "spot B number");
  }

  // Line 6: data-set counts and DC switches.
  {
    const std::string& s = headerLine(6);
    const int line = in.line();
    DCSwitches& dc = out.dc;
    dc.IFVC1 = ToInteger(CutColumns(s, 1, 1), line, "IFVC1");
    dc.IFVC2 = ToInteger(CutColumns(s, 3, 3), line, "IFVC2");
    dc.NLC = ToInteger(CutColumns(s, 5, 6), line, "NLC");
    dc.KO = ToInteger(CutColumns(s, 7, 8), line, "KO");
    dc.KDISK = ToInteger(CutColumns(s, 9, 10), line, "KDISK");
    dc.ISYM = ToInteger(CutColumns(s, 11, 12), line, "ISYM");
    dc.NPPL = ToInteger(CutColumns(s, 13, 14), line, "NPPL");
    // These switches decide whether a curve line and an observation block are read at all, so any
    // other value would leave the rest of the file without a definite structure.
    if (dc.IFVC1 != 0 && dc.IFVC1 != 1) Refuse(line, "IFVC1", std::to_string(dc.IFVC1) + " is neither 0 nor 1.");
    if (dc.IFVC2 != 0 && dc.IFVC2 != 1) Refuse(line, "IFVC2", std::to_string(dc.IFVC2) + " is neither 0 nor 1.");
    // Light curve i is stored in row i + 2, so five of them fill rows 3 to 7, the last that the
    // curve tables use here.
    if (dc.NLC > 5)
      throw FileError(err::SubscriptOutOfRange, Where(line, "NLC: " + std::to_string(dc.NLC) + " light curves (at most 5)"));
    if (dc.NLC < 0) Refuse(line, "NLC", std::to_string(dc.NLC) + " light curves.");
    // NPPL is the step of the observation loop below and the divisor in ObsEnd when the file is
    // saved again, so zero or a negative count cannot be let through.
    if (dc.NPPL < 1) Refuse(line, "NPPL", std::to_string(dc.NPPL) + " observations per line (at least 1).");
  }

  // Lines 7 to 11, field by field.
  {
    int current = 0;
    const std::string* s = nullptr;
    int line = 0;
    for (const HeaderField& f : HeaderFields()) {
      // One line carries many table entries. It is fetched when its first entry comes up, and the
      // pointer then serves the others of that line.
      if (f.line != current) {
        current = f.line;
        s = &headerLine(f.line);
        line = in.line();
      }
      const int from = old ? f.oldFrom : f.from, to = old ? f.oldTo : f.to;
      // The old layout has no Text4. Its variable in `out` stays at the default, and
      // ApplyDCIContents skips the same entry, so the Store keeps the value it had.
      if (from == 0) continue;
      std::string piece = CutColumns(*s, from, to);
      const char* name = VariableName(f);
      if (f.conv == Conv::Integer) {
        int16 v = ToInteger(piece, line, name);
        if (f.listItems) {
          // The file holds the parameter's value and the list counts entries from 0, so the list's
          // offset lies between them. Position -1 is accepted and means no selection.
          int pos = ListPosition(f, v);
          // One below the list leaves it without a selection; further out
          // the list cannot show the value.
          if (pos < -1 || pos >= f.listItems)
            throw FileError(err::InvalidFileFormat, Where(line, std::string(name) + ": " + std::to_string(v) + " is not in its list"));
        }
        *IntVar(out.mp, f.control) = v;
      } else {
        // Old-layout A and RM are plain numbers; NumberValue reads a D
        // exponent either way.
        bool dexp = f.conv == Conv::DNumber;
        *DoubleVar(out.mp, f.control) = ToNumber(piece, dexp, line, name) * f.scale;
      }
    }
  }

  // The data-set lines.
  const DCSwitches& dc = out.dc;
  int k = 11;
  // Reads the line of one curve into its row. RV lines have neither third light nor noise, which
  // moves their later columns to the left, and the two layouts differ in order as well as in
  // width: the old one begins with the wavelength and has no band.
  auto curveLine = [&](int row, bool rv) {
    ++k;
    const std::string& s = headerLine(k);
    const int line = in.line();
    DCICurveLine& c = out.curves[static_cast<size_t>(row)];
    const std::string tag = rv ? "RV curve " + std::to_string(row) : "light curve " + std::to_string(row - 2);
    auto num = [&](int a, int b, const char* what, bool dexp = false) {
      return ToNumber(CutColumns(s, a, b), dexp, line, tag + " " + what);
    };
    if (!old) {
      c.band = ToInteger(CutColumns(s, 1, 3), line, tag + " band");
      c.L1 = num(4, 13, "L1");
      c.L2 = num(14, 23, "L2");
      c.X1 = num(24, 30, "x1");
      c.X2 = num(31, 37, "x2");
      c.Y1 = num(38, 44, "y1");
      c.Y2 = num(45, 51, "y2");
      if (rv) {
        // The field is written with an exponent although opsf is an integer, so it is read as a
        // number first and then rounded: 1.000D+01 gives 10.
        c.Opsf = ToInteger(num(52, 61, "opsf", true), line, tag + " opsf");
        c.Sigma = num(62, 73, "sigma", true);
        c.Wavelength = num(74, 83, "wavelength");
        // The name is whatever follows the wavelength, which ends in column 83. The writer puts
        // one blank before the name, and that is dropped here. The length test keeps substr within
        // the line when no name follows.
        if (s.size() > 83) c.file = DropLeadingBlanks(s.substr(83));
      } else {
        c.EL3 = num(52, 59, "third light");
        c.Opsf = ToInteger(num(60, 69, "opsf", true), line, tag + " opsf");
        c.Noise = ToInteger(CutColumns(s, 70, 71), line, tag + " noise");
        c.Sigma = num(72, 83, "sigma", true);
        c.Wavelength = num(84, 93, "wavelength");
        // Third light and noise take ten columns together, so the name starts ten columns later
        // than on an RV line.
        if (s.size() > 93) c.file = DropLeadingBlanks(s.substr(93));
      }
    } else {
      c.Wavelength = num(1, 9, "wavelength");
      c.L1 = num(10, 19, "L1");
      c.L2 = num(20, 29, "L2");
      c.X1 = num(30, 35, "x1");
      c.X2 = num(36, 41, "x2");
      c.Y1 = num(42, 47, "y1");
      c.Y2 = num(48, 53, "y2");
      if (rv) {
        c.Opsf = ToInteger(num(54, 63, "opsf", true), line, tag + " opsf");
        c.Sigma = num(64, 75, "sigma", true);
        if (s.size() > 75) c.file = DropLeadingBlanks(s.substr(75));
      } else {
        c.EL3 = num(54, 61, "third light");
        c.Opsf = ToInteger(num(62, 71, "opsf", true), line, tag + " opsf");
        c.Noise = ToInteger(CutColumns(s, 72, 73), line, tag + " noise");
        c.Sigma = num(74, 85, "sigma", true);
        if (s.size() > 86) c.file = s.substr(86);
      }
    }
    if (!c.file.empty() && HasControlChar(c.file))
      Refuse(line, tag + " file name", "it holds a control character.");
    // Marks the row as read from this file. ApplyDCIContents leaves unmarked rows of the Store
    // untouched.
    out.present[static_cast<size_t>(row)] = true;
  };
  if (dc.IFVC1 == 1) curveLine(1, true);
  if (dc.IFVC2 == 1) curveLine(2, true);
  for (int i = 1; i <= dc.NLC; ++i) curveLine(i + 2, false);
  // Tells ApplyDCIContents how many entries of inputLine were filled. It ranges from 11 without
  // any curve to 18.
  out.lineCount = k;

  // The spots of both stars, each list ended by "300.".
  for (int star = 1; star <= 2; ++star) {
    // Spots are numbered from 1, so n is both the count so far and the index of the spot being
    // read. A star without spots still needs its "300." line, since that is what moves the reader
    // on to the next list.
    int n = 0;
    const std::string what = "\"300.\" line after the spots of star " + std::to_string(star);
    for (;;) {
      std::string raw = in.Next(what.c_str());
      // Tested before the limit below, so that the end line after ten spots is not mistaken for an
      // eleventh.
      if (StartsWith(DropLeadingBlanks(raw), "300.")) break;
      ++n;
      const int line = in.line();
      if (n > 10)
        throw FileError(err::SubscriptOutOfRange, Where(line, "an 11th spot of star " + std::to_string(star)));
      std::string s = AlignItemFirstField(raw, 9);
      const std::string tag = "spot " + std::to_string(n) + " of star " + std::to_string(star);
      out.spots.SpotLatitude[star][n] = ToNumber(CutColumns(s, 1, 9), false, line, tag + " latitude");
      out.spots.SpotLongitude[star][n] = ToNumber(CutColumns(s, 10, 18), false, line, tag + " longitude");
      out.spots.SpotRadius[star][n] = ToNumber(CutColumns(s, 19, 27), false, line, tag + " radius");
      out.spots.SpotTempFactor[star][n] = ToNumber(CutColumns(s, 28, 36), false, line, tag + " temperature factor");
    }
    (star == 1 ? out.spots.NumSpots1 : out.spots.NumSpots2) = static_cast<int16>(n);
  }
  out.spots.SpotCount = static_cast<int16>(out.spots.NumSpots1 + out.spots.NumSpots2);

  // Up to and including the "150." line.
  while (!StartsWith(DropLeadingBlanks(in.Next("\"150.\" line")), "150.")) {
  }

  // The observation blocks, in the order of the data-set lines.
  const int width = old ? 27 : 28;
  const int valueEnd = 22, weightEnd = old ? 27 : 28;
  // Reads the observations of one row up to their end marker. Blocks carry no name in the file, so
  // the calls below must follow the same order as the calls of curveLine, or data would land in
  // the wrong curve.
  auto block = [&](int row) {
    DCIObsBlock& b = out.blocks[static_cast<size_t>(row)];
    const std::string tag = row <= 2 ? "observations of RV curve " + std::to_string(row)
                                     : "observations of light curve " + std::to_string(row - 2);
    const std::string what = "end marker of the " + tag;
    // The index of the next observation to read, so c - 1 places have been taken so far, with
    // those that merely fill up the last line included.
    int c = 1;
    for (;;) {
      std::string raw = in.Next(what.c_str());
      const int line = in.line();
      int64_t v = 0;
      // Every line is tried as a marker before it is cut into numbers. A failure means the leading
      // characters do not fit a 32-bit integer, which neither a marker nor an accepted time may
      // do.
      if (!MarkerValue(raw, v)) throw FileError(err::Overflow, Where(line, tag));
      if (v < -1000) {
        // Undoes the writer's formula to get the true count out of the marker. With 5 observations
        // at 3 per line, two lines were read and c is 7. The marker is -10002, and 7 - 3 - 10001 +
        // 10002 gives 5, so the sixth place was filling.
        const int64_t n = static_cast<int64_t>(c) - dc.NPPL - 10001 - v;
        // -1 with no data line: the marker written for a data set whose
        // observation file had a shape the loader does not read.
        if (n == -1 && c == 1) {
          b.count = 0;
          b.unreadShape = true;
          return;
        }
        // The marker may claim fewer observations than were read, because of the filling, but not
        // more. The vectors keep the filling and `count` tells how many entries are real.
        if (n < 0 || n > c - 1)
          Refuse(line, "end marker of the " + tag,
                 "it gives " + std::to_string(n) + " observations for " + std::to_string(c - 1) + " read.");
        b.count = static_cast<int16>(n);
        return;
      }
      // Cut at the columns the writer wrote, as the DC program reads them:
      // re-aligning the first field would shift the whole line when a short
      // phase and a value that fills its field touch.
      const std::string& s = raw;
      for (int j = 1; j <= dc.NPPL; ++j) {
        const int index = c + j - 1;
        // Filling places count towards the limit too, which is why DCIWriteProblem tests the
        // rounded-up number and not only the true one.
        if (index > ObservationData::kMaxPoints)
          throw FileError(err::SubscriptOutOfRange, Where(line, tag + ": more than 9000"));
        const int sc = width * (j - 1);
        b.time.push_back(ToNumber(CutColumns(s, sc + 1, sc + 14), false, line, tag));
        b.value.push_back(ToNumber(CutColumns(s, sc + 15, sc + valueEnd), false, line, tag));
        b.weight.push_back(ToNumber(CutColumns(s, sc + 23, sc + weightEnd), false, line, tag));
      }
      c += dc.NPPL;
    }
  };
  if (dc.IFVC1 == 1) block(1);
  if (dc.IFVC2 == 1) block(2);
  for (int i = 1; i <= dc.NLC; ++i) block(i + 2);
}

// Four characters are taken as the extension, dot included: ".dci" is refused and "a.dci" passes.
// ApplyDCIContents cuts the same four off to make the output name.
bool NameTooShort(const std::string& name) { return name.size() <= 4; }

std::string NameTooShortMessage(const std::string& name) {
  return "Sorry, \"" + name + "\" is not a DC input file name: it needs a name before its four-character extension.";
}

// ---- Writing ----------------------------------------------------------------

std::string Keys(const Store& s, int from, int to) {
  std::string t;
  for (int k = from; k <= to; ++k) t += s.adjust.AdjustKeys[static_cast<size_t>(k)];
  return t;
}

std::string FF(double x, int16 w, int16 d) { return FormatFixed(x, w, d); }
std::string FD(double x, int16 w, int16 d) { return FormatDExpV(x, w, d); }
std::string PI(int16 n, int16 w) { return PadInt(n, w, " "); }

// The number of places the written lines take up. With 3 per line, 5 observations give (4 / 3 + 1)
// * 3 = 6, and 6 stay 6. `nppl` must be at least 1.
int16 ObsEnd(int n, int nppl) {
  // n rounded up to a multiple of NPPL; 0 for no observation.
  if (n <= 0) return 0;
  return static_cast<int16>(((n - 1) / nppl + 1) * nppl);
}

// The order of the writer's curve lines and of its observation blocks. It must match the order in
// which ReadLayout calls curveLine and block. The bound of 5 keeps the rows inside the tables
// whatever NLC holds.
std::vector<int> PresentRows(const DCSwitches& dc) {
  std::vector<int> rows;
  if (dc.IFVC1 == 1) rows.push_back(1);
  if (dc.IFVC2 == 1) rows.push_back(2);
  for (int i = 1; i <= dc.NLC && i <= 5; ++i) rows.push_back(i + 2);
  return rows;
}

std::string RowName(int row) {
  return row <= 2 ? "RV curve " + std::to_string(row) : "light curve " + std::to_string(row - 2);
}

// A number the writer puts into a field of the given form.
struct Real {
  const char* name;
  double v;
  FieldForm form;
};

// The first of the fields that its form cannot give back, named "the <name>
// of <of>" (the name alone when `of` is empty); empty when all fit.
std::string FieldsProblem(std::span<const Real> fields, const std::string& of) {
  // FileFieldProblem answers with an empty text when the value fits its form. The first failure
  // ends the search, so the order of the array decides which field the user is told about.
  for (const Real& f : fields) {
    std::string why = FileFieldProblem(of.empty() ? std::string(f.name) : "the " + std::string(f.name) + " of " + of,
                                       f.v, f.form);
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace

// ---- Writer -------------------------------------------------------------------

std::string DCIWriteProblem(const Store& s, double isym, double mh) {
  // Returns the first reason why the file could not be written and read back, or an empty text. It
  // changes nothing. The counts are tested first because the later loops index tables by them and
  // divide by NPPL. ISYM and [M/H] arrive as arguments, since WriteDCIFile stores them only after
  // this check has passed.
  const DCSwitches& dc = s.dc;
  const ModelParameters& mp = s.mp;
  if (dc.IFVC1 != 0 && dc.IFVC1 != 1) return "IFVC1 is " + std::to_string(dc.IFVC1) + " (0 or 1).";
  if (dc.IFVC2 != 0 && dc.IFVC2 != 1) return "IFVC2 is " + std::to_string(dc.IFVC2) + " (0 or 1).";
  if (dc.NLC < 0 || dc.NLC > 5) return "the number of light curves is " + std::to_string(dc.NLC) + " (0 to 5).";
  if (dc.NPPL < 1) return "NPPL is " + std::to_string(dc.NPPL) + " (at least 1 observation per line).";
  if (s.spots.NumSpots1 < 0 || s.spots.NumSpots1 > 10)
    return "star 1 has " + std::to_string(s.spots.NumSpots1) + " spots (at most 10).";
  if (s.spots.NumSpots2 < 0 || s.spots.NumSpots2 > 10)
    return "star 2 has " + std::to_string(s.spots.NumSpots2) + " spots (at most 10).";

  // Must come before the result is dereferenced for the table of integers below, and WriteDCIFile
  // relies on it again when it stores ISYM.
  if (!RoundInt16(isym)) return "the ISYM field (" + GeneralText(isym) + ") is outside -32768 to 32767.";
  if (!FixedFieldHolds(mh, 7, 2))
    return "the [M/H] field (" + GeneralText(mh) + ") is not a number its F7.2 field can hold.";
  if (mp.RM < 0) return "the mass ratio M2/M1 is negative.";

  for (int k = 1; k <= 35; ++k) {
    if (k == 30) continue;
    const std::string& key = s.adjust.AdjustKeys[static_cast<size_t>(k)];
    if (key != "0" && key != "1") return "adjustment key " + std::to_string(k) + " is \"" + key + "\" (0 or 1).";
  }

  // Integers and their field widths.
  struct IntField { const char* name; int value; int width; };
  const int16 isym16 = *RoundInt16(isym);
  const IntField ints[] = {
      {"IFDER", dc.IFDER, 1}, {"IFM", dc.IFM, 1}, {"IFR", dc.IFR, 1},
      {"spot A star", s.spots.SpotAStar, 3}, {"spot A number", s.spots.SpotANumber, 3},
      {"spot B star", s.spots.SpotBStar, 3}, {"spot B number", s.spots.SpotBNumber, 3},
      {"KO", dc.KO, 2}, {"KDISK", dc.KDISK, 2}, {"ISYM", isym16, 2}, {"NPPL", dc.NPPL, 2},
      {"NREF", mp.NREF, 1}, {"MREF", mp.MREF, 1}, {"IFSMV1", mp.IFSMV1, 1}, {"IFSMV2", mp.IFSMV2, 1},
      {"ICOR1", mp.ICOR1, 1}, {"ICOR2", mp.ICOR2, 1}, {"LD", mp.LD, 1}, {"JDPHS", mp.JDPHS, 1},
      {"MODE", mp.MODE, 2}, {"IPB", mp.IPB, 2}, {"IFAT1", mp.IFAT1, 2}, {"IFAT2", mp.IFAT2, 2},
      {"N1", mp.N1, 3}, {"N2", mp.N2, 3}, {"N1L", mp.N1L, 3}, {"N2L", mp.N2L, 3},
  };
  for (const IntField& f : ints)
    if (PadInt(static_cast<int16>(f.value), static_cast<int16>(f.width), " ").size() > static_cast<size_t>(f.width))
      return std::string(f.name) + " (" + std::to_string(f.value) + ") does not fit its " + std::to_string(f.width) +
             "-column field.";

  // Every number must read back from its field: a decimal field cannot
  // take a value it would write in exponent form or cut into another
  // number, and an exponent field cannot take a text wider than itself.
  using forms::D;
  using forms::F;
  for (int k = 1; k <= 27; ++k) {
    std::string why = FileFieldProblem("increment DEL" + std::to_string(k), s.inc.DEL[static_cast<size_t>(k)], D(8, 2));
    if (!why.empty()) return why;
  }
  // These forms repeat the widths and decimals used in FormatDCIFile and have to be changed
  // together with them. The temperatures are tested after the division by 10000, as they are
  // written.
  const Real reals[] = {
      {"the Marquardt lambda", dc.XLAMDA, D(10, 3)},
      {"HJD0", mp.HJD0, F(15, 6)}, {"PERIOD", mp.PERIOD, D(17, 10)}, {"dP/dt", mp.DPDT, D(14, 6)},
      {"PSHIFT", mp.PSHIFT, F(10, 4)}, {"PER", mp.PER, F(13, 6)}, {"dPer/dt", mp.DPERDT, D(12, 5)},
      {"THE", mp.THE, F(8, 5)}, {"VUNIT", mp.VUNIT, F(9, 3)}, {"E", mp.E, F(6, 5)}, {"A", mp.A, D(13, 6)},
      {"F1", mp.F1, F(10, 4)}, {"F2", mp.F2, F(10, 4)}, {"VGA", mp.VGA, F(10, 4)}, {"XINCL", mp.XINCL, F(9, 3)},
      {"g1", mp.GR1, F(7, 3)}, {"g2", mp.GR2, F(7, 3)}, {"T1", mp.TAVH / 10000, F(7, 4)},
      {"T2", mp.TAVC / 10000, F(8, 4)}, {"Alb.1", mp.ALB1, F(7, 3)}, {"Alb.2", mp.ALB2, F(7, 3)},
      {"potential 1", mp.Potential1, D(13, 6)}, {"potential 2", mp.Potential2, D(13, 6)},
      {"M2/M1", mp.RM, D(13, 6)}, {"x1(bol)", mp.XBOL1, F(7, 3)}, {"x2(bol)", mp.XBOL2, F(7, 3)},
      {"y1(bol)", mp.YBOL1, F(7, 3)}, {"y2(bol)", mp.YBOL2, F(7, 3)},
  };
  if (std::string why = FieldsProblem(reals, ""); !why.empty()) return why;
  // A load shows lines 8 to 11 in the main window, and a save from there
  // writes what the fields show.
  for (const HeaderField& f : HeaderFields()) {
    // Integers were tested against their file columns above.
    if (f.conv == Conv::Integer) continue;
    // mp.MH does not yet hold the number from the field at this point, so the argument is tested
    // in its place.
    const double v = std::string_view(f.control) == "Text4" ? mh : *DoubleVar(mp, f.control);
    std::string why = ShownFieldProblem(VariableName(f), v, f.disp);
    if (!why.empty()) return why;
  }

  for (int row : PresentRows(dc)) {
    const CurveSettings& c = s.curves;
    const size_t r = static_cast<size_t>(row);
    const std::string tag = RowName(row);
    if (PadInt(c.CurveBand[r], 3, " ").size() > 3) return "the band of " + tag + " does not fit its 3-column field.";
    // RV lines have no el3 column, so a zero stands in for it there and the stored value cannot
    // cause a refusal.
    const Real vals[] = {{"L1", c.CurveL1[r], F(10, 5)},     {"L2", c.CurveL2[r], F(10, 5)},
                         {"x1", c.CurveX1[r], F(7, 3)},      {"x2", c.CurveX2[r], F(7, 3)},
                         {"y1", c.CurveY1[r], F(7, 3)},      {"y2", c.CurveY2[r], F(7, 3)},
                         {"el3", row >= 3 ? c.CurveEL3[r] : 0, F(8, 4)},
                         {"opsf", c.CurveOpsf[r], D(10, 3)}, {"sigma", c.CurveSigma[r], D(12, 5)},
                         {"wavelength", c.CurveWavelength[r], F(10, 6)}};
    if (std::string why = FieldsProblem(vals, tag); !why.empty()) return why;
    // The reader takes opsf back as a 16-bit integer, from the three digits
    // its field keeps.
    const std::string opsf = FD(c.CurveOpsf[r], 10, 3);
    // A value within range can leave it through the rounding: 32767 kept to three digits is 32800,
    // which the reader would refuse.
    if (!RoundInt16(NumberValue(opsf)))
      return "the opsf of " + tag + " (" + GeneralText(c.CurveOpsf[r]) + ") would be written as \"" + Trim(opsf) +
             "\", which is outside -32768 to 32767.";
    if (row >= 3) {
      // FormatDCIFile dereferences the same rounding without a test, so a value outside 16 bits
      // has to be stopped here.
      std::optional<int16> noise = RoundInt16(c.CurveNoise[r]);
      if (!noise || PadInt(*noise, 2, " ").size() > 2) return "the noise switch of " + tag + " does not fit its field.";
    }
    const std::string& file = c.CurveFile[r];
    if (!file.empty() && !IsValidObservationFileName(file))
      return "the observation file name of " + tag + " (\"" + file +
             "\") holds a comma or a control character, which the file could not give back.";
    const int n = s.obs.NPoints[r];
    if (n < 0 || n > ObservationData::kMaxPoints)
      return tag + " has " + std::to_string(n) + " observations (0 to 9000).";
    // The filling can pass the limit when the true count does not. NPPL has been held to two
    // columns above, so the rounded number also stays well within ObsEnd's 16-bit result.
    if (ObsEnd(n, dc.NPPL) > ObservationData::kMaxPoints)
      return "the " + std::to_string(n) + " observations of " + tag + " with " + std::to_string(dc.NPPL) +
             " to a line need more than 9000 places.";
    for (int i = 1; i <= n; ++i) {
      const size_t ii = static_cast<size_t>(i);
      const double t = s.obs.ObsTime[r][ii], v = s.obs.ObsValue[r][ii], w = s.obs.ObsWeight[r][ii];
      const std::string obs = "observation " + std::to_string(i) + " of " + tag;
      // A plain yes or no for the usual case. The named fields and their message are put together
      // only for an observation that fails.
      if (!FixedFieldHolds(t, 14, 5) || !FixedFieldHolds(v, 8, 4) || !FixedFieldHolds(w, 6, 2)) {
        const Real parts[] = {{"time", t, F(14, 5)}, {"value", v, F(8, 4)}, {"weight", w, F(6, 2)}};
        if (std::string why = FieldsProblem(parts, obs); !why.empty()) return why;
      }
      // A line that begins like an end marker would end the block there.
      int64_t marker = 0;
      // The reader looks for a marker at the beginning of a line. With 3 per line those are
      // observations 1, 4, 7 and so on. There the line is put through the reader's own MarkerValue
      // as it would be written, because nine characters can reach past a short time into the
      // value: -0.50000 has just eight.
      const bool lineStart = (i - 1) % dc.NPPL == 0;
      // Only a negative time can begin like one: a positive line's first nine
      // characters read as a number of at most nine digits.
      if (t <= -1000 ||
          (lineStart && t < 0 && (!MarkerValue(FF(t, 14, 5) + FF(v, 8, 4) + FF(w, 6, 2), marker) || marker < -1000)))
        return "the time of " + obs + " (" + GeneralText(t) +
               ") would end its block: a DC input file reserves times of -1000 and below for the end markers "
               "of its observation blocks.";
    }
  }
  for (int star = 1; star <= 2; ++star) {
    const int n = star == 1 ? s.spots.NumSpots1 : s.spots.NumSpots2;
    for (int k = 1; k <= n; ++k) {
      const std::string spot = "spot " + std::to_string(k) + " of star " + std::to_string(star);
      const Real parts[] = {{"latitude", s.spots.SpotLatitude[star][k], F(9, 5)},
                            {"longitude", s.spots.SpotLongitude[star][k], F(9, 5)},
                            {"radius", s.spots.SpotRadius[star][k], F(9, 5)},
                            {"temperature factor", s.spots.SpotTempFactor[star][k], F(9, 5)}};
      if (std::string why = FieldsProblem(parts, spot); !why.empty()) return why;
    }
  }
  return {};
}

// Builds the lines of the file in order and expects a Store that DCIWriteProblem has accepted,
// since it formats, divides and dereferences without further tests. The Store is not constant
// here: DCILines receives the header lines, and unused observation places are set to zero.
std::vector<std::string> FormatDCIFile(Store& s) {
  const DCSwitches& dc = s.dc;
  const ModelParameters& mp = s.mp;
  std::array<std::string, 21>& L = s.DCILines;
  const auto& del = s.inc.DEL;

  L[1].clear();
  for (int k = 1; k <= 8; ++k) L[1] += FD(del[static_cast<size_t>(k)], 8, 2);
  L[2].clear();
  for (int k = 9; k <= 18; ++k) L[2] += FD(del[static_cast<size_t>(k)], 8, 2);
  L[3].clear();
  for (int k = 19; k <= 27; ++k) L[3] += FD(del[static_cast<size_t>(k)], 8, 2);

  // Key 30 has no parameter: always "1".
  L[4] = " " + Keys(s, 1, 4) + " " + Keys(s, 5, 8) + " " + Keys(s, 9, 15) + " " + Keys(s, 16, 20) + " " +
         Keys(s, 21, 25) + " " + Keys(s, 26, 29) + "1" + " " + Keys(s, 31, 35) + " " + PI(dc.IFDER, 1) + " " +
         PI(dc.IFM, 1) + " " + PI(dc.IFR, 1) + FD(dc.XLAMDA, 10, 3);
  L[5] = PI(s.spots.SpotAStar, 3) + PI(s.spots.SpotANumber, 3) + PI(s.spots.SpotBStar, 3) +
         PI(s.spots.SpotBNumber, 3);
  L[6] = PI(dc.IFVC1, 1) + " " + PI(dc.IFVC2, 1) + " " + PI(dc.NLC, 2) + PI(dc.KO, 2) + PI(dc.KDISK, 2) +
         PI(dc.ISYM, 2) + PI(dc.NPPL, 2);
  L[7] = PI(mp.NREF, 1) + " " + PI(mp.MREF, 1) + " " + PI(mp.IFSMV1, 1) + " " + PI(mp.IFSMV2, 1) + " " +
         PI(mp.ICOR1, 1) + " " + PI(mp.ICOR2, 1) + " " + PI(mp.LD, 1) + " ";
  // Widths of 1, 15, 17, 14 and 10 follow one another without blanks, which gives the columns 1, 2
  // to 16, 17 to 33, 34 to 47 and 48 to 57 of the header table.
  L[8] = PadInt(mp.JDPHS, 1, "") + FF(mp.HJD0, 15, 6) + FD(mp.PERIOD, 17, 10) + FD(mp.DPDT, 14, 6) +
         FF(mp.PSHIFT, 10, 4);
  L[9] = PI(mp.MODE, 2) + PI(mp.IPB, 2) + PI(mp.IFAT1, 2) + PI(mp.IFAT2, 2) + PI(mp.N1, 3) + PI(mp.N2, 3) +
         PI(mp.N1L, 3) + PI(mp.N2L, 3) + FF(mp.PER, 13, 6) + FD(mp.DPERDT, 12, 5) + FF(mp.THE, 8, 5) +
         FF(mp.VUNIT, 9, 3);
  // E has six columns with five decimals, which leaves no room for a digit before the point: 0.1
  // takes the form .10000. The whole line is 79 columns wide, and CheckDCIFormat recognises the
  // current layout by that.
  L[10] = FF(mp.E, 6, 5) + FD(mp.A, 13, 6) + FF(mp.F1, 10, 4) + FF(mp.F2, 10, 4) + FF(mp.VGA, 10, 4) +
          FF(mp.XINCL, 9, 3) + FF(mp.GR1, 7, 3) + FF(mp.GR2, 7, 3) + FF(mp.MH, 7, 2);
  // Temperatures go out in units of 10000, so 5800 is written as 0.5800. The reader's scale factor
  // reverses this.
  L[11] = FF(mp.TAVH / 10000, 7, 4) + FF(mp.TAVC / 10000, 8, 4) + FF(mp.ALB1, 7, 3) + FF(mp.ALB2, 7, 3) +
          FD(mp.Potential1, 13, 6) + FD(mp.Potential2, 13, 6) + FD(mp.RM, 13, 6) + FF(mp.XBOL1, 7, 3) +
          FF(mp.XBOL2, 7, 3) + FF(mp.YBOL1, 7, 3) + FF(mp.YBOL2, 7, 3);

  const std::vector<int> rows = PresentRows(dc);
  const CurveSettings& c = s.curves;
  int k = 11;
  for (int row : rows) {
    const size_t r = static_cast<size_t>(row);
    // The band and six coefficients fill columns 1 to 51 on both kinds of line. After that an RV
    // line has opsf and sigma, while a light curve has third light, opsf, noise and sigma.
    std::string t = PI(c.CurveBand[r], 3) + FF(c.CurveL1[r], 10, 5) + FF(c.CurveL2[r], 10, 5) +
                    FF(c.CurveX1[r], 7, 3) + FF(c.CurveX2[r], 7, 3) + FF(c.CurveY1[r], 7, 3) + FF(c.CurveY2[r], 7, 3);
    if (row <= 2)
      t += FD(c.CurveOpsf[r], 10, 3) + FD(c.CurveSigma[r], 12, 5);
    else
      t += FF(c.CurveEL3[r], 8, 4) + FD(c.CurveOpsf[r], 10, 3) + PI(*RoundInt16(c.CurveNoise[r]), 2) +
           FD(c.CurveSigma[r], 12, 5);
    t += FF(c.CurveWavelength[r], 10, 6) + " " + c.CurveFile[r];
    L[static_cast<size_t>(++k)] = t;
  }

  // Entry 0 is unused, and entries above k may still hold curve lines of an earlier save with more
  // curves, so just 1 to k are copied.
  std::vector<std::string> out(L.begin() + 1, L.begin() + k + 1);
  const SpotTable& sp = s.spots;
  for (int star = 1; star <= 2; ++star) {
    const int n = star == 1 ? sp.NumSpots1 : sp.NumSpots2;
    for (int j = 1; j <= n; ++j)
      out.push_back(FF(sp.SpotLatitude[star][j], 9, 5) + FF(sp.SpotLongitude[star][j], 9, 5) +
                    FF(sp.SpotRadius[star][j], 9, 5) + FF(sp.SpotTempFactor[star][j], 9, 5));
    // Written for a star without spots as well, because the reader expects two ended lists.
    out.push_back("300.");
  }
  out.push_back("150.");

  ObservationData& o = s.obs;
  const int nppl = dc.NPPL;
  for (int row : rows) {
    const size_t r = static_cast<size_t>(row);
    const int n = o.NPoints[r];
    const int end = ObsEnd(n, nppl);
    // The last line's unused triplets are written, and kept, as zeros.
    for (int i = n + 1; i <= end; ++i) {
      o.ObsTime[r][static_cast<size_t>(i)] = 0;
      o.ObsValue[r][static_cast<size_t>(i)] = 0;
      o.ObsWeight[r][static_cast<size_t>(i)] = 0;
    }
    // `end` is a multiple of nppl, so the inner loop never runs past the places filled with zeros
    // above. With no observation `end` is 0, no data line is written and the marker stands alone.
    for (int j = 1; j <= end; j += nppl) {
      std::string line;
      for (int i = j; i < j + nppl; ++i) {
        const size_t ii = static_cast<size_t>(i);
        line += FF(o.ObsTime[r][ii], 14, 5) + FF(o.ObsValue[r][ii], 8, 4) + FF(o.ObsWeight[r][ii], 6, 2);
      }
      out.push_back(line);
    }
    // Encodes the count together with the filling of the last line. For 5 observations at 3 per
    // line `end` is 6 and the marker is -(5 + 10000 + 3 - 6) = -10002. It lies below -1000, the
    // bound by which the reader tells a marker from data.
    const int v = -(n + 10000 + nppl - end);
    out.push_back("  " + std::to_string(v) + ".");
  }
  return out;
}

// Saves in steps that can each end it: the two fields must be numbers, DCIWriteProblem must find
// nothing, CheckPotentials must agree and the disk must take the file. A message is shown in each
// of these cases and false is returned. Fields, file name and mode are changed after the write has
// succeeded.
bool WriteDCIFile(App& app, const std::string& folder, const std::string& name) {
  Store& s = app.s;
  // ISYM and [M/H] from their fields: what code wrote there stands for the
  // value it was written from; a typed text must be a number.
  const BoxNumber isym = app.main.Number("Text1"), mh = app.main.Number("Text4");
  for (const auto& [n, control, label] : {std::tuple(isym, "Text1", "ISYM"), std::tuple(mh, "Text4", "[M/H]")})
    if (!n.ok()) {
      app.Message(BoxNumberProblem(label, app.main.Text(control), n));
      return false;
    }
  const std::string why = DCIWriteProblem(s, isym.value, mh.value);
  if (!why.empty()) {
    app.Message("Sorry, the DC input file was not written: " + why);
    return false;
  }
  // The check changes nothing: what MODE 4 to 6 set is applied once the
  // file is written, so a refused or failed save leaves the model as it was.
  std::vector<PotentialSet> sets;
  // Runs after DCIWriteProblem, which has refused a negative mass ratio by then. `sets` comes back
  // with the potentials that modes 4 to 6 want at the inner critical value.
  if (!CheckPotentials(app, s.mp, true, sets)) return false;
  ModelParameters& mp = s.mp;
  // FormatDCIFile takes its numbers from the Store, so the values to be saved are put there for a
  // while. This copy lets `restore` take back the potentials and [M/H] when the save fails, and
  // ISYM has a copy of its own.
  const ModelParameters mpBefore = mp;
  const int16 isymBefore = s.dc.ISYM;
  // The file holds a potential the check sets.
  for (const PotentialSet& p : sets) (p.star == 1 ? mp.Potential1 : mp.Potential2) = p.value;
  auto restore = [&] {
    s.dc.ISYM = isymBefore;
    mp = mpBefore;
    return false;
  };
  // Comparisons with a NaN are false, so RunPotentialCheck would let one pass as neither too low
  // nor too high.
  if (!std::isfinite(mp.Potential1) || !std::isfinite(mp.Potential2)) {
    app.Message("Sorry, the DC input file was not written: a potential is not a number.");
    return restore();
  }
  s.dc.ISYM = *RoundInt16(isym.value);
  mp.MH = mh.value;
  // Must follow the assignments above, or the file would hold the old potentials, ISYM and [M/H].
  std::vector<std::string> lines = FormatDCIFile(s);
  try {
    // A contour grid rewrites its working files for every DC run: they need
    // not wait for the disk (the grid's data file still does).
    WriteLinesAtomic(JoinPath(folder, name, s.files.StartDir), lines, "\r\n", false, LinkRule::WriteThrough,
                     s.ContourRunActive != kTrue);
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return restore();
  }
  // Now the fields get the potentials as well, and their change handling runs. Doing it earlier
  // would leave altered fields behind after a failed write.
  ApplyPotentialSets(app, sets);
  s.files.LCIFileName.clear();
  s.DCMode = kTrue;
  SetModeLayout(app, s.DCMode);
  // A save made from LC mode: the option, the run menu and the marks follow.
  ShowModeInStep(app);
  return true;
}

// ---- Readers --------------------------------------------------------------------

bool CheckDCIFormat(std::string_view text) {
  // True means the old layout. A text of fewer than ten lines, or one with a comma in them, throws
  // FileError, so callers must be ready to catch it.
  ItemCursor in(text);
  std::string tenth;
  for (int i = 1; i <= 10; ++i) tenth = in.Next(("line " + std::to_string(i)).c_str());
  // Line 10 is 79 columns wide in the current layout, 69 in the old one.
  return DropLeadingBlanks(tenth).size() < 75;
}

bool LooksLikeDCIText(const std::string& text) {
  const std::vector<std::string> lines = FirstLines(text, 10);
  if (lines.size() < 10) return false;
  for (size_t k = 0; k < 3; ++k)
    if (lines[k].find('.') == std::string::npos || lines[k].find_first_not_of("0123456789.+-DdEe ") != std::string::npos)
      return false;
  // Keys 1 to 4 and 5 to 8: two groups of four.
  std::istringstream keys(lines[3]);
  // Extraction skips the blanks, so the groups may stand anywhere on the line, unlike in
  // ReadLayout, which goes by columns.
  std::string group;
  for (int g = 0; g < 2; ++g)
    if (!(keys >> group) || group.size() != 4 || group.find_first_not_of("01") != std::string::npos) return false;
  return true;
}

void ReadDCIFile(std::string_view text, const DCIReadSetup& setup, DCIContents& out) {
  ReadLayout(text, setup, false, out);
}

void ReadOldDCIFile(std::string_view text, const DCIReadSetup& setup, DCIContents& out) {
  ReadLayout(text, setup, true, out);
}

// Copies accepted contents into the Store and the window, and has no way to refuse, so it must be
// given the result of a read that did not throw. DCIFileName must be set already, because the
// output file name is made from it.
void ApplyDCIContents(App& app, const DCIContents& c) {
  Store& s = app.s;
  FormModel& m = app.main;

  s.inc = c.inc;
  // Key 30 keeps the Store's own value, since the reader did not take it from the file.
  for (int k = 1; k <= 35; ++k)
    if (k != 30) s.adjust.AdjustKeys[static_cast<size_t>(k)] = c.keys[static_cast<size_t>(k)];
  s.adjust.NumAdjusted = static_cast<int16>(c.adjusted.size());
  // The Store counts from 1 and the vector from 0. Entries beyond NumAdjusted keep older numbers,
  // so NumAdjusted has to be respected when the list is used.
  for (size_t i = 0; i < c.adjusted.size(); ++i) s.adjust.AdjustedKeys[i + 1] = c.adjusted[i];
  s.dc.IFDER = c.dc.IFDER;
  s.dc.IFM = c.dc.IFM;
  s.dc.IFR = c.dc.IFR;
  s.dc.XLAMDA = c.dc.XLAMDA;
  s.spots.SpotAStar = c.SpotAStar;
  s.spots.SpotANumber = c.SpotANumber;
  s.spots.SpotBStar = c.SpotBStar;
  s.spots.SpotBNumber = c.SpotBNumber;

  s.dc.IFVC1 = c.dc.IFVC1;
  s.dc.IFVC2 = c.dc.IFVC2;
  s.dc.NLC = c.dc.NLC;
  s.dc.KO = c.dc.KO;
  s.dc.KDISK = c.dc.KDISK;
  s.dc.ISYM = c.dc.ISYM;
  m.SetNumberText("Text1", PadInt(s.dc.ISYM, 1, " "), s.dc.ISYM);
  s.dc.NPPL = c.dc.NPPL;
  // The second test overrides the first: a file with just the second RV curve gives 2, the number
  // of the last RV row in use.
  s.curves.NumRVCurves = 0;
  if (s.dc.IFVC1 == 1) s.curves.NumRVCurves = 1;
  if (s.dc.IFVC2 == 1) s.curves.NumRVCurves = 2;
  s.curves.NumLCCurves = s.dc.NLC;

  // Lines 7 to 11: each variable, then at once its field or list, whose
  // handler runs before the next field is taken.
  for (const HeaderField& f : HeaderFields()) {
    // The old file said nothing about this entry, so variable and field stay as they are.
    if (c.oldLayout && f.oldFrom == 0) continue;
    if (f.conv == Conv::Integer) {
      // The variable is set before its list or field, so that the handler started by the change
      // already finds the new value.
      const int16 v = *IntVar(c.mp, f.control);
      *IntVar(s.mp, f.control) = v;
      if (f.listItems)
        m.SetListIndex(f.control, ListPosition(f, v));
      else
        m.SetNumberText(f.control, FieldText(f.disp, v), v);
    } else {
      const double v = *DoubleVar(c.mp, f.control);
      *DoubleVar(s.mp, f.control) = v;
      // The field shows a short form; it keeps the file's value for the next save.
      m.SetNumberText(f.control, FieldText(c.oldLayout ? f.oldDisp : f.disp, v), v);
    }
  }

  CurveSettings& cs = s.curves;
  for (int row = 1; row <= 7; ++row) {
    const size_t r = static_cast<size_t>(row);
    // Curves the file does not contain keep their settings in the Store. IFVC1, IFVC2 and NLC tell
    // which rows are in use.
    if (!c.present[r]) continue;
    const DCICurveLine& l = c.curves[r];
    // The old layout has no band column, and storing the default would wipe out the band chosen
    // earlier.
    if (!c.oldLayout) cs.CurveBand[r] = l.band;
    cs.CurveL1[r] = l.L1;
    cs.CurveL2[r] = l.L2;
    cs.CurveX1[r] = l.X1;
    cs.CurveX2[r] = l.X2;
    cs.CurveY1[r] = l.Y1;
    cs.CurveY2[r] = l.Y2;
    if (row >= 3) {
      cs.CurveEL3[r] = l.EL3;
      cs.CurveNoise[r] = l.Noise;
    }
    cs.CurveOpsf[r] = l.Opsf;
    cs.CurveSigma[r] = l.Sigma;
    cs.CurveWavelength[r] = l.Wavelength;
    cs.CurveFile[r] = l.file;
  }

  for (int star = 1; star <= 2; ++star) {
    const int n = star == 1 ? c.spots.NumSpots1 : c.spots.NumSpots2;
    for (int k = 1; k <= n; ++k) {
      s.spots.SpotLatitude[star][k] = c.spots.SpotLatitude[star][k];
      s.spots.SpotLongitude[star][k] = c.spots.SpotLongitude[star][k];
      s.spots.SpotRadius[star][k] = c.spots.SpotRadius[star][k];
      s.spots.SpotTempFactor[star][k] = c.spots.SpotTempFactor[star][k];
    }
  }
  s.spots.NumSpots1 = c.spots.NumSpots1;
  s.spots.NumSpots2 = c.spots.NumSpots2;
  s.spots.SpotCount = c.spots.SpotCount;

  for (int row = 1; row <= 7; ++row) {
    const size_t r = static_cast<size_t>(row);
    if (!c.present[r]) continue;
    const DCIObsBlock& b = c.blocks[r];
    // Copies all places read, zeros of the last line included, and shifts from counting at 0 to
    // counting at 1. NPoints is what limits them: after a block of 5 at 3 per line, six places are
    // copied and NPoints is 5.
    for (size_t i = 0; i < b.time.size(); ++i) {
      s.obs.ObsTime[r][i + 1] = b.time[i];
      s.obs.ObsValue[r][i + 1] = b.value[i];
      s.obs.ObsWeight[r][i + 1] = b.weight[i];
    }
    s.obs.NPoints[r] = b.count;
  }
  for (int k = 1; k <= c.lineCount; ++k) s.InputLine[static_cast<size_t>(k)] = c.inputLine[static_cast<size_t>(k)];

  m.ClearOption("Option1");
  m.SelectOption("Option2");

  const std::string& name = s.files.DCIFileName;
  // "a.dci" gives "a.dco". The length test covers a shorter name, which the two loading functions
  // refuse before they get here.
  s.files.DCOFileName = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0) + ".dco";

  // Takes an albedo from about 1 up to, but not including, about 2 as radiative. The small
  // addition lets 0.99999995 count as 1, while 0.5 gives 0 and therefore convective.
  const bool rad1 = std::floor(s.mp.ALB1 + 1e-7) == 1.0;
  const bool rad2 = std::floor(s.mp.ALB2 + 1e-7) == 1.0;
  s.Star1Radiative = rad1 ? kTrue : kFalse;
  m.SetMenuChecked("Star1Rad", rad1);
  m.SetMenuChecked("Star1Conv", !rad1);
  s.Star2Radiative = rad2 ? kTrue : kFalse;
  m.SetMenuChecked("Star2Rad", rad2);
  m.SetMenuChecked("Star2Conv", !rad2);

  s.DCMode = kTrue;
  SetModeLayout(app, s.DCMode);
  InitPrevParms(app);
  s.files.LCIFileName.clear();
  // The DC switch ran before the keys of this file were stored.
  ShowAdjustMarks(app, s.DCMode);
  // The file replaced everything the parameter dialogs show.
  app.RefillShownWindows(windowdata::Parameters);
}

namespace {

// After a load: the data sets whose block ended with the marker of an
// unread observation file now hold no observations; the user is told.
void ReportUnreadShapes(App& app, const DCIContents& c) {
  // Shows one message per affected curve. It runs after ApplyDCIContents, so the zero counts it
  // speaks of are already in the Store.
  for (int row = 1; row <= 7; ++row)
    if (c.present[static_cast<size_t>(row)] && c.blocks[static_cast<size_t>(row)].unreadShape)
      app.Message("The observations of " + RowName(row) + " in " + app.s.files.DCIFileName +
                  " end with the marker of an observation file that could not be read (-1 observations): " +
                  RowName(row) + " now holds no observations.  Load its observation file again before a DC run.");
}

}  // namespace

// Loads a named file of either layout. Reading and parsing finish before the Store is touched, so
// a file that is missing or refused leaves the current model in place. `oldLayout` may be null and
// is written only on success.
bool LoadDCIFile(App& app, const std::string& folder, const std::string& name, bool* oldLayout) {
  Store& s = app.s;
  if (NameTooShort(name)) {
    app.Message(NameTooShortMessage(name));
    return false;
  }
  DCIContents c;
  bool old = false;
  std::string text;
  try {
    text = ReadWholeFile(JoinPath(folder, name, s.files.StartDir));
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }
  try {
    // The layout has to be known first, because the width of the first fields differs between the
    // two. It stands inside the try block since the test itself throws on a short text.
    old = CheckDCIFormat(text);
    DCIReadSetup setup{old ? s.OldDCIFirstFieldWidth : s.DCIFirstFieldWidth, s.adjust.AdjustKeys[30]};
    if (old)
      ReadOldDCIFile(text, setup, c);
    else
      ReadDCIFile(text, setup, c);
  } catch (const FileError& e) {
    app.Message(e.what());
    return false;
  }
  // Set before ApplyDCIContents, which derives the output name from DCIFileName, and before
  // ReportUnreadShapes, which names the file in its messages.
  s.files.WorkDir = folder;
  s.files.DCIFileName = name;
  s.OldFormatInput = old ? kTrue : kFalse;
  s.DCMode = kTrue;
  app.main.ClearOption("Option1");
  app.main.SelectOption("Option2");
  ApplyDCIContents(app, c);
  ReportUnreadShapes(app, c);
  if (oldLayout) *oldLayout = old;
  return true;
}

// Reads the file that the Store already names, in the current layout only, without testing for the
// old one. Unlike LoadDCIFile it switches to DC mode before anything can fail, and the switch
// stays after a failure. The model's values are still replaced only when the whole text was
// accepted.
bool ReadDCIFile(App& app) {
  Store& s = app.s;
  s.DCMode = kTrue;
  app.main.ClearOption("Option1");
  app.main.SelectOption("Option2");
  const std::string& name = s.files.DCIFileName;
  // With no file named there is nothing to report: no message is shown, and LoadFailed and the
  // caption are left alone.
  if (s.files.WorkDir.empty() || name.empty()) return false;
  DCIContents c;
  // The common end of a failed read: besides the message it resets the caption and sets
  // LoadFailed, so later code can tell a failure from having no file.
  auto fail = [&](const std::string& message) {
    app.Message(message);
    app.main.SetCaption("Velmora - [untitled]");
    s.LoadFailed = kTrue;
    return false;
  };
  if (NameTooShort(name)) return fail(NameTooShortMessage(name));
  std::string text;
  try {
    text = ReadWholeFile(JoinPath(s.files.WorkDir, name));
  } catch (const FileError& e) {
    return fail(FileErrorShown(e));
  }
  try {
    ReadDCIFile(text, DCIReadSetup{s.DCIFirstFieldWidth, s.adjust.AdjustKeys[30]}, c);
  } catch (const FileError& e) {
    return fail(e.what());
  }
  ApplyDCIContents(app, c);
  ReportUnreadShapes(app, c);
  app.main.SetCaption("Velmora - " + name);
  return true;
}

}  // namespace vm
