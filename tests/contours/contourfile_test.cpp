// The contour data file: the writer's bytes, the round trip, the reader's
// refusals (each changes nothing), the one-item form, the failed points,
// the default-level rule and the chooser's purposes 9 and 10.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/numtext.h"
#include "contourfixture.h"
#include "contours/contourfile.h"
#include "params/paramfiles.h"

namespace {

using Strings = std::vector<std::string>;

// The five comment lines of a contour data file, byte for byte, each ended by CR LF. The third is
// joined from two literals, and the quote marks belong to the file. The writer's output is
// compared with this text exactly; the reader's tests put it in front of their own axis and grid
// lines, so a change here touches both sides.
const char* const kHeaderBytes =
    "\"This is a datafile of DC output of Wres = Sum (wr^2) in a grid of values.'\"\r\n"
    "\"There need to be 5 comment lines in the header part.\"\r\n"
    "\"First data line: Xvar_IDnum, Xvar_min, Xvar_max, Xvar_M  ==> Code for IDnum: 1=M2M1, 2=Inclin, 3=T2, "
    "4=Potl1\"\r\n"
    "\"Second data line: Yvar_IDnum, Yvar_min, Yvar_max, Yvar_N, n_iterations%\"\r\n"
    "\"Subsequent lines are Wres(1,1), Wres(1,2), .. Wres(Xvar_M,1), ..Wres(Xvar_M, Yvar_N)\"\r\n";

// googletest builds a new fixture for each test, so the app state, the shown messages and the
// folder that the tests work with are not carried from one test to the next.
struct ContourFile : vmtest::ContourFixture, ::testing::Test {
  // A 2 by 3 grid over q and i with one failed point.
  void SmallGrid() {
    // The comma expressions fill the X axis on one line and the Y axis on the next. M = 2 counts
    // the first grid index and N = 3 the second, which fixes the loop bounds below.
    vm::ContourSetup& c = app.s.contour;
    c.ContourXParam = 1, c.ContourXMin = 0.4, c.ContourXMax = 0.42, c.ContourM = 2;
    c.ContourYParam = 2, c.ContourYMin = 60, c.ContourYMax = 70, c.ContourN = 3, c.ContourIterations = 2;
    // The values try the number text: 0.000015 and 1234567.125 must both come out in plain form,
    // without an exponent. The 99 belongs to the point marked as failed below.
    const double w[2][3] = {{5.67, 0.000015, 1234567.125}, {99, 3.5, 12}};
    for (size_t i = 0; i < 2; ++i)
      for (size_t j = 0; j < 3; ++j) {
        app.s.contourGrid.ContourWres[i][j] = w[i][j];
        app.s.contourGrid.ContourFlag[i][j] = 0;
      }
    // Must follow the loop, which sets every flag of the grid to 0. In the file this point becomes
    // the line "99,-1".
    app.s.contourGrid.ContourFlag[1][0] = vm::ContourGrid::kFailedFlag;
    app.s.contour.ContourOutputName = "grid.txt";
  }
  // The contour state compared after a refused read.
  struct Snapshot {
    // The whole set-up is copied, but operator== compares only the members it names. A reader that
    // changes another one, ContourYMin say, needs that member added there before a refused read
    // can show it.
    vm::ContourSetup c;
    double w00, min, max;
    int16_t flag00, present;
    bool operator==(const Snapshot& o) const {
      return c.ContourXParam == o.c.ContourXParam && c.ContourM == o.c.ContourM && c.ContourN == o.c.ContourN &&
             c.ContourXMin == o.c.ContourXMin && c.ContourIterations == o.c.ContourIterations && w00 == o.w00 &&
             min == o.min && max == o.max && flag00 == o.flag00 && present == o.present;
    }
  };
  Snapshot Snap() const {
    const auto& g = app.s.contourGrid;
    return {app.s.contour, g.ContourWres[0][0], g.ContourWresMin, g.ContourWresMax, g.ContourFlag[0][0],
            app.s.contour.ContourDataPresent};
  }
  // The loader takes its file name from the state, not from an argument, so the name is stored
  // first and stays stored when the read is refused. WorkDir has to point at the test folder
  // before this is called.
  bool Load(const std::string& name) {
    app.s.files.ContourDataFileName = name;
    return vm::LoadContourFile(app);
  }
};

TEST_F(ContourFile, TheWriterGivesTheHeaderTheAxesAndTheGridXOutermost) {
  SmallGrid();
  app.s.files.WorkDir = dir.path();
  ASSERT_TRUE(vm::SaveContourData(app));
  // The second index runs fastest: the three Y values of the first X point come first, then those
  // of the second. Each line holds the value and its flag, and the iteration count ends the Y axis
  // line.
  EXPECT_EQ(dir.read("grid.txt"), std::string(kHeaderBytes) +
                                      "1,0.4,0.42,2\r\n"
                                      "2,60,70,3,2\r\n"
                                      "5.67,0\r\n"
                                      "0.000015,0\r\n"
                                      "1234567.125,0\r\n"
                                      "99,-1\r\n"
                                      "3.5,0\r\n"
                                      "12,0\r\n");
}

TEST_F(ContourFile, AWrittenFileReadsBackUnchanged) {
  SmallGrid();
  // A decimal of 15 significant digits survives the way through a double and back, so the
  // comparison after the read can be exact rather than near.
  app.s.contourGrid.ContourWres[1][2] = 2.71828182845905;  // 15 significant digits
  // A flag that is neither 0 nor the failed mark shows that the number itself is written and read,
  // not just a yes or no.
  app.s.contourGrid.ContourFlag[0][1] = 7;
  app.s.files.WorkDir = dir.path();
  ASSERT_TRUE(vm::SaveContourData(app));
  // The copies have to be taken before the state is reset. Without the reset, a reader that stored
  // nothing would still find the old values in place and pass.
  const vm::ContourSetup before = app.s.contour;
  const auto grid = app.s.contourGrid.ContourWres;
  const auto flags = app.s.contourGrid.ContourFlag;
  app.s.contour = vm::ContourSetup{};
  app.s.contourGrid = vm::ContourGrid{};
  ASSERT_TRUE(Load("grid.txt"));
  EXPECT_TRUE(msgs.shown.empty());
  const vm::ContourSetup& c = app.s.contour;
  EXPECT_EQ(c.ContourXParam, 1);
  EXPECT_EQ(c.ContourXMin, before.ContourXMin);
  EXPECT_EQ(c.ContourXMax, before.ContourXMax);
  EXPECT_EQ(c.ContourM, 2);
  EXPECT_EQ(c.ContourYParam, 2);
  EXPECT_EQ(c.ContourYMin, 60);
  EXPECT_EQ(c.ContourYMax, 70);
  EXPECT_EQ(c.ContourN, 3);
  EXPECT_EQ(c.ContourIterations, 2);
  for (size_t i = 0; i < 2; ++i)
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(app.s.contourGrid.ContourWres[i][j], grid[i][j]) << i << j;
      EXPECT_EQ(app.s.contourGrid.ContourFlag[i][j], flags[i][j]) << i << j;
    }
  // The failed point takes no part in the range.
  EXPECT_EQ(app.s.contourGrid.ContourWresMin, 0.000015);
  EXPECT_EQ(app.s.contourGrid.ContourWresMax, 1234567.125);
  EXPECT_EQ(c.ContourDataPresent, vm::kTrue);
  // Five header lines and two axis lines come first, so index 7 is the first grid line.
  EXPECT_EQ(vmtest::Lines(dir.read("grid.txt")).at(7), "5.67,0");
}

TEST_F(ContourFile, ABadFileGivesItsMessageAndChangesNothing) {
  const std::string head = kHeaderBytes;
  // One fault per file. The first promises 2 x 2 = 4 grid lines and has three. Then come counts of
  // 202 and 0, axis codes 5 and 0, an iteration count of 99999, text in place of a number, and an
  // axis line one item short. The last three break the shape of the grid lines: three items, one
  // item after a line of two, and a value that is no number.
  const std::pair<std::string, std::string> cases[] = {
      {head + "1,0.4,0.42,2\r\n2,60,70,2,1\r\n1,0\r\n2,0\r\n3,0\r\n", "Error 62: Input past end of file."},
      {head + "1,0.4,0.42,2\r\n", "Error 62: Input past end of file."},
      {"", "Error 62: Input past end of file."},
      {head + "1,0.4,0.42,202\r\n2,60,70,2,1\r\n1,0\r\n", "Error 9: Subscript out of range."},
      {head + "1,0.4,0.42,0\r\n2,60,70,2,1\r\n1,0\r\n", "Error 9: Subscript out of range."},
      {head + "5,0.4,0.42,1\r\n2,60,70,1,1\r\n1,0\r\n", "Error 9: Subscript out of range."},
      {head + "1,0.4,0.42,1\r\n0,60,70,1,1\r\n1,0\r\n", "Error 9: Subscript out of range."},
      {head + "1,0.4,0.42,1\r\n2,60,70,1,99999\r\n1,0\r\n", "Error 6: Overflow."},
      {head + "1,abc,0.42,1\r\n2,60,70,1,1\r\n1,0\r\n", "Error 321: Invalid file format."},
      {head + "1,0.4,0.42\r\n2,60,70,1,1\r\n1,0\r\n", "Error 321: Invalid file format."},
      {head + "1,0.4,0.42,1\r\n2,60,70,2,1\r\n1,0,0\r\n2,0,0\r\n", "Error 321: Invalid file format."},
      {head + "1,0.4,0.42,1\r\n2,60,70,2,1\r\n1,0\r\n2\r\n", "Error 321: Invalid file format."},
      {head + "1,0.4,0.42,1\r\n2,60,70,2,1\r\n1,0\r\nx,0\r\n", "Error 321: Invalid file format."},
  };
  // Marker values that none of the files below contains, set before the snapshot, so that a reader
  // storing even part of a refused file is noticed.
  app.s.contourGrid.ContourWres[0][0] = 42;
  app.s.contourGrid.ContourWresMin = 1.5;
  app.s.contour.ContourM = 7;
  const Snapshot before = Snap();
  app.s.files.WorkDir = dir.path();
  for (const auto& [text, message] : cases) {
    dir.write("bad.txt", text);
    msgs.shown.clear();
    EXPECT_FALSE(Load("bad.txt"));
    ASSERT_EQ(msgs.shown.size(), 1u) << text;
    // rfind with start position 0 finds the message only at the very beginning, so the test leaves
    // open what text follows it.
    EXPECT_EQ(msgs.shown[0].rfind(message, 0), 0u) << msgs.shown[0];
    EXPECT_TRUE(Snap() == before) << text;
    // Load put this name into the state itself. A refusal by way of the chooser is different:
    // there the earlier name must remain, as a later test checks.
    EXPECT_EQ(app.s.files.ContourDataFileName, "bad.txt");
  }
  msgs.shown.clear();
  EXPECT_FALSE(Load("missing.txt"));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].rfind("Error 53: File not found.", 0), 0u);
}

// The axes give M = 2 and N = 1, so exactly two grid lines are read and whatever stands after them
// is not even parsed.
TEST_F(ContourFile, AFileWithMoreGridLinesThanMTimesNReadsTheFirst) {
  const std::string axes = std::string(kHeaderBytes) + "1,0.4,0.42,2\r\n2,60,70,1,1\r\n";
  const std::string after[] = {
      "3,0\r\n",                  // one grid line more, of the same shape
      "3,0\r\n4,0\r\n5,0\r\n",  // several
      "3,0,7\r\nnot a number\r\n",  // of another shape and no number at all
      "\r\n\r\n",                // blank lines
  };
  app.s.files.WorkDir = dir.path();
  for (const std::string& extra : after) {
    // The cell just past the last X point, marked anew for each file; a reader that took a third
    // grid line would overwrite it.
    app.s.contourGrid.ContourWres[2][0] = 42;
    dir.write("long.txt", axes + "1.5,0\r\n2.5,0\r\n" + extra);
    msgs.shown.clear();
    ASSERT_TRUE(Load("long.txt")) << extra << (msgs.shown.empty() ? "" : msgs.shown[0]);
    EXPECT_TRUE(msgs.shown.empty());
    const auto& g = app.s.contourGrid;
    EXPECT_EQ(g.ContourWres[0][0], 1.5);
    EXPECT_EQ(g.ContourWres[1][0], 2.5);
    EXPECT_EQ(g.ContourWres[2][0], 42) << "beyond the grid";
    EXPECT_EQ(g.ContourWresMin, 1.5);
    EXPECT_EQ(g.ContourWresMax, 2.5);
    EXPECT_EQ(app.s.contour.ContourM, 2);
    EXPECT_EQ(app.s.contour.ContourN, 1);
  }
}

// A line without a flag leaves the stored flag alone, 5 here, except that a failed mark is reset
// to 0. Otherwise the fresh value would still count as failed and drop out of the range.
TEST_F(ContourFile, GridLinesOfOneItemKeepTheFlagsButNotAFailedMark) {
  app.s.contourGrid.ContourFlag[0][0] = 5;
  app.s.contourGrid.ContourFlag[0][1] = vm::ContourGrid::kFailedFlag;
  // This file also differs in form: its axis and grid lines end in a bare LF, and its numbers have
  // a leading blank, an exponent or no leading zero. With M = 1 and N = 2 the two values go to
  // [0][0] and [0][1].
  dir.write("one.txt", std::string(kHeaderBytes) + "3,5000,6000,1\n4,3.5,4.5,2,1\n 2.5E+00\n.75\n");
  app.s.files.WorkDir = dir.path();
  ASSERT_TRUE(Load("one.txt"));
  const auto& g = app.s.contourGrid;
  EXPECT_EQ(g.ContourWres[0][0], 2.5);
  EXPECT_EQ(g.ContourWres[0][1], 0.75);
  EXPECT_EQ(g.ContourFlag[0][0], 5);
  EXPECT_EQ(g.ContourFlag[0][1], 0);
  EXPECT_EQ(g.ContourWresMin, 0.75);
  EXPECT_EQ(g.ContourWresMax, 2.5);
  // An old file's 99 with flag 0 is a value like any other.
  dir.write("old.txt", std::string(kHeaderBytes) + "1,0.4,0.42,1\r\n2,60,70,2,1\r\n99,0\r\n12.5,0\r\n");
  // g is a reference to the live grid, so the checks below see this second load. The flag alone
  // marks a failed point, never the value 99, hence the maximum of 99.
  ASSERT_TRUE(Load("old.txt"));
  EXPECT_EQ(g.ContourWresMax, 99);
  EXPECT_EQ(g.ContourWresMin, 12.5);
  EXPECT_EQ(g.MinContour, 12.5);
}

TEST(DefaultContourLevels, KeepThreeSignificantDigitsOfTheMinimum) {
  struct Case {
    double m;
    int decimals;
    double lo, hi;
  };
  // The lowest level is the minimum rounded to the chosen decimals, the highest four times that
  // rounded level. For 0.0123 with 3 decimals this gives 0.012 and 4 x 0.012 = 0.048, not 4 x
  // 0.0123 = 0.0492.
  const Case cases[] = {
      {5.67, 2, 5.67, 22.68}, {0.0123, 3, 0.012, 0.048}, {25.3, 1, 25.3, 101.2},
      {150, 0, 150, 600},     {1000, 0, 1000, 4000},     {999, 0, 999, 3996},
  };
  for (const Case& c : cases) {
    vm::ContourGrid g;
    g.ContourWresMin = c.m;
    vm::DefaultContourLevels(g);
    EXPECT_EQ(g.ContourDecimals, c.decimals) << c.m;
    EXPECT_NEAR(g.MinContour, c.lo, 1e-12 * c.lo) << c.m;
    EXPECT_NEAR(g.MaxContour, c.hi, 1e-12 * c.hi) << c.m;
  }
  // With a minimum of 0 the levels are the plain minimum and maximum, 0 and 8, because four times
  // the minimum would leave no span.
  vm::ContourGrid g;  // no positive minimum: no logarithm
  g.ContourWresMin = 0;
  g.ContourWresMax = 8;
  vm::DefaultContourLevels(g);
  EXPECT_EQ(g.ContourDecimals, 2);
  EXPECT_EQ(g.MinContour, 0);
  EXPECT_EQ(g.MaxContour, 8);
}

TEST_F(ContourFile, ThroughTheChooserPurposeTenNamesTheOutputAndNineLoadsAndRefreshesTheWindow) {
  vm::FormModel& f = SetupForm();
  // Disabled beforehand, so that finding it enabled later proves that the choice of an output name
  // did it.
  f.SetButtonEnabled("Command3", false);
  app.Act("frmCalcContourData.Command2");
  vm::FileChooser& ch = vm::Chooser(app);
  EXPECT_EQ(ch.Caption(), "Save Contour Data");
  EXPECT_EQ(ch.FilterEntries(), (Strings{"*.txt", "*.*"}));
  ch.SetNameText("out.txt");
  vm::ChooserOk(app);
  EXPECT_EQ(f.Label("Label18").caption, "out.txt");
  EXPECT_EQ(app.s.contour.ContourOutputName, "out.txt");
  EXPECT_TRUE(f.Button("Command3").enabled);
  // Naming an output file is not loading one: the name of the data file stays empty.
  EXPECT_EQ(app.s.files.ContourDataFileName, "");
  EXPECT_EQ(app.s.files.WorkDir, vm::NormalFolder(dir.path()));

  // X has code 4 with 2 points, Y code 3 with 2 points and 3 iterations, so four grid lines
  // follow. The values run from 1.25 to 8, the range the labels must show.
  dir.write("saved.txt", std::string(kHeaderBytes) + "4,3.5,4.5,2\r\n3,5000,6000,2,3\r\n2.5,0\r\n1.25,0\r\n4,0\r\n8,0\r\n");
  f.SetColor("Text1", vm::kBlue);
  app.Act("frmCalcContourData.Command4");
  EXPECT_EQ(ch.Caption(), "Load Contour Data");
  ch.SetNameText("saved.txt");
  vm::ChooserOk(app);
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  // X code 4 selects Option4, and Y code 3 selects Option7, that is 4 + 3. Option1 and Option6
  // must be off.
  EXPECT_TRUE(f.Option("Option4").value);
  EXPECT_TRUE(f.Option("Option7").value);
  EXPECT_FALSE(f.Option("Option1").value);
  EXPECT_FALSE(f.Option("Option6").value);
  EXPECT_EQ(f.Text("Text1"), " 3.5");
  EXPECT_EQ(f.Text("Text3"), " 2");
  EXPECT_EQ(f.Text("Text4"), " 5000");
  EXPECT_EQ(f.Text("Text9"), " 3");
  EXPECT_EQ(f.Box("Text1").color, vm::kWindowText);  // the marks of Text1..Text6 cleared
  EXPECT_EQ(f.Box("Text9").color, vm::kBlue);
  EXPECT_EQ(f.Label("Label18").caption, "saved.txt");
  EXPECT_EQ(app.s.contour.ContourOutputName, "saved.txt");  // the next grid replaces it
  EXPECT_EQ(f.Label("Label25").caption, vm::FormatFixed(1.25, 10, 6));
  EXPECT_EQ(f.Label("Label26").caption, vm::FormatFixed(8, 10, 6));
  EXPECT_EQ(app.s.contourGrid.ContourDecimals, 2);
  EXPECT_EQ(app.s.contourGrid.MinContour, 1.25);

  // An empty file name takes the output name.
  app.s.files.ContourDataFileName.clear();
  // The name is only borrowed when the data file name is empty; the load then stores it there as
  // well.
  app.s.contour.ContourOutputName = "saved.txt";
  EXPECT_TRUE(vm::LoadContourFile(app));
  EXPECT_EQ(app.s.files.ContourDataFileName, "saved.txt");
}

// The chooser proposes the name it last held, often the DC input file: a
// file that is not read is not named as the data shown, nor taken as the
// next grid's output by the set-up window's next resize.
TEST_F(ContourFile, AFailedLoadThroughTheChooserLeavesTheNameAndTheFolder) {
  vm::FormModel& f = SetupForm();
  // The window is shown first, since its first display raises Resize by itself. The later Resize
  // call then stands for a plain change of size.
  f.Show();
  dir.write("saved.txt", std::string(kHeaderBytes) + "4,3.5,4.5,2\r\n3,5000,6000,2,3\r\n2.5,0\r\n1.25,0\r\n4,0\r\n8,0\r\n");
  // Text of another kind of file, without the contour header and axis lines, so the load must be
  // refused.
  const std::string model = " 1111 1111 1111111 01110 11011 11111 01111 1 1 1  .100D-02\r\n";
  std::filesystem::create_directory(dir.file("other"));
  dir.write("other/model.dci", model);
  app.Act("frmCalcContourData.Command4");
  vm::FileChooser& ch = vm::Chooser(app);
  ch.SetNameText("saved.txt");
  vm::ChooserOk(app);
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  // The folder as the good load left it. The second choice goes to another folder, so both name
  // and folder would change if a refused load kept them.
  const std::string folder = app.s.files.WorkDir;
  app.Act("frmCalcContourData.Command4");
  ch.SetDirPath(dir.path() + "/other");
  ch.SetNameText("model.dci");
  vm::ChooserOk(app);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.files.ContourDataFileName, "saved.txt");
  EXPECT_EQ(app.s.files.WorkDir, folder);
  // The width has to differ, as an unchanged size raises no Resize event. The handler must not
  // bring in the refused file's name as the next output.
  f.Resize(f.Frame().width + 15, f.Frame().height);
  EXPECT_EQ(app.s.contour.ContourOutputName, "saved.txt");
  EXPECT_EQ(f.Label("Label18").caption, "saved.txt");
}

}  // namespace

// The chooser proposes the name it last held, often the DC input file: the
// grid run must not write its grid over that or any file of other data.
TEST_F(ContourFile, TheOutputNameIsRefusedForAnExistingFileOfOtherData) {
  vm::FormModel& f = SetupForm();
  f.SetButtonEnabled("Command3", false);
  // The refusal rests on what the existing file holds: this text does not begin with the contour
  // header, while grid.txt, written next, is a complete contour file.
  const std::string model = "   1.00000D-02  1.00000D-02\r\n";
  dir.write("model.dci", model);
  dir.write("grid.txt", std::string(kHeaderBytes) + "1,0.4,0.42,1\r\n2,60,70,1,1\r\n2.5,0\r\n");
  app.Act("frmCalcContourData.Command2");
  vm::FileChooser& ch = vm::Chooser(app);
  ch.SetNameText("model.dci");
  vm::ChooserOk(app);
  EXPECT_EQ(msgs.shown, (Strings{"Sorry, model.dci is not a contour data file, and the grid run would write over it.  "
                                 "Choose another name with 'Set Output File'."}));
  EXPECT_EQ(app.s.contour.ContourOutputName, "");
  EXPECT_FALSE(f.Button("Command3").enabled);
  // The refusal comes at the time of choosing, with the file untouched and the button that was
  // disabled above still disabled.
  EXPECT_EQ(dir.read("model.dci"), model);
  for (const char* name : {"grid.txt", "new.txt"}) {  // an earlier grid, a free name
    msgs.shown.clear();
    app.Act("frmCalcContourData.Command2");
    ch.SetNameText(name);
    vm::ChooserOk(app);
    EXPECT_TRUE(msgs.shown.empty()) << name;
    EXPECT_EQ(app.s.contour.ContourOutputName, name);
    EXPECT_EQ(f.Label("Label18").caption, name);
    EXPECT_TRUE(f.Button("Command3").enabled);
  }
}
