// Files a program is told to read (its scripts, answers and pictures) taken only as
// regular files of a bounded size, without waiting: a folder, a device, a pipe or a
// socket is refused as it is opened (a pipe nobody writes does not hold the open up),
// and so is a file past the bound, before a byte of it is read.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Why a path that is there is refused.
inline constexpr const char* kNotRegularFile = "not a regular file";

// A descriptor of the regular file at the path, open for reading (blocking reads), or
// -1 with why not: the system's text ("No such file or directory") or kNotRegularFile.
// The caller closes it.
int openRegularFile(const std::string& path, std::string& why);

// The whole file into `out`: "" when it was read, else why not, as openRegularFile says
// or "larger than N bytes". `out` is empty after a refusal.
std::string readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace eng
