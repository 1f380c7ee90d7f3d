// A folder of a benchmark program's own under /tmp, removed with its object.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

class TempDir {
public:
    // /tmp/qv_bench_<name>_XXXXXX, made anew.
    explicit TempDir(const std::string& name) : m_path("/tmp/qv_bench_" + name + "_XXXXXX")
    {
        if (!mkdtemp(m_path.data()))
            m_path.clear();
    }
    ~TempDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace benchsupport
