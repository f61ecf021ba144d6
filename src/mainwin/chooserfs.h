// The file chooser's view of the file system: its drive list (the root, the
// user's home folder and the mounted volumes), folder reads, and the
// pattern and order rules of its file list. Qt-free; tests replace the
// file system behind an interface.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct ChooserDrive {
  std::string root;   // absolute folder the drive opens at
  std::string label;  // what the drive list shows
};

class ChooserFileSystem {
 public:
  virtual ~ChooserFileSystem() = default;
  // Root first, then the home folder, then the mounted volumes.
  virtual std::vector<ChooserDrive> Drives() = 0;
  struct Listing {
    std::vector<std::string> folders;  // names of the subfolders
    std::vector<std::string> files;    // names of the files
  };
  // Reads a folder. False, with the error number of the message table,
  // when it cannot be read.
  virtual bool List(const std::string& folder, Listing& out, int& errorNumber) = 0;
};

// The real one, on the Linux file system.
class LinuxChooserFileSystem : public ChooserFileSystem {
 public:
  std::vector<ChooserDrive> Drives() override;
  bool List(const std::string& folder, Listing& out, int& errorNumber) override;
};

// Drives from the text of /proc/self/mounts: "/", the home folder, then the
// real mounted volumes in mount order; pseudo file systems and system
// mount points are left out, and every root appears once.
std::vector<ChooserDrive> DrivesFromMounts(std::string_view mountsText, const std::string& home);

// The user's home folder ($HOME, else the password entry, else "/").
std::string HomeFolder();

// Case-insensitive wildcard match ("*", "?"); several patterns may be given
// separated by ";". A pattern ending in ".*" also matches names without an
// extension, so "*.*" lists every file. An empty pattern matches all.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Sorts names without regard to case (ties in byte order, so the order is
// stable from one read to the next).
void SortNoCase(std::vector<std::string>& names);

// An absolute, lexically normal folder path without a trailing separator
// (except the root itself).
std::string NormalFolder(const std::string& path);

// True when path is top or lies below it ("/" holds every absolute path).
bool IsUnder(const std::string& path, const std::string& top);

// The folders from the root down to `folder`, the folder itself last.
std::vector<std::string> FolderAncestry(const std::string& folder);

}  // namespace vm
