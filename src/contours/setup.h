// The contour set-up: what the set-up window frmCalcContourData edits lives
// in Store::contour (it outlives the window); the functions here keep the
// window's model in step with it, estimate the grid run's duration, check
// the set-up and run the timed Test. All work without a window: when
// frmCalcContourData does not exist, only the store changes.
#pragma once
#include <array>
#include <map>
#include <string>

#include "common/app.h"
#include "common/programs.h"

namespace vm {

inline constexpr const char* kContourSetupForm = "frmCalcContourData";
// The Test's run may take this long before it is stopped.
inline constexpr double kContourTestTimeout = 600;

// A grid axis: parameter codes 1 mass ratio, 2 inclination, 3 T2 (kelvin),
// 4 potential Omega1.
struct ContourParam {
  int code;
  double ModelParameters::*var;
  const char* mainBox;  // the main window's field of the parameter
  const char* caption;  // of its option buttons
};
// nullptr for a code outside 1..4.
const ContourParam* FindContourParam(int code);
// The set-up's two axes, each one of the four codes and not the same; else
// false after the message that says which.
bool FindContourAxes(App& app, const ContourParam*& x, const ContourParam*& y);

// The set-up window's controls with their design values (captions, texts,
// the option groups "X" and "Y" with Option1 and Option6 selected, the
// buttons, the Help menu). Places and sizes are the view's.
void DeclareContourSetupControls(FormModel& f);

// Conversions of the set-up boxes: the lenient number; rounded to the
// nearest 16-bit integer, halves to even; its integer part (rounded down).
// Values beyond 16 bits are held at -32768 or 32767, NaN gives 0.
int16 ContourRounded(const std::string& text);
int16 ContourIntegerPart(const std::string& text);

// "H:MM:SS" (59.9 gives 0:00:59, 3725.9 gives 1:02:05); 10 hours and more
// take more hour digits; a negative time gets a leading "-"; a time that is
// not finite gives an empty text.
std::string FormatHMS(double seconds);
// (run seconds + delay) x M x N x 7 x iterations, without 16-bit products.
double EstimateContourSeconds(const ContourSetup& c);
// Label16 := FormatHMS of the estimate (when the window exists).
void EstimateContourTime(App& app);

// The Change rule of the set-up boxes Text1 to Text9: stores the value,
// renews the estimate (Text3, Text6, Text9) and marks the box blue (all but
// Text7 and Text8). For the view to call from the model's onChange.
void ContourBoxChanged(App& app, const std::string& box);
// The Click of Option1..Option4 (ContourXParam := 1..4) and Option5..Option8
// (ContourYParam := 1..4); any other control is left alone.
void ContourOptionClicked(App& app, const std::string& control);
// Text1 to Text6 back to the window-text colour (Text9 keeps its mark).
void ResetContourTextColours(App& app);

// The output name of the next grid run: into the store and Label18.
void ShowContourOutputName(App& app, const std::string& name);
// Label25 and Label26 := FormatFixed(ContourWresMin / Max, 10, 6).
void ShowContourWresRange(App& app);
// Label20 := plain number text of ContourRunSeconds.
void ShowContourRunSeconds(App& app);
// Enables or disables Command1 "Test", Command2 "Set Output File",
// Command3 "Start Calcs" (and the other buttons) of the window.
void SetContourButtonEnabled(App& app, const char* button, bool enabled);
// The window from the store, as after a contour file read: all eight
// options cleared, then X's and Y's selected (their Click runs), Text1 to
// Text6 and Text9 written with the values' plain number text, Label18 the
// name of the file read, Label25 and Label26 the range.
void RefreshContourSetupWindow(App& app);

// The set-up rule of the window (its first display and every real size
// change): all options cleared, the delay raised to 0.7 s and written into
// Text7; with a grid computed or loaded the window is restored from the
// store (options, Text1 to Text9, the output name, the range) and the
// buttons keep their states; without one X is q, Y is i, Test is enabled
// and the other two run buttons disabled. The output name stays when no
// contour file was read since the start (a grid run's file then keeps it).
void ContourSetupRule(App& app);

// The set-up check: reads Text1 to Text6 and Text9 into the store (when the
// window exists; a text that does not read whole as a number is refused, naming the
// box, before anything is stored), tests them with a message for each finding, and on
// passing sets all 35 adjustment keys to "1" and the two grid parameters to
// the lower ends of their ranges, in the variables and their main-window
// fields. Parameter codes outside 1..4 and M or N above 201 are refused.
bool CheckContourSetup(App& app);
// Whether the set-up window's range, size and iteration boxes (when the
// window exists) all hold numbers; otherwise a message naming the first
// box that does not, and false.
bool ContourBoxesHoldNumbers(App& app);

// "Test" (Command1): the check, then "Contour.dci" written into the work
// folder from the main window's fields with T2 adjusted, one DC run of it
// waited for and timed (ContourRunSeconds, Label20), the estimate; on
// success Test is disabled and "Set Output File" enabled. A refused field
// or write, or a failed run, stops it with the message and puts back what
// the check and the copy of the fields changed (ContourStartState); Test
// stays enabled.
void ContourTestClick(App& app);

// Writes the current variables as `name` into the work folder, as the
// current DC input file (DCIFileName, caption). False after the writer's
// message.
bool WriteContourInput(App& app, const std::string& name);

// What the Test and a grid run change before they can still be refused: the
// DC input file's name, the caption, the adjustment keys, the DC switches,
// the model variables and the main window's fields with their marks (the
// grid parameters' boxes, their partners, what a writer's potential check
// set). Put back on a refusal, so that the user's file stays the current
// one and the next save goes to it.
struct ContourStartState {
  std::string dciFileName, caption;
  std::array<std::string, 36> keys;
  ModelParameters mp;
  DCSwitches dc;
  std::map<std::string, TextBox> fields;
  // The values behind the fields' texts that code wrote (a load's full
  // values), so that a refusal keeps what the next save writes.
  std::map<std::string, double> values;
};
ContourStartState SaveContourStartState(const App& app);
void RestoreContourStartState(App& app, const ContourStartState& state);

}  // namespace vm
