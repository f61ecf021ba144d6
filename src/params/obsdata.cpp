#include "params/obsdata.h"

#include <cmath>

#include "common/app.h"
#include "common/errors.h"
#include "common/numtext.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

namespace {

constexpr int kMaxRecords = ObservationData::kMaxPoints;


int CountCommas(std::string_view s) {
  int n = 0;
  for (char c : s) n += (c == ',');
  return n;
}

// Line 1 is a header when it holds anything but blanks, signs, points,
// commas and digits.
bool HasHeaderCharacter(std::string_view s) {
  for (char c : s) {
    bool recordChar = c == ' ' || c == '+' || c == '-' || c == '.' || c == ',' || (c >= '0' && c <= '9');
    if (!recordChar) return true;
  }
  return false;
}

}  // namespace

std::string_view TrimObservationItem(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string ObservationLineEnds(std::string_view text) {
  // CR LF loses its CR, and a lone CR still ends its line instead of
  // joining two records.
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Example: "a", CR, LF, "b", CR, "c" becomes "a", LF, "b", LF, "c".
    if (text[i] != '\r') clean.push_back(text[i]);
    else if (i + 1 >= text.size() || text[i + 1] != '\n') clean.push_back('\n');
  }
  return clean;
}

bool NextObservationLine(std::string_view all, size_t& pos, std::string_view& line) {
  if (pos >= all.size()) return false;
  size_t nl = all.find('\n', pos);
  if (nl == std::string_view::npos) nl = all.size();
  line = all.substr(pos, nl - pos);
  // On a last line without LF this goes one past the end: for "1,2", nl is 3 and pos becomes 4, so
  // the next call returns false. A final LF likewise yields no extra empty line.
  pos = nl + 1;
  return true;
}

bool CollectObservationItems(std::string_view all, int skipLine, size_t maxItems, std::vector<ObservationItem>& items) {
  size_t pos = 0;
  std::string_view line;
  // The number also advances over blank and skipped lines, so it matches the line in the file.
  // Counting starts at 1, so a skipLine of 0 skips nothing.
  for (int number = 1; NextObservationLine(all, pos, line); ++number) {
    if (number == skipLine || TrimObservationItem(line).empty()) continue;
    size_t start = 0;
    for (;;) {
      size_t comma = line.find(',', start);
      // A trailing comma yields an empty last item: "1,2," gives "1", "2" and "".
      std::string_view piece = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      // Tested before the push, so exactly maxItems items still succeed.
      if (items.size() == maxItems) return false;
      // The item is a view into the caller's text, which must outlive the vector.
      items.push_back({TrimObservationItem(piece), number});
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  return true;
}

bool IsValidObservationFileName(const std::string& name) {
  if (name.empty()) return false;
  if (name.find(',') != std::string::npos) return false;
  return !HasControlChar(name);
}

std::string ObservationFileNameMessage(const std::string& name) {
  if (name.empty()) return "Sorry, no observation file name was given.";
  return "Sorry, an observation file name may not hold a comma or a control character (\"" + name +
         "\"): the DC input file could not be read back.";
}

ObservationFile ParseObservationFile(std::string_view text) {
  ObservationFile out;
  // Line ends first, so CR LF, LF and CR files read alike. Lines are taken
  // one at a time, so that no more than the records the row can hold are
  // ever collected, whatever the file's size.
  const std::string clean = ObservationLineEnds(text);
  // The lines and items below are views into clean, so nothing that points into it may leave this
  // function.
  const std::string_view all(clean);
  size_t pos = 0;
  std::string_view line1, line2;
  if (!NextObservationLine(all, pos, line1) || !NextObservationLine(all, pos, line2)) {
    out.status = ObservationFile::Status::Error;
    out.errorNumber = err::PastEndOfFile;
    return out;
  }
  const int n = CountCommas(line2);
  out.commas = n;
  out.headerSkipped = HasHeaderCharacter(line1) || CountCommas(line1) != n;
  if (n < 1 || n > 5) {
    out.status = ObservationFile::Status::UnsupportedShape;
    return out;
  }
  // Two commas mean three items per record.
  const size_t per = static_cast<size_t>(n) + 1;
  std::vector<ObservationItem> items;
  // The first item of a 9001st record ends the read.
  if (!CollectObservationItems(all, out.headerSkipped ? 1 : 0, per * kMaxRecords, items)) {
    out.status = ObservationFile::Status::Error;
    out.errorNumber = err::SubscriptOutOfRange;
    return out;
  }
  // Lines need not match the shape one by one, only the total counts: with per 3, seven items
  // leave a remainder of 1 and fail, while lines of 2 and 4 items pass as two records.
  if (items.size() % per != 0) {
    out.status = ObservationFile::Status::Error;
    out.errorNumber = err::PastEndOfFile;
    return out;
  }
  const size_t records = items.size() / per;
  out.time.reserve(records);
  out.value.reserve(records);
  out.weight.reserve(records);
  for (size_t r = 0; r < records; ++r) {
    // With a single comma there is no weight item, and the record keeps the weight 1.0.
    double v[3] = {0, 0, 1.0};
    // Time, value and (from two commas on) weight must be numbers; the
    // extra items of the wider shapes are discarded unread.
    const size_t used = n >= 2 ? 3 : 2;
    for (size_t k = 0; k < used; ++k) {
      const ObservationItem& it = items[r * per + k];
      if (!StrictNumber(it.text, v[k])) {
        out.status = ObservationFile::Status::NotANumber;
        out.badLine = it.line;
        // Copied into a string because the view dies with clean on return.
        out.badItem = std::string(it.text);
        // Records converted before the bad item are dropped, so a failed result carries none.
        out.time.clear();
        out.value.clear();
        out.weight.clear();
        return out;
      }
    }
    out.time.push_back(v[0]);
    out.value.push_back(v[1]);
    out.weight.push_back(v[2]);
  }
  return out;
}

bool LoadDCDataFile(App& app, int row, const std::string& folder, const std::string& name) {
  // The row indexes the store arrays directly below, so it is checked before anything else; this
  // refusal shows no message.
  if (row < 1 || row > 7) return false;
  if (!IsValidObservationFileName(name)) {
    app.Message(ObservationFileNameMessage(name));
    return false;
  }
  std::string text;
  try {
    text = ReadWholeFile(JoinPath(folder, name, app.s.files.StartDir));
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }
  ObservationFile f = ParseObservationFile(text);
  switch (f.status) {
    case ObservationFile::Status::Ok: break;
    case ObservationFile::Status::Error: ShowFileError(app, f.errorNumber); return false;
    case ObservationFile::Status::UnsupportedShape:
      app.Message("Sorry, " + name +
                  " is not an observation file this system reads: its second line must hold time, value and "
                  "weight (and at most 3 more items) separated by 1 to 5 commas.");
      return false;
    case ObservationFile::Status::NotANumber:
      app.Message("Sorry, line " + std::to_string(f.badLine) + " of " + name + " holds \"" + f.badItem +
                  "\" where a number belongs.");
      return false;
  }
  // From here on there is no failure return; every check that can refuse the file must stay above
  // this point.
  ObservationData& o = app.s.obs;
  const size_t count = f.time.size();
  for (size_t i = 0; i < count; ++i) {
    // Points are stored from index 1 while the parsed vectors start at 0.
    o.ObsTime[row][i + 1] = f.time[i];
    o.ObsValue[row][i + 1] = f.value[i];
    o.ObsWeight[row][i + 1] = f.weight[i];
  }
  // Points of a longer earlier file remain in the arrays beyond this count.
  o.NPoints[row] = static_cast<int16>(count);
  app.s.curves.CurveFile[row] = name;
  if (app.hooks.setDataFileBox) app.hooks.setDataFileBox(row, name);
  if (row == 1) app.s.dc.IFVC1 = 1;
  if (row == 2) app.s.dc.IFVC2 = 1;
  return true;
}

}  // namespace vm
