/*
 * Turns error numbers into message texts, and system error codes into those numbers. The texts
 * come from one table, and the functions for display add a fallback for numbers without an entry
 * and, where wanted, a detail. FileError carries the number together with the full text, and its
 * told flag decides whether FileErrorShown reveals the detail.
 */
#include "common/errors.h"

#include <array>
#include <cerrno>
#include <filesystem>

namespace vm {

namespace {
const std::array<std::string, 1001>& Table() {
  // Built once, on the first call, and then shared. The size is 1001 so that 1000 is still a valid
  // index; numbers not listed keep an empty text.
  static const std::array<std::string, 1001> t = [] {
    std::array<std::string, 1001> a{};
    const std::pair<int, const char*> entries[] = {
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
    for (const auto& [n, text] : entries) a[static_cast<size_t>(n)] = text;
    return a;
  }();
  return t;
}
// Lets ErrorMessage return a reference that outlives the call when the number is out of range.
const std::string kEmpty;
}  // namespace

const std::string& ErrorMessage(int n) {
  if (n < 0 || n > 1000) return kEmpty;
  return Table()[static_cast<size_t>(n)];
}

std::string ErrorMessageShown(int n) {
  // Number 5 has no entry and shows as "Error 5."; an out-of-range 1001 shows as "Error 1001.".
  const std::string& t = ErrorMessage(n);
  // A box without text would report a failure with no information.
  if (t.empty()) return "Error " + std::to_string(n) + ".";
  return t;
}

std::string ErrorMessageWithDetail(int n, const std::string& detail) {
  return detail.empty() ? ErrorMessageShown(n) : ErrorMessageShown(n) + "  " + detail;
}

FileError::FileError(int number, const std::string& detail)
    : std::runtime_error(ErrorMessageWithDetail(number, detail)), number_(number) {}

// For an error not made by Told, the detail stays in what() and only the table text is shown.
std::string FileErrorShown(const FileError& e) { return e.told() ? e.what() : ErrorMessageShown(e.number()); }

FileError FileError::Told(int number, const std::string& detail) {
  FileError e(number, detail);
  e.told_ = true;
  return e;
}

int ErrorNumberFromErrno(int e, const std::string& path) {
  switch (e) {
    case ENOENT: {
      // A missing folder in the path is "Path not found", a missing file 53.
      if (!path.empty()) {
        std::filesystem::path p(path);
        std::error_code ec;
        auto parent = p.parent_path();
        // A bare name such as "model.dci" has no parent and gives 53, while "/a/model.dci" gives
        // 76 when /a is missing. The error_code overload doesn't throw; a folder that can't be
        // examined counts as missing.
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return err::PathNotFound;
      }
      return err::FileNotFound;
    }
    case ENOTDIR:   // a part of the path is a file, not a folder
    case ELOOP: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::PermissionDenied;
    case EISDIR:
    case EBUSY:
    case ENOTEMPTY: return err::PathFileAccess;
    case EXDEV: return err::RenameAcrossDisks;
    // A used-up quota and a file over the size limit are reported as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    case EIO: return err::DeviceIO;
    case EMFILE:
    case ENFILE: return err::TooManyFiles;
    case ENAMETOOLONG: return err::BadFileName;
    case EEXIST: return err::FileAlreadyExists;
    case EBADF: return err::BadFileNameOrNumber;
    case ENOMEM: return err::OutOfMemory;
    case ENXIO:
    case ENODEV: return err::DeviceUnavailable;
    // An errno not listed above becomes 57, so the caller still gets a number with a text.
    default: return err::DeviceIO;
  }
}

int ErrorNumberFromCode(const std::error_code& ec, const std::string& path) {
  // Only in these two categories is the value read as an errno. Others reuse the same numbers:
  // std::io_errc::stream is 1, which would be taken for EPERM and shown as "Permission denied".
  if (ec.category() == std::generic_category() || ec.category() == std::system_category())
    return ErrorNumberFromErrno(ec.value(), path);
  return err::DeviceIO;
}

}  // namespace vm
