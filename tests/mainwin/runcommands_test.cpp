// Run > Standard and Custom, Display LCO > Standard, Load DCO > Standard,
// File > Print; the batch files' bytes, also run for real with hostile
// names; a standard DC run end to end against the stand-in.
#include "mainwin/runcommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/paramcommands.h"
#include "params/history.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "results/corrections.h"
#include "support/mainfixture.h"

namespace fs = std::filesystem;

namespace {

using vm::ShellQuote;

// Waits (with a time-out) until the program has written its output to the
// end: the stand-in's last line holds `marker`.
bool OutputWritten(const std::string& path, const char* marker = "DOM1/DQ") {
  return vmtest::WaitFor(
      [&] { return vm::FileExists(path) && vm::ReadWholeFile(path).find(marker) != std::string::npos; }, 10.0);
}

struct RunCommands : MainFixture {
  vmtest::TempDir work{"work"};
  RunCommands() {
    vm::InstallRunCommands(app);
    vm::InstallResultWindows(app);
    app.s.files.WorkDir = work.path();
  }
  // The stand-ins in the start folder, as a user puts the real programs there.
  void PutPrograms() {
    for (const char* p : {"Fixora", "Photra"})
      fs::copy_file(vmtest::StandinDir() + "/" + p, dir.file(p), fs::copy_options::overwrite_existing);
  }
  void DCMode() { app.main.SelectOption("Option2"); }
  std::string Script(const std::string& program, const std::string& in, const std::string& out) const {
    return ShellQuote(program) + " <" + ShellQuote(work.file(in)) + " >" + ShellQuote(work.file(out)) + "\nexit\n";
  }
};

TEST(RunStandard, DCRunTrimsDerivesShiftsAndWritesTheScript) {
  RunCommands t;
  t.PutPrograms();
  t.DCMode();
  t.app.s.files.DCIFileName = "  b.dci";
  t.app.s.mp.XINCL = 80;
  t.app.s.history.prev[7] = 70;  // XINCL's previous copy
  vm::RunStandardClick(t.app);
  EXPECT_EQ(t.app.s.files.DCIFileName, "b.dci");
  EXPECT_EQ(t.app.s.files.DCOFileName, "b.dco");
  EXPECT_EQ(t.app.s.history.older[7], 70);
  EXPECT_EQ(t.app.s.history.prev[7], 80);
  EXPECT_EQ(t.dir.read("RunDC.bat"), t.Script(t.dir.file("Fixora"), "b.dci", "b.dco"));
  EXPECT_EQ(t.launcher.detached, std::vector<std::string>{t.dir.file("RunDC.bat")});
  EXPECT_TRUE(t.msgs.shown.empty());
}

TEST(RunStandard, LCRunShiftsNoHistory) {
  RunCommands t;
  t.PutPrograms();
  t.app.s.files.LCIFileName = " my star.lci";
  t.app.s.mp.XINCL = 80;
  vm::RunStandardClick(t.app);
  EXPECT_EQ(t.app.s.files.LCOFileName, "my star.lco");
  EXPECT_EQ(t.app.s.history.prev[7], 0);
  EXPECT_EQ(t.dir.read("RunLC.bat"), t.Script(t.dir.file("Photra"), "my star.lci", "my star.lco"));
  EXPECT_EQ(t.launcher.detached.size(), 1u);
}

TEST(RunStandard, NothingWithoutAnInputNameAndATellingMessageWithoutTheProgram) {
  RunCommands t;
  t.PutPrograms();
  t.DCMode();
  t.app.s.files.LCIFileName = "lc.lci";  // not the mode's file
  vm::RunStandardClick(t.app);
  EXPECT_TRUE(t.launcher.detached.empty());
  EXPECT_TRUE(t.msgs.shown.empty());
  EXPECT_FALSE(vm::FileExists(t.dir.file("RunDC.bat")));

  // Neither in the start folder nor on the search path.
  fs::remove(t.dir.file("Fixora"));
  t.app.s.files.DCIFileName = "b.dci";
  t.app.s.mp.XINCL = 80;
  vm::RunStandardClick(t.app);
  ASSERT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_NE(t.msgs.shown[0].find("Fixora"), std::string::npos);
  EXPECT_EQ(t.app.s.history.prev[7], 0);  // no run, no shift
  EXPECT_TRUE(t.launcher.detached.empty());

  // A script that cannot be started is told too, and shifts no history.
  t.PutPrograms();
  t.launcher.startResult = false;
  t.msgs.shown.clear();
  vm::RunStandardClick(t.app);
  EXPECT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_EQ(t.app.s.history.prev[7], 0);
  // Nor does a script that cannot be written (its place is a folder).
  t.launcher.startResult = true;
  fs::remove(t.dir.file("RunDC.bat"));
  fs::create_directory(t.dir.file("RunDC.bat"));
  t.msgs.shown.clear();
  vm::RunStandardClick(t.app);
  EXPECT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_EQ(t.app.s.history.prev[7], 0);
  EXPECT_EQ(t.launcher.detached.size(), 1u);  // the start that failed, none since
}

// The shell empties the output before the program reads its input: an
// output that is the input file itself is refused, and the input kept.
TEST(RunStandard, AnInputWhoseOutputNameIsItselfIsNotRun) {
  RunCommands t;
  t.PutPrograms();
  t.DCMode();
  t.work.write("fit.dco", "the DC input\r\n");
  t.app.s.files.DCIFileName = "fit.dco";
  t.app.s.mp.XINCL = 80;
  vm::RunStandardClick(t.app);
  ASSERT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_NE(t.msgs.shown[0].find("input file itself"), std::string::npos);
  EXPECT_TRUE(t.launcher.detached.empty());
  EXPECT_FALSE(vm::FileExists(t.dir.file("RunDC.bat")));
  EXPECT_EQ(t.app.s.history.prev[7], 0);
  EXPECT_EQ(t.work.read("fit.dco"), "the DC input\r\n");
}

TEST(RunCustom, OpenerProposesTheOutputNameOfTheMode) {
  RunCommands t;
  t.app.s.files.LCIFileName = "  star.lci";
  vm::RunCustomClick(t.app);
  vm::FormModel& w = t.app.Form("frmSetOPfile");
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.Caption(), "Custom");
  EXPECT_EQ(w.Text("Text1"), "star.lco");
  EXPECT_EQ(t.app.s.files.LCIFileName, "star.lci");
  EXPECT_EQ(t.app.s.files.LCOFileName, "star.lco");
  EXPECT_EQ(w.Label("Label3").caption, "");

  // DC mode without a DC input file: the window does not stay open.
  t.DCMode();
  t.app.s.files.DCIFileName.clear();
  vm::RunCustomClick(t.app);
  EXPECT_FALSE(w.Shown());
}

TEST(RunCustom, OkWritesTheBatchFileNamedAfterTheOutput) {
  RunCommands t;
  t.PutPrograms();
  t.DCMode();
  t.app.s.files.DCIFileName = "algol.dci";
  t.app.s.mp.XINCL = 80;
  vm::RunCustomClick(t.app);
  vm::FormModel& w = t.app.Form("frmSetOPfile");
  w.SetText("Text1", "  algol2.dco  ");
  w.Press("Command1");
  EXPECT_FALSE(w.Shown());
  EXPECT_EQ(t.app.s.files.DCOFileName, "algol2.dco");
  // The bare name is found in the start folder (the process's current folder at start).
  EXPECT_EQ(t.dir.read("algol2.bat"), t.Script(t.dir.file("Fixora"), "algol.dci", "algol2.dco"));
  EXPECT_EQ(t.launcher.detached, std::vector<std::string>{t.dir.file("algol2.bat")});
  EXPECT_EQ(t.app.s.history.prev[7], 0);  // a custom run shifts no history

  // Names differing only in their last four characters share the batch file.
  vm::RunCustomClick(t.app);
  w.SetText("Text1", "algol2.xyz");
  w.Press("Command1");
  EXPECT_EQ(t.dir.read("algol2.bat"), t.Script(t.dir.file("Fixora"), "algol.dci", "algol2.xyz"));
  EXPECT_EQ(t.launcher.detached.size(), 2u);
}

TEST(RunCustom, UnsafeOrShortNamesAreRefusedAndCancelKeepsTheDefault) {
  RunCommands t;
  t.PutPrograms();
  t.app.s.files.LCIFileName = "star.lci";
  // The input file itself, by its name or through a link to it, is refused
  // like the unsafe names, before anything is written.
  t.work.write("star.lci", "the LC input\r\n");
  fs::create_symlink("star.lci", t.work.file("alias.lco"));
  const struct {
    const char* name;
    const char* why;
  } refused[] = {
      {"", "cannot be used"},       {"   ", "cannot be used"},       {"a.lc", "cannot be used"},
      {"abcd", "cannot be used"},   {"../up.lco", "cannot be used"}, {"sub/x.lco", "cannot be used"},
      {"a..b.lco", "cannot be used"}, {"x\ty.lco", "cannot be used"}, {"x\ny.lco", "cannot be used"},
      {"star.lci", "input file itself"}, {" star.lci ", "input file itself"}, {"alias.lco", "input file itself"},
  };
  for (const auto& r : refused) {
    vm::RunCustomClick(t.app);
    vm::FormModel& w = t.app.Form("frmSetOPfile");
    w.SetText("Text1", r.name);
    t.msgs.shown.clear();
    vm::SetOPfileOk(t.app);
    ASSERT_EQ(t.msgs.shown.size(), 1u) << r.name;
    EXPECT_NE(t.msgs.shown[0].find(r.why), std::string::npos) << r.name;
    EXPECT_TRUE(w.Shown()) << r.name;  // open for another name
    EXPECT_EQ(t.app.s.files.LCOFileName, "star.lco") << r.name;
  }
  EXPECT_TRUE(t.launcher.detached.empty());
  EXPECT_FALSE(vm::FileExists(t.dir.file("star.bat")));
  EXPECT_EQ(t.work.read("star.lci"), "the LC input\r\n");
  EXPECT_EQ(vm::CustomNameProblem("ab.lco"), "");

  // The mode switched while the window was open: no input file to run with.
  vm::RunCustomClick(t.app);
  t.app.s.files.LCIFileName.clear();
  t.msgs.shown.clear();
  vm::SetOPfileOk(t.app);
  EXPECT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_TRUE(t.launcher.detached.empty());
  t.app.s.files.LCIFileName = "star.lci";

  vm::RunCustomClick(t.app);
  t.app.Form("frmSetOPfile").SetText("Text1", "other.lco");
  t.app.Form("frmSetOPfile").Press("Command2");
  EXPECT_FALSE(t.app.Form("frmSetOPfile").Shown());
  EXPECT_EQ(t.app.s.files.LCOFileName, "star.lco");
  EXPECT_TRUE(t.launcher.detached.empty());
}

// The batch file is written before the program starts: an input file that
// is the script (named like it, in the start folder) would be lost.
TEST(RunCommandsScript, AnInputThatIsTheRunsOwnScriptIsRefused) {
  struct Case {
    bool dc, custom;
    const char* input;
    const char* output;  // a custom run's name
  };
  const Case cases[] = {
      {true, false, "RunDC.bat", ""},
      {false, false, "RunLC.bat", ""},
      {true, true, "fit.bat", "fit.dco"},
      {false, true, "mylc.bat", "mylc.lco"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.input);
    RunCommands t;
    t.PutPrograms();
    if (k.dc) t.DCMode();
    t.app.s.files.WorkDir = t.dir.path();
    t.dir.write(k.input, "the input\n");
    (k.dc ? t.app.s.files.DCIFileName : t.app.s.files.LCIFileName) = k.input;
    if (k.custom) {
      vm::RunCustomClick(t.app);
      t.app.Form("frmSetOPfile").SetText("Text1", k.output);
      vm::SetOPfileOk(t.app);
      EXPECT_TRUE(t.app.Form("frmSetOPfile").Shown());
    } else {
      vm::RunStandardClick(t.app);
    }
    ASSERT_EQ(t.msgs.shown.size(), 1u);
    EXPECT_NE(t.msgs.shown[0].find("is the batch file that the run would write"), std::string::npos)
        << t.msgs.shown[0];
    EXPECT_TRUE(t.launcher.detached.empty());
    EXPECT_EQ(t.dir.read(k.input), "the input\n");
  }
}

// The shell opens the output before the program runs: an output that is
// the run's own batch file would be written over the script as it runs.
// Refused, with nothing written or started.
TEST(RunCustom, AnOutputThatIsTheRunsOwnScriptIsRefused) {
  struct Case {
    bool dc;
    const char* name;
    bool workIsStart;  // else the work folder is a link to the start folder
  };
  const Case cases[] = {
      {true, "RunDC.bat", true}, {false, "RunLC.bat", true}, {true, "RunLC.bat", true},
      {false, " fit.bat ", true}, {true, "fit.bat", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RunCommands t;
    t.PutPrograms();
    if (k.dc) t.DCMode();
    const std::string script = vm::Trim(k.name);
    t.dir.write(script, "the script\n");
    const std::string link = t.work.file("start");
    fs::create_directory_symlink(t.dir.path(), link);
    t.app.s.files.WorkDir = k.workIsStart ? t.dir.path() : link;
    (k.dc ? t.app.s.files.DCIFileName : t.app.s.files.LCIFileName) = "star.dci";
    vm::RunCustomClick(t.app);
    vm::FormModel& w = t.app.Form("frmSetOPfile");
    const std::string proposed = k.dc ? t.app.s.files.DCOFileName : t.app.s.files.LCOFileName;
    w.SetText("Text1", k.name);
    vm::SetOPfileOk(t.app);
    ASSERT_EQ(t.msgs.shown.size(), 1u);
    EXPECT_NE(t.msgs.shown[0].find("is the batch file that the run starts"), std::string::npos) << t.msgs.shown[0];
    EXPECT_TRUE(w.Shown());
    EXPECT_TRUE(t.launcher.detached.empty());
    EXPECT_EQ(t.dir.read(script), "the script\n");
    EXPECT_EQ(k.dc ? t.app.s.files.DCOFileName : t.app.s.files.LCOFileName, proposed);
  }
  // A standard run whose output is a link to its own script.
  RunCommands t;
  t.PutPrograms();
  t.DCMode();
  t.app.s.files.WorkDir = t.dir.path();
  t.dir.write("RunDC.bat", "the script\n");
  fs::create_symlink("RunDC.bat", t.dir.file("fit.dco"));
  t.app.s.files.DCIFileName = "fit.dci";
  vm::RunStandardClick(t.app);
  ASSERT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_NE(t.msgs.shown[0].find("is the batch file that the run starts"), std::string::npos);
  EXPECT_TRUE(t.launcher.detached.empty());
  EXPECT_EQ(t.dir.read("RunDC.bat"), "the script\n");
}

// Names with blanks, quotes, ';', $( ) and backticks: the script runs the
// program and nothing else.
TEST(RunScripts, HostileNamesRunOnlyTheProgram) {
  vmtest::TempDir base("hostile");
  const std::string start = base.file("start 'a';$(touch pwned)");
  const std::string workDir = base.file("work `touch pwned`; \"q\"");
  fs::create_directories(start);
  fs::create_directories(workDir);
  fs::copy_file(vmtest::StandinDir() + "/Fixora", start + "/Fixora");
  RunCommands t;
  vm::PosixLauncher real;
  t.app.launcher = &real;
  t.app.s.files.StartDir = start;
  t.app.s.files.WorkDir = workDir;
  t.DCMode();
  const std::string name = "it's; $(touch pwned) `touch pwned` x.dci";
  {
    std::ifstream in(vmtest::FixtureDir() + "/dci/full.dci", std::ios::binary);
    std::ofstream(workDir + "/" + name, std::ios::binary) << in.rdbuf();
  }
  t.app.s.files.DCIFileName = name;
  vm::RunStandardClick(t.app);
  ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  const std::string out = workDir + "/it's; $(touch pwned) `touch pwned` x.dco";
  EXPECT_TRUE(OutputWritten(out));

  // A custom run from the same folders, its bare program name found in the start folder.
  vm::RunCustomClick(t.app);
  t.app.Form("frmSetOPfile").SetText("Text1", "$(touch pwned);'x'.dco");
  vm::SetOPfileOk(t.app);
  ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  const std::string out2 = workDir + "/$(touch pwned);'x'.dco";
  EXPECT_TRUE(OutputWritten(out2));
  EXPECT_TRUE(vm::FileExists(start + "/$(touch pwned);'x'.bat"));

  EXPECT_EQ(vm::ReadWholeFile(start + "/RunDC.bat"),
            ShellQuote(start + "/Fixora") + " <" + ShellQuote(workDir + "/" + name) + " >" + ShellQuote(out) + "\nexit\n");
  for (const std::string& where : {base.path(), start, workDir, vm::CurrentDirectory()})
    EXPECT_FALSE(vm::FileExists(vm::JoinPath(where, "pwned"))) << where;
}

TEST(ResultCommands, LoadDCOStandardReadsTheStandardOutputAndClearsTheMarks) {
  RunCommands t;
  t.DCMode();
  t.app.s.files.DCIFileName = "algol.dci";
  t.work.write("algol.dco", " ADJUSTMENT\n 1111 1111 1111111 01111 11111 11111 11111\n DOM1/DQ\n");
  t.app.s.dcres.CorrectionApplied[3] = -1;
  t.app.s.dcres.CorrectionApplied[9] = -1;

  // No output name yet: nothing is read.
  t.app.s.files.DCOFileName.clear();
  t.app.Act("frmMain.StandardDCO");
  EXPECT_EQ(t.app.s.adjust.NumAdjusted, 0);
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[3], -1);

  // After Load DCO > Custom the standard read goes back to the derived name.
  t.app.s.CustomDCO = -1;
  t.app.s.files.DCOFileName = "custom.dco";
  t.app.Act("frmMain.StandardDCO");
  EXPECT_EQ(t.app.s.CustomDCO, 0);
  EXPECT_EQ(t.app.s.files.DCOFileName, "algol.dco");
  EXPECT_EQ(t.app.s.adjust.AdjustedKeys[1], 16);
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[3], 0);
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[9], -1);

  // A failed read keeps the marks and the name: the results behind them are still the old ones.
  t.app.s.dcres.CorrectionApplied[3] = -1;
  t.app.s.files.DCIFileName = "gone.dci";
  t.app.Act("frmMain.StandardDCO");
  EXPECT_EQ(t.msgs.shown, std::vector<std::string>{"Error 53: File not found."});
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[3], -1);
  EXPECT_EQ(t.app.s.files.DCOFileName, "algol.dco");
}

TEST(ResultCommands, DisplayLCOStandardDerivesTheNameAndCallsTheReader) {
  RunCommands t;
  int reads = 0;
  t.app.hooks.readLCO = [&] {
    ++reads;
    return vm::LCOReadResult::Kept;
  };
  t.app.Act("frmMain.Standard");
  EXPECT_EQ(reads, 0);
  t.app.s.files.LCIFileName = "star.lci";
  t.app.s.files.LCOFileName = "old.lco";
  t.app.Act("frmMain.Standard");
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(t.app.s.files.LCOFileName, "star.lco");
  // Without a reader the user is told, not left with a silent menu.
  t.app.hooks.readLCO = nullptr;
  t.app.Act("frmMain.Standard");
  EXPECT_EQ(t.msgs.shown.size(), 1u);
}

TEST(ResultCommands, PrintAndRevertAreConnected) {
  RunCommands t;
  t.app.Act("frmMain.Print");
  EXPECT_EQ(t.printer.printed, std::vector<std::string>{"frmMain"});
  t.app.s.history.older[7] = 77;
  t.app.s.history.olderHeld = true;
  t.app.Act("frmMain.revert");
  EXPECT_EQ(t.app.s.mp.XINCL, 77);
  EXPECT_EQ(t.app.main.Text("Text39"), "   77.000");
}

// A standard DC run end to end: save the DC input, run the script for real
// against the stand-in, wait for its output, load it, see the corrections,
// apply one, revert.
TEST(RunEndToEnd, StandardDCRunLoadUpdateRevert) {
  RunCommands t;
  t.PutPrograms();
  vm::PosixLauncher real;
  t.app.launcher = &real;
  vm::LoadParameterFile(t.app, vm::purpose::LoadDCI, vmtest::FixtureDir() + "/dci", "full.dci");
  ASSERT_EQ(t.app.s.DCMode, -1);
  ASSERT_TRUE(vm::SaveParameterFile(t.app, vm::purpose::SaveDCI, t.work.path(), "run me.dci"));
  ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  const double xincl = t.app.s.mp.XINCL;
  const double tavc = t.app.s.mp.TAVC;

  t.app.Act("frmMain.RunStandard");
  ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  const std::string out = t.work.file("run me.dco");
  ASSERT_TRUE(OutputWritten(out));

  t.app.Act("frmMain.StandardDCO");
  ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  const vm::Store& s = t.app.s;
  ASSERT_EQ(s.adjust.NumAdjusted, 4);
  EXPECT_EQ(s.dcres.DCParamNumbers[1], 16);
  EXPECT_EQ(s.dcres.DCParamNumbers[2], 20);
  EXPECT_DOUBLE_EQ(s.dcres.DCInputValues[1], xincl);
  EXPECT_NEAR(s.dcres.DCCorrections[2], tavc / 10000 * 0.01, 1e-12);

  t.app.Act("frmMain.Corrections");
  vm::FormModel& w = t.app.Form("frmIOparms");
  EXPECT_EQ(w.Caption(), "I/O Parms - run me.dco");
  EXPECT_EQ(w.Label("Label2(1)").caption, "Inclin.");
  EXPECT_EQ(w.Label("Label2(2)").caption, "T2");

  // Update of T2: the correction in kelvin into TAVC and its field.
  w.Press("Command1(2)");
  EXPECT_NEAR(t.app.s.mp.TAVC, tavc * 1.01, 1e-6);
  EXPECT_EQ(t.app.main.Text("Text43"), vm::FormatFixed(tavc * 1.01, 7, 1));
  EXPECT_EQ(w.Button("Command1(2)").caption, "Done");

  // Revert goes back to the values before the run.
  t.app.Act("frmMain.revert");
  EXPECT_DOUBLE_EQ(t.app.s.mp.TAVC, tavc);
  EXPECT_DOUBLE_EQ(t.app.s.mp.XINCL, xincl);
}

// A run the DC program fails: its "*ERR*" line opens the error window.
TEST(RunEndToEnd, FailedDCRunShowsTheErrorWindow) {
  RunCommands t;
  t.PutPrograms();
  vm::PosixLauncher real;
  t.app.launcher = &real;
  vm::LoadParameterFile(t.app, vm::purpose::LoadDCI, vmtest::FixtureDir() + "/dci", "full.dci");
  for (int k = 1; k <= 35; ++k) t.app.s.adjust.AdjustKeys[k] = "1";  // nothing to adjust
  ASSERT_TRUE(vm::SaveParameterFile(t.app, vm::purpose::SaveDCI, t.work.path(), "none.dci"));
  t.app.Act("frmMain.RunStandard");
  const std::string out = t.work.file("none.dco");
  ASSERT_TRUE(OutputWritten(out, "*ERR*"));
  t.app.Act("frmMain.StandardDCO");
  EXPECT_TRUE(t.msgs.shown.empty());
  EXPECT_EQ(t.app.s.DCOReadFailed, -1);
  ASSERT_TRUE(t.app.FormExists("frmMessage"));
  EXPECT_TRUE(t.app.Form("frmMessage").Shown());
  EXPECT_EQ(t.app.Form("frmMessage").Label("Label2").caption, "*ERR* no parameter is adjusted");
}

// A standard LC run for real: the program's output file appears.
TEST(RunEndToEnd, StandardLCRunWritesTheOutput) {
  RunCommands t;
  t.PutPrograms();
  vm::PosixLauncher real;
  t.app.launcher = &real;
  t.work.write("star.lci", "first line\r\nsecond line\r\n");
  t.app.s.files.LCIFileName = "star.lci";
  t.app.Act("frmMain.RunStandard");
  ASSERT_TRUE(t.msgs.shown.empty());
  EXPECT_TRUE(vmtest::WaitFor([&] { return vm::FileExists(t.work.file("star.lco")); }, 10.0));
}

}  // namespace
