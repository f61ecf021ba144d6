#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// mkdir -p for a data folder that does not exist yet, each new level
// owner-only.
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

// Closes a descriptor on every way out.
struct DirFd {
  int fd = -1;
  ~DirFd() { if (fd >= 0) close(fd); }
};

// A folder on the scratch folder's way may hold our files only when no one
// else can change what lies in it: ours, and writable by nobody else.
void CheckOwnFolder(int fd, const std::string& path) {
  struct stat st {};
  if (fstat(fd, &st) != 0) ThrowErrno(errno, path);
  if (!S_ISDIR(st.st_mode)) throw FileError(err::PathNotFound, path);
  if (st.st_uid != geteuid())
    throw FileError::Told(err::PermissionDenied, "The folder " + path +
                                                     " belongs to another user, so the private scratch folder "
                                                     "cannot be kept below it.");
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    throw FileError::Told(err::PermissionDenied, "Other users can write in the folder " + path +
                                                     ", so the private scratch folder cannot be kept below it.");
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
  if (!data.empty() && data[0] == kSep) {
    MakeDirs(data);  // the user's data folder, made owner-only when missing
    return EnsurePrivateDir(data, "velmora/scratch");
  }
  std::string home = HomeDir();
  if (home.empty()) throw FileError(err::PathNotFound, "no home folder for the scratch folder");
  return EnsurePrivateDir(home, ".local/share/velmora/scratch");
}

std::string EnsurePrivateDir(const std::string& base, const std::string& relative) {
  // Each level is opened relative to the one checked before it, so a folder
  // swapped in between a check and the next step is never used.
  DirFd cur;
  cur.fd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (cur.fd < 0) ThrowErrno(errno, base);
  CheckOwnFolder(cur.fd, base);

  std::string path = base;
  std::vector<std::string> parts;
  for (size_t i = 0; i <= relative.size();) {
    size_t j = relative.find(kSep, i);
    if (j == std::string::npos) j = relative.size();
    std::string part = relative.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") throw FileError(err::BadFileName, relative);
    parts.push_back(part);
  }
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    path = JoinPath(path, part);
    if (mkdirat(cur.fd, part.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno(errno, path);
    DirFd next;
    next.fd = openat(cur.fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (next.fd < 0) ThrowErrno(errno, path);
    const bool last = k + 1 == parts.size();
    struct stat st {};
    if (fstat(next.fd, &st) != 0) ThrowErrno(errno, path);
    if (last && st.st_uid == geteuid()) {
      // The scratch folder itself is ours: its mode is put right.
      if ((st.st_mode & 07777) != 0700 && fchmod(next.fd, 0700) != 0) ThrowErrno(errno, path);
    }
    CheckOwnFolder(next.fd, path);
    std::swap(cur.fd, next.fd);
  }
  return path;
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
