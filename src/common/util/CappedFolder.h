// A folder of files that other players' messages make (voice clips, head pictures),
// held under a count and a byte cap. A file is written under a temporary name beside
// its own, flushed and renamed, so it is there whole or not at all; before that the
// oldest files of the folder (by modification time, then name) are removed until the
// new one fits. Files named in `kept` (the player's own) are neither counted nor removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CappedFolder {
public:
    // The temporary name of a file being written is its own with this suffix.
    static constexpr const char* kPartSuffix = ".part";

    // folder ends with "/".
    CappedFolder(std::string folder, size_t maxFiles, uint64_t maxBytes, std::vector<std::string> kept = {});

    // Writes the bytes as the file `name` of the folder (replacing one of that name).
    // False, with nothing written, for a name that is no plain file name or a kept one,
    // more bytes than the whole cap, or a failed write. The names of the files removed to
    // make room go to `removed` when given.
    bool store(const std::string& name, const void* data, size_t size, std::vector<std::string>* removed = nullptr);

    struct Usage {
        size_t files = 0;
        uint64_t bytes = 0;
    };
    // What the capped files take now.
    Usage usage() const;

private:
    struct Entry {
        std::string name;
        int64_t modified = 0;  // nanoseconds
        uint64_t bytes = 0;
    };
    std::vector<Entry> cappedFiles(const std::string& except) const;
    void makeRoom(const std::string& name, size_t size, std::vector<std::string>* removed) const;

    std::string m_folder;
    size_t m_maxFiles;
    uint64_t m_maxBytes;
    std::vector<std::string> m_kept;
};
