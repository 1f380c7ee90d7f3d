/*
 * Answers the key request by loading the key file, or creating it when none exists, and encoding
 * its bytes as text. answerKey runs on each call and keeps nothing in memory between calls, so the
 * file is the only state. loadKey and createKey fill a buffer owned by answerKey, which wipes it
 * before returning. A failure on any path gives an empty text.
 */
#include "platform/bridge/HostKeyStore.h"

#include "platform/bridge/JavaBridge.h"
#include "platform/bridge/Signature.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bridge {

namespace {

constexpr size_t kKeySize = 32;

// Runs read or write until `size` bytes went through; false on an error or end of file.
template <class Io>
bool transferAll(Io io, unsigned char* buf, size_t size)
{
    // One call may move only part of the data: if a read returns 20 of 32 bytes, the next asks for
    // 12 at offset 20. A call interrupted by a signal is simply repeated.
    size_t done = 0;
    while (done < size) {
        ssize_t n = io(buf + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, unsigned char* buf, size_t size)
{
    return transferAll([fd](unsigned char* p, size_t n) { return ::read(fd, p, n); }, buf, size);
}

bool writeAll(int fd, unsigned char* buf, size_t size)
{
    return transferAll([fd](unsigned char* p, size_t n) { return ::write(fd, p, n); }, buf, size);
}

bool loadKey(const std::string& path, unsigned char* key)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // The checks use the open descriptor, so they hold for the very file that is read, even if the
    // path is replaced meanwhile. The mask 077 covers group and others: 0644 leaves 044 and is
    // refused, 0600 leaves 0.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
              st.st_size == static_cast<off_t>(kKeySize) && readAll(fd, key, kKeySize);
    ::close(fd);
    if (!ok)
        detail::logLine("host key store: refusing %s (not a 0600 file of %u bytes owned by the user)", path.c_str(),
                        static_cast<unsigned>(kKeySize));
    return ok;
}

bool createKey(const std::string& path, unsigned char* key)
{
    // O_EXCL lets just one creator succeed; the others get EEXIST and an existing key is never
    // overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    randombytes_buf(key, kKeySize);
    bool ok = writeAll(fd, key, kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file is removed, as its wrong size would make later loads refuse it.
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

std::string answerKey(const std::string& folder)
{
    if (sodium_init() < 0)
        return {};
    const std::string path = folder + "/" + kHostKeyFile;
    unsigned char key[kKeySize];
    bool ok = false;
    struct stat st {};
    // Only a missing file leads to creation. A refused file stays in place, and any other lstat
    // error leaves ok false.
    if (::lstat(path.c_str(), &st) == 0) {
        ok = loadKey(path, key);
    } else if (errno == ENOENT) {
        // Another process may create it at the same moment: then read theirs.
        ok = createKey(path, key) || (errno == EEXIST && loadKey(path, key));
        if (!ok)
            detail::logLine("host key store: cannot create %s: %s", path.c_str(), std::strerror(errno));
    }
    std::string text;
    if (ok) {
        // The encoded length counts the closing zero: 32 bytes need 44 characters plus one, so the
        // text is cut from 45 to 44 afterwards.
        text.resize(sodium_base64_ENCODED_LEN(kKeySize, sodium_base64_VARIANT_ORIGINAL));
        sodium_bin2base64(text.data(), text.size(), key, kKeySize, sodium_base64_VARIANT_ORIGINAL);
        text.resize(std::strlen(text.c_str()));
    }
    sodium_memzero(key, sizeof key);
    return text;
}

}  // namespace

void registerHostKeyStore(const std::string& folder)
{
    // The folder is captured by value, so the handler does not depend on the caller's string.
    registerHandler("com/velqomart/quorvel/C2Java2", "getSecureKey", "()Ljava/lang/String;",
                    [folder](const std::vector<Arg>&) -> Value { return answerKey(folder); });
}

}  // namespace bridge
