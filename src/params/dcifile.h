// The DC input file (".dci"): the writer of the current layout, the layout
// check and the readers of the current and the old layout.
//
// A load reads, cuts, converts and checks the whole file into DCIContents
// first; only a complete read is applied to the store and the main window.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/store.h"

namespace vm {
struct App;

// ---- Writing -------------------------------------------------------------

// Writes JoinPath(folder, name) from the variables (ISYM and [M/H] from their
// main-window fields). What cannot be written is refused with a message
// before anything is written; the potential check runs before the lines are
// formatted. The file is replaced only by a complete write. On success the
// system is in DC mode with no LC input file current; WorkDir, DCIFileName
// and the caption are the caller's. True on success.
bool WriteDCIFile(App& app, const std::string& folder, const std::string& name);

// Why the store cannot be written as a DC input file (empty when it can).
// isym and mh are the values of the ISYM and [M/H] fields.
std::string DCIWriteProblem(const Store& s, double isym, double mh);

// The file's lines (without line ends) from the store as it stands: ISYM and
// MH are taken from the store. Sets DCILines and the zero triplets past each
// written data set's count. Call only when DCIWriteProblem is empty.
std::vector<std::string> FormatDCIFile(Store& s);

// ---- Reading -------------------------------------------------------------

struct DCICurveLine {
  int16 band = 0;
  double L1 = 0, L2 = 0, X1 = 0, X2 = 0, Y1 = 0, Y2 = 0, EL3 = 0, Opsf = 0, Noise = 0, Sigma = 0,
         Wavelength = 0;
  std::string file;
};

struct DCIObsBlock {
  int16 count = 0;
  bool unreadShape = false;  // the block's marker gave -1: no observations
  std::vector<double> time, value, weight;  // every triplet read, observation 1 first
};

// Everything a DC input file gives, before it is applied.
struct DCIContents {
  bool oldLayout = false;
  IncrementSet inc;
  std::array<std::string, 36> keys{};  // 1..29 and 31..35
  std::vector<int16> adjusted;         // AdjustedKeys in ascending order
  DCSwitches dc;                       // IFDER, IFM, IFR, XLAMDA, line 6
  int16 SpotAStar = 0, SpotANumber = 0, SpotBStar = 0, SpotBNumber = 0;
  ModelParameters mp;                  // the fields of lines 7 to 11
  std::array<bool, 8> present{};       // data-set rows the file has
  std::array<DCICurveLine, 8> curves{};
  SpotTable spots;                     // positions, NumSpots1, NumSpots2
  std::array<DCIObsBlock, 8> blocks{};
  std::array<std::string, 21> inputLine{};  // header and data-set lines, re-aligned
  int lineCount = 0;                   // 11 + the data-set lines
};

struct DCIReadSetup {
  std::array<int16, 19> firstFieldWidth{};  // by line number 1..18
  std::string key30;                         // AdjustKeys(30) as held (not in the file)
};

// The layout check: the tenth item shorter than 75 characters means the old
// layout. Throws FileError (62 for fewer than ten items).
bool CheckDCIFormat(std::string_view text);

// Whether a text is recognisably a DC input file of either layout, so that
// a save of another kind does not replace it: at least ten lines, lines 1 to
// 3 the increments (numbers with a decimal point and nothing else), line 4
// opening with adjustment keys 1 to 8 (two groups of four 0s and 1s).
// Throws nothing.
bool LooksLikeDCIText(const std::string& text);

// Read the whole text of a current- or old-layout file into `out`. Throw
// FileError with the error number and the line and field at fault.
void ReadDCIFile(std::string_view text, const DCIReadSetup& setup, DCIContents& out);
void ReadOldDCIFile(std::string_view text, const DCIReadSetup& setup, DCIContents& out);

// Applies a complete read in the order the fields are read (each field and
// list write runs its handler), then the closing steps: DCOFileName, the
// Rad/Conv checks, DC layout, history reset, LCIFileName := "" and the
// adjustment marks. The caption is not set here.
void ApplyDCIContents(App& app, const DCIContents& c);

// The chooser's load (purpose 5): on failure one message and nothing
// changed. On success WorkDir := folder, DCIFileName := name, DC mode, the
// file applied, *oldLayout set; the caption and the edit marks are the
// caller's.
bool LoadDCIFile(App& app, const std::string& folder, const std::string& name, bool* oldLayout);

// Reads JoinPath(WorkDir, DCIFileName) in the current layout (the contour
// grid's reload): DC mode is selected first; an empty WorkDir or name reads
// nothing. A failure shows its message, sets the caption
// "Velmora - [untitled]" and LoadFailed, and changes nothing else. On
// success the caption names the file.
bool ReadDCIFile(App& app);

}  // namespace vm
