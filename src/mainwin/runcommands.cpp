#include "mainwin/runcommands.h"

#include <filesystem>

#include "common/app.h"
#include "common/numtext.h"
#include "params/history.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/runner.h"
#include "results/dcoreader.h"

namespace vm {

namespace {

const char* const kSetOPfile = "frmSetOPfile";

std::string WorkPath(const App& app, const std::string& name) {
  return JoinPath(app.s.files.WorkDir, name, app.s.files.StartDir);
}

// The same path, by its folders' real names or through a link: a path that
// does not exist yet is compared by the real name of its folder.
bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  if (std::filesystem::equivalent(a, b, ec1) && !ec1) return true;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec1);
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec2);
  return !ec1 && !ec2 && ca == cb;
}

// The shell opens the output file before the program runs. An output that
// is the input file itself (by name or through a link) would be emptied
// before the program reads it; one that is the run's own batch file would
// destroy the script, and a shell that reads its script as it runs it would
// then run the tail of the program's output as commands. Told to the user;
// true when the run must not start.
const char* const kOutputIsInput = "the input file itself: the run would empty it before the program reads it";
const char* const kOutputIsScript =
    "the batch file that the run starts: the program's output would be written over it while it runs";

bool OutputWouldReplace(App& app, const std::string& path, const std::string& outputPath,
                        const std::string& outputName, const char* what) {
  if (!SamePath(path, outputPath)) return false;
  app.Message("Sorry, the output file " + outputName + " is " + what + ".  Please choose another output name.");
  return true;
}

// The batch file is written before the program starts: an input file that
// is that script (an input named like it, in the start folder) would be
// lost. Told to the user; true when the run must not start.
bool ScriptWouldReplaceInput(App& app, const std::string& script, const std::string& inputPath,
                             const std::string& inputName, bool custom) {
  if (!SamePath(script, inputPath)) return false;
  app.Message("Sorry, the input file " + inputName + " is the batch file that the run would write.  Please " +
              (custom ? "choose another output name." : "save the input file under another name."));
  return true;
}

void SetOPfileDesign(FormModel& f) {
  f.SetCaption("Custom");
  f.AddLabel("Label1", "Enter Output Filename");
  f.SetLabelColor("Label1", 0x0000C0);
  f.AddLabel("Label2", "Default name:");
  f.AddLabel("Label3", "");
  f.AddLabel("Label4", "New name:");
  f.AddText("Text1", "");
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
  f.SetButtonDefault("Command1", true);
  f.SetButtonCancel("Command2", true);
}

}  // namespace

void RunStandardClick(App& app) {
  Store& s = app.s;
  CurrentFiles& f = s.files;
  const bool dc = s.DCMode != 0;
  std::string& input = dc ? f.DCIFileName : f.LCIFileName;
  if (input.empty()) return;
  input = LTrim(input);
  std::string& output = dc ? f.DCOFileName : f.LCOFileName;
  output = DerivedFileName(input, dc ? ".dco" : ".lco");
  if (OutputWouldReplace(app, WorkPath(app, input), WorkPath(app, output), output, kOutputIsInput)) return;
  const std::string script = JoinPath(f.StartDir, dc ? "RunDC.bat" : "RunLC.bat");
  if (OutputWouldReplace(app, script, WorkPath(app, output), output, kOutputIsScript)) return;
  if (ScriptWouldReplaceInput(app, script, WorkPath(app, input), input, false)) return;
  // The program in the start folder, else the one on the search path. A run
  // that does not start (no program, no script, no start) must not shift
  // the history: a later revert would then skip a generation that no run
  // replaced. The started program never reads the history, so the shift
  // after the start is the same for a run that starts.
  if (!StartBatchRun(app, script, dc ? kDCProgram : kLCProgram, WorkPath(app, input), WorkPath(app, output)))
    return;
  if (dc) SaveParmHistory(app);
}

void RunCustomClick(App& app) {
  Store& s = app.s;
  FormModel& w = app.Form(kSetOPfile);
  w.Show();
  const bool dc = s.DCMode != 0;
  std::string& input = dc ? s.files.DCIFileName : s.files.LCIFileName;
  if (input.empty()) {
    w.Hide();
    return;
  }
  input = LTrim(input);
  std::string& output = dc ? s.files.DCOFileName : s.files.LCOFileName;
  output = DerivedFileName(input, dc ? ".dco" : ".lco");
  w.SetText("Text1", output);
}

std::string CustomNameProblem(const std::string& name) {
  const char* const rule =
      "\" cannot be used: it needs more than four characters and may hold no folder separator, no \"..\" "
      "and no control character.";
  if (name.size() <= 4 || name.find('/') != std::string::npos || name.find("..") != std::string::npos ||
      HasControlChar(name)) {
    std::string shown;
    for (unsigned char c : name) shown += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    return "Sorry, the output name \"" + shown + rule;
  }
  return {};
}

void SetOPfileOk(App& app) {
  Store& s = app.s;
  FormModel& w = app.Form(kSetOPfile);
  // Leading and trailing blanks go: a trailing blank would end up in the
  // name of the file the program writes.
  const std::string out = Trim(w.Text("Text1"));
  const std::string problem = CustomNameProblem(out);
  if (!problem.empty()) {
    // The window stays open so the name can be mended.
    app.Message(problem);
    return;
  }
  const bool dc = s.DCMode != 0;
  const std::string& input = dc ? s.files.DCIFileName : s.files.LCIFileName;
  if (!input.empty() && OutputWouldReplace(app, WorkPath(app, input), WorkPath(app, out), out, kOutputIsInput))
    return;
  // The batch file lies in the current folder of the process, which is the
  // start folder: nothing changes the current folder.
  const std::string script = JoinPath(s.files.StartDir, DerivedFileName(out, ".bat"));
  if (OutputWouldReplace(app, script, WorkPath(app, out), out, kOutputIsScript)) return;
  if (!input.empty() && ScriptWouldReplaceInput(app, script, WorkPath(app, input), input, true)) return;
  w.Hide();
  if (input.empty()) {
    // The mode was switched since the window opened: the program would read a folder.
    app.Message("Sorry, there is no input file of this mode to run with.");
    return;
  }
  (dc ? s.files.DCOFileName : s.files.LCOFileName) = out;
  StartBatchRun(app, script, dc ? kDCProgram : kLCProgram, WorkPath(app, input), WorkPath(app, out));
}

void SetOPfileCancel(App& app) { app.Form(kSetOPfile).Hide(); }

void DisplayLCOStandardClick(App& app) {
  CurrentFiles& f = app.s.files;
  if (f.LCIFileName.empty()) return;
  if (!app.hooks.readLCO) {
    app.Message("Sorry, LC output files cannot be read by this version.");
    return;
  }
  // An output that was not read leaves the name the plot windows go by.
  const std::string previous = f.LCOFileName;
  f.LCOFileName = DerivedFileName(f.LCIFileName, ".lco");
  if (app.hooks.readLCO() != LCOReadResult::Kept) f.LCOFileName = previous;
}

void LoadDCOStandardClick(App& app) {
  Store& s = app.s;
  s.CustomDCO = kFalse;
  if (s.files.DCOFileName.empty()) return;
  ReadDCO(app);  // a kept read starts the Update marks afresh; a failed one keeps them with the old rows
}

void InstallRunCommands(App& app) {
  app.designs[kSetOPfile] = [&app](FormModel& f) {
    SetOPfileDesign(f);
    f.onClick = [&app](const std::string& control) { app.Act(std::string(kSetOPfile) + "." + control); };
  };
  auto& a = app.actions;
  a["frmMain.RunStandard"] = [&app] { RunStandardClick(app); };
  a["frmMain.RunCustom"] = [&app] { RunCustomClick(app); };
  a["frmMain.Standard"] = [&app] { DisplayLCOStandardClick(app); };
  a["frmMain.StandardDCO"] = [&app] { LoadDCOStandardClick(app); };
  a["frmMain.Print"] = [&app] { app.PrintWindow("frmMain"); };
  a["frmSetOPfile.Command1"] = [&app] { SetOPfileOk(app); };
  a["frmSetOPfile.Command2"] = [&app] { SetOPfileCancel(app); };
  InstallDCOReader(app);
}

}  // namespace vm
