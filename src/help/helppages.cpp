/*
 * Builds the fixed texts of the Help menu's pages once and hands them out read-only. BuildPages
 * assembles the pages, joining sentences with Para and reusing constants for sentences that two
 * pages share. HelpPageTable keeps the finished table for the life of the process, and
 * FindHelpPage looks a page up in it by menu item. The texts carry layout weight as well: frmHelp
 * places its labels from paragraph lengths in characters, so a change of wording, or even of
 * spacing, can move what stands below it.
 */
#include "help/helppages.h"

#include <initializer_list>

namespace vm {

namespace {

// A paragraph: its sentences, every one after the first set off by `gap`.
std::string Para(std::initializer_list<const char*> sentences, const char* gap = "  ") {
  std::string p;
  for (const char* s : sentences) {
    // Tests the text so far, not the position in the list: {"A.", "B."} gives "A.  B.", six
    // characters with the default gap. An empty list gives an empty paragraph, and an empty
    // sentence after a non-empty one still brings its gap.
    if (!p.empty()) p += gap;
    p += s;
  }
  return p;
}

// Paragraph 2 of both file pages ends with these two sentences (the default
// extension named is the same on both).
const char* const kFileTypes =
    "The program tells the two file types, LCI and DCI, apart by the way they are saved, not by the "
    "extension of the file name.";
// Stands after kFileTypes because "other extensions" picks up the extension mentioned there. It is
// a const char* since Para's list takes no std::string.
const char* const kOtherExtensions =
    "You may use other extensions, but then you must set the load and save file boxes to \"*.*\" "
    "instead of the default \".lci\".";
// Second sentence of the loading paragraph on both file pages. It names neither LCI nor DCI, so it
// holds on either page.
const char* const kEitherMode = "This works in either mode, and the program switches to the mode of what is loaded.";

// The order of the push_back calls is the order of the table, which has to follow the Help menu. A
// page may hold at most eight paragraphs because frmHelp has eight paragraph labels. The menu item
// and caption are bare pointers and must point to text that outlives the table, as literals do;
// the title and paragraphs are copied into strings.
std::vector<HelpPage> BuildPages() {
  std::vector<HelpPage> t;
  // The numbers and leading blanks of the three parts belong to the text, since a page has no list
  // format of its own. In part 3 the blanks are put before the result of Para; passed as its first
  // sentence they would bring the gap too and indent the text by four.
  t.push_back({"HelpIntro",
               "Intro",
               "Help - Introduction",
               {Para({"This program is to help you run the Harrowmede code (either LC or DC) on a Windows platform.",
                      "It uses the compiled console programs of the package, Photra.exe (LC) and Fixora.exe (DC).",
                      "In this interface you can switch between LC and DC and keep the input parameters that the "
                      "two have in common, and you can save your parameters in either mode.",
                      "Editing all the parameters should now be easy."}),
                "There are three separate parts to this interface.",
                "  1. The LCI/DCI file editor which allows you to create, save or load the input files.",
                "  2. The Run Solvora menu item which allows you to run Photra or Fixora without having to type "
                "into a DOS window.",
                "  " + Para({"3. The Display LCO / Display DCO menu items which load selected quantities from the "
                             "appropriate output file of Photra or Fixora.",
                             "These are graphed or displayed in tables."})}});

  // One paragraph for each of modes -1 to 6, which uses up the eight labels of frmHelp, so an
  // added mode would have to share one. What is said here about T2 and the potentials has its
  // counterpart in the rules of the Adjust window: T2 is refused in mode 1, Potential 1 in modes 4
  // and 6, Potential 2 in modes 1, 3, 5 and 6. Change the two together.
  t.push_back(
      {"HelpModes",
       "Modes",
       "Help - Modes",
       {Para({"Mode -1: This mode is for X-ray binaries in which the duration of the eclipse of the compact object is "
              "known from X-ray observations.",
              "The compact star must be star 1.",
              "The one constraint is that the surface potential of star 2, the ordinary star, must give the "
              "observed duration of the X-ray eclipse, so the program computes the Omega 2 potential from q, F2, "
              "e, omega, i and the semi-duration of the X-ray eclipse (whose control name is THE).",
              "Solutions are not limited to circular orbits or synchronous rotation: any e between 0 and 1 and "
              "any F2 are allowed, and star 2 need not fill its lobe."}),
        Para({"Mode 0: No constraints are applied.",
              "L1 and L2 are used as you supply them, and L2 is not recomputed from the temperatures, so the "
              "ratio of the luminosities need not agree with them.",
              "A star may even be larger than its Roche lobe, in which case it has a hole at one end.",
              "Of all the modes, this one comes closest to the classical light-curve models of the earlier "
              "literature."}),
        Para({"Mode 1: -For overcontact binaries such as the W UMa stars (7 constraints).",
              "The constraints are: Omega 1 = Omega 2; the polar temperature of star 2 follows from the "
              "gravity-brightening law of the whole common envelope; the gravity brightening, bolometric albedo "
              "and limb darkening of star 2 equal those of star 1; and the luminosity of star 2 is computed from "
              "the other parameters by black-body or stellar-atmosphere formulas.",
              "Omega 2, T2, g2, Alb.2, L2, x2 and y2 are therefore not free parameters.",
              "The surface brightness varies smoothly over the common envelope.",
              "In fitting, the relative depths of the primary and secondary eclipses cannot be changed: they "
              "follow almost entirely from the geometry."}),
        Para({"Mode 2: For detached binaries with no constraints on the potentials.",
              "The only constraint is that L2 is computed from the other parameters by the radiation "
              "prescription you have chosen, which couples L2 to the temperatures.",
              "Setting the control integer IPB to 1 (its normal value is 0) severs that coupling.",
              "Mode 2 is thus mode 1 with only this one constraint kept, and exactly like mode 0 if IPB is set "
              "to 1."}),
        Para({"Mode 3: For overcontact binaries, the same as mode 1 except that the constraint on T2 is not "
              "applied.",
              "The other six constraints hold, while T2 is free and can be adjusted.",
              "The stars can then be in geometrical contact without being in thermal contact, and their surface "
              "brightness can be very different."}),
        Para({"Mode 4: For semi-detached binaries in which star 1 accurately fills its limiting lobe.",
              "The limiting lobe is the classical Roche lobe for synchronous rotation and a circular orbit, and a "
              "different lobe in non-synchronous and eccentric cases.",
              "The constraints are that Omega 1 is the potential of that lobe and that L2 is coupled to the "
              "temperature (unless IPB = 1)."}),
        Para({"Mode 5: The same as mode 4 except that star 2 fills its limiting lobe.",
              "This is the usual mode for Algol-type binaries."}),
        Para({"Mode 6: For double-contact binaries, in which both stars accurately fill their limiting lobes (the "
              "papers on this case are listed in the package's manual; see [menu] Help > References).",
              "This makes sense astrophysically only if at least one star rotates non-synchronously.",
              "Mode 6 applies the potential constraints of modes 4 and 5 together."})}});

  // Three paragraphs: create, save, load. The text quotes menu items and buttons by their
  // captions, so renaming one of those has to be followed here by hand.
  t.push_back({"HelpLCIfiles",
               "Edit LCI files",
               "Help - Edit LCI Files",
               {Para({"To create an LCI file, select the LC radial button at the upper right in the main page.",
                      "Choose JDPHS 1 (HJD) or 2 (Phase) in its drop box.",
                      "The boxes of the quantities that LC ignores are hidden.",
                      "Enter your data in each box of the main window.",
                      "A definition and help for each quantity are shown when you left-click its label."}),
                Para({"To save an LCI file, use [menu] File > Save LCI.", kFileTypes, kOtherExtensions}),
                Para({"To load an LCI file, use [menu] File > Load LCI.", kEitherMode,
                      "The LCI filename will appear in the header.",
                      "The name of a DCI file saved before is then dropped from the program and from the "
                      "header."})}});

  // Runs parallel to the LCI page, paragraph by paragraph. The first is longer by the steps for
  // the adjusted parameters, their increments, the observed data and the Misc entries; compare the
  // other page when editing either.
  t.push_back({"HelpDCIfiles",
               "Edit DCI Files",
               "Help - Edit DCI Files",
               {Para({"To create a DCI file, select the DC radial button at the upper right in the main page.",
                      "Choose JDPHS 1 (HJD) or 2 (Phase) in its drop box.",
                      "The boxes of the quantities that DC ignores are hidden.",
                      "Enter your data in each box of the main window.",
                      "(A definition and help for each quantity are shown when you left-click its label.)",
                      "Choose the parameters to be adjusted through [menu] Adjust, and their increments through the "
                      "Increments button of the Adjust window.",
                      "Load the radial-velocity and/or light-curve data through [menu] Datafiles, and enter any other "
                      "parameters through [menu] Misc."}),
                Para({"To save a DCI file, use [menu] File > Save DCI.", kFileTypes, kOtherExtensions}),
                Para({"To load a DCI file, use [menu] File > Load DCI.", kEitherMode,
                      "The DCI filename will appear in the header.",
                      "The name of an LCI file saved before is then dropped from the program and from the header."})}});

  // The first paragraph passes its own gap of three blanks, so its two joins take six characters
  // instead of four, and the layout counts them. In the third, "as above" relies on the Standard
  // sentence standing before the Custom one.
  t.push_back(
      {"HelpRunSolvora",
       "Run Solvora",
       "Help - Run Solvora",
       {Para({"This program file (Velmora**.exe), Photra.exe, and Fixora.exe should all be in the same folder.",
              "The support library that Velmora needs at run time should be on the computer's search path, "
              "although keeping it in that same folder is enough.",
              "The lci and dci files can be anywhere; the lco and dco files are placed in the corresponding "
              "folders automatically."},
             "   "),
        "You should have previously saved the LCI or DCI file, and be in the appropriate mode (LC or DC).",
        Para({"If you select [menu] Run Solvora > Standard, Velmora will now use the input filename which appears "
              "in the header, use the default output extension (.lco or .dco), and run the appropriate program - "
              "Photra.exe or Fixora.exe.",
              "If you select [menu] Run LC > Custom (Run DC > Custom in DC mode) instead, you supply an output "
              "file name of your own, and the run proceeds as above."}),
        "For a 2.7 GHz computer, allow around 1 second for Photra and around 7 seconds for DC, depending on the "
        "number of data points and RV/light curves.",
        "Note that for DC, you cannot do multiple runs with different parameters varied - do one set at a time.",
        Para({"NOTE: This version of Velmora can load .lci and .dci files generated by Velmora versions 4.x and "
              "earlier (before the Brelloch atmospheres).",
              "Once loaded, such a file is recognised by the asterisk just after the file name in the caption of "
              "the main window.",
              "You must save such a file before you run LC or DC.", "Make the asterix disappear before running!"})}});

  // An example of what length does to the window: with the default layout constants and a width of
  // 8000, a paragraph of 400 characters puts the next one 400 x 15000 / 7500 + 400 = 1200 lower.
  t.push_back(
      {"HelpDisplayLCO",
       "Display LCO",
       "Help - Display LCO",
       {Para({"You can display the light curve from the output LCO file you have created (that corresponds to the "
              "filename in the header) by [menu] Display LCO > Standard.",
              "You need not have just run Photra: you can load any LCO file through [menu] Display LCO > Custom, "
              "and the output of that earlier run is displayed."}),
        Para({"Once in the Plot LC window, you can select various options; these settings will be saved when you "
              "exit the program.",
              "You can load light-curve data points there through [menu] File > Load LC Data Points ...",
              "They stay loaded even when you load another LCO light curve.",
              "[menu] File > Unload Data Points removes them."})}});

  // The inner braces hold one string per paragraph. A second pair around these two literals could
  // still compile, but would be read as the begin and end iterators of a single string.
  t.push_back({"HelpDisplayDCO",
               "Display DCO",
               "Help - Display DCO",
               {"Select Correlations to see the correlations between the parameters.",
                "Select Corrections to Parameters to see the Input, Output Parameters, etc. suggested by DC."}});

  // The papers are described, not cited: the manual holds the citations.
  t.push_back(
      {"HelpReferences",
       "References",
       "Help - References",
       {Para({"The earliest of the four papers, written by two authors, introduced the light-curve model on which "
              "the Harrowmede package is built.",
              "The package's manual lists its full citation."}),
        Para({"A later paper by the first of those two authors, written with a co-author, extended that model.",
              "The package's manual lists its full citation."}),
        Para({"A still later paper by the first author alone extended the model further.",
              "The package's manual lists its full citation."}),
        Para({"The most recent of the four papers, again by the first author alone, carried these extensions "
              "further still.",
              "The package's manual lists its full citation."}),
        "There is also a manual, available from ..."}});
  return t;
}

}  // namespace

// Builds the table on the first call and returns the same one from then on, so references and
// pointers to its pages stay valid until static objects are destroyed at exit.
const std::vector<HelpPage>& HelpPageTable() {
  // Static inside the function, not at file level, so start-up code elsewhere can call this
  // without depending on the order in which files are initialised.
  static const std::vector<HelpPage> t = BuildPages();
  return t;
}

const HelpPage* FindHelpPage(const std::string& menuItem) {
  // By reference, since a copy would leave the returned pointer aimed at a loop variable that is
  // gone. The characters are compared, case included: "HelpModes" finds the second page, its
  // caption "Modes" finds nothing.
  for (const HelpPage& p : HelpPageTable())
    if (menuItem == p.menuItem) return &p;
  // An unknown name ends here, so the caller has to test for null before using the page.
  return nullptr;
}

}  // namespace vm
