// File access of the data tables, the text table and the language checks:
// a thin layer over the engine's file access, so every read of a shipped
// data file goes through one spot.
#pragma once

#include <string>
#include <vector>

#include "engine/FileUtils.h"

namespace datafile {

// For tests and tools: makes `root` the one search path of the engine's
// file access (an empty root clears the search paths).
void SetRoot(const std::string& root);

// The full path of a resource name (the name itself when nothing is found).
std::string FullPath(const std::string& name);

// Whether the resource exists.
bool Exists(const std::string& name);

// Reads the whole resource as raw bytes. False (and `out` empty) when it
// cannot be read.
bool ReadAll(const std::string& name, std::vector<char>& out);
// The same into a buffer that is not filled before the read.
bool ReadAll(const std::string& name, eng::FileData& out);

}  // namespace datafile
