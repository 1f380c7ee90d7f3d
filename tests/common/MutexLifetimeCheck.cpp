/*
 * Passes each wrapped mutex lock or destroy to the real call first and then, once armed, ends the
 * process with a message if the result is the one error that betrays a misuse of the mutex's
 * lifetime; otherwise the caller gets the result unchanged.
 */
#include "common/MutexLifetimeCheck.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

extern "C" {
// With the linker's wrap option the program's calls land in the __wrap_ functions, and the __real_
// names reach the library's own.
int __real_pthread_mutex_lock(pthread_mutex_t* mutex);
int __real_pthread_mutex_destroy(pthread_mutex_t* mutex);
int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex);
int __wrap_pthread_mutex_destroy(pthread_mutex_t* mutex);
}

namespace {

std::atomic<bool> gArmed{false};

// The process may be anywhere in its exit: a plain write and _exit.
[[noreturn]] void misuse(const char* what)
{
    const ssize_t written = ::write(2, what, std::strlen(what));
    (void)written;
    ::_exit(testsupport::kMutexMisuseExit);
}

}  // namespace

namespace testsupport {

void armMutexLifetimeCheck() { gArmed.store(true); }

}  // namespace testsupport

int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex)
{
    const int result = __real_pthread_mutex_lock(mutex);
    if (result == EINVAL && gArmed.load(std::memory_order_relaxed))
        misuse("a mutex was locked after it was destroyed\n");
    return result;
}

int __wrap_pthread_mutex_destroy(pthread_mutex_t* mutex)
{
    const int result = __real_pthread_mutex_destroy(mutex);
    if (result == EBUSY && gArmed.load(std::memory_order_relaxed))
        misuse("a mutex was destroyed while it was locked\n");
    return result;
}
