// Hand-written LC outputs for the tests of the results: a header in the
// layout the reader takes and table rows in its columns.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "common/drawsurface.h"
#include "results/plotwindows.h"
#include <gtest/gtest.h>

#include "support/mainfixture.h"

namespace vmtest {

// The header items up to the "JD" table header, LF line ends. `wavelength`
// gives the band by its wavelength ("wv lth") instead of its number.
inline std::string LcoHeader(int mpage, bool wavelength = false, const std::string& jdHeader =
                                 "      JD               Phase     light 1     light 2  (1+2+3)     norm lite") {
  std::string h =
      " Photra output\n"
      "\n"
      "  mpage  nref  mref ifsmv1 ifsmv2 icor1 icor2  ld\n"
      "     " + std::to_string(mpage) + "     2     1      0      0     1     1    1\n"
      "\n"
      "MODE   IPB  IFAT1 IFAT2   N1   N2\n"
      "  2     0     1     1   30   30\n"
      "\n"
      "ecc     s-m axis       F1        F2       Vgam      Incl       g1     g2\n"
      "0.00000     12.500000    1.0000    1.0000    -20.500     85.250  1.000  0.320\n"
      "\n"
      "T1      T2      Alb1   Alb2   Pot1         Pot2         M2/M1\n"
      "  .5300  0.4800  1.000  0.500 4.200000D+00 3.900000D+00 4.500000D-01\n"
      "\n";
  if (wavelength)
    h += "wv lth      L1         L2        x1      x2\n"
         "  0.44000 1.2500D+00 3.1250D-01   0.600   0.550\n";
  else
    h += "band       L1          L2        x1      x2\n"
         "    7 1.25000D+00 2.9738D-01   0.600   0.550\n";
  return h + "\n" + jdHeader + "\n";
}

// What follows the table of a complete output: an empty line, which ends
// the table, and a closing line. Without it the reader takes the table as
// cut short.
inline std::string LcoTail() { return "\n end of the computed curve\n"; }

// One table row (the time without leading blanks, so that every row has
// its columns where the first has them): time, phase, and the light (mpage 1) or both stars'
// velocities with D exponents (mpage 2).
inline std::string LightRow(double time, double phase, double light) {
  char b[160];
  std::snprintf(b, sizeof b, "%14.6f%15.6f%12.6f%12.6f%12.6f%12.6f", time, phase, light * 0.7, light * 0.3, light,
                light);
  return b;
}
inline std::string RVRow(double time, double phase, double v1, double v2) {
  char b[200], d1[32], d2[32];
  std::snprintf(d1, sizeof d1, "%13.5E", v1);
  std::snprintf(d2, sizeof d2, "%13.5E", v2);
  for (char* p : {d1, d2})
    for (char* c = p; *c; ++c)
      if (*c == 'E') *c = 'D';
  std::snprintf(b, sizeof b, "%14.6f%15.6f%12.4f%12.4f%12.4f%10.4f%s%s", time, phase, v1, v2, v1 - v2, 1.0, d1, d2);
  return b;
}

// The main window after start-up with the results installed; plot windows
// draw on recording surfaces.
struct ResultsFixture : ::testing::Test, MainFixture {
  ResultsFixture() {
    vm::InstallResults(app);
    app.s.files.WorkDir = dir.path();
  }
  vm::RecordingSurface& Surface(const char* window) {
    return dynamic_cast<vm::RecordingSurface&>(vm::PlotSurface(app.Form(window)));
  }
  // The calls of the picture the window shows now.
  std::vector<vm::RecordingSurface::Call> Picture(const char* window) { return Surface(window).SinceClear(); }
  std::string Label(const char* window, const char* label) { return app.Form(window).Label(label).caption; }
};

}  // namespace vmtest
