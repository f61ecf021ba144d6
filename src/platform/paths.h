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
// Throws FileError on failure.
std::string ScratchDir();
// Creates folder (and missing parents) owner-only, or checks an existing one:
// it must be a folder of this user; its mode is set to 0700. Returns folder.
std::string EnsurePrivateDir(const std::string& folder);

// True when path names something that opens as a file (not a folder).
bool FileExists(const std::string& path);
bool IsExecutableFile(const std::string& path);
bool RemoveFile(const std::string& path);

}  // namespace vm
