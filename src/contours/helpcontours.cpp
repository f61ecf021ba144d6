/*
 * Builds a help window of fixed paragraphs and keeps its layout fitted to the window's width. A
 * design callback, registered under the form's name, declares the controls, writes the texts and
 * sets the resize handler. While filling, it records the paragraph count and lengths in the store;
 * the resize handler hands those lengths, not the captions, to the shared layout routine. So the
 * texts have to be filled in before a layout can come out right, and a text changed later needs
 * its length stored again.
 */
#include "contours/helpcontours.h"

#include <algorithm>

#include "help/help.h"

namespace vm {

namespace {

// This count drives the labels, the text index and the stored lengths. Raising it needs a further
// entry in the text list and in the control list of HelpContoursDesign, or the fill would index
// past the end of the texts.
constexpr int kParagraphs = 5;
// Narrower than this the paragraphs would need tops beyond 16 bits; the
// window is held at this width.
constexpr int kSmallestWidth = 3000;

std::string ParagraphLabel(int i) { return ArrayName("Label1", i); }

void FillHelpContours(App& app, FormModel& f) {
  for (int i = 1; i <= kParagraphs; ++i) f.SetLabelVisible(ParagraphLabel(i), true);
  f.SetLabelCaption("Label0", "Help - Contours");
  const std::vector<std::string>& paragraphs = HelpContoursParagraphs();
  HelpContoursState& st = app.s.helpContours;
  st.HelpContoursCount = kParagraphs;
  for (int i = 1; i <= kParagraphs; ++i) {
    // Labels and stored lengths count from 1, the text list from 0: label 1 takes paragraphs[0]
    // and its length goes to element 1. Element 0 is not written.
    const std::string& p = paragraphs[static_cast<size_t>(i - 1)];
    f.SetLabelCaption(ParagraphLabel(i), p);
    // The texts are plain ASCII: one byte is one character.
    st.HelpContoursLengths[static_cast<size_t>(i)] = static_cast<int16>(p.size());
  }
}

void HelpContoursDesign(App& app, FormModel& f) {
  DeclareHelpWindow(f, "Help Contours", 11025, 8580, "Help - Contours",
                    {{480, 6495, 3015}, {2760, 6855, 2895}, {5040, 7215, 3015}, {7080, 8055, 3255},
                     {9480, 8895, 2895}});
  // Form.Load: once, as the window is created; the layout follows at its
  // first display.
  FillHelpContours(app, f);
  // The handler holds app by reference, so app has to outlive the form model.
  f.onResize = [&app] { HelpContoursResize(app); };
}

}  // namespace

const std::vector<std::string>& HelpContoursParagraphs() {
  // Built on the first call and then shared, so the returned reference stays valid until the
  // program ends. Adjacent literals join without a separator; only the comma after a paragraph's
  // last piece ends it. Dropping one would merge two paragraphs and leave the list shorter than
  // kParagraphs.
  static const std::vector<std::string> paragraphs = {
      "This feature calculates Wres = Sum (wr^2), or the weighted sum of the residuals squared between observed "
      "and calculated for a M x N grid of values."
      "  You select two of the four parameters (mass ratio, inclination, T2 and Omega 1) as the X and Y "
      "variables of the grid."
      "  At every grid point the other two, plus the monochromatic luminosity L1, are fitted in n (1, 2, 3, ...) "
      "iterative loops."
      "  The Wres values are saved to a data file, which can be loaded again later."
      "  'Plot Contours' then plots the contour map and/or the colour-coded map, which shows the peaks and "
      "valleys of your system and data.",

      "This routine, requiring as it does M.N.n sets of calculations, will take some time."
      "  Before anything else, load a viable .dci file, with values somewhere near the solution and in the "
      "middle of the range."
      "  For timing purposes, you need to click 'Test' and the program will make one dc run (with one parameter "
      "varied) to determine the time for 1 run."
      "  The estimated time for the full run is then shown, based on M, N, the number of iterations and the time "
      "for 1 run plus the delay."
      "  The estimate is updated automatically whenever you change M, N or n.",

      "Before starting a run, you need to pick a name and directory for the output file - click 'Set Output File'."
      "  Instead, you can load the previously-calculated data from a file - click 'Load Data from File'."
      "  Once 'Start Calcs' has calculated the grid, or the data have been loaded, click 'Plot Contours' to plot "
      "the contours.",

      "A relatively coarse grid of values (even 20-25 is coarse) requires interpolation."
      "  The zoom factor (pick 10-20) specifies the number of interpolated intervals per grid interval."
      "  Note that for rapidly changing contours and low grid sizes (N, M ~ 5), negative values for Wres may be "
      "generated."
      "  Larger values of M and N should remove this artifact of the quadratic and cubic fits.",

      "It is highly recommended that you start with a short run (M, N ~ 5) in order to see how things lie."
      "  For the next run, pick larger values (like 15 to 25): the run takes longer and shows more detail."
      "  In the plot window, starting minimum and maximum contour values are selected by a default formula."
      "  However, you may pick your own minimum and maximum contour values to see more detail in certain areas;"
      " the 'Min Wres' and 'Max Wres' of the grid, shown in the set-up window, are your guide."
      "  The range of colours follows the minimum and maximum contour values you choose."
      "  The contours can then be plotted again on top of the colours.",
  };
  return paragraphs;
}

HelpLayoutConstants HelpContoursLayoutConstants() {
  HelpLayoutConstants c;
  c.margin = 500;
  c.firstTop = 400;
  c.perLength = 20000;
  c.gap = 300;
  c.heightStart = 1000;
  c.heightExtra = 400;
  c.smallestWidth = kSmallestWidth;
  return c;
}

void HelpContoursResize(App& app) {
  // Tested first because app.Form is also the call by which ShowHelpContours brings the window
  // into being; a resize must not do that.
  if (!app.FormExists(kHelpContoursForm)) return;
  const HelpContoursState& st = app.s.helpContours;
  // Held to 0..5 so that the range copied below stays within the lengths the fill writes; a count
  // of 0 gives an empty list.
  const int n = std::clamp<int>(st.HelpContoursCount, 0, kParagraphs);
  // The +1 skips the unused element 0: with n = 5 the copy takes elements 1 to 5.
  const std::vector<int16> lengths(st.HelpContoursLengths.begin() + 1, st.HelpContoursLengths.begin() + 1 + n);
  LayOutHelpWindow(app.Form(kHelpContoursForm), lengths, HelpContoursLayoutConstants());
}

void ShowHelpContours(App& app) {
  FormModel& f = app.Form(kHelpContoursForm);
  f.Show();
  f.Activate();
}

// Only stores the callback; controls and texts come when it is called with the new form.
void InstallHelpContours(App& app) {
  app.designs[kHelpContoursForm] = [&app](FormModel& f) { HelpContoursDesign(app, f); };
}

}  // namespace vm
