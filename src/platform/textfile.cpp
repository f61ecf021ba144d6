#include "platform/textfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <new>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"

namespace vm {

namespace {

[[noreturn]] void ThrowErrno(int e, const std::string& path) {
  throw FileError(ErrorNumberFromErrno(e, path), path);
}

// Closes the descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { if (fd_ >= 0) ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { int f = fd_; fd_ = -1; return f; }
 private:
  int fd_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Folder(const std::string& path) {
  size_t k = path.rfind('/');
  if (k == std::string::npos) return ".";
  if (k == 0) return "/";
  return path.substr(0, k);
}

// Where a write really goes: through a symbolic link to its target, so the
// link survives the rename.
std::string WriteTarget(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string r(real);
      std::free(real);
      return r;
    }
  }
  return path;
}

// The closest entries of the error table for what is not a regular file.
int NotAFileError(mode_t mode) {
  if (S_ISCHR(mode) || S_ISBLK(mode)) return err::DeviceUnavailable;
  return err::PathFileAccess;  // a folder, a FIFO, a socket
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
  // The type is checked before the open (opening a device can act on it)
  // and on the opened file again; the open does not block on a FIFO.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) ThrowErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw FileError(NotAFileError(st.st_mode), path);
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) ThrowErrno(errno, path);
  if (fstat(fd.get(), &st) != 0) ThrowErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw FileError(NotAFileError(st.st_mode), path);
  if (st.st_size > kMaxReadBytes)
    throw FileError::Told(err::InvalidFileFormat,
                          "The file holds " + std::to_string(static_cast<long long>(st.st_size)) +
                              " bytes, far more than any file of this kind can hold (at most " +
                              std::to_string(kMaxReadBytes / (1024 * 1024)) + " MB), so it was not read.");
  try {
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd.get(), buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowErrno(errno, path);
      }
      if (n == 0) break;
      // A file that grows while it is read is held to the same bound.
      if (out.size() + static_cast<size_t>(n) > static_cast<size_t>(kMaxReadBytes))
        throw FileError::Told(err::InvalidFileFormat, "The file grew beyond " +
                                                          std::to_string(kMaxReadBytes / (1024 * 1024)) +
                                                          " MB while it was read, so it was not read.");
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  } catch (const std::bad_alloc&) {
    throw FileError(err::OutOfMemory, path);
  }
}

TextReader::TextReader(std::string text) : text_(std::move(text)) {}

TextReader TextReader::Open(const std::string& path) { return TextReader(ReadWholeFile(path)); }

TextReader TextReader::FromText(std::string text) { return TextReader(std::move(text)); }

bool TextReader::AtEnd() const { return pos_ >= text_.size() && !midLine_; }

// Where the line that ends at `end` (a CR, an LF or the end of the text)
// is followed by the next one: CR LF, LF and a lone CR are each one line end.
size_t TextReader::AfterLineEnd(size_t end) const {
  if (end >= text_.size()) return end;
  if (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') return end + 2;
  return end + 1;
}

std::string TextReader::LineInput() {
  if (AtEnd()) throw FileError(err::PastEndOfFile);
  if (!midLine_) ++line_;
  size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) end = text_.size();
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = AfterLineEnd(end);
  midLine_ = false;
  return line;
}

std::vector<std::string> FirstLines(const std::string& text, int count) {
  TextReader r = TextReader::FromText(text.substr(0, 64 * 1024));
  std::vector<std::string> out;
  while (static_cast<int>(out.size()) < count && !r.AtEnd()) out.push_back(r.LineInput());
  return out;
}

std::string TextReader::ItemInput(bool keepLeadingBlanks) {
  if (AtEnd()) throw FileError(err::PastEndOfFile);
  if (!midLine_) ++line_;
  size_t i = pos_;
  if (!keepLeadingBlanks)
    while (i < text_.size() && IsBlank(text_[i])) ++i;
  size_t start = i;
  while (i < text_.size() && text_[i] != ',' && text_[i] != '\n' && text_[i] != '\r') ++i;
  size_t end = i;
  if (i < text_.size() && text_[i] == ',') {
    pos_ = i + 1;
    midLine_ = true;  // the rest of the line, even if empty, is the next item
  } else {
    pos_ = AfterLineEnd(i);
    midLine_ = false;
  }
  return text_.substr(start, end - start);
}

namespace {

// Flushes a folder's entries (the rename) to disk. Best effort: the new
// file is in place already, and some file systems cannot sync a folder.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {}
  ::close(fd);
}

}  // namespace

void WriteLinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                      const char* lineEnd, bool executable, LinkRule links, bool flushToDisk) {
  // Scripts and the settings file replace a link planted at their path
  // instead of overwriting whatever it points to.
  const std::string target = links == LinkRule::WriteThrough ? WriteTarget(path) : path;
  const std::string folder = Folder(target);

  // The rename would replace a read-only file that an ordinary write could
  // not open: keep the protection the user gave it.
  struct stat old {};
  const bool exists = (links == LinkRule::WriteThrough ? stat(target.c_str(), &old)
                                                       : lstat(target.c_str(), &old)) == 0;
  const bool isLink = exists && S_ISLNK(old.st_mode);
  // A folder, FIFO or device chosen as the file is not replaced by one.
  if (exists && !isLink && !S_ISREG(old.st_mode)) throw FileError(NotAFileError(old.st_mode), path);
  if (exists && !isLink && access(target.c_str(), W_OK) != 0) ThrowErrno(errno, path);

  std::string data;
  try {
    const std::string end = lineEnd ? lineEnd : "";
    for (const auto& l : lines) { data += l; data += end; }
  } catch (const std::bad_alloc&) {
    throw FileError(err::OutOfMemory, path);
  }

  // A fresh name in the target's own folder, so the rename stays on one
  // file system and cannot meet another writer's temporary file.
  static std::atomic<unsigned> counter{0};
  std::string tmp;
  int fdNum = -1;
  for (int attempt = 0; attempt < 100 && fdNum < 0; ++attempt) {
    tmp = folder + "/.velmora-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
    fdNum = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, executable ? 0700 : 0666);
    if (fdNum < 0 && errno != EEXIST) ThrowErrno(errno, path);
  }
  if (fdNum < 0) throw FileError(err::FileAlreadyExists, tmp);
  Fd fd(fdNum);

  auto fail = [&](int e) {
    ::close(fd.release());
    ::unlink(tmp.c_str());
    ThrowErrno(e, path);
  };

  // A replaced file keeps its permissions (a replaced link says nothing of
  // them); a script is the owner's alone.
  mode_t mode = executable ? 0700 : (exists && !isLink ? (old.st_mode & 0777) : 0);
  if (mode != 0 && fchmod(fd.get(), mode) != 0) fail(errno);

  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  // On disk before the rename, or a crash could leave an empty file under
  // the target's name.
  while (flushToDisk && ::fsync(fd.get()) != 0) {
    if (errno != EINTR) fail(errno);
  }
  // close() reports delayed write errors on some file systems.
  if (::close(fd.release()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    ThrowErrno(e, path);
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    ThrowErrno(e, path);
  }
  if (flushToDisk) SyncFolder(folder);
}

}  // namespace vm
