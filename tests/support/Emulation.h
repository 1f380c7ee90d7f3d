// Test support: the tests of a cross build run under the emulator that CTest
// names in QV_EMULATOR (qemu-aarch64); a check that needs what the emulator
// does not give skips with the reason.
#pragma once

#include <cstdlib>

namespace testsupport {

// The emulator the tests run under, or nullptr on the build machine itself.
inline const char* emulator()
{
    const char* e = std::getenv("QV_EMULATOR");
    return e && *e ? e : nullptr;
}

}  // namespace testsupport
