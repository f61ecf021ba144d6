// Comma-separated observation files of the DC data sets (rows 1..7 of
// ObservationData: 1 and 2 the radial-velocity curves, 3..7 the light curves).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vm {
struct App;

// A name that a DC input file's data-set line can carry and give back: not
// empty, no comma (it would end the line's item) and no control character.
bool IsValidObservationFileName(const std::string& name);
// The refusal shown for a name that IsValidObservationFileName rejects.
std::string ObservationFileNameMessage(const std::string& name);

// The records of one observation file, before they are stored.
struct ObservationFile {
  enum class Status { Ok, UnsupportedShape, NotANumber, Error };
  Status status = Status::Ok;
  int errorNumber = 0;        // Error: the run-time error number (62, 9)
  int commas = 0;             // commas of line 2: the record shape
  bool headerSkipped = false;
  int badLine = 0;            // NotANumber: the line (1-based) and the item
  std::string badItem;
  std::vector<double> time, value, weight;  // one element per record
};

// What both readers of observation files (these data sets and the plots'
// points) share: CR LF and a lone CR turned into LF, one line at a time, an
// item without its surrounding blanks, and the comma-separated items of the
// lines (blank lines and line skipLine passed over; items run on across
// lines) with the 1-based line each stands on. Collecting stops, false, at
// an item beyond maxItems.
std::string ObservationLineEnds(std::string_view text);
bool NextObservationLine(std::string_view all, size_t& pos, std::string_view& line);
std::string_view TrimObservationItem(std::string_view s);
struct ObservationItem {
  std::string_view text;
  int line;
};
bool CollectObservationItems(std::string_view all, int skipLine, size_t maxItems, std::vector<ObservationItem>& items);

// Reads the text of an observation file: the header rule on lines 1 and 2
// (CR LF and a lone CR read as line ends), the shape from line 2, then the
// items as one stream across lines. Blank lines are skipped; an incomplete
// last record is error 62, a 9001st record error 9.
ObservationFile ParseObservationFile(std::string_view text);

// Loads the file `name` in `folder` into data-set row 1..7. The whole
// file is read and checked first; only a complete read changes the row's
// points, its count, CurveFile(row), the data-files window's box of the row
// and IFVC1 (row 1) or IFVC2 (row 2). A failure shows one message and
// changes nothing. True on success.
bool LoadDCDataFile(App& app, int row, const std::string& folder, const std::string& name);

}  // namespace vm
