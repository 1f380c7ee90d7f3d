// Fuzzes the client settings' seed-file reading: any bytes as the shipped
// "ClientSetup.xml", read into a settings object whose values are then used.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ClientSetup.h"
#include "engine/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        eng::Console::setSink([](eng::Console::Channel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    ClientSetup setup;
    if (setup.initWithData(reinterpret_cast<const char*>(data), size)) {
        size_t total = setup.getLoginIP().size() + setup.getOldServerID().size() + setup.getPlayerName_1().size() +
                       setup.getPlayerName_2().size() + setup.getPlayerName_3().size();
        total += static_cast<size_t>(setup.getLoginPort() & 1) + static_cast<size_t>(setup.getSkipCG() & 1);
        if (total == static_cast<size_t>(-1))
            std::abort();
    }
    return 0;
}
