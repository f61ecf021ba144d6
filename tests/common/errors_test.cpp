/*
 * Checks how error numbers become message texts and how system failures become error numbers. A
 * hand-written table is the reference for the lookup, and the same texts are then expected from
 * the exception's what() and from the messages collected through ShowFileError. The errno tests
 * run the other way, from a cause and sometimes a path to the number that selects a text.
 */
#include "common/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "support/testsupport.h"

namespace {

// The message table, written out by hand.
const std::map<int, std::string> kTable = {
    {4, "Error 4: Out of data."},
    {6, "Error 6: Overflow."},
    {7, "Error 7: Out of memory."},
    {9, "Error 9: Subscript out of range."},
    {24, "Error 24: Device timeout."},
    {25, "Error 25: Device fault."},
    {27, "Error 27: Out of paper."},
    {52, "Error 52: Bad file name or number."},
    {53, "Error 53: File not found."},
    {54, "Error 54: Bad file mode."},
    {55, "Error 55: File already open."},
    {57, "Error 57: Device I/O error."},
    {58, "Error 58: File already exists."},
    {61, "Error 61: Disk full."},
    {62, "Error 62: Input past end of file."},
    {64, "Error 64: Bad file name."},
    {67, "Error 67: Too many files."},
    {68, "Error 68: Device unavailable."},
    {70, "Error 70: Permission denied."},
    {71, "Error 71: Disk not ready."},
    {72, "Error 72: Disk media error"},
    {74, "Error 74: Rename across disks"},
    {75, "Error 75: Path/file access error."},
    {76, "Error 76: Path not found."},
    {321, "Error 321: Invalid file format."},
    {708, "Error 708: File not found."},
    {712, "Error 712: Device I/O error."},
    {716, "Error 716: Disk full."},
    {719, "Error 719: Bad file name."},
    {725, "Error 725: Permission denied."},
    {730, "Error 730: Path access error."},
    {731, "Error 731: Path not found."},
};

TEST(ErrorTable, EveryEntryExactlyAndNothingElse) {
  // std::map silently drops a repeated key, so a number entered twice above would shrink the
  // table; the exact count catches that before the loop relies on it.
  ASSERT_EQ(kTable.size(), 32u);
  // The range reaches past the highest key, 731, and visits the gaps too: a number missing from
  // the table must give an empty text, so an extra message in this range fails as well.
  for (int n = 0; n <= 1000; ++n) {
    auto it = kTable.find(n);
    const std::string want = it == kTable.end() ? "" : it->second;
    EXPECT_EQ(vm::ErrorMessage(n), want) << "number " << n;
    // The shown form is compared only where an entry exists, because elsewhere it is not empty but
    // falls back to "Error n.".
    if (it != kTable.end()) {
      EXPECT_EQ(vm::ErrorMessageShown(n), want) << "number " << n;
    }
  }
}

TEST(ErrorTable, NumberWithoutEntryShowsItsNumber) {
  const std::pair<int, const char*> cases[] = {
      {0, "Error 0."}, {5, "Error 5."}, {1000, "Error 1000."},
      {-1, "Error -1."}, {1001, "Error 1001."}, {-32768, "Error -32768."}, {99999, "Error 99999."},
  };
  for (const auto& [n, want] : cases) EXPECT_EQ(vm::ErrorMessageShown(n), want) << n;
  // Both numbers lie just outside the range of the loop above.
  EXPECT_EQ(vm::ErrorMessage(-1), "");
  EXPECT_EQ(vm::ErrorMessage(1001), "");
}

TEST(FileErrorType, CarriesItsNumberAndMessage) {
  vm::FileError e(53, "/w/a.lci");
  EXPECT_EQ(e.number(), 53);
  // One form for every message: the table text, two blanks, the detail.
  EXPECT_EQ(std::string(e.what()), "Error 53: File not found.  /w/a.lci");
  // Message 72 has no closing period, and none is added before the two blanks.
  EXPECT_EQ(vm::ErrorMessageWithDetail(72, "Line 3, x1."), "Error 72: Disk media error  Line 3, x1.");
  // Without a detail the text ends at the table message, with no trailing blanks.
  EXPECT_EQ(std::string(vm::FileError(62).what()), "Error 62: Input past end of file.");
  EXPECT_EQ(std::string(vm::FileError(5).what()), "Error 5.");
}

TEST(ErrorShown, CommonErrorPathShowsTheTableText) {
  vm::App app;
  vm::RecordingMessages msgs;
  app.messages = &msgs;
  // A detail given to the plain constructor stays out of the displayed text, although what()
  // includes it; only Told marks one for display.
  vm::ShowFileError(app, vm::FileError(76, "detail not shown"));
  vm::ShowFileError(app, 5);
  // A detail meant for the user is shown in the same form.
  vm::ShowFileError(app, vm::FileError::Told(70, "Why it failed."));
  EXPECT_EQ(msgs.shown, (std::vector<std::string>{"Error 76: Path not found.", "Error 5.",
                                                  "Error 70: Permission denied.  Why it failed."}));
}

TEST(ErrnoMapping, EachCauseToItsNumber) {
  vmtest::TempDir d("errno");
  // "present" is a regular file, so "present/a.lci" has a parent that exists but is no folder.
  // ENOENT then gives 76, as for a missing folder, while a missing file in an existing folder
  // gives 53.
  d.write("present", "x");
  const struct { int e; std::string path; int want; } cases[] = {
      {ENOENT, d.file("missing.lci"), 53},
      {ENOENT, "", 53},
      {ENOENT, "bare-name-in-cwd.lci", 53},
      {ENOENT, d.file("nofolder/a.lci"), 76},
      {ENOENT, d.file("present/a.lci"), 76},
      {ENOTDIR, d.file("present/a.lci"), 76},
      {EACCES, "", 70},
      {EPERM, "", 70},
      {EROFS, "", 70},
      {EISDIR, "", 75},
      {ENOSPC, "", 61},
      {EDQUOT, "", 61},
      {EFBIG, "", 61},
      {EIO, "", 57},
      {EMFILE, "", 67},
      {ENFILE, "", 67},
      {ENAMETOOLONG, "", 64},
      {EEXIST, "", 58},
      {EXDEV, "", 74},
      {EINVAL, "", 57},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vm::ErrorNumberFromErrno(c.e, c.path), c.want) << "errno " << c.e << " path " << c.path;
}

TEST(ErrnoMapping, ErrorCodesOfBothCategories) {
  EXPECT_EQ(vm::ErrorNumberFromCode(std::make_error_code(std::errc::no_space_on_device)), 61);
  EXPECT_EQ(vm::ErrorNumberFromCode(std::error_code(EACCES, std::system_category())), 70);
  // The category matters here: io_errc::stream has the value 1, which is EPERM when read as a
  // Linux errno and would give 70.
  EXPECT_EQ(vm::ErrorNumberFromCode(std::make_error_code(std::io_errc::stream)), 57);
}

}  // namespace
