// The DC output reader: reads the output file of the differential-corrections
// program line by line, recognises its marker lines and stores what the
// rest of the system uses of it (the adjusted keys, the data-set counts, the
// L2 of each data set, the correlation matrix, the input-output table and
// the residual sums).
#pragma once
#include <string>

#include "common/store.h"

namespace vm {

struct App;
class TextReader;

// How one read of a DC output ended.
struct DCOReadOutcome {
  int error = 0;               // run-time error number of a failed read, 0 when none
  std::string shown;           // the message of a failed read (with its line and field where it has them)
  bool markerFound = false;    // a line of the output's own was met (a heading, the end marker, "*ERR*")
  bool endedAtMarker = false;  // a "DOM1/DQ" line ended the read
  bool errLine = false;        // the last current line begins "*ERR*" (failed DC run)
  std::string lastLine;        // the current line when the read ended
};

// Applies the marker rules to the store while it reads. A read overwrites
// only what the file states; what was stored before a failure stays (ReadDCO
// puts it back). A number field holding what a diverged or overflowed fit
// prints ("NaN", "Infinity", asterisks) is a failure (321) naming its line
// and field. Never throws: a failure comes back as its error number.
DCOReadOutcome ReadDCOLines(Store& s, TextReader& r);

// An input name less its last four characters followed by the extension
// (".dco", ".lco", ".bat"); a name of four characters or fewer has no
// extension to replace and keeps its whole text.
std::string DerivedFileName(const std::string& name, const std::string& extension);

// ReadDCO: while CustomDCO is 0 the output name is first derived from the DC
// input name; then WorkDir/DCOFileName is read. A failure (a read error, a
// field that holds no number, a file without any of the output's lines)
// shows its message (not during a contour grid run), sets LoadFailed and
// DCOReadFailed and puts back all that the read had changed, the output's
// name included. A read that is kept clears the Update marks and refills
// the corrections and correlations windows that are shown; an "*ERR*" end
// then sets DCOReadFailed and, outside a contour grid run, shows the error
// window frmMessage with that line. Returns whether the read was kept.
bool ReadDCO(App& app);

// Connects the reader to the chooser's purpose 7 (app.hooks.readDCO).
void InstallDCOReader(App& app);

}  // namespace vm
