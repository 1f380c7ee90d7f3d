/*
 * Reads entries of a zip archive through minizip. A minizip handle has one current entry, which
 * locating, reading and listing all move, so each public method working on an open archive holds
 * m_mutex from its first use of the handle to its last. readEntry() locates the entry and
 * readCurrent() checks and unpacks it. ZipFileHandle closes the handle it owns on reassignment and
 * destruction.
 */
#include "engine/ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <new>

#include "engine/Console.h"

namespace eng {

ZipFileHandle::~ZipFileHandle()
{
    if (m_handle)
        unzClose(static_cast<unzFile>(m_handle));
}

ZipFileHandle& ZipFileHandle::operator=(Handle h)
{
    // Assigning the handle already held must not close it, or the object would keep a dead handle.
    if (h != m_handle) {
        if (m_handle)
            unzClose(static_cast<unzFile>(m_handle));
        m_handle = h;
    }
    return *this;
}

bool ZipArchive::open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The old archive is given up before the new one is tried, so after a failed open none is
    // open.
    m_handle = nullptr;
    m_path.clear();
    if (path.empty())
        return false;
    unzFile zf = unzOpen64(path.c_str());
    if (!zf) {
        Console::log("ZipArchive: cannot open archive %s", path.c_str());
        return false;
    }
    m_handle = zf;
    m_path = path;
    return true;
}

void ZipArchive::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handle = nullptr;
    m_path.clear();
}

bool ZipArchive::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handle != nullptr;
}

bool ZipArchive::hasEntry(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handle || name.empty())
        return false;
    // The 1 asks minizip for a case-sensitive comparison.
    return unzLocateFile(m_handle, name.c_str(), 1) == UNZ_OK;
}

bool ZipArchive::readEntry(const std::string& name, std::vector<char>& out)
{
    out.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handle || name.empty())
        return false;
    if (unzLocateFile(m_handle, name.c_str(), 1) != UNZ_OK) {
        Console::log("ZipArchive: no entry %s in %s", name.c_str(), m_path.c_str());
        return false;
    }
    if (!readCurrent(name, out)) {
        // A failed read may have filled part of the buffer; the caller gets nothing rather than
        // damaged data.
        out.clear();
        return false;
    }
    return true;
}

// The caller holds m_mutex and has located the entry; name serves the log messages only.
bool ZipArchive::readCurrent(const std::string& name, std::vector<char>& out)
{
    unzFile zf = m_handle;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        Console::log("ZipArchive: bad entry header %s in %s", name.c_str(), m_path.c_str());
        return false;
    }
    if (info.flag & 1u) {
        Console::log("ZipArchive: entry %s in %s is encrypted", name.c_str(), m_path.c_str());
        return false;
    }
    // Checked before the resize, as the size comes from the archive and decides how much memory is
    // requested.
    if (info.uncompressed_size > kMaxEntrySize) {
        Console::log("ZipArchive: entry %s in %s too large", name.c_str(), m_path.c_str());
        return false;
    }
    if (unzOpenCurrentFile(zf) != UNZ_OK) {
        Console::log("ZipArchive: cannot open entry %s in %s", name.c_str(), m_path.c_str());
        return false;
    }
    const std::size_t size = static_cast<std::size_t>(info.uncompressed_size);
    bool ok = true;
    // A failed allocation sets ok instead of returning, so that the entry opened above is still
    // closed below.
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::size_t done = 0;
    while (ok && done < size) {
        // Asks for at most 1 MiB at a time, which fits minizip's unsigned length and int result.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(size - done, 1u << 20));
        const int n = unzReadCurrentFile(zf, out.data() + done, chunk);
        // 0 means the data ended before the declared size, a negative value an error.
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (ok) {
        char extra;
        if (unzReadCurrentFile(zf, &extra, 1) != 0)
            ok = false;  // more data than declared, or an error
    }
    // Reports a CRC mismatch once the entry was read to its end.
    if (unzCloseCurrentFile(zf) != UNZ_OK)
        ok = false;
    if (!ok)
        Console::log("ZipArchive: entry %s in %s is damaged", name.c_str(), m_path.c_str());
    return ok;
}

std::vector<std::string> ZipArchive::entryNames(std::size_t limit)
{
    std::vector<std::string> names;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handle)
        return names;
    unzFile zf = m_handle;
    // An error ends the walk, and the names gathered so far are returned.
    for (int rc = unzGoToFirstFile(zf); rc == UNZ_OK && names.size() < limit; rc = unzGoToNextFile(zf)) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        // minizip does not terminate a name that fills the buffer; longer names are cut to 1023
        // bytes.
        name[sizeof name - 1] = '\0';
        names.emplace_back(name);
    }
    return names;
}

bool ZipArchive::readEntryFromFile(const std::string& zipPath, const std::string& name, std::vector<char>& out)
{
    out.clear();
    // A local archive has its own handle and mutex, so this call does not disturb other open
    // archives.
    ZipArchive zip;
    if (!zip.open(zipPath))
        return false;
    return zip.readEntry(name, out);
}

}  // namespace eng
