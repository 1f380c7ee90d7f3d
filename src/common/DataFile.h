// File access of the data tables, the text table and the language checks.
// Every read of a shipped data file goes through these few functions, so the
// place files come from (a folder today, the engine's file access later) is
// decided in one spot.
#pragma once

#include <string>

namespace datafile {

// Folder that relative names are resolved against; empty means the working
// directory. Absolute names are used as they stand.
void SetRoot(const std::string& root);
const std::string& GetRoot();

// The full path of a relative resource name.
std::string FullPath(const std::string& name);

// Whether the resource exists as a regular file.
bool Exists(const std::string& name);

// Reads the whole resource as raw bytes. False (and `out` empty) when it
// cannot be read.
bool ReadAll(const std::string& name, std::string& out);

}  // namespace datafile
