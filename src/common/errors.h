// Run-time error numbers of the file code and their message texts.
#pragma once
#include <stdexcept>
#include <string>
#include <system_error>

namespace vm {

// The message table, 0..1000; empty text for a number without an entry.
const std::string& ErrorMessage(int n);
// What is shown for error n: the table text, or "Error N." when it has none.
std::string ErrorMessageShown(int n);

// One form for every message of the file code: the table text of n, then,
// after two blanks, the detail (line and field, or the reason).
std::string ErrorMessageWithDetail(int n, const std::string& detail);

// The one error type of all file code: carries a run-time error number.
// what() is ErrorMessageWithDetail(number, detail).
class FileError : public std::runtime_error {
 public:
  explicit FileError(int number, const std::string& detail = {});
  // An error whose detail is meant for the user (not a path): the common
  // error path shows it after the table text.
  static FileError Told(int number, const std::string& detail);
  int number() const noexcept { return number_; }
  bool told() const noexcept { return told_; }
 private:
  int number_;
  bool told_ = false;
};

// What the common error path shows for e: the table text, and the detail
// too when e was made with FileError::Told.
std::string FileErrorShown(const FileError& e);

// Error numbers used by the file code.
namespace err {
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int DeviceIO = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int PastEndOfFile = 62;
constexpr int BadFileName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int RenameAcrossDisks = 74;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidFileFormat = 321;
}  // namespace err

// errno / std::error_code to the table's numbers (ENOENT with a missing
// folder in the path gives 76, a plain missing file 53, and so on).
int ErrorNumberFromErrno(int e, const std::string& path = {});
int ErrorNumberFromCode(const std::error_code& ec, const std::string& path = {});

}  // namespace vm
