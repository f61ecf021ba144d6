#include "params/lcifile.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "mainwin/mainwindow.h"
#include "params/critpot.h"
#include "params/fieldform.h"
#include "params/fieldmap.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

namespace {

constexpr int kMaxSpots = 10;
// The four fields of a spot line, in their order.
const char* const kSpotFieldNames[4] = {"latitude", "longitude", "radius", "temperature factor"};

// ---------------------------------------------------------------- number text

std::string FF(double x, int w, int d) { return FormatFixed(x, static_cast<int16>(w), static_cast<int16>(d)); }
std::string FD(double x, int w, int d) { return FormatDExpV(x, static_cast<int16>(w), static_cast<int16>(d)); }
std::string PI(int16 n, int w) { return PadInt(n, static_cast<int16>(w), " "); }

std::string Columns(int from, int to) {
  return from == to ? "column " + std::to_string(from)
                    : "columns " + std::to_string(from) + "-" + std::to_string(to);
}

// ---------------------------------------------------------------- the fields

// How a load shows a value in its field (kNone: the layout does not carry it).
using Disp = FieldForm;
using namespace forms;

// A field or list of lines 1 to 7: its value in LCIValues, how a load shows
// it in each layout and, for an integer or a list, its column width and line
// (the writer refuses a wider integer); for a number, its form in the file
// (the writer refuses a value that form cannot give back). The variable is
// the one the field map binds to the control. NumField takes the file's
// form first, then the current and the old layout's display forms.
struct LCIField {
  const char* control;
  double LCIValues::*dbl;
  int16 LCIValues::*i16;
  int width, line;
  Disp disp, oldDisp;
  double scale;                       // the variable is the file's value times scale
  double ModelParameters::*kept;      // a copy a load keeps of a field without a variable
  Disp file;                          // a number's form in the file (F or D)
};

LCIField IntField(const char* c, int16 LCIValues::*v, int width, int line) {
  return {c, nullptr, v, width, line, I(static_cast<int16>(width)), I(static_cast<int16>(width)), 1, nullptr, kNone};
}
LCIField ListField(const char* c, int16 LCIValues::*v, int width, int line, Disp old = kList) {
  return {c, nullptr, v, width, line, kList, old, 1, nullptr, kNone};
}
LCIField NumField(const char* c, double LCIValues::*v, Disp file, Disp disp, Disp old, double scale = 1,
                  double ModelParameters::*kept = nullptr) {
  return {c, v, nullptr, 0, 0, disp, old, scale, kept, file};
}

// In the file's order (the current layout's), which is also the order in
// which a load writes the variables, the lists and the fields.
const std::vector<LCIField>& LCIFields() {
  using V = LCIValues;
  using MP = ModelParameters;
  static const std::vector<LCIField> t = {
      ListField("Combo5", &V::mpage, 1, 1),
      IntField("Text02", &V::nref, 1, 1),
      ListField("Combo6", &V::mref, 1, 1),
      IntField("Text04", &V::ifsmv1, 1, 1),
      IntField("Text05", &V::ifsmv2, 1, 1),
      IntField("Text06", &V::icor1, 1, 1),
      IntField("Text07", &V::icor2, 1, 1),
      ListField("Combo2", &V::ld, 1, 1),

      ListField("Combo1", &V::jdphs, 1, 2),
      NumField("Text10", &V::hjd0, F(15, 6), F(15, 4), F(15, 6)),
      NumField("Text11", &V::period, D(15, 10), G(10), G(8)),
      NumField("Text12", &V::dpdt, D(13, 6), D(12, 5), D(12, 5)),
      NumField("Text13", &V::pshift, F(10, 4), F(10, 4), F(10, 4)),
      NumField("Text14", &V::noiseSd, D(10, 4), G(4), G(4)),
      ListField("Combo7", &V::noise, 2, 2),
      NumField("Text16", &V::seed, F(10, 0), F(11, 0), F(10, 0)),

      NumField("Text17", &V::jdStart, F(14, 6), F(14, 4), F(14, 6)),
      NumField("Text18", &V::jdStop, F(15, 6), F(15, 4), F(15, 6)),
      NumField("Text19", &V::jdIncr, F(13, 6), F(13, 4), F(13, 6)),
      NumField("Text20", &V::phStart, F(12, 6), F(12, 4), F(10, 4)),
      NumField("Text21", &V::phStop, F(12, 6), F(12, 4), F(10, 4)),
      NumField("Text22", &V::phIncr, F(12, 6), F(12, 4), F(10, 4)),
      NumField("Text23", &V::phNorm, F(12, 6), F(12, 4), F(10, 4)),

      // The MODE list first, so the partner copies follow the file's MODE.
      ListField("Combo3", &V::mode, 2, 4),
      IntField("Text25", &V::ipb, 2, 4),
      IntField("Text26", &V::ifat1, 2, 4),
      IntField("Text27", &V::ifat2, 2, 4),
      IntField("Text28", &V::n1, 3, 4),
      IntField("Text29", &V::n2, 3, 4),
      NumField("Text30", &V::per, F(13, 6), F(7, 6), F(7, 3)),
      NumField("Text31", &V::dperdt, D(12, 5), D(12, 5), D(12, 5)),
      NumField("Text32", &V::the, F(7, 5), F(7, 5), F(7, 4)),
      NumField("Text33", &V::vunit, F(8, 2), F(6, 2), F(6, 2)),

      NumField("Text34", &V::e, F(6, 5), F(6, 5), F(6, 3)),
      NumField("Text35", &V::a, F(13, 6), F(13, 6), F(8, 3)),
      NumField("Text36", &V::f1, F(10, 4), F(10, 4), F(6, 3)),
      NumField("Text37", &V::f2, F(10, 4), F(10, 4), F(6, 3)),
      NumField("Text38", &V::vga, F(10, 4), F(10, 4), F(7, 3)),
      NumField("Text39", &V::xincl, F(9, 3), F(9, 3), F(7, 3)),
      NumField("Text40", &V::gr1, F(7, 3), F(7, 3), F(6, 3)),
      NumField("Text41", &V::gr2, F(7, 3), F(7, 3), F(6, 3)),
      // The old layout has no [M/H]: MH and its field keep theirs.
      NumField("Text4", &V::mh, F(7, 2), F(7, 2), kNone),

      // The file holds the temperatures in units of 10000 K.
      NumField("Text42", &V::t1, F(7, 4), F(7, 1), F(7, 1), 10000),
      NumField("Text43", &V::t2, F(8, 4), F(7, 1), F(7, 1), 10000),
      NumField("Text44", &V::alb1, F(8, 3), F(7, 3), F(6, 3)),
      NumField("Text45", &V::alb2, F(7, 3), F(7, 3), F(6, 3)),
      NumField("Text46", &V::pot1, D(13, 6), G(7), G(7)),
      NumField("Text47", &V::pot2, D(13, 6), G(7), G(7)),
      NumField("Text48", &V::rm, D(13, 6), T(8, 6), F(8, 5)),
      NumField("Text49", &V::xbol1, F(7, 3), F(6, 3), F(6, 3)),
      NumField("Text50", &V::xbol2, F(7, 3), F(6, 3), F(6, 3)),
      NumField("Text51", &V::ybol1, F(7, 3), F(6, 3), F(6, 3)),
      NumField("Text52", &V::ybol2, F(7, 3), F(6, 3), F(6, 3)),

      // The old layout has no band number (its load follows the wavelength).
      ListField("Combo4", &V::band, 3, 7, kNone),
      NumField("Text54", &V::l1, F(10, 5), F(10, 3), F(8, 4), 1, &MP::LCL1Saved),
      NumField("Text55", &V::l2, F(10, 5), F(10, 3), F(8, 4), 1, &MP::LCL2Saved),
      NumField("Text56", &V::x1, F(7, 3), F(7, 3), F(6, 3)),
      NumField("Text57", &V::x2, F(7, 3), F(7, 3), F(6, 3)),
      NumField("Text58", &V::y1, F(7, 3), F(7, 3), F(6, 3)),
      NumField("Text59", &V::y2, F(7, 3), T(7, 3), F(6, 3)),
      NumField("Text60", &V::el3, F(8, 4), F(8, 4), F(6, 3)),
      NumField("Text61", &V::opsf, D(10, 4), G(4), G(4)),
      NumField("Text62", &V::zero, F(8, 3), F(8, 3), G(3)),
      NumField("Text63", &V::factor, F(8, 4), F(7, 4), F(7, 3)),
      NumField("Text53", &V::wavelength, F(9, 6), F(7, 4), F(7, 4)),
  };
  return t;
}

// The position of a control in LCIFields().
size_t FieldIndex(const char* control) {
  const std::vector<LCIField>& t = LCIFields();
  for (size_t i = 0; i < t.size(); ++i)
    if (std::string_view(control) == t[i].control) return i;
  return t.size();
}

// ---------------------------------------------------------------- reading

// One line of the file, re-aligned, cut by column and converted leniently.
class Line {
 public:
  // `text` is the item as it stands in the file, leading blanks kept.
  Line(std::string text, int number) : text_(std::move(text)), number_(number) {}
  // Leading blanks dropped and the first field re-aligned to end at the
  // column (0: not re-aligned); fields that touch keep the file's columns.
  Line& Align(int column) {
    text_ = AlignItemFirstField(text_, static_cast<int16>(column));
    return *this;
  }
  const std::string& text() const { return text_; }

  std::string Cut(int from, int to) const { return CutColumns(text_, from, to); }
  double Num(int from, int to, const char* field) const { return Convert(Cut(from, to), from, to, field); }
  double NumD(int from, int to, const char* field) const {
    std::string s = Cut(from, to);
    return Convert(DExpToE(s), from, to, field);
  }
  int16 Int(int from, int to, const char* field) const {
    const std::string s = Cut(from, to);
    const double v = Convert(s, from, to, field);
    const std::optional<int16_t> n = RoundInt16(v);
    if (!n) throw LCIError(Where(from, to, field) + " holds \"" + Trim(s) + "\", which does not fit a 16-bit integer.", 6);
    return *n;
  }

 private:
  double Convert(const std::string& s, int from, int to, const char* field) const {
    bool overflow = false;
    const double v = NumberValue(s, &overflow);
    if (overflow || !std::isfinite(v))
      throw LCIError(Where(from, to, field) + " holds \"" + Trim(s) + "\", which is too large for a number.", 6);
    return v;
  }
  std::string Where(int from, int to, const char* field) const {
    return "Line " + std::to_string(number_) + ", " + Columns(from, to) + " (" + field + ")";
  }
  std::string text_;
  int number_;
};

}  // namespace

// The error's text: the run-time error's message, then where it was met.
LCIError::LCIError(const std::string& where, int number)
    : std::runtime_error(ErrorMessageWithDetail(number, where)) {}

namespace {

// Items of the file in order, counted as lines; the end of the file
// before an item names what was missing.
class Items {
 public:
  explicit Items(const std::string& text) : r_(TextReader::FromText(text)) {}
  std::string Next(const std::string& what) {
    ++count_;
    if (r_.AtEnd())
      throw LCIError("The file ends before line " + std::to_string(count_) + " (" + what + ").", err::PastEndOfFile);
    try {
      return r_.ItemInput(true);
    } catch (const FileError& e) {
      throw LCIError("Line " + std::to_string(count_) + " (" + what + ") cannot be read.", e.number());
    }
  }
  int count() const { return count_; }

 private:
  TextReader r_;
  int count_ = 0;
};

bool IsEndOfSpots(const std::string& item) { return AlignItemFirstField(item, 0).compare(0, 4, "300.") == 0; }

// Spot lists of both stars ("300." ends each), then the two closing lines.
void ReadSpotsAndEnd(Items& items, LCIValues& v) {
  for (int star = 1; star <= 2; ++star) {
    const std::string endWhat = "\"300.\" after the spots of star " + std::to_string(star);
    int k = 0;
    for (;;) {
      std::string item = items.Next(k == 0 ? "first spot of star " + std::to_string(star) + " or " + endWhat
                                           : "next spot of star " + std::to_string(star) + " or " + endWhat);
      if (IsEndOfSpots(item)) break;
      ++k;
      if (k > kMaxSpots)
        throw LCIError("Line " + std::to_string(items.count()) + " holds an eleventh spot of star " +
                           std::to_string(star) + "; a star holds at most 10 spots.",
                       err::SubscriptOutOfRange);
      Line l(std::move(item), items.count());
      l.Align(9);
      for (int f = 0; f < 4; ++f) {
        const std::string name = std::string("spot ") + std::to_string(k) + " of star " + std::to_string(star) +
                                 ", " + kSpotFieldNames[f];
        v.spot[star][k][f] = l.Num(1 + 9 * f, 9 + 9 * f, name.c_str());
      }
    }
    v.numSpots[star] = static_cast<int16>(k);
  }
  items.Next("closing line \"150.\"");
  items.Next("closing line \"9\"");
}

// The items of either layout: lines 1 to 7, the spot lists and the closing
// lines. Lines 3 to 7 are re-aligned (line 7 to the given column, since the
// layouts begin it with different fields); lines 1 and 2 begin with a
// one-digit switch and need none.
std::vector<Line> ReadItems(const std::string& fileText, int line7Column, LCIValues& v) {
  Items items(fileText);
  std::vector<Line> lines;
  for (int n = 1; n <= 7; ++n) lines.emplace_back(items.Next("header line " + std::to_string(n)), n);
  ReadSpotsAndEnd(items, v);
  lines[0].Align(0);
  lines[1].Align(0);
  lines[2].Align(14);
  lines[3].Align(2);
  lines[4].Align(6);
  lines[5].Align(7);
  lines[6].Align(line7Column);
  return lines;
}

// The runs of fields whose columns both layouts share (or share up to a
// shift of the whole run).

// Line 1 from column 3: nref to the limb-darkening law. Column 1 (mpage)
// is read by the current layout only.
void ReadSwitches(const Line& l, LCIValues& v) {
  v.nref = l.Int(3, 3, "nref");
  v.mref = l.Int(5, 5, "mref");
  v.ifsmv1 = l.Int(7, 7, "ifsmv1");
  v.ifsmv2 = l.Int(9, 9, "ifsmv2");
  v.icor1 = l.Int(11, 11, "icor1");
  v.icor2 = l.Int(13, 13, "icor2");
  v.ld = l.Int(15, 15, "limb-darkening law");
}

// Line 2, alike in both layouts.
void ReadEphemeris(const Line& l, LCIValues& v) {
  v.jdphs = l.Int(1, 1, "JDPHS");
  v.hjd0 = l.Num(2, 16, "J.D. zero");
  v.period = l.NumD(17, 31, "period");
  v.dpdt = l.NumD(32, 44, "dP/dt");
  v.pshift = l.Num(45, 54, "phase shift");
  v.noiseSd = l.NumD(55, 64, "fract. sd. of the noise");
  v.noise = l.Int(65, 66, "noise");
  v.seed = l.Num(67, 76, "seed");
}

// Line 3: the JD fields in columns 1-42, then the four phase fields, each
// `width` columns wide (12 in the current layout, 10 in the old one).
void ReadComputeRange(const Line& l, int width, LCIValues& v) {
  v.jdStart = l.Num(1, 14, "JD start");
  v.jdStop = l.Num(15, 29, "JD stop");
  v.jdIncr = l.Num(30, 42, "JD increment");
  const int c = 43;
  v.phStart = l.Num(c, c + width - 1, "phase start");
  v.phStop = l.Num(c + width, c + 2 * width - 1, "phase stop");
  v.phIncr = l.Num(c + 2 * width, c + 3 * width - 1, "phase increment");
  v.phNorm = l.Num(c + 3 * width, c + 4 * width - 1, "phase of normalisation");
}

// Line 4, alike in both layouts.
void ReadModelLine(const Line& l, LCIValues& v) {
  v.mode = l.Int(1, 2, "MODE");
  v.ipb = l.Int(3, 4, "IPB");
  v.ifat1 = l.Int(5, 6, "IFAT1");
  v.ifat2 = l.Int(7, 8, "IFAT2");
  v.n1 = l.Int(9, 11, "N1");
  v.n2 = l.Int(12, 14, "N2");
  v.per = l.Num(15, 27, "argument of periastron");
  v.dperdt = l.NumD(28, 39, "dPer/dt");
  v.the = l.Num(40, 46, "THE");
  v.vunit = l.Num(47, 54, "velocity unit");
}

// Line 5 after the semi-major axis: F1, F2, Vgamma, the inclination, g1
// and g2 from column c (20 in the current layout, 17 in the old one).
void ReadOrbitRest(const Line& l, int c, LCIValues& v) {
  v.f1 = l.Num(c, c + 9, "F1");
  v.f2 = l.Num(c + 10, c + 19, "F2");
  v.vga = l.Num(c + 20, c + 29, "systemic velocity");
  v.xincl = l.Num(c + 30, c + 38, "inclination");
  v.gr1 = l.Num(c + 39, c + 45, "g1");
  v.gr2 = l.Num(c + 46, c + 52, "g2");
}

// Line 6, columns 1-15: the temperatures, which become kelvin.
void ReadTemperatures(const Line& l, LCIValues& v) {
  v.t1 = l.Num(1, 7, "T1");
  v.t2 = l.Num(8, 15, "T2");
  // In kelvin the value must still be a number.
  if (!std::isfinite(v.t1 * 10000) || !std::isfinite(v.t2 * 10000))
    throw LCIError("Line 6, columns 1-15 (T1, T2) hold a temperature too large for a number.", err::Overflow);
}

// Line 6's bolometric coefficients x1, x2, y1, y2, 7 columns each from
// column c (70 in the current layout, 64 in the old one).
void ReadBolometric(const Line& l, int c, LCIValues& v) {
  v.xbol1 = l.Num(c, c + 6, "x1 (bol)");
  v.xbol2 = l.Num(c + 7, c + 13, "x2 (bol)");
  v.ybol1 = l.Num(c + 14, c + 20, "y1 (bol)");
  v.ybol2 = l.Num(c + 21, c + 27, "y2 (bol)");
}

// Line 7 from L1 to the normalisation factor, from column c (4 in the
// current layout, 10 in the old one); only the current layout's opsf may
// carry a "D" exponent.
void ReadBand(const Line& l, int c, bool opsfD, LCIValues& v) {
  v.l1 = l.Num(c, c + 9, "L1");
  v.l2 = l.Num(c + 10, c + 19, "L2");
  v.x1 = l.Num(c + 20, c + 26, "x1");
  v.x2 = l.Num(c + 27, c + 33, "x2");
  v.y1 = l.Num(c + 34, c + 40, "y1");
  v.y2 = l.Num(c + 41, c + 47, "y2");
  v.el3 = l.Num(c + 48, c + 55, "el 3");
  v.opsf = opsfD ? l.NumD(c + 56, c + 65, "opsf") : l.Num(c + 56, c + 65, "opsf");
  v.zero = l.Num(c + 66, c + 73, "m zero");
  v.factor = l.Num(c + 74, c + 81, "factor");
}

}  // namespace

bool CheckLCIFormat(const std::string& fileText) {
  TextReader r = TextReader::FromText(fileText);
  std::string fifth;
  try {
    for (int n = 1; n <= 5; ++n) fifth = r.ItemInput();
  } catch (const FileError& e) {
    // A file of fewer than five lines is no LC input file of either layout.
    throw LCIError(ErrorMessageShown(e.number()));
  }
  // Line 5 is 79 columns wide in the current layout and 69 in the old one.
  return fifth.size() < 75;
}

bool LooksLikeLCIText(const std::string& fileText) {
  const std::vector<std::string> lines = FirstLines(fileText, 5);
  if (lines.size() < 5) return false;
  std::istringstream first(lines[0]);
  std::string word;
  int words = 0;
  while (first >> word) {
    const size_t digits = word[0] == '-' || word[0] == '+' ? 1 : 0;
    if (word.size() == digits || word.find_first_not_of("0123456789", digits) != std::string::npos) return false;
    ++words;
  }
  return words == 8;
}

LCIValues ReadLCIFile(const std::string& fileText) {
  LCIValues v;
  const std::vector<Line> L = ReadItems(fileText, 3, v);

  v.mpage = L[0].Int(1, 1, "mpage");
  ReadSwitches(L[0], v);
  ReadEphemeris(L[1], v);
  ReadComputeRange(L[2], 12, v);
  ReadModelLine(L[3], v);

  const Line& l5 = L[4];
  v.e = l5.Num(1, 6, "eccentricity");
  v.a = l5.NumD(7, 19, "semi-major axis");
  ReadOrbitRest(l5, 20, v);
  v.mh = l5.Num(73, 79, "[M/H]");

  const Line& l6 = L[5];
  ReadTemperatures(l6, v);
  v.alb1 = l6.Num(16, 23, "albedo of star 1");
  v.alb2 = l6.Num(24, 30, "albedo of star 2");
  v.pot1 = l6.NumD(31, 43, "potential of star 1");
  v.pot2 = l6.NumD(44, 56, "potential of star 2");
  v.rm = l6.NumD(57, 69, "mass ratio");
  ReadBolometric(l6, 70, v);

  const Line& l7 = L[6];
  v.band = l7.Int(1, 3, "band number");
  ReadBand(l7, 4, true, v);
  v.wavelength = l7.Num(86, 94, "wavelength");
  return v;
}

LCIValues ReadOldLCIFile(const std::string& fileText) {
  LCIValues v;
  v.oldLayout = true;
  const std::vector<Line> L = ReadItems(fileText, 9, v);  // line 7 begins with the 9-column wavelength

  ReadSwitches(L[0], v);  // column 1 (mpage) is not read
  ReadEphemeris(L[1], v);
  ReadComputeRange(L[2], 10, v);
  ReadModelLine(L[3], v);

  const Line& l5 = L[4];  // no [M/H]; the semi-major axis is 10 columns wide
  v.e = l5.Num(1, 6, "eccentricity");
  v.a = l5.Num(7, 16, "semi-major axis");
  ReadOrbitRest(l5, 17, v);

  const Line& l6 = L[5];
  ReadTemperatures(l6, v);
  v.alb1 = l6.Num(16, 22, "albedo of star 1");
  v.alb2 = l6.Num(23, 29, "albedo of star 2");
  v.pot1 = l6.NumD(30, 41, "potential of star 1");
  v.pot2 = l6.NumD(42, 53, "potential of star 2");
  v.rm = l6.Num(54, 63, "mass ratio");
  ReadBolometric(l6, 64, v);

  const Line& l7 = L[6];  // no band number
  v.wavelength = l7.Num(1, 9, "wavelength");
  ReadBand(l7, 10, false, v);
  return v;
}

namespace {

// ---------------------------------------------------------------- lists

// Where a list's value is in the file, for the load's check of it.
struct ListCheck {
  const char* list;
  int line, from, to;
  const char* field;
  int16 LCIValues::*value;
  bool inOldLayout;
};

const ListCheck kListChecks[] = {
    {"Combo5", 1, 1, 1, "mpage", &LCIValues::mpage, false},
    {"Combo6", 1, 5, 5, "mref", &LCIValues::mref, true},
    {"Combo2", 1, 15, 15, "limb-darkening law", &LCIValues::ld, true},
    {"Combo1", 2, 1, 1, "JDPHS", &LCIValues::jdphs, true},
    {"Combo7", 2, 65, 66, "noise", &LCIValues::noise, true},
    {"Combo3", 4, 1, 2, "MODE", &LCIValues::mode, true},
    {"Combo4", 7, 1, 3, "band number", &LCIValues::band, false},
};

// A value one below a list's range leaves the list without a selection;
// one the list has no entry for cannot be shown and fails the load.
void CheckListValues(const FormModel& main, const LCIValues& v) {
  for (const ListCheck& f : kListChecks) {
    if (v.oldLayout && !f.inOldLayout) continue;
    const ListSpec& spec = *FindList(f.list);
    const int value = v.*f.value;
    const int pos = value - spec.offset;
    const int count = static_cast<int>(main.List(f.list).items.size());
    if (pos < -1 || pos >= count) {
      throw LCIError("Line " + std::to_string(f.line) + ", " + Columns(f.from, f.to) + " (" + f.field + ") holds " +
                         std::to_string(value) + ", which the list \"" + spec.label + "\" cannot show.",
                     err::InvalidFileFormat);
    }
  }
}

// ---------------------------------------------------------------- applying

void SetList(FormModel& m, const char* list, int pos) { m.SetListIndex(list, pos); }

// Old layout: the band list follows the wavelength when it is one of five.
void ApplyBandRule(FormModel& m, double wavelength) {
  struct Band { double wl; int pos; };
  static const Band kBands[] = {{0.35, 4}, {0.44, 5}, {0.55, 6}, {0.653, 14}, {0.789, 15}};
  for (const Band& b : kBands)
    if (std::fabs(wavelength - b.wl) < 0.001) SetList(m, "Combo4", b.pos);
}

// One value of a load: into its variable, if the field map names one, then
// into its field or list (whose handler runs at once).
void ApplyField(ModelParameters& mp, FormModel& m, const LCIField& f, const LCIValues& v, bool old) {
  const Disp& d = old ? f.oldDisp : f.disp;
  if (d.show == Show::None) return;
  if (f.i16) {
    const int16 value = v.*f.i16;
    if (int16* var = IntVar(mp, f.control)) *var = value;
    if (d.show == Show::List)
      SetList(m, f.control, value - FindList(f.control)->offset);
    else
      m.SetNumberText(f.control, FieldText(d, value), value);
    return;
  }
  const double value = f.scale == 1 ? v.*f.dbl : v.*f.dbl * f.scale;
  if (double* var = DoubleVar(mp, f.control)) *var = value;
  if (f.kept) mp.*f.kept = value;
  // The field shows a short form; it keeps the file's value for the next save.
  m.SetNumberText(f.control, FieldText(d, value), value);
}

// Writes the values into the store and the window in the file's order:
// each value into its variable before its control is set, so that the
// controls' handlers (partner copies, the critical-potential refresh) see
// the file's MODE and values.
void ApplyLCIValues(App& app, const LCIValues& v) {
  Store& s = app.s;
  ModelParameters& mp = s.mp;
  FormModel& m = app.main;

  // LC mode before any value is applied (the switch may ask its question).
  s.DCMode = kFalse;
  m.SelectOption("Option1");
  m.ClearOption("Option2");

  // Spots first, as they are read.
  SpotTable& sp = s.spots;
  for (int star = 1; star <= 2; ++star)
    for (int k = 1; k <= v.numSpots[star]; ++k) {
      sp.SpotLatitude[star][k] = v.spot[star][k][0];
      sp.SpotLongitude[star][k] = v.spot[star][k][1];
      sp.SpotRadius[star][k] = v.spot[star][k][2];
      sp.SpotTempFactor[star][k] = v.spot[star][k][3];
    }
  sp.NumSpots1 = v.numSpots[1];
  sp.NumSpots2 = v.numSpots[2];
  sp.SpotCount = static_cast<int16>(v.numSpots[1] + v.numSpots[2]);
  s.LoadFailed = kFalse;

  const bool old = v.oldLayout;
  const std::vector<LCIField>& fields = LCIFields();
  auto apply = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) ApplyField(mp, m, fields[i], v, old);
  };

  // Line 1.
  if (old) {
    // mpage is not in the file: the list keeps its entry and MPAGE follows it.
    mp.MPAGE = static_cast<int16>(m.ListIndex("Combo5") + 1);
    SetList(m, "Combo5", mp.MPAGE - 1);
  } else {
    apply(FieldIndex("Combo5"), FieldIndex("Text02"));
  }
  m.SetVisible("Text06", mp.MPAGE != 1);
  m.SetVisible("Text07", mp.MPAGE != 1);

  // Lines 1 to 6.
  apply(FieldIndex("Text02"), FieldIndex("Combo4"));

  // Line 7.
  if (old) {
    // The old layout begins the line with the wavelength; BandNumber is not set.
    apply(FieldIndex("Text53"), fields.size());
    ApplyBandRule(m, v.wavelength);
    apply(FieldIndex("Text54"), FieldIndex("Text53"));
  } else {
    apply(FieldIndex("Combo4"), fields.size());
  }

  // Rad/Conv menu from the albedos (from 0.9999999 up to below 1.9999999: radiative).
  const bool rad1 = std::floor(mp.ALB1 + 0.0000001) == 1;
  const bool rad2 = std::floor(mp.ALB2 + 0.0000001) == 1;
  m.SetMenuChecked("Star1Rad", rad1);
  m.SetMenuChecked("Star1Conv", !rad1);
  m.SetMenuChecked("Star2Rad", rad2);
  m.SetMenuChecked("Star2Conv", !rad2);

  // Fields that depend on the switches.
  if (mp.JDPHS == 1 || mp.JDPHS == 2) {
    const bool jd = mp.JDPHS == 1;
    for (const char* t : {"Text17", "Text18", "Text19"}) m.SetEnabled(t, jd);
    for (const char* t : {"Text20", "Text21", "Text22"}) m.SetEnabled(t, !jd);
  }
  for (const char* t : {"Text51", "Text52", "Text58", "Text59"}) m.SetVisible(t, mp.LD != 1);
  m.SetVisible("Text32", mp.MODE == -1);
  if (!old && v.noise == 0) {
    m.SetVisible("Text14", false);
    m.SetVisible("Text16", false);
  }

  s.DCMode = kFalse;
  SetModeLayout(app, s.DCMode);
  s.files.DCIFileName.clear();
  s.TransferDCToLC = kFalse;
  // A cancelled transfer question leaves the window saying DC.
  ShowModeInStep(app);
  app.RefillShownWindows(windowdata::Spots);
}

}  // namespace

bool LoadLCIFile(App& app, const std::string& folder, const std::string& name, bool* oldLayout) {
  Store& s = app.s;
  // Only this load's own failure may stop it.
  s.LoadFailed = kFalse;
  LCIValues v;
  bool old = false;
  try {
    if (name.empty()) throw FileError(err::BadFileNameOrNumber);
    const std::string text = ReadWholeFile(JoinPath(folder, name, s.files.StartDir));
    old = CheckLCIFormat(text);
    v = old ? ReadOldLCIFile(text) : ReadLCIFile(text);
    CheckListValues(app.main, v);
  } catch (const FileError& e) {
    ShowFileError(app, e);
    s.LoadFailed = kTrue;
    return false;
  } catch (const LCIError& e) {
    app.Message(e.what());
    s.LoadFailed = kTrue;
    return false;
  }
  s.files.WorkDir = folder;
  s.files.LCIFileName = name;
  s.OldFormatInput = old ? kTrue : kFalse;
  ApplyLCIValues(app, v);
  if (oldLayout) *oldLayout = old;
  return true;
}

// ---------------------------------------------------------------- writing

namespace {

const std::string kNotWritten = "Sorry, the LC input file was not written: ";

const char* LabelOf(const char* control) {
  if (const FieldSpec* f = FindField(control)) return f->label;
  if (const ListSpec* l = FindList(control)) return l->label;
  return control;
}

// A number that its form in the file could not give back is refused.
void CheckFileForm(const std::string& name, double value, const FieldForm& form) {
  const std::string why = FileFieldProblem(name, value, form);
  if (!why.empty()) throw LCIError(kNotWritten + why);
}

// Reads the window's controls as the writer formats them.
class WindowReader {
 public:
  explicit WindowReader(const FormModel& m) : m_(m) {}
  // A field that code wrote and nobody edited gives the value it was
  // written from; a typed text must be a number.
  double Num(const char* text) const {
    const BoxNumber n = m_.Number(text);
    if (n.kind == BoxNumberKind::BeyondRange)
      throw LCIError(kNotWritten + "the value of " + Quoted(text) + " (" + Trim(m_.Text(text)) +
                     ") is too large for a number.");
    if (!n.ok()) throw LCIError(BoxNumberProblem(LabelOf(text), m_.Text(text), n));
    return n.value;
  }
  // An integer field: rounded to a 16-bit integer, and it must fit its width.
  int16 Int(const char* text, int width, int line) const {
    const std::optional<int16_t> n = RoundInt16(Num(text));
    if (!n)
      throw LCIError(kNotWritten + "the value of " + Quoted(text) + " (" + Trim(m_.Text(text)) +
                     ") does not fit a 16-bit integer.");
    return Fits(*n, text, width, line);
  }
  // A list position plus an offset, written as an integer field.
  int16 List(const char* list, int plus, int width, int line) const {
    return Fits(static_cast<int16>(m_.ListIndex(list) + plus), list, width, line);
  }

 private:
  static std::string Quoted(const char* control) { return std::string("\"") + LabelOf(control) + "\""; }
  // A wider integer would push every later field of its line out of its columns.
  int16 Fits(int16 n, const char* control, int width, int line) const {
    if (static_cast<int>(PI(n, width).size()) <= width) return n;
    int lo = 0, hi = 9;
    for (int i = 1; i < width; ++i) hi = hi * 10 + 9;
    if (width > 1) lo = -(hi / 10);
    throw LCIError(kNotWritten + Quoted(control) + " (" + std::to_string(n) + ") does not fit its " +
                   std::to_string(width) + "-column field on line " + std::to_string(line) +
                   "; it must lie between " + std::to_string(lo) + " and " + std::to_string(hi) + ".");
  }
  const FormModel& m_;
};

void StoreLCIValues(ModelParameters& mp, const LCIValues& v) {
  for (const LCIField& f : LCIFields()) {
    // TAVH and TAVC (kelvin) are not set by the writer: it keeps the file's values.
    if (f.scale != 1) continue;
    if (f.i16) {
      if (int16* var = IntVar(mp, f.control)) *var = v.*f.i16;
    } else {
      if (double* var = DoubleVar(mp, f.control)) *var = v.*f.dbl;
      if (f.kept) mp.*f.kept = v.*f.dbl;
    }
  }
  mp.TAVHScaled = v.t1;
  mp.TAVCScaled = v.t2;
}

}  // namespace

LCIValues LCIValuesFromWindow(const FormModel& m, const SpotTable& spots) {
  const WindowReader r(m);
  LCIValues v;
  // MODE 1 and 3 tie the potentials: star 1's is written for both.
  const int listMode = m.ListIndex("Combo3") - 1;
  const bool tied = listMode == 1 || listMode == 3;
  for (const LCIField& f : LCIFields()) {
    const char* from = tied && std::string_view(f.control) == "Text47" ? "Text46" : f.control;
    if (f.disp.show == Show::List)
      v.*f.i16 = r.List(f.control, FindList(f.control)->offset, f.width, f.line);
    else if (f.i16)
      v.*f.i16 = r.Int(f.control, f.width, f.line);
    else {
      v.*f.dbl = f.scale == 1 ? r.Num(from) : r.Num(from) / f.scale;
      const std::string name = std::string("the value of \"") + LabelOf(f.control) + "\"";
      CheckFileForm(name, v.*f.dbl, f.file);
      // What a load shows in the field is what the next save writes.
      const std::string shown = ShownFieldProblem(name, f.scale == 1 ? v.*f.dbl : v.*f.dbl * f.scale, f.disp);
      if (!shown.empty()) throw LCIError(kNotWritten + shown);
    }
  }

  const int16 counts[3] = {0, spots.NumSpots1, spots.NumSpots2};
  for (int star = 1; star <= 2; ++star) {
    if (counts[star] < 0 || counts[star] > kMaxSpots)
      throw LCIError(kNotWritten + "star " + std::to_string(star) + " has " + std::to_string(counts[star]) +
                     " spots; the file holds at most 10 spots per star.");
    v.numSpots[star] = counts[star];
    for (int k = 1; k <= counts[star]; ++k) {
      v.spot[star][k][0] = spots.SpotLatitude[star][k];
      v.spot[star][k][1] = spots.SpotLongitude[star][k];
      v.spot[star][k][2] = spots.SpotRadius[star][k];
      v.spot[star][k][3] = spots.SpotTempFactor[star][k];
      for (int i = 0; i < 4; ++i)
        CheckFileForm("the " + std::string(kSpotFieldNames[i]) + " of spot " + std::to_string(k) + " of star " +
                          std::to_string(star),
                      v.spot[star][k][i], forms::F(9, 5));
    }
  }
  return v;
}

std::vector<std::string> FormatLCILines(const LCIValues& v) {
  std::vector<std::string> out;
  out.push_back(PI(v.mpage, 1) + " " + PI(v.nref, 1) + " " + PI(v.mref, 1) + " " + PI(v.ifsmv1, 1) + " " +
                PI(v.ifsmv2, 1) + " " + PI(v.icor1, 1) + " " + PI(v.icor2, 1) + " " + PI(v.ld, 1) + " ");
  out.push_back(PadInt(v.jdphs, 1, "") + FF(v.hjd0, 15, 6) + FD(v.period, 15, 10) + FD(v.dpdt, 13, 6) +
                FF(v.pshift, 10, 4) + FD(v.noiseSd, 10, 4) + PI(v.noise, 2) + FF(v.seed, 10, 0));
  out.push_back(FF(v.jdStart, 14, 6) + FF(v.jdStop, 15, 6) + FF(v.jdIncr, 13, 6) + FF(v.phStart, 12, 6) +
                FF(v.phStop, 12, 6) + FF(v.phIncr, 12, 6) + FF(v.phNorm, 12, 6));
  out.push_back(PI(v.mode, 2) + PI(v.ipb, 2) + PI(v.ifat1, 2) + PI(v.ifat2, 2) + PI(v.n1, 3) + PI(v.n2, 3) +
                FF(v.per, 13, 6) + FD(v.dperdt, 12, 5) + FF(v.the, 7, 5) + FF(v.vunit, 8, 2));
  out.push_back(FF(v.e, 6, 5) + FF(v.a, 13, 6) + FF(v.f1, 10, 4) + FF(v.f2, 10, 4) + FF(v.vga, 10, 4) +
                FF(v.xincl, 9, 3) + FF(v.gr1, 7, 3) + FF(v.gr2, 7, 3) + FF(v.mh, 7, 2));
  out.push_back(FF(v.t1, 7, 4) + FF(v.t2, 8, 4) + FF(v.alb1, 8, 3) + FF(v.alb2, 7, 3) + FD(v.pot1, 13, 6) +
                FD(v.pot2, 13, 6) + FD(v.rm, 13, 6) + FF(v.xbol1, 7, 3) + FF(v.xbol2, 7, 3) +
                FF(v.ybol1, 7, 3) + FF(v.ybol2, 7, 3));
  out.push_back(PI(v.band, 3) + FF(v.l1, 10, 5) + FF(v.l2, 10, 5) + FF(v.x1, 7, 3) + FF(v.x2, 7, 3) +
                FF(v.y1, 7, 3) + FF(v.y2, 7, 3) + FF(v.el3, 8, 4) + FD(v.opsf, 10, 4) + FF(v.zero, 8, 3) +
                FF(v.factor, 8, 4) + FF(v.wavelength, 9, 6));
  for (int star = 1; star <= 2; ++star) {
    for (int k = 1; k <= v.numSpots[star]; ++k)
      out.push_back(FF(v.spot[star][k][0], 9, 5) + FF(v.spot[star][k][1], 9, 5) + FF(v.spot[star][k][2], 9, 5) +
                    FF(v.spot[star][k][3], 9, 5));
    out.push_back("300.");
  }
  out.push_back("150.");
  out.push_back("9");
  return out;
}

bool WriteLCIFile(App& app, const std::string& folder, const std::string& name) {
  Store& s = app.s;
  FormModel& m = app.main;

  // Everything is checked and written before the window or the store
  // changes: a refused or failed save leaves the user's model as it was.
  std::vector<PotentialSet> sets;
  LCIValues v;
  try {
    // Values that cannot be written are refused before anything else.
    v = LCIValuesFromWindow(m, s.spots);
    // The check runs on this save's values.
    ModelParameters checked = s.mp;
    checked.MODE = v.mode;
    checked.Potential1 = v.pot1;
    checked.Potential2 = v.pot2;
    checked.RM = v.rm;
    if (!CheckPotentials(app, checked, false, sets)) return false;
    // A potential the check sets is the one the file holds.
    for (const PotentialSet& p : sets) (p.star == 1 ? v.pot1 : v.pot2) = p.value;
    WriteLinesAtomic(JoinPath(folder, name, s.files.StartDir), FormatLCILines(v), "\r\n");
  } catch (const LCIError& e) {
    app.Message(e.what());
    return false;
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }

  // The window follows the file: star 1's potential in the potential-2
  // field in MODE 1 and 3 (each write runs its Change handling), the set
  // potentials in theirs; then the variables take what was written.
  if (v.mode == 1 || v.mode == 3) m.CopyText("Text46", "Text47");
  ApplyPotentialSets(app, sets);
  StoreLCIValues(s.mp, v);

  s.DCMode = kFalse;
  SetModeLayout(app, s.DCMode);
  s.files.DCIFileName.clear();
  ShowModeInStep(app);
  return true;
}

}  // namespace vm
