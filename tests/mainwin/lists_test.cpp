// The main window's lists and their handlers.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/mainwindow.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

TEST(Lists, BandWavelengthTable) {
  // Bands in the list that have no wavelength, such as 17 and 25, give an empty text. So do
  // numbers outside 1 to 25, here 0, 26 and -3, so a caller cannot tell the two cases apart by the
  // result.
  const std::pair<int, const char*> rows[] = {
      {1, "0.350"}, {5, "0.350"}, {6, "0.440"}, {7, "0.550"}, {10, "1.25"}, {14, "10.2"}, {16, "0.789"},
      {17, ""},     {19, ""},     {22, ""},     {23, "0.420"}, {24, "0.530"}, {25, ""},   {0, ""},
      {26, ""},     {-3, ""}};
  for (const auto& [band, text] : rows) EXPECT_EQ(BandWavelength(band), text) << band;
  // Entry n of the list stands for band n + 1, so subscript 18 holds band 19.
  EXPECT_EQ(BandListEntries()[0], "1: u");
  EXPECT_EQ(BandListEntries()[18], "19:");
  EXPECT_EQ(BandListEntries()[24], "25:HIP");
}

TEST(Lists, BandChoiceWritesWavelengthAndMarks) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetListIndex("Combo4", 4);  // "5: U"
  EXPECT_EQ(m.Text("Text53"), "0.350");
  EXPECT_EQ(m.Box("Text53").color, kBlue);
  EXPECT_EQ(m.List("Combo4").color, kBlue);
  // A band without a wavelength empties the field and does not leave the 0.350 of the earlier
  // choice standing.
  m.SetListIndex("Combo4", 16);  // "17:230"
  EXPECT_EQ(m.Text("Text53"), "");
  EXPECT_EQ(f.app.s.mp.BandNumber, 6);  // the list sets no variable
}

TEST(Lists, HandlersSetSwitchesAndFields) {
  MainFixture f;
  FormModel& m = f.app.main;
  // The lists turn an index into a value by different offsets. Combo1, Combo5 and Combo6 add 1,
  // while Combo3 subtracts 1, so its index 0 is MODE -1 and its index 7 is MODE 6.
  m.SetListIndex("Combo1", 0);
  EXPECT_EQ(f.app.s.mp.JDPHS, 1);
  for (const char* t : {"Text10", "Text12", "Text17", "Text18", "Text19"}) EXPECT_TRUE(m.Box(t).enabled) << t;
  for (const char* t : {"Text20", "Text21", "Text22"}) EXPECT_FALSE(m.Box(t).enabled) << t;
  EXPECT_TRUE(m.Box("Text23").enabled);
  EXPECT_EQ(m.List("Combo1").color, kBlue);

  m.SetListIndex("Combo3", 0);
  EXPECT_EQ(f.app.s.mp.MODE, -1);
  EXPECT_TRUE(m.Box("Text32").visible);
  m.SetListIndex("Combo3", 7);
  EXPECT_EQ(f.app.s.mp.MODE, 6);
  EXPECT_FALSE(m.Box("Text32").visible);

  m.SetListIndex("Combo5", 1);
  EXPECT_EQ(f.app.s.mp.MPAGE, 2);
  EXPECT_TRUE(m.Box("Text06").visible);
  EXPECT_TRUE(m.Box("Text07").visible);

  m.SetListIndex("Combo6", 1);
  EXPECT_EQ(f.app.s.mp.MREF, 2);
  EXPECT_TRUE(m.Box("Text02").visible);

  m.SetListIndex("Combo7", 1);
  EXPECT_TRUE(m.Box("Text14").visible);
  EXPECT_TRUE(m.Box("Text16").visible);
  m.SetListIndex("Combo7", 0);
  EXPECT_FALSE(m.Box("Text14").visible);

  // The limb-darkening list only marks itself.
  m.SetListIndex("Combo2", 0);
  // If this list stored index + 1 as Combo5 does, LD would be 1 here.
  EXPECT_EQ(f.app.s.mp.LD, 0);
  EXPECT_TRUE(m.Box("Text58").visible);
  EXPECT_EQ(m.List("Combo2").color, kBlue);
}

TEST(Lists, TransferOfTheBandListCopiesTheFirstCurveOfThatBand) {
  MainFixture f;
  FormModel& m = f.app.main;
  CurveSettings& c = f.app.s.curves;
  // Light curves start at subscript 3, so three of them take 3 to 5. Subscripts 4 and 5 are both
  // in band 7; the L1 of 9.0 at subscript 5 would appear if the last match were taken instead of
  // the first.
  c.NumLCCurves = 3;
  c.CurveBand[3] = 6;
  c.CurveBand[4] = 7;
  c.CurveBand[5] = 7;
  c.CurveL1[4] = 1.25;
  c.CurveL2[4] = 0.5;
  c.CurveX1[4] = 0.61;
  c.CurveX2[4] = 0.62;
  c.CurveY1[4] = 0.2;
  c.CurveY2[4] = 0.25;
  c.CurveEL3[4] = 0.05;
  c.CurveL1[5] = 9.0;
  // Without this flag the band list would change only the wavelength, as NoTransferWithoutTheFlag
  // shows.
  f.app.s.TransferDCToLC = kTrue;
  f.app.main.SetListIndex("Combo3", 3);  // MODE 2: no partner copies
  m.SetListIndex("Combo4", 6);           // "7: V"
  EXPECT_EQ(m.Text("Text53"), "0.550");
  // The texts are right-justified with a fixed number of decimals and no zero before the point:
  // 0.5 fills ten columns as six blanks and ".500". The blanks are part of the comparison.
  EXPECT_EQ(m.Text("Text54"), "     1.250");
  EXPECT_EQ(m.Text("Text55"), "      .500");
  EXPECT_EQ(m.Text("Text56"), "   .610");
  EXPECT_EQ(m.Text("Text57"), "   .620");
  EXPECT_EQ(m.Text("Text58"), "   .200");
  EXPECT_EQ(m.Text("Text59"), ".250");
  EXPECT_EQ(m.Text("Text60"), "   .0500");
  EXPECT_EQ(m.Text("Text61"), "0.00");

  // In MODE 3 the pair rules leave both fields with the second text.
  m.SetListIndex("Combo3", 4);
  // The list goes to another band and back, so that the choice of band 7 is a real change under
  // the new MODE. The second text of each pair then overwrites the first: x1 was .610 and becomes
  // .620.
  m.SetListIndex("Combo4", 5);
  m.SetListIndex("Combo4", 6);
  EXPECT_EQ(m.Text("Text56"), "   .620");
  EXPECT_EQ(m.Text("Text57"), "   .620");
  EXPECT_EQ(m.Text("Text58"), ".250");
  EXPECT_EQ(m.Text("Text59"), ".250");

  // No light curve of the band: only the wavelength changes.
  m.SetListIndex("Combo4", 0);
  EXPECT_EQ(m.Text("Text53"), "0.350");
  EXPECT_EQ(m.Text("Text54"), "     1.250");
}

TEST(Lists, NoTransferWithoutTheFlag) {
  MainFixture f;
  f.app.s.curves.NumLCCurves = 1;
  f.app.s.curves.CurveBand[3] = 7;
  f.app.s.curves.CurveL1[3] = 3.0;
  // Index 6 is band 7 and a curve of that band exists. The missing flag is all that keeps its 3.0
  // out of Text54.
  f.app.main.SetListIndex("Combo4", 6);
  EXPECT_EQ(f.app.main.Text("Text54"), "7.84139");
}

}  // namespace
