#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"

namespace fs = std::filesystem;

namespace vm {

namespace {

constexpr char kSep = '/';

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

[[noreturn]] void ThrowErrno(int e, const std::string& path) {
  throw FileError(ErrorNumberFromErrno(e, path), path);
}

// mkdir -p, each new level owner-only: the folders above the scratch folder
// are ours too when we are the ones creating them.
void MakeDirs(const std::string& path) {
  std::string cur;
  size_t i = 0;
  if (!path.empty() && path[0] == kSep) { cur = "/"; i = 1; }
  while (i <= path.size()) {
    size_t j = path.find(kSep, i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (!cur.empty() && cur.back() != kSep) cur += kSep;
    cur += part;
    if (mkdir(cur.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno(errno, cur);
  }
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name, const std::string& startDir) {
  return JoinPath(folder.empty() ? startDir : folder, name);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == kSep) return folder + name;
  return folder + kSep + name;
}

std::string CurrentDirectory() {
  std::error_code ec;
  fs::path p = fs::current_path(ec);
  if (ec) return ".";
  return p.string();
}

std::string ScratchDir() {
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data[0] != kSep) {
    std::string home = HomeDir();
    if (home.empty()) throw FileError(err::PathNotFound, "no home folder for the scratch folder");
    data = JoinPath(home, ".local/share");
  }
  return EnsurePrivateDir(JoinPath(JoinPath(data, "velmora"), "scratch"));
}

std::string EnsurePrivateDir(const std::string& dir) {
  MakeDirs(dir);

  // Check the folder we actually opened, not the name, so a swap between the
  // check and the mode fix cannot redirect it.
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, dir);
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    int e = errno;
    close(fd);
    ThrowErrno(e, dir);
  }
  if (st.st_uid != geteuid()) {
    // Someone else's folder must never hold our batch and contour files.
    close(fd);
    throw FileError(err::PermissionDenied, dir + " belongs to another user");
  }
  if ((st.st_mode & 07777) != 0700 && fchmod(fd, 0700) != 0) {
    int e = errno;
    close(fd);
    ThrowErrno(e, dir);
  }
  close(fd);
  return dir;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

bool RemoveFile(const std::string& path) {
  return !path.empty() && unlink(path.c_str()) == 0;
}

}  // namespace vm
