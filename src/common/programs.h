// The names of the two external programs, without a folder: a run finds
// each in the start folder or on the search path. The one definition that
// the main window's runs and the contour runs share.
#pragma once

namespace vm {

inline constexpr const char* kLCProgram = "Photra";
inline constexpr const char* kDCProgram = "Fixora";

}  // namespace vm
