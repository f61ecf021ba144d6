// The contour help window: its texts, the stored lengths, the layout with
// its own constants, the height that snaps back and the width that re-flows.
#include <gtest/gtest.h>

#include "contours/helpcontours.h"
#include "contours/setupwindow.h"
#include "help/helplayout.h"
#include "support/mainfixture.h"

namespace {

using vm::FormModel;

// The five paragraphs have equal lengths, so their tops rise by a constant step: 400, then 400 +
// 870 = 1270, and so on up to 3880. The height of 5620 lies two steps below the last top, and the
// label width is the window width less 500, 11025 - 500 = 10525. The resize test below gets these
// same numbers through a live window.
TEST(HelpContoursLayout, FiveParagraphsOf300InAWindow11025Wide) {
  const std::vector<int16_t> lengths(5, 300);
  const vm::HelpLayout lay = vm::LayOutHelpParagraphs(lengths, 11025, vm::HelpContoursLayoutConstants());
  EXPECT_EQ(lay.labelWidth, 10525);
  EXPECT_EQ(lay.tops, (std::vector<int>{400, 1270, 2140, 3010, 3880}));
  EXPECT_EQ(lay.height, 5620);
}

TEST(HelpContoursTexts, QuotedSentencesStandAsTheyAreAndSentencesAreSetOffByTwoBlanks) {
  const auto& p = vm::HelpContoursParagraphs();
  ASSERT_EQ(p.size(), 5u);
  // The number is the zero-based paragraph. Sentences that follow another one begin with their two
  // blanks, so the search also proves the spacing in front of them. A paragraph's opening sentence
  // must be its first entry here, because the prefix check below takes the first match.
  const std::vector<std::pair<int, const char*>> quoted = {
      {0, "This feature calculates Wres = Sum (wr^2), or the weighted sum of the residuals squared between observed "
          "and calculated for a M x N grid of values."},
      {1, "This routine, requiring as it does M.N.n sets of calculations, will take some time."},
      {1, "  For timing purposes, you need to click 'Test' and the program will make one dc run (with one parameter "
          "varied) to determine the time for 1 run."},
      {2, "Before starting a run, you need to pick a name and directory for the output file - click 'Set Output "
          "File'."},
      {2, "  Instead, you can load the previously-calculated data from a file - click 'Load Data from File'."},
      {3, "A relatively coarse grid of values (even 20-25 is coarse) requires interpolation."},
      {3, "  The zoom factor (pick 10-20) specifies the number of interpolated intervals per grid interval."},
      {3, "  Note that for rapidly changing contours and low grid sizes (N, M ~ 5), negative values for Wres may be "
          "generated."},
      {3, "  Larger values of M and N should remove this artifact of the quadratic and cubic fits."},
      {4, "It is highly recommended that you start with a short run (M, N ~ 5) in order to see how things lie."},
      {4, "  In the plot window, starting minimum and maximum contour values are selected by a default formula."},
  };
  for (const auto& [i, s] : quoted) EXPECT_NE(p[static_cast<size_t>(i)].find(s), std::string::npos) << s;
  // Each paragraph opens with its first quoted sentence.
  for (int i : {0, 1, 2, 3, 4}) {
    const auto it = std::find_if(quoted.begin(), quoted.end(), [i](const auto& q) { return q.first == i; });
    // A reverse search limited to position 0 can only match at the start, so this is a prefix
    // test.
    EXPECT_EQ(p[static_cast<size_t>(i)].rfind(it->second, 0), 0u) << i;
  }
  for (const std::string& s : p) {
    // Reading the bytes as unsigned matters: where char is signed, a byte above 127 would turn
    // negative and pass the comparison.
    for (unsigned char ch : s) EXPECT_LT(ch, 128) << s;  // one byte is one character
    // The search resumes one character after each hit, so each full stop followed by a blank is
    // tested. At the very end of a paragraph the three-character piece comes out shorter and the
    // comparison fails, so trailing blanks are refused too.
    for (size_t at = s.find(". "); at != std::string::npos; at = s.find(". ", at + 1))
      EXPECT_EQ(s.substr(at, 3), ".  ") << s.substr(at > 30 ? at - 30 : 0, 60);
    EXPECT_EQ(s.find('\n'), std::string::npos);
  }
  // The negative-Wres sentence before the artifact, the default levels
  // before "However"; every set-up button named is one of the window's.
  EXPECT_LT(p[3].find("negative values"), p[3].find("this artifact"));
  EXPECT_LT(p[4].find("default formula"), p[4].find("  However"));
  for (const char* b : {"'Test'", "'Set Output File'", "'Load Data from File'", "'Start Calcs'", "'Plot Contours'"}) {
    bool named = false;
    // The flag gathers over the paragraphs, so a button may be named in whichever one of them.
    for (const std::string& s : p) named = named || s.find(b) != std::string::npos;
    EXPECT_TRUE(named) << b;
  }
}

struct HelpContoursWindow : MainFixture, ::testing::Test {
  // The base fixture is built first, so the application already exists when the contour windows
  // are installed. That must happen before Help() can act on the set-up window's help command.
  HelpContoursWindow() { vm::InstallContourWindows(app); }
  FormModel& Help() {
    app.Act("frmCalcContourData.HelpContours");
    return app.Form(vm::kHelpContoursForm);
  }
  // What the layout gives for the window's lengths and the width.
  vm::HelpLayout Expected(int width) const {
    // The lengths are taken afresh from the texts, not from the window's stored vector, so a
    // wrongly stored length shows up as a different layout.
    std::vector<int16_t> lengths;
    for (const std::string& s : vm::HelpContoursParagraphs()) lengths.push_back(static_cast<int16_t>(s.size()));
    return vm::LayOutHelpParagraphs(lengths, width, vm::HelpContoursLayoutConstants());
  }
  static std::vector<int> Tops(const FormModel& f) {
    std::vector<int> tops;
    // The labels count from 1 while the layout's tops count from 0; pushing them in order lets the
    // two vectors be compared directly.
    for (int i = 1; i <= 5; ++i) tops.push_back(f.Label(vm::ArrayName("Label1", i)).top);
    return tops;
  }
};

TEST_F(HelpContoursWindow, FilledOnceAndLaidOutAtItsFirstDisplay) {
  FormModel& f = Help();
  EXPECT_TRUE(f.Shown());
  EXPECT_EQ(f.Caption(), "Help Contours");
  EXPECT_EQ(f.Label("Label0").caption, "Help - Contours");
  EXPECT_EQ(app.s.helpContours.HelpContoursCount, 5);
  const auto& p = vm::HelpContoursParagraphs();
  for (int i = 1; i <= 5; ++i) {
    const vm::LabelCtl& l = f.Label(vm::ArrayName("Label1", i));
    EXPECT_EQ(l.caption, p[static_cast<size_t>(i - 1)]);
    EXPECT_TRUE(l.visible);
    EXPECT_EQ(l.left, 240);
    // The stored lengths are used from index 1, so entry i belongs to paragraph i - 1.
    EXPECT_EQ(app.s.helpContours.HelpContoursLengths[static_cast<size_t>(i)], static_cast<int16_t>(p[i - 1].size()));
  }
  const vm::WindowFrame design = vm::FrameAroundInner(495, 450, 11025, 8580);
  EXPECT_EQ(f.Frame().left, design.left);
  EXPECT_EQ(f.Frame().top, design.top);
  EXPECT_EQ(f.Frame().width, design.width);
  // The layout is reckoned from the outer frame width, borders included, and not from the inner
  // 11025. The label widths below follow the same rule.
  const vm::HelpLayout lay = Expected(design.width);
  EXPECT_EQ(Tops(f), lay.tops);
  EXPECT_EQ(f.Frame().height, lay.height);
  EXPECT_EQ(f.Label("Label0").width, design.width - 500);
  EXPECT_EQ(f.Label("Label1(3)").width, design.width - 500);
  // The heights keep their design values.
  EXPECT_EQ(f.Label("Label1(4)").height, 3255);

  // A second Help shows the same window with the same text and layout.
  f.SetLabelCaption("Label1(2)", "changed");
  // The altered caption is a marker: if showing the window again filled the labels once more, the
  // paragraph would replace "changed".
  FormModel& again = Help();
  EXPECT_EQ(&again, &f);
  EXPECT_EQ(again.Label("Label1(2)").caption, "changed");
  EXPECT_EQ(Tops(again), lay.tops);
}

TEST_F(HelpContoursWindow, TheHeightSnapsBackAndTheWidthReflows) {
  FormModel& f = Help();
  const int width = f.Frame().width;
  const int height = f.Frame().height;
  // Only the height differs from the current frame, so the layout for this width is unchanged and
  // its height wins over the requested one.
  f.Resize(width, height + 2000);  // the bottom edge dragged
  EXPECT_EQ(f.Frame().height, height);
  f.Resize(7000, height);  // a side dragged: narrower means taller
  const vm::HelpLayout narrow = Expected(7000);
  EXPECT_EQ(f.Frame().width, 7000);
  EXPECT_EQ(f.Frame().height, narrow.height);
  EXPECT_GT(narrow.height, height);
  EXPECT_EQ(Tops(f), narrow.tops);
  EXPECT_EQ(f.Label("Label0").width, 6500);  // the title over this window's width less 500
  // The Part's vector through the window's own rule.
  for (int i = 1; i <= 5; ++i) app.s.helpContours.HelpContoursLengths[static_cast<size_t>(i)] = 300;
  // The width must be exactly 11025 here, not the slightly larger opening width, to match the
  // numbers of the first test. The requested height of 100 has no effect; the stored lengths of
  // 300 give 5620.
  f.Resize(11025, 100);
  EXPECT_EQ(Tops(f), (std::vector<int>{400, 1270, 2140, 3010, 3880}));
  EXPECT_EQ(f.Frame().height, 5620);
}

TEST_F(HelpContoursWindow, ANarrowWindowIsHeldAtItsSmallestWidth) {
  FormModel& f = Help();
  // Less the 500 for the margins, a width of 400 would give labels of -100.
  f.Resize(400, f.Frame().height);  // would leave the labels no width
  EXPECT_EQ(f.Frame().width, vm::HelpContoursLayoutConstants().smallestWidth);
  EXPECT_GT(f.Label("Label0").width, 0);
  // This is the largest value of a signed 16-bit number; the narrowest window is also the tallest,
  // so the limit is tested here.
  EXPECT_LE(f.Frame().height, 32767);
  EXPECT_EQ(f.Frame().height, Expected(f.Frame().width).height);
}

TEST_F(HelpContoursWindow, ClosedItComesBackAtItsDesignPlaceAndWidth) {
  FormModel& f = Help();
  f.Resize(6000, f.Frame().height);
  app.DestroyForm(vm::kHelpContoursForm);  // the close box
  // Destroying the window leaves the count in the application's state, which outlives the form.
  EXPECT_EQ(app.s.helpContours.HelpContoursCount, 5);
  // The earlier reference belongs to the destroyed form, so the checks go through the newly
  // returned one. Its width comes from the design size plus two borders and not from the 6000 set
  // before closing.
  FormModel& again = Help();
  EXPECT_EQ(again.Frame().width, 11025 + 2 * vm::kBorderTwips);
  EXPECT_EQ(again.Frame().left, vm::FrameAroundInner(495, 450, 11025, 8580).left);
  EXPECT_EQ(Tops(again), Expected(again.Frame().width).tops);
}

}  // namespace
