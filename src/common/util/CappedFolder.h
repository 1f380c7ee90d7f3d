// A folder of files that other players' messages make (voice clips, head pictures),
// held under a count and a byte cap. A file is written under a temporary name beside
// its own, flushed and renamed, so it is there whole or not at all; before that the
// oldest files of the folder (by modification time, then name) are removed until the
// new one fits. Files named in `kept` (the player's own) are neither counted nor removed.
//
// The folder's files, sizes and times are read once and then kept up to date by the
// stores, so a store costs the same however many files the folder holds. They are read
// anew when the folder itself changed since the last store (another writer, or the
// folder made anew), as its modification time shows. The index lives on between stores
// while other players' pictures come and go, so it takes its room from lasting memory,
// never from the heap's freed blocks, where it would keep a freed picture's block from
// being used again.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CappedFolder {
public:
    // The temporary name of a file being written is its own with this suffix.
    static constexpr const char* kPartSuffix = ".part";

    // folder ends with "/".
    CappedFolder(std::string folder, size_t maxFiles, uint64_t maxBytes, std::vector<std::string> kept = {});

    const std::string& folder() const { return m_folder; }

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
    Usage usage();

private:
    using Name = std::pmr::string;
    struct Entry {
        int64_t modified = 0;  // nanoseconds
        uint64_t bytes = 0;
    };
    // What tells a folder changed from outside: its identity and its times.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const std::string& folder);

    // The name as the index holds it.
    Name key(const std::string& name) { return Name(name, &m_pool); }
    // The index, read anew when it was never read or the folder changed.
    void refresh();
    void note(const std::string& name, Entry entry);
    void forget(const std::string& name);
    void makeRoom(const std::string& name, size_t size, std::vector<std::string>* removed);

    std::string m_folder;
    size_t m_maxFiles;
    uint64_t m_maxBytes;
    std::vector<std::string> m_kept;

    bool m_read = false;
    Stamp m_stamp;
    std::pmr::unsynchronized_pool_resource m_pool;  // before the index, which it holds
    std::pmr::unordered_map<Name, Entry> m_files{&m_pool};
    std::pmr::set<std::pair<int64_t, Name>> m_byAge{&m_pool};  // (modified, name), the oldest first
    uint64_t m_bytes = 0;
};
