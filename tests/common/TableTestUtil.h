// Helpers of the table tests: fresh resource roots, raw file builders
// and running the table tools.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/tables/DataFile.h"
#include "support/TestFiles.h"

namespace tabletest {

using testsupport::readFile;
using testsupport::writeFile;

// A fresh folder of the test's own, made the resource root.
inline std::string FreshRoot()
{
    const std::string dir = testsupport::freshDir();
    datafile::SetRoot(dir);
    return dir;
}

// Little-endian int32 words as bytes.
inline std::string I32(std::initializer_list<int32_t> words)
{
    std::string out;
    for (int32_t w : words) {
        uint32_t v = static_cast<uint32_t>(w);
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    return out;
}

// One table of a cell file.
inline std::string TableBytes(int32_t nameKey, const std::vector<int32_t>& colKeys,
                              const std::vector<std::vector<int32_t>>& rows)
{
    std::string out = I32({nameKey, static_cast<int32_t>(colKeys.size()), static_cast<int32_t>(rows.size())});
    for (int32_t k : colKeys)
        out += I32({k});
    for (const auto& r : rows)
        for (int32_t c : r)
            out += I32({c});
    return out;
}

// A plain string file of these entries.
inline std::string StrBytes(const std::vector<std::string>& entries, const std::string& head = "QV0")
{
    std::string out = head;
    for (const auto& e : entries)
        out += e + "^";
    return out;
}

// A length-prefixed pool file of these records.
inline std::string PoolBytes(const std::vector<std::string>& records)
{
    std::string out;
    for (const auto& r : records)
        out += I32({static_cast<int32_t>(r.size())}) + r;
    return out;
}

// Runs a shell command; returns its exit status and fills `out` with stdout.
inline int RunCommand(const std::string& cmd, std::string* out = nullptr)
{
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        text.append(buf, n);
    int status = pclose(p);
    if (out)
        *out = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Compiles table sources with the table compiler into `outdir`.
inline int Compile(const std::string& outdir, const std::vector<std::string>& sources, std::string* errors = nullptr)
{
    std::string cmd = std::string(QV_PYTHON) + " " + QV_TABLEC + " -o " + Quoted(outdir);
    for (const auto& s : sources)
        cmd += " " + Quoted(s);
    cmd += " 2>&1";
    std::string out;
    int rc = RunCommand(cmd, &out);
    if (errors)
        *errors = out;
    return rc;
}

}  // namespace tabletest
