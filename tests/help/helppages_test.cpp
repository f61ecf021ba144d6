// The Help menu's pages in frmHelp: the page table, the texts, the window's
// life and the re-flow on resize.
#include "help/helppages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "help/help.h"
#include "help/indivhelp.h"
#include "mainwin/mainwindow.h"
#include "results/plotwindows.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Paragraph labels are numbered from 1, as in "Label1(1)". The title sits apart in "Label0", so
// paragraph i of a page, held at paragraphs[i - 1], goes with Para(i).
std::string Para(int i) { return "Label1(" + std::to_string(i) + ")"; }
// The lookup by at() throws if no page has been shown yet, so a test cannot go on without the
// window. The reference belongs to the form now open: take it afresh after DestroyForm.
FormModel& HelpForm(MainFixture& f) { return *f.app.forms.at("frmHelp"); }

// An item without a page throws with the item's name as its message. A mistyped row below
// therefore fails its test at once instead of reading through a null pointer.
const HelpPage& Page(const char* item) {
  const HelpPage* p = FindHelpPage(item);
  if (!p) throw std::logic_error(item);
  return *p;
}

// Checks the table against a hand-written list, then raises each page through its menu item and
// compares the window and the stored paragraph data with the table.
TEST(HelpPages, TitlesCountsAndTheMenuItemsTheyAnswer) {
  struct Row {
    const char* item;
    const char* caption;
    const char* title;
    // The number of paragraphs, and so of labels that must be visible.
    size_t n;
  };
  const std::vector<Row> rows = {
      {"HelpIntro", "Intro", "Help - Introduction", 5},
      {"HelpModes", "Modes", "Help - Modes", 8},
      {"HelpLCIfiles", "Edit LCI files", "Help - Edit LCI Files", 3},
      {"HelpDCIfiles", "Edit DCI Files", "Help - Edit DCI Files", 3},
      {"HelpRunSolvora", "Run Solvora", "Help - Run Solvora", 6},
      {"HelpDisplayLCO", "Display LCO", "Help - Display LCO", 2},
      {"HelpDisplayDCO", "Display DCO", "Help - Display DCO", 2},
      {"HelpReferences", "References", "Help - References", 5},
  };
  // Equal sizes, with each row found below, leave no room for a page in the table that the list
  // does not cover. A new page needs a new row here.
  ASSERT_EQ(HelpPageTable().size(), rows.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    const HelpPage& p = Page(r.item);
    EXPECT_EQ(p.caption, std::string(r.caption));
    EXPECT_EQ(p.title, r.title);
    EXPECT_EQ(p.paragraphs.size(), r.n);
    // Stays false if the main menu has no item of that name, so a page that cannot be reached
    // fails as well as one with another caption or parent.
    bool inMenu = false;
    for (const MenuSpec& m : MainMenuTable())
      if (std::string(m.name) == r.item)
        inMenu = std::string(m.caption) == r.caption && std::string(m.parent) == "Help";
    EXPECT_TRUE(inMenu);
    // Each paragraph is the caption of one label, so it must hold no line break of its own.
    for (const std::string& para : p.paragraphs) {
      EXPECT_EQ(para.find('\n'), std::string::npos);
      EXPECT_EQ(para.find("TODO"), std::string::npos);
      // Sentences are set off by two blanks (three on one paragraph), never one.
      EXPECT_FALSE(std::regex_search(para, std::regex("[a-z)]\\. [A-Z]"))) << para;
    }
    // Shown through its menu item.
    MainFixture f;
    // The fixture is new for each row, so the count, the lengths and the visible labels come from
    // this page alone and not from the one before it.
    f.app.Act(std::string("frmMain.") + r.item);
    FormModel& w = HelpForm(f);
    EXPECT_TRUE(w.Shown());
    EXPECT_EQ(w.Label("Label0").caption, r.title);
    EXPECT_EQ(f.app.s.helpPage.HelpParaCount, static_cast<int16>(r.n));
    // The window has eight paragraph labels, as many as the longest page needs. With the two
    // paragraphs of HelpDisplayLCO, labels 1 and 2 must show and 3 to 8 must be hidden.
    for (size_t i = 1; i <= 8; ++i) {
      EXPECT_EQ(w.Label(Para(static_cast<int>(i))).visible, i <= r.n) << i;
      if (i <= r.n) {
        EXPECT_EQ(w.Label(Para(static_cast<int>(i))).caption, p.paragraphs[i - 1]);
        // HelpParaLength is read from index 1, like the labels, while the paragraphs vector starts
        // at 0, hence the i - 1.
        EXPECT_EQ(f.app.s.helpPage.HelpParaLength[i], static_cast<int16>(p.paragraphs[i - 1].size()));
      }
    }
  }
}

TEST(HelpPages, QuotedSentencesStandAsQuoted) {
  // One passage that must appear word for word in a given paragraph. Blanks count too: passages
  // from inside a paragraph carry the double blanks that set off their sentence.
  struct Quote {
    const char* item;
    size_t para;  // 1-based
    const char* text;
    bool opens;  // the paragraph begins with it
  };
  const std::vector<Quote> quotes = {
      {"HelpIntro", 1, "This program is to help you run the Harrowmede code (either LC or DC) on a Windows platform.",
       true},
      {"HelpIntro", 2, "There are three separate parts to this interface.", true},
      {"HelpIntro", 3, "  1. The LCI/DCI file editor which allows you to create, save or load the input files.", true},
      {"HelpIntro", 4,
       "  2. The Run Solvora menu item which allows you to run Photra or Fixora without having to type into a DOS "
       "window.",
       true},
      {"HelpIntro", 5,
       "  3. The Display LCO / Display DCO menu items which load selected quantities from the appropriate output file "
       "of Photra or Fixora.  These are graphed or displayed in tables.",
       true},
      {"HelpModes", 3, "Mode 1: -For overcontact binaries such as the W UMa stars (7 constraints).", true},
      {"HelpLCIfiles", 1, "To create an LCI file, select the LC radial button at the upper right in the main page.",
       true},
      // The mode layout hides those boxes (only the unused JDPHS boxes are disabled).
      {"HelpLCIfiles", 1, "  The boxes of the quantities that LC ignores are hidden.  ", false},
      {"HelpLCIfiles", 2, "To save an LCI file, use [menu] File > Save LCI.", true},
      {"HelpLCIfiles", 3, "To load an LCI file, use [menu] File > Load LCI.", true},
      {"HelpLCIfiles", 3, "  The LCI filename will appear in the header.  ", false},
      {"HelpDCIfiles", 1, "To create a DCI file, select the DC radial button at the upper right in the main page.",
       true},
      {"HelpDCIfiles", 1, "  The boxes of the quantities that DC ignores are hidden.  ", false},
      {"HelpDCIfiles", 2, "To save a DCI file, use [menu] File > Save DCI.", true},
      {"HelpDCIfiles", 2, "\".lci\"", false},
      {"HelpDCIfiles", 3, "To load a DCI file, use [menu] File > Load DCI.", true},
      {"HelpDCIfiles", 3, "  The DCI filename will appear in the header.  ", false},
      {"HelpRunSolvora", 1,
       "This program file (Velmora**.exe), Photra.exe, and Fixora.exe should all be in the same folder.   ", true},
      {"HelpRunSolvora", 2,
       "You should have previously saved the LCI or DCI file, and be in the appropriate mode (LC or DC).", true},
      {"HelpRunSolvora", 3,
       "If you select [menu] Run Solvora > Standard, Velmora will now use the input filename which appears in the "
       "header, use the default output extension (.lco or .dco), and run the appropriate program - Photra.exe or "
       "Fixora.exe.",
       true},
      {"HelpRunSolvora", 4,
       "For a 2.7 GHz computer, allow around 1 second for Photra and around 7 seconds for DC, depending on the "
       "number of data points and RV/light curves.",
       true},
      {"HelpRunSolvora", 5,
       "Note that for DC, you cannot do multiple runs with different parameters varied - do one set at a time.", true},
      {"HelpRunSolvora", 6,
       "NOTE: This version of Velmora can load .lci and .dci files generated by Velmora versions 4.x and earlier "
       "(before the Brelloch atmospheres).",
       true},
      {"HelpRunSolvora", 6, "  Make the asterix disappear before running!", false},
      {"HelpDisplayLCO", 1,
       "You can display the light curve from the output LCO file you have created (that corresponds to the filename "
       "in the header) by [menu] Display LCO > Standard.",
       true},
      {"HelpDisplayLCO", 2,
       "Once in the Plot LC window, you can select various options; these settings will be saved when you exit the "
       "program.",
       true},
      {"HelpDisplayDCO", 1, "Select Correlations to see the correlations between the parameters.", true},
      {"HelpDisplayDCO", 2,
       "Select Corrections to Parameters to see the Input, Output Parameters, etc. suggested by DC.", true},
      {"HelpReferences", 5, "There is also a manual, available from ...", true},
  };
  for (const Quote& q : quotes) {
    SCOPED_TRACE(q.text);
    const HelpPage& p = Page(q.item);
    // Stops the test before the index below runs past the end when a page has lost a paragraph.
    ASSERT_LE(q.para, p.paragraphs.size());
    const std::string& para = p.paragraphs[q.para - 1];
    if (q.opens) {
      // With start position 0, rfind can match nowhere but at the very beginning, so this is a
      // prefix test. A result of 0 means that the paragraph opens with the text.
      EXPECT_EQ(para.rfind(q.text, 0), 0u) << para;
    } else {
      EXPECT_NE(para.find(q.text), std::string::npos) << para;
    }
  }
  // The Modes page: one paragraph per MODE, each opening with its heading.
  const char* headings[] = {"Mode -1:", "Mode 0:", "Mode 1:", "Mode 2:", "Mode 3:", "Mode 4:", "Mode 5:", "Mode 6:"};
  // Ties the order of the paragraphs to the mode numbers: index 0 is Mode -1, so mode m stands at
  // index m + 1.
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Page("HelpModes").paragraphs[i].rfind(headings[i], 0), 0u);
  // The last sentence of paragraph 3 of each file page speaks of the other file type.
  const std::string lci = Page("HelpLCIfiles").paragraphs[2], dci = Page("HelpDCIfiles").paragraphs[2];
  // The search starts at the last sentence break, so the phrase has to be in the closing sentence.
  // Without any break, rfind gives npos and the search from there finds nothing, which fails the
  // check.
  EXPECT_NE(lci.find("DCI file saved before", lci.rfind(".  ")), std::string::npos);
  EXPECT_NE(dci.find("LCI file saved before", dci.rfind(".  ")), std::string::npos);
  // The exact two sentences that end paragraph 2 of both file pages.
  const std::string& l2 = Page("HelpLCIfiles").paragraphs[1];
  const std::string& d2 = Page("HelpDCIfiles").paragraphs[1];
  // The first double blank ends the opening sentence, which names the file type and so differs.
  // From there on both paragraphs must be identical, so an edit to one page has to be made on the
  // other.
  EXPECT_EQ(l2.substr(l2.find("  ")), d2.substr(d2.find("  ")));
}

TEST(HelpPages, TheReferencesDescribeThePapersWithoutCitingThem) {
  const HelpPage& p = Page("HelpReferences");
  ASSERT_EQ(p.paragraphs.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(p.paragraphs[i].find("manual"), std::string::npos);
    for (char c : p.paragraphs[i]) EXPECT_FALSE(c >= '0' && c <= '9');  // no year, volume or page
  }
  // A few telling words fix the order of the four descriptions; the last two are both by one
  // author and share the same word.
  EXPECT_NE(p.paragraphs[0].find("two authors"), std::string::npos);
  EXPECT_NE(p.paragraphs[1].find("co-author"), std::string::npos);
  EXPECT_NE(p.paragraphs[2].find("alone"), std::string::npos);
  EXPECT_NE(p.paragraphs[3].find("alone"), std::string::npos);
  EXPECT_EQ(p.paragraphs[4], "There is also a manual, available from ...");
}

// Goes from the page with eight paragraphs to one with two, so six labels hold old text that must
// not show again when the width changes.
TEST(HelpPages, ALaterShorterPageHidesTheRestAlsoWhenNarrowed) {
  MainFixture f;
  f.app.Act("frmMain.HelpModes");
  FormModel& w = HelpForm(f);
  f.app.Act("frmMain.HelpDisplayDCO");
  EXPECT_EQ(f.app.s.helpPage.HelpParaCount, 2);
  const int wide = w.Frame().height;
  // The height passed in is the present one, so the width alone changes. Narrower labels need more
  // lines, and the window must grow taller to hold them.
  w.Resize(HelpPageLayoutConstants().smallestWidth, w.Frame().height);
  EXPECT_GT(w.Frame().height, wide);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(w.Label(Para(i)).visible, i <= 2) << i;
  // The hidden labels keep their old text.
  EXPECT_EQ(w.Label(Para(8)).caption, Page("HelpModes").paragraphs[7]);
}

TEST(HelpPages, TheHeightSnapsBackAndTheWidthReflows) {
  MainFixture f;
  // Made-up paragraphs of 300 and 150 characters keep the expected positions easy to work out by
  // hand, whatever the real pages say.
  ShowHelpPage(f.app, "Help - Test", {std::string(300, 'a'), std::string(150, 'b')});
  FormModel& w = HelpForm(f);
  w.Resize(9585, 5000);  // the user's drag of the bottom edge
  // The dragged height of 5000 is dropped for the one worked out from the text. The expected
  // numbers fit length x 15000 / width: 4500000 / 9585 gives 469 and 2250000 / 9585 gives 235, and
  // 1000 + 469 + 400 + 235 + 400 = 2504.
  EXPECT_EQ(w.Frame().height, 2504);
  EXPECT_EQ(w.Label(Para(1)).top, 500);
  // The tops go by the label width, 500 less than the window's: 4500000 / 9085 gives 495, and 500
  // + 495 + 400 = 1395.
  EXPECT_EQ(w.Label(Para(2)).top, 1395);
  EXPECT_EQ(w.Label(Para(2)).width, 9085);
  EXPECT_EQ(w.Label("Label0").width, 9085);
  w.Resize(10500, 2504);  // a side edge
  EXPECT_EQ(w.Label(Para(2)).width, 10000);
  EXPECT_EQ(w.Label(Para(2)).top, 500 + 450 + 400);
  // The window height goes by the full width of 10500, which gives 429 and 214, while the top
  // above uses the label width of 10000 and gets 450. The two widths must not be swapped.
  EXPECT_EQ(w.Frame().height, 1000 + 429 + 400 + 214 + 400);
  // The fixed heights stay the design's.
  EXPECT_EQ(w.Label(Para(2)).height, 1335);
  EXPECT_EQ(w.Label(Para(1)).left, 240);
  // Narrower than the smallest width: held there, labels still positive.
  w.Resize(400, 2504);
  // At 400 the label width would come out as 400 - 500 = -100, so the window is held at its
  // smallest width.
  EXPECT_EQ(w.Frame().width, HelpPageLayoutConstants().smallestWidth);
  EXPECT_EQ(w.Label(Para(1)).width, HelpPageLayoutConstants().smallestWidth - 500);
}

// The smallest width wraps the text most and gives the tallest layout. If the height and the last
// top fit in sixteen bits there, they also fit at wider sizes.
TEST(HelpPages, NoPagePassesSixteenBitsAtTheSmallestWidth) {
  for (const HelpPage& p : HelpPageTable()) {
    SCOPED_TRACE(p.menuItem);
    std::vector<int16_t> lengths;
    for (const std::string& para : p.paragraphs) lengths.push_back(static_cast<int16_t>(para.size()));
    const HelpLayout l =
        LayOutHelpParagraphs(lengths, HelpPageLayoutConstants().smallestWidth, HelpPageLayoutConstants());
    EXPECT_LT(l.height, 32767);
    EXPECT_LT(l.tops.back(), 32767);
  }
}

TEST(HelpPages, TheWindowLivesFromFirstUseUntilItsCloseBox) {
  MainFixture f;
  EXPECT_FALSE(f.app.FormExists("frmHelp"));
  f.app.Act("frmMain.HelpLoadDCO");  // no page: nothing happens
  EXPECT_FALSE(f.app.FormExists("frmHelp"));
  EXPECT_EQ(f.app.s.helpPage.HelpParaCount, 0);
  f.app.Act("frmMain.HelpIntro");
  FormModel& w = HelpForm(f);
  EXPECT_EQ(w.Caption(), "Help");
  // Taken after the first page was laid out, so the height here belongs to the Intro text. The
  // left, top and width are the ones a window opened again must return to.
  const WindowFrame design = w.Frame();
  // The design gives the inner size and position. The frame lies outside it by a border on each
  // side, and by the title bar as well at the top.
  EXPECT_EQ(design.width - 2 * kBorderTwips, 9585);
  EXPECT_EQ(design.left + kBorderTwips, 495);
  EXPECT_EQ(design.top + kBorderTwips + kTitleBarTwips, 450);
  w.SetFrame({3000, 2000, 12000, w.Frame().height});
  // The height of 100 differs from the laid-out one, so this is a real size change and the page
  // flows again at 12000.
  w.Resize(12000, 100);
  const int introAt12000 = w.Frame().height;
  // Choosing a page again while open: in place, at its width.
  f.app.Act("frmMain.HelpDisplayLCO");
  EXPECT_EQ(w.Frame().left, 3000);
  EXPECT_EQ(w.Frame().width, 12000);
  f.app.Act("frmMain.HelpIntro");
  EXPECT_EQ(w.Frame().height, introAt12000);
  f.app.Act("frmMain.HelpLoadDCO");
  // An item without a page leaves an open window as it was, with the title of the last page shown.
  EXPECT_EQ(w.Label("Label0").caption, "Help - Introduction");
  // The close box; the count and lengths outlive the window.
  f.app.DestroyForm("frmHelp");
  // The five is the Intro's count, kept in the app's state and not in the form.
  EXPECT_EQ(f.app.s.helpPage.HelpParaCount, 5);
  f.app.Act("frmMain.HelpDisplayDCO");
  FormModel& again = HelpForm(f);
  EXPECT_EQ(again.Frame().left, design.left);
  EXPECT_EQ(again.Frame().top, design.top);
  EXPECT_EQ(again.Frame().width, design.width);
  std::vector<int16_t> lengths;
  for (const std::string& p : Page("HelpDisplayDCO").paragraphs) lengths.push_back(static_cast<int16_t>(p.size()));
  // The layout takes the outer frame width, borders included, not the inner 9585.
  EXPECT_EQ(again.Frame().height, LayOutHelpParagraphs(lengths, design.width).height);
  // Design texts and heights again, for labels this page does not use too.
  EXPECT_EQ(again.Label(Para(3)).caption, "");
  EXPECT_FALSE(again.Label(Para(3)).visible);
  EXPECT_EQ(again.Label(Para(8)).height, 1455);
}

// A "[menu] A > B" of the pages or the per-parameter entries names a path
// that the main window (or, for the data points, the light-curve plot
// window) shows. The quoted sentences keep a few older captions as they
// stand; nothing else may use them.
TEST(HelpTexts, EveryMenuPathNamedIsOneAWindowShows) {
  // Menu captions may carry an ampersand that marks the access key; the help texts name the items
  // without it.
  auto plain = [](std::string c) {
    c.erase(std::remove(c.begin(), c.end(), '&'), c.end());
    return c;
  };
  std::set<std::string> paths = {"Run DC > Standard", "Run DC > Custom"};  // the run menu in DC mode
  // All captions are gathered first, so an item may stand before its parent in the table. A path
  // holds the direct parent and the item, or the caption alone at the top level.
  auto add = [&](const std::vector<MenuSpec>& table) {
    std::map<std::string, std::string> captions;
    for (const MenuSpec& m : table) captions[m.name] = plain(m.caption);
    for (const MenuSpec& m : table)
      paths.insert(*m.parent ? captions[m.parent] + " > " + plain(m.caption) : plain(m.caption));
  };
  add(MainMenuTable());
  add(PlotMenus("frmPlotLC"));
  const std::set<std::string> quoted = {"File > Save LCI", "File > Load LCI", "File > Save DCI", "File > Load DCI",
                                        "Run Solvora > Standard"};
  std::vector<std::string> texts;
  for (const HelpPage& p : HelpPageTable()) texts.insert(texts.end(), p.paragraphs.begin(), p.paragraphs.end());
  for (const IndivHelpEntry& e : IndivHelpEntries()) texts.insert(texts.end(), e.lines.begin(), e.lines.end());
  const std::string mark = "[menu] ";
  int named = 0;
  for (const std::string& t : texts)
    for (size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + 1)) {
      // Runs to the end of the paragraph, since nothing marks where a path stops. The known paths
      // are therefore tried as prefixes of it.
      const std::string rest = t.substr(at + mark.size());
      SCOPED_TRACE(rest);
      ++named;
      // Keeps the longest path that fits. For "Run Solvora > Standard, ..." the bare "Run Solvora"
      // is refused because " >" follows it, and the full path is taken because a comma does. The
      // prefix test has to come first: it makes sure that p.size() is a valid position for
      // compare.
      std::string found;
      for (const std::set<std::string>* set : std::vector<const std::set<std::string>*>{&paths, &quoted})
        for (const std::string& p : *set)
          // The whole path: what follows is neither more of a word nor a deeper level.
          if (rest.rfind(p, 0) == 0 && p.size() > found.size() && rest.compare(p.size(), 2, " >") != 0 &&
              (rest.size() == p.size() || !std::isalnum(static_cast<unsigned char>(rest[p.size()]))))
            found = p;
      EXPECT_FALSE(found.empty());
    }
  // Guards against an empty pass: if the marker were written differently in the texts, the loop
  // would find nothing and no check would run.
  EXPECT_GT(named, 20);
}

}  // namespace
