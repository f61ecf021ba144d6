// Runs a 10 by 10 contour grid with one iteration against the stand-in DC
// program (400 runs) and prints the driver's wall time beside the sum of
// the stand-in's own run times and of the runs' measured durations.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/app.h"
#include "contours/contours.h"
#include "contours/griddriver.h"
#include "contours/setup.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "mainwin/spots.h"
#include "params/critpot.h"
#include "params/dcifile.h"
#include "params/history.h"
#include "platform/launcher.h"
#include "results/dcoreader.h"

namespace fs = std::filesystem;

int main() {
  char pattern[] = "/tmp/velmora-bench-XXXXXX";
  // mkdtemp writes the unique name over the X's in pattern itself, so pattern must be a writable
  // array, and made points into it rather than to new memory. It is null when the folder can't be
  // made.
  const char* made = mkdtemp(pattern);
  if (!made) return 1;
  const std::string dir = made;
  fs::copy_file(std::string(VELMORA_FIXTURE_DIR) + "/dci/full.dci", dir + "/model.dci");
  const std::string log = dir + "/runs.log";
  setenv("VELMORA_FIXORA_SURFACE", "1", 1);
  setenv("VELMORA_FIXORA_LOG", log.c_str(), 1);

  vm::App app;
  vm::RecordingMessages messages;
  vm::PosixLauncher launcher;
  // App holds plain pointers to these two locals, so both must stay alive for as long as anything
  // is run through app.
  app.messages = &messages;
  app.launcher = &launcher;
  vm::InstallMainWindow(app);
  vm::InstallSpots(app);
  vm::InstallChooser(app);
  vm::InstallCritPot(app);
  vm::InstallHistory(app);
  vm::InstallDCOReader(app);
  vm::InstallContours(app);
  vm::FormLoad(app);
  app.s.files.StartDir = VELMORA_STANDIN_DIR;
  bool old = false;
  if (!vm::LoadDCIFile(app, dir, "model.dci", &old)) return 1;

  vm::ContourSetup& c = app.s.contour;
  c.ContourXParam = 1;
  c.ContourXMin = 0.40;
  c.ContourXMax = 0.42;
  c.ContourM = 10;
  c.ContourYParam = 2;
  c.ContourYMin = 60;
  c.ContourYMax = 70;
  c.ContourN = 10;
  c.ContourIterations = 1;
  c.ContourOutputName = "grid.txt";
  if (!vm::CheckContourSetup(app)) return 1;

  // The clock starts after the model is loaded and the setup checked, so only the grid calculation
  // is measured.
  const auto t0 = std::chrono::steady_clock::now();
  const vm::ContourGridReport r = vm::CalcContourGrid(app);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  double own = 0;
  int logged = 0;
  std::ifstream in(log);
  // Reading stops at the end of the log or at the first text that is not a number. A log that
  // can't be opened leaves both own and logged at 0.
  for (double s; in >> s; ++logged) own += s;
  // Keeps the per-run divisions below defined when nothing ran.
  const int runs = r.runs > 0 ? r.runs : 1;
  std::printf("contour grid 10 x 10, 1 iteration: %d runs (%d logged by the stand-in), %d failed points\n", r.runs,
              logged, r.failedPoints);
  std::printf("  driver wall time            %8.3f s\n", wall);
  // With 4 s of own time and 400 runs the goal is 1.05 x 4 + 0.005 x 400 = 6.2 s. It is only
  // printed and does not affect the exit status.
  std::printf("  stand-in's own run times    %8.3f s  (goal: wall <= 1.05 x this + 5 ms x runs = %.3f s)\n", own,
              1.05 * own + 0.005 * r.runs);
  std::printf("  runs' measured durations    %8.3f s  (process start to end, as the launcher waits)\n", r.runSeconds);
  std::printf("  driver's time per run       %8.3f ms beside the stand-in's own, %.3f ms beside the measured runs\n",
              1000 * (wall - own) / runs, 1000 * (wall - r.runSeconds) / runs);
  fs::remove_all(dir);
  // Success needs all 400 runs, an average of four for each of the 100 grid points, and no failed
  // point.
  return r.failedPoints == 0 && r.runs == 400 ? 0 : 1;
}
