// A check of this program's mutexes for tests of what runs at exit. The
// program is linked with the POSIX mutex's lock and destroy calls wrapped
// (tests/common/CMakeLists.txt); once armed, the process ends at once with
// kMutexMisuseExit and a message on standard error when a mutex is destroyed
// while it is locked, or locked after it was destroyed (glibc fails that
// lock with EINVAL, without locking).
#pragma once

namespace testsupport {

constexpr int kMutexMisuseExit = 86;

void armMutexLifetimeCheck();

}  // namespace testsupport
