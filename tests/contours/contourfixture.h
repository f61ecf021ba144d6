// The main window after start-up with the contour subsystem installed and
// the set-up window frmCalcContourData's design as the program registers it.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "contours/contours.h"
#include "contours/setup.h"
#include "contours/setupwindow.h"
#include "mainwin/chooser.h"
#include "params/dcifile.h"
#include "results/dcoreader.h"
#include "support/mainfixture.h"

namespace vmtest {

struct ContourFixture : MainFixture {
  ContourFixture() {
    vm::InstallChooser(app);
    vm::InstallDCOReader(app);
    vm::InstallContours(app);
    vm::InstallContourWindows(app);
    // As the window's first display leaves them without a grid: X q, Y i.
    app.s.contour.ContourXParam = 1;
    app.s.contour.ContourYParam = 2;
  }
  vm::FormModel& SetupForm() { return app.Form(vm::kContourSetupForm); }
  // The full DC fixture loaded from the test's folder, as through the chooser.
  void LoadModel(const std::string& fixture = "full.dci") {
    std::ifstream in(FixtureDir() + "/dci/" + fixture, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    dir.write("model.dci", ss.str());
    bool old = false;
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "model.dci", &old)) << (msgs.shown.empty() ? "" : msgs.shown.back());
  }
};

}  // namespace vmtest
