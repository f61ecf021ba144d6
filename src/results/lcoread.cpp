#include "results/lcoread.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "results/plotdraw.h"
#include "results/plotwindows.h"

namespace vm {

const char* const kLCOMpageMessage = "mpage must be 1 (LC output) or 2 (RV output).  Please try again.";
const char* const kLCOPhaseMessage = "Error trap: Phases should be between -1 and 2.";

namespace {

// A table row the reader refuses (its own message, not a run-time error).
struct Refusal {
  std::string message;
};

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string Head(const std::string& s, size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string NextUntil(TextReader& r, const std::function<bool(const std::string&)>& marker) {
  for (;;) {
    std::string item = r.ItemInput();
    if (marker(item)) return item;
  }
}

// A 16-bit integer from the first character of an item (the mode also
// takes a minus sign with its digit, so MODE -1 reads as -1).
int16 LeadingDigit(const std::string& item) {
  std::string t = Head(item, 1);
  if (t == "-" && item.size() > 1) t = Head(item, 2);
  const auto v = RoundInt16(NumberValue(t));
  return v ? *v : 0;
}

double Field(const std::string& item, int from, int to, bool dExp) {
  std::string t = CutColumns(item, from, to);
  if (dExp) DExpToE(t);
  return NumberValue(t);
}

// A table slice must be a number: asterisks (a field the program could not
// fit), "NaN", letters or nothing at all refuse the row.
bool SliceNumber(const std::string& slice, bool dExp, double& out) {
  std::string t = Trim(slice);
  if (dExp) DExpToE(t);
  if (t.empty() || NumberPrefixLength(t) != t.size()) return false;
  bool overflow = false;
  out = NumberValue(t, &overflow);
  return !overflow && std::isfinite(out);
}

double Slice(const std::string& row, int b, int offset, int length, bool dExp, int k, const char* field,
             const std::string& fileName) {
  const std::string text = CutColumns(row, b + offset, b + offset + length - 1);
  double v = 0;
  if (!SliceNumber(text, dExp, v))
    throw Refusal{"Sorry, row " + std::to_string(k) + " of the table in " + fileName + " holds \"" + Trim(text) +
                  "\" where its " + field + " belongs, so nothing is drawn."};
  return v;
}

}  // namespace

LCOReadResult ReadLCO(App& app) {
  Store& s = app.s;
  // Each window redraws from the output of its kind whenever it is drawn,
  // so the read fills a copy that replaces that output only once the table
  // is complete; until then MPAGE and the L2 field are not written either.
  LCOResults o;
  const std::string& name = s.files.LCOFileName;
  int mpage = -999;  // not read yet
  bool headerDone = false;
  try {
    // 1
    TextReader r = TextReader::Open(JoinPath(s.files.WorkDir, name, s.files.StartDir));
    // 2
    NextUntil(r, [](const std::string& it) { return StartsWith(Trim(Head(it, 9)), "mpage"); });
    mpage = LeadingDigit(r.ItemInput());
    if (mpage == 1 || mpage == 2) o = PlotOutput(s, PlotWindowOfMpage(mpage));
    // 3
    NextUntil(r, [](const std::string& it) { return StartsWith(it, "MODE"); });
    o.LCOMode = LeadingDigit(r.ItemInput());
    // 4
    NextUntil(r, [](const std::string& it) { return StartsWith(it, "ecc"); });
    o.LCOInclination = Field(r.ItemInput(), 53, 63, false);
    // 5
    r.ItemInput();
    r.ItemInput();
    std::string temps = r.ItemInput();
    AlignFirstField(temps, 7);
    o.LCOT1 = Field(temps, 1, 7, false) * 10000;
    o.LCOT2 = Field(temps, 8, 15, false) * 10000;
    o.LCOPot1 = Field(temps, 30, 42, true);
    o.LCOPot2 = Field(temps, 43, 55, true);
    const std::string massRatio = Trim(CutColumns(temps, 56, 68));
    // 6
    r.ItemInput();
    const std::string bandHeader = r.ItemInput();
    std::string band = r.ItemInput();
    if (Trim(Head(bandHeader, 10)) == "wv lth") {
      o.LCOMassRatio = NumberValue(massRatio);
      AlignFirstField(band, 9);
      o.LCOL2 = Field(band, 21, 31, true);
    } else {
      std::string q = massRatio;
      o.LCOMassRatio = NumberValue(DExpToE(q));
      AlignFirstField(band, 5);
      o.LCOL2 = Field(band, 18, 28, true);
    }
    // 7: written once the read is kept (below).
    // 8
    NextUntil(r, [](const std::string& it) { return Trim(Head(it, 10)) == "JD"; });
    headerDone = true;
    // 9
    o.PlotXMin = 999;
    o.PlotXMax = -999;
    o.LCOLightMax = -999;
    o.PlotYMin = 999;
    o.PlotYMax = -999;
    // 10
    if (mpage != 1 && mpage != 2) {
      app.Message(kLCOMpageMessage);
      return LCOReadResult::MpageRefused;
    }
    // 11
    int k = 0, b = 0;
    for (;;) {
      const std::string row = r.ItemInput();
      if (row.empty()) break;
      ++k;
      if (k > LCOResults::kMaxRows) throw FileError(err::SubscriptOutOfRange);
      if (k == 1) {
        b = 21;
        for (int c = 0; c < 20 && c < static_cast<int>(row.size()); ++c)
          if (row[static_cast<size_t>(c)] == ' ') {
            b = c + 1;
            break;
          }
        // Without a blank the time and phase columns run together, and
        // every column would be cut from the wrong place.
        if (b == 21)
          throw Refusal{"Sorry, the first row of the table in " + name +
                        " has no blank after its time, so its columns cannot be told apart; nothing is drawn."};
      }
      // A row cut short (a run still writing, a full disk) would read its
      // last column as a shorter number.
      const int lastColumn = mpage == 1 ? b + 39 + 12 - 1 : b + 74 + 13 - 1;
      if (static_cast<int>(row.size()) < lastColumn)
        throw Refusal{"Sorry, row " + std::to_string(k) + " of the table in " + name +
                      " ends before its last column, so the output is incomplete; nothing is drawn."};
      const auto kk = static_cast<size_t>(k);
      const double phase = Slice(row, b, 0, 15, false, k, "phase", name);
      o.LCOPhase[kk] = phase;
      if (phase < -1 || phase > 2) {
        app.Message(kLCOPhaseMessage);
        return LCOReadResult::Failed;
      }
      if (mpage == 1) {
        const double light = Slice(row, b, 39, 12, false, k, "light", name);
        o.LCOLight[kk] = light;
        o.LCOLightMax = std::max(light, o.LCOLightMax);
      } else {
        const double v1 = Slice(row, b, 61, 13, true, k, "radial velocity of star 1", name);
        o.LCORV1[kk] = v1;
        const double v2 = Slice(row, b, 74, 13, true, k, "radial velocity of star 2", name);
        o.LCORV2[kk] = v2;
        o.PlotYMin = std::min({o.PlotYMin, v1, v2});
        o.PlotYMax = std::max({o.PlotYMax, v1, v2});
      }
      // A complete output has lines after its table; one that stops with a
      // row may have been cut inside it.
      if (r.AtEnd())
        throw Refusal{"Sorry, the table in " + name +
                      " runs to the end of the file with nothing after it, so the output is incomplete; "
                      "nothing is drawn."};
    }
    if (k == 0) throw Refusal{"Sorry, the table in " + name + " has no rows, so nothing is drawn."};
    // 12
    if (mpage == 2) {
      const double w = (o.PlotYMax - o.PlotYMin) * 0.1;
      o.PlotYMax = o.PlotYMax + w / 2;
      o.PlotYMin = o.PlotYMin - w / 2;
    }
    // 13
    o.LCOPointCount = static_cast<int16>(k);
    o.PlotXMin = o.LCOPhase[1];
    o.PlotXMax = o.LCOPhase[static_cast<size_t>(k)];
  } catch (const FileError& e) {
    // An mpage that is not plotted is told as such, also when the header
    // it never reached was missing.
    if (!headerDone && mpage != -999 && mpage != 1 && mpage != 2) {
      app.Message(kLCOMpageMessage);
      return LCOReadResult::MpageRefused;
    }
    ShowFileError(app, e);
    return LCOReadResult::Failed;
  } catch (const Refusal& e) {
    app.Message(e.message);
    return LCOReadResult::Failed;
  }
  // 2 and 7 of the kept read: a field write like any edit (mark, and the
  // next save writes it).
  s.mp.MPAGE = static_cast<int16>(mpage);
  app.main.SetNumberText("Text55", FormatFixed(o.LCOL2, 7, 4), o.LCOL2);
  o.FileName = name;
  const char* window = PlotWindowOfMpage(mpage);
  PlotOutput(s, window) = std::move(o);
  // 14: the window of the output's kind shows it, with its header; the
  // other window keeps the output it was drawn from.
  FormModel& w = PlotWindow(app, window);
  RefreshPlotHeader(app, window);
  w.Show();  // the user's command: a window hidden by its Exit comes back
  if (mpage == 1) RedrawLC(app);
  else RedrawRV(app);
  w.SetCaption(name);
  return LCOReadResult::Kept;
}

}  // namespace vm
