// A scratch file or folder of this fuzz process under the temporary folder: named
// for the process, so two runs at once keep apart, and removed when the process ends
// (a crash leaves it, with the input beside the crash).
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzscratch {

class Scratch {
public:
    // "/tmp/<stem>_<pid><suffix>"; made empty as a folder when `folder` is set.
    Scratch(const std::string& stem, const std::string& suffix, bool folder)
        : path_((std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(::getpid()) + suffix)).string())
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (folder)
            std::filesystem::create_directories(path_, ec);
    }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace fuzzscratch
