// Paths: the join of a work folder and a bare file name, and the private
// scratch folder that stands in for the root of drive C.
#pragma once
#include <string>

namespace vm {

// folder + native separator + name. An empty folder means startDir: the
// work folder stays empty until the chooser's first OK, yet files go to the
// start folder meanwhile.
std::string JoinPath(const std::string& folder, const std::string& name,
                     const std::string& startDir);
std::string JoinPath(const std::string& folder, const std::string& name);

// The process's current directory (read once at start-up as StartDir).
std::string CurrentDirectory();

// Per-user private data folder of the application, under the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share): created 0700 on first use.
// Every folder from the user's own base ($XDG_DATA_HOME, else the home
// folder) down is checked. Throws FileError on failure.
std::string ScratchDir();
// base joined with relative ("velmora/scratch"): base and every folder below
// it down to the last must belong to this user and be writable by no one
// else (else FileError 70, told with the folder's name); missing ones are
// created owner-only, and the last one's mode is set to 0700. Returns the path.
std::string EnsurePrivateDir(const std::string& base, const std::string& relative);

// True when path names something that opens as a file (not a folder).
bool FileExists(const std::string& path);
bool IsExecutableFile(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace vm
