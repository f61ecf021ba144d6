// Sequential text files: whole-line and item input, line output with CR LF,
// written to a temporary file and renamed over the target only on success.
#pragma once
#include <string>
#include <vector>

namespace vm {

// The largest file any reader takes: far above what a parameter, output,
// observation or contour file of 9000 rows can hold.
constexpr long long kMaxReadBytes = 64LL * 1024 * 1024;

// Reads a whole file into memory (throws FileError with the mapped number).
// Only a regular file is read: a folder, FIFO, socket or device is refused
// without blocking (it is opened non-blocking and checked first), and so is
// a file larger than kMaxReadBytes, before anything is read. An allocation
// failure is error 7.
std::string ReadWholeFile(const std::string& path);

// Sequential reader over a file's contents. CR LF, LF and a lone CR read
// alike; a final line end adds no empty line; reading past the end throws
// FileError 62.
class TextReader {
 public:
  static TextReader Open(const std::string& path);   // throws FileError
  static TextReader FromText(std::string text);
  bool AtEnd() const;
  // One whole line, without its line end.
  std::string LineInput();
  // One item: leading blanks dropped, ends at a comma (the rest of the line
  // is the next item) or at the line end; trailing blanks kept; no quotes.
  // A blank line is one empty item. keepLeadingBlanks: the item as it
  // stands, for a reader that cuts fixed columns.
  std::string ItemInput(bool keepLeadingBlanks = false);
  // The number of the line that the last read came from (1 for the first
  // line, 0 before any read), for messages that name a line.
  int LineNumber() const { return line_; }
 private:
  explicit TextReader(std::string text);
  size_t AfterLineEnd(size_t end) const;
  std::string text_;
  size_t pos_ = 0;
  bool midLine_ = false;  // an item ended at a comma: the rest is next
  int line_ = 0;
};

// The first `count` lines of a text, fewer when it has fewer (only its
// first 64 KiB are looked at): enough to tell what kind of file it is.
std::vector<std::string> FirstLines(const std::string& text, int count);

// What a write does with a symbolic link standing at its path.
enum class LinkRule {
  WriteThrough,  // parameter files the user picks: the link stays, its target is replaced
  Replace,       // scripts and the settings file: the link itself is replaced
};

// Writes lines, each ended by the given line end (CR LF for parameter and
// settings files, LF for shell scripts), via temp file + rename: the
// temporary file is flushed to disk before the rename and the folder after
// it, so a crash leaves the old or the new file. A folder, FIFO or device
// at the path (or at a link's target) is refused, never replaced. Throws
// FileError with the mapped number; the previous file is then untouched.
// Without flushToDisk the rename still makes the write all or nothing, but
// nothing waits for the disk: for working files rewritten at every run.
void WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                      const char* lineEnd = "\r\n", bool executable = false,
                      LinkRule links = LinkRule::WriteThrough, bool flushToDisk = true);

}  // namespace vm
