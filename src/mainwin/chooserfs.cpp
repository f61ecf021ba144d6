/*
 * Reads the Linux file system for a folder browser: which roots to offer as drives, what a folder
 * holds, and how names match patterns and sort. The text of the mount table is parsed into fields,
 * unescaped, filtered by type and mount point, normalised and stripped of repeats before it
 * becomes the drive list. Path helpers work on text alone, except that a relative path is
 * completed from the current directory. Folder reads report failures as message numbers rather
 * than exceptions from the directory calls.
 */
#include "mainwin/chooserfs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "common/errors.h"

namespace fs = std::filesystem;

namespace vm {

namespace {

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters compare exactly, whatever
// the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Works byte by byte, so "?" takes one byte, not one accented UTF-8 character.
bool GlobNoCase(std::string_view s, std::string_view p) {
  // Iterative wildcard match with one back-track point per star.
  size_t si = 0, pi = 0, starP = std::string_view::npos, starS = 0;
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && Lower(p[pi]) == Lower(s[si])))) {
      ++si;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      // The star first stands for nothing. On a later mismatch it takes one more character and
      // matching resumes behind it: "*.c" on "a.b.c" fails at "b", then the star grows until it
      // covers "a.b". Only the latest star needs remembering.
      starP = pi++;
      starS = si;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// /proc/self/mounts writes blanks, tabs, line feeds and backslashes as
// three-digit octal escapes.
std::string UnescapeMountField(std::string_view f) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    // Example: "\040" gives 0*64 + 4*8 + 0 = 32, a blank. A backslash without three octal digits
    // after it is kept as it stands.
    if (f[i] == '\\' && i + 3 < f.size() && f[i + 1] >= '0' && f[i + 1] <= '7' && f[i + 2] >= '0' && f[i + 2] <= '7' && f[i + 3] >= '0' &&
        f[i + 3] <= '7') {
      out += static_cast<char>((f[i + 1] - '0') * 64 + (f[i + 2] - '0') * 8 + (f[i + 3] - '0'));
      i += 3;
    } else {
      out += f[i];
    }
  }
  return out;
}

// Types are compared whole, so "fuse.portal" is left out while a "fuse." type not listed here
// still counts as a volume.
bool IsPseudoFileSystem(const std::string& type) {
  static const std::set<std::string> kPseudo = {
      "proc",      "sysfs",      "devtmpfs",    "devpts",          "tmpfs",        "ramfs",
      "cgroup",    "cgroup2",    "securityfs",  "pstore",          "debugfs",      "tracefs",
      "configfs",  "fusectl",    "mqueue",      "hugetlbfs",       "bpf",          "autofs",
      "binfmt_misc", "efivarfs", "selinuxfs",   "rpc_pipefs",      "nsfs",         "squashfs",
      "overlay",   "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "nfsd",         "devfs",
      "usbfs",     "sockfs",     "pipefs",      "cpuset",          "none"};
  return kPseudo.count(type) != 0;
}


bool IsSystemMountPoint(const std::string& mp) {
  // Volumes that udisks mounts for the user live below /run/media.
  if (IsUnder(mp, "/run/media")) return false;
  // The /run/media test must come first, because "/run" in this list would also catch those
  // volumes.
  for (const char* top : {"/proc", "/sys", "/dev", "/run", "/snap", "/var/lib/docker", "/var/snap"})
    if (IsUnder(mp, top)) return true;
  return false;
}

int FolderErrorNumber(const std::error_code& ec, const std::string& folder) {
  // Only in these two categories are the values errno numbers; the same value in another category
  // means something else.
  if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
    switch (ec.value()) {
      case ENOENT:
      case ENOTDIR: return err::PathNotFound;
      case EACCES:
      case EPERM: return err::PermissionDenied;
      case ENODEV:
      case ENXIO:
      case ENOMEDIUM: return 68;  // "Device unavailable."
      default: break;
    }
  }
  return ErrorNumberFromCode(ec, folder);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return true;
  size_t start = 0;
  // The bound is inclusive and the step goes past the separator, so "a;" ends after one empty
  // part. Empty parts match nothing, hence a pattern of only ";" or blanks rejects every name.
  while (start <= pattern.size()) {
    size_t end = pattern.find(';', start);
    if (end == std::string_view::npos) end = pattern.size();
    std::string_view p = pattern.substr(start, end - start);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    if (!p.empty()) {
      if (GlobNoCase(name, p)) return true;
      // "x.*" also matches "x": a name without an extension.
      if (p.size() >= 2 && p.substr(p.size() - 2) == ".*" && name.find('.') == std::string_view::npos &&
          GlobNoCase(name, p.substr(0, p.size() - 2)))
        return true;
    }
    start = end + 1;
  }
  return false;
}

void SortNoCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      // Compared as unsigned, so bytes above 127 sort after ASCII instead of before it.
      const char x = Lower(a[i]), y = Lower(b[i]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
}

// Purely textual: "/a/b/../c/" becomes "/a/c" even if b is a symbolic link. Existence is not
// checked, and an empty path means the root.
std::string NormalFolder(const std::string& path) {
  fs::path p(path.empty() ? std::string("/") : path);
  if (p.is_relative()) {
    std::error_code ec;
    fs::path cur = fs::current_path(ec);
    p = (ec ? fs::path("/") : cur) / p;
  }
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s.empty() ? std::string("/") : s;
}

bool IsUnder(const std::string& path, const std::string& top) {
  // The root needs its own case: the general test looks for a slash right after top, and "/a" has
  // "a" there.
  if (top == "/") return !path.empty() && path[0] == '/';
  // The slash test keeps "/run" from claiming "/runner".
  return path == top || (path.size() > top.size() && path.compare(0, top.size(), top) == 0 &&
                         path[top.size()] == '/');
}

std::vector<std::string> FolderAncestry(const std::string& folder) {
  const std::string f = NormalFolder(folder);
  std::vector<std::string> out{"/"};
  // For "/a/b" the slash found at 2 gives "/a", then the end at 4 gives "/a/b". For "/" the loop
  // never runs and only the root remains.
  size_t pos = 1;
  while (pos < f.size()) {
    size_t slash = f.find('/', pos);
    if (slash == std::string::npos) slash = f.size();
    out.push_back(f.substr(0, slash));
    pos = slash + 1;
  }
  return out;
}

std::vector<ChooserDrive> DrivesFromMounts(std::string_view mountsText, const std::string& home) {
  std::vector<ChooserDrive> drives{{"/", "/"}};
  // Starting with the root keeps the "/" line of the mount table from adding a second entry. A
  // home folder that is itself a mount point likewise keeps its "[home]" label.
  std::set<std::string> seen{"/"};
  const std::string h = home.empty() ? std::string() : NormalFolder(home);
  if (!h.empty() && seen.insert(h).second) drives.push_back({h, h + " [home]"});
  std::istringstream in{std::string(mountsText)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string device, point, type;
    // Blanks inside a mount point are still escaped here, so splitting at white space is sound;
    // unescaping has to wait until after the split.
    if (!(ls >> device >> point >> type)) continue;
    const std::string mp = UnescapeMountField(point);
    if (mp.empty() || mp[0] != '/') continue;
    if (IsPseudoFileSystem(type) || IsSystemMountPoint(mp)) continue;
    const std::string root = NormalFolder(mp);
    if (!seen.insert(root).second) continue;
    drives.push_back({root, root});
  }
  return drives;
}

// An unset and an empty HOME are treated alike, and both fall through to the password entry.
std::string HomeFolder() {
  if (const char* h = std::getenv("HOME"); h && *h) return NormalFolder(h);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return NormalFolder(pw->pw_dir);
  return "/";
}

std::vector<ChooserDrive> LinuxChooserFileSystem::Drives() {
  std::ifstream in("/proc/self/mounts");
  std::stringstream ss;
  // If the mount table cannot be opened the text stays empty, and the list still offers the root
  // and the home folder.
  if (in) ss << in.rdbuf();
  std::vector<ChooserDrive> all = DrivesFromMounts(ss.str(), HomeFolder());
  // Bind mounts of single files (a container's /etc/hosts) are no volumes.
  std::vector<ChooserDrive> out;
  for (auto& d : all) {
    std::error_code ec;
    // A root whose existence cannot be confirmed stays listed; only one known to exist as
    // something other than a folder is dropped.
    if (d.root == "/" || !fs::exists(d.root, ec) || fs::is_directory(d.root, ec)) out.push_back(std::move(d));
  }
  return out;
}

// The error number is written only on failure. Names come in directory order, hidden ones
// included.
bool LinuxChooserFileSystem::List(const std::string& folder, Listing& out, int& errorNumber) {
  out = {};
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    errorNumber = FolderErrorNumber(ec, folder);
    return false;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code sec;
    const fs::file_status st = it->status(sec);  // follows links
    if (sec) continue;                           // a dangling link is neither
    const std::string name = it->path().filename().string();
    // Sockets, pipes and devices fall into neither list.
    if (fs::is_directory(st)) out.folders.push_back(name);
    else if (fs::is_regular_file(st)) out.files.push_back(name);
  }
  // A failed increment leaves the iterator at the end, so the loop stops just as after a full
  // read; only the error code tells them apart. The partial listing is discarded so it cannot pass
  // for a complete one.
  if (ec) {
    errorNumber = FolderErrorNumber(ec, folder);
    out = {};
    return false;
  }
  return true;
}

}  // namespace vm
