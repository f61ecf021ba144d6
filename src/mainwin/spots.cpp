/*
 * Edits the spot table through a window model: FillSpots turns stored radians into degree texts,
 * and SpotsOk turns edited texts back. While the window is open, the change and click handlers
 * store counts and the spot A and B choices straight into the shared SpotTable, whereas cell texts
 * wait for SpotsOk. SpotsOk works on a copy and assigns it in one step, so a refused value stores
 * nothing. SpotsCancel goes back to the Saved fields that FillSpots took. InstallSpots must run
 * before the window is created, because a creation listener attaches the handlers.
 */
#include "mainwin/spots.h"

#include <array>
#include <optional>

#include "common/numtext.h"
#include "help/help.h"
#include "mainwin/openedtexts.h"

namespace vm {

// These constants are visible to other sources only because the header declares them extern first;
// a const at namespace scope is otherwise local to its source file.
const char* const kSpotsHelpTitle = "Help - Spots";
const char* const kSpotBSameAsA = "Hey!  Spot B must be different from Spot A.  Please make changes.";
const char* const kSpotANotThere = "Hey!  Spot A does not exist.  Please make changes.";
const char* const kSpotBNotThere = "Hey!  Spot B does not exist.  Please make changes.";

namespace {

const char* const kForm = "frmSpots";
constexpr int kCells = 6;  // spot columns of the window
constexpr uint32_t kSpotAMark = RGB(255, 192, 192);
constexpr uint32_t kSpotBMark = RGB(192, 192, 255);

// Spot A and B boxes and the variables they store into.
struct ChoiceBox {
  const char* control;
  // Pointers to members rather than to variables, so the same table serves both the live SpotTable
  // and the copy that SpotsOk checks.
  int16 SpotTable::*variable;
  int16 SpotTable::*saved;
  const char* what;
};
const std::array<ChoiceBox, 4> kChoices = {{
    {"Text9", &SpotTable::SpotAStar, &SpotTable::SavedSpotAStar, "Spot A star"},
    {"Text10", &SpotTable::SpotANumber, &SpotTable::SavedSpotANumber, "Spot A number"},
    {"Text11", &SpotTable::SpotBStar, &SpotTable::SavedSpotBStar, "Spot B star"},
    {"Text12", &SpotTable::SpotBNumber, &SpotTable::SavedSpotBNumber, "Spot B number"},
}};

// The captions of the four rows of each star.
const std::array<const char*, 4> kRowCaptions = {"Latitude (deg)", "Longitude (deg)", "Radius (deg)", "Temp. factor"};

// Shown in DC mode only, together with the four boxes of kChoices.
const std::array<const char*, 5> kChoiceLabels = {"Label14", "Label15", "Label16", "Label17", "Label18"};


// Returns a reference, so callers also assign through it. Any star other than 1 selects star 2's
// count; callers must pass 1 or 2.
int16& CountOf(SpotTable& t, int star) { return star == 1 ? t.NumSpots1 : t.NumSpots2; }

// Gives one star's row of a parameter, indexed by spot number from 1. The pointer leads into the
// table passed in, so a write changes that table, be it the shared one or a copy.
double* ParamArray(SpotTable& t, int param, int star) {
  switch (param) {
    case 1: return t.SpotLatitude[star];
    case 2: return t.SpotLongitude[star];
    case 3: return t.SpotRadius[star];
    default: return t.SpotTempFactor[star];
  }
}

// A count of 2 shows columns 1 and 2 and hides 3 to 6; 0 hides them all, and a count above 6 shows
// all six.
void ShowSpotRows(App& app, int star, int count) {
  FormModel& f = app.Form(kForm);
  for (int n = 1; n <= kCells; ++n)
    for (int k = 1; k <= 4; ++k) f.SetVisible(SpotCell(star, k, n), n <= count);
}

// Spot `number` on `star` exists when the star is 1 or 2 and the number
// lies within that star's count.
bool SpotExists(const SpotTable& t, int star, int number) {
  // Without this test a star such as 3 would be measured against star 2's count.
  if (star != 1 && star != 2) return false;
  return number >= 1 && number <= (star == 1 ? t.NumSpots1 : t.NumSpots2);
}

// Colours the cells of one spot's adjusted parameters; a spot outside the
// window's cells colours nothing.
void MarkSpot(App& app, int firstKey, int star, int number, uint32_t colour) {
  // Spot A and B may hold whatever 16-bit number was typed, so the values are checked here before
  // they are used to build a cell name.
  if ((star != 1 && star != 2) || number < 1 || number > kCells) return;
  FormModel& f = app.Form(kForm);
  // An adjust key of "0" is the one that gets the colour. Spot A uses keys 1 to 4 and spot B keys
  // 5 to 8, in the parameter order of the rows: with firstKey 5 and k 2, key 7 decides the colour
  // of spot B's radius cell.
  for (int k = 0; k < 4; ++k)
    if (app.s.adjust.AdjustKeys[static_cast<size_t>(firstKey + k)] == "0")
      f.SetBackColor(SpotCell(star, k + 1, number), colour);
}

// The list entries are the numbers 0 to 6 in order, so the count serves as its own index.
// FillSpots has to write the entries before calling this.
void SelectCount(App& app, int star) {
  FormModel& f = app.Form(kForm);
  const std::string list = star == 1 ? "Combo1" : "Combo2";
  const int n = CountOf(app.s.spots, star);
  if (n >= 0 && n <= kCells) {
    f.SetListIndex(list, n);
  } else {
    // More spots than the window has rows (a DC input file may hold ten):
    // no entry is selected and the count stays until the user picks one.
    f.SetListIndex(list, -1);
    f.SetListText(list, std::to_string(n));
  }
}

}  // namespace

// Numbers the eight rows through both stars: star 2, parameter 3, spot 5 gives (2 - 1) * 4 + 3 =
// 7, the cell Text7(5).
std::string SpotCell(int star, int param, int spot) {
  return ArrayName("Text" + std::to_string((star - 1) * 4 + param), spot);
}

// Star 1's four rows come first, then star 2's, in the parameter order of SpotCell. The design
// indexes this list by row and InstallSpots derives the help item from the position, so reordering
// it would move captions and help texts to other labels.
const std::vector<std::string>& SpotRowLabels() {
  static const std::vector<std::string> l = {"Label13", "Label1", "Label6", "Label7",
                                             "Label8",  "Label9", "Label10", "Label11"};
  return l;
}

// Adds the controls only. The count lists get their entries, and the cells their values, in
// FillSpots.
void DesignSpotsWindow(FormModel& f) {
  f.SetCaption("Spots2");
  f.AddLabel("Title", "Stellar Spots");
  f.AddLabel("Star1Heading", "Star 1 -----------------------------------------------");
  f.AddLabel("Star2Heading", "Star 2 ------------------------------------------------");
  f.AddLabel("Count1Label", "# of Spots");
  f.AddLabel("Count2Label", "# of Spots");
  f.AddList("Combo1");
  f.AddList("Combo2");
  for (int star = 1; star <= 2; ++star) {
    for (int n = 1; n <= kCells; ++n)
      f.AddLabel(ArrayName(star == 1 ? "Head1" : "Head2", n), std::to_string(n));
    for (int k = 1; k <= 4; ++k) {
      f.AddLabel(SpotRowLabels()[static_cast<size_t>((star - 1) * 4 + k - 1)], kRowCaptions[static_cast<size_t>(k - 1)]);
      for (int n = 1; n <= kCells; ++n) f.AddText(SpotCell(star, k, n), "");
    }
  }
  f.AddLabel("Label14", "Which star? (1,2)");
  f.AddLabel("Label15", "Which Spot? (1- 6)");
  f.AddLabel("Label16", "ADJUST SPOTS");
  f.AddLabel("Label17", "Spot A");
  f.AddLabel("Label18", "Spot B");
  f.SetLabelColor("Label17", kRed);
  f.SetLabelColor("Label18", kBlue);
  // The starting texts of these four boxes are replaced by the stored choices when FillSpots runs.
  f.AddText("Text9", "1");
  f.AddText("Text10", "2");
  f.AddText("Text11", "1");
  f.AddText("Text12", "1");
  f.AddMenu("spotsHelp", "Help");
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
}

// Builds eight help items from four texts: items 1 to 4 are star 1's parameters and 5 to 8 the
// same ones for star 2. Items and lines are both stored from index 1.
void FillSpotHelpTable(Store& s) {
  SpotHelpTable& t = s.spotHelp;
  static const std::array<std::vector<std::string>, 4> star1 = {{
      {"XLAT# ", "  The 'latitude' of a star spot centre, star 1, measured from 0 degrees at the",
       "  'north' (+z) pole to 180 degrees at the 'south' pole."},
      {"XLONG# ", "  The longitude of a star spot centre, star 1, measured counter-clockwise (as ",
       "  viewed from above the +z axis) from the line of star centres from 0 to 360 deg."},
      {"RADSP# ", "  The angular radius of a star spot, star 1, in degrees.  This angle is the one",
       "  subtended by the spot radius at the centre of the star."},
      {"TEMSP# ", "  The 'temperature factor' of the spot, star 1, that specifies the local spot",
       "  temperature compared to the local temperature one would have without the ",
       "  spot. A value larger or smaller than unity corresponds to the spot being ",
       "  hotter than or cooler than the unspotted surface, respectively.  Note that ",
       "  TEMSP# is constant for a given spot, but the local temperature will vary over ",
       "  a spot if the unspotted temperature varies."},
  }};
  for (int item = 1; item <= 8; ++item) {
    // A copy, because star 2's items alter it while the static texts must stay as they are. Item 6
    // takes (6 - 1) % 4 = 1, the longitude text.
    std::vector<std::string> lines = star1[static_cast<size_t>((item - 1) % 4)];
    if (item > 4) {
      // Star 2's items differ from star 1's in line 2 only.
      const size_t at = lines[1].find("star 1");
      // The second line of each text must contain "star 1": if it did not, find would return npos
      // and replace would throw.
      lines[1].replace(at, 6, "star 2");
    }
    t.SpotHelpLineCount[static_cast<size_t>(item)] = static_cast<int16>(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) t.SpotHelpText[static_cast<size_t>(item)][l + 1] = lines[l];
  }
}

std::vector<std::string> SpotHelpLines(const App& app, int item) {
  if (item < 1 || item > 8) return {};
  const SpotHelpTable& t = app.s.spotHelp;
  std::vector<std::string> lines;
  const int n = t.SpotHelpLineCount[static_cast<size_t>(item)];
  // The limit of 10 bounds the read whatever line count is stored; the longest text here has 7
  // lines.
  for (int l = 1; l <= n && l <= 10; ++l) lines.push_back(t.SpotHelpText[static_cast<size_t>(item)][static_cast<size_t>(l)]);
  return lines;
}

const std::vector<std::string>& SpotsHelpParagraphs() {
  // Adjacent literals join into one paragraph, and only a comma starts the next, so a lost comma
  // would merge two paragraphs.
  static const std::vector<std::string> p = {
      "The Harrowmede code (in both LC and DC) will allow for many star spots."
      "  The parameters, in this shell program, are entered into the text boxes under the labels 'Star 1 ------' "
      "and 'Star 2 -----'."
      "  Just use the combo boxes to enter the number of spots you want for each star and fill in the boxes "
      "accordingly."
      "  Note that you can get individual help for a given parameter by clicking on its label at the left.",
      "Spots A and B (used in DC mode only):",
      "In the differential corrections (DC) mode, you can vary the parameters for only two spots at a time -- call "
      "these 'Spot A' and 'Spot B'."
      "  You need to identify spots A and B."
      "  Therefore, for spot A, in answer to the question 'Which star?', you would enter 1 or 2."
      "  In answer to the question 'Which Spot?', you would answer 1-6 in the box immediately below, the maximum "
      "value depending on how many spots you have entered for the star referred to above."
      "  Repeat for Spot B (if there is one)."
      "  If there is only one spot in all, the entries under 'Spot B' are ignored.",
      "Normally, if you enter illegal values, HM will not run and there may be an obscure message in the output "
      "file."
      "  At present, there are error traps for illegal values, but I may not have dealt with all possible "
      "situations."
      "  Therefore, please try to check that all the values are legal ones and be warned as to the possible cause "
      "if you get strange error messages from HM in the output file.",
  };
  return p;
}

void SpotsFormLoad(App& app) {
  FillSpotHelpTable(app.s);
  FormModel& f = app.Form(kForm);
  for (const std::string& l : SpotRowLabels()) f.SetLabelCrosshair(l, true);
}

void ShowSpotRowsStar1(App& app, int count) { ShowSpotRows(app, 1, count); }
void ShowSpotRowsStar2(App& app, int count) { ShowSpotRows(app, 2, count); }

// Paints all 48 cells white first, since the previous choice may have marked other cells than the
// present one.
void ShowSpotAdjustMarks(App& app) {
  FormModel& f = app.Form(kForm);
  for (int star = 1; star <= 2; ++star)
    for (int k = 1; k <= 4; ++k)
      for (int n = 1; n <= kCells; ++n) f.SetBackColor(SpotCell(star, k, n), kWhite);
  const SpotTable& t = app.s.spots;
  MarkSpot(app, 1, t.SpotAStar, t.SpotANumber, kSpotAMark);
  // Spot B last: where both name the same cell, B's colour shows.
  MarkSpot(app, 5, t.SpotBStar, t.SpotBNumber, kSpotBMark);
}

// Called for every changed control. The parameter cells match no entry and do nothing here; their
// texts are read by SpotsOk.
void SpotsTextChanged(App& app, const std::string& control) {
  for (const ChoiceBox& c : kChoices) {
    if (control != c.control) continue;
    // A text that is no number, or one beyond 16 bits, is not stored; OK refuses it.
    if (const std::optional<int16> v = BoxInt16(app.Form(kForm).Text(control))) app.s.spots.*c.variable = *v;
    // Runs even when the text was not stored; the marks then still follow the last number that
    // was.
    ShowSpotAdjustMarks(app);
    return;
  }
}

void SpotsListClicked(App& app, const std::string& control) {
  const int star = control == "Combo1" ? 1 : control == "Combo2" ? 2 : 0;
  if (star == 0) return;
  const int index = app.Form(kForm).ListIndex(control);
  // No selection stores nothing (never a count of -1).
  if (index >= 0) CountOf(app.s.spots, star) = static_cast<int16>(index);
  // Takes the count from the table instead of the index, so with nothing selected the columns
  // still match the stored count.
  ShowSpotRows(app, star, CountOf(app.s.spots, star));
}

void OpenSpots(App& app) {
  app.Form(kForm).Show();
  FillSpots(app);
}

// Serves both opening and refilling, so it sets every part of the window anew. Texts typed into
// the cells but not confirmed with OK are overwritten.
void FillSpots(App& app) {
  SpotTable& t = app.s.spots;
  // What Cancel puts back: the values the window was filled from (a refill
  // after a load takes the loaded ones, which Cancel must not undo).
  t.SavedNumSpots1 = t.NumSpots1;
  t.SavedNumSpots2 = t.NumSpots2;
  for (const ChoiceBox& c : kChoices) t.*c.saved = t.*c.variable;
  FormModel& f = app.Form(kForm);
  ShowSpotAdjustMarks(app);
  const double d = app.s.DegPerRad;
  // A spot beyond the count shows empty (and is stored so, as it shows);
  // a spot within it shows its rounded value and keeps it unless edited.
  ForgetOpenedTexts(f);
  for (int star = 1; star <= 2; ++star) {
    const int count = CountOf(t, star);
    for (int n = 1; n <= kCells; ++n) {
      for (int k = 1; k <= 4; ++k) {
        // Angles are multiplied by DegPerRad and shown with two decimals, so 1.5708 radians reads
        // 90.00. The temperature factor has no unit to convert and shows four decimals.
        const double v = ParamArray(t, k, star)[n];
        if (n > count) f.SetText(SpotCell(star, k, n), std::string());
        else WriteOpenedText(f, SpotCell(star, k, n), k < 4 ? FormatFixed(v * d, 7, 2) : FormatFixed(v, 7, 4));
      }
    }
  }
  // Each box whose text changes stores its value back and redraws the marks.
  for (const ChoiceBox& c : kChoices) f.SetText(c.control, std::to_string(t.*c.variable));
  // The boxes are filled in LC mode too, merely hidden, so the stored choices survive a session in
  // which they cannot be seen.
  const bool dc = app.s.DCMode == kTrue;
  for (const ChoiceBox& c : kChoices) f.SetVisible(c.control, dc);
  for (const char* l : kChoiceLabels) f.SetLabelVisible(l, dc);
  // Runs from 0 to 6 inclusive, seven entries, so that "no spots" can be picked and index and
  // count agree.
  for (int k = 0; k <= kCells; ++k) {
    f.SetListItem("Combo1", k, std::to_string(k));
    f.SetListItem("Combo2", k, std::to_string(k));
  }
  SelectCount(app, 1);
  SelectCount(app, 2);
  // Sets the columns from the counts themselves, which also covers a count of 8, where no list
  // entry is selected and all six columns show.
  ShowSpotRowsStar1(app, t.NumSpots1);
  ShowSpotRowsStar2(app, t.NumSpots2);
}

// Checks spots A and B in DC mode, then reads the cells, and stores and hides only at the end.
// Every refusal shows one message and returns with the window still open, so the entry can be
// corrected.
void SpotsOk(App& app) {
  if (!app.FormExists(kForm)) return;
  FormModel& f = app.Form(kForm);
  Store& s = app.s;
  SpotTable t = s.spots;  // what OK would store; applied only when the checks pass
  const bool dc = s.DCMode == kTrue;
  if (dc) {
    // The boxes are read again although each change was stored already: SpotsTextChanged silently
    // passes over text it cannot store, leaving an older number in the table, while here such text
    // is reported.
    for (const ChoiceBox& c : kChoices) {
      const std::string& text = f.Text(c.control);
      const BoxNumber n = ReadBoxNumber(text);
      if (!n.ok()) {
        app.Message(BoxNumberProblem(c.what, text, n));
        return;
      }
      const std::optional<int16> v = RoundInt16(n.value);
      if (!v) {
        app.Message(std::string("Sorry, the ") + c.what + " must be a whole number from -32768 to 32767.  Please make changes.");
        return;
      }
      t.*c.variable = *v;
    }
    // The total decides how much is checked: nothing for 0 spots, only spot A for 1, both spots
    // for 2 or more. With two spots on star 1 and none on star 2, A as star 1 spot 2 passes, but B
    // as star 1 spot 3 is refused as not existing. The test goes by the counts, not by the six
    // columns, so spot 8 is accepted when its star has eight.
    const int count = t.NumSpots1 + t.NumSpots2;
    const bool same = t.SpotBStar == t.SpotAStar && t.SpotBNumber == t.SpotANumber;
    const char* refusal = nullptr;
    if (count >= 2 && same) refusal = kSpotBSameAsA;
    else if (count >= 1 && !SpotExists(t, t.SpotAStar, t.SpotANumber)) refusal = kSpotANotThere;
    else if (count >= 2 && !SpotExists(t, t.SpotBStar, t.SpotBNumber)) refusal = kSpotBNotThere;
    if (refusal) {
      app.Message(refusal);
      return;
    }
  }
  for (int star = 1; star <= 2; ++star) {
    const int count = CountOf(t, star);
    for (int n = 1; n <= kCells; ++n) {
      for (int k = 1; k <= 4; ++k) {
        // A reference into the copy t, so values written before a later cell is refused are
        // dropped with it.
        double& v = ParamArray(t, k, star)[n];
        const std::string cell = SpotCell(star, k, n);
        // An unedited cell shows its value rounded (two decimals of a
        // degree): the stored value stays.
        if (n > count) {
          // Lowering a count from 4 to 2 and pressing OK clears all four parameters of spots 3 and
          // 4; raising it again later does not bring them back.
          v = 0;
          continue;
        }
        // Reading an unedited cell back would lose digits: 1.2345 radians shows as 70.73, which
        // converts to about 1.23447.
        if (!TextEditedSinceOpened(f, cell)) continue;
        // A typo is refused; nothing is stored (t is a copy).
        const BoxNumber read = ReadBoxNumber(f.Text(cell));
        if (!read.ok()) {
          app.Message(BoxNumberProblem(std::string(kRowCaptions[static_cast<size_t>(k - 1)]) + " of spot " +
                                           std::to_string(n) + " of star " + std::to_string(star),
                                       f.Text(cell), read));
          return;
        }
        // The inverse of the conversion in FillSpots; both must treat the same three parameters as
        // angles.
        v = k < 4 ? read.value / s.DegPerRad : read.value;
      }
    }
  }
  // Spots 7 to 10 (a DC input file may hold ten) have no cells: they keep their values.
  t.SpotCount = static_cast<int16>(t.NumSpots1 + t.NumSpots2);
  // Everything that can refuse must stay above this assignment.
  s.spots = t;
  f.Hide();
}

// The parameter arrays need no restoring, because cell texts reach the table only through OK. The
// boxes in the hidden window keep their texts until the next FillSpots.
void SpotsCancel(App& app) {
  SpotTable& t = app.s.spots;
  app.HideForm(kForm);
  t.NumSpots1 = t.SavedNumSpots1;
  t.NumSpots2 = t.SavedNumSpots2;
  for (const ChoiceBox& c : kChoices) t.*c.variable = t.*c.saved;
}

// The handlers and actions hold app by reference, so it has to outlive them.
void InstallSpots(App& app) {
  app.designs[kForm] = DesignSpotsWindow;
  app.AddFormCreatedListener([&app](FormModel& f) {
    // The listener is told of every form created, so the others are passed over.
    if (f.name() != kForm) return;
    ForgetOpenedTexts(f);
    f.onChange = [&app](const std::string& c) { SpotsTextChanged(app, c); };
    f.onClick = [&app](const std::string& c) {
      if (c == "Command1") SpotsOk(app);
      else if (c == "Command2") SpotsCancel(app);
      else SpotsListClicked(app, c);
    };
    SpotsFormLoad(app);
  });
  auto& a = app.actions;
  a["frmMain.Spots"] = [&app] { OpenSpots(app); };
  // AdjustKeys is listed beside Spots because the colours of the cells depend on those keys.
  app.windowFills.push_back({kForm, windowdata::Spots | windowdata::AdjustKeys, [&app] { FillSpots(app); }});
  // The row labels show their help lines in the per-parameter help window,
  // the Help menu the spots page in the topic help window.
  const auto& labels = SpotRowLabels();
  for (size_t k = 0; k < labels.size(); ++k) {
    // Captured by value, as each action runs long after the loop has ended. Position 4, Label8,
    // gives item 5, star 2's latitude.
    const int item = static_cast<int>(k) + 1;
    a["frmSpots." + labels[k]] = [&app, item] { ShowIndivHelp(app, SpotHelpLines(app, item)); };
  }
  a["frmSpots.spotsHelp"] = [&app] { ShowHelpPage(app, kSpotsHelpTitle, SpotsHelpParagraphs()); };
}

}  // namespace vm
