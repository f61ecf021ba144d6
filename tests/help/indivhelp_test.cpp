// The per-parameter help: the table as start-up fills it, the 68 label
// clicks, the height rule, the printed lines and Escape.
#include "help/indivhelp.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "help/help.h"
#include "mainwin/mainwindow.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// One expected row for a help entry. The entry number indexes IndivHelpText and
// IndivHelpLineCount, and the label name is matched against MainLabelTable. The title is compared
// character for character, so its leading and trailing blanks count.
struct EntrySpec {
  int entry;
  const char* label;
  const char* title;
  // Counts the title as well as the text: entry 16 has 2 lines, its title "seed " and one
  // sentence.
  int lines;
};

// Entry, label, title line as stored, line count.
const std::vector<EntrySpec> kEntries = {
    {1, "Label01", "mpage", 8},
    {2, "Label02", "nref (NREF) ", 6},
    {3, "Label03", "mref (MREF) ", 10},
    {4, "Label04", "ifsmv1(IFSMVl)", 10},
    {5, "Label05", "ifsmv2(IFSMV2)", 10},
    {6, "Label06", "icor1 ", 3},
    {7, "Label07", "icor2 ", 3},
    {8, "Label08", "ld (LD = Limb darkening)", 4},
    {9, "Label09", "JDPHS", 5},
    {10, "Label10", "J.D. zero", 3},
    {11, "Label11", "Period (PERIOD)", 4},
    {12, "Label12", "dP/dt ", 3},
    {13, "Label13", "Ph.shift (PSHIFT) ", 7},
    {14, "Label14", "fract.sd. ", 3},
    {15, "Label15", "noise ", 5},
    {16, "Label16", "seed ", 2},
    {17, "Label17", "JD start ", 3},
    {18, "Label18", "JD stop ", 3},
    {19, "Label19", "JD incr ", 3},
    {20, "Label20", "Ph. start (PHSTRT)", 5},
    {21, "Label21", "Ph. stop (PHSTOP)", 5},
    {22, "Label22", "Ph. incr (PHIN) ", 4},
    {23, "Label23", "Ph. norm (PHN) ", 5},
    {24, "Label24", "MODE (MODE) ", 13},
    {25, "Label25", "IPB (IPB) ", 11},
    {26, "Label26", "IFAT1 ", 9},
    {27, "Label27", "IFAT2", 9},
    {28, "Label28", "N1 ", 6},
    {29, "Label29", "N2 ", 6},
    {30, "Label30", "Arg. Per.(PER) ", 9},
    {31, "Label31", "dPer/dt ", 3},
    {32, "Label32", "THE (THE) ", 9},
    {33, "Label33", "V unit (VUNIT) ", 4},
    {34, "Label34", "eccen (E) ", 2},
    {35, "Label35", "s.m. axis (A) ", 4},
    {36, "Label36", "F1 ", 7},
    {37, "Label37", "F2", 7},
    {38, "Label38", "Vgamma (VGA) ", 4},
    {39, "Label39", "Inclin (XINCL)", 8},
    {40, "Label40", "g1 (GR1) ", 13},
    {41, "Label41", "g2 (GR2) ", 13},
    {42, "Label42", "T1 (TAVH)", 9},
    {43, "Label43", "T2 (TAVC)", 9},
    {44, "Label44", "Alb1 ", 8},
    {45, "Label45", "Alb2", 8},
    {46, "Label46", "Pot'l 1 (POTH) ", 13},
    {47, "Label47", "Pot'l 2 (POTH) ", 13},
    {48, "Label48", "M2 / M1 (RM)", 3},
    {49, "Label49", " x1(bol) (XBOL1)", 5},
    {50, "Label50", " x2(bol) (XBOL2)", 5},
    {51, "Label51", "y1(bol) (YBOL1) ", 9},
    {52, "Label52", "y2(bol) (YBOL2) ", 9},
    {53, "Label53", "WaveL ", 2},
    {54, "Label54", "L1 ", 31},
    {55, "Label55", " L2", 3},
    {56, "Label56", "x1 ", 6},
    {57, "Label57", "x2 ", 6},
    {58, "Label58", "y1 ", 6},
    {59, "Label59", "y2 ", 6},
    {60, "Label60", "el3", 12},
    {61, "Label61", "opsf ", 3},
    {62, "Label62", "m. zero (ZERO)", 3},
    {63, "Label63", "factor (FACTOR) ", 3},
    {64, "Label1", "ISYM ", 12},
    {65, "Label2", "N1L", 4},
    {66, "Label3", "N2L ", 4},
    {95, "Label5", "band ", 6},
    {96, "Label4", "[M/H]", 6},
};

// Looks the form up with at(), which throws while the window does not exist, so a test must first
// click a label or call ShowIndivHelp. The reference is good for as long as the form exists; fetch
// it again after DestroyForm.
const FormModel& Window(const MainFixture& f) { return *f.app.forms.at("frmIndivHlp"); }

// Copies an entry out of the store and shifts its numbering. The store counts lines from 1, the
// returned vector from 0, so the title is element 0 and the first text line element 1. An entry
// with a line count of 0 gives an empty vector.
std::vector<std::string> StoredLines(const Store& s, int entry) {
  std::vector<std::string> l;
  for (int i = 1; i <= s.help.IndivHelpLineCount[static_cast<size_t>(entry)]; ++i)
    l.push_back(s.help.IndivHelpText[static_cast<size_t>(entry)][static_cast<size_t>(i)]);
  return l;
}

TEST(IndivHelpTable, EveryEntryHasItsTitleAndLineCountAndNoOtherEntryHasText) {
  MainFixture f;
  const Store& s = f.app.s;
  // Gathers the listed entry numbers, so that the loop near the end can ask for a zero line count
  // at every other index.
  std::set<int> withText;
  for (const EntrySpec& e : kEntries) {
    SCOPED_TRACE(e.entry);
    withText.insert(e.entry);
    EXPECT_EQ(s.help.IndivHelpLineCount[static_cast<size_t>(e.entry)], e.lines);
    EXPECT_EQ(s.help.IndivHelpText[static_cast<size_t>(e.entry)][1], e.title);
    // The label of the main window shows this entry.
    bool found = false;
    // The table is searched by name, and found becomes true when the row of that name carries this
    // entry number. A label missing from the table leaves it false, so both a lost label and a
    // wrong number fail.
    for (const LabelSpec& l : MainLabelTable())
      if (std::string(l.name) == e.label) found = l.helpEntry == e.entry;
    EXPECT_TRUE(found);
    // Text lines begin with a blank; none is empty, none repeats the line before.
    const auto lines = StoredLines(s, e.entry);
    // Starts at 1 because the title is exempt: "mpage", for one, does not begin with a blank.
    for (size_t i = 1; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      ASSERT_FALSE(lines[i].empty());
      EXPECT_EQ(lines[i][0], ' ');
      // A line of a single blank serves as a spacer, so it is left out of the check for repeated
      // lines.
      if (lines[i] != " ") {
        EXPECT_NE(lines[i], lines[i - 1]);
      }
      EXPECT_EQ(lines[i].find("TODO"), std::string::npos);
      EXPECT_EQ(lines[i].find('\n'), std::string::npos);
    }
  }
  // Covers the indices 0, 67 to 94 and 97 to 99, which kEntries does not list.
  for (int e = 0; e < 100; ++e)
    if (!withText.count(e)) {
      EXPECT_EQ(s.help.IndivHelpLineCount[static_cast<size_t>(e)], 0) << e;
    }
  // A set drops repeats, so 68 here means 68 different numbers: 1 to 66, then 95 and 96.
  EXPECT_EQ(withText.size(), 68u);
}

TEST(IndivHelpTable, QuotedEntriesAreWordForWord) {
  MainFixture f;
  const Store& s = f.app.s;
  EXPECT_EQ(StoredLines(s, 1),
            (std::vector<std::string>{
                "mpage", " This governs the type of output produced by Photra:", "    1 = light curves, ",
                "    2 = radial velocity curves,", "    3 = spectral line profiles,", "    4 = star dimensions, and",
                "    5 = sky coordinates for producing images", " This version of Velmora supports options 1 & 2."}));
  EXPECT_EQ(StoredLines(s, 8),
            (std::vector<std::string>{"ld (LD = Limb darkening)", "  1 = linear cosine law (not recommended)",
                                      "  2 = logarithmic law (best for U and for BVR (late stars)",
                                      "  3 = square root law (best for I and for BVR (early stars)"}));
  EXPECT_EQ(StoredLines(s, 10),
            (std::vector<std::string>{"J.D. zero", " This is the heliocentric zero point for the orbital ephemeris.",
                                      " It is ignored if JDPHS = 1."}));
  EXPECT_EQ(
      StoredLines(s, 16),
      (std::vector<std::string>{"seed ", " This is the seed for the random number generator for generating noise."}));
  EXPECT_EQ(StoredLines(s, 95),
            (std::vector<std::string>{"band ", " u=1, v=2, b=3, y=4", " U=5, B=6, V=7, Rc=15, Ic=16",
                                      " J=10, K=11, L=12, M=13, N=14", " 230=17, 250=18, 290=20, 310=21, 330=22",
                                      " TyB=23, TyV=24, HIP=25, R=8, I=9"}));
  // The size is asserted before the lines are indexed, since a shorter entry would put mh[4] and
  // mh[5] out of range.
  const auto mh = StoredLines(s, 96);
  ASSERT_EQ(mh.size(), 6u);
  EXPECT_EQ(mh[1],
            " This is 'abundance', the log of M/H = the ratio of total 'metals' to hydrogen (by number of particles).");
  EXPECT_EQ(mh[1].size(), 104u);
  EXPECT_EQ(mh[4], " Therefore [M/H] = log10 { (M*/H*) / (Mo/Ho) } where *=star, o=Sun.");
  EXPECT_EQ(mh[5], " Also, obviously, [M/H] = 0 for the Sun and solar-type stars.");
  // A copy, so the erase further down shortens this vector and leaves the store alone.
  auto mode = StoredLines(s, 24);
  ASSERT_EQ(mode.size(), 13u);
  EXPECT_NE(mode[3].find("Help > References"), std::string::npos);  // points to the page, cites nothing
  // The fourth line is checked just for its pointer to the references page. Taking it out leaves
  // 12 of the 13 lines for the exact comparison.
  mode.erase(mode.begin() + 3);
  EXPECT_EQ(mode, (std::vector<std::string>{
                      "MODE (MODE) ", " This integer can be - 1, 0, 1, 2, 3, 4, 5, or 6 according to the",
                      " constraints or lack of constraints to be applied. The modes are",
                      "    -1: This is for X-ray binaries for which star 1 is a compact star.",
                      "     0: No constraints are applied; luminosities need not agree with T.",
                      "     1: For overcontact binaries. T1 = T2 (common envelope).",
                      "     2: For detached binaries with no constraints on the surf. pot'ls",
                      "     3: For overcontact binaries, but with no constraints on T2. ",
                      "     4: For semidetached binaries - star 1 fills Roche lobe.",
                      "     5: For semidetached binaries - star 2 fills Roche lobe (Algols).",
                      "     6: For double contact binaries.", " For more information, click on [menu] Help > Modes."}));
}

TEST(IndivHelpTable, SharedEntriesHaveWordForWordTheSameTextAndPairsExchangeTheStar) {
  MainFixture f;
  const Store& s = f.app.s;
  // Returns an entry without its title, because the titles of a pair differ by design, as in "x1 "
  // and "y1 ". The entry must have at least one line, as erase needs an element to remove.
  auto text = [&s](int e) {
    auto l = StoredLines(s, e);
    l.erase(l.begin());
    return l;
  };
  EXPECT_EQ(text(49), text(50));
  EXPECT_EQ(text(51), text(52));
  EXPECT_EQ(text(56), text(57));
  EXPECT_EQ(text(56), text(58));
  EXPECT_EQ(text(56), text(59));
  // The complete law stands on a line of its own between two empty lines.
  const auto y = text(51);
  size_t law = 0;
  for (size_t i = 0; i < y.size(); ++i)
    if (y[i].find("ln(mu)") != std::string::npos) law = i;
  // law starts at 0, which doubles as "not found". Asserting that it is greater also keeps law - 1
  // in the next check from wrapping round, as size_t is unsigned.
  ASSERT_GT(law, 0u);
  EXPECT_EQ(y[law - 1], " ");
  EXPECT_EQ(y[law + 1], " ");
  // Each number is the first of two neighbouring entries: 4 stands for 4 and 5, 65 for 65 and 66.
  // The text lines must differ somewhere, yet match in number and in length.
  for (int first : {4, 6, 26, 28, 36, 40, 42, 44, 46, 65}) {
    SCOPED_TRACE(first);
    const auto a = text(first), b = text(first + 1);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    // Only star numbers differ: every differing character is a 1 against a 2.
    for (size_t i = 0; i < a.size(); ++i) {
      // Equal lengths let one index k run over both strings in the loop below.
      ASSERT_EQ(a[i].size(), b[i].size()) << a[i];
      for (size_t k = 0; k < a[i].size(); ++k)
        if (a[i][k] != b[i][k]) {
          // The characters add as integers, 49 + 50 = 99, so the check holds whichever entry of
          // the pair has the 1.
          EXPECT_EQ(a[i][k] + b[i][k], '1' + '2') << a[i];
        }
    }
  }
}

// A switch's entry explains exactly the codes its list on the main window
// offers, and the band key names each band by its list number.
TEST(IndivHelpTable, TheCodesOfTheSwitchesAreTheOnesTheirListsOffer) {
  MainFixture f;
  // std::stoi reads the number at the front of a list entry and stops at the first character that
  // does not belong to it. An entry that does not begin with a number would throw and fail the
  // test.
  auto listCodes = [](const char* list) {
    std::set<int> codes;
    for (const std::string& e : ListEntries(list)) codes.insert(std::stoi(e));
    return codes;
  };
  // An explained code opens its text line: "    1 = ..." or "    -1: ...".
  auto entryCodes = [&f](int entry) {
    std::set<int> codes;
    // Takes blanks, one digit with an optional minus, then "=" or ":" and a blank. "    1 = light
    // curves, " yields 1 and "    -1: This is" yields -1, while a sentence such as " This integer
    // can be" yields nothing. A code of two digits would not be matched.
    const std::regex code("^ +(-?[0-9]) ?[=:] ");
    std::smatch m;
    for (const std::string& l : StoredLines(f.app.s, entry))
      if (std::regex_search(l, m, code)) codes.insert(std::stoi(m[1]));
    return codes;
  };
  // Pairs an entry number with the list that sets the same value. The sets are compared whole, so
  // a code that is explained but not offered fails just like one offered but not explained.
  const std::vector<std::pair<int, const char*>> switches = {
      {3, "Combo6"}, {8, "Combo2"}, {9, "Combo1"}, {15, "Combo7"}, {24, "Combo3"}};
  for (const auto& [entry, list] : switches) EXPECT_EQ(entryCodes(entry), listCodes(list)) << entry;
  const auto bands = StoredLines(f.app.s, 95);
  // Splits a key line into name and number: " TyB=23, TyV=24" gives TyB with 23 and TyV with 24.
  // Names may be digits too, as in "230=17".
  const std::regex named("([A-Za-z0-9]+)=([0-9]+)");
  int keyed = 0;
  for (size_t i = 1; i < bands.size(); ++i)
    for (std::sregex_iterator it(bands[i].begin(), bands[i].end(), named), end; it != end; ++it, ++keyed) {
      const int band = std::stoi((*it)[2]);
      // The range check comes before the lookup, because the band number is used as an index.
      // Bands count from 1 and the vector from 0, so band 7 is element 6.
      ASSERT_GE(band, 1);
      ASSERT_LE(band, static_cast<int>(BandListEntries().size()));
      std::string entry = BandListEntries()[static_cast<size_t>(band - 1)];
      // Cuts the list entry down to its name by removing everything up to the first colon, then
      // the blanks after it. Without a colon, find gives npos, npos + 1 wraps to 0 and nothing is
      // removed.
      entry.erase(0, entry.find(':') + 1);
      entry.erase(0, entry.find_first_not_of(' '));
      EXPECT_EQ(entry, (*it)[1].str()) << band;
    }
  // The five key lines name 4, 5, 5, 5 and 5 bands. The count also guards against a pattern that
  // matches nothing, which would let the loop pass without a check.
  EXPECT_EQ(keyed, 24);  // every band of the list but 19, which has no name
}

TEST(IndivHelp, EachLabelClickShowsItsEntryInAWindowSizedByTheLineCount) {
  // One fixture serves every label, so each click after the first finds the window still showing
  // the entry before it.
  MainFixture f;
  for (const LabelSpec& l : MainLabelTable()) {
    SCOPED_TRACE(l.name);
    EXPECT_TRUE(f.app.main.Label(l.name).crosshair);
    f.app.Act(std::string("frmMain.") + l.name);
    const FormModel& w = Window(f);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Caption(), "Individual Help");
    const auto expected = StoredLines(f.app.s, l.helpEntry);
    EXPECT_EQ(w.Printed(), expected);
    // 210 twips for each line, title included, plus 500: an entry of 13 lines gives 13 * 210 + 500
    // = 3230.
    EXPECT_EQ(w.Frame().height, static_cast<int>(expected.size()) * 210 + 500);
  }
}

// The heights are written out, so the rule is tested without the line count: 3 lines give 1130, 31
// give 7010. "Label1" and "Label01" are different labels, with entries 64 and 1, so a lookup that
// read the name as a number would show the wrong text.
TEST(IndivHelp, HeightRuleAndTheOneDigitLabels) {
  struct Case {
    const char* label;
    int entry, height;
  };
  for (const Case& c :
       {Case{"Label10", 10, 1130}, Case{"Label54", 54, 7010}, Case{"Label16", 16, 920}, Case{"Label01", 1, 2180},
        Case{"Label19", 19, 1130}, Case{"Label5", 95, 1760}, Case{"Label4", 96, 1760}, Case{"Label1", 64, 3020}}) {
    SCOPED_TRACE(c.label);
    // A new fixture for each case, so that every height comes from a first click.
    MainFixture f;
    f.app.Act(std::string("frmMain.") + c.label);
    EXPECT_EQ(Window(f).Frame().height, c.height);
    EXPECT_EQ(Window(f).Printed(), StoredLines(f.app.s, c.entry));
  }
}

TEST(IndivHelp, ASecondClickShowsOnlyTheNewEntry) {
  MainFixture f;
  // The longest entry, 31 lines, goes first; lines or height left over from it would show up
  // behind the 3 lines of entry 10.
  f.app.Act("frmMain.Label54");
  f.app.Act("frmMain.Label10");
  const FormModel& w = Window(f);
  EXPECT_EQ(w.Printed(), StoredLines(f.app.s, 10));
  EXPECT_EQ(w.Frame().height, 1130);
}

TEST(IndivHelp, EscapeHidesAndWipesOtherKeysDoNothing) {
  MainFixture f;
  f.app.Act("frmMain.Label48");
  // 26 and 28 are the neighbours of Escape's code 27, so a handler that tested a range instead of
  // the one code would fail here.
  for (int key : {13, 32, 97, 26, 28}) {
    int k = key;
    IndivHelpKeyPress(f.app, k);
    EXPECT_EQ(k, key);
    EXPECT_TRUE(Window(f).Shown());
    EXPECT_EQ(Window(f).Printed().size(), 3u);
  }
  // Held by value, since the frame is compared after the window has been hidden.
  const WindowFrame before = Window(f).Frame();
  int esc = 27;
  IndivHelpKeyPress(f.app, esc);
  EXPECT_EQ(esc, 27);
  EXPECT_FALSE(Window(f).Shown());
  EXPECT_TRUE(Window(f).Printed().empty());
  EXPECT_EQ(Window(f).Frame().left, before.left);  // kept in existence with its place
  EXPECT_EQ(Window(f).Frame().width, before.width);
  // The next click prints its title at the top again.
  f.app.Act("frmMain.Label10");
  EXPECT_TRUE(Window(f).Shown());
  // Asserted first because front() on an empty vector is undefined.
  ASSERT_FALSE(Window(f).Printed().empty());
  EXPECT_EQ(Window(f).Printed().front(), "J.D. zero");
  // Escape before the window exists does nothing.
  MainFixture g;
  int e2 = 27;
  IndivHelpKeyPress(g.app, e2);
  EXPECT_FALSE(g.app.FormExists("frmIndivHlp"));
}

TEST(IndivHelp, TheWindowComesBackAtItsDesignPlaceAfterItsCloseBox) {
  MainFixture f;
  EXPECT_FALSE(f.app.FormExists("frmIndivHlp"));  // not before the first click
  f.app.Act("frmMain.Label34");
  // Moves and narrows the window, so that a frame surviving the destruction could not pass for the
  // design place.
  f.app.forms.at("frmIndivHlp")->SetFrame({5000, 4000, 3000, 920});
  f.app.DestroyForm("frmIndivHlp");
  f.app.Act("frmMain.Label34");
  const WindowFrame fr = Window(f).Frame();
  // The frame measures the outside of the window. Borders and title bar are taken off to reach the
  // design values, which describe the inner area: its width 9945, its left edge 2040 and its top
  // 1230.
  EXPECT_EQ(fr.width - 2 * kBorderTwips, 9945);
  EXPECT_EQ(fr.left + kBorderTwips, 2040);
  EXPECT_EQ(fr.top + kBorderTwips + kTitleBarTwips, 1230);
  EXPECT_EQ(fr.height, 920);
}

TEST(IndivHelp, AnotherWindowShowsItsOwnLinesThroughTheService) {
  MainFixture f;
  const std::vector<std::string> lines = {"Lat", " The latitude of the spot's centre, in degrees."};
  // Takes the lines themselves and no entry number. The height rule is the same: 2 lines give 920,
  // and the empty list below leaves the bare 500.
  ShowIndivHelp(f.app, lines);
  EXPECT_EQ(Window(f).Printed(), lines);
  EXPECT_EQ(Window(f).Frame().height, 920);
  ShowIndivHelp(f.app, {});
  EXPECT_TRUE(Window(f).Printed().empty());
  EXPECT_EQ(Window(f).Frame().height, 500);
}

}  // namespace
